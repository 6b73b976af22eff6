// Input histories of the main dialog's seats: per seat the last ten distinct range texts that
// were evaluated, newest first. While the program runs the history combos are the only store;
// the settings file's section "RecentInput" keeps them between runs under the keys
// "Combo<seat>Text<entry>" (entry 0 the newest).
#include <vector>

#include "app/main_dialog.h"
#include "app/omaha_app.h"
#include "app/settings.h"

namespace {

constexpr int kRecentInputEntries = 10;
constexpr wchar_t kSectionRecentInput[] = L"RecentInput";

// Numbers without leading zeros.
CString RecentInputKey(int seat, int entry) {
  CString key;
  key.Format(L"Combo%dText%d", seat, entry);
  return key;
}

// The non-empty values of the seat's ten keys in key order: gaps close up.
std::vector<CString> ReadRecentInput(int seat) {
  std::vector<CString> history;
  for (int entry = 0; entry < kRecentInputEntries; ++entry) {
    const CString value = ReadProfileString(kSectionRecentInput, RecentInputKey(seat, entry));
    if (!value.IsEmpty()) history.push_back(value);
  }
  return history;
}

// Keys 0 to size - 1; the seat's later keys stay as they are.
void WriteRecentInput(CWinApp& app, int seat, const std::vector<CString>& history) {
  for (size_t entry = 0; entry < history.size(); ++entry)
    app.WriteProfileString(kSectionRecentInput, RecentInputKey(seat, static_cast<int>(entry)), history[entry]);
}

std::vector<CString> ComboEntries(CComboBox& combo) {
  std::vector<CString> entries;
  const int count = combo.GetCount();
  for (int i = 0; i < count; ++i) {
    CString text;
    combo.GetLBText(i, text);
    entries.push_back(text);
  }
  return entries;
}

void SetComboEntries(CComboBox& combo, const std::vector<CString>& entries) {
  combo.ResetContent();
  for (const CString& text : entries) combo.AddString(text);
}

CString AllHandsWord() {
  COmahaVantornApp* app = GetOmahaApp();
  return app ? app->m_randomKeyword : CString();
}

}  // namespace

void COmahaVantornDlg::LoadRecentInput() {
  for (int seat = 0; seat < kSeats; ++seat)
    if (m_historyCombos[seat].GetSafeHwnd()) SetComboEntries(m_historyCombos[seat], ReadRecentInput(seat));
}

void COmahaVantornDlg::SaveRecentInput() {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  for (int seat = 0; seat < kSeats; ++seat) {
    if (!m_historyCombos[seat].GetSafeHwnd()) continue;
    const std::vector<CString> entries = ComboEntries(m_historyCombos[seat]);
    if (!entries.empty()) WriteRecentInput(*app, seat, entries);
  }
}

// Edits the combo in place rather than refilling it, so that what the user has in the combo's
// field and its selected entry stay as they are. The words that select every hand are not kept.
// A seat outside the dialog's ten has no combo to edit.
void COmahaVantornDlg::AddRecentInput(int seat, const CString& text) {
  if (seat < 0 || seat >= kSeats) return;
  CString entry = text;
  entry.Trim();
  if (entry.IsEmpty() || entry == L"****" || entry == AllHandsWord()) return;
  CSpezialComboBox& combo = m_historyCombos[seat];
  const int count = combo.GetCount();
  int equal = -1;
  for (int i = 0; i < count; ++i) {
    CString listed;
    combo.GetLBText(i, listed);
    listed.Trim();
    if (listed == entry) equal = i;
  }
  if (equal >= 0) {
    combo.DeleteString(static_cast<UINT>(equal));
  } else {
    for (int last = count - 1; last >= kRecentInputEntries - 1; --last) combo.DeleteString(static_cast<UINT>(last));
  }
  combo.InsertString(0, entry);
}
