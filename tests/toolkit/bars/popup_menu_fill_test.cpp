// Filling popup menus from Win32 menus: separator runs, entries that cannot be items, texts from
// the command profile, standalone building, the recent-file list in place of its placeholder,
// exporting back to a Win32 menu, and the program's seat menu from its own resources.
#include <memory>

#include "framework/recentfiles.h"
#include "frame_resources.h"
#include "main_dialog_ids.h"
#include "menu.h"
#include "popup_menu_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

popup_test::TestApp g_popupMenuTestApp;

namespace {

using popup_test::Cmd;
using popup_test::Entry;
using popup_test::MakeMenu;
using popup_test::OwnerTest;
using popup_test::Texts;
using popup_test::Sep;
using popup_test::Sub;
using Texts_t = std::vector<std::wstring>;

class PopupMenuFill : public OwnerTest {
 protected:
  void SetUp() override {
    OwnerTest::SetUp();
    AddCommands({{201, L"&Alpha"}, {202, L"", L"Bravo tool"}, {203, L"&Charlie\tCtrl+C", L"", L"Ctrl+X"},
                 {204, L"&Delta", L"", L"F4"}});
  }
  // Builds the menu from the entries (the Win32 menu is destroyed afterwards).
  bool Build(CExtPopupMenuWnd& menu, const std::vector<Entry>& entries, bool standalone = false) {
    HMENU source = MakeMenu(entries);
    CMenu wrapper;
    wrapper.Attach(source);
    const bool built = menu.FillFromMenu(Owner(), &wrapper, false, true, standalone);
    wrapper.DestroyMenu();
    return built;
  }
};

TEST_F(PopupMenuFill, SeparatorRunsCollapseToOne) {
  struct Row {
    std::vector<Entry> entries;
    Texts_t texts;
  };
  const Row rows[] = {
      {{Sep(), Sep(), Cmd(201, L"a"), Sep(), Sep()}, {L"-", L"&Alpha", L"-"}},
      {{Cmd(201, L"a"), Sep(), Sep(), Sep(), Cmd(204, L"d")}, {L"&Alpha", L"-", L"&Delta"}},
      {{Sep()}, {L"-"}},
      {{}, {}},
  };
  for (const Row& r : rows) {
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu, r.entries));
    EXPECT_EQ(Texts(menu), r.texts);
  }
}

TEST_F(PopupMenuFill, TextsComeFromTheProfileWithTheirFallbacks) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, {Cmd(201, L"menu a"), Cmd(202, L"menu b"), Cmd(203, L"menu c"), Cmd(204, L"menu d"),
                           Cmd(205, L"&Echo\tShift+E")}));
  ASSERT_EQ(menu.ItemCount(), 5);
  struct Row {
    const wchar_t* text;
    const wchar_t* accel;
    WCHAR mnemonic;
  };
  const Row rows[] = {
      {L"&Alpha", L"", L'A'},
      {L"menu b", L"", 0},              // the import gave the entry the menu's text
      {L"&Charlie", L"Ctrl+C", L'C'},   // the tab's accelerator text wins over the entry's
      {L"&Delta", L"F4", L'D'},
      {L"&Echo", L"Shift+E", L'E'},     // imported from the menu itself
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu.ItemText(i), rows[i].text) << i;
    EXPECT_EQ(menu.ItemAccelText(i), rows[i].accel) << i;
    EXPECT_EQ(menu.ItemRecordAt(i)->MnemonicChar(), rows[i].mnemonic) << i;
    EXPECT_EQ(menu.ItemRecordAt(i)->m_nIndex, i);
    EXPECT_EQ(menu.ItemRecordAt(i)->m_hWndTarget, Owner());
    EXPECT_NE(menu.ItemRecordAt(i)->CommandItem(), nullptr) << i;
  }
  EXPECT_TRUE(menu.IsTopLevel());
}

TEST_F(PopupMenuFill, AnEntryWithoutMenuTextShowsItsToolBarText) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  CMenu source;
  source.Attach(MakeMenu({Cmd(202, L"menu b"), Cmd(201, L"menu a")}));
  ASSERT_TRUE(menu.BuildItemsFromMenu(&source, true, false));  // no import: the profile as it is
  source.DestroyMenu();
  EXPECT_EQ(Texts(menu), (Texts_t{L"Bravo tool", L"&Alpha"}));
}

TEST_F(PopupMenuFill, EntriesThatCannotBeItemsStayOut) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  CMenu source;
  source.Attach(MakeMenu({Cmd(201, L"a"), Sep(), Cmd(206, L"no command"), Sep(), Cmd(204, L"d")}));
  // Built without importing: 206 is not in the profile and its entry stays out, which leaves
  // two separators that meet and collapse.
  ASSERT_TRUE(menu.BuildItemsFromMenu(&source, true, false));
  EXPECT_EQ(Texts(menu), (Texts_t{L"&Alpha", L"-", L"&Delta"}));
  source.DestroyMenu();
}

TEST_F(PopupMenuFill, StandaloneItemsKeepTheMenusOwnTextsAndStates) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, {Cmd(201, L"Own &a\tF1"), Cmd(202, L"Grey", MF_GRAYED), Cmd(203, L"Checked", MF_CHECKED),
                           Cmd(204, L"Off", MF_DISABLED)},
                    true));
  ASSERT_EQ(menu.ItemCount(), 4);
  EXPECT_EQ(menu.ItemText(0), L"Own &a");
  EXPECT_EQ(menu.ItemAccelText(0), L"F1");
  EXPECT_TRUE(menu.IsItemEnabled(0));
  EXPECT_FALSE(menu.IsItemEnabled(1));
  EXPECT_NE(menu.ItemRecordAt(2)->m_nStateFlags & CExtPopupMenuWnd::MENUITEMDATA::kStateChecked, 0);
  EXPECT_FALSE(menu.IsItemEnabled(3));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(menu.ItemRecordAt(i)->IsStandalone());
  // Nothing went into the profile.
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(kProfile, 201)->m_strMenuText, L"&Alpha");
}

TEST_F(PopupMenuFill, SubmenusAreBuiltRecursivelyBelowTheirParent) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, {Cmd(201, L"a"), Sub(L"&Inner\tx", {Cmd(202, L"b"), Sub(L"Deep", {Cmd(204, L"d")})})}));
  ASSERT_EQ(menu.ItemCount(), 2);
  CExtPopupMenuWnd* inner = menu.ItemSubmenu(1);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(menu.ItemCommandId(1), 0xFFFFFFFFu);
  EXPECT_EQ(menu.ItemText(1), L"&Inner");
  EXPECT_EQ(inner->ParentMenu(), &menu);
  EXPECT_FALSE(inner->IsTopLevel());
  EXPECT_EQ(inner->OwnerWindow(), Owner());
  EXPECT_EQ(Texts(*inner), (Texts_t{L"b", L"Deep"}));  // the import gave 202 its menu text
  EXPECT_EQ(Texts(*inner->ItemSubmenu(1)), (Texts_t{L"&Delta"}));
  // Rebuilding releases the whole old tree.
  const INT_PTR before = PopupMenuWndProbe::Menus().GetCount();
  ASSERT_TRUE(Build(menu, {Cmd(201, L"a")}));
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before - 2);
}

TEST_F(PopupMenuFill, TakingTheFirstSubmenuNeedsOne) {
  CExtPopupMenuWnd menu;
  CMenu commandFirst;
  commandFirst.Attach(MakeMenu({Cmd(201, L"a"), Sub(L"later", {Cmd(202, L"b")})}));
  EXPECT_FALSE(menu.FillFromMenu(Owner(), &commandFirst, true, true, false));
  commandFirst.DestroyMenu();
  EXPECT_FALSE(menu.FillFromMenu(Owner(), nullptr, false, true, false));
  EXPECT_FALSE(menu.LoadFromMenuResource(Owner(), 0x7F00, true, false));  // no such menu
}

TEST_F(PopupMenuFill, ExportGivesTheSameMenuBack) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, {Cmd(201, L"a"), Sep(), Cmd(203, L"c"), Sub(L"&Sub", {Cmd(204, L"d")})}));
  for (bool noAccel : {false, true}) {
    menu.SetTrackFlags(noAccel ? 0x20000000u : 0u);
    HMENU exported = menu.ExportToMenuHandle(true);
    ASSERT_NE(exported, nullptr);
    ASSERT_EQ(::GetMenuItemCount(exported), 4);
    wchar_t text[64] = {};
    ::GetMenuStringW(exported, 2, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, noAccel ? L"&Charlie" : L"&Charlie\tCtrl+C");
    EXPECT_EQ(::GetMenuItemID(exported, 0), 201u);
    EXPECT_EQ(::GetMenuState(exported, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    HMENU sub = ::GetSubMenu(exported, 3);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(::GetMenuItemID(sub, 0), 204u);

    // Built again standalone, the export gives the same items.
    CExtPopupMenuWnd again;
    CMenu wrapper;
    wrapper.Attach(exported);
    ASSERT_TRUE(again.FillFromMenu(Owner(), &wrapper, false, true, true));
    wrapper.DestroyMenu();
    ASSERT_EQ(again.ItemCount(), menu.ItemCount());
    for (int i = 0; i < menu.ItemCount(); ++i) {
      EXPECT_EQ(again.ItemCommandId(i), menu.ItemCommandId(i)) << i;
      EXPECT_EQ(again.ItemText(i), menu.ItemText(i)) << i;
      EXPECT_EQ(again.ItemAccelText(i), noAccel ? CString() : menu.ItemAccelText(i)) << i;
    }
    EXPECT_EQ(Texts(*again.ItemSubmenu(3)), (Texts_t{L"&Delta"}));
  }
  // Shallow: the sub-menu is exported empty.
  HMENU shallow = menu.ExportToMenuHandle(false);
  EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(shallow, 3)), 0);
  ::DestroyMenu(shallow);
}

// The recent-file list of the application in place of the placeholder.
class PopupMenuRecentFiles : public PopupMenuFill {
 protected:
  void SetUp() override {
    PopupMenuFill::SetUp();
    wchar_t folder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, folder);
    folder_ = folder;
  }
  void TearDown() override {
    delete g_popupMenuTestApp.m_pRecentFileList;
    g_popupMenuTestApp.m_pRecentFileList = nullptr;
    PopupMenuFill::TearDown();
  }
  // A list of files f01 ... fNN in the current folder, f01 newest.
  void MakeList(int files) {
    g_popupMenuTestApp.m_pRecentFileList = new CRecentFileList(0xE110, L"Recent File List", L"File%d", 16);
    for (int i = files; i >= 1; --i) {
      CString path;
      path.Format(L"%s\\f%02d.txt", folder_.GetString(), i);
      g_popupMenuTestApp.m_pRecentFileList->Add(path);
    }
  }
  const std::vector<Entry> menu_ = {Cmd(201, L"a"), Cmd(0xE110, L"placeholder"), Cmd(0xE111, L"second"),
                                    Sep(), Cmd(204, L"d")};
  CString folder_;
};

TEST_F(PopupMenuRecentFiles, TwelveFilesAreNumberedWithTheirMnemonics) {
  MakeList(12);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, menu_));
  const Texts_t expected = {L"&Alpha",        L"&1 f01.txt",   L"&2 f02.txt",   L"&3 f03.txt",
                            L"&4 f04.txt",    L"&5 f05.txt",   L"&6 f06.txt",   L"&7 f07.txt",
                            L"&8 f08.txt",    L"&9 f09.txt",   L"1&0 f10.txt",  L"1&1 f11.txt",
                            L"1&2 f12.txt",   L"-",            L"-",            L"&Delta"};
  // The separator after the files is inserted after the build: it stays beside the menu's own.
  EXPECT_EQ(Texts(menu), expected);
  EXPECT_EQ(menu.ItemCommandId(1), 0xE110u);
  EXPECT_EQ(menu.ItemCommandId(12), 0xE11Bu);
  EXPECT_EQ(menu.ItemRecordAt(11)->MnemonicChar(), L'1');
  const CExtCmdItem* tenth = g_CommandManagerHolder->FindCommand(kProfile, 0xE119);
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(tenth->m_strToolBarText, L"Recent file 10");
  EXPECT_EQ(tenth->m_strToolTipText, L"Recent file 10 (\"f10.txt\")");
  EXPECT_EQ(tenth->m_strStatusTipText, tenth->m_strToolTipText);
}

TEST_F(PopupMenuRecentFiles, NoFilesOrStandaloneInsertNothing) {
  struct Row {
    int files;
    bool standalone;
  };
  for (const Row& r : {Row{0, false}, Row{3, true}}) {
    MakeList(r.files);
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(Build(menu, menu_, r.standalone));
    EXPECT_EQ(menu.ItemCount(), 3) << r.files;  // not even the separator after the files
    EXPECT_EQ(menu.ItemCommandId(1), 0u);
    delete g_popupMenuTestApp.m_pRecentFileList;
    g_popupMenuTestApp.m_pRecentFileList = nullptr;
  }
}

TEST_F(PopupMenuRecentFiles, AFileMissingInTheMiddleLeavesNoGap) {
  MakeList(3);
  (*g_popupMenuTestApp.m_pRecentFileList)[1].Empty();
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(Build(menu, {Cmd(0xE110, L"placeholder"), Cmd(201, L"a")}));
  EXPECT_EQ(Texts(menu), (Texts_t{L"&1 f01.txt", L"&3 f03.txt", L"-", L"&Alpha"}));
}

// The program's seat menu, filled as the program's main dialog fills it: from the first popup
// of menu resource 105, for an owner bound to a profile with the program's frame menu and tool
// bar, gives the items and texts of the plain menu.
TEST_F(OwnerTest, TheProgramsSeatMenuGivesItsPlainMenuItems) {
  ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
  ASSERT_TRUE(g_CommandManagerHolder->ImportToolbarResource(kProfile, IDR_TOOLBAR, nullptr, nullptr, false, true,
                                                  RGB(192, 192, 192)));
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.LoadFromMenuResource(Owner(), IDM_SEAT_POPUP, true, false));

  HMENU plain = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDM_SEAT_POPUP));
  ASSERT_NE(plain, nullptr);
  HMENU popup = ::GetSubMenu(plain, 0);
  ASSERT_EQ(menu.ItemCount(), ::GetMenuItemCount(popup));
  for (int i = 0; i < menu.ItemCount(); ++i) {
    wchar_t text[256] = {};
    ::GetMenuStringW(popup, i, text, 256, MF_BYPOSITION);
    EXPECT_EQ(menu.ItemCommandId(i), ::GetMenuItemID(popup, i)) << i;
    EXPECT_EQ(menu.ItemText(i), text) << i;
    EXPECT_TRUE(menu.ItemAccelText(i).IsEmpty()) << i;
    EXPECT_TRUE(menu.IsItemEnabled(i)) << i;
    EXPECT_FALSE(menu.ItemIcon(i).IsBlank()) << i;  // the tool bar gave them icons
  }
  ::DestroyMenu(plain);
  EXPECT_EQ(menu.ItemRecordAt(0)->MnemonicChar(), L'C');
  EXPECT_EQ(menu.ItemRecordAt(3)->MnemonicChar(), L'D');
  EXPECT_EQ(menu.FindItemByMnemonic(L'p', -1, true, false), 2);
}

}  // namespace
