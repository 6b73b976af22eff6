// Loading and preparing skin pictures, and cutting cells out of strips. A picture whose
// resource is missing stays blank; a cell that does not lie wholly inside its strip is blank,
// so the element drawn from it falls back to its drawn look.
#pragma once

#include "toolkit/foundation/ext_bitmap.h"

namespace extpaint {

// Picture preparation steps after loading (each only when asked).
enum SkinPrep : unsigned {
  SkinPrepNone = 0,
  SkinPrepPromote = 1,       // to 32 bits per pixel
  SkinPrepKey = 2,           // the key colour made transparent (promotes first)
  SkinPrepPremultiply = 4,   // colour channels multiplied by alpha, marked premultiplied
  SkinPrepMark = 8,          // only marked premultiplied (stored so already)
};

constexpr COLORREF kSkinKeyMagenta = RGB(255, 0, 255);

// Loads the RT_BITMAP resource `id` through the resource manager and prepares it; false (and a
// blank picture) when the resource is missing.
bool LoadSkinPicture(CExtBitmap& picture, UINT id, unsigned prep = SkinPrepNone, COLORREF key = kSkinKeyMagenta);
// Prepares a loaded picture (nothing for a blank one).
void PrepareSkinPicture(CExtBitmap& picture, unsigned prep, COLORREF key = kSkinKeyMagenta);
// Every pure magenta pixel turned black (HSL lightness scaled to 0).
void BlackenMagenta(CExtBitmap& picture);
// Frame `index` of `count` frames stacked vertically, each `frameHeight` tall (0: the strip's
// height / count).
bool CutSkinFrame(const CExtBitmap& strip, int index, int frameHeight, CExtBitmap& out, int count = 0);

}  // namespace extpaint
