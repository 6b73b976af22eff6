#include "dialogs/anchor_placement.h"
#include "dialogs/anchor_placement_probe.h"

// The top-left corner of a dialog of the given size for the anchor: its top-left corner at the
// anchor, or its bottom-left corner with above; moved left and up so that it ends at most one
// pixel past the area's right and bottom edges, and never above the area's top.
static POINT PlaceAtAnchor(const RECT& area, int width, int height, int anchorX, int anchorY, bool above) {
  if (anchorX + width > area.right) anchorX = area.right - width + 1;
  if (above) {
    if (anchorY - height < area.top) anchorY = area.top + height;
    return POINT{anchorX, anchorY - height};
  }
  if (anchorY + height > area.bottom) anchorY = area.bottom - height + 1;
  return POINT{anchorX, anchorY};
}

void MoveToAnchor(CWnd* dialog, const RECT& area, int anchorX, int anchorY, bool above, CWnd* insertAfter) {
  if (!dialog || !dialog->GetSafeHwnd()) return;
  CRect window;
  dialog->GetWindowRect(&window);
  const POINT at = PlaceAtAnchor(area, window.Width(), window.Height(), anchorX, anchorY, above);
  dialog->SetWindowPos(insertAfter, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | (insertAfter ? 0 : SWP_NOZORDER));
}

namespace anchorprobe {

POINT PlaceAtAnchor(const RECT& area, int width, int height, int anchorX, int anchorY, bool above) {
  return ::PlaceAtAnchor(area, width, height, anchorX, anchorY, above);
}

}  // namespace anchorprobe
