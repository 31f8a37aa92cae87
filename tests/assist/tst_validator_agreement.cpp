// The allowed-children lists agree with real validating parsers: onsgmls for the SGML types,
// xmllint for the XML ones. For each type one document holds every parent/child pair on its own
// line, each parent a fresh instance inside a wrapper element of content ANY, so neither sequence
// state nor inherited inclusions and exclusions of other elements leak between the pairs.
//
// One SGML rule has no place in the compiled lists: an exclusion holds for every descendant, not
// only for the children of the element that declares it. An A may not stand in a SPAN inside an A,
// yet the compiled SPAN lists A among its children. That rule is checked on its own below, as a
// known gap between the grammar and the validator.
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/entity_expansion.h"
#include "assist/type_selection.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

#include "test_registry.h"

using namespace quillon;

namespace {

struct Pair {
    QString parent;
    QString child;
    QString before;   // a sibling placed ahead of the child, for a second try
};

QString dtdSources()
{
    return QStringLiteral(QUILLON_DTD_SOURCES);
}

// "<!DOCTYPE root PUBLIC "pub" "sys">" -> pub, sys. A type without a DOCTYPE line (the IE dialects,
// i-mode) or none with a public identifier (the Living Standard) is asked for by the identifier its
// own DTD declares as %HTML.Version;.
std::pair<QString, QString> identifiers(const char *doctypeLine, const ActiveGrammar &grammar)
{
    if (std::string_view(doctypeLine).find(" PUBLIC ") == std::string_view::npos)
        return {QString::fromStdString(RepEntity("%HTML.Version;", grammar.entities)), QString()};
    QRegularExpression re(QStringLiteral("PUBLIC \"([^\"]*)\"(?: \"([^\"]*)\")?"));
    auto m = re.match(QString::fromUtf8(doctypeLine));
    return {m.captured(1), m.captured(2)};
}

// xmllint names a prefixed element ("wml:card") in some messages by its local name ("card"),
// in others by its whole name.
QString localName(const QString &name)
{
    return name.mid(name.indexOf(QLatin1Char(':')) + 1);
}

bool sameElement(const QString &reported, const QString &name)
{
    return reported == name || reported == localName(name);
}

QString manifestPrelude(const QString &type)
{
    QFile manifest(dtdSources() + QStringLiteral("/manifest.txt"));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : manifest.readAll().split('\n')) {
        auto parts = QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() >= 4 && parts[0] == type) {
            QFile prelude(dtdSources() + QLatin1Char('/') + type + QLatin1Char('/') + parts[3]);
            if (prelude.open(QIODevice::ReadOnly))
                return QString::fromUtf8(prelude.readAll());
        }
    }
    return {};
}

// The validator's verdict for every pair, by the line the pair stands on.
using Verdicts = std::vector<bool>;

Verdicts runOnsgmls(const QString &type, const QString &publicId, const std::vector<Pair> &pairs, QString *failure)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pairs.html"));
    QByteArray doc = "<!DOCTYPE QTEST PUBLIC \"" + publicId.toUtf8() + "\" [\n" + manifestPrelude(type).toUtf8()
        + "<!ELEMENT QTEST - - ANY>\n]>\n<QTEST>\n";
    const int firstLine = doc.count('\n') + 1;
    // The line numbers of the parser's output records are not dependable, so a processing
    // instruction before each pair names it in the output.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        doc += "<?pair " + QByteArray::number(qulonglong(i)) + "><" + pairs[i].parent.toUtf8() + ">"
            + (pairs[i].before.isEmpty() ? QByteArray() : "<" + pairs[i].before.toUtf8() + "></" + pairs[i].before.toUtf8() + ">")
            + "<" + pairs[i].child.toUtf8() + "></" + pairs[i].child.toUtf8() + "></" + pairs[i].parent.toUtf8() + ">\n";
    doc += "</QTEST>\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(doc);
    f.close();

    QProcess p;
    p.start(QStringLiteral("onsgmls"), {QStringLiteral("-E0"), QStringLiteral("-c"),
                                        dtdSources() + QLatin1Char('/') + type + QStringLiteral("/CATALOG.txt"), path});
    if (!p.waitForFinished(300000)) {
        *failure = QStringLiteral("onsgmls did not finish");
        return {};
    }
    const QString esis = QString::fromUtf8(p.readAllStandardOutput());
    const QString errors = QString::fromUtf8(p.readAllStandardError());

    Verdicts verdict(pairs.size(), false);
    // The child is allowed when it opens directly inside its parent...
    QStringList stack;
    int index = -1;
    for (const QString &record : esis.split(QLatin1Char('\n'))) {
        if (record.startsWith(QLatin1String("?pair "))) {
            index = record.mid(6).toInt();
        } else if (record.startsWith(QLatin1Char('('))) {
            QString name = record.mid(1);
            if (index >= 0 && index < int(pairs.size()) && stack.size() >= 1
                && name.compare(pairs[index].child, Qt::CaseInsensitive) == 0
                && stack.last().compare(pairs[index].parent, Qt::CaseInsensitive) == 0)
                verdict[index] = true;
            stack.append(name);
        } else if (record.startsWith(QLatin1Char(')'))) {
            if (!stack.isEmpty())
                stack.removeLast();
        }
    }
    // ...and the parser did not have to complain about it there.
    QRegularExpression notAllowed(QStringLiteral(":(\\d+):\\d+:E: document type does not allow element \"([^\"]+)\" here"));
    for (auto it = notAllowed.globalMatch(errors); it.hasNext();) {
        auto m = it.next();
        int index = m.captured(1).toInt() - firstLine;
        if (index >= 0 && index < int(pairs.size())
            && m.captured(2).compare(pairs[index].child, Qt::CaseInsensitive) == 0)
            verdict[index] = false;
    }
    return verdict;
}

// `namespaces`: prefix -> URI of the prefixed element names, bound on the wrapper so that the
// validator matches prefixed children against the model (unbound, it refuses them all).
Verdicts runXmllint(const QString &type, const QString &publicId, const QString &systemId, const std::vector<Pair> &pairs,
                    const std::map<QString, QString> &namespaces, QString *failure)
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("pairs.xml"));
    QByteArray declared, bound;
    for (const auto &[prefix, uri] : namespaces) {
        declared += "<!ATTLIST qtest xmlns:" + prefix.toUtf8() + " CDATA #FIXED \"" + uri.toUtf8() + "\">\n";
        bound += " xmlns:" + prefix.toUtf8() + "=\"" + uri.toUtf8() + "\"";
    }
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE qtest PUBLIC \"" + publicId.toUtf8() + "\" \""
        + systemId.toUtf8() + "\" [\n<!ELEMENT qtest ANY>\n" + declared + "]>\n<qtest" + bound + ">\n";
    const int firstLine = doc.count('\n') + 1;
    for (const auto &p : pairs)
        doc += "<" + p.parent.toUtf8() + "><" + p.child.toUtf8() + "/></" + p.parent.toUtf8() + ">\n";
    doc += "</qtest>\n";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(doc);
    f.close();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SGML_CATALOG_FILES"), dtdSources() + QLatin1Char('/') + type + QStringLiteral("/CATALOG.txt"));
    env.insert(QStringLiteral("XML_CATALOG_FILES"), QString());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--catalogs"), QStringLiteral("--nonet"), QStringLiteral("--noout"),
                                        QStringLiteral("--valid"), path});
    if (!p.waitForFinished(300000)) {
        *failure = QStringLiteral("xmllint did not finish");
        return {};
    }
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    if (errors.contains(QLatin1String("failed to load external entity"))) {
        *failure = errors.left(400);
        return {};
    }
    // A pair the validator finds nothing against is allowed. A complaint about the parent's
    // content decides by the model the validator prints: a one-child instance fails a model that
    // needs more children even when the child itself has its place in it.
    Verdicts verdict(pairs.size(), true);
    QRegularExpression message(QStringLiteral(":(\\d+): element (\\S+): validity error : ([^\\n]*)"));
    QRegularExpression expecting(QStringLiteral("expecting (.*), got \\(([^)]*)\\)"));
    for (auto it = message.globalMatch(errors); it.hasNext();) {
        auto m = it.next();
        int index = m.captured(1).toInt() - firstLine;
        if (index < 0 || index >= int(pairs.size()) || !sameElement(m.captured(2), pairs[index].parent))
            continue;
        const QString text = m.captured(3);
        const Pair &pair = pairs[index];
        static const QRegularExpression notDeclared(QStringLiteral("is not declared in (\\S+) list of possible children"));
        const auto undeclared = notDeclared.match(text);
        if (text.contains(QLatin1String("was declared EMPTY")) || text.contains(QLatin1String("contains non text nodes"))
            || (undeclared.hasMatch() && sameElement(undeclared.captured(1), pair.parent))) {
            verdict[index] = false;
        } else if (auto e = expecting.match(text); e.hasMatch()) {
            auto has = [](const QStringList &names, const QString &name) {
                return std::any_of(names.begin(), names.end(), [&](const QString &n) { return sameElement(n, name); });
            };
            if (!has(e.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts), pair.child))
                continue;   // the inner instance of a parent placed in itself
            verdict[index] = has(e.captured(1).split(QRegularExpression(QStringLiteral("[\\s(),|?*+]+")), Qt::SkipEmptyParts), pair.child);
        }
    }
    return verdict;
}

// onsgmls's complaints about one small document of the type, body given as markup.
QString onsgmlsErrors(const QString &type, const QString &publicId, const QByteArray &body)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.html"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("<!DOCTYPE HTML PUBLIC \"" + publicId.toUtf8() + "\">\n<HTML><HEAD><TITLE>t</TITLE></HEAD>\n" + body + "\n</HTML>\n");
    f.close();
    QProcess p;
    p.start(QStringLiteral("onsgmls"), {QStringLiteral("-s"), QStringLiteral("-c"),
                                        dtdSources() + QLatin1Char('/') + type + QStringLiteral("/CATALOG.txt"), path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardError());
}

} // namespace

class TestValidatorAgreement : public QObject {
    Q_OBJECT
private slots:
    void allowedChildren_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"html32", "loose", "strict", "frameset", "ie40", "ie55", "15445", "15445pre",
                                 "xhtml1transitional", "xhtml1strict", "xhtml1frameset", "xhtmlbasic10", "xhtml11",
                                 "compact", "xhtmlmobileprofile10", "imode50", "wml20", "html5"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }

    void allowedChildren()
    {
        QFETCH(QString, type);
        auto position = documentTypePosition(type.toStdString());
        QVERIFY(position);
        const DocumentType &docType = documentTypes()[*position];
        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, *position));
        const bool xml = docType.xhtmlSyntax;
        if (QStandardPaths::findExecutable(xml ? QStringLiteral("xmllint") : QStringLiteral("onsgmls")).isEmpty())
            QSKIP("the validator is not installed (tools/setup-debian.sh installs it)");

        // Names compare without regard to case (HTML 3.2 declares "table" but names "CAPTION").
        std::vector<Pair> pairs;
        std::vector<bool> ours;
        std::map<QString, QString> namespaces;
        for (const auto &parent : grammar.elementNames) {
            auto children = quillon::allowedChildren(grammar, parent, false);
            std::set<std::string> allowed;
            for (const auto &child : children)
                allowed.insert(lowerAscii(child));
            for (const auto &child : grammar.elementNames) {
                pairs.push_back({QString::fromStdString(parent), QString::fromStdString(child)});
                ours.push_back(allowed.count(lowerAscii(child)) > 0);
            }
            // A prefix's URI is the DTD's own: "wml" -> %WML.xmlns;.
            if (auto colon = parent.find(':'); colon != std::string::npos) {
                const std::string prefix = parent.substr(0, colon);
                std::string upper = prefix;
                for (auto &c : upper)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                namespaces[QString::fromStdString(prefix)]
                    = QString::fromStdString(RepEntity("%" + upper + ".xmlns;", grammar.entities));
            }
        }
        auto [publicId, systemId] = identifiers(docType.doctypeLine, grammar);
        QVERIFY(!publicId.isEmpty());
        QString failure;
        Verdicts theirs = xml ? runXmllint(type, publicId, systemId, pairs, namespaces, &failure)
                              : runOnsgmls(type, publicId, pairs, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(theirs.size(), pairs.size());

        // The compiled lists flatten sequences: a child may have its place only after a required
        // sibling (BODY after HEAD in ISO-HTML, whose HEAD start tag is not omissible; the flow
        // content of FIELDSET after LEGEND). The SGML parser gives no hint, so each rejected pair
        // is tried again with every other allowed child ahead of it.
        if (!xml) {
            std::vector<Pair> retries;
            std::vector<std::size_t> origin;
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                if (theirs[i] || !ours[i])
                    continue;
                for (const auto &sibling : quillon::allowedChildren(grammar, pairs[i].parent.toStdString(), false)) {
                    QString before = QString::fromStdString(sibling);
                    if (before.compare(pairs[i].child, Qt::CaseInsensitive) == 0)
                        continue;
                    retries.push_back({pairs[i].parent, pairs[i].child, before});
                    origin.push_back(i);
                }
            }
            if (!retries.empty()) {
                Verdicts second = runOnsgmls(type, publicId, retries, &failure);
                QVERIFY2(failure.isEmpty(), qPrintable(failure));
                for (std::size_t r = 0; r < retries.size(); ++r)
                    if (second[r])
                        theirs[origin[r]] = true;
            }
        }

        QStringList disagreements;
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (theirs[i] != ours[i])
                disagreements << QStringLiteral("%1 in %2: validator %3, grammar %4")
                                     .arg(pairs[i].child, pairs[i].parent, theirs[i] ? "yes" : "no", ours[i] ? "yes" : "no");
        if (!disagreements.isEmpty())
            QFAIL(qPrintable(disagreements.mid(0, 40).join(QLatin1Char('\n')) + QStringLiteral("\n(%1 in all)").arg(disagreements.size())));
    }

    // The SGML validator reads each SGML type's DTD, prelude included, without one message.
    void sgmlDtdIsClean_data()
    {
        QTest::addColumn<QString>("type");
        for (const char *type : {"html32", "loose", "strict", "frameset", "ie40", "ie55", "15445", "15445pre", "compact", "imode50", "html5"})
            QTest::newRow(type) << QString::fromLatin1(type);
    }

    void sgmlDtdIsClean()
    {
        QFETCH(QString, type);
        if (QStandardPaths::findExecutable(QStringLiteral("onsgmls")).isEmpty())
            QSKIP("onsgmls is not installed (tools/setup-debian.sh installs it)");
        auto position = documentTypePosition(type.toStdString());
        QVERIFY(position);
        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, *position));
        const QString publicId = identifiers(documentTypes()[*position].doctypeLine, grammar).first;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.html"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE QTEST PUBLIC \"" + publicId.toUtf8() + "\" [\n" + manifestPrelude(type).toUtf8()
                + "<!ELEMENT QTEST - - ANY>\n]>\n<QTEST></QTEST>\n");
        f.close();
        QProcess p;
        p.start(QStringLiteral("onsgmls"), {QStringLiteral("-s"), QStringLiteral("-c"),
                                            dtdSources() + QLatin1Char('/') + type + QStringLiteral("/CATALOG.txt"), path});
        QVERIFY(p.waitForFinished(60000));
        const QString messages = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(messages.isEmpty(), qPrintable(messages.left(2000)));
        QCOMPARE(p.exitCode(), 0);
    }

    // The known gap: an exclusion reaches through every descendant. The validator rejects the
    // inner element two levels down, while the grammar, asked for the middle element alone, offers
    // it; the same nesting one level down is rejected by both.
    void inheritedExclusionIsKnown_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("inner");
        QTest::newRow("A in SPAN in A") << "loose" << "A" << "SPAN" << "A";
        QTest::newRow("FORM in DIV in FORM") << "loose" << "FORM" << "DIV" << "FORM";
        QTest::newRow("IMG in SPAN in PRE") << "strict" << "PRE" << "SPAN" << "IMG";
        QTest::newRow("IE 5.5: A in RUBY in A") << "ie55" << "A" << "RUBY" << "A";
        QTest::newRow("i-mode: A in FONT in A") << "imode50" << "A" << "FONT" << "A";
    }

    void inheritedExclusionIsKnown()
    {
        QFETCH(QString, type);
        QFETCH(QString, outer);
        QFETCH(QString, middle);
        QFETCH(QString, inner);
        if (QStandardPaths::findExecutable(QStringLiteral("onsgmls")).isEmpty())
            QSKIP("onsgmls is not installed (tools/setup-debian.sh installs it)");
        auto position = documentTypePosition(type.toStdString());
        QVERIFY(position);
        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, *position));
        const QString publicId = identifiers(documentTypes()[*position].doctypeLine, grammar).first;

        auto offers = [&](const QString &parent, const QString &child) {
            for (const auto &name : quillon::allowedChildren(grammar, parent.toStdString(), false))
                if (QString::fromStdString(name).compare(child, Qt::CaseInsensitive) == 0)
                    return true;
            return false;
        };
        auto open = [](const QString &name) { return ("<" + name + (name == u"FORM" ? " action=x" : "") + ">").toUtf8(); };
        auto close = [](const QString &name) { return ("</" + name + ">").toUtf8(); };
        const QByteArray rejected = "document type does not allow element \"" + inner.toUtf8() + "\" here";

        // Nothing else in the documents is wrong.
        QVERIFY2(onsgmlsErrors(type, publicId, "<BODY><DIV>" + open(outer) + "x" + close(outer) + "</DIV></BODY>").isEmpty(),
                 qPrintable(type));

        // Directly inside, both refuse.
        QVERIFY(!offers(outer, inner));
        QVERIFY(onsgmlsErrors(type, publicId, "<BODY><DIV>" + open(outer) + open(inner) + "x" + close(inner) + close(outer) + "</DIV></BODY>")
                    .contains(QString::fromUtf8(rejected)));

        // Through the middle element, only the validator does.
        QVERIFY(offers(outer, middle));
        QVERIFY(offers(middle, inner));
        const QString deep = onsgmlsErrors(type, publicId, "<BODY><DIV>" + open(outer) + open(middle) + open(inner) + "x"
                                                               + close(inner) + close(middle) + close(outer) + "</DIV></BODY>");
        QVERIFY2(deep.contains(QString::fromUtf8(rejected)), qPrintable(deep));
    }
};

QUILLON_TEST(TestValidatorAgreement)
#include "tst_validator_agreement.moc"
