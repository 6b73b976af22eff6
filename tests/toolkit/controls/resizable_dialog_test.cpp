// The resizable dialog without input: anchors, the minimum size, nested tab stops, button
// mnemonics, the size gripper, the size-move flag, the shared brush and the placement saved with
// the dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "canvas.h"
#include "ole_test_control.h"
#include "resizable_support.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/ext_ws_probe.h"
#include "toolkit/controls/window_anchors_probe.h"
#include "toolkit/foundation/res_dlg_probe.h"
#include "toolkit/paint/pm_control_parts.h"
#include "toolkit/paint/pm_themes.h"

CWinApp g_resizableTestApp(L"ResizableTest");

namespace {

using restest::MakeChild;
using restest::RectIn;
using restest::TestDialog;

std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class ResizableDialog : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
    ctltest::DialogTemplate t(L"Anchors", 100, 60);
    restest::SetTemplateStyle(t, restest::kResizableStyle);
    ASSERT_TRUE(restest::Open(m_dialog, t));
  }
  void TearDown() override {
    if (m_dialog.GetSafeHwnd() != nullptr) m_dialog.DestroyWindow();
  }
  TestDialog m_dialog;
};

TEST_F(ResizableDialog, AddAnchorRefusesWhatItCannotAnchor) {
  HWND child = MakeChild(m_dialog, RECT{10, 10, 50, 30});
  HWND stranger = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  TestDialog windowless;
  const struct {
    const char* name;
    CExtWA<CExtWS<CExtADLG<CExtResDlg>, 301>>* dialog;
    HWND child;
    int l, t, r, b;
    bool accepted;
  } cases[] = {
      {"left and top both -1", &m_dialog, child, -1, -1, 100, 100, false},
      {"not a descendant", &m_dialog, stranger, 0, 0, 100, 100, false},
      {"null child", &m_dialog, nullptr, 0, 0, 100, 100, false},
      {"dialog without a window", &windowless, child, 0, 0, 100, 100, false},
      {"left -1 alone", &m_dialog, child, -1, 0, 100, 100, true},
      {"a descendant", &m_dialog, child, 0, 0, 100, 100, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.dialog->AddAnchor(c.child, c.l, c.t, c.r, c.b), c.accepted);
  }
  EXPECT_EQ(CExtWAProbe::Anchors(m_dialog).GetCount(), 1);
  // A second anchor of the same child replaces the first: with right and bottom -1 taking left
  // and top, the child now moves at its size instead of growing with the client area.
  EXPECT_TRUE(m_dialog.AddAnchor(child, 100, 100, -1, -1));
  EXPECT_EQ(CExtWAProbe::Anchors(m_dialog).GetCount(), 1);
  const CSize client = restest::ClientSize(m_dialog);
  const RECT before = RectIn(m_dialog, child);
  restest::SetClientSize(m_dialog, client.cx + 30, client.cy + 20);
  EXPECT_EQ(Text(RectIn(m_dialog, child)),
            Text(RECT{before.left + 30, before.top + 20, before.right + 30, before.bottom + 20}));
  ::DestroyWindow(stranger);
}

TEST_F(ResizableDialog, AnchoredChildrenFollowTheClientSize) {
  restest::SetClientSize(m_dialog, 300, 200);
  const RECT start{20, 30, 120, 60};
  const struct {
    const char* name;
    int l, t, r, b;
    RECT expected;  // after the client grows by 100 x 60
  } cases[] = {
      {"(0, 0, 100, 0) widens", 0, 0, 100, 0, RECT{20, 30, 220, 60}},
      {"(100, 100) moves at a fixed size", 100, 100, -1, -1, RECT{120, 90, 220, 120}},
      {"(50, 0, 50, 0) stays centred", 50, 0, 50, 0, RECT{70, 30, 170, 60}},
      {"(0, 0, 100, 100) grows both ways", 0, 0, 100, 100, RECT{20, 30, 220, 120}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restest::SetClientSize(m_dialog, 300, 200);
    HWND child = MakeChild(m_dialog, start);
    ASSERT_TRUE(m_dialog.AddAnchor(child, c.l, c.t, c.r, c.b));
    restest::SetClientSize(m_dialog, 400, 260);
    EXPECT_EQ(Text(RectIn(m_dialog, child)), Text(c.expected));
    ::DestroyWindow(child);
  }
}

// An OLE control hosted in the dialog is told its new place after the layout: its extent in
// HIMETRIC, its rectangle with the client area as clip, and its site's position change; every
// interface it handed out is released again. A dialog not marked as a control container does
// not ask.
TEST_F(ResizableDialog, HostedOleControlsAreToldTheirNewExtent) {
  restest::SetClientSize(m_dialog, 300, 200);
  oletest::HostWnd host;
  ASSERT_TRUE(host.Make(m_dialog, RECT{20, 30, 120, 60}, 40));
  oletest::Site site;
  host.control.SetClientSite(&site);
  ASSERT_TRUE(m_dialog.AddAnchor(host.m_hWnd, 0, 0, 100, 100));
  restest::SetClientSize(m_dialog, 350, 230);
  EXPECT_TRUE(host.control.extents.empty()) << "not a control container";

  m_dialog.m_nFlags |= CWnd::WF_OLECTLCONTAINER;
  restest::SetClientSize(m_dialog, 400, 260);
  const RECT expected{20, 30, 220, 120};
  ASSERT_EQ(Text(RectIn(m_dialog, host.m_hWnd)), Text(expected));
  ASSERT_EQ(host.control.extents.size(), 1u);
  CClientDC dc(&host);
  const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
  EXPECT_EQ(host.control.aspects[0], static_cast<DWORD>(DVASPECT_CONTENT));
  EXPECT_EQ(host.control.extents[0].cx, ::MulDiv(200, 2540, dpiX));
  EXPECT_EQ(host.control.extents[0].cy, ::MulDiv(90, 2540, dpiY));
  ASSERT_EQ(host.control.objectRects.size(), 1u);
  EXPECT_EQ(Text(host.control.objectRects[0]), Text(expected));
  EXPECT_EQ(Text(host.control.clips[0]), Text(RECT{0, 0, 400, 260}));
  ASSERT_EQ(site.positions.size(), 1u);
  EXPECT_EQ(Text(site.positions[0]), Text(expected));
  EXPECT_EQ(host.control.refs, 0);
  EXPECT_EQ(site.refs, 0);
  host.DestroyWindow();
}

TEST_F(ResizableDialog, ArrangingAtTheAnchoringSizeMovesNothing) {
  for (int width : {333, 301, 299, 250}) {
    for (int percent : {33, 50, 67}) {
      SCOPED_TRACE("width " + std::to_string(width) + ", " + std::to_string(percent) + " %");
      restest::SetClientSize(m_dialog, width, width - 50);
      HWND child = MakeChild(m_dialog, RECT{21, 17, 77, 49});
      ASSERT_TRUE(m_dialog.AddAnchor(child, percent, percent, percent, percent));
      m_dialog.ArrangeLayout(-1, -1);
      EXPECT_EQ(Text(RectIn(m_dialog, child)), "21,17,77,49");
      m_dialog.ArrangeLayout(width, width - 50);
      EXPECT_EQ(Text(RectIn(m_dialog, child)), "21,17,77,49");
      ::DestroyWindow(child);
    }
  }
}

// A child that records the smallest size it was asked to take.
class SizeRecorder : public CWnd {
 public:
  int m_minCx = INT_MAX, m_minCy = INT_MAX;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_WINDOWPOSCHANGING) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      if ((pos->flags & SWP_NOSIZE) == 0) {
        m_minCx = std::min(m_minCx, pos->cx);
        m_minCy = std::min(m_minCy, pos->cy);
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ResizableDialog, ASmallerClientAreaGivesNoNegativeSize) {
  restest::SetClientSize(m_dialog, 300, 200);
  SizeRecorder child;
  ASSERT_TRUE(child.SubclassWindow(MakeChild(m_dialog, RECT{10, 10, 290, 190})));
  ASSERT_TRUE(m_dialog.AddAnchor(child, 0, 0, 100, 100));
  // Smaller by less than the child: it shrinks by as much as the client area.
  m_dialog.ArrangeLayout(200, 150);
  EXPECT_EQ(Text(RectIn(m_dialog, child)), "10,10,190,140");
  // Smaller by more than the child: no extent, the position kept.
  m_dialog.ArrangeLayout(5, 5);
  EXPECT_EQ(Text(RectIn(m_dialog, child)), "10,10,10,10");
  EXPECT_EQ(child.m_minCx, 0);
  EXPECT_EQ(child.m_minCy, 0);
  // What goes to the system: the system may clamp a negative size itself, so the arithmetic is
  // checked on its own.
  using Anchor = CExtResizableDialog::RDI_t;
  const struct {
    Anchor anchor;
    int width, height;
    RECT expected;
  } cases[] = {
      {{0, 0, 10, 10, 100, 100, -10, -10}, 300, 200, RECT{10, 10, 290, 190}},
      {{0, 0, 10, 10, 100, 100, -10, -10}, 5, 5, RECT{10, 10, 10, 10}},
      {{100, 100, -40, -30, 100, 100, -10, -10}, 20, 10, RECT{-20, -20, 10, 0}},
      {{0, 0, 10, 50, 0, 100, 100, -60}, 300, 40, RECT{10, 50, 100, 50}},
      {{50, 0, -20, 5, 50, 0, 20, 25}, 0, 0, RECT{-20, 5, 20, 25}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(extwa::ArrangedRect(c.anchor, c.width, c.height)), Text(c.expected));
  m_dialog.ArrangeLayout(300, 200);
  EXPECT_EQ(Text(RectIn(m_dialog, child)), "10,10,290,190");
  child.DestroyWindow();
}

TEST_F(ResizableDialog, AnchorsOfDestroyedChildrenAreDropped) {
  HWND kept = MakeChild(m_dialog, RECT{10, 10, 40, 30});
  HWND gone = MakeChild(m_dialog, RECT{50, 10, 80, 30});
  ASSERT_TRUE(m_dialog.AddAnchor(kept, 100, 0, -1, -1));
  ASSERT_TRUE(m_dialog.AddAnchor(gone, 100, 0, -1, -1));
  ::DestroyWindow(gone);
  const CSize client = restest::ClientSize(m_dialog);
  restest::SetClientSize(m_dialog, client.cx + 20, client.cy);
  EXPECT_EQ(CExtWAProbe::Anchors(m_dialog).GetCount(), 1);
  EXPECT_NE(CExtWAProbe::Anchors(m_dialog).PLookup(kept), nullptr);
  EXPECT_EQ(RectIn(m_dialog, kept).left, 30);
}

TEST_F(ResizableDialog, TheWindowSizeAtTheFirstSizeIsTheMinimum) {
  CRect window;
  m_dialog.GetWindowRect(&window);
  auto minimum = [&] {
    MINMAXINFO info{};
    m_dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return CSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
  };
  EXPECT_EQ(minimum(), window.Size());
  // Sizing below it stops there; minimising and restoring keeps it.
  m_dialog.SetWindowPos(nullptr, 0, 0, window.Width() / 2, window.Height() / 2, SWP_NOMOVE | SWP_NOZORDER);
  CRect now;
  m_dialog.GetWindowRect(&now);
  EXPECT_EQ(now.Size(), window.Size());
  m_dialog.ShowWindow(SW_MINIMIZE);
  m_dialog.ShowWindow(SW_RESTORE);
  EXPECT_EQ(minimum(), window.Size());
  m_dialog.ShowWindow(SW_HIDE);
}

TEST_F(ResizableDialog, AnotherWindowsMoveLoopLeavesTheSizeMoveFlagAlone) {
  m_dialog.ShowWindow(SW_SHOW);
  HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ::SendMessageW(other, WM_ENTERSIZEMOVE, 0, 0);
  EXPECT_FALSE(m_dialog.InSizeMoveLoop());
  // Focus memory still works.
  HWND edit = MakeChild(m_dialog, RECT{10, 10, 100, 30}, L"EDIT", WS_TABSTOP);
  ::SetFocus(edit);
  ::SetFocus(other);
  EXPECT_EQ(m_dialog.RememberedFocus(), edit);
  ::SendMessageW(other, WM_EXITSIZEMOVE, 0, 0);
  // The dialog's own loop sets and clears it.
  m_dialog.SendMessage(WM_ENTERSIZEMOVE);
  EXPECT_TRUE(m_dialog.InSizeMoveLoop());
  m_dialog.SendMessage(WM_EXITSIZEMOVE);
  EXPECT_FALSE(m_dialog.InSizeMoveLoop());
  ::DestroyWindow(other);
}

TEST_F(ResizableDialog, TheFocusReturnsToTheLastControl) {
  m_dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(m_dialog);
  HWND first = MakeChild(m_dialog, RECT{10, 10, 100, 30}, L"EDIT", WS_TABSTOP);
  HWND second = MakeChild(m_dialog, RECT{10, 40, 100, 60}, L"EDIT", WS_TABSTOP);
  ::SetFocus(second);
  ::SetFocus(m_dialog);
  EXPECT_EQ(::GetFocus(), second);
  ::SetFocus(first);
  ::SetFocus(m_dialog);
  EXPECT_EQ(::GetFocus(), first);
}

// A button's mnemonic read with the thread's keyboard state as it is: with Alt held the button
// takes the focus even from an edit that wants letters; without Alt the edit keeps the letter.
TEST_F(ResizableDialog, AMnemonicWithAltHeldFocusesItsButton) {
  m_dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(m_dialog);
  HWND edit = MakeChild(m_dialog, RECT{10, 10, 100, 30}, L"EDIT", WS_TABSTOP);
  CExtButton button;
  ASSERT_TRUE(button.SubclassWindow(MakeChild(m_dialog, RECT{10, 40, 100, 60}, L"BUTTON", WS_TABSTOP)));
  button.SetWindowText(L"&Push");
  BYTE saved[256] = {};
  ASSERT_TRUE(::GetKeyboardState(saved));
  const struct {
    const char* name;
    bool alt;
    UINT message;
  } cases[] = {
      {"Alt held: the button", true, WM_SYSKEYDOWN},
      {"no Alt: the edit keeps it", false, WM_KEYDOWN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    BYTE keys[256] = {};
    keys[VK_MENU] = keys[VK_LMENU] = k.alt ? 0x80 : 0;
    keys['P'] = 0x80;
    ASSERT_TRUE(::SetKeyboardState(keys));
    ::SetFocus(edit);
    ASSERT_EQ(::GetFocus(), edit);
    MSG msg{edit, k.message, 'P', k.alt ? 0x20190001 : 0x00190001, 0, {}};
    const BOOL taken = m_dialog.PreTranslateMessage(&msg);
    EXPECT_EQ(::GetFocus(), k.alt ? button.m_hWnd : edit);
    if (k.alt) { EXPECT_TRUE(taken); }
    // The characters a translation may have posted are not this test's.
    MSG posted;
    while (::PeekMessageW(&posted, nullptr, WM_CHAR, WM_SYSDEADCHAR, PM_REMOVE)) {
    }
  }
  ::SetKeyboardState(saved);
  button.DestroyWindow();
}

// Outer: A, nested dialog [C, D], E, and a disabled F; the nested dialog is a control container.
class TabStops : public ResizableDialog {
 protected:
  void SetUp() override {
    ResizableDialog::SetUp();
    restest::SetClientSize(m_dialog, 300, 200);
    a = MakeChild(m_dialog, RECT{10, 10, 80, 30}, L"BUTTON", WS_TABSTOP);
    ctltest::DialogTemplate t(L"", 80, 40);
    restest::SetTemplateStyle(t, restest::kNestedStyle);
    ASSERT_TRUE(restest::Open(m_nested, t, &m_dialog));
    m_nested.SetWindowPos(nullptr, 10, 40, 200, 60, SWP_NOZORDER | SWP_NOACTIVATE);
    c = MakeChild(m_nested, RECT{5, 5, 60, 25}, L"BUTTON", WS_TABSTOP);
    d = MakeChild(m_nested, RECT{70, 5, 130, 25}, L"EDIT", WS_TABSTOP);
    e = MakeChild(m_dialog, RECT{10, 110, 80, 130}, L"BUTTON", WS_TABSTOP);
    f = MakeChild(m_dialog, RECT{90, 110, 160, 130}, L"BUTTON", WS_TABSTOP | WS_DISABLED);
  }
  TestDialog m_nested;
  HWND a = nullptr, c = nullptr, d = nullptr, e = nullptr, f = nullptr;
};

TEST_F(TabStops, FindNextTabStopCrossesNestedDialogsAndWraps) {
  HWND root = m_dialog;
  const struct {
    const char* name;
    HWND from;
    bool backward;
    HWND expected;
  } cases[] = {
      {"into the nested dialog", a, false, c},
      {"within it", c, false, d},
      {"out of it", d, false, e},
      {"wraps past a disabled stop", e, false, a},
      {"back into it from after", e, true, d},
      {"back out of it", c, true, a},
      {"wraps backwards", a, true, e},
      {"no start: the first", nullptr, false, a},
      {"no start backwards: the last", nullptr, true, e},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(CExtResizableDialog::FindNextTabStop(root, root, k.from, k.backward), k.expected);
  }
  // From a window outside the root (another top-level window and its child, or the root itself)
  // the search climbs out and wraps to the root's first or last tab stop.
  HWND stranger = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND strangersChild = MakeChild(stranger, RECT{0, 0, 5, 5}, L"BUTTON", WS_TABSTOP);
  const struct {
    const char* name;
    HWND from;
    bool backward;
    HWND expected;
  } outside[] = {
      {"another window: the first", stranger, false, a},
      {"another window backwards: the last", stranger, true, e},
      {"a child of another window", strangersChild, false, a},
      {"the root itself", root, false, a},
      {"the root itself backwards", root, true, e},
  };
  for (const auto& k : outside) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(CExtResizableDialog::FindNextTabStop(root, root, k.from, k.backward), k.expected);
  }
  ::DestroyWindow(stranger);
}

// A control that wants the Tab key for itself.
class TabWanter : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETDLGCODE) return DLGC_WANTTAB;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(TabStops, TabMovesTheFocusUnlessTheControlWantsIt) {
  m_dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(m_dialog);
  auto tab = [&](HWND from) {
    ::SetFocus(from);
    MSG msg{from, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    return m_dialog.PreTranslateMessage(&msg);
  };
  EXPECT_TRUE(tab(a));
  EXPECT_EQ(::GetFocus(), c);
  EXPECT_TRUE(tab(d));
  EXPECT_EQ(::GetFocus(), e);
  // Key-ups of Tab are consumed too.
  MSG up{e, WM_KEYUP, VK_TAB, 0, 0, {}};
  EXPECT_TRUE(m_dialog.PreTranslateMessage(&up));

  TabWanter wanter;
  ASSERT_TRUE(wanter.SubclassWindow(MakeChild(m_dialog, RECT{10, 140, 80, 160}, L"STATIC", WS_TABSTOP)));
  EXPECT_FALSE(tab(wanter.m_hWnd));
  EXPECT_EQ(::GetFocus(), wanter.m_hWnd);
  wanter.DestroyWindow();
}

TEST_F(TabStops, EnterAndEscapeDoNotEndAChildDialog) {
  m_dialog.ShowWindow(SW_SHOW);
  m_nested.SendMessage(WM_COMMAND, IDOK);
  m_nested.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_TRUE(m_nested.IsWindowVisible());
  // The top-level one ends (a modeless dialog hides).
  m_dialog.SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_FALSE(m_dialog.IsWindowVisible());
}

TEST_F(ResizableDialog, TheGripperSitsInTheCornerAndAnswersTheSizingCorner) {
  CExtWSGripper& gripper = CExtWSProbe::Gripper(m_dialog);
  ASSERT_TRUE(::IsWindow(gripper.m_hWnd));
  EXPECT_NE(m_dialog.m_nWsFlags & extws::kGripperVisible, 0);
  EXPECT_EQ(gripper.GetDlgCtrlID(), 32766);
  EXPECT_EQ(gui::ClassName(gripper.m_hWnd), L"VuroRIZ-SizeGripper");
  const CSize client = restest::ClientSize(m_dialog);
  EXPECT_EQ(Text(RectIn(m_dialog, gripper)),
            Text(RECT{client.cx - 16, client.cy - 16, client.cx, client.cy}));
  // It follows the client area's corner.
  restest::SetClientSize(m_dialog, client.cx + 37, client.cy + 11);
  EXPECT_EQ(Text(RectIn(m_dialog, gripper)),
            Text(RECT{client.cx + 21, client.cy - 5, client.cx + 37, client.cy + 11}));

  EXPECT_EQ(gripper.SendMessage(WM_NCHITTEST), HTBOTTOMRIGHT);
  // Right-to-left: the gripper is placed again at the next position change.
  m_dialog.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  m_dialog.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(gripper.SendMessage(WM_NCHITTEST), HTBOTTOMLEFT);
  // Maximised: nothing to size, on either side.
  m_dialog.ShowWindow(SW_MAXIMIZE);
  EXPECT_EQ(gripper.SendMessage(WM_NCHITTEST), HTNOWHERE);
  m_dialog.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  EXPECT_EQ(gripper.SendMessage(WM_NCHITTEST), HTNOWHERE);
  m_dialog.ShowWindow(SW_HIDE);

  EXPECT_FALSE(m_dialog.ShowSizeGripper(false));
  EXPECT_FALSE(gripper.IsWindowVisible());
  EXPECT_FALSE(m_dialog.ShowSizeGripper(false));
}

TEST(ResizableDialogGripper, ADialogWithoutSizingFrameHidesIt) {
  ctltest::DialogTemplate t(L"Fixed", 100, 60);
  TestDialog dialog;
  ASSERT_TRUE(restest::Open(dialog, t));
  dialog.ShowWindow(SW_SHOW);
  ASSERT_TRUE(::IsWindow(CExtWSProbe::Gripper(dialog).m_hWnd));
  EXPECT_EQ(dialog.m_nWsFlags & extws::kGripperVisible, 0);
  EXPECT_FALSE(CExtWSProbe::Gripper(dialog).IsWindowVisible());
  dialog.DestroyWindow();
}

// A dialog that takes over the layer's gripper layout and system menu, counting the calls.
class OverridingDialog : public TestDialog {
 public:
  int m_gripperLayouts = 0;
  int m_menuRequests = 0;
  bool m_selectFirst = false;
  void CreateSizeGripper() override {
    ++m_gripperLayouts;
    TestDialog::CreateSizeGripper();
  }
  bool TrackSystemMenu(const POINT*, bool selectFirst) override {
    ++m_menuRequests;
    m_selectFirst = selectFirst;
    return false;
  }
};

TEST(ResizableDialogOverrides, TheLayerCallsAnOverridingGripperLayoutAndSystemMenu) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
  ctltest::DialogTemplate t(L"Overrides", 100, 60);
  restest::SetTemplateStyle(t, restest::kResizableStyle);
  OverridingDialog dialog;
  ASSERT_TRUE(restest::Open(dialog, t));
  dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(dialog);
  ASSERT_EQ(::GetActiveWindow(), dialog.m_hWnd);

  // A change of layout direction lays the gripper out again through the override.
  const int layouts = dialog.m_gripperLayouts;
  dialog.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  dialog.SetWindowPos(nullptr, 7, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(dialog.m_gripperLayouts, layouts + 1);
  dialog.ModifyStyleEx(WS_EX_LAYOUTRTL, 0);

  // Alt+Space asks the override for the menu, with its first item selected.
  MSG key{dialog.m_hWnd, WM_SYSKEYDOWN, VK_SPACE, static_cast<LPARAM>(KF_ALTDOWN) << 16, 0, {}};
  EXPECT_TRUE(dialog.PreTranslateMessage(&key));
  EXPECT_EQ(dialog.m_menuRequests, 1);
  EXPECT_TRUE(dialog.m_selectFirst);
  dialog.DestroyWindow();
}

TEST_F(ResizableDialog, TheSharedBrushIsRemadeOncePerColourChange) {
  HDC screen = ::GetDC(nullptr);
  auto answer = [&] {
    return reinterpret_cast<HBRUSH>(m_dialog.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(screen), 0));
  };
  auto colourOf = [](HBRUSH brush) {
    LOGBRUSH info{};
    return ::GetObjectW(brush, sizeof info, &info) == sizeof info ? info.lbColor : CLR_INVALID;
  };
  const struct {
    const char* name;
    COLORREF face;
  } faces[] = {{"first face", RGB(10, 20, 30)}, {"second face", RGB(200, 100, 50)}};
  HBRUSH previous = nullptr;
  for (const auto& f : faces) {
    SCOPED_TRACE(f.name);
    g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = f.face;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_EQ(g_PaintManagerHolder->LookupColor(1000, &m_dialog, 0), f.face);
    const HBRUSH made = answer();
    EXPECT_EQ(colourOf(made), f.face);
    // The same colour again answers the same brush: it is not remade.
    EXPECT_EQ(answer(), made);
    EXPECT_EQ(answer(), made);
    // The brush of the former colour went when the colour changed.
    if (previous != nullptr) {
      EXPECT_NE(made, previous);
      EXPECT_EQ(::GetObjectType(previous), 0u);
    }
    previous = made;
  }
  ::ReleaseDC(nullptr, screen);
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE].reset();
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
}

// A dialog with a painting handler of its own: a square of its own colour on the background.
class PaintingDialog : public TestDialog {
 public:
  static constexpr RECT kSquare{20, 20, 40, 40};
  static constexpr COLORREF kSquareColor = RGB(0, 0, 250);
  int m_paints = 0;
  afx_msg void OnPaint() {
    ++m_paints;
    CPaintDC dc(this);
    dc.FillSolidRect(&kSquare, kSquareColor);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingDialog, TestDialog)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(ResizableDialogPaint, AnOwnPaintHandlerRunsAfterTheBackground) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
  ctltest::DialogTemplate t(L"Own painting", 100, 60);
  restest::SetTemplateStyle(t, restest::kResizableStyle);
  PaintingDialog dialog;
  dialog.m_clrBackground = RGB(250, 0, 0);
  ASSERT_TRUE(restest::Open(dialog, t));
  // Only the class's own map counts: the handler of a base's map is not found.
  EXPECT_NE(dialog.FindOwnMessageMapEntry(WM_PAINT, 0, 0), nullptr);
  EXPECT_EQ(dialog.FindOwnMessageMapEntry(WM_ACTIVATE, 0, 0), nullptr);
  dialog.SetWindowPos(nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_GE(dialog.m_paints, 1);
  const gui::Image image = ctltest::Capture(dialog);
  CRect window, client;
  dialog.GetWindowRect(&window);
  dialog.GetClientRect(&client);
  dialog.ClientToScreen(&client);
  const int dx = client.left - window.left, dy = client.top - window.top;
  EXPECT_EQ(ctltest::PixelOf(image, dx + 5, dy + 5), RGB(250, 0, 0));
  // The handler draws into the area the background was painted in, not into an emptied one.
  EXPECT_EQ(ctltest::PixelOf(image, dx + 30, dy + 30), PaintingDialog::kSquareColor);
  // The handler's paint DC took the region handed back to it: no further paint is pending.
  EXPECT_FALSE(::GetUpdateRect(dialog.m_hWnd, nullptr, FALSE));
  dialog.DestroyWindow();
}

TEST_F(TabStops, TheSystemMenuOpensOnTheIconsReleaseAndNeverForAChild) {
  m_dialog.ShowWindow(SW_SHOW);
  ::SetForegroundWindow(m_dialog);
  m_dialog.SendMessage(WM_NCRBUTTONDOWN, HTSYSMENU);
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
  m_dialog.SendMessage(WM_NCRBUTTONUP, HTSYSMENU);
  EXPECT_TRUE(CExtPopupMenuWnd::AnyMenuTracked());
  EXPECT_NE(m_dialog.m_nWsFlags & extws::kSystemMenuShown, 0);
  CExtPopupMenuWnd::DismissTrackedMenus();
  // The timer clears the flag once no menu is tracked.
  gui::PumpUntil([&] { return (m_dialog.m_nWsFlags & extws::kSystemMenuShown) == 0; }, 1000);
  EXPECT_EQ(m_dialog.m_nWsFlags & extws::kSystemMenuShown, 0);

  EXPECT_FALSE(m_nested.TrackSystemMenu(nullptr, false));
  m_nested.SendMessage(WM_NCRBUTTONUP, HTSYSMENU);
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
}

TEST_F(ResizableDialog, ItsOwnColourIsTheBackgroundItsControlsFrameOn) {
  CEdit edit;
  ASSERT_TRUE(edit.SubclassWindow(MakeChild(m_dialog, RECT{5, 5, 80, 25}, L"EDIT", WS_BORDER)));
  // Without a colour of its own, the dialog face the framework's dialogs have.
  EXPECT_EQ(extpaint::controls::KnownParentBackground(&edit), CExtPaintManager::SysColor(COLOR_BTNFACE));
  m_dialog.m_clrBackground = RGB(10, 20, 30);
  EXPECT_EQ(extpaint::controls::KnownParentBackground(&edit), RGB(10, 20, 30));
  edit.DestroyWindow();
}

// A control bar that counts its command-UI updates.
class CountingBar : public CExtControlBar {
 public:
  int m_updates = 0;
  void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override {
    ++m_updates;
    CExtControlBar::OnUpdateCmdUI(target, disableIfNoHandler);
  }
};

TEST_F(ResizableDialog, ChildBarsUpdateTheirCommandsAtIdleMessages) {
  CountingBar bar;
  ASSERT_TRUE(bar.Create(L"Bar", &m_dialog, 0xE900, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  const int before = bar.m_updates;
  // Outside a message loop the thread's current message is an idle one.
  m_dialog.SendMessage(WM_NULL);
  EXPECT_GT(bar.m_updates, before);
  bar.DestroyWindow();
}

class ResizablePlacement : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    m_ini = std::wstring(folder) + L"resizable_test_" + std::to_wstring(::GetCurrentProcessId()) + L".ini";
    ::DeleteFileW(m_ini.c_str());
    std::free(const_cast<LPWSTR>(g_resizableTestApp.m_pszProfileName));
    g_resizableTestApp.m_pszProfileName = _wcsdup(m_ini.c_str());
  }
  void TearDown() override { ::DeleteFileW(m_ini.c_str()); }
  std::wstring Stored() {
    wchar_t text[256] = {};
    ::GetPrivateProfileStringW(L"Dialogs", L"Resizable", L"", text, 256, m_ini.c_str());
    return text;
  }
  std::wstring m_ini;
};

TEST_F(ResizablePlacement, SavedOnDestroyAndRestoredHidden) {
  ctltest::DialogTemplate t(L"Placed", 100, 60);
  restest::SetTemplateStyle(t, restest::kResizableStyle);
  {
    TestDialog dialog;
    // Before the window exists only the names are kept.
    EXPECT_FALSE(dialog.EnablePlacementPersistence(L"Dialogs", L"Resizable", false));
    ASSERT_TRUE(restest::Open(dialog, t));
    dialog.SetWindowPos(nullptr, 40, 50, 360, 280, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    dialog.DestroyWindow();
  }
  EXPECT_EQ(Stored(), L"40,50,400,330,1,0");
  {
    TestDialog dialog;
    ASSERT_TRUE(restest::Open(dialog, t));
    EXPECT_TRUE(dialog.EnablePlacementPersistence(L"Dialogs", L"Resizable", true));
    EXPECT_FALSE(dialog.IsWindowVisible());
    CRect rc;
    dialog.GetWindowRect(&rc);
    EXPECT_EQ(Text(rc), "40,50,400,330");
    // Disarmed, it saves nothing on destroy.
    dialog.SetWindowPos(nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dialog.DisablePlacementPersistence();
    dialog.DestroyWindow();
  }
  EXPECT_EQ(Stored(), L"40,50,400,330,1,0");
}

TEST(ResizableDialogClass, ReportsItsOwnRuntimeClass) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CExtResizableDialog)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CExtResDlg)));
  // It names its kind; the plain dialog base names none.
  const CExtResDlg& asBase = *static_cast<CExtResizableDialog*>(made.get());
  EXPECT_STREQ(asBase.GetDialogClassName(), L"Dialog");
  EXPECT_EQ(CExtResDlg().GetDialogClassName(), nullptr);
}

}  // namespace
