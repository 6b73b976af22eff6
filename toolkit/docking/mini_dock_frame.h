// The floating frame of the toolkit's control bars.
#pragma once

#include "framework/afxwin.h"

class CExtMiniDockFrameWnd : public CMiniDockFrameWnd {
  DECLARE_DYNCREATE(CExtMiniDockFrameWnd)
};
