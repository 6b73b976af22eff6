// Glyphs: every built-in glyph against its pixel rows written out here (turned ones against a rotation
// of their source done here), the record's copies and turns, and drawing into a canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "canvas.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_glyphs_probe.h"

namespace {

using Glyph = CExtPaintManager::Glyph;

// Pixels of a glyph as this test expects them: width x height colour indexes, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  // Row by row, width * height entries. It stays empty for a glyph that has a size but no pixels,
  // so the size alone does not mean that pixels can be read.
  std::vector<std::uint32_t> at;
  // No range check: in a picture 5 wide, (1, 2) reads entry 2 * 5 + 1 = 11, and an x past the
  // right edge would silently read the next row.
  std::uint32_t operator()(int x, int y) const { return at[y * width + x]; }
  // Compares the sides as well as the entries, so a 5x3 and a 3x5 picture holding the same
  // sequence differ.
  bool operator==(const Pixels&) const = default;
};

// GoogleTest finds this by its name and signature and uses it when a comparison fails, so both
// glyphs appear in the notation of the tables, such as "5x3 ..1.. / .111. / 11111".
void PrintTo(const Pixels& p, std::ostream* os) {
  *os << p.width << "x" << p.height;
  // Guards the loop below against reading entries that are not there.
  if (p.at.size() != static_cast<std::size_t>(p.width * p.height)) {
    *os << " without pixels";
    return;
  }
  for (int y = 0; y < p.height; ++y) {
    *os << (y ? " / " : " ");
    for (int x = 0; x < p.width; ++x) *os << (p(x, y) ? static_cast<char>('0' + p(x, y)) : '.');
  }
}

// Rows written as "..1.. / .111." (a full stop for index 0, a digit for the index).
Pixels ParseRows(const char* text) {
  // Only the first row sets the width and each slash ends a row. For "..1.. / .111. / 11111" the
  // width counts up to 5, the two slashes and the final increment make the height 3, and 15
  // entries are stored.
  Pixels p;
  int column = 0;
  for (const char* c = text; *c; ++c) {
    if (*c == ' ') continue;
    if (*c == '/') {
      ++p.height;
      column = 0;
      continue;
    }
    p.at.push_back(*c == '.' ? 0u : static_cast<std::uint32_t>(*c - '0'));
    // The height is still 0 only while the first row is read.
    if (p.height == 0) p.width = ++column;
  }
  // The last row has no slash after it to count it.
  ++p.height;
  // Catches a mistyped row, whose entries no longer fill the rectangle. It is an EXPECT because
  // the ASSERT macros return without a value, which a function returning Pixels cannot do.
  EXPECT_EQ(static_cast<int>(p.at.size()), p.width * p.height) << text;
  return p;
}

// Clockwise turn, worked out from the target pixel: each pixel of the result looks up where it
// came from.
Pixels Turned(const Pixels& source, int angle) {
  // The larger turns are built from quarter turns, so the code below is the only place where
  // pixels move. An angle other than 180 or 270 ends up there as a quarter turn; the tables pass
  // only 90, 180 and 270.
  if (angle == 180) return Turned(Turned(source, 90), 90);
  if (angle == 270) return Turned(Turned(source, 180), 90);
  Pixels out;
  out.width = source.height;
  out.height = source.width;
  // Rows run in the outer loop so that push_back stores them in the order Pixels expects. For a
  // 5x3 source the result is 3x5, and its top right pixel (2, 0) reads source (0, 3 - 1 - 2) = (0,
  // 0): the top left corner has moved to the top right.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at.push_back(source(y, source.height - 1 - x));
  return out;
}

// Copies the pixels out through the probe, so the result stays valid when the glyph is turned or
// reassigned later. A glyph with a null pixel pointer gives its size and no entries.
Pixels PixelsOf(const Glyph& glyph) {
  Pixels p;
  p.width = glyph.GetSize().cx;
  p.height = glyph.GetSize().cy;
  if (const std::uint32_t* at = GlyphProbe::Pixels(glyph)) p.at.assign(at, at + p.width * p.height);
  return p;
}

// The table: id, its name, size, colour count, and either the source id and turn or the rows.
struct TableRow {
  // Index into g_GlyphTable, and the key that source refers to.
  int id;
  // The value of the named constant. It is written beside the plain number so that renumbering the
  // constants fails the test instead of shifting both sides together.
  int named;
  int width;
  int height;
  // Counts index 0 too: a plain glyph with only index 1 has 2, the sort arrows with indexes 1 to 3
  // have 4.
  int colors;
  // Id of the glyph this one is turned from, or -1 when the rows are given.
  int source;
  // Clockwise degrees, applied to the source's expected pixels; 0 when the rows are given.
  int angle;
  // Null for a turned glyph. The table test also reads this as the sign that the glyph must own
  // its pixels.
  const char* rows;
};

// clang-format off
const TableRow kTable[] = {
    {0, GlyphEmpty, 9, 9, 2, -1, 0,
     "......... / ......... / ......... / ......... / ......... / ......... / ......... / ......... / "
     "........."},
    {1, GlyphClose, 9, 9, 2, -1, 0,
     "......... / .11....11 / ..11..11. / ...1111.. / ....11... / ...1111.. / ..11..11. / .11....11 / "
     "........."},
    {2, GlyphArrowUp, 9, 9, 2, -1, 0,
     "......... / ......... / ....1.... / ...111... / ..11111.. / .1111111. / ......... / ......... / "
     "........."},
    {3, GlyphArrowDown, 9, 9, 2, 2, 180, nullptr},
    {4, GlyphArrowLeft, 9, 9, 2, 2, 270, nullptr},
    {5, GlyphArrowRight, 9, 9, 2, 4, 180, nullptr},
    {6, GlyphMinimize, 9, 9, 2, -1, 0,
     "......... / ......... / ......... / ......... / ......... / ......... / .1111111. / .1111111. / "
     "........."},
    {7, GlyphRestore, 9, 9, 2, -1, 0,
     "..111111. / ..1....1. / 111111.1. / 111111.1. / 1....111. / 1....1... / 1....1... / 111111... / "
     "........."},
    {8, GlyphMaximize, 9, 9, 2, -1, 0,
     "111111111 / 111111111 / 1.......1 / 1.......1 / 1.......1 / 1.......1 / 1.......1 / 1.......1 / "
     "111111111"},
    {9, GlyphContextHelp, 9, 9, 2, -1, 0,
     "...1111.. / ..11..11. / ..11..11. / .....11.. / ....11... / ....11... / ......... / ....11... / "
     "....11..."},
    {10, GlyphPinUpright, 9, 9, 2, -1, 0,
     "..11111.. / ..1..11.. / ..1..11.. / ..1..11.. / ..1..11.. / .1111111. / ....1.... / ....1.... / "
     "........."},
    {11, GlyphPinSideways, 9, 9, 2, 10, 90, nullptr},
    {12, GlyphBigArrowUp, 9, 9, 2, -1, 0,
     "....1.... / ...111... / ..11111.. / .1111111. / 111111111 / ..11111.. / ..11111.. / ..11111.. / "
     "........."},
    {13, GlyphBigArrowDown, 9, 9, 2, 12, 180, nullptr},
    {14, GlyphBigArrowLeft, 9, 9, 2, 12, 270, nullptr},
    {15, GlyphBigArrowRight, 9, 9, 2, 14, 180, nullptr},
    {16, GlyphCloseThin, 9, 9, 2, -1, 0,
     "......... / .1.....1. / ..1...1.. / ...1.1... / ....1.... / ...1.1... / ..1...1.. / .1.....1. / "
     "........."},
    {17, GlyphHollowArrowUp, 9, 9, 2, -1, 0,
     "......... / ......... / ....1.... / ...1.1... / ..1...1.. / .1.....1. / 111111111 / ......... / "
     "........."},
    {18, GlyphHollowArrowDown, 9, 9, 2, 17, 180, nullptr},
    {19, GlyphHollowArrowLeft, 9, 9, 2, 17, 270, nullptr},
    {20, GlyphHollowArrowRight, 9, 9, 2, 19, 180, nullptr},
    {21, GlyphCloseSmall, 9, 9, 2, -1, 0,
     "......... / .11...11. / ..11.11.. / ...111... / ...111... / ..11.11.. / .11...11. / ......... / "
     "........."},
    {22, GlyphPlus, 9, 9, 2, -1, 0,
     "......... / ......... / ....1.... / ....1.... / ..11111.. / ....1.... / ....1.... / ......... / "
     "........."},
    {23, GlyphMinus, 9, 9, 2, -1, 0,
     "......... / ......... / ......... / ......... / ..11111.. / ......... / ......... / ......... / "
     "........."},
    {24, GlyphBoxedPlus, 9, 9, 2, -1, 0,
     "111111111 / 1.......1 / 1...1...1 / 1...1...1 / 1.11111.1 / 1...1...1 / 1...1...1 / 1.......1 / "
     "111111111"},
    {25, GlyphBoxedMinus, 9, 9, 2, -1, 0,
     "111111111 / 1.......1 / 1.......1 / 1.......1 / 1.11111.1 / 1.......1 / 1.......1 / 1.......1 / "
     "111111111"},
    {26, GlyphCirclePlus, 9, 9, 2, -1, 0,
     "..11111.. / .1.....1. / 1...1...1 / 1...1...1 / 1.11111.1 / 1...1...1 / 1...1...1 / .1.....1. / "
     "..11111.."},
    {27, GlyphCircleMinus, 9, 9, 2, -1, 0,
     "..11111.. / .1.....1. / 1.......1 / 1.......1 / 1.11111.1 / 1.......1 / 1.......1 / .1.....1. / "
     "..11111.."},
    {28, GlyphLargeArrowUp, 11, 11, 2, -1, 0,
     ".....1..... / ....111.... / ...11111... / ..1111111.. / .111111111. / 11111111111 / ...11111... / "
     "...11111... / ...11111... / ...11111... / ..........."},
    {29, GlyphLargeArrowDown, 11, 11, 2, 28, 180, nullptr},
    {30, GlyphLargeArrowLeft, 11, 11, 2, 28, 270, nullptr},
    {31, GlyphLargeArrowRight, 11, 11, 2, 30, 180, nullptr},
    {32, GlyphCornerArrowUpLeft, 11, 11, 2, -1, 0,
     "11111111... / 1111111.... / 111111..... / 111111..... / 1111111.... / 11111111... / 11..11111.. / "
     "1....111... / ......1.... / ........... / ..........."},
    {33, GlyphCornerArrowUpRight, 11, 11, 2, 32, 90, nullptr},
    {34, GlyphCornerArrowDownRight, 11, 11, 2, 33, 90, nullptr},
    {35, GlyphCornerArrowDownLeft, 11, 11, 2, 34, 90, nullptr},
    {36, GlyphTinyArrowUp, 5, 3, 2, -1, 0,
     "..1.. / .111. / 11111"},
    {37, GlyphTinyArrowDown, 5, 3, 2, 36, 180, nullptr},
    {38, GlyphTinyArrowLeft, 3, 5, 2, 36, 270, nullptr},
    {39, GlyphTinyArrowRight, 3, 5, 2, 38, 180, nullptr},
    {40, GlyphEllipsis, 9, 3, 2, -1, 0,
     "......... / .1..1..1. / ........."},
    {41, GlyphSortArrowUp, 10, 10, 4, -1, 0,
     "....11.... / ....11.... / ...1311... / ...3..1... / ..11..11.. / ..3....1.. / .11....11. / .3......1. / "
     "11......11 / 1222222222"},
    {42, GlyphSortArrowDown, 10, 10, 4, -1, 0,
     "3333333332 / 11......22 / .3......2. / .11....22. / ..3....2.. / ..11..22.. / ...3..2... / ...1322... / "
     "....12.... / ....12...."},
    {43, GlyphSortArrowLeft, 10, 10, 4, 42, 90, nullptr},
    {44, GlyphSortArrowRight, 10, 10, 4, 41, 90, nullptr},
    {45, GlyphBarAndDropArrow, 7, 7, 2, -1, 0,
     "1111111 / 1111111 / ....... / 1111111 / .11111. / ..111.. / ...1..."},
    {46, GlyphChevronAndDropArrow, 7, 12, 2, -1, 0,
     "11.11.. / .11.11. / ..11.11 / .11.11. / 11.11.. / ....... / ....... / ....... / ....... / .11111. / "
     "..111.. / ...1..."},
    {47, GlyphDropArrowSmall, 5, 3, 2, -1, 0,
     "11111 / .111. / ..1.."},
    {48, GlyphDoubleChevronUp, 7, 8, 2, -1, 0,
     "...1... / ..111.. / .11.11. / 11...11 / ...1... / ..111.. / .11.11. / 11...11"},
    {49, GlyphDoubleChevronDown, 7, 8, 2, -1, 0,
     "11...11 / .11.11. / ..111.. / ...1... / 11...11 / .11.11. / ..111.. / ...1..."},
    {50, GlyphBoxedPlusFilled, 9, 9, 3, -1, 0,
     "111111111 / 122222221 / 122212221 / 122212221 / 121111121 / 122212221 / 122212221 / 122222221 / "
     "111111111"},
    {51, GlyphBoxedMinusFilled, 9, 9, 3, -1, 0,
     "111111111 / 122222221 / 122222221 / 122222221 / 121111121 / 122222221 / 122222221 / 122222221 / "
     "111111111"},
    {52, GlyphArrowUpToBar, 7, 7, 2, -1, 0,
     "1111111 / ....... / ...1... / ..111.. / .11111. / 1111111 / ......."},
    {53, GlyphArrowLeftToBar, 7, 7, 2, -1, 0,
     "1....1. / 1...11. / 1..111. / 1.1111. / 1..111. / 1...11. / 1....1."},
    {54, GlyphArrowDownToBar, 7, 7, 2, -1, 0,
     "....... / 1111111 / .11111. / ..111.. / ...1... / ....... / 1111111"},
    {55, GlyphArrowRightToBar, 7, 7, 2, -1, 0,
     ".1....1 / .11...1 / .111..1 / .1111.1 / .111..1 / .11...1 / .1....1"},
    {56, GlyphWideArrowUp, 9, 5, 2, 57, 180, nullptr},
    {57, GlyphWideArrowDown, 9, 5, 2, -1, 0,
     "111111111 / .1111111. / ..11111.. / ...111... / ....1...."},
    {58, GlyphWideArrowLeft, 5, 9, 2, 57, 90, nullptr},
    {59, GlyphWideArrowRight, 5, 9, 2, 56, 90, nullptr},
};

// The glyphs outside the table: size, and either the source and turn or the rows.
struct OtherRow {
  // These glyphs have no id, so the address of the global object identifies them, here and as the
  // key of the expected pixels.
  const Glyph* glyph;
  int width;
  int height;
  // Null when the rows are given. Each source named here is a glyph with rows of its own, so one
  // level of turning is enough.
  const Glyph* source;
  int angle;
  const char* rows;
};

// The two double chevron copies repeat the rows of ids 48 and 49 in full, so a change to one of
// the pair does not go unnoticed in the other.
const OtherRow kOthers[] = {
    {&g_GlyphDropArrow, 5, 3, nullptr, 0,
     "11111 / .111. / ..1.."},
    {&g_GlyphDropArrowLeft, 3, 5, &g_GlyphDropArrow, 90, nullptr},
    {&g_GlyphDropArrowRight, 3, 5, &g_GlyphDropArrow, 270, nullptr},
    {&g_GlyphBarAndArrow, 5, 6, nullptr, 0,
     "11111 / ..... / ..... / 11111 / .111. / ..1.."},
    {&g_GlyphBarAndArrowLeft, 6, 5, &g_GlyphBarAndArrow, 90, nullptr},
    {&g_GlyphBarAndArrowRight, 6, 5, &g_GlyphBarAndArrow, 270, nullptr},
    {&g_GlyphChevronsRight, 8, 5, nullptr, 0,
     "11..11.. / .11..11. / ..11..11 / .11..11. / 11..11.."},
    {&g_GlyphChevronsDown, 5, 8, &g_GlyphChevronsRight, 90, nullptr},
    {&g_GlyphSmallChevronsRight, 6, 5, nullptr, 0,
     "...... / 1...1. / 11..11 / 1...1. / ......"},
    {&g_GlyphSmallChevronsDown, 5, 6, &g_GlyphSmallChevronsRight, 90, nullptr},
    {&g_GlyphSubmenuArrow, 12, 16, nullptr, 0,
     "............ / ............ / ............ / ......1..... / ......11.... / ......111... / ......1111.. / "
     "......11111. / ......111111 / ......11111. / ......1111.. / ......111... / ......11.... / ......1..... / "
     "............ / ............"},
    {&g_GlyphSplitSubmenuArrow, 12, 16, nullptr, 0,
     "1........... / 1........... / 1........... / 1.....1..... / 1.....11.... / 1.....111... / 1.....1111.. / "
     "1.....11111. / 1.....111111 / 1.....11111. / 1.....1111.. / 1.....111... / 1.....11.... / 1.....1..... / "
     "1........... / 1..........."},
    {&g_GlyphDoubleChevronUpCopy, 7, 8, nullptr, 0,
     "...1... / ..111.. / .11.11. / 11...11 / ...1... / ..111.. / .11.11. / 11...11"},
    {&g_GlyphDoubleChevronDownCopy, 7, 8, nullptr, 0,
     "11...11 / .11.11. / ..111.. / ...1... / 11...11 / .11.11. / ..111.. / ...1..."},
};
// clang-format on

// What every table entry should hold, its source worked out first.
std::map<int, Pixels> ExpectedTable() {
  // Glyphs with rows go in first, as they need nothing else; the turned ones are then worked out
  // from entries already present.
  std::map<int, Pixels> expected;
  for (const TableRow& row : kTable)
    if (row.rows) expected[row.id] = ParseRows(row.rows);
  // The longest chain is 35 from 34 from 33 from 32, three turns, so three passes resolve it in
  // whatever order the rows stand. An entry whose source is never found stays out of the map,
  // which the size check in the table test reports.
  for (int pass = 0; pass < 3; ++pass)  // turned glyphs may come from turned glyphs
    for (const TableRow& row : kTable)
      if (!row.rows && expected.count(row.source)) expected[row.id] = Turned(expected[row.source], row.angle);
  return expected;
}

std::map<const Glyph*, Pixels> ExpectedOthers() {
  std::map<const Glyph*, Pixels> expected;
  for (const OtherRow& row : kOthers)
    if (row.rows) expected[row.glyph] = ParseRows(row.rows);
  // A single pass will do, since the sources all have rows; at() throws if a source is missing
  // instead of turning an empty picture.
  for (const OtherRow& row : kOthers)
    if (!row.rows) expected[row.glyph] = Turned(expected.at(row.source), row.angle);
  return expected;
}

// Walks the whole table and compares each glyph with pixels worked out independently of the
// library's own turning code.
TEST(GlyphTable, EveryEntryHasItsIdSizeColoursAndPixels) {
  // A glyph added to the library without a row here fails at this point, before any entry is
  // looked up.
  ASSERT_EQ(std::size(kTable), static_cast<std::size_t>(kGlyphTableSize));
  const std::map<int, Pixels> expected = ExpectedTable();
  // Fails on a duplicate id or an unresolved source, either of which leaves the map short. It also
  // makes sure that the at() below finds each row's entry.
  ASSERT_EQ(expected.size(), std::size(kTable));
  for (const TableRow& row : kTable) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(row.named, row.id);
    const Glyph* glyph = g_GlyphTable[row.id];
    // Has to stop the test, because the checks below dereference the pointer.
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetSize(), CSize(row.width, row.height));
    EXPECT_EQ(GlyphProbe::ColorCount(*glyph), row.colors);
    EXPECT_EQ(PixelsOf(*glyph), expected.at(row.id));
    // Glyphs of their own share constant pixels; turned ones own their copy.
    EXPECT_EQ(GlyphProbe::OwnsPixels(*glyph), row.rows == nullptr);
  }
}

TEST(GlyphTable, GlyphsOutsideTheTable) {
  const std::map<const Glyph*, Pixels> expected = ExpectedOthers();
  for (const OtherRow& row : kOthers) {
    // The position in kOthers stands in for the missing id in failure messages.
    SCOPED_TRACE(&row - kOthers);
    EXPECT_EQ(row.glyph->GetSize(), CSize(row.width, row.height));
    // None of these glyphs uses an index above 1, so the table carries no colour count.
    EXPECT_EQ(GlyphProbe::ColorCount(*row.glyph), 2);
    EXPECT_EQ(PixelsOf(*row.glyph), expected.at(row.glyph));
  }
}

// Draws each glyph at an offset with colours apart from the background and from entry 0,
// which must never be read.
TEST(DrawGlyphAt, SetsTheIndexedColoursAndLeavesIndexZero) {
  const COLORREF background = RGB(1, 2, 3);
  // Four entries, because the sort arrows go up to index 3. The first one is bright and differs
  // from the background, so painting index 0 would show up.
  const COLORREF colors[] = {RGB(250, 0, 250), RGB(200, 10, 10), RGB(10, 200, 10), RGB(10, 10, 200)};
  CExtPaintManager pm;
  std::vector<std::pair<const Glyph*, Pixels>> all;
  // Joins both sets into one list, so each built-in glyph is drawn by the same loop.
  for (const auto& [id, pixels] : ExpectedTable()) all.emplace_back(g_GlyphTable[id], pixels);
  for (const auto& [glyph, pixels] : ExpectedOthers()) all.emplace_back(glyph, pixels);
  for (const auto& [glyph, pixels] : all) {
    // A fresh canvas for each glyph keeps earlier drawing out of the comparison. The largest
    // glyphs, 12x16 at (3, 4), end before (15, 20), which leaves a margin on all sides where stray
    // pixels can be seen.
    ctltest::Canvas canvas(20, 24, background);
    pm.DrawGlyphAt(*canvas.dc(), 3, 4, *glyph, colors);
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        // Pixels outside the glyph's rectangle count as index 0, so the check below demands
        // untouched background there as well.
        const bool inside = x >= 3 && y >= 4 && x < 3 + pixels.width && y < 4 + pixels.height;
        const std::uint32_t index = inside ? pixels(x - 3, y - 4) : 0;
        // Stops at the first wrong pixel; an EXPECT could report hundreds for a single shifted
        // glyph.
        ASSERT_EQ(canvas.At(x, y), index ? colors[index] : background) << x << "," << y;
      }
  }
}

// Uses one canvas throughout: first a clip that hides the whole glyph, then one that cuts through
// it, and finally no clip for the glyphs that have nothing to draw.
TEST(DrawGlyphAt, DrawsOnlyWhatTheClipShows) {
  const COLORREF background = RGB(1, 2, 3), color = RGB(9, 99, 199);
  const COLORREF colors[] = {0, color};
  CExtPaintManager pm;
  const Glyph& box = *g_GlyphTable[GlyphMaximize];  // every border pixel set
  ctltest::Canvas canvas(30, 30, background);
  HDC hdc = canvas.dc()->GetSafeHdc();
  // Clipped out entirely: nothing.
  HRGN clip = ::CreateRectRgn(20, 20, 30, 30);
  ::SelectClipRgn(hdc, clip);
  // The glyph covers 2 to 10 both ways and the clip starts at 20, so nothing may change anywhere
  // on the canvas.
  pm.DrawGlyphAt(*canvas.dc(), 2, 2, box, colors);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(canvas.At(x, y), background) << x << "," << y;
  // Partly visible: the visible part.
  pm.DrawGlyphAt(*canvas.dc(), 16, 16, box, colors);
  ::SelectClipRgn(hdc, nullptr);
  ::DeleteObject(clip);
  // Drawn at (16, 16), the glyph covers 16 to 24 both ways, and the clip leaves its lower right
  // part from 20 on. The first two points lie on the border inside that part; the third is a
  // border pixel above and to the left of it.
  EXPECT_EQ(canvas.At(20, 16 + 8), color);  // bottom row, inside the clip
  EXPECT_EQ(canvas.At(24, 20), color);      // right column
  EXPECT_EQ(canvas.At(17, 16), background);  // top row, clipped
  // The empty glyph and an empty record draw nothing.
  pm.DrawGlyphAt(*canvas.dc(), 0, 0, *g_GlyphTable[GlyphEmpty], colors);
  // A default record has size 0 by 0 and a null pixel pointer, so this also covers drawing without
  // pixels.
  pm.DrawGlyphAt(*canvas.dc(), 0, 0, Glyph(), colors);
  // The clip was removed before these two calls, so it cannot be what keeps the corner empty. The
  // earlier partial drawing started at 16 and does not reach it.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.At(x, y), background) << x << "," << y;
}

// A manager that notes where DrawGlyphInRect asks for the glyph.
class RecordingManager : public CExtPaintManager {
 public:
  // Stores the request and paints nothing, which separates the placement worked out by
  // DrawGlyphInRect from the drawing itself. It works because that method calls this one
  // virtually.
  void DrawGlyphAt(CDC& /*dc*/, int x, int y, const Glyph& glyph, const COLORREF* colors) override {
    calls.push_back({x, y, &glyph, colors});
  }
  struct Call {
    int x, y;
    // The pointers are kept as passed and nothing is copied, so a test can check identity; they
    // are valid only as long as the caller's glyph and colours.
    const Glyph* glyph;
    const COLORREF* colors;
  };
  std::vector<Call> calls;
};

// Checks the position alone, for rectangles given in either direction and for ones that are too
// small.
TEST(DrawGlyphInRect, CentresInTheNormalisedRectangleOrDrawsNothing) {
  struct Case {
    // Passed as it stands, with left and right or top and bottom possibly swapped.
    RECT rc;
    bool drawn;
    // Expected top left corner of the glyph; not looked at when nothing is drawn.
    int x, y;
  } cases[] = {
      {{10, 20, 19, 29}, true, 10, 20},  // exact fit
      {{0, 0, 15, 13}, true, 3, 2},      // centred
      {{10, 20, 20, 30}, true, 10, 20},  // one to spare: the odd pixel is dropped
      {{19, 29, 10, 20}, true, 10, 20},  // right to left, bottom to top
      {{19, 0, 10, 15}, true, 10, 3},    // right to left only
      {{10, 20, 18, 40}, false, 0, 0},   // one pixel too narrow
      {{10, 20, 40, 28}, false, 0, 0},   // one pixel too low
      {{5, 5, 5, 40}, false, 0, 0},      // empty
  };
  const COLORREF colors[] = {0, RGB(1, 1, 1)};
  // This glyph is 9x9, so a rectangle 15 by 13 leaves 6 and 4 to spare and gives (3, 2). One 10
  // wide leaves 1, and halving drops it to 0. From 19 to 10 normalises to 10..19, an exact fit.
  const Glyph& glyph = *g_GlyphTable[GlyphClose];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rc.left << "," << c.rc.top << "," << c.rc.right << "," << c.rc.bottom);
    // A new manager for each case, so the list of calls starts empty.
    RecordingManager pm;
    // The size does not matter, since the recording manager never paints; the canvas only supplies
    // a device context.
    ctltest::Canvas canvas(4, 4, 0);
    pm.DrawGlyphInRect(*canvas.dc(), c.rc, glyph, colors);
    if (!c.drawn) {
      // Too small a rectangle must lead to no call at all, not to one whose output is cut off.
      EXPECT_TRUE(pm.calls.empty());
      continue;
    }
    // Must stop the test when there is no call, because the lines below read the first one.
    ASSERT_EQ(pm.calls.size(), 1u);
    EXPECT_EQ(pm.calls[0].x, c.x);
    EXPECT_EQ(pm.calls[0].y, c.y);
    // Compares addresses: the caller's own glyph and colour table have to be handed on, not
    // copies.
    EXPECT_EQ(pm.calls[0].glyph, &glyph);
    EXPECT_EQ(pm.calls[0].colors, colors);
  }
}

// The counterpart of the recorded calls above: it goes through the real drawing and looks at the
// canvas.
TEST(DrawGlyphInRect, PixelsLandCentred) {
  const COLORREF background = RGB(1, 2, 3), color = RGB(200, 0, 0);
  const COLORREF colors[] = {0, color};
  CExtPaintManager pm;
  ctltest::Canvas canvas(20, 20, background);
  // Both directions are swapped; normalised, the rectangle is 4..15 by 1..12. The spare 11 - 5 = 6
  // and 11 - 3 = 8 are halved to 3 and 4, which puts the glyph at (7, 5).
  pm.DrawGlyphInRect(*canvas.dc(), RECT{15, 12, 4, 1}, *g_GlyphTable[GlyphTinyArrowUp], colors);
  // 11x11 rectangle at (4, 1), 5x3 glyph at (7, 5): the apex above the middle of the base.
  EXPECT_EQ(canvas.At(9, 5), color);
  // Left of the apex, inside the glyph's rectangle but index 0.
  EXPECT_EQ(canvas.At(8, 5), background);
  // The base runs from x = 7 to 11; its two ends and the first pixel beyond it fix both position
  // and width.
  EXPECT_EQ(canvas.At(7, 7), color);
  EXPECT_EQ(canvas.At(11, 7), color);
  EXPECT_EQ(canvas.At(12, 7), background);
}

// A 5x3 picture in constant memory the tests turn and copy.
constexpr std::uint32_t kFiveByThree[] = {1, 2, 0, 0, 0,  //
                                          0, 3, 0, 0, 0,  //
                                          0, 0, 0, 0, 1};

// A record built on constant pixels shares them until a turn needs a changed picture. The source
// picture has no symmetry, so each of the three turns gives a different result and a wrong
// direction cannot pass.
TEST(GlyphRecord, TurnsMakeAnOwnCopyAndLeaveSharedPixelsAlone) {
  // Taken before any turn, to compare the constant array with afterwards.
  const std::vector<std::uint32_t> before(std::begin(kFiveByThree), std::end(kFiveByThree));
  const Pixels source{5, 3, before};
  // The arguments are width, height, colour count and pixels. The constructor keeps the pointer
  // without copying, which the next check confirms.
  Glyph glyph(5, 3, 4, kFiveByThree);
  ASSERT_FALSE(GlyphProbe::OwnsPixels(glyph));
  glyph.Rotate(90);
  EXPECT_EQ(glyph.GetSize(), CSize(3, 5));
  // Worked by hand, the 1 at (0, 0) goes to (2, 0), the 2 at (1, 0) to (2, 1) and the 1 at (4, 2)
  // to (0, 4).
  EXPECT_EQ(PixelsOf(glyph), Turned(source, 90));
  EXPECT_TRUE(GlyphProbe::OwnsPixels(glyph));
  EXPECT_NE(GlyphProbe::Pixels(glyph), kFiveByThree);
  // A turn done in place would have changed the shared array and every other glyph built on it.
  EXPECT_EQ(std::vector<std::uint32_t>(std::begin(kFiveByThree), std::end(kFiveByThree)), before);
  EXPECT_EQ(GlyphProbe::ColorCount(glyph), 4);
  // Each turn, shared or owned, matches the turn worked out here.
  for (int angle : {90, 180, 270}) {
    // Starts on the shared array; after the turn it owns its pixels, so the copy made from it next
    // tests the owned case.
    Glyph shared(5, 3, 4, kFiveByThree);
    shared.Rotate(angle);
    EXPECT_EQ(PixelsOf(shared), Turned(source, angle)) << angle;
    // The second argument is the turn applied while copying; 0 gives a plain copy.
    Glyph owned(shared, 0);
    owned.Rotate(angle);
    // The copy was already turned once, so the expected picture is turned twice: 90 gives a half
    // turn in total, and so does 270, as 540 is 360 + 180.
    EXPECT_EQ(PixelsOf(owned), Turned(Turned(source, angle), angle)) << angle;
  }
  // Two half turns restore it; other angles leave it as it was.
  Glyph twice(glyph, 180);
  // The copy was made with a half turn, so this second one completes the circle.
  twice.Rotate(180);
  EXPECT_EQ(PixelsOf(twice), PixelsOf(glyph));
  // Angles are not reduced to a full circle: -90 does not count as 270, nor 450 as 90.
  for (int angle : {0, 45, 360, -90, 450}) {
    Glyph same(5, 3, 4, kFiveByThree);
    same.Rotate(angle);
    EXPECT_EQ(PixelsOf(same), source) << angle;
    // The pointer is still the constant array, so an ignored angle does not even cause a copy.
    EXPECT_EQ(GlyphProbe::Pixels(same), kFiveByThree) << angle;
  }
}

TEST(GlyphRecord, AssignCopiesOrRefusesAndClears) {
  // The state of a default record, 0 by 0 with one colour and no pixels, is also what a refused
  // assignment must leave behind below.
  Glyph copy;
  EXPECT_EQ(copy.GetSize(), CSize(0, 0));
  EXPECT_EQ(GlyphProbe::ColorCount(copy), 1);
  EXPECT_EQ(GlyphProbe::Pixels(copy), nullptr);
  const Glyph source(5, 3, 4, kFiveByThree);
  ASSERT_TRUE(copy.Assign(source));
  // Assign copies even constant pixels that the source itself only shares, so the copy does not
  // depend on the source's memory.
  EXPECT_TRUE(GlyphProbe::OwnsPixels(copy));
  EXPECT_NE(GlyphProbe::Pixels(copy), kFiveByThree);
  EXPECT_EQ(PixelsOf(copy), PixelsOf(source));
  EXPECT_EQ(GlyphProbe::ColorCount(copy), 4);
  // Onto itself: still the same pixels.
  ASSERT_TRUE(copy.Assign(copy));
  // Would fail if Assign released its old pixels before reading the source, which here is the same
  // record.
  EXPECT_EQ(PixelsOf(copy), PixelsOf(source));
  // A record without pixels copies its size and colours only.
  const Glyph bare(7, 2, 3, nullptr);
  // The target still holds pixels from the step before, so this also shows that they are dropped
  // and not kept beside the new size.
  ASSERT_TRUE(copy.Assign(bare));
  EXPECT_EQ(copy.GetSize(), CSize(7, 2));
  EXPECT_EQ(GlyphProbe::ColorCount(copy), 3);
  EXPECT_EQ(GlyphProbe::Pixels(copy), nullptr);
  EXPECT_FALSE(GlyphProbe::OwnsPixels(copy));
  // Sizes refused before any pixel is read (the pointer is never followed): a billion entries,
  // a count that wraps to 0 in 32 bits, a negative side. The record is left cleared.
  struct Size {
    // 0x8000 squared is 2^30 entries, whose 4 bytes each make 2^32, so a 32-bit byte count would
    // wrap to 0 as well. 0x10000 squared already wraps as a count of entries. 0x40000000 by 1
    // reaches 2^30 with a single huge side.
    int cx, cy;
  } refused[] = {{0x8000, 0x8000}, {0x10000, 0x10000}, {0x40000000, 1}, {-1, 5}};
  for (const Size& s : refused) {
    // Filled again for each size, so that the clearing can be seen; an already empty record would
    // pass without it.
    ASSERT_TRUE(copy.Assign(source));
    // The temporary record only stores the pointer to the 15 entries. Copying by the claimed size
    // would run far past their end, so the refusal has to come from the size alone.
    EXPECT_FALSE(copy.Assign(Glyph(s.cx, s.cy, 2, kFiveByThree))) << s.cx << "x" << s.cy;
    EXPECT_EQ(copy.GetSize(), CSize(0, 0));
    EXPECT_EQ(GlyphProbe::ColorCount(copy), 1);
    EXPECT_EQ(GlyphProbe::Pixels(copy), nullptr);
  }
}

}  // namespace
