// The classic caption button's area, which Studio 2010 keeps under its own colours.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_glyphs.h"

namespace extpaint {

// From the normalised button rectangle: an odd size loses its first column or row so the glyph
// centres on whole pixels; the thick cross becomes the small one (written back to the request);
// a docked bar's button grows by one pixel on every side, and every button one more at the
// left and top.
inline void ClassicNcButtonArea(CRect& rc, CExtPaintManager::NcButtonPaintRequest& request) {
  if (rc.Width() & 1) ++rc.left;
  if (rc.Height() & 1) ++rc.top;
  if (request.m_glyphIndex == GlyphClose) request.m_glyphIndex = GlyphCloseSmall;
  if (!request.m_floating) rc.InflateRect(1, 1);
  rc.left -= 1;
  rc.top -= 1;
}

}  // namespace extpaint
