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

}  // namespace

void CExtPaintManagerStudio2008::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  if (!IsMenuBarButton(r)) {
    // Palette screens fill solidly: no gradient pair for the XP drawing.
    if (ScreenBitsPerPixel() > 8) {
      CExtPaintManagerStudio2005::DrawCommandButton(dc, r);
      return;
    }
    int saved[6];
    for (int i = 0; i < 6; ++i) saved[i] = std::exchange(m_highlightGradientIds[i], -1);
    CExtPaintManagerStudio2005::DrawCommandButton(dc, r);
    for (int i = 0; i < 6; ++i) m_highlightGradientIds[i] = saved[i];
    return;
  }
  DropDisabledStates(r);
  DcColorsKeeper keep(dc);
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  COLORREF main = r.m_clrFace;
  if (main == kColorNone) {
    main = color(r.m_hover || r.m_pushed ? 1001 : 1000);
    if (r.m_pushed) main = color(r.m_hover ? 2003 : 1001);
  }
  const Geometry g = LayoutParts(r, r.IsRightToLeft());
  if (!r.m_transparentBackground && (r.m_hover || r.m_pushed)) {
    RoundFace(dc, r.m_rect, RGB(255, 255, 255), RGB(255, 255, 255));
    RECT inner = r.m_rect;
    ::InflateRect(&inner, -1, -1);
    RoundFace(dc, inner, color(2004), main);
    if (r.m_pushed) {
      ::InflateRect(&inner, -1, -1);
      if (ScreenBitsPerPixel() <= 8)
        dc.FillSolidRect(&inner, color(COLOR_WINDOW));
      else
        FillTwoColorGradient(dc, inner, color(3044), color(3043), true, 256);
    }
  }
  DrawContent(*this, dc, r, g.content, main);
}
