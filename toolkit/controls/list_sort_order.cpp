/*
 * Moves a list's sort order to and from an archive, leaving the byte layout to the
 * sort_order_format functions. Storing collects the bytes in a vector and hands them over in one
 * write; loading lets those functions pull bytes through ArchiveSource and turns each decoded
 * column into an entry. A load that fails ends in an archive exception.
 */
#include "toolkit/controls/list_sort_order.h"

#include "toolkit/controls/sort_order_format.h"

IMPLEMENT_SERIAL(CExtListCtrlDataSortOrder, CObject, 1)

namespace {

class ArchiveSource : public extcontrols::SortOrderByteSource {
 public:
  explicit ArchiveSource(CArchive& ar) : m_ar(ar) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    return m_ar.Read(buffer, static_cast<UINT>(count));
  }

 private:
  CArchive& m_ar;
};

void WriteBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

[[noreturn]] void ThrowLoadFailure() { throw new CArchiveException(CArchiveException::endOfFile); }

}  // namespace

void CExtListCtrlDataSortOrder::COLUMN_INFO::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    std::vector<std::uint8_t> bytes;
    extcontrols::AppendSortColumn(bytes, {m_nColNo, m_bAscending});
    WriteBytes(ar, bytes);
    return;
  }
  ArchiveSource source(ar);
  extcontrols::SortColumnBytes column;
  // The members are assigned only after a full read, so a failed load leaves this entry as it was.
  if (!extcontrols::ReadSortColumn(source, column)) ThrowLoadFailure();
  m_nColNo = column.column;
  m_bAscending = column.ascending;
}

CExtListCtrlDataSortOrder::~CExtListCtrlDataSortOrder() { m_arrItems.RemoveAll(); }

void CExtListCtrlDataSortOrder::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    std::vector<std::uint8_t> bytes;
    extcontrols::AppendSortOrderCount(bytes, static_cast<std::uint32_t>(m_arrItems.GetSize()));
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
      const COLUMN_INFO& item = m_arrItems[i];
      extcontrols::AppendSortColumn(bytes, {item.m_nColNo, item.m_bAscending});
    }
    WriteBytes(ar, bytes);
    return;
  }
  // Emptied before the first read, so loaded entries never mix with old ones, even when the load
  // then throws.
  m_arrItems.RemoveAll();
  ArchiveSource source(ar);
  const auto result = extcontrols::LoadSortOrder(source, [this](const extcontrols::SortColumnBytes& column) {
    // A named local, since the array takes its argument as COLUMN_INFO& and that cannot bind to a
    // temporary.
    COLUMN_INFO item;
    item.m_nColNo = column.column;
    item.m_bAscending = column.ascending;
    m_arrItems.Add(item);
  });
  if (result != extcontrols::SortOrderLoadResult::Ok) ThrowLoadFailure();
}
