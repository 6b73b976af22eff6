// The skinned combo box: a standard COMBOBOX window subclassed by the toolkit. The system control
// keeps its list logic; CExtComboBoxBase adds item records of cells (owned, parallel to the
// control's items) that can be disabled, stored colours, type-ahead completion, the filtered
// pop-up list, the skinned drop-down list and the edit hook. CExtComboBox paints the border and
// the drop-down button through the paint manager with hover tracking.
#pragma once

#include <map>
#include <vector>

#include "framework/afxwin.h"
#include "toolkit/controls/edit.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/foundation/hook_spy.h"
#include "toolkit/paint/paint_source.h"

class CExtComboBoxBase;
class CExtComboBoxPopupListBox;
class CExtComboBoxFilterPopupListBox;
class CExtPopupMenuTipWnd;

// The combo's edit child: the skinned edit's keys, context menu and colours, answering the
// combo's colours and clearing its completion flag on edit commands.
class CExtComboEditCtrlHook : public CExtEditBase {
  DECLARE_DYNCREATE(CExtComboEditCtrlHook)

 public:
  // ---- Added operation ----
  virtual CExtComboBoxBase* GetComboBox() const;

  COLORREF ProvideBackgroundColor() override;
  COLORREF ProvideTextColor() override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CExtComboBoxBase : public CComboBox,
                         public CExtHookSpy,
                         public CExtAnimationSingleton,
                         public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtComboBoxBase)

 public:
  // Bits of the options byte.
  enum : BYTE {
    kAutoComplete = 0x01,
    kCaseSensitive = 0x02,
    kFilterList = 0x04,
    kEditCommands = 0x08,
    kNotifyProgrammatic = 0x10,
    kPrepared = 0x20,
    kCompleteNext = 0x40,
  };
  struct LB_ITEM {
    struct CELL {
      explicit CELL(LPCWSTR text = nullptr) : m_strText(text != nullptr ? text : L"") {}
      DWORD m_dwReserved = 0;
      COLORREF m_clrText = static_cast<COLORREF>(-1);
      COLORREF m_clrBack = static_cast<COLORREF>(-1);
      CString m_strText;
    };
    enum : DWORD { kEnabled = 0x1 };

    LB_ITEM() = default;
    ~LB_ITEM();
    LB_ITEM(const LB_ITEM&) = delete;
    LB_ITEM& operator=(const LB_ITEM&) = delete;

    // Appends when the position is negative or past the end; the index used.
    int InsertCell(LPCWSTR text, int position);
    CELL* GetCell(int index) const {
      return index >= 0 && index < static_cast<int>(m_cells.size()) ? m_cells[static_cast<size_t>(index)] : nullptr;
    }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    bool IsEnabled() const { return (m_dwFlags & kEnabled) != 0; }

    DWORD m_dwFlags = kEnabled;
    std::vector<CELL*> m_cells;
  };

  CExtComboBoxBase();
  ~CExtComboBoxBase() override;

  // ---- Added operations, in slot order ----
  virtual void PaintComboFrame(bool /*pressed*/, bool /*hover*/, CDC* /*dc*/) {}
  virtual CExtComboBoxPopupListBox* CreatePopupListBoxObject();
  virtual CExtComboBoxPopupListBox* GetPopupListBox(HWND hWnd);
  virtual bool PrepareCombo();
  virtual CExtPopupMenuTipWnd* GetSharedTipWindow();
  virtual void ShowSharedTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect);
  virtual int GetMultiLineTipWidth() { return 250; }
  virtual void SubclassEditHook();
  virtual CExtComboEditCtrlHook* GetEditHook();
  virtual CExtComboBoxFilterPopupListBox* CreateFilterList();
  virtual void HideFilterList();
  virtual void FillFilterList(LPCWSTR typed);
  virtual void AcceptFilterSelection();
  virtual void OnFilterSelectionChanged();
  virtual void SelectFilterChoice(bool keepEditSelection);
  virtual CSize GetFilterListMinSize() { return CSize(40, 20); }
  virtual CSize GetFilterListMaxSize() { return CSize(-1, -1); }
  virtual HFONT GetItemFont();
  virtual COLORREF ProvideBackgroundColor() { return m_clrBackground; }
  virtual COLORREF ProvideTextColor() { return m_clrText; }
  virtual CSize GetItemMargins(int /*item*/) { return CSize(2, 0); }
  virtual CSize GetCellMargins() { return CSize(4, 0); }
  virtual int GetColumnWidth(int column);
  virtual void DrawItemCells(CDC& dc, const RECT& rect, CSize margins, UINT state, const LB_ITEM* item);
  virtual void MeasureItemCells(LPMEASUREITEMSTRUCT mis);
  virtual bool PreProcessListMessage(LRESULT& /*result*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return false;
  }
  virtual void PostProcessListMessage(LRESULT /*result*/, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}

  // ---- Owner drawing ----
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override;
  void DeleteItem(LPDELETEITEMSTRUCT) override {}

  // ---- Colours (-1: the theme's) ----
  COLORREF AskBackgroundColor() { return ProvideBackgroundColor(); }
  COLORREF AskTextColor() { return ProvideTextColor(); }

  // ---- Records ----
  LB_ITEM* GetItemRecord(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)] : nullptr;
  }
  bool IsItemEnabled(int index) const;
  BYTE GetOptions() const { return m_nOptions; }
  void ModifyOptions(BYTE remove, BYTE add) { m_nOptions = static_cast<BYTE>((m_nOptions & ~remove) | add); }

  // ---- Tooltips ----
  void SetTooltipText(LPCWSTR text, bool activate);
  void ActivateTooltip(bool activate);

  // ---- The filtered list ----
  CExtComboBoxFilterPopupListBox* GetFilterList() const { return m_pFilterList; }
  // The list's window is gone and the list deletes itself: the combo forgets it.
  void OnFilterListDestroyed(CExtComboBoxFilterPopupListBox* list);

  // ---- Framework ----
  void PreSubclassWindow() override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  bool FilterMessageSecond(MSG& msg) override;
  HWND GetAnimationSiteHwnd() override { return m_hWnd; }

  // The keyboard target from the current selection for the key (-1: none), by the enabled rule.
  int FindKeyTarget(UINT key, int current, int count) const;

 private:
  friend struct CExtComboBoxBaseProbe;  // combo_box_probe.h

  // Private messages posted to the combo itself.
  enum : UINT { kMsgCheckSelection = WM_USER + 123, kMsgComplete = WM_USER + 124 };

  void ResetAnimation();
  void DeleteAllRecords();
  void DetachPopupListBox();
  bool HandleSelectionKey(UINT key);
  LRESULT Complete(bool complete);
  void CheckSelection();
  HBRUSH CtlColorBrush(HDC dc);
  bool IsOwnerDrawnStyle() const { return (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
  bool ItemsDrawnByUs() const { return (GetStyle() & (CBS_HASSTRINGS | 0x40)) != 0; }
  void SendParentCommand(UINT code);
  void EnsureTooltipControl();

  // ---- Fields, in order ----
  BYTE m_nOptions = 0x49;

 protected:
  // The derived combo's frame painting reads the edit and the list window.
  CExtComboEditCtrlHook m_wndEditHook;
  HWND m_hWndPopupListBox = nullptr;

 private:
  CExtComboBoxPopupListBox* m_pPopupListBox = nullptr;
  CString m_strTextBeforeSelection;
  COLORREF m_clrBackground = static_cast<COLORREF>(-1);
  COLORREF m_clrBrush = static_cast<COLORREF>(-1);
  CBrush m_brush;
  COLORREF m_clrText = static_cast<COLORREF>(-1);
  CToolTipCtrl m_wndToolTip;
  std::map<int, int> m_columnWidths;
  std::vector<LB_ITEM*> m_items;
  int m_nTipShape = 4;
  CString m_strTooltipText;
  bool m_bTooltipActive = false;
  CExtComboBoxFilterPopupListBox* m_pFilterList = nullptr;
  int m_nFilterListWidth = -1;
  int m_nFilterListHeight = -1;

  // Keys, mouse clicks and sent messages, offered second: button presses are posted, so the
  // mouse hook is what sees a click outside the filtered list.
  static constexpr DWORD kSpyMask = 0x40000124;

  // What the paint rules ask (through extpaint::QueryOf).
  COLORREF PaintQueryBackgroundColor() override { return AskBackgroundColor(); }

  // Gives a new list object its window and keeps it; null (the object deleted) on failure.
  CExtComboBoxFilterPopupListBox* CreateFilterListWindow(CExtComboBoxFilterPopupListBox* list);
  // Shows the filtered list for the edit's text (the reflected edit update).
  void UpdateFilterList();
  // The combo's keys while the filtered list is visible; true when eaten.
  bool HandleFilterListKey(MSG* pMsg);
  // Whether a spied message hides the filtered list.
  bool IsFilterListHidingEvent(const MSG& msg);
};

class CExtComboBox : public CExtComboBoxBase {
  DECLARE_DYNCREATE(CExtComboBox)

 public:
  CExtComboBox() = default;
  ~CExtComboBox() override;

  void PaintComboFrame(bool pressed, bool hover, CDC* dc) override;
  const CExtAnimationParameters* GetAnimationParameters(int kind) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  friend struct CExtComboBoxProbe;  // combo_box_probe.h

  enum : BYTE { kLeftPressed = 0x1, kHotPainted = 0x2 };
  enum : UINT { kHoverTimerId = 1, kHoverTimerMs = 100 };

  void OnPaintCombo();
  void OnHoverTimer();
  void PrintCombo(HDC hdc, LPARAM flags);
  void FillSimpleBackground(CDC& dc, const RECT& client);

  BYTE m_nMouseState = 0;
  DWORD m_dwLastAnimationState = 0;

  // Whether the cursor is over the window now.
  bool IsCursorOver() const;
};
