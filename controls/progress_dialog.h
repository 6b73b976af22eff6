// Modeless progress dialogs of long computations on the user-interface thread. The computation
// creates one with new, calls PumpDialogMessages with it from its loop, reads and clears
// m_stopRequested, and deletes it when done. Neither dialog closes itself; while one exists
// its owner stays disabled.
#pragma once

#include "controls/picture_ex.h"
#include "controls/progress_dialog_ids.h"
#include "controls/xp_style_button.h"
#include "framework/afxwin.h"

// Caption, status line (control 1014) and progress bar (control 1040) above a Stop button.
class CProgressDialog : public CDialog {
 public:
  // titleId: string-table id of the caption.
  explicit CProgressDialog(UINT titleId);
  ~CProgressDialog() override;

  // Disables the top-level owner of parent and creates the dialog over it; FALSE, with the
  // owner as it was, when the window cannot be created.
  BOOL Create(CWnd* parent);
  // Enables the owner again, then destroys the window.
  BOOL DestroyWindow() override;

 private:
  friend struct ProgressDialogProbe;  // progress_dialog_probe.h

  // Top-left corner in screen pixels; placed there when both are 0 or more, moved back so that
  // the box ends at most one pixel beyond the work area. Nothing sets it: the users centre the
  // dialog on its owner instead.
  CPoint m_position{-1, -1};

 public:
  CProgressCtrl m_progress;

 private:
  UINT m_titleId;
  int m_rangeLower = 0;

 public:
  int m_rangeUpper = 100;  // a list builder sets its item count here before Create

 private:
  int m_step = 10;

 public:
  int m_stopRequested = 0;  // set by Stop and Escape; the computation reads and clears it

 private:
  int m_ownerDisabled = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()
};

// An animated picture beside a themed Stop button, no progress bar; the equity evaluation's
// dialog.
class CProgressDialogGIF : public CDialog {
 public:
  CProgressDialogGIF();
  ~CProgressDialogGIF() override;

  // Disables the main window (the dialog's owner) and creates the dialog; starts its
  // animation when the animation loads. FALSE, with the owner as it was, on failure.
  BOOL Create();
  BOOL DestroyWindow() override;

  // Centre of the dialog in screen pixels; without it (either negative) the dialog centres
  // itself on its owner.
  CPoint m_position{-1, -1};

 private:
  friend struct ProgressDialogProbe;  // progress_dialog_probe.h

  CXPStyleButtonST m_stopButton;
  CPictureEx m_animation;
  UINT m_titleId = 300;

 public:
  int m_stopRequested = 0;  // set by Stop and Escape; the computation reads and clears it

 private:
  int m_ownerDisabled = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()
};
