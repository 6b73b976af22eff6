// The program's single-document frame: it carries every menu command (shown by the toolkit's
// menu bar), keeps its position in the settings, sizes itself to the main dialog and owns the
// hidden tree of predefined ranges and the modeless syntax page.
#pragma once

#include "app/frame_bars.h"
#include "controls/tree_ctrl_ex.h"
#include "framework/afxwin.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/tool_control_bar.h"

class CHTMLDialog;

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void ActivateFrame(int nCmdShow = -1) override;
  // Fits the frame again when the bars beside the view changed their room (the tool bar shown
  // from the bars menu, or hidden again).
  void RecalcLayout(BOOL bNotify = TRUE) override;
  // The caption is the program's own (string 100 in the current game), never the document's.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  // Caption and banner of the current game.
  void UpdateTitle();

  // The hidden tree of predefined ranges that the range dialog borrows.
  CTreeCtrlEx* m_predefinedTree = nullptr;

 private:
  friend struct MainFrameProbe;  // main_frame_probe.h
  CHTMLDialog* m_syntaxDialog = nullptr;  // the open syntax page, or null
  CExtMenuControlBar m_menuBar;
  // Hidden at start; the bars menu shows it.
  CExtToolControlBar m_toolBar;
  SIZE m_barsBaseline{-1, -1};  // BarsRoom at the first fit
  SIZE m_barsFitted{};          // BarsGrowth the frame's size includes
  bool m_fitting = false;
  bool m_fitPosted = false;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  // While an evaluation runs the close waits for it: the run stops, then the frame closes.
  afx_msg void OnClose();
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg LRESULT OnFitToDialog(WPARAM, LPARAM);
  afx_msg LRESULT OnSyntaxDialogClosed(WPARAM, LPARAM);

  // Commands (main_frame_commands.cpp).
  afx_msg void OnShortHanded();
  afx_msg void OnDeadCards();
  afx_msg void OnResults();
  afx_msg void OnSupportForum();
  afx_msg void OnSettings();
  afx_msg void OnLoadScenario();
  afx_msg void OnSaveScenario();
  afx_msg void OnAbout();
  // Shows "Syntax.html" of the current folder in the modeless page viewer, or activates the
  // open one.
  afx_msg void OnSyntax();
  afx_msg void OnHelpContents();
  afx_msg void OnToolBarOnly();
  afx_msg void OnUpdateShortHanded(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDeadCards(CCmdUI* pCmdUI);
  afx_msg void OnUpdateResults(CCmdUI* pCmdUI);
  // The hand analysis dialogs, modal.
  afx_msg void OnHandVsHand();
  afx_msg void OnFlopOutsCounter();
  // The equity graph of the main dialog's players and board (equity_graph_command.cpp).
  afx_msg void OnEquityGraph();
  afx_msg void OnUpdateEquityGraph(CCmdUI* pCmdUI);

  // Developer commands without a menu entry (developer_commands.cpp, random_hands_experiment.cpp).
  afx_msg void OnRandomHandsExperiment();
  afx_msg void OnWriteTableFiles();
  afx_msg void OnImportHiLoRankings();
  afx_msg void OnDumpTables();

  DECLARE_MESSAGE_MAP()

 private:
  // The client room the bars take beside the view, and how much more than at the first fit
  // (the dialog's frame sizes count the menu bar alone).
  SIZE BarsRoom();
  SIZE BarsGrowth();
};

// In Omaha Hi/Lo every "Omaha" (string 402) in the text becomes "Omaha Hi/Lo" (string 403).
void ApplyGameVariantToTitle(CString& text);

// Message posted by the syntax page when it is destroyed.
constexpr UINT WM_SYNTAX_DIALOG_CLOSED = WM_APP + 104;
