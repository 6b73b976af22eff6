// Pieces shared by the drawing of control frames, combo borders, text fields and spin buttons.
// Private to those drawing files.
#pragma once

#include <functional>

#include "toolkit/paint/paint_manager.h"

namespace extpaint::controls {

// The colour darkened by a tenth of its lightness, as the DC can show it.
COLORREF Darkened(CDC& dc, COLORREF color);
// The background colour a skinned control of that class gave itself; -1 for none or another class.
COLORREF OwnBackground(CObject* source, const char* className);
// Outside `inner`, the window's background repainted by the theme (its window background); the
// DC's clip is as before afterwards. False when the theme declined.
bool RepaintBandOutside(CExtPaintManager& pm, CDC& dc, CObject* window, const RECT& inner);
// The parent window's background when a frame can know it: a skinned resizable dialog's own
// colour, any dialog's face; -1 otherwise.
COLORREF KnownParentBackground(CObject* source);
// The down arrow of combo boxes (caption-button glyph 37) centred in the rectangle.
void DrawComboArrow(CExtPaintManager& pm, CDC& dc, const RECT& rc, COLORREF color);

// The Office 2003 combo look, asked for by a theme that may change its drop button and the
// colour of its frame ring (-1 and an empty function: the Office 2003 ones). False, having drawn
// nothing, when the look's conditions do not hold or the window's background declined.
struct Office2003ComboLook {
  COLORREF frame = static_cast<COLORREF>(-1);
  std::function<void(CDC&, const RECT&)> drawButton;
};
bool DrawOffice2003Combo(CExtPaintManager& pm, CDC& dc, CExtPaintManager::ComboFramePaintRequest& r,
                         const Office2003ComboLook* look);
// The XP text field with that drop-button width and that push-button drawing.
void DrawXpTextField(CExtPaintManager& pm, CDC& dc, CExtPaintManager::TextFieldPaintRequest& r, int dropWidth,
                     const std::function<void(CDC&, CExtPaintManager::PushButtonPaintRequest&)>& drawButton);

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
