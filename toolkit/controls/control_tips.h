// The tooltip plumbing the skinned edit, combo box and button share: the shared tip window of the
// popup-menu site for any tip shape but 0, else the control's own tooltip control; on a tool bar
// the bar supplies the text.
#pragma once

#include <functional>

#include "framework/afxwin.h"

class CExtPopupMenuTipWnd;
class CExtToolControlBar;

namespace extcontrols {

// The tooltip state one control keeps, by reference.
struct ControlTip {
  CWnd* owner;
  CToolTipCtrl& control;
  CString& text;
  bool& active;
  int shape;
};

CExtPopupMenuTipWnd* SharedTipWindow(int shape);
void ShowSharedTip(const ControlTip& tip, CExtPopupMenuTipWnd* window, const RECT& screenRect);
void CreateTipControl(const ControlTip& tip);
void ActivateTip(const ControlTip& tip, bool activate);

// Where the control drops a tooltip already shown, if at all.
enum class TipCancel { First, BeforeUpdate };
// Sets the text and (re)arms the tooltip; multiLineWidth is asked only for text with a '\r'.
void SetTipText(const ControlTip& tip, LPCWSTR text, bool activate, const std::function<int()>& multiLineWidth,
                TipCancel cancel);

// How the control puts the question to the bar it sits on.
enum class BarAsk { PointOnly, AsBarWithRect };
CExtToolControlBar* ParentToolBar(HWND hwnd);
INT_PTR AskBar(HWND hwnd, CExtToolControlBar* bar, CPoint point, TOOLINFO* pTI, BarAsk how);
// Frees a text the bar allocated (not a callback marker).
void FreeBarText(TOOLINFO* pTI);
inline bool HasBarText(const TOOLINFO* pTI) {
  return pTI->lpszText != nullptr && pTI->lpszText != LPSTR_TEXTCALLBACKW;
}
// The edit's way with a bar: the bar answers in its own coordinates (rectangle included); a hit
// with a text becomes the control's tooltip unless its own tip is on screen. Always -1.
INT_PTR BorrowBarTip(HWND hwnd, CExtToolControlBar* bar, CPoint point, TOOLINFO* pTI, HWND ownTip,
                     const std::function<void(LPCWSTR)>& take);

}  // namespace extcontrols
