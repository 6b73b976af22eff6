// CExtControlBar, the toolkit's dockable bar, and the class-wide operations on a frame's bars:
// enumerating them with a filter, laying them out, testing the frame's state, routing messages
// to bars inside dialogs, status texts of hot commands and the window-placement names. Every
// live bar is in g_arrAllControlBars from its construction to its destruction.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/docking/mini_dock_frame.h"

class CExtControlBar : public CControlBar, public CExtAnimationSite {
  DECLARE_DYNCREATE(CExtControlBar)

 public:
  using BarArray = CArray<CExtControlBar*, CExtControlBar*>;

  // Sent by pointer in wParam of g_nMsgQueryRepositionCalcEffect to every permanent child before
  // RepositionBarsEx lays it out.
  struct QUERY_REPOSITION_CALC_EFFECT_DATA {
    // The receiver sets this bit of the mode word to stay out of a query layout.
    enum : WORD { SkipInQueryLayout = 0x10 };

    QUERY_REPOSITION_CALC_EFFECT_DATA(WORD mode, CWnd* window, UINT first, UINT last, UINT leftOver, LPRECT param,
                                      LPCRECT client, bool stretch)
        : m_nFlags(mode), m_pWndToReposChilds(window), m_nIDFirst(first), m_nIDLast(last), m_nIDLeftOver(leftOver),
          m_lpRectParam(param), m_lpcRectClient(client), m_nStretch(stretch ? 1 : 0) {}

    WORD GetMode() const { return static_cast<WORD>(m_nFlags & 0x0F); }
    bool IsQueryLayout() const { return (m_nFlags & CWnd::reposQuery) != 0; }
    void SkipInQuery() { m_nFlags |= SkipInQueryLayout; }
    bool IsSkippedInQuery() const { return (m_nFlags & SkipInQueryLayout) != 0; }
    bool IsStretch() const { return (m_nStretch & 1) != 0; }

    WORD m_nFlags;
    CWnd* m_pWndToReposChilds;
    UINT m_nIDFirst;
    UINT m_nIDLast;
    UINT m_nIDLeftOver;
    LPRECT m_lpRectParam;
    LPCRECT m_lpcRectClient;
    BYTE m_nStretch;
  };

  // Flag bits of a bar.
  enum : BYTE {
    BarCaptionOnTop = 0x01,        // caption on the top edge also when docked horizontally
    BarEraseBackground = 0x02,     // WM_ERASEBKGND erases
    BarHosted = 0x04,              // the parent is an ordinary window, not a frame
    BarAnswersSizeParent = 0x08,   // answers WM_SIZEPARENT itself and asks for frame layouts
    BarCmdUIGuard = 0x10,          // a command-UI update runs (or the window is going)
    BarListedInBarsMenu = 0x40,
    BarNcButtonsPending = 0x80,
  };

  CExtControlBar();
  ~CExtControlBar() override;

  // ---- class-wide state ----
  static BarArray g_arrAllControlBars;
  // Frame window to a 16-bit value; nothing in this system fills it.
  static CMap<HWND, HWND, WORD, WORD> g_mapFrameFlags;
  // Hot commands show their status texts (on; nothing changes it).
  static bool g_bShowCommandStatusTexts;
  static const UINT g_nMsgQueryRepositionCalcEffect;

  // ---- window ----
  BOOL DestroyWindow() override;
  HWND GetAnimationSiteHwnd() override;

  // ---- non-client rectangles (window coordinates) and metrics ----
  virtual CRect GetNcCaptionRect() const { return m_rcNcCaption; }
  virtual void SetNcCaptionRect(const RECT& rect) { m_rcNcCaption = rect; }
  virtual CRect GetNcLeadingSplitterRect() const { return m_rcNcLeadingSplitter; }
  virtual void SetNcLeadingSplitterRect(const RECT& rect) { m_rcNcLeadingSplitter = rect; }

  // ---- kind and sizes ----
  // A tool-bar-like bar of fixed size.
  virtual bool IsFixedMode() const { return (m_nFixedMode & 1) != 0; }
  virtual int GetMinimumWidth() const;
  virtual int GetMinimumHeight() const;
  virtual CSize GetMinimumSize() const { return CSize(GetMinimumWidth(), GetMinimumHeight()); }
  bool IsBarAtMinimumSize() const;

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

  // Runs the bar's command-UI update once (not while one runs); false without a window.
  bool RunCmdUIUpdateOnce(bool disableIfNoHandler);

  // ---- frame-wide operations ----
  static CWnd* GetFirstNonChildAncestor(CWnd* window);
  static bool IsFrameInContextHelpMode(CWnd* window);
  static bool IsFrameInPrintPreview(CFrameWnd* frame);
  virtual bool IsDockSiteInPrintPreview();
  static bool FrameHasInPlaceActiveItem(CFrameWnd* frame = nullptr);
  bool DockSiteHasInPlaceActiveItem();
  static bool FindFrameInFlagMap(CFrameWnd* frame, bool* flag);

  // The bars of `frame` that pass `filter` (bits listed in control_bar_collect.cpp), in
  // construction order; `point` is in screen coordinates. 4095 takes every bar of the frame.
  static void CollectFrameBars(CExtControlBar* exclude, CFrameWnd* frame, BarArray& bars, DWORD filter = 4095,
                               POINT point = POINT{-1000, -1000});
  void CollectSiblingBars(bool excludeSelf, BarArray& bars, DWORD filter = 4095, POINT point = POINT{-1000, -1000});
  static bool AddUniqueBar(BarArray& bars, CExtControlBar* bar);
  // The framework's bar layout, asking each child first through g_nMsgQueryRepositionCalcEffect.
  // Modes: 0 default, 1 query, 2 extra.
  static void RepositionBarsEx(CWnd* window, UINT first, UINT last, UINT leftOver, UINT mode = CWnd::reposDefault,
                               LPRECT param = nullptr, LPCRECT client = nullptr, bool stretch = true);

  // Bars inside dialogs.
  static bool PreTranslateChildBars(CWnd* window, MSG* msg);
  static void UpdateChildBarsCmdUI(CWnd* window, bool disableIfNoHandler);

  // The status text of a hot command, shown in the frame of `window`.
  static LRESULT ShowFrameStatusTextForCommand(CWnd* window, UINT commandId);

  // Window placement (window_placement.h).
  static bool SafeGetWindowPlacement(HWND hWnd, WINDOWPLACEMENT& placement);
  static bool SafeSetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT& placement);
  static bool SaveWindowPlacementToProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry);
  static bool LoadWindowPlacementFromProfile(HWND hWnd, LPCTSTR section, LPCTSTR entry, bool hide = false);

 protected:
  void PreSubclassWindow() override;

  BYTE m_nBarFlags = BarCaptionOnTop | BarAnswersSizeParent | BarListedInBarsMenu;
  BYTE m_nFixedMode = 0;
  int m_nCaptionHeight;
  int m_nCaptionWidth;
  int m_nSplitterHeight;
  int m_nSplitterWidth;
  int m_nNcWidthSum;
  int m_nNcHeightSum;
  CSize m_sizeDockedH{200, 150};
  CSize m_sizeDockedV{150, 200};
  CSize m_sizeFloated{200, 200};
  CRect m_rcNcCaption;
  CRect m_rcNcLeadingSplitter;

 private:
  bool IsHosted() const { return (m_nBarFlags & BarHosted) != 0; }
  bool IsDockedAtSide(UINT dockBarId, DWORD styleBits) const;
  // Whether the bar passes the kind, visibility and side bits of a filter.
  bool PassesStateFilter(DWORD filter) const;
  // Whether the point passes the point bits of a filter; `stop` when the enumeration ends here.
  bool PassesPointFilter(DWORD filter, POINT point, bool& stop) const;
};

// A container bar that holds other bars in a nested dock bar.
class CExtDynControlBar : public CExtControlBar {
  DECLARE_DYNCREATE(CExtDynControlBar)
};

