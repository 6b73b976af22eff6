// A scrollable window whose positions, in each direction on its own, count pixels, whole items
// (rows or columns of equal size) or items of a virtual range of unknown extent. It keeps the
// bars in step with the item geometry, tells a derived class about every change of the visible
// item range (which it may refuse), and walks the visible rows and columns to paint each cell.
// By itself it paints only its background: derived classes give sizes, extents and cells.
#pragma once

#include "toolkit/controls/scroll_wnd.h"

class CExtScrollItemWnd : public CExtScrollWnd {
  DECLARE_DYNCREATE(CExtScrollItemWnd)

 public:
  // Bits of m_nItemWndFlags.
  enum : BYTE { IWF_TAKE_STYLE_WORD = 0x01, IWF_CREATED = 0x02 };
  // Item style: bits 0-1 the horizontal strategy, bits 2-3 the vertical one, then options.
  enum : DWORD {
    ISM_NONE = 0,
    ISM_PIXEL = 1,
    ISM_ITEM = 2,
    ISM_VIRTUAL = 3,
    IS_NO_TRACK_SCROLL_H = 0x0010,
    IS_NO_TRACK_SCROLL_V = 0x0020,
    IS_DISABLE_NOT_HIDE_H = 0x0040,
    IS_DISABLE_NOT_HIDE_V = 0x0080,
    IS_COLUMNS_OUTER = 0x0100,
  };
  enum : DWORD { ISX_THEME_COLORS = 0x80000000 };

  // The scroll state the window last reported: positions, limits and pages, and where each
  // direction stands in a virtual range.
  struct ScrollState_t {
    enum : BYTE { AT_BEGIN_H = 0x01, AT_END_H = 0x02, AT_BEGIN_V = 0x04, AT_END_V = 0x08 };
    // Members a comparison selects.
    enum : UINT {
      CMP_POS_H = 0x01, CMP_LIMIT_H = 0x02, CMP_PAGE_H = 0x04,
      CMP_POS_V = 0x08, CMP_LIMIT_V = 0x10, CMP_PAGE_V = 0x20, CMP_FLAGS = 0x40,
      CMP_NUMBERS = 0x3F,
    };
    int m_nPosH = 0, m_nLimitH = 0, m_nPageH = 0;
    int m_nPosV = 0, m_nLimitV = 0, m_nPageV = 0;
    BYTE m_nFlags = 0;

    ScrollState_t() = default;
    ScrollState_t(int posH, int limitH, int pageH, int posV, int limitV, int pageV, bool beginH, bool endH,
                  bool beginV, bool endV);
    // Copies the chosen halves (numbers with their two flags).
    void Assign(const ScrollState_t& other, bool horizontal = true, bool vertical = true);
    void Empty(bool horizontal = true, bool vertical = true);
    bool IsEqual(const ScrollState_t& other, UINT members = CMP_NUMBERS) const;
  };

  CExtScrollItemWnd();

  // ---- Added operations, in slot order ----
  virtual DWORD GetItemScrollStyle() const;
  virtual DWORD ModifyItemScrollStyle(DWORD add, DWORD remove, bool update);
  virtual DWORD GetItemScrollStyleEx() const;
  virtual DWORD ModifyItemScrollStyleEx(DWORD add, DWORD remove, bool update);
  virtual bool CreateItemWindow(CWnd* parent, const RECT& rect, UINT id, DWORD itemStyle, DWORD windowStyle);
  virtual bool InitializeItemWindow();
  // -1 keeps a direction's position.
  virtual bool SetItemScrollPosition(int x, int y, bool apply);
  virtual CSize GetItemSize();
  virtual CSize GetItemsPerPage(int direction);
  virtual bool IsVirtualRangeAtBegin(bool horizontal);
  virtual bool IsVirtualRangeAtEnd(bool horizontal);
  virtual CRect GetItemRangeOrigin();
  // First and last column (left, right) and row (top, bottom).
  virtual CRect GetVisibleItemRange();
  virtual int GetColumnExtent(LONG index, int* spaceBefore, int* spaceAfter);
  virtual int GetRowExtent(LONG index, int* spaceBefore, int* spaceAfter);
  virtual bool SkipColumnPainting(LONG index, LPARAM extra);
  virtual bool SkipRowPainting(LONG index, LPARAM extra);
  virtual bool PaintItemCell(CDC& dc, LPARAM extra, LONG rowCount, LONG rowIndex, LONG columnCount, LONG columnIndex,
                             const RECT& strip, const RECT& cell, const RECT& range, bool& stopStrip, bool& stopAll,
                             LPARAM extra1, LPARAM extra2);
  virtual bool PaintItemRow(CDC& dc, LPARAM extra, const RECT& row, const RECT& inner, LONG rowCount, LONG rowIndex,
                            const RECT& range, bool& stop, LPARAM extra1, LPARAM extra2);
  virtual bool PaintItemColumn(CDC& dc, LPARAM extra, const RECT& column, const RECT& inner, LONG columnCount,
                               LONG columnIndex, const RECT& range, bool& stop, LPARAM extra1, LPARAM extra2);
  virtual void PaintItemBackground(CDC& dc, bool focus);
  virtual void PaintItems(CDC& dc, bool focus);
  virtual bool HasFocusWithin();
  virtual void DrawItemFocusRect(CDC& dc, const RECT& rect);
  virtual COLORREF GetShadowColor();
  virtual COLORREF GetWindowColor();
  virtual COLORREF GetItemSysColor(int index);
  virtual HBRUSH GetItemBrush(int kind);
  virtual HFONT GetItemFont();
  virtual bool OnItemScrollRangeChanged(const ScrollState_t& next, const ScrollState_t& last);
  virtual bool CheckItemScrollRange(int posH, int prevPosH, int limitH, int pageH, int posV, int prevPosV, int limitV,
                                    int pageV, bool beginH, bool endH, bool beginV, bool endV);

  // ---- Overrides ----
  CSize GetContentSize() override;
  CSize GetPageStepSize(int direction) override;
  CSize GetLineStepSize(int direction) override;
  bool HidesDisabledScrollBar(bool horizontal) override;
  bool ScrollsWhileTracking(bool horizontal) override;
  CPoint GetPaintOffset() override { return CPoint(0, 0); }
  void ComputeScrollBarNeeds(int cx, int cy, bool needs[2], CSize& range, CPoint& move, bool insideClient) override;
  bool HandleScrollCode(UINT code, int pos, bool doScroll) override;
  bool ScrollByOffset(int dx, int dy, bool doScroll) override;
  void UpdateScrollBars() override;
  void PaintContent(CDC& dc) override;
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 private:
  // ---- Fields, in declaration order ----
  BYTE m_nItemWndFlags : 2 = IWF_TAKE_STYLE_WORD;
  DWORD m_dwItemStyle = 0;
  DWORD m_dwItemStyleEx = 0;
  ScrollState_t m_stateLast;

  friend struct CExtScrollItemWndProbe;  // scroll_item_wnd_probe.h

  static constexpr const wchar_t* kClassName = L"VuroRIZ-ScrollItemWindow";
  // Pixels per line of a pixel direction.
  static int g_nPixelLineStep;

  // The class name, registered once per process; false when it cannot be registered.
  static bool RegisterItemWindowClass();
  // The item style or extended style changed as ModifyItemScrollStyle says.
  DWORD ModifyStyleBits(DWORD& style, DWORD add, DWORD remove, bool update);
  // Bits 0-1 of the item style hold the horizontal strategy, bits 2-3 the vertical one.
  DWORD Strategy(bool horizontal) const { return (horizontal ? m_dwItemStyle : m_dwItemStyle >> 2) & 0x3; }
};
