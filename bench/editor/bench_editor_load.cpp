// Opening a 30 MB Shift-JIS HTML file: decoding alone, and decoding plus loading into the editor
// (not shown, so nothing is painted). Prints time and peak memory of each; the load should add
// no more than one copy of the text to the peak.
#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "encoding/cp932.h"
#include "encoding/text_codec.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace quillon;

namespace {

constexpr qsizetype TargetBytes = 30 * 1024 * 1024;

// A Shift-JIS HTML page of about 30 MB: mostly Japanese text in paragraphs and table cells.
const QByteArray &sjisFile()
{
    static const QByteArray bytes = [] {
        const QByteArray row = QByteArray(
            "<tr><td class=\"name\">日本語の文章ｶﾀｶﾅ</td><td><a href=\"http://example.jp/a?b=1\">リンク</a></td></tr>\r\n"
            "<p>吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。&amp; ASCII text 0123456789</p>\r\n");
        QByteArray utf8 = "<html><head><title>試験</title></head><body><table>\r\n";
        while (utf8.size() < TargetBytes * 3 / 2)
            utf8 += row;
        utf8 += "</table></body></html>\r\n";
        QByteArray sjis = utf8ToCp932(utf8).value();
        sjis.truncate(sjis.lastIndexOf("\r\n", TargetBytes) + 2);
        return sjis;
    }();
    return bytes;
}

long statusKiB(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

// Resets the peak resident size to the current one (Linux 4.0 and later).
void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void reportMemory(benchmark::State &state, long rssBefore)
{
    const double mib = 1024.0;
    state.counters["peak_MiB"] = double(statusKiB("VmHWM")) / mib;
    state.counters["peak_added_MiB"] = double(statusKiB("VmHWM") - rssBefore) / mib;
    state.counters["text_MiB"] = double(sjisFile().size()) / (1024.0 * 1024.0);
}

void BM_DecodeOnly(benchmark::State &state)
{
    const QByteArray &file = sjisFile();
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
    const QByteArray &file = sjisFile();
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sjisFile(); // built before any measurement
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
