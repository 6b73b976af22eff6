/*
 * Creates static, button, edit and scroll bar controls by handing a system class name to
 * CWnd::Create, and adds message handling to the first three. An owner-draw message for a static
 * or button arrives in OnChildNotify, and one shared template routes it to the class's map entry
 * or to the virtual DrawItem. The edit control catches Ctrl+A in WindowProc before the default
 * handling, and its CString GetLine measures a line first, then fills a buffer through the other
 * overload.
 */
#include "framework/ctrl_basic.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace fw::detail {

// Owner-draw reflection: the class's own map entry first, else the virtual.
template <typename Ctrl>
BOOL ReflectDrawItem(Ctrl* ctrl, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // An entry that handles the message ends the routing here, so DrawItem does not paint the same
  // item a second time.
  if (ctrl->ReflectChildNotify(message, wParam, lParam, pResult)) return TRUE;
  if (message != WM_DRAWITEM || lParam == 0) return FALSE;
  ctrl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult) *pResult = TRUE;
  return TRUE;
}

}  // namespace fw::detail

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

void CStatic::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return fw::detail::ReflectDrawItem(this, message, wParam, lParam, pResult);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return fw::detail::ReflectDrawItem(this, message, wParam, lParam, pResult);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // GetKeyState is negative while a key is down. Alt must be up because AltGr counts as Ctrl+Alt
  // on many keyboard layouts.
  if (message == WM_KEYDOWN && wParam == 'A' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0 &&
      ::GetKeyState(VK_SHIFT) >= 0) {
    SetSel(0, -1);
    return 0;
  }
  // The character Ctrl+A makes (code 1) is no text.
  if (message == WM_CHAR && wParam == 1) return 0;
  return CWnd::WindowProc(message, wParam, lParam);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
  if (lpszBuffer == nullptr || nMaxLength <= 0) return 0;
  // EM_GETLINE takes the buffer size in the buffer's first word.
  *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
  // The control returns the number of characters copied and writes no terminating null, so callers
  // must go by the count.
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

CString CEdit::GetLine(int nIndex) const {
  int start = LineIndex(nIndex);
  if (start < 0) return CString();
  int length = LineLength(start);
  // The extra element and the minimum of 1 leave room for the size word even on an empty line:
  // length 0 gives 2 elements, length 5 gives 6.
  std::vector<wchar_t> text(static_cast<std::size_t>(std::max(length, 1)) + 1, 0);
  int n = GetLine(nIndex, text.data(), static_cast<int>(text.size()));
  return CString(text.data(), std::min(n, length));
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}
