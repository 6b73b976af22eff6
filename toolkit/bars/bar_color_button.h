// A bar button with a colour: its command's icon is drawn from the current colour (a swatch, a
// frame, a letter or a picture with a colour strip), its drop-down is the colour popup menu, and
// a click on its main part reports the current colour to the command target. The button does
// not change its own colour from the menu's notifications: the target calls SetColor.
#pragma once

#include "toolkit/bars/bar_button.h"

class CExtCmdIcon;

class CExtBarColorButton : public CExtBarButton {
  DECLARE_DYNCREATE(CExtBarColorButton)

 public:
  // Bits of the flags member.
  enum : BYTE { kShowDefaultButton = 0x01, kShowCustomButton = 0x02 };
  // Icon kinds; any value outside 1..4 is a swatch.
  enum : int { kIconSwatch = 0, kIconFrame = 1, kIconLetter = 2, kIconPicture = 3, kIconPictureAlt = 4 };

  explicit CExtBarColorButton(CExtToolControlBar* bar = nullptr, UINT cmdId = 0, DWORD style = 0);

  // ---- added operations ----
  virtual void RefreshIcon();
  virtual COLORREF GetColor(bool current) const { return current ? m_clrCurrent : m_clrDefault; }
  virtual void SetColor(COLORREF color, bool current);
  virtual LPARAM GetCookie() const { return m_lParamCookie; }
  virtual void SetCookie(LPARAM cookie) { m_lParamCookie = cookie; }
  virtual bool ShowsDefaultButton() const { return (m_flags & kShowDefaultButton) != 0; }
  virtual void SetShowDefaultButton(bool on) { PutFlag(kShowDefaultButton, on); }
  virtual bool ShowsCustomButton() const { return (m_flags & kShowCustomButton) != 0; }
  virtual void SetShowCustomButton(bool on) { PutFlag(kShowCustomButton, on); }
  virtual LPCTSTR GetDefaultCaption() const { return m_strDefaultCaption; }
  virtual void SetDefaultCaption(LPCTSTR text) { m_strDefaultCaption = text != nullptr ? text : L""; }
  virtual LPCTSTR GetCustomCaption() const { return m_strCustomCaption; }
  virtual void SetCustomCaption(LPCTSTR text) { m_strCustomCaption = text != nullptr ? text : L""; }
  virtual void GenerateIcon(CExtCmdIcon& icon);

  // ---- overrides ----
  bool IsAbleToTrackMenu(bool unused) const override { return !unused; }
  bool CanTrackMenuWhileDisabled() const override { return false; }
  bool PutToPopupMenu(CExtPopupMenuWnd* menu) override;
  int OnTrackPopup(CPoint point, bool selectAny, bool keyboard) override;
  void OnDeliverCmd() override;
  INT_PTR OnHelpHitTest(CPoint /*point*/) override { return static_cast<INT_PTR>(GetCmdId(true)); }
  bool CanBeDragged() const override { return true; }

  // ---- members, in order ----
 private:
  COLORREF m_clrDefault = 0;
  COLORREF m_clrCurrent = 0;
  LPARAM m_lParamCookie = 0;
  BYTE m_flags = kShowDefaultButton | kShowCustomButton;
  CString m_strDefaultCaption;
  CString m_strCustomCaption;

 public:
  // No operation chooses the icon kind: whoever wants another icon sets it here, then
  // calls RefreshIcon.
  int m_nIconKind = kIconSwatch;

 private:
  // A colour menu for this button, configured from its settings; null when none can be made.
  class CExtPopupColorMenuWnd* CreateColorMenu();
  void PutFlag(BYTE bit, bool on) { m_flags = static_cast<BYTE>(on ? (m_flags | bit) : (m_flags & ~bit)); }
};
