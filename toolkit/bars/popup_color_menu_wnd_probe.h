// Reaches into a colour menu for checks: where it reports to, its hot and marked cells, its
// button rectangles, the codes a choice leaves and the stock entries' names.
#pragma once

#include "toolkit/bars/popup_color_menu_wnd.h"

struct CExtPopupColorMenuWndProbe {
  using Menu = CExtPopupColorMenuWnd;
  using Entry = CExtPopupColorMenuWnd::COLORREF_TABLE_ENTRY;

  static constexpr COLORREF kResultCustom = Menu::kResultCustom;
  static constexpr COLORREF kResultDefault = Menu::kResultDefault;
  static constexpr COLORREF kNoColor = Menu::kNoColor;

  static const Entry& Colors16(int index) { return Menu::g_colors16[index]; }
  static UINT NameId(const Entry& entry) { return entry.m_nNameId; }
  static const CString& Name(const Entry& entry) { return entry.m_sName; }

  static HWND& NotifyWindow(Menu& menu) { return menu.m_hWndNotifyColorChanged; }
  static COLORREF*& ResultPointer(Menu& menu) { return menu.m_pClrResult; }
  static const RECT& DefaultButton(const Menu& menu) { return menu.m_rcDefaultButton; }
  static const RECT& CustomButton(const Menu& menu) { return menu.m_rcCustomButton; }
  static int& HotIndex(Menu& menu) { return menu.m_nHotIndex; }
  static int MarkedIndex(const Menu& menu) { return menu.m_nMarkedIndex; }
};
