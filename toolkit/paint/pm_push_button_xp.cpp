// Push-button drawing of the XP family (XP, Office 2003 and the themes built on it): flat faces
// in the hover and selection tints or the theme's gradient pairs, one-pixel frames.
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_push_button_parts.h"

using namespace extpaint::button;

namespace {

// Paints a command button in one pass: it picks flat colours for the main and drop-down parts, may
// replace the main one with a gradient pair, fills and frames the rectangles LayoutParts returned,
// then draws the arrow and the content on top. DrawCommandButton runs this without a face drawer;
// a caller that passes one replaces only the main face's fill and frame. LayoutIconAndText paints
// the icon and hands the icon and caption rectangles back. Lightened rounds its adjusted colour to
// one the device can show.
COLORREF Lightened(CDC& dc, COLORREF color, double lightness, double saturation = 0.0) {
  return dc.GetNearestColor(CExtPaintManager::AdjustColorHls(color, 0.0, lightness, saturation));
}

}  // namespace

void CExtPaintManagerXP::MeasurePressedShift(SIZE& shift) { shift = SIZE{}; }

void CExtPaintManagerXP::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) { DrawXpCommandButton(dc, r, nullptr); }

void CExtPaintManagerXP::DrawXpCommandButton(CDC& dc, PushButtonPaintRequest& r, CommandFaceDrawer face) {
  if (IsEmptyRect(r.m_rect)) return;
  // Runs before the state flags are read, because the colour, gradient and frame choices below all
  // depend on them.
  DropDisabledStates(r);
  const bool rtl = r.IsRightToLeft();
  DcColorsKeeper keep(dc);
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };

  // Face colours of the main and the drop-down part.
  const bool forcedFace = r.m_clrFace != kColorNone;
  COLORREF main = r.m_clrFace, drop = r.m_clrFace;
  if (!forcedFace) {
    if (!(r.m_hover || r.m_pushed || r.m_indeterminate || r.m_defaultPushButton || r.m_pushedDropDown)) {
      main = drop = color(r.m_flat ? 1000 : COLOR_BTNFACE);
    } else {
      main = drop = color(1001);
      if (r.m_pushed || r.m_defaultPushButton || r.m_pushedDropDown) {
        if (r.m_defaultPushButton) main = drop = Lightened(dc, color(2003), 0.2);
        // Recolours only the held part: an open drop-down changes drop and leaves main as set
        // above. A pushed default button without hover therefore has its main part go back from
        // the lightened 2003 to 1001.
        if (r.m_pushed || r.m_pushedDropDown) (r.m_pushedDropDown ? drop : main) = color(r.m_hover ? 2003 : 1001);
      }
      // With separate parts, pushing the main one returns the unhovered drop-down part to colour
      // 1000.
      if (r.m_pushed && !r.m_hover && r.m_separatedDropDown && !r.m_pushedDropDown) drop = color(1000);
      if (r.m_indeterminate && !r.m_hover && !r.m_pushed) main = Lightened(dc, main, 0.5, 0.5);
    }
  }
  // Gradient pair, as an index into the highlight gradient ids; -1 none.
  int pair = -1;
  if (r.m_hover)
    pair = r.m_pushed ? GradientHoverPressed : GradientHover;
  else if (r.m_defaultPushButton && !r.m_pushed)
    pair = GradientHover;
  else if (r.m_pushed)
    pair = GradientPressed;
  // A pair is two neighbouring ids, so both must be set; otherwise the face falls back to the flat
  // main colour.
  if (pair >= 0 && (m_highlightGradientIds[pair] < 0 || m_highlightGradientIds[pair + 1] < 0)) pair = -1;
  const COLORREF border =
      (r.m_hover || r.m_pushed || r.m_pushedDropDown || r.m_flat) ? color(2004) : color(COLOR_BTNSHADOW);
  // Pushing the main part presses the arrow too, unless the parts are separated; an open drop-down
  // presses it in either case.
  const bool pressedLook = (r.m_pushed && !r.m_separatedDropDown) || r.m_pushedDropDown;

  Geometry g = LayoutParts(r, rtl);
  if (r.m_dropDown) {
    if ((!r.m_transparentBackground && (r.m_hover || r.m_pushedDropDown)) || forcedFace)
      dc.FillSolidRect(&g.dropDown, drop);
    if (r.m_separatedDropDown) {
      // Separate parts carry separate frames, so the main face shrinks to the content rectangle. A
      // flat drop-down part needs m_drawBorder for its frame, and hover as well when it is not
      // pressed.
      g.face = g.content;
      if ((pressedLook && (!r.m_flat || r.m_drawBorder)) ||
          (!pressedLook && (!r.m_flat || (r.m_hover && r.m_drawBorder))))
        FrameRect(dc, g.dropDown, border);
    }
  }
  if (face != nullptr) {
    face(*this, dc, r, g.face, main, border);
  } else {
    if (!r.m_transparentBackground || r.m_indeterminate || forcedFace) {
      if (pair < 0) {
        dc.FillSolidRect(&g.face, main);
      } else {
        const int first = m_highlightGradientIds[pair], second = m_highlightGradientIds[pair + 1];
        COLORREF c1 = color(r.m_horizontal ? second : first), c2 = color(r.m_horizontal ? first : second);
        // An idle default button borrows the hover pair, lightened so that it still differs from a
        // hovered one.
        if (r.m_defaultPushButton && !r.m_hover && !r.m_pushed && !r.m_pushedDropDown) {
          c1 = Lightened(dc, c1, 0.2);
          c2 = Lightened(dc, c2, 0.2);
        }
        FillTwoColorGradient(dc, g.face, c1, c2, r.m_horizontal, 256);
      }
    }
    if (r.m_pushed || r.m_indeterminate || r.m_pushedDropDown) {
      if (!r.m_flat || r.m_drawBorder) FrameRect(dc, g.face, border);
    } else if (!r.m_flat) {
      FrameRect(dc, g.face, border);
      // The second frame runs round the whole button, so it also encloses a separated drop-down
      // part.
      if (r.m_hover) FrameRect(dc, r.m_rect, border);
    } else if (r.m_hover && r.m_drawBorder) {
      FrameRect(dc, g.face, border);
    }
  }

  COLORREF arrow = m_clrDropDownArrow[r.m_enabled ? 0 : 1];
  if (arrow == kColorNone) arrow = color(r.m_enabled ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
  DrawDropArrow(*this, dc, r, g.dropDown, arrow, pressedLook, rtl);
  DrawContent(*this, dc, r, g.content, main);
}

void CExtPaintManagerXP::DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& r) {
  DrawCaption(*this, dc, caption, r, CaptionLook::Xp);
}

void CExtPaintManagerXP::LayoutIconAndText(CDC& dc, bool horizontal, CExtCmdIcon* icon, const RECT& content,
                                           bool pushed, bool enabled, bool hover, int iconAlign, bool rtlHorizontal,
                                           RECT* iconRect, RECT* captionRect, const RECT* iconMargins,
                                           COLORREF disabledBackground) {
  RECT ic{}, caption{};
  if (PlaceIcon(*this, horizontal, icon, content, pushed, iconAlign, iconMargins, ic, caption)) {
    const HDC hdc = dc.GetSafeHdc();
    const bool shadow = (m_xpLookBits & XpLookHoverShadow) != 0;
    POINT at{ic.left, ic.top};
    if (shadow) {
      // The shadow look moves the normal and pressed icon one pixel down and one sideways,
      // mirrored for right-to-left. Disabled icons ignore this offset.
      at.x += rtlHorizontal ? -1 : 1;
      at.y += 1;
    }
    if (!enabled) {
      if (disabledBackground != kColorNone)
        icon->PaintTinted(this, hdc, disabledBackground, ic.left, ic.top - 1, -1, -1, 0xFF);
      else
        icon->Paint(this, hdc, ic.left, ic.top, -1, -1, CExtCmdIcon::StateDisabled, 0xFF);
    } else if (shadow && hover && !pushed) {
      // Lifted over its own shadow.
      if ((icon->GetFlags() & CExtCmdIcon::FlagsExplicitMask) == 0)
        icon->PaintSilhouette(this, hdc, disabledBackground, at.x, at.y, -1, -1, 0xFF);
      // Left to right, an icon placed at (10, 10) has at = (11, 11): the silhouette goes there and
      // the icon itself to (9, 9), two pixels up and left of it.
      icon->Paint(this, hdc, at.x - 2, at.y - 2, -1, -1, CExtCmdIcon::StateHover, 0xFF);
    } else {
      icon->Paint(this, hdc, at.x, at.y, -1, -1,
                  pushed  ? CExtCmdIcon::StatePressed
                  : hover ? CExtCmdIcon::StateHover
                          : CExtCmdIcon::StateNormal, 0xFF);
    }
  }
  // Reached even when PlaceIcon returns false, so the caller gets both rectangles with or without
  // a painted icon; either pointer may be null.
  if (iconRect) *iconRect = ic;
  if (captionRect) *captionRect = caption;
}
