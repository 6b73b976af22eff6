// The size gripper of a resizable window: a small triangular child in the bottom-right corner
// of its owner's client area (bottom-left for a right-to-left owner) that answers the sizing
// border's hit code, so dragging it resizes the owner through the system's own sizing loop.
#pragma once

#include "framework/afxwin.h"

class CExtPaintManager;

class CExtWSGripper : public CWnd {
 public:
  CExtWSGripper() = default;

  // ---- Added operations, in slot order ----
  virtual CExtPaintManager* PaintManager();
  virtual void PaintGripper(CDC* dc);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
