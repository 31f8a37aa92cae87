// Opening (detection plus decoding to the editor's text) and saving (encoding back) of HTML-like
// Japanese text of at least 30 MB per encoding, beside glibc iconv converting the same bytes in
// the same run. Prints MB/s and the ratio ours / iconv in time (at most 1.0 means we are faster).
//
//   build/<dir>/bench/bench_encoding [--benchmark_min_time=...]
#include "encoding/fast_paths.h"
#include "encoding/japanese_codes.h"
#include "encoding/text_codec.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace quillon;

namespace {

constexpr qsizetype MinInput = 30 * 1000 * 1000;

struct Input {
    const char *name;
    const char *iconvName;
    int code;
    SaveEncodingChoice choice;
    QByteArray bytes;    // the file
    QByteArray expected; // the editor's text decoded from it
};

QByteArray iconvConvert(const char *to, const char *from, QByteArrayView in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        qFatal("iconv_open %s -> %s", from, to);
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t srcLeft = size_t(in.size()), dstLeft = size_t(out.size());
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r == size_t(-1) || srcLeft != 0)
        qFatal("iconv %s -> %s failed at %zu", from, to, size_t(in.size()) - srcLeft);
    iconv(cd, nullptr, nullptr, &dst, &dstLeft); // ISO-2022-JP's closing escape
    iconv_close(cd);
    out.truncate(dst - out.data());
    return out;
}

// HTML-like lines mixing markup and Japanese (JIS X 0208 only, so that every encoding holds it).
QByteArray makeText(qsizetype minSjisBytes)
{
    static const char *const sentences[] = {
        "吾輩は猫である。名前はまだ無い。", "どこで生れたかとんと見当がつかぬ。",
        "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
        "東京都千代田区の天気は晴れ、最高気温は二十五度です。", "「国語辞典」を引いて、漢字の読み方を確かめる。",
        "文字コードの自動認識とは、ファイルの内容から符号化方式を推定することです。",
        "ＡＢＣ１２３とａｂｃ！？、全角英数も混ざります。", "※注意：この文書はテスト用に生成されました。",
    };
    static const char *const tags[] = {"<p>", "<li>", "<td class=\"cell\">", "<h2 id=\"sec\">", "<div class=\"note\">"};
    static const char *const ends[] = {"</p>", "</li>", "</td>", "</h2>", "</div>"};
    QByteArray text;
    text.reserve(minSjisBytes * 3 / 2 + 1024);
    text += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html lang=\"ja\">\n<head><title>試験</title></head>\n<body>\n";
    uint32_t seed = 12345;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    qsizetype sjisEstimate = 0;
    int n = 0;
    while (sjisEstimate < minSjisBytes) {
        const int t = next() % 5;
        QByteArray line = QByteArray(tags[t]) + sentences[next() % 8];
        if (next() % 3 == 0)
            line += QByteArray("<a href=\"page") + QByteArray::number(++n) + ".html\">第" + QByteArray::number(n) + "章</a>";
        line += sentences[next() % 8];
        line += ends[t];
        line += '\n';
        text += line;
        // Shift-JIS bytes: ASCII stays, each three-byte character becomes two.
        qsizetype high = 0;
        for (char c : line)
            high += (uchar(c) >= 0x80);
        sjisEstimate += line.size() - high / 3;
    }
    text += "</body>\n</html>\n";
    return text;
}

std::vector<Input> &inputs()
{
    static std::vector<Input> all = [] {
        const QByteArray utf8 = makeText(MinInput + MinInput / 20);
        const QByteArray editorText = NormalizeLineEndsToCrLf(utf8);
        std::vector<Input> v;
        v.push_back({"Shift-JIS", "CP932", 5, SaveEncodingChoice::Sjis, iconvConvert("CP932", "UTF-8", utf8), editorText});
        v.push_back({"EUC-JP", "EUC-JP", 4, SaveEncodingChoice::Euc, iconvConvert("EUC-JP", "UTF-8", utf8), editorText});
        v.push_back({"ISO-2022-JP", "ISO-2022-JP", 2, SaveEncodingChoice::Jis, iconvConvert("ISO-2022-JP", "UTF-8", utf8), editorText});
        v.push_back({"UTF-16LE", "UTF-16", 7, SaveEncodingChoice::UniLE, iconvConvert("UTF-16LE", "UTF-8", "\xEF\xBB\xBF" + utf8), editorText});
        v.push_back({"UTF-16BE", "UTF-16", 8, SaveEncodingChoice::UniBE, iconvConvert("UTF-16BE", "UTF-8", "\xEF\xBB\xBF" + utf8), editorText});
        v.push_back({"UTF-8", "UTF-8", 10, SaveEncodingChoice::Utf8N, utf8, editorText});
        for (const Input &in : v) {
            const DecodedText d = RecognizeAndDecode(in.bytes);
            if (d.raw || d.text != in.expected || (d.encodingCode != in.code && !(in.code == 4 && d.encodingCode == 6)))
                qFatal("%s: the decoder does not give the expected text (code %d)", in.name, d.encodingCode);
            if (in.bytes.size() < MinInput)
                qFatal("%s: input only %lld bytes", in.name, (long long)in.bytes.size());
        }
        return v;
    }();
    return all;
}

void decodeOurs(benchmark::State &state, int k)
{
    const Input &in = inputs()[k];
    for (auto _ : state) {
        DecodedText d = RecognizeAndDecode(in.bytes);
        benchmark::DoNotOptimize(d.text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.bytes.size());
}

void decodeIconv(benchmark::State &state, int k)
{
    const Input &in = inputs()[k];
    for (auto _ : state) {
        QByteArray out = iconvConvert("UTF-8", in.iconvName, in.bytes);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.bytes.size());
}

void encodeOurs(benchmark::State &state, int k)
{
    const Input &in = inputs()[k];
    EncodingChoiceState choices;
    choices.saveEncoding = in.choice;
    const DocumentCodes doc{in.code, LineEndCode::Lf, false}; // the file's LF line ends come back
    for (auto _ : state) {
        EncodedText e = EncodeForSave(in.expected, doc, choices);
        benchmark::DoNotOptimize(e.bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.expected.size());
}

void encodeIconv(benchmark::State &state, int k)
{
    const Input &in = inputs()[k];
    const char *to = in.code == 7 ? "UTF-16LE" : in.code == 8 ? "UTF-16BE" : in.iconvName;
    for (auto _ : state) {
        QByteArray out = iconvConvert(to, "UTF-8", in.expected);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * in.expected.size());
}

// Detection of a UTF-8 file as opening does it (one strict pass over the whole file that settles
// IsUtf8Text, plus the line-end window) beside one pass of memchr over the same bytes, as a
// stand-in for memory speed.
void detectUtf8(benchmark::State &state)
{
    const QByteArray &bytes = inputs().back().bytes;
    for (auto _ : state) {
        const detail::Utf8Scan scan = detail::scanUtf8(bytes);
        const int le = DetectLineEnd(QByteArrayView(bytes).first(1024));
        benchmark::DoNotOptimize(scan);
        benchmark::DoNotOptimize(le);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void memoryPass(benchmark::State &state)
{
    const QByteArray &bytes = inputs().back().bytes;
    for (auto _ : state) {
        const void *p = std::memchr(bytes.constData(), 0, size_t(bytes.size()));
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

// Collects bytes per second by benchmark name for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> mbps;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            const auto it = r.counters.find("bytes_per_second");
            if (it != r.counters.end())
                mbps[r.run_name.function_name] = double(it->second) / 1e6;
        }
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Building inputs...\n");
    for (const Input &in : inputs())
        std::printf("  %-12s %8.1f MB\n", in.name, double(in.bytes.size()) / 1e6);
    std::printf("  editor text %7.1f MB (UTF-8, CR LF)\n", double(inputs()[0].expected.size()) / 1e6);
    for (int k = 0; k < int(inputs().size()); ++k) {
        const std::string n = inputs()[k].name;
        benchmark::RegisterBenchmark(("decode/ours/" + n).c_str(), decodeOurs, k)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark(("decode/iconv/" + n).c_str(), decodeIconv, k)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark(("encode/ours/" + n).c_str(), encodeOurs, k)->Unit(benchmark::kMillisecond)->MinTime(1.0);
        benchmark::RegisterBenchmark(("encode/iconv/" + n).c_str(), encodeIconv, k)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    }
    benchmark::RegisterBenchmark("detect/ours/UTF-8", detectUtf8)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    benchmark::RegisterBenchmark("detect/memchr/UTF-8", memoryPass)->Unit(benchmark::kMillisecond)->MinTime(1.0);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-8s %-12s %12s %12s %14s\n", "", "encoding", "ours MB/s", "iconv MB/s", "ratio (time)");
    for (const char *dir : {"decode", "encode"}) {
        for (const Input &in : inputs()) {
            const double ours = reporter.mbps[std::string(dir) + "/ours/" + in.name];
            const double peer = reporter.mbps[std::string(dir) + "/iconv/" + in.name];
            if (ours > 0 && peer > 0)
                std::printf("%-8s %-12s %12.0f %12.0f %10.2f  %s\n", dir, in.name, ours, peer, peer / ours,
                            peer / ours <= 1.0 ? "ok" : "SLOWER THAN ICONV");
        }
    }
    const double det = reporter.mbps["detect/ours/UTF-8"], mem = reporter.mbps["detect/memchr/UTF-8"];
    if (det > 0 && mem > 0)
        std::printf("%-8s %-12s %12.0f %12.0f %10.2f  (peer: one memchr pass)\n", "detect", "UTF-8", det, mem, mem / det);
    std::printf("ratio = our time / iconv's time on the same bytes (at most 1.0: at least as fast as iconv)\n");
    benchmark::Shutdown();
    return 0;
}
