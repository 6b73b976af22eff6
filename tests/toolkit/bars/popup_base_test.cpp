// The popup base window: choosing and resetting the show animation, its steps and end, each
// kind's frame probed on a canvas that stands for the screen, and the handlers popups share.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "alpha_log.h"
#include "canvas.h"
#include "toolkit/bars/popup_base_wnd.h"
#include "toolkit/bars/popup_base_wnd_probe.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/sound_player_probe.h"

namespace {

using alphalog::BlendingDisplay;

constexpr COLORREF kBefore = RGB(0, 40, 200);
constexpr COLORREF kAfter = RGB(220, 180, 20);

// A popup that paints itself in one colour and lets tests steer its answers.
class TestPopup : public CExtPopupBaseWnd {
 public:
  void DoPaint(CDC& dc, bool) override {
    RECT rc{};
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_color);
    ++m_paints;
    m_paintedWhilePrinting = CExtPopupBaseWndProbe::Printing(*this) != 0;
    for (auto& [at, visible] : m_clipProbes) visible = dc.PtVisible(at) != FALSE;
  }
  bool IsDisplayOnly() override { return m_displayOnly; }
  bool IsHelpMode() override { return m_helpMode; }
  void OnAnimationFinished() override {
    CExtPopupBaseWnd::OnAnimationFinished();
    ++m_finishes;
  }
  void QueryAnimationKind(int& kind) override {
    if (m_forcedKind != INT_MIN) kind = m_forcedKind;
  }
  bool Make(int cx, int cy) {
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"", WS_POPUP, 60, 60, cx, cy, nullptr,
                    nullptr) != FALSE;
  }
  // Prepares a frame of the kind at progress p after q.
  void At(int kind, int p, int q) {
    m_animationKind = kind;
    ResetAnimation();
    CExtPopupBaseWndProbe::Progress(*this) = p;
    CExtPopupBaseWndProbe::PreviousProgress(*this) = q;
  }

  COLORREF m_color = kAfter;
  int m_paints = 0;
  int m_finishes = 0;
  bool m_paintedWhilePrinting = false;
  bool m_displayOnly = false;
  bool m_helpMode = false;
  int m_forcedKind = INT_MIN;
  // Points whose visibility in the paint's clip region the next paint records.
  std::vector<std::pair<POINT, bool>> m_clipProbes;
};

TEST(PopupAnimation, ResetChoosesTheKind) {
  struct Case {
    int bits;
    int kind;
    int expected;
    bool done;
  } cases[] = {
      {32, 0, 0, true},   {32, -1, -1, false}, {32, -2, -2, false}, {32, 5, 5, false}, {32, 10, 10, false},
      {32, 11, 0, true},  {32, -3, 0, true},   {32, 100, 0, true},
      // A palette screen switches off every kind but the final frame and the expansion.
      {8, 5, 0, true},    {8, 1, 0, true},     {8, -1, -1, false},  {8, -2, -2, false}, {8, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bpp, kind " << c.kind);
    BlendingDisplay display(c.bits);
    TestPopup popup;
    CExtPopupBaseWndProbe::Progress(popup) = 60;
    popup.m_animationKind = c.kind;
    popup.ResetAnimation();
    EXPECT_EQ(popup.m_animationKind, c.expected);
    EXPECT_EQ(popup.IsAnimationDone(), c.done);
    EXPECT_EQ(CExtPopupBaseWndProbe::Progress(popup), 0);
  }
}

TEST(PopupAnimation, RandomKindIsNeverNoneOrRandom) {
  BlendingDisplay display(32);
  TestPopup popup;
  std::set<int> seen;
  std::srand(7);
  for (int i = 0; i < 400; ++i) {
    popup.m_animationKind = CExtPopupBaseWnd::kAnimRandom;
    popup.ResetAnimation();
    seen.insert(popup.m_animationKind);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The query may replace the kind before it is checked.
  popup.m_forcedKind = -1;
  popup.m_animationKind = CExtPopupBaseWnd::kAnimFade;
  popup.ResetAnimation();
  EXPECT_EQ(popup.m_animationKind, -1);
}

// Counts the sounds the popups ask for, without a sound device.
struct SoundCount {
  static inline int s_count = 0;
  static BOOL WINAPI Play(LPCWSTR sound, HMODULE, DWORD) {
    if (sound) ++s_count;
    return TRUE;
  }
  SoundCount() {
    s_count = 0;
    soundprobe::SystemCalls calls;
    calls.playSound = Play;
    calls.createThread = ::CreateThread;
    m_previous = soundprobe::SetSystemCalls(&calls);
  }
  ~SoundCount() { soundprobe::SetSystemCalls(&m_previous); }
  static int Settled() {
    soundprobe::WaitIdle(5000);
    return s_count;
  }
  soundprobe::SystemCalls m_previous;
};

TEST(PopupAnimation, StepsOfTwentyPercentEndAtTheSixthTick) {
  BlendingDisplay display(32);
  SoundCount sounds;
  for (bool displayOnly : {false, true}) {
    SCOPED_TRACE(displayOnly ? "display-only" : "tracking");
    SoundCount::s_count = 0;
    TestPopup popup;
    ASSERT_TRUE(popup.Make(40, 30));
    popup.m_displayOnly = displayOnly;
    CExtPopupBaseWndProbe::EndOfAnimationSound(popup) = CExtSoundPlayer::kSoundMenuPopup;
    popup.m_animationKind = CExtPopupBaseWnd::kAnimGrid;
    popup.StartAnimation();
    for (int step = 1; step <= 5; ++step) {
      CExtPopupBaseWndProbe::StepAnimation(popup);
      EXPECT_EQ(CExtPopupBaseWndProbe::Progress(popup), step * 20);
      EXPECT_EQ(CExtPopupBaseWndProbe::PreviousProgress(popup), (step - 1) * 20);
      EXPECT_FALSE(popup.IsAnimationDone());
    }
    CExtPopupBaseWndProbe::StepAnimation(popup);
    EXPECT_TRUE(popup.IsAnimationDone());
    EXPECT_EQ(popup.m_animationKind, CExtPopupBaseWnd::g_defaultAnimationKind);
    // A display-only popup neither plays nor spends its pending sound.
    EXPECT_EQ(CExtPopupBaseWndProbe::EndOfAnimationSound(popup), displayOnly ? CExtSoundPlayer::kSoundMenuPopup : 0);
    EXPECT_EQ(SoundCount::Settled(), displayOnly ? 0 : 1);
    popup.DestroyWindow();
  }
}

TEST(PopupAnimation, FinalFrameKindEndsAtTheFirstTickOfTheTimer) {
  BlendingDisplay display(32);
  TestPopup popup;
  ASSERT_TRUE(popup.Make(40, 30));
  popup.ShowWindow(SW_SHOWNA);
  popup.m_animationKind = CExtPopupBaseWnd::kAnimFinalFrame;
  popup.StartAnimation();
  EXPECT_FALSE(popup.IsAnimationDone());
  EXPECT_TRUE(gui::PumpUntil([&] { return popup.IsAnimationDone(); }, 3000));
  EXPECT_EQ(CExtPopupBaseWndProbe::Progress(popup), 20);
  // The timer is gone with the animation: progress stays.
  gui::Pump(100);
  EXPECT_EQ(CExtPopupBaseWndProbe::Progress(popup), 20);
  popup.DestroyWindow();
}

// Starting again with no animation leaves the running timer behind: its late ticks must not
// count the finished popup up to a second end (another end sound, another finish).
TEST(PopupAnimation, TicksAfterTheAnimationIsDoneChangeNothing) {
  BlendingDisplay display(32);
  SoundCount sounds;
  TestPopup popup;
  ASSERT_TRUE(popup.Make(40, 30));
  CExtPopupBaseWndProbe::EndOfAnimationSound(popup) = CExtSoundPlayer::kSoundMenuPopup;
  popup.m_animationKind = CExtPopupBaseWnd::kAnimGrid;
  popup.StartAnimation();
  CExtPopupBaseWndProbe::StepAnimation(popup);
  ASSERT_EQ(CExtPopupBaseWndProbe::Progress(popup), 20);
  popup.m_animationKind = CExtPopupBaseWnd::kAnimNone;
  popup.StartAnimation();
  ASSERT_TRUE(popup.IsAnimationDone());
  for (int tick = 1; tick <= 6; ++tick) {
    CExtPopupBaseWndProbe::StepAnimation(popup);
    EXPECT_EQ(CExtPopupBaseWndProbe::Progress(popup), 0) << "tick " << tick;
  }
  EXPECT_EQ(popup.m_finishes, 0);
  EXPECT_EQ(SoundCount::Settled(), 0);
  // The first late tick took the timer away.
  EXPECT_FALSE(::KillTimer(popup.m_hWnd, CExtPopupBaseWnd::kTimerAnimation));
  popup.DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Frames on a canvas that stands for the screen under the popup

constexpr int kW = 64, kH = 48;

// The frame of a kind, drawn over a canvas holding the screen before the popup.
struct Frame {
  ctltest::Canvas canvas{kW, kH, kBefore};
  TestPopup popup;
  Frame(int kind, int p, int q) {
    EXPECT_TRUE(popup.Make(kW, kH));
    popup.At(kind, p, q);
    popup.DrawAnimationFrame(*canvas.dc());
  }
  ~Frame() { popup.DestroyWindow(); }
  bool IsAfter(int x, int y) const { return canvas.At(x, y) == kAfter; }
  bool IsBefore(int x, int y) const { return canvas.At(x, y) == kBefore; }
};

TEST(PopupAnimationFrames, FinalFrameAndFade) {
  BlendingDisplay display(32);
  {
    Frame f(CExtPopupBaseWnd::kAnimFinalFrame, 20, 0);
    EXPECT_TRUE(f.IsAfter(0, 0));
    EXPECT_TRUE(f.IsAfter(kW - 1, kH - 1));
  }
  for (int p : {20, 60, 100}) {
    SCOPED_TRACE(p);
    Frame f(CExtPopupBaseWnd::kAnimFade, p, p - 20);
    const auto mix = [p](int a, int b) { return (a * p + b * (100 - p)) / 100; };
    EXPECT_EQ(f.canvas.At(10, 10), RGB(mix(220, 0), mix(180, 40), mix(20, 200)));
  }
}

// Gives the popup a saved screen, as it takes one before it shows.
void GiveSavedScreen(TestPopup& popup, ctltest::Canvas& saved) {
  ASSERT_TRUE(popup.m_bmpDesktop.CreateCompatibleBitmap(saved.dc(), kW, kH));
  CDC copy;
  ASSERT_TRUE(copy.CreateCompatibleDC(saved.dc()));
  CBitmap* old = copy.SelectObject(&popup.m_bmpDesktop);
  copy.BitBlt(0, 0, kW, kH, saved.dc(), 0, 0, SRCCOPY);
  copy.SelectObject(old);
}

// A display that keeps a window's pixels apart from the screen (as Wine's does, with no
// composition) shows the window's own pixels in its dc: the first frame starts from the screen
// saved before the popup showed, whenever one was saved.
TEST(PopupAnimationFrames, TheScreenSavedBeforeShowingIsTheStartingPicture) {
  BlendingDisplay display(32);
  g_PaintManagerHolder.m_facts.layeredAlpha = false;
  g_PaintManagerHolder.m_facts.composition = false;
  constexpr COLORREF kSaved = RGB(200, 0, 100);
  ctltest::Canvas saved(kW, kH, kSaved);
  TestPopup popup;
  ASSERT_TRUE(popup.Make(kW, kH));
  ASSERT_NO_FATAL_FAILURE(GiveSavedScreen(popup, saved));
  ctltest::Canvas screen(kW, kH, kBefore);
  popup.At(CExtPopupBaseWnd::kAnimFade, 20, 0);
  popup.DrawAnimationFrame(*screen.dc());
  const auto mix = [](int a, int b) { return (a * 20 + b * 80) / 100; };
  EXPECT_EQ(screen.At(10, 10), RGB(mix(220, 200), mix(180, 0), mix(20, 100)));
  popup.DestroyWindow();
}

// Where the window's dc holds its own pixels, a moving picture must uncover the saved screen, not
// what the window held before its first paint.
TEST(PopupAnimationFrames, MovingPicturesUncoverTheScreenSavedBeforeShowing) {
  BlendingDisplay display(32);
  g_PaintManagerHolder.m_facts.layeredAlpha = false;
  g_PaintManagerHolder.m_facts.composition = false;
  constexpr COLORREF kSaved = RGB(200, 0, 100);
  struct Case {
    int kind;
    int p;
  } cases[] = {
      {CExtPopupBaseWnd::kAnimSlideDiagonal, 40},
      {CExtPopupBaseWnd::kAnimSlideVertical, 40},
      {CExtPopupBaseWnd::kAnimUnfold, 40},
      {CExtPopupBaseWnd::kAnimUnfoldVertical, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    ctltest::Canvas saved(kW, kH, kSaved);
    TestPopup popup;
    ASSERT_TRUE(popup.Make(kW, kH));
    ASSERT_NO_FATAL_FAILURE(GiveSavedScreen(popup, saved));
    ctltest::Canvas window(kW, kH, kBefore);
    popup.At(c.kind, c.p, c.p - 20);
    popup.DrawAnimationFrame(*window.dc());
    EXPECT_EQ(window.At(0, 0), kAfter);
    EXPECT_EQ(window.At(kW - 1, kH - 1), kSaved);
    popup.DestroyWindow();
  }
}

TEST(PopupAnimationFrames, GridAndCirclesFollowTheirFormulas) {
  BlendingDisplay display(32);
  for (int p : {40, 80}) {
    Frame f(CExtPopupBaseWnd::kAnimGrid, p, p - 20);
    for (int y : {0, 10, 20, 40}) {
      for (int x : {0, 10, 13, 40, 60}) {
        const bool rowBefore = 100 - (y % 32) * 100 / 32 < p;
        EXPECT_EQ(f.IsAfter(x, y), !rowBefore && (x % 32) * 100 / 32 < p) << p << ": " << x << "," << y;
      }
    }
  }
  {
    Frame f(CExtPopupBaseWnd::kAnimCirclesGrow, 60, 40);  // radius 9 around (16, 16) and (48, 16)
    EXPECT_TRUE(f.IsAfter(16, 16));
    EXPECT_TRUE(f.IsAfter(48, 24));
    EXPECT_TRUE(f.IsBefore(16, 26));
    EXPECT_TRUE(f.IsBefore(0, 0));
  }
  {
    Frame f(CExtPopupBaseWnd::kAnimCirclesShrink, 60, 40);  // radius 6: the screen in the middle
    EXPECT_TRUE(f.IsBefore(16, 16));
    EXPECT_TRUE(f.IsAfter(16, 23));
  }
}

TEST(PopupAnimationFrames, SlidesAndUnfoldsMoveTheFinalPicture) {
  BlendingDisplay display(32);
  struct Case {
    int kind;
    int p;
    int afterRight, afterBottom;  // the final picture covers [0, right) x [0, bottom)
  } cases[] = {
      {CExtPopupBaseWnd::kAnimSlideVertical, 40, kW, kH - 60 * kH / 100},
      {CExtPopupBaseWnd::kAnimSlideDiagonal, 40, kW - 60 * kW / 100, kH - 60 * kH / 100},
      {CExtPopupBaseWnd::kAnimUnfold, 50, kW / 2, kH / 2},
      {CExtPopupBaseWnd::kAnimUnfoldVertical, 50, kW, kH / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << c.p);
    Frame f(c.kind, c.p, c.p - 20);
    EXPECT_TRUE(f.IsAfter(0, 0));
    EXPECT_TRUE(f.IsAfter(c.afterRight - 1, c.afterBottom - 1));
    if (c.afterRight < kW) { EXPECT_TRUE(f.IsBefore(c.afterRight + 1, 0)); }
    if (c.afterBottom < kH) { EXPECT_TRUE(f.IsBefore(0, c.afterBottom + 1)); }
  }
}

TEST(PopupAnimationFrames, JoinedBelowTheOpenerSlidesTowardsIt) {
  // Joined on side 2 (the opener below the popup): the picture comes up from the opener's side.
  BlendingDisplay display(32);
  ctltest::Canvas canvas(kW, kH, kBefore);
  TestPopup popup;
  ASSERT_TRUE(popup.Make(kW, kH));
  CExtPopupBaseWndProbe::PlacementFlags(popup) |= CExtPopupBaseWnd::kPlacementJoined;
  popup.m_joinSide = 2;
  popup.At(CExtPopupBaseWnd::kAnimSlideVertical, 40, 20);
  popup.DrawAnimationFrame(*canvas.dc());
  const int dy = 60 * kH / 100;
  EXPECT_TRUE(canvas.At(5, 0) == kBefore);
  EXPECT_TRUE(canvas.At(5, dy - 1) == kBefore);
  EXPECT_TRUE(canvas.At(5, dy) == kAfter);
  EXPECT_TRUE(canvas.At(5, kH - 1) == kAfter);
  popup.DestroyWindow();
}

TEST(PopupAnimationFrames, PixelKindsKeepTheShadowMargin) {
  // 12 bits per pixel: animations run and the popup paints its own shadow (4 px margin).
  BlendingDisplay display(12);
  Frame f(CExtPopupBaseWnd::kAnimGrid, 100, 80);
  ASSERT_EQ(f.popup.ShadowSize(), 4);
  // At 100 % the first row of each cell shows the popup, up to the margin.
  EXPECT_TRUE(f.IsAfter(kW - 5, 0));
  EXPECT_TRUE(f.IsBefore(kW - 4, 0));
  EXPECT_TRUE(f.IsBefore(kW - 4, 10));
  EXPECT_TRUE(f.IsBefore(10, kH - 1));
}

TEST(PopupAnimationFrames, RepaintWithoutProgressDrawsNothing) {
  BlendingDisplay display(32);
  Frame f(CExtPopupBaseWnd::kAnimNoise, 40, 40);
  EXPECT_TRUE(f.IsBefore(5, 5));
  EXPECT_TRUE(f.IsBefore(kW - 1, kH - 1));
}

// ---------------------------------------------------------------------------------------------
// Handlers

TEST(PopupHandlers, PrintFontAndRepaint) {
  TestPopup popup;
  ASSERT_TRUE(popup.Make(40, 30));
  // A print request without a device context paints nothing.
  EXPECT_EQ(popup.SendMessage(WM_PRINTCLIENT, 0, PRF_CLIENT), 0);
  EXPECT_EQ(popup.m_paints, 0);
  ctltest::Canvas canvas(40, 30, kBefore);
  EXPECT_EQ(popup.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT), 0);
  EXPECT_EQ(popup.m_paints, 1);
  EXPECT_TRUE(popup.m_paintedWhilePrinting);
  EXPECT_EQ(CExtPopupBaseWndProbe::Printing(popup), 0);
  EXPECT_EQ(canvas.At(20, 15), kAfter);
  // A font set without redraw is kept and nothing is invalidated.
  popup.ShowWindow(SW_SHOWNA);
  gui::Pump(50);
  popup.ValidateRect(nullptr);
  HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  popup.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  EXPECT_EQ(reinterpret_cast<HFONT>(popup.SendMessage(WM_GETFONT)), font);
  RECT update{};
  EXPECT_FALSE(popup.GetUpdateRect(&update));
  popup.SendMessage(WM_SETFONT, 0, 1);
  EXPECT_TRUE(popup.GetUpdateRect(&update));
  // A requested repaint comes through the message queue.
  gui::Pump(50);
  const int before = popup.m_paints;
  popup.RequestRepaint();
  EXPECT_TRUE(gui::PumpUntil([&] { return popup.m_paints > before; }, 3000));
  popup.DestroyWindow();
}

TEST(PopupHandlers, PaintingLeavesVisibleChildWindowsAlone) {
  TestPopup popup;
  ASSERT_TRUE(popup.Make(80, 60));
  popup.ShowWindow(SW_SHOWNA);
  HWND shown = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, popup.m_hWnd, nullptr,
                                 nullptr, nullptr);
  HWND hidden = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 40, 10, 20, 20, popup.m_hWnd, nullptr, nullptr,
                                  nullptr);
  ASSERT_TRUE(shown && hidden);
  gui::Pump(50);
  popup.m_clipProbes = {{POINT{20, 20}, true}, {POINT{50, 20}, false}, {POINT{5, 45}, false}};
  const int before = popup.m_paints;
  popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_GT(popup.m_paints, before);
  EXPECT_FALSE(popup.m_clipProbes[0].second);  // over the visible child
  EXPECT_TRUE(popup.m_clipProbes[1].second);   // a hidden child keeps nothing
  EXPECT_TRUE(popup.m_clipProbes[2].second);
  popup.DestroyWindow();
}

TEST(PopupHandlers, MouseActivationNeverTakesTheFocusFromTheOpener) {
  TestPopup popup;
  ASSERT_TRUE(popup.Make(80, 60));
  popup.ShowWindow(SW_SHOWNA);
  gui::Pump(50);
  ::SetCursorPos(100, 90);  // over the popup, no child there
  EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATEANDEAT);
  // An in-place child under the cursor takes the activation.
  HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, popup.m_hWnd, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  ::SetCursorPos(60 + 30, 60 + 20);
  EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_ACTIVATE);
  // A display-only popup comes to the top of the topmost windows instead.
  popup.m_displayOnly = true;
  EXPECT_EQ(popup.SendMessage(WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)), MA_NOACTIVATE);
  EXPECT_TRUE(popup.GetExStyle() & WS_EX_TOPMOST);
  popup.DestroyWindow();
}

TEST(PopupHandlers, HelpModeShowsTheHelpCursor) {
  TestPopup popup;
  ASSERT_TRUE(popup.Make(40, 30));
  popup.m_helpMode = true;
  EXPECT_TRUE(popup.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(popup.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HELP));
  // Out of help mode the window's default handling decides, display-only or not.
  popup.m_helpMode = false;
  const auto answer = [&](bool displayOnly) {
    popup.m_displayOnly = displayOnly;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const LRESULT handled =
        popup.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(popup.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return std::pair{handled, ::GetCursor()};
  };
  const auto plain = answer(false);
  EXPECT_NE(plain.second, ::LoadCursorW(nullptr, IDC_HELP));
  EXPECT_EQ(answer(true), plain);
  popup.DestroyWindow();
}

TEST(PopupHandlers, DestroyTakesTheShadowWindowFirst) {
  BlendingDisplay display(32);
  TestPopup popup;
  ASSERT_TRUE(popup.Make(80, 60));
  popup.ShowWindow(SW_SHOWNA);
  ASSERT_TRUE(popup.UsesShadowWindow());
  ASSERT_TRUE(popup.m_shadowWindow.Create(popup.m_hWnd, 4));
  HWND shadow = popup.m_shadowWindow.GetSafeHwnd();
  EXPECT_TRUE(popup.DestroyWindow());
  EXPECT_FALSE(::IsWindow(shadow));
  EXPECT_EQ(popup.m_shadowWindow.GetSafeHwnd(), nullptr);
  EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(popup.DestroyWindow());  // nothing left: still success
}

}  // namespace
