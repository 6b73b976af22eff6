// Test access to the program's own version as the update dialog read it or shows it.
#pragma once

#include "app/update_dialog.h"

struct UpdateAvailableDialogProbe {
  static int* OwnVersion(CUpdateAvailableDialog& dialog) { return dialog.m_ownVersion; }
};
