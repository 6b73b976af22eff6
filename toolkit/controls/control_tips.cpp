/*
 * Gives a control its tip through one of two outlets: the shared tip window, when the shape is not
 * zero and the menu site supplies one, or a tool tip control of its own, created when text is
 * first set. The text and active flag are kept in both cases, and the shared window reads them
 * only when it is shown. The remaining helpers let a control inside a toolbar pass hit tests to
 * the bar and take over its tip text.
 */
#include "toolkit/controls/control_tips.h"

#include <cstdlib>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

namespace extcontrols {

CExtPopupMenuTipWnd* SharedTipWindow(int shape) { return shape != 0 ? g_PopupMenuSite.TipWindow() : nullptr; }

void ShowSharedTip(const ControlTip& tip, CExtPopupMenuTipWnd* window, const RECT& screenRect) {
  if (window == nullptr || !tip.active || tip.text.IsEmpty()) return;
  window->SetText(tip.text);
  window->SetShape(tip.shape);
  window->ShowAt(tip.owner, &screenRect, false, nullptr);
}

void CreateTipControl(const ControlTip& tip) {
  if (tip.control.GetSafeHwnd() != nullptr) return;
  tip.control.Create(tip.owner, 0);
  tip.control.Activate(FALSE);
}

void ActivateTip(const ControlTip& tip, bool activate) {
  tip.active = activate;
  if (SharedTipWindow(tip.shape) != nullptr) return;
  if (tip.control.GetSafeHwnd() != nullptr && tip.control.GetToolCount() != 0)
    tip.control.Activate(activate ? TRUE : FALSE);
}

void SetTipText(const ControlTip& tip, LPCWSTR text, bool activate, const std::function<int()>& multiLineWidth,
                TipCancel cancel) {
  if (cancel == TipCancel::First) CWnd::CancelToolTips(FALSE);
  tip.text = text != nullptr ? text : L"";
  if (SharedTipWindow(tip.shape) != nullptr) {
    tip.active = activate;
    return;
  }
  if (tip.owner->m_hWnd == nullptr) return;
  CreateTipControl(tip);
  if (tip.control.GetSafeHwnd() == nullptr) return;
  // The tool is added once under id 1; later texts go through UpdateTipText, which must name the
  // same id and owner.
  if (tip.control.GetToolCount() == 0) {
    RECT client{};
    ::GetClientRect(tip.owner->m_hWnd, &client);
    tip.control.AddTool(tip.owner, tip.text, &client, 1);
  }
  if (cancel == TipCancel::BeforeUpdate) CWnd::CancelToolTips(FALSE);
  tip.control.UpdateTipText(tip.text, tip.owner, 1);
  tip.control.SetMaxTipWidth(-1);
  // A width of -1 keeps the tip on one line, so a text with a carriage return needs a real width
  // for its breaks to show. The width callback runs only then.
  if (tip.text.Find(L'\r') >= 0) tip.control.SetMaxTipWidth(multiLineWidth());
  tip.control.Activate(activate ? TRUE : FALSE);
  tip.active = activate;
}

CExtToolControlBar* ParentToolBar(HWND hwnd) {
  return DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(::GetParent(hwnd)));
}

INT_PTR AskBar(HWND hwnd, CExtToolControlBar* bar, CPoint point, TOOLINFO* pTI, BarAsk how) {
  POINT inBar = point;
  ::MapWindowPoints(hwnd, bar->m_hWnd, &inBar, 1);
  // With PointOnly the bar gets the tool info as it stands, so its window and rectangle are
  // neither translated nor restored.
  if (how == BarAsk::PointOnly) return bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
  // The bar answers in its own coordinates, for its own window; the control keeps its own.
  const RECT kept = pTI->rect;
  if (how == BarAsk::AsBarWithRect) ::MapWindowPoints(hwnd, bar->m_hWnd, reinterpret_cast<POINT*>(&pTI->rect), 2);
  pTI->hwnd = bar->m_hWnd;
  const INT_PTR hit = bar->OnToolHitTest(CPoint(inBar.x, inBar.y), pTI);
  pTI->rect = kept;
  pTI->hwnd = hwnd;
  return hit;
}

void FreeBarText(TOOLINFO* pTI) {
  // The bar must have allocated the text with malloc, as is the MFC custom for OnToolHitTest.
  std::free(pTI->lpszText);
  pTI->lpszText = nullptr;
}

// The result is -1, no tool hit, even when text was taken, so the caller shows no second tip. The
// callback must copy the text, which is freed right after it.
INT_PTR BorrowBarTip(HWND hwnd, CExtToolControlBar* bar, CPoint point, TOOLINFO* pTI, HWND ownTip,
                     const std::function<void(LPCWSTR)>& take) {
  const INT_PTR hit = AskBar(hwnd, bar, point, pTI, BarAsk::AsBarWithRect);
  if (HasBarText(pTI)) {
    // A tip already on screen keeps its text until it goes.
    if (hit != -1 && (ownTip == nullptr || !::IsWindowVisible(ownTip))) take(pTI->lpszText);
    FreeBarText(pTI);
  }
  return -1;
}

}  // namespace extcontrols
