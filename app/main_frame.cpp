/*
 * Keeps the frame window exactly as large as its main dialog needs and carries the window's
 * position, title and command routing. The dialog holds the frame sizes it wants; WM_FIT_TO_DIALOG
 * brings OnFitToDialog to read them, add what the bars have grown since a first measurement, and
 * resize. RecalcLayout closes the loop by posting the same message when the bars' room changes.
 * OnCreate restores the position from the profile and DestroyWindow writes it back while the
 * window handle still exists.
 */
#include "app/main_frame.h"
#include "app/frame_rules_probe.h"

#include "app/child_form_view.h"
#include "app/evaluate_run.h"
#include "app/main_dialog.h"
#include "app/omaha_app.h"
#include "app/settings.h"
#include "app/whole_show.h"
#include "dialogs/html_dialog.h"
#include "menu.h"
#include "resource.h"
#include "toolkit/foundation/cmd_manager.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_SETFOCUS()
  ON_WM_CLOSE()
  ON_WM_SIZING()
  ON_MESSAGE(WM_FIT_TO_DIALOG, &CMainFrame::OnFitToDialog)
  ON_MESSAGE(WM_SYNTAX_DIALOG_CLOSED, &CMainFrame::OnSyntaxDialogClosed)
  ON_COMMAND(ID_SHORT_HANDED, &CMainFrame::OnShortHanded)
  ON_COMMAND(ID_DEAD_CARDS, &CMainFrame::OnDeadCards)
  ON_COMMAND(ID_RESULTS, &CMainFrame::OnResults)
  ON_COMMAND(ID_SUPPORT_FORUM, &CMainFrame::OnSupportForum)
  ON_COMMAND(ID_SETTINGS, &CMainFrame::OnSettings)
  ON_COMMAND(ID_LOAD_SCENARIO, &CMainFrame::OnLoadScenario)
  ON_COMMAND(ID_SAVE_SCENARIO, &CMainFrame::OnSaveScenario)
  ON_COMMAND(ID_APP_ABOUT, &CMainFrame::OnAbout)
  ON_COMMAND(ID_SYNTAX, &CMainFrame::OnSyntax)
  ON_COMMAND(ID_HELP_CONTENTS, &CMainFrame::OnHelpContents)
  ON_COMMAND(ID_HELP, &CMainFrame::OnHelpContents)
  ON_COMMAND(ID_HELP_FINDER, &CFrameWnd::OnHelpFinder)
  ON_COMMAND(ID_CONTEXT_HELP, &CFrameWnd::OnContextHelp)
  ON_COMMAND(ID_RANDOM_HANDS_EXPERIMENT, &CMainFrame::OnRandomHandsExperiment)
  ON_COMMAND(ID_WRITE_TABLE_FILES, &CMainFrame::OnWriteTableFiles)
  ON_COMMAND(ID_IMPORT_HILO_RANKINGS, &CMainFrame::OnImportHiLoRankings)
  ON_COMMAND(ID_DUMP_TABLES, &CMainFrame::OnDumpTables)
  ON_COMMAND(ID_TOOLBAR_SPARE, &CMainFrame::OnToolBarOnly)
  ON_COMMAND(ID_TOOLBAR_SPARE_1, &CMainFrame::OnToolBarOnly)
  ON_COMMAND(ID_TOOLBAR_SPARE_2, &CMainFrame::OnToolBarOnly)
  ON_COMMAND(ID_TOOLBAR_SPARE_3, &CMainFrame::OnToolBarOnly)
  ON_UPDATE_COMMAND_UI(ID_SHORT_HANDED, &CMainFrame::OnUpdateShortHanded)
  ON_UPDATE_COMMAND_UI(ID_DEAD_CARDS, &CMainFrame::OnUpdateDeadCards)
  ON_UPDATE_COMMAND_UI(ID_RESULTS, &CMainFrame::OnUpdateResults)
  ON_COMMAND(ID_EQUITY_GRAPH, &CMainFrame::OnEquityGraph)
  ON_UPDATE_COMMAND_UI(ID_EQUITY_GRAPH, &CMainFrame::OnUpdateEquityGraph)
  ON_COMMAND(ID_HAND_VS_HAND, &CMainFrame::OnHandVsHand)
  ON_COMMAND(ID_FLOP_OUTS_COUNTER, &CMainFrame::OnFlopOutsCounter)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() { InstallFrameTheme(); }

// The tree object outlives its window: DestroyWindow frees the item data while the control exists,
// and the object itself goes here, also when OnCreate gave up after allocating it.
CMainFrame::~CMainFrame() { delete m_predefinedTree; }

// The changes follow the base call so that they override what it put into cs. The class has no
// background brush, so Windows doesn't erase the frame, and no icon, which OnCreate sets.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
  cs.lpszClass = AfxRegisterWndClass(0);
  return TRUE;
}

// The frame's start position: a negative top becomes 0; a corner left or above the desktop, or
// at or beyond its right or bottom edge, moves to the desktop's left or top edge.
static void ClampFramePosition(const RECT& desktop, int* left, int* top) {
  if (*top < 0) *top = 0;
  // With a desktop from -1280 to 1920, a left of -500 stays and 1920 becomes -1280.
  if (*left < desktop.left || *left >= desktop.right) *left = desktop.left;
  if (*top < desktop.top || *top >= desktop.bottom) *top = desktop.top;
}

// Returning -1 makes Windows abandon the creation of the frame.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;

  if (HICON icon = AfxGetApp()->LoadIcon(IDI_APP_ICON)) {
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
  }
  if (!CreateFrameBars(this, AppProfileName(), m_menuBar, m_toolBar)) return -1;

  // The frame keeps the main dialog's size: the user can neither resize nor maximize it.
  ModifyStyle(WS_MAXIMIZEBOX | WS_THICKFRAME, 0, SWP_FRAMECHANGED);

  // The hidden tree the predefined-ranges dialog borrows.
  m_predefinedTree = new CTreeCtrlEx;
  const DWORD treeStyle = WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                          TVS_LINESATROOT | TVS_DISABLEDRAGDROP;
  if (!m_predefinedTree->Create(treeStyle, CRect(0, 0, 0, 0), this, kPredefinedTreeId)) return -1;
  m_predefinedTree->ShowWindow(SW_HIDE);
  m_predefinedTree->FillPredefinedRanges();

  CWinApp* app = AfxGetApp();
  int left = static_cast<int>(app->GetProfileInt(kSectionGlobal, kKeyLeft, 0));
  int top = static_cast<int>(app->GetProfileInt(kSectionGlobal, kKeyTop, 0));
  // Without an application object this stays empty, and the clamp then turns every position into
  // 0, 0.
  RECT desktop = {0, 0, 0, 0};
  if (COmahaVantornApp* omaha = GetOmahaApp()) desktop = omaha->m_desktopRect;
  ClampFramePosition(desktop, &left, &top);
  // Position only; the size comes later through OnFitToDialog.
  SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  UpdateTitle();
  return 0;
}

// Everything inside the check needs live window handles, so it runs before the base class destroys
// the frame and its children.
BOOL CMainFrame::DestroyWindow() {
  if (GetSafeHwnd()) {
    if (m_predefinedTree && ::IsWindow(m_predefinedTree->GetSafeHwnd()))
      m_predefinedTree->FreeItemData(m_predefinedTree->GetRootItem());
    CRect window;
    GetWindowRect(&window);
    CWinApp* app = AfxGetApp();
    app->WriteProfileInt(kSectionGlobal, kKeyLeft, window.left);
    app->WriteProfileInt(kSectionGlobal, kKeyTop, window.top);
    g_CommandManagerHolder->UnbindWindow(m_hWnd, false, nullptr);
    // The syntax page goes with the program (and keeps its rectangle for the next opening).
    if (m_syntaxDialog && ::IsWindow(m_syntaxDialog->GetSafeHwnd())) m_syntaxDialog->DestroyWindow();
    m_syntaxDialog = nullptr;
  }
  return CFrameWnd::DestroyWindow();
}

// The view gets each command before the frame does, so one it handles never reaches this class's
// message map.
BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CView* view = GetActiveView();
  if (view && ::IsWindow(view->GetSafeHwnd()) && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
  // The menu bar sees every key and mouse message first: its keyboard access and tracking.
  if (m_menuBar.GetSafeHwnd() && m_menuBar.TranslateFrameMessage(pMsg)) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

// SendMessage, not PostMessage: the size is set before the frame is shown. This also takes the
// bars' baseline if a view exists, without which RecalcLayout posts nothing.
void CMainFrame::ActivateFrame(int nCmdShow) {
  // Open at the main dialog's size.
  SendMessage(WM_FIT_TO_DIALOG);
  if (IsWindowVisible()) {
    CFrameWnd::ActivateFrame(nCmdShow);
    return;
  }
  // The first showing: whole, under the splash.
  ShowWhenPainted(
      m_hWnd, [&] { CFrameWnd::ActivateFrame(nCmdShow); }, [] { GetOmahaApp()->KeepSplashOnTop(); });
}

void CMainFrame::OnClose() {
  // The run is on the call stack below the message pump that brought this close: destroying
  // the dialog now would pull the window out from under it.
  if (EvaluationInProgress()) {
    RequestCloseAfterEvaluation();
    return;
  }
  CFrameWnd::OnClose();
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
  CView* view = GetActiveView();
  if (view && ::IsWindow(view->GetSafeHwnd())) {
    view->SetFocus();
    return;
  }
  CFrameWnd::OnSetFocus(pOldWnd);
}

void CMainFrame::OnSizing(UINT, LPRECT) {
  // The main dialog's default sizing; the frame keeps the rectangle as proposed.
  COmahaVantornDlg* dialog = GetMainDialog(this);
  if (dialog && dialog->GetSafeHwnd()) dialog->Default();
}

// A dialog width of 800 and height of 600 with bars grown by 0, 26 give a frame of 800 x 626.
// Sizes still at their initial 0 leave the frame alone. The posted flag is cleared first, so a
// later change can post again.
LRESULT CMainFrame::OnFitToDialog(WPARAM, LPARAM) {
  m_fitPosted = false;
  COmahaVantornDlg* dialog = GetMainDialog(this);
  if (!dialog) return 0;
  const int height = dialog->m_resultsVisible ? dialog->m_heightWithResults : dialog->m_heightWithoutResults;
  if (dialog->m_widthWithResults > 0 && height > 0) {
    const SIZE growth = BarsGrowth();
    // SetWindowPos lays the frame out again before it returns; the flag keeps that nested
    // RecalcLayout from posting another fit.
    m_fitting = true;
    SetWindowPos(nullptr, 0, 0, dialog->m_widthWithResults + growth.cx, height + growth.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fitting = false;
    m_barsFitted = growth;
  }
  return 0;
}

// The part of the client area the view doesn't fill. Only widths and heights are subtracted, so
// mixing client and screen coordinates does no harm.
SIZE CMainFrame::BarsRoom() {
  CView* view = GetActiveView();
  if (view == nullptr || !::IsWindow(view->GetSafeHwnd())) return SIZE{0, 0};
  CRect client, place;
  GetClientRect(&client);
  view->GetWindowRect(&place);
  return SIZE{client.Width() - place.Width(), client.Height() - place.Height()};
}

// The first measurement becomes the baseline and yields 0, 0; a negative cx means none is taken
// yet. With a baseline of 4, 60, a later room of 4, 86 gives 0, 26. The base layout is called
// directly so that measuring can't post a fit.
SIZE CMainFrame::BarsGrowth() {
  CFrameWnd::RecalcLayout();
  const SIZE room = BarsRoom();
  if (m_barsBaseline.cx < 0) m_barsBaseline = room;
  return SIZE{room.cx - m_barsBaseline.cx, room.cy - m_barsBaseline.cy};
}

void CMainFrame::RecalcLayout(BOOL bNotify) {
  CFrameWnd::RecalcLayout(bNotify);
  // One posted fit at a time is enough, since it measures afresh. If posting fails, the flag stays
  // false and the next layout tries again.
  if (m_fitting || m_fitPosted || m_barsBaseline.cx < 0 || !IsWindowVisible()) return;
  const SIZE room = BarsRoom();
  if (room.cx - m_barsBaseline.cx != m_barsFitted.cx || room.cy - m_barsBaseline.cy != m_barsFitted.cy) {
    // After the layout that asked: fitting resizes the frame, which lays it out again.
    m_fitPosted = PostMessage(WM_FIT_TO_DIALOG) != FALSE;
  }
}

// Only forgets the pointer, so that DestroyWindow doesn't reach for a page already closed.
LRESULT CMainFrame::OnSyntaxDialogClosed(WPARAM, LPARAM) {
  m_syntaxDialog = nullptr;
  return 0;
}

// Replaces each plain game name by the Hi/Lo one: "Omaha X" becomes "Omaha Hi/Lo X", and a second
// call finds the long name at 0 and skips all of it.
static void ApplyGameVariantToTitle(CString& text, bool useHiLo) {
  if (!useHiLo) return;
  CString omaha, omahaHiLo;
  omaha.LoadString(IDS_GAME_OMAHA);
  omahaHiLo.LoadString(IDS_GAME_OMAHA_HILO);
  omaha.Trim();
  omahaHiLo.Trim();
  if (omaha.IsEmpty()) return;
  // An "Omaha Hi/Lo" already in the text stays as it is, so the call can be repeated.
  CString result;
  int at = 0;
  for (int found; (found = text.Find(omaha, at)) >= 0;) {
    result += text.Mid(at, found - at);
    // An empty Hi/Lo name would match everywhere and advance by 0, looping forever; the other
    // branch moves on by the plain name's length.
    if (!omahaHiLo.IsEmpty() && text.Mid(found, omahaHiLo.GetLength()) == omahaHiLo) {
      result += omahaHiLo;
      at = found + omahaHiLo.GetLength();
    } else {
      result += omahaHiLo;
      at = found + omaha.GetLength();
    }
  }
  result += text.Mid(at);
  text = result;
}

void ApplyGameVariantToTitle(CString& text) {
  COmahaVantornApp* app = GetOmahaApp();
  ApplyGameVariantToTitle(text, app && app->m_useHiLo);
}

// The banner is refreshed along with the title; before the dialog exists only the title is set.
void CMainFrame::UpdateTitle() {
  CString title;
  title.LoadString(IDS_APP_TITLE);
  ApplyGameVariantToTitle(title);
  if (GetSafeHwnd()) SetWindowText(title);
  if (COmahaVantornDlg* dialog = GetMainDialog(this)) dialog->ShowBanner();
}

// Replaces the stock version, which would add the document's name. Comparing first avoids needless
// caption repaints.
void CMainFrame::OnUpdateFrameTitle(BOOL) {
  CString title;
  title.LoadString(IDS_APP_TITLE);
  ApplyGameVariantToTitle(title);
  CString current;
  GetWindowText(current);
  if (current != title) SetWindowText(title);
}

namespace framerulesprobe {

// The leading :: reaches the file's static function; without it this wrapper would call itself.
void ClampFramePosition(const RECT& desktop, int* left, int* top) {
  ::ClampFramePosition(desktop, left, top);
}

void ApplyGameVariantToTitle(CString& text, bool useHiLo) { ::ApplyGameVariantToTitle(text, useHiLo); }

}  // namespace framerulesprobe
