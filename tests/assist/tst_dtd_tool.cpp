// quillon-dtd as a black box: each query answers from the compiled grammar of the named type.
#include <QProcess>
#include <QtTest>

#include "test_registry.h"

namespace {

// Path of the tool binary, built at compile time by joining the QUILLON_BIN_DIR macro with the
// tool name, so every test starts the binary from the build tree.
const QString tool = QStringLiteral(QUILLON_BIN_DIR "/quillon-dtd");

// Outcome of one run: status is the exit code when QProcess reports a normal exit and -1
// otherwise, so a crash can never pass for the codes 0, 1 or 2 that the tests expect.
struct Run {
    int status;
    QString out;
    QString err;
};

// Starts the tool with the given arguments, waits up to 60 seconds and decodes both streams as
// UTF-8; the QProcess dies at return, so each query is its own process and no state carries from
// one call to the next.
Run run(const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QStringList lines(const QString &out)
{
    // Empty pieces are skipped, so the trailing newline of the last line adds no blank entry to
    // the list.
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestDtdTool : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a type, an element and the two flags the tool must print, start then end,
    // with '-' for required and 'O' for omissible, separated by one space. For example, TBODY in
    // strict gives 'O O'. Element names are written in different cases across rows, such as br in
    // loose and table in html32.
    void omission_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("flags");
        QTest::newRow("both required") << "loose" << "DIV" << "- -";
        QTest::newRow("end omissible") << "loose" << "P" << "- O";
        QTest::newRow("both omissible") << "strict" << "TBODY" << "O O";
        QTest::newRow("empty element") << "loose" << "br" << "- O";
        QTest::newRow("XHTML: never omitted") << "xhtml1strict" << "p" << "- -";
        QTest::newRow("HTML 3.2 mixed case") << "html32" << "table" << "- -";
        QTest::newRow("i-mode root") << "imode50" << "HTML" << "O O";
        QTest::newRow("IE 5.5 ruby text") << "ie55" << "RT" << "- O";
    }
    void omission()
    {
        QFETCH(QString, type);
        QFETCH(QString, element);
        QFETCH(QString, flags);
        // Every query has the same shape: type, query name, then the query's argument.
        const Run r = run({type, QStringLiteral("omission"), element});
        QCOMPARE(r.status, 0);
        // The flags must be followed by exactly one newline and nothing else.
        QCOMPARE(r.out, flags + u'\n');
    }

    // Every element whose end flag is "O" is listed by "omissible", and no other.
    void omissionAgreesWithTheOmissibleList()
    {
        // The names that "omissible" prints are compared in lower case below. The "omission"
        // query, by contrast, gets each name exactly as "names" printed it.
        const QStringList listed = lines(run({QStringLiteral("loose"), QStringLiteral("omissible")}).out);
        QVERIFY(listed.contains(QStringLiteral("li")));
        // This starts one process for each declared element, so the test's run time grows with the
        // size of the grammar.
        for (const QString &name : lines(run({QStringLiteral("loose"), QStringLiteral("names")}).out)) {
            const Run r = run({QStringLiteral("loose"), QStringLiteral("omission"), name});
            QCOMPARE(r.status, 0);
            // The end flag is the last character of the trimmed output. For example, '- O' ends in
            // 'O', so that name must be in the omissible list, while '- -' must not be.
            QCOMPARE(r.out.trimmed().endsWith(u'O'), listed.contains(name.toLower()));
        }
    }

    // The same entity can be asked for in three forms: a bare name, a full %name; reference, or a
    // reference without its semicolon, and all three resolve to the same value. When an entity is
    // declared twice, its first value is the answer.
    void entity_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("bare name") << "loose" << "heading" << "H1|H2|H3|H4|H5|H6";
        QTest::newRow("reference form") << "loose" << "%inline;"
                                        << "#PCDATA | %fontstyle; | %phrase; | %special; | %formctrl;";
        QTest::newRow("without its semicolon") << "loose" << "%heading" << "H1|H2|H3|H4|H5|H6";
        QTest::newRow("declared twice: the first") << "wml20" << "XHTML.version" << "-//WAPFORUM//DTD WML 2.0//EN";
        QTest::newRow("own identifier") << "compact" << "HTML.Version" << "-//Quillon//DTD Compact HTML 1.0//EN";
    }
    void entity()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, value);
        const Run r = run({type, QStringLiteral("entity"), name});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, value + u'\n');
    }

    void expand()
    {
        // An unknown reference expands to nothing while the bars around it stay. That is why
        // '|%unknown;|' leaves the doubled '||' in the expected line.
        const Run r = run({QStringLiteral("loose"), QStringLiteral("expand"), QStringLiteral("(%heading;|%unknown;|P)")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("(H1|H2|H3|H4|H5|H6||P)\n"));
    }

    void entitiesListsEachNameOnce()
    {
        // XHTML.version is declared twice in wml20, yet it must be listed only once.
        const QStringList names = lines(run({QStringLiteral("wml20"), QStringLiteral("entities")}).out);
        QCOMPARE(names.count(QStringLiteral("XHTML.version")), 1);
        QVERIFY(names.contains(QStringLiteral("Flow.mix")));
        const QStringList loose = lines(run({QStringLiteral("loose"), QStringLiteral("entities")}).out);
        // In loose, heading must be listed before inline.
        QVERIFY(loose.indexOf(QStringLiteral("heading")) < loose.indexOf(QStringLiteral("inline")));
    }

    // The hand-written grammars answer what they were written to carry.
    void grammarContent_data()
    {
        // Here args is the whole command line, and expected must equal one complete output line.
        // An attrs line holds the name, the type and the default, separated by tabs.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IE 5.5 ruby children") << QStringList{"ie55", "children", "RUBY"} << "RT";
        QTest::newRow("IE 5.5 ruby in inline content") << QStringList{"ie55", "children", "SPAN"} << "RUBY";
        QTest::newRow("IE 4.0 frames") << QStringList{"ie40", "children", "HTML"} << "FRAMESET";
        QTest::newRow("IE 4.0 flow in NOFRAMES") << QStringList{"ie40", "children", "NOFRAMES"} << "P";
        QTest::newRow("i-mode HR color") << QStringList{"imode50", "attrs", "HR"} << "color\tCDATA\t#IMPLIED";
        QTest::newRow("i-mode FORM utn") << QStringList{"imode50", "attrs", "FORM"} << "utn\t(utn)\t#IMPLIED";
        QTest::newRow("i-mode DIR type") << QStringList{"imode50", "attrs", "DIR"} << "type\t(disc|circle|square)\t#IMPLIED";
        QTest::newRow("i-mode IMG center")
            << QStringList{"imode50", "attrs", "IMG"} << "align\t(top|middle|bottom|left|right|center)\t#IMPLIED";
        QTest::newRow("Compact HTML doctype")
            << QStringList{"compact", "doctype"} << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD Compact HTML 1.0 Draft//EN\">";
    }
    void grammarContent()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const Run r = run(args);
        QCOMPARE(r.status, 0);
        // On failure, the first 2000 characters of the output are printed so the actual answer can
        // be seen.
        QVERIFY2(lines(r.out).contains(expected), qPrintable(r.out.left(2000)));
    }

    void noDoctypeLine()
    {
        // These types have no doctype line. The query still succeeds, with exit 0 and no output at
        // all.
        for (const char *type : {"ie40", "ie55", "imode50"}) {
            const Run r = run({QString::fromLatin1(type), QStringLiteral("doctype")});
            QCOMPARE(r.status, 0);
            QCOMPARE(r.out, QString());
        }
    }

    // Status 2 marks a malformed command line: a missing, extra or unknown argument, or an unknown
    // type. Status 1 marks a well-formed query that names an element or entity the grammar does
    // not declare.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no query") << QStringList{"loose"} << 2;
        QTest::newRow("unknown type") << QStringList{"html6", "names"} << 2;
        QTest::newRow("unknown query") << QStringList{"loose", "colours"} << 2;
        QTest::newRow("omission without element") << QStringList{"loose", "omission"} << 2;
        QTest::newRow("entity without name") << QStringList{"loose", "entity"} << 2;
        QTest::newRow("names with an argument") << QStringList{"loose", "names", "P"} << 2;
        QTest::newRow("undeclared element") << QStringList{"loose", "omission", "BLINK"} << 1;
        QTest::newRow("undeclared entity") << QStringList{"loose", "entity", "nothing"} << 1;
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        const Run r = run(args);
        QCOMPARE(r.status, status);
        // Every error case leaves standard output empty and writes its message to standard error.
        QCOMPARE(r.out, QString());
        QVERIFY(!r.err.isEmpty());
    }
};

QUILLON_TEST(TestDtdTool)
#include "tst_dtd_tool.moc"
