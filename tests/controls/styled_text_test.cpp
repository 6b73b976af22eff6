// Layout and drawing of texts with style codes, as the owner-drawn labels show them: every token's
// ink is looked for where the layout puts it, in its font and colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "controls/escape_tokenizer.h"
#include "controls/font_container_probe.h"
#include "controls/styled_text.h"
#include "controls/styled_text_probe.h"

namespace {

using ctltest::BoxWhere;
using ctltest::Canvas;

const COLORREF kWhite = RGB(255, 255, 255);

COLORREF InfoText() { return ::GetSysColor(COLOR_INFOTEXT); }
bool NotWhite(COLORREF c) { return c != kWhite; }
bool IsDark(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128; }
bool IsEmpty(const RECT& r) { return ::IsRectEmpty(&r) != FALSE; }

// What of a token's style chooses its font.
struct Style {
  bool bold = false;
  bool small = false;  // superscript or subscript
  bool underline = false;
};

class StyledTextTest : public ::testing::Test {
 protected:
  CFontContainer m_fonts;
  CFont* Base() { return m_fonts.GetFont(L"Tahoma", 14, 0, 0, 0); }

  void Draw(Canvas& c, const CString& text, StyledTextOptions options, CFont* base = nullptr) {
    DrawStyledText(c.dc(), CRect(0, 0, c.width(), c.height()), text, base ? base : Base(), options, &m_fonts);
  }
  // The cache's font of a style: the base font in that weight, underline and size.
  CFont* Font(Style s = {}, CFont* base = nullptr) {
    LOGFONTW lf;
    ::ZeroMemory(&lf, sizeof lf);
    (base ? base : Base())->GetLogFont(&lf);
    lf.lfWeight = s.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = 0;
    lf.lfUnderline = s.underline ? 1 : 0;
    if (s.small) lf.lfHeight = 12;
    return m_fonts.FindOrCreate(lf);
  }
  // The room the layout gives the token in the font.
  static CSize Extent(CFont* font, const CString& token) {
    Canvas c(1, 1, kWhite);
    CFont* old = c.dc()->SelectObject(font);
    const CSize size = StyledTokenExtent(c.dc(), token);
    c.dc()->SelectObject(old);
    return size;
  }
  // Where the token's ink lies relative to the point it is drawn at: drawn alone, in its font
  // and colour.
  static CRect InkOf(CFont* font, const CString& token, COLORREF colour) {
    Canvas c(700, 120, kWhite);
    c.dc()->SetBkMode(TRANSPARENT);
    c.dc()->SetTextColor(colour);
    CFont* old = c.dc()->SelectObject(font);
    c.dc()->TextOut(50, 50, token);
    c.dc()->SelectObject(old);
    CRect box(BoxWhere(c, NotWhite));
    box.OffsetRect(-50, -50);
    return box;
  }
  // The ink inside the area is the token drawn at (x, y): its box is where the token's own ink puts
  // it, as far as the area reaches. Without checkRight the right edge is left out (an underline
  // runs as far as the drawing's advances take it).
  static ::testing::AssertionResult DrawnAt(const Canvas& c, const CRect& area, CFont* font, const CString& token,
                                            COLORREF colour, int x, int y, bool checkRight = true) {
    CRect expected = InkOf(font, token, colour);
    expected.OffsetRect(x, y);
    expected.IntersectRect(&expected, &area);
    const CRect found(BoxWhere(c, area, NotWhite));
    if (found.IsRectEmpty()) return ::testing::AssertionFailure() << "no ink for \"" << CStringA(token).GetString() << "\"";
    if (found.left == expected.left && found.top == expected.top && found.bottom == expected.bottom &&
        (!checkRight || found.right == expected.right))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << CStringA(token).GetString() << "\" drawn at (" << x << ", " << y
                                         << ") has its ink in (" << expected.left << ", " << expected.top << ", "
                                         << expected.right << ", " << expected.bottom << "), found in (" << found.left
                                         << ", " << found.top << ", " << found.right << ", " << found.bottom << ")";
  }
  static int CountPixels(const Canvas& c, const CRect& box, bool (*match)(COLORREF)) {
    int n = 0;
    for (int y = std::max(0L, box.top); y < std::min<long>(c.height(), box.bottom); ++y)
      for (int x = std::max(0L, box.left); x < std::min<long>(c.width(), box.right); ++x) n += match(c.At(x, y));
    return n;
  }
};

TEST_F(StyledTextTest, ClassRankFormatDrawsTheNumberInBold) {
  Canvas c(300, 24, kWhite);
  CString text;
  text.Format(L"\x1b" L"E%0d\x1b" L"F / 16432", 12);
  Draw(c, text, {});
  // 12 in bold 6 pixels from the left, then a blank, the slash, a blank and 16432 in normal
  // weight, each token right after the one before, each centred vertically.
  const struct {
    const wchar_t* token;
    bool bold;
  } tokens[] = {{L"12", true}, {L" ", false}, {L"/", false}, {L" ", false}, {L"16432", false}};
  int x = 6;
  for (const auto& t : tokens) {
    CFont* font = Font({t.bold});
    const CSize size = Extent(font, t.token);
    const CRect area(x, 0, x + size.cx, c.height());
    if (CString(t.token).Trim().IsEmpty())
      EXPECT_TRUE(IsEmpty(BoxWhere(c, area, NotWhite))) << "ink in the blank at " << x;
    else
      EXPECT_TRUE(DrawnAt(c, area, font, t.token, InfoText(), x, (24 - size.cy) / 2 - 1));
    x += size.cx;
  }
  EXPECT_TRUE(IsEmpty(BoxWhere(c, CRect(x, 0, c.width(), c.height()), NotWhite))) << "nothing after 16432";

  // The bold 12 is wider and has more ink than the same number drawn plain.
  Canvas plain(300, 24, kWhite);
  Draw(plain, L"12", {});
  const int boldWidth = Extent(Font({true}), L"12").cx, plainWidth = Extent(Font(), L"12").cx;
  EXPECT_GT(boldWidth, plainWidth);
  EXPECT_GT(CountPixels(c, CRect(6, 0, 6 + boldWidth, 24), IsDark),
            CountPixels(plain, CRect(6, 0, 6 + plainWidth, 24), IsDark));
  c.Save(L"controls_styled_text_rank");
}

// The update dialog's sentence in the fonts that dialogs get: the ink of every word lies inside the
// room the layout gives it and reaches its end, the blanks between words stay blank, and the bold
// version is drawn in the bold form of the base face.
TEST_F(StyledTextTest, RunsHoldTheirInkInDialogFonts) {
  struct Case {
    const wchar_t* face;
    int points;  // 0: the cache's Tahoma 14
  };
  const Case cases[] = {{L"MS Shell Dlg", 8}, {L"Tahoma", 8}, {L"MS Shell Dlg", 10}, {L"Tahoma", 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(k.face).GetString() << " " << k.points);
    CFont own;
    CFont* base = Base();
    if (k.points) {
      CClientDC screen(nullptr);
      // The way the dialog manager makes a template's font.
      own.CreateFont(-::MulDiv(k.points, screen.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                     DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_DONTCARE, k.face);
      base = &own;
    }
    Canvas c(420, 24, kWhite);
    const CString text = L"You are currently running version \x1b" L"E1.0.0.0\x1b" L"F of the Brightfold Vantorn";
    Draw(c, text, {}, base);

    // The words and blanks one after the other from 6 pixels in, each as wide as its font makes it.
    struct Run {
      CString text;
      int x, width;
    };
    std::vector<Run> runs;
    int x = 6;
    for (const wchar_t* word : {L"You", L"are", L"currently", L"running", L"version", L"1.0.0.0", L"of", L"the",
                                L"Brightfold", L"Vantorn"}) {
      if (!runs.empty()) {
        const int blank = Extent(Font({}, base), L" ").cx;
        runs.push_back({L" ", x, blank});
        x += blank;
      }
      const int width = Extent(Font({CString(word) == L"1.0.0.0"}, base), word).cx;
      runs.push_back({word, x, width});
      x += width;
    }
    ASSERT_LE(x, c.width());

    std::vector<bool> ink(static_cast<size_t>(c.width()), false);
    for (int col = 0; col < c.width(); ++col)
      for (int y = 0; y < c.height(); ++y) ink[col] = ink[col] || IsDark(c.At(col, y));
    for (const Run& r : runs) {
      int first = -1, last = -1;
      for (int col = r.x; col < r.x + r.width; ++col)
        if (ink[col]) {
          if (first < 0) first = col;
          last = col;
        }
      if (r.text == L" ") {
        EXPECT_EQ(first, -1) << "ink in the blank at " << r.x;
        continue;
      }
      EXPECT_NE(first, -1) << CStringA(r.text).GetString();
      EXPECT_LE(r.x + r.width - 1 - last, 2) << CStringA(r.text).GetString() << " is drawn narrower than measured";
    }
    int stray = -1;
    for (int col = 0; col < c.width() && stray < 0; ++col) {
      bool inWord = false;
      for (const Run& r : runs) inWord = inWord || (col >= r.x && col < r.x + r.width && r.text != L" ");
      if (ink[col] && !inWord) stray = col;
    }
    EXPECT_EQ(stray, -1) << "ink outside every word";

    // The bold run used the cache's bold form of the base font: same face and height.
    LOGFONTW lf;
    ::ZeroMemory(&lf, sizeof lf);
    base->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    const INT_PTR count = FontContainerProbe::Count(m_fonts);
    CFont* bold = m_fonts.FindOrCreate(lf);
    EXPECT_EQ(FontContainerProbe::Count(m_fonts), count) << "no bold form of the base font was drawn with";
    CDC* dc = c.dc();
    CFont* old = dc->SelectObject(base);
    TEXTMETRICW plainMetrics;
    dc->GetTextMetrics(&plainMetrics);
    wchar_t plainFace[LF_FACESIZE] = L"";
    dc->GetTextFace(LF_FACESIZE, plainFace);
    dc->SelectObject(bold);
    TEXTMETRICW boldMetrics;
    dc->GetTextMetrics(&boldMetrics);
    wchar_t boldFace[LF_FACESIZE] = L"";
    dc->GetTextFace(LF_FACESIZE, boldFace);
    dc->SelectObject(old);
    EXPECT_STREQ(boldFace, plainFace);
    EXPECT_GE(boldMetrics.tmWeight, FW_SEMIBOLD);
    EXPECT_EQ(boldMetrics.tmHeight, plainMetrics.tmHeight);
    if (k.points == 8 && std::wstring(k.face) == L"MS Shell Dlg") c.Save(L"controls_styled_text_dialog_font");
  }
}

TEST_F(StyledTextTest, ColourCodesColourTheirTokens) {
  Canvas c(300, 24, kWhite);
  Draw(c, L"\x1b" L"C2red \x1b" L"C8green \x1b" L"C0info", {});
  auto isRed = [](COLORREF p) { return GetRValue(p) > 180 && GetGValue(p) < 80 && GetBValue(p) < 80; };
  auto isGreen = [](COLORREF p) { return GetGValue(p) > 90 && GetRValue(p) < 80 && GetBValue(p) < 80; };
  const struct {
    const wchar_t* word;
    COLORREF colour;
    bool (*same)(COLORREF);
    bool (*other)(COLORREF);
  } words[] = {{L"red", RGB(238, 0, 0), isRed, isGreen},
               {L"green", RGB(0, 128, 0), isGreen, isRed},
               {L"info", InfoText(), nullptr, nullptr}};
  const int blank = Extent(Font(), L" ").cx;
  int x = 6;
  for (const auto& w : words) {
    SCOPED_TRACE(CStringA(w.word).GetString());
    const int width = Extent(Font(), w.word).cx;
    const CRect area(x, 0, x + width, c.height());
    EXPECT_TRUE(DrawnAt(c, area, Font(), w.word, w.colour, x, (24 - Extent(Font(), w.word).cy) / 2 - 1));
    const COLORREF colour = w.colour;
    int exact = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int col = area.left; col < area.right; ++col) exact += c.At(col, y) == colour;
    EXPECT_GT(exact, 5) << "pixels of exactly " << ctltest::ColorText(colour);
    if (w.same) {
      EXPECT_GT(CountPixels(c, area, w.same), 5);
      EXPECT_EQ(CountPixels(c, area, w.other), 0);
    } else {
      EXPECT_EQ(CountPixels(c, area, isRed) + CountPixels(c, area, isGreen), 0) << "back to the information colour";
    }
    x += width + blank;
  }
  c.Save(L"controls_styled_text_colours");
}

TEST_F(StyledTextTest, DisabledTextIsGreyWhateverItsColour) {
  Canvas c(300, 24, kWhite);
  StyledTextOptions options;
  options.disabled = true;
  Draw(c, L"\x1b" L"C2red \x1b" L"Ebold", options);
  int notGrey = 0, grey = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const COLORREF p = c.At(x, y);
      notGrey += !(GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p) && GetRValue(p) >= 166);
      grey += p == kStyledTextDisabledColor;
    }
  EXPECT_EQ(notGrey, 0) << "only the grey and its blends with white";
  EXPECT_GT(grey, 10);
  // Both words are there, in grey, where they stand when enabled.
  const int red = Extent(Font(), L"red").cx, blank = Extent(Font(), L" ").cx;
  EXPECT_TRUE(DrawnAt(c, CRect(6, 0, 6 + red, 24), Font(), L"red", kStyledTextDisabledColor, 6,
                      (24 - Extent(Font(), L"red").cy) / 2 - 1));
  const int boldX = 6 + red + blank;
  EXPECT_TRUE(DrawnAt(c, CRect(boldX, 0, c.width(), 24), Font({true}), L"bold", kStyledTextDisabledColor, boldX,
                      (24 - Extent(Font({true}), L"bold").cy) / 2 - 1));
}

TEST_F(StyledTextTest, LineBreakTokenStartsANewLine) {
  Canvas c(300, 60, kWhite);
  StyledTextOptions options;
  options.centerVertically = false;
  Draw(c, L"first\r\nsecond", options);
  // The first line 4 pixels from the top; the second one line height lower, from the left again.
  const int h = Extent(Font(), L"\r\n").cy;
  EXPECT_TRUE(DrawnAt(c, CRect(0, 0, c.width(), 4 + h), Font(), L"first", InfoText(), 6, 4));
  EXPECT_TRUE(DrawnAt(c, CRect(0, 4 + h, c.width(), c.height()), Font(), L"second", InfoText(), 6, 4 + h));
}

TEST_F(StyledTextTest, OtherLineBreakRunsAreText) {
  StyledTextOptions options;
  options.centerVertically = false;
  // A line feed alone, or two line breaks in one run: text on the line, and b after it.
  for (const wchar_t* breaks : {L"\n", L"\r\n\r\n"}) {
    SCOPED_TRACE(breaks[0] == L'\n' ? "line feed" : "two line breaks");
    Canvas c(300, 60, kWhite);
    Draw(c, CString(L"a") + breaks + L"b", options);
    const int h = Extent(Font(), L"a").cy;
    const int bX = 6 + Extent(Font(), L"a").cx + Extent(Font(), breaks).cx;
    EXPECT_TRUE(DrawnAt(c, CRect(bX, 0, c.width(), c.height()), Font(), L"b", InfoText(), bX, 4));
    EXPECT_TRUE(IsEmpty(BoxWhere(c, CRect(0, 4 + h, c.width(), c.height()), NotWhite))) << "no second line";
  }
}

// Words wrap when they would pass the right margin, and the new line starts at the left. A blank
// that does not fit moves to the next line and is cut there, so it draws nothing, not even its
// underline, while the next word still starts after its width.
TEST_F(StyledTextTest, WordsWrapAndTheBlankAtTheBreakDisappears) {
  CFont* font = Font({false, false, true});
  auto width = [&](const wchar_t* token) { return Extent(font, token).cx; };
  const int h = Extent(font, L"alpha").cy;
  const int blank = width(L" "), alpha = width(L"alpha"), beta = width(L"beta"), gamma = width(L"gamma");
  ASSERT_LT(beta, alpha);
  struct Placed {
    const wchar_t* word;
    int x, line;
  };
  const struct {
    const char* name;
    const wchar_t* text;
    int room;  // the canvas less the 6 pixels in and the 4 at the right
    std::vector<Placed> words;
  } cases[] = {
      {"gamma does not fit", L"alpha beta gamma delta", alpha + blank + beta + blank + gamma - 1,
       {{L"alpha", 0, 0}, {L"beta", alpha + blank, 0}, {L"gamma", 0, 1}, {L"delta", gamma + blank, 1}}},
      {"the blank does not fit", L"alpha beta", alpha + blank - 1, {{L"alpha", 0, 0}, {L"beta", blank, 1}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas c(k.room + 10, 80, kWhite);
    StyledTextOptions options;
    options.centerVertically = false;
    Draw(c, CString(L"\x1b-") + k.text, options);
    for (const Placed& p : k.words) {
      const int x = 6 + p.x, y = 4 + p.line * h;
      EXPECT_TRUE(DrawnAt(c, CRect(x, y, x + width(p.word), y + h), font, p.word, InfoText(), x, y, false));
    }
    const auto second = std::find_if(k.words.begin(), k.words.end(), [](const Placed& p) { return p.line == 1; });
    ASSERT_NE(second, k.words.end());
    EXPECT_TRUE(IsEmpty(BoxWhere(c, CRect(0, 4 + h, 6 + second->x, 4 + 2 * h), NotWhite)))
        << "nothing before the second line's first word";
    EXPECT_TRUE(IsEmpty(BoxWhere(c, CRect(0, 4 + 2 * h, c.width(), c.height()), NotWhite))) << "two lines";
    if (k.words.size() == 4) c.Save(L"controls_styled_text_wrap");
  }
}

// A line is drawn while its bottom, 4 pixels below its top, stays above the text's bottom; the
// lines after it are laid out but not drawn.
TEST_F(StyledTextTest, TokensReachingTheBottomAreNotDrawnButLayoutContinues) {
  const int h = Extent(Font(), L"one").cy;
  const struct {
    int height, lines;
  } cases[] = {{4 + h + 1, 1}, {4 + h, 0}, {4 + 2 * h + 1, 2}, {4 + 2 * h, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "height " << k.height);
    Canvas c(120, k.height, kWhite);
    StyledTextOptions options;
    options.centerVertically = false;
    Draw(c, L"one\r\ntwo\r\nthree", options);
    const wchar_t* words[] = {L"one", L"two", L"three"};
    for (int line = 0; line < k.lines; ++line)
      EXPECT_TRUE(DrawnAt(c, CRect(0, line * h + 4, c.width(), (line + 1) * h + 4), Font(), words[line], InfoText(), 6,
                          line * h + 4));
    EXPECT_TRUE(IsEmpty(BoxWhere(c, CRect(0, k.lines * h + 4, c.width(), c.height()), NotWhite)))
        << "nothing below line " << k.lines;
  }
}

TEST_F(StyledTextTest, RightAlignedTextEndsAtTheMargin) {
  Canvas c(200, 24, kWhite);
  StyledTextOptions options;
  options.rightAligned = true;
  Draw(c, L" = \x1b" L"E51.25%\x1b" L"F", options);
  // The whole text ends 4 pixels from the right edge: the bold number last, the sign before it.
  CFont* bold = Font({true});
  const int number = Extent(bold, L"51.25%").cx, blank = Extent(Font(), L" ").cx;
  const int numberX = 200 - 4 - number, signX = numberX - blank - Extent(Font(), L"=").cx;
  EXPECT_TRUE(DrawnAt(c, CRect(numberX, 0, 200, 24), bold, L"51.25%", InfoText(), numberX,
                      (24 - Extent(bold, L"51.25%").cy) / 2 - 1));
  EXPECT_TRUE(DrawnAt(c, CRect(0, 0, numberX, 24), Font(), L"=", InfoText(), signX,
                      (24 - Extent(Font(), L"=").cy) / 2 - 1));
}

TEST_F(StyledTextTest, VerticalCentringAndFixedOffset) {
  const int h = Extent(Font(), L"x").cy;
  const struct {
    int height;
    bool centred;
    int y;
  } cases[] = {{40, true, (40 - h) / 2 - 1}, {41, true, (41 - h) / 2 - 1}, {40, false, 4}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.height << (k.centred ? " centred" : " from the top"));
    Canvas c(200, k.height, kWhite);
    StyledTextOptions options;
    options.centerVertically = k.centred;
    Draw(c, L"x", options);
    EXPECT_TRUE(DrawnAt(c, CRect(0, 0, c.width(), c.height()), Font(), L"x", InfoText(), 6, k.y));
  }
}

TEST_F(StyledTextTest, SubscriptSitsFourPixelsLowerThanSuperscript) {
  Canvas c(200, 40, kWhite);
  StyledTextOptions top;
  top.centerVertically = false;
  Draw(c, L"N\x1bSup\x1bsdown\x1bTback", top);
  // Small text for "up" at the line's top and for "down" 4 pixels lower; "back" in the base font.
  const struct {
    const wchar_t* token;
    bool small;
    int y;
  } tokens[] = {{L"N", false, 4}, {L"up", true, 4}, {L"down", true, 8}, {L"back", false, 4}};
  ASSERT_LT(Extent(Font({false, true}), L"up").cy, Extent(Font(), L"N").cy);
  int x = 6;
  for (const auto& t : tokens) {
    CFont* font = Font({false, t.small});
    const int width = Extent(font, t.token).cx;
    EXPECT_TRUE(DrawnAt(c, CRect(x, 0, x + width, c.height()), font, t.token, InfoText(), x, t.y));
    x += width;
  }
}

TEST_F(StyledTextTest, NothingForEmptyText) {
  Canvas c(50, 20, kWhite);
  Draw(c, L"", {});
  Draw(c, L"\x1b" L"E", {});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(c.At(x, y), kWhite);
}

TEST_F(StyledTextTest, RepeatedPaintsCreateNoNewFonts) {
  Canvas c(300, 24, kWhite);
  Draw(c, L"\x1b" L"Ea\x1b" L"Fb\x1b" L"4c\x1bSd", {});
  const INT_PTR count = FontContainerProbe::Count(m_fonts);
  for (int i = 0; i < 5; ++i) Draw(c, L"\x1b" L"Ea\x1b" L"Fb\x1b" L"4c\x1bSd", {});
  EXPECT_EQ(FontContainerProbe::Count(m_fonts), count);
}

}  // namespace
