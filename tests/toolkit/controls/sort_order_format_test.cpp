// The list sort order's byte form, natively: exact bytes, flag bits, and archives that lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "toolkit/controls/sort_order_format.h"

namespace {

using extcontrols::SortColumnBytes;
using extcontrols::SortOrderLoadResult;
using Bytes = std::vector<std::uint8_t>;

// Serves a byte vector through the loader's source interface. A read past the end comes back
// short, and an exhausted source returns 0, which is how the tests make an archive end early.
class MemorySource : public extcontrols::SortOrderByteSource {
 public:
  explicit MemorySource(Bytes bytes) : m_bytes(std::move(bytes)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    // m_pos grows only by n, so it never passes the size and this unsigned subtraction cannot
    // wrap.
    const std::size_t n = std::min(count, m_bytes.size() - m_pos);
    // An empty vector may have a null data(), which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    return n;
  }
  std::size_t m_pos = 0;

 private:
  Bytes m_bytes;
};

Bytes Store(const std::vector<SortColumnBytes>& order) {
  Bytes out;
  extcontrols::AppendSortOrderCount(out, static_cast<std::uint32_t>(order.size()));
  for (const auto& c : order) extcontrols::AppendSortColumn(out, c);
  return out;
}

// Columns are appended through the callback and `order` is not cleared first, so callers pass an
// empty vector. Columns delivered before a failure stay in it.
SortOrderLoadResult Load(Bytes bytes, std::vector<SortColumnBytes>& order) {
  MemorySource source(std::move(bytes));
  return extcontrols::LoadSortOrder(source, [&](const SortColumnBytes& c) { order.push_back(c); });
}

TEST(SortOrderFormat, StoresACountThenEachColumnAndItsDirection) {
  EXPECT_EQ(Store({}), (Bytes{0, 0, 0, 0}));
  const Bytes two = Store({{2, true}, {0, false}});
  // Four count bytes, then five per column: a little-endian 32-bit index and one flag byte, 4 + 2
  // * 5 = 14 in all.
  EXPECT_EQ(two, (Bytes{2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Store({{-1, true}}), (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1}));
}

TEST(SortOrderFormat, LoadsBackInOrderAndReadsOnlyBitZeroOfTheFlag) {
  struct Case {
    Bytes bytes;
    std::vector<std::pair<int, bool>> order;
  };
  // Flags with extra bits set: 0xFF and 0x03 have bit 0 set and load as ascending, while 0xFE has
  // it clear and loads as descending.
  const Case cases[] = {
      {{2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {{2, true}, {0, false}}},
      {{2, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 0xFE}, {{7, true}, {0x7FFFFFFE, false}}},
      {{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x03}, {{-1, true}}},
  };
  for (const Case& c : cases) {
    std::vector<SortColumnBytes> order;
    ASSERT_EQ(Load(c.bytes, order), SortOrderLoadResult::Ok);
    std::vector<std::pair<int, bool>> got;
    for (const auto& column : order) got.emplace_back(column.column, column.ascending);
    EXPECT_EQ(got, c.order);
  }
}

// Counts that lie: each case reads what is there and stops with the right answer, without
// reserving room for the stored count.
TEST(SortOrderFormat, HostileArchives) {
  struct Case {
    const char* name;
    Bytes bytes;
    SortOrderLoadResult result;
    // Columns delivered before the data ran out. A count of 3 followed by two whole entries gives
    // 2; an entry cut short is not delivered.
    std::size_t appended;
  };
  const Case cases[] = {
      {"no bytes", {}, SortOrderLoadResult::EndOfData, 0},
      {"short count", {1, 0, 0}, SortOrderLoadResult::EndOfData, 0},
      {"count 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1}, SortOrderLoadResult::EndOfData, 1},
      {"count above the entries present", {3, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0},
       SortOrderLoadResult::EndOfData, 2},
      {"entry cut inside its flag", {1, 0, 0, 0, 1, 0, 0, 0}, SortOrderLoadResult::EndOfData, 0},
      {"entry cut inside its index", {1, 0, 0, 0, 1, 0}, SortOrderLoadResult::EndOfData, 0},
      {"large count, few entries", {0x00, 0x00, 0x01, 0x00, 5, 0, 0, 0, 1}, SortOrderLoadResult::EndOfData, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SortColumnBytes> order;
    EXPECT_EQ(Load(c.bytes, order), c.result);
    EXPECT_EQ(order.size(), c.appended);
  }
}

}  // namespace
