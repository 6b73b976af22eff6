// One item of a popup menu (CExtPopupMenuWnd::MENUITEMDATA) and the command-update object that
// writes into items (CExtPopupMenuWnd::CExtPopupMenuCmdUI). Included by popup_menu_wnd.h.
//
// Items are kept by value in their menu's array. Assigning a filled record to a stored element
// copies everything but the tip text and the four margins, which keep the element's own (a new
// element's empty tip and default margins); copy and move construction take everything.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"

struct CExtPopupMenuWnd::MENUITEMDATA {
  // Display flags.
  enum : BYTE {
    kDisplaySelected = 0x01,
    kDisplayShown = 0x02,
    kDisplayForced = 0x04,
    kDisplayAttachedSubmenu = 0x08,
    kDisplayToolButton = 0x10,
    kDisplayRowEnd = 0x20,
    kDisplayBold = 0x40,
    kDisplaySubmenuDisabled = 0x80,
  };
  // State flags: bit 0 always enabled, bit 1 file-menu look, bit 2 drawn enabled, bit 4
  // checked, bit 5 radio mark, bit 6 enabled, bit 7 indeterminate check. A new item is enabled.
  enum : BYTE {
    kStateAlwaysEnabled = 0x01,
    kStateFileMenuLook = 0x02,
    kStateDrawnEnabled = 0x04,
    kStateChecked = 0x10,
    kStateRadio = 0x20,
    kStateEnabled = 0x40,
    kStateIndeterminate = 0x80,
  };
  // Kind flags; the first is the on state of a custom item (one with a custom click callback).
  enum : BYTE {
    kKindCustomOn = 0x01,
    kKindStandalone = 0x02,
    kKindNoText = 0x04,
    kKindDefault = 0x08,
  };
  enum : UINT { kSeparatorId = 0, kSubmenuId = 0xFFFFFFFFu };

  explicit MENUITEMDATA(CExtPopupMenuWnd* owner = nullptr);
  MENUITEMDATA(const MENUITEMDATA& other);
  MENUITEMDATA(MENUITEMDATA&& other) noexcept;
  // The copy rule: every member but the tip text and the margins.
  MENUITEMDATA& operator=(const MENUITEMDATA& other);
  MENUITEMDATA& operator=(MENUITEMDATA&& other) noexcept;
  ~MENUITEMDATA();

  // ---- Filling ----
  // From the Win32 menu item at position; false when it cannot be read, its id is not positive,
  // its sub-menu object cannot be made or (not standalone) its command is not in the profile.
  bool FromMenuItem(HWND owner, HMENU menu, int position, bool standalone);
  // From a command entry; an id of 0 or less makes a separator and answers false.
  bool FromCommand(const CExtCmdItem* cmd, int index);
  // A sub-menu item: adopts submenu (or makes one), index, text split at the first tab, icon.
  bool MakeSubmenu(int index, LPCTSTR text, const CExtCmdIcon* icon, CExtPopupMenuWnd* submenu);
  // The sub-menu object through the window chain of the item's target.
  bool CreateSubmenuObject();
  void UpdateMnemonic();
  void SetTextAndAccel(LPCTSTR text);
  CString GetTipText() const;
  // Measures the item (width, height, icon column) with the manager's metrics (null: the current).
  void Measure(CExtPaintManager* pm);
  // Releases the sub-menu: clears the icon of a sub-menu or standalone item, destroys the
  // sub-menu's window and deletes the object.
  void ReleaseSubmenu();

  // ---- Derived properties ----
  UINT CommandId() const { return m_nCmdId; }
  UINT SetCommandId(UINT id) {
    const UINT old = m_nCmdId;
    m_nCmdId = id;
    return old;
  }
  bool IsSeparator() const { return m_nCmdId == kSeparatorId; }
  bool IsSubmenu() const { return m_nCmdId == kSubmenuId; }
  bool IsStandalone() const { return (m_kindFlags & kKindStandalone) != 0; }
  bool IsCustom() const { return static_cast<bool>(m_customClick); }
  bool IsCustomOn() const { return (m_kindFlags & kKindCustomOn) != 0; }
  bool IsCommandItem() const { return !IsSeparator() && !IsSubmenu() && m_pEditText == nullptr; }
  bool IsToolButton() const { return (m_displayFlags & kDisplayToolButton) != 0; }
  bool IsInplaceEdit() const { return m_pEditText != nullptr; }
  bool IsVisible() const { return (m_displayFlags & (kDisplayShown | kDisplayForced)) != 0; }
  bool IsEnabledForDisplay() const;
  bool HasCallback() const { return IsCommandItem() && static_cast<bool>(m_customClick); }
  // The command-manager entry: none for separators, sub-menu and standalone items.
  CExtCmdItem* CommandItem() const;
  // The icon: the own one when not blank, none for separators and sub-menus without one, else
  // the command manager's (standalone items too); IconOrShared gives a shared empty icon
  // instead of none.
  const CExtCmdIcon* CommandIcon() const;
  const CExtCmdIcon& IconOrShared() const;
  bool SetIcon(const CExtCmdIcon& icon);
  CString Text() const { return IsSeparator() ? CString() : m_sText; }
  CString AcceleratorText() const { return IsSeparator() ? CString() : m_sAccelText; }
  WCHAR MnemonicChar() const { return m_cMnemonic; }
  bool HasMnemonic() const { return m_cMnemonic != 0; }
  bool SwapRadioBit(bool on);
  void GrowIconArea(int width);
  void GetRect(RECT* out, bool inner) const { *out = inner ? m_rcInner : m_rcOuter; }
  void SetRect(const RECT* rect, bool inner) { (inner ? m_rcInner : m_rcOuter) = *rect; }
  void GetInnerMargins(int* left, int* top, int* right, int* bottom) const;
  int WidthWithMargins() const;
  int HeightWithMargins() const;
  CInPlaceEditWnd* InplaceEditWnd() const { return m_pEditText != nullptr ? m_pEditWnd : nullptr; }
  // The word with its low byte replaced by the edit-enabled bit of an in-place edit item (else 0).
  WORD InplaceEditStyleBit(WORD word) const {
    return static_cast<WORD>((word & 0xFF00) | (IsInplaceEdit() ? (m_editState & kEditEnabled) : 0));
  }
  // Edit state bits: bit 0 the edit is enabled (shown when activated), bit 1 modified.
  enum : BYTE { kEditEnabled = 0x01, kEditModified = 0x02 };
  bool IsEditEnabled() const { return (m_editState & kEditEnabled) != 0; }
  // The editor rectangle in the item's rectangle: the edit width at the right end (left end
  // right to left), 2 pixels in at top and bottom, less the drop button for sub-menu items.
  void EditorRect(RECT* out, const RECT& itemRect, bool rightToLeft) const;
  // Creates the item's edit at the editor rectangle (the target window may supply its own
  // through g_nMsgCreateInplaceEdit); false without a buffer or when creation fails.
  bool CreateInplaceEdit(CExtPopupMenuWnd* menu, RECT editor);
  bool SubmenuPrepared() const;

  // Sets or clears the item's own check mark; returns the mark it had before.
  bool PutCheckMark(bool on) {
    const bool before = (m_nStateFlags & kStateChecked) != 0;
    m_nStateFlags = static_cast<BYTE>(on ? (m_nStateFlags | kStateChecked) : (m_nStateFlags & ~kStateChecked));
    return before;
  }
  // Sets the enabled bit and returns its previous value; a separator (id 0) stays as it is and
  // answers false.
  bool SetEnabled(bool on) {
    if (m_nCmdId == kSeparatorId) return false;
    const bool before = (m_nStateFlags & kStateEnabled) != 0;
    PutStateBit(kStateEnabled, on);
    return before;
  }
  void PutStateBit(BYTE bit, bool on) { m_nStateFlags = static_cast<BYTE>(on ? (m_nStateFlags | bit) : (m_nStateFlags & ~bit)); }
  void PutDisplayBit(BYTE bit, bool on) {
    m_displayFlags = static_cast<BYTE>(on ? (m_displayFlags | bit) : (m_displayFlags & ~bit));
  }

  // ---- Members, in order ----
  CExtPopupMenuWnd* m_pSubmenu = nullptr;
  int m_nIndex = -100;
  UINT m_nCmdId = 0;
  CString m_sText;
  CString m_sAccelText;
  CString m_sTipText;
  CString m_sSecondLine;
  CExtCmdIcon m_icon;
  int m_nWidth = 0, m_nHeight = 0;
  RECT m_rcOuter{};
  RECT m_rcInner{};
  int m_nIconAreaWidth = 0;

 private:
  int m_nMarginLeft = -1, m_nMarginTop = -1, m_nMarginRight = -1, m_nMarginBottom = -1;

 public:
  BYTE m_displayFlags = 0;
  BYTE m_nStateFlags = kStateEnabled;
  BYTE m_kindFlags = 0;
  PreDeliveryCallback m_preDelivery;
  CustomClickCallback m_customClick;

 private:
  WCHAR m_cMnemonic = 0;

 public:
  HWND m_hWndTarget = nullptr;
  CInPlaceEditWnd* m_pEditWnd = nullptr;
  CString* m_pEditText = nullptr;

 private:
  EditValidateCallback m_editValidate = nullptr;
  EditCommitCallback m_editCommit = nullptr;
  EditFilterCallback m_editFilter = nullptr;
  int m_nEditData = 0;  // the callbacks' cookie
  int m_nEditWidth = 0;

 public:
  BYTE m_editState = 0x01;
  CString m_sEditCopy;

 private:
  int m_nExtra = 0;

 public:
  CExtPopupMenuWnd* m_pOwner = nullptr;

 private:
  friend struct MenuItemDataProbe;  // popup_menu_item_probe.h

  void CopyAllBut(const MENUITEMDATA& other, bool tipAndMargins);
};

// Items hold windows and callbacks: they are never archived.
template <>
void AFXAPI SerializeElements<CExtPopupMenuWnd::MENUITEMDATA>(CArchive& ar, CExtPopupMenuWnd::MENUITEMDATA* items,
                                                              INT_PTR count);

// The framework's command update over the items of one menu.
class CExtPopupMenuWnd::CExtPopupMenuCmdUI : public CCmdUI {
 public:
  CExtPopupMenuCmdUI(HWND owner, CExtPopupMenuWnd* menu) : m_hWndOwner(owner), m_pMenu(menu) {}

  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  void SetText(LPCTSTR lpszText) override;
  // Moves to an item; a command item in the owner's profile takes its accelerator text and
  // mnemonic and is measured again (its icon column never narrows).
  void SetIndex(int index);

 private:
  HWND m_hWndOwner;
  CExtPopupMenuWnd* m_pMenu;
  MENUITEMDATA* m_pItem = nullptr;
};
