// For tests that check where styled text lands: the extent the layout gives a token.
#pragma once

#include "framework/afxwin.h"

// Width and height of the token in the font selected into the device context, as the styled
// text layout measures it (by the advances its glyphs are drawn with).
CSize StyledTokenExtent(CDC* pDC, const CString& token);
