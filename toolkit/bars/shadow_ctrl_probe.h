// Looks into the layered shadow window for checks the screen cannot make (a plain X server does
// not compose layered windows): the image the window shows, the popup it belongs to, and the
// built-in templates it is drawn from.
#pragma once

#include "toolkit/bars/shadow_ctrl.h"

struct ShadowCtrlProbe {
  // The rendered image, a 32-bit DIB section with per-pixel alpha; empty while none is rendered.
  static CBitmap& Rendered(CExtShadowCtrl& ctrl) { return ctrl.m_bmpRendered; }
  // The popup the shadow was created for; null once the window is gone.
  static HWND Owner(const CExtShadowCtrl& ctrl) { return ctrl.m_hWndOwner; }
  // A depth's template extent and nine-grid margin, and the template file itself.
  static bool TemplateMetrics(int depth, int* extent, int* margin) {
    return CExtShadowCtrl::TemplateMetrics(depth, extent, margin);
  }
  static bool TemplateData(int depth, const BYTE** data, UINT* size) {
    return CExtShadowCtrl::TemplateData(depth, data, size);
  }
};
