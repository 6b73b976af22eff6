/*
 * Decides when the native theme draws with visual styles, through a system-wide test and a
 * stricter one that also needs themed controls, and picks the animation parameters for an object.
 */
#include "toolkit/paint/pm_native.h"

#include "toolkit/paint/paint_source.h"

IMPLEMENT_SERIAL(CExtPaintManagerNativeXP, CExtPaintManager, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerNativeXP::CExtPaintManagerNativeXP() = default;
CExtPaintManagerNativeXP::~CExtPaintManagerNativeXP() = default;

bool CExtPaintManagerNativeXP::IsThemedDrawingOn() {
  return IsSystemThemeDrawing();
}

bool CExtPaintManagerNativeXP::StylesActive() {
  return IsThemedDrawingOn() && g_PaintManagerHolder.IsControlsThemed(true);
}

const CExtAnimationParameters* CExtPaintManagerNativeXP::LookupAnimationParameters(int, CObject* object,
                                                                                  CExtAnimationClient*, LPARAM) {
  auto& h = g_PaintManagerHolder;
  // A null object or one failed test gives the none set, so the result is never a null pointer.
  if (object != nullptr && h.HasOs(extpaint::OsNT5OrLater) && h.IsCompositionEnabled() &&
      (extpaint::IsSourceKindOf(object, "CExtButton") || extpaint::IsSourceKindOf(object, "CExtSpinWnd")))
    return &g_AnimationParameters7x40;
  return &g_AnimationParametersNone;
}
