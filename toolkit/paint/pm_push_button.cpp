// Push-button drawing of the base (classic) theme, the paint record, and the pieces the XP
// family shares with it.
#include <algorithm>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_push_button_parts.h"
#include "toolkit/richcontent/rich_draw_text.h"

using Request = CExtPaintManager::PushButtonPaintRequest;

// ---- The paint record ----

Request::PushButtonPaintRequest()
    : m_horizontal(0),
      m_flat(0),
      m_hover(0),
      m_pushed(0),
      m_checked(0),
      m_indeterminate(0),
      m_enabled(0),
      m_drawBorder(0),
      m_drawFocusRect(0),
      m_defaultPushButton(0),
      m_dropDown(0),
      m_transparentBackground(0),
      m_separatedDropDown(0),
      m_noDropDownArrow(0),
      m_pushedDropDown(0),
      m_dropDownTracked(0),
      m_reservedBit(0),
      m_multiLine(0),
      m_freeBits3(0),
      m_plainTextDrawing(0),
      m_forceRtlLayout(0),
      m_rtlReading(0),
      m_freeBits4(0) {}

// Runs the default constructor first, so the flags that have no parameter here, such as the
// checked, multi-line and right-to-left ones, start clear. A null text is replaced by an empty
// string.
Request::PushButtonPaintRequest(CObject* source, bool horizontal, const RECT& rect, LPCWSTR text, CExtCmdIcon* icon,
                                bool flat, bool hover, bool pushed, bool indeterminate, bool enabled, bool drawBorder,
                                bool drawFocusRect, bool defaultPushButton, int textAlign, HFONT font, bool dropDown,
                                UINT systemCommand, bool transparentBackground)
    : PushButtonPaintRequest() {
  m_source = source;
  m_rect = rect;
  m_text = text ? text : L"";
  m_icon = icon;
  m_font = font;
  m_systemCommand = systemCommand;
  m_textAlign = textAlign;
  m_horizontal = horizontal;
  m_flat = flat;
  m_hover = hover;
  m_pushed = pushed;
  m_indeterminate = indeterminate;
  m_enabled = enabled;
  m_drawBorder = drawBorder;
  m_drawFocusRect = drawFocusRect;
  m_defaultPushButton = defaultPushButton;
  m_dropDown = dropDown;
  m_transparentBackground = transparentBackground;
  // Folds the alignment code into a second form: bit 1 gives 1, otherwise bit 2 is kept, and bit 8
  // adds 4. So 9 becomes 5, 10 becomes 6 and 2 stays 2; when bits 1 and 2 are both set, bit 1
  // wins.
  m_drawTextAlign = ((textAlign & 1) ? 1 : (textAlign & 2)) + ((textAlign & 8) ? 4 : 0);
}

// The forced flag wins over everything. A popup menu answers for itself; a bar button takes the
// resource manager's direction, then the layout style of its bar's windows. Any other source, a
// null one, or a button without a bar counts as left to right.
bool Request::IsRightToLeft() const {
  if (m_forceRtlLayout) return true;
  if (m_source == nullptr) return false;
  CExtPaintSourceQuery& query = extpaint::QueryOf(m_source);
  if (extpaint::IsSourceKindOf(m_source, "CExtPopupMenuWnd")) return query.PaintQueryRtl();
  if (!extpaint::IsSourceKindOf(m_source, "CExtBarButton")) return false;
  CObject* bar = query.PaintQueryOwnerBar();
  if (bar == nullptr) return false;
  if (g_ResourceManagerHolder->IsRightToLeft()) return true;
  CExtPaintSourceQuery& barQuery = extpaint::QueryOf(bar);
  // Either window with the right-to-left layout style is enough; a null handle is passed over.
  for (HWND window : {barQuery.PaintQueryOwnerWindow(), barQuery.PaintQueryParentWindow()})
    if (window && (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0) return true;
  return false;
}

// ---- Shared pieces ----

namespace extpaint::button {

// Holds the text colour, background colour and background mode for its lifetime and switches to
// transparent text. MFC's solid fills change the background colour, so a drawing method that uses
// them would otherwise leave it altered for its caller.
DcColorsKeeper::DcColorsKeeper(CDC& dc)
    : m_dc(dc), m_text(dc.GetTextColor()), m_back(dc.GetBkColor()), m_mode(dc.GetBkMode()) {
  dc.SetBkMode(TRANSPARENT);
}

DcColorsKeeper::~DcColorsKeeper() {
  m_dc.SetBkMode(m_mode);
  m_dc.SetBkColor(m_back);
  m_dc.SetTextColor(m_text);
}

// Works on the caller's record, so later steps see the cleared flags. The pushed flags are not
// touched: a disabled button can still be drawn pressed.
void DropDisabledStates(Request& r) {
  if (r.m_enabled) return;
  r.m_drawFocusRect = 0;
  r.m_hover = 0;
  r.m_indeterminate = 0;
}

// Splits the button into the content and the drop-down part, which overlap by one pixel so that
// their borders share a line. With a rectangle from 0 to 100 and an arrow 5 wide, the content ends
// at 89 and the drop-down part starts at 88. The face stays the whole rectangle; a painter that
// wants two separate halves narrows it itself.
Geometry LayoutParts(const Request& r, bool rtl) {
  Geometry g;
  g.face = g.content = r.m_rect;
  if (!r.m_dropDown) return g;
  g.dropDown = r.m_rect;
  if (r.m_horizontal) {
    const int w = g_GlyphDropArrow.GetSize().cx;
    if (rtl) {
      g.content.left += w + 6;
      g.dropDown.right = g.content.left + 1;
    } else {
      g.content.right -= w + 6;
      g.dropDown.left = g.content.right - 1;
    }
  } else {
    // A vertical button has its drop-down part at the bottom in both reading directions, so the
    // right-to-left flag plays no role here.
    const int h = g_GlyphDropArrowRight.GetSize().cy;
    g.content.bottom -= h + 6;
    g.dropDown.top = g.content.bottom - 1;
  }
  return g;
}

// The rectangle is a copy, so neither the pressed shift nor the widening below reaches the
// caller's layout.
void DrawDropArrow(CExtPaintManager& pm, CDC& dc, const Request& r, RECT dropDown, COLORREF color, bool pressedLook,
                   bool rtl) {
  if (!r.m_dropDown || r.m_noDropDownArrow) return;
  if (pressedLook) {
    SIZE shift{};
    pm.MeasurePressedShift(shift);
    ::OffsetRect(&dropDown, shift.cx, shift.cy);
  }
  // Centred in an even width the arrow would sit one pixel off the mirrored place.
  if (rtl && (dropDown.right - dropDown.left) % 2 == 0) ++dropDown.right;
  const COLORREF colors[2] = {0, color};
  pm.DrawGlyphInRect(dc, dropDown, r.m_horizontal ? g_GlyphDropArrow : g_GlyphDropArrowRight, colors);
}

namespace {

bool HasCaption(const Request& r) { return r.m_text != nullptr && r.m_text[0] != 0; }

}  // namespace

// The order matters: the icon step narrows the caption rectangle and chooses the focus rectangle,
// then the text is drawn in what is left, and the focus mark comes last, on top of both.
void DrawContent(CExtPaintManager& pm, CDC& dc, Request& r, const RECT& area, COLORREF face, COLORREF dottedFocus) {
  dc.SetBkColor(face);
  const RECT& b = r.m_borderSizes;
  // The caller's border sizes come off first. Should nothing remain, the caption and focus
  // rectangles are empty as well and every step below is skipped.
  const RECT content{area.left + b.left, area.top + b.top, area.right - b.right, area.bottom - b.bottom};
  RECT caption = content, focus = content;
  if (!IsEmptyRect(content)) pm.DrawCommandButtonIcon(dc, content, caption, focus, r);
  if (!IsEmptyRect(caption) && HasCaption(r)) pm.DrawCommandButtonText(dc, caption, r);
  // A button without text shows the focus mark only in focus mode 1.
  if (r.m_drawFocusRect && (HasCaption(r) || r.m_focusMode == 1) && !IsEmptyRect(focus)) {
    ::InflateRect(&focus, -2, -2);
    // Without a colour the system's focus rectangle is used, which is drawn by inversion.
    // Otherwise four dotted lines are drawn, and the right and bottom ones stand one pixel in
    // because those edges lie outside the rectangle.
    if (dottedFocus == kColorNone) {
      dc.DrawFocusRect(&focus);
    } else if (!IsEmptyRect(focus)) {
      CExtPaintManager::DrawDottedLineH(dc, focus.left, focus.right, focus.top, dottedFocus);
      CExtPaintManager::DrawDottedLineH(dc, focus.left, focus.right, focus.bottom - 1, dottedFocus);
      CExtPaintManager::DrawDottedLineV(dc, focus.left, focus.top, focus.bottom, dottedFocus);
      CExtPaintManager::DrawDottedLineV(dc, focus.right - 1, focus.top, focus.bottom, dottedFocus);
    }
  }
}

namespace {

// Plain text of a native caption goes straight to the text drawing, never turned.
void DrawCaptionAt(CDC& dc, const Request& r, RECT at, UINT align, int angle, bool native) {
  if (native && r.m_plainTextDrawing)
    DrawRichTextAutoSz(dc.GetSafeHdc(), r.m_text, &at, align, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  else
    DrawRichTextSzFwd(0, angle, dc.GetSafeHdc(), r.m_text, &at, align, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
}

}  // namespace

// Picks the colour and font for the state, measures the text, aligns the measured box in the
// caption and draws it there. The caption is taken by reference, so the caller sees it moved by
// the pressed shift afterwards.
void DrawCaption(CExtPaintManager& pm, CDC& dc, RECT& caption, Request& r, CaptionLook look) {
  if (IsEmptyRect(r.m_rect) || IsEmptyRect(caption) || !HasCaption(r)) return;
  const bool classic = look != CaptionLook::Xp, native = look == CaptionLook::Native;
  auto color = [&](int id) { return native ? CExtPaintManager::SysColor(id) : pm.LookupColor(id, r.m_source, r.m_lParam); };
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  // A press on the drop-down part alone moves the text in the XP and Native looks but not in the
  // Classic one.
  if (r.m_pushed || (look != CaptionLook::Classic && r.m_pushedDropDown)) {
    SIZE shift{};
    pm.MeasurePressedShift(shift);
    ::OffsetRect(&caption, shift.cx, shift.cy);
  }

  // Colour: the caller's for the state, falling back towards the normal one, then the theme's.
  COLORREF text = kColorNone;
  bool emboss = false;
  if (!r.m_enabled) {
    text = r.m_clrTextDisabled;
    if (text == kColorNone) {
      if (classic) {
        // Engraved text is used only when the caller gave no disabled colour and did not ask for
        // plain text; a given colour is drawn flat in every look.
        emboss = !r.m_plainTextDrawing;
        text = color(COLOR_BTNFACE);
      } else {
        text = color(1017);
      }
    }
  } else {
    // Each step applies only while no colour has been found: a pressed and hot button without a
    // pressed colour takes the hover colour, then the normal one, and last the theme's.
    if (r.m_pushed) text = r.m_clrTextPressed;
    if (text == kColorNone && r.m_hover) text = r.m_clrTextHover;
    if (text == kColorNone) text = r.m_clrTextNormal;
    // Menu-bar titles stand on the highlight while hot or pressed; a slider's part 7 is no title.
    const bool hotTitle = native && (r.m_hover || r.m_pushed) && IsSourceKindOf(r.m_source, "CExtBarButton") &&
                          !(IsSourceKindOf(r.m_source, "CExtBarSliderButton") && r.m_lParam == 7) &&
                          IsSourceKindOf(QueryOf(r.m_source).PaintQueryOwnerBar(), "CExtMenuControlBar");
    if (text == kColorNone) text = color(hotTitle ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  }
  dc.SetTextColor(text);

  HFONT font = r.m_font;
  if (font == nullptr)
    font = static_cast<HFONT>(r.m_defaultPushButton ? pm.m_FontBold.GetSafeHandle() : pm.m_FontNormal.GetSafeHandle());
  const HGDIOBJ oldFont = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
  // Vertical buttons turn their text by 90 degrees, and the same angle must be used for measuring
  // and for drawing.
  const int angle = r.m_horizontal ? 0 : 90;

  const bool rtl = r.IsRightToLeft() || r.m_rtlReading;
  UINT measureFlags = DT_CALCRECT | (rtl ? DT_RTLREADING : 0);
  RECT measured{};
  if (r.m_multiLine) {
    // Wrapped text needs the caption's width to break its lines against; a single line is measured
    // from an empty box and finds its own width.
    measured = RECT{0, 0, caption.right - caption.left, 0};
    measureFlags |= DT_WORDBREAK;
  } else {
    measureFlags |= DT_SINGLELINE;
  }
  DrawRichTextSzFwd(0, angle, dc.GetSafeHdc(), r.m_text, &measured, measureFlags, 0, nullptr, nullptr, 0, 0, 0, nullptr,
                    nullptr);
  // Added before the alignment, so a right-aligned box starts two pixels further left and still
  // ends at the caption's edge.
  if (rtl && angle == 0 && extpaint::IsSourceKindOf(r.m_source, "CExtButton")) measured.right += 2;

  UINT align = 0;
  // The call overwrites the flags with those for the alignment, so the line-break flag can only be
  // added after it.
  RECT at = AlignMeasured(caption, measured, r.m_textAlign, align);
  align |= r.m_multiLine ? DT_WORDBREAK : DT_SINGLELINE;
  if (emboss) {
    // Classic engraved text: a highlight one pixel down-right under the shadow.
    RECT light = at;
    ::OffsetRect(&light, 1, 1);
    dc.SetTextColor(color(COLOR_BTNHIGHLIGHT));
    DrawCaptionAt(dc, r, light, align, angle, native);
    dc.SetTextColor(color(COLOR_BTNSHADOW));
  }
  DrawCaptionAt(dc, r, at, align, angle, native);

  // The previous font goes back here because DcColorsKeeper restores colours and the background
  // mode but not the font.
  if (oldFont) ::SelectObject(dc.GetSafeHdc(), oldFont);
  dc.SetBkMode(oldMode);
}

// Works out where the icon goes and what room is left for the text, without painting. A null or
// blank icon returns false with an empty icon rectangle and the whole content for the caption.
// With no margins, a left-aligned icon 16 wide in content from 0 to 100 takes 0 to 16 and the
// caption starts at 16.
bool PlaceIcon(CExtPaintManager& pm, bool horizontal, CExtCmdIcon* icon, const RECT& content, bool pushed,
               int iconAlign, const RECT* margins, RECT& iconRect, RECT& captionRect) {
  if (icon == nullptr || icon->IsBlank()) {
    iconRect = RECT{};
    captionRect = content;
    return false;
  }
  const CSize size = icon->GetPixelSize();
  const int w = size.cx, h = size.cy;
  const RECT m = margins ? *margins : RECT{};
  RECT& caption = captionRect;
  RECT& ic = iconRect;
  caption = content;
  ic = RECT{0, 0, w, h};
  const int contentWidth = content.right - content.left, contentHeight = content.bottom - content.top;
  // On vertical buttons the first code places along the height, the second across the width.
  int first = iconAlign & Request::AlignHorzMask, second = iconAlign & Request::AlignVertMask;
  if (horizontal) {
    ::OffsetRect(&ic, content.left, content.top);
    // An icon that does not fit with its margins is centred along that direction: 16 pixels and
    // margins of 3 and 3 need 22, so content 20 wide overrides the asked alignment.
    if (contentWidth < m.left + m.right + w) first = Request::AlignCenter;
    if (contentHeight < m.top + m.bottom + h) second = Request::AlignVCenter;
    switch (first) {
      case Request::AlignRight:
        ::OffsetRect(&ic, content.right - ic.right - m.right, 0);
        caption.right = ic.left - m.left;
        // Only a caption beside the icon is cut here; a horizontally centred icon leaves this to
        // the vertical code below.
        break;
      // The icon already stands at the content's left edge, so half the distance to the right edge
      // is the shift. In content from 10 to 110 an icon 16 wide moves from 10 by (110 - 26) / 2 =
      // 42 to 52.
      case Request::AlignCenter:
        ::OffsetRect(&ic, (content.right - ic.right) / 2 + m.left - m.right, 0);
        break;
      case Request::AlignLeft:
        ::OffsetRect(&ic, m.left, 0);
        caption.left = ic.right + m.right;
        break;
    }
    switch (second) {
      case Request::AlignTop:
        ::OffsetRect(&ic, 0, m.top);
        // The text goes below or above the icon only when the icon is centred across; otherwise it
        // stands beside it and keeps the full height.
        if (first == Request::AlignCenter) caption.top = ic.bottom + m.bottom;
        break;
      case Request::AlignVCenter:
        ::OffsetRect(&ic, 0, (content.bottom - ic.bottom) / 2 + m.top - m.bottom);
        break;
      case Request::AlignBottom:
        ::OffsetRect(&ic, 0, content.bottom - ic.bottom - m.bottom);
        if (first == Request::AlignCenter) caption.bottom = ic.top - m.top;
        break;
    }
  } else {
    ::OffsetRect(&ic, content.right - w, content.top);
    // The icon starts at the right edge, which is where the top alignment belongs on a vertical
    // button; the other two codes move it left from there. For the same reason the height now
    // limits the first code and the width the second.
    if (contentHeight < m.top + m.bottom + h) first = Request::AlignCenter;
    if (contentWidth < m.left + m.right + w) second = Request::AlignVCenter;
    switch (first) {
      case Request::AlignRight:
        ::OffsetRect(&ic, 0, content.bottom - ic.bottom - m.bottom);
        caption.bottom = ic.top - m.top;
        break;
      case Request::AlignCenter:
        ::OffsetRect(&ic, 0, (content.bottom - ic.bottom) / 2 + m.top - m.bottom);
        break;
      case Request::AlignLeft:
        ::OffsetRect(&ic, 0, m.top);
        caption.top = ic.bottom;
        break;
    }
    // Across a vertical button the margins keep the icon inside: the right margin in from the
    // right edge, the left one in from the left edge.
    switch (second) {
      case Request::AlignTop:
        ::OffsetRect(&ic, -m.right, 0);
        if (first == Request::AlignCenter) caption.right = ic.left;
        break;
      // The shift is negative, half the way to the left edge. In content from 0 to 40 an icon 16
      // wide starts at 24 and moves by -12 to 12.
      case Request::AlignVCenter:
        ::OffsetRect(&ic, (content.left - ic.left) / 2 + m.right - m.left, 0);
        break;
      case Request::AlignBottom:
        ::OffsetRect(&ic, content.left - ic.left + m.left, 0);
        if (first == Request::AlignCenter) caption.left = ic.right;
        break;
    }
  }
  // An icon centred both ways leaves no side for text, and a caption whose edges have crossed has
  // no room. Both become an empty rectangle, which the drawing steps take as no caption.
  if ((first == Request::AlignCenter && second == Request::AlignVCenter) || caption.left > caption.right ||
      caption.top > caption.bottom)
    caption = RECT{};
  // Only the icon is shifted here. DrawCaption shifts the text itself, so moving the caption
  // rectangle as well would shift it twice.
  if (pushed) {
    SIZE shift{};
    pm.MeasurePressedShift(shift);
    ::OffsetRect(&ic, shift.cx, shift.cy);
  }
  return true;
}

// Places a box of the measured size in the area and returns the matching DrawText flags. A box 40
// wide centred in 100 starts at 30. Codes outside the named ones mean left and vertically centred.
// A box larger than the area gets a negative shift and sticks out at both ends when centred.
RECT AlignMeasured(const RECT& area, const RECT& measured, int textAlign, UINT& flags) {
  const int mw = measured.right - measured.left, mh = measured.bottom - measured.top;
  RECT at{area.left, area.top, area.left + mw, area.top + mh};
  flags = DT_LEFT;
  switch (textAlign & Request::AlignHorzMask) {
    case Request::AlignRight:
      ::OffsetRect(&at, (area.right - area.left) - mw, 0);
      flags = DT_RIGHT;
      break;
    case Request::AlignCenter:
      ::OffsetRect(&at, ((area.right - area.left) - mw) / 2, 0);
      flags = DT_CENTER;
      break;
    default:
      break;
  }
  switch (textAlign & Request::AlignVertMask) {
    case Request::AlignBottom:
      ::OffsetRect(&at, 0, (area.bottom - area.top) - mh);
      flags |= DT_BOTTOM;
      break;
    case Request::AlignTop:
      break;
    default:
      ::OffsetRect(&at, 0, ((area.bottom - area.top) - mh) / 2);
      flags |= DT_VCENTER;
      break;
  }
  return at;
}

void FrameRect(CDC& dc, const RECT& rc, COLORREF color) { dc.Draw3dRect(&rc, color, color); }

}  // namespace extpaint::button

using namespace extpaint::button;

// ---- Base theme ----

void CExtPaintManager::MeasurePressedShift(SIZE& shift) { shift = SIZE{1, 1}; }

// Visual-style buttons show a press without moving their content.
void CExtPaintManagerNativeXP::MeasurePressedShift(SIZE& shift) {
  // Here callers that add the shift move their icon, text and arrow by nothing when controls are
  // themed, and by one pixel otherwise.
  shift = g_PaintManagerHolder.IsControlsThemed(true) ? SIZE{} : SIZE{1, 1};
}

// Paints from back to front: the drop-down part, the face, its border, the arrow, and last the
// icon, text and focus mark. The record is changed on the way, as flags that do not apply to the
// state are cleared in it.
void CExtPaintManager::DrawCommandButton(CDC& dc, PushButtonPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  DropDisabledStates(r);
  // While either half of a split button is pressed, neither is drawn hot. This also keeps the
  // pressed-and-hot brush below for buttons that are not split.
  if (r.m_separatedDropDown && (r.m_pushed || r.m_pushedDropDown)) r.m_hover = 0;
  const bool rtl = r.IsRightToLeft();
  DcColorsKeeper keep(dc);

  // A face colour from the caller replaces the theme's colour, rules out the pressed-and-hot
  // brush, and makes the button filled even when its background is transparent.
  const bool forcedFace = r.m_clrFace != kColorNone;
  COLORREF face = r.m_clrFace;
  if (!forcedFace) face = LookupColor((r.m_hover || r.m_pushed || r.m_indeterminate) ? 1001 : 1000, r.m_source, r.m_lParam);
  // Describes the drop-down part only. It looks pressed when a button in one piece is pushed or
  // when the part itself is; pushing the main half of a split button leaves it raised.
  const bool pressedLook = (r.m_pushed && !r.m_separatedDropDown) || r.m_pushedDropDown;
  const bool fill = !r.m_transparentBackground || forcedFace;
  CBrush& pressedHot = m_brushHelper[0];
  CBrush& pattern = m_brushHelper[9];
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };

  Geometry g = LayoutParts(r, rtl);
  if (r.m_dropDown) {
    if (fill) {
      // The helper brushes may not have been created, so each use tests the handle and falls back
      // to the solid face colour.
      if (r.m_enabled && pressedLook && r.m_hover && !forcedFace && pressedHot.GetSafeHandle())
        dc.FillRect(&g.dropDown, &pressedHot);
      else
        dc.FillSolidRect(&g.dropDown, face);
    }
    if (r.m_separatedDropDown) {
      // From here the face is the main half alone, so each half gets its own fill and border.
      // Without the split, the face fill covers the drop-down part too.
      g.face = g.content;
      if (pressedLook) {
        // A flat button shows a pressed border only if borders are asked for; a raised border on a
        // flat button also needs the mouse over it.
        if (!r.m_flat || r.m_drawBorder) dc.Draw3dRect(&g.dropDown, color(1010), color(1007));
      } else if (!r.m_flat || (r.m_hover && r.m_drawBorder)) {
        dc.Draw3dRect(&g.dropDown, color(1006), color(1009));
      }
    }
  }
  if (fill) {
    if (r.m_enabled && r.m_pushed && r.m_hover && !forcedFace && pressedHot.GetSafeHandle())
      dc.FillRect(&g.face, &pressedHot);
    else if (r.m_indeterminate && pattern.GetSafeHandle())
      dc.FillRect(&g.face, &pattern);
    else
      dc.FillSolidRect(&g.face, face);
  }
  if (r.m_pushed || r.m_indeterminate) {
    // Repeats the pattern for the cases the fill above did not cover: a transparent background,
    // and a pushed hot button that took the other brush.
    if (r.m_indeterminate && pattern.GetSafeHandle()) dc.FillRect(&g.face, &pattern);
    if (!r.m_flat || r.m_drawBorder) dc.Draw3dRect(&g.face, color(1010), color(1007));
  } else {
    if (!r.m_flat || (r.m_hover && r.m_drawBorder)) dc.Draw3dRect(&g.face, color(1006), color(1009));
    // A raised hot button gets a double frame around the whole rectangle, drawn over the borders
    // of the face and of the drop-down part.
    if (!r.m_flat && r.m_hover) {
      RECT outer = r.m_rect;
      dc.Draw3dRect(&outer, color(1009), color(1012));
      ::InflateRect(&outer, -1, -1);
      dc.Draw3dRect(&outer, color(1006), color(1009));
    }
  }
  // Uses the same pressed state as the drop-down part's border, so the arrow moves exactly when
  // that part looks pressed.
  DrawDropArrow(*this, dc, r, g.dropDown, color(r.m_enabled ? 1015 : 1009), pressedLook, rtl);
  DrawContent(*this, dc, r, g.content, face);
}

void CExtPaintManager::DrawCommandButtonText(CDC& dc, RECT& caption, PushButtonPaintRequest& r) {
  DrawCaption(*this, dc, caption, r, CaptionLook::Classic);
}

// Paints the icon, or a system-command mark when there is none, and hands back the caption and
// focus rectangles for the steps that follow in DrawContent. The focus rectangle stays as the
// caller set it unless an icon is drawn in focus mode 0.
void extpaint::button::DrawIconPart(CExtPaintManager& pm, CDC& dc, const RECT& content, RECT& caption, RECT& focus,
                                    Request& r, bool mdiCaptionColors) {
  if (IsEmptyRect(r.m_rect) || IsEmptyRect(content)) return;
  const bool popupSource = extpaint::IsSourceKindOf(r.m_source, "CExtPopupMenuWnd");
  if (r.m_icon == nullptr || r.m_icon->IsBlank()) {
    // A button shown in a popup menu keeps its text 3 pixels off both ends, along the direction
    // the text runs.
    if (popupSource) {
      if (r.m_horizontal)
        ::InflateRect(&caption, -3, 0);
      else
        ::InflateRect(&caption, 0, -3);
    }
    // MDI buttons draw their mark in the caption colour the caller chose for the state.
    COLORREF mark = kColorNone;
    // For any other source the colour stays kColorNone, and so it does when the caller has set
    // none for the state.
    if (mdiCaptionColors && extpaint::IsSourceKindOf(r.m_source, "CExtBarMdiRightButton")) {
      // Disabled takes its own colour or the theme's; the others fall back to the normal one.
      if (!r.m_enabled) {
        mark = r.m_clrTextDisabled;
      } else {
        if (r.m_pushed) mark = r.m_clrTextPressed;
        if (mark == kColorNone && r.m_hover) mark = r.m_clrTextHover;
        if (mark == kColorNone) mark = r.m_clrTextNormal;
      }
    }
    pm.DrawSystemCommandMark(dc, r.m_systemCommand, content, false, r.m_pushed, r.m_enabled, mark);
    return;
  }
  // This both paints the icon and replaces the caption with the room beside it, so everything
  // below adjusts what is left after the icon.
  pm.LayoutIconAndText(dc, r.m_horizontal, r.m_icon, content, r.m_pushed, r.m_enabled, r.m_hover, r.m_iconAlign,
                       r.m_forceRtlLayout && r.m_horizontal, nullptr, &caption, &r.m_iconMargins,
                       r.m_clrIconBackground);
  // Taken before the popup indent and the text margins, so in mode 0 the focus mark surrounds the
  // whole area beside the icon and not just the text.
  if (r.m_focusMode == 0) focus = caption;
  if (r.m_horizontal && popupSource) {
    if (r.IsRightToLeft())
      caption.right -= 3;
    else
      caption.left += 3;
  }
  // A centred icon leaves an empty caption; it must stay empty, so the margins are not applied to
  // it.
  if (IsEmptyRect(caption)) return;
  const RECT& m = r.m_textMargins;
  if (r.m_horizontal) {
    caption.left += m.left;
    caption.top += m.top;
    caption.right -= m.right;
    caption.bottom -= m.bottom;
  } else {
    // The margins turn with the text. With left 1, top 2, right 3 and bottom 4, the left edge
    // moves in by 2, the top by 3, the right by 4 and the bottom by 1.
    caption.left += m.top;
    caption.top += m.right;
    caption.right -= m.bottom;
    caption.bottom -= m.left;
  }
}

void CExtPaintManager::DrawCommandButtonIcon(CDC& dc, const RECT& content, RECT& caption, RECT& focus,
                                             PushButtonPaintRequest& r) {
  DrawIconPart(*this, dc, content, caption, focus, r, true);
}

// Places the icon with PlaceIcon and paints it for its state; pressed wins over hover. A disabled
// icon is embossed when a background colour is given and otherwise painted in its disabled state.
// Both output rectangles are optional, and they are filled in for a blank icon too.
void CExtPaintManager::LayoutIconAndText(CDC& dc, bool horizontal, CExtCmdIcon* icon, const RECT& content,
                                         bool pushed, bool enabled, bool hover, int iconAlign, bool /*rtlHorizontal*/,
                                         RECT* iconRect, RECT* captionRect, const RECT* iconMargins,
                                         COLORREF disabledBackground) {
  RECT ic{}, caption{};
  if (PlaceIcon(*this, horizontal, icon, content, pushed, iconAlign, iconMargins, ic, caption)) {
    if (enabled)
      icon->Paint(this, dc.GetSafeHdc(), ic.left, ic.top, -1, -1,
                  pushed  ? CExtCmdIcon::StatePressed
                  : hover ? CExtCmdIcon::StateHover
                          : CExtCmdIcon::StateNormal, 0xFF);
    else if (disabledBackground != kColorNone)
      icon->PaintEmbossed(this, dc.GetSafeHdc(), disabledBackground, ic.left, ic.top, -1, -1, 0xFF);
    else
      icon->Paint(this, dc.GetSafeHdc(), ic.left, ic.top, -1, -1, CExtCmdIcon::StateDisabled, 0xFF);
  }
  if (iconRect) *iconRect = ic;
  if (captionRect) *captionRect = caption;
}
