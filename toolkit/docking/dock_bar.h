// The toolkit's dock bar: the child window that holds the bars docked along one side of a frame
// (or inside a floating frame), painted by the current paint manager. Its bar array is a list of
// rows: NULL ends a row, a value of 0xFFFF or less is a placeholder (the control id of a bar that
// used to be there), anything else a docked bar. Bars that want a whole row stay alone in it,
// resizable toolkit bars never wrap, and a placeholder is searched frame-wide when its bar comes
// back. Before it goes the dock bar hands its bars back to the frame, so they survive it.
//
// Dock circles: circle 0 is the frame's four outer dock bars (CExtDockOuterBar); circle n+1 is
// four plain dock bars made on demand inside circle n, linked per side through
// m_pOuterCircleBar / m_pInnerCircleBar, so that resizable bars can dock in the space the outer
// bars leave.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_manager.h"

class CExtDockBar : public CDockBar, public CExtPmBridge {
  DECLARE_DYNAMIC(CExtDockBar)

 public:
  explicit CExtDockBar(int circle);
  ~CExtDockBar() override;

  // ---- framework overrides ----
  BOOL DestroyWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG*) override { return FALSE; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  void DrawBorders(CDC* pDC, CRect& rect) override;
  void DrawGripper(CDC*, const CRect&) override {}
  // Creates the window at zero size on the parent's client edge of its side.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) override;

  // ---- own virtual operations, in slot order ----
  // Stores the lock; true when it changed.
  virtual bool LockLayout(bool lock);
  virtual void RefreshNestedLayout();
  virtual void CompactNestedContainers();

  // ---- docking ----
  void DockControlBarEx(CControlBar* bar, LPCRECT screenRect, bool applyRect, bool noCompact);
  // addPlaceHolder: 1 leaves the bar's id in its place, 0 removes its placeholder too, -1 leaves
  // placeholders alone.
  void RemoveControlBarEx(CControlBar* bar, int posExclude, int addPlaceHolder, bool delayRecalc);
  bool RemovePlaceHolderEx(CControlBar* bar, bool searchFrame, bool* removed);
  bool RemovePlaceHolderEx(UINT id, bool searchFrame, bool* removed);
  static bool RemovePlaceHolderInFrame(CFrameWnd* frame, CControlBar* bar, bool* removed);
  static bool RemovePlaceHolderInFrame(CFrameWnd* frame, UINT id, bool* removed);
  // Docks the bar as a new first (innerFirst, toward the client area) or last row.
  void DockBarAsEdgeRow(CControlBar* bar, bool innerFirst, bool cleanUp);
  // Hands every docked bar back to its dock-site frame (run before destruction).
  void ReleaseDockedBars();
  // No docked bar (placeholders do not count).
  bool IsEmpty() const;

  // ---- circles ----
  static int AppendInnerCircle(CFrameWnd* frame);
  static void InsertCircle(CFrameWnd* frame, int circle);
  void InsertCircleAt(int circle);
  void InsertCircleInside();
  CExtDockBar* GetCircleDockBar(int circle);
  int GetNextInnerCircle();
  static CExtDockBar* FindCircleDockBar(CFrameWnd* frame, int circle, UINT dockBarId, bool create);
  CExtDockBar* FindSameCircleDockBar(UINT dockBarId, bool create);
  static void RemoveEmptyCircles(CFrameWnd* frame);
  void RemoveEmptyCirclesIfUnlocked();
  void DetachFromCircle();

  // ---- paint-manager bridge ----
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override { return m_hWnd; }
  CExtPaintManager* BridgedManager() override;

  // ---- fields, in order ----
  bool m_bLayoutLocked = false;
  int m_nDockCircle;
  CExtDockBar* m_pOuterCircleBar = nullptr;
  CExtDockBar* m_pInnerCircleBar = nullptr;
  CRect m_rcInnerEdge;  // screen coordinates

 protected:
  bool m_bRefreshing = false;

  bool IsHorizontalSide() const;

  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {}
  afx_msg void OnNcPaint() {}
  afx_msg void OnDestroy();
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

  // Re-parents, restyles and detaches a bar that comes from elsewhere (the row operations).
  void AdoptBar(CControlBar* bar, bool cleanUp);
  // Shows a bar taken by a row operation and tells its dock context.
  void FinishRowDocking(CControlBar* bar);

 private:
  void PrintDockBar(UINT message, HDC hDC, LPARAM flags);
  // Unlinks this dock bar from both circle neighbours.
  void UnlinkCircle();
  // Creates the dock bar of circle `circle` for `side`, linked inside `outer`.
  static CExtDockBar* CreateCircleBar(CFrameWnd* frame, int circle, UINT side, CExtDockBar* outer);

  static constexpr LPCTSTR kWindowClassName = L"VuroRIZ-DockBar";

  static bool RegisterDockBarClass();
};
