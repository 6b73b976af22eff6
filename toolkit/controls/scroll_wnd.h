// The base of the toolkit's scrollable windows: a child window that scrolls a content of a given
// size in pixels, answers the standard scroll notifications and the mouse wheel, lays out its
// scroll bars and paints double-buffered with the view origin moved by the scroll position.
// The bars are the window's own (WS_HSCROLL/WS_VSCROLL) or controls a derived class returns from
// GetScrollBarCtrl, placed by the framework's size-parent pass. Every decision is a virtual
// operation, so derived classes change sizes, steps, bar policy or painting alone.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/mouse_capture_sink.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

class CExtScrollBar;

namespace extcontrols {
// Registers a toolkit window class once per process (CS_GLOBALCLASS | CS_DBLCLKS |
// CS_HREDRAW | CS_VREDRAW, the default window procedure, the arrow cursor, no brush, icon or
// menu); true when it exists.
bool RegisterToolkitWindowClass(LPCWSTR name);
}  // namespace extcontrols

class CExtScrollWnd : public CWnd, public CExtMouseCaptureSink, public CExtPmBridge {
  DECLARE_DYNCREATE(CExtScrollWnd)

 public:
  // Bits of m_nSwFlags.
  enum : BYTE {
    SWF_SCROLL_WINDOW = 0x01,
    SWF_NO_ERASE_BKGND = 0x02,
    SWF_BUFFER_CLIENT_RECT = 0x04,
    SWF_DOUBLE_BUFFER = 0x08,
    SWF_INVALIDATE_ON_SCROLL = 0x10,
    SWF_ERASE_ON_SCROLL = 0x20,
    SWF_UPDATE_ON_SCROLL = 0x40,
    SWF_UPDATE_ON_RESIZE = 0x80,
  };
  // Bits of m_nSwFlags2.
  enum : BYTE {
    SWF2_INVALIDATE_ON_RESIZE = 0x01,
    SWF2_ERASE_ON_RESIZE = 0x02,
    SWF2_SCROLL_INFO = 0x04,
  };

  CExtScrollWnd();
  ~CExtScrollWnd() override;

  // ---- Added operations, in slot order ----
  virtual CSize GetContentSize();
  // direction: -1 backwards, +1 forwards.
  virtual CSize GetPageStepSize(int direction);
  virtual CSize GetLineStepSize(int direction);
  // Lays the bars out (layout) or only measures, over `client` or the client rectangle; the
  // rectangle left over is the view rectangle, stored in `view` and returned.
  virtual CRect LayoutScrollBars(CRect& view, bool layout, const RECT* client);
  virtual CRect GetViewRect();
  virtual bool HidesDisabledScrollBar(bool horizontal);
  virtual bool IsScrollBarAvailable(bool horizontal);
  // which: SB_HORZ, SB_VERT or SB_BOTH.
  virtual void EnableScrollBars(int which, bool enable);
  virtual bool SetBarScrollInfo(int bar, SCROLLINFO& info, bool redraw);
  virtual void SetBarScrollRange(int bar, int minimum, int maximum, bool redraw);
  virtual bool ScrollsWhileTracking(bool horizontal);
  virtual int GetBarScrollLimit(int bar);
  virtual void GetBarScrollState(int bar, int* minimum, int* maximum, int* page, int* pos, int* trackPos);
  virtual int GetBarScrollPos(int bar, bool trackPosition);
  virtual void SetBarScrollPos(int bar, int pos, bool redraw);
  virtual CPoint GetScrollPosition();
  virtual CPoint GetPaintOffset();
  virtual void ScrollToPosition(int x, int y);
  // needs[0] horizontal, needs[1] vertical.
  virtual void ComputeScrollBarNeeds(int cx, int cy, bool needs[2], CSize& range, CPoint& move, bool insideClient);
  virtual CSize GetScrollBarThickness();
  virtual bool GetClientSizeWithBars(CSize& client, CSize& thickness);
  virtual int GetWheelScrollLines(UINT keys, short delta, CPoint point);
  virtual bool HandleMouseWheel(UINT keys, short delta, CPoint point);
  // code: the horizontal action in the low byte, the vertical one in the high byte (0xFF none).
  virtual bool HandleScrollCode(UINT code, int pos, bool doScroll);
  virtual bool ScrollByOffset(int dx, int dy, bool doScroll);
  virtual void UpdateScrollBars();
  virtual void ScrollContent(int dx, int dy, const RECT* scroll, const RECT* clip);
  virtual void EnsureClientPointVisible(int x, int y);
  virtual void InvalidateContent(bool erase);
  virtual void UpdateContent();
  virtual void RefreshAfterResize();
  virtual void PaintContent(CDC& dc);
  virtual void PaintCornerBox(CDC& dc, const RECT& rect);

  // ---- Window ----
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Paint-manager bridge ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;

 protected:
  friend struct CExtScrollWndProbe;  // scroll_wnd_probe.h

  // ---- Fields, in declaration order ----
  // The scroll, erase and update policy, set by derived classes.
  BYTE m_nSwFlags = 0x1A;
  BYTE m_nSwFlags2 = 0x05;

 private:
  HFONT m_hFont = nullptr;
  int m_nUpdateBarsDepth = 0;

 protected:
  // The control serving the bar (SB_HORZ or SB_VERT) when it has a window, else null.
  CScrollBar* ServingControl(int bar) const;
  // The corner between two visible serving controls in client coordinates; empty otherwise.
  CRect CornerRect() const;
  // The client size and bar thickness UpdateScrollBars works with: the parent's layout
  // rectangle when the parent answers WM_RECALCPARENT (the bars then lie outside it), else the
  // size without bars. False when no size can be had: the bars are then disabled (unless the
  // view is empty) and the run stops.
  bool MeasureForBars(CSize& client, CSize& thickness, bool& insideClient);
  // Counts a run of UpdateScrollBars up and down again on every exit; false when two run already.
  struct UpdateDepth {
    explicit UpdateDepth(CExtScrollWnd& w) : entered(w.m_nUpdateBarsDepth <= 1), wnd(w) {
      if (entered) ++wnd.m_nUpdateBarsDepth;
    }
    ~UpdateDepth() {
      if (entered) --wnd.m_nUpdateBarsDepth;
    }
    bool entered;

   private:
    CExtScrollWnd& wnd;
  };

 private:
  // Both directions served by CExtScrollBar controls with windows, or null.
  bool SkinnedBarPair(CExtScrollBar*& horizontal, CExtScrollBar*& vertical) const;
  void OnSizeMessage(UINT type);
  void OnScrollMessage(bool horizontal, WPARAM wParam, LPARAM lParam);
  void OnEnableMessage(bool enabled);
  void OnPaintMessage();
  void OnPrintMessage(HDC hdc, LPARAM flags);
};
