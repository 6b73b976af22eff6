// Header items drawn by the probe themes: caption and button parts in every state, sort arrows,
// icons and text, and the header's empty background.
#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_glyphs_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using pmtest::kProbeBackground;
using pmtest::ProbeColor;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;
using Request = CExtPaintManager::HeaderItemPaintRequest;

// The tests draw with this probe form of a theme. Its colours can be traced back to ids, so a test
// can name the pixel it expects instead of spelling out an RGB value.
template <class Theme>
class Probe : public pmtest::ProbeManager<Theme> {
 public:
  Probe() {
    // The base class depends on Theme, so these inherited members are found only through this->.
    this->RebuildFontsAndSysColors();
    this->BuildColorIdMap();
    this->BuildHelperBrushes();
  }
  // The colour a mixed-colour brush leaves at the point.
  COLORREF BrushAt(int brush, int x, int y) {
    // A mixed-colour brush has no single colour to compare with, so the expected pixel comes from
    // filling a reference canvas. The fill starts at (0, 0), like the canvas under test, which
    // keeps the brush pattern in step. For the point (42, 10) the reference is 43 x 11, the
    // smallest size that contains it.
    ctltest::Canvas reference(x + 1, y + 1, kProbeBackground);
    const RECT all{0, 0, x + 1, y + 1};
    reference.dc()->FillRect(&all, &this->m_brushHelper[brush]);
    return reference.At(x, y);
  }
};

// An 80 x 20 caption whose last 20 pixels are the button part.
Request Caption(CDC* dc, bool withButton) {
  // The parts leave gaps on purpose. Text ends at x 40 and the sort arrow starts at x 44, so x 42
  // shows the bare face whatever else is drawn. Moving these rectangles means moving the sample
  // points in the tests below.
  Request r;
  r.m_dc = dc;
  r.m_rcItem = RECT{0, 0, 80, 20};
  if (withButton) r.m_rcButton = RECT{60, 0, 80, 20};
  r.m_rcText = RECT{4, 2, 40, 18};
  r.m_rcSortArrow = RECT{44, 2, 56, 18};
  return r;
}

struct State {
  bool hover, pressed;
  int brush;  // -1: no fill
};
// The brush is an index into m_brushHelper. An idle caption has none, hover alone takes 0, pressed
// alone 2, and both together 6, so the combination has a brush of its own and neither flag simply
// wins.
const State kBaseStates[] = {{false, false, -1}, {true, false, 0}, {false, true, 2}, {true, true, 6}};

TEST(HeaderItem, BaseCaptionFillsAndDoubleFrames) {
  Probe<CExtPaintManager> pm;
  for (const State& s : kBaseStates) {
    SCOPED_TRACE(::testing::Message() << "hover " << s.hover << " pressed " << s.pressed);
    ctltest::Canvas canvas(80, 20, kProbeBackground);
    Request r = Caption(canvas.dc(), false);
    r.m_hover = s.hover;
    r.m_pressed = s.pressed;
    pm.DrawHeaderItem(r);
    // Without a brush the caption is not filled at all, so the idle case expects the canvas
    // background to show through.
    const COLORREF face = s.brush < 0 ? kProbeBackground : pm.BrushAt(s.brush, 42, 10);
    EXPECT_EQ(canvas.At(42, 10), face);
    const bool pressed = s.pressed;
    // The outer ring is sampled at its two opposite corners. RECT edges are exclusive, so an 80 x
    // 20 item ends at pixel (79, 19). Pressing swaps the light and the dark side.
    EXPECT_EQ(ProbeIdAt(canvas, 0, 0), pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(ProbeIdAt(canvas, 79, 19), pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
    // The inner ring lies one pixel further in, at (1, 1) and (78, 18), and swaps its two colours
    // in the same way.
    EXPECT_EQ(ProbeIdAt(canvas, 1, 1), pressed ? 1009 : COLOR_BTNFACE);
    EXPECT_EQ(ProbeIdAt(canvas, 78, 18), pressed ? COLOR_BTNFACE : 1009);
  }
}

// A monochrome face keeps the classic caption in every theme, the visual-style one included.
TEST(HeaderItem, MonochromeFaceDrawsTheClassicCaptionInEveryTheme) {
  // The three probes are built before the face colour changes, so their own colours are still the
  // probe ones and the frame pixels below can be checked by id.
  Probe<CExtPaintManagerXP> xp;
  Probe<CExtPaintManagerOffice2003> office;
  Probe<CExtPaintManagerNativeXP> native;
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // With both flags on, the native theme would otherwise use the visual style, so the classic
  // frame expected from it can only come from the monochrome face.
  facts.appThemed = true;
  facts.controlsThemed = true;
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&xp), static_cast<CExtPaintManager*>(&office),
                               static_cast<CExtPaintManager*>(&native)}) {
    // This confirms that the themes see the new face colour at the time of the call, although they
    // were built earlier. Without it the frame checks could fail for an unrelated reason.
    ASSERT_TRUE(pm->IsMonochromeFace());
    for (bool pressed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << pm->GetThemeKindCode() << " pressed " << pressed);
      ctltest::Canvas canvas(80, 20, kProbeBackground);
      Request r = Caption(canvas.dc(), false);
      r.m_pressed = pressed;
      pm->DrawHeaderItem(r);
      EXPECT_EQ(ProbeIdAt(canvas, 0, 0), pressed ? COLOR_3DDKSHADOW : COLOR_BTNHIGHLIGHT);
      EXPECT_EQ(ProbeIdAt(canvas, 79, 19), pressed ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
      EXPECT_EQ(ProbeIdAt(canvas, 1, 1), pressed ? 1009 : COLOR_BTNFACE);
      EXPECT_EQ(ProbeIdAt(canvas, 78, 18), pressed ? COLOR_BTNFACE : 1009);
    }
  }
  // Both flags live in the global holder, which outlives this test, so they are returned to their
  // unset state.
  facts.appThemed.reset();
  facts.controlsThemed.reset();
}

TEST(HeaderItem, ButtonModeMovesHoverAndPressToTheButtonPart) {
  Probe<CExtPaintManager> base;
  Probe<CExtPaintManagerXP> xp;
  for (bool buttonMode : {false, true}) {
    SCOPED_TRACE(buttonMode ? "button mode" : "caption mode");
    ctltest::Canvas canvas(80, 20, kProbeBackground);
    Request r = Caption(canvas.dc(), true);
    // Hover is set the same way in both passes; only m_buttonMode decides which part shows it.
    r.m_hover = true;
    r.m_buttonMode = buttonMode;
    base.DrawHeaderItem(r);
    // The caption part ends at the button: its frame's right edge is at x 59.
    EXPECT_EQ(ProbeIdAt(canvas, 59, 10), COLOR_3DDKSHADOW);
    EXPECT_EQ(ProbeIdAt(canvas, 60, 10), COLOR_BTNHIGHLIGHT);
    // Comparing a match with the mode checks both directions in one line. In caption mode x 30
    // must show brush 0 and x 70 the background; in button mode the two trade places.
    EXPECT_EQ(canvas.At(30, 10) == base.BrushAt(0, 30, 10), !buttonMode);
    EXPECT_EQ(canvas.At(30, 10) == kProbeBackground, buttonMode);
    EXPECT_EQ(canvas.At(70, 10) == base.BrushAt(0, 70, 10), buttonMode);
    EXPECT_EQ(canvas.At(70, 10) == kProbeBackground, !buttonMode);

    ctltest::Canvas xpCanvas(80, 20, kProbeBackground);
    // The same request is pointed at a second canvas and pressed as well. It is created anew in
    // the next pass, so the pressed flag does not reach the base theme's drawing.
    r.m_dc = xpCanvas.dc();
    r.m_pressed = true;
    xp.DrawHeaderItem(r);
    // XP: the pressed part is filled with brush 6 (hot and pressed) and has no frame; the idle
    // part has a one-pixel frame.
    const int pressedX = buttonMode ? 70 : 30, idleX = buttonMode ? 30 : 70;
    EXPECT_EQ(xpCanvas.At(pressedX, 10), xp.BrushAt(6, pressedX, 10));
    // Row 0 is where a frame would lie, so finding the brush there shows that the pressed part has
    // none.
    EXPECT_EQ(xpCanvas.At(pressedX, 0), xp.BrushAt(6, pressedX, 0));
    EXPECT_EQ(xpCanvas.At(idleX, 10), kProbeBackground);
    EXPECT_EQ(ProbeIdAt(xpCanvas, idleX, 0), COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(ProbeIdAt(xpCanvas, idleX, 19), COLOR_BTNSHADOW);
  }
}

TEST(HeaderItem, XpCaptionStates) {
  Probe<CExtPaintManagerXP> pm;
  // XP differs from the base table in the hover brush, 4 instead of 0, and in dropping the frame
  // as soon as the caption is pressed.
  struct Case {
    bool hover, pressed;
    int brush;
    bool frame;
  } cases[] = {{false, false, -1, true}, {true, false, 4, true}, {false, true, 2, false}, {true, true, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "hover " << c.hover << " pressed " << c.pressed);
    ctltest::Canvas canvas(80, 20, kProbeBackground);
    Request r = Caption(canvas.dc(), false);
    r.m_hover = c.hover;
    r.m_pressed = c.pressed;
    pm.DrawHeaderItem(r);
    EXPECT_EQ(canvas.At(42, 10), c.brush < 0 ? kProbeBackground : pm.BrushAt(c.brush, 42, 10));
    if (c.frame) {
      EXPECT_EQ(ProbeIdAt(canvas, 0, 0), COLOR_BTNHIGHLIGHT);
      EXPECT_EQ(ProbeIdAt(canvas, 79, 19), COLOR_BTNSHADOW);
    } else {
      // With no frame the fill reaches the corner, so the corner pixel must match the brush at (0,
      // 0), not at the face's sample point.
      EXPECT_EQ(canvas.At(0, 0), pm.BrushAt(c.brush, 0, 0));
    }
  }
  // A monochrome face draws the classic double frame.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  ctltest::Canvas canvas(80, 20, kProbeBackground);
  Request r = Caption(canvas.dc(), false);
  pm.DrawHeaderItem(r);
  // The pixel at (78, 18) belongs to the inner ring. The usual XP frame is one pixel wide and
  // would leave the background here, so 1009 proves that the second ring was drawn.
  EXPECT_EQ(ProbeIdAt(canvas, 78, 18), 1009);
}

// The glyph's top-left corner when centred in the rectangle.
POINT CentredIn(const RECT& rc, const CExtPaintManager::Glyph& g) {
  // Integer division leaves an odd spare pixel on the right or at the bottom. A glyph 7 wide in
  // the 12-pixel arrow rectangle would start at 44 + 5 / 2 = 46.
  const CSize size = g.GetSize();
  return POINT{rc.left + (rc.right - rc.left - size.cx) / 2, rc.top + (rc.bottom - rc.top - size.cy) / 2};
}

// Expects every pixel of the glyph with colour index `index` in the colour of `id`.
void ExpectGlyphIndex(const ctltest::Canvas& canvas, const CExtPaintManager::Glyph& g, POINT at, unsigned index,
                      int id) {
  // The pixels are stored row by row with one value each. The pointer advances in the inner loop's
  // header, so it stays in step with x and y even where the index does not match.
  const std::uint32_t* p = GlyphProbe::Pixels(g);
  int seen = 0;
  for (int y = 0; y < g.GetSize().cy; ++y)
    for (int x = 0; x < g.GetSize().cx; ++x, ++p)
      if (*p == index) {
        ++seen;
        EXPECT_EQ(ProbeIdAt(canvas, at.x + x, at.y + y), id) << at.x + x << "," << at.y + y;
      }
  // Without this count a glyph that lacks the index would pass with nothing compared.
  EXPECT_GT(seen, 0) << "index " << index;
}

TEST(HeaderItem, SortArrowsPerTheme) {
  Probe<CExtPaintManager> base;
  Probe<CExtPaintManagerXP> xp;
  for (bool up : {false, true}) {
    SCOPED_TRACE(up ? "up" : "down");
    // Base: the three-colour sort arrows in shadow, highlight and dark shadow.
    ctltest::Canvas canvas(80, 20, kProbeBackground);
    Request r = Caption(canvas.dc(), false);
    r.m_showSortArrow = true;
    r.m_sortArrowUp = up;
    base.DrawHeaderItem(r);
    const auto& sort = *g_GlyphTable[up ? GlyphSortArrowUp : GlyphSortArrowDown];
    const POINT at = CentredIn(r.m_rcSortArrow, sort);
    // The glyph's colour indexes stand for drawing roles, so the check for index 1 covers only the
    // shadow pixels and the next one only the highlight pixels.
    ExpectGlyphIndex(canvas, sort, at, 1, COLOR_BTNSHADOW);
    ExpectGlyphIndex(canvas, sort, at, 2, COLOR_BTNHIGHLIGHT);
    // XP: the plain arrows, light on a pressed caption.
    for (bool pressed : {false, true}) {
      ctltest::Canvas x(80, 20, kProbeBackground);
      // The request from the base drawing is reused, so both the canvas and the pressed flag have
      // to be set in each pass.
      r.m_dc = x.dc();
      r.m_pressed = pressed;
      xp.DrawHeaderItem(r);
      const auto& arrow = *g_GlyphTable[up ? GlyphArrowUp : GlyphArrowDown];
      // The expected position is the same for both states, so this also checks that pressing the
      // caption does not shift the arrow.
      ExpectGlyphIndex(x, arrow, CentredIn(r.m_rcSortArrow, arrow), 1,
                       pressed ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    }
  }
  // A hidden arrow or an empty sort rectangle draws nothing there.
  ctltest::Canvas none(80, 20, kProbeBackground);
  Request r = Caption(none.dc(), false);
  // A direction alone must not bring up an arrow, as m_showSortArrow is still off for the first
  // drawing.
  r.m_sortArrowUp = true;
  base.DrawHeaderItem(r);
  r.m_showSortArrow = true;
  // The second case turns the arrow on but gives it a rectangle of no width, with left and right
  // both 44. Both drawings go to one canvas, so the scan below covers them together.
  r.m_rcSortArrow = RECT{44, 2, 44, 18};
  base.DrawHeaderItem(r);
  for (int y = 2; y < 18; ++y)
    for (int x = 44; x < 56; ++x) EXPECT_EQ(none.At(x, y), kProbeBackground) << x << "," << y;
}

// Counts the pixels of one id in a rectangle whose right and bottom edges are excluded. Each
// comparison adds 0 or 1.
int CountOf(const ctltest::Canvas& canvas, const RECT& rc, int id) {
  int n = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) n += ProbeIdAt(canvas, x, y) == id;
  return n;
}

TEST(HeaderItem, TextEllipsisEmptyTextAndRestoredDc) {
  Probe<CExtPaintManagerXP> pm;
  ctltest::Canvas canvas(80, 20, kProbeBackground);
  CDC& dc = *canvas.dc();
  // The text colour and background mode get known values here, so that the checks after drawing
  // can tell whether DrawHeaderItem put them back.
  const COLORREF oldText = dc.SetTextColor(RGB(1, 2, 3));
  dc.SetBkMode(OPAQUE);
  Request r = Caption(&dc, false);
  r.m_text = L"A caption far too long for its column";
  pm.DrawHeaderItem(r);
  // Text pixels are recognised by id 1015. Some must appear before the check outside the rectangle
  // means anything.
  EXPECT_GT(CountOf(canvas, r.m_rcText, 1015), 0);
  // The ellipsis keeps the text inside its rectangle.
  EXPECT_EQ(CountOf(canvas, RECT{40, 1, 79, 19}, 1015), 0);
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  dc.SetTextColor(oldText);

  // An empty or missing text draws nothing, and the sort arrow shows all the same.
  for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
    ctltest::Canvas empty(80, 20, kProbeBackground);
    Request e = Caption(empty.dc(), false);
    e.m_text = text;
    e.m_showSortArrow = true;
    pm.DrawHeaderItem(e);
    EXPECT_EQ(CountOf(empty, e.m_rcText, 1015), 0);
    EXPECT_GT(CountOf(empty, e.m_rcSortArrow, COLOR_BTNSHADOW), 0);
  }
}

TEST(HeaderItem, IconsInTheirRectanglesBlankIconsSkipped) {
  Probe<CExtPaintManager> pm;
  const COLORREF mark = RGB(10, 200, 30);
  CExtCmdIcon icon, buttonIcon, blank;
  // Both icons contain the mark colour, which lets them be found by exact colour. The third icon,
  // blank, is never given an image.
  ASSERT_TRUE(icon.CreateSquareBulletIcon(&pm, mark, RGB(250, 250, 250), 16, 16));
  ASSERT_TRUE(buttonIcon.CreateSquareBulletIcon(&pm, mark, RGB(250, 250, 250), 16, 16));
  auto marks = [&](const ctltest::Canvas& c, const RECT& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += c.At(x, y) == mark;
    return n;
  };
  ctltest::Canvas canvas(100, 20, kProbeBackground);
  Request r = Caption(canvas.dc(), true);
  // The item is widened to 100 pixels so that the two icons lie far apart. The strip from x 20 to
  // 80 must then stay free of marks, which catches an icon drawn outside its rectangle.
  r.m_rcItem = RECT{0, 0, 100, 20};
  r.m_rcButton = RECT{80, 0, 100, 20};
  r.m_rcIcon = RECT{2, 2, 18, 18};
  r.m_rcButtonIcon = RECT{82, 2, 98, 18};
  r.m_icon = &icon;
  r.m_buttonIcon = &buttonIcon;
  pm.DrawHeaderItem(r);
  EXPECT_GT(marks(canvas, r.m_rcIcon), 0);
  EXPECT_GT(marks(canvas, r.m_rcButtonIcon), 0);
  EXPECT_EQ(marks(canvas, RECT{20, 0, 80, 20}), 0);

  ctltest::Canvas blankCanvas(100, 20, kProbeBackground);
  r.m_dc = blankCanvas.dc();
  // The icon rectangles stay set from the first drawing, so a blank icon and a null pointer must
  // be skipped for their own sake and not for want of a place.
  r.m_icon = &blank;
  r.m_buttonIcon = nullptr;
  pm.DrawHeaderItem(r);
  EXPECT_EQ(marks(blankCanvas, RECT{0, 0, 100, 20}), 0);
}

TEST(HeaderFace, FillPerThemeAndOfficeGradient) {
  // Each call paints a new canvas and returns one pixel, so no fill can show through from an
  // earlier call.
  auto fill = [](CExtPaintManager& pm, int x, int y) {
    ctltest::Canvas canvas(40, 30, kProbeBackground);
    CExtPaintManager::HeaderBackgroundPaintRequest r;
    r.m_dc = canvas.dc();
    r.m_rc = RECT{0, 0, 40, 30};
    pm.DrawFaceRect(r);
    return canvas.At(x, y);
  };
  Probe<CExtPaintManager> base;
  Probe<CExtPaintManagerXP> xp;
  Probe<CExtPaintManagerOffice2003> office;
  EXPECT_EQ(pmtest::ProbeId(fill(base, 20, 15)), 1000);
  EXPECT_EQ(pmtest::ProbeId(fill(xp, 20, 15)), 2000);
  // Office 2003: 2001 lightened by 0.05 at the top, darkened by 0.25 towards the bottom.
  const COLORREF face = ProbeColor(2001);
  const COLORREF top = CExtPaintManager::AdjustColorHls(face, 0, 0.05, 0);
  const COLORREF bottom = CExtPaintManager::AdjustColorHls(face, 0, -0.25, 0);
  EXPECT_EQ(fill(office, 20, 0), top) << ProbeName(fill(office, 20, 0));
  // Row 29 is the last of 30. The gradient need only come close to its end colour there, so the
  // three channel differences may add up to 12, while the top row must match exactly.
  const COLORREF last = fill(office, 20, 29);
  EXPECT_LE(std::abs(GetRValue(last) - GetRValue(bottom)) + std::abs(GetGValue(last) - GetGValue(bottom)) +
                std::abs(GetBValue(last) - GetBValue(bottom)),
            12)
      << ProbeName(last);
  // Monochrome faces fall back to the classic fill.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // The themes were built with the probe face and are asked again after it turned black, so the
  // fallback is chosen at drawing time.
  EXPECT_EQ(pmtest::ProbeId(fill(xp, 20, 15)), 1000);
  EXPECT_EQ(pmtest::ProbeId(fill(office, 20, 15)), 1000);
}

// The native theme draws the "HEADER" style only while its themed drawing is on: a visual style
// in use and the application themed, besides the common controls drawing themed.
TEST(HeaderFace, NativeStyleOnlyWithThemedDrawing) {
  Probe<CExtPaintManagerNativeXP> native;
  auto& facts = g_PaintManagerHolder.m_facts;
  // Sets both facts before drawing and returns the id at the centre. The facts stay as the last
  // call left them.
  auto fill = [&](bool appThemed, bool controlsThemed) {
    facts.appThemed = appThemed;
    facts.controlsThemed = controlsThemed;
    ctltest::Canvas canvas(40, 30, kProbeBackground);
    CExtPaintManager::HeaderBackgroundPaintRequest r;
    r.m_dc = canvas.dc();
    r.m_rc = RECT{0, 0, 40, 30};
    native.DrawFaceRect(r);
    return pmtest::ProbeId(canvas.At(20, 15));
  };
  EXPECT_NE(fill(true, true), 1000) << "the visual style";
  EXPECT_EQ(fill(false, true), 1000) << "no themed drawing: the classic fill";
  // This depends on the call just above, which left the application not themed. Moving it behind
  // the next fill would test another combination.
  EXPECT_FALSE(native.IsThemedDrawingOn());
  EXPECT_EQ(fill(true, false), 1000) << "common controls not themed: the classic fill";
  facts.appThemed.reset();
  facts.controlsThemed.reset();
}

// The small metrics are the same in every theme, whatever their arguments; a missing output
// pointer and a request without a device context are passed over instead of written through.
TEST(HeaderMetrics, FixedInEveryThemeAndNullsPassedOver) {
  Probe<CExtPaintManager> base;
  Probe<CExtPaintManagerXP> xp;
  Probe<CExtPaintManagerOffice2003> office;
  Probe<CExtPaintManagerStudio2010> studio;
  Probe<CExtPaintManagerNativeXP> native;
  CExtPaintManager* const themes[] = {&base, &xp, &office, &studio, &native};
  for (CExtPaintManager* pm : themes) {
    SCOPED_TRACE(pm->GetRuntimeClass()->m_lpszClassName);
    const RECT margins = pm->GetDefaultMarginsRect();
    EXPECT_EQ(margins.left, 3);
    EXPECT_EQ(margins.top, 2);
    EXPECT_EQ(margins.right, 3);
    EXPECT_EQ(margins.bottom, 2);
    // The source object and the value are varied to show that neither changes the answer: no
    // object or a real one, zero or a negative number.
    for (CObject* from : {static_cast<CObject*>(nullptr), static_cast<CObject*>(&base)}) {
      for (LPARAM value : {LPARAM{0}, LPARAM{-7}}) {
        // Starting from 0 makes the 3 below proof that the call wrote both outputs.
        int a = 0, b = 0;
        pm->GetPairMetric3x3(&a, &b, from, value);
        EXPECT_EQ(a, 3);
        EXPECT_EQ(b, 3);
        EXPECT_EQ(pm->GetMetric3A(from, value), 3);
        EXPECT_EQ(pm->GetMetric3B(from, value), 3);
        EXPECT_EQ(pm->GetMetric3C(from, value), 3);
        EXPECT_EQ(pm->GetMetric15(from, value), 15);
      }
    }
    int only = 0;
    // One output is left out at a time, and the other must still be filled. The variable goes back
    // to 0 in between, or the earlier 3 would satisfy the second check.
    pm->GetPairMetric3x3(nullptr, &only, nullptr, 0);
    EXPECT_EQ(only, 3);
    only = 0;
    pm->GetPairMetric3x3(&only, nullptr, nullptr, 0);
    EXPECT_EQ(only, 3);
    // There is nothing to measure without a device context, so these two calls pass by returning.
    // Text, arrow, hover and press are all switched on to lead the drawing into as many branches
    // as possible.
    Request caption = Caption(nullptr, true);
    caption.m_text = L"Name";
    caption.m_showSortArrow = caption.m_hover = caption.m_pressed = true;
    pm->DrawHeaderItem(caption);
    CExtPaintManager::HeaderBackgroundPaintRequest face;
    face.m_rc = RECT{0, 0, 40, 20};
    pm->DrawFaceRect(face);
  }
}

}  // namespace
