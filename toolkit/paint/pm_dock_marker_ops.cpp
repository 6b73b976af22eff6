// The paint manager's dock-marker operations: making marker objects and marker sets, insets,
// alpha, the classic-style test, the hot outline of marker windows, and the themes' tints.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_dock_marker.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint;

namespace {

// Family 2 and 3 managers draw the plated look.
bool IsPlatedFamily(int family) { return family == 2 || family == 3; }

// The 2008 look of the Studio 2008 and 2010 themes on a screen that shows it.
bool ShowsRichMarkers(const CExtPaintManager& pm) {
  // All three tests must hold: at 16 bits per pixel or with a monochrome face, the alpha and tint
  // methods that ask here fall back to the plain look.
  return g_PaintManagerHolder.HasOs(OsNT5OrLater) && CExtPaintManager::ScreenBitsPerPixel() >= 24 &&
         !pm.IsMonochromeFace();
}

void ShiftPicture(CExtBitmap& picture, COLORREF key, double hue, double lightness, double saturation) {
  picture.ShiftHsl(key, 0, hue, lightness, saturation, nullptr);
}

}  // namespace

// Styles 2, 3 and 5 name their class outright; for any other style the manager's m_dockMarkerStyle
// decides, and a family outside 1 to 3 throws. The marker comes back without a kind, so it is
// empty until its Create runs, and the caller must delete it.
CExtPaintManager::DockMarkerBase* CExtPaintManager::CreateDockMarker(int style) {
  switch (style) {
    case 2: return new DockMarker2008XP(this, style);
    case 3: return new DockMarker2008Vista(this, style);
    case 5: return new DockMarker2010(this, style);
    default: break;
  }
  if (m_dockMarkerStyle == 1) return new DockMarkerBase(this, style);
  if (IsPlatedFamily(m_dockMarkerStyle)) return new DockMarkerBeta2(this, style);
  AfxThrowNotSupportedException();
}

// The old set goes first, so when Create fails markers is left empty and does not hold the
// previous windows. With a null markers nothing is hidden.
bool CExtPaintManager::BuildDockMarkerSet(HWND target, int kind, const RECT& area, CObArray* markers, int style,
                                          CObject* follow) {
  if (markers != nullptr) {
    // The hook needs the array while it still lists the windows; RemoveAll then only drops the
    // pointers and deletes no object.
    if (g_pfnHideDockMarkerWindows != nullptr) g_pfnHideDockMarkerWindows(markers, true);
    markers->RemoveAll();
  }
  // This marker dies on return, so its windows must be created within this call.
  DockMarkerBase marker(this, style);
  if (!marker.Create(false, kind, area)) return false;
  return marker.CreateMarkerWindows(target, markers, follow);
}

RECT CExtPaintManager::MeasureDockMarkerInsets() {
  return IsPlatedFamily(m_dockMarkerStyle) ? RECT{5, 5, 5, 5} : RECT{};
}

BYTE CExtPaintManager::GetDockMarkerAlpha(bool /*hot*/, CObject* /*marker*/, int /*value*/) { return 255; }

BYTE CExtPaintManagerStudio2008::GetDockMarkerAlpha(bool hot, CObject* /*marker*/, int /*value*/) {
  // The condition groups as (rich and not hot), so 144, about 56 percent opaque, goes to rich
  // markers that are not hot.
  return ShowsRichMarkers(*this) && !hot ? 144 : 255;
}

BYTE CExtPaintManagerStudio2010::GetDockMarkerAlpha(bool hot, CObject* /*marker*/, int /*value*/) {
  return ShowsRichMarkers(*this) && !hot ? 144 : 255;
}

bool CExtPaintManager::IsDockMarkerStyle1(int /*kind*/) { return m_dockMarkerStyle == 1; }

bool CExtPaintManagerStudio2008::IsDockMarkerStyle1(int kind) {
  // More than 23 bits is the same limit as the 24 of ShowsRichMarkers; the two tests must change
  // together, or the tint and the style answer would disagree.
  if (g_PaintManagerHolder.HasOs(OsNT5OrLater) && ScreenBitsPerPixel() > 23 && !IsMonochromeFace()) return false;
  return CExtPaintManagerStudio2005::IsDockMarkerStyle1(kind);
}

// ---- Hot outline of marker windows ----

void CExtPaintManager::DrawDockMarkerHighlight(CDC& dc, const RECT& client, int kind, bool hot, CObject* marker,
                                               int /*value*/) {
  if (!IsPlatedFamily(m_dockMarkerStyle) || !IsSourceKindOf(marker, "CExtDynDockMarkerWnd")) return;
  const COLORREF color = dc.GetNearestColor(RGB(0, 96, 196));
  const int l = client.left, t = client.top, r = client.right, b = client.bottom;
  auto line = [&](int x, int y, int cx, int cy) { dc.FillSolidRect(l + x, t + y, cx, cy, color); };
  const int w = r - l, h = b - t;
  if (kind >= DockMarkerTop && kind <= DockMarkerRight) {
    // Compass arms are outlined by their centre.
    if (!hot || !QueryOf(marker).PaintQueryDockMarkerEdge()) return;
    // Three sides; the side facing the frame's interior stays open.
    if (kind != DockMarkerBottom) line(0, 0, w, 1);
    // A top marker skips this line and keeps its lower side open; for the other three it covers
    // the last row, y 39 when h is 40.
    if (kind != DockMarkerTop) line(0, h - 1, w, 1);
    if (kind != DockMarkerRight) line(0, 0, 1, h);
    if (kind != DockMarkerLeft) line(w - 1, 0, 1, h);
    return;
  }
  if (kind != DockMarkerCentre) return;
  // The centre outlines the arm of its compass that is hovered.
  switch (QueryOf(marker).PaintQueryDockMarkerHotArm()) {
    // The coordinates are fixed for a centre of 88 by 88 pixels and do not follow the client size.
    // An arm spans 29 to 57, and its side lines stop short of the middle: at 22 here, from 64 on
    // for the bottom and right arms.
    case DockMarkerTop: line(29, 0, 29, 1); line(29, 0, 1, 23); line(57, 0, 1, 23); break;
    case DockMarkerBottom: line(29, 87, 29, 1); line(29, 64, 1, 24); line(57, 64, 1, 24); break;
    case DockMarkerLeft: line(0, 29, 23, 1); line(0, 57, 23, 1); line(0, 29, 1, 29); break;
    case DockMarkerRight: line(64, 29, 24, 1); line(64, 57, 24, 1); line(87, 29, 1, 29); break;
    default: break;
  }
}

// ---- Tints ----

void CExtPaintManager::TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey, CExtBitmap& hot,
                                             COLORREF hotKey) {
  if (!IsDockMarkerStyle1(kind) || kind == DockMarkerCentre) return;
  if (ScreenBitsPerPixel() > 8) {
    ShiftPicture(hot, hotKey, 0.0, 0.35, 0.0);
  } else {
    // With 256 colours or fewer both pictures lose saturation, so the hot one stands out by
    // lightness alone: 0.3 up against 0.15 down.
    ShiftPicture(hot, hotKey, 0.0, 0.3, -1.0);
    ShiftPicture(normal, normalKey, 0.0, -0.15, -1.0);
  }
}

void CExtPaintManagerOffice2003::TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey,
                                                       CExtBitmap& hot, COLORREF hotKey) {
  if (IsMonochromeFace() || !IsDockMarkerStyle1(kind) || GetSystemThemeKind() == 0 || ScreenBitsPerPixel() <= 8) {
    CExtPaintManagerXP::TintDockMarkerBitmaps(kind, normal, normalKey, hot, hotKey);
    return;
  }
  if (kind == DockMarkerCentre) return;
  // The hot picture is lightened before the switch, so theme kinds 2 and 3 shift it a second time,
  // while other kinds leave the normal picture as it came.
  ShiftPicture(hot, hotKey, 0.0, 0.35, 0.0);
  switch (GetSystemThemeKind()) {
    case 2:
      ShiftPicture(normal, normalKey, 0.6, 0.0, -0.45);
      ShiftPicture(hot, hotKey, 0.6, 0.0, -0.45);
      break;
    case 3:
      ShiftPicture(normal, normalKey, 0.0, 0.0, -0.85);
      ShiftPicture(hot, hotKey, 0.0, 0.0, -0.85);
      break;
    default: break;
  }
}

void CExtPaintManagerStudio2008::TintDockMarkerBitmaps(int kind, CExtBitmap& normal, COLORREF normalKey,
                                                       CExtBitmap& hot, COLORREF hotKey) {
  if (ShowsRichMarkers(*this)) return;
  CExtPaintManagerStudio2005::TintDockMarkerBitmaps(kind, normal, normalKey, hot, hotKey);
}
