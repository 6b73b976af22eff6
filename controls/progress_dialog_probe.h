// Looks into the progress dialogs for checks their windows cannot show: whether the dialog
// disabled its owner, and the animated dialog's picture and Stop button.
#pragma once

#include "controls/progress_dialog.h"

struct ProgressDialogProbe {
  static int OwnerDisabled(const CProgressDialog& dialog) { return dialog.m_ownerDisabled; }
  static CPoint& Position(CProgressDialog& dialog) { return dialog.m_position; }
  static CPictureEx& Animation(CProgressDialogGIF& dialog) { return dialog.m_animation; }
  static CXPStyleButtonST& StopButton(CProgressDialogGIF& dialog) { return dialog.m_stopButton; }
};
