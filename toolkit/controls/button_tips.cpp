// The button's tooltip: the shared tip window of the popup-menu site (tooltip style not 0), or
// its own tooltip control; on a tool bar, the bar's text for it.
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/button.h"

CExtPopupMenuTipWnd* CExtButton::GetSharedTipWindow() {
  return m_nTooltipStyle != 0 ? g_PopupMenuSite.TipWindow() : nullptr;
}

void CExtButton::ShowSharedTip(CExtPopupMenuTipWnd* tip, RECT screenRect) {
  if (tip == nullptr || !m_bTooltipActive || m_strTooltipText.IsEmpty()) return;
  tip->SetText(m_strTooltipText);
  tip->SetShape(m_nTooltipStyle);
  tip->ShowAt(this, &screenRect, false, nullptr);
}

void CExtButton::ActivateTooltip(bool activate) {
  m_bTooltipActive = activate;
  if (GetSharedTipWindow() != nullptr) return;
  if (m_wndToolTip.GetSafeHwnd() != nullptr && m_wndToolTip.GetToolCount() > 0)
    m_wndToolTip.Activate(activate ? TRUE : FALSE);
}

void CExtButton::SetTooltipText(LPCWSTR text, bool activate) {
  CWnd::CancelToolTips(FALSE);
  m_strTooltipText = text != nullptr ? text : L"";
  if (GetSharedTipWindow() != nullptr) {
    m_bTooltipActive = activate;
    return;
  }
  if (m_hWnd == nullptr) return;
  if (m_wndToolTip.GetSafeHwnd() == nullptr) {
    m_wndToolTip.Create(this, 0);
    m_wndToolTip.Activate(FALSE);
  }
  if (m_wndToolTip.GetSafeHwnd() == nullptr) return;
  if (m_wndToolTip.GetToolCount() == 0) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_wndToolTip.AddTool(this, m_strTooltipText, &client, 1);
  }
  m_wndToolTip.UpdateTipText(m_strTooltipText, this, 1);
  m_wndToolTip.SetMaxTipWidth(-1);
  if (m_strTooltipText.Find(L'\r') >= 0) m_wndToolTip.SetMaxTipWidth(GetTooltipMaxWidth());
  m_wndToolTip.Activate(activate ? TRUE : FALSE);
  m_bTooltipActive = activate;
}

INT_PTR CExtButton::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  if (bar == nullptr || pTI == nullptr) return CButton::OnToolHitTest(point, pTI);
  POINT inBar = point;
  ::MapWindowPoints(m_hWnd, bar->m_hWnd, &inBar, 1);
  const INT_PTR hit = bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
  if (pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKW && hit != -1) {
    auto* self = const_cast<CExtButton*>(this);
    self->SetTooltipText(pTI->lpszText, true);
    self->ActivateTooltip(true);
    std::free(pTI->lpszText);
    pTI->lpszText = nullptr;
    return -1;
  }
  return CButton::OnToolHitTest(point, pTI);
}
