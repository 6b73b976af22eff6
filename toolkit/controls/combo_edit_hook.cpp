// The combo's edit hook and the combo's tooltips (the skinned edit's, on the combo's members).
#include <cwchar>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/control_tips.h"

// Ties the edit inside a combo to the combo around it. SubclassEditHook attaches the hook to the
// first child of class edit, and GetEditHook tries that at each call until it succeeds. Once
// attached, the edit asks the combo for its colours and falls back to its base class when no combo
// is found. The combo's tooltip methods gather its tip members into a ControlTip and pass it to
// shared helpers, and the hit tests of both windows may borrow a tip from the tool bar they sit
// on.
IMPLEMENT_DYNCREATE(CExtComboEditCtrlHook, CExtEditBase)

CExtComboBoxBase* CExtComboEditCtrlHook::GetComboBox() const {
  if (m_hWnd == nullptr) return nullptr;
  // FromHandlePermanent finds an object already attached to the window and makes no temporary one,
  // so a parent that is not such a combo gives null.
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
  // The hit test is const, but storing the borrowed text changes the tip.
  auto* self = const_cast<CExtComboEditCtrlHook*>(this);
  return extcontrols::BorrowBarTip(m_hWnd, bar, point, pTI, m_wndToolTip.GetSafeHwnd(), [self](LPCWSTR text) {
    self->SetTooltipText(text, true);
    self->ActivateTooltip(true);
  });
}

LRESULT CExtComboEditCtrlHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // A command in this range, both ends included, changes the combo's kCompleteNext option just
      // as the clipboard messages below do, before the edit handles it.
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
        // The combo's options are read again here, so a change made after the edit was attached
        // takes effect before the menu opens.
        EnableCommands((combo->GetOptions() & CExtComboBoxBase::kEditCommands) != 0);
        SetFocus();
        // A menu command could destroy the combo, so its handle is kept and tested instead of the
        // pointer.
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
  // Once a hook is attached, further calls do nothing.
  if (m_wndEditHook.m_hWnd != nullptr || m_hWnd == nullptr) return;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    ::GetClassNameW(child, name, 64);
    if (::_wcsicmp(name, L"edit") != 0) continue;
    // Set before subclassing, so the first message the hook receives already meets the right
    // setting.
    m_wndEditHook.EnableCommands((m_nOptions & kEditCommands) != 0);
    m_wndEditHook.SubclassWindow(child);
    return;
  }
}

CExtComboEditCtrlHook* CExtComboBoxBase::GetEditHook() {
  SubclassEditHook();
  // A drop-down list has no edit to type in, so callers must accept null.
  if (m_hWnd == nullptr || (GetStyle() & 0x3) == CBS_DROPDOWNLIST || m_wndEditHook.m_hWnd == nullptr) return nullptr;
  return &m_wndEditHook;
}

// ---- Tooltips ----

CExtPopupMenuTipWnd* CExtComboBoxBase::GetSharedTipWindow() { return extcontrols::SharedTipWindow(m_nTipShape); }

void CExtComboBoxBase::ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::ShowSharedTip(state, tip, screenRect);
}

void CExtComboBoxBase::EnsureTooltipControl() {
  if (m_hWnd == nullptr) return;
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::CreateTipControl(state);
}

void CExtComboBoxBase::ActivateTooltip(bool activate) {
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  extcontrols::ActivateTip(state, activate);
}

void CExtComboBoxBase::SetTooltipText(LPCWSTR text, bool activate) {
  // An empty text leaves the combo's tooltip as it was.
  if (text == nullptr || *text == 0) return;
  const extcontrols::ControlTip state{this, m_wndToolTip, m_strTooltipText, m_bTooltipActive, m_nTipShape};
  const auto width = [this] { return GetMultiLineTipWidth(); };
  extcontrols::SetTipText(state, text, activate, width, extcontrols::TipCancel::BeforeUpdate);
}

INT_PTR CExtComboBoxBase::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  CExtToolControlBar* bar = extcontrols::ParentToolBar(m_hWnd);
  // Without a tool bar as parent, or without a structure to fill, the normal hit test answers.
  if (bar == nullptr || pTI == nullptr) return CComboBox::OnToolHitTest(point, pTI);
  auto* self = const_cast<CExtComboBoxBase*>(this);
  return extcontrols::BorrowBarTip(m_hWnd, bar, point, pTI, m_wndToolTip.GetSafeHwnd(), [self](LPCWSTR text) {
    self->SetTooltipText(text, true);
    self->ActivateTooltip(true);
  });
}
