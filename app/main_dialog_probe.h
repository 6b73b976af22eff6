// The ids of the street tick boxes and the dialog's input and result controls, for tests that
// set the seats and streets up as the user would and read back what a run showed; the number of
// seats a result page is written for, and the progress dialog of a run.
#pragma once

#include "app/main_dialog.h"

struct MainDialogProbe {
  static UINT CheckId(int street) { return COmahaVantornDlg::kCheckIds[street]; }
  static CInputWithBackground& RangeEdit(COmahaVantornDlg& dialog, int seat) { return dialog.m_rangeEdits[seat]; }
  static CInputWithBackground& BoardEdit(COmahaVantornDlg& dialog, int street) {
    return dialog.m_boardEdits[street];
  }
  static CWebBrowser2& Browser(COmahaVantornDlg& dialog) { return dialog.m_browser; }
  static CSpezialComboBox& HistoryCombo(COmahaVantornDlg& dialog, int seat) { return dialog.m_historyCombos[seat]; }
  static void SetSeatCount(COmahaVantornDlg& dialog, int count) { dialog.m_seatCount = count; }
  static CProgressDialogGIF* ProgressDialog(const COmahaVantornDlg& dialog) { return dialog.m_progressDialog; }
};
