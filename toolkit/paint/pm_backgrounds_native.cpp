// The native theme's window backgrounds and docking frames: a fixed bar docked in a dock bar
// shows the dock bar's rebar band through its frame and behind the windows on it; a floating
// frame draws the visual style's small-caption window frame; everything else is the face colour.
#include <vssym32.h>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_background_owner.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"

using namespace extpaint;
using namespace extpaint::native;

namespace {

// The dock bar of a fixed bar docked in it, whose rebar band shows behind the bar; else null.
HWND RebarDockBarOf(CObject* bar) {
  if (!IsSourceKindOf(bar, "CExtControlBar")) return nullptr;
  auto& q = QueryOf(bar);
  CWnd* dockBar = q.PaintQueryDockBar();
  if (!q.PaintQueryFixedMode() || q.PaintQueryFloating() || dockBar == nullptr || !::IsWindow(dockBar->GetSafeHwnd()))
    return nullptr;
  return dockBar->GetSafeHwnd();
}


}  // namespace

bool CExtPaintManagerNativeXP::DrawWindowBackground(bool clientArea, CDC& dc, CObject* window, LPARAM value) {
  if (!StylesActive()) return CExtPaintManager::DrawWindowBackground(clientArea, dc, window, value);
  if (DrawInheritedBackground(clientArea, dc, window, value)) return true;
  if (!WantsInheritedBackground(window, value)) return false;
  CWnd* wnd = WindowOf(window);
  if (wnd == nullptr) return false;
  // A floating tool bar ends the walk as a plain owner: only a docked fixed bar shows a band.
  const BackgroundOwner owner = FindBackgroundOwner(wnd);
  if (owner.kind == BackgroundOwner::Kind::None) return false;
  const RECT area = ClientRectIn(owner.hwnd, wnd->m_hWnd, clientArea);
  if (!IsVisibleIn(dc, area)) return true;
  CWnd* ownerWindow = PermanentWindowOf(owner.hwnd);
  if (IsSourceKindOf(ownerWindow, "CExtToolControlBar")) {
    if (HWND dockBar = RebarDockBarOf(ownerWindow)) {
      StyleScope style(dockBar, L"REBAR");
      if (style.open() && style.Draw(dc, 0, 0, WindowRectIn(dockBar, wnd->m_hWnd, clientArea))) return true;
    }
  }
  FillColor(dc, area, SysColor(COLOR_BTNFACE));
  return true;
}

void CExtPaintManagerNativeXP::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  CWnd* window = request.m_window;
  const bool toolBar = IsSourceKindOf(window, "CExtToolControlBar");
  if (toolBar && !request.m_floating && (QueryOf(window).PaintQueryBarFlags() & 8) != 0) return;
  if (!StylesActive()) {
    CExtPaintManager::DrawDockingFrame(dc, request);
    return;
  }
  const RECT& r = request.m_rect;
  const RECT& client = request.m_clientRect;
  if (IsEmptyRect(r)) return;
  dc.ExcludeClipRect(&client);
  FillColor(dc, r, SysColor(COLOR_BTNFACE));
  HWND barWindow = ThemedWindowOf(window);
  if (request.m_floating) {
    StyleScope style(barWindow, L"WINDOW");
    if (style.open()) {
      const int state = request.m_active ? 1 : 2;
      const struct {
        int part;
        RECT band;
      } bands[] = {{WP_SMALLFRAMELEFT, RECT{r.left, client.top, client.left, client.bottom}},
                   {WP_SMALLFRAMERIGHT, RECT{client.right, client.top, r.right, client.bottom}},
                   {WP_SMALLCAPTION, RECT{r.left, r.top, r.right, client.top}},
                   {WP_SMALLFRAMEBOTTOM, RECT{r.left, client.bottom, r.right, r.bottom}}};
      for (const auto& b : bands)
        if (!IsEmptyRect(b.band)) style.Draw(dc, b.part, state, b.band);
    }
  } else if (!request.m_resizable && barWindow != nullptr) {
    if (HWND dockBar = RebarDockBarOf(window)) {
      // The dock bar's band at its place behind the bar's window, kept inside the bar's client
      // insets and edged like a rebar band.
      StyleScope style(dockBar, L"REBAR");
      if (style.open()) {
        RECT band = WindowRectIn(dockBar, barWindow, false);
        AdjustBarClientRect(window, band);
        style.Draw(dc, 0, 0, band);
        COLORREF edgeShadow = 0;
        if (style.Color(RP_BAND, 0, TMT_EDGESHADOWCOLOR, edgeShadow))
          dc.Draw3dRect(&r, SysColor(COLOR_BTNHIGHLIGHT), edgeShadow);
      }
    }
  }
  dc.IntersectClipRect(&r);
}
