// Opening a 30 MB Shift-JIS HTML file: decoding alone, and decoding plus loading into the editor
// (not shown, so nothing is painted). Prints time and peak memory of each; the load should add
// no more than one copy of the text to the peak.
#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "large_pages.h"
#include "encoding/text_codec.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

using namespace quillon;

namespace {

using namespace quillon::bench;

void BM_DecodeOnly(benchmark::State &state)
{
    const QByteArray &file = largeSjisPage();
    resetPeak();
    const long before = statusKiB("VmRSS");
    qsizetype length = 0;
    for (auto _ : state) {
        DecodedText decoded = RecognizeAndDecode(file);
        length = decoded.text.size();
        benchmark::DoNotOptimize(decoded.text.constData());
    }
    reportMemory(state, before);
    state.counters["utf8_MiB"] = double(length) / (1024.0 * 1024.0);
}

void BM_DecodeAndLoad(benchmark::State &state)
{
    const QByteArray &file = largeSjisPage();
    Editor editor;
    applyParserColouring(editor, ParserKind::Html, defaultParser(ParserKind::Html), EditorProps{});
    resetPeak();
    const long before = statusKiB("VmRSS");
    for (auto _ : state) {
        state.PauseTiming();
        editor.setText({}); // the previous round's text is not part of this one
        state.ResumeTiming();
        DecodedText decoded = RecognizeAndDecode(file);
        editor.setText(decoded.text);
        benchmark::DoNotOptimize(editor.length());
    }
    reportMemory(state, before);
}

} // namespace

BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DecodeAndLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return quillon::bench::runWidgetBenchmarks(argc, argv);
}
