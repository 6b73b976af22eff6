// Office 2003 dividers, grippers with the tool-bar face under them and their dots, captions of
// inactive resizable bars, and docked bar frames that leave the bar's background showing.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_office2003.h"

using namespace extpaint;

void CExtPaintManagerOffice2003::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill,
                                                 CObject* source, LPARAM value) {
  const bool statusBar = IsSourceKindOf(source, "CExtStatusControlBar");
  const bool barSource =
      statusBar || IsSourceKindOf(source, "CExtToolControlBar") || IsSourceKindOf(source, "CExtBarButton");
  if (!barSource || DcBitsPerPixel(dc) <= 8 || IsMonochromeFace()) {
    CExtPaintManagerXP::DrawDividerLine(dc, rc, vertical, noFill, source, value);
    return;
  }
  if (!noFill) FillColor(dc, rc, LookupColor(1000, source, value));
  RECT strip{};
  if (vertical) {
    const int c = rc.left + (rc.right - rc.left) / 2;
    const int inset = statusBar ? 0 : 2;
    // A tool-bar divider in a rectangle 0, 0, 6, 22 becomes 2, 2, 4, 20: two columns wide, so the
    // frame's left and right sides lie next to each other with no interior between them.
    strip = RECT{c - 1, rc.top + inset, c + 1, rc.bottom - inset};
  } else {
    const int c = rc.top + (rc.bottom - rc.top) / 2;
    const int inset = statusBar ? 0 : 3;
    strip = RECT{rc.left + inset, c - 1, rc.right - inset, c + 1};
  }
  Frame3d(dc, strip, LookupColor(3011, source, value), LookupColor(3010, source, value));
}

void CExtPaintManagerOffice2003::DrawGripperFace(CDC& dc, const BarCaptionPaintRequest& request, const RECT& window,
                                                 const RECT& client) {
  // Both rectangles come in screen coordinates, so subtracting the window's corner gives window
  // coordinates. Starting at 0 carries the face from the window's edge under the gripper to the
  // client's far end, as one gradient for both.
  RECT face = request.m_vertical
                  ? RECT{0, client.top - window.top, client.right - window.left, client.bottom - window.top}
                  : RECT{client.left - window.left, 0, client.right - window.left, client.bottom - window.top};
  const SIZE round = MeasureToolbarRoundCorner();
  const bool rounded = round.cx > 0 && round.cy > 0;
  HDC hdc = dc.GetSafeHdc();
  if (rounded) {
    // SelectClipRgn copies the region, so it can be deleted at once. If it can't be created, the
    // face is painted with square corners.
    if (HRGN clip = ::CreateRoundRectRgn(face.left, face.top, face.right, face.bottom, round.cx, round.cy)) {
      ::SelectClipRgn(hdc, clip);
      ::DeleteObject(clip);
    }
  }
  DrawGradientRect({.m_dc = &dc,
                    .m_rc = face,
                    .m_vertical = request.m_vertical,
                    .m_source = request.m_window,
                    .m_lParam = request.m_lParam});
  // Drawn before the clip is removed, so the rounded corners also trim the ends of the edge line.
  // A negative colour id means no line.
  if (rounded && m_barEdgeLineColorId >= 0) {
    const COLORREF edge = LookupColor(m_barEdgeLineColorId, request.m_window, request.m_lParam);
    if (request.m_vertical)
      FillColor(dc, RECT{face.left, face.bottom - 2, face.right, face.bottom - 1}, edge);
    else
      FillColor(dc, RECT{face.right - 2, face.top, face.right - 1, face.bottom}, edge);
  }
  ::SelectClipRgn(hdc, nullptr);
}

namespace {

// A 2x2 dot over its highlight one pixel down and right, one every 4 pixels,
// aligned to the far end of the strip.
void DrawGripperDots(CDC& dc, const RECT& strip, bool vertical, COLORREF dot, COLORREF highlight) {
  constexpr int kDot = 2, kStep = 4;
  const int length = vertical ? strip.bottom - strip.top : strip.right - strip.left;
  const int n = length / kStep;
  // A strip of 18 pixels holds 4 dots; they begin 16 pixels before the far end, and the 2 left
  // over stay empty at the near end.
  for (int i = 0; i < n; ++i) {
    const int x = vertical ? strip.left : strip.right - kStep * n + kStep * i;
    const int y = vertical ? strip.bottom - kStep * n + kStep * i : strip.top;
    // The highlight goes first because the two squares share a pixel: the dot then covers it and
    // stays whole.
    FillColor(dc, RECT{x + 1, y + 1, x + 1 + kDot, y + 1 + kDot}, highlight);
    FillColor(dc, RECT{x, y, x + kDot, y + kDot}, dot);
  }
}

}  // namespace

void CExtPaintManagerOffice2003::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  CWnd* window = WindowOf(request.m_window);
  if (IsMonochromeFace() || request.m_floating || window == nullptr ||
      !IsSourceKindOf(window, "CExtControlBar") || DcBitsPerPixel(dc) <= 8) {
    CExtPaintManagerXP::DrawBarCaption(dc, request);
    return;
  }
  auto& q = QueryOf(window);
  const bool toolBar = IsSourceKindOf(window, "CExtToolControlBar");
  const DWORD flags = q.PaintQueryBarFlags();
  const bool dockSite = q.PaintQueryHasDockSite();
  if (dockSite && q.PaintQueryFloating()) {
    CExtPaintManagerXP::DrawBarCaption(dc, request);
    return;
  }
  // Faceless bars are panels, tool bars that show their parent's background through flag 8, and
  // bars without a dock site unless a tool bar's flag 4 asks for the face. They still get dots, as
  // menu bars do.
  const bool faceless = IsSourceKindOf(window, "CExtPanelControlBar") || (toolBar && dockSite && (flags & 8)) ||
                        (!dockSite && !(toolBar && (flags & 4)));
  RECT wr{}, cr{};
  ::GetWindowRect(window->m_hWnd, &wr);
  ::GetClientRect(window->m_hWnd, &cr);
  ::MapWindowPoints(window->m_hWnd, nullptr, reinterpret_cast<POINT*>(&cr), 2);
  const LPARAM value = request.m_lParam;

  if (!request.m_resizable) {
    if (!faceless && !IsSourceKindOf(window, "CExtMenuControlBar")) DrawGripperFace(dc, request, wr, cr);
    const RECT& r = request.m_rect;
    RECT strip{};
    if (request.m_vertical) {
      const int left = r.left + 1 + (r.right - r.left - 2) / 2;
      // With the client from 3 to 27 in window coordinates the strip runs from 7 to 21, and
      // DrawGripperDots places three dots at 9, 13 and 17.
      strip = RECT{left, cr.top - wr.top + 4 + 1 - 1, left + 2, cr.bottom - wr.top - 4 - 1 - 1};
    } else {
      const int top = r.top + 1 + (r.bottom - r.top - 2) / 2;
      strip = RECT{cr.left - wr.left + 4 - 1 + 1, top, cr.right - wr.left - 4 - 1 - 1, top + 2};
    }
    DrawGripperDots(dc, strip, request.m_vertical, LookupColor(DotColorId, window, value),
                    LookupColor(DotHighlightColorId, window, value));
    return;
  }
  request.m_inactiveMark = !request.m_active;
  // Written into the caller's request, where it stays after the return. An inactive caption sets
  // it to keep the XP painter from filling over the band below; an active one clears it to get the
  // XP fill.
  request.m_noFill = !request.m_active;
  if (!request.m_active) {
    // The band ends 4 pixels below the client's top, whatever the bottom of m_rect is. Custom
    // colours still cover it within m_rect, since the XP painter fills them without looking at
    // m_noFill.
    const RECT band{request.m_rect.left, request.m_rect.top, request.m_rect.right, cr.top - wr.top + 4};
    const COLORREF left = LookupColor(3000, window, value), right = LookupColor(3001, window, value);
    FillTwoColorGradient(dc, band, request.m_rtl ? right : left, request.m_rtl ? left : right, false, 256);
  }
  CExtPaintManagerXP::DrawBarCaption(dc, request);
}

// The early return also leaves the DC's clip untouched, while the XP path ends by removing it.
void CExtPaintManagerOffice2003::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  // A docked bar's background already shows the frame gradient.
  if (!IsMonochromeFace() && !request.m_floating && IsSourceKindOf(request.m_window, "CExtControlBar") &&
      DcBitsPerPixel(dc) > 8)
    return;
  CExtPaintManagerXP::DrawDockingFrame(dc, request);
}
