// CExtPopupMenuWnd, the toolkit's popup menu: a column (or, in its tool-bar-like form, rows) of
// items built from a Win32 menu or inserted one by one, which tracks the user's choice and
// delivers the chosen command. Every user follows one pattern: new the object (or ask the window
// chain for one, RequestMenuObject), fill it (FillFromMenu, LoadFromMenuResource, or InsertEntry
// after PrepareTopLevel), then TrackAt; from then on the menu owns itself.
//
// Items are MENUITEMDATA records kept by value. A command item takes its texts from the command
// profile of its target window; a standalone item (InsertEntryEx, or a menu built standalone)
// carries its own. Sub-menu items own their sub-menu objects.
//
// A menu is measured and laid out (items in a column, or in rows for the tool-bar-like form),
// placed beside its opener within the monitor's work area, and painted through the current paint
// manager, its owner window being offered every element first. TrackAt hands a registered menu
// to the site (CExtPopupMenuSite), whose thread hooks route input to the deepest open menu; when
// the tree closes the site deletes the root, or a fading root waits in the site's fading list.
// A tracked menu handles the keys, clicks, moves and timers the hooks hand it
// (popup_menu_keys.cpp, popup_menu_mouse.cpp, popup_menu_timers.cpp), edits items in place
// (popup_menu_edit.h) and can be resized with the mouse (popup_menu_resize.cpp).
// User-interface thread only.
#pragma once

#include <functional>

#include "toolkit/bars/popup_base_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_source.h"

class CExtCmdItem;
class CExtPopupMenuSite;
class CExtBarButton;
class CExtControlBar;

class CExtPopupMenuWnd : public CExtPopupBaseWnd, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtPopupMenuWnd)

 public:
  class CInPlaceEditWnd;
  struct MENUITEMDATA;
  class CExtPopupMenuCmdUI;

  // Bits of m_stateFlags.
  enum : BYTE {
    kMenuTopLevel = 0x01,
    kMenuScrollMode = 0x02,
    kMenuItemsHidden = 0x04,
    kMenuExpanded = 0x08,
    kMenuItemCovered = 0x10,
    kMenuDelayedClose = 0x20,
  };
  // Track flags this class reads.
  enum : UINT {
    kTrackNoCmdUI = 0x400,
    kTrackNoShadow = 0x1000,
    kTrackHelpMode = 0x2000,
    kTrackDisplayOnly = 0x4000,
    kTrackToolLayout = 0x10000,
    // The tool-bar-like layout fills with the window background.
    kTrackWindowBackground = 0x20000,
    kTrackTearOff = 0x40000,
    kTrackIndependent = 0x80000,
    kTrackFadeOut = 0x100000,
    kTrackFileMenu = 0x200000,
    kTrackNoShadowWindow = 0x2000000,
    kTrackResizable = 0x4000000,
    kTrackNoAccelText = 0x20000000,
  };
  // Track flags of tracking itself.
  enum : UINT {
    // Where the menu opens beside its exclude rectangle (1 right, 3 left, 4 below, 6 above).
    kTrackAlignMask = 0x0F,
    // Joined to the exclude rectangle always, or when the theme says so.
    kTrackCombine = 0x10,
    kTrackCombineByTheme = 0x20,
    kTrackCombineMask = 0x30,
    kTrackSelectFirst = 0x40,
    kTrackModal = 0x80,
    kTrackShowAll = 0x100,
    kTrackNoDelivery = 0x200,
    kTrackOwnerDraw = 0x800,
    kTrackNoAnimation = 0x8000,
    kTrackNoFade = 0x1000000,
    kTrackHeightOnly = 0x8000000,
    kTrackPassClicks = 0x40000000,
    // A bar button's menu paints its opener and joins it when the theme says so.
    kTrackButtonMenu = kTrackOwnerDraw | kTrackCombineByTheme,
    // Properties of the menu that a new tracking keeps.
    kTrackHeldBits = kTrackToolLayout | kTrackWindowBackground,
    // Display only clears these and sets the next.
    kTrackDisplayOnlyClears = 0x8F0,
    kTrackDisplayOnlySets = 0x2001700,
  };
  // Timers of the menu window.
  enum : UINT_PTR {
    kTimerDelayedClose = 664,
    kTimerHover = 667,
    kTimerAutoScroll = 668,
    kTimerExpandHover = 670,
    kTimerFade = 674,
    kTimerAutoExpand = 675,
  };
  // Track flags of a file menu's bottom command buttons (with kTrackFileMenu).
  enum : UINT { kTrackBottomButton1 = 0x800000, kTrackBottomButton2 = 0x400000 };
  // Area codes of the button rectangles (HitTest, GetItemRect).
  enum : int {
    kAreaScrollUp = -2,
    kAreaScrollDown = -3,
    kAreaExpand = -4,
    kAreaTearOff = -5,
    kAreaBottomButton2 = -6,
    kAreaBottomButton1 = -7,
  };
  // Command ids of the recent-file and window lists.
  enum : UINT {
    kRecentFileFirst = 0xE110,
    kRecentFileLast = 0xE11F,
    kMdiChildFirst = 0xFF00,
    kMoreWindows = 0xFF09,
  };

  // Answers of a menu item to the question whether the command is to be delivered (true keeps
  // the menu open) and what a custom item does on a click.
  using PreDeliveryCallback = std::function<bool(CExtPopupMenuWnd*, MENUITEMDATA*)>;
  using CustomClickCallback = std::function<void(CExtPopupMenuWnd*, MENUITEMDATA*)>;
  // The three callbacks of an in-place edit item: the validation of a change
  // (previous and new text; for Enter both the final text), the commit of the final text (without
  // it the text goes into the item's buffer) and a filter that sees every message of the edit
  // first (true consumes it with *result). Plain functions: the cookie is the caller's context.
  using EditValidateCallback = bool (*)(CInPlaceEditWnd*, int cookie, const wchar_t* previous, const wchar_t* next);
  using EditCommitCallback = void (*)(CInPlaceEditWnd*, int cookie, const wchar_t* text);
  using EditFilterCallback = bool (*)(LRESULT* result, UINT message, WPARAM, LPARAM, CInPlaceEditWnd*, int cookie);
  // With g_nMsgCreateInplaceEdit (wParam) to the item's target window: a receiver that makes its
  // own edit stores it through m_ppResult.
  struct InplaceEditRequest_t {
    CInPlaceEditWnd** m_ppResult = nullptr;
    CExtPopupMenuWnd* m_pPopup = nullptr;
    MENUITEMDATA* m_pItem = nullptr;
    CString* m_pBuffer = nullptr;
    EditValidateCallback m_validate = nullptr;
    EditCommitCallback m_commit = nullptr;
    EditFilterCallback m_filter = nullptr;
    int m_cookie = 0;
    RECT m_rect{};
  };

  // ---- Records sent to the owner ----
  // With g_nMsgPrepareMenu and g_nMsgPrepareOneMenuLevel (wParam).
  struct MsgPrepareMenuData_t {
    enum : BYTE { kChanged = 0x01, kCancel = 0x02, kOneLevel = 0x04 };
    BYTE m_flags = 0;
    CExtPopupMenuWnd* m_pPopup = nullptr;
  };
  // With g_nMsgItemCoveringNotification (wParam). Event kinds: 0 the current item loses the
  // selection, 1 an item is selected, 2 an item waits for the hover delay.
  struct ItemCoveringNotification_t {
    enum : BYTE { kOpensSubmenu = 0x01, kSelectsFirstOfSubmenu = 0x02, kCovered = 0x04 };
    CExtPopupMenuWnd* m_pPopup = nullptr;
    CExtBarButton* m_pButton = nullptr;
    int m_eventKind = 0;
    int m_itemIndex = -1;
    BYTE m_flags = 0;
  };
  // With g_nMsgInstantiatePopupMenu (wParam): the first receiver that stores an object wins.
  struct InstantiatePopupMenuRequest_t {
    CRuntimeClass* m_pClass = nullptr;
    LPARAM m_cookie = 0;
    LPARAM m_extra = 0;
    CExtPopupBaseWnd* m_pResult = nullptr;
  };
  // A pressed bottom command button (0x400000 or 0x800000).
  struct RibbonButtonInvocation_t {
    enum : BYTE { kHandled = 0x01 };
    int m_button = 0;
    HWND m_hWndOwner = nullptr;
    HWND m_hWndSecond = nullptr;
    BYTE m_flags = 0;
  };
  // One item (or button area) as a layout shows it.
  struct VisibleItemDefinition_t {
    int m_index = -1;
    UINT m_rarelyUsed : 1;
    UINT m_prevRarelyUsed : 1;
    UINT m_nextRarelyUsed : 1;
    UINT m_separator : 1;
    UINT m_submenu : 1;
    UINT m_otherBits : 27;
    UINT m_commandId = 0;
    RECT m_rcItem{};
    RECT m_rcText{};
    VisibleItemDefinition_t()
        : m_rarelyUsed(0), m_prevRarelyUsed(0), m_nextRarelyUsed(0), m_separator(0), m_submenu(0), m_otherBits(0) {}
    VisibleItemDefinition_t(const VisibleItemDefinition_t& other) : VisibleItemDefinition_t() { *this = other; }
    // Copies the index, the five bits one by one (other bits of this record stay) and the rest.
    VisibleItemDefinition_t& operator=(const VisibleItemDefinition_t& other);
  };
  // The two rectangles of an expansion effect.
  struct ExpandEffectRects_t {
    RECT m_rcFrom{};
    RECT m_rcTo{};
    ExpandEffectRects_t() = default;
    ExpandEffectRects_t(const RECT& from, const RECT& to) : m_rcFrom(from), m_rcTo(to) {}
  };
  // ---- Records of the painting, offered to the owner first ----
  // With g_nMsgPopupDrawItem (lParam); a non-zero answer means the owner drew the item.
  struct ItemDrawRecord_t {
    enum : BYTE {
      kOwnerDraw = 0x01,
      kSubmenu = 0x02,
      kRarelyUsed = 0x04,
      kPrevRarelyUsed = 0x08,
      kNextRarelyUsed = 0x10,
    };
    CDC* m_pDC = nullptr;
    RECT m_rcItem{};
    RECT m_rcText{};
    MENUITEMDATA* m_pItem = nullptr;
    CExtPopupMenuWnd* m_pPopup = nullptr;
    BYTE m_flags = 0;
    // The item as the paint manager draws it.
    void PaintDefault(bool noIcon, bool noText, bool noCheckMarks, bool enabledLook, bool notHot);
  };
  // With g_nMsgPopupDrawBackground (lParam); the receiver sets the bits to keep its own.
  struct BackgroundDrawRecord_t {
    enum : BYTE { kSkipFill = 0x01, kSkipManagerBackground = 0x02 };
    CDC* m_pDC = nullptr;
    RECT m_rcMenuArea{};
    BYTE m_flags = 0;
    CExtPopupMenuWnd* m_pPopup = nullptr;
  };
  // With g_nMsgPopupDrawLeftArea (lParam).
  struct LeftAreaDrawRecord_t {
    CDC* m_pDC = nullptr;
    const RECT* m_pRect = nullptr;
    CExtPopupMenuWnd* m_pPopup = nullptr;
  };
  // With g_nMsgRibbonFileMenuButtonQuery (wParam), one per bottom command button: without a DC
  // only its width is asked.
  struct RibbonButtonQuery_t {
    enum : BYTE { kHot = 0x01, kPressed = 0x02, kHandled = 0x04 };
    CExtPopupMenuWnd* m_pPopup = nullptr;
    UINT m_button = 0;
    CDC* m_pDC = nullptr;
    int m_nWidth = 0;
    RECT m_rcButton{};
    BYTE m_flags = 0;
    CExtCmdIcon m_icon;
    CString m_sText;
  };
  // The hook sink of a tear-off drag (popup_menu_tear_off.h).
  struct TEAROFFNOTIFICATON;
  // Marks the menu's selection as changing for its lifetime: a menu whose selection changes
  // never fades. Locks nest per menu; a second Unlock is harmless.
  class ItemFocusTracker_t {
   public:
    explicit ItemFocusTracker_t(CExtPopupMenuWnd* menu) : m_pMenu(menu) { Lock(); }
    virtual ~ItemFocusTracker_t() { Unlock(); }
    ItemFocusTracker_t(const ItemFocusTracker_t&) = delete;
    ItemFocusTracker_t& operator=(const ItemFocusTracker_t&) = delete;
    virtual void Lock();
    virtual void Unlock();
    virtual bool IsLocked() const;

   private:
    CExtPopupMenuWnd* m_pMenu;
    bool m_locked = false;
  };

  // ---- Registered messages (registered under their own names) ----
  static const UINT g_nMsgPrepareMenu;
  static const UINT g_nMsgPrepareOneMenuLevel;
  static const UINT g_nMsgPrepareDesktopBk;
  static const UINT g_nMsgPopupNext;
  static const UINT g_nMsgPopupPrev;
  static const UINT g_nMsgNotifyMenuExpanded;
  static const UINT g_nMsgNotifyMenuClosed;
  static const UINT g_nMsgPopupDrawItem;
  static const UINT g_nMsgPopupDrawLeftArea;
  static const UINT g_nMsgPopupDrawBackground;
  static const UINT g_nMsgItemCoveringNotification;
  static const UINT g_nMsgCreateInplaceEdit;
  static const UINT g_nMsgInstantiatePopupMenu;
  static const UINT g_nMsgRibbonFileMenuButtonInvocation;
  static const UINT g_nMsgRibbonFileMenuButtonQuery;
  static const UINT g_nMsgTearOff;
  static const UINT g_nMsgCustomFloatPos;

  // ---- Statics: every menu object alive, and the tunables ----
 private:
  static CPtrList g_listMenus;

 public:
  static bool g_bLargeIcons;               // off

  CExtPopupMenuWnd();
  ~CExtPopupMenuWnd() override;

  // ---- CWnd overrides ----
  BOOL DestroyWindow() override;
  void PostNcDestroy() override;
  // 0x462 runs the resize loop; WM_DESTROY and WM_NCDESTROY destroy the shadow window first.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The private message that starts the resize loop (lParam: the screen point).
  static constexpr UINT kMsgStartResize = 0x462;

 public:
  // ---- Overrides of the popup base (slots 1 to 17) ----
  bool IsFadeOutOn() override;
  bool LayoutIsRtl() override;
  bool IsDisplayOnly() override;
  void StartAnimation() override;
  void QueryAnimationKind(int& kind) override;
  void OnAnimationFinished() override;
  bool HasShadow() override;
  bool UsesShadowWindow() override;
  void DoPaint(CDC& dc, bool useMemoryDc) override;
  void GetMenuAreaRect(RECT* rect) override;
  bool IsHelpMode() override;

  // ---- The menu's own virtual operations, in slot order (18 to 135) ----
  virtual void OnHelpHook() {}
  virtual const ACCEL* HelpKeyInfo();
  virtual int CurrentItemIndex() { return m_nCurIndex; }
  virtual int FindSubmenuItemIndex(const CExtPopupMenuWnd* submenu);
  virtual HWND OwnerWindow() { return m_hWndCmdReceiver; }
  virtual bool IsFileMenuStyle();
  virtual bool IsResizable();
  virtual UINT GetTrackFlags();
  virtual void SetTrackFlags(UINT flags) { m_dwTrackFlags = flags; }
  virtual bool LoadFromMenuResource(HWND owner, UINT menuId, bool takeFirstSubmenu, bool standalone);
  virtual HMENU ExportToMenuHandle(bool deep);
  virtual bool FillFromMenu(HWND owner, CMenu* menu, bool takeFirstSubmenu, bool topLevel, bool standalone);
  virtual bool AppendMdiWindowsList(HWND frame);
  virtual void SetCommandTargetWindow(HWND target, bool thisLevelOnly);
  virtual int ItemCount() const;
  virtual UINT ItemCommandId(int index) const;
  virtual const CExtCmdIcon& ItemIcon(int index) const;
  virtual CString ItemText(int index) const;
  virtual CString ItemAccelText(int index) const;
  virtual int FindItemByCommand(UINT id, int startAfter) const;
  virtual bool SetItemIcon(int index, const CExtCmdIcon& icon);
  virtual bool SetItemText(int index, LPCTSTR text);
  virtual bool SetItemAccelText(int index, LPCTSTR text);
  virtual CExtPopupMenuWnd* ItemSubmenu(int index);
  virtual CExtPopupMenuWnd* ItemSubmenu(int index) const {
    return const_cast<CExtPopupMenuWnd*>(this)->ItemSubmenu(index);
  }
  virtual bool IsItemDisplayed(int index) const;
  virtual void SetItemDisplayed(int index, bool displayed);
  virtual bool RemoveItemAt(int index);
  virtual int RemoveSeparators();
  virtual bool IsItemRowEnd(int index) const;
  virtual void SetItemRowEnd(int index, bool on);
  virtual bool IsItemToolButton(int index) const;
  virtual void SetItemToolButton(int index, bool on);
  virtual bool IsItemEnabled(int index) const;
  virtual void SetItemEnabled(int index, bool on);
  virtual bool IsItemBold(int index) const;
  virtual void SetItemBold(int index, bool on);
  virtual bool IsItemDefault(int index) const;
  virtual void SetItemDefault(int index, bool on);
  virtual bool IsItemDrawnEnabled(int index) const;
  virtual void SetItemDrawnEnabled(int index, bool on);
  virtual bool InsertEntry(UINT id, int position, LPCTSTR text, const CExtCmdIcon* icon, HWND target);
  virtual bool InsertEntryEx(UINT id, int position, LPCTSTR text, LPCTSTR accelText, const CExtCmdIcon* icon,
                             int checkKind, HWND target);
  virtual bool InsertSubmenuObject(CExtPopupMenuWnd* submenu, int position, LPCTSTR text, const CExtCmdIcon* icon);
  virtual int FindItemByMnemonic(WCHAR character, int startIndex, bool wrap, bool displayedOnly);
  virtual int FindItemByText(LPCTSTR text, int startIndex) const;
  virtual bool IsAllItemsHidden() const;
  virtual bool PrepareTopLevel(HWND owner);
  virtual bool TrackAt(UINT flags, int x, int y, const RECT* exclude, UINT cookie, TrackedAreaCallback callback,
                       UINT* chosenId, bool cookieValid);
  virtual CExtPopupMenuTipWnd& OwnTipWindow() { return m_tipWnd; }
  virtual bool CreateWindowAndShow(CWnd* parent);
  virtual bool BuildItemsFromMenu(CMenu* menu, bool topLevel, bool standalone);
  virtual void UpdateEntriesCmdUI();
  virtual void ResetTrackingState();
  virtual void LayoutButtonAreas();
  virtual void UpdatePlacement(bool move);
  virtual void GetBorderInsets(RECT* insets);
  virtual int HitTest(POINT client, bool* inEdit, bool* inArrow);
  virtual int GetTearOffStripHeight();
  virtual bool HasTearOffStrip() { return (m_dwTrackFlags & kTrackTearOff) != 0; }
  virtual bool IsToolLayout() { return (m_dwTrackFlags & kTrackToolLayout) != 0; }
  virtual void PaintItems(CDC* dc);
  virtual void PaintToolItems(CDC* dc);
  virtual void CollectVisibleItems(HDC dc, CArray<VisibleItemDefinition_t, VisibleItemDefinition_t&>& items);
  virtual void CollectToolItems(HDC dc, CArray<VisibleItemDefinition_t, VisibleItemDefinition_t&>& items);
  virtual bool IsRowEndAt(int index);
  virtual bool CreateAndPlace(UINT flags, int x, int y, const RECT* exclude, UINT cookie,
                              TrackedAreaCallback callback, bool cookieValid);
  virtual void MarkDone();
  virtual bool IsDone() const { return (m_nDone & 0x01) != 0; }
  virtual bool IsItemFocusTracked();
  virtual void DeselectCurrentItem(bool repaint, bool hideTip, bool delayedClose);
  virtual void SetPendingItem(int index, bool* opened);
  virtual void SelectItem(int index, bool openSubmenu, bool repaint, bool selectFirst, bool delayedClose);
  virtual bool GetItemRect(int index, RECT* out, bool withMargins);
  virtual bool GetToolItemRect(int index, RECT* out, bool withMargins);
  virtual bool OnHookMouseWheel(WPARAM wParam, LPARAM lParam, bool& noEat);
  virtual bool OnTrackMouseMove(UINT message, int x, int y, bool& noEat);
  virtual bool OnTrackMouseClick(UINT message, int x, int y, bool& noEat);
  virtual bool OnTrackKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags, bool& noEat);
  // Whether the menu acts on its selection (a colour menu does not while only shown or in help mode).
  virtual bool TracksSelection() { return true; }
  virtual void FreeCachedResources();
  virtual void DismissLevel(bool keepWindow);
  virtual bool IsPointInWindow(POINT client);
  virtual void TakeSiteCapture();
  virtual CExtPopupMenuWnd* KeyboardTargetMenu();
  virtual void ReleaseSiteCapture();
  virtual int GetLastScrollPosition();
  virtual bool StartAutoScroll(int area);
  virtual void UpdateItemsLayout();
  virtual void UpdateToolLayout();
  virtual void BalanceRows(bool balance, int first, int last);
  virtual void ReshowWithShadows();
  virtual bool IsRectOverChain(const RECT& rect, bool parents);
  // Runs the tear-off drag of the menu from the cursor position; true when it ended normally.
  virtual bool StartTearOff();
  virtual void ExpandMenu();
  // Whether this menu, taking the site's input, shows its own tip now.
  virtual bool IsOwnTipShown();
  virtual void HideOwnTip(bool finishAnimation);
  virtual int TipShape();
  virtual void CalcPlacement(RECT* out);
  virtual void CalcMenuSize(SIZE* out);
  virtual bool IsFadeRequested();
  virtual int FindNextFocusItem(int code);
  virtual void ExecuteItem(MENUITEMDATA& item);
  virtual void EndTracking(UINT commandId, HWND target);
  virtual MENUITEMDATA* InsertItemRecord(int position, const MENUITEMDATA* record);
  virtual CExtPopupMenuSite& MenuSite();
  virtual void SelfDelete() { delete this; }
  virtual CString CaptionText() const { return m_sCaption; }
  virtual void SetCaptionText(LPCTSTR text);
  virtual void MeasureCaption(SIZE* out);
  virtual void DrawCaption(CDC* dc, const RECT& rect);
  virtual bool IsResizing() const { return (m_nResizing & 0x01) != 0; }
  // Resizes the window with the mouse from the screen point until a button goes up, a key is
  // pressed or the capture is cancelled (entered through kMsgStartResize).
  virtual void RunResizeLoop(int x, int y, bool verticalOnly);
  // The layout after the window grew by (dx, dy).
  virtual void OnResized(int dx, int dy);
  virtual SIZE GetMinSize() const { return SIZE{m_nMinWidth, m_nMinHeight}; }
  virtual void SetMinSize(int cx, int cy) {
    m_nMinWidth = cx;
    m_nMinHeight = cy;
  }
  virtual SIZE GetMaxSize() const { return SIZE{m_nMaxWidth, m_nMaxHeight}; }
  virtual void SetMaxSize(int cx, int cy) {
    m_nMaxWidth = cx;
    m_nMaxHeight = cy;
  }

  // ---- Placement, painting and the z-order of a shown chain ----
  // The tracked-area callback a sub-menu joined to its item gets: draws that item, hot, inside
  // the sub-menu's window (cookie: the parent's item index).
  static bool PaintAttachedItemCallback(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude);
  // Puts the menu behind the window (at the top of the topmost ones for null), repaints it at
  // once and does the same for its parent menu behind it.
  void RaiseChain(CWnd* insertAfter);
  // The open sub-menu chain first, then this menu and its parents.
  void RaiseWithSubMenus();

  // ---- What the paint rules ask of a menu ----
  DWORD PaintQueryTrackFlags() override { return GetTrackFlags(); }
  bool PaintQueryRibbonStyle() override { return IsFadeRequested(); }
  bool PaintQueryRtl() override { return LayoutIsRtl(); }
  // The tool bar (or menu bar) the menu was tracked for; null for any other cookie.
  CObject* PaintQueryTrackCookie() override;
  bool PaintQueryOpenedFromParentItem() override { return IsItemSubmenu(); }
  int PaintQueryLastItemIconAreaWidth() override;

  // ---- Non-virtual operations ----
  bool InsertEntryWithHicon(UINT id, int position, LPCTSTR text, HICON icon, HWND target);
  bool InsertEntryExWithHicon(UINT id, int position, LPCTSTR text, LPCTSTR accelText, HICON icon, bool iconFlag,
                              int checkKind, HWND target);
  void SetLeftBandWidth(int width) { m_nLeftBandWidth = width; }
  int FindFirstMarkedItem() const;
  // The item record; an index out of range raises the framework's invalid-argument exception.
  MENUITEMDATA* ItemRecordAt(int index);
  const MENUITEMDATA* ItemRecordAt(int index) const;
  CExtPopupMenuWnd* ParentMenu() const { return m_pWndParentMenu; }
  bool IsTopLevel() const { return (m_stateFlags & kMenuTopLevel) != 0; }
  // The nearest menu of the chain (this one included) with the top-level bit; null when none.
  CExtPopupMenuWnd* RootOfChain();
  // The item-covering notification to the owner (of the menu, or of the bar button's bar).
  static bool SendItemCovering(ItemCoveringNotification_t& record);
  // A bottom command button's press to the record's window, then its second window; true when
  // one handled it.
  static bool SendRibbonButtonInvocation(RibbonButtonInvocation_t& record);
  // The query for a bottom button's look to the menu's owner, then its closed-notification
  // window; true when the record comes back handled.
  static bool SendRibbonButtonQuery(RibbonButtonQuery_t& record);
  // The painting records to the command-target window of the record's menu; true when the
  // owner painted the item or the left area itself.
  static bool SendPopupDrawItem(ItemDrawRecord_t& record);
  static void SendPopupDrawBackground(BackgroundDrawRecord_t& record);
  static bool SendPopupDrawLeftArea(LeftAreaDrawRecord_t& record);
  // The check-mark size of the current theme, 0 without one.
  static int CheckMetric();
  static void CopyRegion(CRgn& dst, const CRgn* src);

  // ---- Class-level services ----
  static CExtPopupBaseWnd* RequestMenuObject(HWND start, CRuntimeClass* cls, LPARAM cookie, LPARAM extra);
  // Deletes a menu that was not shown, unless the closed tree (or its window) took it already.
  static void DeleteIfAlive(CExtPopupMenuWnd* menu);
  static void DismissTrackedMenus();
  static bool AnyMenuTracked();
  static void DrainMessageQueue(bool runIdle);
  static bool CanHotTrackFor(HWND window, HWND active, bool bothEnabled, bool bothVisible,
                             bool failWhileTracked);

  // ---- Members, in order (the menu's own state stays private) ----
 private:
  int m_nScrollStep = 5;
  int m_nScrollClock = 0;
  int m_nCurIndex = -1;
  int m_nPendingIndex = -1;
  int m_nMouseIndex = -1;

 protected:
  BYTE m_stateFlags = 0;

 private:
  int m_nExpandHover = 0;

 public:
  UINT m_dwTrackFlags = 0;
  HWND m_hWndCmdReceiver = nullptr;

 private:
  int m_nScrollOffset = 0;

 protected:
  CExtPopupMenuWnd* m_pWndParentMenu = nullptr;

 private:
  RECT m_rcScrollUp{};
  RECT m_rcScrollDown{};
  RECT m_rcExpandButton{};

 protected:
  RECT m_rcTearOffStrip{};

 private:
  RECT m_rcBottomButton2{};
  RECT m_rcBottomButton1{};
  int m_nScrollDirection = 0;

 protected:
  int m_nLeftBandWidth = 0;

 private:
  BYTE m_nButtonDownAtCreation = 0;
  POINT m_ptCursorAtCreation{-32767, -32767};

 public:
  HWND m_hWndNotifyMenuClosed = nullptr;

 private:
  BYTE m_nCommandChosen = 0;

 protected:
  CExtPopupMenuTipWnd m_tipWnd;

 private:
  BYTE m_nDone = 0;
  CRgn m_rgnWnd;

 public:
  RECT m_rcMenuArea{};

 private:
  CArray<MENUITEMDATA, MENUITEMDATA&> m_items;
  BYTE m_nShadowWasShown = 0;
  CString m_sCaption;
  int m_nCaptionWidth = 0, m_nCaptionHeight = 0;
  BYTE m_nResizing = 0;
  int m_nMinWidth = 10, m_nMinHeight = 10;
  int m_nMaxWidth = 32767, m_nMaxHeight = 32767;

 public:
  BYTE m_nFading = 0;
  int m_nFadeStep = 0;
  int m_nFadeSteps;

 private:
  int m_nFadeInterval;

 protected:
  static bool g_bMenuShowTips;  // on: tips over the tear-off strip and the items

  // The tear-off strip's tip, unless it shows there already.
  void ShowTearOffTip();

  // The kind the show animation of a menu being placed runs with: none for display-only menus and
  // with kTrackNoAnimation, a single final frame unless the process-wide default asks for more.
  int ShowAnimationKind(bool displayOnly) const;
  // ---- What the input handlers share with the colour menu ----
  // The key Left: to the parent menu, or the previous menu of the menu bar.
  bool OnKeyLeft();
  // Reads and clears the chain root's bit telling that a button was down when it was created.
  bool TakeButtonDownAtCreation();
  // Offers a click (a move for WM_MOUSEMOVE) to the owner before the menu acts on it; true when
  // the owner took it, or when the menu's window went meanwhile.
  bool OfferMouseToOwner(UINT message, int x, int y, bool& noEat);
  // Creates the edit windows of the displayed edit items, once the shown menu is laid out.
  void CreateInplaceEdits();

  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  // Tracking's own handlers.
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCancelMode();
  DECLARE_MESSAGE_MAP()

 private:
  friend struct PopupMenuWndProbe;  // popup_menu_wnd_probe.h

  // Re-lays out after an insertion: a top-level menu itself, a sub-menu its parent.
  void RelayoutAfterInsert();
  // Closes, clears (recursively) and releases a sub-menu item's sub-menu before the item goes.
  void DiscardSubmenu(MENUITEMDATA& item, bool standalone);
  bool InsertRecentFiles(int position);
  bool CheckedIndex(int index) const { return index >= 0 && index < ItemCount(); }
  void RemoveAllItemsRecursive(bool standalone);

  // Timers only while the window exists; paints at once when visible.
  void StartMenuTimer(UINT_PTR id, UINT ms);
  void StopMenuTimer(UINT_PTR id);
  void PaintNow();
  // The status text of the selected item in the owner's frame.
  void ShowStatusTextForCurrentItem();
  // Dismisses every open sub-menu but the one of item keep (-1: all) at once, without fade.
  void DismissOtherSubmenus(int keep);
  // Scrolls the current item into the visible band in scroll mode.
  void ScrollCurrentItemIntoView();
  // Closes a dropped combo list that holds the focus (or whose child does).
  static void CloseDroppedComboList();

  // ---- Process-wide tunables ----
  static int g_nDefaultFadeSteps;          // 8
  static int g_nDefaultFadeInterval;       // 20 ms
  static UINT g_nHoverDelay;               // 300 ms before a pointed sub-menu opens (timer 667)
  static UINT g_nSubmenuCloseDelay;        // 300 ms before a deselected sub-menu closes (timer 664)
  static UINT g_nAutoExpandDelay;          // 4000 ms before a shortened menu expands (timer 675)
  static UINT g_nScrollAccelerationPeriod; // 500 ms
  static int g_nScrollAccelerationPercent; // 50
  static int g_nScrollStepMax;             // 400 px
  static bool g_bScrollAcceleration;       // off
  static bool g_bMenuExpanding;            // on: rarely used items can be hidden
  static bool g_bMenuExpandOnHover;        // on
  static bool g_bMenuExpandAnimation;      // on
  static bool g_bMenuHighlightRarely;      // on
  static bool g_bUseWorkArea;              // on: place within the monitor's work area
  static int g_nToolLayoutTipKind;         // 4
  static int g_nDefaultTipKind;            // 0: the other menus show no item tips
  static bool g_bDisabledItemsSelectable;  // off: a disabled item is not selected by hovering
  static bool g_bRecentFileFullPath;       // off
  static bool g_bRecentFileTipFullPath;    // off
  static bool g_bMdiActiveCheckMark;       // off: the active document gets a radio mark
  static bool g_bFirstCharMnemonic;        // off: a text without "&" has no mnemonic
  static bool g_bHelpKey;                  // off
  static const ACCEL g_helpKey;            // {FVIRTKEY, VK_F1, 0xE146}

  // ---- The input handlers' own steps (popup_menu_keys.cpp, popup_menu_timers.cpp) ----
  // navigate(c) of the key handler.
  bool NavigateByKey(int code);
  // The key Right past a menu's end (Enter handled as Right answers false there).
  bool OnKeyRight(bool fromEnter);
  // Sends g_nMsgPopupNext (next) or g_nMsgPopupPrev to the owner; true when consumed.
  bool SendPopupNavigation(bool next);
  // The mnemonic search and the help check of the key handler.
  bool OnMnemonicKey(UINT key, bool& noEat, BYTE modifiers);
  bool HelpCheck(UINT key, BYTE modifiers, bool& noEat);
  // Expands a collapsed menu at once, without animation.
  void ExpandAtOnce();
  // Runs a custom item's callback and repaints.
  void RunCustomItem(int index);
  // The filter, MarkDone (when asked) and ExecuteItem of a command item.
  void ChooseCommandItem(int index, bool markDone);
  // One step of the auto-scroll timer and of the fade-out.
  void AutoScrollStep();
  void FadeStep();
  // The index of the item whose in-place edit window is window, or -1.
  int FindItemByEditWindow(HWND window) const;
  // Gives the window a copy of the combined region, when there is one (the window owns the copy).
  void ApplyWindowRegion();
  // Places the current item's edit at its editor rectangle, shows it and gives it the focus;
  // false when the item has no enabled edit.
  bool ActivateInplaceEdit(int index);
  bool IsCollapsed() const { return (m_stateFlags & kMenuItemsHidden) != 0 && (m_stateFlags & kMenuExpanded) == 0; }
  // The enabled state of a system command for the window's state; false for ids it leaves alone.
  static bool SystemCommandEnabled(HWND window, UINT id, bool* enabled);
  // Enables the system-command items (0xF000 to 0xF1EF) of this menu for their target window.
  void UpdateSystemCommandItems();
};

// Visible-item lists and expansion rectangles are made for one paint: never archived.
template <>
void AFXAPI SerializeElements<CExtPopupMenuWnd::VisibleItemDefinition_t>(
    CArchive& ar, CExtPopupMenuWnd::VisibleItemDefinition_t* items, INT_PTR count);
template <>
void AFXAPI SerializeElements<CExtPopupMenuWnd::ExpandEffectRects_t>(CArchive& ar,
                                                                     CExtPopupMenuWnd::ExpandEffectRects_t* items,
                                                                     INT_PTR count);

#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_edit.h"
#include "toolkit/bars/popup_menu_tear_off.h"
