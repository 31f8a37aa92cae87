// The settings dialog's user-language page and its lists (regular expressions, image editors,
// plug-ins): what they read when the dialog opens and write on OK or their own buttons.
#include "settings/data_file.h"
#include "settings_dialog/setting_dialog.h"
#include "settings_dialog/setting_page_language.h"
#include "settings/list_files.h"
#include "settings/user_languages.h"

#include "platform/prompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "recording_applier.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::RecordingApplier;

class TestSettingDialogLists : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;

    std::unique_ptr<TSetting> open(RecordingApplier &applier)
    {
        auto dialog = std::make_unique<TSetting>(m_data, applier);
        dialog->show();
        dialog->finishSetup();
        return dialog;
    }
    template <typename T>
    static T *find(const QWidget &root, const char *name)
    {
        T *w = root.findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    static void click(QWidget &root, const char *button)
    {
        QTest::mouseClick(find<QPushButton>(root, button), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_data = m_dir->path() + "/data/";
        QVERIFY(QDir().mkpath(m_data));
    }
    void cleanup()
    {
        setLanguageNameAsker({});
        setBracketAsker({});
    }

    void createLanguage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message"); // empty: created
        QTest::newRow("new name") << "Ruby" << QString();
        QTest::newRow("empty") << "" << "空白文字を言語定義名にはできません。";
        QTest::newRow("existing, other case") << "PASCAL" << "その定義名はすでに存在します。また、大文字、小文字は区別されません。";
        QTest::newRow("path character") << "a/b" << "言語定義名に以下の文字列は使えません。";
    }
    void createLanguage()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(createUserLanguage(m_data, "Pascal"));
        ScriptedPrompter prompter({Answer::Yes});
        ScopedPrompter scoped(prompter);
        setLanguageNameAsker([name](QWidget *) { return std::optional(name); });
        RecordingApplier applier;
        auto dialog = open(applier);
        click(*dialog, "btnLangNew");
        QCOMPARE(prompter.asked().first().text, QStringLiteral("新しい言語定義を作成しますか？"));
        QCOMPARE(prompter.asked().size(), 2);
        if (message.isEmpty()) {
            QVERIFY(QFile::exists(languageFilePath(m_data, name, "lan")));
            QVERIFY(QFile::exists(languageFilePath(m_data, name, "rsv")));
            QVERIFY(prompter.asked().last().text.startsWith(QStringLiteral("作成完了しました。")));
            QCOMPARE(find<QListWidget>(*dialog, "lstLanguage")->currentItem()->text(), name);
            QVERIFY(applier.calls.contains("rebuildFileTypeLists"));
        } else {
            QVERIFY(prompter.asked().last().text.startsWith(message));
            QCOMPARE(listUserLanguages(m_data).size(), 1);
        }
    }

    void editApplyAndOkPressesApply()
    {
        QVERIFY(createUserLanguage(m_data, "Pascal"));
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        setBracketAsker([](QWidget *, const BracketRange &) {
            return std::optional(BracketRange{"{", "}", {Color{0xFF}, Color::none(), StyleItalic}});
        });
        RecordingApplier applier;
        auto dialog = open(applier);
        auto *apply = find<QPushButton>(*dialog, "btnLangApply");
        QVERIFY(!apply->isEnabled());
        find<QLineEdit>(*dialog, "txtLangExt")->clear();
        QVERIFY(!apply->isEnabled()); // only the user's edits count
        QTest::keyClicks(find<QLineEdit>(*dialog, "txtLangExt"), "*.pas;");
        QVERIFY(apply->isEnabled());
        QCOMPARE(apply->text(), QStringLiteral("「Pascal」を適用"));

        // Bracket entries: changing or deleting needs a selection.
        click(*dialog, "btnBracketChange");
        QCOMPARE(prompter.asked().last().text, QStringLiteral("リストを選択して下さい。"));
        click(*dialog, "btnBracketDelete");
        QCOMPARE(prompter.asked().last().text, QStringLiteral("削除するリストを選択して下さい。"));
        click(*dialog, "btnBracketAdd");
        QCOMPARE(find<QTreeWidget>(*dialog, "lsvBracket")->topLevelItemCount(), 1);

        dialog->accept();
        QCOMPARE(prompter.asked().last().text, QStringLiteral("「Pascal」の設定が完了しました。"));
        const UserLanguage saved = loadUserLanguage(m_data, "Pascal").value();
        QCOMPARE(saved.extensions, QStringLiteral("*.pas;"));
        QCOMPARE(saved.brackets, (QList<BracketRange>{{"{", "}", {Color{0xFF}, Color::none(), StyleItalic}}}));
    }

    void deleteLanguage_data()
    {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("remaining");
        QTest::newRow("keep the word and image files")
            << QList<Answer>{Answer::Yes, Answer::Yes, Answer::No, Answer::No} << QStringList{"Pascal.rsv", "Pascal.bmp"};
        QTest::newRow("delete everything")
            << QList<Answer>{Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes} << QStringList{};
        QTest::newRow("second thoughts")
            << QList<Answer>{Answer::Yes, Answer::No} << QStringList{"Pascal.lan", "Pascal.rsv", "Pascal.bmp"};
    }
    void deleteLanguage()
    {
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, remaining);
        QVERIFY(createUserLanguage(m_data, "Pascal"));
        QVERIFY(writeDataFile(languageFilePath(m_data, "Pascal", "bmp"), "BM"));
        ScriptedPrompter prompter(answers);
        ScopedPrompter scoped(prompter);
        RecordingApplier applier;
        auto dialog = open(applier);
        click(*dialog, "btnLangDelete");
        QStringList left = QDir(languageFolder(m_data)).entryList(QDir::Files);
        left.sort();
        remaining.sort();
        QCOMPARE(left, remaining);
        if (answers.size() == 4)
            QCOMPARE(prompter.asked().last().text, QStringLiteral("言語定義「Pascal」の削除が終了しました。"));
    }

    void listsLoadAndSave()
    {
        const QString program = m_dir->path() + "/editor.sh";
        QVERIFY(writeDataFile(program, "#!/bin/sh\n"));
        QVERIFY(saveRegExpList(m_data, {{1, "num", "numbers", "[0-9]+"}, {2, "word", "words", "[a-z]+"}}));
        QVERIFY(savePluginPaths(m_data, {"/opt/a.spi"}));
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        RecordingApplier applier;
        auto dialog = open(applier);

        auto *regexps = find<QTreeWidget>(*dialog, "lsvRegExp");
        QCOMPARE(regexps->topLevelItemCount(), 2);
        regexps->setCurrentItem(regexps->topLevelItem(1));
        click(*dialog, "btnRegExpUp");
        click(*dialog, "btnRegExpApply");
        QCOMPARE(loadRegExpList(m_data).first().name, QStringLiteral("word"));
        QCOMPARE(applier.calls.last(), QStringLiteral("rebuildRegExpCompletion 2"));

        // An image editor needs an extension and a program that exists.
        auto *ext = find<QLineEdit>(*dialog, "txtImageEditorExt");
        auto *path = find<QLineEdit>(*dialog, "txtImageEditorPath");
        path->setText(program);
        click(*dialog, "btnImageEditorAdd");
        ext->setText("*.png;");
        path->setText(program + ".missing");
        click(*dialog, "btnImageEditorAdd");
        QCOMPARE(prompter.asked().size(), 2);
        path->setText(program);
        click(*dialog, "btnImageEditorAdd");
        QCOMPARE(find<QTreeWidget>(*dialog, "lsvImageEditor")->topLevelItemCount(), 1);

        dialog->accept();
        QCOMPARE(loadImageEditors(m_data), (QList<ImageEditor>{{"*.png;", program}}));
        QCOMPARE(loadPluginPaths(m_data), QStringList{"/opt/a.spi"});
        QVERIFY(applier.calls.contains("loadPlugins /opt/a.spi"));
        QCOMPARE(loadRegExpList(m_data).size(), 2);
    }
};

QUILLON_TEST(TestSettingDialogLists)
#include "tst_setting_dialog_lists.moc"
