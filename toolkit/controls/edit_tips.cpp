// The edit's tooltip: its own tooltip control (tip shape 0), the shared tip window of the
// popup-menu site (any other shape), or the text of the tool bar it sits on.
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/control_tips.h"
#include "toolkit/controls/edit.h"

// The one test between the two tip styles: a null answer sends PreTranslateMessage to the edit's
// own tooltip control and makes OnMouseMove stop early.
CExtPopupMenuTipWnd* CExtEditBase::GetSharedTipWindow() { return extcontrols::SharedTipWindow(m_nTipShape); }

void CExtEditBase::ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::ShowSharedTip(state, tip, screenRect);
}

void CExtEditBase::EnsureTooltipControl() {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::CreateTipControl(state);
}

void CExtEditBase::ActivateTooltip(bool activate) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::ActivateTip(state, activate);
}

void CExtEditBase::SetTooltipText(LPCWSTR text, bool activate) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  // Handed over as a callable, so the width is worked out only if SetTipText calls it.
  const auto width = [this] { return GetMultiLineTipWidth(); };
  extcontrols::SetTipText(state, text, activate, width, extcontrols::TipCancel::BeforeUpdate);
}

BOOL CExtEditBase::PreTranslateMessage(MSG* pMsg) {
  // The edit's own tooltip is created and fed messages only while no menu is tracked and there is
  // no shared tip window; otherwise both styles could show at once. The message goes on to CEdit
  // in either case.
  if (!CExtPopupMenuWnd::AnyMenuTracked() && GetSharedTipWindow() == nullptr) {
    EnsureTooltipControl();
    if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.RelayEvent(pMsg);
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CExtEditBase::OnMouseMove(UINT nFlags, CPoint point) {
  CEdit::OnMouseMove(nFlags, point);
  // The shared tip needs an active tooltip, some text and no tracked menu, since a tip would
  // otherwise appear over an open menu.
  if (!m_bTooltipActive || m_strTooltipText.IsEmpty() || CExtPopupMenuWnd::AnyMenuTracked()) return;
  CExtPopupMenuTipWnd* tip = GetSharedTipWindow();
  if (tip == nullptr) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  ShowSharedTip(tip, window);
}

INT_PTR CExtEditBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CExtToolControlBar* bar = extcontrols::ParentToolBar(m_hWnd);
  if (bar == nullptr || pTI == nullptr) return CEdit::OnToolHitTest(point, pTI);
  // The hit test is const, but taking over the bar's text stores and activates it in this edit,
  // which needs a non-const object.
  auto* self = const_cast<CExtEditBase*>(this);
  return extcontrols::BorrowBarTip(m_hWnd, bar, point, pTI, m_wndToolTip.GetSafeHwnd(), [self](LPCWSTR text) {
    self->SetTooltipText(text, true);
    self->ActivateTooltip(true);
  });
}
