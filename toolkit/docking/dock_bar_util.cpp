/*
 * Answers the dock bars' questions about their array entries and supplies the small services their
 * layout and tracking code share. An array entry is null, a control id stored as a pointer, or a
 * real bar, so ToolkitBar sorts out the first two before anything is read through the pointer, and
 * WantsOwnRowEntry builds on it. Layout requests are only flagged on the frame and carried out at
 * idle time. The functions keep no state of their own: what must be remembered lies in the bars,
 * the frame or a flag the caller passes in.
 */
#include "toolkit/docking/dock_bar_util.h"

#include <vector>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"

namespace extdock {

CExtControlBar* ToolkitBar(void* entry) {
  if (entry == nullptr || CDockBar::IsPlaceHolder(entry)) return nullptr;
  auto* bar = static_cast<CControlBar*>(entry);
  return DYNAMIC_DOWNCAST(CExtControlBar, bar);
}

bool WantsOwnRowEntry(void* entry) {
  CExtControlBar* bar = ToolkitBar(entry);
  return bar != nullptr && bar->UsesFixedDragging() && bar->WantsOwnRow();
}

CExtDockBar* NestedDockBarOf(CControlBar* bar, bool resizableOnly) {
  // The class test comes before the static_cast, which checks nothing itself.
  if (bar == nullptr || bar->m_hWnd == nullptr || !bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) return nullptr;
  auto* container = static_cast<CExtDynControlBar*>(bar);
  if (resizableOnly && (!container->IsVisible() || container->IsFixedMode() || container->UsesFixedDragging()))
    return nullptr;
  // The permanent lookup yields null for a window without a lasting object, where the ordinary one
  // would make up a temporary CWnd.
  CWnd* child = CWnd::FromHandlePermanent(::GetWindow(container->m_hWnd, GW_CHILD));
  return child != nullptr ? DYNAMIC_DOWNCAST(CExtDockBar, child) : nullptr;
}

DWORD AlignmentOfSide(UINT dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    default: return 0;
  }
}

void DelayFrameLayout(CFrameWnd* frame) {
  // Only sets flags, so several requests before the next idle time end in one layout.
  if (frame != nullptr) frame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
}

DWORD DynamicLayoutMode(const CControlBar* bar) {
  const DWORD style = bar->m_dwStyle;
  // The floating case is tested first because a floating bar can carry an orientation too; it
  // keeps its last used width instead of a docked shape.
  if ((style & CBRS_SIZE_DYNAMIC) && (style & CBRS_FLOATING)) return LM_HORZ | LM_MRUWIDTH;
  if (style & CBRS_ORIENT_HORZ) return LM_HORZ | LM_HORZDOCK;
  return LM_VERTDOCK;
}

void WindowRelativeRects(const CWnd* wnd, CRect& window, CRect& client) {
  wnd->GetWindowRect(&window);
  wnd->GetClientRect(&client);
  wnd->ClientToScreen(&client);
  // The client area must be shifted first, while window still holds the screen origin. A window at
  // (100, 200) with its client at (103, 222) gives a client origin of (3, 22).
  client.OffsetRect(-window.left, -window.top);
  window.OffsetRect(-window.left, -window.top);
}

CExtPopupMenuWnd* FilledBarsMenu(HWND requester, LPARAM cookie, HWND topLevel, CFrameWnd* frame, SHORT kind,
                                 CWnd* source, UINT message) {
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd,
                                CExtPopupMenuWnd::RequestMenuObject(requester, RUNTIME_CLASS(CExtPopupMenuWnd), cookie, 0));
  if (menu == nullptr) return nullptr;
  menu->PrepareTopLevel(topLevel);
  // An unfilled or empty menu is deleted here; a returned one passes to the caller.
  if (!CExtControlBar::FillBarsVisibilityMenu(frame, menu, kind, source, message, nullptr) || menu->ItemCount() == 0) {
    delete menu;
    return nullptr;
  }
  return menu;
}

bool RegisterDockingClass(LPCWSTR name, UINT style, HCURSOR cursor, bool& registered) {
  if (registered) return true;
  HINSTANCE instance = AfxGetInstanceHandle();
  WNDCLASSW existing{};
  // The class may exist although this flag is still false, for instance when registered through
  // another flag; finding it counts as success.
  if (::GetClassInfoW(instance, name, &existing)) {
    registered = true;
    return true;
  }
  WNDCLASSW wc{};
  wc.style = style;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.hCursor = cursor;
  wc.lpszClassName = name;
  if (!AfxRegisterClass(&wc)) return false;
  registered = true;
  return true;
}

void WithSyncGuard(std::initializer_list<CControlBar*> bars, const std::function<void()>& action) {
  // Holds only the bars whose guard was clear before, so a nested call leaves the outer call's
  // guards alone, and a bar listed twice is cleared once. The bars must outlive the action, as
  // their guards are cleared after it.
  std::vector<CExtControlBar*> setHere;
  for (CControlBar* bar : bars) {
    CExtControlBar* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
    if (own != nullptr && !own->SetSyncGuard(true)) setHere.push_back(own);
  }
  action();
  for (CExtControlBar* own : setHere) own->SetSyncGuard(false);
}

bool PumpOneMessage() {
  BOOL more = TRUE;
  if (CWinThread* thread = AfxGetThread()) {
    more = thread->PumpMessage();
  } else {
    MSG msg;
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT and -1 for an error; both end the loop.
    if (got == 0 || got == -1) {
      more = FALSE;
    } else {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  if (!more) ::PostQuitMessage(0);
  return more != FALSE;
}

void RunIdleWhileTracking() {
  if (!CExtControlBar::g_bIdleDuringTracking) return;
  if (CWinThread* thread = AfxGetThread())
    for (LONG count = 0; thread->OnIdle(count); ++count) {
    }
}

void WaitForInput() { ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

}  // namespace extdock
