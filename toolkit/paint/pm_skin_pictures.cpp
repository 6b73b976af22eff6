#include "toolkit/paint/pm_skin_pictures.h"

#include "toolkit/foundation/resource_manager.h"

namespace extpaint {

void PrepareSkinPicture(CExtBitmap& picture, unsigned prep, COLORREF key) {
  if (picture.IsBlank()) return;
  if (prep & (SkinPrepPromote | SkinPrepKey | SkinPrepPremultiply)) picture.PromoteTo32Bpp(false);
  if (prep & SkinPrepKey) picture.SetAlphaByColorKey(key, 0, 0, nullptr);
  if (prep & SkinPrepPremultiply) picture.Premultiply(true);
  if (prep & (SkinPrepPremultiply | SkinPrepMark)) picture.MarkPremultiplied(true);
}

bool LoadSkinPicture(CExtBitmap& picture, UINT id, unsigned prep, COLORREF key) {
  picture.Empty();
  if (id == 0 || !g_ResourceManagerHolder->LoadBitmapById(picture, id, nullptr, nullptr)) {
    picture.Empty();
    return false;
  }
  PrepareSkinPicture(picture, prep, key);
  return true;
}

void BlackenMagenta(CExtBitmap& picture) {
  // Lightness scaled to 0 is black whatever the hue; ShiftHsl's key spares the key colour,
  // the opposite of what is wanted here.
  const CSize size = picture.GetPixelSize();
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (picture.ReadPixelColor(x, y, nullptr) == kSkinKeyMagenta) picture.WritePixelColor(x, y, RGB(0, 0, 0), -1);
}

namespace {

// `out` = the cell (x, y, cx, cy) of the strip; blank when the strip is blank, the size is not
// positive or the cell reaches outside the strip. True when a cell was copied.
bool CutSkinCell(const CExtBitmap& strip, int x, int y, int cx, int cy, CExtBitmap& out) {
  out.Empty();
  if (strip.IsBlank() || cx <= 0 || cy <= 0 || x < 0 || y < 0) return false;
  const CSize size = strip.GetPixelSize();
  if (x + cx > size.cx || y + cy > size.cy) return false;
  const RECT part{x, y, x + cx, y + cy};
  if (!out.CopyPart(strip, &part, false)) {
    out.Empty();
    return false;
  }
  // The cell keeps the strip's premultiplied mark.
  if (strip.IsPremultiplied()) out.MarkPremultiplied(true);
  return true;
}

}  // namespace

bool CutSkinFrame(const CExtBitmap& strip, int index, int frameHeight, CExtBitmap& out, int count) {
  if (frameHeight <= 0 && count > 0) frameHeight = strip.GetPixelSize().cy / count;
  return CutSkinCell(strip, 0, index * frameHeight, strip.GetPixelSize().cx, frameHeight, out);
}

}  // namespace extpaint
