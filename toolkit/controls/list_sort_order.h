// A multi-column sort order for list data (first entry = primary key), storable in an archive.
// Stand-alone: nothing in the program sorts with it.
#pragma once

#include "framework/afx.h"

class CExtListCtrlDataSortOrder : public CObject {
  DECLARE_SERIAL(CExtListCtrlDataSortOrder)

 public:
  struct COLUMN_INFO {
    // Four bytes of column index, then one flag byte (1 ascending, 0 descending; only bit 0
    // counts when loading).
    void Serialize(CArchive& ar);

    int m_nColNo = -1;
    bool m_bAscending : 1 = true;
  };

  CExtListCtrlDataSortOrder() = default;
  ~CExtListCtrlDataSortOrder() override;

  // Stores the 32-bit count and the entries; loading replaces the order. A short archive raises
  // the archive's end-of-file error, the entries read before it kept.
  void Serialize(CArchive& ar) override;

 private:
  friend struct CExtListCtrlDataSortOrderProbe;  // list_sort_order_probe.h

  CArray<COLUMN_INFO, COLUMN_INFO&> m_arrItems;
};
