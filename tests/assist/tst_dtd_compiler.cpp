// The DTD compiler on a small SGML DTD (golden file) and on broken sources.
#include "catalog.h"
#include "compiled_writer.h"
#include "dtd_reader.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon::dtdc;

// The compiler is driven through three entry points. readDtd returns either a DtdModel or a
// ParseError, writeCompiled turns a model into the compiled text, and Catalog maps public and
// system identifiers to files.
class TestDtdCompiler : public QObject {
    Q_OBJECT
private slots:
    // Marked sections with a switch declared twice, an external module, name groups, references
    // without ";", exclusions and inclusions, ATTLISTs merged in source order, #FIXED values.
    void compilesTheMiniDtd()
    {
        const QString folder = QStringLiteral(QUILLON_FIXTURES "/assist/dtdc/");
        auto model = readDtd((folder + QStringLiteral("mini.dtd")).toStdString(), {});
        // On a parse error its describe() text becomes the failure message, so the golden
        // comparison never runs on a half-read model.
        if (auto *error = std::get_if<ParseError>(&model))
            QFAIL(error->describe().c_str());
        std::string compiled = writeCompiled(std::get<DtdModel>(model));
        QByteArray actual(compiled.data(), qsizetype(compiled.size()));
        QFile golden(folder + QStringLiteral("mini.compiled"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // On a mismatch the new output is written next to the golden file. Accepting an intended
        // change means replacing mini.compiled with mini.compiled.new.
        if (golden.readAll() != actual) {
            QFile out(folder + QStringLiteral("mini.compiled.new"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(actual);
            QFAIL("mini.compiled differs; the output is in mini.compiled.new");
        }
    }

    void reportsFaultsWithTheirPlace_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("message");
        // Positions are zero-based byte offsets into the source. "\n%nothing;" reports 1, the '%'
        // after the newline. The unterminated literal reports 13, the opening quote. The unclosed
        // section reports 36, the end of the input. The catalog row reports 51, the "%m;" after
        // the declaration.
        QTest::addColumn<int>("position");
        QTest::newRow("unterminated literal") << QByteArray("<!ENTITY % a \"x>") << QStringLiteral("unterminated literal") << 13;
        QTest::newRow("undeclared reference") << QByteArray("\n%nothing;") << QStringLiteral("undeclared parameter entity %nothing;") << 1;
        QTest::newRow("unclosed marked section") << QByteArray("<![ INCLUDE [ <!ELEMENT A - - EMPTY>")
                                                 << QStringLiteral("a marked section is not closed") << 36;
        QTest::newRow("stray text") << QByteArray("<!ELEMENT A - - EMPTY> x") << QStringLiteral("unexpected 'x' between declarations") << 23;
        QTest::newRow("module not in the catalog") << QByteArray("<!ENTITY % m PUBLIC \"-//X//Y//EN\" \"http://x/m.mod\">%m;")
                                                   << QStringLiteral("the external entity %m; is not in the catalog") << 51;
        QTest::newRow("self-including entity") << QByteArray("<!ENTITY % a \"%a;\">%a;")
                                               << QStringLiteral("entities nest too deep (a cycle?)") << 0;
    }
    void reportsFaultsWithTheirPlace()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, message);
        QFETCH(int, position);
        ReadOptions options;
        // Every name the reader asks for, "broken.dtd" included, resolves to the row's source, so
        // no file is read and the external module in the catalog row loads nothing more.
        options.load = [&](const std::string &) { return std::optional<std::string>(source.toStdString()); };
        auto result = readDtd("broken.dtd", options);
        QVERIFY(std::holds_alternative<ParseError>(result));
        const ParseError &error = std::get<ParseError>(result);
        QCOMPARE(QString::fromStdString(error.message), message);
        QCOMPARE(int(error.position), position);
    }

    void catalogPrefersThePublicIdentifier()
    {
        auto parsed = Catalog::parse("-- c -- PUBLIC \"-//A//B//EN\"  \"a.dtd\"\nSYSTEM \"http://x/a.dtd\" \"b.dtd\" SGMLDECL \"d\"",
                                     "CATALOG", "/base");
        QVERIFY(std::holds_alternative<Catalog>(parsed));
        const Catalog &c = std::get<Catalog>(parsed);
        // When both identifiers are given and both are mapped, the public entry wins. The system
        // entry is used only when the public identifier is empty.
        QCOMPARE(c.resolve("-//A//B//EN", "http://x/a.dtd"), std::string("/base/a.dtd"));
        QCOMPARE(c.resolve("", "http://x/a.dtd"), std::string("/base/b.dtd"));
        // A trailing blank on the public identifier still matches. Relative file names are joined
        // to the base folder, and an unknown identifier gives an empty string.
        QCOMPARE(c.resolve("-//A//B//EN ", ""), std::string("/base/a.dtd"));
        QVERIFY(c.resolve("-//other//EN", "").empty());
        // A PUBLIC entry with a single literal is rejected as a whole instead of being skipped.
        QVERIFY(std::holds_alternative<ParseError>(Catalog::parse("PUBLIC \"x\"", "CATALOG", "/base")));
    }
};

QUILLON_TEST(TestDtdCompiler)
#include "tst_dtd_compiler.moc"
