// The skins' row of push-like faces: skinned push buttons and the like from the command-button
// pictures; bar buttons, menu items, sourceless faces and palette screens keep the XP drawing.
// Before either, the skins give captions without a colour of their own the skin's colours.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_push_button_parts.h"
#include "toolkit/paint/pm_skins.h"

using namespace extpaint;
using namespace extpaint::button;
using Skin = CExtPaintManagerOffice2007_Impl;

namespace {

// The dark skins light the caption of an idle button that has no colour of its own, unless it
// sits on a light bar face: bar buttons only on a menu bar or a bar asking for light captions,
// never the MDI buttons nor a button painted behind a child window, and never popup windows or
// a menu bar itself.
bool TakesDarkFaceCaption(const Request& r) {
  if (r.m_hover || r.m_pushed || r.m_pushedDropDown || r.m_clrTextNormal != kColorNone) return false;
  CObject* source = r.m_source;
  if (source == nullptr) return true;
  if (IsSourceKindOf(source, "CExtBarButton")) {
    if (IsSourceKindOf(source, "CExtBarMdiRightButton")) return false;
    CObject* bar = QueryOf(source).PaintQueryButtonBar();
    if (bar == nullptr || QueryOf(bar).PaintQueryButtonBehindChild() == source) return false;
    return IsSourceKindOf(bar, "CExtMenuControlBar") || QueryOf(bar).PaintQueryLightCaptions();
  }
  return !IsSourceKindOf(source, "CExtPopupBaseWnd") && !IsSourceKindOf(source, "CExtMenuControlBar");
}

// A window on a tool bar that is painting one of its buttons behind a child window at this
// moment: the bar has painted the background already.
bool BarPaintsBehind(CObject* source) {
  CWnd* window = WindowOf(source);
  if (window == nullptr) return false;
  CWnd* parent = PermanentWindowOf(::GetParent(window->m_hWnd));
  return IsSourceKindOf(parent, "CExtToolControlBar") && QueryOf(parent).PaintQueryButtonBehindChild() != nullptr;
}

int CellOf(const Request& r, bool activeHalf) {
  if (!r.m_enabled) return Skin::CommandCellDisabled;
  if (!activeHalf) return Skin::CommandCellInactiveHalf;
  if (r.m_pushed || r.m_pushedDropDown) return Skin::CommandCellPressed;
  if (r.m_hover) return Skin::CommandCellHover;
  if (r.m_defaultPushButton) return Skin::CommandCellDefault;
  return Skin::CommandCellNormal;
}

}  // namespace

void Skin::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) {
  // The light skins grey a disabled caption on any face; the dark ones only on their own.
  const bool dark = m_clrDarkFaceCaption != kColorNone;
  if (!dark && r.m_clrTextDisabled == kColorNone) r.m_clrTextDisabled = RGB(141, 141, 141);
  if (IsMonochromeFace()) {
    CExtPaintManagerOffice2003::DrawCommandButton(dc, r);
    return;
  }
  // On the dark skins a plain button keeps the skin's own caption colours, disabled ones too.
  if (dark && !IsSourceKindOf(r.m_source, "CButton")) {
    if (r.m_clrTextDisabled == kColorNone) r.m_clrTextDisabled = RGB(141, 141, 141);
    if (TakesDarkFaceCaption(r)) r.m_clrTextNormal = m_clrDarkFaceCaption;
  }
  if (r.m_source == nullptr || ScreenBitsPerPixel() <= 8 || IsSourceKindOf(r.m_source, "CExtPopupMenuWnd") ||
      IsSourceKindOf(r.m_source, "CExtBarButton")) {
    CExtPaintManagerOffice2003::DrawCommandButton(dc, r);
    return;
  }
  if (IsEmptyRect(r.m_rect)) return;
  DropDisabledStates(r);
  const bool rtl = r.IsRightToLeft();
  const bool split = r.m_dropDown && r.m_separatedDropDown;
  // The cells of the face and of the drop-down part; a missing picture or cell draws XP.
  auto cellOf = [&](int picture, int cell, RECT& out) {
    const CExtBitmap& strip = m_bmpCommandButtonPrepared[picture];
    const int height = m_nCommandButtonMetrics[picture];
    if (strip.IsBlank() || height <= 0) return false;
    const CSize size = strip.GetPixelSize();
    out = RECT{0, cell * height, size.cx, (cell + 1) * height};
    return out.bottom <= size.cy;
  };
  // Which half is active: the pressed drop-down part, else a hot or pressed main part; an idle
  // split button has no active half.
  const bool dropActive = r.m_pushedDropDown;
  const bool mainActive = !dropActive && (r.m_hover || r.m_pushed);
  const int facePicture = split ? CommandSplit : CommandPlain;
  RECT faceCell{}, dropCell{};
  if (!cellOf(facePicture, CellOf(r, !split || mainActive), faceCell) ||
      (split && !cellOf(CommandDropDown, CellOf(r, dropActive), dropCell))) {
    CExtPaintManagerOffice2003::DrawCommandButton(dc, r);
    return;
  }
  DcColorsKeeper keep(dc);
  if (!r.m_transparentBackground && WindowOf(r.m_source) != nullptr && !BarPaintsBehind(r.m_source))
    DrawWindowBackground(true, dc, r.m_source, r.m_lParam);
  Geometry g = LayoutParts(r, rtl);
  const RECT face = split ? g.content : r.m_rect;
  HDC hdc = dc.GetSafeHdc();
  m_bmpCommandButtonPrepared[facePicture].AlphaDrawSkin(hdc, face, faceCell, m_rcCommandButtonMargins[facePicture], 2,
                                                         true, true, 255);
  if (split)
    m_bmpCommandButtonPrepared[CommandDropDown].AlphaDrawSkin(hdc, g.dropDown, dropCell,
                                                               m_rcCommandButtonMargins[CommandDropDown], 2, true,
                                                               true, 255);
  COLORREF arrow = m_clrDropDownArrow[r.m_enabled ? 0 : 1];
  if (arrow == kColorNone) arrow = LookupColor(r.m_enabled ? COLOR_BTNTEXT : 1017, r.m_source, r.m_lParam);
  DrawDropArrow(*this, dc, r, g.dropDown, arrow, r.m_pushedDropDown, rtl);
  DrawContent(*this, dc, r, g.content, LookupColor(COLOR_BTNFACE, r.m_source, r.m_lParam),
              LookupColor(COLOR_BTNTEXT, r.m_source, r.m_lParam));
}
