// Where the program's dialogs open, and Ctrl+A in its fields, with the real program and real
// input: a dialog no rule places (and the help key's message box) opens over the middle of the
// main window, an anchored box stays over it, all inside the work area; Ctrl+A selects the
// whole text of a seat and of the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "main_dialog_ids.h"
#include "main_dialog_program.h"
#include "menu.h"
#include "settings_dialogs.h"

namespace {

using apptest::WindowRect;

RECT WorkArea() {
  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

::testing::AssertionResult Inside(const RECT& inner, const RECT& outer, const char* what) {
  if (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << what << " (" << inner.left << "," << inner.top << ")-(" << inner.right << ","
                                       << inner.bottom << ") is not inside (" << outer.left << "," << outer.top
                                       << ")-(" << outer.right << "," << outer.bottom << ")";
}

// A real click in the middle of the window.
void ClickMiddle(HWND hwnd) {
  const RECT r = WindowRect(hwnd);
  gui::LeftClickOnScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, 0);
  gui::Pump(100);
}

class DialogPlacementTest : public apptest::MainDialogProgramTest {
 protected:
  DialogPlacementTest() : MainDialogProgramTest(L"ovplace", L"ovplaceappdata") {}
  void PrepareFolder() override {
    const std::wstring ini = appData_ / L"OmahaVantorn\\OmahaVantorn.ini";
    ::CreateDirectoryW((appData_ / L"OmahaVantorn").c_str(), nullptr);
    ::WritePrivateProfileStringW(L"Global", L"EvaluationTime", L"4000", ini.c_str());
  }
};

// Where a window of r's size goes centred on the main window: its middle on the main window's,
// then moved the least that puts it inside the work area.
RECT CentredOn(const RECT& r, const RECT& owner, const RECT& work) {
  const LONG width = r.right - r.left, height = r.bottom - r.top;
  const LONG x = std::max(std::min((owner.left + owner.right) / 2 - width / 2, work.right - width), work.left);
  const LONG y = std::max(std::min((owner.top + owner.bottom) / 2 - height / 2, work.bottom - height), work.top);
  return RECT{x, y, x + width, y + height};
}

// What a user sees: each dialog and the help key's message box open centred on the main window,
// kept inside the work area, with the main window where the program opens it (at the work
// area's edge, narrower than some of them) and elsewhere.
TEST_F(DialogPlacementTest, DialogsOpenCentredOnTheMainWindowInsideTheWorkArea) {
  const RECT work = WorkArea();
  const RECT opened = WindowRect(frame_);
  const POINT frameAt[] = {{opened.left, opened.top}, {300, 150}};
  const struct {
    UINT command;  // 0: the help key in the main dialog
    const wchar_t* caption;
  } dialogs[] = {{ID_SETTINGS, L"Settings"},
                 {ID_HAND_VS_HAND, L"Hand vs. hand"},
                 {ID_FLOP_OUTS_COUNTER, L"Flop outs"},
                 {0, L"help"}};
  for (const POINT at : frameAt) {
    ::SetWindowPos(frame_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::PumpUntil([&] { return WindowRect(frame_).left == at.x && WindowRect(frame_).top == at.y; }, 5000);
    const RECT frame = WindowRect(frame_);
    ASSERT_EQ(frame.left, at.x);
    for (const auto& d : dialogs) {
      HWND box;
      if (d.command != 0) {
        ::PostMessageW(frame_, WM_COMMAND, d.command, 0);
        box = gui::WaitForWindow(nullptr, d.caption, program_.Id(), 15000);
      } else {
        apptest::ActivateForInput(frame_, dialog_);
        ClickMiddle(Item(IDC_SEAT_RANGE + 4));
        apptest::PressKey(VK_F1);
        box = apptest::WaitForMessageBox(program_.Id(), 15000);
      }
      ASSERT_NE(box, nullptr) << "no dialog " << d.caption;
      gui::Pump(200);
      const RECT r = WindowRect(box);
      const RECT want = CentredOn(r, frame, work);
      EXPECT_TRUE(Inside(r, work, "inside the work area")) << d.caption;
      EXPECT_LE(std::abs(r.left - want.left), 1) << d.caption << " at " << r.left << "," << r.top << ", main window at "
                                                  << frame.left << "," << frame.top;
      EXPECT_LE(std::abs(r.top - want.top), 1) << d.caption << " at " << r.left << "," << r.top << ", main window at "
                                                << frame.left << "," << frame.top;
      ::PostMessageW(box, WM_COMMAND, d.command != 0 ? IDCANCEL : IDOK, 0);
      ASSERT_TRUE(apptest::WaitGone(box, 5000)) << d.caption;
    }
  }
}

TEST_F(DialogPlacementTest, TheProgressBoxIsCentredOnTheEvaluateButton) {
  SetText(IDC_SEAT_RANGE + 4, L"AsKsAdKd");
  SetText(IDC_SEAT_RANGE + 5, L"JsTs9h8h");
  ::PostMessageW(Item(IDC_EVALUATE), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  gui::PumpUntil([&] { return (progress = apptest::FindProgressDialog(program_.Id())) != nullptr; }, 20000);
  ASSERT_NE(progress, nullptr) << "no progress box";
  const RECT r = WindowRect(progress);
  // The button's centre is the box's point: kept inside the work area as a top-left corner
  // would be, then the box is centred on it.
  const RECT button = WindowRect(Item(IDC_EVALUATE));
  const POINT point =
      apptest::CornerAtAnchor(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2}, r, false);
  EXPECT_EQ(r.left, point.x - (r.right - r.left) / 2);
  EXPECT_EQ(r.top, point.y - (r.bottom - r.top) / 2);
  gui::PumpUntil([&] { return !::IsWindowVisible(progress); }, 60000);
}

TEST_F(DialogPlacementTest, CtrlASelectsTheWholeTextOfASeatAndOfTheTime) {
  apptest::ActivateForInput(frame_, dialog_);
  const HWND seat = Item(IDC_SEAT_RANGE + 4);
  ClickMiddle(seat);
  for (WORD vk : {WORD('A'), WORD('A'), WORD('K'), WORD('K')}) apptest::PressKey(vk);
  gui::Pump(200);
  ASSERT_EQ(_wcsicmp(Text(seat).c_str(), L"AAKK"), 0) << "typed: " << Text(seat);
  apptest::PressChord(VK_CONTROL, 'A');
  apptest::PressKey('Q');
  apptest::PressKey('Q');
  gui::Pump(300);
  EXPECT_EQ(_wcsicmp(Text(seat).c_str(), L"QQ"), 0) << "Ctrl+A did not select the whole seat: " << Text(seat);

  ::PostMessageW(frame_, WM_COMMAND, ID_SETTINGS, 0);
  HWND box = gui::WaitForWindow(nullptr, L"Settings", program_.Id(), 15000);
  ASSERT_NE(box, nullptr);
  gui::PumpUntil([&] { return ::GetForegroundWindow() == box; }, 5000);
  const HWND field = ::GetDlgItem(box, IDC_SETTINGS_SECONDS);
  ASSERT_EQ(Text(field), L"4");
  ClickMiddle(field);
  apptest::PressKey(VK_END);
  apptest::PressKey('0');
  gui::Pump(200);
  ASSERT_EQ(Text(field), L"40");
  apptest::PressChord(VK_CONTROL, 'A');
  apptest::PressKey('7');
  gui::Pump(200);
  EXPECT_EQ(Text(field), L"7") << "Ctrl+A did not select the whole time";
  ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
  ASSERT_TRUE(apptest::WaitGone(box, 5000));
}

}  // namespace
