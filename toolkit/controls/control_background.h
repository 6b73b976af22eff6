// The background the skinned spin, group box and label share: a colour of their own, or the
// theme's inherited background with their child windows kept out of it, or the face colour.
#pragma once

#include "framework/afxwin.h"

namespace extcontrols {

// Fills `rc` of the window's DC. A colour of -1 lets the current paint manager decide: where it
// wants an inherited background the children are excluded from the clip and the manager paints
// the window's background (colour 1000 where it paints nothing); otherwise colour 1000.
void PaintControlBackground(CDC& dc, const RECT& rc, CWnd* window, COLORREF color);

}  // namespace extcontrols
