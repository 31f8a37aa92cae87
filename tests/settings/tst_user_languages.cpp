// User languages and the list files of the settings dialog.
#include "settings/data_file.h"
#include "settings/list_files.h"
#include "settings/user_languages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "encoding/cp932.h"
#include "test_registry.h"

using namespace quillon;

class TestUserLanguages : public QObject {
    Q_OBJECT
private slots:
    void nameValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const QString forbidden = QStringLiteral("言語定義名に以下の文字列は使えません。\n\\ / : , ; * ? \" < > |");
        QTest::newRow("ok") << QStringLiteral("Ruby") << QString();
        QTest::newRow("japanese ok") << QStringLiteral("ソース") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("空白文字を言語定義名にはできません。");
        QTest::newRow("blank") << QStringLiteral("  ") << QStringLiteral("空白文字を言語定義名にはできません。");
        QTest::newRow("exists any case") << QStringLiteral("PASCAL")
                                         << QStringLiteral("その定義名はすでに存在します。また、大文字、小文字は区別されません。");
        QTest::newRow("slash") << QStringLiteral("../x") << forbidden;
        QTest::newRow("semicolon") << QStringLiteral("a;b") << forbidden;
        QTest::newRow("line break") << QStringLiteral("a\nb") << forbidden;
    }
    void nameValidation()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QCOMPARE(validateLanguageName(name, {QStringLiteral("Pascal")}).value_or(QString()), message);
    }

    void bracketData()
    {
        // A CP932 .lan file from an older installation; the kanji's trail byte is no separator.
        const QByteArray kanji = *utf8ToCp932("表");
        const QByteArray data = "//\xFE\xFE" "clGreen\xFE" "clNone\xFE" "2\xFE\xFF"
                                "\"\xFE\"\xFE" "clRed\xFE$00FFFFFF\xFE" "1\xFE\xFF"
                                + kanji + "\xFE" + kanji + "\xFE" "clBlue\xFE" "clPuce\xFE" "0\xFE\xFF"
                                "short\xFE\xFF";
        const QList<BracketRange> parsed = parseBracketData(decodeDataBytes(data));
        QCOMPARE(parsed.size(), 3);
        QCOMPARE(parsed[0], (BracketRange{"//", "", {Color{0x008000}, Color::none(), StyleItalic}}));
        QCOMPARE(parsed[2].left, QStringLiteral("表"));
        QCOMPARE(parsed[2].colors.bkColor, Color::none()); // unreadable colour: leave unchanged
        QCOMPARE(parseBracketData(encodeBracketData(parsed)), parsed);
    }

    void languagesLifeCycleAndEditorProps()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QVERIFY(listUserLanguages(data).isEmpty());
        QVERIFY(QFileInfo(data + "language").isDir());

        QVERIFY(createUserLanguage(data, QStringLiteral("Pascal")));
        QList<UserLanguage> langs = listUserLanguages(data);
        QCOMPARE(langs.size(), 1);
        QCOMPARE(langs[0].extensions, QStringLiteral("*.*"));
        QCOMPARE(langs[0].reserve, (TokenColors{Color{0}, Color{0xFFFFFF}, StyleBold}));

        UserLanguage pascal = langs[0];
        pascal.extensions = QStringLiteral("*.pas; *.dpr;");
        pascal.command = QStringLiteral("fpc %F");
        pascal.reserveWords = {QStringLiteral("begin"), QStringLiteral("end")};
        pascal.brackets = {{QStringLiteral("//"), QString(), {Color{0x008000}, Color::none(), 0}},
                           {QStringLiteral("{"), QStringLiteral("}"), {Color{0x808080}, Color::none(), StyleItalic}}};
        QVERIFY(saveUserLanguage(data, pascal));
        QCOMPARE(*loadUserLanguage(data, QStringLiteral("Pascal")), pascal);
        QCOMPARE(userLanguageOf(listUserLanguages(data), QStringLiteral("/src/unit.DPR")), QStringLiteral("Pascal"));
        QVERIFY(!userLanguageOf(listUserLanguages(data), QStringLiteral("/src/unit.pa")));

        EditorProps base;
        base.reserveWordList = {QStringLiteral("shared")};
        const EditorProps p = SetLangProps(base, QStringLiteral("Pascal"), data, Color{0x333333});
        QCOMPARE(p.reserveWordList, pascal.reserveWords);
        QCOMPARE(p.commentPrefix, QStringLiteral("//")); // the empty right delimiter marks line comments
        QCOMPARE(p.comment.color, Color{0x008000});
        QCOMPARE(p.brackets.size(), 1);
        QCOMPARE(p.brackets[0].left, QStringLiteral("{"));

        QCOMPARE(SetLangProps(base, QStringLiteral("html"), data, Color{0x333333}).font.color, Color{0x333333});
        QCOMPARE(SetLangProps(base, QStringLiteral("css"), data, Color{0x333333}), base);
        const EditorProps other = SetLangProps(base, QStringLiteral("other"), data, Color{0x333333});
        QVERIFY(other.brackets.isEmpty() && other.commentPrefix.isEmpty());
        QVERIFY(!QFile::exists(data + "language/other.lan"));

        QVERIFY(removeUserLanguageFile(data, QStringLiteral("Pascal"), "lan"));
        QVERIFY(listUserLanguages(data).isEmpty());
        QVERIFY(QFile::exists(data + "language/Pascal.rsv"));
    }

    void listFilesRoundTrip()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QVERIFY(loadImageEditors(data).isEmpty() && loadPluginPaths(data).isEmpty() && loadRegExpList(data).isEmpty());
        QVERIFY(!sampleEditorHidden(data));

        const QList<ImageEditor> editors = {{QStringLiteral("*.png; *.jpg;"), QStringLiteral("/usr/bin/gimp")}};
        QVERIFY(saveImageEditors(data, editors));
        QCOMPARE(loadImageEditors(data), editors);
        QVERIFY(saveImageEditors(data, {}));
        QVERIFY(!QFile::exists(data + "imageeditor.dat"));

        const QStringList plugins = {QStringLiteral("/opt/spi/ifgif.so"), QStringLiteral("/opt/spi/画像.so")};
        QVERIFY(savePluginPaths(data, plugins));
        QCOMPARE(loadPluginPaths(data), plugins);

        const QList<RegExpEntry> rx = {{3, QStringLiteral("数字"), QStringLiteral("digits"), QStringLiteral("[0-9]+")},
                                       {0, QStringLiteral("empty"), QString(), QString()}};
        QVERIFY(saveRegExpList(data, rx));
        QCOMPARE(*readDataFile(data + "regexp.dat"),
                 QByteArray("3\xFF\xE6\x95\xB0\xE5\xAD\x97\xFF" "digits\xFF[0-9]+\r\n0\xFF" "empty\xFF\xFF\r\n"));
        QCOMPARE(loadRegExpList(data), rx);

        QVERIFY(writeDataFile(data + "setting_tree.dat", "10\r\n03\r\n0\r\n099\r\nx1\r\n07\r\n"));
        QCOMPARE(loadSettingTree(data, 8), (QList<TreeBranchState>{{0, true}, {3, false}, {7, false}}));
        QVERIFY(saveSettingTree(data, {{2, false}}));
        QCOMPARE(*readDataFile(data + "setting_tree.dat"), QByteArray("02\r\n"));

        QVERIFY(writeDataFile(data + "invis.dat", ""));
        QVERIFY(sampleEditorHidden(data));
    }
};

QUILLON_TEST(TestUserLanguages)
#include "tst_user_languages.moc"
