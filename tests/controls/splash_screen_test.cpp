// The splash screen as the program shows it: shaped by its bitmap, centred, closed by its
// timeout, a click or a key; the about splash with the version of the program file.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/module_version.h"
#include "controls/splash_screen_ex.h"
#include "controls/splash_screen_ex_probe.h"
#include "gui_harness.h"
#include "live_input.h"
#include "resources/resource.h"

namespace {

// A window that has the focus while the splash is up and records the keys it gets.
class KeyRecorder : public CWnd {
 public:
  BOOL CreateRecorder() {
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW)),
                    L"Behind the splash", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 700, 500, nullptr, nullptr);
  }
  int keys = 0;

 protected:
  afx_msg void OnKeyDown(UINT, UINT, UINT) { ++keys; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeyRecorder, CWnd)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

bool IsUp(const CSplashScreenEx& splash) { return splash.m_hWnd != nullptr && ::IsWindowVisible(splash.m_hWnd); }

// A bitmap from rows of text: 'M' magenta, anything else grey.
HBITMAP MakeBitmap(const std::vector<const char*>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(std::strlen(rows[0]));
  HDC screen = ::GetDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  HDC dc = ::CreateCompatibleDC(screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ::SetPixelV(dc, x, y, rows[y][x] == 'M' ? kSplashKeyColour : RGB(90, 90, 90));
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST(SplashShape, RegionHoldsTheRunsOfEachRowAndTheLastColumnOfARunThatGetsThere) {
  // Each row of the bitmap ('M' magenta) beside the pixels of the region ('#').
  struct Row {
    const char* bitmap;
    const char* region;
  };
  const std::vector<Row> rows = {
      {"MMMMMM", "      "},  // key colour only: nothing
      {"M.MM.M", " #  ##"},  // the run from column 4 gets to the last column, magenta as it is
      {"M....M", " #####"},
      {"......", "######"},
      {"MMMMM.", "     #"},
      {".MM..M", "#  ###"},
      {"..MMMM", "##    "},  // a run that ends before the last column ends at the key colour
      {"MMMM.M", "    ##"},
  };
  std::vector<const char*> bitmapRows;
  for (const Row& row : rows) bitmapRows.push_back(row.bitmap);
  // Without a window there is nothing to shape.
  CSplashScreenEx windowless;
  EXPECT_FALSE(CSplashScreenExProbe::ShapeFrom(windowless, MakeBitmap(bitmapRows)));

  CSplashScreenEx splash;
  ASSERT_TRUE(splash.Create(nullptr, 0, kSplashDropShadow));
  ::ReleaseCapture();
  splash.SetWindowPos(nullptr, 0, 0, 6, static_cast<int>(rows.size()), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  ASSERT_TRUE(CSplashScreenExProbe::ShapeFrom(splash, MakeBitmap(bitmapRows)));
  CRgn region;
  region.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(splash.GetWindowRgn(region), ERROR);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < 6; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y << " of row " << rows[y].bitmap);
      EXPECT_EQ(region.PtInRegion(x, y) != FALSE, rows[y].region[x] == '#');
    }
  RECT box = {};
  region.GetRgnBox(&box);
  EXPECT_EQ(box.top, 1);

  EXPECT_FALSE(CSplashScreenExProbe::ShapeFrom(splash, nullptr));
  splash.Hide();
}

TEST(SplashScreen, StartupSplashIsCentredShapedAndClosesAfterItsTimeout) {
  CSplashScreenEx splash;
  ASSERT_TRUE(splash.Create(CWnd::GetDesktopWindow(), 400,
                            kSplashCloseOnInput | kSplashCenterParent | kSplashDropShadow));
  EXPECT_EQ(CWnd::GetCapture(), &splash);
  ASSERT_TRUE(splash.SetBitmap(IDB_SPLASH_START));
  splash.Show();
  live::Pump(100);
  ASSERT_TRUE(IsUp(splash));

  CRect desktop, window;
  ::GetWindowRect(::GetDesktopWindow(), &desktop);
  splash.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(420, 252));
  EXPECT_EQ(window.left, desktop.left + (desktop.Width() - 420) / 2);
  EXPECT_EQ(window.top, desktop.top + (desktop.Height() - 252) / 2);
  EXPECT_TRUE(splash.GetExStyle() & WS_EX_TOPMOST);

  // The corners are magenta in the bitmap, so they are cut out of the window.
  CRgn region;
  region.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(splash.GetWindowRgn(region), ERROR);
  EXPECT_FALSE(region.PtInRegion(0, 0));
  EXPECT_TRUE(region.PtInRegion(210, 126));
  gui::SaveCapture(gui::CaptureWindow(splash.m_hWnd), L"splash_startup");

  EXPECT_TRUE(live::PumpUntil([&] { return splash.m_hWnd == nullptr; }, 3000));
}

TEST(SplashScreen, AKeyPressClosesItAndIsNotDeliveredFurther) {
  KeyRecorder behind;
  ASSERT_TRUE(behind.CreateRecorder());
  live::BringToFront(behind.m_hWnd);
  behind.SetFocus();

  CSplashScreenEx splash;
  ASSERT_TRUE(splash.Create(&behind, 0, kSplashCloseOnInput | kSplashCenterParent | kSplashDropShadow));
  ASSERT_TRUE(splash.SetBitmap(IDB_SPLASH_START));
  splash.Show();
  live::Pump(200);
  ASSERT_TRUE(IsUp(splash));  // no timeout: it stays

  ::PostMessageW(::GetFocus(), WM_KEYDOWN, 'A', 1);
  live::Pump(100);
  EXPECT_EQ(splash.m_hWnd, nullptr);
  EXPECT_EQ(behind.keys, 0);

  // Once it is gone, keys reach the window again.
  ::PostMessageW(behind.m_hWnd, WM_KEYDOWN, 'A', 1);
  live::Pump(100);
  EXPECT_EQ(behind.keys, 1);
  behind.DestroyWindow();
}

TEST(SplashScreen, AClickAnywhereClosesItThroughTheCapture) {
  CSplashScreenEx splash;
  ASSERT_TRUE(splash.Create(nullptr, 0, kSplashCloseOnInput | kSplashCenterParent | kSplashDropShadow));
  ASSERT_TRUE(splash.SetBitmap(IDB_SPLASH_START));
  splash.Show();
  live::Pump(100);
  ASSERT_TRUE(IsUp(splash));
  // Far outside the splash: the capture still brings the click to it.
  live::Click(::GetDesktopWindow(), POINT{5, 5});
  EXPECT_TRUE(live::PumpUntil([&] { return splash.m_hWnd == nullptr; }, 1000));
}

TEST(SplashScreen, WithoutCloseOnInputOnlyHideEndsIt) {
  CSplashScreenEx splash;
  ASSERT_TRUE(splash.Create(nullptr, 0, kSplashCenterParent | kSplashDropShadow));
  ASSERT_TRUE(splash.SetBitmap(IDB_SPLASH_START));
  splash.Show();
  ::PostMessageW(splash.m_hWnd, WM_KEYDOWN, VK_SPACE, 1);
  ::PostMessageW(splash.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  live::Pump(200);
  EXPECT_TRUE(IsUp(splash));
  splash.Hide();
  EXPECT_EQ(splash.m_hWnd, nullptr);
  splash.Hide();  // nothing left to hide
}

TEST(SplashScreen, AboutSplashShowsTheProgramVersion) {
  KeyRecorder frame;
  ASSERT_TRUE(frame.CreateRecorder());

  wchar_t exe[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  CModuleVersion version(exe);
  CString text;
  ASSERT_TRUE(text.LoadString(IDS_VERSION_PREFIX));
  EXPECT_EQ(text, CString(L"Version: "));
  text += version.Format();
  CString expected;
  expected.Format(L"Version: %d.%d.%d.%d", OV_VERSION_MAJOR, OV_VERSION_MINOR, OV_VERSION_PATCH, OV_VERSION_BUILD);
  EXPECT_EQ(text, expected);

  auto owned = std::make_unique<CSplashScreenEx>();  // the about splash as the frame makes it
  CSplashScreenEx* splash = owned.get();
  ASSERT_TRUE(splash->Create(&frame, 0,
                             kSplashFadeIn | kSplashFadeOut | kSplashDropShadow | kSplashCenterParent |
                                 kSplashCloseOnInput));
  ASSERT_TRUE(splash->SetBitmap(IDB_SPLASH_ABOUT));
  splash->m_font.DeleteObject();
  ASSERT_TRUE(splash->m_font.CreatePointFont(80, L"Tahoma"));
  LOGFONTW lf = {};
  splash->m_font.GetLogFont(&lf);
  lf.lfWeight = FW_BOLD;
  splash->m_font.DeleteObject();
  splash->m_font.CreateFontIndirect(&lf);
  splash->m_textColor = RGB(0x40, 0x40, 0x40);
  splash->m_textRect.SetRect(6, 280, 400, 300);
  splash->m_textFormat = 0;
  splash->m_text = text;
  splash->Show();
  splash->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  live::Pump(100);
  HWND hwnd = splash->m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(hwnd));

  CRect window, parent;
  ::GetWindowRect(hwnd, &window);
  frame.GetWindowRect(&parent);
  EXPECT_EQ(window.CenterPoint().x / 2, parent.CenterPoint().x / 2);

  const gui::Image image = gui::CaptureWindow(hwnd);
  gui::SaveCapture(image, L"splash_about_version");
  // The version line is drawn in dark grey at the left of its rectangle.
  int dark = 0;
  for (int y = 280; y < 300; ++y)
    for (int x = 6; x < 200; ++x)
      if ((image.At(x, y) & 0xFFFFFF) == 0x404040) ++dark;
  EXPECT_GT(dark, 40);

  live::Key(VK_ESCAPE);
  EXPECT_TRUE(live::PumpUntil([&] { return !::IsWindow(hwnd); }, 1000));
  frame.DestroyWindow();
}

// The class stays registered for the run: a splash with the drop-shadow bit ignores the failed
// registration and uses it, one without the bit is not created.
TEST(SplashScreen, ASecondSplashOfTheRunFindsItsClassRegistered) {
  const struct {
    DWORD style;
    bool created;
  } cases[] = {{kSplashDropShadow, true}, {0, false}, {kSplashDropShadow, true}, {kSplashCloseOnInput, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    CSplashScreenEx splash;
    EXPECT_EQ(splash.Create(nullptr, 0, c.style) != FALSE, c.created);
    EXPECT_EQ(splash.m_hWnd != nullptr, c.created);
    if (!c.created) continue;
    ASSERT_TRUE(splash.SetBitmap(IDB_SPLASH_ABOUT));
    splash.Hide();
  }
  CSplashScreenEx missing;
  ASSERT_TRUE(missing.Create(nullptr, 0, kSplashDropShadow));
  EXPECT_FALSE(missing.SetBitmap(1));
  missing.Hide();
}

}  // namespace

namespace {

int g_splashesDeleted = 0;

class CountedSplash : public CSplashScreenEx {
 public:
  explicit CountedSplash(bool refuse) : m_refuse(refuse) {}
  ~CountedSplash() override { ++g_splashesDeleted; }

 protected:
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs) { return m_refuse ? FALSE : CSplashScreenEx::OnNcCreate(cs); }
  DECLARE_MESSAGE_MAP()

 private:
  bool m_refuse;
};

BEGIN_MESSAGE_MAP(CountedSplash, CSplashScreenEx)
  ON_WM_NCCREATE()
END_MESSAGE_MAP()

// The owner deletes the object: neither a failed Create nor the window going deletes it.
TEST(SplashScreen, TheObjectOutlivesItsWindowUntilItsOwnerDeletesIt) {
  g_splashesDeleted = 0;
  auto* refused = new CountedSplash(true);
  EXPECT_FALSE(refused->Create(nullptr, 0, kSplashCloseOnInput | kSplashDropShadow));
  EXPECT_EQ(g_splashesDeleted, 0);
  delete refused;
  EXPECT_EQ(g_splashesDeleted, 1);

  auto* shown = new CountedSplash(false);
  ASSERT_TRUE(shown->Create(nullptr, 0, kSplashCloseOnInput | kSplashDropShadow));
  ASSERT_TRUE(shown->SetBitmap(IDB_SPLASH_ABOUT));
  shown->Show();
  shown->Hide();
  live::Pump(50);
  EXPECT_EQ(shown->m_hWnd, nullptr);
  EXPECT_EQ(g_splashesDeleted, 1);
  delete shown;
  EXPECT_EQ(g_splashesDeleted, 2);

  // Deleting it while its window is up takes the window with it.
  auto* up = new CountedSplash(false);
  ASSERT_TRUE(up->Create(nullptr, 0, kSplashCloseOnInput | kSplashDropShadow));
  ASSERT_TRUE(up->SetBitmap(IDB_SPLASH_ABOUT));
  up->Show();
  const HWND window = up->m_hWnd;
  delete up;
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(g_splashesDeleted, 3);
}

}  // namespace
