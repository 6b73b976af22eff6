// The thread hooks of menu tracking: while the site holds a tree, every mouse and keyboard event
// of the user-interface thread goes to the site's input menu first; clicks outside the tree
// close it, and what the menus do not take is swallowed unless a menu asks to let it pass.
// Also the records through which a menu offers its input to its owner window.
#include <cstdlib>
#include <ctime>

#include "framework/fwinternal.h"
#include "framework/miniframe.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/pm_holder.h"

clock_t CExtPopupMenuSite::g_nKeyRepeatMinInterval = 20;
clock_t CExtPopupMenuSite::g_nLastKeyClock = 0;
UINT CExtPopupMenuSite::g_nLastKeyCode = 0;
bool CExtPopupMenuSite::g_bSwallowOutsideClicks = true;

namespace {

// A window of another thread may hang: it gets a short time to answer, and silence counts as
// nowhere, so that a click over it still reaches the menus.
constexpr UINT kForeignHitTestTimeoutMs = 100;

LRESULT HitTestOf(HWND window, POINT screen) {
  if (window == nullptr) return HTNOWHERE;
  const LPARAM point = MAKELPARAM(screen.x, screen.y);
  if (::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId())
    return ::SendMessageW(window, WM_NCHITTEST, 0, point);
  DWORD_PTR answer = HTNOWHERE;
  if (!::SendMessageTimeoutW(window, WM_NCHITTEST, 0, point, SMTO_ABORTIFHUNG | SMTO_BLOCK, kForeignHitTestTimeoutMs,
                             &answer))
    return HTNOWHERE;
  return static_cast<LRESULT>(answer);
}

bool IsButtonMessage(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_LBUTTONDOWN: case WM_LBUTTONUP:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

bool IsDoubleClickMessage(UINT message) {
  switch (message) {
    case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDBLCLK:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

template <typename Class>
bool IsPermanentOf(HWND window) {
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  return permanent != nullptr && permanent->IsKindOf(RUNTIME_CLASS(Class));
}

// The press reaches a window's system-menu icon when the menu lets such presses pass.
bool PassesToSystemMenu(UINT flags, UINT message, LRESULT hit) {
  return (flags & CExtPopupMenuWnd::kTrackPassClicks) != 0 &&
         (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK) && hit == HTSYSMENU;
}

// The point lies on a menu of the chain from menu up, on such a menu's tip, or on a scroll bar
// inside such a menu.
bool IsOverMenuChain(CExtPopupMenuWnd* menu, HWND under, POINT screen) {
  for (; menu != nullptr; menu = menu->ParentMenu()) {
    HWND window = menu->GetSafeHwnd();
    if (!::IsWindow(window)) continue;
    POINT client = screen;
    ::ScreenToClient(window, &client);
    if (menu->IsPointInWindow(client)) return true;
    HWND tip = menu->OwnTipWindow().GetSafeHwnd();
    if (tip != nullptr && (tip == under || ::IsChild(tip, under))) return true;
    if (::IsChild(window, under) && IsPermanentOf<CScrollBar>(under)) return true;
  }
  return false;
}

// Runs a hook's body; an escaping exception is reported and the event passes on.
template <typename Body>
LRESULT RunHook(HHOOK hook, int code, WPARAM wParam, LPARAM lParam, Body body) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (code != HC_ACTION) return ::CallNextHookEx(hook, code, wParam, lParam);
  bool eat = false;
  try {
    eat = body();
  } catch (CException* e) {
    fw::detail::ReportBoundaryException(e, nullptr);
    e->Delete();
    eat = false;
  } catch (const std::exception& e) {
    fw::detail::ReportBoundaryException(e.what(), nullptr);
    eat = false;
  } catch (...) {
    fw::detail::ReportBoundaryException("unknown exception", nullptr);
    eat = false;
  }
  return eat ? 1 : ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

void CExtPopupMenuSite::SetHooks(bool install) {
  if (install) {
    const DWORD thread = ::GetCurrentThreadId();
    if (m_hMouseHook == nullptr) m_hMouseHook = ::SetWindowsHookExW(WH_MOUSE, &MouseHookProc, nullptr, thread);
    if (m_hKeyboardHook == nullptr)
      m_hKeyboardHook = ::SetWindowsHookExW(WH_KEYBOARD, &KeyboardHookProc, nullptr, thread);
    return;
  }
  if (m_hMouseHook != nullptr) ::UnhookWindowsHookEx(m_hMouseHook);
  m_hMouseHook = nullptr;
  // A held command still waits for its key's release through the keyboard hook.
  if (IsHoldingCommand()) return;
  if (m_hKeyboardHook != nullptr) ::UnhookWindowsHookEx(m_hKeyboardHook);
  m_hKeyboardHook = nullptr;
}

bool CExtPopupMenuSite::IsModifierOrAltContext(LPARAM keyData) {
  if (keyData & 0x20000000) return true;
  static const int kModifiers[] = {VK_MENU,    VK_RMENU,    VK_LMENU, VK_CONTROL, VK_RCONTROL,
                                   VK_LCONTROL, VK_SHIFT,    VK_RSHIFT, VK_LSHIFT};
  for (int key : kModifiers)
    if (::GetKeyState(key) < 0) return true;
  return false;
}

LRESULT CALLBACK CExtPopupMenuSite::MouseHookProc(int code, WPARAM wParam, LPARAM lParam) {
  CExtPopupMenuSite& site = g_PopupMenuSite;
  return RunHook(site.m_hMouseHook, code, wParam, lParam, [&] {
    return site.OnMouseHook(static_cast<UINT>(wParam), reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam));
  });
}

LRESULT CALLBACK CExtPopupMenuSite::KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam) {
  CExtPopupMenuSite& site = g_PopupMenuSite;
  return RunHook(site.m_hKeyboardHook, code, wParam, lParam, [&] { return site.OnKeyboardHook(wParam, lParam); });
}

bool CExtPopupMenuSite::OnMouseHook(UINT message, MOUSEHOOKSTRUCT* data) {
  const POINT screen = data->pt;
  if (auto* tearOff = CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff) {
    bool taken = false;
    if (IsButtonMessage(message)) taken = tearOff->OnDragButton(message, screen);
    else if (message == WM_MOUSEMOVE) taken = tearOff->OnDragMouseMove(screen);
    else if (message == WM_MOUSEWHEEL) taken = tearOff->OnDragWheel(message, reinterpret_cast<LPARAM>(data));
    if (taken) return true;
  }
  if (IsEmpty() || IsClosing()) return false;
  CExtPopupMenuWnd* menu = InputMenu();
  if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd())) return true;
  HWND menuWindow = menu->m_hWnd;
  POINT client = screen;
  ::ScreenToClient(menuWindow, &client);

  CExtBarButton* const trackedButton = CExtToolControlBar::g_pTrackedButton;
  if (IsDoubleClickMessage(message)) CExtToolControlBar::g_pTrackedButton = nullptr;

  if (IsButtonMessage(message) || IsDoubleClickMessage(message)) {
    HWND under = ::WindowFromPoint(screen);
    const LRESULT hit = HitTestOf(under, screen);
    if (under != nullptr && (hit == HTCAPTION || hit == HTSYSMENU) && message != WM_NCLBUTTONUP &&
        !g_PaintManagerHolder.IsCompositionEnabled() && !IsPermanentOf<CMiniFrameWnd>(under)) {
      // A caption click closes the menus and still moves or activates the frame.
      menu->m_dwTrackFlags |= CExtPopupMenuWnd::kTrackNoFade;
      CExtToolControlBar::CloseAllButtonMenus();
      CExtPopupMenuWnd::DismissTrackedMenus();
      return false;
    }
    bool sameButton = false;
    if (m_pRoot != nullptr && CWnd::FromHandlePermanent(under) != nullptr && trackedButton != nullptr &&
        (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && !::IsRectEmpty(&m_pRoot->m_rcExclude) &&
        ::PtInRect(&m_pRoot->m_rcExclude, screen))
      sameButton = extpopup::IsTrackedButtonAt(under, screen, trackedButton);

    const UINT flags = menu->GetTrackFlags();
    bool noEat = false;
    const bool handled = menu->OnTrackMouseClick(message, client.x, client.y, noEat);
    if (handled) {
      if (!noEat && PassesToSystemMenu(flags, message, hit)) return false;
      if (!sameButton) return true;
      if (noEat) return false;
    }
    if (noEat) return false;
    if (PassesToSystemMenu(flags, message, hit)) return false;
    if (!::IsWindow(menuWindow)) return true;
    if (under != nullptr && IsOverMenuChain(menu, under, screen)) return true;

    CExtPopupMenuWnd* root = m_pRoot;
    if (root == nullptr) return false;
    root->MarkDone();
    root->DismissLevel(false);
    if (!sameButton && (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) &&
        ::IsWindow(under))
      return false;
    return g_bSwallowOutsideClicks;
  }

  if (message == WM_MOUSEMOVE) {
    bool noEat = false;
    if (!menu->OnTrackMouseMove(WM_MOUSEMOVE, client.x, client.y, noEat)) return false;
    HWND under = ::WindowFromPoint(screen);
    if (under != nullptr && ::GetWindowThreadProcessId(under, nullptr) == ::GetCurrentThreadId()) {
      const LRESULT hit = ::SendMessageW(under, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
      const bool client = hit == HTNOWHERE || hit == HTCLIENT || hit == HTMINBUTTON || hit == HTMAXBUTTON ||
                          hit == HTCLOSE || hit == HTHELP;
      const LPARAM what = client ? MAKELPARAM(HTCLIENT, WM_MOUSEMOVE) : MAKELPARAM(hit, WM_NCMOUSEMOVE);
      ::SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), what);
    }
    return true;
  }

  if (message == WM_MOUSEWHEEL) {
    // The menu always takes the wheel; what the owner lets pass still reaches the window below.
    bool noEat = false;
    menu->OnHookMouseWheel(message, reinterpret_cast<LPARAM>(data), noEat);
    return !noEat;
  }
  return false;
}

bool CExtPopupMenuSite::OnKeyboardHook(WPARAM virtualKey, LPARAM keyData) {
  const UINT key = static_cast<UINT>(virtualKey);
  const UINT repeat = LOWORD(keyData), keyFlags = HIWORD(keyData);
  if (auto* tearOff = CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff)
    if (tearOff->OnDragKey(key, repeat, keyFlags)) return true;

  const bool release = (keyData & 0x80000000) != 0;
  if (IsHoldingCommand()) {
    if (OnHeldCommandKey(key, release)) return true;
    if (IsEmpty()) return false;  // the hook stayed only for the held command
  }
  CExtPopupMenuWnd* menu = InputMenu();
  if (!IsEmpty() && !IsClosing() && menu != nullptr && ::IsWindow(menu->GetSafeHwnd())) {
    if (release) return true;
    const clock_t now = ::clock();
    HWND focus = ::GetFocus();
    const bool editHasFocus = focus != nullptr && (::GetWindowLongPtrW(focus, GWL_STYLE) & WS_CHILD) != 0 &&
                              IsPermanentOf<CExtPopupMenuWnd>(::GetParent(focus));
    // Only the same key pressed again so soon is dropped: another key is one the user typed, though
    // it may be handled at once after the last (Shift and a letter; keys queued while busy).
    if (key == g_nLastKeyCode && std::labs(static_cast<long>(now - g_nLastKeyClock)) < g_nKeyRepeatMinInterval &&
        !editHasFocus)
      return true;
    g_nLastKeyClock = now;
    g_nLastKeyCode = key;
    bool noEat = false;
    // A command the key chooses waits for the key's release (HoldCommand).
    struct KeyInHand {
      UINT& slot;
      ~KeyInHand() { slot = 0; }
    } inHand{m_keyInHand = key};
    // A show whose step fell due while the key waited in the queue ends before the key is judged.
    if (CExtPopupMenuWnd* animating = AnimatingMenu()) animating->CatchUpAnimation();
    menu->CatchUpAnimation();
    if (menu->OnTrackKeyDown(key, repeat, keyFlags, noEat)) return true;
    return !noEat;
  }
  if (CExtToolControlBar::g_bMenuTracking) return true;
  if (!IsModifierOrAltContext(keyData)) return true;
  if (!release) return true;
  CExtPopupMenuWnd::DismissTrackedMenus();
  return false;
}

// ---- Input offered to the owner ----

const UINT CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent =
    ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent");
const UINT CExtPopupBaseWnd::g_nMsgTranslateMouseClickEvent =
    ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseClickEvent");
const UINT CExtPopupBaseWnd::g_nMsgTranslateMouseMoveEvent =
    ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseMoveEvent");
const UINT CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent =
    ::RegisterWindowMessageW(L"CExtPopupBaseWnd::g_nMsgTranslateMouseWheelEvent");

bool CExtPopupBaseWnd::TranslatedEvent_t::Send(HWND target, UINT message) {
  if (target == nullptr || !::IsWindow(target)) return false;
  m_flags &= static_cast<BYTE>(~kHandled);
  ::SendMessageW(target, message, reinterpret_cast<WPARAM>(this), 0);
  return IsHandled();
}

HWND CExtPopupBaseWnd::TranslatedEvent_t::OwnerOfMenu() const {
  return m_pMenu != nullptr ? m_pMenu->OwnerWindow() : nullptr;
}

bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateKeyboardEvent(HWND target) {
  return Send(target, g_nMsgTranslateKeyboardEvent);
}
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseClickEvent(HWND target) {
  return Send(target, g_nMsgTranslateMouseClickEvent);
}
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseMoveEvent(HWND target) {
  return Send(target, g_nMsgTranslateMouseMoveEvent);
}
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseWheelEvent(HWND target) {
  return Send(target, g_nMsgTranslateMouseWheelEvent);
}
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateKeyboardEvent() { return SendTranslateKeyboardEvent(OwnerOfMenu()); }
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseClickEvent() {
  return SendTranslateMouseClickEvent(OwnerOfMenu());
}
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseMoveEvent() { return SendTranslateMouseMoveEvent(OwnerOfMenu()); }
bool CExtPopupBaseWnd::TranslatedEvent_t::SendTranslateMouseWheelEvent() {
  return SendTranslateMouseWheelEvent(OwnerOfMenu());
}

// The wheel of a menu: offered to the owner, which may let it pass; never handled by the menu
// itself, and nothing passes while the menu is being resized.
bool CExtPopupMenuWnd::OnHookMouseWheel(WPARAM wParam, LPARAM lParam, bool& noEat) {
  if (IsResizing()) {
    noEat = false;
    return true;
  }
  TranslatedEvent_t event(this, noEat, static_cast<UINT>(wParam), 0, 0, lParam);
  if (event.SendTranslateMouseWheelEvent()) noEat = event.NoEat();
  return true;
}
