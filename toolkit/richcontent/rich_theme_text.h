// The runs of a caption drawn through a visual style (the drawing call gave a theme window,
// class list, part and state): measured with the theme's text extent and drawn with its text
// calls, through the paint-manager holder's visual-styles wrapper (Windows only). Measuring and
// drawing take one path so that a themed caption is laid out as wide as it is drawn.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/richcontent/rich_layout.h"

// Whether the document's runs are themed: drawn unrotated, with a theme class list, on a system
// with visual styles.
bool RichHasThemedRuns(const CExtRichContentLayout& doc);
// Draws the text through the theme in the rectangle at (x, y) of the given extent; false when it
// was not drawn (no theme, or the theme call failed).
bool RichDrawThemedRun(const CExtRichContentLayout& doc, HDC dc, int x, int y, SIZE extent, const wchar_t* text,
                                              int length);
