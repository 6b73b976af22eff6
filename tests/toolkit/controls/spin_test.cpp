// The spin without real input: the background beside its buddy, the split of its two buttons,
// the non-client fit to the buddy, the swallowed UI-state message, the hover, press and cancel
// states with the animation kind of each change, and the look a fade captures.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/controls/spin_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_native.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using Spin = CExtSpinWnd;


// A spin that animates every kind and records the kind of each captured look, and the
// messages that reach the system control.
class RecordingSpin : public CExtSpinWnd {
 public:
  const CExtAnimationParameters* GetAnimationParameters(int /*kind*/) override { return &params; }
  bool BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) override {
    if (animate) kinds.push_back(kind);
    return CExtSpinWnd::BeginAnimation(dc, rect, animate, kind);
  }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    reached.push_back(message);
    return CExtSpinWnd::DefWindowProc(message, wParam, lParam);
  }
  CExtAnimationParameters params{5, 40};
  std::vector<int> kinds;
  std::vector<UINT> reached;
};

class SpinTest : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.m_facts.controlsThemed = false;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_TRUE(parent.Make(300, 200, true));
    ::SetForegroundWindow(parent.m_hWnd);
  }
  void TearDown() override {
    if (spin.m_hWnd) spin.DestroyWindow();
    if (edit.m_hWnd) edit.DestroyWindow();
    parent.DestroyWindow();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
  }
  void MakeEdit(DWORD style = 0) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | style, RECT{10, 10, 110, 34}, &parent, 1));
  }
  void MakeSpin(DWORD style, RECT rect = RECT{150, 10, 170, 50}) {
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | style, rect, &parent, 2));
  }
  COLORREF BackgroundOf() {
    Canvas c(8, 8, RGB(255, 0, 255));
    spin.PaintSpinBackground(*c.dc(), RECT{0, 0, 8, 8});
    return c.At(4, 4);
  }
  SIZE ClientSize() {
    RECT r{};
    spin.GetClientRect(&r);
    return SIZE{r.right, r.bottom};
  }
  SIZE WindowSize() {
    RECT r{};
    spin.GetWindowRect(&r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  CExtPaintManager* pm = nullptr;
  sbtest::NotifyParent parent;
  CEdit edit;
  RecordingSpin spin;
};

TEST_F(SpinTest, TheBackgroundFollowsTheEditBuddy) {
  struct Case {
    const char* name;
    DWORD editStyle;
    bool editEnabled;
    DWORD spinStyle;
    bool setBuddy;  // through UDM_SETBUDDY instead of the window before the spin
    COLORREF stored;
    int colour;  // expected colour id
    bool hasBuddy, readOnly, enabled;
  } cases[] = {
      {"writable buddy", 0, true, UDS_ALIGNRIGHT | UDS_AUTOBUDDY, false, kColorNone, COLOR_WINDOW, true, false, true},
      {"read-only buddy", ES_READONLY, true, UDS_ALIGNRIGHT | UDS_AUTOBUDDY, false, kColorNone, COLOR_BTNFACE, true,
       true, true},
      {"disabled buddy", 0, false, UDS_ALIGNRIGHT | UDS_AUTOBUDDY, false, kColorNone, COLOR_BTNFACE, true, false,
       false},
      {"buddy set later", 0, true, UDS_ALIGNLEFT, true, kColorNone, COLOR_WINDOW, true, false, true},
      {"not aligned: no buddy", 0, true, UDS_AUTOBUDDY, false, kColorNone, 1000, false, false, true},
      {"stored colour", 0, true, UDS_ALIGNRIGHT | UDS_AUTOBUDDY, false, RGB(10, 200, 30), -1, true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MakeEdit(k.editStyle);
    edit.EnableWindow(k.editEnabled);
    MakeSpin(k.spinStyle);
    if (k.setBuddy) spin.SetBuddy(&edit);
    CExtSpinWndProbe::BackgroundColor(spin) = k.stored;
    EXPECT_EQ(spin.HasEditBuddy(), k.hasBuddy);
    EXPECT_EQ(spin.IsBuddyReadOnly(), k.readOnly);
    EXPECT_EQ(spin.IsSpinEnabled(), k.enabled);
    const COLORREF want = k.colour < 0 ? k.stored : pm->LookupColor(k.colour, nullptr, 0);
    EXPECT_EQ(ColorText(BackgroundOf()), ColorText(want));
    spin.DestroyWindow();
    edit.DestroyWindow();
  }
  // A buddy that is not an edit.
  CStatic label;
  ASSERT_TRUE(label.Create(L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 100, 30}, &parent, 3));
  MakeSpin(UDS_ALIGNRIGHT | UDS_AUTOBUDDY);
  CExtSpinWndProbe::BackgroundColor(spin) = kColorNone;
  EXPECT_FALSE(spin.HasEditBuddy());
  EXPECT_EQ(ColorText(BackgroundOf()), ColorText(pm->LookupColor(1000, nullptr, 0)));
  label.DestroyWindow();
}

TEST_F(SpinTest, TheButtonsSplitAtTheMiddleAndTheFirstIsUpOrLeft) {
  MakeSpin(UDS_HORZ, RECT{150, 10, 191, 30});
  RECT first{}, second{};
  ASSERT_TRUE(spin.GetSpinButtonRects(first, second, nullptr));
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.right, 20);
  EXPECT_EQ(second.left, 20);
  EXPECT_EQ(second.right, 41);
  EXPECT_EQ(first.bottom, 20);
  // Pressing the first button changes the left half only.
  Canvas normal(41, 20, 0), pressed(41, 20, 0);
  spin.PaintSpin(*normal.dc(), RECT{0, 0, 41, 20});
  CExtSpinWndProbe::State(spin) = Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP;
  spin.PaintSpin(*pressed.dc(), RECT{0, 0, 41, 20});
  EXPECT_GT(gui::CountDifferentPixels(normal.ToImage(), pressed.ToImage(), RECT{0, 0, 20, 20}), 0);
  EXPECT_EQ(gui::CountDifferentPixels(normal.ToImage(), pressed.ToImage(), RECT{20, 0, 41, 20}), 0);
  CExtSpinWndProbe::State(spin) = 0;
  spin.DestroyWindow();

  MakeSpin(0, RECT{150, 10, 170, 51});
  ASSERT_TRUE(spin.GetSpinButtonRects(first, second, nullptr));
  EXPECT_EQ(first.bottom, 20);
  EXPECT_EQ(second.top, 20);
  EXPECT_EQ(second.bottom, 41);
  EXPECT_EQ(first.right, ClientSize().cx);
  const RECT given{100, 100, 140, 120};
  ASSERT_TRUE(spin.GetSpinButtonRects(first, second, &given));
  EXPECT_EQ(first.top, 100);
  EXPECT_EQ(first.bottom, 110);
  EXPECT_EQ(second.top, 110);
}

TEST_F(SpinTest, TheNonClientAreaFitsTheBuddyFrameOnly) {
  // Without a buddy the client area is the window, border or not.
  MakeSpin(WS_BORDER);
  spin.UpdateWindow();
  EXPECT_EQ(ClientSize().cx, WindowSize().cx);
  EXPECT_EQ(ClientSize().cy, WindowSize().cy);
  EXPECT_TRUE(CExtSpinWndProbe::NcCalculated(spin));
  spin.DestroyWindow();

  // Beside a buddy: the classic insets (0, 3, 3, 3) for a spin aligned right.
  MakeEdit();
  MakeSpin(UDS_ALIGNRIGHT | UDS_AUTOBUDDY);
  spin.UpdateWindow();
  EXPECT_EQ(WindowSize().cx - ClientSize().cx, 3);
  EXPECT_EQ(WindowSize().cy - ClientSize().cy, 6);
  spin.DestroyWindow();
  edit.DestroyWindow();

  // A buddy with scroll bars adds 2 on the inner side.
  MakeEdit(WS_VSCROLL | ES_MULTILINE);
  MakeSpin(UDS_ALIGNRIGHT | UDS_AUTOBUDDY);
  spin.UpdateWindow();
  EXPECT_EQ(WindowSize().cx - ClientSize().cx, 5);

  // A new theme measures again: the native look with visual styles has insets of 1.
  g_PaintManagerHolder.m_facts.controlsThemed = true;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerNativeXP));
  spin.UpdateWindow();
  EXPECT_EQ(WindowSize().cy - ClientSize().cy, 2);
  EXPECT_EQ(WindowSize().cx - ClientSize().cx, 3);
}

TEST_F(SpinTest, TheUiStateMessageNeverReachesTheSystemControl) {
  MakeSpin(0);
  spin.reached.clear();
  EXPECT_EQ(spin.SendMessage(WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0), 0);
  spin.SendMessage(WM_NCACTIVATE, TRUE, 0);
  ASSERT_FALSE(spin.reached.empty());
  for (UINT m : spin.reached) EXPECT_NE(m, static_cast<UINT>(WM_UPDATEUISTATE));
}

TEST_F(SpinTest, HoverPressAndReleaseSetTheStateBitsWithTheirAnimationKinds) {
  MakeSpin(0);  // 20 x 40: the first button above y 20
  using K = std::vector<int>;
  // Over the first button: hover, the capture taken.
  EXPECT_TRUE(spin.OnSpinMouseMove(10, 5));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_UP);
  EXPECT_EQ(::GetCapture(), spin.m_hWnd);
  EXPECT_EQ(spin.kinds, K{Spin::AnimHover});
  // The same button again: nothing changes.
  EXPECT_TRUE(spin.OnSpinMouseMove(12, 8));
  EXPECT_EQ(spin.kinds.size(), 1u);
  // Pressed.
  EXPECT_TRUE(spin.OnSpinMouseButton(10, 5, true, 1));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP);
  EXPECT_EQ(spin.kinds.back(), Spin::AnimPress);
  // Held and moved onto the second button: the hover moves, the press stays with the first.
  EXPECT_TRUE(spin.OnSpinMouseMove(10, 30));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_DOWN | Spin::SPIN_PRESSED_UP);
  EXPECT_EQ(spin.kinds.back(), Spin::AnimHover);
  // Released there: both press bits clear, the hover stays, and so does the capture.
  EXPECT_TRUE(spin.OnSpinMouseButton(10, 30, false, 1));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_DOWN);
  EXPECT_EQ(spin.kinds.back(), Spin::AnimRelease);
  EXPECT_EQ(::GetCapture(), spin.m_hWnd);
  // Off both buttons: idle, the capture released.
  EXPECT_TRUE(spin.OnSpinMouseMove(10, 60));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), 0);
  EXPECT_NE(::GetCapture(), spin.m_hWnd);
  EXPECT_EQ(spin.kinds.back(), Spin::AnimLeave);
  // Other buttons are not followed.
  EXPECT_FALSE(spin.OnSpinMouseButton(10, 5, true, 2));
  EXPECT_EQ(CExtSpinWndProbe::State(spin), 0);
  // A press outside both buttons holds no capture.
  EXPECT_TRUE(spin.OnSpinMouseButton(10, 60, true, 1));
  EXPECT_NE(::GetCapture(), spin.m_hWnd);
  EXPECT_EQ(spin.kinds, (K{Spin::AnimHover, Spin::AnimPress, Spin::AnimHover, Spin::AnimRelease, Spin::AnimLeave}));
}

TEST_F(SpinTest, CancelModeCaptureLossAndDeactivationClearTheLooks) {
  struct Case {
    const char* name;
    UINT message;
    bool otherWindow;  // WM_CAPTURECHANGED: lParam is another window (else null)
    WPARAM wParam;
    bool clears;
  } cases[] = {
      {"cancel mode", WM_CANCELMODE, false, 0, true},
      {"capture to another window", WM_CAPTURECHANGED, true, 0, true},
      {"capture released", WM_CAPTURECHANGED, false, 0, false},
      {"application deactivated", WM_ACTIVATEAPP, false, FALSE, true},
      {"application activated", WM_ACTIVATEAPP, false, TRUE, false},
  };
  MakeSpin(0);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CExtSpinWndProbe::State(spin) = Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP;
    spin.kinds.clear();
    const LPARAM lParam = k.otherWindow ? reinterpret_cast<LPARAM>(parent.m_hWnd) : 0;
    spin.SendMessage(k.message, k.wParam, lParam);
    if (k.clears) {
      EXPECT_EQ(CExtSpinWndProbe::State(spin), 0);
      // A press was showing: the change is a release.
      EXPECT_EQ(spin.kinds, std::vector<int>{Spin::AnimRelease});
    } else {
      EXPECT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP);
    }
  }
  // Only hovering: the change is a leave; the spin's capture goes.
  CExtSpinWndProbe::State(spin) = Spin::SPIN_HOVER_DOWN;
  ::SetCapture(spin.m_hWnd);
  spin.kinds.clear();
  spin.SendMessage(WM_CANCELMODE, 0, 0);
  EXPECT_EQ(CExtSpinWndProbe::State(spin), 0);
  EXPECT_NE(::GetCapture(), spin.m_hWnd);
  EXPECT_EQ(spin.kinds, std::vector<int>{Spin::AnimLeave});

  // The deactivation reaches the top-level window only: it is handed on while a look shows,
  // through a watch hooked into the top-level window's procedure for that time.
  const LONG_PTR parentProc = ::GetWindowLongPtrW(parent.m_hWnd, GWLP_WNDPROC);
  EXPECT_TRUE(spin.OnSpinMouseMove(10, 5));
  ASSERT_EQ(CExtSpinWndProbe::State(spin), Spin::SPIN_HOVER_UP);
  EXPECT_NE(::GetWindowLongPtrW(parent.m_hWnd, GWLP_WNDPROC), parentProc);
  parent.SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(CExtSpinWndProbe::State(spin), 0);
  EXPECT_EQ(::GetWindowLongPtrW(parent.m_hWnd, GWLP_WNDPROC), parentProc);
}

// The look a fade starts from is the spin as it is drawn now, whether the DC comes from the
// spin's own window or from a caller: a given DC is drawn into before it is captured.
TEST_F(SpinTest, AFadeCapturesTheSpinAsItIsDrawnNow) {
  MakeSpin(0);
  const SIZE size = ClientSize();
  const RECT client{0, 0, size.cx, size.cy};
  spin.SetAnimationRect(client);
  CExtSpinWndProbe::State(spin) = Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP;
  const COLORREF blank = RGB(255, 0, 255);
  Canvas drawn(size.cx, size.cy, blank), untouched(size.cx, size.cy, blank);
  spin.PaintSpin(*drawn.dc(), client);
  ASSERT_GT(gui::CountDifferentPixels(drawn.ToImage(), untouched.ToImage(), client), 0);
  auto differsFromDrawn = [&](const CExtBitmap& image) {
    int differ = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) differ += image.ReadPixelColor(x, y, nullptr) != drawn.At(x, y);
    return differ;
  };

  Canvas given(size.cx, size.cy, blank);
  ASSERT_TRUE(spin.BeginAnimation(given.dc(), client, false, Spin::AnimHover));
  EXPECT_EQ(gui::CountDifferentPixels(given.ToImage(), drawn.ToImage(), client), 0);
  EXPECT_FALSE(spin.GetAnimationImage(true).IsBlank());
  EXPECT_EQ(differsFromDrawn(spin.GetAnimationImage(true)), 0);

  ASSERT_TRUE(spin.BeginAnimationOnSite(false, Spin::AnimHover));
  EXPECT_FALSE(spin.GetAnimationImage(true).IsBlank());
  EXPECT_EQ(differsFromDrawn(spin.GetAnimationImage(true)), 0);
}

}  // namespace
