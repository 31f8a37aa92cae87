// The built-in expander against the reference expander (npm "emmet", pinned in tests/oracle):
// one node process expands the whole table, unformatted, in the html and xhtml self-closing
// styles; our unformatted rendering must equal it byte for byte, and what it refuses we refuse.
// The package comes from "npm ci --ignore-scripts" at test setup (CTest fixture
// abbreviation_oracle).
#include "assist/abbreviation_parser.h"
#include "assist/abbreviation_render.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// Every operator and their combinations; no name the reference treats as one of its shortcuts.
const char *const kAccepted[] = {
    "ul>li*3",
    "div>p+p",
    "div>p>span^em",
    "div>p>span^^em",
    "section>div>p>span^^^em",
    "li.item$*3",
    "li.item$$$*3",
    "h$*3",
    "li.i$@-*3",
    "li.i$@3*2",
    "li.i$$@-5*3",
    "div#main",
    "div.a.b",
    "p#x.y.z",
    "div#a#b",
    ".box",
    "#top",
    "ul>.item*2",
    "table>.row>.cell*2",
    "em>.inline",
    "p>.inner",
    "div[title=hello]",
    "div[title=\"two words\" data-x=1 hidden]",
    "p[lang='ja']",
    "p[c]",
    "p[data-n=$]*2",
    "p{Hello}",
    "p{two words}+p{$}",
    "p>{text}+em{more}",
    "{plain}",
    "(div>p)*2",
    "(dt+dd)*2",
    "div>(ul>li*2)+p",
    "div/",
    "span/",
    "p.a[b].c",
    "(p*2)*2>{$}",
    "ul>li*2>{x$@2}",
    "p{a\\}b}",
    "div+div>p",
    "p[title=\"a b\"]#x.y{z}*2",
    "dl>(dt{$}+dd)*2",
    "strong>em{x}",
    "blockquote>p{q}",
    "nav>ul>li*2>span{$$}",
    "div>p*0",
    "P.A",
    "my-el[x:y=1]",
    "div{$}",
    "pre{a<b}",
    "thead>.h",
    "ol>.n*2",
    "(div+q)*2>p",
    "div>p^^span",
};

// Rows the reference refuses.
const char *const kRefused[] = {
    "div)",
    "*2",
    "p*2*3",
    "+p",
    ">p",
    "p>>q",
    "p@2",
    "p[=a]",
    "p[a=x\"y]",
    "p+>q",
    "p>^q",
    "p q",
};

} // namespace

class TestAbbreviationOracle : public QObject {
    Q_OBJECT
private slots:
    void sameAsReference()
    {
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        if (node.isEmpty())
            QSKIP("node is not installed: the abbreviation oracle needs node and npm (tools/setup-debian.sh installs them)");
        const QString folder = QStringLiteral(QUILLON_ORACLE_DIR);
        QFile manifest(folder + QStringLiteral("/node_modules/emmet/package.json"));
        QVERIFY2(manifest.open(QIODevice::ReadOnly),
                 qPrintable(QStringLiteral("the reference package is missing: run \"npm ci --ignore-scripts\" in ") + folder));
        QCOMPARE(QJsonDocument::fromJson(manifest.readAll()).object().value(QStringLiteral("version")).toString(),
                 QStringLiteral("2.4.11"));

        QJsonArray table;
        for (const char *style : {"html", "xhtml"}) {
            for (const char *row : kAccepted)
                table.append(QJsonObject{{QStringLiteral("abbreviation"), QString::fromUtf8(row)},
                                         {QStringLiteral("style"), QString::fromLatin1(style)}});
            for (const char *row : kRefused)
                table.append(QJsonObject{{QStringLiteral("abbreviation"), QString::fromUtf8(row)},
                                         {QStringLiteral("style"), QString::fromLatin1(style)}});
        }
        QVERIFY(std::size(kAccepted) + std::size(kRefused) >= 40);

        QProcess process;
        process.start(node, {QStringLiteral(QUILLON_ORACLE_SCRIPT), folder});
        QVERIFY(process.waitForStarted());
        process.write(QJsonDocument(table).toJson(QJsonDocument::Compact));
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const QJsonArray results = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        QCOMPARE(results.size(), table.size());

        for (const QJsonValue &value : results) {
            const QJsonObject row = value.toObject();
            const QByteArray abbreviation = row.value(QStringLiteral("abbreviation")).toString().toUtf8();
            const bool xhtml = row.value(QStringLiteral("style")).toString() == QStringLiteral("xhtml");
            const QByteArray label = abbreviation + (xhtml ? " (xhtml)" : " (html)");
            const auto ours = abbreviation::parse(std::string_view(abbreviation.constData(), std::size_t(abbreviation.size())));
            if (row.contains(QStringLiteral("error"))) {
                QVERIFY2(std::holds_alternative<ParseError>(ours), label.constData());
                continue;
            }
            QVERIFY2(std::holds_alternative<abbreviation::Tree>(ours), label.constData());
            abbreviation::RenderStyle style;
            style.xhtml = xhtml;
            const std::string text = abbreviation::render(std::get<abbreviation::Tree>(ours), style).text;
            const QByteArray expected = row.value(QStringLiteral("output")).toString().toUtf8();
            if (QByteArray::fromStdString(text) != expected)
                QFAIL(qPrintable(QStringLiteral("%1: ours %2, reference %3")
                                     .arg(QString::fromUtf8(label), QString::fromStdString(text), QString::fromUtf8(expected))));
        }
        // The refused rows are refused by the reference too, so the table keeps its meaning.
        for (const QJsonValue &value : results) {
            const QByteArray abbreviation = value.toObject().value(QStringLiteral("abbreviation")).toString().toUtf8();
            const bool refused = std::find_if(std::begin(kRefused), std::end(kRefused),
                                              [&](const char *r) { return abbreviation == r; }) != std::end(kRefused);
            QCOMPARE(value.toObject().contains(QStringLiteral("error")), refused);
        }
    }
};

QUILLON_TEST(TestAbbreviationOracle)
#include "tst_abbreviation_oracle.moc"
