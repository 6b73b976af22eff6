// The list sort order through the framework's archive: the stored bytes, loading replacing the
// order, and the archive errors of archives that lie about their count.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "toolkit/controls/list_sort_order.h"
#include "toolkit/controls/list_sort_order_probe.h"

namespace {

using Info = CExtListCtrlDataSortOrder::COLUMN_INFO;

Info Entry(int column, bool ascending) {
  Info info;
  info.m_nColNo = column;
  info.m_bAscending = ascending;
  return info;
}

// An entry as (column, ascending), for comparisons.
std::pair<int, bool> Fields(const Info& info) { return {info.m_nColNo, info.m_bAscending}; }

// An order or a single entry, as the archive holds it.
template <class Stored>
std::vector<BYTE> StoreOrder(Stored& order) {
  CMemFile file;
  {
    // The archive buffers what it writes, so it is closed before the length is taken; read
    // earlier, the file could still look empty or short.
    CArchive ar(&file, CArchive::store);
    order.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<UINT>(file.GetLength());
  std::vector<BYTE> bytes(length);
  file.Seek(0, CFile::begin);
  // An empty vector's data() may be null, so nothing is read for a length of 0.
  if (length) file.Read(bytes.data(), length);
  return bytes;
}

// Loads and reports the archive error's cause (CArchiveException::none when none).
template <class Stored>
int LoadOrder(Stored& order, std::vector<BYTE> bytes) {
  // The file reads straight from the vector's memory without copying it, so the by-value parameter
  // has to live as long as the file and the archive.
  CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  try {
    order.Serialize(ar);
  } catch (CArchiveException* e) {
    // MFC throws this exception by pointer. The cause is copied first because Delete may free the
    // object.
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return CArchiveException::none;
}

TEST(ListSortOrder, StoresAndLoadsACountThenEachColumnAndItsDirection) {
  CExtListCtrlDataSortOrder empty;
  // An order without entries is just its four-byte count, with nothing after it.
  EXPECT_EQ(StoreOrder(empty), (std::vector<BYTE>{0, 0, 0, 0}));

  CExtListCtrlDataSortOrder order;
  Info up = Entry(2, true), down = Entry(0, false);
  CExtListCtrlDataSortOrderProbe::Items(order).Add(up);
  CExtListCtrlDataSortOrderProbe::Items(order).Add(down);
  const std::vector<BYTE> bytes = StoreOrder(order);
  // Four bytes of count, then five per entry: 4 + 2 * 5 = 14. The entry for column 2 is 2, 0, 0, 0
  // and the flag 1; the one for column 0 is five zeros.
  EXPECT_EQ(bytes, (std::vector<BYTE>{2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0}));

  // Loading replaces what the order held.
  CExtListCtrlDataSortOrder loaded;
  // Three stale entries against two stored ones: appending would leave five and overwriting in
  // place would leave three, so the size check below catches both.
  Info stale = Entry(9, false);
  CExtListCtrlDataSortOrderProbe::Items(loaded).Add(stale);
  CExtListCtrlDataSortOrderProbe::Items(loaded).Add(stale);
  CExtListCtrlDataSortOrderProbe::Items(loaded).Add(stale);
  ASSERT_EQ(LoadOrder(loaded, bytes), CArchiveException::none);
  ASSERT_EQ(CExtListCtrlDataSortOrderProbe::Items(loaded).GetSize(), 2);
  EXPECT_EQ(Fields(CExtListCtrlDataSortOrderProbe::Items(loaded)[0]), Fields(up));
  EXPECT_EQ(Fields(CExtListCtrlDataSortOrderProbe::Items(loaded)[1]), Fields(down));
}

TEST(ListSortOrder, FlagBytesCountOnlyBitZero) {
  CExtListCtrlDataSortOrder order;
  // 0xFF has bit zero set and loads as true. 0xFE is not zero but has bit zero clear, so it must
  // load as false; a plain non-zero test would get it wrong.
  ASSERT_EQ(LoadOrder(order, {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 3, 0, 0, 0, 0xFE}), CArchiveException::none);
  ASSERT_EQ(CExtListCtrlDataSortOrderProbe::Items(order).GetSize(), 2);
  EXPECT_TRUE(CExtListCtrlDataSortOrderProbe::Items(order)[0].m_bAscending);
  EXPECT_FALSE(CExtListCtrlDataSortOrderProbe::Items(order)[1].m_bAscending);
  // Stored again, the flags are exactly 1 and 0.
  EXPECT_EQ(StoreOrder(order), (std::vector<BYTE>{2, 0, 0, 0, 1, 0, 0, 0, 1, 3, 0, 0, 0, 0}));
}

TEST(ListSortOrder, AnEntryIsItsColumnThenOneFlagByte) {
  struct StoreCase {
    Info entry;
    std::vector<BYTE> bytes;
  };
  // A default entry has column -1 and is ascending, hence four 0xFF bytes and a 1. The column
  // 0x01020304 shows that the lowest byte comes first.
  const StoreCase stores[] = {
      {Info{}, {0xFF, 0xFF, 0xFF, 0xFF, 1}},
      {Entry(7, false), {7, 0, 0, 0, 0}},
      {Entry(0x01020304, true), {4, 3, 2, 1, 1}},
  };
  // Each case is copied because StoreOrder takes a non-const reference and the table is const.
  for (StoreCase c : stores) EXPECT_EQ(StoreOrder(c.entry), c.bytes) << c.entry.m_nColNo;

  struct LoadCase {
    std::vector<BYTE> bytes;
    int cause;
    std::pair<int, bool> entry;
  };
  // The bytes FE FF FF FF are column -2. The last case ends after the column, before the flag
  // byte, so its entry is not compared.
  const LoadCase loads[] = {
      {{2, 0, 0, 0, 0xFF}, CArchiveException::none, {2, true}},
      {{0xFE, 0xFF, 0xFF, 0xFF, 0xFE}, CArchiveException::none, {-2, false}},
      {{2, 0, 0, 0}, CArchiveException::endOfFile, {}},
  };
  for (const LoadCase& c : loads) {
    Info entry;
    EXPECT_EQ(LoadOrder(entry, c.bytes), c.cause) << c.bytes.size();
    if (c.cause == CArchiveException::none) {
      EXPECT_EQ(Fields(entry), c.entry);
    }
  }
}

// The order is emptied before the count is read; the entries read before the data ends stay.
TEST(ListSortOrder, ArchivesThatLieEndInTheEndOfFileError) {
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    // How many entries the order holds after the failed load.
    INT_PTR entries;
  };
  const Case cases[] = {
      {"count 0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1}, 1},
      {"count above the entries present", {3, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 0}, 2},
      {"short count", {1, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtListCtrlDataSortOrder order;
    // Column 4 occurs in none of the archives, so finding (1, true) first proves that this entry
    // is gone.
    Info kept = Entry(4, true);
    CExtListCtrlDataSortOrderProbe::Items(order).Add(kept);
    EXPECT_EQ(LoadOrder(order, c.bytes), CArchiveException::endOfFile);
    ASSERT_EQ(CExtListCtrlDataSortOrderProbe::Items(order).GetSize(), c.entries);
    if (c.entries > 0) {
      EXPECT_EQ(Fields(CExtListCtrlDataSortOrderProbe::Items(order)[0]), std::make_pair(1, true));
    }
  }
}

TEST(ListSortOrder, IsCreatableByItsRunTimeClass) {
  // CreateObject hands over a heap object, which the test deletes through CObject's virtual
  // destructor.
  CObject* object = RUNTIME_CLASS(CExtListCtrlDataSortOrder)->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CExtListCtrlDataSortOrder)));
  delete object;
}

}  // namespace
