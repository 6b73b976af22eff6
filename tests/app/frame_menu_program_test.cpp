// The frame's menus and the seat menu in the running program, driven by real keys and mouse
// events: the toolkit's menu bar in place of the system's menu, keyboard and mouse access to
// its popups, one command of each menu by its effect, the seat popup at its launcher and at the
// cursor with its four dialogs, the Office 2003 colours and the command icons on screen, and
// repeated starts and exits.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "main_dialog_program.h"
#include "program_runner.h"

namespace {

constexpr int kMenuBar = 32802, kToolBar = 0xE800;
constexpr int kSeatMenu = 3030, kRange = 3040, kDead = 1600;
constexpr int kPercentileTo = 1026;
constexpr DWORD kWaitMs = 5000;
constexpr int kTitles = 4;

// ---- real input, paced so the program sees every event ----
void Tap(WORD vk) { apptest::PressKey(vk); }
void AltChord(WORD vk) { apptest::PressChord(VK_MENU, vk); }
void MoveTo(POINT at) {
  ::SetCursorPos(at.x, at.y);
  gui::Pump(80);
}
void ClickAt(POINT at) {
  gui::LeftClickOnScreen(at, 80);
  gui::Pump(40);
}

using apptest::WindowRect;

// ---- colours ----
int Channel(COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
// Per channel (c1 x w + c2 x (D - w) + D / 2) / D with D = 100 below 100, else 1000: the themes'
// colour mixing.
COLORREF Mix(COLORREF c1, COLORREF c2, int w) {
  const int d = w < 100 ? 100 : 1000;
  auto mix = [&](int shift) { return (Channel(c1, shift) * w + Channel(c2, shift) * (d - w) + d / 2) / d; };
  return RGB(mix(0), mix(8), mix(16));
}
// A captured pixel (BGRA) as a COLORREF.
COLORREF Pixel(const gui::Image& image, int x, int y) {
  const std::uint32_t p = image.At(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}
bool Near(COLORREF a, COLORREF b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}
std::string Hex(COLORREF c) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", Channel(c, 0), Channel(c, 8), Channel(c, 16));
  return text;
}

// Office 2003 takes its plain colours unless the visual style gives the taskbar's colours; the
// prefix's style has no taskbar part.
bool Office2003IsPlain() {
  HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");
  if (!uxtheme) return true;
  using Open = HANDLE(WINAPI*)(HWND, LPCWSTR);
  using Close = HRESULT(WINAPI*)(HANDLE);
  auto open = reinterpret_cast<Open>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "OpenThemeData")));
  auto close = reinterpret_cast<Close>(reinterpret_cast<void*>(::GetProcAddress(uxtheme, "CloseThemeData")));
  HANDLE theme = open ? open(nullptr, L"TASKBAND") : nullptr;
  if (theme && close) close(theme);
  ::FreeLibrary(uxtheme);
  return theme == nullptr;
}

// The 16 x 16 picture at this index of the tool-bar bitmap in the program's resources, top row
// first, with the silver transparent colour as 0xFFFFFFFF.
std::vector<std::uint32_t> ToolBarPicture(int index) {
  constexpr std::uint32_t kTransparent = 0xFFFFFFFFu;
  std::vector<std::uint32_t> picture;
  HMODULE program = ::LoadLibraryExW((gui::ExeFolder() + L"\\OmahaVantorn.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
  if (!program) return picture;
  HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageW(program, MAKEINTRESOURCEW(100), IMAGE_BITMAP, 0, 0, 0));
  BITMAP info{};
  if (bitmap && ::GetObjectW(bitmap, sizeof info, &info) && info.bmWidth >= (index + 1) * 16 && info.bmHeight >= 16) {
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> all(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, info.bmHeight, all.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows == info.bmHeight)
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const std::uint32_t p = all[static_cast<size_t>(y) * info.bmWidth + index * 16 + x] & 0xFFFFFF;
          picture.push_back(p == 0xC0C0C0 ? kTransparent : p);
        }
  }
  if (bitmap) ::DeleteObject(bitmap);
  ::FreeLibrary(program);
  return picture;
}

// Where the image shows the picture's opaque pixels in the area (its top-left corner inside it);
// x = -1 when nowhere.
POINT FindPicture(const gui::Image& image, const std::vector<std::uint32_t>& picture, RECT area) {
  if (picture.size() != 256) return POINT{-1, -1};
  for (int top = area.top; top + 16 <= std::min<int>(area.bottom, image.height); ++top)
    for (int left = area.left; left + 16 <= std::min<int>(area.right, image.width); ++left) {
      bool all = true;
      for (int i = 0; i < 256 && all; ++i)
        if (picture[i] != 0xFFFFFFFFu)
          all = Near(Pixel(image, left + i % 16, top + i / 16),
                     RGB((picture[i] >> 16) & 0xFF, (picture[i] >> 8) & 0xFF, picture[i] & 0xFF), 2);
      if (all) return POINT{left, top};
    }
  return POINT{-1, -1};
}
bool ShowsPicture(const gui::Image& image, const std::vector<std::uint32_t>& picture, RECT area) {
  return FindPicture(image, picture, area).x >= 0;
}

class FrameMenuProgramTest : public apptest::MenuInputProgramTest {
 protected:
  FrameMenuProgramTest() : MenuInputProgramTest(L"ovmenucwd", L"ovmenuappdata") {}

  HWND Bar() const { return ::GetDlgItem(frame_, kMenuBar); }
  RECT BarRect() const { return WindowRect(Bar()); }
  // The one open popup once it is shown with its left edge at x (any position when x < 0).
  HWND WaitMenuAt(int x) {
    HWND found = nullptr;
    gui::PumpUntil([&] {
      const std::vector<HWND> menus = Menus();
      found = menus.size() == 1 && (x < 0 || WindowRect(menus[0]).left == x) ? menus[0] : nullptr;
      return found != nullptr;
    }, kWaitMs);
    if (found) gui::Pump(300);  // done opening: painted and taking keys
    return found;
  }
  bool WaitNoMenu() {
    return gui::PumpUntil([&] { return Menus().empty(); }, kWaitMs);
  }
  // A dialog of the process with this caption (a top-level, visible window).
  HWND WaitDialog(const wchar_t* caption) { return gui::WaitForWindow(L"#32770", caption, program_.Id(), kWaitMs); }
  void CloseDialog(HWND dialog) {
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(apptest::WaitGone(dialog, kWaitMs));
    ::SetForegroundWindow(frame_);
    gui::Pump(150);
  }
  // The left edges of the four titles' popups, opened by Alt+F and walked with the right arrow.
  std::vector<int> TitlePopupLefts() {
    std::vector<int> lefts;
    AltChord('F');
    for (int i = 0; i < kTitles; ++i) {
      HWND menu = WaitMenuAt(-1);
      if (!menu) break;
      const int left = WindowRect(menu).left;
      if (!lefts.empty() && left <= lefts.back()) {
        // Not switched yet: the next poll.
        gui::Pump(100);
        --i;
        if (lefts.size() > 8) break;
        continue;
      }
      lefts.push_back(left);
      if (i + 1 < kTitles) Tap(VK_RIGHT);
    }
    Tap(VK_ESCAPE);
    Tap(VK_ESCAPE);
    WaitNoMenu();
    return lefts;
  }
  // A point on the title whose popup opens at this left edge.
  POINT TitlePoint(int popupLeft) const {
    const RECT bar = BarRect();
    return POINT{popupLeft + 8, (bar.top + bar.bottom) / 2};
  }
  // The scenario files in the program's folders.
  std::vector<std::wstring> ScenarioFiles() const {
    std::vector<std::wstring> found;
    for (const std::wstring& folder : {folder_.Path(), appData_.Path()}) {
      WIN32_FIND_DATAW data{};
      HANDLE find = ::FindFirstFileW((folder + L"\\*.vof").c_str(), &data);
      if (find == INVALID_HANDLE_VALUE) continue;
      do found.push_back(data.cFileName);
      while (::FindNextFileW(find, &data));
      ::FindClose(find);
    }
    return found;
  }
  void SaveScreen(RECT area, const wchar_t* name) {
    const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::IntersectRect(&area, &area, &screen);
    gui::SaveCapture(gui::CaptureScreenRect(area), name);
  }
};

TEST_F(FrameMenuProgramTest, TheToolkitMenuBarTakesThePlaceOfTheSystemMenu) {
  EXPECT_EQ(::GetMenu(frame_), nullptr) << "no system menu bar";
  HWND bar = Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(::IsWindowVisible(bar));
  HWND toolBar = gui::FindDescendant(frame_, kToolBar);
  ASSERT_NE(toolBar, nullptr) << "the icon tool bar";
  EXPECT_FALSE(::IsWindowVisible(toolBar));
  // At the top of the client area, across it, with the main dialog right below.
  POINT origin{0, 0};
  ::ClientToScreen(frame_, &origin);
  RECT client{};
  ::GetClientRect(frame_, &client);
  const RECT barRect = BarRect();
  EXPECT_EQ(barRect.left, origin.x);
  EXPECT_EQ(barRect.top, origin.y);
  EXPECT_EQ(barRect.right - barRect.left, client.right);
  EXPECT_GE(WindowRect(dialog_).top, barRect.bottom);
  SaveScreen(WindowRect(frame_), L"app_frame_menu_bar");
}

// The menu bar shows the frame's gradient from colour 3001 at the left to 3000 at the right, and
// a hot title a face of colour 1001 in a frame of colour 2004: in the plain Office 2003 map
// 3001 = COLOR_BTNFACE, 3000 = Mix(COLOR_BTNFACE, COLOR_WINDOW, 222), 1001 = Mix(COLOR_HIGHLIGHT,
// COLOR_WINDOW, 30) and 2004 = COLOR_HIGHLIGHT.
TEST_F(FrameMenuProgramTest, MenuBarAndHotTitleShowTheOffice2003Colours) {
  if (!Office2003IsPlain()) GTEST_SKIP() << "the visual style gives taskbar colours: the themed map applies";
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE), window = ::GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF left = face, right = Mix(face, window, 222), hot = Mix(highlight, window, 30);

  const std::vector<int> lefts = TitlePopupLefts();
  ASSERT_EQ(lefts.size(), static_cast<size_t>(kTitles));
  const RECT bar = BarRect();
  const int width = bar.right - bar.left, height = bar.bottom - bar.top;
  MoveAway();
  gui::Pump(200);
  gui::Image shot = gui::CaptureScreenRect(bar);
  gui::SaveCapture(shot, L"app_frame_menu_bar_strip");
  // Right of the last title the bar shows only the gradient: its value follows x from the left
  // colour to the right one (64 bands at most, hence the tolerance).
  const int y = height / 2;
  for (int x : {width * 3 / 4, width * 7 / 8, width - 3}) {
    const double t = static_cast<double>(x) / width;
    const COLORREF expected = RGB(Channel(left, 0) + (Channel(right, 0) - Channel(left, 0)) * t,
                                  Channel(left, 8) + (Channel(right, 8) - Channel(left, 8)) * t,
                                  Channel(left, 16) + (Channel(right, 16) - Channel(left, 16)) * t);
    EXPECT_TRUE(Near(Pixel(shot, x, y), expected, 2))
        << "x " << x << ": " << Hex(Pixel(shot, x, y)) << " expected " << Hex(expected);
  }

  // The hot "View" title.
  MoveTo(TitlePoint(lefts[1]));
  MoveTo(POINT{TitlePoint(lefts[1]).x + 1, TitlePoint(lefts[1]).y});
  int hotPixels = 0, minX = width, maxX = -1;
  // Polled: a loaded machine may draw the hot title a while after the move.
  gui::PumpUntil([&] {
    shot = gui::CaptureScreenRect(bar);
    hotPixels = 0, minX = width, maxX = -1;
    for (int yy = 0; yy < height; ++yy)
      for (int x = 0; x < width; ++x)
        if (Near(Pixel(shot, x, yy), hot, 1)) {
          ++hotPixels;
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
        }
    return hotPixels > 100;
  }, kWaitMs);
  gui::SaveCapture(shot, L"app_frame_menu_bar_hot_title");
  EXPECT_GT(hotPixels, 100) << "no face of " << Hex(hot);
  ASSERT_GE(maxX, 0);
  EXPECT_GE(minX + bar.left, lefts[1] - 4) << "the face is on the View title";
  EXPECT_LT(maxX + bar.left, lefts[2]);
  EXPECT_TRUE(Near(Pixel(shot, minX - 1, y), highlight, 1))
      << "the frame left of the face: " << Hex(Pixel(shot, minX - 1, y)) << " expected " << Hex(highlight);
  MoveAway();
}

TEST_F(FrameMenuProgramTest, KeyboardOpensWalksAndClosesTheMenusAndLoadOpensTheFileDialog) {
  AltChord('F');
  HWND file = WaitMenuAt(-1);
  ASSERT_NE(file, nullptr) << "Alt+F opens no popup";
  const RECT bar = BarRect(), fileRect = WindowRect(file);
  // Below the File title, the first on the bar.
  EXPECT_GE(fileRect.left, bar.left);
  EXPECT_LT(fileRect.left, bar.left + 40);
  // The popup is drawn joined to its title: its window starts at the title's top.
  EXPECT_GE(fileRect.top, bar.top);
  EXPECT_LE(fileRect.top, bar.bottom + 2);
  RECT area = WindowRect(frame_);
  ::UnionRect(&area, &area, &fileRect);
  SaveScreen(area, L"app_frame_file_popup");
  // "Load ..." (selected) and "Save ..." show the tool bar's pictures 1 and 2 beside their texts.
  const gui::Image popup = gui::CaptureScreenRect(fileRect);
  const RECT iconColumn = {0, 0, 40, popup.height};
  EXPECT_TRUE(ShowsPicture(popup, ToolBarPicture(1), iconColumn)) << "the Load icon";
  EXPECT_TRUE(ShowsPicture(popup, ToolBarPicture(2), iconColumn)) << "the Save icon";
  EXPECT_FALSE(ShowsPicture(popup, ToolBarPicture(0), iconColumn)) << "Evaluate's icon has no item here";

  // The arrows move to the next title's popup and back.
  Tap(VK_RIGHT);
  HWND view = nullptr;
  gui::PumpUntil([&] {
    const std::vector<HWND> menus = Menus();
    view = menus.size() == 1 && WindowRect(menus[0]).left > fileRect.left ? menus[0] : nullptr;
    return view != nullptr;
  }, kWaitMs);
  ASSERT_NE(view, nullptr) << "the right arrow opens View";
  Tap(VK_LEFT);
  ASSERT_NE(WaitMenuAt(fileRect.left), nullptr) << "the left arrow opens File again";

  // Escape closes the open popup and ends the menu bar's tracking with it.
  Tap(VK_ESCAPE);
  ASSERT_TRUE(WaitNoMenu());
  gui::Pump(300);
  Tap(VK_DOWN);
  gui::Pump(400);
  EXPECT_TRUE(Menus().empty()) << "the down arrow after Escape opens nothing";
  // Alt alone marks the first title: the down arrow opens it. Escape there leaves the bar.
  Tap(VK_MENU);
  gui::Pump(200);
  Tap(VK_DOWN);
  ASSERT_NE(WaitMenuAt(fileRect.left), nullptr) << "Alt, then the down arrow opens File";
  Tap(VK_ESCAPE);
  ASSERT_TRUE(WaitNoMenu());
  Tap(VK_MENU);
  gui::Pump(200);
  Tap(VK_ESCAPE);
  gui::Pump(200);
  Tap(VK_DOWN);
  gui::Pump(400);
  EXPECT_TRUE(Menus().empty()) << "Escape left the marked title";

  // F10 outside the bar's keyboard mode is the system's: no toolkit menu opens.
  Tap(VK_F10);
  gui::Pump(400);
  EXPECT_TRUE(Menus().empty()) << "F10 opened a toolkit menu";
  Tap(VK_ESCAPE);
  gui::Pump(200);

  // Enter on the first item, "Load ...", runs it: the open-file dialog.
  AltChord('F');
  ASSERT_NE(WaitMenuAt(fileRect.left), nullptr);
  Tap(VK_RETURN);
  EXPECT_TRUE(WaitNoMenu());
  HWND open = WaitDialog(nullptr);
  ASSERT_NE(open, nullptr) << "no open-file dialog";
  EXPECT_NE(::GetDlgItem(open, 0x47C) ? ::GetDlgItem(open, 0x47C) : ::GetDlgItem(open, 0x480), nullptr)
      << "a file-name field";
  CloseDialog(open);
}

// Escape in an open drop-down ends the menu bar's keys with it: the arrows then belong to the
// seat that has the focus and open no title.
TEST_F(FrameMenuProgramTest, EscapeInADropDownGivesTheArrowsBackToTheFocusedSeat) {
  const std::vector<int> lefts = TitlePopupLefts();
  ASSERT_EQ(lefts.size(), static_cast<size_t>(kTitles));
  HWND seat = Item(kRange + 4);
  SetText(kRange + 4, L"AsKsQsJs");
  const RECT seatRect = WindowRect(seat);
  ClickAt(POINT{(seatRect.left + seatRect.right) / 2, (seatRect.top + seatRect.bottom) / 2});
  MoveAway();
  Tap(VK_END);
  gui::Pump(200);
  ASSERT_EQ(LOWORD(::SendMessageW(seat, EM_GETSEL, 0, 0)), 8) << "the caret at the end of the seat";

  AltChord('F');
  ASSERT_NE(WaitMenuAt(lefts[0]), nullptr);
  Tap(VK_ESCAPE);
  ASSERT_TRUE(WaitNoMenu());
  gui::Pump(300);
  Tap(VK_LEFT);
  gui::Pump(300);
  EXPECT_EQ(LOWORD(::SendMessageW(seat, EM_GETSEL, 0, 0)), 7) << "the left arrow is the seat's after Escape";
  Tap(VK_DOWN);
  gui::Pump(400);
  EXPECT_TRUE(Menus().empty()) << "the down arrow after Escape opens no title";
}

// The File popup opened with the mouse (no item selected): its icon column runs on through the
// separator between Save and Settings, and beside the floppy and the gear there is nothing but
// that column: the floppy's first picture column is empty, the gear's holds only its left tooth
// (three pixels).
TEST_F(FrameMenuProgramTest, TheIconColumnRunsThroughSeparatorsAndTheIconsStandAlone) {
  const std::vector<int> lefts = TitlePopupLefts();
  ASSERT_EQ(lefts.size(), static_cast<size_t>(kTitles));
  ClickAt(TitlePoint(lefts[0]));
  MoveAway();
  HWND file = WaitMenuAt(lefts[0]);
  ASSERT_NE(file, nullptr);
  const gui::Image popup = gui::CaptureScreenRect(WindowRect(file));
  gui::SaveCapture(popup, L"app_frame_file_popup_by_mouse");
  const RECT iconColumn = {0, 0, 40, popup.height};
  const POINT save = FindPicture(popup, ToolBarPicture(2), iconColumn);
  const POINT settings = FindPicture(popup, ToolBarPicture(6), iconColumn);
  ASSERT_GE(save.x, 2) << "the Save icon";
  ASSERT_GE(settings.x, 2) << "the Settings icon";
  ASSERT_GT(settings.y, save.y + 16);

  // The column's gradient runs across: its colour at one x is the same in every row.
  const int x = save.x - 2;
  const COLORREF column = Pixel(popup, x, save.y);
  int breaks = 0;
  for (int y = save.y; y < settings.y + 16; ++y)
    if (!Near(Pixel(popup, x, y), column, 2)) ++breaks;
  EXPECT_EQ(breaks, 0) << "rows where the icon column breaks, x " << x << ": " << Hex(column);

  // What the first picture column shows besides the column's own colour.
  auto strayBeside = [&](POINT icon) {
    const COLORREF gutter = Pixel(popup, icon.x, icon.y - 2);
    int count = 0;
    for (int y = icon.y; y < icon.y + 16; ++y)
      if (!Near(Pixel(popup, icon.x, y), gutter, 2)) ++count;
    return count;
  };
  EXPECT_EQ(strayBeside(save), 0) << "pixels left of the floppy";
  EXPECT_LE(strayBeside(settings), 3) << "pixels left of the gear beside its tooth";
  Tap(VK_ESCAPE);
  Tap(VK_ESCAPE);
  EXPECT_TRUE(WaitNoMenu());
}

// Enter on an item is the menu's key: the dialog its command opens sees neither the press, nor
// the release, nor the character, and waits for the user. A Save dialog that took the Enter
// would write the scenario at once; Settings would close as if OK were pressed.
TEST_F(FrameMenuProgramTest, EnterThatChoosesAnItemNeverReachesTheDialogItOpens) {
  SetText(kRange + 4, L"AsKsQsJs");
  SetText(kRange + 5, L"AhKhQhJh");
  struct Case {
    WORD title;
    int downs;
    const wchar_t* caption;  // null: the file dialog
  };
  const Case cases[] = {{'F', 1, nullptr}, {'F', 2, L"Settings"}, {'T', 0, L"Hand vs. hand"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption ? c.caption : L"Save");
    AltChord(c.title);
    ASSERT_NE(WaitMenuAt(-1), nullptr);
    for (int i = 0; i < c.downs; ++i) Tap(VK_DOWN);
    gui::Pump(200);
    Tap(VK_RETURN);
    HWND dialog = WaitDialog(c.caption);
    ASSERT_NE(dialog, nullptr) << "no dialog";
    EXPECT_TRUE(WaitNoMenu());
    // Long enough for a passed-on key to have closed the dialog.
    gui::Pump(1500);
    EXPECT_TRUE(::IsWindow(dialog) && ::IsWindowVisible(dialog)) << "the dialog closed by itself";
    EXPECT_TRUE(ScenarioFiles().empty()) << "a file was written without the user's word";
    if (::IsWindow(dialog)) CloseDialog(dialog);
  }
}

// Help, "Support forum" hands the forum's address to the system's browser and shows nothing of
// its own, also where no browser can show the page: the frame stays usable.
TEST_F(FrameMenuProgramTest, SupportForumShowsNoBoxOfItsOwn) {
  AltChord('H');
  ASSERT_NE(WaitMenuAt(-1), nullptr);
  Tap('S');
  EXPECT_TRUE(WaitNoMenu());
  HWND box = gui::WaitForWindow(L"#32770", nullptr, program_.Id(), 3000);
  EXPECT_EQ(box, nullptr) << "a box opened";
  if (box) CloseDialog(box);
  AltChord('H');
  EXPECT_NE(WaitMenuAt(-1), nullptr) << "the menu bar no longer answers";
  Tap(VK_ESCAPE);
  EXPECT_TRUE(WaitNoMenu());
}

// A click opens a title's popup, hovering over the next title switches to it; each menu's
// command runs: Settings, Dead cards, Hand vs. hand, the syntax page.
TEST_F(FrameMenuProgramTest, MouseOpensTitlesHoverSwitchesAndEachMenuRunsItsCommand) {
  const std::vector<int> lefts = TitlePopupLefts();
  ASSERT_EQ(lefts.size(), static_cast<size_t>(kTitles));
  ClickAt(TitlePoint(lefts[1]));
  ASSERT_NE(WaitMenuAt(lefts[1]), nullptr) << "a click opens View";
  for (int i : {2, 3, 0}) {
    MoveTo(TitlePoint(lefts[i]));
    MoveTo(POINT{TitlePoint(lefts[i]).x + 2, TitlePoint(lefts[i]).y});
    EXPECT_NE(WaitMenuAt(lefts[i]), nullptr) << "hovering switches to title " << i;
  }
  Tap(VK_ESCAPE);
  Tap(VK_ESCAPE);
  EXPECT_TRUE(WaitNoMenu());
  MoveAway();

  struct Case {
    int title;
    WORD key;  // the item's mnemonic, or the down arrow to the first item
    const wchar_t* dialog;
  };
  const Case cases[] = {{0, 'E', L"Settings"},
                        {2, 'H', L"Hand vs. hand"},
                        {3, VK_DOWN, L"Brightfold Vantorn - Omaha - Syntax Documentation and Samples"}};
  for (const Case& c : cases) {
    ClickAt(TitlePoint(lefts[c.title]));
    ASSERT_NE(WaitMenuAt(lefts[c.title]), nullptr) << c.dialog;
    MoveAway();
    Tap(c.key);
    if (c.key == VK_DOWN) Tap(VK_RETURN);
    HWND dialog = WaitDialog(c.dialog);
    ASSERT_NE(dialog, nullptr) << c.dialog;
    EXPECT_TRUE(Menus().empty());
    if (c.key == VK_DOWN)
      ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    else
      ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(apptest::WaitGone(dialog, kWaitMs)) << c.dialog;
    ::SetForegroundWindow(frame_);
    gui::Pump(200);
  }

  // View, "Dead cards": the dead-card row hides and shows.
  const bool deadShown = ::IsWindowVisible(Item(kDead)) != FALSE;
  for (bool expected : {!deadShown, deadShown}) {
    ClickAt(TitlePoint(lefts[1]));
    ASSERT_NE(WaitMenuAt(lefts[1]), nullptr);
    MoveAway();
    Tap('D');
    EXPECT_TRUE(WaitNoMenu());
    EXPECT_TRUE(gui::PumpUntil([&] { return (::IsWindowVisible(Item(kDead)) != FALSE) == expected; }, kWaitMs));
  }
}

// The launcher's popup opens at its top-right corner; each of its four commands opens its dialog
// for that seat, Escape closes it without one, and a right click opens it at the cursor.
TEST_F(FrameMenuProgramTest, SeatPopupOpensAtTheLauncherAndItsCommandsOpenTheirDialogs) {
  constexpr int kSeat = 4;
  HWND launcher = Item(kSeatMenu + kSeat);
  ASSERT_TRUE(::IsWindowVisible(launcher));
  const RECT launcherRect = WindowRect(launcher);
  const POINT launcherMiddle = {(launcherRect.left + launcherRect.right) / 2,
                                (launcherRect.top + launcherRect.bottom) / 2};
  auto open = [&] {
    MoveTo(POINT{launcherMiddle.x - 3, launcherMiddle.y});
    ClickAt(launcherMiddle);
    MoveAway();
    return WaitMenuAt(-1);
  };

  HWND menu = open();
  ASSERT_NE(menu, nullptr) << "no toolkit popup";
  EXPECT_EQ(WindowRect(menu).left, launcherRect.right);
  EXPECT_EQ(WindowRect(menu).top, launcherRect.top);
  RECT area = WindowRect(frame_);
  const RECT menuRect = WindowRect(menu);
  ::UnionRect(&area, &area, &menuRect);
  SaveScreen(area, L"app_seat_popup");
  // Its items carry the tool bar's pictures too: 13 and 14 are "Card selection" and "Range
  // selection" (the tool bar's 14th and 15th buttons).
  const gui::Image popup = gui::CaptureScreenRect(menuRect);
  const RECT iconColumn = {0, 0, 40, popup.height};
  EXPECT_TRUE(ShowsPicture(popup, ToolBarPicture(13), iconColumn)) << "the card selection icon";
  EXPECT_TRUE(ShowsPicture(popup, ToolBarPicture(14), iconColumn)) << "the range selection icon";
  Tap(VK_ESCAPE);
  EXPECT_TRUE(WaitNoMenu());
  gui::Pump(300);
  EXPECT_EQ(gui::WindowText(::GetForegroundWindow()).rfind(L"Brightfold Vantorn - ", 0), 0u) << "no dialog";
  EXPECT_EQ(Text(kRange + kSeat), L"");

  // Each command's dialog places its top-left corner at the launcher's top-right corner, kept
  // within the work area.
  struct Case {
    WORD key;
    const wchar_t* caption;
  };
  for (const Case& c : {Case{'C', L"Card selection"}, Case{'R', L"Range selection"}, Case{'D', L"Dialog options"}}) {
    ASSERT_NE(open(), nullptr) << c.caption;
    Tap(c.key);
    HWND dialog = WaitDialog(c.caption);
    ASSERT_NE(dialog, nullptr) << c.caption;
    // The key that chose the item is the menu's: long enough for a passed-on key to have
    // pressed a button of the dialog, it still waits for the user.
    gui::Pump(1500);
    ASSERT_TRUE(::IsWindow(dialog) && ::IsWindowVisible(dialog)) << c.caption << " closed by itself";
    const RECT r = WindowRect(dialog);
    const POINT corner = apptest::CornerAtAnchor({launcherRect.right, launcherRect.top}, r);
    EXPECT_EQ(r.left, corner.x) << c.caption;
    EXPECT_EQ(r.top, corner.y) << c.caption;
    CloseDialog(dialog);
    EXPECT_EQ(Text(kRange + kSeat), L"") << "cancelled: " << c.caption;
  }

  // Enter on the first item, reached by the arrow key: the dialog does not take the Enter.
  ASSERT_NE(open(), nullptr);
  Tap(VK_DOWN);
  gui::Pump(200);
  Tap(VK_RETURN);
  HWND byEnter = WaitDialog(L"Card selection");
  ASSERT_NE(byEnter, nullptr) << "Enter on the first item";
  gui::Pump(1500);
  ASSERT_TRUE(::IsWindow(byEnter) && ::IsWindowVisible(byEnter)) << "closed by the Enter that chose it";
  CloseDialog(byEnter);
  EXPECT_EQ(Text(kRange + kSeat), L"");

  // The percentile dialog's text comes back into the seat.
  ASSERT_NE(open(), nullptr);
  Tap('P');
  HWND percentile = WaitDialog(L"Percentile selection");
  ASSERT_NE(percentile, nullptr);
  ::SendMessageW(::GetDlgItem(percentile, kPercentileTo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"10"));
  gui::Pump(200);
  ::PostMessageW(percentile, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(apptest::WaitGone(percentile, kWaitMs));
  EXPECT_TRUE(gui::PumpUntil([&] { return Text(kRange + kSeat).rfind(L"10%", 0) == 0; }, kWaitMs))
      << testing::PrintToString(Text(kRange + kSeat));

  // A right click in the dialog opens the menu at the cursor.
  ::SetForegroundWindow(frame_);
  RECT dialogRect = WindowRect(dialog_);
  const POINT inside = {dialogRect.left + 30, dialogRect.bottom - 20};
  gui::RightClickOnScreen(inside);
  HWND atCursor = WaitMenuAt(inside.x);
  ASSERT_NE(atCursor, nullptr) << "a right click opens the seat menu at the cursor";
  EXPECT_EQ(WindowRect(atCursor).top, inside.y);
  Tap(VK_ESCAPE);
  EXPECT_TRUE(WaitNoMenu());
}

}  // namespace

namespace {

DWORD GdiObjects(DWORD pid) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return 0;
  const DWORD count = ::GetGuiResources(process, GR_GDIOBJECTS);
  ::CloseHandle(process);
  return count;
}

// Opening and closing the menus leaves no window and no drawing object behind; the program ends
// with code 0 each time and opens where it was moved to before.
TEST_F(FrameMenuProgramTest, MenusLeaveNothingBehindAndTheProgramRestartsWhereItWas) {
  auto cycle = [&] {
    AltChord('F');
    ASSERT_NE(WaitMenuAt(-1), nullptr);
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitNoMenu());
    ::PostMessageW(Item(kSeatMenu + 4), BM_CLICK, 0, 0);
    ASSERT_NE(WaitMenuAt(-1), nullptr);
    Tap(VK_ESCAPE);
    ASSERT_TRUE(WaitNoMenu());
    gui::Pump(300);
  };
  cycle();
  const size_t windows = apptest::TopLevelWindows(program_.Id()).size();
  const DWORD gdi = GdiObjects(program_.Id());
  for (int i = 0; i < 4; ++i) cycle();
  EXPECT_EQ(apptest::TopLevelWindows(program_.Id()).size(), windows);
  // Wine reports no count (0): the check holds where the system counts.
  if (gdi > 0) {
    EXPECT_LE(GdiObjects(program_.Id()), gdi + 4) << "drawing objects grow with each menu";
  }

  const std::wstring ini = appData_.Path() + L"\\OmahaVantorn\\OmahaVantorn.ini";
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const POINT at = {40 + 60 * round, 30 + 40 * round};
    ::SetWindowPos(frame_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::Pump(200);
    ::PostMessageW(frame_, WM_CLOSE, 0, 0);
    DWORD code = 1234;
    ASSERT_TRUE(program_.WaitExit(15000, &code)) << "no end after WM_CLOSE";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(apptest::ReadIni(ini, L"Global", L"Left"), std::to_wstring(at.x));
    EXPECT_EQ(apptest::ReadIni(ini, L"Global", L"Top"), std::to_wstring(at.y));

    ASSERT_TRUE(program_.Start(folder_.Path(), appData_.Path()));
    frame_ = apptest::WaitForFrame(program_.Id());
    ASSERT_NE(frame_, nullptr);
    dialog_ = apptest::WaitForMainDialog(frame_);
    ASSERT_NE(dialog_, nullptr);
    const RECT r = WindowRect(frame_);
    EXPECT_EQ(r.left, at.x);
    EXPECT_EQ(r.top, at.y);
    EXPECT_EQ(::GetMenu(frame_), nullptr);
    EXPECT_NE(Bar(), nullptr);
  }
}

}  // namespace
