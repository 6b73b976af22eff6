// The status bar in a frame: the last pane's extent, disabled texts, pane colours, pane borders
// or separators, the size grip's drawing and hit test, pane tips (the tool-tip path and the
// shared tip window under the real mouse), the bars menu of a real right click (and of a bar gone
// before it shows), pane controls (printed with the bar) and the fault cases, and a capture in the
// Office 2003 theme.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas.h"
#include "gui_harness.h"
#include "toolkit/bars/panel_control_bar.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/status_control_bar.h"
#include "toolkit/bars/status_control_bar_probe.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using ctltest::Canvas;
auto& holder = g_PaintManagerHolder;

constexpr UINT kPaneA = 0xE7F0, kPaneB = 0xE7F1;
constexpr COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 220);

// A menu that counts its deletions and shows the cookie it was tracked with.
class CountedMenu : public CExtPopupMenuWnd {
 public:
  static inline int deleted = 0;
  ~CountedMenu() override { ++deleted; }
  UINT Cookie() const { return m_cookie; }
};

// A frame whose minimum and maximum tracking sizes can be made equal (a fixed size); it can hand
// out counted menus and refuse the menus it is asked to prepare.
class TestFrame : public CFrameWnd {
 public:
  bool fixedSize = false;
  bool offerCountedMenus = false;
  bool refuseMenus = false;
  CWnd* destroyOnFocus = nullptr;  // destroyed when the frame takes the focus
  CountedMenu* lastMenu = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETMINMAXINFO && fixedSize) {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      info->ptMinTrackSize = info->ptMaxTrackSize = POINT{400, 200};
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu && offerCountedMenus) {
      reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuRequest_t*>(wParam)->m_pResult = lastMenu =
          new CountedMenu;
      return 0;
    }
    if (message == WM_SETFOCUS && destroyOnFocus != nullptr) {
      CWnd* doomed = destroyOnFocus;
      destroyOnFocus = nullptr;
      doomed->DestroyWindow();
    }
    if (message == CExtPopupMenuWnd::g_nMsgPrepareMenu && refuseMenus) {
      reinterpret_cast<CExtPopupMenuWnd::MsgPrepareMenuData_t*>(wParam)->m_flags |=
          CExtPopupMenuWnd::MsgPrepareMenuData_t::kCancel;
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
};

// Counts the theme's pane borders, dividers and grips, drawing them as Office 2003 does.
class SpyManager : public CExtPaintManagerOffice2003 {
 public:
  int paneBorders = 0, barFrames = 0, dividers = 0, grips = 0;
  void DrawDockSurface(CDC& dc, DockSurfacePaintRequest& request) override {
    if (request.m_kind == 2) ++paneBorders;
    if (request.m_kind == 1) ++barFrames;
    CExtPaintManagerOffice2003::DrawDockSurface(dc, request);
  }
  void DrawDividerLine(CDC& dc, const RECT& rc, bool vertical, bool noFill, CObject* source,
                       LPARAM value) override {
    ++dividers;
    CExtPaintManagerOffice2003::DrawDividerLine(dc, rc, vertical, noFill, source, value);
  }
  void DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) override {
    ++grips;
    CExtPaintManagerOffice2003::DrawResizeGrip(dc, rc, source, value);
  }
};

// The bar with its last-pane rectangle rule in reach.
class PaneRectBar : public CExtStatusControlBar {
 public:
  CRect GetPaneRect(int index) const { return CExtStatusControlBarProbe::PaneRect(*this, index); }
};

class StatusBarTest : public testing::Test {
 protected:
  void SetUp() override {
    holder.m_facts.Clear();
    spy = new SpyManager;
    ASSERT_TRUE(holder.ReplaceManager(spy));
    MakeFrame(WS_OVERLAPPEDWINDOW);
  }
  void TearDown() override {
    g_PopupMenuSite.DismissAll();
    if (::IsWindow(frameHwnd)) {
      g_CommandManagerHolder->UnbindWindow(frameHwnd, true);
      frame->DestroyWindow();
    }
    holder.ReplaceManager(new CExtPaintManager);
    holder.m_facts.Clear();
  }
  void MakeFrame(DWORD style) {
    frame = new TestFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Status bar test", style, CRect(40, 40, 440, 240)));
    frameHwnd = frame->m_hWnd;
    // The frame's commands (the bars menu's items among them) live in a profile of its own.
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"StatusBarTest", frameHwnd, nullptr));
    ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
    const UINT ids[] = {ID_SEPARATOR, kPaneA, kPaneB};
    bar.SetIndicators(ids, 3);
    bar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 60);
    bar.SetPaneInfo(1, kPaneA, 0, 60);
    bar.SetPaneInfo(2, kPaneB, SBPS_STRETCH, 60);
    bar.SetPaneText(0, L"Ready");
    bar.SetPaneText(1, L"WWW");
    bar.SetPaneText(2, L"Last");
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->RecalcLayout();
    frame->UpdateWindow();
    gui::Pump(50);
  }
  // The bar's client area drawn into a 32-bit DIB.
  std::unique_ptr<Canvas> Draw() {
    CRect client;
    bar.GetClientRect(&client);
    auto canvas = std::make_unique<Canvas>(client.Width(), client.Height(), RGB(255, 0, 255));
    bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->dc()->GetSafeHdc()), PRF_CLIENT);
    return canvas;
  }
  int CountIn(const Canvas& c, const RECT& rc, COLORREF color) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) n += c.At(x, y) == color ? 1 : 0;
    return n;
  }
  CRect Client() {
    CRect rc;
    bar.GetClientRect(&rc);
    return rc;
  }
  // Moves the real cursor over the pane (twice, so that the bar sees a move) and waits for the
  // shared tip window to show.
  bool HoverPaneUntilTip(int index) {
    CRect pane = bar.GetPaneRect(index);
    bar.ClientToScreen(&pane);
    ::SetCursorPos(pane.CenterPoint().x, pane.CenterPoint().y);
    ::SetCursorPos(pane.CenterPoint().x + 1, pane.CenterPoint().y);
    return gui::PumpUntil(
        [] {
          CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
          return tip != nullptr && tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible();
        },
        3000);
  }
  LRESULT HitAtGrip() {
    CPoint pt(Client().right - 2, Client().bottom - 2);
    bar.ClientToScreen(&pt);
    return bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  }

  SpyManager* spy = nullptr;
  TestFrame* frame = nullptr;
  HWND frameHwnd = nullptr;
  PaneRectBar bar;
};

TEST_F(StatusBarTest, ConstructedWithItsDefaults) {
  CExtStatusControlBar fresh;
  EXPECT_EQ(CExtStatusControlBarProbe::TipStyle(fresh), 4);
  EXPECT_EQ(CExtStatusControlBarProbe::Options(fresh), 0x0A);
  EXPECT_EQ(CExtStatusControlBarProbe::DefaultDrawTextFormat(fresh), 0x24u);
  EXPECT_EQ(CExtStatusControlBarProbe::BackColor(fresh), kColorNone);
  // Without a window every pane query answers its default.
  EXPECT_EQ(fresh.GetPaneAreaKind(0), 2);
  EXPECT_EQ(fresh.GetPaneId(0), 0u);
  EXPECT_EQ(fresh.GetPaneDrawTextFormat(0), 0x24u);
  EXPECT_EQ(fresh.GetPaneTextColor(0, true), kColorNone);
  EXPECT_TRUE(fresh.GetPaneTipText(0).IsEmpty());
  EXPECT_EQ(fresh.HitTestPane(1, 1), -1);
  CExtStatusControlBar::PaneInfo info;
  EXPECT_FALSE(fresh.GetPaneInfoEx(0, info));
  CObject* made = RUNTIME_CLASS(CExtStatusControlBar)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CExtStatusControlBar)));
  delete made;
}

TEST_F(StatusBarTest, PaneQueriesAndTheirEntries) {
  EXPECT_EQ(bar.GetPaneAreaKind(0), 1) << "the message pane";
  EXPECT_EQ(bar.GetPaneAreaKind(1), 2);
  EXPECT_EQ(bar.GetPaneAreaKind(3), 2);
  EXPECT_EQ(bar.GetPaneAreaKind(-1), 2);
  CExtStatusControlBarProbe::SetPaneAreaKind(bar, kPaneA, 1);
  EXPECT_EQ(bar.GetPaneAreaKind(1), 1);
  // A pane without entry draws with the bar's format; a new entry starts with format 0.
  EXPECT_EQ(bar.GetPaneDrawTextFormat(2), UINT{DT_SINGLELINE | DT_VCENTER});
  CExtStatusControlBarProbe::SetPaneTipText(bar, kPaneB, L"tip");
  EXPECT_EQ(bar.GetPaneDrawTextFormat(2), 0u);
  EXPECT_EQ(bar.GetPaneTipText(2), CString(L"tip"));
  EXPECT_EQ(bar.GetPaneTextColor(2, true), kColorNone);
  EXPECT_EQ(bar.GetPaneBkColor(2), kColorNone);
}

TEST_F(StatusBarTest, TheLastPaneLeavesRoomForTheGripOnlyWithTheGripStyle) {
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  ASSERT_TRUE(bar.GetStyle() & SBARS_SIZEGRIP);
  EXPECT_EQ(bar.GetPaneRect(2).right, Client().right - ::GetSystemMetrics(SM_CXSMICON) - edge);
  // A pane that does not stretch ends at its declared width.
  bar.SetPaneInfo(1, kPaneA, 0, 60);
  EXPECT_EQ(bar.GetPaneRect(1), [&] { CRect r; bar.GetItemRect(1, &r); return r; }());
  // In pixels: the pane's own fill stops there; the grip's square is not the pane's.
  CExtStatusControlBarProbe::SetPaneBkColor(bar, kPaneB, kRed);
  frame->fixedSize = true;  // no grip square to clip the pane
  bar.ModifyStyle(SBARS_SIZEGRIP, 0);
  auto full = Draw();
  const CRect pane = bar.GetPaneRect(2);
  EXPECT_EQ(pane.right, Client().right);
  // (The pane's border takes its outer two pixels.)
  EXPECT_EQ(full->At(Client().right - 3, pane.CenterPoint().y), kRed);
  bar.ModifyStyle(0, SBARS_SIZEGRIP);
  auto gripped = Draw();
  const int end = Client().right - ::GetSystemMetrics(SM_CXSMICON) - edge;
  EXPECT_EQ(gripped->At(end - 3, pane.CenterPoint().y), kRed);
  EXPECT_NE(gripped->At(end + 1, pane.CenterPoint().y), kRed);
  // Without the grip style a stretching last pane ends at the client's edge.
  bar.ModifyStyle(SBARS_SIZEGRIP, 0);
  EXPECT_EQ(bar.GetPaneRect(2).right, Client().right);
}

TEST_F(StatusBarTest, DisabledTextHiddenByDefaultElseInItsDisabledColour) {
  bar.SetPaneInfo(1, kPaneA, SBPS_DISABLED, 60);
  CExtStatusControlBarProbe::SetPaneTextColor(bar, kPaneA, false, kRed);
  const CRect pane = bar.GetPaneRect(1);
  EXPECT_EQ(CountIn(*Draw(), pane, kRed), 0) << "option 0x08 hides the text";
  CExtStatusControlBarProbe::Options(bar) &= ~CExtStatusControlBar::OptionHideDisabledText;
  EXPECT_GT(CountIn(*Draw(), pane, kRed), 5);
  // Without a colour of its own the bar's disabled text colour serves.
  CExtStatusControlBarProbe::SetPaneTextColor(bar, kPaneA, false, kColorNone);
  auto canvas = Draw();
  EXPECT_EQ(CountIn(*canvas, pane, kRed), 0);
  EXPECT_GT(CountIn(*canvas, pane, CExtStatusControlBarProbe::DisabledTextColor(bar)), 5);
}

// Unthemed, the native control draws the panes: the bar adds no text, icon or border of its own.
TEST_F(StatusBarTest, UnthemedPanesAreLeftToTheNativeControl) {
  HICON icon = CExtPaintManager::CreateColorSwatchIcon(kGreen);
  ASSERT_NE(icon, nullptr);
  CExtStatusControlBarProbe::SetPaneTextColor(bar, kPaneA, true, kBlue);
  const CRect pane = bar.GetPaneRect(1);
  for (const bool themed : {true, false}) {
    if (themed) CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionThemed;
    else CExtStatusControlBarProbe::Options(bar) &= ~CExtStatusControlBar::OptionThemed;
    Canvas canvas(Client().Width(), Client().Height(), RGB(255, 0, 255));
    spy->paneBorders = 0;
    bar.DrawPaneContent(canvas.dc(), 1, &pane, 0, icon, L"WWW", DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(CountIn(canvas, pane, kBlue) > 5, themed) << "text, themed " << themed;
    EXPECT_EQ(CountIn(canvas, pane, kGreen) > 20, themed) << "icon, themed " << themed;
    EXPECT_EQ(spy->paneBorders, themed ? 1 : 0) << "border, themed " << themed;
  }
  CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionThemed;
  ::DestroyIcon(icon);
}

TEST_F(StatusBarTest, PaneColoursOfTheEntry) {
  CExtStatusControlBarProbe::SetPaneBkColor(bar, kPaneA, kGreen);
  CExtStatusControlBarProbe::SetPaneTextColor(bar, kPaneA, true, kBlue);
  const CRect pane = bar.GetPaneRect(1);
  auto canvas = Draw();
  EXPECT_GT(CountIn(*canvas, pane, kGreen), pane.Width() * pane.Height() / 3);
  EXPECT_GT(CountIn(*canvas, pane, kBlue), 5);
  EXPECT_EQ(CountIn(*canvas, bar.GetPaneRect(2), kBlue), 0);
}

TEST_F(StatusBarTest, PaneIconsFromTheControlAreCopiedNotTaken) {
  HICON icon = CExtPaintManager::CreateColorSwatchIcon(kGreen);
  ASSERT_NE(icon, nullptr);
  bar.GetStatusBarCtrl().SetIcon(1, icon);
  const CRect pane = bar.GetPaneRect(1);
  EXPECT_GT(CountIn(*Draw(), pane, kGreen), 20);
  ICONINFO info{};
  ASSERT_TRUE(::GetIconInfo(icon, &info)) << "the control's icon survives the drawing";
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
  // Option 0x10: the control is not asked for icons.
  CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionNoNativeIcons;
  EXPECT_EQ(CountIn(*Draw(), pane, kGreen), 0);
  bar.GetStatusBarCtrl().SetIcon(1, nullptr);
  ::DestroyIcon(icon);
}

TEST_F(StatusBarTest, PaneBordersOrSeparators) {
  // Office 2003 does not skin the bar: borders on the bordered panes after the first.
  spy->paneBorders = spy->dividers = 0;
  Draw();
  EXPECT_FALSE(bar.UsesPaneSeparators());
  EXPECT_EQ(spy->paneBorders, 2);
  EXPECT_EQ(spy->dividers, 0);
  CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionFirstPaneBorder;
  spy->paneBorders = 0;
  Draw();
  EXPECT_EQ(spy->paneBorders, 3) << "the first pane too with option 0x01";
  // Option 0x04: flat panes with dividers between them.
  CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionSeparators;
  spy->paneBorders = spy->dividers = 0;
  Draw();
  EXPECT_TRUE(bar.UsesPaneSeparators());
  EXPECT_EQ(spy->paneBorders, 0);
  EXPECT_EQ(spy->dividers, 2);
}

TEST_F(StatusBarTest, GripDrawnAndHitOnlyForAParentThatCanBeResized) {
  spy->grips = 0;
  Draw();
  EXPECT_EQ(spy->grips, 1);
  EXPECT_EQ(HitAtGrip(), HTBOTTOMRIGHT);
  // Right to left: the grip sits at the other corner.
  bar.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  EXPECT_EQ(HitAtGrip(), HTBOTTOMLEFT);
  bar.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  // A parent whose tracking sizes fix its size.
  frame->fixedSize = true;
  spy->grips = 0;
  Draw();
  EXPECT_EQ(spy->grips, 0);
  EXPECT_NE(HitAtGrip(), HTBOTTOMRIGHT);
  frame->fixedSize = false;
  // A maximised parent.
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  gui::Pump(50);
  spy->grips = 0;
  Draw();
  EXPECT_EQ(spy->grips, 0);
  EXPECT_NE(HitAtGrip(), HTBOTTOMRIGHT);
}

TEST(StatusBarFrames, NoGripWithoutAThickFrame) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003);
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->Create(nullptr, L"Fixed frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CRect(0, 0, 300, 150)));
  CExtStatusControlBar bar;
  ASSERT_TRUE(bar.Create(frame));
  frame->ShowWindow(SW_SHOWNORMAL);
  frame->RecalcLayout();
  EXPECT_FALSE(bar.IsSizeGripVisible());
  CRect client;
  bar.GetClientRect(&client);
  CPoint pt(client.right - 2, client.bottom - 2);
  bar.ClientToScreen(&pt);
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLIENT);
  frame->DestroyWindow();
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
}

TEST_F(StatusBarTest, ToolHitTestAnswersOnlyWithTipStyleZero) {
  CPoint inside = bar.GetPaneRect(1).CenterPoint();
  TOOLINFO info{};
  info.cbSize = sizeof(info);
  EXPECT_EQ(bar.OnToolHitTest(inside, &info), -1) << "style 4: the tip window shows pane tips";
  CExtStatusControlBarProbe::TipStyle(bar) = 0;
  info = TOOLINFO{};
  EXPECT_EQ(bar.OnToolHitTest(inside, &info), static_cast<INT_PTR>(kPaneA));
  EXPECT_EQ(info.uId, kPaneA);
  EXPECT_EQ(info.hwnd, bar.m_hWnd);
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACKW);
  CExtStatusControlBarProbe::SetPaneTipText(bar, kPaneA, L"Pane A tip");
  info = TOOLINFO{};
  ASSERT_EQ(bar.OnToolHitTest(inside, &info), static_cast<INT_PTR>(kPaneA));
  ASSERT_NE(info.lpszText, LPSTR_TEXTCALLBACKW);
  EXPECT_STREQ(info.lpszText, L"Pane A tip");
  std::free(info.lpszText);
  EXPECT_EQ(bar.OnToolHitTest(CPoint(-5, -5), &info), -1);
}

TEST_F(StatusBarTest, TheSharedTipShowsOverThePaneUnderTheRealMouse) {
  CExtStatusControlBarProbe::SetPaneTipText(bar, kPaneA, L"Caps lock state");
  ASSERT_TRUE(HoverPaneUntilTip(1));
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  EXPECT_EQ(tip->GetText(), CString(L"Caps lock state"));
  EXPECT_EQ(tip->GetShape(), 4);
  EXPECT_EQ(tip->GetOwnerWnd(), bar.m_hWnd);
  tip->Hide();
}

// A pane tip needs a text, a tip window and a rectangle to stand by: without any of them the tip
// keeps its old text and stays hidden (no tip at the screen's corner, no call through null).
TEST_F(StatusBarTest, APaneTipWithoutTextWindowOrRectangleShowsNothing) {
  CRect pane = bar.GetPaneRect(1);
  bar.ClientToScreen(&pane);
  ::SetCursorPos(pane.CenterPoint().x, pane.CenterPoint().y);  // a tip hides once the mouse leaves its bar
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  auto shown = [tip] { return tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible(); };
  struct Case {
    const char* what;
    CExtPopupMenuTipWnd* tip;
    const RECT* rect;
    LPCWSTR text;
  } const cases[] = {
      {"no text", tip, &pane, nullptr},
      {"empty text", tip, &pane, L""},
      {"no tip window", nullptr, &pane, L"Pane tip"},
      {"no rectangle", tip, nullptr, L"Pane tip"},
  };
  for (const Case& c : cases) {
    tip->SetText(L"old");
    bar.ShowPaneTip(c.tip, c.rect, c.text);
    gui::Pump(50);
    EXPECT_STREQ(static_cast<LPCWSTR>(tip->GetText()), L"old") << c.what;
    EXPECT_FALSE(shown()) << c.what;
  }
  bar.ShowPaneTip(tip, &pane, L"Pane tip");
  EXPECT_TRUE(gui::PumpUntil(shown, 3000)) << "with all three the tip shows";
  EXPECT_EQ(tip->GetText(), CString(L"Pane tip"));
  tip->Hide();
}

TEST_F(StatusBarTest, ARealRightClickListsTheFramesBars) {
  // The panel takes the tool bar's id, whose show/hide command the frame answers.
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, ID_VIEW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  frame->RecalcLayout();
  gui::Pump(50);
  CPoint point = bar.GetPaneRect(0).CenterPoint();
  bar.ClientToScreen(&point);
  gui::RightClickOnScreen(point);
  ASSERT_TRUE(gui::PumpUntil([] { return !g_PopupMenuSite.IsEmpty(); }, 3000)) << "the bars menu is tracked";
  gui::Pump(150);
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  ASSERT_NE(menu, nullptr);
  const int index = menu->FindItemByCommand(ID_VIEW_TOOLBAR, -1);
  ASSERT_GE(index, 0) << "the panel bar is listed";
  EXPECT_TRUE(menu->IsWindowVisible());
  // Chosen through the menu's own selection and execution: the panel hides.
  menu->SelectItem(index, false, true, false, false);
  menu->MarkDone();
  menu->ExecuteItem(*menu->ItemRecordAt(index));
  EXPECT_TRUE(gui::PumpUntil([&] { return !panel.IsWindowVisible(); }, 3000));
  g_PopupMenuSite.DismissAll();
  gui::Pump(50);
  panel.DestroyWindow();
}

TEST_F(StatusBarTest, NoMenuInContextHelpModeOrWithoutBars) {
  CPoint point = bar.GetPaneRect(0).CenterPoint();
  bar.ClientToScreen(&point);
  // The frame has no titled bars: nothing to list.
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(point.x, point.y));
  gui::Pump(50);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, 0xE810, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  frame->m_bHelpMode = TRUE;
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(point.x, point.y));
  gui::Pump(50);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  frame->m_bHelpMode = FALSE;
  panel.DestroyWindow();
}

// A request from the keyboard carries no point (-1, -1): the menu opens at the cursor, not at the
// screen's corner.
TEST_F(StatusBarTest, AKeyboardMenuRequestOpensAtTheCursor) {
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, ID_VIEW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  frame->RecalcLayout();
  CPoint cursor = bar.GetPaneRect(0).CenterPoint();
  bar.ClientToScreen(&cursor);
  ::SetCursorPos(cursor.x, cursor.y);
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(-1, -1));
  ASSERT_TRUE(gui::PumpUntil([] { return !g_PopupMenuSite.IsEmpty(); }, 3000));
  gui::Pump(100);
  CRect shown;
  g_PopupMenuSite.RootMenu()->GetWindowRect(&shown);
  shown.InflateRect(4, 4);
  EXPECT_TRUE(shown.PtInRect(cursor)) << shown.left << "," << shown.top << " cursor " << cursor.x << "," << cursor.y;
  g_PopupMenuSite.DismissAll();
  gui::Pump(50);
  panel.DestroyWindow();
}

TEST_F(StatusBarTest, AMenuTheOwnerRefusesIsDeletedOnceAndAShownOneCarriesTheBar) {
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, ID_VIEW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  frame->RecalcLayout();
  CPoint point = bar.GetPaneRect(0).CenterPoint();
  bar.ClientToScreen(&point);
  frame->offerCountedMenus = true;
  frame->refuseMenus = true;
  CountedMenu::deleted = 0;
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(point.x, point.y));
  gui::Pump(50);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_EQ(CountedMenu::deleted, 1) << "the closed tree took the refused menu; the bar leaves it alone";
  frame->refuseMenus = false;
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(point.x, point.y));
  ASSERT_TRUE(gui::PumpUntil([] { return !g_PopupMenuSite.IsEmpty(); }, 3000));
  ASSERT_EQ(g_PopupMenuSite.RootMenu(), frame->lastMenu);
  EXPECT_EQ(frame->lastMenu->Cookie(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(bar.m_hWnd)));
  EXPECT_EQ(frame->lastMenu->TrackCookie(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(bar.m_hWnd)))
      << "the menu is tracked for the bar that opened it";
  g_PopupMenuSite.DismissAll();
  gui::Pump(50);
  EXPECT_EQ(CountedMenu::deleted, 2);
  frame->offerCountedMenus = false;
  panel.DestroyWindow();
}

// The owner takes the focus before the menu is shown; when that destroys the bar, the menu is
// dropped instead of being shown for a bar that is gone.
TEST_F(StatusBarTest, ABarDestroyedAsTheOwnerTakesTheFocusShowsNoMenu) {
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, ID_VIEW_TOOLBAR, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  frame->RecalcLayout();
  CPoint point = bar.GetPaneRect(0).CenterPoint();
  bar.ClientToScreen(&point);
  ::SetForegroundWindow(frame->m_hWnd);
  bar.SetFocus();
  ASSERT_EQ(::GetFocus(), bar.m_hWnd);
  frame->offerCountedMenus = true;
  frame->destroyOnFocus = &bar;
  CountedMenu::deleted = 0;
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(point.x, point.y));
  gui::Pump(100);
  EXPECT_EQ(bar.m_hWnd, nullptr);
  ASSERT_NE(frame->lastMenu, nullptr);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty()) << "no menu is tracked";
  EXPECT_EQ(CountedMenu::deleted, 1) << "the menu object is deleted";
  frame->offerCountedMenus = false;
  panel.DestroyWindow();
}

TEST_F(StatusBarTest, PaneControlsFollowAResize) {
  CWnd* edit = new CWnd;
  ASSERT_TRUE(edit->Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &bar, 300));
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, edit->m_hWnd, kPaneB, true));
  auto expected = [&] {
    CRect rc = bar.GetPaneRect(2);
    rc.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CXEDGE));
    return rc;
  };
  auto placed = [&] {
    CRect rc;
    edit->GetWindowRect(&rc);
    bar.ScreenToClient(&rc);
    return rc;
  };
  EXPECT_EQ(placed(), expected());
  frame->SetWindowPos(nullptr, 0, 0, 560, 240, SWP_NOMOVE | SWP_NOZORDER);
  frame->RecalcLayout();
  gui::Pump(50);
  EXPECT_EQ(placed(), expected());
  EXPECT_GT(placed().Width(), 300);
  // Removing it with the destroy flag destroys the window; a second removal finds nothing.
  const HWND hwnd = edit->m_hWnd;
  EXPECT_TRUE(bar.RemovePaneControl(kPaneB));
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_FALSE(bar.RemovePaneControl(kPaneB));
  delete edit;
}

TEST_F(StatusBarTest, PaneControlsOfUnknownPanesAreRefusedOrLeftInPlace) {
  CWnd a, b;
  ASSERT_TRUE(a.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(3, 3, 13, 13), &bar, 301));
  ASSERT_TRUE(b.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(3, 3, 13, 13), &bar, 302));
  EXPECT_FALSE(CExtStatusControlBarProbe::AddPaneControl(bar, a.m_hWnd, 0x1234, false)) << "no pane has that id";
  EXPECT_FALSE(bar.RemovePaneControl(0x1234)) << "nothing was kept for it";
  EXPECT_TRUE(a.IsWindowVisible());
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, a.m_hWnd, kPaneA, false));
  EXPECT_FALSE(CExtStatusControlBarProbe::AddPaneControl(bar, b.m_hWnd, kPaneA, false)) << "the pane holds a control";
  // The pane goes away: its control stays where it was, the others still move.
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, b.m_hWnd, kPaneB, false));
  CRect before;
  a.GetWindowRect(&before);
  const UINT ids[] = {ID_SEPARATOR, kPaneB};
  bar.SetIndicators(ids, 2);
  bar.SetPaneInfo(1, kPaneB, SBPS_STRETCH, 60);
  bar.RepositionPaneControls(true);
  CRect after;
  a.GetWindowRect(&after);
  EXPECT_EQ(after, before);
  CRect moved;
  b.GetWindowRect(&moved);
  bar.ScreenToClient(&moved);
  EXPECT_EQ(moved.right, bar.GetPaneRect(1).right - ::GetSystemMetrics(SM_CXEDGE));
  bar.RemoveAllPaneControls();
  for (UINT pane : {kPaneA, kPaneB}) EXPECT_FALSE(bar.RemovePaneControl(pane)) << std::hex << pane;
  EXPECT_TRUE(::IsWindow(a.m_hWnd)) << "controls without the destroy flag survive";
  EXPECT_FALSE(a.IsWindowVisible());
  EXPECT_FALSE(b.IsWindowVisible());
}

// Hears what the holder tells its bridges.
struct ListeningBridge : CExtPmBridge {
  int settingChanges = 0, colorChanges = 0;
  CWnd* notifier = nullptr;
  void RegisterBridge(bool atTail) override { holder.AttachBridge(this, atTail); }
  void UnregisterBridge() override { holder.DetachBridge(this); }
  HWND BridgedWindow() override { return nullptr; }
  CExtPaintManager* BridgedManager() override { return holder.CurrentManager(); }
  void HandleSettingChange(CExtPaintManager*, CWnd* window, UINT, LPCTSTR) override {
    ++settingChanges;
    notifier = window;
  }
  void HandleSysColorChange(CExtPaintManager*, CWnd* window) override {
    ++colorChanges;
    notifier = window;
  }
};

TEST_F(StatusBarTest, TheFramesBroadcastsGoOnFromTheStatusBar) {
  ListeningBridge bridge;
  bridge.RegisterBridge(true);
  bar.SendMessage(WM_SETTINGCHANGE, 0, 0);
  bar.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(bridge.settingChanges, 1);
  EXPECT_EQ(bridge.colorChanges, 1);
  EXPECT_EQ(bridge.notifier, &bar);
  // The colours follow the theme after a change.
  EXPECT_EQ(CExtStatusControlBarProbe::BackColor(bar), holder->LookupColor(1000, nullptr, 0));
  EXPECT_EQ(CExtStatusControlBarProbe::DisabledTextColor(bar), holder->LookupColor(1017, nullptr, 0));
  bridge.UnregisterBridge();
}

TEST_F(StatusBarTest, PrintingDrawsTheFrameAndTheClient) {
  CRect window;
  bar.GetWindowRect(&window);
  Canvas canvas(window.Width(), window.Height(), RGB(255, 0, 255));
  spy->barFrames = spy->paneBorders = 0;
  EXPECT_EQ(bar.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()),
                            PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN),
            1);
  EXPECT_EQ(spy->barFrames, 1);
  EXPECT_EQ(spy->paneBorders, 2);
  EXPECT_NE(canvas.At(window.Width() / 2, window.Height() / 2), RGB(255, 0, 255));
}

// A window that notes the print messages it receives.
class PrintListener : public CWnd {
 public:
  std::vector<UINT> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PRINT || message == WM_PRINTCLIENT) received.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The pane controls are printed with the message the bar itself received, only when the children
// are asked for.
TEST_F(StatusBarTest, PrintingPassesTheSameMessageToThePaneControls) {
  PrintListener control;
  ASSERT_TRUE(control.Create(L"STATIC", L"control", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &bar, 300));
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, control.m_hWnd, kPaneB, false));
  CRect window;
  bar.GetWindowRect(&window);
  Canvas canvas(window.Width(), window.Height(), RGB(255, 0, 255));
  // The first print message the control gets (a control printed whole prints its client area
  // itself after it); 0 for none.
  struct Case {
    UINT message;
    LPARAM flags;
    UINT forwarded;
  } const cases[] = {
      {WM_PRINTCLIENT, PRF_CLIENT | PRF_CHILDREN, WM_PRINTCLIENT},
      {WM_PRINT, PRF_NONCLIENT | PRF_CLIENT | PRF_CHILDREN, WM_PRINT},
      {WM_PRINTCLIENT, PRF_CLIENT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.message << " " << c.flags);
    control.received.clear();
    EXPECT_EQ(bar.SendMessage(c.message, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), c.flags), 1);
    EXPECT_EQ(control.received.empty() ? 0u : control.received.front(), c.forwarded);
  }
  bar.RemoveAllPaneControls();
  control.DestroyWindow();
}

TEST_F(StatusBarTest, CapturedWithAPanelBarAControlAndATip) {
  holder.ReplaceManager(new CExtPaintManagerOffice2003);
  ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
  CExtPanelControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", frame, 0xE810, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
  CWnd content;
  ASSERT_TRUE(content.Create(L"EDIT", L"panel child", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 160, 40),
                             &panel, 1));
  panel.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&panel, AFX_IDW_DOCKBAR_TOP);
  CWnd* edit = new CWnd;
  ASSERT_TRUE(edit->Create(L"EDIT", L"control", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &bar, 300));
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, edit->m_hWnd, kPaneB, true));
  CExtStatusControlBarProbe::SetPaneTipText(bar, kPaneA, L"Pane tip");
  frame->RecalcLayout();
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ASSERT_TRUE(HoverPaneUntilTip(1));
  gui::Pump(300);
  CRect area;
  frame->GetWindowRect(&area);
  area.InflateRect(0, 0, 0, 40);  // the tip may stand below the bar
  const gui::Image image = gui::CaptureScreenRect(area);
  gui::SaveCapture(image, L"status_bar_frame_office2003");
  auto screenPixel = [&](CPoint at) {
    return ctltest::ColorText(ctltest::PixelOf(image, at.x - area.left, at.y - area.top));
  };
  CExtPaintManager* pm = holder.CurrentManager();
  // The tip stands below its pane and shows its text in the tip text colour.
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  CRect tipRect, paneOnScreen = bar.GetPaneRect(1);
  tip->GetWindowRect(&tipRect);
  bar.ClientToScreen(&paneOnScreen);
  EXPECT_EQ(tip->GetText(), CString(L"Pane tip"));
  EXPECT_GE(tipRect.top, paneOnScreen.bottom);
  EXPECT_EQ(pm->LookupMenuTipTextColor(tip, 0), kColorNone) << "the theme leaves the tip its system text colour";
  // Inside its frame: the corners outside a rounded tip show the screen behind it.
  CRect tipInside = tipRect - area.TopLeft();
  tipInside.DeflateRect(3, 3);
  EXPECT_GT(ctltest::CountPixels(image, tipInside, ::GetSysColor(COLOR_INFOTEXT)), 0);
  // The bars leave their children alone: both edits keep their window colour beside their texts.
  for (CWnd* child : {&content, edit}) {
    CRect rc;
    child->GetWindowRect(&rc);
    EXPECT_EQ(screenPixel(CPoint(rc.right - 4, rc.bottom - 4)), ctltest::ColorText(::GetSysColor(COLOR_WINDOW)));
  }
  tip->Hide();
  bar.RemoveAllPaneControls();
  delete edit;
  panel.DestroyWindow();
}

TEST_F(StatusBarTest, CapturedInOffice2003) {
  holder.ReplaceManager(new CExtPaintManagerOffice2003);
  CExtStatusControlBarProbe::SetPaneTipText(bar, kPaneA, L"tip");
  CWnd* edit = new CWnd;
  ASSERT_TRUE(edit->Create(L"EDIT", L"control", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 10, 10), &bar, 300));
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, edit->m_hWnd, kPaneB, true));
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::Pump(100);
  const gui::Image image = gui::CaptureWindow(bar.m_hWnd);
  gui::SaveCapture(image, L"status_bar_office2003");
  // The panes' texts in the bar's text colour, each inside its pane less 2 px at both sides (the
  // third pane's text lies under its control).
  CExtPaintManager* pm = holder.CurrentManager();
  const COLORREF text = pm->LookupColor(COLOR_BTNTEXT, nullptr, 0);
  const auto canvas = Draw();
  std::vector<CRect> textAreas;
  for (int i = 0; i < 3; ++i) {
    CRect r = bar.GetPaneRect(i);
    r.DeflateRect(2, 0);
    textAreas.push_back(r);
    if (i < 2) {
      EXPECT_GT(CountIn(*canvas, r, text), 0) << "text of pane " << i;
    }
  }
  const CRect client = Client();
  int stray = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      bool inText = false;
      for (const CRect& r : textAreas) inText |= r.PtInRect(CPoint(x, y)) != FALSE;
      stray += !inText && canvas->At(x, y) == text;
    }
  EXPECT_EQ(stray, 0) << "text colour outside the panes' text areas";
  delete edit;
}

}  // namespace
