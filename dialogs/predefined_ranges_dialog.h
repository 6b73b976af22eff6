// "Range selection" (template 212): takes a range for one seat from the tree of predefined
// ranges. The dialog borrows the frame's hidden tree (CMainFrame::m_predefinedTree): it puts
// the tree over its placeholder while it is open and gives it back, hidden, on every way out,
// so the tree keeps its expansion and selection between uses. On IDOK m_rangeText holds the
// selected entry's range in the display form of its items.
#pragma once

#include "controls/ownerdrawn_labels.h"
#include "controls/tree_ctrl_ex.h"
#include "controls/xp_style_button.h"
#include "framework/afxwin.h"

class CPredefinedHandrangesDialog : public CDialog {
 public:
  explicit CPredefinedHandrangesDialog(CWnd* pParent = nullptr);
  ~CPredefinedHandrangesDialog() override;

  int m_anchorX = -1;
  int m_anchorY = -1;
  int m_placeAbove = 0;
  int m_seat = 0;
  CString m_rangeText;

 private:
  CImageList m_treeImages;
  int m_classCount = 0;
  int m_handCount = 0;
  COwnerdrawedStatic m_descriptionLabel;  // 1064
  COwnerdrawedStatic m_summaryLabel;      // 1062
  CXPStyleButtonST m_explorerButton;      // 1073

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg LRESULT OnTreeSelectionChanged(WPARAM wParam, LPARAM lParam);
  afx_msg void OnExplorer();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  // Selects the range in the application's hand base and shows its counts.
  void SelectItemRange(const CString& rangeText);
  void ShowSelectionSummary();
  void BorrowTree();
  void ReturnTree();
  CTreeCtrlEx* m_tree = nullptr;  // the frame's tree while it is borrowed
  bool m_borrowed = false;
};
