// Input histories in the main dialog of the application run in this process: per seat a
// most-recently-used list of at most ten distinct trimmed texts in the seat's history combo,
// without the all-hands words; stored under "Combo<seat>Text<entry>", read at start (gaps close
// up) and written when the dialog closes.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/main_dialog_probe.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

using Entries = std::vector<std::wstring>;

constexpr wchar_t kSection[] = L"RecentInput";
constexpr wchar_t kAbsent[] = L"<absent>";

const Entries kTen = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"};

struct AddCase {
  const char* what;
  Entries before;
  const wchar_t* text;
  Entries after;
};
const AddCase kAddCases[] = {
    {"first text", {}, L"AA", {L"AA"}},
    {"trimmed", {L"AA"}, L"  KK**\t", {L"KK**", L"AA"}},
    {"repeat moves to the top", {L"KK", L"QQ", L"AA"}, L"AA", {L"AA", L"KK", L"QQ"}},
    {"repeat of the newest", {L"AA", L"KK"}, L" AA ", {L"AA", L"KK"}},
    {"case counts", {L"aa"}, L"AA", {L"AA", L"aa"}},
    {"empty", {L"AA"}, L"   ", {L"AA"}},
    {"all hands word", {L"AA"}, L"random", {L"AA"}},
    {"all hands pattern", {L"AA"}, L" **** ", {L"AA"}},
    {"word in other case is a range", {}, L"Random", {L"Random"}},
    {"eleventh pushes the oldest out", kTen, L"new", {L"new", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
    {"repeat in a full list keeps all others", kTen, L"10",
     {L"10", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
};

// What the user has in the history combo when the Evaluate run updates it: an entry chosen from
// the list (select >= 0) or a text typed into its field.
struct KeepCase {
  const char* what;
  Entries before;
  int select;
  const wchar_t* typed;
  const wchar_t* text;
  const wchar_t* field;     // the field afterwards
  const wchar_t* selected;  // the chosen entry afterwards; nullptr: not looked at
};
const KeepCase kKeepCases[] = {
    {"chosen, another text added", {L"AA", L"KK", L"QQ"}, 1, nullptr, L"JJ", L"KK", L"KK"},
    {"chosen, that text added", {L"AA", L"KK", L"QQ"}, 1, nullptr, L"KK", L"KK", nullptr},
    {"chosen, a full list cut", kTen, 0, nullptr, L"new", L"1", L"1"},
    {"typed, a text added", {L"AA"}, -1, L"T9", L"KK", L"T9", nullptr},
};

constexpr int kAddSeat = 1, kKeepSeat = 2, kClosingSeat = 6;

struct Results {
  int exitCode = -1;
  // Seats 0, 3, 4 and 5 as loaded at start.
  Entries loaded[4];
  // Seat 3's keys 0 to 9 after each save, and its list after the following load.
  std::vector<std::wstring> firstSave, secondSave;
  std::wstring seat4AfterSave, seat5AfterSave;
  Entries reloaded, reloadedAfterAdd;
  std::vector<Entries> added;
  std::vector<std::wstring> fields, selected;
  // The settings file after the program ended.
  std::wstring closingSeatAtEnd, untouchedSeatAtEnd;
};
Results g_results;

Entries Read(const CComboBox& combo) {
  Entries entries;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    entries.emplace_back(text.GetString());
  }
  return entries;
}

void Fill(CComboBox& combo, const Entries& entries) {
  combo.ResetContent();
  for (const std::wstring& text : entries) combo.AddString(text.c_str());
}

std::wstring Key(int seat, int entry) { return L"Combo" + std::to_wstring(seat) + L"Text" + std::to_wstring(entry); }

std::wstring Stored(CWinApp& app, int seat, int entry) {
  return app.GetProfileString(kSection, Key(seat, entry).c_str(), kAbsent).GetString();
}

std::vector<std::wstring> StoredSeat(CWinApp& app, int seat) {
  std::vector<std::wstring> values;
  for (int entry = 0; entry < 10; ++entry) values.push_back(Stored(app, seat, entry));
  return values;
}

void Script(apptest::ScriptedApp& app, CMainFrame& frame, COmahaVantornDlg& dialog) {
  Results& r = g_results;
  const int loadedSeats[] = {0, 3, 4, 5};
  for (int i = 0; i < 4; ++i) r.loaded[i] = Read(MainDialogProbe::HistoryCombo(dialog, loadedSeats[i]));

  dialog.SaveRecentInput();
  r.firstSave = StoredSeat(app, 3);
  r.seat4AfterSave = Stored(app, 4, 0);
  r.seat5AfterSave = Stored(app, 5, 0);
  dialog.LoadRecentInput();
  r.reloaded = Read(MainDialogProbe::HistoryCombo(dialog, 3));
  dialog.AddRecentInput(3, L"QQ");
  app.WriteProfileString(kSection, L"Combo3Text7", L"T9");
  dialog.SaveRecentInput();
  r.secondSave = StoredSeat(app, 3);
  dialog.LoadRecentInput();
  r.reloadedAfterAdd = Read(MainDialogProbe::HistoryCombo(dialog, 3));

  CSpezialComboBox& addCombo = MainDialogProbe::HistoryCombo(dialog, kAddSeat);
  for (const AddCase& c : kAddCases) {
    Fill(addCombo, c.before);
    dialog.AddRecentInput(kAddSeat, c.text);
    r.added.push_back(Read(addCombo));
  }

  CSpezialComboBox& keepCombo = MainDialogProbe::HistoryCombo(dialog, kKeepSeat);
  for (const KeepCase& c : kKeepCases) {
    Fill(keepCombo, c.before);
    if (c.select >= 0) keepCombo.SetCurSel(c.select);
    if (c.typed) keepCombo.SetWindowText(c.typed);
    dialog.AddRecentInput(kKeepSeat, c.text);
    CString field, selected;
    keepCombo.GetWindowText(field);
    if (keepCombo.GetCurSel() >= 0) keepCombo.GetLBText(keepCombo.GetCurSel(), selected);
    r.fields.emplace_back(field.GetString());
    r.selected.emplace_back(selected.GetString());
  }

  // Left in the combo for the save at the end.
  dialog.AddRecentInput(kClosingSeat, L"AAKK");
  frame.PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

// The program once for all tests, started with a few histories stored.
const Results& RunProgramOnce() {
  static const bool ran = [] {
    apptest::TempFolder folder(L"ovrecentcwd"), appData(L"ovrecentappdata");
    apptest::CopyTables(folder.Path());
    ::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr);
    const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
    auto store = [&](const wchar_t* key, const wchar_t* value) {
      ::WritePrivateProfileStringW(kSection, key, value, ini.c_str());
    };
    store(L"Combo0Text1", L"AA");
    store(L"Combo0Text2", L"");
    store(L"Combo0Text4", L"KK");
    store(L"Combo0Text9", L"QQ");
    store(L"Combo3Text5", L"AKQJ");
    store(L"Combo4Text0", L"KK");
    g_results.exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());
    auto stored = [&](int seat) {
      wchar_t value[64] = {};
      ::GetPrivateProfileStringW(kSection, Key(seat, 0).c_str(), kAbsent, value, 64, ini.c_str());
      return std::wstring(value);
    };
    g_results.closingSeatAtEnd = stored(kClosingSeat);
    g_results.untouchedSeatAtEnd = stored(9);
    return true;
  }();
  (void)ran;
  return g_results;
}

TEST(RecentInput, KeepsTenDistinctTrimmedTextsNewestFirst) {
  const Results& r = RunProgramOnce();
  ASSERT_TRUE(theApp.m_scriptRan);
  ASSERT_EQ(r.added.size(), std::size(kAddCases));
  for (size_t i = 0; i < std::size(kAddCases); ++i) EXPECT_EQ(r.added[i], kAddCases[i].after) << kAddCases[i].what;
}

TEST(RecentInput, AnUpdateLeavesTheFieldAndTheChosenEntry) {
  const Results& r = RunProgramOnce();
  ASSERT_TRUE(theApp.m_scriptRan);
  ASSERT_EQ(r.fields.size(), std::size(kKeepCases));
  for (size_t i = 0; i < std::size(kKeepCases); ++i) {
    const KeepCase& c = kKeepCases[i];
    EXPECT_EQ(r.fields[i], c.field) << c.what;
    if (c.selected) { EXPECT_EQ(r.selected[i], c.selected) << c.what; }
  }
}

TEST(RecentInputStore, LoadedAtStartAndSavedWhenTheDialogCloses) {
  const Results& r = RunProgramOnce();
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_TRUE(theApp.m_scriptRan);
  EXPECT_EQ(r.loaded[0], Entries({L"AA", L"KK", L"QQ"})) << "empty and missing keys leave no gap";
  EXPECT_EQ(r.loaded[2], Entries({L"KK"}));
  EXPECT_EQ(r.loaded[3], Entries()) << "no keys";
  EXPECT_EQ(r.seat4AfterSave, L"KK");
  EXPECT_EQ(r.seat5AfterSave, kAbsent) << "an empty list writes nothing";
  EXPECT_EQ(r.closingSeatAtEnd, L"AAKK");
  EXPECT_EQ(r.untouchedSeatAtEnd, kAbsent);
}

TEST(RecentInputStore, GapsCloseUpAndLaterKeysStayInTheFile) {
  const Results& r = RunProgramOnce();
  ASSERT_TRUE(theApp.m_scriptRan);
  // Only Combo3Text5 set: a one-entry list, saved under key 0; key 5 stays, so the start after
  // that lists the text twice.
  EXPECT_EQ(r.loaded[1], Entries({L"AKQJ"}));
  const std::wstring a = kAbsent;
  EXPECT_EQ(r.firstSave, Entries({L"AKQJ", a, a, a, a, L"AKQJ", a, a, a, a}));
  EXPECT_EQ(r.reloaded, Entries({L"AKQJ", L"AKQJ"}));
  // After one more evaluation: keys 0 to 2 written, the later keys left as they were.
  EXPECT_EQ(r.secondSave, Entries({L"QQ", L"AKQJ", L"AKQJ", a, a, L"AKQJ", a, L"T9", a, a}));
  EXPECT_EQ(r.reloadedAfterAdd, Entries({L"QQ", L"AKQJ", L"AKQJ", L"AKQJ", L"T9"}));
}

}  // namespace
