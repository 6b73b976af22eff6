// The menu bar in an MDI frame: finding the MDI client, the active child and its maximized
// state, keeping the active child hooked. The document buttons of a maximized child are in
// menu_control_bar_mdi_buttons.cpp.
#include "toolkit/bars/menu_control_bar.h"

// Follows the active MDI child and keeps the bar attached to it. The client window comes from the
// MFC frame's own member or, failing that, from a search of the frame's children by class name.
// GetActiveMdiChild asks that client for its active child, and RehookActiveMdiChild compares the
// answer with m_hookedChild and swaps the attachment when they differ.
HWND CExtMenuControlBar::FindMdiClient() const {
  if (m_pDockSite == nullptr) return nullptr;
  if (m_pDockSite->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
    HWND client = static_cast<CMDIFrameWnd*>(m_pDockSite)->m_hWndMDIClient;
    if (client != nullptr && ::IsWindow(client)) return client;
  }
  for (HWND w = ::GetWindow(m_pDockSite->m_hWnd, GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    ::GetClassNameW(w, name, 63);
    CString text(name);
    text.MakeLower();
    // A part of the name is enough, so a client class with a longer name is found too.
    if (text.Find(L"mdiclient") >= 0) return w;
  }
  return nullptr;
}

// Hooks the active child right after the client, so the bar need not wait for the next change of
// child.
bool CExtMenuControlBar::HookMdiClient(HWND client) {
  if (client == nullptr || !::IsWindow(client) || !SetWindowAttachment(client, false, false)) return false;
  ::SetWindowPos(client, nullptr, 0, 0, 0, 0, 0x337);
  RehookActiveMdiChild();
  return true;
}

HWND CExtMenuControlBar::GetActiveMdiChild(BOOL* maximized) {
  // Cleared first, so a caller reads FALSE whenever null is returned.
  if (maximized != nullptr) *maximized = FALSE;
  if (!m_mdiMode) return nullptr;
  HWND client = FindMdiClient();
  if (client == nullptr) return nullptr;
  BOOL isMax = FALSE;
  HWND child = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&isMax)));
  if (child == nullptr || !::IsWindow(child)) return nullptr;
  // m_pDockSite cannot be null here, because FindMdiClient would have returned null.
  if (m_pDockSite->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) {
    CWnd* object = CWnd::FromHandlePermanent(child);
    if (object == nullptr) {
      if (maximized != nullptr) *maximized = isMax;
      return child;
    }
    auto* mdiChild = DYNAMIC_DOWNCAST(CMDIChildWnd, object);
    // MFC marks a hidden child that Windows still reports as active this way; it counts as no
    // child.
    if (mdiChild != nullptr && mdiChild->m_bPseudoInactive && !::IsWindowVisible(child)) return nullptr;
    if (maximized != nullptr) *maximized = isMax || (::GetWindowLongW(child, GWL_STYLE) & WS_MAXIMIZE) != 0;
    return child;
  }
  if (!::IsWindowVisible(child)) return nullptr;
  if (maximized != nullptr) *maximized = isMax;
  return child;
}

void CExtMenuControlBar::RehookActiveMdiChild() {
  if (IsHosted() || GetDraggedBar() != nullptr) return;
  HWND active = GetActiveMdiChild(nullptr);
  // An unchanged child ends the work, which avoids a new frame layout on every call.
  if (active == m_hookedChild) return;
  // The old child may already be destroyed, so its handle is tested before it is let go.
  if (m_hookedChild != nullptr && ::IsWindow(m_hookedChild)) SetWindowAttachment(m_hookedChild, true, false);
  m_hookedChild = active;
  if (active != nullptr) SetWindowAttachment(active, false, false);
  if (m_hWnd != nullptr) RequestFrameRecalcLayout();
}
