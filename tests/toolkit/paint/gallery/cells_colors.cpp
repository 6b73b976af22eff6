// The colour sheet: one swatch per colour id of the theme maps, and the system entries the
// Office 2003 look recolours, so each theme and scheme shows what its map chose.
#include <array>
#include <map>
#include <string>
#include <utility>

#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

const wchar_t kColors[] = L"Colour ids";

// Labels live as long as the cells: "id 1000", "sys 15".
const wchar_t* Label(int id) {
  static std::map<int, std::wstring> labels;
  auto [it, added] = labels.try_emplace(id);
  if (added) it->second = (id < 1000 ? L"sys " : L"") + std::to_wstring(id);
  return it->second.c_str();
}

template <int Id>
void Swatch(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, g_PaintManagerHolder->LookupColor(Id, nullptr, 0));
}

template <int First, int... I>
std::array<CellRegistrar, sizeof...(I)> RegisterRange(std::integer_sequence<int, I...>) {
  return {CellRegistrar({kColors, Label(First + I), 34, 14, &Swatch<First + I>})...};
}

const auto kSystem = RegisterRange<13>(std::make_integer_sequence<int, 10>{});  // 13-22
const auto kFirst = RegisterRange<1000>(std::make_integer_sequence<int, 34>{});  // 1000-1033
const auto kSecond = RegisterRange<2000>(std::make_integer_sequence<int, 14>{});  // 2000-2013
const auto kThird = RegisterRange<3000>(std::make_integer_sequence<int, 45>{});  // 3000-3044

}  // namespace
}  // namespace gallery
