#include "toolkit/docking/row_layout.h"
#include "toolkit/docking/row_layout_probe.h"

#include <algorithm>
#include <cstdlib>

namespace extrows {

namespace {

bool IsSizable(const RowEntry& e) { return e.visible && e.resizable; }

int ResizableExtentSum(const std::vector<RowEntry>& row, int end) {
  int sum = 0;
  for (int i = 0; i < end; ++i)
    if (IsSizable(row[i])) sum += row[i].extent;
  return sum;
}

}  // namespace

// Distributes `free` pixels (negative: pixels to give up) over the visible resizable entries of
// `row`, one at a time from the first entry; entries at their minimum do not move. Every visited
// entry takes `thickness`; those after the entry that placed the last pixel are not visited.
// Ends after 2 x |free| passes at the latest; returns what was not placed.
static int DistributeOnePixelAtATime(std::vector<RowEntry>& row, int free, int thickness) {
  int sizable = 0, atMinimum = 0;
  for (const RowEntry& e : row) {
    if (!IsSizable(e)) continue;
    ++sizable;
    if (e.extent == e.minimum) ++atMinimum;
  }
  if (free == 0 || sizable == 0 || atMinimum == sizable) return free;
  // Each pass moves at least one pixel while a bar can move, so 2 x |free| passes always suffice;
  // the bound keeps a row whose bars cannot move from spinning.
  for (int passes = 2 * std::abs(free); passes > 0 && free != 0 && atMinimum < sizable; --passes) {
    for (RowEntry& e : row) {
      if (free == 0) break;
      if (!IsSizable(e)) continue;
      e.thickness = thickness;
      if (e.extent == e.minimum) continue;
      const int step = free > 0 ? 1 : -1;
      e.extent += step;
      free -= step;
      if (e.extent == e.minimum) ++atMinimum;
    }
  }
  return free;
}

RowFit FitRow(std::vector<RowEntry>& row, int self, int dockExtent, int border) {
  RowFit fit;
  const int count = static_cast<int>(row.size());
  fit.rowEnd = count;
  if (self < 0 || self >= count) return fit;
  int visible = 0;
  for (const RowEntry& e : row)
    if (e.visible) ++visible;
  if (visible == 1) {
    row[self].extent = std::max(dockExtent, row[self].minimum);
    return fit;
  }

  // The minimum the row needs against the dock bar's extent; fixed bars take their window extent
  // out of what the resizable ones share.
  int total = border;
  int shared = dockExtent;
  for (int i = 0; i < count; ++i) {
    RowEntry& e = row[i];
    if (!e.visible) continue;
    if (e.resizable) {
      e.extent = std::max(e.extent, e.minimum);
      total += e.minimum;
    } else {
      total += e.extent;
    }
    if (total <= dockExtent) {
      if (!e.resizable) shared -= e.extent;
      continue;
    }
    if (i < self) {
      fit.rowBreak = RowFit::AfterEntry;
      fit.breakIndex = i;
      return fit;
    }
    if (i == self) {
      // The laying-out bar itself does not fit: it takes what the fixed bars before it leave,
      // at least its minimum.
      e.extent = std::max(shared, e.minimum);
      fit.rowEnd = i + 1;
      return fit;
    }
    fit.rowBreak = RowFit::BeforeEntry;
    fit.breakIndex = i;
    fit.rowEnd = i;
    break;
  }

  std::vector<RowEntry> laid(row.begin(), row.begin() + fit.rowEnd);
  int sizable = 0, atMinimum = 0, thickness = 0, last = -1;
  for (int i = 0; i < fit.rowEnd; ++i) {
    if (!IsSizable(laid[i])) continue;
    ++sizable;
    last = i;
    thickness = std::max(thickness, laid[i].thickness);
    if (laid[i].extent == laid[i].minimum) ++atMinimum;
  }
  const int free = shared - ResizableExtentSum(laid, fit.rowEnd);
  if (sizable == 0 || free == 0) return fit;
  if (atMinimum == sizable) {
    laid[last].extent = std::max(laid[last].extent + free, laid[last].minimum);
  } else {
    DistributeOnePixelAtATime(laid, free, thickness);
  }
  std::copy(laid.begin(), laid.end(), row.begin());
  return fit;
}

std::vector<int> RowPositions(const std::vector<RowEntry>& row) {
  std::vector<int> starts(row.size(), -1);
  int position = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i].visible) continue;
    starts[i] = position;
    position += row[i].extent;
  }
  return starts;
}

int TakeBackExtent(std::vector<RowEntry>& row, int self, int extent) {
  std::vector<RowEntry*> donors;
  for (int i = 0; i < static_cast<int>(row.size()); ++i)
    if (i != self && IsSizable(row[i]) && row[i].extent > row[i].minimum) donors.push_back(&row[i]);
  int taken = 0;
  while (taken < extent && !donors.empty()) {
    for (auto it = donors.begin(); it != donors.end() && taken < extent;) {
      RowEntry& donor = **it;
      --donor.extent;
      ++taken;
      if (donor.extent <= donor.minimum) it = donors.erase(it);
      else ++it;
    }
  }
  return taken;
}

bool MaximizeInRow(std::vector<RowEntry>& row, int self) {
  int others = 0, freed = 0;
  for (int i = 0; i < static_cast<int>(row.size()); ++i) {
    if (i == self || !row[i].resizable) continue;
    ++others;
    freed += row[i].extent - row[i].minimum;
    row[i].extent = row[i].minimum;
  }
  if (others == 0) return false;
  row[self].extent += freed;
  return true;
}

void ApplyInRowDelta(RowEntry& self, RowEntry& partner, int delta) {
  partner.extent += delta;
  int shortfall = 0;
  if (partner.extent < partner.minimum) {
    shortfall = partner.minimum - partner.extent;
    partner.extent = partner.minimum;
  }
  self.extent = std::max(self.extent - delta - shortfall, self.minimum);
}

int ClampRowThickness(int wanted, int minimum, int maximum) {
  return std::min(std::max(wanted, minimum), maximum);
}

}  // namespace extrows

int rowlayoutprobe::DistributeOnePixelAtATime(std::vector<extrows::RowEntry>& row, int free, int thickness) {
  return extrows::DistributeOnePixelAtATime(row, free, thickness);
}
