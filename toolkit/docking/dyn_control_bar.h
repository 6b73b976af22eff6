// The container bar: a control bar without caption whose only child is a nested dock bar
// (CExtDockDynBar) holding bars docked beside each other. It takes the place of the bar it was
// docked beside, is never listed in the bars menu, deletes itself with its window, and passes
// most bar questions on to the bars it holds (a container may be dragged or closed only when all
// of them may). Its smallest size is what its bars allow.
#pragma once

#include <vector>

#include "toolkit/docking/control_bar.h"

class CExtDockDynBar;

class CExtDynControlBar : public CExtControlBar {
  DECLARE_DYNCREATE(CExtDynControlBar)

 public:
  CExtDynControlBar();
  ~CExtDynControlBar() override;

  // ---- framework overrides ----
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  void DelayShow(BOOL bShow) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;

  // ---- control-bar overrides ----
  void PaintNonClientArea(CDC& dc) override;
  void PaintBarBackground(CDC& dc) override;
  bool HasCaption(bool* onTop, bool* withText) const override;
  void ShowBarOnFrame(bool show, bool delay) override;
  int GetMinimumWidth() const override;
  int GetMinimumHeight() const override;
  CSize GetDefaultMinimumSize() const override;
  void FitChildToClient(int cx, int cy, bool redraw) override;
  bool CanResizeRows() const override;
  bool CanResizeInRow() const override;
  bool CanStartDragging() const override;
  bool CanToggleDocking() const override;
  bool CanShowMenuButton() const override;
  bool CanShowCloseButton(CExtControlBar* bar) const override;
  void OnTrackingStateChanged(CExtControlBar* source, int kind, bool started, bool ended) override;
  void OnFrameNcActivate(bool active) override;
  bool AcceptsDockingWith(CExtControlBar*) const override { return false; }
  bool OnNcAreaButtonClick(CExtBarNcAreaButton* button) override;
  void OnNcAreaButtonClickDone(CExtBarNcAreaButton* button) override;
  bool OnNcAreaButtonQueryVisibility(bool& visible, CExtBarNcAreaButton* button) override;
  bool OnNcAreaButtonDraw(CDC& dc, CExtBarNcAreaButton* button) override;
  bool OnNcAreaButtonHitTest(UINT& hit, CExtBarNcAreaButton* button, POINT point) override;
  bool OnNcAreaButtonQueryCursor(HCURSOR& cursor, CExtBarNcAreaButton* button, POINT point) override;
  bool OnNcAreaButtonReposition(CExtBarNcAreaButton* button, CExtBarNcAreaButton* previous) override;
  bool OnNcAreaButtonToolHitTest(INT_PTR& hit, CExtBarNcAreaButton* button, POINT point, TOOLINFO* info) override;
  bool IsSizeLocked() const override;
  void SetSizeLocked(bool locked) override;
  int GetNcCaptionWidth() const override { return 0; }
  int GetNcCaptionHeight() const override { return 0; }
  bool FlashCaption(int, int, COLORREF, COLORREF) override { return false; }
  int GetAuxValue() const override { return 0; }
  void SetAuxValue(int) override {}

  // ---- own virtual operations, in slot order ----
  // The smallest size the held bars allow (the rows' minimum thicknesses across, the longest
  // row's minimum lengths along).
  virtual CSize GetNestedMinimumSize() const;
  // A container never hands a shown bar's extent back through its row.
  virtual bool CanRedistributeRowOnShow() const { return false; }
  virtual CExtDockDynBar* CreateInnerDockBar();

  // The nested dock bar, or null without its window.
  CExtDockDynBar* InnerDockBar() const;

 protected:
  void DoPaint(CDC* pDC) override;
  // After the framework's creation, the nested dock bar: made beside the container, then moved in.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  // The bars docked in the nested dock bar (toolkit bars only when asked).
  void CollectInnerBars(CArray<CControlBar*, CControlBar*>& bars, bool toolkitOnly) const;
  std::vector<CExtControlBar*> InnerToolkitBars() const;
  bool InFloatingFrameDirectly() const;
  // The container's fill when it lies directly in a floating frame (client or non-client).
  void FillBackground(CDC& dc, const CRect& rect, bool clientArea);
  // Answer of a permission query: false when one held toolkit bar says no.
  template <class Query>
  bool AllInnerAllow(Query query) const;
  // True as soon as one held toolkit bar answers true.
  template <class Query>
  bool AnyInnerAnswers(Query query) const;
  // Calls `hook` on every held toolkit bar, looking each up again by its window first.
  template <class Hook>
  bool ForEachInnerByHandle(CExtBarNcAreaButton*& button, Hook hook);

  // ---- fields ----
  BYTE m_nDynFlags = 0;
  CExtDockDynBar* m_pInnerDockBar = nullptr;
  int m_nDynReserved = 0;
};
