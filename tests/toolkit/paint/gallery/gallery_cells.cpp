#include "gallery_cells.h"

namespace gallery {
namespace {

// Built on first use: registrars run during static initialisation, in any file order.
std::vector<Cell>& Registry() {
  static std::vector<Cell> cells;
  return cells;
}

}  // namespace

CellRegistrar::CellRegistrar(const Cell& cell) { Registry().push_back(cell); }

const std::vector<Cell>& AllCells() { return Registry(); }

std::vector<std::wstring> SheetNames() {
  std::vector<std::wstring> names;
  for (const Cell& cell : AllCells()) {
    const std::wstring name = cell.sheet ? cell.sheet : L"";
    bool known = false;
    for (const std::wstring& n : names) known = known || n == name;
    if (!known) names.push_back(name);
  }
  return names;
}

}  // namespace gallery
