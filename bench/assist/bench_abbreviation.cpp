// The built-in abbreviation expander at the largest input it accepts (10 000 elements, parsed and
// laid out as it is inserted) and at the repeats it refuses, which must stop at the limit rather
// than make what was asked for. Peer: copying the formatted result once, which the insertion pays.
#include "assist/abbreviation_parser.h"
#include "assist/abbreviation_render.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace quillon;
using namespace quillon::abbreviation;

namespace {

constexpr std::string_view kLargest = "ul>li.item$$$*99>span.x$[title=\"t $\"]{text $}*100";

RenderStyle formatted()
{
    RenderStyle s;
    s.format = true;
    s.elementCase = NameCase::Upper;
    s.attributeCase = NameCase::Upper;
    s.baseIndent = "    ";
    return s;
}

void BM_ParseLargest(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parse(kLargest));
}

void BM_ParseAndRenderLargest(benchmark::State &state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto parsed = parse(kLargest);
        const Rendered r = render(std::get<Tree>(parsed), formatted());
        bytes = r.text.size();
        benchmark::DoNotOptimize(r.text.data());
    }
    state.counters["output_bytes"] = double(bytes);
}

void BM_CopyOfTheResult(benchmark::State &state)
{
    const std::string text = render(std::get<Tree>(parse(kLargest)), formatted()).text;
    for (auto _ : state) {
        std::string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}

void BM_RefusedRepeat(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parse("div>p.a$*999999999>span{$}"));
}

void BM_RefusedEmptyGroupRepeat(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parse("()*999999999"));
}

} // namespace

BENCHMARK(BM_ParseLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndRenderLargest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOfTheResult)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedRepeat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefusedEmptyGroupRepeat)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
