// The width, kana and entity conversions on 1 MB and on the 30 MB page, each beside a plain copy of
// the same bytes. Three inputs per size: the page of the other benchmarks (Shift-JIS HTML read into
// UTF-8), a mixed page with something for every conversion, and the worst case, where every
// character converts (and the UTF-8 grows, for the half-to-full ones).
// Google Benchmark prints bytes_per_second in the input's bytes.
//
//   build/<dir>/bench/bench_conversions
#include "large_pages.h"

#include "encoding/entities.h"
#include "encoding/text_conversions.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>

using namespace quillon;

namespace {

constexpr qsizetype PageBytes = std::numeric_limits<qsizetype>::max(); // all of it
constexpr qsizetype SmallBytes = 1024 * 1024;

QByteArray repeatTo(QByteArrayView row, qsizetype size)
{
    QByteArray text;
    text.reserve(size + row.size());
    while (text.size() < size)
        text += row;
    return text;
}

// The 30 MB Shift-JIS page of the other benchmarks, as the editor holds it (UTF-8), or its start.
QByteArray page(qsizetype size)
{
    QByteArray utf8 = cp932ToUtf8(bench::largeSjisPage()).value();
    if (size < utf8.size())
        utf8.truncate(utf8.lastIndexOf("\r\n", size) + 2);
    return utf8;
}

// Japanese HTML with half-width katakana, full-width letters, hiragana, katakana and entities.
QByteArray mixed(qsizetype size)
{
    return repeatTo("<tr><td class=\"name\">日本語の文章ｶﾀｶﾅとﾊﾞﾊﾟ</td><td><a href=\"x?a=1&amp;b=2\">リンク ＡＢＣ</a></td></tr>\r\n"
                    "<p>吾輩は猫である。名前はまだ無い。&lt;どこで生れたか&gt; &#x41;&copy; ASCII text 0123456789</p>\r\n",
                    size);
}

// Every character converts under the conversion it is given to.
QByteArray worst(const char *row, qsizetype size)
{
    return repeatTo(row, size);
}

using Conversion = std::function<ConvertedText(QByteArrayView)>;

void run(benchmark::State &state, const QByteArray &input, const Conversion &convert)
{
    for (auto _ : state) {
        ConvertedText out = convert(input);
        benchmark::DoNotOptimize(out.text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * input.size());
}

void copy(benchmark::State &state, const QByteArray &input)
{
    for (auto _ : state) {
        QByteArray out(input.constData(), input.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * input.size());
}

struct Case {
    const char *name;
    const char *worstRow; // every character of it converts
    Conversion convert;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    const TextRepertoire sjis = Cp932Repertoire::Cp932;
    const unsigned all = EntitySix | EntityNumeric | EntityNamed;
    static const Case cases[] = {
        {"HanToZen", "abcｶﾞｷﾞﾊﾟ !", [sjis](QByteArrayView t) { return HanToZen(t, sjis); }},
        {"ZenToHan", "ＡＢガパ　！", [sjis](QByteArrayView t) { return ZenToHan(t, sjis); }},
        {"HanKanaToZen", "ｺｰﾋｰﾊﾞﾊﾟ", [](QByteArrayView t) { return HanKanaToZen(t); }},
        {"ZenHiraToZenKana", "ひらがなぁゝ", [sjis](QByteArrayView t) { return ZenHiraToZenKana(t, sjis); }},
        {"EncodeEntities", "<\"&'> ©", [sjis, all](QByteArrayView t) { return EncodeEntities(t, all, sjis); }},
        {"DecodeEntities", "&lt;&#x41;&copy;&amp;", [all](QByteArrayView t) { return DecodeEntities(t, all); }},
    };
    static const QByteArray pages[] = {page(SmallBytes), page(PageBytes)};
    static const char *const sizes[] = {"1MB", "30MB"};
    for (int s = 0; s < 2; ++s) {
        const qsizetype size = pages[s].size();
        benchmark::RegisterBenchmark((std::string("copy/page/") + sizes[s]).c_str(), copy, pages[s])
            ->Unit(benchmark::kMillisecond);
        for (const Case &c : cases) {
            benchmark::RegisterBenchmark((std::string(c.name) + "/page/" + sizes[s]).c_str(), run, pages[s], c.convert)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string(c.name) + "/mixed/" + sizes[s]).c_str(), run, mixed(size), c.convert)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((std::string(c.name) + "/worst/" + sizes[s]).c_str(), run,
                                         worst(c.worstRow, size), c.convert)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
