// Drives the floating frame's border resize step by step (a loop of its own otherwise takes the
// mouse), tells whether one runs, holds its layout, and shows its caption tool-tip control and
// close rectangle.
#pragma once

#include "toolkit/docking/mini_dock_frame.h"

struct CExtMiniDockFrameWndProbe {
  static void TrackResize(CExtMiniDockFrameWnd* frame, UINT hitTest, POINT screen) {
    frame->TrackResize(hitTest, screen);
  }
  static void ResizeStep(CExtMiniDockFrameWnd* frame, POINT screen) { frame->ResizeStep(screen); }
  static void EndResize(CExtMiniDockFrameWnd* frame) { frame->EndResize(); }
  static bool IsResizing(const CExtMiniDockFrameWnd* frame) { return frame->IsResizing(); }
  // As a press on a border does before the first step: the border dragged and the start frame.
  static void BeginResize(CExtMiniDockFrameWnd* frame, UINT hitTest, const RECT& start) {
    frame->m_nResizeHitTest = static_cast<int>(hitTest);
    frame->m_rcResizeStart = start;
  }
  // The frame's own close rectangle (window coordinates) and whether the mouse is over it.
  static CRect CloseButton(const CExtMiniDockFrameWnd* frame) { return frame->m_rcCloseButton; }
  static bool CloseHover(const CExtMiniDockFrameWnd* frame) { return frame->m_bCloseHover != 0; }
  // While held, the frame's own layout does nothing.
  static void HoldLayout(CExtMiniDockFrameWnd* frame, bool hold) { frame->m_bNoLayout = hold ? 1 : 0; }
  static CToolTipCtrl& ToolTip(CExtMiniDockFrameWnd* frame) { return frame->m_wndToolTip; }
};
