/*
 * Turns style bits into an orientation and scroll data into new positions, keeping no state
 * between calls. Both position functions answer with an empty optional when there is nothing to
 * move to, so callers must test the result before using it. Results are held within the limits
 * passed in.
 */
#include "toolkit/controls/scroll_bar_rules.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/paint/color_math.h"

namespace extcontrols {

// The first match wins: a style with both alignment bits, such as 6, counts as 0. Without an
// alignment bit, 0 gives 1 and 1 gives 3.
int OrientationFromStyle(std::uint32_t style) {
  if ((style & 3) == 2) return 0;
  if ((style & 5) == 4) return 1;
  if ((style & 3) == 3) return 2;
  if ((style & 5) == 5) return 3;
  return (style & 1) ? 3 : 1;
}

std::optional<int> ContextCommandTarget(const ContextCommandInput& in) {
  const ScrollRange& r = in.range;
  // Widened first, because the distance between two int limits may not fit in an int.
  const long long span = static_cast<long long>(r.max) - r.min;
  if (span <= 0 || static_cast<long long>(r.page) >= span) return std::nullopt;
  const int line = std::max(in.lineStep, 1);
  const int page = static_cast<int>(r.page);
  long long target = 0;
  switch (in.id) {
    case 256: {
      const int length = in.clientLength - 2 * in.arrowLength;
      if (length < 2) return std::nullopt;
      // With a client length of 134 and arrows of 17, the track is 100 long; a click at 67 in the
      // range 0 to 100 gives 50. A click at 10, on the arrow, gives -7, which the clamp below
      // raises to 0.
      target = r.min + extpaint::MulDivRound(r.max - r.min, in.clickCoordinate - in.arrowLength, length);
      break;
    }
    case 257: target = r.min; break;
    case 258: target = r.max; break;
    case 259: target = static_cast<long long>(r.pos) - page; break;
    case 260: target = static_cast<long long>(r.pos) + page; break;
    case 261: target = static_cast<long long>(r.pos) - line; break;
    case 262: target = static_cast<long long>(r.pos) + line; break;
    default: return std::nullopt;
  }
  target = std::clamp<long long>(target, r.min, r.max);
  if (target == r.pos) return std::nullopt;
  return static_cast<int>(target);
}

std::optional<int> DragPosition(int start, int delta, int span, int range, int min, int maxPos) {
  if (span < 1) return std::nullopt;
  const int distance = std::min(std::abs(delta), span);
  // With range 90 and span 60, a drag of 30 pixels is an offset of 45: from 20 it leads to 65
  // forwards, and backwards to -25, raised to `min`.
  const int offset = extpaint::MulDivRound(range, distance, span);
  if (delta < 0) return std::max(start - offset, min);
  return std::min(start + offset, maxPos);
}

}  // namespace extcontrols
