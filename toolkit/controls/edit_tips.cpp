// The edit's tooltip: its own tooltip control (tip shape 0), the shared tip window of the
// popup-menu site (any other shape), or the text of the tool bar it sits on.
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/edit.h"

CExtPopupMenuTipWnd* CExtEditBase::GetSharedTipWindow() {
  return m_nTipShape != 0 ? g_PopupMenuSite.TipWindow() : nullptr;
}

void CExtEditBase::ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect) {
  if (tip == nullptr || !m_bTooltipActive || m_strTooltipText.IsEmpty()) return;
  tip->SetText(m_strTooltipText);
  tip->SetShape(m_nTipShape);
  tip->ShowAt(this, &screenRect, false, nullptr);
}

void CExtEditBase::EnsureTooltipControl() {
  if (m_wndToolTip.GetSafeHwnd() != nullptr) return;
  m_wndToolTip.Create(this, 0);
  m_wndToolTip.Activate(FALSE);
}

void CExtEditBase::ActivateTooltip(bool activate) {
  m_bTooltipActive = activate;
  if (GetSharedTipWindow() != nullptr) return;
  if (m_wndToolTip.GetSafeHwnd() != nullptr && m_wndToolTip.GetToolCount() != 0)
    m_wndToolTip.Activate(activate ? TRUE : FALSE);
}

void CExtEditBase::SetTooltipText(LPCWSTR text, bool activate) {
  m_strTooltipText = text != nullptr ? text : L"";
  if (GetSharedTipWindow() != nullptr) {
    m_bTooltipActive = activate;
    return;
  }
  if (m_hWnd == nullptr) return;
  EnsureTooltipControl();
  if (m_wndToolTip.GetSafeHwnd() == nullptr) return;
  if (m_wndToolTip.GetToolCount() == 0) {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    m_wndToolTip.AddTool(this, m_strTooltipText, &client, 1);
  }
  CWnd::CancelToolTips(FALSE);
  m_wndToolTip.UpdateTipText(m_strTooltipText, this, 1);
  m_wndToolTip.SetMaxTipWidth(-1);
  if (m_strTooltipText.Find(L'\r') >= 0) m_wndToolTip.SetMaxTipWidth(GetMultiLineTipWidth());
  m_wndToolTip.Activate(activate ? TRUE : FALSE);
  m_bTooltipActive = activate;
}

BOOL CExtEditBase::PreTranslateMessage(MSG* pMsg) {
  if (!CExtPopupMenuWnd::AnyMenuTracked() && GetSharedTipWindow() == nullptr) {
    EnsureTooltipControl();
    if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.RelayEvent(pMsg);
  }
  return CEdit::PreTranslateMessage(pMsg);
}

void CExtEditBase::OnMouseMove(UINT nFlags, CPoint point) {
  CEdit::OnMouseMove(nFlags, point);
  if (!m_bTooltipActive || m_strTooltipText.IsEmpty() || CExtPopupMenuWnd::AnyMenuTracked()) return;
  CExtPopupMenuTipWnd* tip = GetSharedTipWindow();
  if (tip == nullptr) return;
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  ShowSharedTip(tip, window);
}

INT_PTR CExtEditBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  if (bar == nullptr || pTI == nullptr) return CEdit::OnToolHitTest(point, pTI);
  // The bar answers in its own coordinates, for its own window; the edit then shows its text.
  POINT inBar = point;
  ::MapWindowPoints(m_hWnd, bar->m_hWnd, &inBar, 1);
  const RECT kept = pTI->rect;
  ::MapWindowPoints(m_hWnd, bar->m_hWnd, reinterpret_cast<POINT*>(&pTI->rect), 2);
  pTI->hwnd = bar->m_hWnd;
  const INT_PTR hit = bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
  pTI->rect = kept;
  pTI->hwnd = m_hWnd;
  if (pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKW) {
    auto* self = const_cast<CExtEditBase*>(this);
    if (hit != -1 && (m_wndToolTip.GetSafeHwnd() == nullptr || !::IsWindowVisible(m_wndToolTip.GetSafeHwnd()))) {
      self->SetTooltipText(pTI->lpszText, true);
      self->ActivateTooltip(true);
    }
    std::free(pTI->lpszText);
    pTI->lpszText = nullptr;
  }
  return -1;
}
