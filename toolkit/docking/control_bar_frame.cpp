// Class-wide operations of control bars on a frame: its state, its bar layout, bars inside
// dialogs, status texts of hot commands and the window-placement names.
#include <vector>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/window_placement.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

// The permanent child windows of a window, first to last; a handler may change the list.
std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  // Only handles are collected, so a caller has to test each one again before use: handling one
  // child may destroy a later one.
  for (HWND child = ::GetTopWindow(parent); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// Looks only in the permanent handle map, so no temporary wrapper is made; a window without a
// permanent object, or with one of another class, gives null.
CExtControlBar* PermanentBar(HWND hWnd) {
  if (!::IsWindow(hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(hWnd));
}

}  // namespace

// ---- the frame's state ----

CWnd* CExtControlBar::GetFirstNonChildAncestor(CWnd* window) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return nullptr;
  HWND hWnd = window->GetSafeHwnd();
  // The style is tested before each GetParent call because GetParent returns the owner of a popup;
  // the climb has to stop at the popup itself.
  while ((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
    HWND parent = ::GetParent(hWnd);
    if (parent == nullptr) break;
    hWnd = parent;
  }
  // The starting window comes back as the caller's own object. Another one may be a temporary
  // wrapper from FromHandle, so the pointer must not be stored.
  return hWnd == window->GetSafeHwnd() ? window : CWnd::FromHandle(hWnd);
}

bool CExtControlBar::IsFrameInContextHelpMode(CWnd* window) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return false;
  CFrameWnd* frame = window->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(window)
                                                                 : window->GetParentFrame();
  // The help flag of a mini frame is passed over, and the walk goes on to the frames above it.
  for (; frame != nullptr; frame = frame->GetParentFrame())
    if (!frame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && frame->m_bHelpMode) return true;
  return false;
}

bool CExtControlBar::IsFrameInPrintPreview(CFrameWnd* frame) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return false;
  CView* view = frame->GetActiveView();
  return view != nullptr && view->IsKindOf(RUNTIME_CLASS(CPreviewView));
}

bool CExtControlBar::IsDockSiteInPrintPreview() {
  if (IsHosted() || m_pDockSite == nullptr) return false;
  return IsFrameInPrintPreview(m_pDockSite);
}

bool CExtControlBar::FrameHasInPlaceActiveItem(CFrameWnd* frame) {
  if (frame == nullptr) {
    // Without a frame the question is asked of the current thread's main window, provided that is
    // a frame.
    CWinThread* thread = AfxGetThread();
    CWnd* main = thread != nullptr ? thread->m_pMainWnd : nullptr;
    frame = main != nullptr && main->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(main) : nullptr;
  }
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr || IsFrameInPrintPreview(frame)) return false;
  // This step precedes the MDI one because the parent of a floating dock frame may itself be an
  // MDI frame.
  if (frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
    frame = frame->GetParentFrame();
    if (frame == nullptr) return false;
  }
  if (frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
    auto* mdi = static_cast<CMDIFrameWnd*>(frame);
    if (mdi->m_hWndMDIClient != nullptr && ::IsWindow(mdi->m_hWndMDIClient)) {
      // In an MDI application the active child holds the document; with no child open there is
      // nothing to be active.
      frame = mdi->MDIGetActive();
      if (frame == nullptr) return false;
    }
  }
  auto* document = DYNAMIC_DOWNCAST(COleDocument, frame->GetActiveDocument());
  return document != nullptr && document->GetInPlaceActiveItem(frame->GetActiveView()) != nullptr;
}

bool CExtControlBar::DockSiteHasInPlaceActiveItem() {
  return FrameHasInPlaceActiveItem(GetDockSiteFrame());
}

// The result tells whether the frame has an entry, not what the entry holds: a stored 0 returns
// true with *flag false. Without an entry *flag is left untouched. DraggingBegin passes null, so
// an entry of either value stops a drag from starting.
bool CExtControlBar::FindFrameInFlagMap(CFrameWnd* frame, bool* flag) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return false;
  WORD value = 0;
  if (!g_mapFrameFlags.Lookup(frame->GetSafeHwnd(), value)) return false;
  if (flag != nullptr) *flag = value != 0;
  return true;
}

// ---- layout ----

void CExtControlBar::RepositionBarsEx(CWnd* window, UINT first, UINT last, UINT leftOver, UINT mode, LPRECT param,
                                      LPCRECT client, bool stretch) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return;
  HWND hWnd = window->GetSafeHwnd();
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = stretch ? TRUE : FALSE;
  if (client != nullptr) layout.rect = *client;
  else ::GetClientRect(hWnd, &layout.rect);
  const bool query = (mode & CWnd::reposQuery) != 0;
  // A query moves nothing, so it gets no deferred batch; a null hDWP tells the bars to measure
  // only. The 8 is just a starting size, which the system enlarges as needed.
  layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);

  HWND hWndLeftOver = nullptr;
  for (HWND child : ChildWindows(hWnd)) {
    if (!::IsWindow(child)) continue;
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
    if (id == leftOver) {
      // The left-over window is held back until the bars have taken their share, wherever it
      // stands in the child order.
      hWndLeftOver = child;
      continue;
    }
    if (CWnd::FromHandlePermanent(child) == nullptr) continue;
    QUERY_REPOSITION_CALC_EFFECT_DATA data(static_cast<WORD>(mode), window, first, last, leftOver, param, client,
                                           stretch);
    ::SendMessageW(child, g_nMsgQueryRepositionCalcEffect, reinterpret_cast<WPARAM>(&data), 0);
    // The child's answer counts only in a query; in a real layout the message is still sent, but a
    // skip is not consulted. The window is tested again below because its handler may have
    // destroyed it.
    if (query && data.IsSkippedInQuery()) continue;
    if (id >= first && id <= last && ::IsWindow(child))
      ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }

  if (query) {
    if (param == nullptr) return;
    // With stretch the caller gets the area the bars left: a 30-pixel top bar in an 800 by 600
    // client gives 0, 30, 800, 600. Without it the caller gets the bars' total size, placed at the
    // origin.
    if (stretch) *param = layout.rect;
    else *param = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
    return;
  }
  // Here param is read as four insets, not as a rectangle: 2, 2, 2, 2 turns 0, 30, 800, 600 into
  // 2, 32, 798, 598.
  if ((mode & CWnd::reposExtra) && param != nullptr) {
    layout.rect.left += param->left;
    layout.rect.top += param->top;
    layout.rect.right -= param->right;
    layout.rect.bottom -= param->bottom;
  }
  if (hWndLeftOver != nullptr && ::IsWindow(hWndLeftOver)) {
    RECT rect = layout.rect;
    // Turns the free client area into a window rectangle including borders, on a copy so that the
    // layout's own rectangle stays as computed.
    CWnd::FromHandle(hWndLeftOver)->CalcWindowRect(&rect);
    AfxRepositionWindow(&layout, hWndLeftOver, &rect);
  }
  // The collected moves take effect here together. The handle may be null by now, as a failed
  // deferral leaves it so.
  if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
}

// ---- bars inside dialogs ----

bool CExtControlBar::PreTranslateChildBars(CWnd* window, MSG* msg) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr || msg == nullptr) return false;
  for (HWND child : ChildWindows(window->GetSafeHwnd())) {
    CExtControlBar* bar = PermanentBar(child);
    // The first bar that takes the message ends the search, so child order decides between bars
    // that both want it.
    if (bar != nullptr && bar->PreTranslateMessage(msg)) return true;
  }
  return false;
}

void CExtControlBar::UpdateChildBarsCmdUI(CWnd* window, bool disableIfNoHandler) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return;
  for (HWND child : ChildWindows(window->GetSafeHwnd())) {
    CExtControlBar* bar = PermanentBar(child);
    if (bar != nullptr) bar->RunCmdUIUpdateOnce(disableIfNoHandler);
  }
}

// ---- status text of a hot command ----

LRESULT CExtControlBar::ShowFrameStatusTextForCommand(CWnd* window, UINT commandId) {
  if (window == nullptr || window->GetSafeHwnd() == nullptr) return 0;
  CFrameWnd* target = nullptr;
  if (window->IsKindOf(RUNTIME_CLASS(CFrameWnd))) target = static_cast<CFrameWnd*>(window);
  else if (window->GetStyle() & WS_CHILD) target = window->GetParentFrame();
  // A floating dock frame passes the text on to the frame above it.
  if (target != nullptr && target->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) target = target->GetParentFrame();
  if (target == nullptr || target->GetSafeHwnd() == nullptr) return 0;
  // The idle message skips the command lookup and goes straight to the frame.
  if (g_bShowCommandStatusTexts && commandId != AFX_IDS_IDLEMESSAGE) {
    CExtCmdManager* manager = g_CommandManagerHolder.operator->();
    LPCTSTR profile = manager != nullptr ? manager->LookupWindowProfileName(window->GetSafeHwnd()) : nullptr;
    // A non-null profile implies a non-null manager, so the manager needs no test of its own here.
    CExtCmdItem* command = profile != nullptr ? manager->FindCommand(profile, commandId) : nullptr;
    if (command != nullptr) {
      auto* statusBar = DYNAMIC_DOWNCAST(CStatusBar, target->GetDlgItem(AFX_IDW_STATUS_BAR));
      if (statusBar != nullptr) {
        // Looks for the pane with ID 0, the usual message pane. A status bar without one answers
        // -1, and the frame is not asked instead.
        const int pane = statusBar->CommandToIndex(0);
        if (pane < 0) return -1;
        statusBar->SetPaneText(pane, command->m_strStatusTipText);
        return 0;
      }
    }
  }
  // Reached when no command or no status bar was found as well; the frame then looks up the text
  // by the ID itself.
  return target->SendMessage(WM_SETMESSAGESTRING, commandId);
}

// ---- window placement ----

bool CExtControlBar::SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT& placement) {
  // The placement functions from here on pass arguments and results through unchanged, so a change
  // in behaviour belongs in the free functions they call.
  return ReadWindowPlacement(hWnd, placement);
}

bool CExtControlBar::SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT& placement) {
  return ApplyWindowPlacement(hWnd, placement);
}

bool CExtControlBar::SaveWindowPlacementToProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry) {
  return WriteWindowPlacementProfileString(hWnd, section, entry);
}

bool CExtControlBar::LoadWindowPlacementFromProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry, bool hide) {
  return ReadWindowPlacementProfileString(hWnd, section, entry, hide);
}
