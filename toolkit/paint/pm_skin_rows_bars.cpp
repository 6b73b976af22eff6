// The skins' rows of bar captions and dividers, window faces, dock areas and the corners of
// non-client frame regions. Grippers, other windows' captions, a monochrome face and missing
// pictures keep the Office 2003 look.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_bar_paint.h"
#include "toolkit/paint/pm_caption_text.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_stretch_mode.h"

using namespace extpaint;
using Skin = CExtPaintManagerOffice2007_Impl;

namespace {

bool IsBarOrMiniFrame(CObject* window) {
  return IsSourceKindOf(window, "CExtControlBar") || IsSourceKindOf(window, "CExtMiniDockFrameWnd");
}

// A fixed bar's caption takes the floating-caption colour; so does a mini frame's when its bar
// is fixed or dynamic.
bool IsFloatingFixedCaption(const CExtPaintManager::BarCaptionPaintRequest& r) {
  if (!r.m_resizable) return true;
  if (!IsSourceKindOf(r.m_window, "CExtMiniDockFrameWnd")) return false;
  CObject* bar = QueryOf(r.m_window).PaintQueryFrameBar();
  return bar != nullptr && (QueryOf(bar).PaintQueryFixedMode() || IsSourceKindOf(bar, "CExtDynamicControlBar"));
}

}  // namespace

void Skin::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& r) {
  const bool strip = r.m_resizable || r.m_floating;
  if (IsMonochromeFace() || !strip || !IsBarOrMiniFrame(r.m_window)) {
    CExtPaintManagerOffice2003::DrawBarCaption(dc, r);
    return;
  }
  // Text colours: [0] resizable active, [1] resizable inactive, [2] a floating fixed bar.
  const bool fixed = IsFloatingFixedCaption(r);
  const int textIndex = fixed ? 2 : r.m_active ? 0 : 1;
  if (r.m_customColors) {
    if (!r.m_noFill) FillColor(dc, r.m_rect, r.m_clrBack);
  } else if (!r.m_noFill) {
    if (fixed) {
      FillColor(dc, r.m_rect, m_clrBarCaptionFill);
    } else if (r.m_active) {
      // Across the strip: the first colour at the bottom of a horizontal strip, at the left of
      // an upright one.
      FillTwoColorGradient(dc, r.m_rect, LookupColor(3025, r.m_window, r.m_lParam),
                           LookupColor(3026, r.m_window, r.m_lParam), !r.m_vertical, 256);
    } else {
      DrawGradientRect(
          {.m_dc = &dc, .m_rc = r.m_rect, .m_vertical = r.m_vertical, .m_source = r.m_window, .m_lParam = r.m_lParam});
    }
  }
  DrawCaptionText(dc, r, r.m_customColors ? r.m_clrText : m_clrBarCaptionText[textIndex], m_FontSecondBoldCaption);
}

void Skin::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source, LPARAM value) {
  // Status-bar lines (never shortened) and other sources keep Office 2003's line.
  const bool toolBarLine = IsSourceKindOf(source, "CExtToolControlBar") || IsSourceKindOf(source, "CExtBarButton");
  if (!toolBarLine || IsMonochromeFace() || DcBitsPerPixel(dc) <= 8) {
    CExtPaintManagerOffice2003::DrawDividerLine(dc, rc, vertical, noFill, source, value);
    return;
  }
  // The Office 2003 line, one pixel longer at each end: given the rectangle grown by one
  // along the line, it keeps 1 pixel (upright) or 2 (across) free at the ends.
  if (!noFill) FillColor(dc, rc, LookupColor(1000, source, value));
  RECT longer = rc;
  if (vertical)
    ::InflateRect(&longer, 0, 1);
  else
    ::InflateRect(&longer, 1, 0);
  CExtPaintManagerOffice2003::DrawDividerLine(dc, longer, vertical, true, source, value);
}

bool Skin::DrawWindowFace(CDC& dc, CObject* window, LPARAM value) {
  CWnd* wnd = WindowOf(window);
  const bool solid = m_clrWindowFace[3] != kColorNone;
  const bool shaded =
      m_clrWindowFace[0] != kColorNone && m_clrWindowFace[1] != kColorNone && m_clrWindowFace[2] != kColorNone;
  if (IsMonochromeFace() || wnd == nullptr || (!solid && !shaded && m_bmpWindowFace.IsBlank()))
    return CExtPaintManagerOffice2003::DrawWindowFace(dc, window, value);
  const RECT rc = OwnAreaOf(wnd->m_hWnd, true);
  if (!IsVisibleIn(dc, rc)) return true;
  if (solid) {
    FillColor(dc, rc, m_clrWindowFace[3]);
  } else if (shaded) {
    // From the first colour at the top to the second at the middle, then to the third at the
    // bottom.
    const int middle = rc.top + (rc.bottom - rc.top) / 2;
    FillTwoColorGradient(dc, RECT{rc.left, rc.top, rc.right, middle}, m_clrWindowFace[1], m_clrWindowFace[0], true,
                         256);
    FillTwoColorGradient(dc, RECT{rc.left, middle, rc.right, rc.bottom}, m_clrWindowFace[2], m_clrWindowFace[1],
                         true, 256);
  } else {
    FillColor(dc, rc, LookupColor(COLOR_BTNFACE, window, value));
  }
  if (!m_bmpWindowFace.IsBlank())
    m_bmpWindowFace.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, m_rcWindowFaceMargins, 2, true, true, 255);
  return true;
}

bool Skin::DockAreaPictureCell(RECT& cell) const {
  cell = RECT{};
  const CExtBitmap& frame = m_bmpFrame[0];
  if (!m_bSkinStyle || frame.IsBlank()) return false;
  const CSize size = frame.GetPixelSize();
  const RECT& m = m_rcFrameMargins[0];
  cell = RECT{m.left, m.top + m_nFrameCaptionHeight[0], size.cx - m.right, size.cy - m.bottom};
  if (IsEmptyRect(cell)) {
    cell = RECT{};
    return false;
  }
  return true;
}

bool Skin::DrawDockAreaBackground(bool clientArea, CDC& dc, const RECT& area, const RECT& windowOnScreen,
                                  LPARAM value) {
  RECT cell{};
  if (IsMonochromeFace() || !DockAreaPictureCell(cell))
    return CExtPaintManagerOffice2003::DrawDockAreaBackground(clientArea, dc, area, windowOnScreen, value);
  if (IsEmptyRect(area)) return true;
  bool drawn = false;
  {
    StretchModeKeeper mode(dc.GetSafeHdc());
    drawn = m_bmpFrame[0].DrawRect(dc.GetSafeHdc(), area, cell, SRCCOPY) >= 0;
  }
  if (!drawn) return CExtPaintManagerOffice2003::DrawDockAreaBackground(clientArea, dc, area, windowOnScreen, value);
  return true;
}

void Skin::ClipNcFrameRegion(HRGN region, const RECT& windowRect, bool flag, int inset, LPARAM, LPARAM) {
  if (IsMonochromeFace() || !m_bRoundNcFrameCorners) return;
  RECT rc = windowRect;
  rc.right -= inset;
  rc.bottom -= inset;
  // Top-left, top-right, bottom-left, then bottom-right, which a frame with an inset (a
  // shadow at its right and bottom) or with the flag keeps.
  const POINT corners[4] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.left, rc.bottom - 1},
                            {rc.right - 1, rc.bottom - 1}};
  const int count = inset <= 0 && !flag ? 4 : 3;
  for (int i = 0; i < count; ++i) {
    HRGN pixel = ::CreateRectRgn(corners[i].x, corners[i].y, corners[i].x + 1, corners[i].y + 1);
    if (pixel == nullptr) continue;
    ::CombineRgn(region, region, pixel, RGN_DIFF);
    ::DeleteObject(pixel);
  }
}
