// The banner's link area in the main dialog of the application run in this process, under the
// real pointer: the hand cursor over the dialog's top-left 305 x 46 pixels only, and a click
// there opens the home page (here a command file that leaves a mark), while clicks on the rest
// of the banner open nothing.
#include <gtest/gtest.h>

#include <string>

#include "frame_resources.h"
#include "gui_harness.h"
#include "live_input.h"
#include "main_dialog_ids.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

struct Place {
  const char* name;
  POINT point;  // dialog client coordinates
  bool link;
};
// All on the banner picture; only the first lies in the link area.
const Place kPlaces[] = {{"inside", {150, 20}, true}, {"right of", {400, 20}, false}, {"below", {150, 48}, false}};

struct Results {
  bool onBanner[3] = {};
  bool hand[3] = {};
  bool openedOutside = true;
  bool openedInside = false;
};
Results g_results;
std::wstring g_homePage, g_mark;

bool ShowsCursor(HCURSOR cursor) {
  CURSORINFO info{};
  info.cbSize = sizeof info;
  return ::GetCursorInfo(&info) && info.hCursor == cursor;
}

void Script(apptest::ScriptedApp& app, CMainFrame& frame, COmahaVantornDlg& dialog) {
  Results& r = g_results;
  // The start-up splash shows over the frame for a few seconds.
  live::PumpUntil([] { return !gui::WaitForWindow(L"SplashScreenExClass", nullptr, ::GetCurrentProcessId(), 0); },
                  15000);
  live::BringToFront(frame.GetSafeHwnd());
  app.m_homePageUrl = g_homePage.c_str();
  const HWND hwnd = dialog.GetSafeHwnd();
  const HWND banner = ::GetDlgItem(hwnd, IDC_BANNER);
  const HCURSOR hand = app.LoadCursor(IDCUR_HAND_LINK);
  for (int i = 0; i < 3; ++i) {
    POINT screen = kPlaces[i].point;
    ::ClientToScreen(hwnd, &screen);
    RECT picture;
    ::GetWindowRect(banner, &picture);
    r.onBanner[i] = ::PtInRect(&picture, screen) != FALSE;
    live::MoveTo(hwnd, {kPlaces[i].point.x - 1, kPlaces[i].point.y});
    live::MoveTo(hwnd, kPlaces[i].point);
    live::Pump(100);
    r.hand[i] = ShowsCursor(hand);
  }
  for (const Place& place : kPlaces)
    if (!place.link) live::Click(hwnd, place.point);
  live::Pump(2000);
  r.openedOutside = apptest::FileExists(g_mark);
  live::Click(hwnd, kPlaces[0].point);
  r.openedInside = live::PumpUntil([] { return apptest::FileExists(g_mark); }, 15000);
  frame.PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

TEST(Banner, TheLinkAreaShowsTheHandAndAClickThereOpensTheHomePage) {
  apptest::TempFolder folder(L"ovbannercwd"), appData(L"ovbannerappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  g_homePage = folder / L"home page.cmd";
  g_mark = folder / L"opened.txt";
  ASSERT_TRUE(apptest::WriteFileBytes(g_homePage, "@echo opened> \"" + std::string(g_mark.begin(), g_mark.end()) + "\"\r\n"));
  const int exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());

  const Results& r = g_results;
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(theApp.m_scriptRan);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kPlaces[i].name);
    EXPECT_TRUE(r.onBanner[i]);
    EXPECT_EQ(r.hand[i], kPlaces[i].link) << "the hand cursor";
  }
  EXPECT_FALSE(r.openedOutside) << "a click beside the link area opened the home page";
  EXPECT_TRUE(r.openedInside) << "a click on the link area did not open the home page";
}

}  // namespace
