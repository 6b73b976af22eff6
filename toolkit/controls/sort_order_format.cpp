/*
 * Converts a sort order's numbers to bytes and back by shifting, so the stored form does not
 * depend on the processor's byte order. The readers report a short read as a failure and set their
 * output only once all of its bytes have arrived.
 */
#include "toolkit/controls/sort_order_format.h"

namespace extcontrols {

namespace {

// The lowest byte goes first: 0x01020304 becomes 04 03 02 01.
void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool ReadLe32(SortOrderByteSource& source, std::uint32_t& value) {
  std::uint8_t bytes[4] = {};
  if (source.Read(bytes, sizeof bytes) != sizeof bytes) return false;
  value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
          static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  return true;
}

}  // namespace

void AppendSortOrderCount(std::vector<std::uint8_t>& out, std::uint32_t count) { AppendLe32(out, count); }

void AppendSortColumn(std::vector<std::uint8_t>& out, const SortColumnBytes& column) {
  // A negative index survives the round trip: -1 is stored as FF FF FF FF and cast back on
  // reading.
  AppendLe32(out, static_cast<std::uint32_t>(column.column));
  out.push_back(column.ascending ? 1 : 0);
}

SortOrderLoadResult ReadSortOrderCount(SortOrderByteSource& source, std::uint32_t& count) {
  return ReadLe32(source, count) ? SortOrderLoadResult::Ok : SortOrderLoadResult::EndOfData;
}

bool ReadSortColumn(SortOrderByteSource& source, SortColumnBytes& column) {
  std::uint32_t index = 0;
  std::uint8_t flags = 0;
  if (!ReadLe32(source, index) || source.Read(&flags, 1) != 1) return false;
  column.column = static_cast<std::int32_t>(index);
  column.ascending = (flags & 0x01) != 0;
  return true;
}

}  // namespace extcontrols
