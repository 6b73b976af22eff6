// The scroll bar under real mouse input on a shown window: arrow auto-repeat stopping at the
// end, page steps pausing where the thumb reaches the cursor, thumb drags clamping, double
// clicks, hover, part tips while hovering and tracking, and hook-capture mode in a popup.
#include <gtest/gtest.h>

#include <vector>

#include "gui_harness.h"
#include "live_mouse.h"
#include "scroll_bar_support.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/scroll_bar_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using Data = CExtPaintManager::PAINTSCROLLBARDATA;
using Bar = CExtScrollBar;

using livemouse::Down;
using livemouse::InputStep;
using livemouse::MoveTo;
using livemouse::Play;
using livemouse::Probe;
using livemouse::SendMouse;
using livemouse::Until;
using livemouse::Up;
using livemouse::Wait;

class LiveScrollBar : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(200, 300, true, true));
    ::SetForegroundWindow(parent.m_hWnd);
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{100, 20, 117, 260}));
    gui::Pump(100);
  }
  void TearDown() override {
    if (bar.m_hWnd) bar.DestroyWindow();
    parent.DestroyWindow();
    SendMouse(0, POINT{5, 5});
    gui::Pump(50);
  }
  // A part's centre (or a given offset inside it) in screen coordinates.
  POINT ScreenOf(int part, int dy = 0) {
    const Data data(&bar, false, -1, 0);
    const RECT r = data.GetPartRect(part);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + dy};
    bar.ClientToScreen(&p);
    return p;
  }
  RECT ThumbAt(int pos) {
    const SCROLLINFO keep = sbtest::GetInfo(bar.m_hWnd);
    sbtest::SetInfo(bar.m_hWnd, keep.nMin, keep.nMax, keep.nPage, pos);
    const Data data(&bar, false, -1, 0);
    sbtest::SetInfo(bar.m_hWnd, keep.nMin, keep.nMax, keep.nPage, keep.nPos);
    return data.m_rcThumb;
  }
  POINT Away() {
    POINT p{20, 150};
    parent.ClientToScreen(&p);
    return p;
  }
  sbtest::NotifyParent parent;
  Bar bar;
};

TEST_F(LiveScrollBar, AnArrowHeldStepsOnceThenRepeatsAndStopsAtTheEnd) {
  sbtest::SetInfo(bar.m_hWnd, 0, 20, 10, 6);  // the last position is 11
  const POINT arrow = ScreenOf(Data::PartLineDown);
  // Held until the fifth step, then for five more repeat periods at the end.
  parent.reached = [&] { return parent.Count(SB_LINEDOWN) >= 5; };
  Play({MoveTo(arrow), Down(arrow), Until(parent.m_hWnd), Wait(500), Up(arrow)});
  // 6 -> 11 in five steps; none at the end (m_bNotifyUnchanged clear).
  EXPECT_EQ(parent.Count(SB_LINEDOWN), 5);
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 1);
  EXPECT_EQ(bar.GetScrollPos(), 11);
  const auto& seen = parent.seen;
  ASSERT_GE(seen.size(), 2u);
  // The first step at once, the repeat only after the delay.
  EXPECT_GE(seen[1].tick - seen[0].tick, 300u);
  EXPECT_EQ(seen.back().code, SB_ENDSCROLL);
  EXPECT_EQ(CExtScrollBarProbe::StateFlags(bar) & (Bar::STATE_PRESSED | Bar::STATE_TRACKING_POS), 0);
  EXPECT_EQ(CExtScrollBarProbe::TrackPos(bar), -1);
  // Released over the arrow: the bar hovers it again.
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), Data::PartLineDown);
}

TEST_F(LiveScrollBar, WithNotifyUnchangedTheEndKeepsNotifying) {
  sbtest::SetInfo(bar.m_hWnd, 0, 20, 10, 11);
  CExtScrollBarProbe::SetNotifyUnchanged(bar, true);
  const POINT arrow = ScreenOf(Data::PartLineDown);
  parent.reached = [&] { return parent.Count(SB_LINEDOWN) >= 2; };
  Play({MoveTo(arrow), Down(arrow), Until(parent.m_hWnd), Up(arrow)});
  EXPECT_GE(parent.Count(SB_LINEDOWN), 2);
  EXPECT_EQ(bar.GetScrollPos(), 11);
}

TEST_F(LiveScrollBar, APagePressPausesWhereTheThumbReachesTheCursorAndResumesWhenItMovesOn) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 0);
  // The cursor a third of the way down, then two thirds, then off the bar.
  POINT first{0, 0}, second{0, 0};
  {
    const Data data(&bar, false, -1, 0);
    const RECT& t = data.m_rcTrack;
    first = POINT{(t.left + t.right) / 2, t.top + (t.bottom - t.top) / 3};
    second = POINT{first.x, t.top + 2 * (t.bottom - t.top) / 3};
  }
  POINT firstScreen = first, secondScreen = second;
  bar.ClientToScreen(&firstScreen);
  bar.ClientToScreen(&secondScreen);
  // Probes while the button is held: 1 after the first pause, 2 after the move on, 3 off the bar.
  int pausedAt = -1, resumedAt = -1, pagesAtPause = 0, pagesResumed = 0;
  BYTE pausedState = 0, offState = 0;
  parent.onProbe = [&](int probe) {
    if (probe == 1) {
      pausedAt = CExtScrollBarProbe::TrackPos(bar);
      pausedState = CExtScrollBarProbe::StateFlags(bar);
      pagesAtPause = parent.Count(SB_PAGEDOWN);
    } else if (probe == 2) {
      resumedAt = CExtScrollBarProbe::TrackPos(bar);
      pagesResumed = parent.Count(SB_PAGEDOWN);
    } else {
      offState = CExtScrollBarProbe::StateFlags(bar);
    }
  };
  // Each pause is waited for (the thumb past the last one, drawn as not pressed), then held for
  // four more repeat periods before the probe reads where the thumb stayed.
  parent.reached = [&] {
    return (CExtScrollBarProbe::StateFlags(bar) & Bar::STATE_PRESSED_OUTSIDE) != 0 &&
           CExtScrollBarProbe::TrackPos(bar) > pausedAt;
  };
  HWND probe = parent.m_hWnd;
  Play({MoveTo(firstScreen), Down(firstScreen), Until(probe), Wait(400), Probe(probe, 1), MoveTo(secondScreen),
        Until(probe), Wait(400), Probe(probe, 2), MoveTo(Away(), 400), Probe(probe, 3), Up(Away())});
  ASSERT_GT(pausedAt, 0);
  // The thumb stopped where it covers the cursor: one page less would not reach it.
  const RECT reached = ThumbAt(pausedAt), before = ThumbAt(pausedAt - 10);
  EXPECT_GE(reached.bottom, first.y);
  EXPECT_LT(before.bottom, first.y);
  EXPECT_NE(pausedState & Bar::STATE_PRESSED, 0);
  EXPECT_NE(pausedState & Bar::STATE_PRESSED_OUTSIDE, 0) << "paused: drawn as not pressed";
  EXPECT_GT(pagesResumed, pagesAtPause) << "the repeat resumes when the cursor moves on";
  EXPECT_GE(ThumbAt(resumedAt).bottom, second.y);
  EXPECT_LT(ThumbAt(resumedAt - 10).bottom, second.y);
  EXPECT_NE(offState & Bar::STATE_PRESSED_OUTSIDE, 0) << "off the area: drawn as not pressed";
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 1);
  EXPECT_EQ(bar.GetScrollPos(), resumedAt);
}

TEST_F(LiveScrollBar, AThumbDragClampsAtBothEndsAndEndsWithOneEndScroll) {
  sbtest::SetInfo(bar.m_hWnd, 5, 105, 10, 40);
  std::vector<int> tracked;
  parent.onNotify = [&](const sbtest::Notification& n) {
    if (n.code == SB_THUMBTRACK) {
      tracked.push_back(n.pos);
      EXPECT_EQ(n.trackPos, n.pos) << "the parent reads the position the bar shows";
    }
  };
  // Each drag is held until the thumb went to its end: the bar reads the button's state as it is
  // now, so a release played before the drag was seen would end the drag short.
  int end = 96;
  parent.reached = [&] { return !tracked.empty() && tracked.back() == end; };
  const POINT thumb = ScreenOf(Data::PartThumb);
  POINT below{thumb.x, thumb.y + 400};
  Play({MoveTo(thumb), Down(thumb), MoveTo(POINT{thumb.x, thumb.y + 40}), MoveTo(below), MoveTo(below),
        Until(parent.m_hWnd), Up(below)});
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked.back(), 105 - 10 + 1);
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 1);
  ASSERT_NE(parent.Last(SB_THUMBPOSITION), nullptr);
  EXPECT_EQ(parent.Last(SB_THUMBPOSITION)->pos, 96);
  EXPECT_EQ(bar.GetScrollPos(), 96);

  parent.seen.clear();
  tracked.clear();
  const POINT top = ScreenOf(Data::PartThumb);
  POINT above{top.x, top.y - 500};
  end = 5;
  Play({MoveTo(top), Down(top), MoveTo(above), MoveTo(above), Until(parent.m_hWnd), Up(above)});
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked.back(), 5);
  EXPECT_EQ(bar.GetScrollPos(), 5);
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 1);
}

TEST_F(LiveScrollBar, ADoubleClickIsAPress) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 10);
  const POINT arrow = ScreenOf(Data::PartLineDown);
  // Each press held until its first step, well short of the repeat delay; the second comes as a
  // double click once the first has ended. (Wine answers a button's hardware state from a cache
  // for 50 ms after it last read it, so the second press waits longer than that after the read
  // that ended the first.)
  const struct {
    int code, count;
  } waits[] = {{SB_LINEDOWN, 1}, {SB_ENDSCROLL, 1}, {SB_LINEDOWN, 2}};
  int stage = 0;
  parent.onProbe = [&](int wanted) { stage = wanted; };
  parent.reached = [&] { return parent.Count(waits[stage].code) >= waits[stage].count; };
  HWND probe = parent.m_hWnd;
  Play({MoveTo(arrow), Probe(probe, 0), Down(arrow), Until(probe), Up(arrow), Probe(probe, 1), Until(probe),
        Wait(120), Probe(probe, 2), Down(arrow), Until(probe), Up(arrow, 200)});
  EXPECT_EQ(parent.Count(SB_LINEDOWN), 2);
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 2);
  EXPECT_EQ(bar.GetScrollPos(), 12);
}

TEST_F(LiveScrollBar, APressWhoseRangeShrinksToNothingLeavesNoRepeatTimerBehind) {
  sbtest::SetInfo(bar.m_hWnd, 0, 20, 10, 6);
  // The parent's content shrinks on the first step: one page now covers the whole range.
  parent.onNotify = [&](const sbtest::Notification& n) {
    if (n.code != SB_LINEDOWN) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 20;
    info.nPage = 21;
    ::SetScrollInfo(bar.m_hWnd, SB_CTL, &info, TRUE);
  };
  const POINT arrow = ScreenOf(Data::PartLineDown);
  // Held past the first step, still short of the repeat delay.
  parent.reached = [&] { return parent.Count(SB_LINEDOWN) >= 1; };
  Play({MoveTo(arrow), Down(arrow), Until(parent.m_hWnd), Wait(250), Up(arrow)});
  EXPECT_EQ(parent.Count(SB_LINEDOWN), 1);
  EXPECT_EQ(parent.Count(SB_ENDSCROLL), 1);
  // A timer left running would start the next press's repeat without its delay.
  EXPECT_FALSE(::KillTimer(bar.m_hWnd, Bar::TIMER_DELAY));
  EXPECT_FALSE(::KillTimer(bar.m_hWnd, Bar::TIMER_REPEAT));
}

TEST_F(LiveScrollBar, HoverHighlightsThePartAndLeaves) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 40);
  Play({MoveTo(ScreenOf(Data::PartThumb))});
  EXPECT_NE(CExtScrollBarProbe::StateFlags(bar) & Bar::STATE_HOVER, 0);
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), Data::PartThumb);
  EXPECT_EQ(::GetCapture(), bar.m_hWnd);
  Play({MoveTo(ScreenOf(Data::PartLineUp))});
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), Data::PartLineUp);
  Play({MoveTo(Away())});
  EXPECT_EQ(CExtScrollBarProbe::StateFlags(bar) & Bar::STATE_HOVER, 0);
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), -1);
  EXPECT_NE(::GetCapture(), bar.m_hWnd);
}

TEST_F(LiveScrollBar, PartTipsShowWhileHoveringAndFollowTheThumbTracking) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 40);
  bar.m_wBarFlags |= Bar::SBF_TIPS | Bar::SBF_TIPS_WHILE_TRACKING;
  CExtScrollBarProbe::TipThumb(bar) = L"Thumb tip";
  CExtScrollBarProbe::TipLineUp(bar) = L"Up tip";
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  auto shown = [&] { return tip->GetSafeHwnd() != nullptr && ::IsWindowVisible(tip->GetSafeHwnd()); };
  Play({MoveTo(ScreenOf(Data::PartLineUp)), Wait(600)});
  gui::PumpUntil(shown, 2000);
  EXPECT_TRUE(shown());
  EXPECT_EQ(tip->GetText(), CString(L"Up tip"));

  // While the thumb is dragged the tip shows for the moved thumb and goes with the drag (probed
  // once it is there, or after the until step's limit: under load the moves come late),
  // and stays while the button is held still (past the tip's 200 ms input watch, which hides
  // tips when a button is down).
  bool shownWhileTracking = false;
  bool shownWhileHeld = false;
  RECT targetWhileTracking{};
  parent.onProbe = [&](int probe) {
    if (probe == 2) {
      shownWhileHeld = shown();
      return;
    }
    shownWhileTracking = shown() && tip->GetText() == L"Thumb tip";
    targetWhileTracking = tip->GetTarget();
  };
  const POINT thumb = ScreenOf(Data::PartThumb);
  const POINT moved{thumb.x, thumb.y + 40};
  parent.reached = [&] {
    const RECT target = tip->GetTarget();
    return shown() && tip->GetText() == L"Thumb tip" && target.top <= moved.y && target.bottom > moved.y;
  };
  Play({MoveTo(thumb), Down(thumb), MoveTo(POINT{thumb.x, thumb.y + 30}), MoveTo(moved, 0), Until(parent.m_hWnd),
        Probe(parent.m_hWnd, 1), Wait(500), Probe(parent.m_hWnd, 2), MoveTo(Away()), Up(Away())});
  EXPECT_TRUE(shownWhileTracking);
  EXPECT_TRUE(shownWhileHeld);
  // The target is the thumb where the drag took it.
  EXPECT_LE(targetWhileTracking.top, moved.y);
  EXPECT_GT(targetWhileTracking.bottom, moved.y);
  EXPECT_FALSE(shown()) << "the tip hides when the tracking ends off the bar";
}

TEST_F(LiveScrollBar, ScrollHereFromTheContextMenuMovesToThePressPoint) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 0);
  bar.m_nExtraFlags = Bar::SBX_CONTEXT_MENU;
  CExtScrollBarProbe::HBarHeight(bar) = 17;
  // Right press two thirds down the bar (client coordinates of the bar).
  const POINT press{8, 17 + 2 * (240 - 34) / 3};
  POINT screen = press;
  bar.ClientToScreen(&screen);
  gui::RightClickOnScreen(screen);
  ASSERT_TRUE(gui::PumpUntil([] { return !g_PopupMenuSite.IsEmpty(); }, 3000)) << "the menu is tracked";
  gui::Pump(150);
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->ItemCount(), 10);
  const int index = menu->FindItemByCommand(Bar::ID_SCROLL_HERE, -1);
  ASSERT_EQ(index, 0);
  // The item chosen as the menu's own input does it.
  menu->SelectItem(index, false, true, false, false);
  ASSERT_EQ(menu->CurrentItemIndex(), index);
  menu->MarkDone();
  menu->ExecuteItem(*menu->ItemRecordAt(index));
  gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 3000);
  gui::Pump(100);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  const int expected = ::MulDiv(100, press.y - 17, 240 - 34);
  EXPECT_EQ(bar.GetScrollPos(), expected);
}

TEST_F(LiveScrollBar, TipsNeedTheirFlags) {
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 40);
  CExtScrollBarProbe::TipThumb(bar) = L"Thumb tip";
  EXPECT_EQ(bar.GetTipWindow(), nullptr);
  bar.m_wBarFlags |= Bar::SBF_TIPS;
  RECT rect{};
  CString text;
  EXPECT_TRUE(bar.GetPartTip(bar.GetTipWindow(), Data::PartThumb, false, rect, text));
  EXPECT_EQ(text, CString(L"Thumb tip"));
  EXPECT_FALSE(bar.GetPartTip(bar.GetTipWindow(), Data::PartThumb, true, rect, text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(bar.GetPartTip(bar.GetTipWindow(), 7, false, rect, text));
}

// ---- hook-capture mode ----

class HookCaptureBar : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(popup.Make(160, 260, true));
    bar.m_wBarFlags |= Bar::SBF_HOOK_CAPTURE | Bar::SBF_POPUP_MODE;
    ASSERT_TRUE(sbtest::MakeBar(bar, popup, SBS_VERT, RECT{60, 10, 77, 250}));
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 40);
    gui::Pump(100);
  }
  void TearDown() override {
    if (bar.m_hWnd) bar.DestroyWindow();
    popup.DestroyWindow();
    SendMouse(0, POINT{5, 5});
    gui::Pump(50);
  }
  POINT ScreenOf(int part) {
    const Data data(&bar, false, -1, 0);
    const RECT r = data.GetPartRect(part);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    bar.ClientToScreen(&p);
    return p;
  }
  sbtest::NotifyParent popup;
  Bar bar;
};

TEST_F(HookCaptureBar, HoverAndPressesWorkWithoutTakingTheCapture) {
  EXPECT_TRUE(CExtHookSpy::IsSpyRegistered(&bar, CExtHookSpy::kMouseMove));
  // The popup holds the capture, as a menu-like window does; the bar must not take it.
  ::SetCapture(popup.m_hWnd);
  Play({MoveTo(ScreenOf(Data::PartThumb))});
  EXPECT_NE(CExtScrollBarProbe::StateFlags(bar) & Bar::STATE_HOVER, 0);
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), Data::PartThumb);
  EXPECT_EQ(::GetCapture(), popup.m_hWnd);
  EXPECT_EQ(bar.GetCaptureWindow(), bar.m_hWnd);

  const POINT arrow = ScreenOf(Data::PartLineDown);
  popup.reached = [&] { return popup.Count(SB_LINEDOWN) >= 1; };
  Play({MoveTo(arrow), Down(arrow), Until(popup.m_hWnd), Up(arrow)});
  EXPECT_GE(popup.Count(SB_LINEDOWN), 1);
  EXPECT_EQ(popup.Count(SB_ENDSCROLL), 1);
  EXPECT_GE(bar.GetScrollPos(), 41);
  EXPECT_TRUE(CExtHookSpy::IsSpyRegistered(&bar, CExtHookSpy::kMouseMove)) << "spying again after the loop";
  ::ReleaseCapture();
}

}  // namespace
