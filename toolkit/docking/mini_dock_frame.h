// The floating frame of the toolkit's control bars. It holds the framework's floating dock bar
// (id 0xE81F) with one bar or a container of bars, and replaces the system caption and sizing
// border by a non-client area that the paint manager measures and draws: borders and a caption
// it hit-tests itself, a resize loop of its own for toolkit bars, and it keeps itself on the
// monitor. A right click on the caption shows the frame's bars menu.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/mouse_capture_sink.h"
#include "toolkit/paint/paint_manager.h"

class CExtControlBar;

class CExtMiniDockFrameWnd : public CMiniDockFrameWnd, public CExtMouseCaptureSink, public CExtPmBridge {
  DECLARE_DYNCREATE(CExtMiniDockFrameWnd)

 public:
  CExtMiniDockFrameWnd();
  ~CExtMiniDockFrameWnd() override;

  // Timers.
  enum : UINT { LayoutButtonsTimerId = 1, CaptionHoverTimerId = 2, ButtonTrackingTimerId = 4, KeepOnScreenTimerId = 5 };

  // ---- framework overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  BOOL Create(CWnd* pParent, DWORD dwBarStyle) override;
  using CMiniDockFrameWnd::Create;

  // ---- own virtual operations, in slot order ----
  virtual void DrawNcArea(CDC* dc);
  virtual void GetNcMetrics(int* borderX, int* borderY, int* captionHeight);
  // The one visible toolkit bar of the floating dock bar (looking into containers); null when
  // there is none or more than one.
  virtual CExtControlBar* FindSingleVisibleBar();
  // The docked resizable bar of this frame when it is alone in it, else null.
  virtual CExtControlBar* FindSingleResizableBar();
  // The caption of FindSingleResizableBar; false without one or with an empty text.
  virtual bool GetCaptionText(CString& text);

  // The first bar of the floating dock bar when it is a toolkit bar; unless outerOnly, the single
  // resizable bar inside a container is preferred.
  CExtControlBar* FindControlBar(bool outerOnly);

  // The frame comes to the top when the mouse moves over it (while no menu is tracked and no bar
  // dragged). Off.
  static bool g_bBringToTopOnHover;

  // ---- paint-manager bridge ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;

  // ---- fields, in order ----
 private:
  // The flag byte: set while the frame moves or shrinks itself back onto the screen; the last
  // WM_NCACTIVATE state; a layout is skipped while set (nothing sets it).
  BYTE m_bKeepingOnScreen : 1 = 0;
  BYTE m_bNcActive : 1 = 0;
  BYTE m_bNoLayout : 1 = 0;
  CToolTipCtrl m_wndToolTip;  // tips of the caption buttons when the bars' own tips are off
  int m_nFrameReserved1 = 0;  // reserved, 0
  int m_nFrameReserved2 = 0;  // reserved, 0
  CRect m_rcCloseButton;      // window coordinates
  BYTE m_bCloseHover = 0;

 public:
  CRect m_rcCaption;  // window coordinates; the bar's caption buttons lay out in it

 private:
  CPoint m_ptResizeLast{-32767, -32767};
  CSize m_sizeResizeGrab{0, 0};
  int m_nResizeHitTest = 0;
  CRect m_rcResizeStart;

  // The monitor work area around the frame (the virtual screen with several monitors).
  CRect WorkArea() const;
  void RefreshCaptionRects();
  void PaintClient();
  void OnNcLeftPress(UINT hitTest, POINT screen);
  void OnNcRightPress(UINT hitTest, POINT screen);
  // WM_SIZE.
  void OnSizeChanged(WPARAM wParam, LPARAM lParam);
  void KeepOnScreen();
  void CorrectPosition();
  void OnFrameTimer(UINT_PTR id);
  // The frame's window size less its client size.
  CSize NonClientSize() const;
  // The size limits of a resize: the larger of the non-client size and the bar's minimum.
  CSize ResizeMinimum(CExtControlBar* bar) const;
  static void StripSystemFrame(DWORD& style, DWORD& exStyle);
  // ---- caption buttons ----
  // The hit-test code of the bar's caption button at a screen point (HTCLIENT over none); marks
  // the bar as tracking a caption button.
  UINT HitTestCaptionButtons(CExtControlBar* bar, POINT screen);
  // Timer 4: the tracking mark ends once the cursor left the bar's caption buttons.
  void TrackCaptionButtons();
  // A caption-button click of a release at a screen point; false when no button was tracked.
  bool ReleaseOverCaptionButton(POINT screen);
  POINT WindowPointOf(POINT screen) const;

  // The code the last hit test answered: the non-client area is repainted when it changes.
  UINT m_nLastHitTest = HTNOWHERE;
  void RepaintOnHitChange(UINT hit);

  friend struct CExtMiniDockFrameWndProbe;

  // Resizing by a border (hit-test codes 10-17) in a modal loop; ResizeStep moves the dragged
  // edges to a screen point, EndResize ends a running resize.
  void TrackResize(UINT hitTest, POINT screen);
  void ResizeStep(POINT screen);
  void EndResize();
  bool IsResizing() const { return m_nResizeHitTest != 0; }
  // The caption buttons under a screen point get their hover (the bar's buttons, or without a
  // toolkit bar the frame's own close button); with showTip the bar shows the button's tip.
  void UpdateCaptionHover(POINT screen, bool showTip);
  // To the top without taking the activation (the owner frame keeps it).
  void RaiseFrame();
  // With the hover option on: to the top, unless a menu is tracked or a bar dragged.
  void BringToTopOnHover();
  // The timer of the bar's control id: to the top when the cursor is over the frame or one of its
  // children, no menu is tracked, the frame is enabled and some window has the focus.
  void BringToTopUnderCursor();

  static constexpr LPCTSTR kWindowClassName = L"VuroRIZ-MiniDockFrameWnd";
  static bool RegisterMiniDockFrameClass();
  // The hit-test code of a screen point (the borders, the caption, the client area).
  UINT HitTestAt(POINT screen);
};
