/*
 * Fills a control's background from the first source that applies: the caller's colour, the
 * current paint manager's own painting, or a colour looked up from that manager.
 */
#include "toolkit/controls/control_background.h"

#include "toolkit/paint/paint_manager.h"

namespace extcontrols {

void PaintControlBackground(CDC& dc, const RECT& rc, CWnd* window, COLORREF color) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  if (manager == nullptr) {
    // With no manager there is no fallback colour, so kColorNone leaves the DC untouched.
    if (color != kColorNone) dc.FillSolidRect(&rc, color);
    return;
  }
  if (color != kColorNone) {
    dc.FillSolidRect(&rc, color);
    return;
  }
  if (manager->WantsInheritedBackground(window, 0)) {
    CExtPaintManager::ExcludeChildWindowsFromClip(dc.GetSafeHdc(), window ? window->GetSafeHwnd() : nullptr,
                                                  &CExtPaintManager::TransparentChildClipFilter, 0);
    if (manager->DrawWindowBackground(true, dc, window, 0)) return;
  }
  dc.FillSolidRect(&rc, manager->LookupColor(1000, window, 0));
}

}  // namespace extcontrols
