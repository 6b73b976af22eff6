// Cells of dock markers: the drop highlight shaded over the face (whole, and a body with a tab
// on top) and the marker pictures of the theme's marker style laid out as an edge group and as
// a compass, each clipped to its region. The pictures come from the test skin module, loaded
// while the cells draw. Themes that drag with outlines show the classic style.
#include <vector>

#include "gallery_cells.h"
#include "skin_module.h"
#include "toolkit/paint/pm_dock_marker.h"
#include "toolkit/paint/pm_dock_marker_probe.h"

namespace gallery {
namespace {

using Marker = CExtPaintManager::DockMarkerBase;

// The face, shaded by the theme as the highlight window shades a captured screen.
template <bool Tabbed>
void Highlight(CDC& dc, const RECT& rc) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  const COLORREF face = g_PaintManagerHolder->LookupColor(COLOR_BTNFACE, nullptr, 0);
  std::vector<DWORD> pixels(static_cast<size_t>(w) * h,
                            RGB(GetBValue(face), GetGValue(face), GetRValue(face)));  // BGR order
  const RECT body{0, Tabbed ? 12 : 0, w, h}, tab{8, 0, 40, 12};
  g_PaintManagerHolder->ShadeDockHighlightPixels(pixels.data(), w, h, Tabbed, true, body, tab, kColorNone, kColorNone,
                                                 2);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;  // bottom-up, as the shading reads it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (Tabbed) dc.FillSolidRect(&rc, face);
  ::SetDIBitsToDevice(dc.GetSafeHdc(), rc.left, rc.top, w, h, 0, 0, 0, h, pixels.data(), &info, DIB_RGB_COLORS);
}

void DrawPictures(CDC& dc, Marker& marker) {
  for (INT_PTR i = 0; i < DockMarkerBaseProbe::SubMarkerCount(marker); ++i)
    DrawPictures(dc, *DockMarkerBaseProbe::SubMarker(marker, i));
  const CExtBitmapCache& normal = DockMarkerBaseProbe::Normal(marker);
  const CExtBitmapCache& background = DockMarkerBaseProbe::Background(marker);
  const RECT& rc = DockMarkerBaseProbe::Rect(marker);
  if (normal.IsBlank()) return;
  const int saved = dc.SaveDC();
  HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
  ::CombineRgn(clip, DockMarkerBaseProbe::Region(marker), nullptr, RGN_COPY);
  ::OffsetRgn(clip, rc.left, rc.top);
  ::ExtSelectClipRgn(dc.GetSafeHdc(), clip, RGN_AND);
  ::DeleteObject(clip);
  const HDC hdc = dc.GetSafeHdc();
  if (!background.IsBlank()) background.AlphaDrawWhole(hdc, rc, 255);
  const CSize size = normal.GetPixelSize();
  const POINT at = DockMarkerBaseProbe::Picture(marker);
  normal.AlphaDrawAt(hdc, rc.left + at.x, rc.top + at.y, size.cx, size.cy, 255);
  dc.RestoreDC(saved);
}

// The theme's marker style, or the classic one where it drags with outlines.
template <int Kind>
void Markers(CDC& dc, const RECT& rc) {
  skintest::SkinModule pictures;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  const int style = pm->GetDockMarkerStyleCode();
  Marker marker(pm, style > 0 ? style : 1);
  if (!marker.Create(false, Kind, rc)) return;
  DrawPictures(dc, marker);
}

const CellRegistrar kCells[] = {
    CellRegistrar({L"Dock markers", L"drop highlight", 64, 40, &Highlight<false>}),
    CellRegistrar({L"Dock markers", L"drop highlight, tab on top", 64, 48, &Highlight<true>}),
    CellRegistrar({L"Dock markers", L"frame edges", 160, 120, &Markers<DockMarkerEdgeGroup>}),
    CellRegistrar({L"Dock markers", L"compass", 150, 150, &Markers<DockMarkerCompass>}),
};

}  // namespace
}  // namespace gallery
