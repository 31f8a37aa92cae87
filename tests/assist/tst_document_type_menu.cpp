// The seventeen type actions and the grammar service behind them: start-up from grammar/count,
// the exclusive check mark, the choice that follows a document's DOCTYPE, and what close keeps.
#include "assist/document_type_menu.h"
#include "assist/document_types.h"
#include "assist/grammar_service.h"
#include "platform/action_registry.h"
#include "platform/prompter.h"

#include <QActionGroup>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QAction *> checkedActions(const DocumentTypeMenu &menu)
{
    QList<QAction *> checked;
    for (QAction *action : menu.group()->actions())
        if (action->isChecked())
            checked.append(action);
    return checked;
}

const QByteArray xhtmlStrictDoc =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
    "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n<html></html>";
constexpr int xhtmlStrict = 9;
constexpr int html32 = 0;

// A data folder with an application around the grammar: registry, menu and service.
struct App {
    QTemporaryDir dir;
    QString data = dir.path() + QStringLiteral("/");
    ActionRegistry actions;
    GrammarService grammar{data};
    DocumentTypeMenu menu{actions, grammar};
};

} // namespace

class TestDocumentTypeMenu : public QObject {
    Q_OBJECT
private slots:
    void startUpChecksTheKeptType_data()
    {
        QTest::addColumn<QByteArray>("count");   // "-": no file
        QTest::addColumn<int>("expected");
        QTest::newRow("XHTML 1.1 kept") << QByteArray("12") << 12;
        QTest::newRow("HTML 3.2 kept, line end after the number") << QByteArray("0\r\n") << 0;
        QTest::newRow("WML 2.0, the last legacy type") << QByteArray("16") << 16;
        QTest::newRow("the Living Standard") << QByteArray("17") << 17;
        QTest::newRow("no file") << QByteArray("-") << kDefaultTypePosition;
        QTest::newRow("not a number") << QByteArray("loose") << kDefaultTypePosition;
        QTest::newRow("one past the last type") << QByteArray("18") << kDefaultTypePosition;
        QTest::newRow("negative") << QByteArray("-1") << kDefaultTypePosition;
    }
    void startUpChecksTheKeptType()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, expected);
        App app;
        if (count != "-")
            writeFile(app.data + "grammar/count", count);
        QMenu mnuHTMLMode;
        app.menu.fill(&mnuHTMLMode);
        QVERIFY(checkedActions(app.menu).isEmpty());

        app.grammar.startUp();

        QCOMPARE(app.grammar.position(), expected);
        QCOMPARE(checkedActions(app.menu), QList<QAction *>{app.menu.action(expected)});
        QCOMPARE(app.menu.group()->checkedAction(), app.menu.action(expected));
        QCOMPARE(app.grammar.grammar().caption, QString::fromUtf8(documentTypes()[expected].caption));
        QVERIFY(!app.grammar.grammar().elementNames.empty());
        // The menu holds the seventeen registered actions in type order.
        QCOMPARE(mnuHTMLMode.actions().size(), kDocumentTypeCount);
        QCOMPARE(mnuHTMLMode.actions().at(expected), app.actions.find(QString::fromLatin1(documentTypes()[expected].action)));
        // A missing dtd.ini is created empty and every default applies.
        QVERIFY(QFileInfo::exists(app.data + "dtd.ini"));
        QVERIFY(app.grammar.dtdData().settings.checked("chkAutoELM"));
    }

    void triggeringMovesTheCheckAndTheGrammar()
    {
        App app;
        QSignalSpy changed(&app.grammar, &GrammarService::typeChanged);
        // Before start-up a type cannot be chosen, and no mark is left behind.
        app.menu.action(html32)->trigger();
        QCOMPARE(app.grammar.position(), -1);
        QVERIFY(checkedActions(app.menu).isEmpty());
        QCOMPARE(changed.count(), 0);

        app.grammar.startUp();
        changed.clear();
        app.actions.find(QStringLiteral("actxhtml1strict"))->trigger();
        QCOMPARE(checkedActions(app.menu), QList<QAction *>{app.menu.action(xhtmlStrict)});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), xhtmlStrict);
        QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("XHTML 1.0 Strict"));
        QVERIFY(app.grammar.grammar().xhtmlSyntax);
        QCOMPARE(app.grammar.grammar().omissibleEnd, std::string());

        // Triggering the checked item keeps it checked (the group is exclusive, not optional).
        app.menu.action(xhtmlStrict)->trigger();
        QVERIFY(app.menu.action(xhtmlStrict)->isChecked());
        app.menu.action(html32)->trigger();
        QCOMPARE(checkedActions(app.menu), QList<QAction *>{app.menu.action(html32)});
        QVERIFY(!app.grammar.grammar().xhtmlSyntax);

        // The Living Standard is the last item, after the seventeen: an HTML mode in lower case.
        QAction *html5 = app.actions.find(QStringLiteral("actHTML5"));
        QVERIFY(html5);
        QCOMPARE(app.menu.action(kLivingStandardPosition), html5);
        QCOMPARE(html5->text(), QStringLiteral("HTML (Living Standard)"));
        QCOMPARE(html5->toolTip(), QStringLiteral("<!DOCTYPE html>"));
        html5->trigger();
        QCOMPARE(app.grammar.position(), kLivingStandardPosition);
        QVERIFY(!app.grammar.grammar().xhtmlSyntax);
        QVERIFY(app.grammar.grammar().lowerCaseNames);
        QVERIFY(app.grammar.grammar().omissibleEnd.find("<li>") != std::string::npos);
    }

    void followingTheDoctype_data()
    {
        QTest::addColumn<bool>("judge");
        QTest::addColumn<bool>("html");
        QTest::addColumn<bool>("restoring");
        QTest::addColumn<int>("expected");
        QTest::newRow("judging on") << true << true << false << xhtmlStrict;
        QTest::newRow("judging off") << false << true << false << kDefaultTypePosition;
        QTest::newRow("not an HTML document") << true << false << false << kDefaultTypePosition;
        QTest::newRow("while reopening the last documents") << true << true << true << kDefaultTypePosition;
    }
    void followingTheDoctype()
    {
        QFETCH(bool, judge);
        QFETCH(bool, html);
        QFETCH(bool, restoring);
        QFETCH(int, expected);
        App app;
        writeFile(app.data + "dtd.ini", judge ? "[chkDoctypeJudge]\r\nChecked=1\r\n" : "");
        app.grammar.startUp();
        QCOMPARE(app.grammar.followDocument(xhtmlStrictDoc, html, restoring), expected != kDefaultTypePosition);
        QCOMPARE(app.grammar.position(), expected);
        QCOMPARE(checkedActions(app.menu), QList<QAction *>{app.menu.action(expected)});
    }

    void theUsersPickStandsAgainstTheSameDoctype()
    {
        App app;
        writeFile(app.data + "dtd.ini", "[chkDoctypeJudge]\r\nChecked=1\r\n");
        app.grammar.startUp();
        QSignalSpy changed(&app.grammar, &GrammarService::typeChanged);
        QVERIFY(app.grammar.followDocument(xhtmlStrictDoc));
        // A second document with the same line does not parse the grammar again.
        QVERIFY(!app.grammar.followDocument(xhtmlStrictDoc));
        QCOMPARE(changed.count(), 1);
        app.menu.action(html32)->trigger();
        QVERIFY(!app.grammar.followDocument(xhtmlStrictDoc));
        QCOMPARE(app.grammar.position(), html32);
        // No DOCTYPE, or one that names no type, leaves the type alone.
        QVERIFY(!app.grammar.followDocument("<html><body></body></html>"));
        QVERIFY(!app.grammar.followDocument("<!DOCTYPE html PUBLIC \"-//Example//DTD X//EN\">\n<html>"));
        QCOMPARE(app.grammar.position(), html32);
        // The short DOCTYPE of today's pages names the Living Standard type.
        QVERIFY(app.grammar.followDocument("<!doctype html>\n<html>"));
        QCOMPARE(app.grammar.position(), kLivingStandardPosition);
    }

    void closeKeepsTheCheckedType()
    {
        App app;
        app.grammar.startUp();
        app.menu.action(xhtmlStrict)->trigger();
        // dtd.dat is only rewritten when it exists; its later lines stay.
        writeFile(app.data + "dtd/dtd.dat", "3\r\nkept\r\n");
        QVERIFY(app.grammar.close());
        QCOMPARE(readFile(app.data + "grammar/count"), QByteArray("9"));
        QCOMPARE(readFile(app.data + "dtd/dtd.dat"), QByteArray("9\r\nkept\r\n"));

        // The next run starts where this one closed.
        App next;
        writeFile(next.data + "grammar/count", readFile(app.data + "grammar/count"));
        next.grammar.startUp();
        QCOMPARE(next.menu.group()->checkedAction(), next.menu.action(xhtmlStrict));
    }

    void closeWithoutDtdDatCreatesNone()
    {
        App app;
        app.grammar.startUp();
        QVERIFY(app.grammar.close());
        QCOMPARE(readFile(app.data + "grammar/count"), QByteArray("1"));
        QVERIFY(!QFileInfo::exists(app.data + "dtd/dtd.dat"));
    }

    void closeReportsAFailedWrite()
    {
        App app;
        app.grammar.startUp();
        // A folder where the file should be: the count cannot be written.
        QVERIFY(QDir().mkpath(app.data + "grammar/count"));
        ScriptedPrompter prompter;
        ScopedPrompter scoped(prompter);
        QVERIFY(!app.grammar.close());
        QCOMPARE(prompter.asked().size(), 1);
        QCOMPARE(prompter.asked().at(0).kind, PromptKind::Warning);
    }
};

QUILLON_TEST(TestDocumentTypeMenu)
#include "tst_document_type_menu.moc"
