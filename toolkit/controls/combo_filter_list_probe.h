// The filtered list's matching rule on its own, for a table of item texts and typed texts.
#pragma once

#include "toolkit/controls/combo_filter_list.h"

// The list's records, which the list keeps to itself.
struct CExtComboBoxFilterPopupListBoxProbe {
  static size_t RecordCount(const CExtComboBoxFilterPopupListBox& list) { return list.m_records.size(); }
};

namespace combofilterprobe {

// Whether a combo item's text is listed for the typed text.
bool FilterListMatches(const CString& itemText, const CString& typed);

}  // namespace combofilterprobe
