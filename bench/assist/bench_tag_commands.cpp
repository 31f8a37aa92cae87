// actLowerCaseTag and actEraserTag on a 10 MB page whose every line is tags in upper case with
// attributes, comments, references and script, so that every tag is rewritten; and on pages a
// user can reach that stress the scans: 10 MB of "a < b" text and of tags that never close.
// Peers: one whole-text copy of the bytes, and the copy of the text out of a real editor, which
// every whole-text command pays before it rewrites anything.
#include "assist/tag_case.h"
#include "assist/tag_commands.h"
#include "editor/editor.h"
#include "large_pages.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

using namespace quillon;

namespace {

constexpr qsizetype kPageBytes = 10'000'000;

QByteArray repeated(const QByteArray &head, const QByteArray &row)
{
    QByteArray t = head;
    t.reserve(kPageBytes + row.size());
    while (t.size() < kPageBytes)
        t += row;
    return t;
}

const QByteArray &markupPage()
{
    static const QByteArray page = repeated(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML><BODY>\r\n",
        "<DIV CLASS=\"Section\"><H2 ID=Head>第1章 &amp; &lt;見出し&gt;</H2><!-- <P>OLD</P> -->\r\n"
        "<P ALIGN=CENTER>日本語の本文&nbsp;です。<A HREF=\"Page.HTML\" TARGET='_blank'>リンク</A><BR>\r\n"
        "<IMG SRC=\"A.PNG\" ALT=\"A &gt; B\" WIDTH=10 HEIGHT=10><SCRIPT>if (A<B) X = '<P>';</SCRIPT></P></DIV>\r\n");
    return page;
}

const QByteArray &lessThanText()
{
    static const QByteArray page = repeated("", "a < b and c <= d; x << 2 &amp; y\r\n");
    return page;
}

const QByteArray &unclosedTags()
{
    static const QByteArray page = repeated("", "<b <i title=x &lt; text\r\n");
    return page;
}

void runLower(benchmark::State &state, const QByteArray &page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lowerCaseTags(page).size());
    state.SetBytesProcessed(state.iterations() * page.size());
}

void runEraser(benchmark::State &state, const QByteArray &page)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(eraseTags(page).size());
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_LowerCaseTag(benchmark::State &state) { runLower(state, markupPage()); }
void BM_LowerCaseTag_LessThanText(benchmark::State &state) { runLower(state, lessThanText()); }
void BM_LowerCaseTag_UnclosedTags(benchmark::State &state) { runLower(state, unclosedTags()); }
void BM_EraserTag(benchmark::State &state) { runEraser(state, markupPage()); }
void BM_EraserTag_LessThanText(benchmark::State &state) { runEraser(state, lessThanText()); }
void BM_EraserTag_UnclosedTags(benchmark::State &state) { runEraser(state, unclosedTags()); }

void BM_WholeTextCopy(benchmark::State &state)
{
    const QByteArray &page = markupPage();
    for (auto _ : state) {
        QByteArray copy(page.constData(), page.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}

void BM_EditorTextCopy(benchmark::State &state)
{
    static Editor *editor = [] {
        auto *e = new Editor;
        e->setText(markupPage());
        return e;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->text().size());
    state.SetBytesProcessed(state.iterations() * markupPage().size());
}

} // namespace

BENCHMARK(BM_LowerCaseTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerCaseTag_LessThanText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LowerCaseTag_UnclosedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraserTag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraserTag_LessThanText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraserTag_UnclosedTags)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeTextCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorTextCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return quillon::bench::runWidgetBenchmarks(argc, argv);
}
