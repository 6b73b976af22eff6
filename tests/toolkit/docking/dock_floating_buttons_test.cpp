// Caption buttons of floating frames under real mouse input: a floating panel's close button
// hovered, pressed and released (the panel hides), the buttons' tips (the bars' own tip window,
// and the frame's tool-tip control when those are off: shown while the frame is active), the
// tracking mark ending once the cursor left (timer 4) and, for a frame holding a framework bar,
// the hover of its close rectangle (ended by timer 2; a click there does nothing) and the tool
// its bar reports. Captures: hot and pressed buttons, active and inactive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/docking/control_bar_probe.h"
#include "toolkit/docking/mini_dock_frame_probe.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/shadow_ctrl_probe.h"

namespace {

using docktest::DockFrame;
using docktest::NcHitTest;
using bartest::FloatingFrameOf;
using docktest::TestToolBar;

// One absolute mouse move (with optional button flags) through the input queue, then the frame
// messages are pumped through their pre-translation as the program's loop does.
void PumpTranslated(DWORD ms) {
  const DWORD end = ::GetTickCount() + ms;
  do {
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &m)) continue;
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
    ::Sleep(10);
  } while (static_cast<LONG>(end - ::GetTickCount()) > 0);
}

void MouseAt(POINT screen, DWORD flags = 0) {
  gui::SendScreenMouse(flags, screen);
  PumpTranslated(2 * gui::kInputPauseMs);
}

// Reaches a point with two moves, so that the window under it sees the mouse arrive.
void HoverAt(POINT screen) {
  MouseAt(POINT{screen.x - 2, screen.y});
  MouseAt(screen);
  PumpTranslated(100);
}

// Small moves inside the pressed button until its hit test saw the held button (a loaded machine
// may deliver the first move before the press is read).
bool NudgeUntilPressed(CExtBarNcAreaButton* button, POINT at) {
  for (int attempt = 0; attempt < 6; ++attempt) {
    MouseAt(POINT{at.x + 1 - attempt % 2, at.y});
    PumpTranslated(50);
    if (button->m_nState & CExtBarNcAreaButton::Pressed) return true;
  }
  return false;
}

// A panel that keeps its placement: its caption-button tracking runs on timer 4.
class KeepingPanel : public bartest::RowBar {
 public:
  bool QueryKeepPlacement() const override { return keep; }
  bool CaptionButtonTracked() const { return (m_nStateBits & StateNcButtonHot) != 0; }
  bool keep = false;
};

// A tool bar with its caption buttons in reach.
class TipTool : public TestToolBar {
 public:
  TipTool() : TestToolBar(CSize(150, 26), CSize(60, 26)) {}
  CExtBarNcAreaButton* Button(int index) { return m_arrNcButtons[index]; }
};

// A framework bar (no toolkit bar) with tips: it reports one tool wherever it is asked.
class PlainBar : public CControlBar {
 public:
  static constexpr RECT kToolRect{4, 5, 40, 21};
  BOOL CreateBar(CWnd* parent, UINT id, LPCTSTR title) {
    m_dwStyle = CBRS_TOP | CBRS_SIZE_FIXED | CBRS_TOOLTIPS;
    return CWnd::Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id);
  }
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(180, 60); }
  void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
  INT_PTR OnToolHitTest(CPoint, TOOLINFO* info) const override {
    if (info == nullptr) return -1;
    info->rect = kToolRect;
    info->lpszText = _wcsdup(L"Plain tool");
    return 7;
  }
};

class LiveCaptionButtons : public testing::Test {
 protected:
  void SetUp() override {
    // The floating frames float over the main frame: under Wine the pointer is followed only over
    // the program's windows.
    f = std::make_unique<DockFrame>(CSize(900, 560), true, 0, true, POINT{20, 20});
    panel = new KeepingPanel;
    f->bars.push_back(panel);
    ASSERT_TRUE(panel->Create(L"Panel", f->frame, 5401, bartest::kRowBarStyle));
    frame = DockAndFloat(panel, AFX_IDW_DOCKBAR_LEFT, 300, 200);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    CExtControlBarProbe::SetUseBarTips(true);
    if (plain != nullptr && plain->m_hWnd != nullptr) plain->DestroyWindow();
    f.reset();
    plain.reset();
  }

  // Docks the bar on a side of the main frame, then floats it at (x, y): its floating frame.
  CExtMiniDockFrameWnd* DockAndFloat(CExtControlBar* bar, UINT side, int x, int y) {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    f->Dock(side)->DockControlBarEx(bar, nullptr, false, false);
    f->frame->RecalcLayout();
    bar->FloatAt(x, y, CBRS_ALIGN_TOP);
    PumpTranslated(200);
    return FloatingFrameOf(bar);
  }
  static CRect ScreenOf(CWnd* window, const RECT& inWindow) {
    CRect rect;
    window->GetWindowRect(&rect);
    CRect result(inWindow);
    result.OffsetRect(rect.left, rect.top);
    return result;
  }
  // Under Wine the owner frame, activated by a press, can come above its floating frame.
  static void Raise(CWnd* window) {
    window->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpTranslated(100);
  }
  void Activate(CWnd* window) {
    ::SetForegroundWindow(window->m_hWnd);
    window->SetFocus();
    PumpTranslated(150);
  }
  void SaveFrameCapture(CWnd* window, const wchar_t* name) {
    CRect rect;
    window->GetWindowRect(&rect);
    rect.InflateRect(12, 12);
    gui::SaveCapture(gui::CaptureScreenRect(rect), name);
  }
  CExtBarNcAreaButton* CloseButton() { return panel->Button(0); }

  std::unique_ptr<DockFrame> f;
  std::unique_ptr<PlainBar> plain;
  KeepingPanel* panel = nullptr;
  CExtMiniDockFrameWnd* frame = nullptr;
};

TEST_F(LiveCaptionButtons, ThePanelsCloseButtonSitsAtTheCaptionsRightEndAndOnlyItShows) {
  ASSERT_EQ(panel->ButtonCount(), 2);
  CExtBarNcAreaButton* close = CloseButton();
  ASSERT_TRUE(close->OnQueryVisibility());
  EXPECT_FALSE(panel->Button(1)->OnQueryVisibility()) << "the menu button is for floating tool bars";
  // The caption grown by 2 (1 on the right), less 2, 4, 2, 3, squared at its right end, 1 to the left.
  const CRect caption = frame->m_rcCaption;
  const int side = caption.Height() + 4 - 7;
  EXPECT_EQ(CRect(close->m_rc), CRect(caption.right - 2 - side, caption.top + 2, caption.right - 2, caption.top + 2 + side));
  // The caption text ends 1 pixel before it.
  RECT text = caption;
  panel->CalcCaptionTextRect(text);
  EXPECT_EQ(text.right, close->m_rc.left - 1);
  const CRect screen = ScreenOf(frame, close->m_rc);
  EXPECT_EQ(NcHitTest(frame, screen.CenterPoint()), static_cast<UINT>(HTMINBUTTON));
  EXPECT_EQ(NcHitTest(frame, POINT{screen.left - 3, screen.CenterPoint().y}), static_cast<UINT>(HTCAPTION));
}

TEST_F(LiveCaptionButtons, HoveringAndPressingTheCloseButtonHidesThePanel) {
  CExtBarNcAreaButton* close = CloseButton();
  ASSERT_TRUE(close->OnQueryVisibility());
  const CRect button = ScreenOf(frame, close->m_rc);
  const CRect inFrame = close->m_rc;
  Activate(f->frame);
  Raise(frame);
  const gui::Image plainLook = gui::CaptureWindow(frame->m_hWnd);

  HoverAt(button.CenterPoint());
  EXPECT_NE(close->m_nState & CExtBarNcAreaButton::Hover, 0);
  EXPECT_EQ(close->m_nState & CExtBarNcAreaButton::Pressed, 0);
  EXPECT_TRUE(panel->CaptionButtonTracked());
  PumpTranslated(100);
  SaveFrameCapture(frame, L"docking_floating_button_hot_inactive");
  const gui::Image hotLook = gui::CaptureWindow(frame->m_hWnd);
  EXPECT_GT(gui::CountDifferentPixels(plainLook, hotLook, inFrame, 8), 0) << "the hot button looks different";

  Activate(frame);
  HoverAt(button.CenterPoint());
  SaveFrameCapture(frame, L"docking_floating_button_hot_active");

  MouseAt(button.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
  EXPECT_TRUE(NudgeUntilPressed(close, button.CenterPoint()));
  EXPECT_TRUE(panel->IsVisible()) << "a press alone does not hide";
  SaveFrameCapture(frame, L"docking_floating_button_pressed_active");
  const gui::Image pressedLook = gui::CaptureWindow(frame->m_hWnd);
  EXPECT_GT(gui::CountDifferentPixels(hotLook, pressedLook, inFrame, 8), 0) << "the pressed button looks different";

  MouseAt(button.CenterPoint(), MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(gui::PumpUntil([&] { return !panel->IsVisible(); }, 3000));
  EXPECT_FALSE(frame->IsWindowVisible());
  EXPECT_EQ(panel->clicksDone, 1);
  EXPECT_FALSE(panel->CaptionButtonTracked());
}

TEST_F(LiveCaptionButtons, ThePressedButtonLooksPressedInAnInactiveFrameToo) {
  const CRect button = ScreenOf(frame, CloseButton()->m_rc);
  Activate(f->frame);
  Raise(frame);
  HoverAt(button.CenterPoint());
  MouseAt(button.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
  // The press may give the floating frame the focus, which draws it active: the focus goes
  // nowhere, the activation stays (moving it would disturb the press).
  ::SetFocus(nullptr);
  EXPECT_TRUE(NudgeUntilPressed(CloseButton(), button.CenterPoint()));
  SaveFrameCapture(frame, L"docking_floating_button_pressed_inactive");
  // Released away from the button: nothing is clicked.
  MouseAt(POINT{button.left - 40, button.CenterPoint().y});
  MouseAt(POINT{button.left - 40, button.CenterPoint().y}, MOUSEEVENTF_LEFTUP);
  PumpTranslated(100);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->clicksDone, 0);
}

TEST_F(LiveCaptionButtons, TheButtonsShowTheirTipsAtTheirRectangles) {
  auto* tool = new TipTool;
  f->bars.push_back(tool);
  ASSERT_TRUE(tool->Create(L"Tools", f->frame, 5402, docktest::kToolStyle | CBRS_TOOLTIPS));
  CExtMiniDockFrameWnd* toolFrame = DockAndFloat(tool, AFX_IDW_DOCKBAR_TOP, 300, 100);
  ASSERT_NE(toolFrame, nullptr);
  struct Case {
    const char* name;
    CExtMiniDockFrameWnd* frame;
    CExtBarNcAreaButton* button;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"panel close", frame, CloseButton(), L"Hide"},
      {"tool bar close", toolFrame, tool->Button(0), L"Hide"},
      {"tool bar menu", toolFrame, tool->Button(1), L"Options"},
  };
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Raise(c.frame);
    ASSERT_TRUE(c.button->OnQueryVisibility());
    const CRect screen = ScreenOf(c.frame, c.button->m_rc);
    HoverAt(screen.CenterPoint());
    EXPECT_TRUE(gui::PumpUntil(
        [&] { return tip->GetText() == c.text && tip->m_hWnd != nullptr && ::IsWindowVisible(tip->m_hWnd); }, 3000));
    EXPECT_EQ(CRect(tip->GetTarget()), screen);
    tip->Hide();
    MouseAt(POINT{screen.left - 60, screen.bottom + 40});
  }
}

// The 32-bit image of a layered shadow window, top row first.
struct ShadowImage {
  int width = 0, height = 0;
  std::vector<DWORD> pixels;
  explicit ShadowImage(CBitmap& bitmap) {
    DIBSECTION dib{};
    if (!::GetObjectW(bitmap.GetSafeHandle(), sizeof dib, &dib) || dib.dsBm.bmBits == nullptr) return;
    width = dib.dsBm.bmWidth;
    height = dib.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(bits[(height - 1 - y) * width + x]);
  }
  DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  int Alpha(int x, int y) const { return static_cast<int>(At(x, y) >> 24); }
};

// A row of screen pixels with a premultiplied-alpha image blended over it from (x, y), as a
// composing desktop shows a layered window.
std::vector<std::uint32_t> BlendOver(const std::vector<std::uint32_t>& row, CBitmap& image, int x, int y) {
  const int n = static_cast<int>(row.size());
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = n;
  bi.bmiHeader.biHeight = -1;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC target = ::CreateCompatibleDC(screen), source = ::CreateCompatibleDC(screen);
  HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  std::vector<std::uint32_t> out;
  if (dib != nullptr && bits != nullptr) {
    std::copy(row.begin(), row.end(), static_cast<std::uint32_t*>(bits));
    HGDIOBJ oldTarget = ::SelectObject(target, dib), oldSource = ::SelectObject(source, image.GetSafeHandle());
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (::AlphaBlend(target, 0, 0, n, 1, source, x, y, n, 1, blend)) {
      ::GdiFlush();
      const auto* p = static_cast<const std::uint32_t*>(bits);
      out.assign(p, p + n);
    }
    ::SelectObject(source, oldSource);
    ::SelectObject(target, oldTarget);
    ::DeleteObject(dib);
  }
  ::DeleteDC(source);
  ::DeleteDC(target);
  return out;
}

// A joined menu's opener casts the same shadow as the menu body: a band as deep as the popup
// shadow right of the button, of black pixels with alpha fading outward, nothing under the
// button or past the band. Blended over the caption (what a composing desktop shows; Xvfb shows
// layered windows unblended, so there every shadow band looks black) each channel becomes
// c * (255 - alpha) / 255: the caption darkened, never black.
void ExpectOpenerShadowLikeTheBodys(CExtPopupMenuWnd& menu, const gui::Image& under, POINT underOrigin) {
  ASSERT_TRUE(gui::PumpUntil([&] { return ::IsWindow(menu.m_shadowWindow.GetSafeHwnd()) != FALSE; }, 2000));
  const ShadowImage img(ShadowCtrlProbe::Rendered(menu.m_shadowWindow));
  ASSERT_GT(img.width, 0);
  CRect window, shadow;
  menu.GetWindowRect(&window);
  menu.m_shadowWindow.GetWindowRect(&shadow);
  const int depth = shadow.Width() - window.Width();
  ASSERT_GT(depth, 0);
  CRect opener = menu.m_rcExclude, body;
  opener.OffsetRect(-window.left, -window.top);
  menu.GetMenuAreaRect(&body);
  const int y = (opener.top + opener.bottom) / 2, bodyY = (body.top + body.bottom) / 2;
  ASSERT_LT(y, body.top) << "the opener's middle row lies above the body";
  EXPECT_EQ(img.Alpha(opener.left + 2, y), 0) << "nothing under the button";
  EXPECT_EQ(img.Alpha(opener.right + depth, y), 0) << "nothing past the band";
  // The band blended over the caption it falls on, as the desktop composes the window.
  std::vector<std::uint32_t> row(static_cast<size_t>(depth));
  for (int k = 0; k < depth; ++k)
    row[k] = under.At(shadow.left + opener.right + k - underOrigin.x, shadow.top + y - underOrigin.y);
  const std::vector<std::uint32_t> composed =
      BlendOver(row, ShadowCtrlProbe::Rendered(menu.m_shadowWindow), opener.right, y);
  ASSERT_EQ(composed.size(), row.size());
  for (int k = 0; k < depth; ++k) {
    const int alpha = img.Alpha(opener.right + k, y);
    EXPECT_EQ(alpha, img.Alpha(body.right + k, bodyY)) << "column " << k;
    EXPECT_GT(alpha, 0) << "column " << k;
    EXPECT_EQ(img.At(opener.right + k, y) & 0x00FFFFFFu, 0u) << "column " << k;
    const std::uint32_t c = row[k];
    for (int shift : {0, 8, 16}) {
      const int channel = static_cast<int>((c >> shift) & 0xFF);
      const int shown = static_cast<int>((composed[k] >> shift) & 0xFF);
      EXPECT_NEAR(shown, channel * (255 - alpha) / 255, 1) << "column " << k << " shift " << shift;
      if (channel > 8) {
        EXPECT_GT(shown, 0) << "column " << k;
      }
    }
  }
}

TEST_F(LiveCaptionButtons, AFloatingToolBarsMenuButtonOpensTheBarsMenuAtIt) {
  auto* tool = new TipTool;
  f->bars.push_back(tool);
  ASSERT_TRUE(tool->Create(L"Tools", f->frame, 5402, docktest::kToolStyle));
  CExtMiniDockFrameWnd* toolFrame = DockAndFloat(tool, AFX_IDW_DOCKBAR_TOP, 300, 100);
  ASSERT_NE(toolFrame, nullptr);
  CExtBarNcAreaButton* menuButton = tool->Button(1);
  ASSERT_TRUE(menuButton->OnQueryVisibility());
  const CRect screen = ScreenOf(toolFrame, menuButton->m_rc);
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  PopupMenuWndProbe::MenuExpanding() = false;
  Raise(toolFrame);
  CRect before;
  toolFrame->GetWindowRect(&before);
  before.InflateRect(0, 0, 8, 8);
  const gui::Image under = gui::CaptureScreenRect(before);  // the caption the shadow will fall on
  HoverAt(screen.CenterPoint());
  MouseAt(screen.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
  MouseAt(screen.CenterPoint(), MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.RootMenu() != nullptr; }, 3000));
  if (CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu()) {
    ASSERT_GT(menu->ItemCount(), 0);
    EXPECT_EQ(menu->ItemText(menu->ItemCount() - 1), CString(L"&Show/hide panels"));
    CRect shown;
    menu->GetWindowRect(&shown);
    // Tracked at the button, joined to it (the button's rectangle grown by 1 is its opener).
    EXPECT_LE(std::abs(shown.left - screen.CenterPoint().x), screen.Width()) << "opens at the button";
    EXPECT_GE(shown.top, screen.top - 1);
    EXPECT_LE(shown.top, screen.bottom + 1);
    PumpTranslated(150);
    // The menu joined to the button draws the pressed button, glyph included, over it.
    const gui::Image opener = gui::CaptureScreenRect(screen);
    EXPECT_GT(gui::CountColours(opener, RECT{1, 1, opener.width - 1, opener.height - 1}), 1) << "the glyph is missing";
    CRect area;
    toolFrame->GetWindowRect(&area);
    area.UnionRect(&area, &shown);
    area.InflateRect(12, 12);
    gui::SaveCapture(gui::CaptureScreenRect(area), L"docking_floating_menu_button_open");
    if (menu->UsesShadowWindow()) ExpectOpenerShadowLikeTheBodys(*menu, under, before.TopLeft());
  }
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::PumpUntil([] { return !CExtPopupMenuWnd::AnyMenuTracked(); }, 2000);
  PopupMenuWndProbe::MenuExpanding() = expanding;
}

TEST_F(LiveCaptionButtons, WithoutBarTipsTheFramesToolTipControlCarriesTheTip) {
  CExtControlBarProbe::SetUseBarTips(false);
  const CRect screen = ScreenOf(frame, CloseButton()->m_rc);
  Activate(f->frame);
  Raise(frame);
  HoverAt(screen.CenterPoint());
  MouseAt(POINT{screen.CenterPoint().x + 1, screen.CenterPoint().y});
  ASSERT_NE(CExtMiniDockFrameWndProbe::ToolTip(frame).m_hWnd, nullptr);
  ASSERT_EQ(CExtMiniDockFrameWndProbe::ToolTip(frame).GetToolCount(), 1);
  CString text;
  CExtMiniDockFrameWndProbe::ToolTip(frame).GetText(text, frame, 1);
  EXPECT_EQ(text, CString(L"Hide"));
  TTTOOLINFOW info{};
  ASSERT_TRUE(CExtMiniDockFrameWndProbe::ToolTip(frame).GetToolInfo(info, frame, 1));
  CRect client(screen);
  frame->ScreenToClient(&client);
  EXPECT_EQ(CRect(info.rect), client);
  // The control sees the caption moves (relayed as moves in client coordinates). Like any tip
  // control it shows nothing while the frame is not the active window, and the tip once it is.
  ASSERT_NE(::GetActiveWindow(), frame->m_hWnd);
  MouseAt(POINT{screen.CenterPoint().x + 1, screen.CenterPoint().y});
  PumpTranslated(1200);
  EXPECT_FALSE(CExtMiniDockFrameWndProbe::ToolTip(frame).IsWindowVisible()) << "its owner frame is the active window";
  Activate(frame);
  Raise(frame);
  HoverAt(screen.CenterPoint());
  MouseAt(POINT{screen.CenterPoint().x + 1, screen.CenterPoint().y});
  EXPECT_TRUE(gui::PumpUntil([&] { return CExtMiniDockFrameWndProbe::ToolTip(frame).IsWindowVisible() != FALSE; }, 3000));
}

TEST_F(LiveCaptionButtons, TrackingEndsOnTimerFourOnceTheCursorLeft) {
  panel->keep = true;
  CExtBarNcAreaButton* close = CloseButton();
  const CRect screen = ScreenOf(frame, close->m_rc);
  Raise(frame);
  HoverAt(screen.CenterPoint());
  ASSERT_TRUE(panel->CaptionButtonTracked());
  ASSERT_NE(close->m_nState & CExtBarNcAreaButton::Hover, 0);
  // Jumped far off the frame: the frame sees no further mouse message.
  ::SetCursorPos(screen.left - 200, screen.bottom + 200);
  EXPECT_TRUE(gui::PumpUntil([&] { return !panel->CaptionButtonTracked(); }, 2000));
  EXPECT_EQ(close->m_nState & CExtBarNcAreaButton::Hover, 0);
}

TEST_F(LiveCaptionButtons, AFrameWithoutAToolkitBarTracksTheHoverOfItsCloseRectangleAndShowsItsBarsTool) {
  plain = std::make_unique<PlainBar>();
  ASSERT_TRUE(plain->CreateBar(f->frame, 5403, L"Plain"));
  plain->EnableDocking(CBRS_ALIGN_ANY);
  CRect main;
  f->frame->GetWindowRect(&main);
  f->frame->FloatControlBar(plain.get(), CPoint(main.left + 500, main.top + 120));
  PumpTranslated(200);
  CExtMiniDockFrameWnd* own = FloatingFrameOf(plain.get());
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->FindControlBar(false), nullptr);
  ASSERT_FALSE(CExtMiniDockFrameWndProbe::CloseButton(own).IsRectEmpty());
  // Its rectangle: from SM_CXSMSIZE left of the caption's end to 3 pixels before it, 2 inside.
  const CRect caption = own->m_rcCaption;
  EXPECT_EQ(CExtMiniDockFrameWndProbe::CloseButton(own),
            CRect(caption.right - ::GetSystemMetrics(SM_CXSMSIZE), caption.top + 2, caption.right - 3,
                  caption.bottom - 2));
  const CRect button = ScreenOf(own, CExtMiniDockFrameWndProbe::CloseButton(own));
  Raise(own);

  HoverAt(button.CenterPoint());
  EXPECT_TRUE(CExtMiniDockFrameWndProbe::CloseHover(own));
  // Left without a mouse message to the frame: timer 2 ends the hover.
  ::SetCursorPos(button.left - 200, button.bottom + 200);
  EXPECT_TRUE(gui::PumpUntil([&] { return !CExtMiniDockFrameWndProbe::CloseHover(own); }, 2000));

  // A press there is ignored and its release handled by default: nothing closes.
  HoverAt(button.CenterPoint());
  MouseAt(button.CenterPoint(), MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{button.CenterPoint().x + 1, button.CenterPoint().y});
  MouseAt(POINT{button.CenterPoint().x + 1, button.CenterPoint().y}, MOUSEEVENTF_LEFTUP);
  PumpTranslated(300);
  EXPECT_TRUE(plain->IsWindowVisible());
  EXPECT_TRUE(own->IsWindowVisible());

  // The frame's first bar, a framework bar with tips, puts the tool it reports into the frame's
  // tool-tip control.
  ASSERT_NE(CExtMiniDockFrameWndProbe::ToolTip(own).m_hWnd, nullptr);
  EXPECT_EQ(own->OnToolHitTest(CPoint(10, 10), nullptr), -1);
  ASSERT_EQ(CExtMiniDockFrameWndProbe::ToolTip(own).GetToolCount(), 1);
  CString text;
  CExtMiniDockFrameWndProbe::ToolTip(own).GetText(text, own, 1);
  EXPECT_EQ(text, CString(L"Plain tool"));
  TTTOOLINFOW info{};
  ASSERT_TRUE(CExtMiniDockFrameWndProbe::ToolTip(own).GetToolInfo(info, own, 1));
  EXPECT_EQ(CRect(info.rect), CRect(PlainBar::kToolRect));
}

}  // namespace
