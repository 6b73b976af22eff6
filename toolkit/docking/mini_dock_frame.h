// The floating frame of the toolkit's control bars. It holds the framework's floating dock bar
// (id 0xE81F) with one bar or a container of bars, and tells which toolkit bar it stands for.
#pragma once

#include "framework/afxwin.h"

class CExtControlBar;

class CExtMiniDockFrameWnd : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CExtMiniDockFrameWnd)

 public:
  // The first bar of the floating dock bar when it is a toolkit bar; unless outerOnly, the single
  // resizable bar inside a container is preferred.
  CExtControlBar* FindControlBar(bool outerOnly);
  // The one visible toolkit bar of the floating dock bar (looking into containers); null when
  // there is none or more than one.
  virtual CExtControlBar* FindSingleVisibleBar();
  // The docked resizable bar of this frame when it is alone in it, else null.
  virtual CExtControlBar* FindSingleResizableBar();
  // The caption of FindSingleResizableBar; false without one or with an empty text.
  virtual bool GetCaptionText(CString& text);
};
