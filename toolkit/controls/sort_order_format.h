// The byte form of a list's sort order, free of window and framework calls so that it also
// builds natively: a 32-bit little-endian count, then per column a 32-bit signed column index
// and one flag byte (bit 0 set = ascending). CExtListCtrlDataSortOrder stores and loads itself
// through these functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace extcontrols {

struct SortColumnBytes {
  std::int32_t column = -1;
  bool ascending = true;
};

// Where loading reads from; Read returns how many bytes it gave (fewer at the end of the data).
class SortOrderByteSource {
 public:
  virtual ~SortOrderByteSource() = default;
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
};

enum class SortOrderLoadResult { Ok, EndOfData };

void AppendSortOrderCount(std::vector<std::uint8_t>& out, std::uint32_t count);
void AppendSortColumn(std::vector<std::uint8_t>& out, const SortColumnBytes& column);

SortOrderLoadResult ReadSortOrderCount(SortOrderByteSource& source, std::uint32_t& count);
// False when the data ends inside the entry.
bool ReadSortColumn(SortOrderByteSource& source, SortColumnBytes& column);

// Reads a whole order, handing each column to `append` as it is read (nothing is reserved
// for the stored count, which may lie).
template <class Append>
SortOrderLoadResult LoadSortOrder(SortOrderByteSource& source, Append&& append) {
  std::uint32_t count = 0;
  const SortOrderLoadResult head = ReadSortOrderCount(source, count);
  if (head != SortOrderLoadResult::Ok) return head;
  for (std::uint32_t i = 0; i < count; ++i) {
    SortColumnBytes column;
    if (!ReadSortColumn(source, column)) return SortOrderLoadResult::EndOfData;
    append(column);
  }
  return SortOrderLoadResult::Ok;
}

}  // namespace extcontrols
