// The internet, file-system and multimedia pages.
#include "settings_dialog/setting_page.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "settings_dialog/setting_page_util.h"

#include "ui_setting_page_3_0.h"
#include "ui_setting_page_3_1.h"
#include "ui_setting_page_3_2.h"
#include "ui_setting_page_4_0.h"
#include "ui_setting_page_4_1.h"
#include "ui_setting_page_5_0.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpressionValidator>

namespace quillon {

namespace {

class FtpPage : public SettingPage {
public:
    explicit FtpPage(SettingContext &) { m_ui.setupUi(this); }

private:
    Ui::SettingPage3_0 m_ui;
};

class BrowserPage : public SettingPage {
public:
    explicit BrowserPage(SettingContext &)
    {
        m_ui.setupUi(this);
        const QString programs = QStringLiteral("実行ﾌｧｲﾙ (*)");
        for (const char *name : {"IEPath", "NNPath", "NNGeckoPath", "OperaPath", "MozillaPath", "FirebirdPath",
                                 "SafariPath", "ChromePath", "OtherBWPath"}) {
            const QByteArray n(name);
            browseInto(child<QPushButton>(this, ("btn" + n).constData()), child<QLineEdit>(this, ("txt" + n).constData()), programs);
        }
        enableWhile(m_ui.chkOtherBW, {m_ui.txtOtherBWName, m_ui.txtOtherBWPath, m_ui.btnOtherBWPath});
    }

private:
    Ui::SettingPage3_1 m_ui;
};

class PreviewPage : public SettingPage {
public:
    explicit PreviewPage(SettingContext &) { m_ui.setupUi(this); }

private:
    Ui::SettingPage3_2 m_ui;
};

class FilesPage : public SettingPage {
public:
    explicit FilesPage(SettingContext &)
    {
        m_ui.setupUi(this);
        // Choosing a folder means it is to be used.
        browseInto(m_ui.btnFixedDirectory, m_ui.txtFixedDirectory, {},
                   [this] { m_ui.chkFixedDirectory->setChecked(true); });
    }

private:
    Ui::SettingPage4_0 m_ui;
};

class BackupPage : public SettingPage {
public:
    explicit BackupPage(SettingContext &)
    {
        m_ui.setupUi(this);
        // Characters that cannot be part of a file name are refused as they are typed.
        static const QRegularExpression NameChars(QStringLiteral("[^\\\\/:*?\"<>|]*"));
        for (QLineEdit *box : {m_ui.txtbackupext, m_ui.txtbackupprefix})
            box->setValidator(new QRegularExpressionValidator(NameChars, box));
        browseInto(m_ui.btnbackupdir, m_ui.txtbackupdir, {});
        for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_ui.chkbackup),
                                   static_cast<QAbstractButton *>(m_ui.chkbackupdir),
                                   static_cast<QAbstractButton *>(m_ui.chkbackuplimit)})
            connect(b, &QAbstractButton::toggled, this, &BackupPage::sync);
        sync();
    }

private:
    void sync()
    {
        const bool on = m_ui.chkbackup->isChecked();
        m_ui.grpBackup->setEnabled(on);
        const bool folder = m_ui.chkbackupdir->isChecked();
        m_ui.txtbackupdir->setEnabled(folder);
        m_ui.btnbackupdir->setEnabled(folder);
        m_ui.updbackuplimit->setEnabled(m_ui.chkbackuplimit->isChecked());
    }

    Ui::SettingPage4_1 m_ui;
};

class MultimediaPage : public SettingPage {
public:
    explicit MultimediaPage(SettingContext &)
    {
        m_ui.setupUi(this);
        browseInto(m_ui.btnImageEditorPath, m_ui.txtImageEditorPath, QStringLiteral("* (*)"));
        connect(m_ui.btnImageEditorAdd, &QPushButton::clicked, this, &MultimediaPage::addImageEditor);
        connect(m_ui.btnImageEditorDelete, &QPushButton::clicked, this,
                [this] { delete m_ui.lsvImageEditor->currentItem(); });
        connect(m_ui.btnPluginAdd, &QPushButton::clicked, this, [this] {
            auto hold = BusyGate::instance().hold();
            const QStringList files = QFileDialog::getOpenFileNames(
                this, QString(), QString(), QStringLiteral("Susieﾌﾟﾗｸﾞｲﾝﾌｧｲﾙ (*.spi *.so)"));
            m_ui.lstPlugin->addItems(files);
        });
        connect(m_ui.btnPluginDelete, &QPushButton::clicked, this, [this] { delete m_ui.lstPlugin->currentItem(); });
    }
    void finishSetup(SettingContext &c) override
    {
        for (const ImageEditor &e : loadImageEditors(c.dataFolder))
            addRow(e);
        m_ui.lstPlugin->addItems(loadPluginPaths(c.dataFolder));
    }
    bool prepareCommit() override
    {
        // Input not added to the list is dropped, not saved.
        m_ui.txtImageEditorExt->clear();
        m_ui.txtImageEditorPath->clear();
        return true;
    }
    void collect(DialogResult &result) const override
    {
        for (int i = 0; i < m_ui.lsvImageEditor->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = m_ui.lsvImageEditor->topLevelItem(i);
            result.imageEditors.append({item->text(0), item->text(1)});
        }
        for (int i = 0; i < m_ui.lstPlugin->count(); ++i)
            result.plugins.append(m_ui.lstPlugin->item(i)->text());
    }

private:
    void addRow(const ImageEditor &e)
    {
        auto *item = new QTreeWidgetItem(m_ui.lsvImageEditor);
        item->setText(0, e.extensions);
        item->setText(1, e.program);
    }
    void addImageEditor()
    {
        const QString ext = m_ui.txtImageEditorExt->text().trimmed();
        const QString program = m_ui.txtImageEditorPath->text().trimmed();
        if (ext.isEmpty()) {
            Prompter::current().warn(QStringLiteral("拡張子を入力して下さい。"));
            return;
        }
        if (!QFileInfo(program).isFile()) {
            Prompter::current().warn(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑが見つかりません。"));
            return;
        }
        addRow({ext, program});
        m_ui.txtImageEditorExt->clear();
        m_ui.txtImageEditorPath->clear();
    }

    Ui::SettingPage5_0 m_ui;
};

} // namespace

std::unique_ptr<SettingPage> createFilesPage(const QString &key, SettingContext &c)
{
    if (key == QLatin1String("3-0"))
        return std::make_unique<FtpPage>(c);
    if (key == QLatin1String("3-1"))
        return std::make_unique<BrowserPage>(c);
    if (key == QLatin1String("3-2"))
        return std::make_unique<PreviewPage>(c);
    if (key == QLatin1String("4-0"))
        return std::make_unique<FilesPage>(c);
    if (key == QLatin1String("4-1"))
        return std::make_unique<BackupPage>(c);
    if (key == QLatin1String("5-0"))
        return std::make_unique<MultimediaPage>(c);
    return nullptr;
}

} // namespace quillon
