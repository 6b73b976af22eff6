// The equity graph from the running application's Tools menu: the command's state for the
// seats and board cards of the main dialog, and the dialog it opens with those players, that
// board and its dead cards, calculated and captured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/child_form_view.h"
#include "app/main_dialog.h"
#include "app/main_dialog_probe.h"
#include "app/main_frame.h"
#include "app/main_frame_probe.h"
#include "app/omaha_app.h"
#include "dialogs/equity_graph_dialog.h"
#include "dialogs/equity_graph_dialog_probe.h"
#include "equity_graph_ids.h"
#include "main_dialog_ids.h"
#include "gui_harness.h"
#include "menu.h"
#include "program_runner.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

constexpr int kToolsMenu = 2;

struct StateCase {
  std::vector<const wchar_t*> seats;  // texts of the shown seats 4, 5, ... (empty: untouched)
  bool secondUnticked;
  const wchar_t *flop, *turn, *river;
  bool enabled;
  const wchar_t* hidden = L"";  // text of the seats 0 to 3, which the six-seat layout hides
  bool tenSeats = false;        // the ten-seat layout, where the seats 0 to 3 take part
  const char* scenario = nullptr;  // a scenario file loaded last: its board texts come in whole
  const wchar_t* dead = L"";       // the dead cards, ticked when there are any
};

const StateCase kCases[] = {
    {{}, false, L"", L"", L"", false},
    {{L"AA**"}, false, L"", L"", L"", false},
    {{L"AA**", L"KK**"}, false, L"", L"", L"", true},
    {{L"AA**", L"KK**"}, true, L"", L"", L"", false},  // the second seat does not take part
    {{L"AA**", L"KK**"}, false, L"Ah7c2d", L"", L"", true},
    {{L"AA**", L"KK**", L"random"}, false, L"Ah7c2d", L"", L"", true},
    {{L"AA**", L"KK**"}, false, L"Ah7c2d", L"9s", L"", true},
    {{L"AA**", L"KK**"}, false, L"Ah7c2d", L"9s", L"4h", false},  // no next street
    {{L"AA**"}, false, L"", L"", L"", false, L"QQ**"},  // ticked hidden seats do not take part
    {{L"AA**", L"KK**", L"QQ**", L"JJ**", L"TT**", L"99**"}, false, L"Ah7c2d", L"9s", L"", true, L"88**", true},
    // More cards than a board holds, from a file the typing guards do not cut.
    {{}, false, L"", L"", L"", false, L"", false,
     "Player4=AA**\nPlayer5=KK**\nPlayer6=random\nFlop=Ah7c2d\nTurn=9s4h\nRiver=5c\n"},
};

struct Results {
  bool scriptRan = false;
  std::vector<bool> enabled;
  std::vector<int> seats, boardCards;
  bool graphOpened = false;
  CString texts[CEquityGraphDialog::kPlayers];
  CString board, dead, title;
  int rvrTotal = -1, rvrDone = 0;
  int exitCode = -1;
};
Results g_results;

// The frame's menu lives in its menu bar, which takes it from the frame.
UINT State(CMainFrame* frame, int popup, UINT id) {
  CMenu* menu = MainFrameProbe::MenuBar(*frame).GetMenu()->GetSubMenu(popup);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu->GetSafeHmenu()), MAKELPARAM(popup, FALSE));
  return menu->GetMenuState(id, MF_BYCOMMAND);
}

void SetUpMainDialog(CMainFrame* frame, COmahaVantornDlg* dialog, const StateCase& c) {
  if ((GetOmahaApp()->m_onlyShorthanded == 0) != c.tenSeats) frame->SendMessage(WM_COMMAND, ID_SHORT_HANDED);
  for (int i = 0; i < COmahaVantornDlg::kSeats; ++i) {
    const int shown = i - 4;
    const wchar_t* text = shown < 0 ? c.hidden : shown < static_cast<int>(c.seats.size()) ? c.seats[shown] : L"";
    MainDialogProbe::RangeEdit(*dialog, i).SetWindowText(text);
    dialog->CheckDlgButton(IDC_SEAT_CHECK + i, c.secondUnticked && shown == 1 ? BST_UNCHECKED : BST_CHECKED);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEAT_CHECK + i, BN_CLICKED), 0);
  }
  const wchar_t* streets[] = {c.flop, c.turn, c.river};
  for (int s = COmahaVantornDlg::kFlop; s <= COmahaVantornDlg::kRiver; ++s) {
    dialog->CheckDlgButton(MainDialogProbe::CheckId(s), *streets[s] ? BST_CHECKED : BST_UNCHECKED);
    MainDialogProbe::BoardEdit(*dialog, s).SetWindowText(streets[s]);
  }
  MainDialogProbe::BoardEdit(*dialog, COmahaVantornDlg::kDead).SetWindowText(c.dead);
  dialog->CheckDlgButton(MainDialogProbe::CheckId(COmahaVantornDlg::kDead), *c.dead ? BST_CHECKED : BST_UNCHECKED);
  if (c.scenario) {
    apptest::TempFolder folder(L"ovgraphscenario");
    const std::wstring path = folder / L"board.vof";
    if (apptest::WriteFileBytes(path, c.scenario)) dialog->LoadScenarioFile(path.c_str(), false);
  }
}

// Plays the user while the graph dialog is open: calculate, capture, close.
void CALLBACK OnGraphTimer(HWND, UINT, UINT_PTR id, DWORD) {
  HWND window = ::FindWindowW(nullptr, L"Equity graph");
  if (!window || !::IsWindowVisible(window)) return;
  ::KillTimer(nullptr, id);
  Results& r = g_results;
  auto* graph = dynamic_cast<CEquityGraphDialog*>(CWnd::FromHandlePermanent(window));
  if (!graph) {
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  r.graphOpened = true;
  for (int i = 0; i < CEquityGraphDialog::kPlayers; ++i) r.texts[i] = graph->m_rangeTexts[i];
  r.board = graph->m_boardText;
  r.dead = graph->m_deadText;
  r.title = EquityGraphDialogProbe::Diagram(*graph).m_title;
  graph->CheckRadioButton(IDC_GRAPH_RANGE_VS_RANGE, IDC_GRAPH_HAND_VS_RANGE, IDC_GRAPH_RANGE_VS_RANGE);
  graph->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GRAPH_CALCULATE, BN_CLICKED), 0);
  r.rvrTotal = EquityGraphDialogProbe::Diagram(*graph).m_totals[kCurveRangeVsRange];
  r.rvrDone = EquityGraphDialogProbe::DoneRangeVsRange(*graph);
  graph->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::SaveCapture(gui::CaptureWindow(window), L"equity_graph_from_tools_menu");
  ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
}

void Script(apptest::ScriptedApp&, CMainFrame& mainFrame, COmahaVantornDlg& mainDialog) {
  Results& r = g_results;
  r.scriptRan = true;
  CMainFrame* frame = &mainFrame;
  COmahaVantornDlg* dialog = &mainDialog;
  for (const StateCase& c : kCases) {
    SetUpMainDialog(frame, dialog, c);
    r.seats.push_back(dialog->CountActiveSeats());
    r.boardCards.push_back(dialog->CountBoardCards());
    r.enabled.push_back((State(frame, kToolsMenu, ID_EQUITY_GRAPH) & MF_GRAYED) == 0);
  }

  // Two exact hands on a turn, the second in a later seat, and a dead card: the graph gets the
  // hands in order, nothing of the ticked seats the layout hides, and the dead card, which is no
  // river.
  SetUpMainDialog(frame, dialog,
                  {{L"", L"AsKsQdJd", L"", L"9h9c8h7c"}, false, L"Ts9d2h", L"3c", L"", true, L"QQ**", false, nullptr, L"Kh"});
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, OnGraphTimer);
  frame->SendMessage(WM_COMMAND, ID_EQUITY_GRAPH);
  ::KillTimer(nullptr, timer);
  frame->PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

TEST(EquityGraphFromTheToolsMenu, FollowsTheMainDialogsSeatsAndBoard) {
  apptest::TempFolder folder(L"ovgraphcwd"), appData(L"ovgraphappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr));
  const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  ::WritePrivateProfileStringW(L"EquityGraph", L"EquityGraphQuality", L"5", ini.c_str());
  g_results.exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());

  const Results& r = g_results;
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_TRUE(r.scriptRan);
  ASSERT_EQ(r.enabled.size(), std::size(kCases));
  const int seats[] = {0, 1, 2, 1, 2, 3, 2, 2, 1, 10, 3}, cards[] = {0, 0, 0, 0, 3, 3, 4, 5, 0, 4, 6};
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(r.seats[i], seats[i]) << "case " << i;
    EXPECT_EQ(r.boardCards[i], cards[i]) << "case " << i;
    EXPECT_EQ(r.enabled[i], kCases[i].enabled) << "case " << i;
  }

  ASSERT_TRUE(r.graphOpened);
  EXPECT_STREQ(r.texts[0], L"AsKsQdJd");
  EXPECT_STREQ(r.texts[1], L"9h9c8h7c");
  EXPECT_TRUE(r.texts[2].IsEmpty());
  EXPECT_STREQ(r.board, L"Ts9d2h3c");
  EXPECT_STREQ(r.dead, L"Kh");
  EXPECT_STREQ(r.title, L"AsKsQdJd vs. {9h9c8h7c} On board Ts9d2h3c");
  EXPECT_EQ(r.rvrTotal, 52 - 4 - 8 - 1) << "every river card but the dead one";
  EXPECT_EQ(r.rvrDone, 1);
  EXPECT_EQ(apptest::ReadIni(ini, L"EquityGraph", L"EquityGraphType"), L"0") << "written when the dialog closed";
}

}  // namespace
