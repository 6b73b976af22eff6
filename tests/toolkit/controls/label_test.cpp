// The label without real input: its text cache behind WM_SETTEXT and WM_GETTEXT, and its
// pixels printed through WM_PRINTCLIENT into a 32-bit surface (image modes, an icon, text colours by
// state, the static styles' alignment and wrapping, margins, emphasis, printed children).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>
#include <string>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "setter_repaint.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/label_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
// The two colours differ by 200 in both the red and the blue channel, far beyond the tolerance of
// Similar, so a probe cannot take one for the other.
constexpr COLORREF kRed = RGB(200, 0, 0), kBlue = RGB(0, 0, 200);

// Allows each channel to be off by up to 24, which absorbs blending when an image is scaled.
// Against RGB(200, 0, 0), RGB(176, 24, 24) still matches and RGB(175, 0, 0) does not.
bool Similar(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 24 && std::abs(GetGValue(a) - GetGValue(b)) <= 24 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 24;
}

// The bounding box of the pixels that differ from the background; empty when none.
RECT InkBounds(const Canvas& c, COLORREF background) {
  // The rectangle starts inside out, so the first differing pixel sets all four edges; a right
  // edge still at -1 means that none was found.
  RECT r{c.width(), c.height(), -1, -1};
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if (c.At(x, y) != background) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        // Right and bottom are exclusive: a single pixel at (5, 3) gives the rectangle 5, 3, 6, 4.
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  if (r.right < 0) return RECT{};
  return r;
}

// Compares exactly, which works for text only because the fixture's font is not antialiased;
// smoothed edges would not be counted.
int CountColour(const Canvas& c, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += c.At(x, y) == colour;
  return n;
}

// A theme with a text colour of its own for disabled controls.
class DisabledTextManager : public CExtPaintManager {
 public:
  // Supplies a colour for the disabled state only; kColorNone for enabled controls means that the
  // theme has none to offer.
  COLORREF LookupControlTextColor(CDC&, bool enabled, bool, bool, bool, CObject*, LPARAM) override {
    return enabled ? kColorNone : RGB(5, 90, 160);
  }
};

// Gives each test a fresh paint manager, a parent window and a fixed font. A test then calls Make
// to create the label, changes its settings, and calls Print to get a picture whose pixels it
// examines.
class LabelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The holder is global, so this override would reach later tests if TearDown did not reset it.
    g_PaintManagerHolder.m_facts.controlsThemed = false;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_TRUE(parent.Make(400, 300, true));
    LOGFONT lf{};
    lf.lfHeight = 14;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = NONANTIALIASED_QUALITY;  // exact text colours
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
  }
  void TearDown() override {
    // Tests that loop over cases destroy the label themselves, so there may be no window left
    // here.
    if (label.m_hWnd) label.DestroyWindow();
    parent.DestroyWindow();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
  }
  // The label must have no window when this is called. Style bits are given at creation, so a test
  // that tries several styles destroys the label and calls this again for each.
  void Make(LPCWSTR text, DWORD style, SIZE size) {
    ASSERT_TRUE(label.Create(text, WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 10 + size.cx, 10 + size.cy}, &parent, 1));
    ::SendMessageW(label.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
  }
  void Print(Canvas& canvas, HWND window = nullptr) {
    // Magenta is not a colour the label is expected to paint, so an area it leaves untouched fails
    // a background check and counts as ink in InkBounds.
    canvas.Fill(RGB(255, 0, 255));
    ::SendMessageW(window ? window : label.m_hWnd, WM_PRINTCLIENT,
                   reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  }
  COLORREF Back() { return pm->LookupColor(1000, nullptr, 0); }
  // Borrowed from the holder. A test that replaces the manager has to fetch this pointer again
  // before looking up colours.
  CExtPaintManager* pm = nullptr;
  sbtest::NotifyParent parent;
  CFont font;
  CExtLabel label;
};

// ---- the text cache ----

TEST_F(LabelTest, SetWindowTextChangesOnlyTheCacheAndGetWindowTextReadsIt) {
  Make(L"Old", SS_LEFT, SIZE{120, 30});
  // Before anything is set the label answers the window's own text, then keeps a copy.
  CString text;
  // This first read is what fills the cache: the text comes from the window and the label keeps
  // it, as the probe confirms.
  label.GetWindowText(text);
  EXPECT_STREQ(text, L"Old");
  EXPECT_TRUE(CExtLabelProbe::TextCached(label));

  label.SetWindowText(L"New text");
  label.GetWindowText(text);
  EXPECT_STREQ(text, L"New text");
  EXPECT_EQ(label.GetWindowTextLength(), 8);
  // The system static still holds its old text: it never painted the new one.
  wchar_t own[32] = {};
  ::DefWindowProcW(label.m_hWnd, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(own));
  // Calling DefWindowProcW directly goes round the label's own WM_GETTEXT handling and reads what
  // the system control stores.
  EXPECT_STREQ(own, L"Old");

  // A short buffer gets what fits and the count copied.
  wchar_t small[4] = {L'x', L'x', L'x', L'x'};
  // The size of 4 includes the terminator, so three characters of "New text" fit and the result is
  // 3, not the full length of 8.
  EXPECT_EQ(::SendMessageW(label.m_hWnd, WM_GETTEXT, 4, reinterpret_cast<LPARAM>(small)), 3);
  EXPECT_STREQ(small, L"New");
  // With a size of 0 nothing may be written, not even a terminator; the N left by the previous
  // call proves it.
  EXPECT_EQ(::SendMessageW(label.m_hWnd, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
  EXPECT_EQ(small[0], L'N');

  // The painted text is the cached one.
  Canvas c(120, 30, 0);
  Print(c);
  // An empty cached text is still a set text: the label must paint nothing rather than fall back
  // to the "Old" that the system control holds.
  label.SetWindowText(L"");
  Canvas empty(120, 30, 0);
  Print(empty);
  EXPECT_GT(CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), 10);
  EXPECT_EQ(CountColour(empty, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), 0);
}

TEST_F(LabelTest, StaticsTheSystemDrawsKeepTheirOwnText) {
  // For an owner-drawn static the new text must reach the window itself, so the system's copy
  // changes and the label's cache stays unused.
  Make(L"", SS_OWNERDRAW, SIZE{60, 30});
  label.SetWindowText(L"frame");
  wchar_t own[32] = {};
  ::DefWindowProcW(label.m_hWnd, WM_GETTEXT, 32, reinterpret_cast<LPARAM>(own));
  EXPECT_STREQ(own, L"frame");
  EXPECT_FALSE(CExtLabelProbe::TextCached(label));
}

// ---- images ----

TEST_F(LabelTest, ImageModesPlaceAHundredByFiftyImageInSixtyBySixty) {
  CExtBitmap image;
  ASSERT_TRUE(image.CreateSolid(kRed, SIZE{100, 50}, 0xFF, false));
  // The colour edge at image x 50 shows scale and offset together: where red turns to blue in the
  // label tells how the image was placed.
  image.FillRectColor(kBlue, RECT{50, 0, 100, 50}, 0xFF);  // right half blue
  struct Probe {
    int x, y;
    char expect;  // 'r' red, 'b' blue, '.' background
  };
  // Natural size overflows the 60 px width by 40. Centred, the image starts at (60 - 100) / 2 =
  // -20 and its colour edge falls at x 30; right-aligned it starts at -40 and the edge falls at
  // 10. SS_CENTERIMAGE centres vertically: (60 - 50) / 2 = 5, so rows 5 to 54 are covered. Tiling
  // starts a second row at y 50. Stretching moves the edge to 50 * 60 / 100 = 30.
  struct Case {
    const char* name;
    int mode;
    DWORD style;
    std::vector<Probe> probes;
  } cases[] = {
      {"natural", 0, SS_LEFT, {{10, 10, 'r'}, {55, 10, 'b'}, {10, 49, 'r'}, {10, 51, '.'}}},
      {"natural centred", 0, SS_CENTER, {{25, 10, 'r'}, {35, 10, 'b'}, {30, 55, '.'}}},
      {"natural right", 0, SS_RIGHT, {{5, 10, 'r'}, {15, 10, 'b'}, {55, 10, 'b'}}},
      {"natural centred image", 0, SS_LEFT | SS_CENTERIMAGE, {{10, 3, '.'}, {10, 6, 'r'}, {10, 54, 'r'}, {10, 56, '.'}}},
      {"tiled", 1, SS_LEFT, {{10, 55, 'r'}, {55, 55, 'b'}, {55, 5, 'b'}}},
      {"stretched", 2, SS_LEFT, {{10, 55, 'r'}, {50, 55, 'b'}, {50, 2, 'b'}}},
      // 60 x 30 at the top left.
      {"fit", 3, SS_LEFT, {{10, 10, 'r'}, {50, 10, 'b'}, {10, 28, 'r'}, {10, 32, '.'}, {50, 45, '.'}}},
      // 120 x 60 from 30 px left: red to x 30, blue after.
      {"cover", 4, SS_LEFT, {{10, 10, 'r'}, {25, 55, 'r'}, {35, 10, 'b'}, {58, 58, 'b'}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Make(L"text is not drawn", k.style, SIZE{60, 60});
    label.SetImage(image);
    label.SetImageMode(k.mode);
    EXPECT_EQ(label.GetImageMode(), k.mode);
    Canvas c(60, 60, 0);
    Print(c);
    for (const Probe& p : k.probes) {
      const COLORREF want = p.expect == 'r' ? kRed : p.expect == 'b' ? kBlue : Back();
      EXPECT_TRUE(Similar(c.At(p.x, p.y), want)) << p.x << "," << p.y << " " << ColorText(c.At(p.x, p.y));
    }
    label.DestroyWindow();
  }
}

// A 16 x 16 opaque icon of one colour, owned by the caller.
HICON SolidIcon(COLORREF colour) {
  BITMAPINFO bi{};
  // The negative height makes the bitmap top-down, with 32 bits per pixel so that each pixel
  // carries its own alpha.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP picture = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (picture == nullptr) return nullptr;
  // RGBQUAD stores blue first, and the alpha of 255 makes every pixel opaque.
  for (int i = 0; i < 16 * 16; ++i)
    static_cast<RGBQUAD*>(bits)[i] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 255};
  // One bit per pixel and 16 pixels per row make one WORD per row. Zero bits in an icon's mask
  // mean that the picture shows there.
  const WORD noMask[16] = {};
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, noMask);
  ICONINFO info{TRUE, 0, 0, mask, picture};
  // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it succeeds,
  // and the caller has only the icon to destroy.
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(picture);
  return icon;
}

TEST_F(LabelTest, AnIconLabelShowsItsIconAtEveryPaintAndLeavesTheHandleToItsOwner) {
  HICON icon = SolidIcon(kRed);
  ASSERT_NE(icon, nullptr);
  Make(L"", SS_ICON, SIZE{32, 32});
  label.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon));
  // The second paint matters: a label that used up or destroyed the icon while drawing would pass
  // the first one only.
  for (int paint = 1; paint <= 2; ++paint) {
    Canvas c(32, 32, 0);
    Print(c);
    // The point (8, 8) lies inside a 16 px icon whether it is drawn at the top left or centred in
    // 32 px, where it would start at 8.
    EXPECT_TRUE(Similar(c.At(8, 8), kRed)) << "paint " << paint << " " << ColorText(c.At(8, 8));
    EXPECT_EQ(reinterpret_cast<HICON>(label.SendMessage(STM_GETICON)), icon);
  }
  ICONINFO info{};
  // The call succeeds only while the icon handle is alive. It also creates new bitmaps that the
  // caller must delete.
  EXPECT_TRUE(::GetIconInfo(icon, &info));
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  // The label gives up the icon before its owner destroys it, so the window never refers to a dead
  // handle.
  label.SendMessage(STM_SETICON, 0);
  label.DestroyWindow();
  ::DestroyIcon(icon);
}

// ---- text ----

TEST_F(LabelTest, TextColoursByStateFromStoredColoursOrTheTheme) {
  Make(L"Colour", SS_LEFT, SIZE{120, 30});
  Canvas c(120, 30, 0);
  Print(c);
  EXPECT_GT(CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), 10);
  // Disabled without stored colours: colour 1017, as the theme supplies no control text colour.
  label.EnableWindow(FALSE);
  Print(c);
  EXPECT_GT(CountColour(c, pm->LookupColor(1017, nullptr, 0)), 10);
  EXPECT_EQ(CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), 0);
  // The first argument selects the state, false being disabled. The label is disabled here, so
  // this stored colour must replace colour 1017.
  label.SetTextColor(false, RGB(0, 140, 0));
  label.SetBkColor(RGB(255, 255, 200));
  Print(c);
  EXPECT_GT(CountColour(c, RGB(0, 140, 0)), 10);
  // The point is near the bottom right corner of the 120 x 30 label, clear of the short text, so
  // it shows plain background.
  EXPECT_EQ(ColorText(c.At(118, 28)), ColorText(RGB(255, 255, 200)));
  // -1 gives the background back to the paint manager.
  label.SetBkColor(kColorNone);
  Print(c);
  EXPECT_EQ(ColorText(c.At(118, 28)), ColorText(Back()));
  // A theme that supplies a control text colour wins over colour 1017.
  label.SetTextColor(false, kColorNone);
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new DisabledTextManager));
  // The old pointer no longer stands for the current manager, and the lookup of colour 1017 below
  // has to ask the new one.
  pm = g_PaintManagerHolder.CurrentManager();
  Print(c);
  EXPECT_GT(CountColour(c, RGB(5, 90, 160)), 10);
  EXPECT_EQ(CountColour(c, pm->LookupColor(1017, nullptr, 0)), 0);
}

TEST_F(LabelTest, TheStaticStylesAlignWrapAndShortenTheText) {
  const wchar_t* longText = L"one two three four five six seven eight";
  // The limits follow from the 14 px font and the 120 x 60 label. One line of ink is at most 16 px
  // high, while wrapped text must exceed 20. The middle is x 60 and y 30, with a few pixels
  // allowed because glyphs do not fill their cells evenly.
  struct Case {
    const char* name;
    const wchar_t* text;
    DWORD style;
    // Checks on the ink's bounds in a 120 x 60 label.
    bool (*check)(const RECT& ink);
  } cases[] = {
      {"left", L"Ab", SS_LEFT, [](const RECT& r) { return r.left <= 2; }},
      {"right", L"Ab", SS_RIGHT, [](const RECT& r) { return r.right >= 117; }},
      {"centre", L"Ab", SS_CENTER, [](const RECT& r) { return std::abs((r.left + r.right) / 2 - 60) <= 2; }},
      {"centre image: vertical middle", L"Ab", SS_LEFT | SS_CENTERIMAGE,
       [](const RECT& r) { return std::abs((r.top + r.bottom) / 2 - 30) <= 3; }},
      {"wrapped", longText, SS_LEFT, [](const RECT& r) { return r.bottom - r.top > 20 && r.right <= 120; }},
      {"end ellipsis: one line", longText, SS_LEFT | SS_ENDELLIPSIS,
       [](const RECT& r) { return r.bottom - r.top <= 16; }},
      {"word ellipsis (both ellipsis bits): one line", longText, SS_LEFT | SS_WORDELLIPSIS,
       [](const RECT& r) { return r.bottom - r.top <= 16; }},
      {"simple: one line", longText, SS_SIMPLE, [](const RECT& r) { return r.bottom - r.top <= 16; }},
      {"no word wrap: one line cut at the edge", longText, SS_LEFTNOWORDWRAP,
       [](const RECT& r) { return r.bottom - r.top <= 16 && r.right >= 115; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Make(k.text, k.style, SIZE{120, 60});
    Canvas c(120, 60, 0);
    Print(c);
    const RECT ink = InkBounds(c, Back());
    // This has to be checked separately: with no ink the bounds are all zero, which would satisfy
    // the left-aligned check and the one-line height checks.
    EXPECT_FALSE(::IsRectEmpty(&ink));
    EXPECT_TRUE(k.check(ink)) << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom;
    label.DestroyWindow();
  }
}

TEST_F(LabelTest, MarginsAndEmphasis) {
  Make(L"Margins", SS_LEFT, SIZE{120, 40});
  Canvas c(120, 40, 0);
  Print(c);
  const RECT plain = InkBounds(c, Back());
  const int plainInk = CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0));
  label.SetTextMargins(RECT{15, 10, 0, 0});
  Print(c);
  const RECT moved = InkBounds(c, Back());
  // Margins move the text by their exact size. Comparing with the plain picture avoids depending
  // on where the font places its first pixel.
  EXPECT_EQ(moved.left, plain.left + 15);
  EXPECT_EQ(moved.top, plain.top + 10);
  // Margins return to zero so that the emphasis pictures are compared with the plain one at the
  // same position.
  label.SetTextMargins(RECT{});
  // The first flag thickens the strokes, which shows as more text-coloured pixels than in the
  // plain picture.
  label.SetFontEmphasis(true, false, false, false);
  Print(c);
  EXPECT_GT(CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), plainInk);
  // Each call replaces all four flags. The first is off again, so the extra ink must come from the
  // underline that the third turns on.
  label.SetFontEmphasis(false, false, true, false);
  Print(c);
  const RECT underlined = InkBounds(c, Back());
  EXPECT_GE(underlined.bottom, plain.bottom);
  EXPECT_GT(CountColour(c, pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)), plainInk);
}

TEST_F(LabelTest, PrintingAlsoPrintsTheVisibleChildrenInPlace) {
  Make(L"", SS_LEFT, SIZE{100, 60});
  CExtLabel child;
  // The child's parent is the label itself, so its rectangle is in the label's client coordinates
  // and should appear in the picture at the same place.
  ASSERT_TRUE(child.Create(L"", WS_CHILD | WS_VISIBLE, RECT{40, 20, 60, 40}, &label, 5));
  child.SetBkColor(RGB(0, 160, 0));
  Canvas c(100, 60, 0);
  Print(c);
  // The first two points lie inside the child's 40..60 x 20..40 area, one of them its last pixel.
  // The next two lie just outside, so a shift or an overrun by one pixel fails.
  EXPECT_EQ(ColorText(c.At(45, 25)), ColorText(RGB(0, 160, 0)));
  EXPECT_EQ(ColorText(c.At(59, 39)), ColorText(RGB(0, 160, 0)));
  EXPECT_EQ(ColorText(c.At(39, 25)), ColorText(Back()));
  EXPECT_EQ(ColorText(c.At(60, 40)), ColorText(Back()));
  // A hidden child must be left out of the picture, and the label's own background must fill its
  // place.
  child.ShowWindow(SW_HIDE);
  Print(c);
  EXPECT_EQ(ColorText(c.At(45, 25)), ColorText(Back()));
  child.DestroyWindow();
}

TEST_F(LabelTest, ATipTextLetsTheMouseReachTheLabel) {
  // There is no window yet to carry a style, so the label has to remember the text and add
  // SS_NOTIFY when it is created.
  label.SetTooltipText(L"before creation");
  Make(L"tip", SS_LEFT, SIZE{60, 20});
  // Without SS_NOTIFY a static control reports itself as transparent to hit testing and the mouse
  // messages go to the window beneath, so no tip could start.
  EXPECT_NE(label.GetStyle() & SS_NOTIFY, 0u);
  label.SetTooltipText(L"");
  EXPECT_EQ(label.GetStyle() & SS_NOTIFY, 0u);
  label.SetTooltipText(L"after");
  EXPECT_NE(label.GetStyle() & SS_NOTIFY, 0u);
  // With the switch off the style is the owner's.
  CExtLabelProbe::SetTooltipNotify(label, false);
  // The bit is still on from the previous text. Clearing the text would normally remove it, so its
  // survival shows that the switch is obeyed.
  label.SetTooltipText(L"");
  EXPECT_NE(label.GetStyle() & SS_NOTIFY, 0u);
}

// Counts the pictures the label draws.
class CountingLabel : public CExtLabel {
 public:
  // Overrides the virtual drawing call, so paints that reach it are counted while the base class
  // still draws the picture.
  void DrawLabel(CDC& dc, const RECT& rc) override {
    ++drawn;
    CExtLabel::DrawLabel(dc, rc);
  }
  int drawn = 0;
};

// A setter marks the label for repainting and leaves the painting to the next paint, so that a
// run of settings draws once.
TEST_F(LabelTest, EverySetterInvalidatesTheLabel) {
  // A local label is used because the fixture's own does not count. It is painted once before the
  // setters run, so the first paint of a new window is not taken for one that a setter caused.
  CountingLabel counted;
  ASSERT_TRUE(counted.Create(L"text", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{10, 10, 110, 40}, &parent, 2));
  ::UpdateWindow(counted.m_hWnd);
  CExtBitmap image;
  ASSERT_TRUE(image.CreateSolid(kRed, SIZE{4, 4}, 0xFF, false));
  // Each setter runs under its own name, so a failure can be traced to one setting. The tip's
  // style and text are held to the same rule as the settings that change the picture.
  setterrepaint::ExpectEachOnlyInvalidates(
      counted.m_hWnd, counted.drawn,
      {
          {"background", [&] { counted.SetBkColor(kRed); }},
          {"text colour", [&] { counted.SetTextColor(false, kBlue); }},
          {"margins", [&] { counted.SetTextMargins(RECT{1, 2, 3, 4}); }},
          {"emphasis", [&] { counted.SetFontEmphasis(true, false, true, false); }},
          {"image mode", [&] { counted.SetImageMode(CExtLabel::IMAGE_STRETCH); }},
          {"image", [&] { counted.SetImage(image); }},
          {"tip style", [&] { counted.SetTooltipStyle(0); }},
          {"tip text", [&] { counted.SetTooltipText(L"tip"); }},
      });
  counted.DestroyWindow();
}

}  // namespace
