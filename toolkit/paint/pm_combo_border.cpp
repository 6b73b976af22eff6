// Combo-box borders with their drop buttons in the classic, XP, Office 2003 and native looks.
#include <algorithm>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_control_parts.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_styled_part.h"

using namespace extpaint;
using namespace extpaint::controls;
using ComboRequest = CExtPaintManager::ComboFramePaintRequest;
using PushRequest = CExtPaintManager::PushButtonPaintRequest;

namespace {

// Looks only at hover and push, so a disabled combo also counts as idle and each drawing method
// has to test m_enabled separately.
bool IsIdle(const ComboRequest& r) { return !r.m_hover && !r.m_pushed; }
bool InPopupMenu(const ComboRequest& r) { return IsSourceKindOf(r.m_source, "CExtPopupMenuWnd"); }

// The caller's idle colour while idle, else the colour id's.
COLORREF IdleOr(CExtPaintManager& pm, const ComboRequest& r, int id) {
  // The caller's colour counts only while idle. Once the combo is hovered or pushed, the id's
  // colour is used even if the caller set one.
  if (r.m_clrIdleFrame != kColorNone && IsIdle(r)) return r.m_clrIdleFrame;
  return pm.LookupColor(id, r.m_source, r.m_lParam);
}

// The background ring: the caller's idle colour, the combo's own background, or the window
// colour (the face when disabled).
COLORREF ComboBackground(CExtPaintManager& pm, const ComboRequest& r) {
  if (r.m_clrIdleFrame != kColorNone && IsIdle(r)) return r.m_clrIdleFrame;
  const COLORREF own = OwnBackground(r.m_source, "CExtComboBoxBase");
  if (own != kColorNone) return own;
  // The system colour indices serve as ids here, so they go through LookupColor with the source
  // and lParam like the others.
  return pm.LookupColor(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE, r.m_source, r.m_lParam);
}

// The drop-button part of the rectangle: its right part, its left part right to left.
RECT DropButtonPart(CExtPaintManager& pm, const ComboRequest& r, const RECT& rc) {
  const int width = pm.MeasureDropButtonWidth(r.m_source, r.m_lParam);
  // Only one side moves, so the button keeps the full height. With rc from 0 to 100 and a width of
  // 17, it spans 83 to 100, or 0 to 17 right to left.
  RECT button = rc;
  if (r.m_rightToLeft)
    button.right = button.left + width;
  else
    button.left = button.right - width;
  return button;
}

// Hover is a parameter of its own because the looks differ in when the button lights up; the
// pushed and enabled states come straight from the request.
void DrawDropButton(CExtPaintManager& pm, CDC& dc, const ComboRequest& r, const RECT& button, bool hover,
                    bool transparent) {
  PushRequest push(r.m_source, true, button, L"", nullptr, true, hover, r.m_pushed, false, r.m_enabled, true, false,
                   false, 0, nullptr, false, 0, transparent);
  push.m_lParam = r.m_lParam;
  pm.DrawCommandButton(dc, push);
}

}  // namespace

void CExtPaintManager::DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) {
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  const COLORREF c1006 = IdleOr(*this, r, 1006), c1000 = IdleOr(*this, r, 1000);
  const COLORREF darkFace = Darkened(dc, color(1000));
  COLORREF outerTopLeft = c1000, outerBottomRight = c1000, inner = darkFace;
  // A caller's outer frame takes the edge, and the colour that would have been there moves to the
  // inner ring in place of the dark face.
  if (r.m_clrOuterFrame != kColorNone) {
    outerTopLeft = outerBottomRight = r.m_clrOuterFrame;
    inner = c1000;
  }
  if (!r.m_enabled) inner = c1006;
  // Tested after the caller's outer frame, so a hovered or pushed combo shows the two-tone edge in
  // any case.
  if (!IsIdle(r)) {
    outerTopLeft = color(1010);
    outerBottomRight = color(1007);
  }
  const COLORREF background = ComboBackground(*this, r);

  RECT rc = r.m_rect;
  Frame3d(dc, rc, outerTopLeft, outerBottomRight);
  ::InflateRect(&rc, -1, -1);
  FrameColor(dc, rc, inner);
  RECT button = DropButtonPart(*this, r, rc);
  // The ring is drawn first and the button then shrinks by a pixel, which keeps the ring visible
  // around it.
  if (!IsIdle(r)) FrameColor(dc, button, darkFace);
  ::InflateRect(&button, -1, -1);
  // Hover is passed as false while pushed, so the two states never reach the button together.
  DrawDropButton(*this, dc, r, button, r.m_hover && !r.m_pushed, false);
  // Paints over the button's outermost pixels, so it has to come after the button.
  if (IsIdle(r)) FrameColor(dc, button, background);
  RECT arrow = button;
  if (r.m_pushed) ::OffsetRect(&arrow, 1, 1);
  DrawComboArrow(*this, dc, arrow, SysColor(COLOR_BTNTEXT));
}

void CExtPaintManagerXP::DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) {
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  const bool idle = IsIdle(r), popup = InPopupMenu(r);
  COLORREF outer;
  // The caller's hot colour applies only when not idle and its outer colour only when idle.
  // Without a matching one, a plain enabled combo gets the darkened face and the others the face
  // itself.
  if (r.m_clrHotOuterFrame != kColorNone && !idle)
    outer = r.m_clrHotOuterFrame;
  else if (r.m_clrOuterFrame != kColorNone && idle)
    outer = r.m_clrOuterFrame;
  else if (!idle || !r.m_enabled)
    outer = color(1000);
  else
    outer = Darkened(dc, color(1000));
  const COLORREF background = ComboBackground(*this, r);

  RECT rc = r.m_rect;
  // An embedded combo goes without the outer frame but is still inset by a pixel below; one in a
  // popup menu gets neither.
  if (!r.m_embedded && !popup) FrameColor(dc, rc, outer);
  if (!popup) ::InflateRect(&rc, -1, -1);
  FrameColor(dc, rc, IdleOr(*this, r, 2001));
  // Covers the ring just drawn. IdleOr can't return the caller's colour here, since the combo
  // isn't idle.
  if (!idle) FrameColor(dc, rc, IdleOr(*this, r, 2004));
  RECT button = DropButtonPart(*this, r, rc);
  ::InflateRect(&button, r.m_enabled ? -1 : -2, r.m_enabled ? -1 : -2);
  if (popup && idle) {
    ++button.top;
    --button.right;
    --button.bottom;
  }
  // The button is opaque only for an enabled combo whose source exists and isn't a CListBox; a
  // null source makes it transparent.
  const bool transparent = !(r.m_enabled && r.m_source != nullptr && !IsSourceKindOf(r.m_source, "CListBox"));
  DrawDropButton(*this, dc, r, button, r.m_hover, transparent);
  if (idle) FrameColor(dc, button, background);
  // Pushed is tested before enabled, so a pushed combo has the dark arrow whatever its enabled
  // state.
  const COLORREF arrow = r.m_pushed ? color(COLOR_3DDKSHADOW)
                         : r.m_enabled ? color(COLOR_BTNTEXT)
                                       : SysColor(COLOR_GRAYTEXT);
  DrawComboArrow(*this, dc, button, arrow);
}

// Returns false when this look doesn't apply or the background can't be drawn, and the caller then
// has to paint the border another way. A null look means the default frame and drop button.
bool extpaint::controls::DrawOffice2003Combo(CExtPaintManager& pm, CDC& dc, ComboRequest& r,
                                             const Office2003ComboLook* look) {
  const bool popup = InPopupMenu(r);
  // A single frame colour from the caller is enough to give up this look, as are a disabled combo
  // or a display of 8 bits or fewer.
  const bool ownLook = (IsSourceKindOf(r.m_source, "CComboBox") || IsSourceKindOf(r.m_source, "CExtBarButton") ||
                        popup) &&
                       r.m_enabled && r.m_clrIdleFrame == kColorNone && r.m_clrOuterFrame == kColorNone &&
                       r.m_clrHotOuterFrame == kColorNone && pm.WantsInheritedBackground(r.m_source, r.m_lParam) &&
                       CExtPaintManager::ScreenBitsPerPixel() > 8;
  if (!ownLook) return false;
  auto color = [&](int id) { return pm.LookupColor(id, r.m_source, r.m_lParam); };
  const COLORREF frame = look && look->frame != kColorNone ? look->frame : kColorNone;
  RECT rc = r.m_rect;
  if (!popup) ::InflateRect(&rc, -1, -1);
  const RECT button = DropButtonPart(pm, r, rc);
  const int width = button.right - button.left;
  // The text area: what the combo's own edit or list text covers.
  RECT text{rc.left + 1, rc.top + 1, rc.right - 2 - width, rc.bottom - 1};
  // Both directions leave two pixels between text and button. With rc from 1 to 99 and a width of
  // 17, the button starts at 82 and the text ends at 80.
  if (r.m_rightToLeft) text = RECT{rc.left + 2 + width, rc.top + 1, rc.right - 1, rc.bottom - 1};
  const bool idle = IsIdle(r);
  const COLORREF background = ComboBackground(pm, r);
  ClipKeeper keep(dc);
  if (!popup) {
    // Keeps the background and the rings off the text. Popup combos skip this whole block.
    dc.ExcludeClipRect(&text);
    if (IsSourceKindOf(r.m_source, "CExtComboBoxBase") && !pm.DrawWindowBackground(true, dc, r.m_source, r.m_lParam))
      return false;
    // Rings in the background colour from the frame inwards to the text area, their side
    // towards the button standing at the button.
    for (int k = 0; k < 4; ++k) {
      // Each ring steps a pixel inwards on three sides, while the side at the button stays put and
      // overlaps it by a pixel. The button is drawn later and covers that overlap.
      RECT ring{rc.left + k, rc.top + k, rc.right - k, rc.bottom - k};
      if (r.m_rightToLeft)
        ring.left = button.right - 1;
      else
        ring.right = button.left + 1;
      FrameColor(dc, ring, background);
    }
  }
  // Outside a popup rc is already inset, so the hot frame lies a pixel inside the request's
  // rectangle, while the idle frame is grown back to its edge.
  if (!idle) {
    FrameColor(dc, rc, frame != kColorNone ? frame : color(2004));
  } else if (popup) {
    RECT area = rc;
    if (r.m_rightToLeft)
      area.left = button.right;
    else
      area.right = button.left;
    area = RECT{area.left + 1, area.top + 2, area.right - 2, area.bottom - 2};
    FillColor(dc, area, color(r.m_enabled ? 2011 : 2012));
  } else {
    RECT outer = rc;
    ::InflateRect(&outer, 1, 1);
    FrameColor(dc, outer, frame != kColorNone ? frame : Darkened(dc, color(1000)));
  }
  // A look may draw the button itself. The default one counts a pushed combo as hovered too, and
  // is transparent only while idle.
  if (look && look->drawButton)
    look->drawButton(dc, button);
  else
    DrawDropButton(pm, dc, r, button, !idle, idle);
  const COLORREF arrow = r.m_pushed ? color(2007) : r.m_enabled ? color(COLOR_BTNTEXT) : color(COLOR_GRAYTEXT);
  DrawComboArrow(pm, dc, button, arrow);
  return true;
}

void CExtPaintManagerOffice2003::DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawComboBoxBorder(dc, r);
    return;
  }
  if (DrawOffice2003Combo(*this, dc, r, nullptr)) return;
  CExtPaintManagerXP::DrawComboBoxBorder(dc, r);
  // Runs after the XP drawing, because it repaints the one-pixel band at the edge where that
  // drawing may have put its outer frame.
  if (!r.m_enabled && IsSourceKindOf(r.m_source, "CExtComboBoxBase")) {
    RECT inner = r.m_rect;
    ::InflateRect(&inner, -1, -1);
    RepaintBandOutside(*this, dc, r.m_source, inner);
  }
}

void CExtPaintManagerNativeXP::DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) {
  // The fallback names the base class, so without styles the combo gets the classic border and not
  // the XP one.
  if (!StylesActive()) return CExtPaintManager::DrawComboBoxBorder(dc, r);
  StyledPart style(StyleWindowOf(r.m_source, false), L"COMBOBOX");
  SIZE size{};
  // The measured size isn't used afterwards; the call tests whether the style can supply part 1,
  // and a failure leads to the classic border.
  if (!style.IsOpen() || !style.SizeIn(dc, 0, 1, r.m_rect, TS_TRUE, size)) {
    CExtPaintManager::DrawComboBoxBorder(dc, r);
    return;
  }
  // Disabled outranks pushed, and pushed outranks hover: a disabled combo under the mouse is state
  // 4.
  const int state = !r.m_enabled ? 4 : r.m_pushed ? 3 : r.m_hover ? 2 : 1;
  RECT rc = r.m_rect;
  // Before NT 6 the button sits a pixel inside the border; from NT 6 on it reaches the rectangle's
  // edge.
  if (!g_PaintManagerHolder.HasOs(OsNT6OrLater)) ::InflateRect(&rc, -1, -1);
  const RECT button = DropButtonPart(*this, r, rc);
  RECT text = r.m_rect;
  ::InflateRect(&text, -3, -3);
  if (r.m_rightToLeft)
    text.left = std::max(text.left, button.right);
  else
    text.right = std::min(text.right, button.left);
  {
    // Part 0 is drawn over the full rectangle, so the text area is clipped out first. The block
    // ends that clipping before the button is drawn over part 0.
    ClipKeeper keep(dc);
    dc.ExcludeClipRect(&text);
    style.Draw(dc, 0, state, r.m_rect);
  }
  style.Draw(dc, 1, state, button);
}
