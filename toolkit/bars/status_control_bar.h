// The toolkit's status bar: the framework's status bar painted through the current paint
// manager (background, panes, texts, separators, frame, size grip), with per-pane extended data
// by pane id, child windows embedded in panes, pane tips, a size grip shown only for a parent
// that can really be resized, a right-click menu of the frame's bars, and the relay of system
// broadcasts to the paint-manager and command-manager holders.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

class CExtPopupMenuTipWnd;

class CExtStatusControlBar : public CStatusBar, public CExtPmBridge, public CExtPaintSourceQuery {
  DECLARE_DYNCREATE(CExtStatusControlBar)

 public:
  // Extended data of one pane, kept by pane command id.
  struct _ED_ {
    UINT m_nDrawTextFormat = 0;
    CString m_strTipText;
    int m_nAreaKind = 0;  // 0: decided by the pane id
    COLORREF m_clrText = static_cast<COLORREF>(-1);
    COLORREF m_clrTextDisabled = static_cast<COLORREF>(-1);
    COLORREF m_clrBack = static_cast<COLORREF>(-1);

    // The pane map archives its entries field by field.
    friend CArchive& operator<<(CArchive& ar, const _ED_& ed) {
      return ar << ed.m_nDrawTextFormat << ed.m_strTipText << ed.m_nAreaKind << ed.m_clrText << ed.m_clrTextDisabled
                << ed.m_clrBack;
    }
    friend CArchive& operator>>(CArchive& ar, _ED_& ed) {
      return ar >> ed.m_nDrawTextFormat >> ed.m_strTipText >> ed.m_nAreaKind >> ed.m_clrText >> ed.m_clrTextDisabled >>
             ed.m_clrBack;
    }
  };
  // A child window that fills a pane.
  struct _STATUSBAR_PANE_CTRL_ {
    HWND m_hWnd = nullptr;
    UINT m_nID = 0;
    BOOL m_bDestroyOnRemove = FALSE;
  };
  // Option bits (m_nOptions).
  enum : BYTE {
    OptionFirstPaneBorder = 0x01,
    OptionThemed = 0x02,
    OptionSeparators = 0x04,
    OptionHideDisabledText = 0x08,
    OptionNoNativeIcons = 0x10,
  };
  // Pane area kinds.
  enum : int { AreaMessage = 1, AreaIndicator = 2 };

  CExtStatusControlBar();
  ~CExtStatusControlBar() override;

  // ---- new virtual operations, in slot order ----
  virtual int GetPaneAreaKind(int index);
  virtual void RemoveAllPaneControls();
  virtual int HitTestPane(int x, int y);
  virtual bool UsesPaneSeparators();
  virtual CExtPopupMenuTipWnd* GetTipWindow();
  virtual void ShowPaneTip(CExtPopupMenuTipWnd* tip, const RECT* screenRect, LPCWSTR text);
  virtual void DrawBarBackground(CDC* dc, const RECT* rc);
  virtual void DrawPaneBackground(CDC* dc, int index, const RECT* rc);
  virtual void DrawPaneContent(CDC* dc, int index, const RECT* rc, UINT style, HICON icon, LPCWSTR text,
                               UINT format);
  virtual COLORREF GetPaneTextColor(int index, bool enabled);
  virtual COLORREF GetPaneBkColor(int index);
  virtual bool IsSizeGripVisible();
  virtual void DrawSizeGrip(CDC* dc, const RECT* rc);
  virtual void DrawPaneSeparator(CDC* dc, int index, const RECT* previous, const RECT* current);

  // ---- pane queries ----
  struct PaneInfo {
    UINT nID = 0;
    int cxWidth = 0;
    UINT nStyle = 0;
    CString strText;
  };
  int PaneCount() const { return GetCount(); }
  UINT GetPaneId(int index) const;
  bool GetPaneInfoEx(int index, PaneInfo& info) const;
  UINT GetPaneDrawTextFormat(int index) const;
  int GetPaneAreaKindOverride(int index) const;
  CString GetPaneTipText(int index) const;

  // ---- pane controls ----
  bool RemovePaneControl(UINT paneId);
  void RepositionPaneControls(bool repaint);

  void SyncColors();

  // ---- framework overrides ----
  void DoPaint(CDC* pDC) override;
  void DrawBorders(CDC* pDC, CRect& rect) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // ---- bridge ----
  void RegisterBridge(bool atTail) override { g_PaintManagerHolder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { g_PaintManagerHolder.DetachBridge(this); }
  HWND BridgedWindow() override { return nullptr; }
  CExtPaintManager* BridgedManager() override { return g_PaintManagerHolder.CurrentManager(); }

 private:
  friend struct CExtStatusControlBarProbe;  // status_control_bar_probe.h

  // ---- members, in order: the pane map, the settings, the colour cache, the pane controls ----
  CMap<UINT, UINT, _ED_, const _ED_&> m_mapPaneData{10};
  int m_nTipStyle = 4;
  BYTE m_nOptions = OptionThemed | OptionHideDisabledText;
  UINT m_nDefaultDrawTextFormat = DT_SINGLELINE | DT_VCENTER;
  COLORREF m_clrBack = static_cast<COLORREF>(-1);
  COLORREF m_clrText = 0;
  COLORREF m_clrTextDisabled = 0;
  CArray<_STATUSBAR_PANE_CTRL_*, _STATUSBAR_PANE_CTRL_*> m_arrPaneControls;

  // ---- filling the pane map (all create the pane's entry with its defaults first) ----
  void SetPaneTipText(UINT paneId, LPCWSTR text);
  void SetPaneAreaKind(UINT paneId, int kind);
  void SetPaneTextColor(UINT paneId, bool enabled, COLORREF color);
  void SetPaneBkColor(UINT paneId, COLORREF color);
  // Adds a child window to fill the pane; false for a window that is not a child of the bar,
  // a pane id the bar does not show, or a pane that holds a control already.
  bool AddPaneControl(HWND window, UINT paneId, bool destroyOnRemove);

  // ---- what paint rules ask of a status bar (through extpaint::QueryOf) ----
  bool PaintQueryStatusBarThemed() override { return IsThemed(); }
  int PaintQueryPaneIndexOfId(UINT id) override;
  bool PaintQueryPaneRect(int index, RECT& rc) override;
  bool PaintQueryClientRect(RECT& client) override;
  int PaintQueryPaneCount() override { return m_hWnd != nullptr ? PaneCount() : 0; }
  int PaintQueryPaneAreaKind(int index) override { return GetPaneAreaKind(index); }
  bool PaintQueryHidesDisabledPaneText() override { return (m_nOptions & OptionHideDisabledText) != 0; }

  // The bar frame (a dock-surface request of kind 1) over the window rectangle at the origin.
  void PaintBarFrame(CDC& dc);
  void OnNcPaintThemed();
  // WM_PRINT or WM_PRINTCLIENT; the children get the same message.
  LRESULT OnPrint(UINT message, HDC hDC, LPARAM flags);
  int OnCreateBar(LPCREATESTRUCT cs);
  LRESULT OnNcHitTestBar(POINT screen);
  void OnMouseMoveBar(POINT client);
  void OnContextMenuBar(POINT screen);
  // Whether the parent is not maximised and its WM_GETMINMAXINFO allows sizing.
  bool ParentAllowsSizing() const;
  _ED_& EnsurePaneData(UINT paneId);
  // The entry of a pane id, null when it has none.
  const _ED_* FindPaneData(UINT paneId) const;
  const _ED_* PaneDataAt(int index) const;
  // The pane's item rectangle with the last-pane rule applied (client coordinates).
  CRect GetPaneRect(int index) const;
  bool IsThemed() const { return (m_nOptions & OptionThemed) != 0; }
  // The size-grip square of the client area, empty when the parent cannot be resized now.
  CRect CalcSizeGripRect(int cx, int cy) const;
};
