/*
 * Works out window positions that fit a monitor's work area, by pure arithmetic on a point or
 * rectangle, with the areas themselves asked from the system.
 */
#include "controls/window_placement.h"

CPoint ClampToWorkArea(CPoint point, CSize size, const CRect& workArea) {
  // With a right edge of 1920 and a width of 300, x = 1700 becomes 1621.
  if (point.x + size.cx > workArea.right) point.x = workArea.right - size.cx + 1;
  if (point.y + size.cy > workArea.bottom) point.y = workArea.bottom - size.cy + 1;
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

namespace {

void ClampInto(LONG& low, LONG& high, LONG min, LONG max) {
  const LONG size = high - low;
  if (high > max) low = max - size;
  // Tested last, so the low edge wins when the size exceeds the area: 0 to 1200 in an area of 0 to
  // 1000 stays put.
  if (low < min) low = min;
  high = low + size;
}

}  // namespace

CRect ClampIntoArea(const CRect& rect, const CRect& area) {
  CRect moved = rect;
  ClampInto(moved.left, moved.right, area.left, area.right);
  ClampInto(moved.top, moved.bottom, area.top, area.bottom);
  return moved;
}
