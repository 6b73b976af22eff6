// Rectangle arithmetic of the item geometry (the item operations themselves are declared with
// the item): empty tests and unions as the system's rectangle calls treat them.
#pragma once

#include "toolkit/richcontent/rich_types.h"

// Empty: no width or no height.
bool RichIsRectEmpty(const RichRect& r);
// The bounding rectangle; an empty operand does not count, two empty ones give (0, 0, 0, 0).
RichRect RichUnionRect(const RichRect& a, const RichRect& b);
// Grows `bound` to hold `r`, empty or not; the first rectangle (`any` still false) becomes the bound.
void RichHoldRect(RichRect& bound, bool& any, const RichRect& r);

// Moves the edges inwards (Deflate) or outwards (Inflate) by four side widths: the left, top,
// right and bottom of `sides` (a rectangle of widths or a set of insets).
// The edges saturate (RichAdd).
template <typename Sides>
RichRect RichDeflateRect(RichRect r, const Sides& sides) {
    r.left = RichAdd(r.left, sides.left);
    r.top = RichAdd(r.top, sides.top);
    r.right = RichSub(r.right, sides.right);
    r.bottom = RichSub(r.bottom, sides.bottom);
    return r;
}
template <typename Sides>
RichRect RichInflateRect(RichRect r, const Sides& sides) {
    r.left = RichSub(r.left, sides.left);
    r.top = RichSub(r.top, sides.top);
    r.right = RichAdd(r.right, sides.right);
    r.bottom = RichAdd(r.bottom, sides.bottom);
    return r;
}

inline RichRect RichOffsetRect(RichRect r, int dx, int dy) {
    r.left = RichAdd(r.left, dx);
    r.right = RichAdd(r.right, dx);
    r.top = RichAdd(r.top, dy);
    r.bottom = RichAdd(r.bottom, dy);
    return r;
}
