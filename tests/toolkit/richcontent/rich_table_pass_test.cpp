// Table layout with the stand-in font (8 pixels a character, 16 high): column widths from the
// cells' minimum and preferred widths, percentages, spans, gaps and row heights, worked out by
// hand from the table rules.
#include "tests/toolkit/richcontent/rich_layout_test_support.h"
#include "toolkit/richcontent/rich_table_layout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

using richtest::LaidOutPage;
using richtest::RectText;

namespace {

struct TableCase {
    const char* name;
    const char16_t* html;
    int width;
    std::vector<std::pair<const char16_t*, const char*>> boxes;  // item id, rectangle
};

void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

const TableCase kTableCases[] = {
    // 50% of 400: the columns' preferred widths (16 and 48) grow evenly to 200; the spanning
    // cell covers both.
    {"percent table with a spanning row",
     u"<table id=t style='width:50%'><tr><td id=a>aa</td><td id=b>bbbbbb</td></tr>"
     u"<tr><td id=c colspan=2>cc</td></tr></table>",
     400,
     {{u"t", "(0,0,200,32)"}, {u"a", "(0,0,84,16)"}, {u"b", "(84,0,200,16)"}, {u"c", "(0,16,200,32)"}}},
    // A 60% column takes 120 of 200; the other column gets the rest.
    {"percent column",
     u"<table id=t style='width:200px'><tr><td id=a style='width:60%'>aa</td><td id=b>bbbbbb</td></tr></table>",
     400,
     {{u"a", "(0,0,120,16)"}, {u"b", "(120,0,200,16)"}}},
    // Two columns at 60%: the second is cut to the 40% left.
    {"percentages over 100",
     u"<table id=t style='width:200px'><tr><td id=a style='width:60%'>a</td><td id=b style='width:60%'>b</td>"
     u"</tr></table>",
     400,
     {{u"a", "(0,0,120,16)"}, {u"b", "(120,0,200,16)"}}},
    // An auto table narrower than its natural width (112): both columns have slack 32 above
    // their minimum (24) and give up 26 each; the words wrap in 30.
    {"shrunk evenly",
     u"<table id=t style='width:60px'><tr><td id=a>aaa bbb</td><td id=b>ccc ddd</td></tr></table>",
     400,
     {{u"t", "(0,0,60,32)"}, {u"a", "(0,0,30,32)"}, {u"b", "(30,0,60,32)"}}},
    // Shares of 1.5 pixels each are cut to 1, the last unit from the first column: the columns
    // fill the table's 77 pixels exactly (rounded shares would take 4 and leave 76).
    {"shrunk to the exact width",
     u"<table id=t style='width:77px'><tr><td id=a>aaa b</td><td id=b>aaa b</td></tr></table>",
     400,
     {{u"a", "(0,0,38,32)"}, {u"b", "(38,0,77,32)"}}},
    // A column shrinks no further than its cells' widest word with their padding and borders
    // (24 + 2 x 10 + 3), so no word runs past its cell; the column takes the widest need once.
    {"column minimum holds the widest word with padding and borders",
     u"<table id=t style='width:20px'><tr><td id=a style='border-right:3px solid black;padding:0 10px'>aaa</td></tr>"
     u"<tr><td id=b style='border-right:3px solid black;border-left:2px solid black'>aaa</td></tr></table>",
     400,
     {{u"a", "(0,0,47,16)"}, {u"b", "(0,16,47,32)"}}},
    // Only the column with slack shrinks.
    {"shrunk by slack",
     u"<table id=t style='width:50px'><tr><td id=a>aaa bbb</td><td id=b>cc</td></tr></table>",
     400,
     {{u"a", "(0,0,34,32)"}, {u"b", "(34,0,50,32)"}}},
    // An auto table at its natural width.
    {"natural width",
     u"<table id=t><tr><td id=a>aa</td><td id=b>bbb</td></tr></table>",
     400,
     {{u"t", "(0,0,40,16)"}, {u"a", "(0,0,16,16)"}, {u"b", "(16,0,40,16)"}}},
    // A cell spanning two rows needs 49 (three lines and a 1-pixel padding); the rows need 32:
    // each grows by 17 / 2, the odd unit to the first. It alone sizes its column.
    {"row span taller than its rows",
     u"<table id=t><tr><td id=a rowspan=2 style='padding-bottom:1px'>x<br>y<br>z</td><td id=b>b</td></tr>"
     u"<tr><td id=c>c</td></tr></table>",
     400,
     {{u"t", "(0,0,16,49)"}, {u"a", "(0,0,8,49)"}, {u"b", "(8,0,16,25)"}, {u"c", "(8,25,16,49)"}}},
    // A spanning cell (32) wider than its columns (8 and 8) widens each by half the shortfall
    // of their own widths; the spacing between them is not counted as room.
    {"spanning cell wider than its columns",
     u"<table id=t style='border-spacing:4px'><tr><td id=a>a</td><td id=b>b</td></tr>"
     u"<tr><td id=c colspan=2>cccc</td></tr></table>",
     400,
     {{u"t", "(0,0,44,44)"}, {u"a", "(4,4,20,20)"}, {u"b", "(24,4,40,20)"}, {u"c", "(4,24,40,40)"}}},
    // Border spacing around every cell, separate borders.
    {"border spacing",
     u"<table id=t style='border-spacing:4px'><tr><td id=a>a</td><td id=b>b</td></tr></table>",
     400,
     {{u"t", "(0,0,28,24)"}, {u"a", "(4,4,12,20)"}, {u"b", "(16,4,24,20)"}}},
    // Collapsed borders ignore border spacing; cellspacing still separates the cells.
    {"collapse keeps cellspacing",
     u"<table id=t cellspacing=2 style='border-spacing:4px;border-collapse:collapse'><tr><td id=a>a</td>"
     u"<td id=b>b</td></tr></table>",
     400,
     {{u"a", "(0,0,8,16)"}, {u"b", "(10,0,18,16)"}}},
    // The table's cellpadding and border widths are the table's own insets: its cells keep
    // their own sizes.
    {"cellpadding pads the table",
     u"<table id=t cellpadding=3><tr><td id=a>a</td><td id=b>b</td></tr></table>",
     400,
     {{u"t", "(0,0,22,22)"}, {u"a", "(3,3,11,19)"}, {u"b", "(11,3,19,19)"}}},
    {"border widths inset the table",
     u"<table id=t border=1><tr><td id=a>a</td><td id=b>b</td></tr></table>",
     400,
     {{u"t", "(0,0,18,18)"}, {u"a", "(1,1,9,17)"}, {u"b", "(9,1,17,17)"}}},
    {"border, cellpadding and cellspacing",
     u"<table id=t border=1 cellpadding=3 cellspacing=2><tr><td id=a>a</td><td id=b>b</td></tr>"
     u"<tr><td id=c>c</td><td id=d>d</td></tr></table>",
     400,
     {{u"a", "(4,4,12,20)"}, {u"b", "(14,4,22,20)"}, {u"c", "(4,22,12,38)"}, {u"d", "(14,22,22,38)"},
      // cellspacing only between the rows and columns, none after the last of them
      {u"t", "(0,0,26,42)"}}},
    // A cell's own padding or border sizes it.
    {"own padding and border",
     u"<table id=t border=1 cellpadding=3><tr><td id=a style='padding:1px'>a</td>"
     u"<td id=b style='border:2px solid black'>b</td></tr></table>",
     400,
     {{u"a", "(4,4,14,24)"}, {u"b", "(14,4,26,24)"}}},
    // Words glued across a tag ("&nbsp;<b>MP2</b>") are one unbreakable part of the cell: the
    // column does not shrink below them when a 100% column takes the rest.
    {"glued words keep their column wide",
     u"<table id=t style='width:100px'><tr><td id=a>&nbsp;<b>MP2</b></td><td id=b>&nbsp;50%&nbsp;</td>"
     u"<td id=c style='width:100%'>x</td></tr></table>",
     400,
     {{u"a", "(0,0,32,16)"}, {u"b", "(32,0,72,16)"}, {u"c", "(72,0,100,16)"}}},
    // A no-wrap element is one word, blank and all: its column keeps it on one line inside the
    // cell.
    {"a no-wrap element keeps its column wide",
     u"<table id=t style='width:100px'><tr><td id=a><b style='white-space:nowrap'>W H</b></td>"
     u"<td id=b>&nbsp;5%&nbsp;</td><td id=c style='width:100%'>x</td></tr></table>",
     400,
     {{u"a", "(0,0,24,16)"}, {u"b", "(24,0,56,16)"}, {u"c", "(56,0,100,16)"}}},
    // Rows of a header and a body group in display order; the group bounds its rows.
    {"row groups",
     u"<table id=t><tbody id=g><tr id=r2><td>b</td></tr></tbody><thead><tr id=r1><td>a</td></tr></thead></table>",
     400,
     {{u"r1", "(0,0,8,16)"}, {u"r2", "(0,16,8,32)"}, {u"g", "(0,16,8,32)"}}},
};

class TableBoxes : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableBoxes, CellsFollowTheRules) {
    const TableCase& c = GetParam();
    LaidOutPage page(c.html, c.width);
    for (const auto& [id, box] : c.boxes) EXPECT_EQ(RectText(page.Box(id)), box) << richtest::Utf8(id);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableBoxes, ::testing::ValuesIn(kTableCases),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Laid out again at another width, a percent table changes its column widths and nothing else:
// the rows keep their heights and the text its size.
TEST(TableRelayout, AnotherWidthChangesTheColumnWidths) {
    LaidOutPage page(u"<table id=t style='width:50%'><tr><td id=a>aa</td><td id=b>bbbbbb</td></tr>"
                     u"<tr><td id=c colspan=2>cc</td></tr></table><p id=p>after</p>",
                     400);
    EXPECT_EQ(RectText(page.Box(u"a")), "(0,0,84,16)");
    EXPECT_EQ(RectText(page.Box(u"p")), "(0,32,400,48)");
    page.Layout(300);
    // 150 for the columns: 16 and 48 grow by 43 each.
    EXPECT_EQ(RectText(page.Box(u"t")), "(0,0,150,32)");
    EXPECT_EQ(RectText(page.Box(u"a")), "(0,0,59,16)");
    EXPECT_EQ(RectText(page.Box(u"b")), "(59,0,150,16)");
    EXPECT_EQ(RectText(page.Box(u"c")), "(0,16,150,32)");
    EXPECT_EQ(RectText(page.Box(u"p")), "(0,32,300,48)");
    EXPECT_EQ(richtest::RectsText(page.Words(u"c")), "(0,16,16,32)");
}

// After a layout the grid's rows hold the heights they were laid out at: the share a cell
// spanning rows adds to each, and the lines of cells wrapped to a narrower column than measured.
TEST(TableRows, HeightsAreTheLaidOutOnes) {
    const struct {
        const char* name;
        const char16_t* html;
        std::vector<int> heights;
    } cases[] = {
        {"row span taller than its rows",
         u"<table id=t><tr><td rowspan=2 style='padding-bottom:1px'>x<br>y<br>z</td><td>b</td></tr>"
         u"<tr><td>c</td></tr></table>",
         {25, 24}},
        {"wrapped cells",
         u"<table id=t style='width:60px'><tr><td>aaa bbb</td><td>ccc ddd</td></tr><tr><td>e</td></tr></table>",
         {32, 16}},
    };
    for (const auto& c : cases) {
        LaidOutPage page(c.html, 400);
        CExtRichContentItem* table = page.Id(u"t");
        ASSERT_NE(table, nullptr) << c.name;
        const CExtRichTableLayout& grid = table->GetTableLayout();
        ASSERT_EQ(grid.GetSize(), static_cast<int>(c.heights.size())) << c.name;
        for (int r = 0; r < grid.GetSize(); ++r)
            EXPECT_EQ(grid.GetRow(r)->m_nRowHeight, c.heights[r]) << c.name << " row " << r;
    }
}

// A child hidden by a state change after a layout no longer counts in its cell's minimum width:
// the sizes it kept from the earlier layout would still widen the column.
TEST(TableRelayout, AHiddenChildNoLongerWidensItsColumn) {
    LaidOutPage page(u"<style>span:hover { display: none }</style>"
                     u"<table id=t><tr><td id=c><span id=s>wwwwwwww</span> a</td></tr></table>",
                     400);
    CExtRichContentItem* cell = page.Id(u"c");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->m_nMinContentWidth, 64);
    EXPECT_EQ(RectText(page.Box(u"c")), "(0,0,80,16)");
    CExtRichContentItem* span = page.Id(u"s");
    span->m_states[RichUiState::Hover] = RichUiState::On;
    span->InvalidateStyle(false, true, true);
    page.Layout(400);
    ASSERT_FALSE(span->IsDisplayed(false));
    EXPECT_EQ(cell->m_nMinContentWidth, 8);  // "a" alone
    EXPECT_EQ(RectText(page.Box(u"c")), "(0,0,8,16)");
}

// Tables nested in cells: each level puts its border spacing around the one inside it, and the
// word of the innermost cell ends up inside all of them. Forty levels finish because a table lays
// its cells out once: a second layout in the row slots would double the work at every level.
TEST(TableNesting, EachLevelAddsItsSpacing) {
    constexpr int kLevels = 40;
    RichString html;
    for (int i = 0; i < kLevels; ++i) html += i == 0 ? u"<table id=t style='border-spacing:1px'><tr><td>"
                                                     : u"<table style='border-spacing:1px'><tr><td>";
    html += u"<span id=w>x</span>";
    for (int i = 0; i < kLevels; ++i) html += u"</td></tr></table>";
    LaidOutPage page(html + u"<p id=p>after</p>", 400);
    EXPECT_EQ(RectText(page.Box(u"t")), RectText(RichRect{0, 0, 8 + 2 * kLevels, 16 + 2 * kLevels}));
    EXPECT_EQ(richtest::RectsText(page.Words(u"w")), RectText(RichRect{kLevels, kLevels, kLevels + 8, kLevels + 16}));
    EXPECT_EQ(RectText(page.Box(u"p")), RectText(RichRect{0, 16 + 2 * kLevels, 400, 32 + 2 * kLevels}));
}

// Tables nested in cells, each level beside a cell of words and above a spanning row aligned to
// the bottom: a measuring pass keeps the sizes of the cells it lays out and takes them again for
// the same cell in the same slot. The boxes below were taken with every cell laid out afresh, and
// they hold when the page is laid out again at another width, back, and after an edit.
TEST(TableNesting, KeptCellSizesChangeNoBox) {
    constexpr int kLevels = 4;
    RichString html;
    for (int i = 0; i < kLevels; ++i) {
        const RichString n(1, static_cast<char16_t>(u'0' + i));
        html += u"<table id=t" + n + u" style='border-spacing:2px'><tr><td id=a" + n + u">word wordy w" + n +
                u"</td><td id=b" + n + u">";
    }
    html += u"<span id=w>inner text</span>";
    for (int i = kLevels - 1; i >= 0; --i) {
        const RichString n(1, static_cast<char16_t>(u'0' + i));
        html += u"</td></tr><tr><td id=c" + n + u" colspan=2 style='vertical-align:bottom'>x y" + n +
                u"</td></tr></table>";
    }
    const char16_t* const ids[] = {u"t0", u"a0", u"b0", u"c0", u"t1", u"a1", u"b1", u"c1",
                                   u"t2", u"a2", u"b2", u"c2", u"t3", u"a3", u"b3", u"c3"};
    auto boxes = [&](const LaidOutPage& page) {
        std::string out;
        for (const char16_t* id : ids) out += RectText(page.Box(id)) + " ";
        return out + richtest::RectsText(page.Words(u"t0"));
    };
    struct Width {
        int width;
        const char* boxes;
    } const widths[] = {
        {700,
         "(0,0,520,104) (2,2,106,84) (108,2,518,84) (2,86,518,102) (108,2,518,84) (110,4,214,64) "
         "(216,4,516,64) (110,66,516,82) (216,4,516,64) (218,6,322,44) (324,6,514,44) (218,46,514,62) "
         "(324,6,514,44) (326,8,430,24) (432,8,512,24) (326,26,512,42) (2,2,34,18) (42,2,82,18) "
         "(90,2,106,18) (110,4,142,20) (150,4,190,20) (198,4,214,20) (218,6,250,22) (258,6,298,22) "
         "(306,6,322,22) (326,8,358,24) (366,8,406,24) (414,8,430,24) (432,8,472,24) (480,8,512,24) "
         "(326,26,334,42) (342,26,358,42) (218,46,226,62) (234,46,250,62) (110,66,118,82) (126,66,142,82) "
         "(2,86,10,102) (18,86,34,102)"},
        {300,
         "(0,0,456,104) (2,2,42,84) (44,2,454,84) (2,86,454,102) (44,2,454,84) (46,4,150,64) "
         "(152,4,452,64) (46,66,452,82) (152,4,452,64) (154,6,258,44) (260,6,450,44) (154,46,450,62) "
         "(260,6,450,44) (262,8,366,24) (368,8,448,24) (262,26,448,42) (2,2,34,18) (2,18,42,34) "
         "(2,34,18,50) (46,4,78,20) (86,4,126,20) (134,4,150,20) (154,6,186,22) (194,6,234,22) "
         "(242,6,258,22) (262,8,294,24) (302,8,342,24) (350,8,366,24) (368,8,408,24) (416,8,448,24) "
         "(262,26,270,42) (278,26,294,42) (154,46,162,62) (170,46,186,62) (46,66,54,82) (62,66,78,82) "
         "(2,86,10,102) (18,86,34,102)"},
    };
    LaidOutPage page(html, widths[0].width);
    for (const Width& w : {widths[0], widths[1], widths[0]}) {
        page.Layout(w.width);
        EXPECT_EQ(boxes(page), w.boxes) << w.width;
        LaidOutPage fresh(html, w.width);
        EXPECT_EQ(boxes(fresh), w.boxes) << w.width;
    }
    // A word of the innermost cell edited, laid out again at the same width: the same slots now
    // hold other sizes.
    CExtRichContentItem* word = page.Id(u"w")->m_listChildren.GetHead();
    ASSERT_EQ(word->m_strName, u"inner");
    word->m_strName = u"innermost";
    page.Layout(widths[0].width);
    const RichString edited = html.replace(html.find(u"inner text"), 5, u"innermost");
    EXPECT_EQ(boxes(page), boxes(LaidOutPage(edited, widths[0].width)));
    EXPECT_NE(boxes(page), widths[0].boxes);
}

// A row group laid out on its own (not by its table) places its rows again first: each row
// bounds the cells it holds now, and the group bounds those rows.
TEST(TableParts, ARowGroupLaidOutAloneBoundsItsRowsCellsAgain) {
    LaidOutPage page(u"<table id=t><tbody id=g><tr id=r1><td id=a>a</td></tr><tr id=r2><td id=b>bb</td></tr>"
                     u"</tbody></table>",
                     400);
    ASSERT_EQ(RectText(page.Box(u"g")), "(0,0,16,32)");
    ASSERT_EQ(RectText(page.Box(u"r2")), "(0,16,16,32)");
    // The cells move; the rows still hold their old boxes.
    page.Id(u"a")->OffsetItem(RichPoint{30, 40}, true, true, true);
    page.Id(u"b")->OffsetItem(RichPoint{30, 40}, true, true, true);
    page.Id(u"g")->LayoutContent(richtest::TestDc(), RichRect{0, 0, 400, 1000}, nullptr, false);
    EXPECT_EQ(RectText(page.Box(u"r1")), "(30,40,46,56)");
    EXPECT_EQ(RectText(page.Box(u"r2")), "(30,56,46,72)");
    EXPECT_EQ(RectText(page.Box(u"g")), "(30,40,46,72)");
}

// A narrow page wraps the cell text instead of overflowing the table.
TEST(TableRelayout, NarrowPageWrapsCellText) {
    LaidOutPage page(u"<table id=t style='width:100%'><tr><td id=a>aaa bbb ccc</td><td id=b>dd</td></tr></table>",
                     400);
    // Preferred widths 88 and 16 grow by 148 each to fill 400.
    EXPECT_EQ(RectText(page.Box(u"a")), "(0,0,236,16)");
    page.Layout(50);
    // Minimum widths 24 and 16; 50 leaves the first column 34: one word a line.
    EXPECT_EQ(RectText(page.Box(u"a")), "(0,0,34,48)");
    EXPECT_EQ(RectText(page.Box(u"b")), "(34,0,50,48)");
}

}  // namespace

namespace {

// The "border" attribute gives the table a width only: without a border style of its own the
// table draws no frame, and its cells get neither a frame nor the table's cellpadding.
TEST(TableAttributes, BorderAndCellpaddingStayWithTheTable) {
    LaidOutPage plain(u"<table id=t border=1 cellpadding=3><tr><td id=a>a</td></tr></table>");
    const CExtRichStyleDescription& t = plain.Id(u"t")->GetStyle();
    const CExtRichStyleDescription& a = plain.Id(u"a")->GetStyle();
    for (int side = 0; side < 4; ++side) {
        EXPECT_LE(t.m_nBorderStyle[side], RichCode::BorderInherit) << side;
        EXPECT_LE(a.m_nBorderStyle[side], RichCode::BorderInherit) << side;
    }
    EXPECT_EQ(RectText(t.m_rcBorderWidth), "(1,1,1,1)");
    EXPECT_EQ(RectText(t.m_rcCellPadding), "(3,3,3,3)");
    EXPECT_EQ(RectText(a.m_rcBorderWidth), "(0,0,0,0)");
    EXPECT_EQ(RectText(a.m_rcCellPadding), "(0,0,0,0)");
    EXPECT_EQ(RectText(a.m_rcPadding), "(0,0,0,0)");
    LaidOutPage styled(u"<table id=t border=1 style='border-style:dashed;border-color:#FF0000'><tr><td id=a>a</td>"
                       u"</tr></table>");
    EXPECT_EQ(styled.Id(u"t")->GetStyle().m_nBorderStyle[0], RichCode::BorderDashed);
    EXPECT_LE(styled.Id(u"a")->GetStyle().m_nBorderStyle[0], RichCode::BorderInherit);
    LaidOutPage none(u"<table id=t border=0><tr><td id=a>a</td></tr></table>");
    EXPECT_EQ(RectText(none.Box(u"a")), "(0,0,8,16)");
}

}  // namespace
