// Cells of the glyphs (every table entry and the glyphs outside the table, each on a box of its
// own size so size and centring show) and of the four tree boxes.
#include <array>
#include <cstddef>
#include <utility>

#include "gallery_cells.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_glyphs_probe.h"

namespace gallery {
namespace {

using Glyph = CExtPaintManager::Glyph;

// The theme is asked rather than Windows, so the glyphs follow the colours of the current scheme.
COLORREF Color(int index) { return g_PaintManagerHolder->LookupColor(index, nullptr, 0); }

// The colours callers give: the sort arrows' engraved shading, the filled boxes' frame and
// interior, and the text colour for every one-colour glyph.
void DrawGlyph(const Glyph& glyph, CDC& dc, const RECT& rc) {
  // Four entries suffice for the largest colour count handled here. Entry 0 stays zero throughout,
  // and the colours chosen start at entry 1, which holds the text colour unless a branch below
  // replaces it.
  COLORREF colors[4] = {0, Color(COLOR_BTNTEXT), 0, 0};
  if (GlyphProbe::ColorCount(glyph) == 4) {
    colors[1] = Color(COLOR_BTNSHADOW);
    colors[2] = Color(COLOR_BTNHIGHLIGHT);
    colors[3] = Color(COLOR_3DDKSHADOW);
  } else if (GlyphProbe::ColorCount(glyph) == 3) {
    colors[1] = Color(COLOR_BTNSHADOW);
    colors[2] = Color(COLOR_WINDOW);
  }
  // The multi-colour glyphs are engraved on a face; the others show on the window colour.
  const CSize size = glyph.GetSize();
  // The box is centred here, apart from the centring that DrawGlyphInRect does, so a glyph placed
  // differently shows up as shifted against its box. A glyph 9 wide in a cell of 20 starts at (20
  // - 9) / 2 = 5, which leaves 5 pixels on the left and 6 on the right.
  const int x = rc.left + (rc.right - rc.left - size.cx) / 2, y = rc.top + (rc.bottom - rc.top - size.cy) / 2;
  // The box must be filled before the glyph is drawn, or it would cover it.
  dc.FillSolidRect(x, y, size.cx, size.cy, Color(GlyphProbe::ColorCount(glyph) > 2 ? COLOR_BTNFACE : COLOR_WINDOW));
  g_PaintManagerHolder->DrawGlyphInRect(dc, rc, glyph, colors);
}

// The caption of a cell and the glyph's index in g_GlyphTable.
struct TableEntry {
  const wchar_t* name;
  int id;
};
// The size is fixed by the glyph table. A row too many does not compile, but a row too few does,
// and leaves a last entry with a null name and id 0. When a glyph is added to the table, add its
// row here as well.
const TableEntry kTable[kGlyphTableSize] = {
    {L"GlyphEmpty", GlyphEmpty},
    {L"GlyphClose", GlyphClose},
    {L"GlyphArrowUp", GlyphArrowUp},
    {L"GlyphArrowDown", GlyphArrowDown},
    {L"GlyphArrowLeft", GlyphArrowLeft},
    {L"GlyphArrowRight", GlyphArrowRight},
    {L"GlyphMinimize", GlyphMinimize},
    {L"GlyphRestore", GlyphRestore},
    {L"GlyphMaximize", GlyphMaximize},
    {L"GlyphContextHelp", GlyphContextHelp},
    {L"GlyphPinUpright", GlyphPinUpright},
    {L"GlyphPinSideways", GlyphPinSideways},
    {L"GlyphBigArrowUp", GlyphBigArrowUp},
    {L"GlyphBigArrowDown", GlyphBigArrowDown},
    {L"GlyphBigArrowLeft", GlyphBigArrowLeft},
    {L"GlyphBigArrowRight", GlyphBigArrowRight},
    {L"GlyphCloseThin", GlyphCloseThin},
    {L"GlyphHollowArrowUp", GlyphHollowArrowUp},
    {L"GlyphHollowArrowDown", GlyphHollowArrowDown},
    {L"GlyphHollowArrowLeft", GlyphHollowArrowLeft},
    {L"GlyphHollowArrowRight", GlyphHollowArrowRight},
    {L"GlyphCloseSmall", GlyphCloseSmall},
    {L"GlyphPlus", GlyphPlus},
    {L"GlyphMinus", GlyphMinus},
    {L"GlyphBoxedPlus", GlyphBoxedPlus},
    {L"GlyphBoxedMinus", GlyphBoxedMinus},
    {L"GlyphCirclePlus", GlyphCirclePlus},
    {L"GlyphCircleMinus", GlyphCircleMinus},
    {L"GlyphLargeArrowUp", GlyphLargeArrowUp},
    {L"GlyphLargeArrowDown", GlyphLargeArrowDown},
    {L"GlyphLargeArrowLeft", GlyphLargeArrowLeft},
    {L"GlyphLargeArrowRight", GlyphLargeArrowRight},
    {L"GlyphCornerArrowUpLeft", GlyphCornerArrowUpLeft},
    {L"GlyphCornerArrowUpRight", GlyphCornerArrowUpRight},
    {L"GlyphCornerArrowDownRight", GlyphCornerArrowDownRight},
    {L"GlyphCornerArrowDownLeft", GlyphCornerArrowDownLeft},
    {L"GlyphTinyArrowUp", GlyphTinyArrowUp},
    {L"GlyphTinyArrowDown", GlyphTinyArrowDown},
    {L"GlyphTinyArrowLeft", GlyphTinyArrowLeft},
    {L"GlyphTinyArrowRight", GlyphTinyArrowRight},
    {L"GlyphEllipsis", GlyphEllipsis},
    {L"GlyphSortArrowUp", GlyphSortArrowUp},
    {L"GlyphSortArrowDown", GlyphSortArrowDown},
    {L"GlyphSortArrowLeft", GlyphSortArrowLeft},
    {L"GlyphSortArrowRight", GlyphSortArrowRight},
    {L"GlyphBarAndDropArrow", GlyphBarAndDropArrow},
    {L"GlyphChevronAndDropArrow", GlyphChevronAndDropArrow},
    {L"GlyphDropArrowSmall", GlyphDropArrowSmall},
    {L"GlyphDoubleChevronUp", GlyphDoubleChevronUp},
    {L"GlyphDoubleChevronDown", GlyphDoubleChevronDown},
    {L"GlyphBoxedPlusFilled", GlyphBoxedPlusFilled},
    {L"GlyphBoxedMinusFilled", GlyphBoxedMinusFilled},
    {L"GlyphArrowUpToBar", GlyphArrowUpToBar},
    {L"GlyphArrowLeftToBar", GlyphArrowLeftToBar},
    {L"GlyphArrowDownToBar", GlyphArrowDownToBar},
    {L"GlyphArrowRightToBar", GlyphArrowRightToBar},
    {L"GlyphWideArrowUp", GlyphWideArrowUp},
    {L"GlyphWideArrowDown", GlyphWideArrowDown},
    {L"GlyphWideArrowLeft", GlyphWideArrowLeft},
    {L"GlyphWideArrowRight", GlyphWideArrowRight},
};

// Only the glyph's address is kept, so registering a cell does not read the glyph; it is first
// used when the cell is drawn.
struct OtherEntry {
  const wchar_t* name;
  const Glyph* glyph;
};
// The length follows from the rows, and the registration below takes its count from it, so a new
// row is enough to get a new cell.
const OtherEntry kOthers[] = {
    {L"g_GlyphDropArrow", &g_GlyphDropArrow},
    {L"g_GlyphDropArrowLeft", &g_GlyphDropArrowLeft},
    {L"g_GlyphDropArrowRight", &g_GlyphDropArrowRight},
    {L"g_GlyphBarAndArrow", &g_GlyphBarAndArrow},
    {L"g_GlyphBarAndArrowLeft", &g_GlyphBarAndArrowLeft},
    {L"g_GlyphBarAndArrowRight", &g_GlyphBarAndArrowRight},
    {L"g_GlyphChevronsRight", &g_GlyphChevronsRight},
    {L"g_GlyphChevronsDown", &g_GlyphChevronsDown},
    {L"g_GlyphSmallChevronsRight", &g_GlyphSmallChevronsRight},
    {L"g_GlyphSmallChevronsDown", &g_GlyphSmallChevronsDown},
    {L"g_GlyphSubmenuArrow", &g_GlyphSubmenuArrow},
    {L"g_GlyphSplitSubmenuArrow", &g_GlyphSplitSubmenuArrow},
    {L"g_GlyphDoubleChevronUpCopy", &g_GlyphDoubleChevronUpCopy},
    {L"g_GlyphDoubleChevronDownCopy", &g_GlyphDoubleChevronDownCopy},
};

template <std::size_t I>
void DrawTableGlyph(CDC& dc, const RECT& rc) {
  DrawGlyph(*g_GlyphTable[kTable[I].id], dc, rc);
}

template <std::size_t I>
void DrawOtherGlyph(CDC& dc, const RECT& rc) {
  DrawGlyph(*kOthers[I].glyph, dc, rc);
}

const wchar_t kGlyphs[] = L"Glyphs";
// Both sides of a glyph cell, in pixels. A glyph larger than this would be given a box reaching
// outside its cell.
constexpr int kGlyphCell = 20;

// The pack expands to one registrar for each index, and each gets its own instance of the draw
// function, since a plain function pointer cannot carry the row number.
template <std::size_t... I>
std::array<CellRegistrar, sizeof...(I)> RegisterTable(std::index_sequence<I...>) {
  return {CellRegistrar({kGlyphs, kTable[I].name, kGlyphCell, kGlyphCell, &DrawTableGlyph<I>})...};
}

template <std::size_t... I>
std::array<CellRegistrar, sizeof...(I)> RegisterOthers(std::index_sequence<I...>) {
  return {CellRegistrar({kGlyphs, kOthers[I].name, kGlyphCell, kGlyphCell, &DrawOtherGlyph<I>})...};
}

// Loads the box through the current manager and paints it centred.
template <bool Expanded, bool Large>
void TreeBox(CDC& dc, const RECT& rc) {
  CExtCmdIcon icon;
  // The icon has to be loaded before its size is read, because the size depends on the box that
  // the theme supplies.
  g_PaintManagerHolder->LoadTreeBoxIcon(icon, Expanded, Large);
  const CSize size = icon.GetPixelSize();
  // The box is centred by its own size, with any odd pixel left on the right and at the bottom. A
  // box 9 wide in the 16 pixel cell starts 3 pixels in.
  icon.Paint(g_PaintManagerHolder.CurrentManager(), dc.GetSafeHdc(), rc.left + (rc.right - rc.left - size.cx) / 2,
             rc.top + (rc.bottom - rc.top - size.cy) / 2, -1, -1, CExtCmdIcon::StateNormal, 0xFF);
}

const wchar_t kTreeBoxes[] = L"Tree boxes";

// Braced lists run in order, so the cells register in the order listed.
const std::array<CellRegistrar, kGlyphTableSize> kTableCells =
    RegisterTable(std::make_index_sequence<kGlyphTableSize>());
// The array's length and the index sequence both come from kOthers, so they cannot drift apart.
// Objects in one source file are initialised from top to bottom, so these cells register after the
// table's glyphs and before the tree boxes.
const std::array<CellRegistrar, std::size(kOthers)> kOtherCells =
    RegisterOthers(std::make_index_sequence<std::size(kOthers)>());
// The first template argument is Expanded and the second Large, so the four rows cover each
// combination once.
const CellRegistrar kTreeBoxCells[] = {
    CellRegistrar({kTreeBoxes, L"expanded", 16, 16, &TreeBox<true, false>}),
    CellRegistrar({kTreeBoxes, L"collapsed", 16, 16, &TreeBox<false, false>}),
    CellRegistrar({kTreeBoxes, L"expanded, large", 16, 16, &TreeBox<true, true>}),
    CellRegistrar({kTreeBoxes, L"collapsed, large", 16, 16, &TreeBox<false, true>}),
};

}  // namespace
}  // namespace gallery
