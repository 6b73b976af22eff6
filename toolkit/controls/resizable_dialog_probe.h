// The dialog's own state for checks that need it: whether its own size-move loop runs, and the
// control that gets the focus back.
#pragma once

#include "toolkit/controls/resizable_dialog.h"

struct ResizableDialogProbe {
  static bool InSizeMoveLoop(const CExtResizableDialog& dialog) {
    return (dialog.m_nLoopFlags & CExtResizableDialog::kInSizeMove) != 0;
  }
  static HWND RememberedFocus(const CExtResizableDialog& dialog) { return dialog.m_hWndFocusChild; }
};
