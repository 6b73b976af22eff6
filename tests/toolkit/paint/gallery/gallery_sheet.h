// One gallery image: a title, then every sheet headed by its name, its cells in rows on a
// neutral background, each framed and labelled underneath.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "gallery_cells.h"

namespace gallery {

// The background around and under the cells, and the frame that marks each cell's rectangle.
constexpr COLORREF kBackground = RGB(200, 200, 200);
constexpr COLORREF kCellFrame = RGB(150, 150, 150);

// The frame around a cell: one pixel of background clear of it, so the cell's own edge shows.
inline RECT CellFrame(const RECT& rc) { return RECT{rc.left - 2, rc.top - 2, rc.right + 2, rc.bottom + 2}; }

struct PlacedText {
  std::wstring text;
  RECT rc;
};
struct PlacedCell {
  const Cell* cell;
  RECT rc;     // what the cell draws into
  RECT label;  // its label, under it
};
struct Layout {
  int width = 0;
  int height = 0;
  PlacedText title;
  std::vector<PlacedText> headings;  // one per sheet, in order
  std::vector<PlacedCell> cells;
};

// Places the cells by sheet (sheets in the order their first cell comes). The cells must
// outlive the layout.
Layout LayOut(const std::vector<Cell>& cells, const std::wstring& title);
// Draws the whole layout; each cell draws through the current paint manager.
void Render(CDC& dc, const Layout& layout);
// Lays out and draws every registered cell into a new 32-bit image.
std::unique_ptr<ctltest::Canvas> RenderGallery(const std::wstring& title);

}  // namespace gallery
