// The scroll bar's pixels: PaintBar into a 32-bit surface in the normal, hot, pressed and
// disabled states puts the theme's colours into the right part rectangles; the look a fade
// captures; and a test dialog of bars in every state, drawn by each theme, saved as PNG for
// review.
#include <gtest/gtest.h>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "skinned_colours.h"
#include "toolkit/controls/scroll_bar_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_office2003.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using Data = CExtPaintManager::PAINTSCROLLBARDATA;
using Bar = CExtScrollBar;

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ScrollBarPixels : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.m_facts.controlsThemed = false;  // the frame-control look
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_TRUE(parent.Make(300, 300, true));
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 220}));
    bar.m_nMetricVButtonHeight = 17;
    bar.m_nMetricVMinThumb = 9;
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 20, 40);
  }
  void TearDown() override {
    bar.DestroyWindow();
    parent.DestroyWindow();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
    g_PaintManagerHolder.m_facts.appThemed.reset();
  }
  // The brush's colour at a point, filled in the same place (pattern brushes line up).
  COLORREF BrushAt(int index, POINT pt) {
    Canvas ref(17, 220, RGB(255, 0, 255));
    RECT all{0, 0, 17, 220};
    ::FillRect(ref.dc()->GetSafeHdc(), &all, static_cast<HBRUSH>(pm->m_brushHelper[index].GetSafeHandle()));
    return ref.At(pt.x, pt.y);
  }
  void Paint(Canvas& canvas, int part, BYTE state) {
    CExtScrollBarProbe::CurrentPart(bar) = part;
    CExtScrollBarProbe::SetStateFlags(bar, state);
    canvas.Fill(RGB(255, 0, 255));
    bar.PaintBar(*canvas.dc());
  }
  CExtPaintManager* pm = nullptr;
  sbtest::NotifyParent parent;
  Bar bar;
};

TEST_F(ScrollBarPixels, StatesShowTheThemesColoursInThePartRectangles) {
  const Data layout(&bar, false, -1, 0);
  const POINT pageUp = Centre(layout.m_rcPageUp), pageDown = Centre(layout.m_rcPageDown);
  const POINT thumb = Centre(layout.m_rcThumb);
  const COLORREF track = BrushAt(1, pageUp), pressedPage = BrushAt(11, pageDown);
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(track, pressedPage);

  Canvas normal(17, 220, 0), hot(17, 220, 0), pressed(17, 220, 0), outside(17, 220, 0);
  Paint(normal, -1, 0);
  EXPECT_EQ(ColorText(normal.At(pageUp.x, pageUp.y)), ColorText(track));
  EXPECT_EQ(ColorText(normal.At(pageDown.x, pageDown.y)), ColorText(track));
  EXPECT_EQ(ColorText(normal.At(thumb.x, thumb.y)), ColorText(face));
  for (int y = 0; y < 220; y += 5) EXPECT_NE(normal.At(8, y), RGB(255, 0, 255)) << y;

  // Hot page area: no fill of its own without the scroll-bar option.
  Paint(hot, Data::PartPageDown, Bar::STATE_HOVER);
  EXPECT_EQ(ColorText(hot.At(pageDown.x, pageDown.y)), ColorText(track));
  // Pressed: the pressed page brush, only in the pressed area.
  Paint(pressed, Data::PartPageDown, Bar::STATE_HOVER | Bar::STATE_PRESSED);
  EXPECT_EQ(ColorText(pressed.At(pageDown.x, pageDown.y)), ColorText(pressedPage));
  EXPECT_EQ(ColorText(pressed.At(pageUp.x, pageUp.y)), ColorText(track));
  // Pressed but the cursor left the part: drawn as not pressed.
  Paint(outside, Data::PartPageDown, Bar::STATE_HOVER | Bar::STATE_PRESSED | Bar::STATE_PRESSED_OUTSIDE);
  EXPECT_EQ(ColorText(outside.At(pageDown.x, pageDown.y)), ColorText(track));

  // A pressed arrow button looks pushed: its face differs from the normal one.
  Canvas arrowNormal(17, 220, 0), arrowPressed(17, 220, 0);
  Paint(arrowNormal, Data::PartLineUp, Bar::STATE_HOVER);
  Paint(arrowPressed, Data::PartLineUp, Bar::STATE_HOVER | Bar::STATE_PRESSED);
  EXPECT_GT(gui::CountDifferentPixels(arrowNormal.ToImage(), arrowPressed.ToImage(), layout.m_rcButtonUp), 0);
  EXPECT_EQ(gui::CountDifferentPixels(arrowNormal.ToImage(), arrowPressed.ToImage(), layout.m_rcButtonDown), 0);

  // Disabled: no thumb, the track face where it was, and the state is ignored.
  bar.EnableWindow(FALSE);
  Canvas disabled(17, 220, 0);
  Paint(disabled, Data::PartPageDown, Bar::STATE_HOVER | Bar::STATE_PRESSED);
  EXPECT_EQ(ColorText(disabled.At(thumb.x, thumb.y)), ColorText(BrushAt(1, thumb)));
  EXPECT_EQ(ColorText(disabled.At(pageDown.x, pageDown.y)), ColorText(track));
  EXPECT_GT(gui::CountDifferentPixels(normal.ToImage(), disabled.ToImage(), layout.m_rcButtonUp), 0);
  normal.Save(L"controls/scroll_bar_normal");
  pressed.Save(L"controls/scroll_bar_pressed_page");
  disabled.Save(L"controls/scroll_bar_disabled");
}

TEST_F(ScrollBarPixels, NotSkinnedTheSystemLookIsPaintedWithOrWithoutTheBuffer) {
  bar.m_wBarFlags &= ~Bar::SBF_SKINNED;
  auto look = [&] {
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    gui::Pump(50);
    return gui::CaptureWindow(bar.m_hWnd);
  };
  const gui::Image buffered = look();
  bar.m_wBarFlags &= ~Bar::SBF_BUFFERED_SYSTEM_PAINT;
  const gui::Image direct = look();
  ASSERT_EQ(buffered.width, 17);
  EXPECT_EQ(gui::CountDifferentPixels(buffered, direct, RECT{0, 0, 17, 220}), 0);
  EXPECT_GT(gui::CountColours(buffered, RECT{0, 0, 17, 220}), 2);
  // The skinned look is the toolkit's own.
  bar.m_wBarFlags |= Bar::SBF_SKINNED;
  EXPECT_GT(gui::CountDifferentPixels(look(), direct, RECT{0, 0, 17, 220}), 0);
}

// The visual style draws whenever the common controls draw themed, whatever the system's theme
// drawing says; otherwise the frame controls.
TEST_F(ScrollBarPixels, VisualStyleWheneverTheControlsAreThemed) {
  auto& facts = g_PaintManagerHolder.m_facts;
  auto paint = [&](Canvas& canvas, bool appThemed, bool controlsThemed) {
    facts.appThemed = appThemed;
    facts.controlsThemed = controlsThemed;
    Paint(canvas, Data::PartThumb, Bar::STATE_HOVER);
  };
  Canvas classic(17, 220, RGB(255, 0, 255)), styled(17, 220, RGB(255, 0, 255)),
      appNotThemed(17, 220, RGB(255, 0, 255));
  paint(classic, true, false);
  paint(styled, true, true);
  paint(appNotThemed, false, true);
  int styledDiffers = 0, notThemedDiffersFromStyled = 0;
  for (int y = 0; y < 220; ++y)
    for (int x = 0; x < 17; ++x) {
      styledDiffers += styled.At(x, y) != classic.At(x, y);
      notThemedDiffersFromStyled += appNotThemed.At(x, y) != styled.At(x, y);
    }
  EXPECT_GT(styledDiffers, 0) << "the visual style draws a look of its own";
  EXPECT_EQ(notThemedDiffersFromStyled, 0) << "themed controls keep the visual style without themed drawing";
}

// A bar that fades every kind, as a theme with animation steps would have it.
class AnimatedBar : public CExtScrollBar {
 public:
  const CExtAnimationParameters* GetAnimationParameters(int /*kind*/) override { return &params; }
  CExtAnimationParameters params{5, 40};
};

// The look a fade starts from is the bar as it is drawn now, whether the DC comes from the
// bar's own window or from a caller: a given DC is drawn into before it is captured.
TEST_F(ScrollBarPixels, AFadeCapturesTheBarAsItIsDrawnNow) {
  AnimatedBar animated;
  ASSERT_TRUE(sbtest::MakeBar(animated, parent, SBS_VERT, RECT{40, 0, 57, 220}, 2));
  animated.m_nMetricVButtonHeight = 17;
  animated.m_nMetricVMinThumb = 9;
  sbtest::SetInfo(animated.m_hWnd, 0, 100, 20, 40);
  CExtScrollBarProbe::CurrentPart(animated) = Data::PartThumb;
  CExtScrollBarProbe::SetStateFlags(animated, Bar::STATE_HOVER);
  const RECT client{0, 0, 17, 220};
  Canvas drawn(17, 220, RGB(255, 0, 255));
  animated.PaintBar(*drawn.dc());
  auto differsFromDrawn = [&](const CExtBitmap& image) {
    int differ = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 17; ++x) differ += image.ReadPixelColor(x, y, nullptr) != drawn.At(x, y);
    return differ;
  };

  Canvas given(17, 220, RGB(255, 0, 255));
  ASSERT_TRUE(animated.BeginAnimation(given.dc(), client, false, 0));
  EXPECT_EQ(gui::CountDifferentPixels(given.ToImage(), drawn.ToImage(), client), 0);
  EXPECT_EQ(differsFromDrawn(animated.GetAnimationImage(true)), 0);

  animated.SetAnimationRect(client);
  ASSERT_TRUE(animated.BeginAnimationOnSite(false, 0));
  EXPECT_EQ(differsFromDrawn(animated.GetAnimationImage(true)), 0);
  animated.DestroyWindow();
}

// ---- the test dialog ----

struct DialogBar {
  const wchar_t* name;
  DWORD style;
  RECT rect;
  int part;
  BYTE state;
  bool enabled;
  bool zoom;
};

// With a told face every bar must show the classic theme's colour made of it.
void ShowDialog(const wchar_t* capture, bool toldFace = false) {
  sbtest::NotifyParent dialog;
  ASSERT_TRUE(dialog.Make(420, 260, true, true));
  const DialogBar layouts[] = {
      {L"normal", SBS_VERT, {10, 10, 27, 240}, -1, 0, true, false},
      {L"hot thumb", SBS_VERT, {40, 10, 57, 240}, Data::PartThumb, Bar::STATE_HOVER, true, false},
      {L"pressed arrow", SBS_VERT, {70, 10, 87, 240}, Data::PartLineDown, Bar::STATE_HOVER | Bar::STATE_PRESSED, true,
       false},
      {L"pressed page", SBS_VERT, {100, 10, 117, 240}, Data::PartPageDown, Bar::STATE_HOVER | Bar::STATE_PRESSED,
       true, false},
      {L"disabled", SBS_VERT, {130, 10, 147, 240}, -1, 0, false, false},
      {L"horizontal", SBS_HORZ, {170, 10, 410, 27}, -1, 0, true, false},
      {L"horizontal hot arrow", SBS_HORZ, {170, 40, 410, 57}, Data::PartLineUp, Bar::STATE_HOVER, true, false},
      {L"horizontal disabled", SBS_HORZ, {170, 70, 410, 87}, -1, 0, false, false},
      {L"zoom", SBS_HORZ, {170, 110, 410, 130}, -1, 0, true, true},
      {L"zoom hot thumb", SBS_HORZ, {170, 140, 410, 160}, Data::PartThumb, Bar::STATE_HOVER, true, true},
      {L"zoom disabled", SBS_HORZ, {170, 170, 410, 190}, -1, 0, false, true},
  };
  std::vector<std::unique_ptr<Bar>> bars;
  for (const DialogBar& s : layouts) {
    bars.push_back(s.zoom ? std::make_unique<CExtZoomScrollBar>() : std::make_unique<Bar>());
    Bar& bar = *bars.back();
    ASSERT_TRUE(sbtest::MakeBar(bar, dialog, s.style, s.rect, 100 + static_cast<UINT>(bars.size())));
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 25, 30);
    bar.EnableWindow(s.enabled);
    CExtScrollBarProbe::CurrentPart(bar) = s.part;
    CExtScrollBarProbe::SetStateFlags(bar, s.state);
    bar.Invalidate();
  }
  dialog.UpdateWindow();
  gui::Pump(100);
  const gui::Image image = gui::CaptureWindow(dialog.m_hWnd);
  gui::SaveCapture(image, capture);
  // Every bar was painted: more than one colour in each.
  for (size_t i = 0; i < bars.size(); ++i) {
    RECT r = layouts[i].rect;
    ::MapWindowPoints(dialog.m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    RECT w{};
    dialog.GetWindowRect(&w);
    ::OffsetRect(&r, -w.left, -w.top);
    EXPECT_GT(gui::CountColours(image, r), 1) << static_cast<const char*>(CStringA(layouts[i].name));
    if (toldFace) {
      EXPECT_GE(ctltest::CountPixels(image, r, skincheck::ClassicColourOf(bars[i].get())), 8)
          << static_cast<const char*>(CStringA(layouts[i].name));
    }
  }
  for (auto& bar : bars) bar->DestroyWindow();
  dialog.DestroyWindow();
}

TEST(ScrollBarDialog, BarsInEveryStateDrawnByEachTheme) {
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
  ShowDialog(L"controls/scroll_bar_dialog_classic");
  {
    const skincheck::ToldFace told;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ShowDialog(L"controls/scroll_bar_dialog_classic_told_face", true);
  }
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerXP));
  ShowDialog(L"controls/scroll_bar_dialog_xp");
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003));
  ShowDialog(L"controls/scroll_bar_dialog_office2003");
}

}  // namespace
