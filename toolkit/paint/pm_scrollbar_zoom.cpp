// Zoom sliders: the background under the slider, the centre mark and the round buttons of
// the drawn look.
#include <algorithm>
#include <cmath>

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_scrollbar_skin_probe.h"

using Data = CExtPaintManager::PAINTSCROLLBARDATA;

namespace {

// An opaque text call without text paints the rectangle with no brush to create or free. The DC
// keeps the colour as its background colour afterwards.
void Fill(HDC dc, const RECT& r, COLORREF color) {
  if (extpaint::IsEmptyRect(r)) return;
  ::SetBkColor(dc, color);
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

}  // namespace

namespace extpaint {

// The colour of the shaded ring at the offset (dx, dy) from its centre (dy grows downwards):
// `a` at the top-left, `b` at the bottom-right, blended by the angle.
static COLORREF ShadedRingColor(int dx, int dy, COLORREF a, COLORREF b) {
  // The angle is turned by about three quarters of pi so that the top-left gives c = 0, d = 1 and
  // colour `a`. The bottom-right gives c near -pi, d near 0 and colour `b`; the top-right lies
  // about halfway.
  const double t = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
  double c = -t - 2.356;
  const double pi = 3.14159265358979323846;
  if (c < -pi) c += 6.293;
  else if (c > pi) c = 6.293 - c;
  const double d = (std::cos(c) + 1.0) / 2.0;
  auto mix = [d](int ca, int cb) { return static_cast<int>((1.0 - d) * cb + d * ca); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

// A one-pixel circle of radius r (midpoint algorithm) shaded from `a` to `b`.
static void DrawShadedRing(HDC dc, int cx, int cy, int r, COLORREF a, COLORREF b) {
  // PaintZoomClassic asks for radius n / 2 - 1, which is -1 for a button one pixel across. Radius
  // 0 still plots the centre.
  if (r < 0) return;
  // One computed point serves all four quadrants, but each mirrored pixel gets the colour of its
  // own offset, so the shading is not mirrored with the shape.
  auto plot4 = [&](int x, int y) {
    ::SetPixelV(dc, cx + x, cy + y, ShadedRingColor(x, y, a, b));
    ::SetPixelV(dc, cx - x, cy + y, ShadedRingColor(-x, y, a, b));
    ::SetPixelV(dc, cx + x, cy - y, ShadedRingColor(x, -y, a, b));
    ::SetPixelV(dc, cx - x, cy - y, ShadedRingColor(-x, -y, a, b));
  };
  // The midpoint ellipse algorithm with both radii r.
  const double r2 = static_cast<double>(r) * r;
  int x = 0, y = r;
  double dx = 0, dy = 2 * r2 * y;
  double p1 = r2 - r2 * r + 0.25 * r2;
  // dx and dy hold 2 * r2 * x and 2 * r2 * y, so this runs while x < y, one column per step. For r
  // = 2 it plots (0,2) and (1,2), and the second loop adds (2,1) and (2,0).
  while (dx < dy) {
    plot4(x, y);
    ++x;
    dx += 2 * r2;
    if (p1 < 0) {
      p1 += dx + r2;
    } else {
      --y;
      dy -= 2 * r2;
      p1 += dx - dy + r2;
    }
  }
  // From here y drops by one each step, and the sign of p2 decides x: positive means the next
  // midpoint lies outside the circle, so x stays; otherwise x moves outwards.
  double p2 = r2 * (x + 0.5) * (x + 0.5) + r2 * (y - 1.0) * (y - 1.0) - r2 * r2;
  while (y >= 0) {
    plot4(x, y);
    --y;
    dy -= 2 * r2;
    if (p2 > 0) {
      p2 += r2 - dy;
    } else {
      ++x;
      dx += 2 * r2;
      p2 += dx - dy + r2;
    }
  }
}

}  // namespace extpaint

bool Data::IsZoomSlider() const { return extpaint::IsSourceKindOf(m_pBar, "CExtZoomScrollBar"); }

// Tries the themed status bar the slider sits in, then the inherited window background, then a
// plain fill. Only a status-bar pane that was found and drawn ends the work early; otherwise the
// later steps still run.
void Data::PaintZoomBackground(CDC& dc, CExtPaintManager& manager) {
  HDC hdc = dc.GetSafeHdc();
  HWND bar = m_pBar ? m_pBar->GetSafeHwnd() : nullptr;
  HWND parent = bar ? ::GetParent(bar) : nullptr;
  // The permanent map yields null for a window that has no lasting C++ object, so no temporary
  // wrapper reaches the class test.
  CWnd* status = parent ? CWnd::FromHandlePermanent(parent) : nullptr;
  if (status && extpaint::IsSourceKindOf(status, "CExtStatusControlBar") &&
      extpaint::QueryOf(status).PaintQueryStatusBarThemed()) {
    // The status bar draws in its own coordinates: the viewport follows the slider's left edge
    // so whatever it places by its panes (their pictures included) lines up. Rows move with the
    // rectangles: the slider sits below the bar's top edge.
    RECT statusRect{};
    ::GetClientRect(parent, &statusRect);
    RECT barInStatus{};
    ::GetWindowRect(bar, &barInStatus);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&barInStatus), 2);
    // For a slider at (300, 4) in a 500 by 22 status bar, the rectangle becomes (0, -4, 500, 18)
    // and the viewport moves left by 300, which puts the bar's column 300 at the slider's column
    // 0.
    const int shiftX = barInStatus.left, shiftY = barInStatus.top;
    ::OffsetRect(&statusRect, 0, -shiftY);
    POINT origin{};
    ::OffsetViewportOrgEx(hdc, -shiftX, 0, &origin);
    const bool drawn = manager.DrawStatusBarBackground(&dc, &statusRect, status, 0);
    ::SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
    // The viewport is already back in place, so the fallback shifts the rectangle itself by
    // shiftX.
    if (!drawn) {
      ::OffsetRect(&statusRect, -shiftX, 0);
      if (!manager.WantsInheritedBackground(status, 0) || !manager.DrawWindowBackground(true, dc, status, 0))
        Fill(hdc, statusRect, manager.LookupColor(1000, m_pBar, m_nLookupArg));
    }
    // The pane is looked up by the slider's control id, so the two ids must match for the pane to
    // be drawn.
    const int pane = extpaint::QueryOf(status).PaintQueryPaneIndexOfId(static_cast<UINT>(::GetDlgCtrlID(bar)));
    RECT paneRect{};
    if (pane >= 0 && extpaint::QueryOf(status).PaintQueryPaneRect(pane, paneRect)) {
      ::OffsetRect(&paneRect, 0, -shiftY);
      ::OffsetViewportOrgEx(hdc, -shiftX, 0, &origin);
      manager.DrawStatusBarPane(&dc, pane, &paneRect, status, 0);
      ::SetViewportOrgEx(hdc, origin.x, origin.y, nullptr);
      return;
    }
  }
  if (manager.WantsInheritedBackground(m_pBar, 0)) {
    // The child-window exclusion narrows the clip region. Restoring the DC undoes that before the
    // plain fill and before the caller draws the mark and buttons.
    const int saved = ::SaveDC(hdc);
    if (bar) CExtPaintManager::ExcludeChildWindowsFromClip(hdc, bar, &CExtPaintManager::TransparentChildClipFilter, 0);
    const bool painted = manager.DrawWindowBackground(true, dc, m_pBar, 0);
    ::RestoreDC(hdc, saved);
    if (painted) return;
  }
  Fill(hdc, m_rcBar, manager.LookupColor(1000, m_pBar, m_nLookupArg));
}

void Data::PaintZoomCentreMark(CDC& dc, COLORREF dark, COLORREF light, int tickShift) {
  // Buttons that meet leave a track of no length: the tick still marks where they meet.
  const RECT& t = m_rcTrack;
  // Either length may be 0. The rail is then empty and Fill skips it, while the tick has a fixed
  // size and is still drawn.
  const int w = t.right - t.left, h = t.bottom - t.top;
  RECT rail{}, tick{};
  if (m_bHorzBar) {
    rail = RECT{t.left, t.top + h / 2, t.right, t.top + h / 2 + 1};
    // A track from (20, 0) to (120, 21) with no shift puts the rail on row 10 and the tick in
    // column 70, rows 7 to 13, centred on the rail.
    const int x = t.left + w / 2 + tickShift, y = t.top + (h - 7) / 2;
    tick = RECT{x, y, x + 1, y + 7};
  } else {
    rail = RECT{t.left + w / 2, t.top, t.left + w / 2 + 1, t.bottom};
    const int y = t.top + h / 2 + 1 + tickShift, x = t.left + (w - 7) / 2 + 1;
    tick = RECT{x, y, x + 7, y + 1};
  }
  HDC hdc = dc.GetSafeHdc();
  // The light copies go one pixel right and down, after the dark ones, so light wins where the
  // lines cross. This gives an engraved look.
  Fill(hdc, rail, dark);
  Fill(hdc, tick, dark);
  ::OffsetRect(&rail, 1, 1);
  ::OffsetRect(&tick, 1, 1);
  Fill(hdc, rail, light);
  Fill(hdc, tick, light);
}

void Data::PaintZoomClassic(CDC& dc, CExtPaintManager& manager) {
  PaintZoomBackground(dc, manager);
  PaintZoomCentreMark(dc, CExtPaintManager::SysColor(COLOR_BTNSHADOW), CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT),
                      0);
  HDC hdc = dc.GetSafeHdc();
  // The thumb comes last so that it lies over a button it touches.
  for (int part : {PartLineDown, PartLineUp, PartThumb}) {
    const RECT rc = GetPartRect(part);
    if (extpaint::IsEmptyRect(rc)) continue;
    int n = std::min(rc.right - rc.left, rc.bottom - rc.top);
    // An even diameter puts the centre on a whole pixel. A 17 by 20 part gives n = 16, and a ring
    // of radius 8 around left + 8 spans left to left + 16.
    n -= n % 2;
    const int left = rc.left + (rc.right - rc.left - n) / 2, top = rc.top + (rc.bottom - rc.top - n) / 2;
    const bool hot = m_bEnabled && m_nCurrentPart == part;
    const bool pressed = hot && m_bPressed;
    HBRUSH brush = pressed ? static_cast<HBRUSH>(manager.m_brushHelper[6].GetSafeHandle())
                   : hot   ? static_cast<HBRUSH>(manager.m_brushHelper[4].GetSafeHandle())
                           : nullptr;
    HBRUSH face = nullptr;
    // The helper brushes belong to the manager and must not be deleted here. The face brush, also
    // used when a helper has no handle, is made here and recorded in `face` for deletion.
    if (brush == nullptr) brush = face = ::CreateSolidBrush(CExtPaintManager::SysColor(COLOR_BTNFACE));
    const int grow = part == PartThumb ? 1 : 0;
    HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
    // No pen outline is wanted, as the two rings below form the edge.
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    ::Ellipse(hdc, left, top, left + n + grow, top + n + grow);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    // The old brush is selected back first, because GDI will not delete a brush still selected
    // into a DC.
    if (face) ::DeleteObject(face);
    const int cx = left + n / 2, cy = top + n / 2;
    const COLORREF c16 = CExtPaintManager::SysColor(COLOR_BTNSHADOW), c20 = CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT),
                   c21 = CExtPaintManager::SysColor(COLOR_3DDKSHADOW);
    extpaint::DrawShadedRing(hdc, cx, cy, n / 2, c20, c21);
    // A pressed button swaps the inner ring's colours, shadow at the top-left and highlight at the
    // bottom-right, so it looks sunken.
    extpaint::DrawShadedRing(hdc, cx, cy, n / 2 - 1, pressed ? c16 : c20, pressed ? c20 : c16);
    // Half the length of the sign's strokes: n = 16 gives 3, a stroke of 7 pixels. Buttons with n
    // below 6 get 0 and no sign.
    const int a = (n / 2 - 1) / 2;
    if (a <= 0 || part == PartThumb) continue;
    const COLORREF mark =
        m_bEnabled ? CExtPaintManager::SysColor(COLOR_BTNTEXT) : manager.LookupColor(1017, m_pBar, m_nLookupArg);
    Fill(hdc, RECT{cx - a, cy, cx + a + 1, cy + 1}, mark);
    // The second stroke turns the minus into a plus, so line-down shows a plus and line-up a
    // minus.
    if (part == PartLineDown) Fill(hdc, RECT{cx, cy - a, cx + 1, cy + a + 1}, mark);
  }
}

// The ring functions above are static to this source; these two forwards make them callable from
// elsewhere.
COLORREF scrollskinprobe::ShadedRingColor(int dx, int dy, COLORREF a, COLORREF b) {
  return extpaint::ShadedRingColor(dx, dy, a, b);
}

void scrollskinprobe::DrawShadedRing(HDC dc, int cx, int cy, int r, COLORREF a, COLORREF b) {
  extpaint::DrawShadedRing(dc, cx, cy, r, a, b);
}
