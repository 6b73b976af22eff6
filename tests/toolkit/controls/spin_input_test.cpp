// The spin under real mouse input on a shown window: hover and press looks while the system
// up-down still steps the buddy's value, leaving the buttons, and switching to another
// application clearing every look.
#include <gtest/gtest.h>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "spin_mouse_input.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/controls/spin_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using Spin = CExtSpinWnd;

class LiveSpin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(240, 120, true, true));
    ::SetForegroundWindow(parent.m_hWnd);
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{20, 20, 120, 44}, &parent, 1));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS |
                                UDS_HOTTRACK,
                            RECT{0, 0, 18, 24}, &parent, 2));
    spin.SetRange32(0, 100);
    spin.SetPos32(10);
    gui::Pump(100);
    RECT client{};
    spin.GetClientRect(&client);
    RECT first{}, second{};
    spin.GetSpinButtonRects(first, second, nullptr);
    up = livemouse::ScreenPoint(spin.m_hWnd, (first.left + first.right) / 2, (first.top + first.bottom) / 2);
    down = livemouse::ScreenPoint(spin.m_hWnd, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    away = livemouse::ScreenPoint(parent.m_hWnd, 200, 100);
    // The buttons in window coordinates, as the captures hold them.
    RECT window{};
    spin.GetWindowRect(&window);
    ::MapWindowPoints(spin.m_hWnd, nullptr, reinterpret_cast<POINT*>(&first), 2);
    ::MapWindowPoints(spin.m_hWnd, nullptr, reinterpret_cast<POINT*>(&second), 2);
    ::OffsetRect(&first, -window.left, -window.top);
    ::OffsetRect(&second, -window.left, -window.top);
    firstButton = first;
    secondButton = second;
  }
  void TearDown() override {
    livemouse::MoveTo(POINT{5, 5}, 50);
    spin.DestroyWindow();
    edit.DestroyWindow();
    parent.DestroyWindow();
  }
  // Waits (pumping) until the spin shows the state bits; false on time-out.
  bool StateBecomes(BYTE bits) {
    return gui::PumpUntil([&] { return CExtSpinWndProbe::State(spin) == bits; }, 3000);
  }
  gui::Image Look() {
    spin.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return gui::CaptureWindow(spin.m_hWnd);
  }
  sbtest::NotifyParent parent;
  CEdit edit;
  Spin spin;
  POINT up{}, down{}, away{};
  RECT firstButton{}, secondButton{};
};

TEST_F(LiveSpin, HoverAndPressLooksWhileTheBuddysValueStillSteps) {
  livemouse::MoveTo(away);
  const gui::Image idle = Look();
  livemouse::MoveTo(up);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_UP)) << int(CExtSpinWndProbe::State(spin));
  EXPECT_EQ(::GetCapture(), spin.m_hWnd);
  const gui::Image hover = Look();

  livemouse::Down(up, 60);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP)) << int(CExtSpinWndProbe::State(spin));
  const gui::Image pressed = Look();
  livemouse::Up(up, 60);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_UP)) << int(CExtSpinWndProbe::State(spin));
  // The system control stepped the value and wrote it into the buddy.
  EXPECT_GE(spin.GetPos32(), 11);
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(_wtoi(text), spin.GetPos32());

  // Each look differs from the others in the first button only.
  EXPECT_GT(gui::CountDifferentPixels(idle, hover, firstButton), 0);
  EXPECT_GT(gui::CountDifferentPixels(hover, pressed, firstButton), 0);
  EXPECT_EQ(gui::CountDifferentPixels(idle, hover, secondButton), 0);
  EXPECT_EQ(gui::CountDifferentPixels(hover, pressed, secondButton), 0);
  gui::SaveCapture(hover, L"controls/spin_live_hover");
  gui::SaveCapture(pressed, L"controls/spin_live_pressed");

  // The second button steps down.
  const int before = spin.GetPos32();
  livemouse::MoveTo(down);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_DOWN)) << int(CExtSpinWndProbe::State(spin));
  livemouse::Down(down, 60);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_DOWN | Spin::SPIN_PRESSED_DOWN)) << int(CExtSpinWndProbe::State(spin));
  livemouse::Up(down, 60);
  EXPECT_TRUE(StateBecomes(Spin::SPIN_HOVER_DOWN)) << int(CExtSpinWndProbe::State(spin));
  EXPECT_LT(spin.GetPos32(), before);

  // Leaving both buttons: idle, the capture given back.
  livemouse::MoveTo(away);
  EXPECT_TRUE(StateBecomes(0)) << int(CExtSpinWndProbe::State(spin));
  EXPECT_NE(::GetCapture(), spin.m_hWnd);
}

// A top-level window of another thread: to the spin's thread, another application.
DWORD WINAPI OtherApplication(LPVOID param) {
  auto* done = static_cast<HANDLE>(param);
  HWND other = ::CreateWindowExW(0, L"STATIC", L"other application", WS_POPUP | WS_VISIBLE | WS_BORDER, 300, 300, 200,
                                 100, nullptr, nullptr, nullptr, nullptr);
  ::SetForegroundWindow(other);
  MSG msg;
  while (::MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0)
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  ::DestroyWindow(other);
  return 0;
}

TEST_F(LiveSpin, SwitchingToAnotherApplicationClearsHoverAndPress) {
  livemouse::MoveTo(up);
  livemouse::Down(up, 60);
  ASSERT_TRUE(StateBecomes(Spin::SPIN_HOVER_UP | Spin::SPIN_PRESSED_UP)) << int(CExtSpinWndProbe::State(spin));
  HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = ::CreateThread(nullptr, 0, &OtherApplication, done, 0, nullptr);
  EXPECT_TRUE(gui::PumpUntil([&] { return (CExtSpinWndProbe::State(spin) & 0x1E) == 0; }, 3000))
      << static_cast<int>(CExtSpinWndProbe::State(spin));
  EXPECT_NE(::GetCapture(), spin.m_hWnd);
  ::SetEvent(done);
  ::WaitForSingleObject(thread, 5000);
  ::CloseHandle(thread);
  ::CloseHandle(done);
  livemouse::Up(up);
}

}  // namespace
