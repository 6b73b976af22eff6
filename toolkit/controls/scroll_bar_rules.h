// The scroll bar's arithmetic, free of window calls: orientation from the window style, the
// context commands' targets and the thumb drag's position.
#pragma once

#include <cstdint>
#include <optional>

namespace extcontrols {

// 0 horizontal at the top, 1 horizontal at the bottom, 2 vertical at the left, 3 vertical at
// the right, from the SBS_ style bits (SBS_VERT 1, SBS_TOPALIGN/SBS_LEFTALIGN 2, SBS_BOTTOMALIGN/
// SBS_RIGHTALIGN 4).
int OrientationFromStyle(std::uint32_t style);

struct ScrollRange {
  int min = 0, max = 0;
  unsigned page = 0;
  int pos = 0;
};

// What a context command needs besides the scroll information.
struct ContextCommandInput {
  unsigned id = 0;           // 256 to 262
  ScrollRange range;         // the system control's information
  int lineStep = 1;          // the bar's line step
  int clickCoordinate = 0;   // the right-press point along the bar (client coordinates)
  int arrowLength = 0;       // the bar's thickness, taken as the arrow length
  int clientLength = 0;      // the client length along the bar
};

// The position a command moves to; nothing when the command does not apply (unknown id, no
// range, a page covering the range, "Scroll Here" on a bar too short, or no change).
std::optional<int> ContextCommandTarget(const ContextCommandInput& in);

// The running position of a thumb dragged `delta` pixels from where it was pressed at `start`:
// the offset is MulDiv(range, |delta| cut to span, span), clamped to min..maxPos. Nothing when
// the span is below 1.
std::optional<int> DragPosition(int start, int delta, int span, int range, int min, int maxPos);

}  // namespace extcontrols
