// The parent-element scan and the element verdict with the caret near the end of a 10 MB page,
// and the worst places a user can put the caret: at body level after 10 MB of closed sections
// (the walk skips every one of them), in an unterminated PHP here-document, and at the end of a
// long Perl file whose print statements open no string.
// Peer: copying the whole text once, which every query from the editor pays anyway.
#include "assist/arrow_verdict.h"
#include "assist/caret_context.h"
#include "assist/document_types.h"
#include "assist/dtd_settings.h"
#include "assist/type_selection.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace quillon;

namespace {

struct Page {
    std::string text;
    std::size_t caret = 0;
};

const Page &page()
{
    static const Page p = [] {
        Page page;
        std::string &t = page.text;
        t.reserve(10'600'000);
        t += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
             "<title>見本</title>\r\n</head>\r\n<body>\r\n";
        for (int i = 0; t.size() < 10'000'000; ++i) {
            t += "<div class=\"section\">\r\n<h2>第" + std::to_string(i) + "章</h2>\r\n";
            t += "<!-- <p> an old paragraph </p> -->\r\n";
            t += "<p>日本語の本文です。<a href=\"page" + std::to_string(i) + ".html\">リンク</a>と<br>\r\n"
                 "<b>太字</b>、<img src=\"a.png\" alt=\"\">を含む段落。</p>\r\n";
            t += "<ul>\r\n<li>一</li>\r\n<li>二 <em>強調</em></li>\r\n</ul>\r\n";
            t += "<table><tr><td>セル</td><td>セル</td></tr></table>\r\n</div>\r\n";
        }
        t += "<div class=\"last\">\r\n<p>最後の段落 <b>太字</b> の後ろ";
        page.caret = t.size();
        t += "</p>\r\n</div>\r\n</body>\r\n</html>\r\n";
        return page;
    }();
    return p;
}

// The same sections, all closed, and the caret at body level after them.
const Page &bodyLevelPage()
{
    static const Page p = [] {
        Page page;
        std::string &t = page.text;
        t.reserve(10'600'000);
        t += "<html>\r\n<body>\r\n";
        for (int i = 0; t.size() < 10'000'000; ++i) {
            t += "<div class=\"section\">\r\n<h2>第" + std::to_string(i) + "章</h2>\r\n";
            t += "<!-- <p> an old paragraph </p> -->\r\n";
            t += "<p>日本語の本文です。<a href=\"page" + std::to_string(i) + ".html\">リンク</a>と<br>\r\n"
                 "<b>太字</b>、<img src=\"a.png\" alt=\"\">を含む段落。</p>\r\n";
            t += "<ul>\r\n<li>一</li>\r\n<li>二 <em>強調</em></li>\r\n</ul>\r\n</div>\r\n";
        }
        page.caret = t.size();
        t += "\r\n</body>\r\n</html>\r\n";
        return page;
    }();
    return p;
}

// A PHP here-document whose terminator was never written, holding 10 MB of markup.
const Page &phpHereDocument()
{
    static const Page p = [] {
        Page page;
        std::string &t = page.text;
        t.reserve(10'600'000);
        t += "<?php\r\n$title = 'x';\r\necho <<<EOT\r\n<div class=\"page\">\r\n";
        for (int i = 0; t.size() < 10'000'000; ++i)
            t += "<p>段落 " + std::to_string(i) + " の本文 <b>{$title}</b></p>\r\n";
        t += "<ul>\r\n<li>";
        page.caret = t.size();
        return page;
    }();
    return p;
}

// 10 MB of Perl whose prints write variables, not strings: every keyword is looked at and passed.
const Page &longPerl()
{
    static const Page p = [] {
        Page page;
        std::string &t = page.text;
        t.reserve(10'600'000);
        t += "#!/usr/bin/perl\r\nuse strict;\r\n";
        for (int i = 0; t.size() < 10'000'000; ++i) {
            t += "my $row" + std::to_string(i) + " = '<tr><td>' . $data[" + std::to_string(i) + "] . '</td></tr>';\r\n";
            t += "print $out $row" + std::to_string(i) + ";\r\n";
        }
        t += "my $last = ";
        page.caret = t.size();
        t += ";\r\n";
        return page;
    }();
    return p;
}

ActiveGrammar &grammar()
{
    static ActiveGrammar g = [] {
        ActiveGrammar g;
        selectDocumentType(g, *documentTypePosition("loose"));
        return g;
    }();
    return g;
}

void BM_GetParentTag(benchmark::State &state)
{
    const Page &p = page();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetParentTag(p.text, p.caret, DocumentMode::Html, grammar()));
    state.SetLabel(GetParentTag(p.text, p.caret, DocumentMode::Html, grammar()).name);
}

void BM_GetParentTag_BodyLevel(benchmark::State &state)
{
    const Page &p = bodyLevelPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetParentTag(p.text, p.caret, DocumentMode::Html, grammar()));
    state.SetLabel(GetParentTag(p.text, p.caret, DocumentMode::Html, grammar()).name);
}

void BM_GetParentTag_PhpHereDocument(benchmark::State &state)
{
    const Page &p = phpHereDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetParentTag(p.text, p.caret, DocumentMode::Php, grammar()));
    state.SetLabel(GetParentTag(p.text, p.caret, DocumentMode::Php, grammar()).name);
}

void BM_GetParentTag_LongPerl(benchmark::State &state)
{
    const Page &p = longPerl();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetParentTag(p.text, p.caret, DocumentMode::Perl, grammar()));
    state.SetLabel("(" + GetParentTag(p.text, p.caret, DocumentMode::Perl, grammar()).name + ")");
}

void BM_IsArrowTag_BodyLevel(benchmark::State &state)
{
    const Page &p = bodyLevelPage();
    DtdSettings settings = DtdSettings::fromIni(IniFile{});
    settings.set("chkParentWarning", "1");
    for (auto _ : state)
        benchmark::DoNotOptimize(judgeArrowTag("p", p.text, p.caret, DocumentMode::Html, grammar(), settings));
}

void BM_IsArrowTag(benchmark::State &state)
{
    const Page &p = page();
    DtdSettings settings = DtdSettings::fromIni(IniFile{});
    settings.set("chkParentWarning", "1");
    for (auto _ : state)
        benchmark::DoNotOptimize(judgeArrowTag("em", p.text, p.caret, DocumentMode::Html, grammar(), settings));
}

void BM_WholeTextCopy(benchmark::State &state)
{
    const Page &p = page();
    for (auto _ : state) {
        std::string copy = p.text;
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.text.size()));
}

} // namespace

BENCHMARK(BM_GetParentTag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsArrowTag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetParentTag_BodyLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IsArrowTag_BodyLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetParentTag_PhpHereDocument)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetParentTag_LongPerl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeTextCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
