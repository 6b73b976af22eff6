// CExtBarButton, the object behind every cell of a tool bar and of the menu bar: a command
// button, a separator (command id 0), a button with a drop-down menu (each menu-bar title is
// one) or the holder of a child control window. The owning bar keeps the buttons in order,
// gives each its rectangle and forwards mouse input; the button keeps the cell's state,
// measures itself from its command's icon and text, paints through the paint manager's
// push-button request, opens its menu and delivers its command. Each button is an animation
// client of its bar: hover and press changes cross-fade.
//
// Files: bar_button.cpp (fields, styles, hover, children), bar_button_layout.cpp (text, icon,
// sizes, painting, the animation looks), bar_button_input.cpp (hover, clicks, menus, tips,
// help, command update, menu entries).
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/animation_client.h"
#include "toolkit/paint/paint_source.h"

class CExtToolControlBar;
class CExtPopupMenuWnd;
class CExtCmdIcon;
class CExtCmdItem;

// Button style bits (the platform's tool-bar button styles).
#ifndef TBBS_SEPARATOR
#define TBBS_SEPARATOR 0x00000001
#endif
#ifndef TBBS_CHECKBOX
#define TBBS_CHECKBOX 0x00000002
#endif
#ifndef TBBS_CHECKED
#define TBBS_CHECKED 0x00010000
#endif
#ifndef TBBS_PRESSED
#define TBBS_PRESSED 0x00020000
#endif
#ifndef TBBS_DISABLED
#define TBBS_DISABLED 0x00040000
#endif
#ifndef TBBS_HIDDEN
#define TBBS_HIDDEN 0x00080000
#endif
#ifndef TBBS_INDETERMINATE
#define TBBS_INDETERMINATE 0x00100000
#endif

class CExtBarButton : public CObject, public CExtAnimationClient, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtBarButton)

 public:
  explicit CExtBarButton(CExtToolControlBar* bar = nullptr, UINT cmdId = 0, DWORD style = 0);
  ~CExtBarButton() override;

  void Serialize(CArchive& /*ar*/) override {}

  // ---- virtual operations, in order ----
  virtual bool CanRedraw() const;
  virtual void SyncChildWindow();
  virtual CExtToolControlBar* OwnerBar() const { return m_ownerBar; }
  virtual void SetOwnerBar(CExtToolControlBar* bar);
  virtual bool UsesLargeIcons() const;
  virtual bool ShowsToolTips() const;
  virtual bool ShowsShortcutInTip() const;
  virtual UINT GetCmdId(bool current) const { return current ? m_currentCmdId : m_basicCmdId; }
  virtual UINT SetCmdId(UINT id, bool currentOnly, bool redraw);
  virtual bool IsSeparatedDropDown() const { return m_separatedDropDown != 0; }
  virtual void SetSeparatedDropDown(bool on);
  virtual bool IsAutoChangeCmdId() const { return m_autoChangeCmdId != 0; }
  virtual void SetAutoChangeCmdId(bool on);
  virtual bool KeepsHorizontalLayout() const;
  virtual void SetKeepHorizontalLayout(bool on);
  virtual bool ShowsChildInVerticalBar() const { return m_childShownInVerticalBar != 0; }
  virtual void SetShowChildInVerticalBar(bool on);
  virtual CWnd* GetChildWindow() const { return m_childWindow; }
  virtual void AttachChildWindow(CWnd* window, bool deletesItself);
  virtual CWnd* DetachChildWindow();
  virtual DWORD GetStyle() const { return m_style; }
  virtual void SetStyle(DWORD style);
  virtual void ModifyStyle(DWORD add, DWORD remove);
  virtual void OnStateChanged() {}
  virtual bool SkipsInvalidation() const { return false; }
  virtual void SetMenuOpenMark() { m_menuOpenMark = 1; }
  virtual void ClearMenuOpenMark() { m_menuOpenMark = 0; }
  virtual bool HasMenuOpenMark() const { return m_menuOpenMark != 0; }
  virtual void SetVerticalLayout(bool vertical) { m_verticalLayout = vertical ? 1 : 0; }
  virtual bool GetRowBreak(int kind) const;
  virtual void SetRowBreak(int kind, bool on);
  virtual bool IsSeparator() const { return (m_style & TBBS_SEPARATOR) != 0; }
  virtual bool IsDisabled() const { return (m_style & TBBS_DISABLED) != 0; }
  virtual bool IsShownByBar();
  virtual bool IsIndeterminate() const { return (m_style & TBBS_INDETERMINATE) != 0; }
  virtual bool IsPressed() const { return (m_style & (TBBS_CHECKED | TBBS_PRESSED)) != 0; }
  virtual void SetVisible(bool visible);
  virtual bool IsVisible() const { return m_visible != 0; }
  virtual void SetHover(bool hover);
  virtual bool IsHover() const { return m_hover != 0; }
  virtual CString GetText() const;
  virtual void SetLayoutRect(int /*unused*/, const RECT& rect) { SetRect(rect); }
  virtual void SetRect(const RECT& rect);
  virtual const RECT& GetRect() const { return m_rect; }
  virtual CRect GetDropDownRect() const;
  virtual CRect GetMainPartRect() const;
  virtual void SetLayoutSize(const SIZE& size) { m_layoutSize = size; }
  virtual SIZE GetLayoutSize() const { return m_layoutSize; }
  virtual void SetMenu(HMENU menu, bool takeFirstSubMenu, bool owned);
  virtual HMENU GetMenu() const { return m_menu; }
  virtual void SetAppendMdiWindowList(bool on) { m_appendMdiWindowList = on ? 1 : 0; }
  virtual bool AppendsMdiWindowList() const { return m_appendMdiWindowList != 0; }
  virtual bool CanTrackMenuWhileDisabled() const { return IsAbleToTrackMenu(false); }
  virtual bool HasDropDownArrow(bool unused) const;
  virtual bool IsAbleToTrackMenu(bool unused) const;
  virtual bool TakesFirstSubMenu() const { return m_menuTakesFirstSubMenu != 0; }
  virtual SIZE CalculateLayout(CDC& dc, SIZE proposed, bool horizontal);
  virtual bool PutToPopupMenu(CExtPopupMenuWnd* menu);
  virtual CExtCmdIcon* GetIcon() const;
  virtual CWnd* GetCmdTargetWindow() const;
  virtual bool IsHorizontalLayout() const;
  virtual bool IsPaintable(CDC& dc) const;
  virtual void PaintParentChain(CDC& dc);
  virtual void PaintChildren(CDC& dc, bool flag);
  virtual void PaintPlain(CDC& dc) { Paint(dc, false, false, false); }
  virtual void PaintPlainAlt(CDC& dc, int /*unused*/) { PaintPlain(dc); }
  virtual void Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag);
  virtual COLORREF GetIconBackgroundColor(CDC& dc);
  virtual bool CanHoverSwitchMenu();
  virtual CExtPopupMenuWnd* CreatePopupMenuObject();
  virtual int OnTrackPopup(CPoint point, bool selectAny, bool keyboard);
  virtual void OnHover(CPoint point, bool enter, bool* handled);
  virtual void OnHoverMove(CPoint /*point*/, bool* /*handled*/) {}
  virtual void OnClick(CPoint point, bool down);
  virtual bool OnRClick(CPoint point, int flags);
  virtual bool OnDblClick(CPoint point);
  virtual void OnDeliverCmd();
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info);
  virtual INT_PTR OnHelpHitTest(CPoint point);
  virtual void OnUpdateCmdUI(CWnd* target, bool disableIfNoHandler, int index);
  virtual bool CanBeDragged() const;
  virtual void Redraw(bool updateNow);
  virtual UINT GetTrackAlignment() const;
  virtual bool OnSetCursor(CPoint /*point*/) { return false; }
  virtual bool IsAncestorOf(const CExtBarButton* other, bool directOnly) const;
  virtual CExtBarButton* GetParentButton() const { return m_parentButton; }
  virtual void SetParentButton(CExtBarButton* parent) { m_parentButton = parent; }
  virtual int ChildCount() const { return static_cast<int>(m_children.GetSize()); }
  virtual CExtBarButton* ChildAt(int index) const;
  virtual bool ReplaceChildAt(int index, CExtBarButton* child);
  virtual void InsertChild(int index, CExtBarButton* child);
  virtual int RemoveChildren(int index, int count, bool destroy);
  virtual int FindChild(const CExtBarButton* child) const;
  virtual CExtToolControlBar* OnEnterKeyboardMode(HDWP* /*deferred*/) { return m_ownerBar; }
  virtual void OnLeaveKeyboardMode() {}
  virtual bool IsNavigable() const;
  virtual CRect GetRectCopy() const { return CRect(GetRect()); }
  virtual CRect GetBorderSizes(bool /*horizontal*/) const { return CRect(1, 1, 1, 1); }
  virtual int GetTextAlign(bool /*horizontal*/) const { return m_textAlign >= 0 ? m_textAlign : 9; }
  virtual int GetIconAlign(bool horizontal) const;
  virtual CRect GetTextMargins(bool /*horizontal*/) const;
  virtual CRect GetIconMargins(bool /*horizontal*/) const;
  virtual int GetMaxTextWidth(bool /*horizontal*/) const { return m_maxTextWidth; }

  // ---- the animation client's looks ----
  // The snapshot: the bar's background, then the button with its parents.
  void PaintAnimationTarget(CDC& dc, const RECT& rect, bool animate, int kind) override;
  void InvalidateAnimationRect() override { CExtAnimationClient::InvalidateAnimationRect(); }
  bool DrawAnimationFrame(CDC& dc) override;
  const CExtAnimationParameters* GetAnimationParameters(int kind) override;

 protected:
  // The profile's command entry of the current id; null without a bar window or entry.
  CExtCmdItem* CommandItem() const;
  // The button's icon, or the bars' shared empty icon when it has none.
  const CExtCmdIcon& GetIconOrEmpty() const;
  // Shows `menu` modelessly as this button's menu from bar client coordinates, adding the
  // select-any, expanded and keyboard bits.
  void TrackMenuModeless(CExtToolControlBar* bar, CExtPopupMenuWnd* menu, CPoint point, UINT flags, bool selectAny,
                         bool keyboard, int index);
  // Fills a tool tip entry; the text is copied for the platform to free.
  static void FillToolInfo(TOOLINFO* info, const RECT& rect, UINT id, HWND hwnd, const CString& text);

  // ---- fields, in order ----
  CExtToolControlBar* m_ownerBar = nullptr;
  CExtBarButton* m_parentButton = nullptr;
  CArray<CExtBarButton*, CExtBarButton*> m_children;
  UINT m_basicCmdId = 0;
  UINT m_currentCmdId = 0;
  DWORD m_style = 0;
  SIZE m_layoutSize{};
  RECT m_rect{};
  // State byte A.
  BYTE m_rowBreak : 3;
  BYTE m_visible : 1;
  BYTE m_hover : 1;
  BYTE m_childDeletesItself : 1;
  BYTE m_verticalLayout : 1;
  BYTE m_menuTakesFirstSubMenu : 1;
  // State byte B.
  BYTE m_menuOwned : 1;
  BYTE m_appendMdiWindowList : 1;
  BYTE m_separatedDropDown : 1;
  BYTE m_autoChangeCmdId : 1;
  BYTE m_dropDownPartHot : 1;
  BYTE m_keepHorizontalLayout : 1;
  BYTE m_childShownInVerticalBar : 1;
  BYTE m_menuOpenMark : 1;
  // State byte C.
  BYTE m_drawBorder : 1;
  int m_iconAlign = -1;
  int m_textAlign = -1;
  RECT m_iconMargins{-1, -1, -1, -1};
  RECT m_textMargins{-1, -1, -1, -1};
  int m_maxTextWidth = -1;
  CWnd* m_childWindow = nullptr;
  HMENU m_menu = nullptr;

 private:
  friend struct CExtBarButtonProbe;

  // Animation event codes of the state changes.
  enum : int { kAnimHoverOn = 0, kAnimHoverOff = 1, kAnimPressDown = 2, kAnimPressUp = 3 };
  // The idle status text shown when no command is hot.
  enum : UINT { kIdleStatusId = 0xE001 };

  // The command profile of the bar window; null when none.
  LPCTSTR ProfileName() const;
  // Shows the status text of a command through the frame of the command target.
  void ShowStatusText(UINT id) const;
  // The child window is shown in the current layout.
  bool ChildShownInLayout() const;
  // The drop-down strip's width along the bar, horizontal or vertical.
  static int DropDownStripWidth(bool horizontal);
  // Shows `menu` modelessly as this button's menu (screen coordinates); a menu that cannot be shown
  // is dropped and the button menus closed.
  void ShowMenuModeless(CExtToolControlBar* bar, CExtPopupMenuWnd* menu, CPoint point, const CRect& exclude, UINT flags,
                        int index);

  // ---- what the paint rules ask of a bar button (through extpaint::QueryOf) ----
  CObject* PaintQueryButtonBar() override;
  bool PaintQueryButtonRect(RECT& rc) override {
    rc = m_rect;
    return true;
  }
  bool PaintQuerySeparatedDropDown() override { return IsSeparatedDropDown(); }
  bool PaintQueryShowsIcon() override;
};
