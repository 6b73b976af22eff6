// The arithmetic of the drag target search over plain rectangles, so that it runs without
// windows: the strips that pick a target kind, the halves of a target bar, the float rectangle
// from the grab offsets, the zones around the frame's dock bars that fixed bars dock into, the
// band that keeps a fixed bar in its row and the probe that exchanges rows. Rectangles are
// screen coordinates unless said otherwise; a point is inside when left <= x < right and
// top <= y < bottom. Kinds are the drag step's target kinds (0 float, 1-4 halves, 5-8 inner
// edges, 9-12 outer edges, 13 keep).
#pragma once

#include <vector>

namespace dragsearch {

struct Point {
  int x = 0, y = 0;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect Inflated(int d) const { return Rect{left - d, top - d, right + d, bottom + d}; }
  Rect Offset(int dx, int dy) const { return Rect{left + dx, top + dy, right + dx, bottom + dy}; }
};

// The four sides in the order every search walks them.
enum Side : int { kTop = 0, kBottom = 1, kLeft = 2, kRight = 3 };
constexpr int kSides = 4;

// The answer of one test: a kind (0 none), its rectangle, and the detail flag of the halves.
struct Hit {
  int kind = 0;
  Rect rect;
  bool split = false;
  bool refused = false;  // a target refused docking: the step floats with docking off
};

// Halves of a floating target. `target` is the window rectangle of its floating frame and
// `targetDock` that of its dock bar; `canDock` is both docking tests passing.
struct FloatingTarget {
  Rect target;
  Rect targetDock;
  int minW = 8, minH = 8;
  int targetMinW = 0, targetMinH = 0;
  bool canDock = true;
};
Hit FloatingTargetHit(const FloatingTarget& t, Point cursor);

// Halves of a docked target bar (its window rectangle).
struct DockedTarget {
  Rect target;
  int minW = 8, minH = 8;
  int targetMinW = 0, targetMinH = 0;
  bool immediate = false;
  bool horizontal = true;   // the target's dock bar is at the top or bottom (or floating)
  bool split = false;       // the flag before the strips (not a toolkit dock bar, or floating)
  bool aloneInRow = false;  // docked and the only visible bar of its row
};
Hit DockedTargetHit(const DockedTarget& t, Point cursor);

// The outer edges: `inner` is the rectangle of the outer dock bars' inner edges, `allowed` the
// sides the bar may dock at, `h` and `v` its docked-horizontally height and docked-vertically
// width.
Hit OuterEdgeHit(const Rect& inner, const bool allowed[kSides], int h, int v, Point cursor);

// The strip of the central area along a side (12 px) and the rectangle docking there would take.
Rect CentralStrip(const Rect& central, Side side);
Rect CentralTargetRect(const Rect& central, Side side, int h, int v);
// The central strips count only within 32 px of the frame's window.
bool NearFrame(const Rect& frameWindow, Point cursor);
// The circle an inner-edge kind docks into: the innermost dock bar's own circle when it lies more
// than two circles inside the bar's and the perpendicular dock bars of its circle are empty, else
// a new circle inside it.
int InnerEdgeCircle(int innerCircle, int ownCircle, bool perpendicularEmpty);

// The float rectangle (stored offset by the frame's window origin). A floating bar keeps its
// floating frame's size; a docked one takes its floating size. `caption` is min(width, height)
// of the bar's caption rectangle.
Rect FloatRectFloating(const Rect& floatingFrame, Point cursor, Point grab, int caption, Point frameOrigin);
Rect FloatRectDocked(int floatWidth, int floatHeight, Point cursor, Point grab, Point frameOrigin);

// The top-left of a fixed bar's floating frame under the cursor (caption under it): floating
// with its floating grab, or (grab 0, 0) the position a docked bar floats at.
Point FixedFloatTopLeft(Point cursor, Point grab, int caption);

// The four zones of the fixed-bar search. `frame` is the frame window inflated by 2; a hidden
// dock bar's zone is the frame collapsed to its edge.
struct DockZoneInput {
  Rect dockWindow[kSides];
  bool visible[kSides] = {true, true, true, true};
};
void FixedDockZones(const Rect& frame, const DockZoneInput& in, Rect zones[kSides]);
// A cursor farther than 18 px from a zone leaves it out.
bool ZoneIsOut(const Rect& zone, Point cursor);

// The band around a row (rowRect, the union of its bars) that keeps a fixed bar in it: 0 stays,
// +1 past it forward (down or right), -1 backward. `farSide` is true for the right and bottom
// dock bars, `coord` the cursor's y (horizontal rows) or x.
int RowBandDirection(const Rect& rowRect, bool horizontal, bool farSide, int coord);
// The probe of a row exchange: the adjacent row stretched along the whole dock bar and shifted
// across by the distance of the two rows' far edges. Outside it the rows exchange.
Rect ExchangeProbe(const Rect& adjacentRow, const Rect& ownRow, const Rect& dockWindow, bool horizontal,
                   bool backward);
// Whether a bar of minimum length `ownMin` fits beside the adjacent row's bars of `lengths`.
bool FitsBeside(const std::vector<int>& lengths, int ownMin, int dockClientLength);

}  // namespace dragsearch
