// The scrollable windows' pixels: a coordinate-grid content captured before and after scrolling
// is shifted by exactly the offset (invalidated or scrolled on screen), the corner box and the
// container's corner label in the theme's colour, and a test dialog of a scroll container and
// two item windows drawn by each theme, saved as PNG for review.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "canvas.h"
#include "gui_harness.h"
#include "scroll_wnd_support.h"
#include "skinned_colours.h"
#include "theme_makers.h"
#include "toolkit/controls/scroll_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using swtest::GridColor;

// The window's client area as it shows now, in a 32-bit DIB.
std::unique_ptr<Canvas> CopyClient(CWnd& wnd) {
  CRect client;
  wnd.GetClientRect(&client);
  auto canvas = std::make_unique<Canvas>(client.Width(), client.Height(), RGB(255, 0, 255));
  HDC dc = ::GetDC(wnd.m_hWnd);
  ::BitBlt(canvas->dc()->GetSafeHdc(), 0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  ::ReleaseDC(wnd.m_hWnd, dc);
  return canvas;
}

// The same after a full repaint.
std::unique_ptr<Canvas> CaptureClient(CWnd& wnd) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  gui::Pump(30);
  return CopyClient(wnd);
}

class ScrollWndPixels : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.m_facts.controlsThemed = false;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(host.Make(420, 320, true));
    ::SetForegroundWindow(host.m_hWnd);
  }
  void TearDown() override {
    host.DestroyWindow();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
  }
  swtest::Host host;
};

TEST_F(ScrollWndPixels, ScrollingShiftsTheContentByExactlyTheOffset) {
  struct Mode {
    const char* name;
    BYTE add, remove;
  } modes[] = {
      {"invalidated and repainted", 0, 0},
      {"pixels scrolled on screen", CExtScrollWnd::SWF_SCROLL_WINDOW, CExtScrollWnd::SWF_INVALIDATE_ON_SCROLL},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    swtest::GridWnd wnd;
    ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 260, 180)));
    BYTE& flags = CExtScrollWndProbe::SwFlags(wnd);
    flags = static_cast<BYTE>((flags | m.add) & ~m.remove);
    wnd.content = CSize(2000, 1500);
    wnd.UpdateScrollBars();
    const auto before = CaptureClient(wnd);
    const int dx = 37, dy = 53;
    ASSERT_TRUE(wnd.ScrollByOffset(dx, dy, true));
    EXPECT_EQ(wnd.GetScrollPosition(), CPoint(dx, dy));
    wnd.UpdateWindow();
    gui::Pump(30);
    CRect client;
    wnd.GetClientRect(&client);
    const auto after = CopyClient(wnd);
    int wrong = 0, wrongShift = 0;
    for (int y = 0; y < client.Height(); ++y)
      for (int x = 0; x < client.Width(); ++x) {
        wrong += after->At(x, y) != GridColor(x + dx, y + dy);
        if (x + dx < client.Width() && y + dy < client.Height()) wrongShift += after->At(x, y) != before->At(x + dx, y + dy);
      }
    EXPECT_EQ(wrong, 0) << "at (0,0): " << ColorText(after->At(0, 0)) << " wanted " << ColorText(GridColor(dx, dy));
    EXPECT_EQ(wrongShift, 0);
    EXPECT_EQ(before->At(0, 0), GridColor(0, 0));
    wnd.DestroyWindow();
  }
}

TEST_F(ScrollWndPixels, CornerBoxAndCornerLabelShowTheThemesColour) {
  for (int theme = 0; theme < 2; ++theme) {
    SCOPED_TRACE(theme == 0 ? "classic" : "xp");
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(theme == 0 ? new CExtPaintManager : new CExtPaintManagerXP));
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    swtest::SkinnedGridWnd wnd;
    ASSERT_TRUE(wnd.MakeScrolled(host, CRect(0, 0, 200, 150)));
    const CRect corner = CExtScrollWndProbe::CornerRect(wnd);
    ASSERT_FALSE(corner.IsRectEmpty());
    const auto shot = CaptureClient(wnd);
    if (!pm->WantsInheritedBackground(&wnd, 0)) {
      EXPECT_EQ(ColorText(shot->At(corner.left + 2, corner.top + 2)), ColorText(pm->LookupColor(1000, &wnd, 0)));
      EXPECT_EQ(ColorText(shot->At(corner.right - 1, corner.bottom - 1)), ColorText(pm->LookupColor(1000, &wnd, 0)));
    }
    wnd.DestroyWindow();

    // The container's corner is its label: colour 1000 by default, the container's colour when set.
    CExtScrollContainerWnd container;
    ASSERT_TRUE(container.CreateContainer(&host, CRect(0, 0, 200, 150), 9));
    // A child that does not clip its siblings, as most standard controls: the container makes
    // it keep off the bars and the label.
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"",
                               WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), &container, 20));
    CRect laidOut;
    container.LayoutScrollBars(laidOut, true, nullptr);
    CRect label;
    container.m_wndCornerLabel.GetWindowRect(&label);
    container.ScreenToClient(&label);
    ASSERT_FALSE(label.IsRectEmpty());
    EXPECT_EQ(ColorText(CaptureClient(container)->At(label.left + 2, label.top + 2)),
              ColorText(pm->LookupColor(1000, &container.m_wndCornerLabel, 0)));
    container.m_clrBackground = RGB(12, 200, 40);
    container.LayoutScrollBars(laidOut, true, nullptr);
    EXPECT_EQ(ColorText(CaptureClient(container)->At(label.left + 2, label.top + 2)), ColorText(RGB(12, 200, 40)));
    container.DestroyWindow();
  }
}

TEST_F(ScrollWndPixels, PrintingPaintsTheContentUnshiftedWithTheCornerAndTheChildren) {
  swtest::SkinnedGridWnd wnd;
  ASSERT_TRUE(wnd.MakeScrolled(host, CRect(0, 0, 200, 150)));
  const CRect corner = CExtScrollWndProbe::CornerRect(wnd);
  ASSERT_FALSE(corner.IsRectEmpty());
  Canvas canvas(200, 150, RGB(255, 0, 255));
  EXPECT_EQ(wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT), 1);
  EXPECT_EQ(canvas.At(10, 20), GridColor(10, 20));
  EXPECT_EQ(ColorText(canvas.At(corner.left + 1, corner.top + 1)),
            ColorText(g_PaintManagerHolder->LookupColor(1000, &wnd, 0)));
  // The bars are children: drawn only when the children are asked for.
  CRect bar;
  wnd.barV.GetWindowRect(&bar);
  wnd.ScreenToClient(&bar);
  EXPECT_EQ(canvas.At(bar.left + 3, bar.top + 40), GridColor(bar.left + 3, bar.top + 40));
  canvas.Fill(RGB(255, 0, 255));
  wnd.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT | PRF_CHILDREN);
  EXPECT_NE(canvas.At(bar.left + 3, bar.top + 40), GridColor(bar.left + 3, bar.top + 40));
  wnd.DestroyWindow();
}

// A large child for the container: a grid of labelled squares.
class Picture : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_PAINT) return CWnd::WindowProc(message, wParam, lParam);
    PAINTSTRUCT ps{};
    CDC* dc = BeginPaint(&ps);
    CRect rc;
    GetClientRect(&rc);
    for (int y = 0; y < rc.bottom; y += 50)
      for (int x = 0; x < rc.right; x += 50) {
        dc->FillSolidRect(x, y, 50, 50, ((x + y) / 50) % 2 ? RGB(250, 240, 210) : RGB(210, 230, 250));
        wchar_t text[24];
        ::swprintf(text, 24, L"%d,%d", x, y);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(x + 3, y + 3, text, static_cast<int>(::wcslen(text)));
      }
    EndPaint(&ps);
    return 0;
  }
};

TEST_F(ScrollWndPixels, TestDialogOfAContainerAndItemWindowsInEachTheme) {
  g_PaintManagerHolder.m_facts.controlsThemed.reset();  // the themes as the system offers them
  host.MoveWindow(20, 20, 700, 460);
  // Each theme, then the classic one told a face colour of its own, whose colours only a skinned
  // bar shows.
  for (const ctlthemes::ThemeMaker& t : ctlthemes::kClassicXpOffice2003ToldFace) {
    const bool told = t.toldFace;
    const skincheck::ToldFace facts(told);
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(t.make()));
    CExtScrollContainerWnd container;
    ASSERT_TRUE(container.CreateContainer(&host, CRect(10, 10, 330, 410), 9));
    Picture picture;
    ASSERT_TRUE(picture.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)), L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 900, 700), &container, 20));
    CRect laidOut;
    container.LayoutScrollBars(laidOut, true, nullptr);
    container.ScrollByOffset(120, 90, true);

    // Items: rows and columns counted in items.
    swtest::GridItemWnd items;
    ASSERT_TRUE(items.Make(host, CRect(340, 10, 680, 220),
                           swtest::Strategies(CExtScrollItemWnd::ISM_ITEM, CExtScrollItemWnd::ISM_ITEM)));
    items.HandleScrollCode(MAKEWORD(SB_LINEDOWN, SB_PAGEDOWN), 0, true);
    // Items across, a virtual range down with the thumb in the middle.
    swtest::GridItemWnd virtualItems;
    virtualItems.atBegin[1] = false;
    ASSERT_TRUE(virtualItems.Make(host, CRect(340, 230, 680, 410),
                                  swtest::Strategies(CExtScrollItemWnd::ISM_ITEM, CExtScrollItemWnd::ISM_VIRTUAL)));
    virtualItems.HandleScrollCode(MAKEWORD(SB_LINEDOWN, 0xFF), 0, true);
    EXPECT_TRUE(virtualItems.barV.IsWindowVisible());
    EXPECT_EQ(virtualItems.barV.GetScrollPos(), 0x3FFFFFFF);
    EXPECT_EQ(virtualItems.GetScrollPosition().x, 1);
    const CExtPaintManager::PAINTSCROLLBARDATA layout(&virtualItems.barV, false, -1, 0);
    const CRect track = layout.m_rcTrack, thumb = layout.m_rcThumb;
    EXPECT_NEAR((thumb.top + thumb.bottom) / 2, (track.top + track.bottom) / 2, 2);

    host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    gui::Pump(100);
    const gui::Image image = gui::CaptureWindow(host.m_hWnd);
    ASSERT_FALSE(image.Empty());
    EXPECT_FALSE(gui::SaveCapture(image, std::wstring(L"scroll_windows_") + t.name).empty());
    // The container's bars and the items' bars show the theme's drawing (more than one colour).
    CRect bar;
    container.m_wndScrollBarV.GetWindowRect(&bar);
    host.ScreenToClient(&bar);
    EXPECT_GT(gui::CountColours(image, bar), 2);
    if (told) {
      for (CExtScrollBar* shown : {&container.m_wndScrollBarV, &virtualItems.barV}) {
        shown->GetWindowRect(&bar);
        host.ScreenToClient(&bar);
        EXPECT_GE(ctltest::CountPixels(image, bar, skincheck::ClassicColourOf(shown)), 8);
      }
    }
    virtualItems.DestroyWindow();
    items.DestroyWindow();
    container.DestroyWindow();
  }
}

}  // namespace
