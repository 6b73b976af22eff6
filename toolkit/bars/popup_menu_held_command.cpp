// A command chosen from a menu by a key goes out only once the key is back up. The hook eats the
// press, but while a command runs inside the hook the press is still queued, and a dialog it
// opens would take it (and then the release, and its character) as its own: Enter would press
// the dialog's default button at once.
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/cmd_item.h"

namespace {

// Only a lost release is waited for this way; the release normally ends the wait.
constexpr UINT kHeldCommandPollMs = 100;

}  // namespace

void CExtPopupMenuSite::HoldCommand(HWND receiver, HWND target, UINT commandId) {
  if (m_held.key != 0) DeliverHeldCommand();
  m_held.key = m_keyInHand;
  m_held.receiver = receiver;
  m_held.target = target;
  m_held.commandId = commandId;
  m_held.poll = ::SetTimer(nullptr, 0, kHeldCommandPollMs, &HeldCommandPoll);
}

void CExtPopupMenuSite::DeliverHeldCommand() {
  const HeldCommand held = m_held;
  m_held = HeldCommand{};
  if (held.poll != 0) ::KillTimer(nullptr, held.poll);
  if (IsEmpty()) SetHooks(false);
  if (held.key == 0 || !::IsWindow(held.target)) return;
  CExtCmdItem* command = held.receiver != nullptr ? extpopup::FindWindowCommand(held.receiver, held.commandId) : nullptr;
  if (command != nullptr)
    command->DeliverCommand(held.target, false);
  else
    ::PostMessageW(held.target, WM_COMMAND, held.commandId, 0);
}

bool CExtPopupMenuSite::OnHeldCommandKey(UINT key, bool release) {
  if (m_held.key == 0) return false;
  if (key == m_held.key) {
    // Repeats and the release of the chosen key are the menu's.
    if (release) DeliverHeldCommand();
    return true;
  }
  // Another key: the command was chosen first, so it goes first.
  DeliverHeldCommand();
  return false;
}

void CALLBACK CExtPopupMenuSite::HeldCommandPoll(HWND, UINT, UINT_PTR, DWORD) {
  CExtPopupMenuSite& site = g_PopupMenuSite;
  if (site.m_held.key == 0) return;
  // The key is up and no key message waits: its release went elsewhere.
  if (::GetAsyncKeyState(static_cast<int>(site.m_held.key)) < 0) return;
  if (HIWORD(::GetQueueStatus(QS_KEY)) & QS_KEY) return;
  site.DeliverHeldCommand();
}
