// Looks into the popup menu for checks no tracked menu can make: the system
// commands' state per window state, system-command items updated without tracking, and the
// tear-off strip's tip shown on demand; the tracking state and button rectangles a test sets up
// or checks, and the tunables a test switches for its run.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"

struct PopupMenuWndProbe {
  // The enabled state of a system command for the window's state; false for ids left alone.
  static bool SystemCommandEnabled(HWND window, UINT id, bool* enabled) {
    return CExtPopupMenuWnd::SystemCommandEnabled(window, id, enabled);
  }
  // What placing the menu does to its system-command items (0xF000 to 0xF1EF).
  static void UpdateSystemCommandItems(CExtPopupMenuWnd& menu) { menu.UpdateSystemCommandItems(); }
  static void ShowTearOffTip(CExtPopupMenuWnd& menu) { menu.ShowTearOffTip(); }

  static int& ScrollStep(CExtPopupMenuWnd& menu) { return menu.m_nScrollStep; }
  static int& CurIndex(CExtPopupMenuWnd& menu) { return menu.m_nCurIndex; }
  static BYTE& StateFlags(CExtPopupMenuWnd& menu) { return menu.m_stateFlags; }
  static int& PendingIndex(CExtPopupMenuWnd& menu) { return menu.m_nPendingIndex; }
  static int& MouseIndex(CExtPopupMenuWnd& menu) { return menu.m_nMouseIndex; }
  static int& ExpandHover(CExtPopupMenuWnd& menu) { return menu.m_nExpandHover; }
  static BYTE& ButtonDownAtCreation(CExtPopupMenuWnd& menu) { return menu.m_nButtonDownAtCreation; }
  static const RECT& ScrollDownRect(const CExtPopupMenuWnd& menu) { return menu.m_rcScrollDown; }
  static const RECT& ExpandButtonRect(const CExtPopupMenuWnd& menu) { return menu.m_rcExpandButton; }
  static const RECT& BottomButton1Rect(const CExtPopupMenuWnd& menu) { return menu.m_rcBottomButton1; }
  static const RECT& BottomButton2Rect(const CExtPopupMenuWnd& menu) { return menu.m_rcBottomButton2; }
  static const RECT& TearOffStripRect(const CExtPopupMenuWnd& menu) { return menu.m_rcTearOffStrip; }
  static bool& ScrollAcceleration() { return CExtPopupMenuWnd::g_bScrollAcceleration; }
  static UINT& ScrollAccelerationPeriod() { return CExtPopupMenuWnd::g_nScrollAccelerationPeriod; }
  static bool& MenuExpanding() { return CExtPopupMenuWnd::g_bMenuExpanding; }
  static bool& MenuHighlightRarely() { return CExtPopupMenuWnd::g_bMenuHighlightRarely; }

  // Every menu object alive.
  static CPtrList& Menus() { return CExtPopupMenuWnd::g_listMenus; }
  static constexpr UINT kMsgStartResize = CExtPopupMenuWnd::kMsgStartResize;
  static int& ScrollOffset(CExtPopupMenuWnd& menu) { return menu.m_nScrollOffset; }
  static const POINT& CursorAtCreation(const CExtPopupMenuWnd& menu) { return menu.m_ptCursorAtCreation; }
  static int& FadeInterval(CExtPopupMenuWnd& menu) { return menu.m_nFadeInterval; }
};
