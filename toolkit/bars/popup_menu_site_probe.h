// Looks into the popup-menu site for checks that nothing outside it can make: whether its
// thread hooks are in place, the key and clock value the repeat filter compares with, and its
// closing bit.
#pragma once

#include "toolkit/bars/popup_menu_site.h"

struct PopupMenuSiteProbe {
  // Both the mouse and the keyboard hook are installed.
  static bool HooksSet(const CExtPopupMenuSite& site) {
    return site.m_hMouseHook != nullptr && site.m_hKeyboardHook != nullptr;
  }
  static UINT& LastKeyCode() { return CExtPopupMenuSite::g_nLastKeyCode; }
  static clock_t& LastKeyClock() { return CExtPopupMenuSite::g_nLastKeyClock; }
  // The bit telling that the site is closing its tree.
  static BYTE& Closing(CExtPopupMenuSite& site) { return site.m_closing; }
};
