// The group box's pixels, printed through WM_PRINTCLIENT into a 32-bit surface: where the frame
// line runs with and without a caption, the gap the caption cuts into it for each alignment,
// the caption-bar style, colours, and siblings above the box kept out of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "setter_repaint.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using Box = CExtGroupBox;
constexpr COLORREF kUnpainted = RGB(255, 0, 255);
constexpr int kWidth = 200, kHeight = 100;

class GroupBoxPixels : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.m_facts.controlsThemed = false;  // the etched frame of the classic look
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_TRUE(parent.Make(400, 300, true));
    LOGFONT lf{};
    lf.lfHeight = 14;  // a cell 14 px high: the caption's height
    lf.lfWeight = FW_NORMAL;
    lstrcpyW(lf.lfFaceName, L"Tahoma");
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
  }
  void TearDown() override {
    if (box.m_hWnd) box.DestroyWindow();
    parent.DestroyWindow();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
  }
  void Make(LPCWSTR text, DWORD style = 0) {
    ASSERT_TRUE(box.Create(text, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | style, RECT{20, 20, 20 + kWidth, 20 + kHeight},
                           &parent, 1));
    ::SendMessageW(box.m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
  }
  void Print(Canvas& canvas) {
    canvas.Fill(kUnpainted);
    ::SendMessageW(box.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  }
  SIZE CaptionSize(LPCWSTR text, HFONT with = nullptr) {
    Canvas scratch(4, 4, 0);
    const RECT r = CExtPaintManager::MeasureTextRect(*scratch.dc(), with ? with : static_cast<HFONT>(font.GetSafeHandle()),
                                                     text, DT_SINGLELINE, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  COLORREF Line() { return pm->LookupColor(1032, nullptr, 0); }
  COLORREF Light() { return pm->LookupColor(COLOR_WINDOW, nullptr, 0); }
  COLORREF Back() { return pm->LookupColor(1000, nullptr, 0); }
  CExtPaintManager* pm = nullptr;
  sbtest::NotifyParent parent;
  CFont font;
  Box box;
};

TEST_F(GroupBoxPixels, WithoutACaptionTheFrameRunsSixPixelsDown) {
  Make(L"");
  Canvas c(kWidth, kHeight, 0);
  Print(c);
  for (int x = 0; x < kWidth - 1; x += 7) {
    EXPECT_EQ(c.At(x, 6), Line()) << x;
    EXPECT_EQ(c.At(x, 5), Back()) << x;
  }
  // Etched: the sunken line with a light line inside it, on every side.
  EXPECT_EQ(ColorText(c.At(100, 7)), ColorText(Light()));
  EXPECT_EQ(ColorText(c.At(0, 50)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(1, 50)), ColorText(Light()));
  EXPECT_EQ(ColorText(c.At(kWidth - 1, 50)), ColorText(Light()));
  EXPECT_EQ(ColorText(c.At(100, kHeight - 1)), ColorText(Light()));
  EXPECT_EQ(ColorText(c.At(100, 50)), ColorText(Back()));
  // Style 4 has no caption in the frame either.
  box.SetFrameStyle(Box::FRAME_FLAT);
  box.SetWindowText(L"");
  Print(c);
  EXPECT_EQ(ColorText(c.At(100, 6)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(100, 7)), ColorText(Back()));
}

TEST_F(GroupBoxPixels, ACaptionLowersTheFrameByHalfItsHeightAndBreaksItTwoPixelsEachSide) {
  struct Case {
    const char* name;
    DWORD style;
    int alignment;
    int expectedLeft;  // -1 left, -2 right, -3 centre of the caption area 9 .. width - 9
  } cases[] = {
      {"style left", 0, 0, -1},         {"BS_RIGHT", BS_RIGHT, 0, -2}, {"BS_CENTER", BS_CENTER, 0, -3},
      {"left over BS_RIGHT", BS_RIGHT, 1, -1}, {"right", 0, 2, -2},           {"centre", BS_RIGHT, 3, -3},
  };
  const wchar_t* text = L"Options";
  const SIZE size = CaptionSize(text);
  ASSERT_EQ(size.cy, 14);
  const int top = size.cy / 2;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Make(text, k.style);
    box.SetCaptionAlignment(k.alignment);
    Canvas c(kWidth, kHeight, 0);
    Print(c);
    const int left = k.expectedLeft == -1   ? 9
                     : k.expectedLeft == -2 ? kWidth - 9 - size.cx
                                            : 9 + (kWidth - 18 - size.cx) / 2;
    const int right = left + size.cx;
    // The frame line 7 px down, broken from 2 px before the caption to 2 px after it.
    EXPECT_EQ(ColorText(c.At(left - 3, top)), ColorText(Line()));
    EXPECT_EQ(ColorText(c.At(left - 2, top)), ColorText(Back()));
    EXPECT_EQ(ColorText(c.At(left - 1, top)), ColorText(Back()));
    EXPECT_EQ(ColorText(c.At(right, top)), ColorText(Back()));
    EXPECT_EQ(ColorText(c.At(right + 1, top)), ColorText(Back()));
    EXPECT_EQ(ColorText(c.At(right + 2, top)), ColorText(Line()));
    EXPECT_EQ(ColorText(c.At(0, top - 1)), ColorText(Back()));
    EXPECT_EQ(ColorText(c.At(0, top)), ColorText(Line()));
    // The caption in the button-text colour, inside its rectangle only.
    int ink = 0, outside = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (c.At(x, y) == pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)) (x >= left && x < right ? ink : outside)++;
    EXPECT_GT(ink, 10);
    EXPECT_EQ(outside, 0);
    box.DestroyWindow();
  }
}

TEST_F(GroupBoxPixels, ACentredCaptionSitsMidwayInTheCaptionArea) {
  // The caption area of a 200-px box runs from 9 to 191; a caption of width w starts at
  // 9 + (182 - w) / 2, so a 50-px caption spans 75 to 125.
  Make(L"Centre", BS_CENTER);
  const SIZE size = CaptionSize(L"Centre");
  Canvas c(kWidth, kHeight, 0);
  Print(c);
  const int left = 9 + (182 - size.cx) / 2;
  if (size.cx == 50) {
    EXPECT_EQ(left, 75);
  }
  int first = -1, last = -1;
  for (int x = 0; x < kWidth - 1; ++x)  // the last column is the light side of the etched edge
    if (c.At(x, size.cy / 2) != Line()) {
      if (first < 0) first = x;
      last = x;
    }
  EXPECT_EQ(first, left - 2);
  EXPECT_EQ(last, left + size.cx + 1);
}

TEST_F(GroupBoxPixels, ACaptionWiderThanTheBoxEndsInsideTheCaptionArea) {
  const wchar_t* text = L"A caption much too long to fit on the top edge of this box";
  ASSERT_GT(CaptionSize(text).cx, kWidth);
  Make(text, BS_CENTER);
  Canvas c(kWidth, kHeight, 0);
  Print(c);
  int inkLeft = kWidth, inkRight = -1;
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (c.At(x, y) == pm->LookupColor(COLOR_BTNTEXT, nullptr, 0)) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  EXPECT_GE(inkLeft, 9);
  EXPECT_LT(inkRight, kWidth - 9);
  // The frame line shows only outside the gap around the area.
  EXPECT_EQ(ColorText(c.At(6, 7)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(7, 7)), ColorText(Back()));
  EXPECT_EQ(ColorText(c.At(kWidth - 7, 7)), ColorText(Line()));
}

TEST_F(GroupBoxPixels, TheCaptionBarStyleFillsAnEighteenPixelBarWithABoldCaption) {
  Make(L"Bar caption");
  box.SetFrameStyle(Box::FRAME_CAPTION_BAR);
  Canvas c(kWidth, kHeight, 0);
  Print(c);
  const COLORREF text = Light();  // the window colour when no text colour is stored
  int ink = 0;
  for (int y = 0; y < 18; ++y) {
    EXPECT_EQ(c.At(2, y), Line()) << y;
    EXPECT_EQ(c.At(kWidth - 2, y), Line()) << y;
    for (int x = 0; x < kWidth; ++x) ink += c.At(x, y) == text;
  }
  EXPECT_EQ(ColorText(c.At(100, 18)), ColorText(Back()));
  EXPECT_EQ(ColorText(c.At(0, 50)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(kWidth - 1, 50)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(100, kHeight - 1)), ColorText(Line()));
  // Bold: more ink than the same caption in the normal weight.
  Canvas regular(kWidth, 18, Line());
  {
    const HGDIOBJ old = ::SelectObject(regular.dc()->GetSafeHdc(), font.GetSafeHandle());
    ::SetBkMode(regular.dc()->GetSafeHdc(), TRANSPARENT);
    ::SetTextColor(regular.dc()->GetSafeHdc(), text);
    RECT at{5, 0, kWidth - 4, 18};
    ::DrawTextW(regular.dc()->GetSafeHdc(), L"Bar caption", -1, &at, DT_SINGLELINE);
    ::SelectObject(regular.dc()->GetSafeHdc(), old);
  }
  int regularInk = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < kWidth; ++x) regularInk += regular.At(x, y) == text;
  EXPECT_GT(regularInk, 10);
  EXPECT_GT(ink, regularInk);
  c.Save(L"controls/group_box_caption_bar");
}

// Drawn over a rectangle narrower than the box, a right-aligned bar caption ends 4 pixels inside
// that rectangle's right edge, not the client area's.
TEST_F(GroupBoxPixels, TheBarCaptionEndsInsideTheGivenFrame) {
  Make(L"Bar", BS_RIGHT);
  box.SetFrameStyle(Box::FRAME_CAPTION_BAR);
  constexpr int kNarrow = 120;
  Canvas c(kWidth, kHeight, 0);
  c.Fill(kUnpainted);
  box.DrawGroupBox(*c.dc(), RECT{0, 0, kNarrow, kHeight});
  int inkRight = -1;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (c.At(x, y) == Light()) inkRight = std::max(inkRight, x);
  EXPECT_GT(inkRight, kNarrow - 4 - CaptionSize(L"Bar").cx);
  EXPECT_LT(inkRight, kNarrow - 4);
}

// The etched frame's light lines and the caption bar's default text take the system window
// colour, not the theme's window colour.
TEST_F(GroupBoxPixels, EtchedLinesAndTheBarCaptionTakeTheSystemWindowColour) {
  const COLORREF system = CExtPaintManager::SysColor(COLOR_WINDOW);
  const COLORREF themed = system ^ RGB(0x5A, 0x3C, 0x77);
  pm->InstallColor(themed, COLOR_WINDOW);
  ASSERT_EQ(pm->LookupColor(COLOR_WINDOW, nullptr, 0), themed);
  Make(L"");
  Canvas c(kWidth, kHeight, 0);
  box.SetFrameStyle(Box::FRAME_ETCHED);
  Print(c);
  EXPECT_EQ(ColorText(c.At(0, 50)), ColorText(Line()));
  EXPECT_EQ(ColorText(c.At(1, 50)), ColorText(system));         // inner line, top-left colour
  EXPECT_EQ(ColorText(c.At(kWidth - 1, 50)), ColorText(system));  // outer line, bottom-right colour
  box.SetWindowText(L"Bar caption");
  box.SetFrameStyle(Box::FRAME_CAPTION_BAR);
  Print(c);
  int systemInk = 0, themedInk = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < kWidth; ++x) {
      systemInk += c.At(x, y) == system;
      themedInk += c.At(x, y) == themed;
    }
  EXPECT_GT(systemInk, 10);
  EXPECT_EQ(themedInk, 0);
}

TEST_F(GroupBoxPixels, StoredColoursAndTheDisabledCaption) {
  Make(L"Colours");
  const SIZE size = CaptionSize(L"Colours");
  auto count = [&](const Canvas& c, COLORREF colour) {
    int n = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 9; x < 9 + size.cx; ++x) n += c.At(x, y) == colour;
    return n;
  };
  Canvas c(kWidth, kHeight, 0);
  box.EnableWindow(FALSE);
  Print(c);
  EXPECT_GT(count(c, pm->LookupColor(1017, nullptr, 0)), 10);
  box.SetTextColor(false, RGB(0, 128, 0));
  box.SetFrameColor(false, RGB(0, 0, 160));
  box.SetFillColor(RGB(255, 255, 224));
  box.SetFrameStyle(Box::FRAME_FLAT);
  Print(c);
  EXPECT_GT(count(c, RGB(0, 128, 0)), 10);
  EXPECT_EQ(ColorText(c.At(0, 50)), ColorText(RGB(0, 0, 160)));
  EXPECT_EQ(ColorText(c.At(100, 50)), ColorText(RGB(255, 255, 224)));
  // The paint managers read the caption colours per state (3: disabled).
  EXPECT_EQ(extpaint::QueryOf(&box).PaintQueryOwnTextColor(3), RGB(0, 128, 0));
  EXPECT_EQ(extpaint::QueryOf(&box).PaintQueryOwnTextColor(0), kColorNone);
}

// Counts the pictures the box draws.
class CountingBox : public CExtGroupBox {
 public:
  void DrawGroupBox(CDC& dc, const RECT& rc) override {
    ++drawn;
    CExtGroupBox::DrawGroupBox(dc, rc);
  }
  int drawn = 0;
};

// A setter marks the box for repainting and leaves the painting to the next paint.
TEST_F(GroupBoxPixels, EverySetterInvalidatesTheBox) {
  CountingBox counted;
  ASSERT_TRUE(counted.Create(L"Box", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, RECT{20, 20, 220, 120}, &parent, 2));
  ::UpdateWindow(counted.m_hWnd);
  setterrepaint::ExpectEachOnlyInvalidates(
      counted.m_hWnd, counted.drawn,
      {
          {"alignment", [&] { counted.SetCaptionAlignment(Box::ALIGN_RIGHT); }},
          {"frame style", [&] { counted.SetFrameStyle(Box::FRAME_ROUNDED); }},
          {"fill colour", [&] { counted.SetFillColor(RGB(1, 2, 3)); }},
          {"text colour", [&] { counted.SetTextColor(true, RGB(4, 5, 6)); }},
          {"frame colour", [&] { counted.SetFrameColor(false, RGB(7, 8, 9)); }},
      });
  counted.DestroyWindow();
}

TEST_F(GroupBoxPixels, ControlsAboveTheBoxAreNotPaintedOver) {
  Make(L"Contents");
  CStatic above, hidden;
  ASSERT_TRUE(above.Create(L"", WS_CHILD | WS_VISIBLE, RECT{70, 60, 100, 80}, &parent, 2));
  ASSERT_TRUE(hidden.Create(L"", WS_CHILD, RECT{120, 60, 150, 80}, &parent, 3));
  above.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  hidden.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Canvas c(kWidth, kHeight, 0);
  Print(c);
  // The visible static covers box pixels 50..80 x 40..60: left as they were.
  EXPECT_EQ(ColorText(c.At(55, 45)), ColorText(kUnpainted));
  EXPECT_EQ(ColorText(c.At(79, 59)), ColorText(kUnpainted));
  EXPECT_EQ(ColorText(c.At(49, 45)), ColorText(Back()));
  EXPECT_EQ(ColorText(c.At(110, 50)), ColorText(Back()));
  // Below the box in z-order it is the box's to paint.
  above.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Print(c);
  EXPECT_EQ(ColorText(c.At(55, 45)), ColorText(Back()));
  // The clip of the caller's DC comes back as it was.
  above.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Print(c);
  c.dc()->FillSolidRect(0, 0, kWidth, kHeight, RGB(1, 1, 1));
  EXPECT_EQ(ColorText(c.At(55, 45)), ColorText(RGB(1, 1, 1)));
  above.DestroyWindow();
  hidden.DestroyWindow();
}

}  // namespace
