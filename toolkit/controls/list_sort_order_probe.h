// The order's entries, which only its own storing reads, for checks of what is stored and loaded.
#pragma once

#include "toolkit/controls/list_sort_order.h"

struct CExtListCtrlDataSortOrderProbe {
  static CArray<CExtListCtrlDataSortOrder::COLUMN_INFO, CExtListCtrlDataSortOrder::COLUMN_INFO&>& Items(
      CExtListCtrlDataSortOrder& order) {
    return order.m_arrItems;
  }
};
