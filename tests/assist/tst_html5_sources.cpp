// The HTML Living Standard grammar against its sources: the committed DTD is what the generator
// makes of the pinned html-validate metadata, and the compiled grammar's verdict on parent/child
// pairs agrees with a real validator, the Nu Html Checker (vnu-jar), except where the compiled
// form cannot say the rule (listed below with the reason).
//
// The npm packages are installed into the build tree by ctest's html5_grammar_packages fixture.
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/type_selection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <map>

#include "test_registry.h"

using namespace quillon;

namespace {

// Both paths are fixed at compile time: tools holds the installed npm packages and generator holds
// generate.js with its package-lock.json.
const QString tools = QStringLiteral(QUILLON_HTML5_TOOLS);                 // the installed packages
const QString generator = QStringLiteral(QUILLON_HTML5_GENERATOR);         // tools/html5-grammar

// Path of the DTD kept under source control, which the first test compares byte for byte with
// fresh generator output.
QString committedDtd()
{
    return QStringLiteral(QUILLON_DTD_SOURCES "/html5/html5.dtd");
}

// Reads the generator's package-lock.json and returns the version under
// packages."node_modules/<package>"; an unreadable lock file, a missing key or a missing version
// all give an empty string.
QString pinnedVersion(const QString &package)
{
    QFile lock(generator + QStringLiteral("/package-lock.json"));
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    const auto packages = QJsonDocument::fromJson(lock.readAll()).object().value(QStringLiteral("packages")).toObject();
    return packages.value(QStringLiteral("node_modules/") + package).toObject().value(QStringLiteral("version")).toString();
}

// Reads the version field of the package's package.json in the installed tree; an empty string
// means the package is not installed there or has no version.
QString installedVersion(const QString &package)
{
    QFile f(tools + QStringLiteral("/node_modules/") + package + QStringLiteral("/package.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("version")).toString();
}

// Where a parent must stand for the validator to judge its content at all.
std::pair<QByteArray, QByteArray> contextOf(const QByteArray &parent)
{
    // Parents that the validator only judges inside a particular container are wrapped in it, e.g.
    // td becomes "<table><tr><td>…</td></tr></table>"; any parent not in the map gets two empty
    // strings and sits directly in body.
    static const std::map<QByteArray, std::pair<QByteArray, QByteArray>> wrappers{
        {"li", {"<ul>", "</ul>"}},           {"dt", {"<dl>", "</dl>"}},
        {"dd", {"<dl>", "</dl>"}},           {"tr", {"<table>", "</table>"}},
        {"td", {"<table><tr>", "</tr></table>"}}, {"th", {"<table><tr>", "</tr></table>"}},
        {"thead", {"<table>", "</table>"}},  {"caption", {"<table>", "</table>"}},
        {"option", {"<select>", "</select>"}}, {"figcaption", {"<figure>", "</figure>"}},
        {"legend", {"<fieldset>", "</fieldset>"}}, {"summary", {"<details>", "</details>"}},
    };
    auto it = wrappers.find(parent);
    return it == wrappers.end() ? std::pair<QByteArray, QByteArray>{} : it->second;
}

// Supplies the attributes an element needs to be valid on its own, with a leading space, so that
// img gives <img src="i.png" alt=""> and the validator does not complain about something unrelated
// to placement.
QByteArray attributesOf(const QByteArray &element)
{
    if (element == "img")
        return " src=\"i.png\" alt=\"\"";
    if (element == "source")
        return " srcset=\"i.png\"";
    if (element == "a")
        return " href=\"#\"";
    return {};
}

// One parent/child combination; its index in the pair list is also the number in its file name.
struct Pair {
    QByteArray parent;
    QByteArray child;
};

// The validator's complaints that are about where an element stands; the others (missing
// attributes or required children, text) are about the small document, not the pair.
bool placementComplaint(const QString &message, const Pair &pair)
{
    // Messages matching any of these words, case-insensitively, are dropped first, whatever
    // elements they name.
    static const QRegularExpression unrelated(QStringLiteral("missing|attribute|text not allowed|cannot recover|must not be empty|has no cells"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (unrelated.match(message).hasMatch())
        return false;
    // The validator quotes element names in curly quotes, so a complaint counts only if it names
    // the parent or the child that way; one naming only a wrapper element or html is ignored.
    const auto quoted = [](const QByteArray &name) { return QStringLiteral("\u201C%1\u201D").arg(QString::fromLatin1(name)); };
    return message.contains(quoted(pair.parent)) || message.contains(quoted(pair.child));
}

// Pairs whose verdicts differ because of rules the compiled form cannot say or the metadata does not
// hold: "child in parent", "*" for any parent.
const std::map<QString, QString> &knownDifferences()
{
    // Reason strings shared by several entries, so pairs failing for the same rule carry the same
    // text.
    static const QString byAttribute = QStringLiteral("input is interactive unless type=hidden; membership by attribute counts as no");
    static const QString dlDiv = QStringLiteral("dt and dd stand in a div only when that div is a child of dl (an ancestor rule)");
    static const QString media = QStringLiteral("the metadata excludes audio and video below a media element; the validator does not check it");
    // Keys use the same "child in parent" form as the report, with "*" for any parent; each entry
    // must still differ in the current run, or validatorAgreesOnPairs reports it as stale.
    static const std::map<QString, QString> known{
        {QStringLiteral("td in *"), QStringLiteral("the metadata counts td as flow content, so every flow parent offers it; it stands only in tr")},
        {QStringLiteral("main in *"), QStringLiteral("main may stand only where its ancestors are html, body, div or form; the metadata "
                                                     "excludes it below article, aside, footer, header and nav only")},
        {QStringLiteral("dt in div"), dlDiv},
        {QStringLiteral("dd in div"), dlDiv},
        {QStringLiteral("input in a"), byAttribute},
        {QStringLiteral("input in button"), byAttribute},
        {QStringLiteral("div in select"), QStringLiteral("the validator follows the newer select content model with div; the metadata has none")},
        {QStringLiteral("video in audio"), media},
        {QStringLiteral("video in video"), media},
    };
    return known;
}

// The listed difference a pair falls under, if any.
QString knownKey(const QByteArray &parent, const QByteArray &child)
{
    // The exact key is tried before the wildcard, so "dt in div" wins over any "dt in *"; for the
    // pair tr/td the result is "td in *", which matters only when the two verdicts differ.
    const QString exact = QString::fromLatin1(child + " in " + parent);
    if (knownDifferences().count(exact))
        return exact;
    const QString any = QString::fromLatin1(child + " in *");
    return knownDifferences().count(any) ? any : QString();
}

} // namespace

class TestHtml5Sources : public QObject {
    Q_OBJECT
private slots:
    // The committed DTD is exactly what the generator writes from the pinned package.
    void committedDtdIsRegenerated()
    {
        // Without node the generator cannot run, so the test is skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            QSKIP("node is not installed; the committed DTD cannot be regenerated here");
        const QString pinned = pinnedVersion(QStringLiteral("html-validate"));
        QVERIFY(!pinned.isEmpty());
        // Comparing against output from a different html-validate version would say nothing about
        // the committed file, so a version mismatch skips too.
        if (installedVersion(QStringLiteral("html-validate")) != pinned)
            QSKIP(qPrintable(QStringLiteral("html-validate %1 is not installed in %2 (ctest's html5_grammar_packages fixture runs npm ci)")
                                 .arg(pinned, tools)));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // NODE_PATH lets generate.js load the packages from the build tree's node_modules instead
        // of a global install.
        env.insert(QStringLiteral("NODE_PATH"), tools + QStringLiteral("/node_modules"));
        p.setProcessEnvironment(env);
        // The "-" argument makes the generator write the DTD to standard output, which is read
        // back below; up to two minutes are allowed.
        p.start(QStringLiteral("node"), {generator + QStringLiteral("/generate.js"), QStringLiteral("-")});
        QVERIFY(p.waitForFinished(120000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
        const QByteArray generated = p.readAllStandardOutput();
        QFile committed(committedDtd());
        QVERIFY(committed.open(QIODevice::ReadOnly));
        const QByteArray expected = committed.readAll();
        // On a mismatch the first differing line is found and reported 1-based; value() gives an
        // empty array past the end, so when one output is shorter the missing side prints as
        // empty.
        if (generated != expected) {
            const QList<QByteArray> a = generated.split('\n'), b = expected.split('\n');
            qsizetype line = 0;
            while (line < a.size() && line < b.size() && a[line] == b[line])
                ++line;
            QFAIL(qPrintable(QStringLiteral("data/dtd-src/html5/html5.dtd differs from the generator's output at line %1:\n"
                                            "generated: %2\ncommitted: %3\n(run tools/html5-grammar/generate.js and commit)")
                                 .arg(line + 1)
                                 .arg(QString::fromUtf8(a.value(line)), QString::fromUtf8(b.value(line)))));
        }
    }

    // One small document per parent/child pair, all checked in one run of the validator.
    void validatorAgreesOnPairs()
    {
        // Without java the validator jar cannot run, so the test is skipped; a missing jar, by
        // contrast, fails it.
        if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
            QSKIP("java is not installed (tools/setup-debian.sh installs it); the Nu Html Checker cannot run");
        const QString jar = tools + QStringLiteral("/node_modules/vnu-jar/build/dist/vnu.jar");
        QVERIFY2(QFile::exists(jar), qPrintable(jar + QStringLiteral(" is missing: run ctest -R html5_grammar_packages (npm ci) first")));

        ActiveGrammar grammar;
        QVERIFY(!selectDocumentType(grammar, kLivingStandardPosition));
        // Every parent is crossed with every child: 40 parents and 38 children give 1520 pairs,
        // one small document each.
        const QList<QByteArray> parents{"div", "p", "span", "a", "button", "ul", "ol", "li", "dl", "dt", "dd", "table", "tr",
                                        "td", "th", "thead", "section", "nav", "header", "footer", "main", "form", "label",
                                        "select", "picture", "h1", "em", "blockquote", "figure", "figcaption", "details",
                                        "pre", "audio", "video", "caption", "fieldset", "dfn", "address", "menu", "summary"};
        const QList<QByteArray> children{"div", "p", "span", "a", "button", "li", "section", "main", "header", "footer",
                                         "nav", "input", "img", "select", "ul", "h1", "table", "form", "label", "script",
                                         "template", "source", "tr", "td", "option", "em", "video", "hr", "br", "textarea",
                                         "iframe", "dt", "dd", "picture", "figcaption", "legend", "caption", "dfn"};
        std::vector<Pair> pairs;
        for (const auto &parent : parents)
            for (const auto &child : children)
                pairs.push_back({parent, child});
        QVERIFY(pairs.size() >= 200);

        QTemporaryDir dir;
        QStringList files;
        // Worked case: pair li/div yields "<ul><li><div></div></li></ul>" inside body; whether the
        // child gets an end tag is decided by the grammar's own IsEmptytag, so br is written as
        // "<br>".
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const Pair &pair = pairs[i];
            const auto [open, close] = contextOf(pair.parent);
            const bool voidChild = IsEmptytag(grammar, "<" + pair.child.toStdString());
            const QByteArray child = "<" + pair.child + attributesOf(pair.child) + ">" + (voidChild ? QByteArray() : "</" + pair.child + ">");
            const QByteArray doc = "<!DOCTYPE html>\n<html lang=\"ja\"><head><title>t</title></head><body>\n" + open + "<" + pair.parent
                + attributesOf(pair.parent) + ">" + child + "</" + pair.parent + ">" + close + "\n</body></html>\n";
            const QString path = dir.filePath(QStringLiteral("pair-%1.html").arg(i));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(doc);
            files << path;
        }
        QProcess p;
        // All files go to one java run; because of --exit-zero-always the exit code says nothing,
        // and only the JSON report is used, with up to nine minutes allowed.
        p.start(QStringLiteral("java"), QStringList{QStringLiteral("-jar"), jar, QStringLiteral("--format"), QStringLiteral("json"),
                                                    QStringLiteral("--errors-only"), QStringLiteral("--exit-zero-always")}
                                            + files);
        QVERIFY(p.waitForFinished(540000));
        // stderr and stdout are joined and must parse as one JSON object, which holds only while
        // the report is the sole content of the two streams.
        const auto report = QJsonDocument::fromJson(p.readAllStandardError() + p.readAllStandardOutput());
        QVERIFY2(report.isObject(), "the validator wrote no JSON report");

        // A pair counts as refused when any placement complaint refers to its file; the index is
        // taken from the file name in the message's url, and indexes outside the pair list are
        // ignored.
        std::vector<bool> refused(pairs.size(), false);
        static const QRegularExpression number(QStringLiteral("pair-(\\d+)\\.html$"));
        for (const auto &value : report.object().value(QStringLiteral("messages")).toArray()) {
            const QJsonObject m = value.toObject();
            const auto match = number.match(m.value(QStringLiteral("url")).toString());
            if (!match.hasMatch())
                continue;
            const std::size_t i = match.captured(1).toULongLong();
            if (i < pairs.size() && placementComplaint(m.value(QStringLiteral("message")).toString(), pairs[i]))
                refused[i] = true;
        }

        QStringList unexpected, stale;
        int allowedCount = 0;
        std::map<QString, bool> differing;
        // Compares the grammar's verdict with the validator's for each pair; agreeing pairs are
        // skipped, and every disagreement either matches a listed difference or is collected as
        // unexpected.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto list = allowedChildren(grammar, pairs[i].parent.toStdString(), false);
            const bool ours = std::find(list.begin(), list.end(), pairs[i].child.toStdString()) != list.end();
            const bool theirs = !refused[i];
            allowedCount += theirs ? 1 : 0;
            const QString key = QString::fromLatin1(pairs[i].child + " in " + pairs[i].parent);
            if (ours == theirs)
                continue;
            const QString known = knownKey(pairs[i].parent, pairs[i].child);
            // Marks the listed difference as hit; unlisted disagreements mark the empty key, which
            // never matches a list entry.
            differing[known] = true;
            if (known.isEmpty())
                unexpected << QStringLiteral("%1: validator %2, grammar %3").arg(key, theirs ? "yes" : "no", ours ? "yes" : "no");
        }
        // A listed difference that no pair hit is stale, so the list must match the current
        // disagreements exactly, neither more nor fewer.
        for (const auto &[key, reason] : knownDifferences())
            if (!differing.count(key))
                stale << key;
        // Both verdicts occur in the table.
        QVERIFY(allowedCount > 50 && allowedCount < int(pairs.size()) - 50);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n')) + QStringLiteral("\n(%1 in all)").arg(unexpected.size())));
        QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("listed as differing but agreeing now: ") + stale.join(QStringLiteral(", "))));
    }
};

// Hands the class to QUILLON_TEST; the moc include supplies the Q_OBJECT code for this class
// declared inside a .cpp file.
QUILLON_TEST(TestHtml5Sources)
#include "tst_html5_sources.moc"
