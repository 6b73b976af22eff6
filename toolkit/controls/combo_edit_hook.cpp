// The combo's edit hook and the combo's tooltips (the skinned edit's, on the combo's members).
#include <cwchar>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/combo_box.h"

IMPLEMENT_DYNCREATE(CExtComboEditCtrlHook, CExtEditBase)

CExtComboBoxBase* CExtComboEditCtrlHook::GetComboBox() const {
  if (m_hWnd == nullptr) return nullptr;
  return DYNAMIC_DOWNCAST(CExtComboBoxBase, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

COLORREF CExtComboEditCtrlHook::ProvideBackgroundColor() {
  CExtComboBoxBase* combo = GetComboBox();
  return combo != nullptr ? combo->AskBackgroundColor() : CExtEditBase::ProvideBackgroundColor();
}

COLORREF CExtComboEditCtrlHook::ProvideTextColor() {
  CExtComboBoxBase* combo = GetComboBox();
  return combo != nullptr ? combo->AskTextColor() : CExtEditBase::ProvideTextColor();
}

INT_PTR CExtComboEditCtrlHook::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The tool bar a combo sits on is two levels up.
  HWND combo = ::GetParent(m_hWnd);
  HWND grand = combo != nullptr ? ::GetParent(combo) : nullptr;
  auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(grand));
  if (bar == nullptr || pTI == nullptr) return CExtEditBase::OnToolHitTest(point, pTI);
  POINT inBar = point;
  ::MapWindowPoints(m_hWnd, bar->m_hWnd, &inBar, 1);
  return bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
}

LRESULT CExtComboEditCtrlHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) >= 57632 && LOWORD(wParam) <= 57644)
        if (CExtComboBoxBase* combo = GetComboBox()) combo->ModifyOptions(CExtComboBoxBase::kCompleteNext, 0);
      break;
    case WM_CUT: case WM_COPY: case WM_PASTE: case WM_CLEAR: case WM_UNDO:
      if (CExtComboBoxBase* combo = GetComboBox()) combo->ModifyOptions(CExtComboBoxBase::kCompleteNext, 0);
      break;
    case WM_CONTEXTMENU:
      if (AreCommandsEnabled()) {
        CExtComboBoxBase* combo = GetComboBox();
        if (combo == nullptr) return 0;
        EnableCommands((combo->GetOptions() & CExtComboBoxBase::kEditCommands) != 0);
        SetFocus();
        const HWND comboWnd = combo->m_hWnd;
        OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        if (::IsWindow(comboWnd)) ::RedrawWindow(comboWnd, nullptr, nullptr, 0x785);
        return 0;
      }
      break;
    default: break;
  }
  return CExtEditBase::WindowProc(message, wParam, lParam);
}

// ---- The combo's edit hook attachment ----

void CExtComboBoxBase::SubclassEditHook() {
  if (m_wndEditHook.m_hWnd != nullptr || m_hWnd == nullptr) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (::_wcsicmp(name, L"edit") != 0) continue;
    m_wndEditHook.EnableCommands((m_nOptions & kEditCommands) != 0);
    m_wndEditHook.SubclassWindow(child);
    return;
  }
}

CExtComboEditCtrlHook* CExtComboBoxBase::GetEditHook() {
  SubclassEditHook();
  if (m_hWnd == nullptr || (GetStyle() & 0x3) == CBS_DROPDOWNLIST || m_wndEditHook.m_hWnd == nullptr) return nullptr;
  return &m_wndEditHook;
}

// ---- Tooltips ----

CExtPopupMenuTipWnd* CExtComboBoxBase::GetSharedTipWindow() {
  return m_nTipShape != 0 ? g_PopupMenuSite.TipWindow() : nullptr;
}

void CExtComboBoxBase::ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect) {
  if (tip == nullptr || !m_bTooltipActive || m_strTooltipText.IsEmpty()) return;
  tip->SetText(m_strTooltipText);
  tip->SetShape(m_nTipShape);
  tip->ShowAt(this, &screenRect, false, nullptr);
}

void CExtComboBoxBase::EnsureTooltipControl() {
  if (m_wndToolTip.GetSafeHwnd() != nullptr || m_hWnd == nullptr) return;
  m_wndToolTip.Create(this, 0);
  m_wndToolTip.Activate(FALSE);
}

void CExtComboBoxBase::ActivateTooltip(bool activate) {
  m_bTooltipActive = activate;
  if (GetSharedTipWindow() != nullptr) return;
  if (m_wndToolTip.GetSafeHwnd() != nullptr && m_wndToolTip.GetToolCount() != 0)
    m_wndToolTip.Activate(activate ? TRUE : FALSE);
}

void CExtComboBoxBase::SetTooltipText(LPCWSTR text, bool activate) {
  if (text == nullptr || *text == 0) return;
  m_strTooltipText = text;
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
  m_wndToolTip.UpdateTipText(m_strTooltipText, this, 1);
  m_wndToolTip.SetMaxTipWidth(-1);
  if (m_strTooltipText.Find(L'\r') >= 0) m_wndToolTip.SetMaxTipWidth(GetMultiLineTipWidth());
  m_wndToolTip.Activate(activate ? TRUE : FALSE);
  m_bTooltipActive = activate;
}

INT_PTR CExtComboBoxBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
  if (bar == nullptr || pTI == nullptr) return CComboBox::OnToolHitTest(point, pTI);
  POINT inBar = point;
  ::MapWindowPoints(m_hWnd, bar->m_hWnd, &inBar, 1);
  const RECT kept = pTI->rect;
  pTI->hwnd = bar->m_hWnd;
  const INT_PTR hit = bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
  pTI->rect = kept;
  pTI->hwnd = m_hWnd;
  if (pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKW) {
    auto* self = const_cast<CExtComboBoxBase*>(this);
    if (hit != -1) self->SetTooltipText(pTI->lpszText, true);
    std::free(pTI->lpszText);
    pTI->lpszText = nullptr;
  }
  return -1;
}
