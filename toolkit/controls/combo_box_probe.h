// The combo's stored colours, column widths, tip state and hover mark, which only the combo
// reads, for checks that set them or read them back; and the making of its filtered list's window.
#pragma once

#include <map>

#include "toolkit/controls/combo_box.h"

struct CExtComboBoxBaseProbe {
  static std::map<int, int>& ColumnWidths(CExtComboBoxBase& combo) { return combo.m_columnWidths; }
  static void SetTipShape(CExtComboBoxBase& combo, int shape) { combo.m_nTipShape = shape; }
  static const CString& TooltipText(const CExtComboBoxBase& combo) { return combo.m_strTooltipText; }
  static bool TooltipActive(const CExtComboBoxBase& combo) { return combo.m_bTooltipActive; }
  static COLORREF& BackgroundColor(CExtComboBoxBase& combo) { return combo.m_clrBackground; }
  static COLORREF& TextColor(CExtComboBoxBase& combo) { return combo.m_clrText; }
  // Lets a check make the filtered list from an object of its own.
  static CExtComboBoxFilterPopupListBox* CreateFilterListWindow(CExtComboBoxBase& combo,
                                                                CExtComboBoxFilterPopupListBox* list) {
    return combo.CreateFilterListWindow(list);
  }
};

struct CExtComboBoxProbe {
  static void MarkHotPainted(CExtComboBox& combo) { combo.m_nMouseState |= CExtComboBox::kHotPainted; }
};
