// The row arithmetic of an outer dock bar, over plain item records so that it runs without
// windows: tool bars of a row are placed one after the other, compressed toward their minimum
// sizes from the lowest priority on before anything wraps (wrapping is visual only), the bar
// with the highest priority takes length back first, and free bars drift back to where they
// want to be. "Along" is x in a horizontal row and y in a vertical one, "across" the other axis.
#pragma once

#include <vector>

namespace extouter {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect&) const = default;
};

struct Size {
  int cx = 0, cy = 0;
};

// A bar's wishes in its row: order 1 is the highest priority, 0 not yet ordered.
struct Info {
  int order = 0;
  Rect preferred;  // empty: not yet known
  int cxPreferred = 0;
  int cyPreferred = 0;
};

struct Item {
  bool hasInfo = false;       // the bar keeps an Info record (tool bars)
  Info info;                  // read and written back when hasInfo
  bool overflows = false;     // a resizable bar: never fitted, clipped at the row's end
  bool sharesThickness = false;
  Size sizeCalc;              // the bar's own size
  Size sizeMin;               // its smallest size
  Rect window;                // where the bar is now (dock bar client coordinates)
  Rect placed;                // where the layout puts it
};

struct Point {
  int x = 0, y = 0;
};

// Ends a visual row of `thickness`: the running point moves across, the result grows.
void FinishRow(int& thickness, Size& result, Point& running, bool horz);
// The framework's rule on a dock bar's fixed size, last step: across every row counted one pixel
// less (see FinishRow) is given back; along only an unstretched size gets it.
Size FinishedSize(Size result, bool stretch, bool horz);

// Lays out one array row: fills every item's `placed`, moves `running` and `result` (the last
// visual row is finished too). `available` is the row's length. Returns 1 plus the number of
// bars that did not fit where they stood (each starts a visual row, except a first bar, which
// stays on its line); `tight` tells whether the row wrapped or had to be compressed.
int LayoutRow(std::vector<Item>& items, int available, bool horz, bool floating, Point& running, Size& result,
              bool* tight);

// Where a bar with the new span [newStart, newEnd) goes among the bars of another row, given
// as their spans in the order the caller lists them.
struct Span {
  int start = 0, end = 0;
};
struct Insertion {
  enum Kind { None, Before, Append } kind = None;
  int index = -1;  // Before: the bar it goes before
};
Insertion ChooseRowInsertion(const std::vector<Span>& rowBars, int newStart, int newEnd);

}  // namespace extouter
