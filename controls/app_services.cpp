/*
 * Keeps one process-wide pointer to the registered services object and answers the controls'
 * queries through it, with a fallback while it is null.
 */
#include "controls/app_services.h"

namespace {

AppServices* g_services = nullptr;

}  // namespace

AppServices::AppServices() = default;

AppServices::~AppServices() {
  // Destroying an object that is not the registered one leaves the registration alone.
  if (g_services == this) g_services = nullptr;
}

AppServices* GetAppServices() { return g_services; }

void RegisterAppServices(AppServices* services) { g_services = services; }

bool AppUsesBVTheme() { return g_services && g_services->m_useBVTheme != 0; }

HBRUSH ThemedDialogCtlBrush(CDC* dc, HBRUSH standard) {
  if (!AppUsesBVTheme() || dc == nullptr) return standard;
  dc->SetBkMode(TRANSPARENT);
  // The brush object still owns this handle, so the caller must not delete it.
  return static_cast<HBRUSH>(g_services->m_dialogBrush.GetSafeHandle());
}

bool AppUsesHiLo() { return g_services && g_services->m_useHiLo != 0; }

CThemeHelperST* AppThemeHelper() { return g_services ? &g_services->m_themeHelper : nullptr; }

CFontContainer* AppFonts() {
  // A registered application whose m_fonts is still null also gets the fallback cache.
  if (g_services && g_services->m_fonts) return g_services->m_fonts;
  // Deliberately never destroyed: labels may still paint while static objects go away.
  static CFontContainer* own = new CFontContainer;
  return own;
}

COLORREF AppDialogBackground() {
  return AppUsesBVTheme() ? kThemedDialogColor : ::GetSysColor(COLOR_BTNFACE);
}
