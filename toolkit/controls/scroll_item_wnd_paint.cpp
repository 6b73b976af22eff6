// The item-scrolling window's painting framework: the background, then the visible rows (or
// columns) as strips, each strip walking its cells and handing them to PaintItemCell.
#include "toolkit/controls/scroll_item_wnd.h"

// Painting runs from PaintContent to the background and then to PaintItems, which takes rows or
// columns as outer strips and passes each to PaintItemRow or PaintItemColumn. These walk the other
// direction and hand the cells that overlap the view to PaintItemCell. Strips and cells are placed
// by adding up extents from the view's top left corner, so the visible item range alone decides
// what comes first. The base extents are 0 and a zero extent is passed over, so no cell is painted
// until a derived class overrides them.
int CExtScrollItemWnd::GetColumnExtent(LONG /*index*/, int* spaceBefore, int* spaceAfter) {
  if (spaceBefore) *spaceBefore = 0;
  if (spaceAfter) *spaceAfter = 0;
  return 0;
}

// The two spaces are part of the extent, not added to it. An extent of 20 with 2 before and 3
// after leaves 15 for the cell.
int CExtScrollItemWnd::GetRowExtent(LONG /*index*/, int* spaceBefore, int* spaceAfter) {
  if (spaceBefore) *spaceBefore = 0;
  if (spaceAfter) *spaceAfter = 0;
  return 0;
}

bool CExtScrollItemWnd::SkipColumnPainting(LONG /*index*/, LPARAM /*extra*/) { return false; }
bool CExtScrollItemWnd::SkipRowPainting(LONG /*index*/, LPARAM /*extra*/) { return false; }

// The callers here ignore the result. An override ends its strip through stopStrip, or all further
// painting through stopAll.
bool CExtScrollItemWnd::PaintItemCell(CDC& /*dc*/, LPARAM /*extra*/, LONG /*rowCount*/, LONG /*rowIndex*/,
                                      LONG /*columnCount*/, LONG /*columnIndex*/, const RECT& /*strip*/,
                                      const RECT& /*cell*/, const RECT& /*range*/, bool& /*stopStrip*/,
                                      bool& /*stopAll*/, LPARAM /*extra1*/, LPARAM /*extra2*/) {
  return false;
}

void CExtScrollItemWnd::PaintContent(CDC& dc) {
  const bool focus = HasFocusWithin();
  PaintItemBackground(dc, focus);
  PaintItems(dc, focus);
}

void CExtScrollItemWnd::PaintItemBackground(CDC& dc, bool /*focus*/) {
  CRect client;
  GetClientRect(&client);
  if (!dc.RectVisible(&client)) return;
  const CRect view = GetViewRect();
  // The whole client area is filled first and the view painted over it, so this must stay ahead of
  // the second fill.
  if (view != client) dc.FillSolidRect(&client, GetItemSysColor(COLOR_BTNFACE));
  if (!view.IsRectEmpty() && dc.RectVisible(&view))
    dc.FillSolidRect(&view, GetItemSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
}

void CExtScrollItemWnd::PaintItems(CDC& dc, bool focus) {
  const CRect view = GetViewRect();
  if (view.IsRectEmpty() || !dc.RectVisible(&view)) return;
  const CRect range = GetVisibleItemRange();
  // Right and bottom are the last indexes themselves, so a single column has right equal to left.
  // An emptiness test on the rectangle would wrongly reject it.
  if (range.right < range.left || range.bottom < range.top) return;
  const CSize item = GetItemSize();
  if (item.cx <= 0 || item.cy <= 0) return;
  const bool itemH = Strategy(true) >= ISM_ITEM, itemV = Strategy(false) >= ISM_ITEM;
  if (!itemH && !itemV) return;
  bool columnsOuter = (m_dwItemStyle & IS_COLUMNS_OUTER) != 0;
  // The outer direction must count items, so a choice that does not falls back to the other one.
  // The return above ensures that at least one does.
  if (columnsOuter && !itemH) columnsOuter = false;
  if (!columnsOuter && !itemV) columnsOuter = true;

  // RestoreDC takes back the clip, the colours and the font, which is why the old font is not
  // kept.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(&view);
  dc.SetTextColor(GetItemSysColor(COLOR_BTNTEXT));
  dc.SetBkMode(TRANSPARENT);
  if (HFONT font = GetItemFont()) ::SelectObject(dc.GetSafeHdc(), font);
  const LPARAM extra = focus ? 1 : 0;
  bool stop = false;
  LONG count = 0;
  if (!columnsOuter) {
    int edge = view.top;
    for (LONG row = range.top; row <= range.bottom && !stop; ++row, ++count) {
      int before = 0, after = 0;
      const int extent = GetRowExtent(row, &before, &after);
      // The loop still advances count here, so count stays equal to row - range.top.
      if (extent == 0) continue;
      const CRect strip(view.left, edge, view.right, edge + extent);
      const CRect inner(strip.left, strip.top + before, strip.right, strip.bottom - after);
      PaintItemRow(dc, extra, strip, inner, count, row, range, stop, 0, 0);
      edge = strip.bottom;
    }
  } else {
    int edge = view.left;
    for (LONG column = range.left; column <= range.right && !stop; ++column, ++count) {
      int before = 0, after = 0;
      const int extent = GetColumnExtent(column, &before, &after);
      if (extent == 0) continue;
      const CRect strip(edge, view.top, edge + extent, view.bottom);
      const CRect inner(strip.left + before, strip.top, strip.right - after, strip.bottom);
      PaintItemColumn(dc, extra, strip, inner, count, column, range, stop, 0, 0);
      edge = strip.right;
    }
  }
  dc.RestoreDC(saved);
}

bool CExtScrollItemWnd::PaintItemRow(CDC& dc, LPARAM extra, const RECT& row, const RECT& inner, LONG rowCount,
                                     LONG rowIndex, const RECT& range, bool& stop, LPARAM extra1, LPARAM extra2) {
  // Asked before the visibility test, so even a row outside the clip can end the painting.
  if (SkipRowPainting(rowIndex, extra)) {
    stop = true;
    return false;
  }
  if (::IsRectEmpty(&row) || !dc.RectVisible(&row)) return false;
  const CRect view = GetViewRect();
  int edge = row.left;
  LONG count = 0;
  for (LONG column = range.left; column <= range.right; ++column, ++count) {
    int before = 0, after = 0;
    const int extent = GetColumnExtent(column, &before, &after);
    const CRect cell(edge + before, inner.top, edge + extent - after, inner.bottom);
    // The edge moves on before the tests below, so a column that is not painted still takes up its
    // room.
    edge += extent;
    if (extent == 0 || cell.right <= view.left || cell.left >= view.right) continue;
    bool stopStrip = false;
    PaintItemCell(dc, extra, rowCount, rowIndex, count, column, row, cell, range, stopStrip, stop, extra1, extra2);
    if (stopStrip || stop) break;
  }
  return false;
}

bool CExtScrollItemWnd::PaintItemColumn(CDC& dc, LPARAM extra, const RECT& column, const RECT& inner,
                                        LONG columnCount, LONG columnIndex, const RECT& range, bool& stop,
                                        LPARAM extra1, LPARAM extra2) {
  if (SkipColumnPainting(columnIndex, extra)) {
    stop = true;
    return false;
  }
  if (::IsRectEmpty(&column) || !dc.RectVisible(&column)) return false;
  const CRect view = GetViewRect();
  int edge = column.top;
  LONG count = 0;
  for (LONG row = range.top; row <= range.bottom; ++row, ++count) {
    int before = 0, after = 0;
    const int extent = GetRowExtent(row, &before, &after);
    const CRect cell(inner.left, edge + before, inner.right, edge + extent - after);
    edge += extent;
    if (extent == 0 || cell.bottom <= view.top || cell.top >= view.bottom) continue;
    bool stopStrip = false;
    // The row pair comes before the column pair here too, so a cell override need not know which
    // direction is outer.
    PaintItemCell(dc, extra, count, row, columnCount, columnIndex, column, cell, range, stopStrip, stop, extra1,
                  extra2);
    if (stopStrip || stop) break;
  }
  return false;
}
