// The user-language page: create, delete and edit the languages of the "language/" folder.
#include "settings_dialog/setting_page_language.h"

#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "settings/data_file.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/setting_page.h"
#include "settings_dialog/setting_page_util.h"
#include "settings_dialog/style_label.h"
#include "settings/user_languages.h"

#include "ui_setting_page_5_1.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>

namespace quillon {

namespace {

LanguageNameAsker &nameAsker()
{
    static LanguageNameAsker asker;
    return asker;
}

BracketAsker &bracketAsker()
{
    static BracketAsker asker;
    return asker;
}

std::optional<QString> askName(QWidget *parent)
{
    if (nameAsker())
        return nameAsker()(parent);
    auto hold = BusyGate::instance().hold();
    bool ok = false;
    const QString name = QInputDialog::getText(parent, QStringLiteral("言語定義作成"),
                                               QStringLiteral("新規に作成する言語定義名を入力..."), QLineEdit::Normal,
                                               QString(), &ok);
    return ok ? std::optional(name) : std::nullopt;
}

std::optional<BracketRange> askBracket(QWidget *parent, const BracketRange &current)
{
    if (bracketAsker())
        return bracketAsker()(parent, current);
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("ﾌﾞﾗｹｯﾄ定義"));
    auto *form = new QFormLayout(&dialog);
    auto *left = new QLineEdit(current.left, &dialog);
    auto *right = new QLineEdit(current.right, &dialog);
    auto *fore = new ColourSwatch(&dialog);
    auto *back = new ColourSwatch(&dialog);
    for (ColourSwatch *s : {fore, back})
        s->setRightClick(ColourSwatch::ClearColour);
    fore->setColor(current.colors.color);
    back->setColor(current.colors.bkColor);
    auto *bold = new QCheckBox(QStringLiteral("太字(&B)"), &dialog);
    auto *italic = new QCheckBox(QStringLiteral("斜体(&I)"), &dialog);
    auto *underline = new QCheckBox(QStringLiteral("下線(&U)"), &dialog);
    bold->setChecked(current.colors.style & StyleBold);
    italic->setChecked(current.colors.style & StyleItalic);
    underline->setChecked(current.colors.style & StyleUnderline);
    form->addRow(QStringLiteral("左"), left);
    form->addRow(QStringLiteral("右"), right);
    form->addRow(QStringLiteral("色"), fore);
    form->addRow(QStringLiteral("背景色"), back);
    form->addRow(bold);
    form->addRow(italic);
    form->addRow(underline);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto hold = BusyGate::instance().hold();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return BracketRange{left->text(), right->text(),
                        {fore->color(), back->color(),
                         (bold->isChecked() ? StyleBold : 0) | (italic->isChecked() ? StyleItalic : 0) |
                             (underline->isChecked() ? StyleUnderline : 0)}};
}

bool yes(const QString &text)
{
    return Prompter::current().ask(PromptKind::Confirmation, text, Answer::Yes | Answer::No) == Answer::Yes;
}

class LanguagePage : public SettingPage {
public:
    explicit LanguagePage(SettingContext &c) : m_context(c)
    {
        m_ui.setupUi(this);
        m_ui.btnLangApply->setEnabled(false);
        connect(m_ui.lstLanguage, &QListWidget::currentTextChanged, this, &LanguagePage::load);
        connect(m_ui.btnLangNew, &QPushButton::clicked, this, &LanguagePage::create);
        connect(m_ui.btnLangDelete, &QPushButton::clicked, this, &LanguagePage::remove);
        connect(m_ui.btnLangApply, &QPushButton::clicked, this, &LanguagePage::apply);
        connect(m_ui.btnLangLoadReserve, &QPushButton::clicked, this, &LanguagePage::loadReserveFile);
        connect(m_ui.btnBracketAdd, &QPushButton::clicked, this, [this] {
            if (std::optional<BracketRange> b = askBracket(this, {QString(), QString(), {Color{0}, Color::none(), 0}})) {
                m_brackets.append(*b);
                showBrackets();
                edited();
            }
        });
        connect(m_ui.btnBracketChange, &QPushButton::clicked, this, [this] {
            const int row = m_ui.lsvBracket->indexOfTopLevelItem(m_ui.lsvBracket->currentItem());
            if (row < 0) {
                Prompter::current().inform(QStringLiteral("リストを選択して下さい。"));
                return;
            }
            if (std::optional<BracketRange> b = askBracket(this, m_brackets[row])) {
                m_brackets[row] = *b;
                showBrackets();
                edited();
            }
        });
        connect(m_ui.btnBracketDelete, &QPushButton::clicked, this, [this] {
            const int row = m_ui.lsvBracket->indexOfTopLevelItem(m_ui.lsvBracket->currentItem());
            if (row < 0) {
                Prompter::current().inform(QStringLiteral("削除するリストを選択して下さい。"));
                return;
            }
            m_brackets.removeAt(row);
            showBrackets();
            edited();
        });
        connect(m_ui.txtLangExt, &QLineEdit::textEdited, this, &LanguagePage::edited);
        connect(m_ui.txtLangCommand, &QLineEdit::textEdited, this, &LanguagePage::edited);
        connect(m_ui.memLangReserve, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_loading)
                edited();
        });
        connect(m_ui.LangReserve_c, &ColourSwatch::edited, this, &LanguagePage::edited);
        connect(m_ui.LangReserve_bc, &ColourSwatch::edited, this, &LanguagePage::edited);
        connect(m_ui.lblLangReserve, &StyleLabel::edited, this, &LanguagePage::edited);
    }
    void finishSetup(SettingContext &) override
    {
        fillList();
        if (m_ui.lstLanguage->count() > 0)
            m_ui.lstLanguage->setCurrentRow(0);
    }
    void pageShown() override
    {
        if (!m_ui.lstLanguage->currentItem() && m_ui.lstLanguage->count() > 0)
            m_ui.lstLanguage->setCurrentRow(0);
        m_ui.lstLanguage->setFocus();
    }
    bool prepareCommit() override
    {
        if (m_ui.btnLangApply->isEnabled())
            apply();
        return true;
    }

private:
    QStringList names() const
    {
        QStringList out;
        for (int i = 0; i < m_ui.lstLanguage->count(); ++i)
            out.append(m_ui.lstLanguage->item(i)->text());
        return out;
    }
    void fillList(const QString &select = {})
    {
        m_ui.lstLanguage->clear();
        for (const UserLanguage &l : listUserLanguages(m_context.dataFolder))
            m_ui.lstLanguage->addItem(l.name);
        const QList<QListWidgetItem *> found = m_ui.lstLanguage->findItems(select, Qt::MatchExactly);
        if (!select.isEmpty() && !found.isEmpty())
            m_ui.lstLanguage->setCurrentItem(found.first());
    }
    QString current() const
    {
        const QListWidgetItem *item = m_ui.lstLanguage->currentItem();
        return item ? item->text() : QString();
    }
    void load(const QString &name)
    {
        m_loading = true;
        UserLanguage empty;
        empty.name = name;
        const UserLanguage l = loadUserLanguage(m_context.dataFolder, name).value_or(empty);
        m_ui.txtLangExt->setText(l.extensions);
        m_ui.txtLangCommand->setText(l.command);
        m_ui.LangReserve_c->setColor(l.reserve.color);
        m_ui.LangReserve_bc->setColor(l.reserve.bkColor);
        m_ui.lblLangReserve->setFontStyle(l.reserve.style);
        m_ui.memLangReserve->setPlainText(l.reserveWords.join(u'\n'));
        m_brackets = l.brackets;
        showBrackets();
        m_loading = false;
        m_ui.btnLangApply->setEnabled(false);
        m_ui.btnLangApply->setText(QStringLiteral("適用"));
    }
    void showBrackets()
    {
        m_ui.lsvBracket->clear();
        for (const BracketRange &b : m_brackets) {
            auto *item = new QTreeWidgetItem(m_ui.lsvBracket);
            item->setText(0, b.left);
            item->setText(1, b.right);
            item->setText(2, QString::fromLatin1(colorToString(b.colors.color)));
            item->setText(3, QString::fromLatin1(colorToString(b.colors.bkColor)));
            item->setText(4, QString::number(b.colors.style));
        }
    }
    void edited()
    {
        if (m_loading || current().isEmpty())
            return;
        m_ui.btnLangApply->setEnabled(true);
        m_ui.btnLangApply->setText(QStringLiteral("「") + current() + QStringLiteral("」を適用"));
    }
    void create()
    {
        if (!yes(QStringLiteral("新しい言語定義を作成しますか？")))
            return;
        const std::optional<QString> name = askName(this);
        if (!name)
            return;
        if (std::optional<QString> problem = validateLanguageName(*name, names())) {
            Prompter::current().warn(*problem);
            return;
        }
        if (IoResult r = createUserLanguage(m_context.dataFolder, *name); !r) {
            Prompter::current().warn(r.error);
            return;
        }
        const QString folder = QDir::toNativeSeparators(languageFolder(m_context.dataFolder));
        Prompter::current().inform(QStringLiteral("作成完了しました。画像イメージはいつでも構いませんので、「") + folder +
                                   QStringLiteral("」フォルダに、「") + *name +
                                   QStringLiteral(".bmp」として保存しておいて下さい。次回起動時から有効となります。"
                                                  "すでに置いてある場合は、今適応されます。"));
        m_context.applier.rebuildFileTypeLists();
        fillList(*name);
    }
    void remove()
    {
        const QString name = current();
        if (name.isEmpty()) {
            Prompter::current().inform(QStringLiteral("リスト内が選択されていません。"));
            return;
        }
        if (!yes(QStringLiteral("言語定義「") + name + QStringLiteral("」を削除しますか？")) ||
            !yes(QStringLiteral("一度削除すると、言語定義ファイルを作成しなければ復元できませんが続けますか？")))
            return;
        if (IoResult r = removeUserLanguageFile(m_context.dataFolder, name, "lan"); !r) {
            Prompter::current().warn(r.error);
            return;
        }
        if (yes(QStringLiteral("予約語定義ファイルも削除しますか？このファイルは残しておいても問題はありません。")))
            removeUserLanguageFile(m_context.dataFolder, name, "rsv");
        if (yes(QStringLiteral("言語用16ピクセル画像も削除しますか？このファイルは残しておいても問題はありません。")))
            removeUserLanguageFile(m_context.dataFolder, name, "bmp");
        Prompter::current().inform(QStringLiteral("言語定義「") + name + QStringLiteral("」の削除が終了しました。"));
        m_context.applier.rebuildFileTypeLists();
        fillList();
        if (m_ui.lstLanguage->count() > 0)
            m_ui.lstLanguage->setCurrentRow(0);
        else
            load(QString());
    }
    void apply()
    {
        const QString name = current();
        if (name.isEmpty()) {
            Prompter::current().inform(QStringLiteral("リスト内が選択されていません。"));
            return;
        }
        UserLanguage l;
        l.name = name;
        l.extensions = m_ui.txtLangExt->text();
        l.command = m_ui.txtLangCommand->text();
        l.brackets = m_brackets;
        l.reserve = {m_ui.LangReserve_c->color(), m_ui.LangReserve_bc->color(), m_ui.lblLangReserve->fontStyle()};
        l.reserveWords = m_ui.memLangReserve->toPlainText().split(u'\n', Qt::SkipEmptyParts);
        if (IoResult r = saveUserLanguage(m_context.dataFolder, l); !r) {
            Prompter::current().warn(r.error);
            return;
        }
        m_ui.btnLangApply->setEnabled(false);
        Prompter::current().inform(QStringLiteral("「") + name + QStringLiteral("」の設定が完了しました。"));
        m_context.applier.rebuildFileTypeLists();
    }
    void loadReserveFile()
    {
        auto hold = BusyGate::instance().hold();
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("予約語ﾘｽﾄﾌｧｲﾙ (*.rsv)"));
        if (path.isEmpty())
            return;
        if (std::optional<QList<QByteArray>> lines = readDataLines(path)) {
            QStringList words;
            for (const QByteArray &line : *lines)
                words.append(fieldText(line));
            m_ui.memLangReserve->setPlainText(words.join(u'\n'));
        }
    }

    Ui::SettingPage5_1 m_ui;
    SettingContext &m_context;
    QList<BracketRange> m_brackets;
    bool m_loading = false;
};

} // namespace

void setLanguageNameAsker(LanguageNameAsker asker)
{
    nameAsker() = std::move(asker);
}

void setBracketAsker(BracketAsker asker)
{
    bracketAsker() = std::move(asker);
}

std::unique_ptr<SettingPage> createLanguagePage(const QString &key, SettingContext &c)
{
    if (key == QLatin1String("5-1"))
        return std::make_unique<LanguagePage>(c);
    return nullptr;
}

} // namespace quillon
