// The arithmetic of a row of docked bars, over plain records so that it runs without windows:
// fitting a row into its dock bar (row breaks, pixel-by-pixel distribution of the free space),
// giving a shown bar its remembered extent back, maximizing one bar, and the clamps of row and
// in-row resizing. Extent is a bar's size along the row, thickness its size across it.
#pragma once

#include <vector>

namespace extrows {

struct RowEntry {
  bool visible = true;
  bool resizable = true;  // a resizable bar; others count with their window extent
  int extent = 0;
  int minimum = 0;        // minimum extent (resizable bars)
  int thickness = 0;
};

// What fitting a row decided about row breaks.
struct RowFit {
  enum Break { None, AfterEntry, BeforeEntry };
  Break rowBreak = None;
  int breakIndex = -1;  // the entry the break goes after (AfterEntry) or before (BeforeEntry)
  int rowEnd = 0;       // entries [0, rowEnd) form the row that was laid out (AfterEntry: nothing
                        // was laid out, rowEnd means nothing)
};

// Fits `row` into `dockExtent` pixels, laid out by the resizable entry `self` (the first visible
// resizable one). `border` is the framework's doubled border. Resizable extents change in place;
// minimum extents are never undercut.
RowFit FitRow(std::vector<RowEntry>& row, int self, int dockExtent, int border = 2);

// Starts of the visible entries along the row (index by entry; hidden entries keep -1).
std::vector<int> RowPositions(const std::vector<RowEntry>& row);

// A bar shown again takes `extent` pixels back from the other visible resizable entries above
// their minimum, one at a time in row order; returns how many it got.
int TakeBackExtent(std::vector<RowEntry>& row, int self, int extent);

// Every other resizable entry goes to its minimum; `self` gets what they free. False when `self`
// is the only resizable entry.
bool MaximizeInRow(std::vector<RowEntry>& row, int self);

// In-row resizing: `self` changes by -delta and its partner by +delta. A partner that would fall
// below its minimum stays there and the shortfall comes back to `self`; `self` never drops below
// its own minimum.
void ApplyInRowDelta(RowEntry& self, RowEntry& partner, int delta);

// Row resizing: the thickness asked for, clamped to [minimum, maximum] (maximum: the frame's
// extent across the row less the minimum).
int ClampRowThickness(int wanted, int minimum, int maximum);

}  // namespace extrows
