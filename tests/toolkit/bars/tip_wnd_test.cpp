// The tip window, live: its text, size and flips for each shape at each edge of the work area,
// the delays, hiding by mouse presses and Alt (not for a scroll bar dragged with tips kept), the
// tips that stay while a menu tracks, the fade-in of a see-through tip, the shared tip of the
// popup-menu site, and a capture of all six shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "alpha_log.h"
#include "canvas.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/popup_base_wnd_probe.h"
#include "toolkit/bars/popup_tip_wnd_probe.h"
#include "toolkit/bars/shadow_ctrl_probe.h"
#include "toolkit/controls/scroll_bar_probe.h"
#include "toolkit/paint/os_facts.h"

namespace {

constexpr wchar_t kText[] = L"Equity against three random hands";

RECT WorkArea() {
  RECT rc{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rc, 0);
  return rc;
}

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// A top-level window that owns the tips.
class OwnerWindow {
 public:
  OwnerWindow() {
    m_wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"Owner",
                   WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 400, 300, nullptr, nullptr);
  }
  ~OwnerWindow() { m_wnd.DestroyWindow(); }
  CWnd* get() { return &m_wnd; }

 private:
  CWnd m_wnd;
};

class TipTest : public testing::Test {
 protected:
  // One owner for the suite: closing a captioned window takes a while under Wine.
  static void SetUpTestSuite() { s_owner = new OwnerWindow; }
  static void TearDownTestSuite() {
    delete s_owner;
    s_owner = nullptr;
  }
  void SetUp() override {
    m_display.emplace(32, true);
    m_tip.SetText(kText);
    CExtPopupMenuTipWndProbe::KeepBits(m_tip) |= CExtPopupMenuTipWnd::kKeepWhenLeft;
  }
  void TearDown() override {
    m_tip.Hide();
    m_display.reset();
  }
  RECT TipRect() {
    RECT rc{};
    m_tip.GetWindowRect(&rc);
    return rc;
  }
  // The text rectangle the tip lays out around: no theme gives tips a font of their own, so the
  // text is measured in the normal one.
  RECT Measured() {
    CClientDC dc(nullptr);
    const HFONT font = static_cast<HFONT>(g_PaintManagerHolder.CurrentManager()->m_FontNormal.GetSafeHandle());
    return CExtPaintManager::MeasureTextRect(dc, font, m_tip.GetText(), DT_LEFT | DT_TOP | DT_NOPREFIX, 0);
  }

  struct OwnerRef {
    CWnd* get() { return s_owner->get(); }
  } m_owner;
  static inline OwnerWindow* s_owner = nullptr;
  CExtPopupMenuTipWnd m_tip;
  std::optional<alphalog::BlendingDisplay> m_display;
};

TEST_F(TipTest, TextIsTrimmed) {
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {{L"  hand \t\r\n", L"hand"}, {L"\t \n", L""}, {nullptr, L""}, {L"a b", L"a b"}};
  for (const Case& c : cases) {
    m_tip.SetText(c.in);
    EXPECT_EQ(CString(m_tip.GetText()), CString(c.out));
  }
}

TEST_F(TipTest, SizeAndFlipPerShapeAtEachEdge) {
  const RECT area = WorkArea();
  const RECT text = Measured();
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  struct Case {
    int shape;
    RECT target;
    BYTE flips;
  } cases[] = {
      // Balloons point at the target from above its top-left corner; near the left edge they
      // point from their left side, near the top they hang below with the pointer on top.
      {2, {cx, cy, cx + 60, cy + 20}, 0},
      {2, {area.left + 5, cy, area.left + 65, cy + 20}, CExtPopupMenuTipWnd::kFlipLeft},
      {2, {cx, area.top + 5, cx + 60, area.top + 25}, CExtPopupMenuTipWnd::kFlipBelow},
      {1, {area.left + 5, area.top + 5, area.left + 65, area.top + 25},
       CExtPopupMenuTipWnd::kFlipLeft | CExtPopupMenuTipWnd::kFlipBelow},
      // Rectangles below the target flip left at the right edge and above at the bottom.
      {4, {cx, cy, cx + 60, cy + 20}, 0},
      {4, {area.right - 40, cy, area.right - 10, cy + 20}, CExtPopupMenuTipWnd::kFlipLeft},
      {3, {cx, area.bottom - 25, cx + 60, area.bottom - 5}, CExtPopupMenuTipWnd::kFlipBelow},
      // Rectangles above the target go below it at the top edge.
      {6, {cx, cy, cx + 60, cy + 20}, 0},
      {5, {cx, area.top + 2, cx + 60, area.top + 22}, CExtPopupMenuTipWnd::kFlipBelow},
  };
  ::SetCursorPos(area.left, area.bottom - 1);  // away from every target
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << " target " << c.target.left << "," << c.target.top);
    m_tip.SetShape(c.shape);
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &c.target, true));
    EXPECT_TRUE(m_tip.IsWindowVisible());
    EXPECT_EQ(CExtPopupMenuTipWndProbe::FlipBits(m_tip), c.flips);
    const RECT tip = TipRect();
    const bool balloon = c.shape <= 2;
    const bool icon = c.shape % 2 == 1;
    const int iconWidth = icon ? 5 + 16 : 0;
    if (balloon) {
      EXPECT_EQ(Width(tip), Width(text) + 24 + iconWidth);
      EXPECT_EQ(Height(tip), Height(text) + 20 + 25);
      // The pointer's tip is 6 pixels inside the target's corner region.
      const int pointerY = (c.flips & CExtPopupMenuTipWnd::kFlipBelow) ? tip.top + 10 : tip.bottom - 10;
      if (!(c.flips & CExtPopupMenuTipWnd::kFlipBelow)) { EXPECT_EQ(pointerY, c.target.top + 6); }
    } else {
      const int s = m_tip.EffectiveShadowSize();
      EXPECT_EQ(Width(tip), Width(text) + iconWidth + 6 + s);
      EXPECT_EQ(Height(tip), std::max<int>(Height(text), icon ? 16 : 0) + 4 + s);
      const bool above = (c.shape >= 5) != ((c.flips & CExtPopupMenuTipWnd::kFlipBelow) != 0);
      if (above) EXPECT_LE(tip.bottom, c.target.top) << "over the target";
      else EXPECT_GE(tip.top, c.target.bottom) << "under the target";
    }
    // Never outside the work area.
    EXPECT_GE(tip.left, area.left);
    EXPECT_GE(tip.top, area.top);
    EXPECT_LE(tip.right, area.right);
    EXPECT_LE(tip.bottom, area.bottom);
    m_tip.Hide();
    EXPECT_FALSE(m_tip.IsWindowVisible());
  }
}

// With the cursor in the target a tip below it goes under the cursor: the cursor's height below
// the hot spot, but at most 16 pixels on systems before XP, and never above the target's bottom.
TEST_F(TipTest, BelowTheCursorWhenTheCursorIsInTheTarget) {
  const RECT area = WorkArea();
  const RECT target{area.left + 300, area.top + 300, area.left + 360, area.top + 320};
  const POINT cursor{target.left + 10, target.top + 2};
  const int cursorHeight = ::GetSystemMetrics(SM_CYCURSOR);
  ASSERT_GT(cursorHeight, 18) << "the cases below need a cursor taller than the target's rest";
  struct Case {
    const char* system;
    unsigned long platform, major, minor;
    int height;
  } cases[] = {
      {"Windows XP", 2, 5, 1, cursorHeight},
      {"Windows Server 2003", 2, 5, 2, cursorHeight},
      {"Windows 7", 2, 6, 1, cursorHeight},
      {"Windows 2000", 2, 5, 0, 16},
      {"Windows 98", 1, 4, 10, 16},
  };
  ::SetCursorPos(cursor.x, cursor.y);
  m_tip.SetShape(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    extpaint::OsVersion version;
    version.platform = c.platform;
    version.major = c.major;
    version.minor = c.minor;
    g_PaintManagerHolder.m_facts.osFlags = extpaint::OsFlagsFor(version);
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    const RECT tip = TipRect();
    EXPECT_EQ(tip.left, cursor.x);
    EXPECT_EQ(tip.top, std::max<LONG>(target.bottom, cursor.y + c.height));
    m_tip.Hide();
  }
}

TEST_F(TipTest, BlankTextGivesATipOfTheInsets) {
  const RECT target{300, 300, 360, 320};
  for (const wchar_t* text : {L"", L"  \t "}) {
    m_tip.SetText(text);
    m_tip.SetShape(4);
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    const RECT measured = Measured();
    EXPECT_EQ(Width(measured), 0);
    const RECT tip = TipRect();
    EXPECT_EQ(Width(tip), 6);
    EXPECT_EQ(Height(tip), Height(measured) + 4);
    m_tip.Hide();
  }
}

TEST_F(TipTest, ShapeNoneHidesAndAnUnknownShapeFails) {
  const RECT target{300, 300, 360, 320};
  m_tip.SetShape(4);
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
  m_tip.SetShape(0);
  EXPECT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
  EXPECT_FALSE(m_tip.IsWindowVisible());
  m_tip.SetShape(7);
  EXPECT_FALSE(m_tip.ShowAt(m_owner.get(), &target, true));
}

TEST_F(TipTest, DelaysAndTheSameTargetTwice) {
  const RECT first{300, 300, 360, 320}, second{300, 340, 360, 360};
  m_tip.SetShape(4);
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &first, false));
  EXPECT_FALSE(m_tip.IsWindowVisible());  // the long delay: 500 ms
  gui::Pump(200);
  EXPECT_FALSE(m_tip.IsWindowVisible());
  ASSERT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 3000));
  // The same target again changes nothing.
  const RECT before = TipRect();
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &first, false));
  EXPECT_TRUE(m_tip.IsWindowVisible());
  const RECT after = TipRect();
  EXPECT_TRUE(::EqualRect(&before, &after));
  // Another target while visible: shown again after the short delay.
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &second, false));
  EXPECT_FALSE(m_tip.IsWindowVisible());
  EXPECT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 150));
  // Hidden, then shown again: that show keeps the long delay and takes the time; the next such
  // show within a second is quick.
  m_tip.Hide();
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &first, false));
  EXPECT_FALSE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 150));
  ASSERT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 3000));
  m_tip.Hide();
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &second, false));
  EXPECT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 150));
}

// A lone Alt press and release puts the owner into the keyboard menu mode of its system menu, a
// modal loop that waits for the user: Shift is tapped while Alt is down, so the release ends
// nothing but the press.
TEST_F(TipTest, MousePressOrAltHides) {
  const RECT area = WorkArea();
  const RECT target{area.left + 300, area.top + 300, area.left + 360, area.top + 320};
  ::SetCursorPos(target.left + 10, target.top + 10);
  for (WORD key : {WORD{VK_MENU}, WORD{VK_LBUTTON}}) {
    SCOPED_TRACE(key == VK_MENU ? "Alt" : "left button");
    m_tip.SetShape(4);
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    gui::Pump(300);
    ASSERT_TRUE(m_tip.IsWindowVisible()) << "stays while nothing is pressed";
    INPUT in{};
    if (key == VK_MENU) {
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = VK_MENU;
    } else {
      in.type = INPUT_MOUSE;
      in.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    }
    ::SendInput(1, &in, sizeof in);
    EXPECT_TRUE(gui::PumpUntil([&] { return !m_tip.IsWindowVisible(); }, 2000));
    if (key == VK_MENU) {
      INPUT shift[2]{};
      shift[0].type = shift[1].type = INPUT_KEYBOARD;
      shift[0].ki.wVk = shift[1].ki.wVk = VK_SHIFT;
      shift[1].ki.dwFlags = KEYEVENTF_KEYUP;
      ::SendInput(2, shift, sizeof(INPUT));
      gui::Pump(50);
    }
    if (key == VK_MENU) in.ki.dwFlags = KEYEVENTF_KEYUP;
    else in.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof in);
    gui::Pump(100);
  }
}

// A see-through tip shows by opacity rather than by the delay timer; it still watches the pointer.
TEST_F(TipTest, LeavingTheTargetHidesUnlessKept) {
  struct Case {
    const char* name;
    BYTE alpha;
    bool layered;
  } cases[] = {{"opaque", 255, false}, {"see-through", 200, true}};
  const RECT target{300, 300, 360, 320};
  ::SetCursorPos(10, 10);
  m_tip.SetShape(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuTipWndProbe::Alpha(m_tip) = c.alpha;
    CExtPopupMenuTipWndProbe::KeepBits(m_tip) = CExtPopupMenuTipWnd::kKeepWhenLeft;
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    ASSERT_EQ((CExtPopupMenuTipWndProbe::FadeBits(m_tip) & CExtPopupMenuTipWnd::kFadeLayered) != 0, c.layered);
    gui::Pump(400);
    EXPECT_TRUE(m_tip.IsWindowVisible());  // kept
    CExtPopupMenuTipWndProbe::KeepBits(m_tip) = 0;
    EXPECT_TRUE(gui::PumpUntil([&] { return !m_tip.IsWindowVisible(); }, 2000));
    EXPECT_EQ(m_tip.GetOwnerWnd(), nullptr);
    EXPECT_TRUE(::IsRectEmpty(&m_tip.GetTarget()));
    // The mode is chosen when the window is made.
    m_tip.DestroyWindow();
  }
}

// A scroll bar whose thumb is being dragged with tips kept; it takes no input of its own.
class DraggedScrollBar : public CExtScrollBar {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
  }
};

void SendKey(WORD key, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = key;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &in, sizeof in);
}

void SendLeftButton(bool up) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  ::SendInput(1, &in, sizeof in);
}

// A pressed button keeps the tip while the capture is a scroll bar dragged with tips kept; Alt
// held meanwhile still hides it.
TEST_F(TipTest, AScrollBarDraggedWithTipsKeepsTheTipUntilAltIsPressed) {
  DraggedScrollBar bar;
  ASSERT_TRUE(bar.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), m_owner.get(), 1));
  bar.m_wBarFlags |= CExtScrollBar::SBF_TIPS | CExtScrollBar::SBF_TIPS_WHILE_TRACKING;
  CExtScrollBarProbe::SetStateFlags(bar, CExtScrollBarProbe::StateFlags(bar) | CExtScrollBar::STATE_PRESSED);
  ASSERT_TRUE(bar.KeepsTipWhileTracking());
  CRect owner;
  m_owner.get()->GetWindowRect(&owner);
  ::SetCursorPos(owner.CenterPoint().x, owner.CenterPoint().y);
  const RECT target{owner.left + 20, owner.top + 60, owner.left + 80, owner.top + 80};
  m_tip.SetShape(4);
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
  bar.SetCapture();
  SendLeftButton(false);
  gui::Pump(500);
  EXPECT_TRUE(m_tip.IsWindowVisible()) << "the dragged scroll bar keeps the tip";
  EXPECT_EQ(::GetCapture(), bar.m_hWnd);
  SendKey(VK_MENU, false);
  EXPECT_TRUE(gui::PumpUntil([&] { return !m_tip.IsWindowVisible(); }, 2000)) << "Alt hides it";
  // Shift between Alt's press and release keeps the frame's menu mode away.
  SendKey(VK_SHIFT, false);
  SendKey(VK_SHIFT, true);
  SendKey(VK_MENU, true);
  SendLeftButton(true);
  gui::Pump(100);
  ::ReleaseCapture();
  bar.DestroyWindow();
}

// While a menu tracks, a tip stays only in a menu: shown for a control inside the tracked menu
// it stays, shown for a window outside the menus it hides.
TEST_F(TipTest, WhileAMenuTracksOnlyATipInAMenuStays) {
  ::SetCursorPos(10, 10);
  auto* menu = new CExtPopupMenuWnd;
  menu->PrepareTopLevel(m_owner.get()->m_hWnd);
  menu->InsertEntryEx(0x8301, -1, L"Equity item", nullptr, nullptr, 0, nullptr);
  ASSERT_TRUE(menu->TrackAt(0, 300, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; },
                             3000));
  HWND inside = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 2, 2, 20, 10, menu->m_hWnd, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(inside, nullptr);
  CRect control;
  ::GetWindowRect(inside, &control);
  const struct {
    HWND owner;
    bool stays;
  } cases[] = {{inside, true}, {m_owner.get()->m_hWnd, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stays ? "control in the menu" : "window outside the menus");
    m_tip.SetShape(4);
    ASSERT_TRUE(m_tip.ShowAt(CWnd::FromHandle(c.owner), &control, true));
    ASSERT_TRUE(m_tip.IsWindowVisible());
    gui::Pump(500);
    EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
    EXPECT_EQ(m_tip.IsWindowVisible() != FALSE, c.stays);
    m_tip.Hide();
  }
  ::DestroyWindow(inside);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(100);
}

TEST_F(TipTest, SeeThroughTipFadesInWithoutFlashingOpaque) {
  ASSERT_NE(g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes, nullptr);
  CExtPopupMenuTipWndProbe::Alpha(m_tip) = 200;
  m_tip.SetShape(4);
  const RECT target{300, 300, 360, 320};
  bool shown = false;
  std::vector<int> alphas;
  {
    alphalog::AlphaLog log;
    shown = m_tip.ShowAt(m_owner.get(), &target, true);
    alphas = log.Alphas();
  }
  ASSERT_TRUE(shown);
  EXPECT_TRUE(m_tip.IsWindowVisible());
  EXPECT_TRUE(m_tip.GetExStyle() & WS_EX_LAYERED);
  // Transparent when made, then 1 while shown and painted, then its own alpha; never opaque.
  ASSERT_GE(alphas.size(), 2u);
  EXPECT_EQ(alphas[alphas.size() - 2], 1);
  EXPECT_EQ(alphas.back(), 200);
  for (int a : alphas) EXPECT_NE(a, 255);
  // Reapplied on request to tips that keep their window transparent until told.
  alphalog::AlphaLog log;
  CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(nullptr);
  EXPECT_TRUE(log.Alphas().empty());
  CExtPopupMenuTipWndProbe::FadeBits(m_tip) |= CExtPopupMenuTipWnd::kFadeKeepTransparent;
  CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(RUNTIME_CLASS(CExtPopupMenuTipWnd));
  EXPECT_EQ(log.Alphas(), std::vector<int>{200});
  // Only the holder's layered-windows switch gates the walk, not the system's version.
  g_PaintManagerHolder.m_facts.osFlags = extpaint::OsIsNT | extpaint::OsIsNT4;
  CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(nullptr);
  g_PaintManagerHolder.m_facts.osFlags.reset();
  EXPECT_EQ(log.Alphas(), (std::vector<int>{200, 200}));
  const bool usable = g_PaintManagerHolder.m_layeredWindowsUsable;
  g_PaintManagerHolder.m_layeredWindowsUsable = false;
  CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(nullptr);
  g_PaintManagerHolder.m_layeredWindowsUsable = usable;
  EXPECT_EQ(log.Alphas().size(), 2u);
}

// Applying the tip's alpha reaches the window only in layered mode, from Windows 2000 on.
TEST_F(TipTest, AlphaAppliedOnlyInLayeredModeFromWindows2000On) {
  ASSERT_NE(g_PaintManagerHolder.m_pfnSetLayeredWindowAttributes, nullptr);
  CExtPopupMenuTipWndProbe::Alpha(m_tip) = 200;
  m_tip.SetShape(4);
  const RECT target{300, 300, 360, 320};
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
  ASSERT_TRUE(CExtPopupMenuTipWndProbe::FadeBits(m_tip) & CExtPopupMenuTipWnd::kFadeLayered);
  const BYTE fadeBits = CExtPopupMenuTipWndProbe::FadeBits(m_tip);
  struct Case {
    const char* name;
    bool layeredMode;
    std::optional<std::uint16_t> os;  // none: the system's own
    std::vector<int> alphas;
  };
  const Case cases[] = {
      {"layered mode", true, std::nullopt, {200}},
      {"layered mode before Windows 2000", true, extpaint::OsIsNT | extpaint::OsIsNT4, {}},
      {"normal mode", false, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BYTE& bits = CExtPopupMenuTipWndProbe::FadeBits(m_tip);
    bits = c.layeredMode ? fadeBits : static_cast<BYTE>(fadeBits & ~CExtPopupMenuTipWnd::kFadeLayered);
    g_PaintManagerHolder.m_facts.osFlags = c.os;
    alphalog::AlphaLog log;
    CExtPopupMenuTipWndProbe::ApplyAlpha(m_tip);
    g_PaintManagerHolder.m_facts.osFlags.reset();
    EXPECT_EQ(log.Alphas(), c.alphas);
  }
  CExtPopupMenuTipWndProbe::FadeBits(m_tip) = fadeBits;
}

TEST_F(TipTest, ShadowSizeAndTheShadowWindow) {
  // With layered windows the shadow is a window of the paint manager's tip depth (3).
  EXPECT_EQ(m_tip.EffectiveShadowSize(), 0);
  const RECT target{300, 300, 360, 320};
  for (int shape : {2, 4, 5}) {
    SCOPED_TRACE(shape);
    m_tip.SetShape(shape);
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    EXPECT_EQ(m_tip.m_shadowWindow.GetSafeHwnd() != nullptr, shape != 2);  // balloons have none
    m_tip.Hide();
    EXPECT_EQ(m_tip.m_shadowWindow.GetSafeHwnd(), nullptr);
  }
  m_tip.SetShadowSize(0);  // no shadow at all
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
  EXPECT_EQ(m_tip.m_shadowWindow.GetSafeHwnd(), nullptr);
  m_tip.Hide();
  // Without layered windows the tip paints its own: the size or the theme's depth.
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  EXPECT_EQ(m_tip.EffectiveShadowSize(), 0);
  m_tip.SetShadowSize(-1);
  EXPECT_EQ(m_tip.EffectiveShadowSize(), 3);
  m_tip.SetShadowSize(-5);
  EXPECT_EQ(m_tip.EffectiveShadowSize(), 0);
}

TEST_F(TipTest, AnimatedShowEndsWithTheShadowWindow) {
  // A tip told to animate fades in after its delay; the shadow window comes when it ends.
  const RECT target{300, 300, 360, 320};
  m_tip.SetShape(4);
  m_tip.m_animationKind = CExtPopupBaseWnd::kAnimFade;
  ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, false));
  ASSERT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE; }, 3000));
  EXPECT_EQ(m_tip.m_shadowWindow.GetSafeHwnd(), nullptr);  // not while the fade runs
  ASSERT_TRUE(gui::PumpUntil([&] { return m_tip.IsAnimationDone(); }, 3000));
  EXPECT_EQ(CExtPopupBaseWndProbe::Progress(m_tip), 120);
  EXPECT_NE(m_tip.m_shadowWindow.GetSafeHwnd(), nullptr);
  EXPECT_EQ(m_tip.m_animationKind, CExtPopupBaseWnd::g_defaultAnimationKind);
}

// A display that shows each window's own pixels (Wine's): the tip paints its shadow from the
// screen as it was before the tip showed, so the margin is the owner's white darkened, never
// black. Shown at once and after the delay, once more after hiding, and with a show animation
// (which starts after the screen is saved and must not drop it).
TEST_F(TipTest, PaintedShadowDarkensTheScreenBeneathIt) {
  g_PaintManagerHolder.m_facts.layeredAlpha = false;
  ASSERT_EQ(m_tip.EffectiveShadowSize(), 3);
  const int s = m_tip.EffectiveShadowSize();
  ::SetCursorPos(10, 10);
  RECT owner{};
  m_owner.get()->GetWindowRect(&owner);
  const RECT target{owner.left + 100, owner.top + 100, owner.left + 160, owner.top + 120};
  m_tip.SetShape(4);
  struct Case {
    const char* name;
    bool immediate;
    int animation;
  } const cases[] = {
      {"shown at once", true, CExtPopupBaseWnd::kAnimNone},
      {"shown after the delay", false, CExtPopupBaseWnd::kAnimNone},
      {"shown at once again", true, CExtPopupBaseWnd::kAnimNone},
      {"faded in", true, CExtPopupBaseWnd::kAnimFade},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gui::Pump(100);
    const gui::Image before = gui::CaptureScreenRect(owner);
    m_tip.m_animationKind = c.animation;
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, c.immediate));
    ASSERT_TRUE(gui::PumpUntil([&] { return m_tip.IsWindowVisible() != FALSE && m_tip.IsAnimationDone(); }, 3000));
    gui::Pump(200);
    const gui::Image after = gui::CaptureScreenRect(owner);
    RECT tip = TipRect();
    ::OffsetRect(&tip, -owner.left, -owner.top);
    const RECT strips[] = {{tip.right - s, tip.top + s, tip.right, tip.bottom},
                           {tip.left + s, tip.bottom - s, tip.right, tip.bottom}};
    int black = 0, lighter = 0, darker = 0, total = 0;
    for (const RECT& strip : strips)
      for (int y = strip.top; y < strip.bottom; ++y)
        for (int x = strip.left; x < strip.right; ++x) {
          const std::uint32_t a = after.At(x, y), b = before.At(x, y);
          int aSum = 0, bSum = 0;
          for (int shift : {0, 8, 16}) {
            aSum += (a >> shift) & 0xFF;
            bSum += (b >> shift) & 0xFF;
          }
          ++total;
          black += aSum < 72;
          lighter += aSum > bSum + 9;
          darker += aSum < bSum;
        }
    EXPECT_EQ(black, 0) << "of " << total << " shadow pixels";
    EXPECT_EQ(lighter, 0);
    EXPECT_GT(darker, total / 2) << "no shadow";
    if (HasFailure()) gui::SaveCapture(after, L"bars\\tip_painted_shadow");
    m_tip.Hide();
  }
}

TEST(TipSite, SharedTipIsMadeOnceOnFirstUse) {
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(g_PopupMenuSite.TipWindow(), tip);
  EXPECT_EQ(tip->GetSafeHwnd(), nullptr);  // its window comes with the first show
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), nullptr);
  // Closing the tree drops the shared tip with it.
  g_PopupMenuSite.DismissAll();
  EXPECT_EQ(g_PopupMenuSite.ExistingTipWindow(), nullptr);
}

TEST_F(TipTest, CaptureOfTheSixShapes) {
  // Each shape printed into its window region over a light background, the layered shadow of
  // the rectangles blended in as a composing desktop shows it.
  ctltest::Canvas sheet(760, 260, RGB(236, 240, 244));
  const RECT area = WorkArea();
  const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
  int x = 10;
  for (int shape = 1; shape <= 6; ++shape) {
    SCOPED_TRACE(shape);
    m_tip.SetText(shape <= 2 ? L"Balloon tip\nwith two lines" : L"Rectangle tip");
    m_tip.SetShape(shape);
    const RECT target{cx, cy, cx + 60, cy + 20};
    ASSERT_TRUE(m_tip.ShowAt(m_owner.get(), &target, true));
    const RECT tip = TipRect();
    const int y = shape <= 2 ? 10 : shape <= 4 ? 100 : 170;
    if (m_tip.m_shadowWindow.GetSafeHwnd()) {
      CBitmap& shadow = ShadowCtrlProbe::Rendered(m_tip.m_shadowWindow);
      BITMAP bm{};
      ::GetObjectW(shadow.GetSafeHandle(), sizeof bm, &bm);
      CDC memory;
      memory.CreateCompatibleDC(sheet.dc());
      HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), shadow.GetSafeHandle());
      BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
      ::AlphaBlend(sheet.dc()->GetSafeHdc(), x, y, bm.bmWidth, bm.bmHeight, memory.GetSafeHdc(), 0, 0, bm.bmWidth,
                   bm.bmHeight, blend);
      ::SelectObject(memory.GetSafeHdc(), old);
    }
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (::GetWindowRgn(m_tip.m_hWnd, region) != ERROR) {
      ::OffsetRgn(region, x, y);
      ::SelectClipRgn(sheet.dc()->GetSafeHdc(), region);
    }
    ::DeleteObject(region);
    ::SetViewportOrgEx(sheet.dc()->GetSafeHdc(), x, y, nullptr);
    m_tip.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(sheet.dc()->GetSafeHdc()), PRF_CLIENT);
    ::SetViewportOrgEx(sheet.dc()->GetSafeHdc(), 0, 0, nullptr);
    ::SelectClipRgn(sheet.dc()->GetSafeHdc(), nullptr);
    // The text in the tip text colour; a balloon filled with the info colour inside a frame of
    // 3 px in the face colour whose outer pixel is the dark shadow colour.
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    EXPECT_EQ(pm->LookupMenuTipTextColor(&m_tip, 0), kColorNone) << "the theme leaves the tip its system text colour";
    const COLORREF textColor = ::GetSysColor(COLOR_INFOTEXT);
    int textPixels = 0;
    for (int py = y; py < y + Height(tip); ++py)
      for (int px = x; px < x + Width(tip); ++px) textPixels += sheet.At(px, py) == textColor;
    EXPECT_GT(textPixels, 0);
    if (shape <= 2) {
      const int row = y + Height(tip) / 2;
      int edge = x;
      while (edge < x + Width(tip) && sheet.At(edge, row) == RGB(236, 240, 244)) ++edge;
      EXPECT_EQ(ctltest::ColorText(sheet.At(edge, row)),
                ctltest::ColorText(pm->LookupColor(COLOR_3DDKSHADOW, nullptr, 0)));
      EXPECT_EQ(ctltest::ColorText(sheet.At(edge + 1, row)),
                ctltest::ColorText(pm->LookupColor(COLOR_BTNFACE, nullptr, 0)));
      EXPECT_EQ(ctltest::ColorText(sheet.At(edge + 2, row)),
                ctltest::ColorText(pm->LookupColor(COLOR_BTNFACE, nullptr, 0)));
      EXPECT_EQ(ctltest::ColorText(sheet.At(edge + 3, row)),
                ctltest::ColorText(pm->LookupColor(COLOR_INFOBK, nullptr, 0)));
    }
    x += Width(tip) + 20;
    if (shape == 2 || shape == 4) x = 10;
    m_tip.Hide();
  }
  EXPECT_FALSE(sheet.Save(L"bars\\tip_shapes").empty());
}

}  // namespace
