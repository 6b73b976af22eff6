// The equity graph dialog as a user meets it: the stored method and quality, the curve of an
// exactly known case, the three methods in one chart, Stop, the messages, and the saved image
// loaded back, through the file dialog too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/app_utils.h"
#include "app/app_utils_probe.h"
#include "app/omaha_app.h"
#include "app/settings.h"
#include "colour_checks.h"
#include "controls/app_services.h"
#include "controls/equity_diagram_probe.h"
#include "dialogs/equity_graph_dialog.h"
#include "dialogs/equity_graph_dialog_probe.h"
#include "dialogs/equity_graph_image_probe.h"
#include "dialogs/equity_graph_run_probe.h"
#include "equity_graph_ids.h"
#include "equity_graph_reference.h"
#include "framework/image.h"
#include "gui_harness.h"
#include "message_box_reader.h"
#include "temp_folder.h"
#include "themed_services.h"
#include "string_table.h"

namespace {

using Probe = EquityGraphDialogProbe;

// One application object serves the whole test program. It is static so that it exists before any
// dialog is built. SetUpTestSuite fills it once with the hand tables, the random keyword and the
// theme; each fixture test then only swaps its profile to a temporary folder and back.
COmahaVantornApp g_app;

constexpr wchar_t kNoResults[] = L"No results found. Simulation is either impossible or cannot be completed.";
constexpr int kFileNameCombo = 0x047C;

// EnumWindows walks the top-level windows of the whole desktop, so the process check keeps dialogs
// of other programs out. The class name is the system's own dialog class, which message boxes,
// template dialogs and the common file dialog share, so the callers still have to tell them apart
// by caption or content.
bool IsOwnDialog(HWND hwnd) {
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  return pid == ::GetCurrentProcessId() && ::IsWindowVisible(hwnd) && gui::ClassName(hwnd) == L"#32770";
}

// A visible dialog window of this process that the predicate accepts, or null.
HWND FindOwnDialog(const std::function<bool(HWND)>& accept) {
  // EnumWindows takes a plain function pointer, so the lambda can capture nothing. The predicate
  // and the result travel through the LPARAM as a pointer to this local, which is valid because
  // the enumeration is over before the function returns.
  struct Search {
    const std::function<bool(HWND)>* accept;
    HWND found;
  } search{&accept, nullptr};
  ::EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (!IsOwnDialog(hwnd) || !(*s->accept)(hwnd)) return TRUE;
        s->found = hwnd;
        // FALSE ends the enumeration at the first match. EnumWindows itself then returns FALSE as
        // well, so its result is no sign of failure; a null found is what tells that nothing
        // matched.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The OK button is required because Loop answers with IDOK; a box without one is not taken as a
// message box.
bool IsMessageBox(HWND hwnd) { return ppmbtest::ReadHtmlMessageBox(hwnd).found && ::GetDlgItem(hwnd, IDOK) != nullptr; }

// Plays the user on another thread while the test thread sits in a handler: answers every
// message box with OK and remembers its text, and acts once on a window whose caption starts
// with the given text.
class User {
 public:
  explicit User(std::wstring caption = L"", std::function<void(HWND)> act = nullptr)
      : caption_(std::move(caption)), act_(std::move(act)), thread_([this] { Loop(); }) {}
  // Leaving the scope waits for the thread, and so for an action that is still running. Whatever
  // the action captures by reference must be declared before the User, and plain variables it
  // writes are read only after the scope has closed.
  ~User() {
    done_ = true;
    thread_.join();
  }
  // Returns a copy made under the lock, so the test can look through it while the thread goes on
  // adding.
  std::vector<std::wstring> Messages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  // For each message, whether the progress dialog still stood when it showed.
  std::vector<bool> ProgressShownWithMessages() {
    std::lock_guard<std::mutex> lock(mutex_);
    return progressShown_;
  }
  bool Acted() const { return acted_; }

 private:
  // Each round answers a message box first and then looks for the awaited window, with a pause of
  // 30 ms. After posting OK it waits until the box is gone, since the next round would otherwise
  // record the same box twice.
  void Loop() {
    while (!done_) {
      if (HWND box = FindOwnDialog(IsMessageBox)) {
        const std::wstring text = ppmbtest::ReadHtmlMessageBox(box).text;
        // Looked up before OK is posted, because the handler may take the progress dialog down as
        // soon as the message is answered. Here and below, rfind with position 0 tests only the
        // start of the caption, so text after the prefix does not matter.
        const bool progress =
            FindOwnDialog([](HWND h) { return gui::WindowText(h).rfind(L"Simulation in progress", 0) == 0; }) != nullptr;
        {
          // The message is stored before the box is answered. The test thread cannot leave its
          // handler while the box is open, so the message is already there when the test asks for
          // it.
          std::lock_guard<std::mutex> lock(mutex_);
          messages_.push_back(text);
          progressShown_.push_back(progress);
        }
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        while (::IsWindow(box) && !done_) ::Sleep(20);
      }
      // The action runs on this thread, so no message box is answered until it returns. The flag
      // is set afterwards, which keeps the action to a single window. An empty caption would match
      // any dialog; the default User passes no action, so it never gets that far.
      if (act_ && !acted_) {
        HWND window = FindOwnDialog([this](HWND h) { return gui::WindowText(h).rfind(caption_, 0) == 0; });
        if (window) {
          act_(window);
          acted_ = true;
        }
      }
      ::Sleep(30);
    }
  }

  std::wstring caption_;
  std::function<void(HWND)> act_;
  std::atomic<bool> done_{false};
  std::atomic<bool> acted_{false};
  std::mutex mutex_;
  std::vector<std::wstring> messages_;
  std::vector<bool> progressShown_;
  // Must stay the last member. Members are initialised in the order of their declaration, and Loop
  // starts using the flags, the mutex and the vectors as soon as the thread is constructed.
  std::thread thread_;
};

class EquityGraphDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(g_app.m_handBase.LoadTables(gui::ExeFolder()).Loaded());
    g_app.m_randomKeyword.LoadString(IDS_RANDOM_KEYWORD);  // as start-up loads it
    g_app.SyncRangeSettings();
    gui::ThemeAsAtStartup(g_app);
  }
  void SetUp() override {
    ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", appData_.Path().c_str());
    // The cached folder has to go after the variable is set and before the profile is redirected;
    // otherwise a path found earlier could be used and the test would not work on its own folder.
    apputilsprobe::ResetAppDataFolderCache();
    swap_ = RedirectProfileToAppData();
    ini_ = swap_->m_iniPath.GetString();
  }
  void TearDown() override {
    // The dialog stores its choices when its window is destroyed, so this comes before Restore,
    // while the profile still points to the temporary folder.
    if (dialog_.GetSafeHwnd()) dialog_.DestroyWindow();
    swap_->Restore(&g_app);
    delete swap_;
    ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);
    apputilsprobe::ResetAppDataFolderCache();
  }

  // Ranges fill the players from index 0, and the rest stay empty. The texts are set before Create
  // because the title and street are worked out from them. The dialog is modeless, so the test
  // thread can go on driving it. A failed assertion here returns only from Open, not from the
  // calling test.
  void Open(const std::vector<const wchar_t*>& ranges, const wchar_t* board) {
    for (size_t i = 0; i < ranges.size(); ++i) dialog_.m_rangeTexts[i] = ranges[i];
    dialog_.m_boardText = board;
    ASSERT_TRUE(dialog_.Create(IDD_EQUITY_GRAPH, nullptr));
    dialog_.ShowWindow(SW_SHOW);
    dialog_.UpdateWindow();
  }
  // SendMessage returns only when the handler has finished. For Calculate that is the whole run
  // and for Save the whole file dialog, so anything the user does meanwhile has to come from a
  // User on another thread.
  void Click(int id) { dialog_.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog_.GetDlgItem(id)->GetSafeHwnd())); }
  void Choose(int method) {
    // CheckRadioButton moves the mark without notifying the dialog, so the click is sent as well
    // to let the handler react. The two ids are the first and last of the radio group.
    dialog_.CheckRadioButton(IDC_GRAPH_RANGE_VS_RANGE, IDC_GRAPH_HAND_VS_RANGE, method);
    Click(method);
  }
  bool Enabled(int id) { return dialog_.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  // A missing key and an empty value both read as an empty string. Values longer than 511
  // characters would be cut.
  std::wstring Ini(const wchar_t* section, const wchar_t* key) {
    wchar_t value[512] = L"";
    ::GetPrivateProfileStringW(section, key, L"", value, 512, ini_.c_str());
    return value;
  }

  apptest::TempFolder appData_{L"ovgraphappdata"};
  // Created in SetUp and owned by the fixture; TearDown restores the profile through it and then
  // deletes it.
  ProfileNameSwap* swap_ = nullptr;
  std::wstring ini_;
  CEquityGraphDialog dialog_;
};

// Pixels within a small distance of a colour.
int CountNear(const CImage& image, COLORREF color) {
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const COLORREF c = image.GetPixel(x, y);
      // The differences of the three channels are added up. A pixel that is off by 10 in each
      // gives 30 and counts, one that is off by 15 in each gives 45 and does not. The margin lets
      // slightly blended pixels of a smoothed line count too.
      if (std::abs(GetRValue(c) - GetRValue(color)) + std::abs(GetGValue(c) - GetGValue(color)) +
              std::abs(GetBValue(c) - GetBValue(color)) < 40)
        ++n;
    }
  return n;
}

TEST_F(EquityGraphDialogTest, TitleStreetAndTheStoredChoices) {
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphType", L"7", ini_.c_str());
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"9", ini_.c_str());
  Open({L"AsKsQdJd", L"random", L"KK"}, L"Ah7c2d");
  EXPECT_STREQ(Probe::Diagram(dialog_).m_title, L"AsKsQdJd vs. {random}, {KK} On board Ah7c2d");
  EXPECT_EQ(Probe::Diagram(dialog_).m_street, 2);
  EXPECT_EQ(Probe::PlayerCount(dialog_), 3);
  EXPECT_EQ(Probe::BoardCardCount(dialog_), 3);
  EXPECT_TRUE(dialog_.IsDlgButtonChecked(IDC_GRAPH_HAND_VS_HAND)) << "an unknown stored method is Hand vs. Hand";
  EXPECT_EQ(Probe::QualitySlider(dialog_).GetPos(), 5) << "quality 9 is clamped";
  EXPECT_FALSE(Enabled(IDC_GRAPH_SAVE)) << "nothing to save yet";
  for (int id : {IDC_GRAPH_QUALITY, IDC_GRAPH_QUALITY_BEST, IDC_GRAPH_QUALITY_FAST}) EXPECT_FALSE(Enabled(id));

  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  for (int id : {IDC_GRAPH_QUALITY, IDC_GRAPH_QUALITY_BEST, IDC_GRAPH_QUALITY_FAST}) EXPECT_TRUE(Enabled(id));
  // Moving the slider from code sends the dialog no scroll message, so the 1 found in the ini file
  // below shows that the position is read when the window is destroyed.
  Probe::QualitySlider(dialog_).SetPos(1);
  EXPECT_EQ(gui::CheckThemedDialog(dialog_.GetSafeHwnd(), kThemedDialogColor), "") << "the program's themed colours";
  gui::SaveCapture(gui::CaptureWindow(dialog_.GetSafeHwnd()), L"equity_graph_opened");
  dialog_.DestroyWindow();
  EXPECT_EQ(Ini(L"EquityGraph", L"EquityGraphType"), L"0");
  EXPECT_EQ(Ini(L"EquityGraph", L"EquityGraphQuality"), L"1");

  // Streets by the board, the other stored values.
  const struct {
    // The street counts towards the next card: an empty board gives 1, a flop 2 (checked above), a
    // turn 3 and a full board 0, as nothing is left to come. Stored types 0, 1 and 2 stand for
    // Range vs. Range, Hand vs. Range and Hand vs. Hand. Quality runs from 0 to 5, so -3 becomes
    // 0.
    const wchar_t *board, *type, *quality;
    int street, radio, position;
  } cases[] = {{L"", L"1", L"-3", 1, IDC_GRAPH_HAND_VS_RANGE, 0},
               {L"Ah7c2d9s", L"0", L"", 3, IDC_GRAPH_RANGE_VS_RANGE, 2},
               {L"Ah7c2d9s4h", L"2", L"4", 0, IDC_GRAPH_HAND_VS_HAND, 4}};
  // Each row needs a new dialog, because the stored values are taken over at creation. An empty
  // quality is written as null, which deletes the key, so that row shows the default position 2
  // and not what the row before left behind.
  for (const auto& c : cases) {
    ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphType", c.type, ini_.c_str());
    ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", *c.quality ? c.quality : nullptr, ini_.c_str());
    CEquityGraphDialog dialog;
    dialog.m_rangeTexts[0] = L"AA**";
    dialog.m_rangeTexts[1] = L"KK**";
    dialog.m_boardText = c.board;
    ASSERT_TRUE(dialog.Create(IDD_EQUITY_GRAPH, nullptr));
    EXPECT_EQ(Probe::Diagram(dialog).m_street, c.street) << c.board;
    EXPECT_TRUE(dialog.IsDlgButtonChecked(c.radio)) << c.type;
    EXPECT_EQ(Probe::QualitySlider(dialog).GetPos(), c.position) << c.quality;
    dialog.DestroyWindow();
  }
}

TEST_F(EquityGraphDialogTest, ExactCurveOnATurnThenEveryMethodInOneChart) {
  const wchar_t *hand1 = L"AsKsQdJd", *hand2 = L"9h9c8h7c", *board = L"Ts9d2h3c";
  Open({hand1, hand2}, board);
  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  {
    User user;
    Click(IDC_GRAPH_CALCULATE);
    EXPECT_TRUE(user.Messages().empty());
  }
  // Every river card decides: the curve is the enumeration's, whatever the trial count.
  const CardMask h1 = ParseCardString(hand1), h2 = ParseCardString(hand2), known = ParseCardString(board);
  int histogram[kGraphLevels] = {};
  int rivers = 0;
  // Twelve cards are known, four in each hand and four on the board, so 40 rivers remain. With the
  // river fixed nothing is left to chance, and each one adds a single count to the level of player
  // 1's equity.
  for (int i = 0; i < 52; ++i) {
    const CardMask card = pokereval::cardMask(i);
    if (card & (h1 | h2 | known)) continue;
    ++rivers;
    ++histogram[EquityGraphRunProbe::Bucket(graphtest::Enumerate(h1, h2, known | card, false).equity)];
  }
  int sum = 0;
  // The dialog's curve is cumulative: entry k counts the rivers whose equity lies at level k or
  // below. If 30 rivers fell on level 0 and 10 on level 100, it would stay at 30 up to level 99
  // and end at 40. The assertion stops at the first wrong level, as one wrong count would shift
  // all the later sums.
  for (int k = 0; k < kGraphLevels; ++k) {
    sum += histogram[k];
    ASSERT_EQ(Probe::Diagram(dialog_).m_rangeVsRange[k], sum) << "equity " << k;
  }
  EXPECT_EQ(Probe::Diagram(dialog_).m_totals[kCurveRangeVsRange], rivers);
  EXPECT_EQ(Probe::Diagram(dialog_).m_showRangeVsRange, 1);
  EXPECT_EQ(Probe::Diagram(dialog_).m_antialiased, 1);
  EXPECT_EQ(Probe::Diagram(dialog_).m_smooth, 0) << "the next-card graph is drawn as steps";
  EXPECT_TRUE(Enabled(IDC_GRAPH_SAVE));

  // The dialog is the one that has already finished Range vs. Range. Its curve has to survive
  // these two runs, or the sums below would not reach 3.
  for (int method : {IDC_GRAPH_HAND_VS_RANGE, IDC_GRAPH_HAND_VS_HAND}) {
    Choose(method);
    User user;
    Click(IDC_GRAPH_CALCULATE);
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_FALSE(Enabled(IDC_GRAPH_QUALITY)) << "quality belongs to Range vs. Range";
  }
  EXPECT_EQ(Probe::DoneRangeVsRange(dialog_) + Probe::DoneHandVsRange(dialog_) + Probe::DoneHandVsHand(dialog_), 3);
  EXPECT_EQ(Probe::Diagram(dialog_).m_showRangeVsRange + Probe::Diagram(dialog_).m_showHandVsRange +
                Probe::Diagram(dialog_).m_showHandVsHand,
            3)
      << "the finished curves are compared in one chart";
  // As the curves are cumulative, the last level holds every outcome and must equal the total. A
  // smaller value would mean that outcomes were lost on the way into the levels.
  EXPECT_EQ(Probe::Diagram(dialog_).m_handVsHand[100], 500);
  EXPECT_EQ(Probe::Diagram(dialog_).m_totals[kCurveHandVsHand], 500);
  EXPECT_EQ(Probe::Diagram(dialog_).m_handVsRange[100], Probe::Diagram(dialog_).m_totals[kCurveHandVsRange]);
  dialog_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::SaveCapture(gui::CaptureWindow(dialog_.GetSafeHwnd()), L"equity_graph_three_methods");

  // The image: each format loaded back at the chart's size with all three curves in it.
  apptest::TempFolder folder(L"ovgraphimages");
  for (const wchar_t* name : {L"graph.png", L"graph.bmp", L"graph.gif", L"graph.jpg"}) {
    const std::wstring path = folder / name;
    User user;
    ASSERT_TRUE(Probe::SaveGraphImage(dialog_, path.c_str())) << name;
    EXPECT_TRUE(user.Messages().empty());
    CImage image;
    ASSERT_TRUE(SUCCEEDED(image.Load(path.c_str()))) << name;
    EXPECT_EQ(image.GetWidth(), Probe::kImageWidth);
    EXPECT_EQ(image.GetHeight(), Probe::kImageHeight);
    if (std::wstring(name) != L"graph.png") continue;
    EXPECT_GT(CountNear(image, OwnerdrawedDiagrammProbe::kRangeVsRangeColor), 100);
    EXPECT_GT(CountNear(image, OwnerdrawedDiagrammProbe::kHandVsHandColor), 100);
    EXPECT_GT(CountNear(image, OwnerdrawedDiagrammProbe::kHandVsRangeColor), 100);
  }
  EXPECT_EQ(Ini(L"Global", L"DirectoryEquityGraph"), folder.Path());

  // Endings that name no format, exactly: nothing saved, nothing said, the folder remembered.
  apptest::TempFolder other(L"ovgraphother");
  for (const wchar_t* name : {L"graph.PNG", L"graph.txt"}) {
    User user;
    EXPECT_FALSE(Probe::SaveGraphImage(dialog_, (other / name).c_str()));
    EXPECT_FALSE(apptest::FileExists(other / name));
    EXPECT_TRUE(user.Messages().empty());
  }
  EXPECT_EQ(Ini(L"Global", L"DirectoryEquityGraph"), other.Path());
  // A name without a folder keeps the remembered one; a path at the drive's root clears it.
  const struct {
    const wchar_t *path, *remembered;
  } folders[] = {{L"graph.txt", other.Path().c_str()}, {L"\\graph.txt", L""}, {L"/graph.PNG", L""}};
  // The remembered folder is written anew for each row, since a row may clear it. A path without
  // any slash leaves the entry alone, while a slash in first place gives an empty folder, and that
  // empty text is stored.
  for (const auto& c : folders) {
    ::WritePrivateProfileStringW(L"Global", L"DirectoryEquityGraph", other.Path().c_str(), ini_.c_str());
    User user;
    EXPECT_FALSE(Probe::SaveGraphImage(dialog_, c.path));
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_EQ(Ini(L"Global", L"DirectoryEquityGraph"), c.remembered) << c.path;
  }

  // A folder that does not exist: the user is told which file failed.
  const std::wstring missing = folder / L"missing\\graph.png";
  User user;
  EXPECT_FALSE(Probe::SaveGraphImage(dialog_, missing.c_str()));
  ASSERT_EQ(user.Messages().size(), 1u);
  EXPECT_EQ(user.Messages()[0], L"Error while saving chart [" + missing + L"]");
}

TEST_F(EquityGraphDialogTest, RangesOnAFlopDrawThreeCurves) {
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"5", ini_.c_str());
  Open({L"AsKsQdJd", L"random"}, L"Ts9d2h");
  for (int method : {IDC_GRAPH_RANGE_VS_RANGE, IDC_GRAPH_HAND_VS_RANGE, IDC_GRAPH_HAND_VS_HAND}) {
    Choose(method);
    User user;
    Click(IDC_GRAPH_CALCULATE);
    EXPECT_TRUE(user.Messages().empty());
  }
  const COwnerdrawedDiagramm& d = Probe::Diagram(dialog_);
  EXPECT_EQ(d.m_showRangeVsRange + d.m_showHandVsRange + d.m_showHandVsHand, 3);
  EXPECT_EQ(d.m_rangeVsRange[100], d.m_totals[kCurveRangeVsRange]);
  // Only the flop and player 1's exact hand take cards out of the deck, which leaves 45 turns. The
  // random range of player 2 blocks none, because for any turn card there are hands without it.
  EXPECT_EQ(d.m_totals[kCurveRangeVsRange], 52 - 3 - 4) << "every turn card; none below half a percent is lost";
  // Player 1 is neither always ahead nor always behind: the curves climb over many levels.
  EXPECT_GT(d.m_rangeVsRange[50], 0);
  EXPECT_LT(d.m_rangeVsRange[50], d.m_totals[kCurveRangeVsRange]);
  EXPECT_LT(d.m_handVsRange[50], d.m_handVsRange[100]);
  dialog_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::SaveCapture(gui::CaptureWindow(dialog_.GetSafeHwnd()), L"equity_graph_ranges_on_flop");
}

TEST_F(EquityGraphDialogTest, SavesThroughTheFileDialogAndKeepsTheCurrentFolder) {
  Open({L"AA**", L"random"}, L"Ah7c2d");
  Choose(IDC_GRAPH_HAND_VS_HAND);
  {
    User user;
    Click(IDC_GRAPH_CALCULATE);
    EXPECT_TRUE(user.Messages().empty());
  }
  apptest::TempFolder folder(L"ovgraphpicked");
  const std::wstring path = folder / L"picked.png";
  // The common file dialog can change the current directory of the whole process. The folder
  // picked here differs from the starting one, so a change that was not undone would show in the
  // comparison at the end.
  wchar_t before[MAX_PATH] = L"";
  ::GetCurrentDirectoryW(MAX_PATH, before);
  std::wstring offered;
  {
    // Save blocks the test thread inside the file dialog, so the name is read and replaced from
    // the User's thread. The offered name is compared only after the scope has closed and the
    // thread has been joined.
    User user(L"Save", [&](HWND fileDialog) {
      ::Sleep(200);  // let it fill itself
      HWND name = ::GetDlgItem(fileDialog, kFileNameCombo);
      offered = gui::WindowText(name);
      ::SetWindowTextW(name, path.c_str());
      ::PostMessageW(fileDialog, WM_COMMAND, IDOK, 0);
    });
    Click(IDC_GRAPH_SAVE);
    EXPECT_TRUE(user.Acted());
  }
  // The stars of AA** may not stand in a Windows file name, so the default name carries x in their
  // place.
  EXPECT_EQ(offered, L"[AAxx] vs. [random] Board=Ah7c2d.png") << "the default name is a valid file name";
  CImage image;
  ASSERT_TRUE(SUCCEEDED(image.Load(path.c_str())));
  EXPECT_EQ(image.GetWidth(), Probe::kImageWidth);
  EXPECT_GT(CountNear(image, OwnerdrawedDiagrammProbe::kHandVsHandColor), 100);
  wchar_t after[MAX_PATH] = L"";
  ::GetCurrentDirectoryW(MAX_PATH, after);
  EXPECT_STREQ(after, before);
}

TEST_F(EquityGraphDialogTest, StopEndsTheRunAndAFirstCurveStaysHidden) {
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"0", ini_.c_str());
  Open({L"AA**", L"KK**"}, L"");
  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  std::wstring status;
  RECT progressRect = {};
  {
    User user(L"Simulation in progress", [&](HWND progress) {
      // Stop once the run has shown some progress.
      for (int i = 0; i < 200 && gui::WindowText(::GetDlgItem(progress, 1014)).empty(); ++i) ::Sleep(20);
      // Text and position are taken before Stop is posted, as the window may be gone right after.
      // The wait above lasts at most about 4 seconds (200 times 20 ms); if no text came by then,
      // the status check after the run fails.
      status = gui::WindowText(::GetDlgItem(progress, 1014));
      ::GetWindowRect(progress, &progressRect);
      ::PostMessageW(progress, WM_COMMAND, IDCANCEL, 0);
    });
    const auto start = std::chrono::steady_clock::now();
    Click(IDC_GRAPH_CALCULATE);  // every flop would take minutes
    EXPECT_TRUE(user.Acted());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_TRUE(user.Messages().empty());
  }
  EXPECT_NE(status.find(L"% complete"), std::wstring::npos) << status;
  CRect graph;
  dialog_.GetWindowRect(&graph);
  const CRect shown(progressRect);
  // Centring halves whole pixel sizes, so an odd width or height can move the centre by one pixel.
  EXPECT_NEAR(shown.CenterPoint().x, graph.CenterPoint().x, 1) << "the progress dialog stands over the graph's centre";
  EXPECT_NEAR(shown.CenterPoint().y, graph.CenterPoint().y, 1);
  EXPECT_EQ(Probe::DoneRangeVsRange(dialog_), 0);
  EXPECT_EQ(Probe::Diagram(dialog_).m_showRangeVsRange, 0) << "a first run that was stopped shows no curve";
  // The total is the number of flops the run set out to do, not the number it reached before Stop.
  EXPECT_EQ(Probe::Diagram(dialog_).m_totals[kCurveRangeVsRange], kGraphFlopCount);
  EXPECT_TRUE(dialog_.IsWindowEnabled()) << "the progress dialog gave its owner back";
  EXPECT_TRUE(Enabled(IDC_GRAPH_SAVE));
  EXPECT_EQ(FindOwnDialog([](HWND h) { return gui::WindowText(h).rfind(L"Simulation", 0) == 0; }), nullptr);
}

// Escape pressed during a run reaches the progress dialog's focused Stop button as a key, not as
// a command: the dialog has to take it as Stop.
TEST_F(EquityGraphDialogTest, EscapeOnTheProgressDialogStopsTheRun) {
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"0", ini_.c_str());
  Open({L"AA**", L"KK**"}, L"");
  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  HWND stop = nullptr, focus = nullptr;
  std::atomic<bool> stoppedByEscape{false};
  {
    User user(L"Simulation in progress", [&](HWND progress) {
      for (int i = 0; i < 200 && gui::WindowText(::GetDlgItem(progress, 1014)).empty(); ++i) ::Sleep(20);
      // The keys are posted to the button and not to the dialog, because a real key press arrives
      // at the window with the focus. The focus is read through GetGUIThreadInfo, since GetFocus
      // would only answer for the User's own thread.
      stop = ::GetDlgItem(progress, IDCANCEL);
      GUITHREADINFO info = {sizeof info};
      if (::GetGUIThreadInfo(::GetWindowThreadProcessId(progress, nullptr), &info)) focus = info.hwndFocus;
      ::PostMessageW(stop, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      ::PostMessageW(stop, WM_KEYUP, VK_ESCAPE, 0xC0010001);
      // Waits up to about 10 seconds for the window to vanish. The outcome is noted before the
      // fallback Stop is posted, so a run ended by the fallback still fails the test.
      for (int i = 0; i < 500 && ::IsWindow(progress); ++i) ::Sleep(20);
      stoppedByEscape = !::IsWindow(progress);
      // A run that took no notice would go on for minutes: Stop it so that the test ends.
      if (!stoppedByEscape) ::PostMessageW(progress, WM_COMMAND, IDCANCEL, 0);
    });
    Click(IDC_GRAPH_CALCULATE);  // every flop would take minutes
    EXPECT_TRUE(user.Messages().empty());
  }
  EXPECT_EQ(focus, stop) << "the key goes where the user's key would";
  EXPECT_TRUE(stoppedByEscape.load()) << "the run went on after Escape";
  EXPECT_EQ(Probe::DoneRangeVsRange(dialog_), 0);
  EXPECT_EQ(Probe::Diagram(dialog_).m_showRangeVsRange, 0);
  EXPECT_TRUE(dialog_.IsWindowEnabled()) << "the progress dialog gave its owner back";
}

// Calculate clicks that reach the dialog during a run (posted: the progress reports pump every
// message of the thread) start nothing: one progress dialog, and Stop ends the one run.
TEST_F(EquityGraphDialogTest, ACalculateClickDuringARunStartsNoSecondRun) {
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"0", ini_.c_str());
  Open({L"AA**", L"KK**"}, L"");
  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  const auto isProgress = [](HWND h) { return gui::WindowText(h).rfind(L"Simulation in progress", 0) == 0; };
  // FindOwnDialog gives one window at a time, so it is asked again with the windows already found
  // excluded, until it returns null.
  const auto progressWindows = [&] {
    std::vector<HWND> found;
    HWND window = nullptr;
    while ((window = FindOwnDialog([&](HWND h) {
              return isProgress(h) && std::find(found.begin(), found.end(), h) == found.end();
            })) != nullptr)
      found.push_back(window);
    return found;
  };
  std::atomic<int> mostShown{0};
  {
    User user(L"Simulation in progress", [&](HWND progress) {
      for (int i = 0; i < 200 && gui::WindowText(::GetDlgItem(progress, 1014)).empty(); ++i) ::Sleep(20);
      const HWND calculate = dialog_.GetDlgItem(IDC_GRAPH_CALCULATE)->GetSafeHwnd();
      for (int i = 0; i < 3; ++i)
        ::PostMessageW(dialog_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_GRAPH_CALCULATE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(calculate));
      std::vector<HWND> shown;
      // Watches for about half a second and keeps the highest count, so a second progress dialog
      // that came and went in between is still noticed.
      for (int i = 0; i < 25; ++i) {
        shown = progressWindows();
        mostShown = std::max(mostShown.load(), static_cast<int>(shown.size()));
        ::Sleep(20);
      }
      // Stop every run there is, so that the test ends either way. Nothing is read from the
      // dialog's thread after this: it stops pumping when its run ends.
      for (HWND window : shown) ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    const auto start = std::chrono::steady_clock::now();
    Click(IDC_GRAPH_CALCULATE);  // every flop would take minutes
    EXPECT_TRUE(user.Acted());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_TRUE(user.Messages().empty());
  }
  EXPECT_EQ(mostShown.load(), 1) << "progress dialogs at once";
  // Handles whatever is still queued for this thread, so that a Calculate click left over from the
  // run takes effect before the checks and not unseen after them.
  gui::Pump(300);
  EXPECT_TRUE(progressWindows().empty()) << "a second run after the first";
  EXPECT_EQ(Probe::DoneRangeVsRange(dialog_), 0) << "the one run was stopped";
  EXPECT_TRUE(dialog_.IsWindowEnabled());
}

TEST_F(EquityGraphDialogTest, TheMessageForNothingToSimulateAndOutcomesLeftOutSilently) {
  const struct {
    std::vector<const wchar_t*> ranges;
    const wchar_t* board;
  } refused[] = {
      {{L"AsKsQdJd", L"AsQhJh2c"}, L"Ah7c2d"},  // two exact hands share a card
      {{}, L"Ah7c2d"},                          // nobody to graph
  };
  for (const auto& c : refused) {
    CEquityGraphDialog dialog;
    // The row with no ranges leaves every player's text empty, which makes it the case without
    // players.
    for (size_t i = 0; i < c.ranges.size(); ++i) dialog.m_rangeTexts[i] = c.ranges[i];
    dialog.m_boardText = c.board;
    ASSERT_TRUE(dialog.Create(IDD_EQUITY_GRAPH, nullptr));
    User user;
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRAPH_CALCULATE, BN_CLICKED), 0);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0], kNoResults);
    EXPECT_TRUE(user.ProgressShownWithMessages()[0]) << "the message comes before the run's end";
    EXPECT_TRUE(dialog.GetDlgItem(IDC_GRAPH_SAVE)->IsWindowEnabled());
    const COwnerdrawedDiagramm& d = Probe::Diagram(dialog);
    EXPECT_EQ(d.m_showRangeVsRange + d.m_showHandVsRange + d.m_showHandVsHand, 0);
    EXPECT_EQ(Probe::Diagram(dialog).m_rangeVsRange[100], 0);
    dialog.DestroyWindow();
  }

  // Every hand of player 2 holds the ace and king of hearts: those two turn cards have no deal
  // and are left out without a word.
  Open({L"QsQdJcTc", L"AhKh**"}, L"2c3d4s");
  Choose(IDC_GRAPH_RANGE_VS_RANGE);
  User user;
  Click(IDC_GRAPH_CALCULATE);
  EXPECT_TRUE(user.Messages().empty());
  // 52 cards less the flop, player 1's hand and the two hearts leave 43. The total leaves the two
  // impossible turns out as well, so the curve still reaches its full height at the last level.
  EXPECT_EQ(Probe::Diagram(dialog_).m_totals[kCurveRangeVsRange], 52 - 3 - 4 - 2);
  EXPECT_EQ(Probe::Diagram(dialog_).m_rangeVsRange[100], 52 - 3 - 4 - 2);
  EXPECT_EQ(Probe::Diagram(dialog_).m_showRangeVsRange, 1);
}

TEST(EquityGraphTexts, DefaultImageNames) {
  // The first row skips the empty second player. A range is cut after 8 characters and gets three
  // dots: AA**,KK** has 9 and loses its last one, while 12345678 fits exactly and stays whole. A
  // slash becomes a dash, and an empty board drops the Board part. The dialogs are never created
  // as windows, since the name is built from the texts alone.
  const struct {
    std::vector<const wchar_t*> texts;
    const wchar_t* board;
    const wchar_t* name;
  } cases[] = {
      {{L"AA**,KK**", L"", L"random"}, L"Ah7c2d", L"[AAxx,KKx...] vs. [random] Board=Ah7c2d"},
      {{L"AA**/KK**", L"12345678"}, L"", L"[AAxx-KKx...] vs. [12345678]"},
  };
  for (const auto& c : cases) {
    CEquityGraphDialog dialog;
    for (size_t i = 0; i < c.texts.size(); ++i) dialog.m_rangeTexts[i] = c.texts[i];
    dialog.m_boardText = c.board;
    EXPECT_STREQ(Probe::BuildImageFileName(dialog), c.name);
  }
}

TEST(EquityGraphTexts, FormatsAndFolders) {
  GUID format;
  EXPECT_TRUE(equitygraphimageprobe::ImageFormat(L"C:\\a\\b.png", &format));
  EXPECT_TRUE(IsEqualGUID(format, Gdiplus::ImageFormatPNG));
  EXPECT_TRUE(equitygraphimageprobe::ImageFormat(L"b.jpg", &format));
  EXPECT_TRUE(IsEqualGUID(format, Gdiplus::ImageFormatJPEG));
  EXPECT_TRUE(equitygraphimageprobe::ImageFormat(L".gif", &format));
  EXPECT_TRUE(IsEqualGUID(format, Gdiplus::ImageFormatGIF));
  // The ending is compared with its dot and in lower case, so b.PNG, b.jpeg and a bare png name no
  // format, while .gif alone was accepted above.
  for (const wchar_t* path : {L"b.PNG", L"b.jpeg", L"png", L"", L"b.txt"})
    EXPECT_FALSE(equitygraphimageprobe::ImageFormat(path, &format)) << path;

  EXPECT_STREQ(equitygraphimageprobe::ImageFolder(L"C:\\a\\b\\c.png"), L"C:\\a\\b");
  // Both kinds of slash separate folders. The cut is made at the last one, here a forward slash,
  // and the backslash before it stays in the result.
  EXPECT_STREQ(equitygraphimageprobe::ImageFolder(L"C:/a\\b/c.png"), L"C:/a\\b") << "the last slash first";
  EXPECT_STREQ(equitygraphimageprobe::ImageFolder(L"c.png"), L"");
}

}  // namespace
