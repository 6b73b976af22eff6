// A bounded fuzz run over the style, measuring and layout passes: whatever tree the reader made
// from any text lays out at two widths and an angle without crashing, hanging or touching memory
// it does not own (the sanitizer build checks), and every displayed box stays ordered.
#include "tests/support/mutation_fuzzer.h"
#include "tests/toolkit/richcontent/rich_layout_test_support.h"

#include <gtest/gtest.h>

namespace {

// Appends the text count times; a count of zero or below gives an empty string. Nested markup
// needs two calls with the same count, one for the opening part and one for the closing part, as
// in the seed with 70 tables inside each other.
std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += text;
    return out;
}

// Declared lengths far beyond any screen: in pixels and em, of fonts of a billion pixels, as
// percentages, spacings, offsets and list numbers.
const std::vector<std::string>& ExtremeLengths() {
    // Built on the first call and kept for the whole run, so both tests can hold references into
    // it. Each entry is a complete page aimed at one area: boxes, fonts, tables, positioning,
    // floats, scrolling, lists, docking, limits, alignment, inline content. The last two make the
    // sums large by quantity instead: 40,000 lines of a declared 1e9 pixels each, and 70,000
    // characters each followed by 1e9 pixels of spacing. A total kept in 32 bits would pass its
    // range after three such steps.
    static const std::vector<std::string> pages = {
        "<div style='width:1e30px;height:1e30px;margin:2147483647px;padding:1e20px;border:99999999px solid'>x</div>"
        "<p style='margin:-2147483648px;padding:-1e30px'>after</p>",
        "<p style='font-size:1e300%'>big <span style='font-size:2147483647px'>bigger</span> <b style='margin-left:1000em;"
        "letter-spacing:1e9px;word-spacing:1e9px'>spaced words</b> <sub style='font-size:1e30px'>s</sub><sup>u</sup></p>"
        "<font size=+2147483647>a</font><font size=-2147483647>b</font>",
        "<div style='font-size:99999999px'><p style='margin:1000em;padding:99999em;text-indent:1e9px;"
        "line-height:1e300%'>em of a huge font</p><p style='line-height:2147483647px'>a<br>b</p>"
        "<p style='line-height:1e300'>c<br>d</p><p style='font-size:1e300%;line-height:-1e300%'>e</p></div>",
        "<table cellspacing=2147483647 cellpadding=2147483647 border=2147483647 style='border-spacing:2147483647px'>"
        "<tr><td colspan=3>a<td rowspan=2>b<tr><td style='width:1e30px'>c<td style='width:1e300%'>d"
        "<tr><td style='height:1e30px;padding:1e30px'>e<td>f</table>",
        "<table style='width:1e300%;height:1e300%;margin:1e30px'>" +
            Repeat("<tr><td style='height:2147483647px;width:2147483647px'>r<td colspan=9>s", 40) + "</table>",
        "<div style='position:absolute;left:2147483647px;top:-2147483647px;right:-1e30px;bottom:1e30px;width:1e30px;"
        "height:1e300%'>p</div><div style='position:fixed;left:1e300%;top:-1e300%;right:1e300%;bottom:-1e300%'>q</div>"
        "<div style='position:absolute;left:1e30px;top:1e30px'><div style='position:absolute;left:1e30px;"
        "top:1e30px'>r</div></div><div style='position:relative;left:1e30px;top:1e30px'>s</div>",
        "<div style='float:left;width:1e30px;height:1e30px'>f</div><div style='float:right;width:1e30px;"
        "height:-1e30px'>g</div>text beside the floats<div style='float:left;margin:1e30px'>h</div>more text",
        "<div style='width:1e30px;height:1e30px;overflow:scroll'>a b c</div><div style='width:20px;height:20px;"
        "overflow:scroll;ui-sbh:visible;ui-sbv:visible;padding:1e30px'>wide words here</div>",
        "<ol start=2147483647><li>a<li>b<li value=-2147483648>c<li>d</ol><ul style='list-style-position:inside;"
        "font-size:1e300%'><li>x</ul><ol style='list-style-type:upper-roman;list-style-position:inside' "
        "start=2147483647><li>a<li>b</ol><ol style='list-style-type:lower-alpha' start=-2147483648><li>a</ol>",
        "<div style='width:100px;height:80px'><div style='display:ui-dock;ui-dock:top;height:1e30px'>t</div>"
        "<div style='display:ui-dock;ui-dock:right;width:1e30px'>r</div><div style='display:ui-dock;ui-dock:bottom;"
        "height:1e30px'>b</div><div style='display:ui-dock;ui-dock:fill'>f</div></div>",
        "<div style='min-width:1e30px;max-width:1e30px;min-height:1e30px;max-height:-1e30px;width:50%'>m</div>"
        "<div style='width:2147483647px;height:2147483647px'><div style='min-width:1e300%;max-width:1e300%;"
        "min-height:1e300%;max-height:1e300%'>p</div></div>",
        "<p style='text-align:justify;width:1e30px'>one two three four five</p><p style='text-align:center;"
        "width:1e30px;height:1e30px;vertical-align:middle'>c</p><p style='text-align:right;text-indent:1e30px'>r</p>",
        "<span style='display:inline-block;width:1e30px;padding:1e30px'>ib</span><span style='white-space:nowrap;"
        "letter-spacing:1e30px'>no wrap here</span><img src=x width=2147483647 height=2147483647 "
        "style='vertical-align:middle'><img src=y style='vertical-align:text-top;margin:1e30px'> t",
        "<p style='line-height:1e9px'>" + Repeat("x<br>", 40000) + "</p>",
        "<p style='letter-spacing:1e9px;white-space:pre'>" + std::string(70000, 'x') + "</p>",
    };
    return pages;
}

// Whatever lengths a page declares, layout arithmetic saturates instead of wrapping (the sanitizer
// build checks each sum): every box stays ordered and within the coordinates.
TEST(RichLayoutFuzz, ExtremeLengthsStayWithinTheCoordinates) {
    for (const std::string& page : ExtremeLengths()) {
        // The style sheet goes in front of the page, so its rules are read before the markup they
        // apply to. The text is built outside the angle loop because it is the same for each
        // angle.
        const RichString text = RichString(richtest::kLayoutCss) + richtest::WidenFuzzBytes(page);
        for (int angle : {0, 90, 180}) {
            // A new document for each angle, so no style or box computed for one angle can hide an
            // error in the next.
            CExtRichContentLayout doc(nullptr, kRichTextDetect, angle);
            // The result is left unchecked on purpose: the reader returns false for faults such as
            // an unmatched closing tag, yet still leaves a tree, and that tree has to lay out too.
            doc.ParseHtml(text.c_str(), true);
            doc.Layout(richtest::TestDc(), RichRect{0, 0, 300, 200});
            // The list holds more than the displayed tree: the root and the closing tags kept
            // outside the tree come up here as well, so their rectangles must satisfy the same
            // limits.
            for (CExtRichContentItem* item : doc.m_listItems) {
                const RichRect& r = item->m_rcItem;
                // A fatal check ends the test at the first bad box; otherwise the page with 40,000
                // breaks could report a failure for each of its items. The start of the page and
                // the angle tell which case failed.
                ASSERT_LE(r.left, r.right) << page.substr(0, 60) << " " << angle;
                ASSERT_LE(r.top, r.bottom) << page.substr(0, 60) << " " << angle;
                // Order alone is not enough, since a box can have both edges past the limit and
                // still be ordered. The limits are inclusive: an edge that saturated exactly at
                // the maximum coordinate passes.
                for (int edge : {r.left, r.top, r.right, r.bottom}) {
                    ASSERT_LE(edge, kRichMaxCoordinate) << page.substr(0, 60);
                    ASSERT_GE(edge, -kRichMaxCoordinate) << page.substr(0, 60);
                }
            }
        }
    }
}

TEST(RichLayoutFuzz, AnyTreeLaysOut) {
    // Mutations start from pages that already use tables, floats, docking, generated content and
    // the like, because random bytes would seldom form a valid declaration and reach those passes.
    std::vector<std::string> seeds = {
        "<table style='width:50%' cellspacing=2><tr><td colspan=3>a b<td rowspan=2>c<tr><td>d<td style='width:70%'>e"
        "</table><p style='text-align:justify;text-indent:9px'>one two three four</p>",
        "<div style='float:left;width:30px;height:40px'>f</div><div style='float:right;width:20px'>g</div>"
        "text <span style='white-space:nowrap'>no wrap here</span> <img src=x> end",
        "<div style='height:20px;overflow:scroll'>a b c d e f g h</div><div style='position:absolute;left:5%;top:3px'>"
        "p</div><div style='position:fixed;right:1px'>q</div>",
        "<div style='width:100px;height:80px'><div style='display:ui-dock;ui-dock:top;height:9px'>t</div>"
        "<div style='display:ui-dock;ui-dock:fill'>f</div></div><ol start=3><li>x<li value=7>y</ol>",
        "<p style='white-space:pre'>a\tb\n\nc  d</p><p style='white-space:pre-line'>e\nf</p>"
        "<span style='display:inline-block;width:40px'>ib</span><sub>s</sub><sup>u</sup>",
        "<style>p:before{content:\"[\"} p:after{content:\"]\"} li{list-style-position:inside}</style><p>x</p>"
        "<ul><li>a</ul><table><thead><tr><th>h</thead><tbody><tr><td>b</tbody></table>",
        // Shapes whose costs grew faster than the input: tables nested deep, one selector over
        // many rule sets, many preserved lines, a long run of spaces, many positioned boxes.
        Repeat("<table border=1><tr><td>a", 70) + "b" + Repeat("</table>", 70),
        "<style>" + Repeat("p { color: red; margin-left: 1px }\n", 400) + "</style><p>x</p>",
        "<pre style='white-space:pre'>" + Repeat("line\n", 1500) + "</pre>",
        "<p>a" + std::string(6000, ' ') + "b</p><p style='white-space:pre-line'>c" + std::string(3000, ' ') + "\nd</p>",
        Repeat("<div style='position:absolute;left:3px;top:5px'>p</div>", 200),
    };
    // Keeps the mutated inputs short, as each one is parsed twice and laid out four times. The
    // 40-row table stays, at 40 times 71 characters plus a short head, while the pages of 200,000
    // and 70,000 characters drop out. The limit applies to these borrowed pages only: the
    // preformatted seed above has 1,500 lines of five characters.
    for (const std::string& page : ExtremeLengths())
        if (page.size() < 4000) seeds.push_back(page);
    ovtest::MutationFuzzer fuzzer(seeds);
    // The fatal checks inside need a function returning void, which this lambda is. A failure
    // leaves only the current call; it does not by itself return from the test around it.
    fuzzer.Run(1500, [](const std::string& input) {
        const RichString text = RichString(richtest::kLayoutCss) + richtest::WidenFuzzBytes(input);
        for (int angle : {0, 90}) {
            CExtRichContentLayout doc(nullptr, kRichTextDetect, angle);
            doc.ParseHtml(text.c_str(), true);
            doc.Layout(richtest::TestDc(), RichRect{0, 0, 300, 200});
            // The same document is laid out again at a much smaller width, so whatever the first
            // pass stored in the items has to be replaced or still hold. The boxes are compared
            // after this pass only; the first one is exercised for crashes, hangs and memory
            // errors.
            doc.Layout(richtest::TestDc(), RichRect{0, 0, 40, 200});
            for (CExtRichContentItem* item : doc.m_listItems) {
                ASSERT_LE(item->m_rcItem.left, item->m_rcItem.right);
                ASSERT_LE(item->m_rcItem.top, item->m_rcItem.bottom);
            }
        }
    });
}

}  // namespace
