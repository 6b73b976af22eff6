/*
 * Answers small questions about device contexts and windows for the bar painting code, moves
 * rectangles between window coordinate systems and paints flat fills. Conversions between two
 * windows go through screen coordinates: the rectangle is placed on the screen, then shifted back
 * by the screen position of the target's origin, which AreaOrigin supplies. Frame3d is made of
 * four FillColor calls, and FillColor puts the DC's background colour back afterwards.
 */
#include "toolkit/paint/pm_bar_geometry.h"

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

namespace extpaint {

int DcBitsPerPixel(CDC& dc) {
  if (const auto& bits = g_PaintManagerHolder.m_facts.bitsPerPixel) return *bits;
  HDC hdc = dc.GetSafeHdc();
  // Depth is bits per pixel of a plane times the planes, so 1 bit on 4 planes counts as 4. A DC
  // without a handle gives 0.
  return hdc ? ::GetDeviceCaps(hdc, BITSPIXEL) * ::GetDeviceCaps(hdc, PLANES) : 0;
}

bool IsRightToLeft(CDC& dc) {
  HDC hdc = dc.GetSafeHdc();
  return hdc != nullptr && (::GetLayout(hdc) & LAYOUT_RTL) != 0;
}

bool IsVisibleIn(CDC& dc, const RECT& rc) {
  HDC hdc = dc.GetSafeHdc();
  return hdc != nullptr && !IsEmptyRect(rc) && ::RectVisible(hdc, &rc);
}

CWnd* WindowOf(CObject* object) {
  // The cast gives null for a null object as well as for one of another class.
  auto* window = dynamic_cast<CWnd*>(object);
  return window != nullptr && window->GetSafeHwnd() != nullptr ? window : nullptr;
}

CWnd* PermanentWindowOf(HWND hwnd) { return hwnd ? CWnd::FromHandlePermanent(hwnd) : nullptr; }

bool IsChildWindow(HWND hwnd) { return hwnd && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

bool IsWindowKindOf(HWND hwnd, const char* className) {
  return IsSourceKindOf(PermanentWindowOf(hwnd), className);
}

HWND ParentFrameOf(HWND hwnd) {
  // GetParent returns the owner of a popup window, so the walk can pass from a floating window to
  // the frame that owns it.
  for (HWND parent = hwnd ? ::GetParent(hwnd) : nullptr; parent; parent = ::GetParent(parent))
    if (IsWindowKindOf(parent, "CFrameWnd")) return parent;
  return nullptr;
}

HWND TopDockBarOf(HWND frame) { return frame ? ::GetDlgItem(frame, 0xE81B) : nullptr; }

namespace {

// The screen point that coordinate origin of the window's area stands at.
POINT AreaOrigin(HWND window, bool clientArea) {
  POINT origin{};
  if (clientArea) {
    ::ClientToScreen(window, &origin);
  } else {
    RECT wr{};
    ::GetWindowRect(window, &wr);
    origin = {wr.left, wr.top};
  }
  return origin;
}

}  // namespace

RECT ClientRectIn(HWND owner, HWND window, bool clientArea) {
  RECT rc{};
  ::GetClientRect(owner, &rc);
  POINT ownerOrigin{};
  ::ClientToScreen(owner, &ownerOrigin);
  // Client rectangles start at (0, 0), so the difference of the two origins is the whole shift:
  // owner at (110, 150) and target at (100, 100) on the screen give a top-left of (10, 50).
  const POINT origin = AreaOrigin(window, clientArea);
  ::OffsetRect(&rc, ownerOrigin.x - origin.x, ownerOrigin.y - origin.y);
  return rc;
}

RECT WindowRectIn(HWND owner, HWND window, bool clientArea) {
  RECT rc{};
  ::GetWindowRect(owner, &rc);
  const POINT origin = AreaOrigin(window, clientArea);
  ::OffsetRect(&rc, -origin.x, -origin.y);
  return rc;
}

RECT OwnAreaOf(HWND window, bool clientArea) {
  RECT rc{};
  if (clientArea) {
    ::GetClientRect(window, &rc);
  } else {
    ::GetWindowRect(window, &rc);
    ::OffsetRect(&rc, -rc.left, -rc.top);
  }
  return rc;
}

RECT WindowRectInClient(HWND window) {
  RECT rc{};
  ::GetWindowRect(window, &rc);
  POINT origin{};
  ::ClientToScreen(window, &origin);
  ::OffsetRect(&rc, -origin.x, -origin.y);
  return rc;
}

void FillColor(CDC& dc, const RECT& rc, COLORREF color) {
  HDC hdc = dc.GetSafeHdc();
  if (hdc == nullptr || IsEmptyRect(rc)) return;
  // Opaque text output of no characters fills the rectangle with the background colour, which
  // saves creating a brush.
  const COLORREF old = ::SetBkColor(hdc, color);
  ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
  ::SetBkColor(hdc, old);
}

void Frame3d(CDC& dc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight) {
  if (IsEmptyRect(rc)) return;
  const int x = rc.left, y = rc.top, cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  // The top and left lines stop one pixel short, which leaves the top-right and bottom-left
  // corners to bottomRight. For a frame 10 wide and 5 high at the origin, the top line covers x 0
  // to 8 and the right line takes x 9 over the full height.
  FillColor(dc, RECT{x, y, x + cx - 1, y + 1}, topLeft);
  FillColor(dc, RECT{x, y, x + 1, y + cy - 1}, topLeft);
  FillColor(dc, RECT{x + cx - 1, y, x + cx, y + cy}, bottomRight);
  FillColor(dc, RECT{x, y + cy - 1, x + cx, y + cy}, bottomRight);
}

}  // namespace extpaint
