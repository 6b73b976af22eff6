// Popup-menu items: the record's copy rule and derived properties, mnemonics and tab splits,
// insertion and removal, and what every accessor answers for an index out of range; on a
// tracked menu, the removal of a shown sub-menu's item and the layout and shadow after a resize.
#include <iterator>
#include <vector>

#include "popup_input_support.h"
#include "popup_menu_support.h"
#include "toolkit/bars/popup_menu_item_probe.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using popup_test::Command;
using popup_test::OwnerTest;
using popup_test::Texts;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

// Both objects are built from the same filled source, so a field that differs between them shows
// which operation left it behind. The values are chosen unlike the defaults: margins of 5 and 9
// against -1, state 0x50 against 0x40.
TEST(PopupMenuItem, AssignmentKeepsTheTipAndMarginsCopyKeepsAll) {
  MENUITEMDATA filled;
  filled.m_nCmdId = 7;
  filled.m_sText = L"&Open";
  filled.m_sTipText = L"tip of the source";
  MenuItemDataProbe::MarginLeft(filled) = 5;
  MenuItemDataProbe::MarginBottom(filled) = 9;
  filled.m_nStateFlags = 0x50;

  // Declaring the record first and assigning on the next line matters: "MENUITEMDATA stored =
  // filled" would run the copy constructor and test the wrong operation.
  MENUITEMDATA stored;
  stored = filled;
  EXPECT_EQ(stored.m_nCmdId, 7u);
  EXPECT_EQ(stored.m_sText, L"&Open");
  EXPECT_EQ(stored.m_nStateFlags, 0x50);
  EXPECT_TRUE(stored.m_sTipText.IsEmpty());
  EXPECT_EQ(MenuItemDataProbe::MarginLeft(stored), -1);
  EXPECT_EQ(MenuItemDataProbe::MarginBottom(stored), -1);
  // The left and bottom margins hold -1 here, yet the accessor answers 1 for both. So -1 stands
  // for a margin that was not set, and GetInnerMargins puts the default in its place; code that
  // reads the fields directly has to expect the -1.
  int l = 0, t = 0, r = 0, b = 0;
  stored.GetInnerMargins(&l, &t, &r, &b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, 0, 1, 1}));

  MENUITEMDATA copy(filled);
  EXPECT_EQ(copy.m_sTipText, L"tip of the source");
  EXPECT_EQ(MenuItemDataProbe::MarginLeft(copy), 5);
  // The record was never measured, so its own width and height add nothing and the margins remain:
  // 5 set on the left plus the default 1 on the right, then the default 0 on top plus 9 set at the
  // bottom.
  EXPECT_EQ(copy.WidthWithMargins(), 5 + 1);
  EXPECT_EQ(copy.HeightWithMargins(), 0 + 9);
}

// Command id 0 is what makes a record a separator, so a fresh record is one until an id is written
// to it.
TEST(PopupMenuItem, ANewItemIsAnEnabledUnfilledSeparator) {
  CExtPopupMenuWnd menu;
  MENUITEMDATA item(&menu);
  // The starting index is -100, distinct from the -1 that the find functions return for no match
  // and accept as "search from the first item".
  EXPECT_EQ(item.m_nIndex, -100);
  EXPECT_EQ(item.CommandId(), 0u);
  EXPECT_EQ(item.m_nStateFlags, 0x40);
  EXPECT_EQ(item.m_editState, 0x01);
  EXPECT_EQ(item.m_pOwner, &menu);
  EXPECT_TRUE(item.m_icon.IsBlank());
}

// The id picks the rule. A sub-menu ignores the state byte and obeys display bit 0x80: row two has
// state 0 and is enabled, row three has state 0x40 and is not. For the command rows either state
// bit 0x40 or bit 0x01 is enough, and with neither the item is disabled.
TEST(PopupMenuItem, EnabledFollowsTheKindOfItem) {
  struct Row {
    UINT id;
    BYTE state, display, kind;
    bool enabled;
  };
  const Row rows[] = {
      {0, 0x40, 0, 0, false},           // a separator never is
      {0xFFFFFFFF, 0x00, 0, 0, true},   // a sub-menu unless marked
      {0xFFFFFFFF, 0x40, 0x80, 0, false},
      {100, 0x40, 0, 0x02, true},       // state bit 6
      {100, 0x01, 0, 0x02, true},       // always enabled
      {100, 0x00, 0, 0x02, false},
  };
  for (const Row& r : rows) {
    MENUITEMDATA item;
    item.m_nCmdId = r.id;
    item.m_nStateFlags = r.state;
    item.m_displayFlags = r.display;
    item.m_kindFlags = r.kind;
    // The casts make the failure message print numbers; a BYTE would be streamed as a character.
    EXPECT_EQ(item.IsEnabledForDisplay(), r.enabled) << r.id << " " << int(r.state) << " " << int(r.display);
  }
}

// Text and accelerator are split at the first tab, and the mnemonic is the upper-cased character
// behind the first "&" of the text part. For "S&ave\tCtrl+S" the text becomes "S&ave", the
// accelerator "Ctrl+S" and the mnemonic 'A'. With two tabs the second one stays inside the
// accelerator text.
TEST(PopupMenuItem, MnemonicsAndTabSplits) {
  struct Row {
    const wchar_t* input;
    const wchar_t* text;
    const wchar_t* accel;
    WCHAR mnemonic;
  };
  const Row rows[] = {
      {L"&Open", L"&Open", L"", L'O'},
      {L"S&ave\tCtrl+S", L"S&ave", L"Ctrl+S", L'A'},
      {L"E&\u00e9t\u00e9", L"E&\u00e9t\u00e9", L"", L'\u00c9'},  // upper-cased by the system
      {L"End&", L"End&", L"", 0},                                 // "&" as last character
      {L"Plain", L"Plain", L"", 0},
      {L"A&&B", L"A&&B", L"", L'&'},                              // "&&" is nothing special
      {L"Two\ttabs\there", L"Two", L"tabs\there", 0},
      {L"", L"", L"", 0},
  };
  for (const Row& r : rows) {
    MENUITEMDATA item;
    // An id other than 0 has to be set before the text: on a separator SetTextAndAccel stores
    // nothing, as the last lines of this test show.
    item.m_nCmdId = 1;
    item.SetTextAndAccel(r.input);
    // UpdateMnemonic takes no argument and works from the text the record already holds, so it has
    // to follow SetTextAndAccel.
    item.UpdateMnemonic();
    EXPECT_EQ(item.Text(), r.text) << r.input;
    EXPECT_EQ(item.AcceleratorText(), r.accel) << r.input;
    EXPECT_EQ(item.MnemonicChar(), r.mnemonic) << r.input;
  }
  MENUITEMDATA separator;
  separator.SetTextAndAccel(L"kept out");
  EXPECT_TRUE(separator.m_sText.IsEmpty());
}

// The strip is the item's edit width whether or not a buffer is attached yet.
TEST(PopupMenuItem, TheEditorStripIsTheEditWidthInsideTheItem) {
  CString buffer;
  struct Case {
    const char* name;
    bool edit;
    bool rightToLeft;
    CRect expected;
  };
  // The item is 200 wide and 24 high. The strip keeps 1 free at the outer side and 2 above and
  // below: left to right it ends at 210 - 1 = 209 and starts at 209 - 60 = 149; right to left it
  // starts at 10 + 1 = 11 and ends at 11 + 60 = 71. Top and bottom are 20 + 2 and 44 - 2 in both
  // directions.
  const CRect item(10, 20, 210, 44);
  const Case cases[] = {
      {"edit, left to right", true, false, CRect(149, 22, 209, 42)},
      {"edit, right to left", true, true, CRect(11, 22, 71, 42)},
      {"no edit, left to right", false, false, CRect(149, 22, 209, 42)},
      {"no edit, right to left", false, true, CRect(11, 22, 71, 42)},
  };
  for (const Case& c : cases) {
    MENUITEMDATA data;
    data.m_nCmdId = 300;
    MenuItemDataProbe::EditWidth(data) = 60;
    data.m_pEditText = c.edit ? &buffer : nullptr;
    RECT editor{};
    data.EditorRect(&editor, item, c.rightToLeft);
    EXPECT_EQ(CRect(editor), c.expected) << c.name;
  }
}

// Gives the tests below an empty top-level menu on the owner window and a profile that knows
// commands 101 to 104. Tests that need other commands add them on top or use ids the profile
// lacks, such as 500 and 999, on purpose.
class PopupMenuItems : public OwnerTest {
 protected:
  // The base class has to run first, because Owner() and the command profile used below come from
  // it. A failed assertion here keeps the test body from running on a menu that was not prepared.
  void SetUp() override {
    OwnerTest::SetUp();
    // The commands are registered ahead of the insertions, since InsertEntry refuses an id that
    // the profile does not know.
    AddCommands({{101, L"&New", L"", L"Ctrl+N", L"Makes a new one"},
                 {102, L"", L"Tool text"},
                 {103, L"&Close"},
                 {104, L"&Save\tCtrl+S"}});
    ASSERT_TRUE(menu_.PrepareTopLevel(Owner()));
  }
  CExtPopupMenuWnd menu_;
};

// The id decides what is inserted: 0 a separator, 0xFFFFFFFF a sub-menu item, another value a
// command of the profile. Position -1 appends, and 0 up to the item count are accepted; with three
// items, 3 appends and 4 is refused.
TEST_F(PopupMenuItems, InsertEntryTakesTheProfileTextsAndChecksThePosition) {
  EXPECT_TRUE(menu_.InsertEntry(101, -1, nullptr, nullptr, nullptr));
  EXPECT_TRUE(menu_.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  EXPECT_TRUE(menu_.InsertEntry(103, 1, nullptr, nullptr, nullptr));  // before the separator
  // Texts shows a separator as "-", which lets one comparison check both the order and the kind of
  // the items.
  EXPECT_EQ(Texts(menu_), (std::vector<std::wstring>{L"&New", L"&Close", L"-"}));
  EXPECT_EQ(menu_.ItemAccelText(0), L"Ctrl+N");
  EXPECT_EQ(menu_.ItemRecordAt(1)->MnemonicChar(), L'C');
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_hWndTarget, Owner());
  EXPECT_EQ(menu_.ItemRecordAt(0)->GetTipText(), L"Makes a new one");

  // One past the end fails and changes nothing; at the count it appends.
  EXPECT_FALSE(menu_.InsertEntry(101, menu_.ItemCount() + 1, nullptr, nullptr, nullptr));
  EXPECT_EQ(menu_.ItemCount(), 3);
  EXPECT_TRUE(menu_.InsertEntry(101, menu_.ItemCount(), nullptr, nullptr, nullptr));
  EXPECT_EQ(menu_.ItemCommandId(3), 101u);
  // A command the profile does not know cannot be inserted.
  EXPECT_FALSE(menu_.InsertEntry(999, -1, nullptr, nullptr, nullptr));
  EXPECT_EQ(menu_.ItemCount(), 4);
  // A command item always shows its profile texts: a text given serves sub-menu items only.
  EXPECT_TRUE(menu_.InsertEntry(101, -1, L"Shut &down\tAlt+D", nullptr, nullptr));
  EXPECT_EQ(menu_.ItemText(4), L"&New");
  EXPECT_EQ(menu_.ItemAccelText(4), L"Ctrl+N");
  EXPECT_EQ(menu_.ItemRecordAt(4)->MnemonicChar(), L'N');
  // A sub-menu item takes the text given, and its mnemonic, so the keyboard can open it.
  EXPECT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"&More\tF9", nullptr, nullptr));
  // The part behind the tab is cut off here too, so "F9" does not end up in the item's text.
  EXPECT_EQ(menu_.ItemText(5), L"&More");
  EXPECT_EQ(menu_.ItemRecordAt(5)->MnemonicChar(), L'M');
}

// The sources are tried in order: the item's own tip text, the framework's prompt for a system
// command, then the status text in the profile. Separators and sub-menu items answer with an empty
// tip, the latter even when a tip text is stored in the record.
TEST_F(PopupMenuItems, TipsComeFromTheItemTheSystemPromptOrTheStatusText) {
  AddCommands({{SC_CLOSE, L"&Close window", L"", L"", L"own status"}, {SC_KEYMENU, L"Menu", L"", L"", L"menu status"}});
  // The casts give the braced list a single element type; mixing 101u with the plain SC_ constants
  // would not compile.
  for (UINT id : {101u, static_cast<UINT>(SC_CLOSE), static_cast<UINT>(SC_KEYMENU), 0u})
    ASSERT_TRUE(menu_.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"Sub", nullptr, nullptr));
  EXPECT_EQ(menu_.ItemRecordAt(0)->GetTipText(), L"Makes a new one");
  // The profile holds "own status" for this command as well, so the check also proves that the
  // framework's prompt comes before the profile's status text.
  EXPECT_EQ(menu_.ItemRecordAt(1)->GetTipText(), L"Close the window");  // the framework's prompt
  EXPECT_EQ(menu_.ItemRecordAt(2)->GetTipText(), L"menu status");       // no prompt of its own
  EXPECT_TRUE(menu_.ItemRecordAt(3)->GetTipText().IsEmpty());
  EXPECT_TRUE(menu_.ItemRecordAt(4)->GetTipText().IsEmpty());
  menu_.ItemRecordAt(0)->m_sTipText = L"own tip";
  EXPECT_EQ(menu_.ItemRecordAt(0)->GetTipText(), L"own tip");
  menu_.ItemRecordAt(4)->m_sTipText = L"never for a sub-menu";
  EXPECT_TRUE(menu_.ItemRecordAt(4)->GetTipText().IsEmpty());
}

// The two searches treat the start index alike, as the item to step past, but end differently.
// With New, Close, New, the search by command from 2 finds nothing and gives -1, while the search
// by text from 2 goes round to the front and gives 0. A caller looping over FindItemByText until
// -1 would therefore not stop while a match exists.
TEST_F(PopupMenuItems, FindItemByCommandStartsAfterTheGivenIndex) {
  for (UINT id : {101u, 103u, 101u}) ASSERT_TRUE(menu_.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  EXPECT_EQ(menu_.FindItemByCommand(101, -1), 0);
  EXPECT_EQ(menu_.FindItemByCommand(101, 0), 2);  // item 0 is skipped
  EXPECT_EQ(menu_.FindItemByCommand(101, 2), -1);
  EXPECT_EQ(menu_.FindItemByCommand(999, -1), -1);
  EXPECT_EQ(menu_.FindItemByText(L"&New", 0), 2);
  EXPECT_EQ(menu_.FindItemByText(L"&New", 2), 0);  // wraps to the first item
  EXPECT_EQ(menu_.FindItemByText(L"New", -1), -1);     // exact, "&" included
  EXPECT_EQ(menu_.FindItemByText(L"", -1), -1);
  EXPECT_EQ(menu_.FindItemByText(nullptr, -1), -1);
}

// Command 500 is not in the profile, and InsertEntryEx accepts it all the same; hence
// CommandItem() is null and the texts come from the arguments alone. The check kind adds bits to
// the enabled state 0x40: kind 1 adds 0x10, kind 2 adds 0x90, kind 3 adds 0x20, and 7, which is no
// known kind, adds nothing.
TEST_F(PopupMenuItems, InsertEntryExMakesStandaloneItemsWithTheirOwnTexts) {
  CExtCmdIcon none;
  struct Row {
    int checkKind;
    BYTE stateBits;
  };
  const Row rows[] = {{0, 0x40}, {1, 0x50}, {2, 0xD0}, {3, 0x60}, {7, 0x40}};
  for (const Row& r : rows) ASSERT_TRUE(menu_.InsertEntryEx(500, -1, L"&Own\tF9", L"Ctrl+O", &none, r.checkKind, nullptr));
  // The items were appended in table order to an empty menu, so item i belongs to rows[i].
  for (int i = 0; i < menu_.ItemCount(); ++i) {
    const MENUITEMDATA& item = *menu_.ItemRecordAt(i);
    EXPECT_EQ(item.m_nStateFlags, rows[i].stateBits) << rows[i].checkKind;
    EXPECT_TRUE(item.IsStandalone());
    EXPECT_TRUE(menu_.IsItemDisplayed(i));
    EXPECT_EQ(item.Text(), L"&Own");
    EXPECT_EQ(item.AcceleratorText(), L"Ctrl+O");  // the given accelerator text wins over the tab's
    EXPECT_EQ(item.CommandItem(), nullptr);
  }
  EXPECT_FALSE(menu_.InsertEntryEx(500, menu_.ItemCount() + 1, L"late", nullptr, nullptr, 0, nullptr));
}

// A sub-menu item made by id gets a new menu object, already linked to its parent and owner
// window, while InsertSubmenuObject takes over one made by the caller. Both kinds are deleted
// along with their item, so the pointers sub and adopted must not be used after the removals.
TEST_F(PopupMenuItems, SubmenuItemsOwnTheirMenusAndRemovalReleasesThem) {
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"&More", nullptr, nullptr));
  CExtPopupMenuWnd* sub = menu_.ItemSubmenu(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->ParentMenu(), &menu_);
  EXPECT_EQ(sub->OwnerWindow(), Owner());
  EXPECT_TRUE(sub->InsertEntry(101, -1, nullptr, nullptr, nullptr));
  EXPECT_EQ(menu_.FindSubmenuItemIndex(sub), 0);

  // The menu comes from new because the item takes ownership and deletes it on removal; a menu on
  // the stack would be destroyed twice.
  auto* adopted = new CExtPopupMenuWnd;
  // It is prepared as a top-level menu on purpose, so that the checks after the insertion show
  // this state being taken away and a parent set.
  ASSERT_TRUE(adopted->PrepareTopLevel(Owner()));
  ASSERT_TRUE(menu_.InsertSubmenuObject(adopted, -1, L"Adopted", nullptr));
  EXPECT_FALSE(adopted->IsTopLevel());
  EXPECT_EQ(adopted->ParentMenu(), &menu_);
  EXPECT_TRUE(menu_.IsItemDisplayed(1));
  EXPECT_EQ(static_cast<const CExtPopupMenuWnd&>(menu_).ItemSubmenu(1), adopted);

  // Living menu objects are in the global list, so its count tells whether a removal really
  // deleted one without touching a pointer that may be dead.
  const INT_PTR menusBefore = PopupMenuWndProbe::Menus().GetCount();
  EXPECT_TRUE(menu_.RemoveItemAt(0));
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), menusBefore - 1);  // the sub-menu object is gone
  // One item is left at this point, so index 5 is refused; -1 is not an error here but means all
  // items.
  EXPECT_FALSE(menu_.RemoveItemAt(5));
  EXPECT_TRUE(menu_.RemoveItemAt(-1));
  EXPECT_EQ(menu_.ItemCount(), 0);
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), menusBefore - 2);
}

TEST_F(PopupMenuItems, PrepareTopLevelOnASubmenuFailsAfterRemovingItsItems) {
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"Sub", nullptr, nullptr));
  CExtPopupMenuWnd* sub = menu_.ItemSubmenu(0);
  ASSERT_TRUE(sub->InsertEntry(101, -1, nullptr, nullptr, nullptr));
  // The items are dropped before the call is refused, so a false result does not mean that the
  // menu is still as it was.
  EXPECT_FALSE(sub->PrepareTopLevel(Owner()));
  EXPECT_EQ(sub->ItemCount(), 0);
}

TEST_F(PopupMenuItems, RemoveSeparatorsCountsThem) {
  // The list reads separator, New, separator, separator, Close, with separators at the front and
  // side by side, so a removal loop that skips the item after a removed one would count too few.
  for (UINT id : {0u, 101u, 0u, 0u, 103u}) ASSERT_TRUE(menu_.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  // New is selected at index 1 and moves to 0 once the leading separator is gone. The selection
  // does not follow it but is dropped, as the -1 below shows.
  menu_.SelectItem(1, false, false, false, false);
  EXPECT_EQ(menu_.RemoveSeparators(), 3);
  EXPECT_EQ(Texts(menu_), (std::vector<std::wstring>{L"&New", L"&Close"}));
  EXPECT_EQ(menu_.CurrentItemIndex(), -1);
  EXPECT_EQ(menu_.RemoveSeparators(), 0);
}

// A cleared menu keeps no current item: after a refill it would otherwise point at an item the
// user never selected, which Enter would then choose.
TEST_F(PopupMenuItems, ClearingTheItemsDropsTheCurrentItem) {
  // The ways to clear a menu are plain function pointers, so the lambdas cannot capture the
  // fixture and receive the owner window as a parameter.
  struct Case {
    const char* name;
    bool (*clear)(CExtPopupMenuWnd&, HWND);
  };
  const Case cases[] = {
      {"remove all", [](CExtPopupMenuWnd& m, HWND) { return m.RemoveItemAt(-1); }},
      {"build from no menu", [](CExtPopupMenuWnd& m, HWND) { return m.BuildItemsFromMenu(nullptr, true, false); }},
      {"prepare again", [](CExtPopupMenuWnd& m, HWND owner) { return m.PrepareTopLevel(owner); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
    for (UINT id : {101u, 103u, 104u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
    // The index is written directly through the probe, so the case does not depend on how
    // SelectItem behaves for a menu without a window.
    PopupMenuWndProbe::CurIndex(menu) = 2;
    ASSERT_TRUE(c.clear(menu, Owner()));
    EXPECT_EQ(menu.CurrentItemIndex(), -1);
    // With three items again index 2 is valid, so a position that was kept, or set anew by an
    // insertion, would show.
    for (UINT id : {101u, 103u, 104u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
    EXPECT_EQ(menu.CurrentItemIndex(), -1);
  }
}

// Accessors fall into two groups for a bad index. Most answer with an empty value, false or null,
// or do nothing; ItemRecordAt, IsItemDisplayed and SetItemDisplayed throw CInvalidArgException
// instead. Callers of those three have to check the index first.
TEST_F(PopupMenuItems, AccessorsAnswerForIndexesOutOfRange) {
  ASSERT_TRUE(menu_.InsertEntry(101, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  CExtCmdIcon icon;
  // With two items, 2 is the first index past the end. -1 is included because other functions give
  // it a meaning, such as append or remove all.
  for (int bad : {-1, 2, 100}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(menu_.ItemCommandId(bad), 0u);
    EXPECT_TRUE(menu_.ItemIcon(bad).IsBlank());
    EXPECT_TRUE(menu_.ItemText(bad).IsEmpty());
    EXPECT_TRUE(menu_.ItemAccelText(bad).IsEmpty());
    EXPECT_FALSE(menu_.SetItemIcon(bad, icon));
    EXPECT_FALSE(menu_.SetItemText(bad, L"x"));
    EXPECT_FALSE(menu_.SetItemAccelText(bad, L"x"));
    EXPECT_EQ(menu_.ItemSubmenu(bad), nullptr);
    EXPECT_FALSE(menu_.IsItemRowEnd(bad));
    EXPECT_FALSE(menu_.IsItemToolButton(bad));
    EXPECT_FALSE(menu_.IsItemEnabled(bad));
    EXPECT_FALSE(menu_.IsItemBold(bad));
    EXPECT_FALSE(menu_.IsItemDefault(bad));
    EXPECT_FALSE(menu_.IsItemDrawnEnabled(bad));
    // These setters return nothing, so whether they left the items alone is checked after the
    // loop, on the flags of item 0.
    menu_.SetItemRowEnd(bad, true);
    menu_.SetItemToolButton(bad, true);
    menu_.SetItemEnabled(bad, false);
    menu_.SetItemBold(bad, true);
    menu_.SetItemDefault(bad, true);
    menu_.SetItemDrawnEnabled(bad, true);
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type, and the braced list could not be deduced.
    for (auto call : {+[](CExtPopupMenuWnd& m, int i) { m.ItemRecordAt(i); },
                      +[](CExtPopupMenuWnd& m, int i) { m.IsItemDisplayed(i); },
                      +[](CExtPopupMenuWnd& m, int i) { m.SetItemDisplayed(i, true); }}) {
      bool raised = false;
      try {
        call(menu_, bad);
      } catch (CInvalidArgException* e) {
        // MFC throws its exceptions by pointer, and the handler that keeps one has to release it
        // with Delete(), not with the delete operator.
        raised = true;
        e->Delete();
      }
      EXPECT_TRUE(raised);
    }
  }
  // Nothing changed the two items.
  EXPECT_EQ(Texts(menu_), (std::vector<std::wstring>{L"&New", L"-"}));
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_nStateFlags, 0x40);
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_displayFlags, 0);
}

TEST_F(PopupMenuItems, ItemFlagSettersWriteTheirBits) {
  ASSERT_TRUE(menu_.InsertEntry(101, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  // Marking the default item also makes it answer as bold, though SetItemBold is not called.
  menu_.SetItemDefault(0, true);
  EXPECT_TRUE(menu_.IsItemDefault(0));
  EXPECT_TRUE(menu_.IsItemBold(0));
  EXPECT_EQ(menu_.FindFirstMarkedItem(), 0);
  menu_.SetItemEnabled(0, false);
  EXPECT_FALSE(menu_.IsItemEnabled(0));
  menu_.SetItemEnabled(1, true);  // never for a separator
  EXPECT_FALSE(menu_.IsItemEnabled(1));
  EXPECT_EQ(menu_.ItemRecordAt(1)->m_nStateFlags, 0x40);
  menu_.SetItemRowEnd(0, true);
  menu_.SetItemToolButton(0, true);
  menu_.SetItemDrawnEnabled(0, true);
  // Row end, tool button and drawn enabled go to the display byte, 0x70 together, and leave the
  // state byte alone.
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_displayFlags, 0x40 | 0x20 | 0x10);
  // The state byte began at 0x40. SetItemDefault added 0x04 and SetItemEnabled(0, false) took 0x40
  // away, which leaves 0x04.
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_nStateFlags, 0x04);
  // Own icons belong to sub-menu and standalone items only.
  CExtCmdIcon icon;
  EXPECT_FALSE(menu_.SetItemIcon(0, icon));
}

// An item's icon: its own when it has one, else the command's from the profile (a standalone
// item's too); none for a separator, a sub-menu without one or a command without an icon.
TEST_F(PopupMenuItems, IconsAreTheItemsOwnElseTheCommandsFromTheProfile) {
  auto swatch = [](COLORREF color) {
    CExtCmdIcon icon;
    HICON handle = CExtPaintManager::CreateColorSwatchIcon(color);
    // The handle stays with this lambda, which destroys it right after the import; the returned
    // icon must not depend on it.
    icon.ImportHICON(handle, false, false);
    ::DestroyIcon(handle);
    return icon;
  };
  CExtCmdIcon red = swatch(RGB(200, 0, 0)), green = swatch(RGB(0, 150, 0)), none;
  ASSERT_TRUE(g_CommandManagerHolder->SetCommandIcon(kProfile, 101, &red));
  // The expected pointer is the one the command manager hands out, not &red, because CommandIcon()
  // is compared by address below.
  const CExtCmdIcon* commandIcon = g_CommandManagerHolder->FindCommandIcon(kProfile, 101);
  ASSERT_NE(commandIcon, nullptr);
  ASSERT_TRUE(menu_.InsertEntry(101, -1, nullptr, nullptr, nullptr));
  // A blank icon passed by pointer counts as no icon, so this item falls back to the command's
  // icon just as one without its own would.
  ASSERT_TRUE(menu_.InsertEntryEx(101, -1, L"Standalone", nullptr, &none, 0, nullptr));
  ASSERT_TRUE(menu_.InsertEntryEx(101, -1, L"Own icon", nullptr, &green, 0, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"Sub", nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"Sub with icon", &green, nullptr));
  ASSERT_TRUE(menu_.InsertEntryEx(999, -1, L"No command", nullptr, &none, 0, nullptr));
  struct Case {
    const char* name;
    const CExtCmdIcon* expected;  // null: none
  };
  // The rows follow the order of the insertions above, and the assertion on the count catches a
  // row or an item added on one side alone. Addresses of the items' own icons are taken after the
  // last insertion.
  const Case cases[] = {
      {"command item", commandIcon},
      {"standalone item without an icon", commandIcon},
      {"standalone item with its own", &menu_.ItemRecordAt(2)->m_icon},
      {"separator", nullptr},
      {"sub-menu without an icon", nullptr},
      {"sub-menu with its own", &menu_.ItemRecordAt(5)->m_icon},
      {"standalone item of no command", nullptr},
  };
  ASSERT_EQ(menu_.ItemCount(), static_cast<int>(std::size(cases)));
  for (int i = 0; i < menu_.ItemCount(); ++i) {
    EXPECT_EQ(menu_.ItemRecordAt(i)->CommandIcon(), cases[i].expected) << cases[i].name;
    EXPECT_EQ(menu_.ItemIcon(i).IsBlank(), cases[i].expected == nullptr) << cases[i].name;
  }
}

TEST_F(PopupMenuItems, SetItemTextSplitsAtTheTabAndSetCommandTargetReachesSubmenus) {
  ASSERT_TRUE(menu_.InsertEntry(101, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu_.InsertEntry(0xFFFFFFFF, -1, L"Sub", nullptr, nullptr));
  ASSERT_TRUE(menu_.ItemSubmenu(1)->InsertEntry(103, -1, nullptr, nullptr, nullptr));
  EXPECT_TRUE(menu_.SetItemText(0, L"Re&name\tF2"));
  EXPECT_EQ(menu_.ItemText(0), L"Re&name");
  EXPECT_EQ(menu_.ItemAccelText(0), L"F2");
  EXPECT_TRUE(menu_.SetItemAccelText(0, nullptr));
  EXPECT_TRUE(menu_.ItemAccelText(0).IsEmpty());
  // A new text measures its item again, but the menu keeps its width until it is laid out.
  menu_.SetItemDisplayed(0, true);
  // This width is the baseline for the steps below: the long text must leave it unchanged, and the
  // accelerator text set after it must enlarge it.
  const int menuWidth = menu_.m_contentWidth;
  EXPECT_TRUE(menu_.SetItemText(0, L"Re&name the item with a text far longer than any other"));
  EXPECT_GT(menu_.ItemRecordAt(0)->WidthWithMargins(), menuWidth);
  EXPECT_EQ(menu_.m_contentWidth, menuWidth);
  EXPECT_TRUE(menu_.SetItemAccelText(0, L"F2"));
  // Setting the accelerator text, unlike setting the text, brings the menu's width up to date, and
  // only then does the long text count.
  EXPECT_GT(menu_.m_contentWidth, menuWidth);

  // The desktop window serves as a valid handle that surely differs from the owner.
  HWND other = ::GetDesktopWindow();
  // The second argument keeps the change to this menu: with true the sub-menu's item still targets
  // the owner, with false it gets the new window as well.
  menu_.SetCommandTargetWindow(other, true);
  EXPECT_EQ(menu_.ItemRecordAt(0)->m_hWndTarget, other);
  EXPECT_EQ(menu_.ItemSubmenu(1)->ItemRecordAt(0)->m_hWndTarget, Owner());
  menu_.SetCommandTargetWindow(other, false);
  EXPECT_EQ(menu_.ItemSubmenu(1)->ItemRecordAt(0)->m_hWndTarget, other);
}

TEST(PopupMenuRecords, AVisibleItemCopyLeavesTheTargetsOtherBits) {
  CExtPopupMenuWnd::VisibleItemDefinition_t source, target;
  source.m_index = 4;
  source.m_separator = 1;
  source.m_rarelyUsed = 1;
  source.m_commandId = 77;
  source.m_rcItem = RECT{1, 2, 3, 4};
  // 0x15 and 0x2A have no bit in common and together fill the low six bits, so a single one of
  // these bits carried over or cleared would change the target's value.
  source.m_otherBits = 0x15;
  target.m_otherBits = 0x2A;
  target = source;
  EXPECT_EQ(target.m_index, 4);
  EXPECT_EQ(target.m_separator, 1u);
  EXPECT_EQ(target.m_rarelyUsed, 1u);
  EXPECT_EQ(target.m_submenu, 0u);
  EXPECT_EQ(target.m_commandId, 77u);
  EXPECT_EQ(target.m_rcItem.bottom, 4);
  EXPECT_EQ(target.m_otherBits, 0x2Au);
  CExtPopupMenuWnd::VisibleItemDefinition_t empty;
  EXPECT_EQ(empty.m_index, -1);
  EXPECT_TRUE(::IsRectEmpty(&empty.m_rcText));
}

TEST_F(PopupMenuItems, MenusJoinTheGlobalListWhileTheyLive) {
  // The fixture's own menu is already in the list, so the test compares against this count and not
  // against zero.
  const INT_PTR before = PopupMenuWndProbe::Menus().GetCount();
  {
    // The inner block ends the lives of both menus before the last check, which thereby sees them
    // leave the list.
    CExtPopupMenuWnd a, b;
    EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before + 2);
    EXPECT_NE(PopupMenuWndProbe::Menus().Find(&b), nullptr);
    EXPECT_EQ(a.m_nFadeSteps, 8);
    EXPECT_EQ(PopupMenuWndProbe::FadeInterval(a), 20);
    EXPECT_EQ(a.GetMinSize().cx, 10);
    EXPECT_EQ(a.GetMaxSize().cy, 32767);
    EXPECT_EQ(a.CurrentItemIndex(), -1);
    EXPECT_EQ(PopupMenuWndProbe::CursorAtCreation(a).x, -32767);
  }
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before);
}

// ---- A tracked menu ----

using TrackedItems = input_test::InputTest;

// The sub-menu of a removed item closes at once, even in a tree that fades out on closing: the
// tree stays open, nothing of it fades.
TEST_F(TrackedItems, RemovingTheItemOfAShownSubMenuLeavesAFadingTreeOpen) {
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  CExtPopupMenuWnd* root = NewMenu({L"&Alpha"});
  const int at = AddSubmenu(root, L"&More", {L"&First", L"&Second"}, 0x210);
  CExtPopupMenuWnd* sub = root->ItemSubmenu(at);
  ASSERT_TRUE(Track(root, CExtPopupMenuWnd::kTrackFadeOut));
  // The fade must really be on; otherwise the checks below that nothing fades would hold without
  // proving anything.
  ASSERT_TRUE(root->IsFadeOutOn());
  // The first Down selects Alpha, the second More, and Right opens the sub-menu of More.
  input_test::Play(input_test::Keys({VK_DOWN, VK_DOWN, VK_RIGHT}), 200);
  ASSERT_TRUE(Open(sub));
  // The handle is saved because the sub-menu object is deleted with its item; afterwards IsWindow
  // can still be asked about the handle, but sub can no longer be used.
  const HWND subWindow = sub->GetSafeHwnd();
  ASSERT_TRUE(root->RemoveItemAt(at));
  EXPECT_FALSE(::IsWindow(subWindow));
  EXPECT_EQ(root->ItemCount(), 1);
  EXPECT_EQ(root->m_nFading, 0);
  EXPECT_FALSE(g_PopupMenuSite.IsFadingMenu(root));
  // A site that is not empty means the tree is still being tracked, which a visible root window
  // alone would not show.
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
  EXPECT_TRUE(::IsWindowVisible(root->GetSafeHwnd()));
}

// A resizable menu dragged shorter than its items scrolls them, so that its last item can be
// reached; dragged back to its full height it shows every item from the top again.
TEST_F(TrackedItems, AResizedMenuScrollsWhenItsItemsNoLongerFitAndStopsWhenTheyDo) {
  auto* menu = new CExtPopupMenuWnd;
  menu->PrepareTopLevel(Owner());
  for (int i = 0; i < 20; ++i) {
    CString text;
    text.Format(L"Item %d", i + 1);
    menu->InsertEntryEx(0x201 + i, -1, text, nullptr, nullptr, 0, nullptr);
  }
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackResizable, 300, 100));
  // The full menu must start without scrolling, or the flag found after the first resize would say
  // nothing about the resize.
  ASSERT_FALSE(PopupMenuWndProbe::StateFlags(*menu) & CExtPopupMenuWnd::kMenuScrollMode);
  RECT full{};
  menu->GetWindowRect(&full);
  // The resize loop as a drag of the bottom-right corner by dy takes it: a move, then the release.
  const auto resizeBy = [&](int dy) {
    RECT rc{};
    menu->GetWindowRect(&rc);
    // The grip point lies 4 pixels inside the bottom-right corner. It is computed from the
    // window's present size on each call, so the second drag starts at the corner of the shortened
    // menu.
    const POINT start{rc.right - 4, rc.bottom - 4};
    ::SetCursorPos(start.x, start.y + dy);
    gui::Pump(100);
    ::PostMessageW(menu->m_hWnd, WM_MOUSEMOVE, 0, 0);
    ::PostMessageW(menu->m_hWnd, WM_LBUTTONUP, 0, 0);
    // The sent message does not return until the resize loop ends, so the move and the release
    // have to be in the queue beforehand; posted later, they would come too late to end it. The
    // posted move carries no position, hence the cursor is placed first.
    menu->SendMessage(PopupMenuWndProbe::kMsgStartResize, 0, MAKELPARAM(start.x, start.y));
    gui::Pump(100);
  };
  const int half = (full.bottom - full.top) / 2;
  resizeBy(-half);
  // A menu that closed during the loop may be gone, so this has to be known before the pointer is
  // used again.
  ASSERT_TRUE(track_test::Alive(menu));
  RECT shorter{};
  menu->GetWindowRect(&shorter);
  // The expected height is the full one minus half, not half itself, which keeps it right for odd
  // heights: 401 gives a half of 200 and a shortened menu of 201.
  ASSERT_EQ(shorter.bottom - shorter.top, full.bottom - full.top - half);
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(*menu) & CExtPopupMenuWnd::kMenuScrollMode);
  const int last = menu->ItemCount() - 1;
  menu->SelectItem(last, false, true, false, false);
  // Scrolling down gives a negative offset: the items are moved up by that amount to bring the
  // last one into view.
  EXPECT_LT(PopupMenuWndProbe::ScrollOffset(*menu), 0);
  RECT item{};
  ASSERT_TRUE(menu->GetItemRect(last, &item, true));
  EXPECT_LE(item.bottom, menu->m_rcMenuArea.bottom) << "the last item is brought into the body";

  resizeBy(half);
  RECT again{};
  menu->GetWindowRect(&again);
  ASSERT_EQ(again.bottom - again.top, full.bottom - full.top);
  EXPECT_FALSE(PopupMenuWndProbe::StateFlags(*menu) & CExtPopupMenuWnd::kMenuScrollMode);
  // The offset has to return to 0 together with the flag; a leftover one would keep the first
  // items above the body with no scrolling left to reach them.
  EXPECT_EQ(PopupMenuWndProbe::ScrollOffset(*menu), 0);
  ASSERT_TRUE(menu->GetItemRect(0, &item, true));
  EXPECT_GE(item.top, menu->m_rcMenuArea.top);
}

// A menu that paints its own shadow and is made larger by the resize loop draws the shadow for
// its new size: what lies beside its new edges is what a shadow painted afresh there shows,
// never the strips kept from its old size. (Tracked resizable without layered windows a menu
// paints no shadow at all, so the loop is entered here on a menu tracked plain.)
TEST_F(TrackedItems, AResizedMenuPaintsItsShadowAfreshAtItsNewSize) {
  // Both settings are needed to take the path on which the menu paints the shadow in its own
  // window, and the assertions after Track confirm it: a depth above 0, no separate shadow window
  // and a saved background.
  g_PaintManagerHolder.m_layeredWindowsUsable = false;
  g_PaintManagerHolder.m_facts.layeredAlpha = false;
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"&Gamma"});
  ASSERT_TRUE(Track(menu, 0, 300, 200));
  const int depth = menu->ShadowSize();
  ASSERT_GT(depth, 0);
  ASSERT_EQ(menu->m_shadowWindow.GetSafeHwnd(), nullptr);
  ASSERT_TRUE(menu->m_shadowBody.HasSavedBackground());
  const int oldWidth = menu->m_rcMenuArea.right - menu->m_rcMenuArea.left;
  const int oldHeight = menu->m_rcMenuArea.bottom - menu->m_rcMenuArea.top;
  RECT before{};
  menu->GetWindowRect(&before);
  const POINT start{before.right - 4, before.bottom - 4};
  // The old shadow reached depth pixels beyond the body. Growing by more than that puts the new
  // strips clear of the old ones: a depth of 4 gives 24 pixels, so the new edge lies 20 beyond the
  // end of the old shadow.
  const int grow = 4 * depth + 8;  // past the old strips' reach
  ::SetCursorPos(start.x + grow, start.y + grow);
  gui::Pump(100);
  ::PostMessageW(menu->m_hWnd, WM_MOUSEMOVE, 0, 0);
  ::PostMessageW(menu->m_hWnd, WM_LBUTTONUP, 0, 0);
  menu->SendMessage(PopupMenuWndProbe::kMsgStartResize, 0, MAKELPARAM(start.x, start.y));
  gui::Pump(100);
  ASSERT_TRUE(track_test::Alive(menu));
  const RECT A = menu->m_rcMenuArea;
  ASSERT_EQ(A.right - A.left, oldWidth + grow);
  ASSERT_EQ(A.bottom - A.top, oldHeight + grow);
  // The strips right of and below the body, as the window shows them.
  const auto strips = [&] {
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(menu->m_hWnd);
    for (int y = A.top; y < A.bottom + depth; ++y)
      for (int x = A.right; x < A.right + depth; ++x) pixels.push_back(::GetPixel(dc, x, y));
    for (int y = A.bottom; y < A.bottom + depth; ++y)
      for (int x = A.left; x < A.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(menu->m_hWnd, dc);
    return pixels;
  };
  // The pixels left by the resize must be read before the shadow is released and redrawn, since
  // the redraw replaces them.
  const std::vector<COLORREF> resized = strips();
  // Dropping the saved strips forces the next paint to build the shadow anew at the present size,
  // and that picture is the reference. RDW_UPDATENOW has the window painted before the call
  // returns.
  menu->m_shadowBody.Release();
  menu->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  gui::Pump(50);
  const std::vector<COLORREF> fresh = strips();
  // Equal sizes are asserted first because the loop uses one index for both vectors.
  ASSERT_EQ(resized.size(), fresh.size());
  int differing = 0;
  for (size_t i = 0; i < fresh.size(); ++i) differing += resized[i] != fresh[i];
  EXPECT_EQ(differing, 0) << "of " << fresh.size() << " shadow pixels";
  // The menu is dismissed while the layeredAlpha override still holds, so it closes under the
  // setting it was opened with; the override is cleared afterwards so that it does not reach later
  // tests.
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
  g_PaintManagerHolder.m_facts.layeredAlpha.reset();
}

}  // namespace
