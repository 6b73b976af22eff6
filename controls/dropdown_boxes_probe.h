// The picture cell of the drop-down list, for checks of what an entry draws and of the room
// the owner's labels leave for it; the parts of the special combo box it attaches lazily.
#pragma once

#include "controls/dropdown_boxes.h"

struct OwnerdrawedDropDownBoxProbe {
  static constexpr int kImageWidth = COwnerdrawedDropDownBox::kImageWidth;
  static constexpr int kImageHeight = COwnerdrawedDropDownBox::kImageHeight;
};

struct SpezialComboBoxProbe {
  static CInputWithBackground& Edit(CSpezialComboBox& combo) { return combo.m_edit; }
  static CListBox& List(CSpezialComboBox& combo) { return combo.m_list; }
};
