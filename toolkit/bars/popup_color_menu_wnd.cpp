#include "toolkit/bars/popup_color_menu_wnd.h"

#include "toolkit/foundation/resource_manager.h"

IMPLEMENT_DYNCREATE(CExtPopupColorMenuWnd, CExtPopupMenuWnd)

const UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChanged");
const UINT CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally");
const UINT CExtPopupColorMenuWnd::g_nMsgNotifyCustColor =
    ::RegisterWindowMessageW(L"CExtPopupColorMenuWnd::g_nMsgNotifyCustColor");

namespace {
constexpr UINT kStringCustomColor = 30010;
constexpr UINT kStringDefaultColor = 30011;

CString ResourceText(UINT id, const wchar_t* fallback) {
  CString text;
  if (!g_ResourceManagerHolder->LoadStringById(text, id) || text.IsEmpty()) text = fallback;
  return text;
}
}  // namespace

CExtPopupColorMenuWnd::CExtPopupColorMenuWnd()
    : m_sBtnTextColorDefault(ResourceText(kStringDefaultColor, L"Default Color")),
      m_sBtnTextColorCustom(ResourceText(kStringCustomColor, L"Custom Color ...")) {}
