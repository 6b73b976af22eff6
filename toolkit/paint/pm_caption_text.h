// The text of a bar caption, shared by the themes that draw their own caption faces.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint {

// The caption text of a request in the colour and font given (rotated for a vertical strip);
// the DC's text colour and background mode come back afterwards.
void DrawCaptionText(CDC& dc, const CExtPaintManager::BarCaptionPaintRequest& request, COLORREF color, CFont& font);

}  // namespace extpaint
