// The layout pass on small documents with the stand-in font (8 x 16, ascent 13): rectangles of
// chosen items worked out by hand from the layout rules (blocks stacked with their margins, which
// do not collapse; lines broken at the width; alignment; floats; explicit sizes; rotation).
#include "tests/toolkit/richcontent/rich_layout_test_support.h"
#include "toolkit/richcontent/rich_content_painter.h"
#include "toolkit/richcontent/rich_item_probe.h"
#include "toolkit/richcontent/rich_layout_support.h"
#include "toolkit/richcontent/rich_platform.h"
#include "toolkit/richcontent/rich_platform_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using richtest::LaidOutPage;
using richtest::RectsText;
using richtest::RectText;

namespace {

struct BoxCase {
    const char* name;
    const char16_t* html;
    int width;
    const char16_t* id;
    const char* box;    // the item's rectangle
    const char* words;  // its words' rectangles
};

const BoxCase kBoxCases[] = {
    // "aaa bbb" is 56 wide; with the space after it the next word would end at 88 > 80.
    {"break at the width", u"<p id=p>aaa bbb ccc</p>", 80, u"p", "(0,0,80,32)", "(0,0,24,16) (32,0,56,16) (0,16,24,32)"},
    {"no break when it fits", u"<p id=p>aaa bbb ccc</p>", 88, u"p", "(0,0,88,16)",
     "(0,0,24,16) (32,0,56,16) (64,0,88,16)"},
    // A word wider than the line stays on its own line and overflows.
    {"long word overflows", u"<p id=p>a bbbbbbbbbbbbbb c</p>", 40, u"p", "(0,0,112,48)",
     "(0,0,8,16) (0,16,112,32) (0,32,8,48)"},
    // Margins are part of each block's box and stack: 10 + 10 between the two texts.
    {"first block with margins", u"<p id=a style='margin:10px'>x</p><p id=b style='margin:10px'>y</p>", 100, u"a",
     "(0,0,100,36)", "(10,10,18,26)"},
    {"margins do not collapse", u"<p id=a style='margin:10px'>x</p><p id=b style='margin:10px'>y</p>", 100, u"b",
     "(0,36,100,72)", "(10,46,18,62)"},
    {"padding and border", u"<div id=d style='padding:4px;border:2px solid black'>ab</div>", 100, u"d",
     "(0,0,100,28)", "(6,6,22,22)"},
    {"centred line", u"<p id=p style='text-align:center'>ab</p>", 100, u"p", "(0,0,100,16)", "(42,0,58,16)"},
    {"right-aligned line", u"<p id=p style='text-align:right'>ab</p>", 100, u"p", "(0,0,100,16)", "(84,0,100,16)"},
    // The trailing space of a broken line is collapsed, so the line is centred on its words:
    // "aa bb" (40) in 60 starts at 10, "cc" at 22.
    {"centred broken lines", u"<p id=p style='text-align:center'>aa bb cc</p>", 60, u"p", "(0,0,60,32)",
     "(10,0,26,16) (34,0,50,16) (22,16,38,32)"},
    // A word wider than the line widens the room the lines break and align in: "a" and "c" are
    // centred over the long word (112), not in the 40 of the container.
    {"centred around an overflowing word", u"<p id=p style='text-align:center'>a bbbbbbbbbbbbbb c</p>", 40, u"p",
     "(0,0,112,48)", "(52,0,60,16) (0,16,112,32) (52,32,60,48)"},
    // An indented line is aligned in the room after its indent: right-aligned, it ends at the edge.
    {"right-aligned indented line", u"<p id=p style='text-align:right;text-indent:16px'>ab</p>", 100, u"p",
     "(0,0,100,16)", "(84,0,100,16)"},
    // Justified: the free 20 pixels of the first line go to its one gap; the last line is left.
    {"justified", u"<p id=p style='text-align:justify'>aa bb cc</p>", 60, u"p", "(0,0,60,32)",
     "(0,0,16,16) (44,0,60,16) (0,16,16,32)"},
    {"justified last line too", u"<p id=p style='text-align:justifywithlastline'>aa bb</p>", 60, u"p",
     "(0,0,60,16)", "(0,0,16,16) (44,0,60,16)"},
    // Only the container's last line is left: the line that a block or a break ends is justified.
    {"justified before a break", u"<p id=p style='text-align:justify'>aa bb<br>cc</p>", 60, u"p", "(0,0,60,32)",
     "(0,0,16,16) (44,0,60,16) (0,16,16,32)"},
    {"text indent", u"<p id=p style='text-indent:16px'>aa bb cc</p>", 60, u"p", "(0,0,60,32)",
     "(16,0,32,16) (40,0,56,16) (0,16,16,32)"},
    // An explicit width keeps the box; an explicit height with vertical-align middle moves the
    // 16-high content down by (50 - 16) / 2.
    {"explicit width", u"<div id=d style='width:50px'>aa bb cc</div>", 200, u"d", "(0,0,50,32)",
     "(0,0,16,16) (24,0,40,16) (0,16,16,32)"},
    {"explicit height, middle", u"<div id=d style='height:50px;vertical-align:middle'>x</div>", 100, u"d",
     "(0,0,100,50)", "(0,17,8,33)"},
    // No-wrap text stays on one line past the width.
    {"nowrap", u"<p id=p style='white-space:nowrap'>aa bb cc</p>", 30, u"p", "(0,0,64,16)",
     "(0,0,16,16) (24,0,40,16) (48,0,64,16)"},
    // A line height in pixels steps the lines, 0 included (the lines then overlap).
    {"line height in pixels", u"<p id=p style='line-height:20px'>aa bb</p>", 30, u"p", "(0,0,30,36)",
     "(0,0,16,16) (0,20,16,36)"},
    {"line height 0", u"<p id=p style='line-height:0px'>aa bb</p>", 30, u"p", "(0,0,30,16)",
     "(0,0,16,16) (0,0,16,16)"},
    // Preserved white space keeps its width: a tab is the document's four spaces.
    {"pre tab", u"<p id=p style='white-space:pre'>a\tb</p>", 200, u"p", "(0,0,200,16)", "(0,0,8,16) (40,0,48,16)"},
    // Three spaces and a tab collapse to one space.
    {"collapsed spaces", u"<p id=p>a   \tb</p>", 200, u"p", "(0,0,200,16)", "(0,0,8,16) (16,0,24,16)"},
    // letter-spacing 2px on a five-letter word followed by a space adds 4 x 2.
    {"letter spacing", u"<p id=p style='letter-spacing:2px'>hello world</p>", 400, u"p", "(0,0,400,16)",
     "(0,0,48,16) (56,0,106,16)"},
    // A line break element ends the line.
    {"br", u"<p id=p>aa<br>bb</p>", 100, u"p", "(0,0,100,32)", "(0,0,16,16) (0,16,16,32)"},
    // A larger font: the small run moves down so the baselines meet (ascents 26 and 13).
    {"baselines", u"<p id=p><span style='font-size:26px'>A</span>b</p>", 200, u"p", "(0,0,200,29)",
     "(0,0,16,29) (16,13,24,29)"},
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class LayoutBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LayoutBoxes, RectanglesFollowTheRules) {
    const BoxCase& c = GetParam();
    LaidOutPage page(c.html, c.width);
    EXPECT_EQ(RectText(page.Box(c.id)), c.box);
    EXPECT_EQ(RectsText(page.Words(c.id)), c.words);
}

INSTANTIATE_TEST_SUITE_P(Documents, LayoutBoxes, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// A caption measured on an empty rectangle is laid out in the unbounded one: a box of its own
// size stays at the corner rather than being centred some 16,000 pixels away.
TEST(LayoutUnbounded, BoxesOfTheirOwnSizeStayAtTheCorner) {
    const struct {
        const char16_t* html;
        const char* box;
    } cases[] = {
        {u"<div id=d style='width:50px;text-align:center'>x</div>", "(0,0,50,16)"},
        {u"<div id=d style='width:50px;text-align:right'>x</div>", "(0,0,50,16)"},
        {u"<div id=d style='position:absolute;height:40px;vertical-align:middle'>x</div>", "(0,0,8,40)"},
        {u"<div id=d style='position:absolute;height:40px;vertical-align:bottom'>x</div>", "(0,0,8,40)"},
        // Lines are not aligned against an unbounded right edge either.
        {u"<p id=d style='text-align:center'>x</p>", "(0,0,8,16)"},
        {u"<p id=d style='text-align:right'>x</p>", "(0,0,8,16)"},
    };
    for (const auto& c : cases) {
        LaidOutPage page(c.html, kRichUnbounded, 0, kRichUnbounded);
        EXPECT_EQ(RectText(page.Box(u"d")), c.box) << richtest::Utf8(c.html);
    }
}

// A left float takes its width off the lines beside it until a line starts below its bottom.
TEST(LayoutFloats, LinesFlowBesideALeftFloatUntilItsBottom) {
    LaidOutPage page(u"<div id=d><div id=f style='float:left;width:30px;height:20px'></div>"
                     u"aaaa bbbb cccc dddd eeee ffff</div>",
                     110);
    EXPECT_EQ(RectText(page.Box(u"f")), "(0,0,30,20)");
    EXPECT_EQ(RectsText(page.Words(u"d")),
              "(30,0,62,16) (70,0,102,16) (30,16,62,32) (70,16,102,32) (0,32,32,48) (40,32,72,48)");
    // "aaaa bbbb cc" (96) fits the 110 of the container but not the 80 beside the float: "cc"
    // goes to the next line, inside the container.
    LaidOutPage narrow(u"<div id=d><div id=f style='float:left;width:30px;height:20px'></div>aaaa bbbb cc</div>",
                       110);
    EXPECT_EQ(RectsText(narrow.Words(u"d")), "(30,0,62,16) (70,0,102,16) (30,16,46,32)");
}

// A block ends beside a taller float: the line after it still starts right of the float, within
// the container, not at the container's left under the float.
TEST(LayoutFloats, TheLineAfterABlockBesideAFloatStartsRightOfIt) {
    LaidOutPage page(u"<div id=d><div id=f style='float:left;width:30px;height:60px'></div>"
                     u"<p style='height:20px'>b</p>aa</div>",
                     110);
    ASSERT_EQ(RectText(page.Box(u"f")), "(0,0,30,60)");
    const std::vector<RichRect> words = page.Words(u"d");  // b, aa
    ASSERT_EQ(words.size(), 2u) << RectsText(words);
    const RichRect aa = words[1];
    EXPECT_GE(aa.top, 20) << "below the block: " << RectsText(words);
    EXPECT_LT(aa.top, 60) << "still beside the float: " << RectsText(words);
    EXPECT_GE(aa.left, 30) << RectsText(words);
    EXPECT_LE(aa.right, 110) << RectsText(words);
}

TEST(LayoutFloats, RightFloatNarrowsTheLinesFromTheRight) {
    LaidOutPage page(u"<div id=d><div id=f style='float:right;width:30px;height:20px'></div>"
                     u"aaaa bbbb cccc</div>",
                     110);
    EXPECT_EQ(RectText(page.Box(u"f")), "(80,0,110,20)");
    // 80 pixels beside the float: "aaaa bbbb" (72) fits, "cccc" goes to the next line, still
    // beside the float (16 < 20).
    EXPECT_EQ(RectsText(page.Words(u"d")), "(0,0,32,16) (40,0,72,16) (0,16,32,32)");
}

TEST(LayoutRotation, QuarterTurnPutsTheFirstLineAlongTheRightEdge) {
    LaidOutPage page(u"<p id=p>ab</p>", 100, 90, 20);
    // Laid out in a 20 x 100 frame: "ab" at (0, 0, 16, 16), turned about the top-right corner.
    EXPECT_EQ(RectsText(page.Words(u"p")), "(84,0,100,16)");
}

TEST(LayoutLists, ItemsAreNumberedFromTheirValues) {
    LaidOutPage plain(u"<ol><li id=a>x</li><li id=b>y</li><li id=c>z</li></ol>");
    EXPECT_EQ(plain.Id(u"a")->GetListNumber(), 1);
    EXPECT_EQ(plain.Id(u"b")->GetListNumber(), 2);
    EXPECT_EQ(plain.Id(u"c")->GetListNumber(), 3);
    LaidOutPage valued(u"<ol><li id=a>x</li><li id=b value=10>y</li><li id=c>z</li></ol>");
    EXPECT_EQ(valued.Id(u"a")->GetListNumber(), 1);
    EXPECT_EQ(valued.Id(u"b")->GetListNumber(), 10);
    EXPECT_EQ(valued.Id(u"c")->GetListNumber(), 11);
    // Every child has its index, list item or not (the text between the items counts too).
    LaidOutPage mixed(u"<ol><li id=a>x</li>text<li id=b>y</li></ol>");
    EXPECT_EQ(mixed.Id(u"a")->m_nListIndex, 0);
    EXPECT_EQ(mixed.Id(u"b")->m_nListIndex, 2);
    EXPECT_EQ(mixed.Id(u"b")->GetListNumber(), 2);
}

// An inside marker is an inline box as wide as the bullet and its gap (8 + 10 at 96 dots per
// inch) before the item's text; an outside numbered marker only measures its text "1.  ".
TEST(LayoutLists, MarkersInsideAndOutside) {
    LaidOutPage inside(u"<ul><li id=a style='list-style-position:inside'>x</li></ul>");
    EXPECT_EQ(RectsText(inside.Words(u"a")), "(18,0,26,16)");
    LaidOutPage outside(u"<ol><li id=a style='list-style-type:decimal'>x</li></ol>");
    EXPECT_EQ(CExtRichContentItemProbe::MarkerWidth(outside.Id(u"a")), 32);
    EXPECT_EQ(RectsText(outside.Words(u"a")), "(0,0,8,16)");
}

// Laid out again at another width, only the line breaks change: the words keep their sizes and
// the blocks their place above.
TEST(LayoutRelayout, AnotherWidthMovesOnlyTheBrokenWords) {
    LaidOutPage page(u"<p id=a>aa bb cc dd</p><p id=b>x</p>", 200);
    EXPECT_EQ(RectsText(page.Words(u"a")), "(0,0,16,16) (24,0,40,16) (48,0,64,16) (72,0,88,16)");
    EXPECT_EQ(RectText(page.Box(u"b")), "(0,16,200,32)");
    page.Layout(48);
    EXPECT_EQ(RectsText(page.Words(u"a")), "(0,0,16,16) (24,0,40,16) (0,16,16,32) (24,16,40,32)");
    EXPECT_EQ(RectText(page.Box(u"b")), "(0,32,48,48)");
    page.Layout(200);
    EXPECT_EQ(RectsText(page.Words(u"a")), "(0,0,16,16) (24,0,40,16) (48,0,64,16) (72,0,88,16)");
}

// In a caption document a paragraph is as wide as its widest line, and an explicit height is a
// size after content (the box grows to it, it is not placed by it); in a page an auto-width
// block spans its container.
TEST(LayoutCaption, ParagraphAsWideAsItsWidestLine) {
    LaidOutPage page(u"<p id=p>aa bb</p><div id=d style='height:50px'>x</div>", 200);
    EXPECT_EQ(RectText(page.Box(u"p")), "(0,0,200,16)");
    EXPECT_EQ(RectText(page.Box(u"d")), "(0,16,200,66)");
    page.doc.m_bCaptionDocument = true;
    page.Layout(200);
    EXPECT_EQ(RectText(page.Box(u"p")), "(0,0,40,16)");
    EXPECT_EQ(RectText(page.Box(u"d")), "(0,16,8,66)");
}

// In a caption document a box is the union of its lines: a centred or right-aligned line's
// paragraph is as wide as the line and lies where it does; an indented single line starts at
// its indent, except where the text cannot wrap, which keeps the indent inside the box.
TEST(LayoutCaption, ParagraphBoxIsTheUnionOfItsLines) {
    const struct {
        const char* name;
        const char16_t* html;
        const char* box;
    } cases[] = {
        {"centred", u"<p id=p style='text-align:center'>ab</p>", "(92,0,108,16)"},
        {"right", u"<p id=p style='text-align:right'>ab</p>", "(184,0,200,16)"},
        {"indented", u"<p id=p style='text-indent:16px'>ab</p>", "(16,0,32,16)"},
        {"indented, no wrap", u"<p id=p style='text-indent:16px;white-space:nowrap'>ab</p>", "(0,0,32,16)"},
        {"indented, two lines", u"<p id=p style='text-indent:16px'>aaaaaaaaaaaaaaaaaaaaaa bb</p>", "(0,0,192,32)"},
    };
    for (const auto& c : cases) {
        LaidOutPage page(c.html, 200);
        page.doc.m_bCaptionDocument = true;
        page.Layout(200);
        EXPECT_EQ(RectText(page.Box(u"p")), c.box) << c.name;
    }
}

// An inline block of a centred line is as wide as its own centred line, not as the room from
// its container's left edge to that line's end: "x", "ab" and "y" are one centred line (the
// letters beside the box sit on its bottom: the box counts its whole height as ascent).
TEST(LayoutInlineBlock, ACentredInlineBlockIsItsLinesWidth) {
    LaidOutPage page(u"<p id=p style='text-align:center'>x<span id=s style='display:inline-block'>ab</span>y</p>", 200);
    EXPECT_EQ(RectText(page.Box(u"s")), "(92,0,108,16)");
    EXPECT_EQ(RectsText(page.Words(u"p")), "(84,3,92,19) (92,0,108,16) (108,3,116,19)");
}

// Generated ::before content is a run of its own, made again (not added again) by each layout.
TEST(LayoutGenerated, BeforeContentIsReplacedOnRelayout) {
    LaidOutPage page(u"<style>p:before { content: \"x\" }</style><p id=p>ab</p>", 200);
    EXPECT_EQ(RectsText(page.Words(u"p")), "(0,0,8,16) (8,0,24,16)");
    page.Layout(200);
    page.Layout(100);
    EXPECT_EQ(RectsText(page.Words(u"p")), "(0,0,8,16) (8,0,24,16)");
    EXPECT_EQ(RichItemChildrenProbe::Read(page.Id(u"p")->m_listChildren).GetCount(), 2u);
}

// The passes add items to a laid-out tree (generated content, inside list markers, the line
// breaks of a preserved text) and take the generated ones out again on the next layout: the
// children, their parents and the document-order walk must agree after each layout, and nothing
// may pile up.
namespace {

// The subtree in order by the child lists, each child's parent checked on the way.
void TreeText(const CExtRichContentItem* item, std::string& out, std::vector<const CExtRichContentItem*>& order) {
    order.push_back(item);
    out += item->m_nKind == kRichItemElement ? rich::ToUtf8(item->GetTagName()) : rich::ToUtf8(item->GetText());
    if (item->m_listChildren.IsEmpty()) return;
    out += "(";
    for (const CExtRichContentItem* child : item->m_listChildren) {
        EXPECT_EQ(child->m_pParent, item) << rich::ToUtf8(child->GetText());
        TreeText(child, out, order);
        out += " ";
    }
    out += ")";
}

}  // namespace

TEST(LayoutGenerated, ChildrenLinksAndWalkAgreeAfterEachLayout) {
    LaidOutPage page(u"<style>p:before { content: \"[\" } p:after { content: \"]\" } li:before { content: \"*\" }"
                     u"</style><p id=p>ab <b>cd</b></p><ul><li style='list-style-position:inside'>x</li></ul>"
                     u"<pre>one\ntwo\n\nthree</pre>",
                     200);
    std::string first;
    for (int width : {200, 40, 300}) {
        page.Layout(width);
        std::string text;
        std::vector<const CExtRichContentItem*> order;
        TreeText(page.doc.GetRoot(), text, order);
        if (first.empty()) first = text;
        EXPECT_EQ(text, first) << "width " << width;
        std::vector<const CExtRichContentItem*> walked, back;
        for (const CExtRichContentItem* i = page.doc.GetRoot(); i; i = i->GetNextItem()) walked.push_back(i);
        EXPECT_EQ(walked, order) << "width " << width;
        for (const CExtRichContentItem* i = order.back(); i != page.doc.GetRoot(); i = i->GetPrevItem())
            back.push_back(i);
        back.push_back(page.doc.GetRoot());
        EXPECT_EQ(std::vector<const CExtRichContentItem*>(back.rbegin(), back.rend()), order) << "width " << width;
    }
    // Each generated part is there once.
    EXPECT_NE(first.find("p([ ab "), std::string::npos) << first;
    EXPECT_NE(first.find("] )"), std::string::npos) << first;
    EXPECT_EQ(first.find("[ ["), std::string::npos) << first;
    // An inside marker stands before the generated run of its list item, once each.
    EXPECT_NE(first.find("li($$listmarker$$ * x )"), std::string::npos) << first;
}

// An absolutely positioned box sits at its offsets and takes no room in the flow.
TEST(LayoutPositioned, AbsoluteBoxAtItsOffsets) {
    LaidOutPage page(u"<div id=d style='position:absolute;left:20px;top:30px;width:50px;height:10px'>x</div>"
                     u"<p id=p>y</p>",
                     400);
    EXPECT_EQ(RectText(page.Box(u"d")), "(20,30,70,40)");
    EXPECT_EQ(RectsText(page.Words(u"d")), "(20,30,28,46)");
    EXPECT_EQ(RectText(page.Box(u"p")), "(0,0,400,16)");
    EXPECT_TRUE(page.doc.m_listPass.Find(page.Id(u"d")));
}

// Every positioned element is listed once for the layout and painting passes, however often the
// styles are computed again between two layouts.
TEST(LayoutPositioned, EachListedOnce) {
    RichString html;
    for (int i = 0; i < 200; ++i)
        html += u"<div style='position:absolute;left:1px'>a</div><div style='position:relative;top:1px'>r</div>";
    LaidOutPage page(html, 400);
    EXPECT_EQ(page.doc.m_listPass.GetCount(), 200u);
    EXPECT_EQ(page.doc.m_listPaintMiddle.GetCount(), 200u);
    const CExtRichStyleDescription start;
    for (int pass = 0; pass < 2; ++pass) page.doc.GetRoot()->ComputeStyle(richtest::TestDc(), start, RichRect{0, 0, 400, 1000});
    EXPECT_EQ(page.doc.m_listPass.GetCount(), 200u);
    EXPECT_EQ(page.doc.m_listPaintMiddle.GetCount(), 200u);
    page.Layout(300);
    EXPECT_EQ(page.doc.m_listPass.GetCount(), 200u);
    EXPECT_EQ(page.doc.m_listPaintMiddle.GetCount(), 200u);
}

// Docked children take the edges of their parent's content box in order; a fill child the rest.
TEST(LayoutDocked, EdgesThenFill) {
    LaidOutPage page(u"<div id=d style='width:200px;height:100px'>"
                     u"<div id=l style='display:ui-dock;ui-dock:left;width:30px'>L</div>"
                     u"<div id=b style='display:ui-dock;ui-dock:bottom;height:20px'>B</div>"
                     u"<div id=f style='display:ui-dock;ui-dock:fill'>F</div>text</div>",
                     400);
    EXPECT_EQ(RectText(page.Box(u"d")), "(0,0,200,100)");
    EXPECT_EQ(RectText(page.Box(u"l")), "(0,0,30,100)");
    EXPECT_EQ(RectText(page.Box(u"b")), "(30,80,200,100)");
    EXPECT_EQ(RectText(page.Box(u"f")), "(30,0,200,80)");
}

// The order things are painted in: an element's docked children in four sweeps (pre-fill,
// the pre edges, the other edges, fill), then its other children, then the ones it put off
// (post-sibling); after the tree the document's deferred lists, pre, middle (relatively
// positioned items) and post. A painter that records each painted element shows it.
TEST(PaintOrder, DockedSweepsThenChildrenThenTheDeferredLists) {
    class Recorder final : public CExtRichContentPainter {
    public:
        void PaintContent(CExtRichContentItem& item, RichDcHandle dc, const RichRect& clip, RichPoint offset,
                          CExtRichContentItem* target, bool) override {
            if (!item.GetId().empty()) painted += (painted.empty() ? "" : " ") + richtest::Utf8(item.GetId());
            item.PaintChildren(dc, clip, offset, target, false);
        }
        std::string painted;
    } recorder;
    LaidOutPage page(u"<div id=d style='width:200px;height:100px'>"
                     u"<div id=a>A</div>"
                     u"<div id=later style='ui-delayed-draw:post-sibling'>L</div>"
                     u"<div id=f style='display:ui-dock;ui-dock:fill'>F</div>"
                     u"<div id=t style='display:ui-dock;ui-dock:top;height:10px'>T</div>"
                     u"<div id=pf style='display:ui-dock;ui-dock:pre-fill'>PF</div>"
                     u"<div id=pt style='display:ui-dock;ui-dock:pre-top;height:10px'>PT</div>"
                     u"<div id=pre style='ui-delayed-draw:pre-fixed-absolute'>P</div>"
                     u"<div id=rel style='position:relative'>R</div>"
                     u"<div id=post style='ui-delayed-draw:topmost'>Q</div>"
                     u"<div id=b>B</div></div>",
                     400);
    CExtRichContentPainter* previous = RichSetContentPainter(&recorder);
    page.doc.Paint(richtest::TestDc(), RichRect{0, 0, 400, 1000}, RichPoint{});
    RichSetContentPainter(previous);
    EXPECT_EQ(recorder.painted, "d pf pt t f a rel b later pre rel post");
    EXPECT_TRUE(page.doc.m_listPaintPre.IsEmpty());
    EXPECT_TRUE(page.doc.m_listPaintPost.IsEmpty());
}

// A box of its content's size keeps room for a visible scroll bar beside its content: the
// float is its text (16) and the bar (17) wide, not drawn with the bar over its text.
TEST(LayoutScrollRanges, AVisibleBarKeepsItsRoomInABoxOfItsContentsSize) {
    LaidOutPage page(u"<div><div id=f style='float:left;ui-sbv:visible'>ab</div></div>", 400);
    EXPECT_EQ(RectText(page.Box(u"f")), "(0,0,33,16)");
    EXPECT_EQ(RectsText(page.Words(u"f")), "(0,0,16,16)");
}

// A page laid out in the unbounded rectangle (as a table's cells are measured): a block inside
// a padded one is as wide as its text, not stretched towards the unbounded edge.
TEST(LayoutUnbounded, NestedBlocksKeepTheirOwnWidth) {
    LaidOutPage page(u"<div id=o style='padding:8px'><div id=i>ab</div></div>", kRichUnbounded, 0, kRichUnbounded);
    EXPECT_EQ(RectText(page.Box(u"i")), "(8,8,24,24)");
    EXPECT_EQ(RectText(page.Box(u"o")), "(0,0,32,32)");
}

// A box with an explicit height and overflowing content gets a vertical scroll range.
TEST(LayoutScrollRanges, OverflowOfAnExplicitHeight) {
    LaidOutPage page(u"<div id=d style='height:20px;width:100px'>aa bb cc dd ee ff</div>", 400);
    // Two lines of 16 ("aa bb cc dd" and "ee ff") in a 20-pixel box.
    EXPECT_EQ(page.Id(u"d")->GetScrollRange().cy, 12);
    EXPECT_EQ(page.Id(u"d")->GetScrollRange().cx, 0);
}

// A box lays out again only when its scroll bars come or go: laying out every box of a given size
// twice, its subtree afresh each time, doubles the work at every level, and forty nested boxes
// would never finish.
TEST(LayoutScrollRanges, NestedSizedBoxesFinishInOnePass) {
    RichString html;
    for (int level = 0; level < 40; ++level) html += u"<div style='height:20px;width:100px'>";
    html += u"<div id=d style='height:20px;width:100px'>aa bb cc dd ee ff</div>";
    for (int level = 0; level < 40; ++level) html += u"</div>";
    LaidOutPage page(html, 400);
    EXPECT_EQ(page.Id(u"d")->GetScrollRange().cy, 12);
}

// Records the texts measured; everything else as the stand-in (whose widths follow the font size).
class MeasuringPlatform : public richtest::ForwardingPlatform {
public:
    mutable std::vector<RichString> measured;
    RichSize MeasureText(RichDcHandle dc, const char16_t* text, int length) const override {
        measured.emplace_back(text, static_cast<std::size_t>(length));
        return base.MeasureText(dc, text, length);
    }
    long Count(const char16_t* text) const { return std::count(measured.begin(), measured.end(), text); }
};

// A page measures each word once in each font in a pass, and every word still gets its font's
// extent; the next pass measures afresh.
TEST(LayoutMeasuring, EachWordOncePerFontInAPass) {
    MeasuringPlatform platform;
    CExtRichPlatform* previous = RichSetPlatform(&platform);
    {
        LaidOutPage page(u"<p id=p>ab cd ab <b>ab</b> ab <font size=7>ab</font> cd</p>", 400);
        EXPECT_EQ(platform.Count(u"ab"), 3);  // the paragraph's font, bold, the large font
        EXPECT_EQ(platform.Count(u"cd"), 1);
        const std::vector<RichRect> words = page.Words(u"p");
        ASSERT_EQ(words.size(), 7u);
        for (std::size_t i : {1u, 2u, 4u, 6u}) EXPECT_EQ(words[i].Width(), words[0].Width()) << i;
        EXPECT_GT(words[5].Width(), words[0].Width());  // the large font's own extent
        EXPECT_GT(words[5].Height(), words[0].Height());
        // Spaces after words of both sizes keep their own widths too: the line stays in order.
        for (std::size_t i = 1; i < words.size(); ++i) EXPECT_GT(words[i].left, words[i - 1].right) << i;
        page.Layout(300);
        EXPECT_EQ(platform.Count(u"ab"), 6);
        EXPECT_EQ(platform.Count(u"cd"), 2);
    }
    RichSetPlatform(previous);
}

}  // namespace

namespace {

void CollectBreaks(CExtRichContentItem* item, std::vector<CExtRichContentItem*>& out) {
    for (CExtRichContentItem* child : item->m_listChildren) {
        if (child->IsElement() && child->GetTagName() == u"br") out.push_back(child);
        CollectBreaks(child, out);
    }
}

struct BreakCase {
    const char* name;
    const char16_t* html;
    std::vector<int> hints;  // what the caption drawing path measures for each break (-1: none)
    int captionHeight, pageHeight;  // of the item "p"
    int captionLastTop, pageLastTop;  // of its last word, from its top
};

}  // namespace

// Line breaks: in a caption a break is as high as the drawing path measured it (16 for a
// break that opens a line of its own, 0 for one that only ends a line of text); in a page,
// and for breaks the drawing path leaves alone (inside a table cell), a break that ends an
// empty line is an empty line of its font, as in a browser, and one after text adds nothing.
TEST(LayoutBreaks, EmptyLinesOfBreaks) {
    const BreakCase cases[] = {
        {"one break", u"<p id=p>one<br>two</p>", {0}, 32, 32, 16, 16},
        {"two breaks", u"<p id=p>one<br><br>three</p>", {0, 16}, 48, 48, 32, 32},
        {"three breaks", u"<p id=p>one<br><br><br>four</p>", {0, 16, 16}, 64, 64, 48, 48},
        {"break first", u"<p id=p><br>one</p>", {16}, 32, 32, 16, 16},
        {"break last", u"<p id=p>one<br></p>", {16}, 32, 16, 0, 0},
        {"in a cell", u"<table><tr><td id=p>one<br><br>three</td></tr></table>", {-1, -1}, 48, 48, 32, 32},
    };
    for (const BreakCase& c : cases) {
        for (const bool caption : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (caption ? " caption" : " page"));
            LaidOutPage page(c.html, 200);
            std::vector<CExtRichContentItem*> breaks;
            CollectBreaks(page.doc.GetRoot(), breaks);
            ASSERT_EQ(breaks.size(), c.hints.size());
            if (caption)
                for (std::size_t i = 0; i < breaks.size(); ++i) breaks[i]->m_nMinHeightHint = c.hints[i];
            page.doc.m_bCaptionDocument = caption;
            page.Layout(200);
            const RichRect box = page.Box(u"p");
            EXPECT_EQ(box.Height(), caption ? c.captionHeight : c.pageHeight) << RectText(box);
            const std::vector<RichRect> words = page.Words(u"p");
            ASSERT_FALSE(words.empty());
            EXPECT_EQ(words.back().top - box.top, caption ? c.captionLastTop : c.pageLastTop)
                << RectsText(words);
        }
    }
}

// No break at the edges of a no-wrap element: "x", "a b" and "y" are one word group, kept on
// one line even where it overflows the room beside a float; only the blank before "z" breaks.
TEST(LayoutBreaks, NoBreakAtTheEdgesOfANoWrapElement) {
    LaidOutPage page(u"<div id=p><div style='float:left;width:168px;height:64px'></div>"
                     u"x<b style='white-space:nowrap'>a b</b>y z</div>",
                     200);
    const std::vector<RichRect> words = page.Words(u"p");  // x, a, b, y, z
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[1].left, words[0].right) << "x and a";
    EXPECT_EQ(words[3].left, words[2].right) << "b and y: " << RectsText(words);
    EXPECT_LT(words[4].left, words[3].left) << "z on the next line";
}

// A no-wrap piece is one line of its own runs: none of its container's box (padding, borders,
// an explicit width) is laid round it.
TEST(LayoutBreaks, ANoWrapPieceTakesNoneOfItsContainersBox) {
    LaidOutPage page(u"<div id=d style='padding:10px;border:2px solid black;width:150px'>"
                     u"x <span id=n style='white-space:nowrap'>a b</span> y</div>",
                     400);
    EXPECT_EQ(RectText(page.Box(u"n")), "(28,12,52,28)");
    EXPECT_EQ(RectsText(page.Words(u"d")), "(12,12,20,28) (28,12,36,28) (44,12,52,28) (60,12,68,28)");
}

// A container's minimum content width is its widest group of words that no break opportunity
// separates: words joined across the tags of plain inline elements, parted by spaces and by
// unit boxes; hidden content takes no part.
TEST(LayoutMeasuring, MinimumWidthIsTheWidestUnbrokenWordGroup) {
    struct Case {
        const char* name;
        const char16_t* html;
        int minWidth;  // of "d", 8 a character
    };
    const Case cases[] = {
        {"words", u"<div id=d>ab cde f</div>", 24},
        {"joined across inline tags", u"<div id=d>ab<b>cd</b>ef gh</div>", 48},
        {"joined across nested tags", u"<div id=d>a<b>b<i>cc</i></b>d e</div>", 40},
        {"parted by an inline block", u"<div id=d>abc<span style=\"display: inline-block\">x</span>de</div>", 24},
        {"parted by a break", u"<div id=d>abc<br>de</div>", 24},
        {"hidden text left out", u"<div id=d>ab<span style=\"display: none\">zzzzzzzzzzzz</span>cd</div>", 32},
        // A no-wrap element is one word, joined to the letters at its edges ("&nbsp;<b>UTG:</b>")
        // and parted from its neighbours only by blanks.
        {"joined to a no-wrap inline", u"<div id=d>abc<span style=\"white-space: nowrap\">d e</span>fg</div>", 64},
        {"no-wrap inline parted by blanks", u"<div id=d>abc <span style=\"white-space: nowrap\">d e</span> fg</div>", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutPage page(c.html, 400);
        ASSERT_NE(page.Id(u"d"), nullptr);
        EXPECT_EQ(page.Id(u"d")->m_nMinContentWidth, c.minWidth);
    }
}

// An inline block measures as wide as its content, but no wider than the available width less
// its padding, borders and margins; its cell padding then adds to that measure (168 pixels of
// words in 100).
TEST(LayoutMeasuring, InlineBlockContentIsCappedByTheAvailableWidth) {
    struct Case {
        const char* name;
        const char16_t* box;
        int contentWidth;
    };
    const Case cases[] = {
        {"no insets", u"", 100},
        {"padding", u"padding:0 5px", 100},
        {"margins and borders", u"margin:0 3px;border:2px solid black", 100},
        {"cell padding", u"' cellpadding='5", 110},
        // Insets wider than the room leave it no content, not a negative width: the box is its insets.
        {"insets wider than the room", u"padding:0 60px", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaidOutPage page(RichString(u"<p><span id=s style='display:inline-block;") + c.box +
                             u"'>aaaaaaaaaa bbbbbbbbbb</span></p>",
                         100);
        ASSERT_NE(page.Id(u"s"), nullptr);
        EXPECT_EQ(page.Id(u"s")->m_nContentWidth, c.contentWidth);
    }
    // Far along an unbounded rectangle the room left is what remains up to its edge.
    LaidOutPage far(u"<p><span id=s style='display:inline-block'>" + RichString(100, u'a') + u"</span></p>", 100);
    far.doc.Layout(richtest::TestDc(), RichRect{32000, 0, kRichUnbounded, 1000});
    ASSERT_NE(far.Id(u"s"), nullptr);
    EXPECT_EQ(far.Id(u"s")->m_nContentWidth, kRichUnbounded - 32000);
}
