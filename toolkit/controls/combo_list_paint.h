// The paint both pop-up lists of the combo box share: a buffered WM_PAINT over the window colour,
// with the combo's item font selected while the list draws its items.
#pragma once

#include <functional>

#include "framework/afxwin.h"

class CExtComboBoxBase;

namespace extcontrols {

using ComboListItemsDraw = std::function<void(CExtComboBoxBase& combo, CDC& target, const RECT& client)>;

// Answers the list's WM_PAINT; without a live combo only the background is painted.
void PaintComboListItems(CWnd& list, CExtComboBoxBase* combo, const ComboListItemsDraw& drawItems);

}  // namespace extcontrols
