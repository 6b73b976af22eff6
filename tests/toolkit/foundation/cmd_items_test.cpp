// Command items: state bits and their exclusions, the framework's reserved ids, usage counting
// and its overflow halving, tips from string resources, display texts, delivery to windows
// and command-update routing, and the popup menu item's check mark.
#include <gtest/gtest.h>

#include <vector>

#include "command_ids.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/foundation/cmd_item_probe.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/cmd_manager_probe.h"

namespace {

// The item gets a non-default value in each field checked below, so a field the copy constructor
// forgets would show up as its blank default. An icon index of -1 means the item has no icon,
// which leaves 0 free as a real index.
TEST(CmdItem, NewItemIsBlankAndCopiesEveryField) {
  CExtCmdItem item(0x8004);
  EXPECT_EQ(item.m_pProfile, nullptr);
  EXPECT_EQ(item.m_nCommandId, 0x8004u);
  EXPECT_EQ(item.m_nIconIndex, -1);
  EXPECT_EQ(item.m_dwState, 0u);
  EXPECT_EQ(item.m_nUsageCount, 0u);
  EXPECT_TRUE(item.GetDisplayText().IsEmpty());

  // 0x2 is the check bit and 0x80 one of the general flags, so the state word must be copied
  // whole.
  item.m_dwState = 0x2 | 0x80;
  item.m_dwExtraState = 1;
  item.m_strMenuText = L"&Open";
  item.m_strToolBarText = L"Open";
  item.m_strToolTipText = L"Open a file";
  item.m_strStatusTipText = L"Opens a file";
  item.m_strAcceleratorText = L"Ctrl+O";
  CExtCmdItemProbe::Tag(item) = 77;
  item.m_nUsageCount = 5;
  item.m_nIconIndex = 3;
  const CExtCmdItem copy(item);
  EXPECT_EQ(copy.m_nCommandId, 0x8004u);
  EXPECT_EQ(copy.m_dwState, item.m_dwState);
  EXPECT_EQ(copy.m_dwExtraState, 1u);
  EXPECT_EQ(copy.m_strMenuText, L"&Open");
  EXPECT_EQ(copy.m_strToolBarText, L"Open");
  EXPECT_EQ(copy.m_strToolTipText, L"Open a file");
  EXPECT_EQ(copy.m_strStatusTipText, L"Opens a file");
  EXPECT_EQ(copy.m_strAcceleratorText, L"Ctrl+O");
  EXPECT_EQ(CExtCmdItemProbe::Tag(copy), 77u);
  EXPECT_EQ(copy.m_nUsageCount, 5u);
  EXPECT_EQ(copy.m_nIconIndex, 3);
}

// The mask 0xE covers the mark bits, among them 0x2 for the check and 0x8 for the indeterminate
// state. Each setter has to clear the other marks first: SetCheck after SetRadio must leave
// exactly 0x2, not a mix of both.
TEST(CmdItem, CheckRadioAndIndeterminateExcludeEachOther) {
  CExtCmdItem item(0x8004);
  item.SetRadio(true);
  item.SetCheck(true);
  EXPECT_EQ(item.m_dwState & 0xE, 0x2u);
  item.SetIndeterminate(true);
  EXPECT_EQ(item.m_dwState & 0xE, 0x8u);
  EXPECT_FALSE(item.IsChecked());
  item.SetRadio(true);
  EXPECT_TRUE(item.IsRadio());
  EXPECT_FALSE(item.IsIndeterminate());
  // The item is a radio item here and its indeterminate bit is already off. Passing false still
  // clears the whole group, so the radio mark goes too and the masked value is 0.
  item.SetIndeterminate(false);
  EXPECT_EQ(item.m_dwState & 0xE, 0u);

  // Bit 0x1 means disabled, so Enable works inverted: false sets the bit and true clears it. That
  // is why a blank item, whose state is 0, counts as enabled.
  item.Enable(false);
  EXPECT_FALSE(item.IsEnabled());
  EXPECT_EQ(item.m_dwState, 0x1u);
  item.Enable(true);
  EXPECT_TRUE(item.IsEnabled());
  EXPECT_EQ(item.m_dwState, 0u);
}

TEST(CmdItem, MenuBarPlaceholderAndGeneralFlagsTouchOnlyTheirBits) {
  CExtCmdItem item(0x8004);
  // The placeholder bit 0x40 stays set throughout the loop below as a background. A setter that
  // overwrote the word instead of changing its own bit would lose it.
  item.SetMenuBarPlaceholder(true);
  EXPECT_TRUE(item.IsMenuBarPlaceholder());
  EXPECT_EQ(item.m_dwState, 0x40u);
  struct Flag {
    DWORD bit;
    // The setter returns the complete new state word, not the previous one or just the bit.
    DWORD (CExtCmdItem::*set)(bool);
    bool (CExtCmdItem::*get)() const;
  };
  const Flag flags[] = {
      {0x80, &CExtCmdItem::SetFlag80, &CExtCmdItem::IsFlag80},
      {0x100, &CExtCmdItem::SetFlag100, &CExtCmdItem::IsFlag100},
      {0x200, &CExtCmdItem::SetFlag200, &CExtCmdItem::IsFlag200},
      {0x4000, &CExtCmdItem::SetFlag4000, &CExtCmdItem::IsFlag4000},
      {0x8000, &CExtCmdItem::SetFlag8000, &CExtCmdItem::IsFlag8000},
      {0x10000, &CExtCmdItem::SetFlag10000, &CExtCmdItem::IsFlag10000},
      {0x20000, &CExtCmdItem::SetFlag20000, &CExtCmdItem::IsFlag20000},
      {0x40000, &CExtCmdItem::SetFlag40000, &CExtCmdItem::IsFlag40000},
      {0x80000, &CExtCmdItem::SetFlag80000, &CExtCmdItem::IsFlag80000},
      {0x100000, &CExtCmdItem::SetFlag100000, &CExtCmdItem::IsFlag100000},
      {0x200000, &CExtCmdItem::SetFlag200000, &CExtCmdItem::IsFlag200000},
      {0x20000000, &CExtCmdItem::SetFlag20000000, &CExtCmdItem::IsFlag20000000},
      {0x40000000, &CExtCmdItem::SetFlag40000000, &CExtCmdItem::IsFlag40000000},
      {0x80000000, &CExtCmdItem::SetFlag80000000, &CExtCmdItem::IsFlag80000000},
  };
  for (const Flag& f : flags) {
    // For the row 0x80 the setter must return 0x40 | 0x80 = 0xC0, and switching the flag off must
    // return to 0x40. Each row leaves the state as it found it, so the rows do not depend on their
    // order.
    EXPECT_EQ((item.*f.set)(true), 0x40u | f.bit) << std::hex << f.bit;
    EXPECT_TRUE((item.*f.get)());
    EXPECT_EQ((item.*f.set)(false), 0x40u);
    EXPECT_FALSE((item.*f.get)());
  }
  // This flag lives in the second word, m_dwExtraState, so m_dwState must still read 0x40.
  item.SetExtraFlag1(true);
  EXPECT_EQ(item.m_dwExtraState, 1u);
  EXPECT_EQ(item.m_dwState, 0x40u);
  item.SetMenuBarPlaceholder(false);
  EXPECT_EQ(item.m_dwState, 0u);
}

// An item can be basic through its id alone, without any state bit. The rows sit at the upper
// edges of the id ranges: 0xE11F is basic and 0xE120 is not, 0xF1EF is and 0xF1F0 is not, 0xFF09
// is and 0xFF0A is not.
TEST(CmdItem, FrameworkIdsAreBasicAndNeverForcedRarelyUsed) {
  struct Row {
    UINT id;
    bool basic;
  };
  const Row rows[] = {{0xE110, true}, {0xE115, true},  {0xE11F, true},  {0xE120, false}, {0xE210, true},
                      {0xE21F, true}, {0xF000, true},  {0xF1EF, true},  {0xF1F0, false}, {0xFF00, true},
                      {0xFF09, true}, {0xFF0A, false}, {0xE141, false}, {0x8004, false}};
  for (const Row& r : rows) {
    CExtCmdItem item(r.id);
    // The same bit is set for every id, so a difference between rows can come only from the id.
    // For a basic id the id wins over the bit and IsForcedRarelyUsed answers false.
    item.m_dwState = 0x20;  // forced rarely used, not basic
    EXPECT_EQ(item.IsBasic(), r.basic) << std::hex << r.id;
    EXPECT_EQ(item.IsForcedRarelyUsed(), !r.basic) << std::hex << r.id;
  }
  // Reserved is narrower than basic: 0xE110 is basic in the table above, yet not reserved.
  EXPECT_TRUE(IsReservedCommandId(0xF000));
  EXPECT_TRUE(IsReservedCommandId(0xFF09));
  EXPECT_FALSE(IsReservedCommandId(0xE110));
  EXPECT_FALSE(IsReservedCommandId(0xF1F0));
}

// The two ways of combining items differ in who wins when both have a text. FillEmptyFrom keeps
// what the target has, while MergeFrom lets a non-empty source text replace it.
TEST(CmdItem, TextsMergeAndFill) {
  CExtCmdItem base(0x8004);
  base.m_strMenuText = L"Menu";
  base.m_strToolBarText = L"Bar";
  CExtCmdItem other(0x8004);
  other.m_strToolBarText = L"Other bar";
  other.m_strToolTipText = L"Tip";
  other.m_strAcceleratorText = L"F5";
  other.m_nIconIndex = 2;

  CExtCmdItem filled(base);
  filled.FillEmptyFrom(other);
  EXPECT_EQ(filled.m_strMenuText, L"Menu");
  EXPECT_EQ(filled.m_strToolBarText, L"Bar");  // the tool-bar text is left alone
  EXPECT_EQ(filled.m_strToolTipText, L"Tip");
  EXPECT_EQ(filled.m_strAcceleratorText, L"F5");
  // The index -1 counts as empty, so the source's icon index 2 moves in.
  EXPECT_EQ(filled.m_nIconIndex, 2);

  CExtCmdItem merged(base);
  // Both items have a tool-bar text, so "Other bar" replaces "Bar". The source has no menu text,
  // so "Menu" survives.
  merged.MergeFrom(other);
  EXPECT_EQ(merged.m_strMenuText, L"Menu");  // empty texts do not overwrite
  EXPECT_EQ(merged.m_strToolBarText, L"Other bar");
  EXPECT_EQ(merged.m_strToolTipText, L"Tip");
  EXPECT_EQ(merged.m_nIconIndex, 2);
}

// The texts are set from the weakest to the strongest, so each new one must take over from the one
// before: tool bar, then tip, then menu.
TEST(CmdItem, DisplayTextFallsBackFromMenuToTipToToolBar) {
  CExtCmdItem item(0x8004);
  item.m_strToolBarText = L"Bar";
  EXPECT_EQ(item.GetDisplayText(), L"Bar");
  item.m_strToolTipText = L"Tip";
  EXPECT_EQ(item.GetDisplayText(), L"Tip");
  item.m_strMenuText = L"Menu";
  CString text;
  // The text comes back twice, in the string passed in and as the return value.
  EXPECT_EQ(item.QueryDisplayText(text), L"Menu");
  EXPECT_EQ(text, L"Menu");
  item.m_strStatusTipText = L"Status";
  // The status text is returned although a menu text is set, so it does not follow the order of
  // GetDisplayText.
  EXPECT_EQ(item.GetStatusTipText(), L"Status");
}

// One string holds both texts, the status text first and the tip after the last line feed. For
// IDC_FIX_DEEP an earlier line feed therefore stays inside the status text, and only "Deep tip"
// becomes the tip.
TEST(CmdItem, TipTextsComeFromTheStringOfTheCommandId) {
  struct Row {
    UINT id;
    bool loaded;
    const wchar_t* status;
    const wchar_t* tip;
  };
  const Row rows[] = {
      {IDC_FIX_OPEN, true, L"Opens a file", L"Open"},
      {IDC_FIX_SAVE, true, L"Saves the scenario", L""},
      // Tabs become blanks, carriage returns go, the split is at the last line feed.
      {IDC_FIX_DEEP, true, L"Goes deep\ninto the menu", L"Deep tip"},
      {IDC_FIX_BLANK, false, L"", L""},
      {IDC_FIX_NOTEXT, false, L"", L""},
      {0, false, L"", L""},
      {0x80000001u, false, L"", L""},
  };
  for (const Row& r : rows) {
    CExtCmdItem item(r.id);
    // Both texts start out as "old" to show that LoadTipTexts clears them even when it fails.
    // Stale tips would otherwise survive an id without a usable string, such as 0 or 0x80000001.
    item.m_strToolTipText = L"old";
    item.m_strStatusTipText = L"old";
    EXPECT_EQ(item.LoadTipTexts(), r.loaded) << std::hex << r.id;
    EXPECT_EQ(item.m_strStatusTipText, r.status) << std::hex << r.id;
    EXPECT_EQ(item.m_strToolTipText, r.tip) << std::hex << r.id;
  }
}

// A profile of the manager with a few commands.
class UsageTest : public ::testing::Test {
 protected:
  // The profile is registered under its own name and without a window. The fixture keeps the
  // pointer, so tests can reach counts and totals directly.
  void SetUp() override {
    profile = new CExtCmdProfile(L"usage");
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"usage", nullptr, profile));
    for (UINT id : {0x8001u, 0x8002u, 0x8003u}) ASSERT_NE(profile->NewCommand(id), nullptr);
  }
  void TearDown() override {
    // The key has to go before the profile is deleted, or the manager's map would hold a dangling
    // pointer. Removing it also lets the next test register "usage" again.
    CExtCmdManagerProbe::Profiles().RemoveKey(L"usage");
    delete profile;
  }
  // Tests use the result without a null check. That holds for the three ids made in SetUp, and for
  // others only after the test has put them in.
  CExtCmdItem* Item(UINT id) { return profile->FindCommand(id); }
  CExtCmdProfile* profile = nullptr;
};

// An ordinary command raises its own count and the profile's total together. Of the four calls
// here only the two for 0x8001 count, so the total is 2.
TEST_F(UsageTest, CountingSkipsBasicAndForcedCommands) {
  Item(0x8001)->IncrementUsage();
  Item(0x8001)->IncrementUsage();
  Item(0x8002)->SetBasic(true);
  Item(0x8002)->IncrementUsage();
  Item(0x8003)->SetForcedRarelyUsed(true);
  Item(0x8003)->IncrementUsage();
  EXPECT_EQ(Item(0x8001)->GetUsageCount(), 2u);
  EXPECT_EQ(Item(0x8002)->GetUsageCount(), 0u);
  EXPECT_EQ(Item(0x8003)->GetUsageCount(), 0u);
  EXPECT_EQ(profile->m_nTotalUsage, 2u);
  EXPECT_EQ(Item(0x8001)->GetProfileTotalUsage(), 2u);

  // These counts are written directly, past IncrementUsage, so the total does not include them.
  // The reset clears the total but keeps the 4 and the 9, so afterwards the total need not equal
  // the sum of the counts.
  Item(0x8003)->m_nUsageCount = 9;  // kept through resets
  Item(0x8002)->m_nUsageCount = 4;
  profile->ResetAllUsage();
  EXPECT_EQ(Item(0x8001)->GetUsageCount(), 0u);
  EXPECT_EQ(Item(0x8002)->GetUsageCount(), 4u);
  EXPECT_EQ(Item(0x8003)->GetUsageCount(), 9u);
  EXPECT_EQ(profile->m_nTotalUsage, 0u);
}

TEST_F(UsageTest, PercentAndRarelyUsedState) {
  EXPECT_EQ(Item(0x8001)->GetUsagePercent(), 0u);  // total 0
  EXPECT_TRUE(Item(0x8001)->IsRarelyUsed());       // 0 below 10
  // 19 uses of 0x8001 and one of 0x8002 make a total of 20, which gives 19 * 100 / 20 = 95 and 1 *
  // 100 / 20 = 5 percent.
  for (int i = 0; i < 19; ++i) Item(0x8001)->IncrementUsage();
  Item(0x8002)->IncrementUsage();
  EXPECT_EQ(Item(0x8001)->GetUsagePercent(), 95u);
  EXPECT_EQ(Item(0x8002)->GetUsagePercent(), 5u);
  EXPECT_FALSE(Item(0x8001)->IsRarelyUsed());
  EXPECT_TRUE(Item(0x8002)->IsRarelyUsed());
  // The threshold belongs to the profile even though it is set through an item, so it applies to
  // every command there. The comparison is strict.
  Item(0x8002)->SetRarelyUsedPercent(5);
  EXPECT_FALSE(Item(0x8002)->IsRarelyUsed());  // 5 is not below 5
  // Values above 100 are cut to 100. The 95 percent of 0x8001 then falls below the threshold and
  // the command turns rarely used.
  Item(0x8002)->SetRarelyUsedPercent(250);
  EXPECT_EQ(profile->m_nRarelyUsedPercent, 100u);
  EXPECT_EQ(Item(0x8001)->GetRarelyUsedPercent(), 100u);
  EXPECT_TRUE(Item(0x8001)->IsRarelyUsed());
  Item(0x8001)->SetBasic(true);
  EXPECT_FALSE(Item(0x8001)->IsRarelyUsed());  // basic commands never are
  // Large counts keep their true share.
  Item(0x8003)->m_nUsageCount = 0x7FFFFFFF;
  // The count is just over half of the total, so the result is 50 after rounding down. Multiplying
  // 0x7FFFFFFF by 100 does not fit into 32 bits, so the calculation needs a wider type or a
  // different order.
  profile->m_nTotalUsage = 0xFFFFFFFD;
  EXPECT_EQ(Item(0x8003)->GetUsagePercent(), 50u);
}

// Halving every count along with the total keeps the shares roughly the same while making room for
// further counting.
TEST_F(UsageTest, CountsAreHalvedBeforeTheTotalOverflows) {
  Item(0x8001)->m_nUsageCount = 1001;
  Item(0x8002)->m_nUsageCount = 6;
  // One more use makes the total 0xFFFFFFFE, and half of that is 0x7FFFFFFF. Counts are halved
  // rounding down: 1001 becomes 500 and 6 becomes 3. The new use of 0x8003 is added before the
  // halving, so it drops from 1 to 0.
  profile->m_nTotalUsage = 0xFFFFFFFD;
  Item(0x8003)->IncrementUsage();
  EXPECT_EQ(profile->m_nTotalUsage, 0x7FFFFFFFu);
  EXPECT_EQ(Item(0x8001)->GetUsageCount(), 500u);
  EXPECT_EQ(Item(0x8002)->GetUsageCount(), 3u);
  EXPECT_EQ(Item(0x8003)->GetUsageCount(), 0u);  // 1 halved
}

// Each condition is switched on alone, with the count left at 1, so every refusal has a single
// cause.
TEST_F(UsageTest, ArchivableCommandsAreOrdinaryAndUsed) {
  EXPECT_FALSE(Item(0x8001)->IsUsageArchivable());  // never used
  Item(0x8001)->m_nUsageCount = 1;
  EXPECT_TRUE(Item(0x8001)->IsUsageArchivable());
  Item(0x8001)->SetMenuBarPlaceholder(true);
  EXPECT_FALSE(Item(0x8001)->IsUsageArchivable());
  Item(0x8001)->SetMenuBarPlaceholder(false);
  Item(0x8001)->SetBasic(true);
  EXPECT_FALSE(Item(0x8001)->IsUsageArchivable());
  // This item has a count and no state bits set, so only its id can keep it out of the archive.
  CExtCmdItem system(0xF020);
  system.m_nUsageCount = 3;
  EXPECT_FALSE(system.IsUsageArchivable());
}

// A window that records the commands it receives.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// All recording windows append to this one list, so a test has to clear it before the delivery it
// wants to look at.
std::vector<Received> g_received;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == WM_SYSCOMMAND) {
    // The message is recorded and not passed on. DefWindowProc would carry out a system command on
    // the window itself.
    g_received.push_back({message, wParam, lParam});
    return 1;
  }
  return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND MakeRecordingWindow(HWND parent = nullptr) {
  // A window class can be registered only once per process under the same name, so later calls
  // skip that step. The caller destroys the window.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CmdItemRecordingWindow";
    ::RegisterClassW(&wc);
    registered = true;
  }
  return ::CreateWindowExW(0, L"CmdItemRecordingWindow", L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 20, 20, parent,
                           nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

TEST_F(UsageTest, DeliveryCountsOrdinaryCommandsAndSendsTheRightMessage) {
  HWND window = MakeRecordingWindow();
  ASSERT_NE(window, nullptr);
  g_received.clear();
  ::SetCursorPos(123, 45);
  // The position is read back because the system may limit or refuse the move. The expected lParam
  // then matches the real cursor, not the requested 123, 45.
  POINT cursor{};
  ::GetCursorPos(&cursor);

  CExtCmdItem* ordinary = Item(0x8001);
  // True sends the message, so it has reached the window procedure before the call returns. False
  // posts it, as the last part of this test shows.
  EXPECT_TRUE(ordinary->DeliverCommand(window, true));
  CExtCmdItem system(0xF020);
  // PutCommand stores a copy, so the command must be looked up again. The local item never belongs
  // to the profile.
  profile->PutCommand(system, false);
  EXPECT_TRUE(profile->FindCommand(0xF020)->DeliverCommand(window, true));
  profile->PutCommand(CExtCmdItem(0xE110), false);
  EXPECT_TRUE(profile->FindCommand(0xE110)->DeliverCommand(window, true));
  // A null window makes delivery fail, and the failure must not be counted: the usage count
  // checked below is still 1.
  EXPECT_FALSE(ordinary->DeliverCommand(nullptr, true));

  ASSERT_EQ(g_received.size(), 3u);
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(g_received[0].wParam, 0x8001u);
  EXPECT_EQ(g_received[0].lParam, 0);
  EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_SYSCOMMAND));
  EXPECT_EQ(g_received[1].wParam, 0xF020u);
  // A system command carries the cursor position, x in the low word and y in the high word, while
  // WM_COMMAND carries 0.
  EXPECT_EQ(g_received[1].lParam, MAKELPARAM(cursor.x, cursor.y));
  // Being basic does not decide the message: 0xE110 is basic and uncounted, yet still goes out as
  // WM_COMMAND.
  EXPECT_EQ(g_received[2].message, static_cast<UINT>(WM_COMMAND));
  EXPECT_EQ(g_received[2].wParam, 0xE110u);
  EXPECT_EQ(g_received[2].lParam, 0);
  // Only the ordinary command was counted.
  EXPECT_EQ(ordinary->GetUsageCount(), 1u);
  EXPECT_EQ(profile->FindCommand(0xF020)->GetUsageCount(), 0u);
  EXPECT_EQ(profile->FindCommand(0xE110)->GetUsageCount(), 0u);
  EXPECT_EQ(profile->m_nTotalUsage, 1u);

  // Posting arrives through the queue.
  g_received.clear();
  // A posted command waits in the queue, so the list stays empty until the loop below dispatches
  // it.
  EXPECT_TRUE(ordinary->DeliverCommand(window, false));
  EXPECT_TRUE(g_received.empty());
  MSG msg;
  while (::PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].wParam, 0x8001u);
  ::DestroyWindow(window);
}

// Parent and child share one window procedure and one list, so the size checked below is the
// number of messages that reached either of them.
TEST_F(UsageTest, DeliveryToOwnerGoesToTheParentOfAChild) {
  HWND parent = MakeRecordingWindow();
  HWND child = MakeRecordingWindow(parent);
  CWnd childWnd;
  childWnd.Attach(child);
  g_received.clear();
  EXPECT_TRUE(Item(0x8002)->DeliverToOwner(&childWnd, true));
  EXPECT_TRUE(Item(0x8002)->DeliverToWindow(&childWnd, true));
  EXPECT_FALSE(Item(0x8002)->DeliverToOwner(nullptr, true));
  EXPECT_FALSE(Item(0x8002)->DeliverToWindow(nullptr, true));
  ASSERT_EQ(g_received.size(), 2u);
  // The wrapper gives up the handle first, so its destructor has no window left to destroy.
  // Destroying the parent then takes the child with it.
  childWnd.Detach();
  ::DestroyWindow(parent);
}

// Update handlers for two commands; a third has a command handler only.
class CUpdateTarget : public CCmdTarget {
 protected:
  // The handlers see only the MFC base class. Their calls reach the item through the virtual
  // functions of the update object that UpdateFromCmdUI passes along.
  afx_msg void OnUpdateChecked(CCmdUI* ui) {
    ui->SetCheck(1);
    ui->SetText(L"Renamed");
  }
  afx_msg void OnUpdateMixed(CCmdUI* ui) {
    ui->Enable(FALSE);
    // In MFC the check value 2 stands for the indeterminate state, 1 for checked and 0 for
    // unchecked.
    ui->SetCheck(2);
  }
  afx_msg void OnUpdateRadio(CCmdUI* ui) { ui->SetRadio(TRUE); }
  // The body is empty because only the entry in the message map matters: it makes 0x8003 a command
  // that somebody handles.
  afx_msg void OnCommandOnly() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdateTarget, CCmdTarget)
  ON_UPDATE_COMMAND_UI(0x8001, &CUpdateTarget::OnUpdateChecked)
  ON_UPDATE_COMMAND_UI(0x8002, &CUpdateTarget::OnUpdateMixed)
  ON_UPDATE_COMMAND_UI(0x8005, &CUpdateTarget::OnUpdateRadio)
  ON_COMMAND(0x8003, &CUpdateTarget::OnCommandOnly)
END_MESSAGE_MAP()

TEST(CmdItemUpdate, HandlersWriteIntoTheItem) {
  CUpdateTarget target;
  // The ids match the message map above, except 0x8004, which has no entry at all.
  CExtCmdItem checked(0x8001), mixed(0x8002), commandOnly(0x8003), nothing(0x8004), radio(0x8005);
  // The result tells whether the update was settled by an update handler or by a reserved id. It
  // is false when only the default rule decided, even if the item ends up enabled.
  EXPECT_TRUE(checked.UpdateFromCmdUI(&target, 0));
  EXPECT_TRUE(checked.IsChecked());
  EXPECT_EQ(checked.m_strMenuText, L"Renamed");
  EXPECT_TRUE(mixed.UpdateFromCmdUI(&target, 0));
  EXPECT_FALSE(mixed.IsEnabled());
  EXPECT_TRUE(mixed.IsIndeterminate());
  EXPECT_TRUE(radio.UpdateFromCmdUI(&target, 0));
  EXPECT_TRUE(radio.IsRadio());
  // Without an update handler: enabled when a command handler exists, else disabled.
  EXPECT_FALSE(commandOnly.UpdateFromCmdUI(&target, 0));
  EXPECT_TRUE(commandOnly.IsEnabled());
  EXPECT_FALSE(nothing.UpdateFromCmdUI(&target, 0));
  EXPECT_FALSE(nothing.IsEnabled());
  // System-menu and window-list commands are simply enabled.
  for (UINT id : {0xF060u, 0xFF03u}) {
    CExtCmdItem reserved(id);
    // The item starts disabled and the target has no entry for these ids, so only UpdateFromCmdUI
    // itself can have enabled it.
    reserved.Enable(false);
    EXPECT_TRUE(reserved.UpdateFromCmdUI(&target, 0));
    EXPECT_TRUE(reserved.IsEnabled());
  }
  // The update object can also be used without routing. It takes its id from the item, and its
  // setters write into that item at once.
  CExtCmdItemUI ui(&checked);
  EXPECT_EQ(ui.m_nID, 0x8001u);
  EXPECT_EQ(ui.m_pOther, nullptr);
  ui.SetCheck(0);
  EXPECT_FALSE(checked.IsChecked());
  // A null text is accepted and empties the menu text.
  ui.SetText(nullptr);
  EXPECT_TRUE(checked.m_strMenuText.IsEmpty());
  // An update object built without an item takes every handler call and writes nowhere.
  CExtCmdItemUI detached(nullptr, 0);
  EXPECT_EQ(detached.m_nID, 0u);
  detached.Enable(FALSE);
  // MFC uses this flag to tell whether a handler has already decided about enabling, so it must be
  // set even when there is no item to write to.
  EXPECT_TRUE(detached.m_bEnableChanged);
  detached.SetCheck(2);
  detached.SetRadio(TRUE);
  detached.SetText(L"Nowhere");
}

// The mark is bit 0x10 beside the enabled bit 0x40, so a marked item reads 0x50. Each call returns
// the state before it, which is why setting the same value twice returns that value the second
// time.
TEST(PopupMenuItem, PutCheckMarkReturnsThePreviousMark) {
  CExtPopupMenuWnd::MENUITEMDATA item;
  EXPECT_EQ(item.m_nStateFlags, 0x40);  // new items are enabled
  EXPECT_FALSE(item.PutCheckMark(true));
  EXPECT_EQ(item.m_nStateFlags, 0x50);
  EXPECT_TRUE(item.PutCheckMark(true));
  EXPECT_TRUE(item.PutCheckMark(false));
  EXPECT_FALSE(item.PutCheckMark(false));
  EXPECT_EQ(item.m_nStateFlags, 0x40);
}

}  // namespace
