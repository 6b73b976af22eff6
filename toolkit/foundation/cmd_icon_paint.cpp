// Painting a command icon in its states and in the embossed, silhouette and tinted looks.
#include "toolkit/foundation/cmd_icon.h"

namespace {

constexpr COLORREF kNoKey = static_cast<COLORREF>(-1);

// The image blended onto (x, y, cx, cy) from the icon's rectangle (0, 0, icon width, icon height).
void DrawIconRect(const CExtBitmap& image, const CSize& icon, HDC dc, int x, int y, int cx, int cy, BYTE alpha) {
  if (image.IsBlank()) return;
  image.AlphaDraw(dc, x, y, cx, cy, 0, 0, icon.cx, icon.cy, alpha);
}

// The colour as hue, lightness and saturation and back: what the tints are built from.
COLORREF ThroughHsl(COLORREF color) {
  double hue = 0.0, saturation = 0.0, lightness = 0.0;
  CExtBitmap::RgbToHsl(color, &hue, &saturation, &lightness);
  return CExtBitmap::HslToRgb(hue, lightness, saturation);
}

}  // namespace

void CExtCmdIcon::Paint(CExtPaintManager* pm, HDC dc, int x, int y, int cx, int cy, int state, BYTE alpha) {
  if (state == StateNone || !dc || IsBlank() || !ResolvePaintSize(cx, cy)) return;
  DrawIconRect(GetStateBitmap(state, pm), GetPixelSize(), dc, x, y, cx, cy, alpha);
}

void CExtCmdIcon::PaintEmbossed(CExtPaintManager* /*pm*/, HDC dc, COLORREF color, int x, int y, int cx, int cy,
                                BYTE alpha) {
  if (IsBlank() || !ResolvePaintSize(cx, cy)) return;
  color = ::GetNearestColor(dc, color);
  // A: the picture flattened to the colour; B: a lighter copy that shows one pixel down-right.
  CExtBitmap face(m_bmpNormal);
  face.ShiftHsl(kNoKey, 0, 0.0, -0.75, 0.0, nullptr);
  face.ShiftHsl(kNoKey, 0, 0.0, 0.75, 0.0, nullptr);
  face.GrayAndTint(color, nullptr);
  CExtBitmap light(face);
  light.ShiftHsl(kNoKey, 0, 0.0, 0.75, 0.0, nullptr);
  DrawIconRect(light, GetPixelSize(), dc, x + 1, y + 1, cx, cy, alpha);
  DrawIconRect(face, GetPixelSize(), dc, x, y, cx, cy, alpha);
}

void CExtCmdIcon::PaintSilhouette(CExtPaintManager* /*pm*/, HDC dc, COLORREF color, int x, int y, int cx, int cy,
                                  BYTE alpha) {
  if (IsBlank() || !ResolvePaintSize(cx, cy)) return;
  CExtBitmap copy(m_bmpNormal);
  if (!copy.PromoteTo32Bpp(false)) return;
  copy.ShiftHsl(kNoKey, 0, 0.0, -1.0, -1.0, nullptr);
  copy.GrayAndTint(ThroughHsl(color), nullptr);
  copy.ShiftHsl(kNoKey, 0, 0.0, 0.5, 0.0, nullptr);
  DrawIconRect(copy, GetPixelSize(), dc, x, y, cx, cy, alpha);
}

void CExtCmdIcon::PaintTinted(CExtPaintManager* /*pm*/, HDC dc, COLORREF color, int x, int y, int cx, int cy,
                              BYTE alpha) {
  if (IsBlank() || !ResolvePaintSize(cx, cy)) return;
  CExtBitmap copy(m_bmpNormal);
  if (!copy.PromoteTo32Bpp(false)) return;
  copy.GrayAndTint(ThroughHsl(color), nullptr);
  DrawIconRect(copy, GetPixelSize(), dc, x, y, cx, cy, alpha);
}
