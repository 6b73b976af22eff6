// Pieces of push-button drawing that the base and the XP implementations share: the drop-down
// geometry, the arrow, the content pass (icon, caption, focus), the caption and the icon
// placement. Private to the push-button drawing files.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"

namespace extpaint::button {

using extpaint::IsEmptyRect;

using Request = CExtPaintManager::PushButtonPaintRequest;

// Saves the DC's text colour, background colour and mode, sets the mode to TRANSPARENT, and
// restores all three when it goes.
class DcColorsKeeper {
 public:
  explicit DcColorsKeeper(CDC& dc);
  ~DcColorsKeeper();
  DcColorsKeeper(const DcColorsKeeper&) = delete;
  DcColorsKeeper& operator=(const DcColorsKeeper&) = delete;

 private:
  CDC& m_dc;
  COLORREF m_text, m_back;
  int m_mode;
};

// Clears the states a disabled button never shows.
void DropDisabledStates(Request& r);

// Face, content and drop-down rectangles: the drop-down part takes the arrow's width plus 6 at
// the far edge (left in right-to-left layout, bottom on vertical buttons), overlapping the
// content by one pixel.
struct Geometry {
  RECT face{};
  RECT content{};
  RECT dropDown{};
};
Geometry LayoutParts(const Request& r, bool rtl);

// The drop-down arrow centred in the rectangle, moved by `shift` when `pressedLook`.
void DrawDropArrow(CExtPaintManager& pm, CDC& dc, const Request& r, RECT dropDown, COLORREF color, bool pressedLook,
                   bool rtl);

// Background colour, then icon, caption and focus inside the content rectangle; the focus as
// four dotted lines in `dottedFocus` when that is not -1, else by DrawFocusRect.
void DrawContent(CExtPaintManager& pm, CDC& dc, Request& r, const RECT& content, COLORREF face,
                 COLORREF dottedFocus = static_cast<COLORREF>(-1));

// The caption in the rectangle: the XP way, the classic way (shift only when pushed, the face
// colour for disabled text, embossed disabled text), or the native way (the classic colours
// taken from the system, highlight text on hot menu-bar buttons, plain text drawn unturned).
enum class CaptionLook { Xp, Classic, Native };
void DrawCaption(CExtPaintManager& pm, CDC& dc, RECT& caption, Request& r, CaptionLook look);

// The icon, or the system-command mark without one, and the caption area left beside it;
// `mdiCaptionColors` paints an MDI button's mark in the caption colour of its state.
void DrawIconPart(CExtPaintManager& pm, CDC& dc, const RECT& content, RECT& caption, RECT& focus, Request& r,
                  bool mdiCaptionColors);

// Places the icon in the content rectangle by the alignment and margins; the caption gets the
// rest (empty when the icon is centred both ways). False without an icon.
bool PlaceIcon(CExtPaintManager& pm, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed,
               int iconAlign, const RECT* margins, RECT& iconRect, RECT& captionRect);

// The measured text's extent placed in the area by the alignment codes (right, centre or left;
// bottom, top or centre otherwise); flags receives the matching DT_ alignment flags.
RECT AlignMeasured(const RECT& area, const RECT& measured, int textAlign, UINT& flags);

// A one-pixel frame in one colour.
void FrameRect(CDC& dc, const RECT& rc, COLORREF color);

}  // namespace extpaint::button
