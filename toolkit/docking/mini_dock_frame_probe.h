// Drives the floating frame's border resize step by step (a loop of its own otherwise takes the
// mouse), tells whether one runs, holds its layout, and shows its caption tool-tip control.
#pragma once

#include "toolkit/docking/mini_dock_frame.h"

struct CExtMiniDockFrameWndProbe {
  static void TrackResize(CExtMiniDockFrameWnd* frame, UINT hitTest, POINT screen) {
    frame->TrackResize(hitTest, screen);
  }
  static void ResizeStep(CExtMiniDockFrameWnd* frame, POINT screen) { frame->ResizeStep(screen); }
  static void EndResize(CExtMiniDockFrameWnd* frame) { frame->EndResize(); }
  static bool IsResizing(const CExtMiniDockFrameWnd* frame) { return frame->IsResizing(); }
  // While held, the frame's own layout does nothing.
  static void HoldLayout(CExtMiniDockFrameWnd* frame, bool hold) { frame->m_bNoLayout = hold ? 1 : 0; }
  static CToolTipCtrl& ToolTip(CExtMiniDockFrameWnd* frame) { return frame->m_wndToolTip; }
};
