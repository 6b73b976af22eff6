// Command profiles and the command manager: storing, merging and dropping commands with
// their icons, fresh ids, basic marks, the usage archive's bytes, copies of profiles, profiles
// by name and windows bound to them (through parents and the dock site of a control bar).
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/cmd_manager_probe.h"
#include "toolkit/foundation/cmd_profile_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

// A small icon told apart by its width.
CExtCmdIcon* MakeIcon(int width) {
  // The caller owns the new icon until it hands it to SetCommandIcon with true as the last
  // argument.
  auto* icon = new CExtCmdIcon;
  EXPECT_TRUE(icon->CreateTransparentIcon(nullptr, RGB(1, 2, 3), width, 2));
  return icon;
}

// A missing icon gives -1, so a test that expects a width fails cleanly instead of reading through
// null.
int IconWidth(const CExtCmdIcon* icon) { return icon != nullptr ? icon->GetPixelSize().cx : -1; }

// The first put of an id stores a copy, and later puts of that id change the stored item in place.
// The pointer `stored` therefore stays usable through the whole test.
TEST(CmdProfile, PutCommandCopiesNewCommandsAndUpdatesExistingOnes) {
  CExtCmdProfile profile(L"p");
  bool added = true;
  // Ids 0 and 0x80000000 are refused. The flag starts as true to show that a refusal also writes
  // it.
  EXPECT_FALSE(profile.PutCommand(CExtCmdItem(0), false, &added));
  EXPECT_FALSE(added);
  EXPECT_FALSE(profile.PutCommand(CExtCmdItem(0x80000000u), false));

  CExtCmdItem first(0x8001);
  first.m_strMenuText = L"&Open";
  first.m_strToolTipText = L"Open";
  ASSERT_TRUE(profile.PutCommand(first, false, &added));
  EXPECT_TRUE(added);
  CExtCmdItem* stored = profile.FindCommand(0x8001);
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, &first);
  // The copy points back to its profile, while the caller's item stays unattached and can be
  // reused or destroyed freely.
  EXPECT_EQ(stored->m_pProfile, &profile);
  EXPECT_EQ(first.m_pProfile, nullptr);
  EXPECT_EQ(stored->m_strMenuText, L"&Open");

  CExtCmdItem second(0x8001);
  second.m_strMenuText = L"&Load";
  second.m_strStatusTipText = L"Loads";
  // The call succeeds without adding anything, so success alone does not mean that the command is
  // new.
  ASSERT_TRUE(profile.PutCommand(second, false, &added));
  EXPECT_FALSE(added);
  EXPECT_EQ(stored->m_strMenuText, L"&Open");  // without replace only empty texts are filled
  EXPECT_EQ(stored->m_strStatusTipText, L"Loads");
  second.m_strMenuText = L"&Read";
  // With replace set, a non-empty text wins, so "&Open" becomes "&Read".
  ASSERT_TRUE(profile.PutCommand(second, true));
  EXPECT_EQ(stored->m_strMenuText, L"&Read");
  EXPECT_EQ(stored->m_strToolTipText, L"Open");  // an empty text does not overwrite

  EXPECT_TRUE(profile.HasCommand(0x8001));
  EXPECT_FALSE(profile.HasCommand(0x8002));
  // Looking up an unusable id is allowed and finds nothing.
  EXPECT_EQ(profile.FindCommand(0), nullptr);
  EXPECT_EQ(profile.FindCommand(0xFFFFFFFFu), nullptr);
}

// An icon index means something only inside the icon array of the profile that owns the item, so
// PutCommand must not take it over from outside.
TEST(CmdProfile, AForeignIconIndexNeverReachesTheProfile) {
  CExtCmdProfile profile(L"p");
  ASSERT_TRUE(profile.NewCommand(0x8001));
  // This icon gets index 0, the same number the stray item carries. If the stray index were
  // stored, 0x8002 would show this icon, and dropping 0x8002 would delete it.
  ASSERT_TRUE(profile.SetCommandIcon(0x8001, MakeIcon(3), true));
  CExtCmdItem stray(0x8002);
  stray.m_nIconIndex = 0;  // an index of some other icon array
  ASSERT_TRUE(profile.PutCommand(stray, false));
  EXPECT_EQ(profile.FindCommand(0x8002)->m_nIconIndex, -1);
  EXPECT_EQ(profile.FindCommandIcon(0x8002), nullptr);
  // The replacing path is checked separately, because there a set value normally overwrites the
  // stored one.
  ASSERT_TRUE(profile.PutCommand(stray, true));
  EXPECT_EQ(profile.FindCommand(0x8002)->m_nIconIndex, -1);
  // Dropping it therefore leaves the other command's icon alone.
  ASSERT_TRUE(profile.DropCommand(0x8002));
  EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8001)), 3);
}

TEST(CmdProfile, NewCommandFindsFreeIdsDownwardFromFFFE) {
  CExtCmdProfile profile(L"p");
  // Id 0 asks the profile to pick a free id itself.
  CExtCmdItem* item = profile.NewCommand(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_nCommandId, 0xFFFEu);
  EXPECT_EQ(profile.NewCommand(0xFFFE), nullptr);  // taken
  ASSERT_NE(profile.NewCommand(0xFFFD), nullptr);
  // 0xFFFE and 0xFFFD are both taken by now, so the downward search stops at 0xFFFC.
  EXPECT_EQ(profile.NewCommand(0)->m_nCommandId, 0xFFFCu);
  // This fills every id from 1 to 0xFFFE that is still free. The search for a fresh id then has
  // nothing left and must end with null instead of looping or leaving the range.
  for (UINT id = 1; id <= 0xFFFE; ++id) {
    if (!profile.HasCommand(id)) {
      ASSERT_TRUE(profile.PutCommand(CExtCmdItem(id), false));
    }
  }
  EXPECT_EQ(profile.NewCommand(0), nullptr);
  profile.ClearCommands();
  EXPECT_EQ(profile.m_mapCommands.GetCount(), 0);
}

// Commands refer to icons by position in a shared array. Removing an icon moves the later ones
// down, so every index behind the gap has to drop by one.
TEST(CmdProfile, IconsFollowTheirCommandsWhenOthersAreDropped) {
  CExtCmdProfile profile(L"p");
  for (UINT id : {0x8001u, 0x8002u, 0x8003u, 0x8004u}) ASSERT_NE(profile.NewCommand(id), nullptr);
  EXPECT_FALSE(profile.SetCommandIcon(0x8009, nullptr, false));  // no such command
  ASSERT_TRUE(profile.SetCommandIcon(0x8001, MakeIcon(3), true));
  ASSERT_TRUE(profile.SetCommandIcon(0x8002, MakeIcon(4), true));
  CExtCmdIcon* offered = MakeIcon(5);
  // With false the caller keeps its icon. The test deletes it straight away, so the width read
  // later can come only from the profile's own copy.
  ASSERT_TRUE(profile.SetCommandIcon(0x8003, offered, false));  // the profile copies it
  EXPECT_NE(profile.FindCommandIcon(0x8003), offered);
  delete offered;
  EXPECT_EQ(profile.FindCommand(0x8003)->m_nIconIndex, 2);
  EXPECT_EQ(profile.FindCommandIcon(0x8004), nullptr);

  bool removed = false;
  // The icons have the indexes 0, 1 and 2, and 0x8002 owns the middle one. After the drop 0x8001
  // keeps 0 and 0x8003 moves from 2 to 1.
  ASSERT_TRUE(profile.DropCommand(0x8002, &removed));
  EXPECT_TRUE(removed);
  EXPECT_EQ(CExtCmdProfileProbe::Icons(profile).GetSize(), 2);
  EXPECT_EQ(profile.FindCommand(0x8001)->m_nIconIndex, 0);
  EXPECT_EQ(profile.FindCommand(0x8003)->m_nIconIndex, 1);
  // The width shows that the new index leads to the right icon, not merely to a valid one.
  EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8003)), 5);
  ASSERT_TRUE(profile.DropCommand(0x8002, &removed));  // absent: true, nothing removed
  EXPECT_FALSE(removed);
  // An id that can never exist is an error, whereas dropping an absent but valid id succeeds.
  EXPECT_FALSE(profile.DropCommand(0));

  // Replacing, copying over, and removing an icon.
  ASSERT_TRUE(profile.SetCommandIcon(0x8001, MakeIcon(7), true));
  EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8001)), 7);
  // A local icon may only be copied from. Passing true would make the profile delete an object
  // that is not on the heap.
  CExtCmdIcon copyFrom;
  copyFrom.CreateTransparentIcon(nullptr, RGB(9, 9, 9), 8, 2);
  ASSERT_TRUE(profile.SetCommandIcon(0x8001, &copyFrom, false));
  EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8001)), 8);
  CExtCmdIcon* blank = new CExtCmdIcon;
  ASSERT_TRUE(profile.SetCommandIcon(0x8001, blank, true));  // a blank icon removes (and is deleted)
  EXPECT_EQ(profile.FindCommand(0x8001)->m_nIconIndex, -1);
  // Before the removal the array held the widths 8 and 5. Only the 5 is left, so the index of
  // 0x8003 falls from 1 to 0.
  EXPECT_EQ(CExtCmdProfileProbe::Icons(profile).GetSize(), 1);
  EXPECT_EQ(profile.FindCommand(0x8003)->m_nIconIndex, 0);
  EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8003)), 5);
}

// The icon offered is the one already stored. Deleting the old icon before taking the new one
// would free it, and clearing it before copying would blank it, so this case needs to be
// recognised in both ownership modes.
TEST(CmdProfile, HandingBackTheStoredIconKeepsIt) {
  for (bool takeOwnership : {true, false}) {
    // The trace names the mode in a failure message, since both passes run the same lines.
    SCOPED_TRACE(takeOwnership ? "take ownership" : "copy");
    CExtCmdProfile profile(L"p");
    ASSERT_NE(profile.NewCommand(0x8001), nullptr);
    ASSERT_TRUE(profile.SetCommandIcon(0x8001, MakeIcon(3), true));
    CExtCmdIcon* stored = profile.FindCommandIcon(0x8001);
    ASSERT_TRUE(profile.SetCommandIcon(0x8001, stored, takeOwnership));
    EXPECT_EQ(profile.FindCommandIcon(0x8001), stored);
    EXPECT_FALSE(stored->IsBlank());
    EXPECT_EQ(IconWidth(profile.FindCommandIcon(0x8001)), 3);
    EXPECT_EQ(CExtCmdProfileProbe::Icons(profile).GetSize(), 1);
  }
}

TEST(CmdProfile, DropCommandsByFlagsRemovesMenuBarPlaceholders) {
  CExtCmdProfile profile(L"p");
  for (UINT id : {0x8001u, 0x8002u, 0x8003u, 0x8004u}) ASSERT_NE(profile.NewCommand(id), nullptr);
  profile.FindCommand(0x8001)->SetMenuBarPlaceholder(true);
  // 0x40 is the placeholder bit and 0x10 the basic bit. 0x8001 has only the first and 0x8003 only
  // the second, so 0x8002 alone carries both.
  profile.FindCommand(0x8002)->m_dwState = 0x40 | 0x10;
  profile.FindCommand(0x8003)->SetBasic(true);
  ASSERT_TRUE(profile.SetCommandIcon(0x8002, MakeIcon(3), true));
  ASSERT_TRUE(profile.SetCommandIcon(0x8004, MakeIcon(4), true));

  profile.DropCommandsByFlags(0x50, 0, true, false);  // both bits needed
  EXPECT_TRUE(profile.HasCommand(0x8001));
  EXPECT_FALSE(profile.HasCommand(0x8002));
  // The icon of 0x8002 went with its command, so the icon of 0x8004 moved from index 1 to 0.
  EXPECT_EQ(profile.FindCommand(0x8004)->m_nIconIndex, 0);
  // With false as the third argument one matching bit is enough. 0x8001 has 0x40 and goes, while
  // 0x8003 has only 0x10 and stays.
  profile.DropCommandsByFlags(0x40, 0, false, false);
  EXPECT_FALSE(profile.HasCommand(0x8001));
  EXPECT_TRUE(profile.HasCommand(0x8003));
  EXPECT_TRUE(profile.HasCommand(0x8004));
  profile.FindCommand(0x8004)->SetExtraFlag1(true);
  // The second mask is compared with m_dwExtraState. The first mask is 0 here and must not match
  // anything by itself.
  profile.DropCommandsByFlags(0, 1, false, false);
  EXPECT_FALSE(profile.HasCommand(0x8004));
  EXPECT_EQ(CExtCmdProfileProbe::Icons(profile).GetSize(), 0);
}

// The id list ends with 0. An unknown id or a system id makes the result false, but the other ids
// in the list are still marked.
TEST(CmdProfile, MarkBasicCommandsReportsUnknownAndSystemIds) {
  CExtCmdProfile profile(L"p");
  ASSERT_TRUE(profile.PutCommand(CExtCmdItem(0xE100), false));
  ASSERT_TRUE(profile.PutCommand(CExtCmdItem(0x8001), false));
  ASSERT_TRUE(profile.PutCommand(CExtCmdItem(0xF060), false));
  const UINT withSystem[] = {0xE100, 0xF060, 0};
  EXPECT_FALSE(profile.MarkBasicCommands(withSystem, true));
  // The bit is read directly because IsBasic also looks at the id, so it could not show whether
  // the mark was really set.
  EXPECT_TRUE(profile.FindCommand(0xE100)->m_dwState & 0x10);
  EXPECT_FALSE(profile.FindCommand(0xF060)->m_dwState & 0x10);
  const UINT withUnknown[] = {0x8001, 0x8009, 0};
  EXPECT_FALSE(profile.MarkBasicCommands(withUnknown, true));
  // 0x8001 was marked although the call returned false, so a false result does not mean that
  // nothing changed.
  EXPECT_TRUE(profile.FindCommand(0x8001)->IsBasic());
  const UINT known[] = {0x8001, 0};
  // Passing false takes the mark away again, and a list of known ordinary ids returns true.
  EXPECT_TRUE(profile.MarkBasicCommands(known, false));
  EXPECT_FALSE(profile.FindCommand(0x8001)->IsBasic());
  // A null list is refused instead of being treated as empty.
  EXPECT_FALSE(profile.MarkBasicCommands(nullptr, true));
}

std::vector<BYTE> StoreUsage(CExtCmdProfile& profile) {
  CMemFile file;
  {
    // The archive buffers its output and writes the rest when it is destroyed. The inner block
    // makes that happen before the file's length is read below.
    CArchive ar(&file, CArchive::store);
    EXPECT_TRUE(profile.SerializeUsage(ar, false));
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  // Storing leaves the file position at the end, so it has to go back before reading.
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Each value becomes four bytes with the lowest first, so 0x8004 turns into 04 80 00 00. This lets
// the tests compare whole archives byte by byte.
std::vector<BYTE> Words(std::initializer_list<DWORD> values) {
  std::vector<BYTE> bytes;
  for (DWORD v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
  return bytes;
}

bool LoadUsage(CExtCmdProfile& profile, std::vector<BYTE> bytes, bool rethrow = false) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Without this the archive would start reading at the end of what was just written. With rethrow
  // set, a read error leaves this function as an exception instead of a false result.
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  return profile.SerializeUsage(ar, rethrow);
}

TEST(CmdProfileUsage, ArchiveHoldsTheTotalAndTheUsedOrdinaryCommands) {
  CExtCmdProfile profile(L"p");
  ASSERT_NE(profile.NewCommand(0x8004), nullptr);
  ASSERT_NE(profile.NewCommand(0x8005), nullptr);  // never used: not archived
  for (int i = 0; i < 7; ++i) profile.FindCommand(0x8004)->IncrementUsage();
  // The layout is five words of 0, the total, one pair of id and count for each archived command,
  // and a closing 0. Here the only pair is 0x8004 with 7 uses.
  EXPECT_EQ(StoreUsage(profile), Words({0, 0, 0, 0, 0, 7, 0x8004, 7, 0}));

  CExtCmdProfile other(L"q");
  // None of the commands exists in the archive's own profile: ids alone connect the pairs with the
  // commands of whoever loads them.
  for (UINT id : {0x8004u, 0x8006u, 0xF020u}) ASSERT_NE(other.NewCommand(id), nullptr);
  other.FindCommand(0x8006)->SetBasic(true);
  other.FindCommand(0x8006)->m_nUsageCount = 2;
  other.FindCommand(0xF020)->m_nUsageCount = 1;
  // The five leading words are not checked, so 9 is as good as 0. The total is taken as stored,
  // 40, and not added up from the pairs, which sum to 45. The pair for 0x8888 has no command here
  // and is skipped without failing the load.
  EXPECT_TRUE(LoadUsage(other, Words({9, 9, 9, 9, 9, 40, 0x8004, 30, 0x8006, 5, 0xF020, 6, 0x8888, 4, 0})));
  EXPECT_EQ(other.m_nTotalUsage, 40u);
  EXPECT_EQ(other.FindCommand(0x8004)->GetUsageCount(), 30u);
  EXPECT_EQ(other.FindCommand(0x8006)->GetUsageCount(), 2u);  // basic: kept
  EXPECT_EQ(other.FindCommand(0xF020)->GetUsageCount(), 1u);  // system command: kept
}

TEST(CmdProfileUsage, ATruncatedArchiveFailsAfterApplyingWhatItRead) {
  CExtCmdProfile profile(L"p");
  ASSERT_NE(profile.NewCommand(0x8004), nullptr);
  // The closing 0 is missing, so reading the next id runs past the end. Nothing is rolled back:
  // the total 12 and the count 3 were set before the error and stay.
  EXPECT_FALSE(LoadUsage(profile, Words({0, 0, 0, 0, 0, 12, 0x8004, 3})));
  EXPECT_EQ(profile.m_nTotalUsage, 12u);
  EXPECT_EQ(profile.FindCommand(0x8004)->GetUsageCount(), 3u);
  bool thrown = false;
  try {
    // Three words end inside the five leading ones. With rethrow set the caller gets the archive
    // exception itself.
    LoadUsage(profile, Words({0, 0, 0}), true);
  } catch (CArchiveException* e) {
    thrown = true;
    // MFC throws exceptions as pointers, and whoever catches one without passing it on has to call
    // Delete.
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(CmdProfile, AssignProfileCopiesCommandsAndIconsWithValidIndexes) {
  CExtCmdProfile source(L"source");
  source.m_nRarelyUsedPercent = 33;
  source.m_nTotalUsage = 12;
  // This value is copied with the profile but reachable only through the probe.
  CExtCmdProfileProbe::Reserved(source) = 5;
  for (UINT id : {0x8001u, 0x8002u}) ASSERT_NE(source.NewCommand(id), nullptr);
  ASSERT_TRUE(source.SetCommandIcon(0x8002, MakeIcon(6), true));
  source.FindCommand(0x8001)->m_strMenuText = L"One";

  CExtCmdProfile target(L"target");
  // This command exists only in the target. It must be gone afterwards, because an assignment
  // replaces the commands and does not merge them.
  ASSERT_NE(target.NewCommand(0x9000), nullptr);
  target.AssignProfile(source);
  EXPECT_EQ(target.m_strName, L"source");
  EXPECT_EQ(target.m_nRarelyUsedPercent, 33u);
  EXPECT_EQ(target.m_nTotalUsage, 12u);
  EXPECT_EQ(CExtCmdProfileProbe::Reserved(target), 5u);
  EXPECT_FALSE(target.HasCommand(0x9000));
  ASSERT_TRUE(target.HasCommand(0x8001));
  // The copied items must point to their new profile. Keeping the old pointer would tie them to
  // the source, which may be destroyed earlier.
  EXPECT_EQ(target.FindCommand(0x8001)->m_pProfile, &target);
  EXPECT_EQ(target.FindCommand(0x8001)->m_strMenuText, L"One");
  ASSERT_NE(target.FindCommandIcon(0x8002), nullptr);
  // The icon is a second object with the same width of 6. Sharing one pointer would have both
  // profiles delete it.
  EXPECT_NE(target.FindCommandIcon(0x8002), source.FindCommandIcon(0x8002));
  EXPECT_EQ(IconWidth(target.FindCommandIcon(0x8002)), 6);
  // Clearing the target first would also empty the source, since they are the same object, so
  // self-assignment has to be caught before any change.
  target.AssignProfile(target);  // nothing happens
  EXPECT_TRUE(target.HasCommand(0x8001));
}

// ---------------------------------------------------------------------------------------------
// The manager

HWND MakeWindow(HWND parent = nullptr) {
  // STATIC is a class the system provides, so nothing has to be registered. A null parent gives a
  // popup window, which has no parent to inherit a profile from.
  return ::CreateWindowExW(0, L"STATIC", L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 10, 10, parent, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

// The manager's profile of that name, null when it has none.
CExtCmdProfile* ProfileNamed(LPCTSTR name) {
  CExtCmdProfile* profile = nullptr;
  return CExtCmdManagerProbe::Profiles().Lookup(name, profile) ? profile : nullptr;
}

class ManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Windows are unbound while their handles are still at hand, because a destroyed handle may be
    // given to another window later. Parents come first in the list, so a child may already be
    // gone at its turn, and destroying it again merely fails.
    for (HWND w : windows) {
      g_CommandManagerHolder->UnbindWindow(w, false);
      ::DestroyWindow(w);
    }
    // Only the names used by these tests are removed. The "default" profile stays, since it
    // belongs to the manager and not to a test.
    for (const wchar_t* name : {L"alpha", L"beta"}) {
      CExtCmdProfile* profile = ProfileNamed(name);
      // A test may have dropped the profile itself, so a missing one is normal here.
      if (profile != nullptr) {
        CExtCmdManagerProbe::Profiles().RemoveKey(name);
        delete profile;
      }
    }
  }
  HWND Window(HWND parent = nullptr) {
    HWND w = MakeWindow(parent);
    // Recording the handle leaves the clean-up to TearDown, even when an assertion ends the test
    // early.
    windows.push_back(w);
    return w;
  }
  std::vector<HWND> windows;
};

TEST_F(ManagerTest, NullNameMeansDefaultAndEmptyNameFindsNothing) {
  // The default profile exists before any test asks for it.
  ASSERT_NE(ProfileNamed(L"default"), nullptr);
  CExtCmdItem* made = g_CommandManagerHolder->NewCommand(nullptr, 0x8123);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(nullptr, 0x8123), made);
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(L"default", 0x8123), made);
  // In lookups only a null name stands for "default". An empty name is taken literally and matches
  // no profile.
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(L"", 0x8123), nullptr);
  // The flag starts as true, so the unknown profile must actively report that nothing was removed.
  bool removed = true;
  EXPECT_FALSE(g_CommandManagerHolder->DropCommand(L"nobody", 0x8123, &removed));
  EXPECT_FALSE(removed);
  EXPECT_TRUE(g_CommandManagerHolder->DropCommand(nullptr, 0x8123, &removed));
  EXPECT_TRUE(removed);
  EXPECT_TRUE(g_CommandManagerHolder->EnsureProfile(L"", nullptr, nullptr));  // the empty name means "default" here
  // One profile means that the empty name created no entry of its own and that earlier tests left
  // none behind.
  EXPECT_EQ(CExtCmdManagerProbe::Profiles().GetCount(), 1);
}

TEST_F(ManagerTest, TwoProfilesKeepTheirOwnCommands) {
  HWND a = Window(), b = Window();
  // With no profile offered, the manager creates one under the name and binds the window to it.
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", a, nullptr));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"beta", b, nullptr));
  // One item serves both profiles with a changed text in between. That works only because each put
  // stores its own copy.
  CExtCmdItem open(0x8001);
  open.m_strMenuText = L"&Open (alpha)";
  ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(L"alpha", open, false, nullptr));
  open.m_strMenuText = L"&Open (beta)";
  ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(L"beta", open, false, nullptr));
  // Putting a command does not create a missing profile, so this fails for an unknown name.
  EXPECT_FALSE(g_CommandManagerHolder->PutCommandInProfile(L"gamma", open, false, nullptr));

  // This is the usual way from a window to its command: the window gives a profile name, and the
  // name and id give the item.
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(g_CommandManagerHolder->LookupWindowProfileName(a), 0x8001)->m_strMenuText,
            L"&Open (alpha)");
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(g_CommandManagerHolder->LookupWindowProfileName(b), 0x8001)->m_strMenuText,
            L"&Open (beta)");
  // The icon is a local object, so the manager has to copy it and must not take it over.
  CExtCmdIcon icon;
  icon.CreateTransparentIcon(nullptr, RGB(4, 4, 4), 6, 6);
  ASSERT_TRUE(g_CommandManagerHolder->SetCommandIcon(L"alpha", 0x8001, &icon));
  EXPECT_EQ(IconWidth(g_CommandManagerHolder->FindCommandIcon(L"alpha", 0x8001)), 6);
  EXPECT_EQ(g_CommandManagerHolder->FindCommandIcon(L"beta", 0x8001), nullptr);
  CExtCmdIcon blank;
  // As in the profile, a blank icon removes the existing one and the call still succeeds.
  ASSERT_TRUE(g_CommandManagerHolder->SetCommandIcon(L"alpha", 0x8001, &blank));
  EXPECT_EQ(g_CommandManagerHolder->FindCommandIcon(L"alpha", 0x8001), nullptr);
  g_CommandManagerHolder->ClearProfileCommands(L"beta");
  EXPECT_EQ(g_CommandManagerHolder->FindCommand(L"beta", 0x8001), nullptr);
  EXPECT_NE(g_CommandManagerHolder->FindCommand(L"alpha", 0x8001), nullptr);
}

// A window has at most one profile of its own, and a later request does not move it. To change the
// profile, the window must be unbound first and then bound again.
TEST_F(ManagerTest, BindingKeepsTheFirstProfileUntilUnbound) {
  HWND a = Window();
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", a, nullptr));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"beta", a, nullptr));  // bound already: keeps alpha
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(a), L"alpha");
  // Binding needs both an existing profile and a window. Unlike EnsureProfile, BindWindow does not
  // create the name.
  EXPECT_FALSE(g_CommandManagerHolder->BindWindow(L"gamma", a));
  EXPECT_FALSE(g_CommandManagerHolder->BindWindow(L"alpha", nullptr));
  EXPECT_TRUE(g_CommandManagerHolder->UnbindWindow(a, false));
  EXPECT_EQ(g_CommandManagerHolder->LookupWindowProfileName(a), nullptr);
  // The binding is already gone, so a second unbind reports false and does no harm.
  EXPECT_FALSE(g_CommandManagerHolder->UnbindWindow(a, false));
  EXPECT_FALSE(g_CommandManagerHolder->UnbindWindow(nullptr, false));
  ASSERT_TRUE(g_CommandManagerHolder->BindWindow(L"beta", a));
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(a), L"beta");
  EXPECT_NE(ProfileNamed(L"alpha"), nullptr);  // unbinding alone drops nothing
}

TEST_F(ManagerTest, AnAdoptedProfileIsTakenOnlyUnderANewName) {
  // The profile's own name differs from the one it is registered under, so the manager has to
  // rename it. From here on the manager holds the pointer, and TearDown deletes it.
  auto* adopted = new CExtCmdProfile(L"other name");
  ASSERT_NE(adopted->NewCommand(0x8001), nullptr);
  HWND a = Window();
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", a, adopted));
  EXPECT_EQ(ProfileNamed(L"alpha"), adopted);
  EXPECT_EQ(adopted->m_strName, L"alpha");
  // The bound window's commands are found by the name its profile reports.
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(a), L"alpha");
  EXPECT_NE(g_CommandManagerHolder->FindCommand(g_CommandManagerHolder->LookupWindowProfileName(a), 0x8001), nullptr);
  // The name is taken, so the call succeeds but leaves this profile with the caller. Adopting a
  // local object would end in deleting it twice.
  CExtCmdProfile spare(L"alpha");
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", nullptr, &spare));
  EXPECT_EQ(ProfileNamed(L"alpha"), adopted);
}

// The second argument of UnbindWindow asks to drop the profile as well, but that is done only when
// no other window is bound to it.
TEST_F(ManagerTest, UnbindingTheLastWindowCanDropTheProfile) {
  HWND a = Window(), b = Window();
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", a, nullptr));
  ASSERT_TRUE(g_CommandManagerHolder->BindWindow(L"alpha", b));
  // Starting with true shows that the call writes the flag even when it keeps the profile.
  bool dropped = true;
  EXPECT_TRUE(g_CommandManagerHolder->UnbindWindow(a, true, &dropped));
  EXPECT_FALSE(dropped);  // b still uses it
  EXPECT_NE(ProfileNamed(L"alpha"), nullptr);
  EXPECT_TRUE(g_CommandManagerHolder->UnbindWindow(b, true, &dropped));
  EXPECT_TRUE(dropped);
  EXPECT_EQ(ProfileNamed(L"alpha"), nullptr);
}

TEST_F(ManagerTest, ChildWindowsFindTheProfileOfTheirBoundAncestor) {
  HWND frame = Window();
  HWND child = Window(frame);
  HWND grandChild = Window(child);
  HWND loose = Window();
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", frame, nullptr));
  // The search goes up from the window itself: grandchild, child, then the bound frame. A window
  // whose chain holds no binding gets null, not the default profile.
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(grandChild), L"alpha");
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(child), L"alpha");
  EXPECT_EQ(g_CommandManagerHolder->LookupWindowProfileName(loose), nullptr);
  EXPECT_EQ(g_CommandManagerHolder->LookupWindowProfileName(nullptr), nullptr);
  // The child now has its own binding, and the nearest one wins, so the grandchild changes from
  // alpha to beta.
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"beta", child, nullptr));
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(grandChild), L"beta");
}

TEST_F(ManagerTest, AControlInAToolBarFindsTheDockSitesProfileAlsoWhileFloating) {
  HWND mainFrame = Window();
  HWND floatingFrame = Window();  // the bar's own small frame: not bound
  HWND barWindow = Window(mainFrame);
  HWND control = Window(barWindow);
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", mainFrame, nullptr));
  // Both frames are bound, to different profiles, so the name returned tells which way the search
  // went from the bar.
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"beta", floatingFrame, nullptr));

  CFrameWnd dockSite;
  // Attaching enters the objects in MFC's handle map. That lets code that starts from a bare
  // window handle find the bar object and its m_pDockSite.
  dockSite.Attach(mainFrame);
  CControlBar bar;
  bar.Attach(barWindow);
  bar.m_pDockSite = &dockSite;
  // The search goes from the control to the bar and from there to the dock site, which is bound to
  // alpha.
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(control), L"alpha");
  ::SetParent(barWindow, floatingFrame);
  // The bar's real parent is now the floating frame, which would answer beta. The dock site has to
  // be asked before the parent.
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(control), L"alpha");
  // Without a dock site the walk goes on through the real parent.
  bar.m_pDockSite = nullptr;
  EXPECT_STREQ(g_CommandManagerHolder->LookupWindowProfileName(control), L"beta");
  // The objects let go of their handles so that their destructors leave the windows for TearDown
  // to destroy.
  bar.Detach();
  dockSite.Detach();
}

// Icons that count the changes passed on to them.
struct CountingIcon : CExtCmdIcon {
  // Each counter belongs to one kind of change, so a notification sent to the wrong function shows
  // up. The overrides only count and do not call the base class.
  int changed = 0, disabled = 0, setting = 0, display = 0, theme = 0;
  void OnPaintManagerChanged() override { ++changed; }
  void BuildDisabledImage(CExtPaintManager*) override { ++disabled; }
  void OnSettingChange(CExtPaintManager*, UINT, LPCTSTR) override { ++setting; }
  void OnDisplayChange(CExtPaintManager*, UINT, int, int) override { ++display; }
  void OnThemeChanged(CExtPaintManager*, WPARAM, LPARAM) override { ++theme; }
};

TEST_F(ManagerTest, ChangesReachEveryIconOfEveryProfile) {
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"alpha", nullptr, nullptr));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"beta", nullptr, nullptr));
  auto* first = new CountingIcon;
  auto* second = new CountingIcon;
  ASSERT_TRUE(first->CreateTransparentIcon(nullptr, RGB(1, 1, 1), 4, 4));
  ASSERT_TRUE(second->CreateTransparentIcon(nullptr, RGB(1, 1, 1), 4, 4));
  ASSERT_NE(g_CommandManagerHolder->NewCommand(L"alpha", 0x8001), nullptr);
  // A command without an icon has index -1 and must be passed over when the changes go round.
  ASSERT_NE(g_CommandManagerHolder->NewCommand(L"alpha", 0x8002), nullptr);  // without an icon
  ASSERT_NE(g_CommandManagerHolder->NewCommand(L"beta", 0x8001), nullptr);
  // The profiles own the icons now. The plain pointers stay readable until TearDown deletes the
  // profiles.
  ASSERT_TRUE(ProfileNamed(L"alpha")->SetCommandIcon(0x8001, first, true));
  ASSERT_TRUE(ProfileNamed(L"beta")->SetCommandIcon(0x8001, second, true));

  g_CommandManagerHolder.RelayPaintManagerChanged();
  // A change of system colours makes each icon rebuild its disabled image, so it shows in that
  // counter. These calls go to the manager directly and are not filtered.
  g_CommandManagerHolder->OnSysColorChangeAllProfiles(nullptr);
  g_CommandManagerHolder->OnSettingChangeAllProfiles(nullptr, 0, nullptr);
  g_CommandManagerHolder->OnDisplayChangeAllProfiles(nullptr, 32, 800, 600);
  g_CommandManagerHolder->OnThemeChangedAllProfiles(nullptr, 0, 0);
  for (CountingIcon* icon : {first, second}) {
    EXPECT_EQ(icon->changed, 1);
    EXPECT_EQ(icon->disabled, 1);
    EXPECT_EQ(icon->setting, 1);
    EXPECT_EQ(icon->display, 1);
    EXPECT_EQ(icon->theme, 1);
  }
  // Broadcasts pass only when the paint-manager holder lets this window forward them.
  HWND loose = Window();
  CWnd looseWnd;
  looseWnd.Attach(loose);
  // With forwarding off, the four relays below must stop in the holder. The sum stays at 4, one
  // from each of the direct calls above.
  PmHolderProbe::SetForwardBroadcasts(g_PaintManagerHolder, false);
  g_CommandManagerHolder.RelaySysColorChange(nullptr, &looseWnd);
  g_CommandManagerHolder.RelaySettingChange(nullptr, &looseWnd, 0, nullptr);
  g_CommandManagerHolder.RelayDisplayChange(nullptr, &looseWnd, 32, 1, 1);
  g_CommandManagerHolder.RelayThemeChanged(nullptr, &looseWnd, 0, 0);
  EXPECT_EQ(first->disabled + first->setting + first->display + first->theme, 4);
  // With forwarding on, the same four relays each add one, which brings the sum from 4 to 8.
  PmHolderProbe::SetForwardBroadcasts(g_PaintManagerHolder, true);
  g_CommandManagerHolder.RelaySysColorChange(nullptr, &looseWnd);
  g_CommandManagerHolder.RelaySettingChange(nullptr, &looseWnd, 0, nullptr);
  g_CommandManagerHolder.RelayDisplayChange(nullptr, &looseWnd, 32, 1, 1);
  g_CommandManagerHolder.RelayThemeChanged(nullptr, &looseWnd, 0, 0);
  // The wrapper lets go of the window here because TearDown destroys it.
  looseWnd.Detach();
  EXPECT_EQ(first->disabled + first->setting + first->display + first->theme, 8);
  EXPECT_EQ(second->theme, 2);
  // Installing a new paint manager tells every icon through the holder's relay.
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(nullptr));
  // The first count came from the explicit relay at the start. The broadcasts in between do not
  // touch this counter, so the second can come only from ReplaceManager.
  EXPECT_EQ(first->changed, 2);
  EXPECT_EQ(second->changed, 2);
}

}  // namespace
