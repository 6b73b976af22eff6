#include "toolkit/docking/outer_layout.h"
#include "toolkit/docking/outer_layout_probe.h"

#include <algorithm>

namespace extouter {

namespace {

// Along / across accessors of a rectangle for one orientation.
int Start(const Rect& r, bool horz) { return horz ? r.left : r.top; }
int End(const Rect& r, bool horz) { return horz ? r.right : r.bottom; }

int Extent(const Rect& r, bool horz) { return End(r, horz) - Start(r, horz); }

// Moves the rectangle along so that it starts at `start`, keeping its extent.
void MoveAlongTo(Rect& r, bool horz, int start) {
  const int delta = start - Start(r, horz);
  if (horz) {
    r.left += delta;
    r.right += delta;
  } else {
    r.top += delta;
    r.bottom += delta;
  }
}

int Across(const Rect& r, bool horz) { return horz ? r.bottom - r.top : r.right - r.left; }
int MinAlong(const Item& item, bool horz) { return horz ? item.sizeMin.cx : item.sizeMin.cy; }
int& EndRef(Rect& r, bool horz) { return horz ? r.right : r.bottom; }
int& StartRef(Rect& r, bool horz) { return horz ? r.left : r.top; }
int& RunningAlong(Point& p, bool horz) { return horz ? p.x : p.y; }
bool Ordered(const Item& item) { return item.hasInfo && item.info.order != 0; }

Rect RectAt(const Point& at, const Size& size) { return Rect{at.x, at.y, at.x + size.cx, at.y + size.cy}; }

// Moves item k by `delta` along the row (negative: toward its start), pushing each neighbour in
// the way by what its gap does not absorb; the first item stops at 0, the last at `limit`.
// Returns how far item k moved.
int ShiftWithPush(bool horz, std::vector<Item>& items, int k, int delta, int limit) {
  if (delta == 0) return 0;
  const bool toEnd = delta > 0;
  int move = toEnd ? delta : -delta;
  Rect& r = items[k].placed;
  const int next = toEnd ? k + 1 : k - 1;
  if (next < 0 || next >= static_cast<int>(items.size())) {
    move = std::min(move, toEnd ? limit - End(r, horz) : Start(r, horz));
  } else {
    const Rect& neighbour = items[next].placed;
    const int gap = toEnd ? Start(neighbour, horz) - End(r, horz) : Start(r, horz) - End(neighbour, horz);
    if (gap < move) {
      const int free = std::max(gap, 0);
      move = free + ShiftWithPush(horz, items, next, toEnd ? move - free : free - move, limit);
    }
  }
  if (move <= 0) return 0;
  MoveAlongTo(r, horz, Start(r, horz) + (toEnd ? move : -move));
  return move;
}

}  // namespace

void FinishRow(int& thickness, Size& result, Point& running, bool horz) {
  if (thickness == 0) return;
  if (horz) {
    running.y += thickness;
    result.cx = std::max(result.cx, running.x);
    result.cy = std::max(result.cy, running.y) - 1;
    running.x = 0;
  } else {
    running.x += thickness;
    result.cy = std::max(result.cy, running.y);
    result.cx = std::max(result.cx, running.x) - 1;
    running.y = 0;
  }
  thickness = 0;
}

Size FinishedSize(Size result, bool stretch, bool horz) {
  int& along = horz ? result.cx : result.cy;
  int& across = horz ? result.cy : result.cx;
  if (!stretch && along != 0) ++along;
  if (across != 0) ++across;
  return result;
}

// Priority order of items [first, last] (last -1: to the end): ordered items by order (ties in
// row order), then the others in row order. With assign, unordered items get fresh numbers and
// empty preferred data is taken from the window rectangles.
static std::vector<int> BuildRowOrder(bool horz, std::vector<Item>& items, bool assign, int first, int last) {
  const int count = static_cast<int>(items.size());
  if (last < 0 || last >= count) last = count - 1;
  if (assign) {
    int next = count + first + 1;
    for (int k = first; k <= last; ++k) {
      Item& item = items[k];
      if (!item.hasInfo) continue;
      if (item.info.order == 0) item.info.order = next++;
      if (item.info.preferred.IsEmpty()) item.info.preferred = item.window;
      int& preferred = horz ? item.info.cxPreferred : item.info.cyPreferred;
      if (preferred == 0) preferred = Extent(item.window, horz);
      preferred = std::min(preferred, horz ? item.sizeCalc.cx : item.sizeCalc.cy);
    }
  }
  std::vector<int> sorted, unsorted, foreign;
  for (int k = first; k <= last; ++k) {
    const Item& item = items[k];
    if (!item.hasInfo) foreign.push_back(k);
    else if (item.info.order == 0 || item.info.preferred.IsEmpty()) unsorted.push_back(k);
    else sorted.push_back(k);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](int a, int b) { return items[a].info.order < items[b].info.order; });
  sorted.insert(sorted.end(), unsorted.begin(), unsorted.end());
  sorted.insert(sorted.end(), foreign.begin(), foreign.end());
  return sorted;
}

// Gives the sharing items of [first, last] the largest thickness among them (two at least).
static void EqualizeRowThickness(bool horz, std::vector<Item>& items, int first, int last) {
  int sharing = 0, thickest = 0;
  for (int k = first; k <= last; ++k) {
    if (!items[k].sharesThickness) continue;
    ++sharing;
    thickest = std::max(thickest, Across(items[k].placed, horz));
  }
  if (sharing < 2) return;
  for (int k = first; k <= last; ++k) {
    if (!items[k].sharesThickness) continue;
    Rect& r = items[k].placed;
    if (horz) r.bottom = r.top + thickest;
    else r.right = r.left + thickest;
  }
}

// Fits items [start, end] into `length`: packs them toward the end, compresses from the last
// one down to the minimum sizes, and gives length back by priority when the row is full. False
// when even the minimum sizes do not fit (then nothing changed). `tight` is set when a whole row
// ends up filled exactly.
static bool FitRowRange(std::vector<Item>& items, int start, int end, int length, bool horz, bool* tight) {
  const int count = end - start + 1;
  if (count <= 0) return false;
  std::vector<Rect> r(count);
  for (int k = 0; k < count; ++k) r[k] = items[start + k].placed;

  int gaps = Start(r[0], horz), extents = 0;
  for (int k = 0; k < count; ++k) {
    if (k > 0) gaps += Start(r[k], horz) - End(r[k - 1], horz);
    extents += Extent(r[k], horz);
  }
  gaps += length - End(r[count - 1], horz);

  bool fitted = false, redistributed = false;
  if (gaps > 0) {
    int limit = length;
    for (int k = count - 1; k >= 0; --k) {
      if (End(r[k], horz) > limit) MoveAlongTo(r[k], horz, limit - Extent(r[k], horz));
      limit = Start(r[k], horz);
    }
    fitted = Start(r[0], horz) >= 0;
  }
  if (!fitted) {
    int overflow = extents - length;
    if (gaps > 0) overflow -= gaps;
    if (overflow < 0) return false;
    int limit = length;
    for (int k = count - 1; k >= 0; --k) {
      const int extent = Extent(r[k], horz);
      const int give = std::min(overflow, std::max(0, extent - MinAlong(items[start + k], horz)));
      overflow -= give;
      MoveAlongTo(r[k], horz, limit - extent);
      StartRef(r[k], horz) += give;
      limit = Start(r[k], horz);
    }
    if (overflow > 0) return false;
    if (Start(r[0], horz) == 0 && count > 1) {
      // The row is full: the highest priorities take their preferred length back from the lowest.
      redistributed = true;
      std::vector<Item> range(items.begin() + start, items.begin() + end + 1);
      const std::vector<int> order = BuildRowOrder(horz, range, false, 0, -1);
      bool moved = false;
      for (int p = static_cast<int>(order.size()) - 2; p >= 0; --p) {
        const int taker = order[p];
        if (!Ordered(range[taker])) continue;
        const int preferred = horz ? range[taker].info.cxPreferred : range[taker].info.cyPreferred;
        int missing = preferred - Extent(r[taker], horz);
        if (missing <= 0) continue;
        int got = 0;
        for (int q = static_cast<int>(order.size()) - 1; q > p && missing > 0; --q) {
          const int giver = order[q];
          if (!Ordered(range[giver])) continue;
          const int give = std::min(missing, std::max(0, Extent(r[giver], horz) - MinAlong(range[giver], horz)));
          EndRef(r[giver], horz) -= give;
          missing -= give;
          got += give;
        }
        EndRef(r[taker], horz) += got;
        if (got > 0) moved = true;
      }
      if (moved) {
        int at = 0;
        for (Rect& rect : r) {
          MoveAlongTo(rect, horz, at);
          at = End(rect, horz);
        }
      }
    }
  }

  for (int k = 0; k < count; ++k) items[start + k].placed = r[k];
  if (tight != nullptr && start == 0 && end == static_cast<int>(items.size()) - 1) {
    bool packed = Start(r[0], horz) == 0 && End(r[count - 1], horz) == length;
    for (int k = 1; k < count && packed; ++k) packed = Start(r[k], horz) == End(r[k - 1], horz);
    if (redistributed || packed) *tight = true;
  }
  return true;
}

// Moves item `index` toward its preferred start, pushing its neighbours (not past 0 or `limit`).
static void PullTowardPreferred(bool horz, std::vector<Item>& items, int index, int limit) {
  const int move = Start(items[index].info.preferred, horz) - Start(items[index].placed, horz);
  ShiftWithPush(horz, items, index, move, limit);
}

// Moves item `index` toward its preferred start within its free gap only.
static void SlideTowardPreferred(bool horz, std::vector<Item>& items, int index, int limit) {
  Rect& r = items[index].placed;
  const int last = static_cast<int>(items.size()) - 1;
  const int wanted = Start(items[index].info.preferred, horz);
  const int start = Start(r, horz);
  if (wanted < start) {
    if (index == 0) {
      if (start < 0) MoveAlongTo(r, horz, 0);
      return;
    }
    const int room = End(items[index - 1].placed, horz);
    if (room < start) MoveAlongTo(r, horz, std::max(wanted, room));
  } else if (wanted > start) {
    if (index == last) {
      if (End(r, horz) > limit) MoveAlongTo(r, horz, limit - Extent(r, horz));
      return;
    }
    const int room = Start(items[index + 1].placed, horz) - Extent(r, horz);
    if (room > start) MoveAlongTo(r, horz, std::min(wanted, room));
  }
}

int LayoutRow(std::vector<Item>& items, int available, bool horz, bool floating, Point& running, Size& result,
              bool* tight) {
  bool wasTight = false, wrappedOrFailed = false;
  int rows = 1;
  const int count = static_cast<int>(items.size());
  if (count == 0) {
    if (tight != nullptr) *tight = false;
    return rows;
  }
  const std::vector<int> order = BuildRowOrder(horz, items, true, 0, -1);

  int thickness = 0, rowStart = 0;
  for (int i = 0; i < count; ++i) {
    Item& item = items[i];
    Rect r = RectAt(running, item.sizeCalc);
    const int along = RunningAlong(running, horz);
    if (!floating && Start(item.window, horz) > along) MoveAlongTo(r, horz, Start(item.window, horz));
    item.placed = r;
    if (End(r, horz) < available || item.overflows) {
      RunningAlong(running, horz) = End(r, horz);
    } else if (FitRowRange(items, rowStart, i, available, horz, &wasTight)) {
      RunningAlong(running, horz) = End(item.placed, horz);
    } else {
      // Wrapping is visual only: the bar starts the next visual line of the same array row. A bar
      // alone on its line has no line to leave; it stays at the line's start and is clipped below,
      // but still counts as a wrap, so a drag along the row treats the row as wrapped.
      wasTight = wrappedOrFailed = true;
      ++rows;
      if (i > rowStart) {
        EqualizeRowThickness(horz, items, rowStart, i - 1);
        FinishRow(thickness, result, running, horz);
        rowStart = i;
      }
      item.placed = RectAt(running, item.sizeCalc);
      RunningAlong(running, horz) = End(item.placed, horz);
    }
    thickness = std::max(thickness, Across(item.placed, horz));
  }
  EqualizeRowThickness(horz, items, rowStart, count - 1);

  if (!wrappedOrFailed) {
    auto wantsMove = [&](int k) {
      const Item& item = items[k];
      return Ordered(item) && !item.info.preferred.IsEmpty() && !(item.placed == item.info.preferred);
    };
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (wantsMove(*it)) PullTowardPreferred(horz, items, *it, available);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (wantsMove(*it)) SlideTowardPreferred(horz, items, *it, available);
  }

  for (Item& item : items) {
    Rect& r = item.placed;
    if (End(r, horz) > available) EndRef(r, horz) = std::max(available, Start(r, horz) + MinAlong(item, horz));
  }
  FinishRow(thickness, result, running, horz);
  if (tight != nullptr) *tight = wasTight;
  return rows;
}

Insertion ChooseRowInsertion(const std::vector<Span>& rowBars, int newStart, int newEnd) {
  int insertAt = -1;
  bool append = false;
  for (int j = 0; j < static_cast<int>(rowBars.size()); ++j) {
    const Span& bar = rowBars[j];
    if (bar.start >= newEnd) {
      insertAt = j;
      continue;
    }
    if (bar.end < newStart) {
      if (insertAt >= 0) break;
      append = true;
      continue;
    }
    if (newStart <= (bar.start + bar.end) / 2) insertAt = j;
    else append = true;
    break;
  }
  if (insertAt >= 0) return Insertion{Insertion::Before, insertAt};
  if (append) return Insertion{Insertion::Append, -1};
  return Insertion{};
}

}  // namespace extouter

std::vector<int> outerlayoutprobe::BuildRowOrder(bool horz, std::vector<extouter::Item>& items, bool assign,
                                                 int first, int last) {
  return extouter::BuildRowOrder(horz, items, assign, first, last);
}

void outerlayoutprobe::PullTowardPreferred(bool horz, std::vector<extouter::Item>& items, int index, int limit) {
  extouter::PullTowardPreferred(horz, items, index, limit);
}

void outerlayoutprobe::SlideTowardPreferred(bool horz, std::vector<extouter::Item>& items, int index, int limit) {
  extouter::SlideTowardPreferred(horz, items, index, limit);
}
