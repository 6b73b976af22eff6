// Where the program's dialogs open, and Ctrl+A in its fields, with the real program and real
// input: a dialog no rule places opens over the middle of the main window, an anchored box stays
// over it, all inside the work area; Ctrl+A selects the whole text of a seat and of the time.
#include <gtest/gtest.h>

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

TEST_F(DialogPlacementTest, DialogsOpenOverTheMainWindowInsideTheWorkArea) {
  const RECT frame = WindowRect(frame_);
  const RECT work = WorkArea();
  const struct {
    UINT command;
    const wchar_t* caption;
  } dialogs[] = {{ID_SETTINGS, L"Settings"}, {ID_HAND_VS_HAND, L"Hand vs. hand"}, {ID_FLOP_OUTS_COUNTER, L"Flop outs"}};
  for (const auto& d : dialogs) {
    ::PostMessageW(frame_, WM_COMMAND, d.command, 0);
    HWND box = gui::WaitForWindow(nullptr, d.caption, program_.Id(), 15000);
    ASSERT_NE(box, nullptr) << "no dialog " << d.command;
    gui::Pump(200);
    const RECT r = WindowRect(box);
    EXPECT_TRUE(Inside(r, work, "inside the work area")) << d.command;
    // Centred on the main window where it fits there; one that is larger than the main window
    // (Hand vs. hand) is still centred on it, within the work area.
    const int dx = (r.left + r.right) / 2 - (frame.left + frame.right) / 2;
    const int dy = (r.top + r.bottom) / 2 - (frame.top + frame.bottom) / 2;
    const bool fits = r.right - r.left <= frame.right - frame.left && r.bottom - r.top <= frame.bottom - frame.top;
    if (fits) {
      EXPECT_TRUE(Inside(r, frame, "over the main window")) << d.command;
      EXPECT_LE(std::abs(dx), 1) << d.command;
      EXPECT_LE(std::abs(dy), 1) << d.command;
    } else if (r.left > work.left && r.right < work.right) {
      EXPECT_LE(std::abs(dx), 1) << d.command;
    }
    ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(apptest::WaitGone(box, 5000)) << d.command;
  }
}

TEST_F(DialogPlacementTest, TheProgressBoxStaysOverTheMainWindow) {
  SetText(IDC_SEAT_RANGE + 4, L"AsKsAdKd");
  SetText(IDC_SEAT_RANGE + 5, L"JsTs9h8h");
  ::PostMessageW(Item(IDC_EVALUATE), BM_CLICK, 0, 0);
  HWND progress = nullptr;
  gui::PumpUntil([&] { return (progress = apptest::FindProgressDialog(program_.Id())) != nullptr; }, 20000);
  ASSERT_NE(progress, nullptr) << "no progress box";
  const RECT r = WindowRect(progress);
  EXPECT_TRUE(Inside(r, WindowRect(frame_), "over the main window"));
  EXPECT_TRUE(Inside(r, WorkArea(), "inside the work area"));
  // The box is centred on the Evaluate button, its anchor, then moved the least that puts it
  // over the main window.
  const RECT button = WindowRect(Item(IDC_EVALUATE));
  const POINT centred{(button.left + button.right) / 2 - (r.right - r.left) / 2,
                      (button.top + button.bottom) / 2 - (r.bottom - r.top) / 2};
  const POINT corner = apptest::AnchoredCorner(centred, r, frame_);
  EXPECT_EQ(r.left, corner.x);
  EXPECT_EQ(r.top, corner.y);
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
