#pragma once

// Inputs and memory readings shared by the benchmarks that open large files.
#include "encoding/cp932.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace quillon::bench {

inline constexpr qsizetype LargePageBytes = 30 * 1024 * 1024;

// A Shift-JIS HTML page of about 30 MB: mostly Japanese text in paragraphs and table cells.
inline const QByteArray &largeSjisPage()
{
    static const QByteArray bytes = [] {
        const QByteArray row = QByteArray(
            "<tr><td class=\"name\">日本語の文章ｶﾀｶﾅ</td><td><a href=\"http://example.jp/a?b=1\">リンク</a></td></tr>\r\n"
            "<p>吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。&amp; ASCII text 0123456789</p>\r\n");
        QByteArray utf8 = "<html><head><title>試験</title></head><body><table>\r\n";
        while (utf8.size() < LargePageBytes * 3 / 2)
            utf8 += row;
        utf8 += "</table></body></html>\r\n";
        QByteArray sjis = utf8ToCp932(utf8).value();
        sjis.truncate(sjis.lastIndexOf("\r\n", LargePageBytes) + 2);
        return sjis;
    }();
    return bytes;
}

// A field of /proc/self/status in KiB, -1 when unknown.
inline long statusKiB(const char *field)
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
inline void resetPeak()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

inline void reportMemory(benchmark::State &state, long rssBefore)
{
    const double mib = 1024.0;
    state.counters["peak_MiB"] = double(statusKiB("VmHWM")) / mib;
    state.counters["peak_added_MiB"] = double(statusKiB("VmHWM") - rssBefore) / mib;
    state.counters["file_MiB"] = double(largeSjisPage().size()) / (1024.0 * 1024.0);
}

// main() of a benchmark that needs widgets: an application on the offscreen platform unless another
// is asked for, and the large page built before any measurement.
inline int runWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    largeSjisPage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quillon::bench
