// The main dialog's side of scenario files: the Save and Load commands with their file
// dialogs and remembered folders, the default file name, and moving a scenario between the
// record and the controls.
#include <string>

#include "app/app_shell.h"
#include "app/main_dialog.h"
#include "app/omaha_app.h"
#include "app/scenario_file.h"
#include "app/settings.h"
#include "main_dialog_ids.h"
#include "string_table.h"

namespace {

// The file dialogs may change the process's current folder, and the table files and the other
// input files are read from it: it is put back when the command ends.
class CurrentFolderKeeper {
 public:
  CurrentFolderKeeper() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return;
    folder_.resize(size);
    const DWORD got = ::GetCurrentDirectoryW(size, folder_.data());
    folder_.resize(got < size ? got : 0);
  }
  ~CurrentFolderKeeper() {
    if (!folder_.empty()) ::SetCurrentDirectoryW(folder_.c_str());
  }
  CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
  CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

 private:
  std::wstring folder_;
};

CString ResourceText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString Extension() { return ResourceText(IDS_SCENARIO_EXTENSION); }

CString Filter() { return ResourceText(IDS_SCENARIO_FILTER); }

bool FileExists(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void RememberFolder(LPCTSTR key, const CString& path) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kSectionGlobal, key, ScenarioFolderOf(path));
}

}  // namespace

Scenario COmahaVantornDlg::CollectScenario() const {
  Scenario scenario = Scenario::Empty();
  for (int seat = 0; seat < kSeats; ++seat) m_rangeEdits[seat].GetWindowText(*scenario.players[seat]);
  m_boardEdits[kFlop].GetWindowText(*scenario.flop);
  m_boardEdits[kTurn].GetWindowText(*scenario.turn);
  m_boardEdits[kRiver].GetWindowText(*scenario.river);
  m_boardEdits[kDead].GetWindowText(*scenario.dead);
  return scenario;
}

// The file's lines go into their edits one by one in the file's order; each edit's change
// handlers run as if the text had been typed, so the focus ends where the last of them put it.
// The typing guards do not: they would cut a board text at a card another field holds, and the
// rest would be lost without a word. A text comes in whole instead, and a card it shares shows as
// typed duplicates do, its field light red. A file line giving a seat of the first four a range
// brings the ten-seat layout back for this run (the setting itself stays).
void COmahaVantornDlg::ApplyScenario(const Scenario& scenario) {
  static_assert(kScenarioSeats == kSeats, "a file's seat index is a range edit's index");
  CWaitCursor wait;
  for (const auto& [input, value] : scenario.lines) {
    if (input < kScenarioFirstStreet) {
      if (input >= 0) m_rangeEdits[input].SetWindowText(value);
      continue;
    }
    if (input - kScenarioFirstStreet >= kStreets) continue;
    m_loadingScenario = true;
    m_boardEdits[input - kScenarioFirstStreet].SetWindowText(value);
    m_loadingScenario = false;
  }
  COmahaVantornApp* app = GetOmahaApp();
  if (scenario.firstFourSeatsUsed && app && app->m_onlyShorthanded) {
    app->m_onlyShorthanded = 0;
    ArrangeSeats();
  }
  WriteResultsHi();  // the stored page again, for the seats now shown
}

bool COmahaVantornDlg::LoadScenarioFile(LPCTSTR path, bool clearFirst) {
  // The whole file is read and checked before any input changes.
  Scenario scenario;
  CString error;
  bool loaded;
  {
    CWaitCursor wait;
    loaded = ::LoadScenarioFile(path, &scenario, &error);
  }
  if (!loaded) {
    ShowMessageBoxText(nullptr, error, MB_OK | MB_ICONWARNING);
    WriteResultsHi();
    return false;
  }
  if (clearFirst) ClearAll();
  ApplyScenario(scenario);
  return true;
}

void COmahaVantornDlg::OnLoadScenario() {
  CurrentFolderKeeper keeper;
  const CString extension = Extension();
  CString initial = ReadProfileString(kSectionGlobal, kKeyDirectoryScenarioLoad);
  if (!initial.IsEmpty()) initial += L"\\*." + extension;
  CFileDialog dialog(TRUE, extension, initial, OFN_HIDEREADONLY, Filter(), this);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  LoadScenarioFile(path, true);
  RememberFolder(kKeyDirectoryScenarioLoad, path);
}

void COmahaVantornDlg::SaveScenarioFile() {
  CurrentFolderKeeper keeper;
  const CString extension = Extension();
  CString initial = ReadProfileString(kSectionGlobal, kKeyDirectoryScenarioSave);
  if (!initial.IsEmpty()) initial += L"\\";
  initial += MakeScenarioFileName() + L"." + extension;
  // The overwrite question is the program's own.
  CFileDialog dialog(FALSE, extension, initial, OFN_HIDEREADONLY, Filter(), this);
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  if (FileExists(path)) {
    const CString question = ResourceText(IDS_SCENARIO_EXISTS);
    if (ShowMessageBox(nullptr, question, MB_YESNO | MB_ICONQUESTION, path) != IDYES) return;
  }
  // The previous file is replaced only once the new one is completely written.
  CString error;
  if (::SaveScenarioFile(path, CollectScenario(), &error)) {
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
  } else {
    ShowMessageBoxText(nullptr, error, MB_OK | MB_ICONWARNING);
  }
  RememberFolder(kKeyDirectoryScenarioSave, path);
}

CString COmahaVantornDlg::MakeScenarioFileName() const {
  std::array<CString, kScenarioSeats> texts;
  std::array<bool, kScenarioSeats> ticked{};
  for (int seat = 0; seat < kSeats; ++seat) {
    m_rangeEdits[seat].GetWindowText(texts[seat]);
    ticked[seat] = IsChecked(IDC_SEAT_CHECK + seat);
  }
  return DefaultScenarioName(texts, ticked, GetBoardText(), ResourceText(IDS_BOARD));
}
