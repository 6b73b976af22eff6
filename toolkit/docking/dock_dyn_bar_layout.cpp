#include "toolkit/docking/dock_dyn_bar_layout.h"

#include <algorithm>
#include <climits>

namespace extnested {

void Summarize(Layout& layout, int clientLength, bool dragging) {
  layout.totalThickness = layout.totalMinThickness = layout.maxMinLength = layout.barCount = 0;
  for (Row& row : layout.rows) {
    row.thickness = row.minThickness = row.length = 0;
    row.evenSplit = false;
    if (row.bars.empty()) continue;
    const int count = static_cast<int>(row.bars.size());
    if (dragging && count > 1) {
      // A bar as long as the whole container would leave nothing to the bar dropped beside it.
      row.evenSplit = std::any_of(row.bars.begin(), row.bars.end(),
                                  [clientLength](const Bar& bar) { return bar.length >= clientLength; });
      if (row.evenSplit)
        for (Bar& bar : row.bars) bar.length = clientLength / count;
    }
    row.thickness = row.bars.front().thickness;
    row.minThickness = row.bars.front().minThickness;
    int smallestMinThickness = INT_MAX, minLengths = 0;
    for (const Bar& bar : row.bars) {
      row.length += bar.length;
      smallestMinThickness = std::min(smallestMinThickness, bar.minThickness);
      minLengths += bar.minLength;
    }
    layout.totalMinThickness += smallestMinThickness;
    layout.maxMinLength = std::max(layout.maxMinLength, minLengths);
    layout.totalThickness += row.thickness;
    layout.barCount += count;
  }
}

namespace {

// Removes the difference between the rows' thicknesses and `clientThickness` one pixel at a time,
// sweeping over the non-empty rows from the first; shrinking skips rows at their minimum and stops
// when all are there. Every bar of a row ends with the row's thickness.
void DistributeThickness(Layout& layout, int clientThickness) {
  int difference = clientThickness - layout.totalThickness;
  const int step = difference > 0 ? 1 : -1;
  while (difference != 0) {
    bool moved = false;
    for (Row& row : layout.rows) {
      if (difference == 0) break;
      if (row.bars.empty() || (step < 0 && row.thickness <= row.minThickness)) continue;
      row.thickness += step;
      difference -= step;
      moved = true;
    }
    if (!moved) break;
  }
  layout.totalThickness = clientThickness - difference;
  // The bars of a row share its thickness (the row is placed by it).
  for (Row& row : layout.rows)
    for (Bar& bar : row.bars) bar.thickness = row.thickness;
}

// Removes the difference between the row's length and `clientLength` one pixel at a time, sweeping
// over the bars from the first. A first pass leaves size-locked bars alone (unless the row holds
// one bar, or all are locked); a second pass, with the locks cleared, takes what the first could
// not. Shrinking never takes a bar below its minimum (one below it is raised to it); what cannot be
// taken stays. Returns the difference left (0 when the row fits).
int DistributeLength(Row& row, int clientLength) {
  int difference = clientLength - row.length;
  if (row.bars.empty()) return difference;
  const bool allLocked =
      std::all_of(row.bars.begin(), row.bars.end(), [](const Bar& bar) { return bar.locked; });
  const bool honourLocks = row.bars.size() > 1 && !allLocked;
  const int count = static_cast<int>(row.bars.size());
  for (int pass = 0; pass < 2 && difference != 0; ++pass) {
    const bool skipLocked = pass == 0 && honourLocks;
    // The locks only hold for the first sweeps: past one sweep per bar the second pass takes over.
    for (int sweeps = 0; difference != 0 && !(skipLocked && sweeps > count); ++sweeps) {
      bool moved = false;
      for (Bar& bar : row.bars) {
        if (difference == 0) break;
        if (skipLocked && bar.locked) continue;
        if (difference > 0) {
          ++bar.length;
          --difference;
          moved = true;
        } else if (bar.length < bar.minLength) {
          difference -= bar.minLength - bar.length;
          bar.length = bar.minLength;
        } else if (bar.length > bar.minLength) {
          --bar.length;
          ++difference;
          moved = true;
        }
      }
      // Every bar that may give something is at its minimum.
      if (!moved) break;
    }
  }
  for (Bar& bar : row.bars) bar.locked = false;
  row.length = 0;
  for (const Bar& bar : row.bars) row.length += bar.length;
  return difference;
}

}  // namespace

void Distribute(Layout& layout, int clientLength, int clientThickness) {
  if (clientLength <= 0 || clientThickness <= 0) return;
  DistributeThickness(layout, clientThickness);
  for (Row& row : layout.rows)
    if (!row.bars.empty()) DistributeLength(row, clientLength);
}

std::vector<std::vector<Rect>> Place(const Layout& layout, bool horizontal) {
  std::vector<std::vector<Rect>> placed;
  int across = 0;
  for (const Row& row : layout.rows) {
    std::vector<Rect>& rects = placed.emplace_back();
    int along = 0;
    for (const Bar& bar : row.bars) {
      rects.push_back(horizontal ? Rect{along, across, along + bar.length, across + bar.thickness}
                                 : Rect{across, along, across + bar.thickness, along + bar.length});
      along += bar.length;
    }
    if (!row.bars.empty()) across += row.bars.front().thickness;
  }
  return placed;
}

Size MinimumSize(const Layout& layout, bool horizontal) {
  return horizontal ? Size{layout.maxMinLength, layout.totalMinThickness}
                    : Size{layout.totalMinThickness, layout.maxMinLength};
}

}  // namespace extnested
