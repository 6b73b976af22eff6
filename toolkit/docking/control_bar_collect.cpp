// Enumerating the bars of a frame with a filter.
//
// Filter bits:
//   0x001 fixed-mode bars; 0x002 resizable bars at their minimum size; 0x004 resizable bars above it
//   0x008, 0x010, 0x020, 0x040 bars docked at the top, bottom, left, right; 0x080 floating bars
//   0x100, 0x200 bars that IsVisible says are shown, hidden; 0x400, 0x800 the same by the window
//   0x8000 the first bar whose window holds the point, and stop
//   0x10000 the point in the client area; 0x20000 the point in the caption
//   0x40000..0x4000000 WM_NCHITTEST gives HTLEFT, HTRIGHT, HTTOP, HTBOTTOM, HTTOPLEFT, HTTOPRIGHT,
//   HTBOTTOMLEFT, HTBOTTOMRIGHT, HTNOWHERE; 0x10000000..0x80000000 HTSIZE, HTREDUCE, HTZOOM, HTCLIENT
#include "toolkit/docking/control_bar.h"

namespace {

constexpr DWORD kEveryBar = 0xFFF;
constexpr DWORD kKindBits = 0x007;
constexpr DWORD kFixed = 0x001, kAtMinimum = 0x002, kAboveMinimum = 0x004;
constexpr DWORD kTop = 0x008, kBottom = 0x010, kLeft = 0x020, kRight = 0x040, kSideBits = 0x078;
constexpr DWORD kFloating = 0x080;
constexpr DWORD kShown = 0x100, kHidden = 0x200, kVisibleBits = 0x300;
constexpr DWORD kWindowShown = 0x400, kWindowHidden = 0x800, kWindowVisibleBits = 0xC00;
constexpr DWORD kPointBits = 0xF7FF8000;
constexpr DWORD kFirstAtPoint = 0x8000;
constexpr DWORD kInClient = 0x10000, kInCaption = 0x20000;
constexpr DWORD kHitTestBits = 0xF7FE0000;

struct HitTestBit {
  DWORD bit;
  LRESULT code;
};
constexpr HitTestBit kHitTests[] = {
    {0x40000, HTLEFT},           {0x80000, HTRIGHT},        {0x100000, HTTOP},      {0x200000, HTBOTTOM},
    {0x400000, HTTOPLEFT},       {0x800000, HTTOPRIGHT},    {0x1000000, HTBOTTOMLEFT},
    {0x2000000, HTBOTTOMRIGHT},  {0x4000000, HTNOWHERE},    {0x10000000, HTSIZE},   {0x20000000, HTREDUCE},
    {0x40000000, HTZOOM},        {0x80000000, HTCLIENT},
};

}  // namespace

bool CExtControlBar::AddUniqueBar(BarArray& bars, CExtControlBar* bar) {
  for (INT_PTR i = 0; i < bars.GetSize(); ++i)
    if (bars[i] == bar) return false;
  bars.Add(bar);
  return true;
}

bool CExtControlBar::PassesStateFilter(DWORD filter) const {
  if (IsFixedMode()) {
    if (!(filter & kFixed)) return false;
  } else if (!(filter & (IsBarAtMinimumSize() ? kAtMinimum : kAboveMinimum))) {
    return false;
  }
  if (!(filter & (IsVisible() ? kShown : kHidden))) return false;
  if (!(filter & (::IsWindowVisible(m_hWnd) ? kWindowShown : kWindowHidden))) return false;
  if (IsFloating()) return (filter & kFloating) != 0;
  const DWORD sides = filter & kSideBits;
  if (sides == 0) return false;
  if (sides == kSideBits) return true;
  switch (GetDockBarCtrlId()) {
    case AFX_IDW_DOCKBAR_TOP: return (sides & kTop) != 0;
    case AFX_IDW_DOCKBAR_BOTTOM: return (sides & kBottom) != 0;
    case AFX_IDW_DOCKBAR_LEFT: return (sides & kLeft) != 0;
    case AFX_IDW_DOCKBAR_RIGHT: return (sides & kRight) != 0;
    default: return false;
  }
}

bool CExtControlBar::PassesPointFilter(DWORD filter, POINT point, bool& stop) const {
  // A floating bar is reached through its floating frame.
  HWND hWndTest = m_hWnd;
  if (IsFloating()) {
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->m_hWnd != nullptr) hWndTest = frame->m_hWnd;
  }
  RECT window{};
  ::GetWindowRect(hWndTest, &window);
  if (!::PtInRect(&window, point)) return false;
  if (filter & kFirstAtPoint) {
    stop = true;
    return true;
  }
  if (filter & kInCaption) {
    const CRect caption = GetNcCaptionRect();
    const POINT relative{point.x - window.left, point.y - window.top};
    if (caption.IsRectEmpty() || !caption.PtInRect(relative)) return false;
  }
  if (filter & kInClient) {
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (!client.PtInRect(point)) return false;
  }
  if (filter & kHitTestBits) {
    const LRESULT hit = ::SendMessageW(hWndTest, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    for (const HitTestBit& test : kHitTests)
      if ((filter & test.bit) && hit != test.code) return false;
  }
  return true;
}

void CExtControlBar::CollectFrameBars(CExtControlBar* exclude, CFrameWnd* frame, BarArray& bars, DWORD filter,
                                      POINT point) {
  bars.RemoveAll();
  if (!(filter & kKindBits) || !(filter & kVisibleBits) || !(filter & kWindowVisibleBits)) return;
  HWND hWndExclude = exclude != nullptr ? exclude->m_hWnd : nullptr;
  for (INT_PTR i = 0; i < g_arrAllControlBars.GetSize(); ++i) {
    CExtControlBar* bar = g_arrAllControlBars[i];
    if (bar == nullptr || bar->m_hWnd == nullptr || !::IsWindow(bar->m_hWnd)) continue;
    if (bar == exclude) continue;
    if (hWndExclude != nullptr && ::IsChild(hWndExclude, bar->m_hWnd)) continue;
    if (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || bar->IsHosted()) continue;
    if (bar->GetDockSiteFrame() != frame) continue;
    if (filter == kEveryBar) {
      bars.Add(bar);
      continue;
    }
    if (!bar->PassesStateFilter(filter)) continue;
    if (filter & kPointBits) {
      bool stop = false;
      if (!bar->PassesPointFilter(filter, point, stop)) continue;
      if (stop) {
        AddUniqueBar(bars, bar);
        return;
      }
    }
    AddUniqueBar(bars, bar);
  }
}

void CExtControlBar::CollectSiblingBars(bool excludeSelf, BarArray& bars, DWORD filter, POINT point) {
  CollectFrameBars(excludeSelf ? this : nullptr, GetDockSiteFrame(), bars, filter, point);
}
