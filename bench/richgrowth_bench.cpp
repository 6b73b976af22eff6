// The rich content engine on inputs made to grow its costs: tables nested in cells, one selector
// repeated over many rule sets, many lines in a "pre", one long run of spaces, many positioned
// elements. Each is read and laid out at sizes ten times apart, so that a cost growing faster
// than the input shows in the times (ten times the input should cost about ten times the time).
#include "toolkit/richcontent/rich_item.h"
#include "toolkit/richcontent/rich_layout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr char16_t kDisplaySheet[] =
    u"<style>html, body, p, div, pre { display: block } pre { white-space: pre }"
    u" table { display: table } tr { display: table-row } td { display: table-cell }</style>";

RichDcHandle Dc() {
    static int dc;
    return &dc;
}

RichString Repeat(const char16_t* text, long count) {
    RichString out;
    for (long i = 0; i < count; ++i) out += text;
    return out;
}

void ReadAndLayOut(benchmark::State& state, const RichString& page) {
    int height = 0;
    for (auto _ : state) {
        CExtRichContentLayout doc(nullptr, kRichTextDetect, 0);
        doc.ParseHtml(page.c_str(), true);
        doc.Layout(Dc(), RichRect{0, 0, 600, 400});
        height = doc.GetRoot() ? doc.GetRoot()->m_rcItem.Height() : 0;
        benchmark::DoNotOptimize(height);
    }
    state.counters["kchars"] = static_cast<double>(page.size()) / 1000.0;
    state.counters["height"] = height;
}

// A table in the cell of a table, `levels` deep (the reader keeps 256 open elements: 80 levels
// of table, row and cell fit).
void NestedTables(benchmark::State& state) {
    const long levels = state.range(0);
    ReadAndLayOut(state, RichString(kDisplaySheet) + Repeat(u"<table border=1 cellspacing=2><tr><td>a", levels) +
                             u"b" + Repeat(u"</td></tr></table>", levels));
}

// One selector given a rule set over and over.
void RepeatedSelector(benchmark::State& state) {
    ReadAndLayOut(state, RichString(kDisplaySheet) + u"<style>" + Repeat(u"p { color: red; margin: 1px }\n", state.range(0)) +
                             u"</style><p>text</p>");
}

void PreLines(benchmark::State& state) {
    ReadAndLayOut(state, RichString(kDisplaySheet) + u"<pre>" + Repeat(u"line\n", state.range(0)) + u"</pre>");
}

void SpaceRun(benchmark::State& state) {
    ReadAndLayOut(state, RichString(kDisplaySheet) + u"<p>a" + Repeat(u" ", state.range(0)) + u"b</p>");
}

void PositionedElements(benchmark::State& state) {
    ReadAndLayOut(state, RichString(kDisplaySheet) +
                             Repeat(u"<div style='position:absolute;left:3px;top:5px'>p</div>", state.range(0)));
}

}  // namespace

// A warm-up first: the first read of a large input mostly writes memory the process never had
// (page faults, costly on a virtual machine), which the smaller sizes, read many times, do not
// pay. The median of three runs stands against the load of a shared machine.
void Runs(benchmark::internal::Benchmark* b) {
    b->MinWarmUpTime(0.3)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(NestedTables)->Arg(8)->Arg(16)->Arg(20)->Arg(24)->Arg(40)->Arg(80)->Apply(Runs);
BENCHMARK(RepeatedSelector)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(Runs);
BENCHMARK(PreLines)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(Runs);
BENCHMARK(SpaceRun)->Arg(10000)->Arg(100000)->Arg(1000000)->Apply(Runs);
BENCHMARK(PositionedElements)->Arg(1000)->Arg(10000)->Arg(100000)->Apply(Runs);

BENCHMARK_MAIN();
