// Dock-marker windows: the small arrow popups a drag shows around the frame's central area (the
// outer set) and around the bar or view under the cursor (the inner set), and the translucent
// window that shows where the bar would land while a marker is hovered. The paint manager builds
// the sets (its marker-set builder makes the windows through the factory this layer installs);
// the drag loop shows, chooses, highlights and discards them through the statics below.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

class CExtControlBar;
class CExtDynDockHighlightWnd;
class CObArray;

class CExtDynDockMarkerWnd : public CWnd, public CExtPmBridge, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtDynDockMarkerWnd)

 public:
  // Timer ids: hover tracking every 50 ms, fading in 25 % steps.
  enum : UINT_PTR { kTimerHover = 77, kTimerFade = 88 };
  // Bits of m_nFlags.
  enum : BYTE { kDestroyAfterFade = 0x01, kFadeRunning = 0x02, kFadeShows = 0x04 };

  // The marker window under a screen point, or null.
  static CExtDynDockMarkerWnd* AtPoint(POINT pt) {
    return dynamic_cast<CExtDynDockMarkerWnd*>(CWnd::FromHandlePermanent(::WindowFromPoint(pt)));
  }

  // Creates the window (hidden); a failure leaves the object without a window. Takes the region.
  CExtDynDockMarkerWnd(CExtDynDockMarkerWnd* previous, HWND target, int position, const CExtBitmap& hot,
                       const CExtBitmap& normal, HRGN region, int left, int top, int right, int bottom,
                       const CExtBitmap* background, int imageX, int imageY, bool outerSet);
  ~CExtDynDockMarkerWnd() override;

  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  virtual void DrawMarker(CDC* dc);

  // 14-17 outer, 18-21 beside a window, 22-25 beside a control bar; 0 for the centre piece.
  int GetDockKind() const;
  HWND GetTargetWindow() const { return m_hWndTarget; }
  bool HasValidPosition() const { return m_nPosition >= 0 && m_nPosition <= 3; }
  bool SetHighlight(bool on);
  void StartFade(bool show);
  void FinishFade();
  bool ShowMarker(bool show, bool fade);

  // ---- Bridge: follows the current paint manager; its notifications change nothing here ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;
  void HandleManagerReplaced(CExtPaintManager* /*newManager*/) override {}

  // ---- The sets (process-wide, one drag at a time) ----
  static void ShowOuterDockMarkers(CFrameWnd* frame, bool show, CExtPaintManager* manager);
  static void ChooseInnerDockMarkers(CFrameWnd* frame, bool show, CExtPaintManager* manager);
  static void ShowAllDockMarkers(bool show);
  static void ShowDockMarkerSet(CObArray& markers, bool show, bool fade);
  static void HideMarkers(CObArray& markers, bool fade);
  static void DiscardAllDockMarkers();
  static void UnhighlightDockMarkers(CExtDynDockMarkerWnd* except, bool flush);
  static void UnhighlightAllDockMarkers(bool flush);
  static CExtDynDockMarkerWnd* FindDockMarker(HWND target, int position, bool outerSet);

 private:
  // [0] the outer set, [1] the inner set.
  static CObArray g_arrDockMarkers[2];
  static CWnd* g_pDockMarkerOwnerWnd;
  static HWND g_hWndDockMarkerTarget;

  bool m_bOuterSet = false;
  int m_nPosition = -1;  // 0 top, 1 bottom, 2 left, 3 right, 4 centre piece
  HWND m_hWndHotArm = nullptr;
  CExtDynDockHighlightWnd* m_pHighlightWnd = nullptr;
  HWND m_hWndTarget = nullptr;
  CExtDynDockMarkerWnd* m_pPrevMarker = nullptr;
  CExtBitmap m_bmpHot, m_bmpNormal, m_bmpBackground;
  POINT m_ptImagePos{};
  CRgn m_rgn;
  int m_nHoverState = 0;  // 0 not yet known, 1 hovered, 2 not hovered
  BYTE m_nFlags = 0;
  int m_nFadePercent = 100;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend struct DockMarkerProbe;  // dock_marker_wnd_probe.h
  // The highlight reads its marker's target and position and shares the hidden owner.
  friend class CExtDynDockHighlightWnd;

  // Layered drawing (the holder's layered-window flag).
  static bool IsLayeredDrawingOn();
  // The hidden owner of every marker and highlight window, made on first need.
  static CWnd* EnsureOwnerWindow();
  // ---- What the paint manager's hot outline reads (through extpaint::QueryOf) ----
  int PaintQueryDockMarkerHotArm() override;
  bool PaintQueryDockMarkerEdge() override { return m_bOuterSet; }

  // The alpha of the marker's layered image at that percentage of the manager's alpha.
  void ApplyFadeAlpha();
  // One step of the fade (timer 88).
  void FadeStep();
  // One step of hover tracking (timer 77).
  void HoverStep();
  // The frame's client area left after its bars, in screen coordinates.
  static CRect CentralDockArea(CFrameWnd* frame);
  // What the inner set would surround under the point: a resizable bar of another floating
  // frame first, else the view or bar docked in the frame.
  static HWND FloatingCandidate(CFrameWnd* frame, CExtControlBar* dragged, POINT pt);
  static HWND DockedCandidate(CFrameWnd* frame, POINT pt);
  static HWND FindInnermostBarWindowAt(CWnd* container, int x, int y);
  // Layered fading: layered windows with alpha and more than 256 colours.
  static bool IsLayeredFadingOn();
};

class CExtDynDockHighlightWnd : public CWnd, public CExtPmBridge {
  DECLARE_DYNAMIC(CExtDynDockHighlightWnd)

 public:
  // Computes the area and creates the window; none when there is no dragged bar or no area.
  explicit CExtDynDockHighlightWnd(CExtDynDockMarkerWnd* marker);
  ~CExtDynDockHighlightWnd() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;
  void HandleManagerReplaced(CExtPaintManager* /*newManager*/) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend struct DockMarkerProbe;  // dock_marker_wnd_probe.h

  CExtDynDockMarkerWnd* m_pMarker = nullptr;
  CExtBitmap m_bmpShade;

  void PaintShade(CDC& dc);
  // The screen area of the highlight of that marker; false when it has none.
  static bool ComputeArea(CExtDynDockMarkerWnd* marker, RECT& area);
};
