// The built-in glyphs: the pictures of those with pixels of their own, the turned copies made
// from them (each defined after its source, so static construction builds the source first),
// and the table by glyph id.
#include <cstddef>

#include "toolkit/paint/pm_glyphs.h"

namespace {

using Glyph = CExtPaintManager::Glyph;

// Wraps the array in a struct because a function cannot return a bare array. The glyph records
// keep a pointer to the array, so a picture must live as long as the program does.
template <int W, int H>
struct Pixels {
  // Row by row from the top: the pixel at column x, row y is at[y * W + x], the layout that
  // turning and drawing rely on.
  std::uint32_t at[W * H];
};

// Pixels from a picture drawn as text, rows top to bottom: '.' transparent, a digit the colour
// index. A wrong size or character fails to compile.
template <int W, int H, std::size_t N>
consteval Pixels<W, H> Picture(const char (&rows)[N]) {
  // N counts the closing zero of the joined row strings, so a 9x9 picture needs 82 characters.
  // Only the total is checked: one row a character short and another a character long still
  // compile, and the pixels between them shift.
  static_assert(N == static_cast<std::size_t>(W * H) + 1, "a picture holds width x height pixels");
  Pixels<W, H> out{};
  for (int i = 0; i < W * H; ++i) {
    const char c = rows[i];
    // Reaching a throw during compile-time evaluation is an error, so a bad character stops the
    // build. '0' is refused too: a transparent pixel has just one spelling, the dot.
    if (c != '.' && (c < '1' || c > '9')) throw "a pixel is '.' or a colour index";
    // Digits follow one another in the character set, so '3' - '0' gives index 3. Index 0 is the
    // one the drawing loop skips.
    out.at[i] = c == '.' ? 0u : static_cast<std::uint32_t>(c - '0');
  }
  return out;
}

// Makes a record that points at the picture instead of copying it. The count includes the
// transparent colour: 2 for a picture using index 1, 4 for one using 1 to 3.
template <int W, int H>
constexpr Glyph Own(int colorCount, const Pixels<W, H>& pixels) {
  // For a constinit glyph this pointer must be a constant address, which holds because the
  // pictures are namespace-scope constants. A temporary picture would not do.
  return Glyph(W, H, colorCount, pixels.at);
}

// clang-format off
constexpr auto kEmpty = Picture<9, 9>(
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........");
// The strokes are two pixels thick and span columns 1 to 8, so the mark touches the right edge and
// leaves the left column blank.
constexpr auto kClose = Picture<9, 9>(
    "........."
    ".11....11"
    "..11..11."
    "...1111.."
    "....11..."
    "...1111.."
    "..11..11."
    ".11....11"
    ".........");
// The arrow fills rows 2 to 5, so it is not centred in its square. Turned by 180 it fills rows 3
// to 6, one pixel lower, and the left and right turns differ in the same way by one column.
constexpr auto kArrowUp = Picture<9, 9>(
    "........."
    "........."
    "....1...."
    "...111..."
    "..11111.."
    ".1111111."
    "........."
    "........."
    ".........");
constexpr auto kMinimize = Picture<9, 9>(
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".1111111."
    ".1111111."
    ".........");
constexpr auto kRestore = Picture<9, 9>(
    "..111111."
    "..1....1."
    "111111.1."
    "111111.1."
    "1....111."
    "1....1..."
    "1....1..."
    "111111..."
    ".........");
// Uses the full 9x9 area with no margin, unlike the minimize mark.
constexpr auto kMaximize = Picture<9, 9>(
    "111111111"
    "111111111"
    "1.......1"
    "1.......1"
    "1.......1"
    "1.......1"
    "1.......1"
    "1.......1"
    "111111111");
constexpr auto kContextHelp = Picture<9, 9>(
    "...1111.."
    "..11..11."
    "..11..11."
    ".....11.."
    "....11..."
    "....11..."
    "........."
    "....11..."
    "....11...");
// The right side of the body is doubled as a shadow. After the quarter turn that makes the
// sideways pin, the doubled side is the lower one and the needle points left.
constexpr auto kPinUpright = Picture<9, 9>(
    "..11111.."
    "..1..11.."
    "..1..11.."
    "..1..11.."
    "..1..11.."
    ".1111111."
    "....1...."
    "....1...."
    ".........");
// Only the last row is blank. Each turn carries that blank line along to the side behind the
// arrow's tail.
constexpr auto kBigArrowUp = Picture<9, 9>(
    "....1...."
    "...111..."
    "..11111.."
    ".1111111."
    "111111111"
    "..11111.."
    "..11111.."
    "..11111.."
    ".........");
constexpr auto kCloseThin = Picture<9, 9>(
    "........."
    ".1.....1."
    "..1...1.."
    "...1.1..."
    "....1...."
    "...1.1..."
    "..1...1.."
    ".1.....1."
    ".........");
constexpr auto kHollowArrowUp = Picture<9, 9>(
    "........."
    "........."
    "....1...."
    "...1.1..."
    "..1...1.."
    ".1.....1."
    "111111111"
    "........."
    ".........");
constexpr auto kCloseSmall = Picture<9, 9>(
    "........."
    ".11...11."
    "..11.11.."
    "...111..."
    "...111..."
    "..11.11.."
    ".11...11."
    "........."
    ".........");
// The horizontal stroke lies in the same row and columns as in kMinus, so switching between the
// two changes only the vertical stroke. The boxed, circled and filled pairs keep to this as well.
constexpr auto kPlus = Picture<9, 9>(
    "........."
    "........."
    "....1...."
    "....1...."
    "..11111.."
    "....1...."
    "....1...."
    "........."
    ".........");
constexpr auto kMinus = Picture<9, 9>(
    "........."
    "........."
    "........."
    "........."
    "..11111.."
    "........."
    "........."
    "........."
    ".........");
constexpr auto kBoxedPlus = Picture<9, 9>(
    "111111111"
    "1.......1"
    "1...1...1"
    "1...1...1"
    "1.11111.1"
    "1...1...1"
    "1...1...1"
    "1.......1"
    "111111111");
constexpr auto kBoxedMinus = Picture<9, 9>(
    "111111111"
    "1.......1"
    "1.......1"
    "1.......1"
    "1.11111.1"
    "1.......1"
    "1.......1"
    "1.......1"
    "111111111");
constexpr auto kCirclePlus = Picture<9, 9>(
    "..11111.."
    ".1.....1."
    "1...1...1"
    "1...1...1"
    "1.11111.1"
    "1...1...1"
    "1...1...1"
    ".1.....1."
    "..11111..");
constexpr auto kCircleMinus = Picture<9, 9>(
    "..11111.."
    ".1.....1."
    "1.......1"
    "1.......1"
    "1.11111.1"
    "1.......1"
    "1.......1"
    ".1.....1."
    "..11111..");
constexpr auto kLargeArrowUp = Picture<11, 11>(
    ".....1....."
    "....111...."
    "...11111..."
    "..1111111.."
    ".111111111."
    "11111111111"
    "...11111..."
    "...11111..."
    "...11111..."
    "...11111..."
    "...........");
// Rows 9 and 10 and columns 9 and 10 are blank, so the arrow sits in the corner it points at.
// Quarter turns keep that: the pixel at (0,0) goes to (10,0), then (10,10), then (0,10).
constexpr auto kCornerArrowUpLeft = Picture<11, 11>(
    "11111111..."
    "1111111...."
    "111111....."
    "111111....."
    "1111111...."
    "11111111..."
    "11..11111.."
    "1....111..."
    "......1...."
    "..........."
    "...........");
// Not square, so its left and right turns are 3 wide and 5 high. Callers have to take the size
// from the turned record.
constexpr auto kTinyArrowUp = Picture<5, 3>(
    "..1.."
    ".111."
    "11111");
constexpr auto kEllipsis = Picture<9, 3>(
    "........."
    ".1..1..1."
    ".........");
// Shaded with three indexes: the base is drawn in 2, while the slanted sides mix 1 and 3.
constexpr auto kSortArrowUp = Picture<10, 10>(
    "....11...."
    "....11...."
    "...1311..."
    "...3..1..."
    "..11..11.."
    "..3....1.."
    ".11....11."
    ".3......1."
    "11......11"
    "1222222222");
// Drawn separately because a half turn of the up arrow would carry its light base to the top. Here
// the base is the dark index 3 and the right side is the light index 2.
constexpr auto kSortArrowDown = Picture<10, 10>(
    "3333333332"
    "11......22"
    ".3......2."
    ".11....22."
    "..3....2.."
    "..11..22.."
    "...3..2..."
    "...1322..."
    "....12...."
    "....12....");
constexpr auto kBarAndDropArrow = Picture<7, 7>(
    "1111111"
    "1111111"
    "......."
    "1111111"
    ".11111."
    "..111.."
    "...1...");
constexpr auto kChevronAndDropArrow = Picture<7, 12>(
    "11.11.."
    ".11.11."
    "..11.11"
    ".11.11."
    "11.11.."
    "......."
    "......."
    "......."
    "......."
    ".11111."
    "..111.."
    "...1...");
// Two records share this picture, the one in the table and g_GlyphDropArrow, whose turns are
// copied from it. An edit here changes them all.
constexpr auto kDropArrowSmall = Picture<5, 3>(
    "11111"
    ".111."
    "..1..");
constexpr auto kDoubleChevronUp = Picture<7, 8>(
    "...1..."
    "..111.."
    ".11.11."
    "11...11"
    "...1..."
    "..111.."
    ".11.11."
    "11...11");
constexpr auto kDoubleChevronDown = Picture<7, 8>(
    "11...11"
    ".11.11."
    "..111.."
    "...1..."
    "11...11"
    ".11.11."
    "..111.."
    "...1...");
// The interior is index 2 instead of transparent, so drawing it covers what was behind the box.
// That makes the colour count 3.
constexpr auto kBoxedPlusFilled = Picture<9, 9>(
    "111111111"
    "122222221"
    "122212221"
    "122212221"
    "121111121"
    "122212221"
    "122212221"
    "122222221"
    "111111111");
constexpr auto kBoxedMinusFilled = Picture<9, 9>(
    "111111111"
    "122222221"
    "122222221"
    "122222221"
    "121111121"
    "122222221"
    "122222221"
    "122222221"
    "111111111");
constexpr auto kArrowUpToBar = Picture<7, 7>(
    "1111111"
    "......."
    "...1..."
    "..111.."
    ".11111."
    "1111111"
    ".......");
// The four arrows against a bar are drawn one by one and not turned, so their records need no
// memory or work at startup. Each leaves its blank line on the side away from the bar.
constexpr auto kArrowLeftToBar = Picture<7, 7>(
    "1....1."
    "1...11."
    "1..111."
    "1.1111."
    "1..111."
    "1...11."
    "1....1.");
constexpr auto kArrowDownToBar = Picture<7, 7>(
    "......."
    "1111111"
    ".11111."
    "..111.."
    "...1..."
    "......."
    "1111111");
constexpr auto kArrowRightToBar = Picture<7, 7>(
    ".1....1"
    ".11...1"
    ".111..1"
    ".1111.1"
    ".111..1"
    ".11...1"
    ".1....1");
// Points down, unlike the other arrow sources, so the angles of its turns below are counted from
// down.
constexpr auto kWideArrowDown = Picture<9, 5>(
    "111111111"
    ".1111111."
    "..11111.."
    "...111..."
    "....1....");
constexpr auto kBarAndArrow = Picture<5, 6>(
    "11111"
    "....."
    "....."
    "11111"
    ".111."
    "..1..");
constexpr auto kChevrons = Picture<8, 5>(
    "11..11.."
    ".11..11."
    "..11..11"
    ".11..11."
    "11..11..");
constexpr auto kSmallChevrons = Picture<6, 5>(
    "......"
    "1...1."
    "11..11"
    "1...1."
    "......");
// The left six columns are blank and the tip touches the right edge.
constexpr auto kSubmenuArrow = Picture<12, 16>(
    "............"
    "............"
    "............"
    "......1....."
    "......11...."
    "......111..."
    "......1111.."
    "......11111."
    "......111111"
    "......11111."
    "......1111.."
    "......111..."
    "......11...."
    "......1....."
    "............"
    "............");
// The arrow has the same pixels as in kSubmenuArrow, with a full-height bar added in column 0.
// Switching between the two therefore never moves the arrow; keep them in step.
constexpr auto kSplitSubmenuArrow = Picture<12, 16>(
    "1..........."
    "1..........."
    "1..........."
    "1.....1....."
    "1.....11...."
    "1.....111..."
    "1.....1111.."
    "1.....11111."
    "1.....111111"
    "1.....11111."
    "1.....1111.."
    "1.....111..."
    "1.....11...."
    "1.....1....."
    "1..........."
    "1...........");
// clang-format on

// An arrow with pixels of its own pointing up and its three turns, each made after its source.
struct FourWays {
  // Members are built in the order declared, and the initialisers below read earlier members, so
  // this one must stay first. It is built in place from the result of Own, since a Glyph cannot be
  // copied.
  Glyph up;
  Glyph down{up, 180};
  // The tip of the 9x9 arrow at column 4, row 2 lands at column 2, row 4, which is the left side.
  Glyph left{up, 270};
  // 270 plus 180 is 450, a quarter turn clockwise from up. It reads left, so it has to come after
  // it.
  Glyph right{left, 180};
};

// constinit makes the compiler prove that the record is built at compile time, so it is ready
// before any startup code runs and can serve as the source of a turned copy.
constinit const Glyph gEmpty = Own(2, kEmpty);
constinit const Glyph gClose = Own(2, kClose);
// Turned copies allocate their pixels at startup, so this cannot be constinit. If memory runs out,
// a copy ends up empty, or unturned when only the turn fails.
const FourWays gArrows{Own(2, kArrowUp)};
constinit const Glyph gMinimize = Own(2, kMinimize);
constinit const Glyph gRestore = Own(2, kRestore);
constinit const Glyph gMaximize = Own(2, kMaximize);
constinit const Glyph gContextHelp = Own(2, kContextHelp);
constinit const Glyph gPinUpright = Own(2, kPinUpright);
const Glyph gPinSideways(gPinUpright, 90);
const FourWays gBigArrows{Own(2, kBigArrowUp)};
constinit const Glyph gCloseThin = Own(2, kCloseThin);
const FourWays gHollowArrows{Own(2, kHollowArrowUp)};
constinit const Glyph gCloseSmall = Own(2, kCloseSmall);
constinit const Glyph gPlus = Own(2, kPlus);
constinit const Glyph gMinus = Own(2, kMinus);
constinit const Glyph gBoxedPlus = Own(2, kBoxedPlus);
constinit const Glyph gBoxedMinus = Own(2, kBoxedMinus);
constinit const Glyph gCirclePlus = Own(2, kCirclePlus);
constinit const Glyph gCircleMinus = Own(2, kCircleMinus);
const FourWays gLargeArrows{Own(2, kLargeArrowUp)};
constinit const Glyph gCornerArrowUpLeft = Own(2, kCornerArrowUpLeft);
// Each corner is a quarter turn of the one before, so these three lines must keep their order.
// Static storage starts zeroed, and a copy taken from a record not yet built would come out empty.
const Glyph gCornerArrowUpRight(gCornerArrowUpLeft, 90);
const Glyph gCornerArrowDownRight(gCornerArrowUpRight, 90);
const Glyph gCornerArrowDownLeft(gCornerArrowDownRight, 90);
const FourWays gTinyArrows{Own(2, kTinyArrowUp)};
constinit const Glyph gEllipsis = Own(2, kEllipsis);
constinit const Glyph gSortArrowUp = Own(4, kSortArrowUp);
constinit const Glyph gSortArrowDown = Own(4, kSortArrowDown);
// A quarter turn clockwise takes down to left and up to right, hence the two sources. The shading
// turns along: the left arrow has its dark base on the right, the right arrow its light base on
// the left.
const Glyph gSortArrowLeft(gSortArrowDown, 90);
const Glyph gSortArrowRight(gSortArrowUp, 90);
constinit const Glyph gBarAndDropArrow = Own(2, kBarAndDropArrow);
constinit const Glyph gChevronAndDropArrow = Own(2, kChevronAndDropArrow);
constinit const Glyph gDropArrowSmall = Own(2, kDropArrowSmall);
constinit const Glyph gDoubleChevronUp = Own(2, kDoubleChevronUp);
constinit const Glyph gDoubleChevronDown = Own(2, kDoubleChevronDown);
constinit const Glyph gBoxedPlusFilled = Own(3, kBoxedPlusFilled);
constinit const Glyph gBoxedMinusFilled = Own(3, kBoxedMinusFilled);
constinit const Glyph gArrowUpToBar = Own(2, kArrowUpToBar);
constinit const Glyph gArrowLeftToBar = Own(2, kArrowLeftToBar);
constinit const Glyph gArrowDownToBar = Own(2, kArrowDownToBar);
constinit const Glyph gArrowRightToBar = Own(2, kArrowRightToBar);
constinit const Glyph gWideArrowDown = Own(2, kWideArrowDown);
// Must precede gWideArrowRight, which is turned from it. The half turn keeps 9x5; the quarter
// turns are 5x9.
const Glyph gWideArrowUp(gWideArrowDown, 180);
const Glyph gWideArrowLeft(gWideArrowDown, 90);
const Glyph gWideArrowRight(gWideArrowUp, 90);

}  // namespace

// The position is the GlyphId, so a new glyph needs its entry and its enumerator at the same
// place. Too many entries fail to compile, but too few leave null pointers at the end. The table
// holds only addresses, so it is filled before the turned glyphs are built.
const CExtPaintManager::Glyph* const g_GlyphTable[kGlyphTableSize] = {
    &gEmpty, &gClose, &gArrows.up, &gArrows.down, &gArrows.left, &gArrows.right, &gMinimize,  // 0-6
    &gRestore, &gMaximize, &gContextHelp, &gPinUpright, &gPinSideways, &gBigArrows.up,  // 7-12
    &gBigArrows.down, &gBigArrows.left, &gBigArrows.right, &gCloseThin, &gHollowArrows.up,  // 13-17
    &gHollowArrows.down, &gHollowArrows.left, &gHollowArrows.right, &gCloseSmall, &gPlus, &gMinus,  // 18-23
    &gBoxedPlus, &gBoxedMinus, &gCirclePlus, &gCircleMinus, &gLargeArrows.up, &gLargeArrows.down,  // 24-29
    &gLargeArrows.left, &gLargeArrows.right, &gCornerArrowUpLeft, &gCornerArrowUpRight,  // 30-33
    &gCornerArrowDownRight, &gCornerArrowDownLeft, &gTinyArrows.up, &gTinyArrows.down,  // 34-37
    &gTinyArrows.left, &gTinyArrows.right, &gEllipsis, &gSortArrowUp, &gSortArrowDown,  // 38-42
    &gSortArrowLeft, &gSortArrowRight, &gBarAndDropArrow, &gChevronAndDropArrow, &gDropArrowSmall,  // 43-47
    &gDoubleChevronUp, &gDoubleChevronDown, &gBoxedPlusFilled, &gBoxedMinusFilled, &gArrowUpToBar,  // 48-52
    &gArrowLeftToBar, &gArrowDownToBar, &gArrowRightToBar, &gWideArrowUp, &gWideArrowDown,  // 53-57
    &gWideArrowLeft, &gWideArrowRight,  // 58-59
};

// The drop arrow has the pixels of GlyphDropArrowSmall; the spare double chevrons those of
// GlyphDoubleChevronUp and GlyphDoubleChevronDown.
constinit const CExtPaintManager::Glyph g_GlyphDropArrow = Own(2, kDropArrowSmall);
// The tip at column 2, row 2 of the 5x3 source goes to column 0, row 2, so this arrow is 3x5 and
// points left.
const CExtPaintManager::Glyph g_GlyphDropArrowLeft(g_GlyphDropArrow, 90);
// With 270 the same tip goes to column 2, row 2, the right edge of the 3x5 result.
const CExtPaintManager::Glyph g_GlyphDropArrowRight(g_GlyphDropArrow, 270);
constinit const CExtPaintManager::Glyph g_GlyphBarAndArrow = Own(2, kBarAndArrow);
const CExtPaintManager::Glyph g_GlyphBarAndArrowLeft(g_GlyphBarAndArrow, 90);
const CExtPaintManager::Glyph g_GlyphBarAndArrowRight(g_GlyphBarAndArrow, 270);
constinit const CExtPaintManager::Glyph g_GlyphChevronsRight = Own(2, kChevrons);
// This source points right, so 90 degrees clockwise gives down, where the drop arrow gives left
// for the same angle.
const CExtPaintManager::Glyph g_GlyphChevronsDown(g_GlyphChevronsRight, 90);
constinit const CExtPaintManager::Glyph g_GlyphSmallChevronsRight = Own(2, kSmallChevrons);
const CExtPaintManager::Glyph g_GlyphSmallChevronsDown(g_GlyphSmallChevronsRight, 90);
constinit const CExtPaintManager::Glyph g_GlyphSubmenuArrow = Own(2, kSubmenuArrow);
constinit const CExtPaintManager::Glyph g_GlyphSplitSubmenuArrow = Own(2, kSplitSubmenuArrow);
// A second record over the same picture: the pixels are shared, so only the record itself is
// repeated.
constinit const CExtPaintManager::Glyph g_GlyphDoubleChevronUpCopy = Own(2, kDoubleChevronUp);
constinit const CExtPaintManager::Glyph g_GlyphDoubleChevronDownCopy = Own(2, kDoubleChevronDown);
