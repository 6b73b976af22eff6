// A dockable bar that hosts one child window (the bar's first child) instead of buttons: it
// sizes itself from the child plus its margins, keeps the child at the top-left of its client
// area (never resizing it) and paints only a background.
#pragma once

#include "toolkit/bars/tool_control_bar.h"

class CExtPanelControlBar : public CExtToolControlBar {
  DECLARE_DYNCREATE(CExtPanelControlBar)

 public:
  // Layout kinds of GetPanelSize.
  enum : int { PanelFloating = 0, PanelDockedH = 1, PanelDockedV = 2 };

  CExtPanelControlBar();
  ~CExtPanelControlBar() override = default;

  // ---- new virtual operations, in slot order ----
  // The child's size plus the margins; the kind does not change it.
  virtual void CalcPanelSize(SIZE& size, int kind);
  virtual RECT GetMargins() const { return RECT{m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom}; }
  virtual CSize GetPanelSize(int kind);
  // Moves the first child to the margins' corner when it is elsewhere.
  virtual void RepositionChild(bool repaint);
  // The first child window's size, (0, 0) without one.
  virtual CSize GetChildSize() const;

  // ---- overrides ----
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  // The bar's size in a dock state chosen by the LM_ mode (a docked bar's orientation by
  // LM_HORZ when the mode names no dock side); remembered as that state's size.
  CSize CalcLayout(DWORD mode, int length) override;
  int GetMinimumWidth() const override;
  int GetMinimumHeight() const override;
  CSize GetMinimumSize() const override;
  CSize GetDefaultMinimumSize() const override;
  LRESULT HelpHitTestAt(CPoint /*client*/) override { return -1; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nMarginLeft = 5;
  int m_nMarginTop = 5;
  int m_nMarginRight = 5;
  int m_nMarginBottom = 5;

  void PaintPanel();
  // The width (or height) the gripper strip takes across the bar; 0 without one.
  int GripperStripThickness(bool& acrossTop);
};
