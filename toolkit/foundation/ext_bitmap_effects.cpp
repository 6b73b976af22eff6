// The bitmap's colour effects, fills, mirroring and rotated strips: thin wrappers over the
// block operations of bmp_effects.h that keep the premultiplication rules and report changes.
#include "toolkit/foundation/bmp_effects.h"
#include "toolkit/foundation/ext_bitmap.h"

namespace {

// Runs colour, alpha, fill, mirror and rotation work through the dibfx operations on the bitmap's
// block, turning RECTs into dibfx areas on the way in. The colour-rule methods share one path:
// refuse a missing block or an unfit depth, bring premultiplied pixels back to straight colours,
// run the operation, then call OnContentChanged. The creators empty the bitmap, allocate a 32-bit
// block, install it with SetDib, fill it through the ordinary fill methods and finish with
// OnContentLoaded.
dibfx::Area AreaOf(const RECT& rc) { return dibfx::Area{rc.left, rc.top, rc.right, rc.bottom}; }

// Null stays null: the whole image.
struct OptionalArea {
  // get() points into this object, so the pointer is good only while the object lives. A temporary
  // inside a call's argument list lasts until that call returns, which is how the methods below
  // use it.
  explicit OptionalArea(const RECT* rc) : present(rc != nullptr) {
    if (rc) value = AreaOf(*rc);
  }
  const dibfx::Area* get() const { return present ? &value : nullptr; }
  bool present;
  dibfx::Area value;
};

}  // namespace

COLORREF CExtBitmap::HslToRgb(double hue, double lightness, double saturation) {
  return dibfx::HslToRgb(hue, lightness, saturation);
}

void CExtBitmap::RgbToHsl(COLORREF color, double* hue, double* saturation, double* lightness) {
  dibfx::RgbToHsl(color, hue, saturation, lightness);
}

COLORREF CExtBitmap::ShiftColorHsl(COLORREF color, double dHue, double dLightness, double dSaturation) {
  return dibfx::ShiftColorHsl(color, dHue, dLightness, dSaturation);
}

COLORREF CExtBitmap::MixColorsByWeight(COLORREF c1, COLORREF c2, int weight) {
  return dibfx::MixColorsByWeight(c1, c2, weight);
}

COLORREF CExtBitmap::MixColorsByAlpha(COLORREF c1, COLORREF c2, int alpha) {
  return dibfx::MixColorsByAlpha(c1, c2, alpha);
}

// Effects that change colours or alpha by rule work on straight colours and leave the image so.
void CExtBitmap::Unpremultiply() {
  // The test keeps colours that are already straight from being divided by their alpha again.
  if (!IsPremultiplied()) return;
  Premultiply(false);
  MarkPremultiplied(false);
}

void CExtBitmap::GrayAndTint(COLORREF tint, const RECT* area) {
  // Works on premultiplied images as they are: the pixel reads and writes convert.
  if (!m_pDib || !dibfx::GrayAndTint(*m_pDib, tint, OptionalArea(area).get())) return;
  OnContentChanged();
}

bool CExtBitmap::RecolorKeepLightness(COLORREF key, COLORREF color, const RECT* area) {
  // Refused before Unpremultiply, so an image of a lower depth is left exactly as it was.
  if (!m_pDib || m_pDib->Depth() < 15) return false;
  Unpremultiply();
  if (!dibfx::RecolorKeepLightness(*m_pDib, key, color, OptionalArea(area).get())) return false;
  OnContentChanged();
  return true;
}

bool CExtBitmap::ShiftHsl(COLORREF key, COLORREF tolerance, double dHue, double dLightness, double dSaturation,
                          const RECT* area) {
  if (!m_pDib || m_pDib->Depth() < 15) return false;
  // A shift of nothing succeeds before Unpremultiply, so a premultiplied image stays premultiplied
  // and no change is reported. The depth test comes first: a palette image gets false even for a
  // zero shift.
  if (dHue == 0.0 && dLightness == 0.0 && dSaturation == 0.0) return true;
  Unpremultiply();
  if (!dibfx::ShiftHsl(*m_pDib, key, tolerance, dHue, dLightness, dSaturation, OptionalArea(area).get()))
    return false;
  OnContentChanged();
  return true;
}

bool CExtBitmap::ScaleOpacity(double delta, const RECT* area) {
  if (!m_pDib || m_pDib->Depth() < 15) return false;
  // As in ShiftHsl, a zero delta succeeds without touching the pixels or their premultiplied
  // state.
  if (delta == 0.0) return true;
  Unpremultiply();
  if (!dibfx::ScaleOpacity(*m_pDib, delta, OptionalArea(area).get())) return false;
  OnContentChanged();
  return true;
}

void CExtBitmap::SetAlphaByColorKey(COLORREF key, COLORREF tolerance, BYTE alpha, const RECT* area) {
  // Alpha needs the fourth byte of a pixel, so other depths are silently ignored.
  if (!m_pDib || m_pDib->Depth() != 32) return;
  Unpremultiply();
  // Reported even when the area misses the image.
  dibfx::SetAlphaByColorKey(*m_pDib, key, tolerance, alpha, OptionalArea(area).get());
  OnContentChanged();
}

void CExtBitmap::SetAlphaInRect(const RECT& area, BYTE alpha, COLORREF transparentColor, COLORREF opaqueColor) {
  if (!m_pDib || m_pDib->Depth() != 32) return;
  Unpremultiply();
  // Reported only when the operation returns true, unlike SetAlphaByColorKey.
  if (dibfx::SetAlphaInRect(*m_pDib, AreaOf(area), alpha, transparentColor, opaqueColor)) OnContentChanged();
}

void CExtBitmap::SetAlphaOnBorder(const RECT& outer, const RECT& borderWidths, BYTE alpha, COLORREF transparentColor,
                                  COLORREF opaqueColor) {
  if (!m_pDib || m_pDib->Depth() != 32) return;
  // The second RECT carries four widths, not coordinates. Each strip passes through SetAlphaInRect
  // and reports its own change, so one call can raise several notifications.
  for (const dibfx::Area& s : dibfx::BorderStrips(AreaOf(outer), AreaOf(borderWidths)))
    SetAlphaInRect(RECT{s.left, s.top, s.right, s.bottom}, alpha, transparentColor, opaqueColor);
}

void CExtBitmap::FillRectColor(COLORREF color, const RECT& area, BYTE alpha) {
  // There is no depth test or Unpremultiply here: the operation gets the image as it is, and its
  // result decides whether a change is reported.
  if (m_pDib && dibfx::FillRectColor(*m_pDib, color, AreaOf(area), alpha)) OnContentChanged();
}

void CExtBitmap::FillRectGradient(COLORREF c1, COLORREF c2, bool vertical, const RECT& area, UINT steps,
                                  BYTE alpha1, BYTE alpha2) {
  if (m_pDib && dibfx::FillRectGradient(*m_pDib, c1, c2, vertical, AreaOf(area), steps, alpha1, alpha2))
    OnContentChanged();
}

bool CExtBitmap::CreateSolid(COLORREF color, const SIZE& size, BYTE alpha, bool throwOnFailure) {
  // Checked before Empty, so a bad size keeps the old image. A failed allocation comes after Empty
  // and leaves the bitmap blank.
  if (size.cx <= 0 || size.cy <= 0) return false;
  Empty();
  DibPtr block = DibAllocate(size.cx, size.cy, 32, kDibMasks32, 0);
  if (!block) return Fail(throwOnFailure);
  // The block must be installed before the fill, because FillRectColor writes through m_pDib.
  SetDib(std::move(block));
  FillRectColor(color, RECT{0, 0, size.cx, size.cy}, alpha);
  OnContentLoaded();
  return true;
}

bool CExtBitmap::CreateGradient(COLORREF c1, COLORREF c2, bool vertical, const SIZE& size, UINT steps, BYTE alpha1,
                                BYTE alpha2, bool throwOnFailure) {
  if (size.cx <= 0 || size.cy <= 0 || steps == 0) return false;
  Empty();
  DibPtr block = DibAllocate(size.cx, size.cy, 32, kDibMasks32, 0);
  if (!block) return Fail(throwOnFailure);
  SetDib(std::move(block));
  // More than 256 steps are cut to 256, so 1000 becomes 256 while 10 stays 10. Zero was refused
  // above, before the old image was dropped.
  FillRectGradient(c1, c2, vertical, RECT{0, 0, size.cx, size.cy}, std::min(steps, 256u), alpha1, alpha2);
  OnContentLoaded();
  return true;
}

bool CExtBitmap::Mirror(bool horizontal, bool vertical, const RECT* area) {
  if (!m_pDib || !dibfx::Mirror(*m_pDib, horizontal, vertical, OptionalArea(area).get())) return false;
  OnContentChanged();
  return true;
}

bool CExtBitmap::AssignRotatedFrames(const CExtBitmap& source, int angle, int frames, int frameCx, int frameCy,
                                     bool sourceAcross, bool resultAcross) {
  if (!source.m_pDib) return false;
  // Built before emptying: the source may be this image.
  DibPtr block = dibfx::RotatedFrames(*source.m_pDib, angle, frames, frameCx, frameCy, sourceAcross, resultAcross);
  // A failed rotation returns before Empty, so this bitmap keeps its image.
  if (!block) return false;
  Empty();
  SetDib(std::move(block));
  OnContentLoaded();
  return true;
}
