// The drag target search's arithmetic over plain rectangles (see the header).
#include "toolkit/docking/drag_search_geometry.h"

#include "toolkit/paint/color_math.h"

#include <algorithm>

namespace dragsearch {

namespace {

constexpr int kHalfStrip = 32;     // strips along a target bar that pick a half
constexpr int kOuterReach = 12;    // the outer strips reach this far past the inner edges
// Measured from the outside of the reach, 16 pixels cover the 12 beyond the inner edge and 4
// within it.
constexpr int kOuterStrip = 16;
constexpr int kCentralStrip = 12;
constexpr int kFrameReach = 32;    // central strips count this close to the frame only
constexpr int kZoneDepth = 12;     // a dock zone reaches this far into the frame

// The strip of `depth` pixels inside `r` along a side.
Rect StripOf(const Rect& r, Side side, int depth) {
  switch (side) {
    case kTop: return Rect{r.left, r.top, r.right, r.top + depth};
    case kBottom: return Rect{r.left, r.bottom - depth, r.right, r.bottom};
    case kLeft: return Rect{r.left, r.top, r.left + depth, r.bottom};
    case kRight: return Rect{r.right - depth, r.top, r.right, r.bottom};
  }
  // Reached only by a value outside the four sides; the rectangle then comes back whole.
  return r;
}

// A half of `r` by side: w / 2 and h / 2, truncated.
Rect HalfOf(const Rect& r, Side side) {
  const bool across = side == kTop || side == kBottom;
  return StripOf(r, side, across ? r.Height() / 2 : r.Width() / 2);
}

// The first of two sides whose strip holds the cursor; -1 when neither.
int StripSide(const Rect& r, Side first, Side second, Point cursor) {
  // The order of the arguments decides where the strips overlap, which happens on bars under 64
  // pixels. On a bar 40 high the strips are 0..32 and 8..40, so a cursor at 20 picks the first
  // side.
  if (StripOf(r, first, kHalfStrip).Contains(cursor)) return first;
  if (StripOf(r, second, kHalfStrip).Contains(cursor)) return second;
  return -1;
}

}  // namespace

// Tries the top and bottom halves first and the left and right ones only when those gave nothing.
// The kind is 1 plus the side, so top is 1 and right is 4.
Hit FloatingTargetHit(const FloatingTarget& t, Point cursor) {
  Hit hit;
  hit.split = true;  // the target floats
  const Rect& r = t.target;
  const int w = r.Width(), h = r.Height();
  // The half must hold the dragged bar and the target's remainder must still hold the target, so h
  // / 2 is tested against both minimums. The width is shared in full and needs only the dragged
  // bar's minimum.
  if (w >= t.minW && h / 2 >= t.minH && h / 2 >= t.targetMinH) {
    if (!t.canDock) {
      hit.refused = true;
      return hit;
    }
    const int side = StripSide(r, kTop, kBottom, cursor);
    if (side >= 0) {
      hit.kind = 1 + side;
      hit.rect = HalfOf(r, static_cast<Side>(side));
      // Widened to the edges of the dock bar where that reaches farther than the frame's
      // rectangle, so the half spans both.
      hit.rect.left = std::min(hit.rect.left, t.targetDock.left);
      hit.rect.right = std::max(hit.rect.right, t.targetDock.right);
    }
  }
  if (hit.kind == 0 && h >= t.minH && w / 2 >= t.minW && w / 2 >= t.targetMinW) {
    const int side = StripSide(r, kLeft, kRight, cursor);
    if (side >= 0) {
      hit.kind = 1 + side;
      hit.rect = HalfOf(r, static_cast<Side>(side));
      // The same widening for a side half, here along the height.
      hit.rect.top = std::min(hit.rect.top, t.targetDock.top);
      hit.rect.bottom = std::max(hit.rect.bottom, t.targetDock.bottom);
    }
  }
  // Tested on the final rectangle. A half that is too small drops to kind 0, and the next line
  // then empties its rectangle, so kind 0 comes with an empty one.
  if (hit.kind != 0 && (hit.rect.Width() < t.minW || hit.rect.Height() < t.minH)) hit.kind = 0;
  if (hit.kind == 0) hit.rect = Rect{};
  return hit;
}

Hit DockedTargetHit(const DockedTarget& t, Point cursor) {
  Hit hit;
  hit.split = t.split;
  const Rect& r = t.target;
  // Immediate docking does not split a row along itself.
  if (r.Width() >= t.minW && t.minH <= 64 && t.targetMinH <= 64 && !(t.immediate && t.horizontal)) {
    const int side = StripSide(r, kTop, kBottom, cursor);
    if (side >= 0) {
      hit.kind = 1 + side;
      hit.rect = HalfOf(r, static_cast<Side>(side));
    }
  }
  // In immediate mode a horizontal row offers only its left and right halves, and a vertical one
  // only top and bottom. The limit of 64 applies to the minimums across the cut, for the dragged
  // bar and for the target.
  if (hit.kind == 0 && r.Height() >= t.minH && t.minW <= 64 && t.targetMinW <= 64 &&
      !(t.immediate && !t.horizontal)) {
    const int side = StripSide(r, kLeft, kRight, cursor);
    if (side >= 0) {
      hit.kind = 1 + side;
      hit.rect = HalfOf(r, static_cast<Side>(side));
    }
  }
  // Any half sets the flag, and a target alone in its row clears it again, so the order of these
  // two lines matters.
  if (hit.kind != 0) hit.split = true;
  if (hit.split && t.aloneInRow) hit.split = false;
  // Only the length along the target's dock bar is checked: the width in a horizontal one, the
  // height in a vertical one.
  if (hit.kind != 0 && (t.horizontal ? hit.rect.Width() < t.minW : hit.rect.Height() < t.minH)) hit.kind = 0;
  if (hit.kind == 0) hit.rect = Rect{};
  return hit;
}

Hit OuterEdgeHit(const Rect& inner, const bool allowed[kSides], int h, int v, Point cursor) {
  Hit hit;
  if (inner.IsEmpty()) return hit;
  // The strips are taken from the inflated rectangle. An inner left edge at 100 gives a reach from
  // 88 and a left strip of 88..104.
  const Rect reach = inner.Inflated(kOuterReach);
  if (!reach.Contains(cursor)) return hit;
  // The first allowed side wins, so top and bottom take the corners from left and right. A side
  // that is not allowed is skipped, which leaves its corners to the others.
  for (int s = 0; s < kSides; ++s) {
    if (!allowed[s] || !StripOf(reach, static_cast<Side>(s), kOuterStrip).Contains(cursor)) continue;
    hit.kind = 9 + s;
    switch (s) {
      // The result lies inside the inner edges, although the cursor may be up to 12 pixels outside
      // them.
      case kTop: hit.rect = Rect{inner.left, inner.top, inner.right, inner.top + h}; break;
      case kBottom: hit.rect = Rect{inner.left, inner.bottom - h, inner.right, inner.bottom}; break;
      case kLeft: hit.rect = Rect{inner.left, inner.top, inner.left + v, inner.bottom}; break;
      default: hit.rect = Rect{inner.right - v, inner.top, inner.right, inner.bottom}; break;
    }
    return hit;
  }
  return hit;
}

Rect CentralStrip(const Rect& central, Side side) { return StripOf(central, side, kCentralStrip); }

Rect CentralTargetRect(const Rect& central, Side side, int h, int v) {
  // The docked size is capped at three quarters of the central area. In an area 200 wide, a `v` of
  // 180 gives 150 while 40 stays 40.
  const int qw = extpaint::MulDivRound(central.Width(), 3, 4), qh = extpaint::MulDivRound(central.Height(), 3, 4);
  return StripOf(central, side, side == kTop || side == kBottom ? std::min(h, qh) : std::min(v, qw));
}

bool NearFrame(const Rect& frameWindow, Point cursor) { return frameWindow.Inflated(kFrameReach).Contains(cursor); }

int InnerEdgeCircle(int innerCircle, int ownCircle, bool perpendicularEmpty) {
  // With own circle 2, an inner circle of 5 is reused when its perpendicular bars are empty and
  // otherwise gives 6. An inner circle of 4 is too near and gives 5.
  return innerCircle > ownCircle + 2 && perpendicularEmpty ? innerCircle : innerCircle + 1;
}

Rect FloatRectFloating(const Rect& floatingFrame, Point cursor, Point grab, int caption, Point frameOrigin) {
  // The caption counts in full across and by half down. Cursor (400, 300), grab (30, 5) and
  // caption 16 give (354, 287) before the frame origin is added.
  const int left = cursor.x - grab.x - caption, top = cursor.y - grab.y - caption / 2;
  return Rect{left, top, left + floatingFrame.Width(), top + floatingFrame.Height()}.Offset(frameOrigin.x,
                                                                                          frameOrigin.y);
}

Rect FloatRectDocked(int floatWidth, int floatHeight, Point cursor, Point grab, Point frameOrigin) {
  // No caption correction here: the grab offset alone puts the grabbed point under the cursor.
  return Rect{cursor.x, cursor.y, cursor.x + floatWidth, cursor.y + floatHeight}
      .Offset(-grab.x, -grab.y)
      .Offset(frameOrigin.x, frameOrigin.y);
}

Point FixedFloatTopLeft(Point cursor, Point grab, int caption) {
  // The same caption arithmetic as in FloatRectFloating, but without the frame origin.
  return Point{cursor.x - caption - grab.x, cursor.y - caption / 2 - grab.y};
}

void FixedDockZones(const Rect& frame, const DockZoneInput& in, Rect zones[kSides]) {
  for (int s = 0; s < kSides; ++s) {
    Rect zone = in.dockWindow[s];
    if (!in.visible[s]) {
      // Collapsed to a line on its own edge, a hidden side still becomes a zone 12 pixels deep in
      // the next switch, so a bar can be docked at an empty side.
      zone = frame;
      switch (s) {
        case kTop: zone.bottom = zone.top; break;
        case kBottom: zone.top = zone.bottom; break;
        case kLeft: zone.right = zone.left; break;
        default: zone.left = zone.right; break;
      }
    }
    // Each zone runs from the frame's edge to 12 pixels past the dock bar's inner edge. With the
    // frame's top at 0, a top dock bar ending at 40 gives 0..52, and a hidden one 0..12.
    switch (s) {
      case kTop: zone.top = frame.top, zone.bottom += kZoneDepth; break;
      case kBottom: zone.top -= kZoneDepth, zone.bottom = frame.bottom; break;
      case kLeft: zone.left = frame.left, zone.right += kZoneDepth; break;
      default: zone.left -= kZoneDepth, zone.right = frame.right; break;
    }
    zones[s] = zone;
  }
  // Runs after the loop because it needs the finished top and bottom zones. Taking the 12 pixels
  // off again makes the side zones start at the dock bar's real edge, 40 in a top zone of 0..52,
  // so they overlap it by that depth.
  for (int s : {kLeft, kRight}) {
    zones[s].top = zones[kTop].bottom - kZoneDepth;
    zones[s].bottom = zones[kBottom].top + kZoneDepth;
  }
}

bool ZoneIsOut(const Rect& zone, Point cursor) {
  return !zone.Inflated(extpaint::MulDivRound(kZoneDepth, 3, 2)).Contains(cursor);
}

int RowBandDirection(const Rect& rowRect, bool horizontal, bool farSide, int coord) {
  const int nearEdge = (horizontal ? rowRect.top : rowRect.left) - 1;
  const int farEdge = (horizontal ? rowRect.bottom : rowRect.right) + 1;
  // The band leans by 2 pixels depending on the side. For a row at 100..130, coordinates 102..130
  // stay in it on the near side and 100..128 on the far side.
  const int lower = farSide ? nearEdge : nearEdge + 2;
  const int upper = farSide ? farEdge - 2 : farEdge;
  if (coord > lower && coord < upper) return 0;
  // Outside the band, anything above the lower bound must have passed the upper one, so one
  // comparison gives the direction.
  return coord > lower ? 1 : -1;
}

Rect ExchangeProbe(const Rect& adjacentRow, const Rect& ownRow, const Rect& dockWindow, bool horizontal,
                   bool backward) {
  Rect probe = adjacentRow;
  const int ownFar = horizontal ? ownRow.bottom : ownRow.right;
  const int adjacentFar = horizontal ? adjacentRow.bottom : adjacentRow.right;
  // The subtraction is turned round with the direction, which keeps the shift positive for an
  // adjacent row on that side. Going back from a row at 40..70 to one at 10..40 shifts by 30 and
  // puts the probe at 40..70.
  const int shift = backward ? ownFar - adjacentFar : adjacentFar - ownFar;
  if (horizontal) {
    probe.left = dockWindow.left, probe.right = dockWindow.right;
    return probe.Offset(0, shift);
  }
  probe.top = dockWindow.top, probe.bottom = dockWindow.bottom;
  return probe.Offset(shift, 0);
}

// The sum is 64 bits wide so that many lengths cannot overflow it. An exact fit is refused: 100,
// 200 and an own minimum of 100 need a client longer than 400.
bool FitsBeside(const std::vector<int>& lengths, int ownMin, int dockClientLength) {
  long long sum = ownMin;
  for (int length : lengths) sum += length;
  return sum < dockClientLength;
}

}  // namespace dragsearch
