// The colour popup menu as the colour button configures it: where and with which cookie it
// reports colours, the default colour, the colour marked at start, which of its two buttons
// it shows and their captions. The grid of colour cells is not drawn yet: the menu shows no
// cells.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"

class CExtPopupColorMenuWnd : public CExtPopupMenuWnd {
  DECLARE_DYNCREATE(CExtPopupColorMenuWnd)

 public:
  // Bits of m_buttonFlags.
  enum : BYTE { kShowDefaultButton = 0x01, kShowCustomButton = 0x02 };

  // Posted to the notification window, LPARAM the cookie: the hot colour (a live preview),
  // the chosen colour, and the custom button chosen (WPARAM 0).
  static const UINT g_nMsgNotifyColorChanged;
  static const UINT g_nMsgNotifyColorChangedFinally;
  static const UINT g_nMsgNotifyCustColor;

  CExtPopupColorMenuWnd();

  bool ShowsDefaultButton() const { return (m_buttonFlags & kShowDefaultButton) != 0; }
  bool ShowsCustomButton() const { return (m_buttonFlags & kShowCustomButton) != 0; }
  void SetShowDefaultButton(bool on) { PutButtonFlag(kShowDefaultButton, on); }
  void SetShowCustomButton(bool on) { PutButtonFlag(kShowCustomButton, on); }

  // ---- members, in order ----
  HWND m_hWndNotifyColorChanged = nullptr;
  LPARAM m_lParamCookie = 0;
  COLORREF* m_pClrResult = nullptr;
  COLORREF m_clrDefault = 0;
  COLORREF m_clrInitial = static_cast<COLORREF>(-1);
  BYTE m_buttonFlags = kShowDefaultButton | kShowCustomButton;
  CString m_sBtnTextColorDefault;
  CString m_sBtnTextColorCustom;

 private:
  void PutButtonFlag(BYTE bit, bool on) { m_buttonFlags = static_cast<BYTE>(on ? (m_buttonFlags | bit) : (m_buttonFlags & ~bit)); }
};
