// The idle command update of a tool bar's buttons: the bar runs one update object per button
// through the command target, whose handlers write the state into the button's style word.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/tool_control_bar.h"

void CExtToolControlBar::CExtToolControlBarCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  auto* bar = static_cast<CExtToolControlBar*>(m_pOther);
  const int index = static_cast<int>(m_nIndex);
  if (bar->IsContentExpandButton(index)) return;
  const DWORD style = bar->GetButtonStyle(index);
  bar->SetButtonStyle(index, bOn ? (style & ~static_cast<DWORD>(TBBS_DISABLED)) : (style | TBBS_DISABLED));
}

void CExtToolControlBar::CExtToolControlBarCmdUI::SetCheck(int nCheck) {
  auto* bar = static_cast<CExtToolControlBar*>(m_pOther);
  const int index = static_cast<int>(m_nIndex);
  if (bar->IsContentExpandButton(index)) return;
  DWORD style = bar->GetButtonStyle(index) & ~static_cast<DWORD>(TBBS_CHECKED | TBBS_INDETERMINATE);
  if (nCheck == 1) style |= TBBS_CHECKED;
  else if (nCheck == 2) style |= TBBS_INDETERMINATE;
  bar->SetButtonStyle(index, style | TBBS_CHECKBOX);
}

void CExtToolControlBar::CExtToolControlBarCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

// Captions come from the command manager, never from update handlers.
void CExtToolControlBar::CExtToolControlBarCmdUI::SetText(LPCTSTR) {}

CWnd* CExtToolControlBar::CmdTargetWindow() const {
  if (CWnd* owner = GetOwner()) return owner;
  return GetParent();
}

void CExtToolControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  CWnd* target = pTarget;
  if (IsHosted()) {
    if (target != nullptr && target->IsFrameWnd()) return;
    target = CmdTargetWindow();
    if (target == nullptr) return;
  } else {
    CExtControlBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    if (GetDraggedBar() != nullptr || target == nullptr) return;
  }
  if (!(GetStyle() & WS_VISIBLE) && !(m_nPhaseBits & PhaseUpdateWhileHidden)) return;
  for (int i = 0; i < GetButtonsCount(); ++i) {
    // A handler may remove buttons: stop at the end of what is left.
    if (CExtBarButton* button = GetButton(i)) button->OnUpdateCmdUI(target, bDisableIfNoHndler != FALSE, i);
  }
  UpdateDialogControls(target, bDisableIfNoHndler);
}

void CExtToolControlBar::UpdateButtonCmdUI(int index) {
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) return;
  CWnd* target = CmdTargetWindow();
  if (target == nullptr) {
    if (IsHosted()) return;
    target = GetParentFrame();
    if (target == nullptr) return;
  }
  bool disableIfNoHandler = true;
  if (target->IsFrameWnd()) disableIfNoHandler = static_cast<CFrameWnd*>(target)->m_bAutoMenuEnable != FALSE;
  button->OnUpdateCmdUI(target, disableIfNoHandler, index);
}

void CExtBarButton::OnUpdateCmdUI(CWnd* target, bool disableIfNoHandler, int index) {
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr) return;
  if (target == nullptr) target = GetCmdTargetWindow();
  if (target == nullptr || IsSeparator()) return;
  // Menu titles are never disabled by command routing.
  if (IsAbleToTrackMenu(false) && bar->ExemptsMenuButtonsFromCmdUI()) return;
  CExtToolControlBar::CExtToolControlBarCmdUI ui;
  ui.m_pOther = bar;
  ui.m_nIndex = static_cast<UINT>(index);
  ui.m_nIndexMax = static_cast<UINT>(bar->GetButtonsCount());
  ui.m_nID = GetCmdId(true);
  ui.DoUpdate(target, disableIfNoHandler ? TRUE : FALSE);
}
