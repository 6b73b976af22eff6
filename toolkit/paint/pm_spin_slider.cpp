// Size grips, spin buttons with their arrows, and slider tracks and thumbs in the classic, XP,
// Office 2003 and native looks.
#include <algorithm>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_styled_part.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint;

namespace {

// Draws size grips, spin buttons and slider parts for the classic, XP, Office 2003 and native
// managers. A spin button is built in layers: face, then frame, then the arrow glyph from
// DrawArrowGlyph, which the classic, XP and Office 2003 versions share. The native versions try
// the visual style first, and the grip and spin button drop to the classic drawing when the style
// can't draw. Methods that change the DC put its pen, font, colours and position back before they
// return.
bool IsInverted(const RECT& rc) { return rc.right < rc.left || rc.bottom < rc.top; }

// LineTo leaves out the end pixel and moves the DC's current position, so a caller that must
// preserve the position has to save it first.
void Line(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

// Insets of a spin control beside its buddy: `edge` on the side away from the buddy.
void UpDownInsets(RECT& insets, int edge, bool alignRight, bool alignLeft, bool buddyHasScrollBars) {
  // With neither alignment set, the sides stay at 0 and only top and bottom are inset.
  insets = RECT{0, edge, 0, edge};
  const int nearBuddy = buddyHasScrollBars ? 2 : 0;
  // A control on the right of its buddy has the buddy on its left. With edge 3 and a buddy with
  // scroll bars the insets become left 2, top 3, right 3, bottom 3. If both alignments are set,
  // right wins.
  if (alignRight) {
    insets.left = nearBuddy;
    insets.right = edge;
  } else if (alignLeft) {
    insets.left = edge;
    insets.right = nearBuddy;
  }
}

// The XP family's solid spin-button face.
int XpSpinFace(bool flat, bool pushed, bool hover) {
  // Pushed gives 2003 with or without hover; flat matters only for a button that is neither pushed
  // nor hovered.
  if (hover) return pushed ? 2003 : 1001;
  if (pushed) return 2003;
  return flat ? 1000 : COLOR_BTNFACE;
}

}  // namespace

// ---- Size grips ----

void CExtPaintManager::DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  // Rejects reversed rectangles only; one with zero width or height passes this test and is left
  // to RectVisible.
  if (IsInverted(rc) || !dc.RectVisible(&rc)) return;
  CPen light(PS_SOLID, 1, LookupColor(COLOR_WINDOW, source, value));
  CPen dark(PS_SOLID, 1, LookupColor(COLOR_BTNSHADOW, source, value));
  // Selecting the dark pen here serves to fetch the old one for the end. The loop selects it
  // again, because each pass finishes with the light pen.
  const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), dark.GetSafeHandle());
  const CPoint oldPos = dc.GetCurrentPosition();
  const int r = rc.right, b = rc.bottom;
  for (int k = 0; k < 3; ++k) {
    // Three diagonal ridges, each 4 pixels further from the corner. For a corner at (100, 50) the
    // first pass draws dark lines from (98, 49) to (100, 47) and from (97, 49) to (100, 46), then
    // a light one from (96, 49) to (100, 45). The second pass starts at (94, 49).
    const int step = 4 * k;
    ::SelectObject(dc.GetSafeHdc(), dark.GetSafeHandle());
    Line(dc, r - 2 - step, b - 1, r, b - 3 - step);
    Line(dc, r - 3 - step, b - 1, r, b - 4 - step);
    ::SelectObject(dc.GetSafeHdc(), light.GetSafeHandle());
    Line(dc, r - 4 - step, b - 1, r, b - 5 - step);
  }
  // Undoes the moves made by Line. The old pen must also go back before the two CPen objects are
  // destroyed at the end of the method.
  dc.MoveTo(oldPos.x, oldPos.y);
  ::SelectObject(dc.GetSafeHdc(), oldPen);
}

void CExtPaintManagerOffice2003::DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  if (IsMonochromeFace() || ScreenBitsPerPixel() <= 8) {
    CExtPaintManagerXP::DrawResizeGrip(dc, rc, source, value);
    return;
  }
  const COLORREF highlight = LookupColor(DotHighlightColorId, source, value),
                 dot = LookupColor(DotColorId, source, value);
  constexpr int kPitch = 4, kDot = 2, kOffset = 1;
  for (int column = 0; column < 3; ++column) {
    // The rows shrink by one per column, which gives 3 + 2 + 1 = 6 dots in a triangle against the
    // bottom right corner.
    for (int row = 0; row < 3 - column; ++row) {
      const int x = rc.right - kPitch * column, y = rc.bottom - kPitch * row;
      // The dot is painted second and covers part of the highlight. With the corner at (100, 50)
      // the highlight spans 98 to 100 across and the dot 97 to 99, so the highlight shows as a rim
      // on the right and bottom.
      FillColor(dc, RECT{x - kDot, y - kDot, x, y}, highlight);
      FillColor(dc, RECT{x - kDot - kOffset, y - kDot - kOffset, x - kOffset, y - kOffset}, dot);
    }
  }
}

void CExtPaintManagerNativeXP::DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  if (IsInverted(rc) || !dc.RectVisible(&rc)) return;
  // Grips of popup menu windows skip the visual style and take the classic drawing, as does a grip
  // whose styled drawing fails.
  if (StylesActive() && !IsSourceKindOf(source, "CExtPopupMenuWnd")) {
    StyledPart style(StyleWindowOf(source, false), L"STATUS");
    if (style.Draw(dc, 3, 0, rc)) return;
  }
  CExtPaintManager::DrawResizeGrip(dc, rc, source, value);
}

// ---- Spin buttons ----

void CExtPaintManager::MeasureUpDownInsets(RECT& insets, bool alignRight, bool alignLeft, bool buddyHasScrollBars) {
  UpDownInsets(insets, 3, alignRight, alignLeft, buddyHasScrollBars);
}

void CExtPaintManagerNativeXP::MeasureUpDownInsets(RECT& insets, bool alignRight, bool alignLeft,
                                                   bool buddyHasScrollBars) {
  // A styled control gets an edge of 1 pixel where the classic look needs 3.
  UpDownInsets(insets, StylesActive() ? 1 : 3, alignRight, alignLeft, buddyHasScrollBars);
}

int CExtPaintManager::ArrowGlyphPointSize(const RECT& rc) {
  const int side = std::min(rc.right - rc.left, rc.bottom - rc.top);
  // Two thirds of the shorter side, rounded to nearest by MulDiv, and at least 6. A 17 by 20
  // button gives 11; an 8 by 8 one gives 5, which is raised to 6.
  const int size = ::MulDiv(side, 2, 3);
  return size > 5 ? size : 6;
}

void CExtPaintManager::DrawArrowGlyph(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool pushed,
                                      bool hover, bool hotTrack, CObject* source, LPARAM value) {
  const int points = ArrowGlyphPointSize(rc);
  CFont marlett;
  // CreatePointFont takes tenths of a point and scales by the DC's resolution, so 96 / LOGPIXELSX
  // cancels that scaling and ties the glyph to the button's pixels. For 11 points it asks for 110
  // at 96 dpi and 55 at 192 dpi. If the font can't be made, no arrow is drawn.
  if (!marlett.CreatePointFont(::MulDiv(points * 10, 96, dc.GetDeviceCaps(LOGPIXELSX)), L"Marlett", &dc))
    return;
  const HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), marlett.GetSafeHandle());
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.GetTextColor();
  // Marlett holds arrows at these digits: 3 left, 4 right, 5 up and 6 down.
  const wchar_t* glyph = horizontal ? (first ? L"3" : L"4") : (first ? L"5" : L"6");
  RECT measured{};
  DrawRichTextAuto(dc.GetSafeHdc(), glyph, 1, &measured, DT_CALCRECT | DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0,
                   nullptr, nullptr);
  const int mw = measured.right - measured.left, mh = measured.bottom - measured.top;
  RECT at{rc.left + (rc.right - rc.left - mw) / 2, rc.top + (rc.bottom - rc.top - mh) / 2, 0, 0};
  // An even glyph width is moved one pixel right after centring: a glyph 8 wide in a button 17
  // wide starts at 5 rather than 4.
  if (mw % 2 == 0) ++at.left;
  at.right = at.left + mw;
  at.bottom = at.top + mh;
  // The shift is applied after centring, so the arrow moves with the pressed face but keeps its
  // size.
  if (pushed) {
    SIZE shift{};
    MeasurePressedShift(shift);
    ::OffsetRect(&at, shift.cx, shift.cy);
  }
  if (enabled) {
    dc.SetTextColor(hover && hotTrack ? RGB(0, 0, 128) : LookupColor(COLOR_BTNTEXT, source, value));
  } else {
    // A disabled arrow looks engraved: a copy in the window colour goes one pixel right and down,
    // then the arrow in colour 1017 is drawn over it. The order matters, as the copy would
    // otherwise cover the arrow.
    RECT shadow = at;
    ::OffsetRect(&shadow, 1, 1);
    dc.SetTextColor(LookupColor(COLOR_WINDOW, source, value));
    DrawRichTextAuto(dc.GetSafeHdc(), glyph, 1, &shadow, DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    dc.SetTextColor(LookupColor(1017, source, value));
  }
  DrawRichTextAuto(dc.GetSafeHdc(), glyph, 1, &at, DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  // The font must leave the DC before the local CFont is destroyed, so the restore has to stay
  // inside this method.
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
  ::SelectObject(dc.GetSafeHdc(), oldFont);
}

void CExtPaintManager::DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool flat,
                                        bool drawBorder, bool pushed, bool hover, bool hotTrack, CObject* source,
                                        LPARAM value) {
  // Clearing both flags here lets the face, frame and arrow code below treat a disabled button as
  // idle without testing enabled again.
  if (!enabled) pushed = hover = false;
  auto color = [&](int id) { return LookupColor(id, source, value); };
  FillColor(dc, rc, color(COLOR_BTNFACE));
  if (pushed) {
    if (!flat || drawBorder) Frame3d(dc, rc, color(1010), color(1007));
  } else {
    // A raised button has a frame at rest, while a flat one gets it only under the mouse and with
    // drawBorder set. The pushed branch above differs: there drawBorder alone is enough for a flat
    // button.
    if (!flat || (hover && drawBorder)) Frame3d(dc, rc, color(1006), color(1009));
    if (!flat && hover) {
      RECT outer = rc;
      // Replaces the frame just drawn on the same rectangle, then adds a second one a pixel
      // further in, so a hovered raised button ends up with two nested frames.
      Frame3d(dc, outer, color(1009), color(1012));
      ::InflateRect(&outer, -1, -1);
      Frame3d(dc, outer, color(1006), color(1009));
    }
  }
  DrawArrowGlyph(dc, rc, first, horizontal, enabled, pushed, hover, hotTrack, source, value);
}

void CExtPaintManagerXP::DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled,
                                          bool flat, bool drawBorder, bool pushed, bool hover, bool hotTrack,
                                          CObject* source, LPARAM value) {
  if (!enabled) pushed = hover = false;
  FillColor(dc, rc, LookupColor(XpSpinFace(flat, pushed, hover), source, value));
  DrawUpDownFrame(dc, rc, flat, drawBorder, pushed, hover, hover || pushed || flat, source, value);
  DrawArrowGlyph(dc, rc, first, horizontal, enabled, pushed, hover, hotTrack, source, value);
}

void CExtPaintManagerXP::DrawUpDownFrame(CDC& dc, const RECT& rc, bool flat, bool drawBorder, bool pushed, bool hover,
                                         bool hotColor, CObject* source, LPARAM value) {
  // A flat button has a frame only when drawBorder is set and it is pushed or hovered; a raised
  // one has it in any state. Flat buttons that get past this line are thus pushed or hovered, and
  // both callers pass hotColor as true for them.
  if (flat && !(pushed && drawBorder) && !(hover && drawBorder)) return;
  FrameColor(dc, rc, LookupColor(hotColor ? 2004 : COLOR_BTNSHADOW, source, value));
}

void CExtPaintManagerOffice2003::DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled,
                                                  bool flat, bool drawBorder, bool pushed, bool hover, bool hotTrack,
                                                  CObject* source, LPARAM value) {
  if (IsMonochromeFace()) {
    CExtPaintManagerXP::DrawUpDownButton(dc, rc, first, horizontal, enabled, flat, drawBorder, pushed, hover,
                                         hotTrack, source, value);
    return;
  }
  if (!enabled) pushed = hover = false;
  // A gradient needs two neighbouring ids: 3021 and 3022 for hover, 3023 and 3024 for pushed, 3025
  // and 3026 for both at once. The -1 of an idle button skips the lookup and leads to the solid
  // face.
  int pair = -1;
  if (hover)
    pair = pushed ? 3025 : 3021;
  else if (pushed)
    pair = 3023;
  const COLORREF c1 = pair < 0 ? kColorNone : LookupColor(pair, source, value);
  const COLORREF c2 = pair < 0 ? kColorNone : LookupColor(pair + 1, source, value);
  // Both ends must be defined. If the theme lacks either colour, the XP family's solid face is
  // used for the same state.
  if (c1 != kColorNone && c2 != kColorNone) {
    if (horizontal)
      FillTwoColorGradient(dc, rc, c1, c2, false, 256);
    else
      FillTwoColorGradient(dc, rc, c2, c1, true, 256);
  } else {
    FillColor(dc, rc, LookupColor(XpSpinFace(flat, pushed, hover), source, value));
  }
  DrawUpDownFrame(dc, rc, flat, drawBorder, pushed, hover, hover || pushed, source, value);
  DrawArrowGlyph(dc, rc, first, horizontal, enabled, pushed, hover, hotTrack, source, value);
}

void CExtPaintManagerNativeXP::DrawUpDownButton(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled,
                                                bool flat, bool drawBorder, bool pushed, bool hover, bool hotTrack,
                                                CObject* source, LPARAM value) {
  if (StylesActive()) {
    if (!enabled) pushed = hover = false;
    StyledPart style(StyleWindowOf(source), L"SPIN");
    // Parts 1 and 2 are the vertical up and down buttons, 3 and 4 their horizontal forms. A pushed
    // second button of a horizontal control is part 4 in state 3.
    const int part = first ? (horizontal ? 3 : 1) : (horizontal ? 4 : 2);
    const int state = !enabled ? 4 : pushed ? 3 : hover ? 2 : 1;
    if (style.Draw(dc, part, state, rc)) return;
  }
  // The fallback skips the XP and Office 2003 drawing and goes straight to the classic button.
  CExtPaintManager::DrawUpDownButton(dc, rc, first, horizontal, enabled, flat, drawBorder, pushed, hover, hotTrack,
                                     source, value);
}

// ---- Sliders ----

bool CExtPaintManager::DrawSliderTrack(CDC& dc, const RECT& channel, bool, bool, CObject* source, LPARAM value) {
  // False tells the caller that nothing was painted, here because the channel is clipped away.
  if (!dc.RectVisible(&channel)) return false;
  FillColor(dc, channel, LookupColor(1000, source, value));
  FrameColor(dc, channel, LookupColor(1009, source, value));
  return true;
}

bool CExtPaintManagerNativeXP::DrawSliderTrack(CDC& dc, const RECT& channel, bool horizontal, bool flag,
                                               CObject* source, LPARAM value) {
  if (!StylesActive()) return CExtPaintManager::DrawSliderTrack(dc, channel, horizontal, flag, source, value);
  if (!dc.RectVisible(&channel)) return false;
  StyledPart style(StyleWindowOf(source, false), L"TRACKBAR");
  // Unlike the spin button, a track whose style class can't be opened isn't drawn in the classic
  // look: the method returns false.
  if (!style.IsOpen()) return false;
  style.Draw(dc, horizontal ? 1 : 2, 1, channel);
  return true;
}

bool CExtPaintManager::DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool, bool, bool enabled,
                                      bool pushed, bool, bool hover, CObject* source, LPARAM /*value*/) {
  if (!dc.RectVisible(&thumb)) return false;
  // The classic thumb is a push button with an empty caption. Ticks and focus aren't passed on, so
  // they don't change its look.
  PushButtonPaintRequest push(source, horizontal, thumb, L"", nullptr, false, hover, pushed, false, enabled, false,
                              false, false, 0, nullptr, false, 0, false);
  DrawCommandButton(dc, push);
  return true;
}

bool CExtPaintManagerNativeXP::DrawSliderKnob(CDC& dc, const RECT& thumb, bool horizontal, bool ticksTopLeft,
                                              bool ticksBoth, bool enabled, bool pushed, bool focused, bool hover,
                                              CObject* source, LPARAM value) {
  if (!StylesActive())
    return CExtPaintManager::DrawSliderKnob(dc, thumb, horizontal, ticksTopLeft, ticksBoth, enabled, pushed, focused,
                                            hover, source, value);
  if (!dc.RectVisible(&thumb)) return false;
  StyledPart style(StyleWindowOf(source, false), L"TRACKBAR");
  if (!style.IsOpen()) return false;
  // ticksBoth counts only together with ticksTopLeft. For a horizontal slider, both flags give
  // part 3, ticksTopLeft alone part 5, and anything else part 4.
  const bool both = ticksBoth && ticksTopLeft;
  const int part = horizontal ? (both ? 3 : ticksTopLeft ? 5 : 4) : (both ? 6 : ticksTopLeft ? 7 : 8);
  // The first match wins, so a thumb that is focused and hovered gets state 2, and focus shows
  // only when the mouse is elsewhere.
  const int state = !enabled ? 5 : pushed ? 3 : hover ? 2 : focused ? 4 : 1;
  style.Draw(dc, part, state, thumb);
  return true;
}

bool CExtPaintManager::TestSliderRectVisible(CDC& dc, const RECT& rc) {
  dc.RectVisible(&rc);
  return false;
}
