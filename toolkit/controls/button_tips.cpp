// The button's tooltip: the shared tip window of the popup-menu site (tooltip style not 0), or
// its own tooltip control; on a tool bar, the bar's text for it.
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/control_tips.h"

// Hands the button's tooltip work to the shared helpers in extcontrols. The methods bundle the
// button, its tooltip control, text, active flag and style into a ControlTip at each call and pass
// it on. OnToolHitTest is where the text of a tool bar comes in: it asks the bar, stores the
// answer through SetTooltipText and activates the tip.
CExtPopupMenuTipWnd* CExtButton::GetSharedTipWindow() { return extcontrols::SharedTipWindow(m_nTooltipStyle); }

void CExtButton::ShowSharedTip(CExtPopupMenuTipWnd* tip, RECT screenRect) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTooltipStyle};
  extcontrols::ShowSharedTip(state, tip, screenRect);
}

void CExtButton::ActivateTooltip(bool activate) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTooltipStyle};
  extcontrols::ActivateTip(state, activate);
}

void CExtButton::SetTooltipText(LPCWSTR text, bool activate) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTooltipStyle};
  // The width is passed as a function, so the helper can ask the button for it.
  const auto width = [this] { return GetTooltipMaxWidth(); };
  extcontrols::SetTipText(state, text, activate, width, extcontrols::TipCancel::First);
}

INT_PTR CExtButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CExtToolControlBar* bar = extcontrols::ParentToolBar(m_hWnd);
  if (bar == nullptr || pTI == nullptr) return CButton::OnToolHitTest(point, pTI);
  const INT_PTR hit = extcontrols::AskBar(m_hWnd, bar, point, pTI, extcontrols::BarAsk::PointOnly);
  // Both a text and a hit are needed; otherwise the standard hit test answers.
  if (extcontrols::HasBarText(pTI) && hit != -1) {
    // The framework's hit test is const, but taking over the bar's text changes the button.
    auto* self = const_cast<CExtButton*>(this);
    self->SetTooltipText(pTI->lpszText, true);
    self->ActivateTooltip(true);
    // Freed after SetTooltipText has used it; the pointer must not be read from here on.
    extcontrols::FreeBarText(pTI);
    // -1 means no tool was hit, so the framework shows no second tooltip beside the button's own.
    return -1;
  }
  return CButton::OnToolHitTest(point, pTI);
}
