// Win32 helpers of the rich content engine (Windows builds only; no framework needed).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "toolkit/richcontent/rich_types.h"

inline RECT RichToRect(const RichRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

LOGFONTW RichToLogFont(const RichLogFont& lf);
RichLogFont RichFromLogFont(const LOGFONTW& lf);

// The font selected into a device context; the stock DEFAULT_GUI_FONT without one.
HFONT GetDCFont(HDC dc);

// Whether the system is Windows 2000 or later, as the toolkit's paint-manager holder has it
// (installed by the toolkit's GDI side); without it the system is taken to be older.
extern bool (*g_pfnRichWindows2000OrLater)();

// The screen's dots per inch along x (horizontal) or along y, as the toolkit's paint-manager
// holder has them at the moment (installed by the toolkit's GDI side); without it the screen's
// own resolution is taken.
extern int (*g_pfnRichScreenDpi)(bool horizontal);

// The face of the user-interface font as the toolkit's paint manager has it (installed by the
// toolkit's GDI side); without it, or when it answers nothing, the system's menu font is taken.
extern RichString (*g_pfnRichNormalFontFace)();
