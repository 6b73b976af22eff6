#include "controls/window_placement.h"

namespace {

// Shifts [low, high) into [min, max); one too long starts at min.
void ClampInto(LONG& low, LONG& high, LONG min, LONG max) {
  const LONG size = high - low;
  if (high > max) low = max - size;
  if (low < min) low = min;
  high = low + size;
}

// Shifts [low, high) the least that puts it inside [min, max); one longer than that is centred
// on it, so that it covers the range and sticks out evenly on both sides.
void ShiftInto(LONG& low, LONG& high, LONG min, LONG max) {
  const LONG size = high - low;
  if (size <= max - min) {
    ClampInto(low, high, min, max);
    return;
  }
  low = (min + max) / 2 - size / 2;
  high = low + size;
}

}  // namespace

CPoint ClampToWorkArea(CPoint point, CSize size, const CRect& workArea) {
  // The work area's right and bottom are exclusive: a window of width w fits when its left
  // edge is right - w.
  if (point.x + size.cx > workArea.right) point.x = workArea.right - size.cx;
  if (point.y + size.cy > workArea.bottom) point.y = workArea.bottom - size.cy;
  return point;
}

CRect PrimaryWorkArea() {
  CRect area;
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
    area.SetRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  return area;
}

CRect WorkAreaNear(const RECT& rect) {
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (::GetMonitorInfoW(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return CRect(info.rcWork);
  return PrimaryWorkArea();
}

CRect ClampIntoArea(const CRect& rect, const CRect& area) {
  CRect moved = rect;
  ClampInto(moved.left, moved.right, area.left, area.right);
  ClampInto(moved.top, moved.bottom, area.top, area.bottom);
  return moved;
}

CRect KeepOverOwner(const CRect& window, const CRect& owner, const CRect& workArea) {
  CRect moved = window;
  ShiftInto(moved.left, moved.right, owner.left, owner.right);
  ShiftInto(moved.top, moved.bottom, owner.top, owner.bottom);
  if (moved == window) return moved;
  return ClampIntoArea(moved, workArea);
}

void MoveOverOwner(CWnd* window, const CRect& workArea) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return;
  HWND owner = ::GetWindow(window->GetSafeHwnd(), GW_OWNER);
  if (owner == nullptr || !::IsWindowVisible(owner) || ::IsIconic(owner)) return;
  CRect ownerRect, rect;
  ::GetWindowRect(owner, &ownerRect);
  window->GetWindowRect(&rect);
  const CRect moved = KeepOverOwner(rect, ownerRect, workArea);
  if (moved != rect)
    window->SetWindowPos(nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
