// The one popup-menu site: the tree of tracked menus hangs from its root, the menu that gets the
// thread's hooked input is its input menu, and it keeps the tip window that bars and controls
// share. While it holds a root it has a WH_MOUSE and a WH_KEYBOARD hook on the user-interface
// thread; DismissAll closes the tree and removes them. Roots whose fade-out has started live in
// its fading list until they delete themselves or the site drains the list at exit.
// User-interface thread only.
#pragma once

#include <ctime>

#include "framework/afxwin.h"
#include "framework/coll.h"

class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;

class CExtPopupMenuSite {
 public:
  CExtPopupMenuSite() = default;
  ~CExtPopupMenuSite();
  CExtPopupMenuSite(const CExtPopupMenuSite&) = delete;
  CExtPopupMenuSite& operator=(const CExtPopupMenuSite&) = delete;

  // The shared tip, constructed on first use (its window is made by its first ShowAt).
  CExtPopupMenuTipWnd* TipWindow();
  // The shared tip when it was made, else null.
  CExtPopupMenuTipWnd* ExistingTipWindow() const { return m_pTipWindow; }
  bool IsEmpty() const { return m_pRoot == nullptr; }
  bool IsClosing() const { return (m_closing & 0x01) != 0; }
  CExtPopupMenuWnd* RootMenu() const { return m_pRoot; }

  // The tracked tree: the getters answer null while the site is empty, the setters do nothing then.
  CExtPopupMenuWnd* InputMenu() const { return IsEmpty() ? nullptr : m_pInputMenu; }
  void SetInputMenu(CExtPopupMenuWnd* menu) {
    if (!IsEmpty()) m_pInputMenu = menu;
  }
  CExtPopupMenuWnd* AnimatingMenu() const { return IsEmpty() ? nullptr : m_pAnimatingMenu; }
  void SetAnimatingMenu(CExtPopupMenuWnd* menu) {
    if (!IsEmpty()) m_pAnimatingMenu = menu;
  }
  UINT* ChosenIdPointer() const { return IsEmpty() ? nullptr : m_pChosenId; }
  void SetChosenIdPointer(UINT* chosenId) {
    if (!IsEmpty()) m_pChosenId = chosenId;
  }
  // The root when it has a window, else null.
  static CExtPopupMenuWnd* RootMenuWithWindow();
  // The menu has a window and is the root, or the site is empty and the menu is independent.
  bool IsTreeMember(CExtPopupMenuWnd* menu) const;
  // Closes another tree first (the same root: nothing), then holds menu and hooks the thread.
  void SetRoot(CExtPopupMenuWnd* menu);
  // Closes the tracked tree: removes the hooks and deletes the root unless it fades.
  void DismissAll();

  // Roots whose fade-out has started; a menu leaves the list in its destructor.
  void AddFadingMenu(CExtPopupMenuWnd* menu) { m_fading.SetAt(menu, true); }
  void RemoveFadingMenu(CExtPopupMenuWnd* menu) { m_fading.RemoveKey(menu); }
  bool IsFadingMenu(CExtPopupMenuWnd* menu) const { return m_fading.PLookup(menu) != nullptr; }

  // A command chosen by a key waits until that key's release has been eaten: the window it opens
  // must see neither the press, nor the release, nor a character of the chosen key. HoldCommand
  // is for the handling of a key press (IsHandlingKey); the keyboard hook stays until the command
  // went out, and a poll sends it should the release never come through the hook.
  bool IsHandlingKey() const { return m_keyInHand != 0; }
  void HoldCommand(HWND receiver, HWND target, UINT commandId);

  // Marks a modal loop that waits for the tree to close. The event that closes the tree is often
  // eaten by a hook while the loop's pump waits in GetMessage for the next message, which may
  // never come: closing the tree then posts one, so that the loop sees the tree gone.
  class ModalLoop {
   public:
    explicit ModalLoop(CExtPopupMenuSite& site) : m_site(site) { ++m_site.m_modalLoops; }
    ~ModalLoop() { --m_site.m_modalLoops; }
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

   private:
    CExtPopupMenuSite& m_site;
  };

 private:
  friend struct PopupMenuSiteProbe;  // popup_menu_site_probe.h

  // The thread's hooks: installs both (true) when not yet installed, or removes them.
  void SetHooks(bool install);
  // True when the key data carries the Alt context or a modifier key is down.
  static bool IsModifierOrAltContext(LPARAM keyData);

  // A press of the key handed to a menu last, closer to it than this (clock ticks), reaches no menu.
  static clock_t g_nKeyRepeatMinInterval;  // 20
  // The clock value of the last press handed to a menu.
  static clock_t g_nLastKeyClock;

  // The virtual key of the last press handed to a menu.
  static UINT g_nLastKeyCode;
  // Clicks outside every menu are eaten after they closed the tree.
  static bool g_bSwallowOutsideClicks;  // on

  // Destroys the shared tip (it is made again on the next use).
  void DestroyTipWindow();
  // Deletes the fading roots whose fade has ended (no window left in their tree).
  void DeleteFadedMenus();
  bool IsHoldingCommand() const { return m_held.key != 0; }
  // Posts the held command (through its command item when the receiver's profile has one).
  void DeliverHeldCommand();

  static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK KeyboardHookProc(int code, WPARAM wParam, LPARAM lParam);
  // Each answers true to eat the event.
  bool OnMouseHook(UINT message, MOUSEHOOKSTRUCT* data);
  bool OnKeyboardHook(WPARAM virtualKey, LPARAM keyData);
  // The held command's part of the keyboard hook: true to eat the key, false to go on.
  bool OnHeldCommandKey(UINT key, bool release);
  static void CALLBACK HeldCommandPoll(HWND, UINT, UINT_PTR, DWORD);

  struct HeldCommand {
    UINT key = 0;  // the chosen key, 0 while nothing is held
    HWND receiver = nullptr;
    HWND target = nullptr;
    UINT commandId = 0;
    UINT_PTR poll = 0;
  };

  CExtPopupMenuTipWnd* m_pTipWindow = nullptr;
  // The tracked tree and its hooks.
  CExtPopupMenuWnd* m_pRoot = nullptr;
  BYTE m_closing = 0;
  CExtPopupMenuWnd* m_pInputMenu = nullptr;
  CExtPopupMenuWnd* m_pAnimatingMenu = nullptr;
  HHOOK m_hMouseHook = nullptr;
  HHOOK m_hKeyboardHook = nullptr;
  UINT* m_pChosenId = nullptr;
  CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, bool, bool> m_fading{10};
  HeldCommand m_held;
  UINT m_keyInHand = 0;
  int m_modalLoops = 0;
};

extern CExtPopupMenuSite g_PopupMenuSite;
