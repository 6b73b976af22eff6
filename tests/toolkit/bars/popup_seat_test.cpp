// The program's seat menu, tracked for real in a test frame: filled from its menu resource for an
// owner with the program's profile, shown at the cursor, drawn with the owner's help, its
// command delivered, and closed by a real click outside.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame_resources.h"
#include "menu.h"
#include "main_dialog_ids.h"
#include "popup_input_support.h"
#include "popup_track_support.h"
#include "toolkit/foundation/cmd_item.h"

namespace {

using track_test::Alive;
using track_test::TrackTest;

// Each test starts from the same state: SetUp fills the command manager's profile from the
// program's resources and parks the cursor over the frame, then the test builds and shows a menu
// through TrackSeatMenu. Tests keep a plain pointer to the menu and never delete it, because a
// closed menu is gone by itself; after a close that pointer may only be handed to Alive.
class SeatMenuTest : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
    ASSERT_TRUE(g_CommandManagerHolder->ImportToolbarResource(kProfile, IDR_TOOLBAR, nullptr, nullptr, false, true,
                                                    RGB(192, 192, 192)));
    // Basic commands are never hidden as rarely used.
    HMENU plain = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_SEAT_POPUP));
    ASSERT_NE(plain, nullptr);
    // The submenu belongs to the loaded menu, so destroying the outer handle at the end releases
    // both.
    HMENU popup = ::GetSubMenu(plain, 0);
    for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
      const UINT id = ::GetMenuItemID(popup, i);
      // Entries without a command in the profile, such as separators, are skipped, so the list
      // keeps just real commands in menu order.
      if (CExtCmdItem* cmd = g_CommandManagerHolder->FindCommand(kProfile, id)) {
        cmd->SetBasic(true);
        ids_.push_back(id);
      }
    }
    ::DestroyMenu(plain);
    // An empty list would leave the accelerator test with nothing to change and make ids_.front()
    // undefined.
    ASSERT_FALSE(ids_.empty());
    RECT client{};
    frame_->GetClientRect(&client);
    // Near the client's top left corner the menu opens inside the frame and leaves the bottom
    // right corner free for the click outside.
    frame_->ClientToScreen(&client);
    ::SetCursorPos(client.left + 60, client.top + 40);
  }
  CExtPopupMenuWnd* NewSeatMenu() {
    auto* menu = new CExtPopupMenuWnd;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(menu->LoadFromMenuResource(Owner(), IDM_SEAT_POPUP, true, false));
    return menu;
  }
  // Tracks at the cursor, as the program's dialog does, and lets the menu paint.
  CExtPopupMenuWnd* TrackSeatMenu(UINT flags = 0x20000800, UINT* id = nullptr) {
    CExtPopupMenuWnd* menu = NewSeatMenu();
    // The coordinates -32767, -32767 stand for the cursor position. The target of id is written
    // when tracking starts and again when a command is chosen.
    EXPECT_TRUE(menu->TrackAt(flags, -32767, -32767, nullptr, 0, nullptr, id, false));
    gui::Pump(150);
    return menu;
  }
  int WidestItem(CExtPopupMenuWnd* menu) {
    int widest = 0;
    for (int i = 0; i < menu->ItemCount(); ++i) widest = std::max(widest, menu->ItemRecordAt(i)->m_nWidth);
    return widest;
  }

  std::vector<UINT> ids_;
};

TEST_F(SeatMenuTest, TracksAtTheCursorAsTheSitesRootAndTheOwnerDrawsEachItem) {
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // Starts at a value that is not 0, so the check below proves that tracking itself reset it.
  UINT id = 0xFFFF;
  CExtPopupMenuWnd* menu = TrackSeatMenu(0x20000800, &id);
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), menu);
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), menu);
  EXPECT_TRUE(PopupMenuSiteProbe::HooksSet(g_PopupMenuSite));
  ASSERT_TRUE(::IsWindow(menu->GetSafeHwnd()));
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_TRUE(menu->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_EQ(::GetActiveWindow(), Owner()) << "shown without taking the activation";
  RECT rc{};
  menu->GetWindowRect(&rc);
  EXPECT_EQ(rc.left, cursor.x);
  EXPECT_EQ(rc.top, cursor.y);
  for (int i = 0; i < menu->ItemCount(); ++i) {
    const auto* item = menu->ItemRecordAt(i);
    // Compared by address: the owner must have been handed this very item record during the paint
    // pumped in TrackSeatMenu.
    EXPECT_NE(std::find(frame_->drawnItems.begin(), frame_->drawnItems.end(), item), frame_->drawnItems.end())
        << "the owner was asked to draw item " << i;
  }
  gui::SaveCapture(gui::CaptureScreenRect(RECT{rc.left - 20, rc.top - 20, rc.right + 20, rc.bottom + 20}),
                   L"bars\\seat_menu_tracked");
}

TEST_F(SeatMenuTest, ShowsNoAcceleratorTexts) {
  // Set before either menu is built, so both see the same long text and differ just in the flags.
  for (UINT id : ids_) g_CommandManagerHolder->FindCommand(kProfile, id)->m_strAcceleratorText = L"Ctrl+Shift+F12";
  CExtPopupMenuWnd* with = TrackSeatMenu(0x800);
  // Copied out now, because the next line closes the menu that owns the records.
  const int withAccel = WidestItem(with);
  CExtPopupMenuWnd::DismissTrackedMenus();
  // The added bit 0x20000000 is the sole difference from the first call, so the narrower items
  // come from it.
  CExtPopupMenuWnd* without = TrackSeatMenu(0x20000800);
  EXPECT_LT(WidestItem(without), withAccel);
}

TEST_F(SeatMenuTest, AChosenItemReachesTheOwnerThroughTheCommandManager) {
  UINT id = 0;
  CExtPopupMenuWnd* menu = TrackSeatMenu(0x20000800, &id);
  const int index = menu->FindItemByCommand(ids_.front(), -1);
  ASSERT_GE(index, 0);
  menu->SelectItem(index, false, true, false, false);
  ASSERT_EQ(menu->CurrentItemIndex(), index);
  menu->MarkDone();
  menu->ExecuteItem(*menu->ItemRecordAt(index));
  // Nothing pumps messages after ExecuteItem, so a posted command would not have arrived yet and
  // the list would be empty.
  EXPECT_EQ(id, ids_.front());
  EXPECT_EQ(frame_->commands, std::vector<UINT>{ids_.front()}) << "sent at once, not posted";
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
}

TEST_F(SeatMenuTest, ARealClickOutsideClosesAndDeletesIt) {
  CExtPopupMenuWnd* menu = TrackSeatMenu();
  RECT rc{}, client{};
  menu->GetWindowRect(&rc);
  frame_->GetClientRect(&client);
  frame_->ClientToScreen(&client);
  // Still inside the frame's client area, so the frame can count the press.
  const POINT outside{client.right - 20, client.bottom - 20};
  ASSERT_FALSE(::PtInRect(&rc, outside));
  // Start and end are the same point, which makes the drag a plain click.
  HANDLE drag = gui::StartMouseDrag(outside, outside, 1, 40);
  ASSERT_NE(drag, nullptr);
  // Polls with a zero timeout while pumping; a blocking wait would stop this thread from handling
  // the very input it waits for.
  EXPECT_TRUE(gui::PumpUntil([&] { return ::WaitForSingleObject(drag, 0) == WAIT_OBJECT_0; }, 5000));
  ::CloseHandle(drag);
  gui::Pump(100);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0});
  EXPECT_EQ(frame_->presses, 1) << "the press still reached the window below";
}

// The cursor over a tracked menu: the help cursor in help mode, the move cursor over the tear-off
// strip, the arrow elsewhere.
TEST_F(SeatMenuTest, TheCursorTellsWhatAPressWouldDo) {
  struct Case {
    bool helpMode;
    UINT flags;
    bool overStrip;
    LPCWSTR cursor;
  } cases[] = {
      {true, 0x20000800, false, IDC_HELP},
      {false, 0x20040800, true, IDC_SIZEALL},
      {false, 0x20040800, false, IDC_ARROW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.helpMode);
    frame_->m_bHelpMode = c.helpMode;
    CExtPopupMenuWnd* menu = TrackSeatMenu(c.flags);
    // Cleared before the cursor is asked for, so the help cursor must come from the mode in force
    // when the menu was tracked.
    frame_->m_bHelpMode = FALSE;
    RECT area{};
    if (c.overStrip) {
      menu->GetItemRect(CExtPopupMenuWnd::kAreaTearOff, &area, true);
      // An empty rectangle would put the cursor at a corner of the menu and test the wrong area.
      ASSERT_FALSE(::IsRectEmpty(&area));
    } else {
      menu->GetItemRect(0, &area, true);
    }
    menu->ClientToScreen(&area);
    ::SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    ::SetCursor(nullptr);
    menu->SendMessageW(WM_SETCURSOR, reinterpret_cast<WPARAM>(menu->m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared directly.
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, c.cursor));
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
}

// With the menu's own input the seat menu is used with the real mouse and keys.
TEST_F(SeatMenuTest, AnItemClickedOrChosenByItsMnemonicReachesTheOwner) {
  struct Case {
    bool click;
    int index;
  } cases[] = {{true, 1}, {false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    // The check at the end compares the whole list, so the previous round's command must not
    // remain in it.
    frame_->commands.clear();
    UINT id = 0;
    CExtPopupMenuWnd* menu = TrackSeatMenu(0x20000800, &id);
    ASSERT_TRUE(Alive(menu));
    // The frame handles none of the seat commands: the command update disabled them.
    for (int i = 0; i < menu->ItemCount(); ++i) menu->SetItemEnabled(i, true);
    // Read before the input is played, since the menu no longer exists afterwards.
    const UINT expected = menu->ItemCommandId(c.index);
    if (c.click) {
      RECT item{};
      menu->GetItemRect(c.index, &item, true);
      menu->ClientToScreen(&item);
      input_test::Play(input_test::Click(input_test::Centre(item)));
    } else {
      // "&Percentile selection...": P is its mnemonic and no other item's.
      ASSERT_EQ(menu->ItemRecordAt(c.index)->MnemonicChar(), L'P');
      input_test::Play(input_test::Keys({'P'}));
    }
    EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
    EXPECT_FALSE(Alive(menu));
    EXPECT_EQ(id, expected);
    EXPECT_EQ(frame_->commands, std::vector<UINT>{expected}) << "sent through the command manager";
  }
}

}  // namespace
