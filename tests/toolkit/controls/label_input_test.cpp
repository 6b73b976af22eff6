// A label's tip under real mouse input: the shared tip window shows its text when the pointer
// rests on it, and no tip shows for a label without tip text or with tip style 0.
#include <gtest/gtest.h>

#include "scroll_bar_support.h"
#include "spin_mouse_input.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/label.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// Puts two labels on a real, visible parent and moves the actual pointer over them: one label has
// a tip text, the other none. Both would show their tip through the single tip window held by
// g_PopupMenuSite, so the tests look at that window and not at the labels.
class LiveLabel : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(300, 160, true, true));
    ::SetForegroundWindow(parent.m_hWnd);
    // Set before the window exists, so the test also needs the label to keep the text through
    // Create.
    label.SetTooltipText(L"Tip of the label");
    ASSERT_TRUE(label.Create(L"Point at me", WS_CHILD | WS_VISIBLE, RECT{20, 20, 160, 44}, &parent, 1));
    ASSERT_TRUE(plain.Create(L"No tip here", WS_CHILD | WS_VISIBLE, RECT{20, 80, 160, 104}, &parent, 2));
    gui::Pump(100);
  }
  void TearDown() override {
    // The tip window belongs to g_PopupMenuSite and outlives this fixture. Hiding it and parking
    // the pointer in a corner keeps one test's tip from being seen by the next.
    if (CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow()) tip->Hide();
    livemouse::MoveTo(POINT{5, 5}, 50);
    label.DestroyWindow();
    plain.DestroyWindow();
    parent.DestroyWindow();
  }
  // The tip object may not exist yet, or may exist without a window, so both are checked before
  // visibility is asked for.
  static bool TipShown() {
    CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
    return tip != nullptr && tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible();
  }
  sbtest::NotifyParent parent;
  CExtLabel label, plain;
};

TEST_F(LiveLabel, TheTipShowsWhileThePointerRestsOnTheLabel) {
  // Starting on the plain label makes the next move a true entry into the tipped one; the further
  // small step is movement inside it.
  livemouse::MoveTo(livemouse::ScreenPoint(plain.m_hWnd, 30, 10), 50);
  livemouse::MoveTo(livemouse::ScreenPoint(label.m_hWnd, 30, 10), 50);
  livemouse::MoveTo(livemouse::ScreenPoint(label.m_hWnd, 34, 12), 50);
  ASSERT_TRUE(gui::PumpUntil(&TipShown, 3000));
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  EXPECT_STREQ(tip->GetText(), L"Tip of the label");
  EXPECT_EQ(tip->GetShape(), 4);
  EXPECT_EQ(tip->GetOwnerWnd(), label.m_hWnd);
  RECT window{};
  label.GetWindowRect(&window);
  // The tip's target is the label's whole window rectangle in screen coordinates, not the point
  // where the pointer rests.
  EXPECT_TRUE(::EqualRect(&tip->GetTarget(), &window));
  RECT shown{};
  tip->GetWindowRect(&shown);
  gui::SaveCapture(gui::CaptureScreenRect(RECT{window.left - 10, window.top - 10, shown.right + 10, shown.bottom + 10}),
                   L"controls/label_tip");
  // Off the label the tip goes.
  livemouse::MoveTo(livemouse::ScreenPoint(parent.m_hWnd, 250, 140), 50);
  EXPECT_TRUE(gui::PumpUntil([] { return !TipShown(); }, 3000));
}

TEST_F(LiveLabel, NoTipWithoutTextOrWithStyleZero) {
  livemouse::MoveTo(livemouse::ScreenPoint(plain.m_hWnd, 30, 10), 50);
  livemouse::MoveTo(livemouse::ScreenPoint(plain.m_hWnd, 34, 12), 50);
  // An absent tip gives no event to wait for, so the test pumps messages for a fixed time before
  // looking.
  gui::Pump(800);
  EXPECT_FALSE(TipShown());
  // This label still has its tip text, so style 0 alone has to keep the tip away.
  label.SetTooltipStyle(0);
  livemouse::MoveTo(livemouse::ScreenPoint(label.m_hWnd, 30, 10), 50);
  livemouse::MoveTo(livemouse::ScreenPoint(label.m_hWnd, 34, 12), 50);
  gui::Pump(800);
  EXPECT_FALSE(TipShown());
}

}  // namespace
