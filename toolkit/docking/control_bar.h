// CExtControlBar, the toolkit's dockable bar, and the class-wide operations on a frame's bars:
// enumerating them with a filter, laying them out, testing the frame's state, routing messages
// to bars inside dialogs, status texts of hot commands and the window-placement names. Every
// live bar is in g_arrAllControlBars from its construction to its destruction.
//
// A bar is docked when it sits in one of the frame's dock bars (ids 0xE81B top, 0xE81C left,
// 0xE81D right, 0xE81E bottom), floating when its parent is a floating frame (0xE81F), and hosted
// when its parent is an ordinary window such as a dialog (then most docking is off). Fixed-mode
// bars (tool bars) are sized by their content; those that dock immediately (the toolkit's tool
// bars) are re-docked at every step of the bar's own drag, others are dragged by the framework's
// dock context. Resizable bars keep three remembered sizes and draw a caption in their
// non-client area, and drag with an outline.
//
// A docked resizable bar draws a caption with close and menu buttons and splitter strips in its
// non-client area, and shares its row of the dock bar with its neighbours: the first resizable
// bar of a row lays out the whole row, and the strips resize rows and neighbours. A floating
// bar's caption and its buttons are drawn by its floating frame (mini_dock_frame*.cpp). Dragging
// runs the bar's own modal loop (control_bar_dragging*.cpp).
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/mouse_capture_sink.h"
#include "toolkit/docking/nc_area_button.h"
#include "toolkit/paint/paint_source.h"

class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;

class CExtControlBar : public CControlBar,
                       public CExtMouseCaptureSink,
                       public CExtAnimationSite,
                       public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtControlBar)

 public:
  using BarArray = CArray<CExtControlBar*, CExtControlBar*>;
  // Bars of a row of any class (tool bars of the framework too).
  using RowBarArray = CArray<CControlBar*, CControlBar*>;

  // Sent by pointer in wParam of g_nMsgQueryRepositionCalcEffect to every permanent child before
  // RepositionBarsEx lays it out.
  struct QUERY_REPOSITION_CALC_EFFECT_DATA {
    // The receiver sets this bit of the mode word to stay out of a query layout.
    enum : WORD { SkipInQueryLayout = 0x10 };

    QUERY_REPOSITION_CALC_EFFECT_DATA(WORD mode, CWnd* window, UINT first, UINT last, UINT leftOver, LPRECT param,
                                      LPCRECT client, bool stretch)
        : m_nFlags(mode), m_pWndToReposChilds(window), m_nIDFirst(first), m_nIDLast(last), m_nIDLeftOver(leftOver),
          m_lpRectParam(param), m_lpcRectClient(client), m_nStretch(stretch ? 1 : 0) {}

    bool IsSkippedInQuery() const { return (m_nFlags & SkipInQueryLayout) != 0; }

    WORD m_nFlags;
    CWnd* m_pWndToReposChilds;
    UINT m_nIDFirst;
    UINT m_nIDLast;
    UINT m_nIDLeftOver;
    LPRECT m_lpRectParam;
    LPCRECT m_lpcRectClient;
    BYTE m_nStretch;
  };

  // Flag bits of a bar (m_nBarFlags).
  enum : BYTE {
    BarCaptionOnTop = 0x01,        // caption on the top edge also when docked horizontally
    BarEraseBackground = 0x02,     // WM_ERASEBKGND erases
    BarHosted = 0x04,              // the parent is an ordinary window, not a frame
    BarAnswersSizeParent = 0x08,   // answers WM_SIZEPARENT itself and asks for frame layouts
    BarCmdUIGuard = 0x10,          // a command-UI update runs (or the window is going)
    BarListedInBarsMenu = 0x40,
    BarNcButtonsPending = 0x80,    // caption buttons are laid out before the next non-client paint
  };
  // Tracking bits (m_nTrackingFlags).
  enum : BYTE {
    TrackRowResizing = 0x01,
    TrackInRowResizing = 0x02,
    TrackDragging = 0x04,
    TrackDragPending = 0x08,       // button down, threshold not passed
    TrackFitChild = 0x10,          // the first child fills the client area
    TrackSyncGuard = 0x20,         // re-entrancy guard of visibility sync and sizing
  };
  // State bits (m_nStateBits).
  enum : BYTE { StateActive = 0x01, StateLeadingResize = 0x02, StateNcButtonHot = 0x04 };
  // Frame tracking kinds told to every bar of a frame.
  enum : int {
    TrackingNone = 0, TrackingDrag = 1, TrackingRowResize = 2, TrackingInRowResize = 3, TrackingFloatResize = 4,
    TrackingSizeChange = 5,
  };
  // Timers of a bar window.
  enum : UINT { FlashCaptionTimerId = 99, DraggingTimerId = 4100, DelayedRedrawTimerId = 4101 };

  // Sent by pointer in wParam of g_nMsgQueryFocusChangingEnabled; the receiver clears m_bEnabled to
  // forbid the focus change.
  struct FocusChangingQuery_t {
    bool m_bEnabled = true;
    CObject* m_pBar;
    HWND m_hWndNewFocus;
    FocusChangingQuery_t(CObject* bar, HWND newFocus) : m_pBar(bar), m_hWndNewFocus(newFocus) {}
  };
  // Sent by pointer in wParam of g_nMsgCustomNcAreaQuery; a receiver that sets the metrics (or, with
  // a DC handle in m_nValue, paints) itself sets m_bHandled.
  struct NcAreaQuery_t {
    bool m_bHandled = false;
    LPARAM m_nValue;
    CExtControlBar* m_pBar;
    NcAreaQuery_t(LPARAM value, CExtControlBar* bar) : m_nValue(value), m_pBar(bar) {}
  };
  // A tool bar's placement in an outer dock bar.
  struct OuterDockInfo {
    int m_nOrder = 0;       // priority in the row, 1 highest; 0 not yet ordered
    RECT m_rcPreferred{};   // where the bar wants to be (dock bar client coordinates)
    int m_cxPreferred = 0;
    int m_cyPreferred = 0;
    int m_dwFlags = 1;      // bit 0: re-initialise before the next move along the row
    void Reset() { *this = OuterDockInfo(); }
    void Assign(const OuterDockInfo& other) { *this = other; }
    bool IsUnordered() const { return m_nOrder == 0; }
  };
  // The record of a drag step (dragging_state.h).
  class InternalDraggingState_t;
  // The step last shown on screen (and, for fixed bars, last applied) and the step computed for the
  // latest cursor point; both start void.
  static InternalDraggingState_t g_DragStateShown;
  static InternalDraggingState_t g_DragStateNew;

  // The record through which a frame takes part in a bar's menu: sent (pre phase, then post
  // phase after filling) with g_nMsgConstructPopupMenu, wParam = the record.
  class POPUP_MENU_EVENT_DATA {
   public:
    enum : SHORT {
      DockBarContextMenu = 0, ClientContextMenu = 1, NcContextMenu = 2, StatusBarContextMenu = 3,
      FloatingFrameCaption = 5, MenuBarContextMenu = 6, CaptionMenuButton = 10, CaptionMenuButtonBarsList = 11,
      ToolButtonMenu = 12, ToolButtonMenuEx = 13, ContentExpandBarsList = 14, DynamicBarMenu = 15,
    };
    POPUP_MENU_EVENT_DATA(SHORT kind, CExtPopupMenuWnd* menu, CWnd* source, POINT point, UINT message,
                          CObject* object);
    virtual ~POPUP_MENU_EVENT_DATA() = default;
    // True for the kinds 0 to 6, 11 and 14.
    virtual bool IsControlBarMenuEvent() const;
    // Sends the record to the source's frame; true when the frame answered non-zero.
    virtual bool NotifyTarget(bool post);

    SHORT m_nEventKind;
    CExtPopupMenuWnd* m_pPopupMenuWnd;
    CWnd* m_pWndEventSrc;
    UINT m_nMsgID;
    CObject* m_pObjectSrc;
    CWnd* m_pWndInitialTarget = nullptr;
    BYTE m_nFlags = 0;
    POINT m_ptScreen;
  };

  CExtControlBar();
  ~CExtControlBar() override;

  // The capture is set through the sink; the window's own forms stay reachable.
  using CExtMouseCaptureSink::SetCapture;
  using CWnd::SetCapture;
  using CWnd::GetCapture;

  // ---- class-wide state ----
  static BarArray g_arrAllControlBars;
  // Switches nothing in this system changes.
  static bool g_bControlBarsLocked;
  static bool g_bCustomNcAreaQuery;
  static bool g_bIdleDuringTracking;
  static HCURSOR g_hCursorArrow;
  static const UINT g_nMsgQueryFocusChangingEnabled;
  static const UINT g_nMsgQueryRepositionCalcEffect;
  static const UINT g_nMsgQueryIcon;
  static const UINT g_nMsgPutToPopupMenu;
  static const UINT g_nMsgConstructPopupMenu;
  static const UINT g_nMsgDrawTrackedArea;
  static const UINT g_nMsgCustomNcAreaQuery;

  // The bar being dragged, or null.
  static CExtControlBar* GetDraggedBar();

  // ---- framework overrides ----
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL DestroyWindow() override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DelayShow(BOOL bShow) override;
  HWND GetAnimationSiteHwnd() override;
  void HandleManagerReplaced(CExtPaintManager* newManager) override;

  // ---- the bar's own virtual operations, in slot order ----
  virtual bool InsertIntoBarsMenu(CExtPopupMenuWnd* menu);
  virtual int GetNcCaptionWidth() const { return m_nCaptionWidth; }
  virtual void SetNcCaptionWidth(int width) { m_nCaptionWidth = width; }
  virtual int GetNcCaptionHeight() const { return m_nCaptionHeight; }
  virtual void SetNcCaptionHeight(int height) { m_nCaptionHeight = height; }
  virtual int GetNcSplitterWidth() const { return m_nSplitterWidth; }
  virtual void SetNcSplitterWidth(int width) { m_nSplitterWidth = width; }
  virtual int GetNcSplitterHeight() const { return m_nSplitterHeight; }
  virtual void SetNcSplitterHeight(int height) { m_nSplitterHeight = height; }
  virtual bool IsCustomNcAreaQueryOn() const { return g_bCustomNcAreaQuery; }
  // Non-client rectangles in window coordinates.
  virtual CRect GetNcCaptionRect() const { return m_rcNcCaption; }
  virtual void SetNcCaptionRect(const RECT& rect) { m_rcNcCaption = rect; }
  virtual CRect GetNcRowSplitterRect() const { return m_rcNcRowSplitter; }
  virtual void SetNcRowSplitterRect(const RECT& rect) { m_rcNcRowSplitter = rect; }
  virtual CRect GetNcTrailingSplitterRect() const { return m_rcNcTrailingSplitter; }
  virtual void SetNcTrailingSplitterRect(const RECT& rect) { m_rcNcTrailingSplitter = rect; }
  virtual CRect GetNcLeadingSplitterRect() const { return m_rcNcLeadingSplitter; }
  virtual void SetNcLeadingSplitterRect(const RECT& rect) { m_rcNcLeadingSplitter = rect; }
  // The focus is inside the bar (kept by the command-UI update).
  virtual bool IsBarActive() const { return (m_nStateBits & StateActive) != 0; }
  virtual void NotifyBarRefresh(bool /*redraw*/) {}
  // Creates the bar window. A null text takes the menu text of the command `id` (without "&"),
  // else the string resource `id`; a text is cut before a line feed.
  virtual bool Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style);
  virtual bool IsDockSiteInPrintPreview();
  virtual bool MakeBarVisible();
  virtual void RedrawNonClient();
  virtual void OnFlashCaptionTimer();
  virtual bool IsFlashCaptionActive(bool* phase) const;
  // Flashes the caption `count` times for `elapse` ms each; (0, any) stops after one more tick.
  virtual bool FlashCaption(int count, int elapse, COLORREF textColor, COLORREF backColor);
  // A tool-bar-like bar of fixed size.
  virtual bool IsFixedMode() const { return (m_nFixedMode & 1) != 0; }
  virtual bool UsesFixedDragging() const { return IsFixedMode(); }
  virtual bool HasCaption(bool* onTop, bool* withText) const;
  virtual void ShowBarOnFrame(bool show, bool delay);
  virtual void PaintNonClientArea(CDC& dc);
  virtual void PaintBarBackground(CDC& dc);
  virtual CExtPopupMenuTipWnd* GetTipWindow() const;
  virtual void ShowBarTip(CExtPopupMenuTipWnd* tip, const RECT& screenRect, LPCTSTR text, LPARAM unused1,
                          LPARAM unused2);
  virtual bool WantsOwnRow() const { return false; }
  virtual int GetMinimumWidth() const;
  virtual int GetMinimumHeight() const;
  virtual CSize GetDefaultMinimumSize() const { return CSize(80, 60); }
  virtual CSize GetMinimumSize() const { return CSize(GetMinimumWidth(), GetMinimumHeight()); }
  virtual OuterDockInfo* GetOuterDockInfo() { return nullptr; }
  virtual void SetOuterDockInfo(const OuterDockInfo& info);
  virtual LRESULT ApplyOuterDockOrder();
  virtual void ResetOuterDockInfo();
  virtual bool SharesRowThickness() const { return false; }
  virtual void RequestFrameRecalcLayout();
  virtual void RecalcNonClientFrame();
  virtual bool IsImmediateDockingMode() const;
  virtual bool IsLiveRowResizing() const;
  virtual bool IsLiveInRowResizing() const;
  virtual void FitChildToClient(int cx, int cy, bool redraw);
  virtual bool CanResizeRows() const { return !g_bControlBarsLocked; }
  virtual bool IsRowResizing() const { return (m_nTrackingFlags & TrackRowResizing) != 0; }
  virtual void BeginRowResizing();
  virtual void EndRowResizing(bool cancel);
  virtual void OnRowResizingMouseMove(const POINT& client);
  virtual bool CanResizeInRow() const { return !g_bControlBarsLocked; }
  virtual bool IsInRowResizing() const { return (m_nTrackingFlags & TrackInRowResizing) != 0; }
  virtual void BeginInRowResizing();
  virtual void EndInRowResizing(bool cancel);
  virtual void OnInRowResizingMouseMove(const POINT& client);
  // The strip after (before) the bar may move: false when the bar and its partner in the row are
  // both at their minimum (a missing partner counts as at minimum).
  virtual bool CanResizeTrailing() const;
  virtual bool CanResizeLeading() const;
  virtual void DrawRowResizingTracker(bool erase);
  virtual void DrawInRowResizingTracker(bool erase);
  // Called on a docked bar: `bar` and this one go into a new container in this one's place, `bar`
  // taking `percent` of this one's extent on `side` (a dock bar id); false when that cannot be made.
  virtual bool DockBesideBar(CExtControlBar* bar, UINT side, int percent);
  virtual bool DraggingApplyState(const InternalDraggingState_t& state, bool final);
  virtual bool CanStartDragging() const { return !g_bControlBarsLocked; }
  virtual int GetFrameTrackingKind() const { return m_nFrameTrackingKind; }
  virtual void OnTrackingStateChanged(CExtControlBar* source, int kind, bool started, bool ended);
  virtual void NotifyTrackingState(int kind, bool started, bool ended);
  virtual void NotifyTrackingStateFor(int kind, bool started, bool ended) { NotifyTrackingState(kind, started, ended); }
  virtual void DraggingBegin(const POINT& cursor, const POINT& grab, int thresholdX, int thresholdY);
  virtual void DraggingEnd(bool cancel);
  virtual void DraggingUpdate(const POINT& cursor, bool noDocking);
  virtual void ShowTrackingStatusText();
  virtual bool RestoreIdleStatusText(const InternalDraggingState_t* shown,
                                     const InternalDraggingState_t* next, bool cancel);
  virtual void SetBarCursor(const POINT& client);
  virtual void QueryNcSplitterSides(bool* left, bool* top, bool* right, bool* bottom) const;
  virtual void SyncVisibilityWithContainer();
  virtual void RedistributeRowOnShow();
  virtual void ActivateBarFrame();
  virtual void OnFrameNcActivate(bool /*active*/) {}
  virtual bool QueryKeepPlacement() const { return false; }
  virtual bool UsesResizableDocking() const { return true; }
  virtual bool AcceptsDockingWith(CExtControlBar* /*bar*/) const { return false; }
  virtual bool CanDockWith(CExtControlBar* /*bar*/) const { return true; }
  virtual CExtControlBar* GetParentContainerBar() const;
  virtual void ToggleBarVisibility(bool toggle);
  virtual void UpdateVisibilityCmdUI(CCmdUI* cmdUI, bool always);
  virtual CMiniDockFrameWnd* CreateFloatingFrame(DWORD style);
  virtual int GetAuxValue() const { return m_nAuxValue; }
  virtual void SetAuxValue(int value) { m_nAuxValue = value; }
  virtual void ToggleDockedState();
  virtual void FloatAt(int x, int y, DWORD style);
  virtual bool DockToFrameEdge(UINT side, bool innermost, CFrameWnd* frame, bool recalc);
  virtual bool DockNextToBar(int percent, CExtControlBar* target, UINT side, bool recalc);
  virtual bool DockBarNextToThis(CExtControlBar* bar, bool alongRow, bool first, CFrameWnd* frame, bool recalc);
  virtual bool DockIntoFrameCircle(UINT side, int circle, CFrameWnd* frame, bool recalc);

 private:
  // Holds its slot after DockIntoFrameCircle; nothing calls or overrides it.
  virtual bool OnDockIntoFrameCircleHook(UINT /*side*/, int /*circle*/, CFrameWnd* /*frame*/, bool /*recalc*/) {
    return false;
  }

 public:
  virtual bool CanToggleDocking() const { return !g_bControlBarsLocked; }
  virtual bool CanShowMenuButton() const { return !g_bControlBarsLocked; }
  virtual bool CanShowCloseButton(CExtControlBar* /*bar*/) const { return !g_bControlBarsLocked; }
  virtual void GetBarCaptionText(CString& text) const;
  virtual void CalcCaptionTextRect(RECT& textRect) const;
  // Caption-button hooks: each answers false (not handled) or does nothing in the base.
  virtual bool OnNcAreaButtonClick(CExtBarNcAreaButton* /*button*/) { return false; }
  virtual void OnNcAreaButtonClickDone(CExtBarNcAreaButton* /*button*/) {}
  virtual bool OnNcAreaButtonQueryVisibility(bool& /*visible*/, CExtBarNcAreaButton* /*button*/) { return false; }
  virtual bool OnNcAreaButtonDraw(CDC& /*dc*/, CExtBarNcAreaButton* /*button*/) { return false; }
  virtual bool OnNcAreaButtonHitTest(UINT& /*hit*/, CExtBarNcAreaButton* /*button*/, POINT /*point*/) {
    return false;
  }
  virtual bool OnNcAreaButtonQueryCursor(HCURSOR& /*cursor*/, CExtBarNcAreaButton* /*button*/, POINT /*point*/) {
    return false;
  }
  virtual bool OnNcAreaButtonReposition(CExtBarNcAreaButton* /*button*/, CExtBarNcAreaButton* /*previous*/) {
    return false;
  }
  virtual bool OnNcAreaButtonToolHitTest(INT_PTR& /*hit*/, CExtBarNcAreaButton* /*button*/, POINT /*point*/,
                                         TOOLINFO* /*info*/) {
    return false;
  }
  virtual void CreateNcButtons();
  virtual void LayoutNcButtons();
  virtual bool IsBarInActiveWindow() const;
  // -1: the framework's help hit test; -3 gives 0, -2 gives -1, n gives 0x10000 + n.
  virtual LRESULT HelpHitTestAt(CPoint /*client*/) { return -1; }
  // True when the move was consumed.
  virtual bool ProcessMouseMove(UINT flags, CPoint client);
  virtual bool IsSizeLocked() const { return (m_nSizeLock & 1) != 0; }
  virtual void SetSizeLocked(bool locked) { m_nSizeLock = locked ? 1 : 0; }

  // ---- non-virtual operations ----
  static bool RegisterControlBarClass();
  // The caption button under a screen point: HTCLIENT when none.
  UINT NcButtonsHitTest(POINT screen, CExtBarNcAreaButton** button);
  void PaintNcButtons(CDC& dc);
  void DeleteNcButtons();
  // The dock-marker style: the class-wide override unless it is -1, else the paint manager's.
  int GetDockMarkerStyle() const;
  // Class-wide dock-marker style, ahead of the paint manager's; -1 none.
  static int g_nDockMarkerStyleOverride;
  static bool InstallFrameDockBars(CFrameWnd* frame, DWORD dockStyle, bool setFloatingFrameClass);
  // Makes the toolkit's floating frame the one the framework creates for the frame's bars.
  static bool InstallFloatingFrameClass(CFrameWnd* frame);
  // Marks every window that hosts an OLE control, or has one below it (WF_OLECTLCONTAINER), in
  // the window's tree and, for a frame, in its bars' floating frames; true when the window hosts one.
  static bool MarkOleControlContainers(CWnd* window);
  bool IsAloneInFloatingFrame() const;
  void GetLayoutSize(SIZE& size, bool horizontal, bool stretch);
  bool IsBarAtMinimumSize() const;
  static bool ToggleFrameBar(CFrameWnd* frame, UINT id, bool toggle);
  static bool SendQueryFocusChangingEnabled(HWND target, CObject* bar, HWND newFocus);
  static bool IsFocusChangingEnabled(CExtControlBar* bar, HWND newFocus);
  void RefreshNcMetrics(NcAreaQuery_t* query);
  // Fills `menu` with one show/hide item per titled bar of `frame`, in the order the bars were
  // made, a separator where a fixed and a resizable bar meet, unless the frame answers the record
  // by building the menu itself; false only without a frame or a menu.
  static bool FillBarsVisibilityMenu(CFrameWnd* frame, CExtPopupMenuWnd* menu, SHORT eventKind, CWnd* source,
                                     UINT message, CObject* object);

  // ---- rows (placeholders skipped, a null entry ends a row) ----
  // The visible bars of the bar's row, their union (window rectangles), the bar's index among them
  // (-1 when absent), whether one is a resizable bar, and whether the others fill the dock bar's
  // extent; returns that extent minus 1 when rowFull was asked for and computed, else 0.
  int GetRowBars(RowBarArray& bars, RECT* rowRect, INT_PTR* index, bool* anyResizable, bool* rowFull) const;
  // Every bar of this class in the row, visible or not (fixed ones left out with resizableOnly).
  int GetRowBarsAll(BarArray& bars, bool resizableOnly, RECT* rowRect, INT_PTR* index,
                    bool* anyResizable, bool* rowFull) const;
  // The visible bars of the nearest row after (next) or before this one that shows a bar.
  void GetAdjacentRowBars(bool next, RowBarArray& bars, RECT* rowRect, INT_PTR* index,
                          bool* anyResizable, bool* rowFull) const;
  static CControlBar* GetRowNeighbourBar(CControlBar* bar, bool forward, bool extOnly, bool resizableOnly);
  static CControlBar* GetRowEndBar(CControlBar* bar, bool toEnd, bool extOnly, bool resizableOnly);
  bool IsFirstInRow(bool resizableOnly) const;
  bool IsLastInRow(bool resizableOnly) const;
  bool IsOnlyVisibleInRow(bool fixedOnly, bool resizableOnly) const;
  // Width (or height) of the dock bar's layout rectangle, else of its client area; at least 3.
  static int GetDockBarExtent(CDockBar* dockBar, bool horizontal);
  int GetDockCircle() const;
  // Other resizable bars of the row go to their minimum and this one takes what they free.
  void MaximizeInRow();
  // A resizable bar's size along its row (extent) and across it (thickness): its docked size.
  int RowExtent() const;
  void SetRowExtent(int extent);
  int RowThickness() const;
  void SetRowThickness(int thickness);

  // ---- docked state ----
  // The id of the dock bar that holds the bar (0xE81F when none).
  UINT GetDockBarCtrlId() const;
  bool IsDockedAtTop() const;
  bool IsDockedAtBottom() const;
  bool IsDockedAtLeft() const;
  bool IsDockedAtRight() const;
  bool IsDockedHorizontally() const;
  bool IsDockedVertically() const;
  bool IsDocked() const;
  bool IsFloating() const;
  // The dock site; else the parent frame, or its parent when that is a floating frame.
  CFrameWnd* GetDockSiteFrame() const;
  // The bar lives in an ordinary window (a dialog), neither a frame nor a dock bar.
  bool IsHosted() const { return (m_nBarFlags & BarHosted) != 0; }
  // The docking names that other pieces use: a gripper (CBRS_GRIPPER, not floating), no
  // customization, and giving the focus back to the frame.
  bool HasGripper(bool* vertical, bool* second) const;
  bool IsInCustomizationMode() const { return false; }
  void ReturnFocusToFrame();
  // The flash state and colours for the caption painter.
  bool GetCaptionColors(COLORREF& text, COLORREF& back) const;

  // Runs the bar's command-UI update once (not while one runs); false without a window.
  bool RunCmdUIUpdateOnce(bool disableIfNoHandler);

  // Sets or clears the re-entrancy guard of visibility sync and sizing (dock bars hold it while
  // they re-parent the bar); returns whether it was set.
  bool SetSyncGuard(bool on) {
    const bool was = (m_nTrackingFlags & TrackSyncGuard) != 0;
    if (on) m_nTrackingFlags |= TrackSyncGuard;
    else m_nTrackingFlags &= static_cast<BYTE>(~TrackSyncGuard);
    return was;
  }

  // ---- frame-wide operations ----
  static CWnd* GetFirstNonChildAncestor(CWnd* window);
  static bool IsFrameInContextHelpMode(CWnd* window);
  static bool IsFrameInPrintPreview(CFrameWnd* frame);
  static bool FrameHasInPlaceActiveItem(CFrameWnd* frame);
  bool DockSiteHasInPlaceActiveItem();
  static bool FindFrameInFlagMap(CFrameWnd* frame, bool* flag);

  // The bars of `frame` that pass `filter` (bits listed in control_bar_collect.cpp), in
  // construction order; `point` is in screen coordinates. 4095 takes every bar of the frame.
  static void CollectFrameBars(CExtControlBar* exclude, CFrameWnd* frame, BarArray& bars, DWORD filter, POINT point);
  void CollectSiblingBars(bool excludeSelf, BarArray& bars, DWORD filter, POINT point);
  static bool AddUniqueBar(BarArray& bars, CExtControlBar* bar);
  // The framework's bar layout, asking each child first through g_nMsgQueryRepositionCalcEffect.
  // Modes: 0 default, 1 query, 2 extra.
  static void RepositionBarsEx(CWnd* window, UINT first, UINT last, UINT leftOver, UINT mode,
                               LPRECT param, LPCRECT client, bool stretch);

  // Bars inside dialogs.
  static bool PreTranslateChildBars(CWnd* window, MSG* msg);
  static void UpdateChildBarsCmdUI(CWnd* window, bool disableIfNoHandler);

  // The status text of a hot command, shown in the frame of `window`.
  static LRESULT ShowFrameStatusTextForCommand(CWnd* window, UINT commandId);

  // Window placement (window_placement.h).
  static bool SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT& placement);
  static bool SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT& placement);
  static bool SaveWindowPlacementToProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry);
  static bool LoadWindowPlacementFromProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry, bool hide);

 protected:
  // The floating frame drives the caption buttons of the bar it holds.
  friend class CExtMiniDockFrameWnd;
  void PreSubclassWindow() override;
  void DoPaint(CDC* pDC) override;

  // ---- message handlers ----
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnNcPaint();
  afx_msg void OnCancelMode();
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
  afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
  afx_msg void OnNcMButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSysColorChange();
  afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
  afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
  afx_msg LRESULT OnThemeChanged();
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg LRESULT OnInitialUpdate(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // The caption-button tip of WM_NCMOUSEMOVE.
  void ShowNcButtonTip();
  HWND FirstChildWindow() const { return m_hWnd != nullptr ? ::GetWindow(m_hWnd, GW_CHILD) : nullptr; }
  // The window rectangle moved to (0, 0) and the client rectangle in the same coordinates.
  void GetWindowRelativeRects(CRect& window, CRect& client) const;
  // Offers a click at a window point to the visible caption buttons; true when one took it.
  bool ClickNcButtonAt(POINT window);

 private:
  // Moves the in-row border by `delta` pixels: this bar loses them, its partner gains them (never
  // below a minimum; a partner's shortfall comes back to this bar).
  void ApplyInRowDelta(int delta);
  // The modal loop of row and in-row resizing: runs while `bit` stays set.
  void RunResizingLoop(BYTE bit, bool inRow);
  // Sizes the bar's row to the dock bar's extent and moves its windows (the first resizable bar
  // of a row does it for all).
  void LayoutRow(bool horizontal, int dockExtent);
  // The visible resizable bar that changes with this one when the leading (or trailing) strip moves.
  CExtControlBar* InRowPartner(bool leading) const;
  // Cancels tips and closes menus before a strip is dragged; a row strip also gets its cursor
  // bounds, between the menus and the menu bars.
  void PrepareSplitterTracking(bool acrossRows);

 protected:
  // ---- fields, in order ----
  BYTE m_nBarFlags = BarCaptionOnTop | BarAnswersSizeParent | BarListedInBarsMenu;
  BYTE m_nFixedMode = 0;
  int m_nCaptionHeight;
  int m_nCaptionWidth;

 private:
  int m_nSplitterHeight;
  int m_nSplitterWidth;
  int m_nNcWidthSum;
  int m_nNcHeightSum;
  int m_nTrackingPos = 0;
  int m_nTrackingStartSize = 0;

 protected:
  friend class CExtDynDockHighlightWnd;  // reads the docked sizes for the highlight's thickness
  CSize m_sizeDockedH{200, 150};
  CSize m_sizeDockedV{150, 200};
  CSize m_sizeFloated{200, 200};
  CRect m_rcNcCaption;

 private:
  CRect m_rcNcRowSplitter;
  CRect m_rcNcTrailingSplitter;
  CRect m_rcNcLeadingSplitter;

 protected:
  BYTE m_nTrackingFlags = TrackFitChild;

 private:
  BYTE m_nTipSuppression = 0;
  int m_nRowExtent = 0;

 protected:
  // Drag data: float position, grab offsets floating, docked horizontally, docked vertically.
  POINT m_ptFloatPos{0, 0};
  POINT m_ptGrabFloating{0, 0};
  POINT m_ptGrabDockedH{0, 0};
  POINT m_ptGrabDockedV{0, 0};
  BYTE m_nStateBits = 0;

 private:
  POINT m_ptLastDrag{-1, -1};
  BYTE m_nKeepAlive = 0;
  int m_nFlashCount = 0;
  int m_nFlashElapse = 0;
  int m_nFlashTimerId = FlashCaptionTimerId;
  COLORREF m_clrFlashText = static_cast<COLORREF>(-1);
  COLORREF m_clrFlashBack = static_cast<COLORREF>(-1);

 protected:
  // PhaseHighlighted: the caption shows its highlighted flash phase. PhaseUpdateWhileHidden: the
  // command UI is updated even while the bar is hidden (off unless a bar turns it on).
  enum : BYTE { PhaseHighlighted = 0x01, PhaseUpdateWhileHidden = 0x02 };
  BYTE m_nPhaseBits = 0;

 private:
  int m_nFrameTrackingKind = TrackingNone;
  // SnapshotValid and SnapshotVisible bits.
  enum : BYTE { SnapshotValid = 0x01, SnapshotVisible = 0x02 };
  BYTE m_nVisibilitySnapshot = 0;
  int m_nAuxValue = 0;

 protected:
  CArray<CExtBarNcAreaButton*, CExtBarNcAreaButton*> m_arrNcButtons;

 private:
  BYTE m_nSizeLock = 0;

 protected:
  // ---- paint-source answers ----
  bool PaintQueryFixedMode() override { return IsFixedMode(); }
  bool PaintQueryHasDockSite() override { return m_pDockSite != nullptr; }
  CWnd* PaintQueryDockBar() override;
  bool PaintQueryFloating() override { return IsFloating(); }
  bool PaintQueryDocked() override { return IsDocked(); }
  bool PaintQueryDockedHorizontally() override { return IsDockedHorizontally(); }
  bool PaintQueryDockedVertically() override { return IsDockedVertically(); }
  DWORD PaintQueryBarStyle() override { return m_dwStyle; }
  bool PaintQueryInParentWindow() override { return IsHosted(); }
  bool PaintQueryHasGripper() override { return HasGripper(nullptr, nullptr); }
  HWND PaintQueryOwnerWindow() override;
  HWND PaintQueryParentWindow() override { return m_hWnd != nullptr ? ::GetParent(m_hWnd) : nullptr; }
  bool PaintQueryInDockBar() override { return PaintQueryDockBar() != nullptr; }
  bool PaintQueryClientRect(RECT& client) override;

 private:
  // Containers and their nested dock bars lay out and hand back the bars they hold.
  friend class CExtDynControlBar;
  friend class CExtDockDynBar;
  friend struct CExtControlBarProbe;  // control_bar_probe.h

  static bool g_bUseBarTips;  // on
  // Frame window to a 16-bit value, read by FindFrameInFlagMap; nothing in this system fills it.
  static CMap<HWND, HWND, WORD, WORD> g_mapFrameFlags;
  // Hot commands show their status texts (on; nothing changes it).
  static bool g_bShowCommandStatusTexts;
  static bool g_bControlBarClassRegistered;
  // The bar inside FloatAt at the moment, else null (visibility sync waits while it is set).
  static CExtControlBar* g_pBarFloatingNow;
  static HCURSOR g_hCursorDrag;
  static HCURSOR g_hCursorResizeV;  // north-south
  static HCURSOR g_hCursorResizeH;  // west-east
  // Screen rectangle that clamps the cursor while a row is resized.
  static CRect g_rcRowTrackingBounds;

  bool IsDockedAtSide(UINT dockBarId, DWORD styleBits) const;
  // The window that shows the drag status texts: the owner, else the parent.
  CWnd* StatusTextTarget() const;
  // The visibility snapshot on the bar and its container.
  void TakeVisibilitySnapshot();
  // The bars context menu of a right click (kind 1 client, 2 non-client).
  void ShowBarsContextMenu(SHORT eventKind, UINT message);
  // Non-client WM_NCPAINT to the bar and its parent (and a floating frame).
  void SendNcPaintToBarAndParent(bool floatingFrameToo);
  // Ends row or in-row resizing on a button release; false when neither runs.
  bool EndResizingOnButtonUp();
  void ClearNcButtonHot();
  // Whether the bar passes the kind, visibility and side bits of a filter.
  bool PassesStateFilter(DWORD filter) const;
  // Whether the point passes the point bits of a filter; `stop` when the enumeration ends here.
  bool PassesPointFilter(DWORD filter, POINT point, bool& stop) const;
  // The drag's wait for the mouse to pass the threshold: true when the drag starts.
  bool WaitForDraggingThreshold(int thresholdX, int thresholdY);
  // The drag's own modal loop: runs while the dragging bit stays set.
  void RunDraggingLoop();
  // The three grab offsets of a drag: the caption's defaults, one of them replaced by `grab`.
  void SetDraggingGrabOffsets(const POINT& grab);

  // Set while DraggingUpdate runs: it is not re-entered, and the drag loop passes keys through.
  static bool g_bDraggingUpdateInProgress;
};

// The container bar that holds bars docked beside each other.
#include "toolkit/docking/dyn_control_bar.h"

