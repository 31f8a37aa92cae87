// Every compiled DTD the program carries: its structure, and what each type's grammar answers.
#include "assist/attribute_triples.h"
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/type_selection.h"

#include <QtTest>

#include <regex>
#include <set>

#include "grammar_fixture.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::grammarOf;
using quillon::testing::bytes;

namespace {

QString join(const std::vector<std::string> &list)
{
    QStringList out;
    for (const auto &s : list)
        out << QString::fromStdString(s);
    return out.join(QLatin1Char(' '));
}

// Every reference a text mentions, expanded recursively, must be declared.
void collectUndefined(const std::string &text, const EntityTable &entities, std::set<std::string> &seen,
                      std::set<std::string> &undefined)
{
    static const std::regex ref("%([^\\s;|\\x00]+);?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ref); it != std::sregex_iterator(); ++it) {
        std::string reference = "%" + (*it)[1].str() + ";";
        if (!seen.insert(reference).second)
            continue;
        if (const auto *value = entities.find(reference))
            collectUndefined(*value, entities, seen, undefined);
        else
            undefined.insert(reference);
    }
}

} // namespace

class TestCompiledDtds : public QObject {
    Q_OBJECT
private slots:
    void invariants_data()
    {
        QTest::addColumn<int>("position");
        for (int i = 0; i < kDocumentTypeCount; ++i)
            QTest::newRow(documentTypes()[i].action) << i;
    }

    void invariants()
    {
        QFETCH(int, position);
        const DocumentType &type = documentTypes()[position];
        QFile file(QStringLiteral(":/dtd/") + QString::fromStdString(type.blobName()));
        QVERIFY2(file.open(QIODevice::ReadOnly), "the blob is not among the resources");
        QByteArray bytes = file.readAll();
        QCOMPARE(bytes.count('\x01'), 5);
        QVERIFY(bytes.endsWith('\x01'));

        auto parsed = parseCompiledDtd(std::string_view(bytes.constData(), bytes.size()));
        QVERIFY(std::holds_alternative<CompiledDtd>(parsed));
        const CompiledDtd &dtd = std::get<CompiledDtd>(parsed);
        QVERIFY(!dtd.elementNames.empty());
        QCOMPARE(dtd.elementNames.size(), dtd.elementDecls.size());

        ActiveGrammar g;
        ParseDTD(g, dtd);
        for (std::size_t i = 0; i < dtd.elementDecls.size(); ++i) {
            const std::string &name = dtd.elementNames[i];
            std::string model = contentModel(g, name);
            QVERIFY2(!model.empty(), name.c_str());
            std::set<std::string> seen, undefined;
            collectUndefined(model, g.entities, seen, undefined);
            if (!undefined.empty())
                QFAIL((name + " uses the undefined " + *undefined.begin()).c_str());

            // After expansion the attribute fields are whole triples.
            std::vector<std::string> tokens;
            for (const auto &field : attributeFields(g, name)) {
                if (field.empty() || field[0] != '%') {
                    tokens.push_back(field);
                    continue;
                }
                auto pieces = splitBytes(TrimATTLIST(RepEntity(field.back() == ';' ? field : field + ";", g.entities)), '\xFF');
                tokens.insert(tokens.end(), pieces.begin() + 1, pieces.end());
            }
            int fixedValues = 0;
            for (std::size_t t = 0; t < tokens.size(); ++t)
                if (tokens[t] == "#FIXED")
                    ++fixedValues;
            QVERIFY2((tokens.size() - fixedValues) % 3 == 0, (name + ": attributes are not triples").c_str());

            // No attribute is declared twice for one element, also across merged lists.
            std::set<std::string> attributeNames;
            for (const auto &triple : attributeTriples(g, name))
                if (!attributeNames.insert(lowerAscii(triple.name)).second)
                    QFAIL((name + " declares " + triple.name + " twice").c_str());
        }
        // Each name of section 0 is declared, and declared EMPTY.
        static const std::regex tag("<([^>]+)>");
        for (auto it = std::sregex_iterator(dtd.emptyElements.begin(), dtd.emptyElements.end(), tag);
             it != std::sregex_iterator(); ++it) {
            std::string name = (*it)[1].str();
            QVERIFY2(declarationIndex(g, name).has_value(), name.c_str());
            std::string expanded = RepEntity(contentModel(g, name), g.entities);
            expanded.erase(std::remove_if(expanded.begin(), expanded.end(), ::isspace), expanded.end());
            QVERIFY2(expanded == "EMPTY", name.c_str());
        }
    }
};

QUILLON_TEST(TestCompiledDtds)
#include "tst_compiled_dtds.moc"
