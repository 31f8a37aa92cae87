// actZenCoding in a real editor window: the outside module run by the real perl (a fixture
// module stands in for it), its failures, edits and closing while it runs, the files it leaves
// (none), and the built-in expander when the module is absent.
#include "app/grammar_shell.h"
#include "app/insertion_shell.h"
#include "app/zen_coding_command.h"
#include "shell_fixture.h"

#include <QDirIterator>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

const char kFailed[] = "エラーが発生しました。";

QString perlPath()
{
    return QStandardPaths::findExecutable(QStringLiteral("perl"));
}

// Every file under a folder, with its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readAll(path));
    }
    return files;
}

QStringList zenFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("zen-*")}, QDir::Files | QDir::Hidden);
}

struct Zen : Shell {
    GrammarShell grammar{*form, *shell};
    InsertionShell insertion{*form, *shell, grammar};
    ZenCodingCommand zen;

    explicit Zen(bool module, QString perl = perlPath(), int timeoutMs = 10000)
        : Shell([perl](Settings &s) { s.txtActivePerl = perl; }),
          zen(*form, insertion, ZenCodingCommand::Options{timeoutMs})
    {
        form->tmrSetMainTimer();   // the grammar
        if (module) {
            QFile::copy(QStringLiteral(QUILLON_FIXTURES "/assist/zen/SSSCoding.pm"),
                        paths.dataFolder() + QStringLiteral("SSSCoding.pm"));
        }
        open(QStringLiteral("site/page.html"), "");
    }

    // The text with "|" at the caret; runs the command there.
    void run(const QByteArray &textWithCaret)
    {
        QByteArray text = textWithCaret;
        const qsizetype caret = text.indexOf('|');
        text.remove(caret, 1);
        editor()->setText(text);
        editor()->setCaretPosition(caret);
        zen.actZenCoding();
    }
    QByteArray result()
    {
        QByteArray text = editor()->text();
        text.insert(editor()->caretPosition(), '|');
        return text;
    }
    QString lastQuestion() { return prompter.asked().isEmpty() ? QString() : prompter.asked().last().text; }
};

} // namespace

class TestZenCoding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!perlPath().isEmpty(), "perl is needed");
    }

    // The module's answer replaces the abbreviation, line ends made CR LF, caret after it; quotes
    // and backslashes reach the module unchanged. One undo step takes it all back.
    void moduleExpands_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("abbreviation before the caret")
            << QByteArray("x\r\n  ul>li*2| y") << QByteArray("x\r\n  <got>ul>li*2</got>\r\n<a>\r\n<b>\r\n| y");
        QTest::newRow("quotes and backslashes")
            << QByteArray("p[title='a\\'b\"c\\\\']|") << QByteArray("<got>p[title='a\\'b\"c\\\\']</got>\r\n<a>\r\n<b>\r\n|");
        QTest::newRow("ended by \"<\"") << QByteArray("<p>em|</p>") << QByteArray("<p><got>em</got>\r\n<a>\r\n<b>\r\n|</p>");
        QTest::newRow("child operators after a tag")
            << QByteArray("<div>ul>li|</div>") << QByteArray("<div><got>ul>li</got>\r\n<a>\r\n<b>\r\n|</div>");
        QTest::newRow("perl syntax in the abbreviation")
            << QByteArray("');system('false');('|") << QByteArray("<got>');system('false');('</got>\r\n<a>\r\n<b>\r\n|");
    }
    void moduleExpands()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        Zen z(true);
        z.run(text);
        QCOMPARE(z.result(), expected);
        QVERIFY(z.prompter.asked().isEmpty());
        z.editor()->undo();
        QCOMPARE(z.editor()->text(), QByteArray(text).replace("|", ""));
    }

    void selectionIsTheAbbreviation()
    {
        Zen z(true);
        z.editor()->setText("a b\r\nc");
        z.editor()->setSelection(0, 6);
        z.zen.actZenCoding();
        QCOMPARE(z.editor()->text(), QByteArray("<got>a b\r\nc</got>\r\n<a>\r\n<b>\r\n"));
    }

    // Whatever goes wrong, the text stays and the error shows what the module said.
    void failuresLeaveTheText_data()
    {
        QTest::addColumn<QByteArray>("abbreviation");
        QTest::addColumn<QString>("detail");
        QTest::newRow("module dies") << QByteArray("die") << QStringLiteral("module gave up");
        QTest::newRow("non-zero exit") << QByteArray("exit3") << QStringLiteral("leaving with 3");
        QTest::newRow("crash") << QByteArray("crash") << QStringLiteral("異常終了");
        QTest::newRow("empty answer") << QByteArray("empty") << QStringLiteral("結果が空でした");
        QTest::newRow("time-out") << QByteArray("sleep") << QStringLiteral("時間内に終わりませんでした");
    }
    void failuresLeaveTheText()
    {
        QFETCH(QByteArray, abbreviation);
        QFETCH(QString, detail);
        const QStringList before = zenFilesIn(AppPaths::current().runtimeFolder());
        Zen z(true, perlPath(), 1500);
        const QMap<QString, QByteArray> data = snapshot(z.paths.dataFolder());
        z.run("<p>" + abbreviation + "|</p>");
        QCOMPARE(z.editor()->text(), "<p>" + abbreviation + "</p>");
        QCOMPARE(z.prompter.asked().size(), 1);
        QVERIFY2(z.lastQuestion().startsWith(QString::fromUtf8(kFailed)), qPrintable(z.lastQuestion()));
        QVERIFY2(z.lastQuestion().contains(detail), qPrintable(z.lastQuestion()));
        QCOMPARE(zenFilesIn(AppPaths::current().runtimeFolder()), before);
        QCOMPARE(snapshot(z.paths.dataFolder()), data);
    }

    // After a clean run nothing is left either: not in the runtime folder, not in the data folder.
    void noFileLeftBehind()
    {
        const QStringList before = zenFilesIn(AppPaths::current().runtimeFolder());
        Zen z(true);
        const QMap<QString, QByteArray> data = snapshot(z.paths.dataFolder());
        z.run("ul|");
        QVERIFY(z.editor()->text().startsWith("<got>ul</got>"));
        QCOMPARE(zenFilesIn(AppPaths::current().runtimeFolder()), before);
        QCOMPARE(snapshot(z.paths.dataFolder()), data);
    }

    void missingInterpreter_data()
    {
        QTest::addColumn<QString>("perl");
        QTest::newRow("not set") << QString();
        QTest::newRow("no such file") << QStringLiteral("/nonexistent/perl");
    }
    void missingInterpreter()
    {
        QFETCH(QString, perl);
        Zen z(true, perl);
        z.run("ul|");
        QCOMPARE(z.editor()->text(), QByteArray("ul"));
        QCOMPARE(z.lastQuestion(), QStringLiteral("Zen Coding を動作させるには、Active Perl がインストールされている必要があります。"));
    }

    void interpreterThatCannotStart()
    {
        Zen z(true);
        const QString notProgram = z.write(QStringLiteral("perl-not-executable"), "x");
        z.settings.txtActivePerl = notProgram;
        z.run("ul|");
        QCOMPARE(z.editor()->text(), QByteArray("ul"));
        QVERIFY2(z.lastQuestion().startsWith(QString::fromUtf8(kFailed)), qPrintable(z.lastQuestion()));
    }

    // The user keeps working while the module runs: a change before or in the range, or closing
    // the document, drops the result with a note; a change after the range does not.
    void editsDuringTheRun_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("typed before") << 0 << QByteArray("x") << QByteArray("x<p>slow</p>") << true;
        QTest::newRow("typed inside") << 4 << QByteArray("x") << QByteArray("<p>sxlow</p>") << true;
        QTest::newRow("typed after") << 11 << QByteArray("x") << QByteArray("<p><slow>\r\n</slow></p>x") << false;
    }
    void editsDuringTheRun()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, expected);
        QFETCH(bool, dropped);
        Zen z(true);
        Editor *editor = z.editor();
        QTimer::singleShot(300, editor, [editor, at, typed] { editor->replaceRange(at, 0, typed); });
        z.run("<p>slow|</p>");
        QCOMPARE(z.editor()->text(), expected);
        QVERIFY(z.prompter.asked().isEmpty());
        QCOMPARE(z.notes.text().contains(QStringLiteral("破棄")), dropped);
    }

    void closedDuringTheRun()
    {
        const QStringList before = zenFilesIn(AppPaths::current().runtimeFolder());
        Zen z(true);
        QTimer::singleShot(300, z.form.get(), [&z] { z.docs().closeAll(); });
        z.run("slow|");
        QCOMPARE(z.docs().activeChild(), nullptr);
        QVERIFY(z.prompter.asked().isEmpty());
        QVERIFY2(z.notes.text().contains(QStringLiteral("閉じられた")), qPrintable(z.notes.text()));
        QCOMPARE(zenFilesIn(AppPaths::current().runtimeFolder()), before);
    }

    // Without the module the built-in expander writes the markup in the document's tag case,
    // one undo step, the caret in the first empty content.
    void builtInWithoutModule()
    {
        Zen z(false);
        z.run("  ul>li.a$*2{x}+li[title=\"t u\"]|");
        QCOMPARE(z.result(), QByteArray("  <ul>\r\n  \t<li class=\"a1\">x</li>\r\n  \t<li class=\"a2\">x</li>\r\n  \t<li title=\"t u\">|</li>\r\n  </ul>"));
        QVERIFY(z.prompter.asked().isEmpty());
        z.editor()->undo();
        QCOMPARE(z.editor()->text(), QByteArray("  ul>li.a$*2{x}+li[title=\"t u\"]"));
    }

    void builtInRefusal()
    {
        Zen z(false);
        z.run("p*2*3|");
        QCOMPARE(z.editor()->text(), QByteArray("p*2*3"));
        QVERIFY2(z.lastQuestion().startsWith(QString::fromUtf8(kFailed)), qPrintable(z.lastQuestion()));
    }

    // The caret inside a tag asks first; Cancel stops.
    void insideATagAsks()
    {
        Zen z(false);
        z.prompter.push(Answer::Cancel);
        z.run("<p class=|x>");
        QCOMPARE(z.editor()->text(), QByteArray("<p class=x>"));
        QCOMPARE(z.lastQuestion(), QStringLiteral("タグ内にカーソルがあります。"));
    }

    void noDocumentNoEffect()
    {
        Zen z(true);
        z.docs().closeAll();
        z.zen.actZenCoding();
        QVERIFY(z.prompter.asked().isEmpty());
    }
};

QUILLON_TEST(TestZenCoding)
#include "tst_zen_coding.moc"
