// Cells of tool-bar pieces (bars assembled from their row backgrounds with the chevron at the
// far end, chevrons in every state, the shade of a button whose menu is open) and of a header
// row, drawn through the current theme.
#include "bar_sources.h"
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

constexpr int kChevronLength = 11;  // the chevron's own length along the bar

CExtPaintManager& Pm() { return *g_PaintManagerHolder.CurrentManager(); }

// A tool bar docked in a frame whose client area is the cell, with the chevron at its far end.
struct DockedBar {
  DockedBar(const RECT& rc, bool horizontal) {
    bar.client = rc;
    bar.dockedVertically = !horizontal;
    chevron.bar = &bar;
  }
  // The chevron's place: at the far end, the bar's round corner kept free before it.
  RECT ChevronRect(bool horizontal) {
    const SIZE corner = Pm().MeasureToolbarRoundCorner();
    RECT rc = bar.client;
    if (horizontal) rc.left = rc.right - kChevronLength - corner.cx;
    else rc.top = rc.bottom - kChevronLength - corner.cy;
    return rc;
  }
  pmtest::CExtToolControlBar bar;
  pmtest::CExtBarContentExpandButton chevron;
};

template <bool Horizontal, bool Hover, bool Pushed, bool Enabled, bool Hidden>
void Chevron(CDC& dc, const RECT& rc) {
  DockedBar scene(rc, Horizontal);
  dc.FillSolidRect(&rc, Pm().LookupColor(1000, nullptr, 0));
  Pm().DrawToolbarChevron(dc, scene.ChevronRect(Horizontal), Horizontal, !Hidden, Enabled, Pushed, Hover,
                          &scene.chevron, 0, false);
}

// A docked bar: its face, one row background and the chevron.
template <bool Horizontal>
void Bar(CDC& dc, const RECT& rc) {
  DockedBar scene(rc, Horizontal);
  dc.FillSolidRect(&rc, Pm().LookupColor(1000, nullptr, 0));
  Pm().DrawToolbarBackgroundPart(dc, &scene.bar, 0, rc);
  Pm().DrawToolbarChevron(dc, scene.ChevronRect(Horizontal), Horizontal, false, true, false, false, &scene.chevron, 0,
                          false);
}

// A floating bar of two rows, each with its own background, the theme's gap between them.
void FloatingTwoRows(CDC& dc, const RECT& rc) {
  pmtest::CExtToolControlBar bar;
  bar.floating = true;
  dc.FillSolidRect(&rc, Pm().LookupColor(1000, nullptr, 0));
  const int gap = Pm().MeasureToolbarLayoutGap(&bar);
  const int rowHeight = (rc.bottom - rc.top - gap) / 2;
  const RECT first{rc.left, rc.top, rc.right, rc.top + rowHeight};
  const RECT second{rc.left, first.bottom + gap, rc.right, first.bottom + gap + rowHeight};
  Pm().DrawToolbarBackgroundPart(dc, &bar, 3, first);
  Pm().DrawToolbarBackgroundPart(dc, &bar, 7, second);
}

// The open-button shade of a 23 x 22 button at the top of the cell; kind 0 a tool bar, 1 a
// vertically docked tool bar, 2 the menu bar.
template <int Kind>
void OpenButton(CDC& dc, const RECT& rc) {
  pmtest::CExtToolControlBar toolBar;
  pmtest::CExtMenuControlBar menuBar;
  toolBar.dockedVertically = Kind == 1;
  pmtest::CExtBarButton button;
  button.bar = Kind == 2 ? static_cast<CObject*>(&menuBar) : &toolBar;
  button.rect = RECT{rc.left + 4, rc.top + 2, rc.left + 27, rc.top + 24};
  dc.FillSolidRect(&rc, Pm().LookupColor(1000, nullptr, 0));
  Pm().DrawToolbarHighColorShade(dc, &button, 0);
}

// A header row: the background and three captions (sorted up and hot, pressed with a button
// part, idle with a long text).
void HeaderRow(CDC& dc, const RECT& rc) {
  CExtPaintManager::HeaderBackgroundPaintRequest face;
  face.m_dc = &dc;
  face.m_rc = rc;
  Pm().DrawFaceRect(face);
  const int width = 64;
  for (int i = 0; i < 3; ++i) {
    CExtPaintManager::HeaderItemPaintRequest item;
    item.m_dc = &dc;
    item.m_rcItem = RECT{rc.left + i * width, rc.top, rc.left + (i + 1) * width, rc.bottom};
    item.m_rcText = RECT{item.m_rcItem.left + 4, rc.top, item.m_rcItem.right - 16, rc.bottom};
    item.m_rcSortArrow = RECT{item.m_rcItem.right - 16, rc.top, item.m_rcItem.right - 4, rc.bottom};
    item.m_text = i == 0 ? L"Hand" : i == 1 ? L"Equity" : L"A long column name";
    if (i == 0) {
      item.m_showSortArrow = item.m_sortArrowUp = item.m_hover = true;
    } else if (i == 1) {
      item.m_rcButton = RECT{item.m_rcItem.right - 14, rc.top, item.m_rcItem.right, rc.bottom};
      item.m_rcSortArrow = RECT{item.m_rcButton.left - 14, rc.top, item.m_rcButton.left, rc.bottom};
      item.m_rcText.right = item.m_rcSortArrow.left;
      item.m_showSortArrow = true;
      item.m_pressed = true;
    }
    Pm().DrawHeaderItem(item);
  }
}

const wchar_t kBars[] = L"Tool bars";
const wchar_t kChevrons[] = L"Chevrons";
const wchar_t kHeaders[] = L"Header items";

const CellRegistrar kCells[] = {
    CellRegistrar({kBars, L"docked bar", 120, 24, &Bar<true>}),
    CellRegistrar({kBars, L"docked bar, vertical", 24, 90, &Bar<false>}),
    CellRegistrar({kBars, L"floating, two rows", 120, 54, &FloatingTwoRows}),
    CellRegistrar({kBars, L"open button", 32, 48, &OpenButton<0>}),
    CellRegistrar({kBars, L"open button, vertical bar", 32, 48, &OpenButton<1>}),
    CellRegistrar({kBars, L"open menu-bar title", 32, 48, &OpenButton<2>}),
    CellRegistrar({kChevrons, L"idle", 40, 24, &Chevron<true, false, false, true, true>}),
    CellRegistrar({kChevrons, L"hot", 40, 24, &Chevron<true, true, false, true, true>}),
    CellRegistrar({kChevrons, L"pushed", 40, 24, &Chevron<true, false, true, true, true>}),
    CellRegistrar({kChevrons, L"nothing hidden", 40, 24, &Chevron<true, false, false, true, false>}),
    CellRegistrar({kChevrons, L"disabled", 40, 24, &Chevron<true, false, false, false, true>}),
    CellRegistrar({kChevrons, L"vertical", 24, 40, &Chevron<false, false, false, true, true>}),
    CellRegistrar({kChevrons, L"vertical, hot", 24, 40, &Chevron<false, true, false, true, true>}),
    CellRegistrar({kChevrons, L"vertical, pushed", 24, 40, &Chevron<false, false, true, true, true>}),
    CellRegistrar({kChevrons, L"vertical, nothing hidden", 24, 40, &Chevron<false, false, false, true, false>}),
    CellRegistrar({kHeaders, L"header row", 200, 20, &HeaderRow}),
};

}  // namespace
}  // namespace gallery
