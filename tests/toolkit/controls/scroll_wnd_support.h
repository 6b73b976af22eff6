// Scrollable windows for the tests: a content of a set size with set steps that paints a
// coordinate grid, a host window for them, an item window that brings its own skinned bars
// and shows a grid of cells (item data exist only in tests), and a content child to scroll.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "framework/afxwin.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_container.h"
#include "toolkit/controls/scroll_item_wnd.h"
#include "toolkit/controls/scroll_wnd.h"

namespace swtest {

// The colour the grid content has at a content point: x and y in the red and green channels,
// their high bits in blue, so every pixel of a 4096 x 4096 content differs.
inline COLORREF GridColor(int x, int y) {
  return RGB(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) << 4 | ((y >> 8) & 0x0F));
}

// The item style of a scrolling strategy in each direction: bits 0-1 horizontal, 2-3 vertical.
inline DWORD Strategies(DWORD horizontal, DWORD vertical) { return horizontal | vertical << 2; }
// One direction's strategy in an item style.
inline DWORD StrategyIn(DWORD style, bool horizontal) { return (horizontal ? style : style >> 2) & 0x3; }

// A top-level window to hold the windows under test.
class Host : public CWnd {
 public:
  bool Make(int width, int height, bool visible = true, const wchar_t* title = L"scroll window test") {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
    RECT rc{0, 0, width, height};
    ::AdjustWindowRectEx(&rc, style, FALSE, 0);
    return CreateEx(0, cls, title, style, 30, 30, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr) != FALSE;
  }
};

// A scrollable content of a set size and steps; records what it was asked to paint.
class GridWnd : public CExtScrollWnd {
 public:
  CSize content{0, 0};
  CSize line{10, 20};
  CSize page{50, 60};
  int wheelLines = 3;
  bool tracks = true;
  bool grid = true;
  // Thickness and position injected for the arithmetic tables (cx < 0: the window's own).
  CSize thickness{-1, -1};
  bool fixedPosition = false;
  CPoint position{0, 0};

  CSize GetContentSize() override { return content; }
  CSize GetLineStepSize(int) override { return line; }
  CSize GetPageStepSize(int) override { return page; }
  int GetWheelScrollLines(UINT, short, CPoint) override { return wheelLines; }
  bool ScrollsWhileTracking(bool) override { return tracks; }
  CSize GetScrollBarThickness() override {
    return thickness.cx < 0 ? CExtScrollWnd::GetScrollBarThickness() : thickness;
  }
  CPoint GetScrollPosition() override { return fixedPosition ? position : CExtScrollWnd::GetScrollPosition(); }
  void PaintContent(CDC& dc) override {
    if (!grid) return;
    // Content coordinates: the origin is already moved by the scroll position.
    const CPoint offset = GetPaintOffset();
    CRect client;
    GetClientRect(&client);
    for (int y = client.top; y < client.bottom; ++y)
      for (int x = client.left; x < client.right; ++x) dc.SetPixelV(x + offset.x, y + offset.y, GridColor(x + offset.x, y + offset.y));
  }
  bool Make(CWnd& parent, const RECT& rect, DWORD style = WS_HSCROLL | WS_VSCROLL) {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), nullptr);
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | style, rect, &parent, 100) != FALSE;
  }
};

// The same content with two skinned bars laid out inside it, vertical first.
class SkinnedGridWnd : public GridWnd {
 public:
  CExtScrollBar barH, barV;
  CScrollBar* GetScrollBarCtrl(int nBar) const override {
    auto* self = const_cast<SkinnedGridWnd*>(this);
    if (nBar == SB_HORZ && barH.m_hWnd) return &self->barH;
    if (nBar == SB_VERT && barV.m_hWnd) return &self->barV;
    return nullptr;
  }
  bool MakeSkinned(CWnd& parent, const RECT& rect) {
    if (!Make(parent, rect, 0)) return false;
    barH.m_nOrientation = 1;
    barV.m_nOrientation = 3;
    if (!barV.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, CRect(0, 0, 0, 0), this, 1)) return false;
    if (!barH.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ, CRect(0, 0, 0, 0), this, 2)) return false;
    CRect view;
    LayoutScrollBars(view, true, nullptr);
    UpdateScrollBars();
    return true;
  }
  // Made with a content larger than the window, so both bars and the corner show.
  bool MakeScrolled(CWnd& parent, const RECT& rect, CSize size = CSize(1000, 1000)) {
    if (!MakeSkinned(parent, rect)) return false;
    content = size;
    UpdateScrollBars();
    return true;
  }
};

// A plain child in the window colour that clips its siblings (as a child under bars must).
inline bool MakeChild(CWnd& child, CWnd& parent, const RECT& rect, UINT id = 20) {
  return child.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"",
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, &parent, id) != FALSE;
}

// An item window over test data: rows x columns cells of a set size; each cell paints its own
// colour and text. Virtual directions report their ends from `atBegin`/`atEnd`.
class GridItemWnd : public CExtScrollItemWnd {
 public:
  CSize items{20, 100};  // columns, rows (content in items for item directions)
  CSize pixels{0, 0};    // content in pixels for pixel directions
  CSize item{60, 20};
  bool atBegin[2] = {true, true};  // horizontal, vertical
  bool atEnd[2] = {false, false};
  bool veto = false;
  std::vector<ScrollState_t> reported;
  int cellsPainted = 0;
  bool skinned = true;
  CExtScrollBar barH, barV;

  CScrollBar* GetScrollBarCtrl(int nBar) const override {
    if (!skinned) return nullptr;
    auto* self = const_cast<GridItemWnd*>(this);
    if (nBar == SB_HORZ && barH.m_hWnd) return &self->barH;
    if (nBar == SB_VERT && barV.m_hWnd) return &self->barV;
    return nullptr;
  }
  CSize GetContentSize() override {
    CSize c = CExtScrollItemWnd::GetContentSize();
    const DWORD s = GetItemScrollStyle();
    if (StrategyIn(s, true) == ISM_ITEM) c.cx = items.cx;
    if (StrategyIn(s, false) == ISM_ITEM) c.cy = items.cy;
    if (StrategyIn(s, true) == ISM_PIXEL) c.cx = pixels.cx;
    if (StrategyIn(s, false) == ISM_PIXEL) c.cy = pixels.cy;
    return c;
  }
  CSize GetItemSize() override { return item; }
  bool IsVirtualRangeAtBegin(bool h) override {
    return StrategyOf(h) == ISM_VIRTUAL ? atBegin[h ? 0 : 1] : CExtScrollItemWnd::IsVirtualRangeAtBegin(h);
  }
  bool IsVirtualRangeAtEnd(bool h) override {
    return StrategyOf(h) == ISM_VIRTUAL ? atEnd[h ? 0 : 1] : CExtScrollItemWnd::IsVirtualRangeAtEnd(h);
  }
  int GetColumnExtent(LONG, int* before, int* after) override {
    if (before) *before = 0;
    if (after) *after = 1;
    return item.cx;
  }
  int GetRowExtent(LONG, int* before, int* after) override {
    if (before) *before = 0;
    if (after) *after = 1;
    return item.cy;
  }
  bool OnItemScrollRangeChanged(const ScrollState_t& next, const ScrollState_t&) override {
    reported.push_back(next);
    return !veto;
  }
  bool PaintItemCell(CDC& dc, LPARAM, LONG, LONG row, LONG, LONG column, const RECT&, const RECT& cell, const RECT&,
                     bool&, bool&, LPARAM, LPARAM) override {
    ++cellsPainted;
    dc.FillSolidRect(&cell, RGB(230 - (column % 4) * 20, 240 - (row % 5) * 15, 255));
    wchar_t text[32];
    ::swprintf(text, 32, L"%ld,%ld", static_cast<long>(row), static_cast<long>(column));
    RECT rc = cell;
    dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    return false;
  }
  DWORD StrategyOf(bool h) const { return StrategyIn(GetItemScrollStyle(), h); }

  bool Make(CWnd& parent, const RECT& rect, DWORD itemStyle) {
    if (!CreateItemWindow(&parent, rect, 200, itemStyle, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN)) return false;
    if (skinned) {
      barH.m_nOrientation = 1;
      barV.m_nOrientation = 3;
      if (!barV.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, CRect(0, 0, 0, 0), this, 1)) return false;
      if (!barH.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_HORZ, CRect(0, 0, 0, 0), this, 2)) return false;
      UpdateScrollBars();
    }
    return true;
  }
};

inline SCROLLINFO InfoOf(HWND wnd, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  ::GetScrollInfo(wnd, bar, &info);
  return info;
}

inline std::wstring ClassNameOf(HWND wnd) {
  wchar_t name[128] = {};
  ::GetClassNameW(wnd, name, 128);
  return name;
}

}  // namespace swtest

// Readable failures for the geometry types.
inline void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const CSize& s, std::ostream* os) { *os << s.cx << " x " << s.cy; }
