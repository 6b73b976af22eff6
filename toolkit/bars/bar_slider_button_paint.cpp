// The slider button's face: the label as a flat button face, then each part of the control
// (track or channel, page areas, arrows with their glyphs, thumb) in its state.
#include "toolkit/bars/bar_slider_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_push_button.h"

namespace {
// The mixed-colour brushes and colours the parts are drawn with.
constexpr int kBrushTrack = 0;
constexpr int kBrushChannelInside = 4;
constexpr int kBrushHot = 8;
constexpr int kBrushPressed = 10;
constexpr int kColorChannelHot = 21;
constexpr int kColorTextNormal = 1015;
constexpr int kColorTextHot = 1016;
constexpr int kColorTextDisabled = 1017;

// An empty rectangle counts as not visible, so parts that take no room are skipped before the clip
// region is asked.
bool IsVisibleIn(CDC& dc, const RECT& rect) { return !::IsRectEmpty(&rect) && dc.RectVisible(&rect); }
}  // namespace

// Draws in the order parents, label, control parts, children, so that later steps cover earlier
// ones. The label area is worked out here from the button rectangle and the control extent, while
// the parts come from m_partRects, which must be up to date by then.
void CExtBarSliderButton::Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) {
  // A slider of no bar (as dynamic creation makes one) has no bar to ask for its look.
  if (m_ownerBar == nullptr || !IsPaintable(dc)) return;
  // A true result ends the paint here; parents, label, parts and children are not drawn in that
  // pass.
  if (DrawAnimationFrame(dc)) return;
  if (paintParents) PaintParentChain(dc);
  // Tested after the parent chain, so a hidden button still lets its parents paint when the caller
  // asked for that.
  if (!IsVisible() || (m_style & TBBS_HIDDEN) || !dc.RectVisible(&m_rect)) return;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm == nullptr) return;
  const bool horizontal = IsHorizontalLayout();
  CRect label(m_rect);
  // The control takes its extent off the far end: a button from x = 10 to 210 with an extent of 50
  // leaves the label 10 to 160.
  if (horizontal) label.right -= GetControlExtentH();
  else label.bottom -= GetControlExtentV();
  if (IsVisibleIn(dc, label)) {
    const bool customize = m_ownerBar->IsInCustomizationMode();
    const CString text = GetText();
    CExtCmdIcon* icon = GetIcon();
    // Lives as long as the request below, which is handed a pointer to it. When the doubling fails
    // (16x16 would become 32x32), icon still points to the original and the label is drawn with
    // that.
    CExtCmdIcon scaled;
    if (icon != nullptr && UsesLargeIcons() && !icon->IsBlank()) {
      const CSize size = icon->GetPixelSize();
      if (scaled.AssignScaled(*icon, CSize(size.cx * 2, size.cy * 2))) icon = &scaled;
    }
    HFONT font = m_ownerBar->GetBarFont(!horizontal, false, this);
    const bool dropDown = IsAbleToTrackMenu(false) && !m_ownerBar->IsMenuBar();
    // While the bar customizes, even a disabled button passes true for `!IsDisabled() ||
    // customize`.
    CExtPaintManager::PushButtonPaintRequest request(this, horizontal, label, text, icon, true, false, false, false,
                                                     !IsDisabled() || customize, true, false, false, 0, font,
                                                     dropDown, 0, true);
    request.m_borderSizes = GetBorderSizes(horizontal);
    request.m_textAlign = GetTextAlign(horizontal);
    request.m_iconAlign = GetIconAlign(horizontal);
    request.m_iconMargins = GetIconMargins(horizontal);
    request.m_textMargins = GetTextMargins(horizontal);
    request.m_checked = (m_style & TBBS_CHECKED) ? 1 : 0;
    pm->DrawCommandButton(dc, request);
  }
  // The control rectangle gates all parts: when it is empty or clipped away, none is tried. The
  // index order is also the drawing order, so the page areas go over the track and the thumb comes
  // last, on top.
  if (IsVisibleIn(dc, m_partRects[kPartControl])) {
    for (int part = kPartControl; part < kPartCount; ++part)
      if (IsVisibleIn(dc, m_partRects[part])) PaintSliderPart(dc, part, horizontal);
  }
  if (paintChildren) PaintChildren(dc, childFlag);
}

// Draws one part from its stored rectangle. The label and the control as a whole have no drawing
// here, so their indexes return at once, as do indexes outside the part list.
void CExtBarSliderButton::PaintSliderPart(CDC& dc, int part, bool horizontal) {
  if (part < kPartTrack || part >= kPartCount) return;
  CRect rect(m_partRects[part]);
  if (rect.right < rect.left || rect.bottom < rect.top || !dc.RectVisible(&rect)) return;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  if (pm == nullptr) return;
  const bool customize = m_ownerBar != nullptr && m_ownerBar->IsInCustomizationMode();
  const bool active = IsSliderActive();
  // An open menu elsewhere takes the hot look; a hovered control is hot only while active, one
  // under no mouse is hot while it carries the menu-open mark, active or not.
  const bool menuTracked = CExtToolControlBar::g_bMenuTracking || CExtPopupMenuWnd::AnyMenuTracked();
  const bool hover = !customize && !menuTracked && (IsHover() ? active : HasMenuOpenMark());
  // m_pressedPart is set by the tracking loop in OnClick and goes back to -1 when the cursor
  // leaves a held part, so the pressed look follows the cursor.
  const bool pressed = part == m_pressedPart && active && !customize;
  // Zero along the layout direction selects the trackbar look: a thin channel for the track and
  // unpainted page areas.
  const int a = horizontal ? GetArrowExtentH() : GetArrowExtentV();

  if (part == kPartTrack) {
    if (a != 0) {
      dc.FillRect(&rect, &pm->m_brushHelper[hover && active ? kBrushHot : kBrushTrack]);
      return;
    }
    // A trackbar's channel: 2 or 3 pixels along the middle.
    if (horizontal) {
      // Halving rounds down: a height of 21 shrinks by 10 on both sides to 1 and grows to 3, a
      // height of 20 shrinks to 0 and grows to 2.
      const int half = rect.Height() / 2;
      rect.DeflateRect(0, half);
      rect.InflateRect(0, 1);
    } else {
      const int half = rect.Width() / 2;
      rect.DeflateRect(half, 0);
      rect.InflateRect(1, 0);
    }
    // One pixel in on all sides: a 3-pixel channel keeps a 1-pixel core inside its frame, a
    // 2-pixel one has no core left.
    CRect inside(rect);
    inside.DeflateRect(1, 1);
    if (hover && active) {
      dc.FillSolidRect(&rect, pm->LookupColor(kColorChannelHot, this, 0));
      dc.FillRect(&inside, &pm->m_brushHelper[kBrushHot]);
    } else {
      dc.FillRect(&rect, &pm->m_brushHelper[kBrushPressed]);
      dc.FillRect(&inside, &pm->m_brushHelper[kBrushChannelInside]);
    }
    return;
  }
  if (part == kPartPageBack || part == kPartPageForward) {
    // Without arrows the page areas stay unpainted so that the channel shows through, yet OnClick
    // still tests them for a press.
    if (a == 0) return;
    // The pressed brush goes before the hot one. With neither state nothing is filled and the
    // track drawn earlier stays visible.
    if (pressed) dc.FillRect(&rect, &pm->m_brushHelper[kBrushPressed]);
    else if (hover) dc.FillRect(&rect, &pm->m_brushHelper[kBrushHot]);
    return;
  }
  // Arrows and thumb: button faces; the thumb never looks pushed.
  const bool arrow = part != kPartThumb;
  const bool flatPushed = arrow && pressed;
  CExtPaintManager::PushButtonPaintRequest request(this, horizontal, rect, L"", nullptr, flatPushed, hover, flatPushed,
                                                   IsIndeterminate() && !customize, active, !flatPushed, false, false,
                                                   0, nullptr, false, 0, false);
  request.m_borderSizes = GetBorderSizes(horizontal);
  request.m_textAlign = GetTextAlign(horizontal);
  request.m_iconAlign = GetIconAlign(horizontal);
  request.m_iconMargins = GetIconMargins(horizontal);
  request.m_textMargins = GetTextMargins(horizontal);
  request.m_checked = (m_style & TBBS_CHECKED) ? 1 : 0;
  // The part index travels with the request, since arrows and thumb are otherwise asked for in the
  // same way.
  request.m_lParam = part;
  pm->DrawCommandButton(dc, request);
  if (!arrow) return;
  const int glyph = part == kPartArrowBack ? (horizontal ? GlyphArrowLeft : GlyphArrowUp)
                                           : (horizontal ? GlyphArrowRight : GlyphArrowDown);
  CRect glyphRect(rect);
  // The glyph moves by the paint manager's pressed shift, together with the pushed face beneath
  // it; the face rectangle itself stays put.
  if (pressed) {
    SIZE shift{};
    pm->MeasurePressedShift(shift);
    glyphRect.OffsetRect(shift.cx, shift.cy);
  }
  // Inactive is tested first because hover can be true for an inactive slider that carries the
  // menu-open mark; its glyph must still get the disabled colour.
  const int colorId = !active ? kColorTextDisabled : ((hover || pressed) ? kColorTextHot : kColorTextNormal);
  const COLORREF colors[2] = {RGB(0, 0, 0), pm->LookupColor(colorId, this, 0)};
  pm->DrawGlyphInRect(dc, glyphRect, *g_GlyphTable[glyph], colors);
}
