// The scroll bar in the framework's layout pass: it docks itself to one edge of the remaining
// rectangle, keeps the corner next to its neighbour free when asked, and places the windows
// attached at its ends.
#include "framework/wndlayout.h"
#include "toolkit/controls/scroll_bar.h"

namespace {

struct Attached {
  HWND wnd = nullptr;
  bool exists = false;
  bool visible = false;
  bool hideFlag = false;
  bool room = false;
  SIZE size{};
  RECT rect{};
};

Attached LookAt(HWND wnd, bool hideFlag) {
  Attached a;
  a.wnd = wnd;
  a.hideFlag = hideFlag;
  a.exists = wnd != nullptr && ::IsWindow(wnd);
  if (!a.exists) return a;
  a.visible = ::IsWindowVisible(wnd) != FALSE;
  if (!hideFlag) {
    RECT rc{};
    ::GetWindowRect(wnd, &rc);
    a.size = SIZE{rc.right - rc.left, rc.bottom - rc.top};
  }
  return a;
}

bool Placeable(const Attached& a) { return a.exists && !a.hideFlag; }

RECT Transposed(const RECT& r) { return RECT{r.top, r.left, r.bottom, r.right}; }

// Places the attached windows along a bar laid out horizontally (a vertical bar comes
// transposed): the end window at the far end, then the start window at the near end, each
// taking the bar's thickness and room from the bar only where the bar keeps `minLength`.
void PlaceAttached(RECT& bar, Attached& start, Attached& end, int minLength, bool transposed) {
  auto sizeOf = [&](const Attached& a) { return transposed ? SIZE{a.size.cy, a.size.cx} : a.size; };
  const int thickness = bar.bottom - bar.top;
  if (Placeable(end)) {
    const SIZE size = sizeOf(end);
    end.rect = RECT{bar.right - size.cx, bar.top, bar.right, bar.top + size.cy};
    if (bar.left + minLength < end.rect.left) {
      bar.right -= size.cx;
      end.rect.bottom = end.rect.top + thickness;
      end.room = true;
    }
  }
  if (Placeable(start)) {
    const SIZE size = sizeOf(start);
    start.rect = RECT{bar.left, bar.top, bar.left + size.cx, bar.top + size.cy};
    if (start.rect.right < bar.right - minLength) {
      bar.left += size.cx;
      start.rect.bottom = start.rect.top + thickness;
      start.room = true;
    }
  }
  if (!transposed) return;
  end.rect = Transposed(end.rect);
  start.rect = Transposed(start.rect);
}

void Reposition(HDWP& hdwp, const Attached& a) {
  if (!a.exists || hdwp == nullptr) return;
  if ((a.hideFlag && a.visible) || (!a.hideFlag && !a.room)) {
    hdwp = ::DeferWindowPos(hdwp, a.wnd, nullptr, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW |
                                SWP_NOOWNERZORDER);
    return;
  }
  if (a.hideFlag) return;
  RECT current{};
  ::GetWindowRect(a.wnd, &current);
  ::MapWindowPoints(nullptr, ::GetParent(a.wnd), reinterpret_cast<POINT*>(&current), 2);
  if (::EqualRect(&current, &a.rect) && a.visible) return;
  hdwp = ::DeferWindowPos(hdwp, a.wnd, nullptr, a.rect.left, a.rect.top, a.rect.right - a.rect.left,
                          a.rect.bottom - a.rect.top,
                          SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}

}  // namespace

void CExtScrollBar::OnSizeParent(AFX_SIZEPARENTPARAMS* layout) {
  // Its own visibility: a parent laid out while hidden (a dialog being initialised) keeps the
  // layout once shown.
  if (layout == nullptr || !(m_wBarFlags & SBF_SIZE_PARENT) || !(GetStyle() & WS_VISIBLE)) return;
  Attached start, end;
  if (layout->hDWP != nullptr) {
    start = LookAt(m_hWndAttachedStart, (m_wBarFlags & SBF_HIDE_ATTACHED_START) != 0);
    end = LookAt(m_hWndAttachedEnd, (m_wBarFlags & SBF_HIDE_ATTACHED_END) != 0);
  }
  const int orientation = GetBarOrientation();
  if (orientation < 0 || orientation > 3) return;
  // A vertical bar is laid out on the transposed rectangle: its width is then a height and its
  // top and bottom ends are left and right.
  const bool vertical = orientation >= 2;
  RECT r = vertical ? Transposed(layout->rect) : layout->rect;
  const int thickness = vertical ? m_nMetricVBarWidth : m_nMetricHBarHeight;
  const int corner = vertical ? m_nMetricHBarHeight : m_nMetricVBarWidth;
  RECT bar = r;
  if (orientation == 0 || orientation == 2) {
    bar.bottom = bar.top + thickness;
    r.top += thickness;
  } else {
    bar.top = bar.bottom - thickness;
    r.bottom -= thickness;
  }
  (vertical ? layout->sizeTotal.cx : layout->sizeTotal.cy) += thickness;
  if (m_wBarFlags & SBF_CORNER_START) bar.left += corner;
  if (m_wBarFlags & SBF_CORNER_END) bar.right -= corner;
  // The left-docked bar does not lay its attached windows out.
  if (orientation != 2)
    PlaceAttached(bar, start, end, 2 * ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), vertical);
  layout->rect = vertical ? Transposed(r) : r;
  if (vertical) bar = Transposed(bar);
  if (layout->hDWP == nullptr) return;
  AfxRepositionWindow(layout, m_hWnd, &bar);
  if (orientation == 2) return;
  Reposition(layout->hDWP, end);
  Reposition(layout->hDWP, start);
}

void CExtScrollBar::AdjustCornerWithNeighbour(CExtScrollBar* other) {
  if (other == nullptr || m_hWnd == nullptr || ::GetWindow(m_hWnd, GW_HWNDNEXT) != other->m_hWnd) return;
  m_wBarFlags &= ~(SBF_CORNER_START | SBF_CORNER_END);
  other->m_wBarFlags &= ~(SBF_CORNER_START | SBF_CORNER_END);
  if ((m_wBarFlags & SBF_NO_CORNER) || !(GetStyle() & WS_VISIBLE) || !(other->GetStyle() & WS_VISIBLE)) return;
  const int mine = GetBarOrientation(), theirs = other->GetBarOrientation();
  if (mine < 2) {
    if (theirs == 2) m_wBarFlags |= SBF_CORNER_START;
    else if (theirs == 3) m_wBarFlags |= SBF_CORNER_END;
  } else {
    if (theirs == 0) m_wBarFlags |= SBF_CORNER_START;
    else if (theirs == 1) m_wBarFlags |= SBF_CORNER_END;
  }
}
