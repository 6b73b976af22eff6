// Pieces shared by the drawing of control frames, combo borders, text fields and spin buttons.
// Private to those drawing files.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint::controls {

// The colour darkened by a tenth of its lightness, as the DC can show it.
COLORREF Darkened(CDC& dc, COLORREF color);
// The background colour a skinned control of that class gave itself; -1 for none or another class.
COLORREF OwnBackground(CObject* source, const char* className);
// Outside `inner`, the window's background repainted by the theme (its window background); the
// DC's clip is as before afterwards. False when the theme declined.
bool RepaintBandOutside(CExtPaintManager& pm, CDC& dc, CObject* window, const RECT& inner);
// The down arrow of combo boxes (caption-button glyph 37) centred in the rectangle.
void DrawComboArrow(CExtPaintManager& pm, CDC& dc, const RECT& rc, COLORREF color);

// Keeps the DC's clip region and puts it back when it goes.
class ClipKeeper {
 public:
  explicit ClipKeeper(CDC& dc);
  ~ClipKeeper();
  ClipKeeper(const ClipKeeper&) = delete;
  ClipKeeper& operator=(const ClipKeeper&) = delete;

 private:
  HDC m_hdc;
  HRGN m_saved;
  bool m_hadClip;
};

}  // namespace extpaint::controls
