// The ids of the street tick boxes, for tests that set the streets up as the user would.
#pragma once

#include "app/main_dialog.h"

struct MainDialogProbe {
  static UINT CheckId(int street) { return COmahaVantornDlg::kCheckIds[street]; }
};
