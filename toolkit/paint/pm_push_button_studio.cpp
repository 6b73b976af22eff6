// Studio 2008's push buttons: the XP drawing, with gradients only on deep screens, and the
// menu bar's buttons as rounded white-edged faces.
#include <utility>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_push_button_parts.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint::button;

namespace {

bool IsMenuBarButton(const Request& r) {
  if (!extpaint::IsSourceKindOf(r.m_source, "CExtBarButton")) return false;
  if (extpaint::IsSourceKindOf(r.m_source, "CExtBarSliderButton") && r.m_lParam == 7) return false;
  return extpaint::IsSourceKindOf(extpaint::QueryOf(r.m_source).PaintQueryOwnerBar(), "CExtMenuControlBar");
}

// A rounded rectangle with 2 x 2 corner ellipses in a pen and a brush of the colours.
void RoundFace(CDC& dc, const RECT& rc, COLORREF outline, COLORREF fill) {
  HDC hdc = dc.GetSafeHdc();
  HPEN pen = ::CreatePen(PS_SOLID, 1, outline);
  HBRUSH brush = ::CreateSolidBrush(fill);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen), oldBrush = ::SelectObject(hdc, brush);
  ::RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, 2, 2);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(brush);
  ::DeleteObject(pen);
}

// A menu-bar title, hot or pressed: a white rounded edge around a rounded face in the face colour
// and the border colour; pressed, its inside runs from id 3044 (bottom) to 3043. A separate
// drop-down half keeps its own fill and frame.
void RoundedMenuBarFace(CExtPaintManager& pm, CDC& dc, const Request& r, const RECT& faceRect, COLORREF face,
                        COLORREF border) {
  if (r.m_transparentBackground || !(r.m_hover || r.m_pushed)) return;
  RoundFace(dc, faceRect, RGB(255, 255, 255), RGB(255, 255, 255));
  RECT inner = faceRect;
  ::InflateRect(&inner, -1, -1);
  RoundFace(dc, inner, border, face);
  if (!r.m_pushed) return;
  ::InflateRect(&inner, -1, -1);
  if (CExtPaintManager::ScreenBitsPerPixel() <= 8)
    dc.FillSolidRect(&inner, pm.LookupColor(COLOR_WINDOW, r.m_source, r.m_lParam));
  else
    CExtPaintManager::FillTwoColorGradient(dc, inner, pm.LookupColor(3044, r.m_source, r.m_lParam),
                                           pm.LookupColor(3043, r.m_source, r.m_lParam), true, 256);
}

}  // namespace

void CExtPaintManagerStudio2008::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  if (IsMenuBarButton(r)) {
    DrawXpCommandButton(dc, r, RoundedMenuBarFace);
    return;
  }
  // Palette screens fill solidly: no gradient pair for the XP drawing.
  if (ScreenBitsPerPixel() > 8) {
    CExtPaintManagerStudio2005::DrawCommandButton(dc, r);
    return;
  }
  int saved[6];
  for (int i = 0; i < 6; ++i) saved[i] = std::exchange(m_highlightGradientIds[i], -1);
  CExtPaintManagerStudio2005::DrawCommandButton(dc, r);
  for (int i = 0; i < 6; ++i) m_highlightGradientIds[i] = saved[i];
}
