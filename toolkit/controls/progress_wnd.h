// A progress bar the toolkit draws itself, without the system's border: through the current
// paint manager's progress drawing when it offers one, otherwise as a smooth or segmented bar
// in colours of its own, and in an endless mode in which a block of fixed relative size moves
// along the track with the position. The system control keeps the range and position.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_manager.h"

class CExtProgressWnd : public CProgressCtrl, public CExtPmBridge {
  DECLARE_DYNCREATE(CExtProgressWnd)

 public:
  // Bits of m_nFlags.
  enum : BYTE {
    DRAW_BORDER = 0x01,
    GRADIENT_ORIENTATION = 0x02,  // passed to FillTwoColorGradient
    REDRAW_ON_POSITION = 0x04,    // range and position messages redraw at once
    ASK_PAINT_MANAGER = 0x08,     // the paint manager's progress drawing first
    ENDLESS = 0x10,
  };

  CExtProgressWnd() = default;

  // ---- Added operation ----
  virtual void DrawProgress(CDC& dc, RECT rc);

  // ---- Window ----
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- Bridge: supplies the current paint manager; never registered ----
  void RegisterBridge(bool atTail) override { g_PaintManagerHolder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { g_PaintManagerHolder.DetachBridge(this); }
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override { return g_PaintManagerHolder.CurrentManager(); }

 private:
  friend struct CExtProgressWndProbe;  // progress_wnd_probe.h

  // ---- Members, in order ----
  COLORREF m_clrBar = kColorNone;
  COLORREF m_clrBarEnd = kColorNone;
  COLORREF m_clrBackground = kColorNone;
  COLORREF m_clrBorder = kColorNone;
  COLORREF m_clrBorderSecond = kColorNone;
  double m_dBarLightness = -0.25;
  double m_dBarEndLightness = 0.25;
  SIZE m_sizeInnerMargin{2, 2};
  SIZE m_sizeSegmentGap{2, 2};  // cx for a horizontal bar, cy for a vertical one
  SIZE m_sizeSegmentRatioH{7, 10};
  SIZE m_sizeSegmentRatioV{7, 10};
  BYTE m_nFlags = DRAW_BORDER | GRADIENT_ORIENTATION | REDRAW_ON_POSITION | ASK_PAINT_MANAGER;
  SIZE m_sizeEndlessBlock{1, 3};  // numerator, denominator
};
