// The settings dialog on real widgets: defaults, the round trip through setting.ini, OK and
// Cancel, the enabling rules, swatches, the page tree and the lists.
#include "settings/data_file.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/setting_controls.h"
#include "settings_dialog/setting_dialog.h"
#include "settings_dialog/style_label.h"
#include "settings/user_languages.h"

#include "platform/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "recording_applier.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::RecordingApplier;

namespace {

QHash<QString, QByteArray> filesUnder(const QString &folder)
{
    QHash<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.insert(QDir(folder).relativeFilePath(path), f.readAll());
    }
    return out;
}

// A setting.ini in which every written row differs from its dialog default (radio groups stay
// consistent: the last button of each group is chosen).
IniFile everySettingChanged()
{
    IniFile ini;
    const QSet<QByteArray> lastOfGroup = {"rdoPerlNoinDQ", "rdoAnHTTPdNothing", "rdouseBothEngine",
                                          "chkNotEveryReleaseAfterView", "chkbackupdir"};
    const QSet<QByteArray> otherOfGroup = {"rdoPerlSQinDQ", "rdoPerlDQinDQ", "rdoAnHTTPdDialog", "rdoAnHTTPdExecute",
                                           "rdouseIEEngine", "rdouseMozillaEngine", "chkEveryReleaseAfterView",
                                           "chkbackupsame"};
    for (const SettingDef &def : settingsSchema()) {
        if (!def.written)
            continue;
        const QByteArray section(def.section);
        QByteArray v;
        switch (def.kind) {
        case ControlKind::CheckBox:
            v = dialogDefault(def) == "1" ? "0" : "1";
            break;
        case ControlKind::RadioButton:
            v = lastOfGroup.contains(section) ? "1" : "0";
            Q_ASSERT(lastOfGroup.contains(section) || otherOfGroup.contains(section));
            break;
        case ControlKind::Edit:
            v = std::holds_alternative<int Settings::*>(def.field) ? "7" : "/changed/" + section + "/";
            break;
        case ControlKind::Combo:
            v = section == "cmbNewFileType" ? "Perl" : section == "cmbGaugeRange" ? "40" : "0001";
            break;
        case ControlKind::UpDown:
            v = QByteArray::number(def.maximum);
            break;
        case ControlKind::Swatch:
        case ControlKind::FontColorButton:
            v = "$00123456";
            break;
        case ControlKind::CaptionButton:
            v = dialogDefault(def) == "ON" ? "OFF" : "ON";
            break;
        case ControlKind::Memo:
            v = "first\xFF" "second " + section;
            break;
        case ControlKind::StyleLabel:
            v = "3";
            break;
        }
        ini.setValue(section, def.key(), v);
    }
    return ini;
}

template <typename T>
T *find(const QWidget &root, const char *name)
{
    T *w = root.findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

void rightClick(QWidget *w)
{
    QTest::mouseClick(w, Qt::RightButton, {}, QPoint(5, 5));
}

} // namespace

class TestSettingDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    ScriptedPrompter m_prompter;
    std::unique_ptr<ScopedPrompter> m_scoped;

    std::unique_ptr<TSetting> open(RecordingApplier &applier)
    {
        auto dialog = std::make_unique<TSetting>(m_data, applier);
        dialog->show();
        dialog->finishSetup();
        return dialog;
    }
    QByteArray settingIni() const { return readDataFile(m_data + "setting.ini").value_or("<unreadable>"); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_data = m_dir->path() + "/data/";
        QVERIFY(QDir().mkpath(m_data));
        m_prompter = ScriptedPrompter();
        m_scoped = std::make_unique<ScopedPrompter>(m_prompter);
    }
    void cleanup()
    {
        m_scoped.reset();
        ColourSwatch::setChooser({});
        StyleLabel::setChooser({});
    }

    void everyWrittenRowHasOneControl()
    {
        RecordingApplier applier;
        TSetting dialog(m_data, applier);
        for (const SettingDef &def : settingsSchema()) {
            const auto named = dialog.findChildren<QWidget *>(QString::fromLatin1(def.section));
            if (!def.written) {
                QVERIFY2(named.isEmpty(), def.section);
                continue;
            }
            QVERIFY2(controlOf(dialog, def), def.section);
            QCOMPARE(named.size(), 1);
        }
    }

    void freshFolderShowsTheDefaults()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        // The template memo shows the generated document; that it stays "not set" is tested below.
        SettingValues shown = readValues(*dialog, SettingValues::defaults());
        QCOMPARE(shown.text("memDefHTML"), applier.defaultHtmlDocument());
        shown.setStored("memDefHTML", "\xFE");
        QCOMPARE(shown, SettingValues::defaults());
        // The same seen on the widgets themselves, where the dialog's default is not the main window's.
        QCOMPARE(find<QSpinBox>(*dialog, "updUndoMax")->value(), 64);
        QVERIFY(!find<QCheckBox>(*dialog, "chkTreeExpand")->isChecked());
        QCOMPARE(find<ColourSwatch>(*dialog, "Shape21")->color(), Color{0x333333});
        QCOMPARE(find<QComboBox>(*dialog, "cmbNewFileType")->currentText(), QStringLiteral("HTML"));
        QCOMPARE(find<QPushButton>(*dialog, "btnURLCheck")->text(), QStringLiteral("ON"));
        QCOMPARE(find<StyleLabel>(*dialog, "lblHTMLElement")->fontStyle(), 1);
        // Opening writes nothing but the Cancel snapshots.
        const QStringList files = filesUnder(m_data).keys();
        QCOMPARE(QSet<QString>(files.begin(), files.end()),
                 (QSet<QString>{"_cssf.ini", "_pf.ini", "_xf.ini", "_phpf.ini"}));
    }

    void okWithoutChangesReadsBack_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("fresh data folder") << QByteArray();
        QTest::newRow("every setting changed") << everySettingChanged().serialize();
    }
    void okWithoutChangesReadsBack()
    {
        QFETCH(QByteArray, ini);
        if (!ini.isEmpty())
            QVERIFY(writeDataFile(m_data + "setting.ini", ini));
        const IniFile before = IniFile::parse(ini);
        RecordingApplier applier;
        auto dialog = open(applier);
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const IniFile after = IniFile::parse(settingIni());
        QCOMPARE(LoadSetting(after), LoadSetting(before));
        if (!ini.isEmpty())
            QCOMPARE(SetValue(after, m_data), SetValue(before, m_data));
        QVERIFY(settingIni().startsWith('['));
        QCOMPARE(applier.settings, SetValue(after, m_data));
    }

    void cancelChangesNoFile()
    {
        QVERIFY(writeDataFile(m_data + "setting.ini", everySettingChanged().serialize()));
        QVERIFY(writeDataFile(m_data + "regexp.dat", "\xFF" "a\xFF" "b\xFF" "c\r\n"));
        const auto before = filesUnder(m_data);
        RecordingApplier applier;
        const ParserSettings css = applier.parsers.value(int(ParserKind::Css));
        auto dialog = open(applier);
        find<QCheckBox>(*dialog, "chkRestore")->toggle();
        find<QSpinBox>(*dialog, "updUndoMax")->setValue(100);
        rightClick(find<ColourSwatch>(*dialog, "CSSSelector_c"));
        find<QTreeWidget>(*dialog, "lsvRegExp")->clear();
        dialog->reject();

        auto after = filesUnder(m_data);
        for (const char *snapshot : {"_cssf.ini", "_pf.ini", "_xf.ini", "_phpf.ini"})
            QVERIFY(after.remove(snapshot));
        QCOMPARE(after, before);
        // The parsers are back as they were before the dialog opened.
        QCOMPARE(applier.parsers.value(int(ParserKind::Css)), css);
        QVERIFY(applier.calls.contains("reloadFtpSites"));
        QVERIFY(!applier.calls.contains("beginApply"));
    }

    void okAppliesAndSurvivesRestart()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        find<QSpinBox>(*dialog, "updUndoMax")->setValue(500);
        find<QSpinBox>(*dialog, "updTabSpaceCount")->setValue(8);
        find<QCheckBox>(*dialog, "chkAutoSaveFunc")->setChecked(true);
        find<QSpinBox>(*dialog, "updAutoSave")->setValue(1);
        find<ColourSwatch>(*dialog, "Shape3")->setColor(Color{0x0000FF});
        find<ColourSwatch>(*dialog, "HTMLTag_c")->setColor(Color{0x00FF00});
        ColourSwatch::setChooser([](Color, QWidget *) { return std::optional(Color{0xABCDEF}); });
        QTest::mouseClick(find<ColourSwatch>(*dialog, "PerlVar_c"), Qt::LeftButton, {}, QPoint(5, 5));
        dialog->accept();

        QCOMPARE(applier.calls.first(), QStringLiteral("beginApply"));
        QCOMPARE(applier.calls.last(), QStringLiteral("endApply"));
        QVERIFY(applier.calls.indexOf("setTextProp") < applier.calls.indexOf("applyToOpenEditors"));
        QVERIFY(applier.calls.contains(QStringLiteral("setAutoSave 1 60000")));
        QVERIFY(applier.editors);
        QCOMPARE(applier.editors->undoLimit, 500);
        QCOMPARE(applier.editors->textProp.tabSpaceCount, 8);
        QCOMPARE(applier.editors->textProp.ank.color, Color{0x0000FF});
        QCOMPARE(applier.editors->htmlParser.find("Tag")->colors.color, Color{0x00FF00});
        QCOMPARE(applier.parsers.value(int(ParserKind::Perl)).find("Var")->colors.color, Color{0xABCDEF});
        QCOMPARE(applier.settings.updUndoMax, 500);

        // A restart: the main window reads the files again.
        const Settings restarted = SetValue(m_data);
        QCOMPARE(restarted.updUndoMax, 500);
        QCOMPARE(restarted.autoSaveIntervalMs(), 60000);
        QCOMPARE(loadParser(m_data, ParserKind::Perl).find("Var")->colors.color, Color{0xABCDEF});
        QCOMPARE(loadParser(m_data, ParserKind::Html).find("Tag")->colors.color, Color{0x00FF00});
        for (const char *snapshot : {"_cssf.ini", "_pf.ini", "_xf.ini", "_phpf.ini"})
            QVERIFY(!QFile::exists(m_data + snapshot));
        RecordingApplier again;
        auto reopened = open(again);
        QCOMPARE(find<QSpinBox>(*reopened, "updTabSpaceCount")->value(), 8);
    }

    void enablingRules_data()
    {
        QTest::addColumn<QByteArray>("trigger");
        QTest::addColumn<QByteArray>("dependent");
        QTest::newRow("restore / caret positions") << QByteArray("chkRestore") << QByteArray("chkMemoryCursorPos");
        QTest::newRow("rgb / percent") << QByteArray("chkCSSColorRGB") << QByteArray("chkRGBColorPercent");
        QTest::newRow("line-start rule / its text") << QByteArray("chkFollowStr") << QByteArray("txtFollowStr");
        QTest::newRow("punctuation / its text") << QByteArray("chkPuncStr") << QByteArray("txtPuncStr");
        QTest::newRow("backup / extension") << QByteArray("chkbackup") << QByteArray("txtbackupext");
        QTest::newRow("backup folder / folder box") << QByteArray("chkbackupdir") << QByteArray("txtbackupdir");
        QTest::newRow("backup limit / size") << QByteArray("chkbackuplimit") << QByteArray("updbackuplimit");
        QTest::newRow("own browser / its path") << QByteArray("chkOtherBW") << QByteArray("txtOtherBWPath");
    }
    void enablingRules()
    {
        QFETCH(QByteArray, trigger);
        QFETCH(QByteArray, dependent);
        RecordingApplier applier;
        auto dialog = open(applier);
        find<QCheckBox>(*dialog, "chkbackup")->setChecked(true);
        auto *button = find<QAbstractButton>(*dialog, trigger.constData());
        auto *widget = find<QWidget>(*dialog, dependent.constData());
        button->setChecked(true);
        QVERIFY(widget->isEnabled());
        if (trigger == "chkbackupdir")
            find<QAbstractButton>(*dialog, "chkbackupsame")->setChecked(true);
        else
            button->setChecked(false);
        QVERIFY(!widget->isEnabled());
    }

    void restoreOffClearsCaretPositions()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        find<QCheckBox>(*dialog, "chkRestore")->setChecked(true);
        find<QCheckBox>(*dialog, "chkMemoryCursorPos")->setChecked(true);
        find<QCheckBox>(*dialog, "chkRestore")->setChecked(false);
        QVERIFY(!find<QCheckBox>(*dialog, "chkMemoryCursorPos")->isChecked());
    }

    void swatchesAndLabels()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        auto *editorText = find<ColourSwatch>(*dialog, "Shape3");
        editorText->setColor(Color{0x112233});
        rightClick(editorText);
        QCOMPARE(editorText->color(), Color{0}); // its default, clBlack
        auto *ruler = find<ColourSwatch>(*dialog, "shape16");
        rightClick(ruler);
        QCOMPARE(ruler->color(), Color{0x808080}); // right click means nothing there
        auto *tagBack = find<ColourSwatch>(*dialog, "HTMLTag_c");
        rightClick(tagBack);
        QVERIFY(tagBack->color().isNone());
        // No colour is drawn hatched: black lines on white inside the frame.
        const QImage hatched = tagBack->grab().toImage();
        QSet<QRgb> colours;
        for (int x = 2; x < hatched.width() - 2; ++x)
            colours.insert(hatched.pixel(x, hatched.height() / 2) & 0xFFFFFF);
        QVERIFY(colours.contains(0x000000) && colours.contains(0xFFFFFF));

        StyleLabel::setChooser([](int, QWidget *) { return std::optional(StyleBold | StyleItalic); });
        auto *label = find<StyleLabel>(*dialog, "lblHTMLAttribute");
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(label->font().italic());
        dialog->accept();
        const SettingValues saved = LoadSetting(IniFile::parse(settingIni()));
        QCOMPARE(saved.stored("HTMLTag_c"), QByteArray("clNone"));
        QCOMPARE(saved.fontStyle("lblHTMLAttribute"), StyleBold | StyleItalic);
    }

    void unifyButtonsAndCaptionToggles()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        ColourSwatch::setChooser([](Color, QWidget *) { return std::optional(Color{0x0000AA}); });
        find<ColourSwatch>(*dialog, "Shape15")->setColor(Color{0xEEEEEE});
        QTest::mouseClick(find<QPushButton>(*dialog, "btnUnifyColor"), Qt::LeftButton);
        for (const char *s : {"Shape3", "Shape5", "Shape7", "Shape9", "Shape11", "Shape13"})
            QCOMPARE(find<ColourSwatch>(*dialog, s)->color(), Color{0x0000AA});
        QCOMPARE(find<ColourSwatch>(*dialog, "Shape1")->color(), Color{0xEEEEEE});
        QTest::mouseClick(find<QPushButton>(*dialog, "btnUnifyBkColor"), Qt::LeftButton);
        for (const char *s : {"Shape15", "Shape4", "Shape6", "Shape8", "Shape10", "Shape12", "Shape14"})
            QCOMPARE(find<ColourSwatch>(*dialog, s)->color(), Color{0x0000AA});
        auto *url = find<QPushButton>(*dialog, "btnURLCheck");
        QTest::mouseClick(url, Qt::LeftButton);
        QCOMPARE(url->text(), QStringLiteral("OFF"));
    }

    void pageTreeTitleHelpAndState()
    {
        RecordingApplier applier;
        auto dialog = open(applier);
        QCOMPARE(dialog->currentPage(), QStringLiteral("0-0"));
        QCOMPARE(dialog->title(), QStringLiteral("ｴﾃﾞｨﾀ → 外観・意匠"));
        dialog->selectPage("2-0-1");
        QCOMPARE(dialog->title(), QStringLiteral("CGI [ 高度 ] → Perl → 入力支援"));
        QTest::mouseClick(find<QPushButton>(*dialog, "btnHelp"), Qt::LeftButton);
        QCOMPARE(applier.calls.last(), QStringLiteral("showHelp setting_2-0-1"));

        auto *tree = find<QTreeWidget>(*dialog, "tvwSetting");
        tree->topLevelItem(1)->setExpanded(false);                // HTML, node 6
        tree->topLevelItem(2)->child(0)->setExpanded(false);      // CGI → Perl, node 12
        dialog->accept();
        QCOMPARE(readDataFile(m_data + "setting_tree.dat").value(),
                 QByteArray("10\r\n06\r\n111\r\n012\r\n115\r\n119\r\n123\r\n126\r\n"));
        RecordingApplier again;
        auto reopened = open(again);
        auto *tree2 = find<QTreeWidget>(*reopened, "tvwSetting");
        QVERIFY(!tree2->topLevelItem(1)->isExpanded());
        QVERIFY(!tree2->topLevelItem(2)->child(0)->isExpanded());
        QVERIFY(tree2->topLevelItem(2)->isExpanded());
    }

    void newFileTypeAndTemplate_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("existing language") << QByteArray("Ruby") << "Ruby";
        QTest::newRow("deleted language") << QByteArray("Gone") << "HTML";
    }
    void newFileTypeAndTemplate()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QVERIFY(createUserLanguage(m_data, "Ruby"));
        QVERIFY(writeDataFile(m_data + "setting.ini", "[cmbNewFileType]\r\nText=" + stored));
        RecordingApplier applier;
        auto dialog = open(applier);
        QCOMPARE(find<QComboBox>(*dialog, "cmbNewFileType")->currentText(), shown);
        // The generated document is shown while no template is set, and stays unset unless edited.
        QCOMPARE(find<QPlainTextEdit>(*dialog, "memDefHTML")->toPlainText(),
                 QStringLiteral("<html>\n<body>\n</body>\n</html>"));
        dialog->accept();
        QCOMPARE(LoadSetting(IniFile::parse(settingIni())).stored("memDefHTML"), QByteArray("\xFE"));
        QCOMPARE(SetValue(m_data).cmbNewFileType, shown);

        RecordingApplier again;
        auto second = open(again);
        find<QPlainTextEdit>(*second, "memDefHTML")->setPlainText("<p>mine</p>\n");
        second->accept();
        QCOMPARE(SetValue(m_data).memDefHTML, std::optional<QString>("<p>mine</p>\r\n"));
    }
};

QUILLON_TEST(TestSettingDialog)
#include "tst_setting_dialog.moc"
