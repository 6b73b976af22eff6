// "Settings" (File menu): the Monte-Carlo time limit in seconds and the game. Both are written
// to the settings file at OK; Cancel changes nothing.
#pragma once

#include "framework/afxwin.h"

class CSettingsDialog : public CDialog {
 public:
  explicit CSettingsDialog(CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSecondsChange();
  DECLARE_MESSAGE_MAP()

 private:
  CEdit m_secondsEdit;
  CSpinButtonCtrl m_secondsSpin;
};
