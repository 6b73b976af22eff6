// The theme gallery's cells: each draws one element in one state through the current paint
// manager. Cell files (cells_*.cpp) register theirs with a static CellRegistrar; the gallery
// lays them out by sheet, in registration order.
#pragma once

#include <string>
#include <vector>

#include "framework/afxwin.h"

namespace gallery {

using DrawCell = void (*)(CDC& dc, const RECT& rc);  // draws through the current paint manager
struct Cell {
  const wchar_t* sheet;
  const wchar_t* label;
  int cx;
  int cy;
  DrawCell draw;
};
struct CellRegistrar {
  explicit CellRegistrar(const Cell& cell);
};
const std::vector<Cell>& AllCells();  // in registration order

// The sheets' names in the order their first cell was registered.
std::vector<std::wstring> SheetNames();

}  // namespace gallery
