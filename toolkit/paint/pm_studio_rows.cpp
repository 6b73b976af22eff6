// The Studio themes' rows of the shared drawing operations: dock-marker style, bar captions
// by dock-marker style, tool-bar dividers, and the menu-item hooks of the XP item drawing.
#include "toolkit/bars/memory_dc.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_caption_text.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint;

namespace {

// A hot background picture stretched over the item with 3-pixel borders.
bool DrawHotPicture(CDC& dc, const CExtBitmap& picture, const RECT& item) {
  if (picture.IsBlank() || item.right <= item.left || item.bottom <= item.top) return false;
  return picture.AlphaDrawSkinWhole(dc.GetSafeHdc(), item, RECT{3, 3, 3, 3}, 2, true, true, 255);
}

}  // namespace

// ---- Dock-marker style ----

int CExtPaintManagerStudio2005::GetDockMarkerStyleCode() { return IsMonochromeFace() ? 0 : 1; }

int CExtPaintManagerStudio2008::GetDockMarkerStyleCode() {
  if (g_PaintManagerHolder.HasOs(OsNT5OrLater) && ScreenBitsPerPixel() > 23 && !IsMonochromeFace()) return 4;
  return CExtPaintManagerStudio2005::GetDockMarkerStyleCode();
}

// ---- Bar captions and dividers ----

void CExtPaintManagerStudio2005::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  if (!request.m_resizable && !request.m_floating) {  // grippers
    CExtPaintManagerOffice2003::DrawBarCaption(dc, request);
    return;
  }
  // Family 1 draws the classic caption, families 2 and 3 that of the dock-marker look; no
  // caption belongs to any other family.
  if (m_dockMarkerStyle == 1) {
    CExtPaintManager::DrawBarCaption(dc, request);
    return;
  }
  if (m_dockMarkerStyle != 2 && m_dockMarkerStyle != 3) AfxThrowNotSupportedException();
  CObject* window = request.m_window;
  const LPARAM value = request.m_lParam;
  const RECT& r = request.m_rect;
  if (request.m_customColors)
    FillColor(dc, r, request.m_clrBack);
  else if (ScreenBitsPerPixel() <= 8)
    FillColor(dc, r, LookupColor(request.m_active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION, window, value));
  else if (request.m_active)
    FillTwoColorGradient(dc, r, LookupColor(4002, window, value), LookupColor(4001, window, value),
                         !request.m_vertical, 256);
  else
    FillColor(dc, r, LookupColor(4000, window, value));
  request.m_inactiveMark = true;
  request.m_noFill = true;
  if (IsThemedDrawingOn())
    CExtPaintManagerXP::DrawBarCaption(dc, request);
  else
    CExtPaintManager::DrawBarCaption(dc, request);
}

void CExtPaintManagerStudio2005::DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill,
                                                 CObject* source, LPARAM value) {
  if (!IsSourceKindOf(source, "CExtToolControlBar") || ScreenBitsPerPixel() <= 8) {
    CExtPaintManagerOffice2003::DrawDividerLine(dc, rc, vertical, noFill, source, value);
    return;
  }
  if (!noFill) FillColor(dc, rc, LookupColor(1000, source, value));
  const COLORREF face = LookupColor(COLOR_BTNFACE, source, value), shadow = LookupColor(COLOR_BTNSHADOW, source, value);
  auto mix = [](int f, int s) { return (f * 144 + s * 111) / 255; };
  const COLORREF line = RGB(mix(GetRValue(face), GetRValue(shadow)), mix(GetGValue(face), GetGValue(shadow)),
                            mix(GetBValue(face), GetBValue(shadow)));
  if (vertical) {
    const int x = rc.left + (rc.right - rc.left) / 2;
    FillColor(dc, RECT{x, rc.top + 1, x + 1, rc.bottom - 1}, line);
  } else {
    const int y = rc.top + (rc.bottom - rc.top) / 2;
    FillColor(dc, RECT{rc.left + 1, y, rc.right - 3, y + 1}, line);
  }
}

// ---- Menu-item hooks ----

void CExtPaintManagerStudio2008::DrawPopupItemGutterExtra(CDC& dc, MenuItemPaintRequest& request,
                                                          const RECT& gutter, const RECT&) {
  if (request.m_noBackground || IsMonochromeFace()) return;
  FillColor(dc, RECT{gutter.right - 1, gutter.top, gutter.right, gutter.bottom},
            LookupColor(5000, request.m_source, request.m_lParam));
  FillColor(dc, RECT{gutter.right, gutter.top, gutter.right + 1, gutter.bottom},
            LookupColor(5001, request.m_source, request.m_lParam));
}

bool CExtPaintManagerStudio2008::DrawPopupItemHotBitmap(CDC& dc, MenuItemPaintRequest& request, const RECT& item) {
  if (!request.m_selected || IsMonochromeFace()) return false;
  int which = HotDefault;
  if (g_PaintManagerHolder.HasOs(OsNT6OrLater)) {
    which = HotVista;
  } else {
    switch (GetSystemThemeKind()) {
      case 1: which = HotBlue; break;
      case 2: which = HotOlive; break;
      case 4: which = HotRoyale; break;
      case 3:
      case 5:
      case 6: which = HotSilver; break;
      default: break;
    }
  }
  // Without the picture the XP highlight shows instead of nothing.
  return DrawHotPicture(dc, m_bmpMenuItemHot[which], item);
}

bool CExtPaintManagerStudio2010::DrawPopupItemHotBitmap(CDC& dc, MenuItemPaintRequest& request, const RECT& item) {
  if (!request.m_selected || IsMonochromeFace()) return false;
  return DrawHotPicture(dc, m_bmpButtonFace, item);
}

// ---- Caption buttons ----

void CExtPaintManagerStudio2005::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  // A floating resizable bar's buttons keep the classic look, but for the options button of a
  // fixed-mode bar.
  if (!IsMonochromeFace() && request.m_floating && request.m_resizableBarLook) {
    const bool fixedOptions = IsSourceKindOf(request.m_source, "CExtBarNcAreaButtonMenu") &&
                              QueryOf(QueryOf(request.m_source).PaintQueryOwnerBar()).PaintQueryFixedMode();
    if (!fixedOptions) {
      CExtPaintManager::DrawBarNcButton(dc, request);
      return;
    }
  }
  CExtPaintManagerXP::DrawBarNcButton(dc, request);
}

// ---- Docking frames ----

void CExtPaintManagerStudio2005::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawDockingFrame(dc, request);
    return;
  }
  if (!request.m_floating || !request.m_resizable || IsSourceKindOf(request.m_window, "CExtToolControlBar")) {
    CExtPaintManagerOffice2003::DrawDockingFrame(dc, request);
    return;
  }
  // A floating resizable bar: two raised rings around the client area.
  CObject* window = request.m_window;
  const LPARAM value = request.m_lParam;
  RECT r = request.m_rect;
  dc.ExcludeClipRect(&request.m_clientRect);
  FillColor(dc, r, LookupColor(1000, window, value));
  Frame3d(dc, r, LookupColor(1000, window, value), LookupColor(COLOR_3DDKSHADOW, window, value));
  ::InflateRect(&r, -1, -1);
  Frame3d(dc, r, LookupColor(COLOR_WINDOW, window, value), LookupColor(COLOR_BTNSHADOW, window, value));
  dc.IntersectClipRect(&request.m_rect);
}

void CExtPaintManagerStudio2010::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& request) {
  if (IsMonochromeFace()) {
    CExtPaintManagerStudio2005::DrawDockingFrame(dc, request);
    return;
  }
  // Docked tool bars show no frame; every other frame is one flat colour around the client.
  if (IsSourceKindOf(request.m_window, "CExtToolControlBar") && !request.m_floating) return;
  // Off screen, starting from the target's pixels: the client area comes back as it was, and the
  // caller's clip region stays as it is.
  CExtMemoryDC surface(&dc, &request.m_rect, CExtMemoryDC::ToMemory | CExtMemoryDC::CopyTarget);
  CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : dc;
  target.ExcludeClipRect(&request.m_clientRect);
  FillColor(target, request.m_rect, m_clrDockingFrame);
}

// ---- Studio 2010 captions ----

void CExtPaintManagerStudio2010::DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) {
  if (!request.m_resizable && !request.m_floating) {  // grippers: Office 2003's dots
    CExtPaintManagerOffice2003::DrawBarCaption(dc, request);
    return;
  }
  // A floating mini frame draws its own caption.
  if (!IsSourceKindOf(request.m_window, "CExtControlBar")) return;
  const RECT& r = request.m_rect;
  const int strip = request.m_active ? 0 : 1;
  COLORREF text = request.m_active ? RGB(27, 41, 62) : RGB(255, 255, 255);
  if (request.m_customColors) {
    FillColor(dc, r, request.m_clrBack);
    text = request.m_clrText;
  } else if (request.m_vertical) {
    FillColor(dc, r, m_clrCaptionStrip[strip][2]);
  } else if (!m_bmpCaption[strip].IsBlank()) {
    const int half = m_bmpCaption[strip].GetPixelSize().cy / 2 + 1;
    m_bmpCaption[strip].AlphaDrawSkinWhole(dc.GetSafeHdc(), r, RECT{2, half, 2, 0}, 2, true, true, 255);
  }
  DrawCaptionText(dc, request, text, request.m_resizable ? m_FontSecondCaption : m_FontSecondBoldCaption);
}
