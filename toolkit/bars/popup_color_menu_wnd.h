// The colour popup menu: a grid of colour cells instead of items, with an optional "Default
// Color" button above the grid and "Custom Color ..." button below it. It is tracked like any
// popup menu and reports the colour under the pointer or keyboard (a live preview), the chosen
// colour and the custom button by three registered messages posted to its notification window;
// a choice also ends the tracking with the colour (-2 custom, -3 default) in the tracking
// caller's chosen-id variable, never as a command.
//
// Geometry (cells, buttons, hit test, navigation) lives in popup_color_menu_wnd.cpp, input in
// popup_color_menu_input.cpp, painting in popup_color_menu_paint.cpp.
#pragma once

#include "framework/coll.h"
#include "toolkit/bars/popup_menu_wnd.h"

class CExtPopupColorMenuWnd : public CExtPopupMenuWnd {
  DECLARE_DYNCREATE(CExtPopupColorMenuWnd)

 public:
  // Bits of m_buttonFlags.
  enum : BYTE { kShowDefaultButton = 0x01, kShowCustomButton = 0x02 };
  // Hot-index codes of the two buttons (HitTestColor).
  enum : int { kHitDefaultButton = -101, kHitCustomButton = -102 };
  // One colour of the grid: its name's string id (0 none), the colour and the built-in name.
  struct COLORREF_TABLE_ENTRY {
    COLORREF_TABLE_ENTRY(UINT nameId, COLORREF color, LPCTSTR name) : m_nNameId(nameId), m_clr(color), m_sName(name) {}
    COLORREF_TABLE_ENTRY(const COLORREF_TABLE_ENTRY& other) = default;
    COLORREF_TABLE_ENTRY& operator=(const COLORREF_TABLE_ENTRY& other) = default;
    virtual ~COLORREF_TABLE_ENTRY() = default;
    // The string of the id through the resource manager when it loads and is not empty; else
    // the built-in name.
    virtual CString LocalizedName() const;

   private:
    friend struct CExtPopupColorMenuWndProbe;  // popup_color_menu_wnd_probe.h

    UINT m_nNameId = 0;

   public:
    COLORREF m_clr = 0;

   private:
    CString m_sName;
  };

  // Posted to the notification window, LPARAM the cookie: the hot colour (a live preview),
  // the chosen colour, and the custom button chosen (WPARAM 0).
  static const UINT g_nMsgNotifyColorChanged;
  static const UINT g_nMsgNotifyColorChangedFinally;
  static const UINT g_nMsgNotifyCustColor;

  CExtPopupColorMenuWnd();
  ~CExtPopupColorMenuWnd() override;

  bool ShowsDefaultButton() const { return (m_buttonFlags & kShowDefaultButton) != 0; }
  bool ShowsCustomButton() const { return (m_buttonFlags & kShowCustomButton) != 0; }
  void SetShowDefaultButton(bool on) { PutButtonFlag(kShowDefaultButton, on); }
  void SetShowCustomButton(bool on) { PutButtonFlag(kShowCustomButton, on); }

  // ---- overrides of the popup menu ----
  void DoPaint(CDC& dc, bool useMemoryDc) override;
  bool IsAllItemsHidden() const override { return false; }
  bool CreateWindowAndShow(CWnd* parent) override;
  // The grid has its own hit test (HitTestColor): no item is ever hit.
  int HitTest(POINT client, bool* inEdit, bool* inArrow) override;
  bool OnHookMouseWheel(WPARAM wParam, LPARAM lParam, bool& noEat) override;
  bool OnTrackMouseMove(UINT message, int x, int y, bool& noEat) override;
  bool OnTrackMouseClick(UINT message, int x, int y, bool& noEat) override;
  bool OnTrackKeyDown(UINT virtualKey, UINT repeatCount, UINT keyFlags, bool& noEat) override;
  bool TracksSelection() override { return !IsHelpMode() && !IsDisplayOnly(); }
  int TipShape() override { return 4; }
  void CalcMenuSize(SIZE* out) override;

  // ---- added operations, in this order ----
  virtual SIZE GetCellSize() const { return m_sizeCell; }
  virtual SIZE GetCellGap() const { return m_sizeCellGap; }
  virtual int EntryCount() const { return static_cast<int>(m_colors.GetSize()); }
  virtual int GetColumns() const { return m_nColumns; }
  // Fewer than one column is taken as one.
  virtual void SetColumns(int columns) { m_nColumns = columns < 1 ? 1 : columns; }
  // (columns, rows); a single row has as many columns as entries.
  virtual SIZE GridSize() const;
  virtual COLORREF_TABLE_ENTRY* EntryAt(int index) const;
  virtual COLORREF EntryColor(int index) const;
  virtual CString ColorName(int index) const;
  // The cell the key moves to from current: arrows wrap within a row and between rows, a short
  // last row taken into account; other keys stay; -1 without entries, 0 from no cell.
  virtual int NavigateIndex(int current, UINT virtualKey) const;
  virtual void RemoveAllEntries();

  // ---- non-virtual operations ----
  void AddEntry(COLORREF_TABLE_ENTRY* entry);
  void CallSetColumns(int columns) { SetColumns(columns); }
  void CallRemoveAllEntries() { RemoveAllEntries(); }
  int IndexOfColor(COLORREF color) const;
  // (column, row) of the cell.
  POINT CellPosition(int index) const;
  // The cell's rectangle in client coordinates.
  RECT CellRect(int index);
  // A cell index, kHitDefaultButton, kHitCustomButton or -1 (the gaps between cells included).
  int HitTestColor(POINT client);
  // Where the colour notifications go: the set window, else the command receiver.
  HWND NotificationWindow() const {
    return m_hWndNotifyColorChanged != nullptr ? m_hWndNotifyColorChanged : m_hWndCmdReceiver;
  }
  // Posts the live (final false) or final notification of the hot index; the final one also
  // stores the choice through the result pointer. Guarded against re-entry.
  void NotifyColor(bool final);

  // ---- members, in order (what the menu's creator sets is public) ----
 private:
  HWND m_hWndNotifyColorChanged = nullptr;

 public:
  LPARAM m_lParamCookie = 0;

 private:
  COLORREF* m_pClrResult = nullptr;

 public:
  COLORREF m_clrDefault = 0;
  COLORREF m_clrInitial = kNoColor;

 private:
  BYTE m_buttonFlags = kShowDefaultButton | kShowCustomButton;

 public:
  CString m_sBtnTextColorDefault;
  CString m_sBtnTextColorCustom;

 private:
  RECT m_rcDefaultButton{};
  RECT m_rcCustomButton{};
  int m_nHotIndex = -1;
  int m_nMarkedIndex = -1;
  int m_nColumns = 8;
  CTypedPtrArray<CPtrArray, COLORREF_TABLE_ENTRY*> m_colors;
  SIZE m_sizeCell{16, 16};
  SIZE m_sizeCellGap{2, 2};
  BYTE m_nNotifying = 0;

 protected:
  afx_msg BOOL OnQueryNewPalette();
  afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
  DECLARE_MESSAGE_MAP()

 private:
  friend struct CExtPopupColorMenuWndProbe;  // popup_color_menu_wnd_probe.h

  // What a choice leaves in the chosen-id variable and the result for the two buttons. Black is
  // colour 0, so a tracked colour menu leaves kNoColor there when nothing was chosen.
  static constexpr COLORREF kResultCustom = static_cast<COLORREF>(-2);
  static constexpr COLORREF kResultDefault = static_cast<COLORREF>(-3);
  static constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);

  // The stock tables: 40 colours in grid order (every menu starts with them) and 16 more.
  static const COLORREF_TABLE_ENTRY g_colors[40];
  static const COLORREF_TABLE_ENTRY g_colors16[16];

  // The y shift of the grid below the default button (0 without it).
  int DefaultButtonShift();
  // The button rectangles of the measured heights, each as wide as the menu was when its button
  // was measured.
  void LayoutColorButtons(int defaultWidth, int defaultHeight, int customWidth, int customHeight);
  // Ends the tracking with a choice: the chosen-id variable gets the code, nothing is delivered.
  void EndWithChoice(int hot);
  // Ends the tracking with nothing chosen: a root colour menu keeps kNoColor in the variable.
  void EndWithoutChoice();
  // The live notification after the hot index changed by the keyboard (tip hidden first).
  bool MoveHotByKey(int next);
  bool HoverAt(POINT client);

  // The colour reported for the hot index: the default colour for the default button, the
  // initial colour for no cell, else the cell's.
  COLORREF HotColor() const;
  void PutButtonFlag(BYTE bit, bool on) { m_buttonFlags = static_cast<BYTE>(on ? (m_buttonFlags | bit) : (m_buttonFlags & ~bit)); }
  // The two buttons with their dividers and the cells.
  void PaintColorGrid(CDC* dc);
};
