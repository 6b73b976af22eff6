// The scrollable window's geometry: laying the bars out, what bars the content needs, keeping
// the bars' ranges and pages in step, and moving or invalidating the content.
#include <algorithm>

#include "framework/barstyles.h"
#include "framework/wndlayout.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_wnd.h"

// Works in two passes over the same area: the first moves the bars and runs only for a layout, the
// second queries what they leave over. Because the query moves nothing, GetViewRect can call this
// at any time.
CRect CExtScrollWnd::LayoutScrollBars(CRect& view, bool layout, const RECT* client) {
  CRect area;
  if (client != nullptr) area = *client;
  else GetClientRect(&area);
  if (layout) {
    CExtScrollBar *h = nullptr, *v = nullptr;
    // The two bars settle their shared corner before the pass below places them.
    if (SkinnedBarPair(h, v)) {
      h->AdjustCornerWithNeighbour(v);
      v->AdjustCornerWithNeighbour(h);
    }
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposDefault, nullptr, &area, TRUE);
  }
  view.SetRectEmpty();
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &view, &area, TRUE);
  return view;
}

CRect CExtScrollWnd::GetViewRect() {
  CRect client, view;
  GetClientRect(&client);
  return LayoutScrollBars(view, false, &client);
}

// Finds which bars are needed when each bar may take room from the other direction. With a client
// of 100 x 100, content of 95 x 150 and bars 17 thick, range starts as (-5, 50). The vertical bar
// raises range.cx to 12, so a horizontal bar is needed too, and its height raises range.cy to 67.
// Content that fits exactly needs no bar.
void CExtScrollWnd::ComputeScrollBarNeeds(int cx, int cy, bool needs[2], CSize& range, CPoint& move,
                                          bool insideClient) {
  const CSize t = GetScrollBarThickness();
  const CSize c = GetContentSize();
  range = CSize(c.cx - cx, c.cy - cy);
  move = GetScrollPosition();
  needs[0] = range.cx > 0;
  if (!needs[0]) move.x = 0;
  else if (insideClient) range.cy += t.cy;  // the horizontal bar takes height
  bool cutX = true;
  needs[1] = range.cy > 0;
  if (needs[1]) {
    if (insideClient) range.cx += t.cx;  // the vertical bar takes width
    if (!needs[0]) {
      if (range.cx >= 1) {
        needs[0] = true;
        range.cy += t.cy;
      } else {
        cutX = false;
      }
    }
  } else {
    move.y = 0;
  }
  // A position beyond the new range is pulled back, as after the window has grown: 80 with a range
  // of 67 becomes 67.
  if (cutX && range.cx > 0) move.x = std::min<int>(move.x, range.cx);
  if (range.cy > 0) move.y = std::min<int>(move.y, range.cy);
}

bool CExtScrollWnd::MeasureForBars(CSize& client, CSize& thickness, bool& insideClient) {
  insideClient = true;
  RECT parentRect{};
  HWND parent = ::GetParent(m_hWnd);
  // A nonzero answer means the parent has filled in the rectangle; the bars then take nothing from
  // it, which is what insideClient false tells ComputeScrollBarNeeds.
  if (parent != nullptr && ::SendMessageW(parent, WM_RECALCPARENT, 0, reinterpret_cast<LPARAM>(&parentRect)) != 0) {
    client = CSize(parentRect.right - parentRect.left, parentRect.bottom - parentRect.top);
    thickness = GetScrollBarThickness();
    insideClient = false;
    return true;
  }
  if (GetClientSizeWithBars(client, thickness)) return true;
  if (!GetViewRect().IsRectEmpty()) {
    EnableScrollBars(SB_BOTH, false);
    CRect view;
    LayoutScrollBars(view, true, nullptr);
  }
  return false;
}

// Measures, decides on the bars, scrolls to a valid position, then sets ranges and pages and lays
// the bars out again.
void CExtScrollWnd::UpdateScrollBars() {
  // Without a window the layout pass would run over the desktop's top-level windows.
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  // Showing or hiding a bar can resize the client area and so lead back here through WM_SIZE. One
  // nested run is let through and a third returns at once, which ends the recursion.
  UpdateDepth depth(*this);
  if (!depth.entered) return;
  CSize client, thickness;
  bool insideClient = true;
  if (!MeasureForBars(client, thickness, insideClient)) return;
  bool needs[2] = {false, false};
  CSize range;
  CPoint move;
  ComputeScrollBarNeeds(client.cx, client.cy, needs, range, move, insideClient);
  if (needs[0]) client.cy -= thickness.cy;
  if (needs[1]) client.cx -= thickness.cx;
  // The content moves before the ranges change. A bar given a smaller range cuts its position by
  // itself, and the content would then not follow.
  ScrollToPosition(move.x, move.y);
  const CSize content = GetContentSize();
  auto apply = [&](int bar, bool needed, int contentLength, int clientLength, int rangeLength) {
    EnableScrollBars(bar, needed);
    if (!needed) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    // The last position a bar reaches is nMax - nPage + 1. Content of 150 in a client of 83 gives
    // 149 - 83 + 1 = 67, the same as rangeLength, which the fallback below uses because it sets no
    // page.
    info.nMax = contentLength - 1;
    // nPage is unsigned, so a client smaller than the bars would otherwise turn into a huge page.
    info.nPage = static_cast<UINT>(std::max(clientLength, 0));
    if (!SetBarScrollInfo(bar, info, true)) SetBarScrollRange(bar, 0, rangeLength, true);
  };
  apply(SB_HORZ, needs[0], content.cx, client.cx, range.cx);
  apply(SB_VERT, needs[1], content.cy, client.cy, range.cy);
  CRect view;
  LayoutScrollBars(view, true, nullptr);
}

// Unlike ScrollByOffset this has no early return: ScrollContent runs even when the position stays
// the same, so its invalidation still takes place.
void CExtScrollWnd::ScrollToPosition(int x, int y) {
  const CPoint old = GetScrollPosition();
  // Positions are cut to the bars' limits before they are set, so the content moves by what
  // the bars show.
  x = std::clamp(x, 0, GetBarScrollLimit(SB_HORZ));
  y = std::clamp(y, 0, GetBarScrollLimit(SB_VERT));
  SetBarScrollPos(SB_HORZ, x, true);
  SetBarScrollPos(SB_VERT, y, true);
  const CRect view = GetViewRect();
  ScrollContent(old.x - x, old.y - y, &view, &view);
}

// dx and dy are the shift of the content, not of the position. By default SWF_SCROLL_WINDOW is off
// and SWF_INVALIDATE_ON_SCROLL on, so no pixels are moved and the content is repainted instead.
void CExtScrollWnd::ScrollContent(int dx, int dy, const RECT* scroll, const RECT* clip) {
  if (m_hWnd == nullptr) return;
  if (m_nSwFlags & SWF_SCROLL_WINDOW) {
    CRect view;
    if (scroll == nullptr || clip == nullptr) view = GetViewRect();
    ScrollWindow(dx, dy, scroll != nullptr ? scroll : &view, clip != nullptr ? clip : &view);
  }
  if (m_nSwFlags & SWF_INVALIDATE_ON_SCROLL) InvalidateContent((m_nSwFlags & SWF_ERASE_ON_SCROLL) != 0);
  if (m_nSwFlags & SWF_UPDATE_ON_SCROLL) UpdateContent();
}

void CExtScrollWnd::EnsureClientPointVisible(int x, int y) {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  const bool horizontal = IsScrollBarAvailable(true), vertical = IsScrollBarAvailable(false);
  if (!horizontal && !vertical) return;
  CRect client;
  GetClientRect(&client);
  const CSize content = GetContentSize();
  const CPoint pos = GetScrollPosition();
  CPoint next = pos;
  // Moves the position by just the distance the point lies outside: with a length of 100 and a
  // position of 20, a coordinate of 130 gives 50 and one of -15 gives 5. The content size is only
  // a loose upper bound; ScrollToPosition cuts to the bar's real limit.
  auto bring = [](int coordinate, int length, int position, int limit) {
    long long p = position;
    if (coordinate < 0) p += coordinate;
    else if (coordinate > length) p += coordinate - length;
    return static_cast<int>(std::clamp<long long>(p, 0, std::max(limit, 0)));
  };
  if (horizontal) next.x = bring(x, client.Width(), pos.x, content.cx);
  if (vertical) next.y = bring(y, client.Height(), pos.y, content.cy);
  if (next != pos) ScrollToPosition(next.x, next.y);
}

// Leaves the visible serving controls out of the invalid region so that they are not repainted
// with each scroll. If a region cannot be built, or no such control is visible, the whole client
// area is invalidated.
void CExtScrollWnd::InvalidateContent(bool erase) {
  if (m_hWnd == nullptr || !IsWindowVisible()) return;
  CRect client;
  GetClientRect(&client);
  CRgn region;
  bool built = false;
  for (int bar : {SB_HORZ, SB_VERT}) {
    CScrollBar* control = ServingControl(bar);
    if (control == nullptr || !control->IsWindowVisible()) continue;
    if (!built) {
      if (!region.CreateRectRgnIndirect(&client)) break;
      built = true;
    }
    CRect rc;
    control->GetWindowRect(&rc);
    ScreenToClient(&rc);
    CRgn cut;
    if (!cut.CreateRectRgnIndirect(&rc) || region.CombineRgn(&region, &cut, RGN_DIFF) == ERROR) {
      built = false;
      break;
    }
  }
  if (built) InvalidateRgn(&region, erase ? TRUE : FALSE);
  else Invalidate(erase ? TRUE : FALSE);
}

void CExtScrollWnd::UpdateContent() {
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) UpdateWindow();
}

void CExtScrollWnd::RefreshAfterResize() {
  // The invalidate and erase bits for resizing are in m_nSwFlags2, but the update bit below is in
  // m_nSwFlags.
  if (m_nSwFlags2 & SWF2_INVALIDATE_ON_RESIZE) InvalidateContent((m_nSwFlags2 & SWF2_ERASE_ON_RESIZE) != 0);
  if (m_nSwFlags & SWF_UPDATE_ON_RESIZE) UpdateContent();
}
