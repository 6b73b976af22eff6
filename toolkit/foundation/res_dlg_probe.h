// Puts a property-sheet font in the process-wide cache in place of the system's, so that checks
// can take every branch of the font substitution whatever the system's font is; the name of a
// dialog's dialog-init step.
#pragma once

#include <windows.h>

#include "toolkit/foundation/res_dlg.h"

struct CExtResDlgProbe {
  static LPCTSTR DlgInitTemplate(const CExtResDlg& dialog) { return dialog.m_pszDlgInitTemplate; }
};

namespace resdlgprobe {

// Size 0 empties the cache, so the next query reads the system again; -1 means "not available".
void SetPropSheetFont(LPCWSTR face, int pointSize);

}  // namespace resdlgprobe
