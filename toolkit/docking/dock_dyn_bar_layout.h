// The arithmetic of a nested dock bar (the dock bar inside a container bar), over plain row
// records so that it runs without windows: the sums of a layout, the even split while a bar is
// dragged, the one-pixel distribution of the client area (thickness over the rows, then length
// within each row, honouring size locks and minimums), where every bar goes, and the smallest
// size the container may take. Length is the extent along a row (width in a horizontal nested
// dock bar, height in a vertical one), thickness the extent across.
#pragma once

#include <vector>

namespace extnested {

struct Bar {
  int length = 0;        // docked length
  int thickness = 0;     // docked thickness
  int minLength = 0;
  int minThickness = 0;
  bool locked = false;   // size lock: keeps its length in the first length pass
};

struct Row {
  std::vector<Bar> bars;
  int thickness = 0;     // the first bar's docked thickness
  int minThickness = 0;  // the first bar's minimum thickness
  int length = 0;        // sum of the docked lengths
  bool evenSplit = false;
};

struct Layout {
  std::vector<Row> rows;
  int totalThickness = 0;     // sum of the row thicknesses
  int totalMinThickness = 0;  // sum over rows of the row's smallest minimum thickness
  int maxMinLength = 0;       // largest sum of minimum lengths of a row
  int barCount = 0;
};

// Fills the row and layout sums from the bars. While a bar is dragged (`dragging`), a row of more
// than one bar in which one bar is at least `clientLength` long gets the even split: each of its
// bars takes clientLength / count first.
void Summarize(Layout& layout, int clientLength, bool dragging);

// Thickness over the rows, then length within every non-empty row, each one pixel at a time from
// the first (size-locked bars last, none below its minimum); nothing happens for an empty client
// area.
void Distribute(Layout& layout, int clientLength, int clientThickness);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

// Where each bar goes (by row, then by bar): rows from (0, 0), bars one after the other along, the
// next row across by the row's thickness.
std::vector<std::vector<Rect>> Place(const Layout& layout, bool horizontal);

struct Size {
  int cx = 0, cy = 0;
  bool operator==(const Size&) const = default;
};

// The container's smallest size: along the rows the longest row's minimum lengths, across them
// the rows' minimum thicknesses.
Size MinimumSize(const Layout& layout, bool horizontal);

}  // namespace extnested
