// Backgrounds of windows, bars and dock areas in the classic and XP looks, the inherited
// background request, and the borders of dock bars and status bars.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"

using namespace extpaint;

const UINT CExtPaintManager::g_nMsgPaintInheritedBackground =
    ::RegisterWindowMessageW(L"CExtPaintManager::g_nMsgPaintInheritedBackground");

// Offers the request to the window and then to each parent in turn. SendMessageW returns only
// after the handler has run, so the handler can answer by setting fields of this object through
// the WPARAM pointer, and the object may live on the caller's stack.
bool CExtPaintManager::InheritedBackgroundRequest::Send() {
  HWND hwnd = m_window ? m_window->GetSafeHwnd() : nullptr;
  while (hwnd != nullptr) {
    ::SendMessageW(hwnd, g_nMsgPaintInheritedBackground, reinterpret_cast<WPARAM>(this), 0);
    // Cancelling is tested first and wins: a handler that set both flags leaves no painter and a
    // false result.
    if (m_cancelled) {
      m_painted = false;
      m_hwndPainter = nullptr;
      return false;
    }
    if (m_painted) {
      // A handler may name another window as the painter; otherwise the window that was asked is
      // recorded.
      if (m_hwndPainter == nullptr) m_hwndPainter = hwnd;
      return true;
    }
    // A top-level window is still asked before the walk stops here. Going on would be wrong, since
    // GetParent gives the owner of a popup window, not a parent.
    if (!IsChildWindow(hwnd)) return false;
    hwnd = ::GetParent(hwnd);
  }
  return false;
}

bool CExtPaintManager::DrawInheritedBackground(bool clientArea, CDC& dc, CObject* object, LPARAM value) {
  if (object == nullptr || !IsInheritedBackgroundOnFor(object, value) || dc.GetSafeHdc() == nullptr) return false;
  CWnd* window = WindowOf(object);
  // A bar button without a window of its own borrows that of its owner bar, but the request still
  // carries the button as its object.
  if (window == nullptr && IsSourceKindOf(object, "CExtBarButton"))
    window = WindowOf(QueryOf(object).PaintQueryOwnerBar());
  if (window == nullptr) return false;
  InheritedBackgroundRequest request(clientArea, &dc, window, object, value);
  return request.Send();
}

bool CExtPaintManager::WantsInheritedBackground(CObject* object, LPARAM value) {
  return IsInheritedBackgroundOnFor(object, value);
}

bool CExtPaintManager::DrawDockAreaBackground(bool, CDC& dc, const RECT& area, const RECT&, LPARAM value) {
  FillColor(dc, area, LookupColor(1000, nullptr, value));
  return true;
}

bool CExtPaintManager::DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) {
  if (DrawInheritedBackground(clientArea, dc, window, value)) return true;
  CWnd* wnd = WindowOf(window);
  if (wnd == nullptr) return false;
  FillColor(dc, OwnAreaOf(wnd->m_hWnd, clientArea), LookupColor(1000, window, value));
  return true;
}

bool CExtPaintManager::DrawWindowFace(CDC& dc, CObject* window, LPARAM value) {
  // The result is true even when there is no window or nothing of it is visible.
  if (CWnd* wnd = WindowOf(window)) {
    const RECT rc = OwnAreaOf(wnd->m_hWnd, true);
    if (IsVisibleIn(dc, rc)) FillColor(dc, rc, LookupColor(COLOR_BTNFACE, window, value));
  }
  return true;
}

void CExtPaintManager::DrawControlBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsVisibleIn(dc, rc)) return;
  // Bit 3 of the bar flags asks for the parent's background; when no window paints it, the solid
  // fill below still covers the bar.
  if (IsSourceKindOf(bar, "CExtToolControlBar") && (QueryOf(bar).PaintQueryBarFlags() & 8) != 0 &&
      DrawInheritedBackground(true, dc, bar, value))
    return;
  FillColor(dc, rc, LookupColor(1000, bar, value));
}

void CExtPaintManager::DrawDockBarBackground(CDC& dc, const RECT& rc, CObject* bar, LPARAM value) {
  if (!IsVisibleIn(dc, rc)) return;
  if (DrawInheritedBackground(true, dc, bar, value)) return;
  FillColor(dc, rc, LookupColor(1000, bar, value));
}

namespace {

// The border lines of a dock bar or status bar that its style asks for, relative to its window:
// the lines start at the window's origin and end at the request's right and bottom.
void DrawBarBorders(CDC& dc, const CExtPaintManager::DockSurfacePaintRequest& request, COLORREF light,
                    COLORREF dark) {
  const DWORD style = request.m_style;
  if ((style & 0xF00) == 0) return;
  // The request's left and top are not used.
  const RECT r{0, 0, request.m_rect.right, request.m_rect.bottom};
  const bool left = style & 0x100, top = style & 0x200, right = style & 0x400, bottom = style & 0x800;
  const bool edge3d = style & 0x80;
  // The side lines leave room for the top and bottom borders. With a border metric of 1, b is 2,
  // so on a bar 30 high with both borders they run from 2 to 28.
  const int b = 2 * ::GetSystemMetrics(SM_CYBORDER);
  const int y1 = r.top + (top ? b : 0), y2 = r.bottom - (bottom ? b : 0);
  // The dark line moves one pixel inward to make room for the light one. At a width of 200 it is
  // column 198 with light at 199, or column 199 when there is no 3D edge.
  const int rightDark = r.right - (edge3d ? 2 : 1), bottomDark = r.bottom - (edge3d ? 2 : 1);
  if (left) FillColor(dc, RECT{r.left, y1, r.left + 1, y2}, dark);
  if (top) FillColor(dc, RECT{r.left, r.top, r.right, r.top + 1}, dark);
  if (right) FillColor(dc, RECT{rightDark, y1, rightDark + 1, y2}, dark);
  if (bottom) FillColor(dc, RECT{r.left, bottomDark, r.right, bottomDark + 1}, dark);
  if (!edge3d) return;
  if (left) FillColor(dc, RECT{r.left + 1, y1, r.left + 2, y2}, light);
  if (top) FillColor(dc, RECT{r.left, r.top + 1, r.right, r.top + 2}, light);
  if (right) FillColor(dc, RECT{r.right - 1, y1, r.right, y2}, light);
  if (bottom) FillColor(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, light);
}

}  // namespace

void CExtPaintManager::DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) {
  if (request.m_kind == 2) {
    Frame3d(dc, request.m_rect, LookupColor(1009, request.m_bar, request.m_lParam),
            LookupColor(1006, request.m_bar, request.m_lParam));
    return;
  }
  // Both border colours are the face colour here, so the lines only paint their strips in the
  // face.
  const COLORREF face = LookupColor(1000, request.m_bar, request.m_lParam);
  DrawBarBorders(dc, request, face, face);
}

void CExtPaintManagerXP::DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) {
  // Kind 2 gets a frame in one shadow colour instead of the base's two-colour one; other kinds
  // keep the base drawing.
  if (request.m_kind == 2) {
    FrameColor(dc, request.m_rect, LookupColor(COLOR_BTNSHADOW, request.m_bar, request.m_lParam));
    return;
  }
  CExtPaintManager::DrawDockSurface(dc, request);
}
