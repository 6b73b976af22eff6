/*
 * Converts child edges to offsets from a percentage share and back, and finds a child's rectangle
 * in its parent's client coordinates.
 */
#include "toolkit/controls/window_anchors.h"

namespace extwa {

// For edge 120 at 50 percent of 201, MulDiv rounds 100.5 to 101 and the offset is 19; EdgePosition
// then gives 120 again, and 170 for extent 301.
int EdgeOffset(int edge, int extent, int percent) { return edge - ::MulDiv(extent, percent, 100); }

int EdgePosition(int extent, int percent, int offset) { return ::MulDiv(extent, percent, 100) + offset; }

RECT ChildRectInParent(HWND parent, HWND child) {
  RECT rc{};
  ::GetWindowRect(child, &rc);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
  // A right-to-left parent maps the corners mirrored.
  if (rc.left > rc.right) std::swap(rc.left, rc.right);
  return rc;
}

}  // namespace extwa
