// The whole-text rewrites on a 30 MB page in a real editor, replace and undo step included, against
// loading the same text with Editor::setText; and sorting 100,000 Japanese lines with the line-sort
// command. Every line of the page carries blanks at both ends and a TAB, so that each command
// rewrites every line (the worst case). Prints CPU seconds and the ratio to setText.
#include "large_pages.h"

#include <QAction> // before the window headers, which the tests get from their precompiled header

#include "app/edit_shell.h"
#include "app/selection_conversion.h"
#include "encoding/entities.h"
#include "shell_fixture.h"

#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <ctime>

using namespace quillon;
using namespace quillon::bench;

namespace {

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The 30 MB page as UTF-8 with every line indented by " \t" and ended by two blanks.
const QByteArray &blankedPage()
{
    static const QByteArray page = [] {
        const QByteArray row(" \t<p>吾輩は猫である。名前はまだ無い。\tどこで生れたかとんと見当がつかぬ。ASCII 0123456789</p>  \r\n");
        QByteArray text;
        text.reserve(LargePageBytes + row.size());
        while (text.size() < LargePageBytes)
            text += row;
        return text;
    }();
    return page;
}

struct Window {
    testing::Shell shell;
    EditShell edit{*shell.form, *shell.shell};
    Window() { edit.buildCommandSurfaces(); }
};

void BM_WholeTextCommandVsSetText(benchmark::State &state, const char *command)
{
    double load = 0, run = 0;
    for (auto _ : state) {
        Window w;
        w.shell.open(QStringLiteral("page.txt"), "x");
        Editor *editor = w.shell.editor();
        editor->view()->setTabWidth(4);
        double start = cpuSeconds();
        editor->setText(blankedPage());
        load = cpuSeconds() - start;
        editor->setSelection(0, 0);
        start = cpuSeconds();
        w.shell.action(command)->trigger();
        run = cpuSeconds() - start;
        if (editor->length() == blankedPage().size() && QByteArrayView(command) != "actTabToSpace")
            state.SkipWithError("the command changed nothing");
    }
    state.counters["setText_cpu_s"] = load;
    state.counters["command_cpu_s"] = run;
    state.counters["ratio_to_setText"] = run / load;
}

// What "特殊文字変換" does after OK on the whole page: every blank, "<" and ">" of the page becomes
// an entity (reverse), then every reference goes back (normal), each one replacement and undo step.
void BM_EntityChangeVsSetText(benchmark::State &state)
{
    double load = 0, encode = 0, decode = 0;
    const unsigned all = EntitySix | EntityNumeric | EntityNamed;
    for (auto _ : state) {
        Window w;
        w.shell.open(QStringLiteral("page.html"), "x");
        Editor *editor = w.shell.editor();
        double start = cpuSeconds();
        editor->setText(blankedPage());
        load = cpuSeconds() - start;
        editor->setSelection(0, editor->length());
        start = cpuSeconds();
        ConvertEditorSelection(*editor, [](QByteArrayView t) { return EncodeEntities(t, EntitySix, std::nullopt); }, 0);
        encode = cpuSeconds() - start;
        editor->setSelection(0, editor->length());
        start = cpuSeconds();
        ConvertEditorSelection(*editor, [all](QByteArrayView t) { return DecodeEntities(t, all); }, 0);
        decode = cpuSeconds() - start;
        if (editor->length() != blankedPage().size())
            state.SkipWithError("the round trip changed the page");
    }
    state.counters["setText_cpu_s"] = load;
    state.counters["reverse_cpu_s"] = encode;
    state.counters["normal_cpu_s"] = decode;
    state.counters["reverse_ratio_to_setText"] = encode / load;
    state.counters["normal_ratio_to_setText"] = decode / load;
}

// 100,000 lines of Japanese text in a pseudo-random order, kana, kanji and Latin mixed.
QByteArray japaneseLines()
{
    const QStringList words = {QStringLiteral("あさひ"), QStringLiteral("カタカナ"), QStringLiteral("漢字"),
                               QStringLiteral("ひらがな"), QStringLiteral("ﾊﾝｶｸ"), QStringLiteral("東京"),
                               QStringLiteral("ｅｘａｍｐｌｅ"), QStringLiteral("さくら"), QStringLiteral("桜"),
                               QStringLiteral("abc"), QStringLiteral("サクラ"), QStringLiteral("日本語")};
    QByteArray text;
    quint32 seed = 12345;
    for (int i = 0; i < 100000; ++i) {
        QString line;
        for (int w = 0; w < 4; ++w) {
            seed = seed * 1664525u + 1013904223u;
            line += words.at(int(seed >> 16) % words.size());
        }
        text += line.toUtf8() + QByteArray::number(i % 997) + "\r\n";
    }
    return text;
}

void BM_SortJapaneseLines(benchmark::State &state)
{
    double run = 0;
    const QByteArray text = japaneseLines();
    for (auto _ : state) {
        Window w;
        w.shell.open(QStringLiteral("lines.txt"), text);
        Editor *editor = w.shell.editor();
        editor->setSelection(0, editor->length());
        const double start = cpuSeconds();
        w.shell.action("actLineSort")->trigger();
        run = cpuSeconds() - start;
        if (editor->text() == text)
            state.SkipWithError("nothing sorted");
    }
    state.counters["lines"] = 100000;
    state.counters["sort_cpu_s"] = run;
}

} // namespace

BENCHMARK_CAPTURE(BM_WholeTextCommandVsSetText, trim_both, "actTrimBoth")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WholeTextCommandVsSetText, tab_to_blank, "actTabToSpace")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_WholeTextCommandVsSetText, delete_line_ends, "actDeleteCRLF")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EntityChangeVsSetText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortJapaneseLines)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return quillon::bench::runWidgetBenchmarks(argc, argv);
}
