// Caption buttons of control bars, system-command marks, insertion marks, drag outlines, the
// thin 3-D frame and the small fixed metrics, drawn by the probe manager so that every pixel
// names the colour id or system colour the theme chose. Each expected picture is built by hand
// from the button's geometry and compared with the whole canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "probe_manager.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_glyphs_probe.h"
#include "toolkit/paint/pm_kinds_probe.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

namespace {

using namespace pmtest;
using Request = CExtPaintManager::NcButtonPaintRequest;

// Literal black rather than a probe colour. XpButton starts from it, so it is the expected glyph
// colour when an enabled XP-style button is hovered or pressed.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The picture a drawing should leave: the probe background, then rectangles, frames and glyphs.
class Picture {
 public:
  Picture(int width, int height) : m_width(width), m_height(height), m_pixels(width * height, kProbeBackground) {}

  // Points outside the canvas are dropped. Without the test on x, a point such as (40, 0) on a
  // 40-wide picture would land at index 40, which is pixel (0, 1) on the next row.
  void Set(int x, int y, COLORREF c) {
    if (x >= 0 && y >= 0 && x < m_width && y < m_height) m_pixels[y * m_width + x] = c;
  }
  // Right and bottom are exclusive, as in GDI rectangles, so a rectangle with no width or height,
  // or with swapped edges, paints nothing here. Callers that accept swapped edges run them through
  // Normalised first.
  void Fill(const RECT& rc, COLORREF c) {
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) Set(x, y, c);
  }
  // A one-pixel frame: top and left edges in one colour, right and bottom edges (with the
  // top-right and bottom-left corners) in the other.
  void Frame(const RECT& rc, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short so that the two shared corners go to the other
    // colour. For {4, 5, 20, 14} the top strip covers x 4 to 18 on row 5, while the right strip
    // covers column 19 from row 5 to 13 and the bottom strip row 13 from x 4 to 19.
    Fill(RECT{rc.left, rc.top, rc.right - 1, rc.top + 1}, topLeft);
    Fill(RECT{rc.left, rc.top, rc.left + 1, rc.bottom - 1}, topLeft);
    Fill(RECT{rc.right - 1, rc.top, rc.right, rc.bottom}, bottomRight);
    Fill(RECT{rc.left, rc.bottom - 1, rc.right, rc.bottom}, bottomRight);
  }
  // The table glyph's set pixels, its top-left corner at (x, y).
  void GlyphAt(int glyphId, int x, int y, COLORREF c) {
    // The id indexes the table unchecked, so callers must keep it between 0 and kGlyphTableSize -
    // 1. XpButton and ClassicButton test the range before they get here.
    const CExtPaintManager::Glyph& glyph = *g_GlyphTable[glyphId];
    const CSize size = glyph.GetSize();
    // Glyph pixels are read row by row. A zero leaves whatever was painted before, so a glyph
    // drawn over a fill or over another glyph keeps the background showing through; any other
    // value is painted in the one colour given.
    for (int row = 0; row < size.cy; ++row)
      for (int col = 0; col < size.cx; ++col)
        if (GlyphProbe::Pixels(glyph)[row * size.cx + col] != 0) Set(x + col, y + row, c);
  }
  // The glyph centred in the rectangle (rounded towards the top-left).
  void Glyph(int glyphId, const RECT& rc, COLORREF c) {
    const CSize size = g_GlyphTable[glyphId]->GetSize();
    // Integer division drops the odd half pixel. A 9 x 9 glyph in a 14 x 14 rectangle at (12, 12)
    // gets (14 - 9) / 2 = 2, so its corner lies at (14, 14), with two clear pixels before it and
    // three after.
    GlyphAt(glyphId, rc.left + (rc.right - rc.left - size.cx) / 2, rc.top + (rc.bottom - rc.top - size.cy) / 2, c);
  }

  ::testing::AssertionResult Matches(const ctltest::Canvas& canvas) const {
    // Compares each pixel of the picture, so paint that strays outside the button fails as surely
    // as a wrong colour inside it. All differences are counted but only the first six are listed,
    // which keeps the message readable when a whole face is wrong.
    std::ostringstream out;
    int wrong = 0;
    for (int y = 0; y < m_height; ++y)
      for (int x = 0; x < m_width; ++x) {
        const COLORREF want = m_pixels[y * m_width + x], got = canvas.At(x, y);
        if (want == got) continue;
        if (++wrong <= 6) out << "\n  (" << x << ", " << y << "): " << ProbeName(got) << ", expected " << ProbeName(want);
      }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels differ:" << out.str();
  }

 private:
  int m_width, m_height;
  // Stored row by row: pixel (x, y) is at y * m_width + x. Set and Matches must use the same
  // formula.
  std::vector<COLORREF> m_pixels;
};

RECT Offset(RECT rc, int dx, int dy) {
  ::OffsetRect(&rc, dx, dy);
  return rc;
}
// Puts the smaller coordinate first on each axis: {26, 12, 12, 26} becomes {12, 12, 26, 26}.
RECT Normalised(const RECT& rc) {
  return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
}
// A negative amount shrinks the rectangle, which the nested frames use to step inwards.
RECT Grown(RECT rc, int by) {
  ::InflateRect(&rc, by, by);
  return rc;
}

// Takes either a theme colour id such as 1001 or a system index such as COLOR_BTNFACE, the same
// two kinds of number that a theme hands to LookupColor.
COLORREF Id(int idOrIndex) { return ProbeColor(idOrIndex); }

// A probe theme whose pressed content moves by a shift of the test's choosing.
template <class Theme>
class ShiftedProbe : public ProbeManager<Theme> {
 public:
  explicit ShiftedProbe(SIZE shift) : m_shift(shift) {}
  void MeasurePressedShift(SIZE& shift) override { shift = m_shift; }

 private:
  SIZE m_shift;
};

// Leaves a margin of untouched background around the test rectangles, so frames grown by one or
// two pixels and glyphs shifted by the pressed offset still fall on the canvas and can be
// compared.
constexpr int kCanvas = 40;
const RECT kButton{12, 12, 26, 26};  // 14 x 14

// ---- Caption buttons ----

struct State {
  // The field order matters: the case tables fill this by position, MakeRequest passes the fields
  // on in the same order, and the bit-order test expects field n to end up in bit n of the
  // request.
  bool hover, pushed, enabled, resizable, active, floating;
};
constexpr State kIdle{false, false, true, true, false, false};

Request MakeRequest(const RECT& rc, int glyph, const State& s) {
  return Request(nullptr, rc, glyph, s.hover, s.pushed, s.enabled, s.resizable, s.active, s.floating);
}

// The flat look of the XP family: the fill and the frame one pixel outside for
// a hot or pressed button, the glyph in the colour of its state centred in the button less its
// odd first column or row, the close cross thin on a docked resizable bar.
Picture XpButton(const RECT& given, int glyph, const State& s) {
  Picture p(kCanvas, kCanvas);
  // Normalising has to come before the parity steps below, because those move left and top and
  // rely on them being the smaller edges.
  RECT rc = Normalised(given);
  // Hover counts only on an enabled button, but pushed counts regardless. A disabled hovered
  // button therefore shows just its grey glyph, while a disabled pushed one still gets the pressed
  // face and the frame.
  const bool hover = s.hover && s.enabled;
  COLORREF color = kBlack;
  if (!s.enabled) color = Id(COLOR_BTNSHADOW);
  else if (!hover && !s.pushed) color = Id(s.resizable && !s.active ? COLOR_3DDKSHADOW : COLOR_HIGHLIGHTTEXT);
  if (hover || s.pushed) {
    // The pressed face wins when the button is both hovered and pushed. The fill uses the full
    // rectangle, before the odd column or row is cut off, so a 15 x 15 button is filled over all
    // 15 pixels each way.
    p.Fill(rc, Id(s.pushed ? 2003 : 1001));
    const COLORREF border = Id(s.active ? 2003 : 2004);
    p.Frame(Grown(rc, 1), border, border);
  }
  // Only the glyph's position depends on this. In a 15-wide button at x 12, an 8-wide glyph would
  // start at 12 + 7 / 2 = 15; with left moved to 13 it starts at 13 + 6 / 2 = 16. A 9-wide glyph
  // starts at 15 either way.
  if ((rc.right - rc.left) % 2) ++rc.left;
  if ((rc.bottom - rc.top) % 2) ++rc.top;
  if (glyph == GlyphClose && s.resizable && !s.floating) glyph = GlyphCloseThin;
  // An index outside the table drops the glyph alone; the face and frame painted above stay.
  if (glyph >= 0 && glyph < kGlyphTableSize) p.Glyph(glyph, rc, color);
  return p;
}

// The classic look: the button grown by one (when docked) and one more at the left and top,
// filled with the face, the glyph (the close cross small) one pixel lower right when pressed,
// then a sunken, raised, or hot double frame.
Picture ClassicButton(const RECT& given, int glyph, const State& s) {
  Picture p(kCanvas, kCanvas);
  RECT rc = Normalised(given);
  // Unlike the flat look, the odd column and row are cut before anything is painted, so the face
  // and frames move too. A docked 15 x 15 button at (12, 12) shrinks to {13, 13, 27, 27}, grows to
  // {12, 12, 28, 28} and ends as {11, 11, 28, 28}. The 14 x 14 one ends as {10, 10, 27, 27}, also
  // 17 pixels square.
  if ((rc.right - rc.left) % 2) ++rc.left;
  if ((rc.bottom - rc.top) % 2) ++rc.top;
  if (!s.floating) rc = Grown(rc, 1);
  rc.left -= 1;
  rc.top -= 1;
  p.Fill(rc, Id(COLOR_BTNFACE));
  if (glyph == GlyphClose) glyph = GlyphCloseSmall;
  // The glyph moves whenever pushed is set, even on a disabled button, although the sunken frame
  // below also needs the button enabled. "disabled and pushed" covers that mix: a shifted grey
  // glyph inside a raised frame.
  if (glyph >= 0 && glyph < kGlyphTableSize)
    p.Glyph(glyph, s.pushed ? Offset(rc, 1, 1) : rc, Id(s.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const COLORREF highlight = Id(COLOR_BTNHIGHLIGHT), shadow = Id(COLOR_BTNSHADOW);
  if (s.enabled && s.pushed) {
    p.Frame(rc, shadow, highlight);
  } else {
    // The hot look has two rings. For the docked 14 x 14 button the outer one follows {10, 10, 27,
    // 27}, then the rectangle shrinks to {11, 11, 26, 26} and the ordinary raised frame is drawn
    // inside it.
    if (s.enabled && s.hover) {
      p.Frame(rc, Id(COLOR_BTNFACE), Id(COLOR_3DDKSHADOW));
      rc = Grown(rc, -1);
    }
    p.Frame(rc, highlight, shadow);
  }
  return p;
}

struct ButtonCase {
  const char* name;
  RECT rc;
  // Kept as a plain int because the table also holds values that name no glyph, -1 and
  // kGlyphTableSize.
  int glyph;
  State state;
};
// Every state, look and size that changes the picture.
const ButtonCase kButtonCases[] = {
    {"idle, docked resizable", kButton, GlyphClose, kIdle},
    {"idle, docked resizable, active", kButton, GlyphClose, {false, false, true, true, true, false}},
    {"idle, floating resizable", kButton, GlyphClose, {false, false, true, true, false, true}},
    {"idle, fixed bar", kButton, GlyphClose, {false, false, true, false, false, false}},
    {"idle, floating fixed bar", kButton, GlyphClose, {false, false, true, false, false, true}},
    {"hover", kButton, GlyphClose, {true, false, true, true, false, false}},
    {"hover, active", kButton, GlyphClose, {true, false, true, true, true, false}},
    {"pushed", kButton, GlyphClose, {false, true, true, true, false, false}},
    {"hover and pushed, active", kButton, GlyphClose, {true, true, true, true, true, false}},
    {"disabled", kButton, GlyphClose, {false, false, false, true, false, false}},
    {"disabled with hover set", kButton, GlyphClose, {true, false, false, true, false, false}},
    {"disabled and pushed", kButton, GlyphClose, {false, true, false, true, false, false}},
    {"minimise glyph", kButton, GlyphMinimize, {true, false, true, true, false, false}},
    {"pin glyph, floating", kButton, GlyphPinUpright, {false, false, true, true, false, true}},
    {"odd 15 x 15", {12, 12, 27, 27}, GlyphClose, kIdle},
    {"odd 15 x 15, hover", {12, 12, 27, 27}, GlyphClose, {true, false, true, true, false, false}},
    {"odd width only, pushed", {12, 12, 27, 26}, GlyphMaximize, {false, true, true, true, false, true}},
    {"right < left", {26, 12, 12, 26}, GlyphClose, {true, false, true, true, false, false}},
    {"bottom < top, odd", {12, 27, 26, 12}, GlyphRestore, {false, true, true, false, false, false}},
    {"glyph index outside the table", kButton, kGlyphTableSize, {true, false, true, true, false, false}},
    {"negative glyph index", kButton, -1, kIdle},
};

// Runs the whole case table against one theme, with one manager kept across the cases. The canvas
// and request are new each time, and the expected picture is built from the table's glyph rather
// than the request's, because classic drawing rewrites m_glyphIndex.
template <class Theme>
void CheckButtons(Picture (*expected)(const RECT&, int, const State&)) {
  ProbeManager<Theme> pm;
  for (const ButtonCase& c : kButtonCases) {
    ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
    Request request = MakeRequest(c.rc, c.glyph, c.state);
    pm.DrawBarNcButton(*canvas.dc(), request);
    EXPECT_TRUE(expected(c.rc, c.glyph, c.state).Matches(canvas)) << c.name;
  }
}

TEST(CaptionButtons, XpLookInEveryStateAndSize) {
  CheckButtons<CExtPaintManagerXP>(&XpButton);
}

TEST(CaptionButtons, OfficeThemesDrawTheXpLook) {
  CheckButtons<CExtPaintManagerOffice2003>(&XpButton);
  CheckButtons<CExtPaintManagerOffice2003NoThemes>(&XpButton);
}

TEST(CaptionButtons, ClassicLookInEveryStateAndSize) {
  CheckButtons<CExtPaintManager>(&ClassicButton);
}

TEST(CaptionButtons, ClassicLookTurnsTheCloseCrossSmallInTheRequest) {
  ProbeManager<CExtPaintManager> classic;
  ProbeManager<CExtPaintManagerXP> xp;
  for (int glyph : {GlyphClose, GlyphCloseThin, GlyphMinimize, GlyphContextHelp}) {
    ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
    Request request = MakeRequest(kButton, glyph, kIdle);
    classic.DrawBarNcButton(*canvas.dc(), request);
    EXPECT_EQ(request.m_glyphIndex, glyph == GlyphClose ? GlyphCloseSmall : glyph);
    Request flat = MakeRequest(kButton, glyph, kIdle);
    xp.DrawBarNcButton(*canvas.dc(), flat);
    EXPECT_EQ(flat.m_glyphIndex, glyph) << "the flat look chooses its cross without changing the request";
  }
}

TEST(CaptionButtons, EmptyButtonsDrawNothing) {
  ProbeManager<CExtPaintManager> classic;
  ProbeManager<CExtPaintManagerXP> xp;
  // Hovered, pushed and enabled together, the state in which both looks have a face and frame to
  // paint, so a missed empty check would show.
  const State hot{true, true, true, true, true, false};
  // Emptiness has to be judged on the rectangle as given. Growing it first would give {12, 12, 12,
  // 26} a width: the classic steps would turn it into {10, 11 - 1, 13, 27}, three pixels wide.
  for (const RECT& rc : {RECT{12, 12, 12, 26}, RECT{12, 12, 26, 12}, RECT{26, 12, 26, 26}, RECT{}}) {
    ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
    Request a = MakeRequest(rc, GlyphClose, hot), b = MakeRequest(rc, GlyphClose, hot);
    classic.DrawBarNcButton(*canvas.dc(), a);
    xp.DrawBarNcButton(*canvas.dc(), b);
    EXPECT_TRUE(Picture(kCanvas, kCanvas).Matches(canvas));
    EXPECT_EQ(a.m_glyphIndex, GlyphClose) << "an empty button is left as it came";
  }
}

TEST(CaptionButtons, OfficeCloseButtonOfADockedResizableBar) {
  // Hovered: the thin cross in black on the hot face with the inactive frame; idle: the thin
  // cross in the dark shadow, or in the highlight text colour while the bar is active.
  ProbeManager<CExtPaintManagerOffice2003> pm;
  // Three single pixels are read straight from the canvas, so this check does not lean on
  // XpButton. In the idle cases the face and frame entries are the probe background, meaning that
  // nothing but the cross may be painted there.
  struct Case {
    bool hover, active;
    COLORREF cross, face, frame;
  } cases[] = {{true, false, kBlack, Id(1001), Id(2004)},
               {false, false, Id(COLOR_3DDKSHADOW), kProbeBackground, kProbeBackground},
               {false, true, Id(COLOR_HIGHLIGHTTEXT), kProbeBackground, kProbeBackground}};
  for (const Case& c : cases) {
    ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
    Request request = MakeRequest(kButton, GlyphClose, {c.hover, false, true, true, c.active, false});
    pm.DrawBarNcButton(*canvas.dc(), request);
    // The thin cross is a one-pixel diagonal: its first pixel at (1, 1) of the 9 x 9 glyph
    // centred in 14 x 14, its neighbour to the right clear.
    EXPECT_EQ(canvas.At(12 + 2 + 1, 12 + 2 + 1), c.cross) << ProbeName(canvas.At(15, 15));
    EXPECT_EQ(canvas.At(12 + 2 + 2, 12 + 2 + 1), c.face) << ProbeName(canvas.At(16, 15));
    EXPECT_EQ(canvas.At(11, 11), c.frame) << ProbeName(canvas.At(11, 11));
  }
}

TEST(CaptionButtons, StateBitsShareTheLowBitsOfOneByteInOrder) {
  const RECT rc{1, 2, 3, 4};
  const State single[] = {{true, false, false, false, false, false}, {false, true, false, false, false, false},
                          {false, false, true, false, false, false}, {false, false, false, true, false, false},
                          {false, false, false, false, true, false}, {false, false, false, false, false, true}};
  for (int bit = 0; bit < 6; ++bit) {
    const Request request = MakeRequest(rc, 7, single[bit]);
    BYTE bits = 0;
    // Reads the byte that directly follows m_glyphIndex, so adding or moving a member between the
    // index and the flags breaks this test. The mask 0x3F ignores the two upper bits; with only
    // the fifth field, active, set, the byte must read 1 << 4 = 0x10.
    std::memcpy(&bits, reinterpret_cast<const BYTE*>(&request) + offsetof(Request, m_glyphIndex) + sizeof(int), 1);
    EXPECT_EQ(bits & 0x3F, 1 << bit) << bit;
  }
  const Request request(nullptr, rc, 7, true, false, true, false, true, false);
  EXPECT_EQ(request.m_source, nullptr);
  EXPECT_EQ(request.m_lParam, 0);
  EXPECT_EQ(request.m_rect.right, 3);
  EXPECT_EQ(request.m_glyphIndex, 7);
}

// ---- System-command marks ----

struct MarkCase {
  UINT command;
  int glyph;
};
const MarkCase kMarks[] = {{SC_CLOSE, GlyphClose},
                           {SC_MINIMIZE, GlyphMinimize},
                           {SC_MAXIMIZE, GlyphMaximize},
                           {SC_RESTORE, GlyphRestore},
                           {SC_CONTEXTHELP, GlyphContextHelp}};
const RECT kMarkRect{10, 10, 26, 26};

// With kColorNone the theme picks the colour from the state; any other value is expected to be
// used as it is.
void DrawMark(ctltest::Canvas& canvas, CExtPaintManager& pm, UINT command, bool hover, bool pushed, bool enabled,
              COLORREF color = kColorNone) {
  pm.DrawSystemCommandMark(*canvas.dc(), command, kMarkRect, hover, pushed, enabled, color);
}

TEST(SystemCommandMarks, ClassicColoursEmbossAndPressedShift) {
  // The two shift amounts differ so that a manager swapping the axes would be caught.
  ShiftedProbe<CExtPaintManager> pm(SIZE{2, 1});
  for (const MarkCase& m : kMarks) {
    struct Case {
      const char* name;
      bool hover, pushed, enabled;
      COLORREF color;
    } cases[] = {{"idle", false, false, true, kColorNone},       {"hover", true, false, true, kColorNone},
                 {"pushed", false, true, true, kColorNone},      {"disabled", false, false, false, kColorNone},
                 {"disabled, pushed", true, true, false, kColorNone}, {"given colour", true, false, true, Id(1500)},
                 {"given colour, disabled", false, false, false, Id(1500)}};
    for (const Case& c : cases) {
      ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
      DrawMark(canvas, pm, m.command, c.hover, c.pushed, c.enabled, c.color);
      Picture p(kCanvas, kCanvas);
      // The pressed shift applies to disabled marks and to marks in a given colour as well, so it
      // is worked out before the colour is chosen.
      const RECT at = c.pushed ? Offset(kMarkRect, 2, 1) : kMarkRect;
      if (c.color != kColorNone) {
        p.Glyph(m.glyph, at, c.color);
      } else if (!c.enabled) {
        // The 1006 copy must go down first, since the 1009 mark covers it where they overlap and
        // leaves only a rim at the lower right. When pushed as well, the mark sits at (+2, +1) and
        // the copy at (+3, +2).
        p.Glyph(m.glyph, Offset(at, 1, 1), Id(1006));
        p.Glyph(m.glyph, at, Id(1009));
      } else {
        p.Glyph(m.glyph, at, Id(c.hover ? 1019 : 1018));
      }
      EXPECT_TRUE(p.Matches(canvas)) << m.command << " " << c.name;
    }
  }
}

TEST(SystemCommandMarks, XpColoursAndTheLiftedHotMark) {
  // XP lifts a hot mark over its shadow; Office 2003 has the switch off.
  ShiftedProbe<CExtPaintManagerXP> xp(SIZE{1, 2});
  ShiftedProbe<CExtPaintManagerOffice2003> office(SIZE{1, 2});
  struct Case {
    const char* name;
    bool hover, pushed, enabled;
    COLORREF color;
  } cases[] = {{"idle", false, false, true, kColorNone},   {"hover", true, false, true, kColorNone},
               {"pushed", false, true, true, kColorNone},  {"hover and pushed", true, true, true, kColorNone},
               {"disabled", false, false, false, kColorNone}, {"disabled with hover", true, false, false, kColorNone},
               {"given colour", true, false, true, Id(1500)}};
  for (const MarkCase& m : kMarks)
    for (const Case& c : cases)
      for (bool shadowSwitch : {true, false}) {
        ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
        if (shadowSwitch) DrawMark(canvas, xp, m.command, c.hover, c.pushed, c.enabled, c.color);
        else DrawMark(canvas, office, m.command, c.hover, c.pushed, c.enabled, c.color);
        Picture p(kCanvas, kCanvas);
        RECT at = c.pushed ? Offset(kMarkRect, 1, 2) : kMarkRect;
        COLORREF color = c.color;
        if (color == kColorNone) {
          // Disabled outranks hover, so a disabled mark takes 1020 even with hover set. A pushed
          // mark without hover keeps the idle colour 1018.
          color = Id(!c.enabled ? 1020 : c.hover ? 1019 : 1018);
          // The lift needs the switch on, no given colour, and an enabled, hovered, unpressed
          // mark. The shadow stays in the original place and the mark goes up and left by two, a
          // fixed step unrelated to the pressed shift of (1, 2).
          if (shadowSwitch && c.enabled && c.hover && !c.pushed) {
            p.Glyph(m.glyph, at, Id(COLOR_BTNSHADOW));
            at = Offset(at, -2, -2);
          }
        }
        p.Glyph(m.glyph, at, color);
        EXPECT_TRUE(p.Matches(canvas)) << m.command << " " << c.name << (shadowSwitch ? " (XP)" : " (Office 2003)");
      }
}

TEST(SystemCommandMarks, OtherCommandsDrawNothing) {
  ProbeManager<CExtPaintManager> classic;
  ProbeManager<CExtPaintManagerXP> xp;
  ProbeManager<CExtPaintManagerOffice2003> office;
  // SC_CLOSE | 2 shows that the command is matched in full, without masking its low bits. All
  // three managers draw on the same canvas, since any pixel from any of them is a failure.
  for (UINT command : {static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE), static_cast<UINT>(SC_CLOSE | 2),
                       static_cast<UINT>(SC_KEYMENU), 0u, 0xFFFFFFFFu})
    for (bool enabled : {true, false}) {
      ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
      DrawMark(canvas, classic, command, true, false, enabled);
      DrawMark(canvas, xp, command, true, false, enabled);
      DrawMark(canvas, office, command, false, true, enabled, Id(1500));
      EXPECT_TRUE(Picture(kCanvas, kCanvas).Matches(canvas)) << command;
    }
}

TEST(XpLookBits, EachThemeSetsItsSwitches) {
  struct Case {
    std::unique_ptr<CExtPaintManagerXP> pm;
    BYTE bits;
  };
  Case cases[] = {{std::make_unique<CExtPaintManagerXP>(), 0x03},
                  {std::make_unique<CExtPaintManagerOffice2003>(), 0x04},
                  {std::make_unique<CExtPaintManagerOffice2003NoThemes>(), 0x04},
                  {std::make_unique<CExtPaintManagerStudio2005>(), 0x04}};
  for (const Case& c : cases) {
    // The byte is checked whole and then through the query for each switch: 0x03 means the hover
    // shadow and the square docking outline are on, 0x04 means only the swapped vertical chevron
    // is.
    EXPECT_EQ(PaintManagerXPProbe::LookBits(*c.pm), c.bits) << c.pm->GetThemeKindCode();
    EXPECT_EQ(PaintManagerXPProbe::HoverShadowOn(*c.pm), (c.bits & 1) != 0);
    EXPECT_EQ(c.pm->IsDockingOutlineSquare(), (c.bits & 2) != 0);
    EXPECT_EQ(PaintManagerXPProbe::VerticalChevronSwapped(*c.pm), (c.bits & 4) != 0);
  }
  // The switch, not the theme, decides the lifted mark.
  ProbeManager<CExtPaintManagerOffice2003> office;
  PaintManagerXPProbe::SetLookBits(office, CExtPaintManagerXP::XpLookHoverShadow);
  ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
  DrawMark(canvas, office, SC_CLOSE, true, false, true);
  Picture p(kCanvas, kCanvas);
  p.Glyph(GlyphClose, kMarkRect, Id(COLOR_BTNSHADOW));
  p.Glyph(GlyphClose, Offset(kMarkRect, -2, -2), Id(1019));
  EXPECT_TRUE(p.Matches(canvas));
}

// ---- Insertion marks, drag outlines, the thin frame and the metrics ----

TEST(InsertionMarks, IBeamsOnEachEdge) {
  // An item at (10, 10)-(30, 20). The rectangles each mark is made of, worked out by hand.
  const RECT item{10, 10, 30, 20};
  // The horizontal flag describes how the items run, so a true value gives an upright mark. Each
  // mark is a stem two pixels thick with stepped caps: at the left edge the stem covers x 9 and
  // 10, and each cap is 6 pixels wide on the outer row and 4 on the next, the same 6 that
  // MeasureInsertionMark reports.
  struct Case {
    const char* name;
    bool leading, horizontal;
    std::vector<RECT> parts;
  } cases[] = {
      {"vertical I-beam at the left edge", true, true,
       {{9, 9, 11, 21}, {7, 9, 13, 10}, {8, 9, 12, 11}, {7, 20, 13, 21}, {8, 19, 12, 21}}},
      {"vertical I-beam at the right edge", false, true,
       {{29, 9, 31, 21}, {27, 9, 33, 10}, {28, 9, 32, 11}, {27, 20, 33, 21}, {28, 19, 32, 21}}},
      {"horizontal I-beam at the top edge", true, false,
       {{9, 9, 31, 11}, {9, 7, 10, 13}, {9, 8, 11, 12}, {30, 7, 31, 13}, {29, 8, 31, 12}}},
      // The trailing one ends a pixel short on the right.
      {"horizontal I-beam at the bottom edge", false, false,
       {{9, 19, 30, 21}, {9, 17, 10, 23}, {9, 18, 11, 22}, {29, 17, 30, 23}, {28, 18, 30, 22}}},
  };
  ProbeManager<CExtPaintManager> classic;
  ProbeManager<CExtPaintManagerOffice2003> office;
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&classic), static_cast<CExtPaintManager*>(&office)})
    for (const Case& c : cases) {
      ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
      pm->DrawInsertionMark(*canvas.dc(), item, c.leading, c.horizontal);
      Picture p(kCanvas, kCanvas);
      for (const RECT& part : c.parts) p.Fill(part, Id(COLOR_BTNTEXT));
      EXPECT_TRUE(p.Matches(canvas)) << c.name << " " << pm->GetThemeKindCode();
    }
}

TEST(DragOutline, TwoNestedFramesWhenVisible) {
  ProbeManager<CExtPaintManagerXP> pm;
  const RECT rc{5, 6, 25, 20};
  ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
  pm.DrawDragOutline(*canvas.dc(), rc);
  Picture p(kCanvas, kCanvas);
  const COLORREF text = Id(COLOR_BTNTEXT);
  // The frames touch, {5, 6, 25, 20} and then {6, 7, 24, 19}, so together they form an outline two
  // pixels thick with the inside left alone.
  p.Frame(rc, text, text);
  p.Frame(Grown(rc, -1), text, text);
  EXPECT_TRUE(p.Matches(canvas));

  // Clipped away entirely: nothing, not even where the clip would let it show.
  ctltest::Canvas clipped(kCanvas, kCanvas, kProbeBackground);
  HDC hdc = clipped.dc()->GetSafeHdc();
  ::IntersectClipRect(hdc, 30, 30, 40, 40);
  pm.DrawDragOutline(*clipped.dc(), rc);
  ::SelectClipRgn(hdc, nullptr);
  EXPECT_TRUE(Picture(kCanvas, kCanvas).Matches(clipped));
}

// Records the source and value of each colour lookup.
template <class Theme>
class RecordingProbe : public ProbeManager<Theme> {
 public:
  // Must pass the call on to the base probe with the same arguments; otherwise the recorded run
  // would paint different colours and the picture comparison would mean nothing.
  COLORREF LookupColor(int idOrIndex, CObject* source = nullptr, LPARAM value = 0) override {
    sources.push_back(source);
    values.push_back(value);
    return ProbeManager<Theme>::LookupColor(idOrIndex, source, value);
  }
  std::vector<CObject*> sources;
  std::vector<LPARAM> values;
};

TEST(ThinFrame, ClassicLitAtTheBottomRightFlatAllAround) {
  CObArray source;
  const RECT rc{4, 5, 20, 14};
  RecordingProbe<CExtPaintManager> classic;
  RecordingProbe<CExtPaintManagerOffice2003> office;
  struct Case {
    CExtPaintManager* pm;
    std::vector<CObject*>* sources;
    std::vector<LPARAM>* values;
    // The top and left edges are expected in 1033 for both themes, so giving 1033 here as well is
    // what makes the Office frame flat.
    COLORREF bottomRight;
  } cases[] = {{&classic, &classic.sources, &classic.values, Id(COLOR_BTNHIGHLIGHT)},
               {&office, &office.sources, &office.values, Id(1033)}};
  for (const Case& c : cases) {
    ctltest::Canvas canvas(kCanvas, kCanvas, kProbeBackground);
    c.pm->DrawThinFrame3d(*canvas.dc(), rc, &source, 77);
    Picture p(kCanvas, kCanvas);
    p.Frame(rc, Id(1033), c.bottomRight);
    EXPECT_TRUE(p.Matches(canvas)) << c.pm->GetThemeKindCode();
    // Without this check the two loops below would pass even if no colour had been looked up. One
    // look at sources is enough, because each lookup adds to both lists.
    ASSERT_FALSE(c.sources->empty());
    for (CObject* s : *c.sources) EXPECT_EQ(s, &source);
    for (LPARAM v : *c.values) EXPECT_EQ(v, 77);
  }
}

TEST(SmallMetrics, TheSameInEveryTheme) {
  for (const char* name : {"CExtPaintManager", "CExtPaintManagerXP", "CExtPaintManagerOffice2003",
                           "CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerStudio2010",
                           "CExtPaintManagerNativeXP", "CExtPaintManagerOffice2007_R1",
                           "CExtPaintManagerOffice2010_R2_Black"}) {
    std::unique_ptr<CExtPaintManager> pm(pmkindsprobe::CreatePaintManagerByName(name));
    // Stops the test at a name that creates nothing, before the pointer is used.
    ASSERT_NE(pm, nullptr) << name;
    SIZE size{};
    pm->MeasureInsertionMark(size);
    EXPECT_EQ(size.cx, 6) << name;
    EXPECT_EQ(size.cy, 6) << name;
    // The same size variable still holds 6 x 6 from the call above, so a manager that left it
    // unset would fail the check for 16.
    pm->MeasureDialogIconSize(size, nullptr, 0);
    EXPECT_EQ(size.cx, 16) << name;
    EXPECT_EQ(size.cy, 16) << name;
    EXPECT_EQ(pm->GetEightPixelMetric(), 8) << name;
  }
}

}  // namespace
