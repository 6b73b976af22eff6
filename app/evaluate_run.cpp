// The Evaluate run: the taking-part seats' ranges go into the engine's rows, the engine of the
// current game runs on this thread with the animated progress dialog over the disabled frame,
// and its progress calls keep the windows alive and show interim equities.
#include "app/evaluate_run.h"
#include "app/evaluate_run_probe.h"

#include <cmath>

#include "app/app_shell.h"
#include "app/app_utils.h"
#include "app/main_dialog.h"
#include "app/omaha_app.h"
#include "app/result_texts.h"
#include "controls/message_pump.h"
#include "controls/progress_dialog.h"
#include "core/range_rows.h"
#include "main_dialog_ids.h"
#include "string_table.h"

namespace {

// The dialog whose run is on, and whether the program asked to close meanwhile.
COmahaVantornDlg* g_runningDialog = nullptr;
bool g_closeRequested = false;

}  // namespace

// Seats that the short-handed layout hides (the first four) take no part while it is on.
static bool SeatShownInLayout(int seat, bool shortHanded) { return seat >= 4 || !shortHanded; }

static EvaluateSeats SelectEvaluateSeats(const CString texts[kMaxSeats], const bool ticked[kMaxSeats], bool shortHanded) {
  EvaluateSeats seats;
  for (int i = 0; i < kMaxSeats; ++i)
    if (!texts[i].IsEmpty() && ticked[i] && SeatShownInLayout(i, shortHanded)) seats.index[seats.count++] = i;
  return seats;
}

// The engine's board text: each ticked street's text as typed, then "|" and the dead cards when
// their box is ticked and they are not empty.
static CString BuildEngineBoardText(const CString& flop, bool flopTicked, const CString& turn, bool turnTicked,
                                    const CString& river, bool riverTicked, const CString& dead, bool deadTicked) {
  CString board;
  if (flopTicked) board += flop;
  if (turnTicked) board += turn;
  if (riverTicked) board += river;
  if (deadTicked && !dead.IsEmpty()) board += L"|" + dead;
  return board;
}

// An interim or final equity as a street field shows it ("45.23%"); empty for a value that is
// not a number, so nothing undefined reaches the user.
static CString FormatEquityField(double value) {
  CString text;
  if (std::isfinite(value)) text.Format(L"%0.2lf%%", value);
  return text;
}

// Whether the time limit has passed: more than limitMs milliseconds from start to now.
static bool EvaluationTimeIsUp(const SYSTEMTIME& start, const SYSTEMTIME& now, int limitMs) {
  FILETIME from{}, to{};
  if (!::SystemTimeToFileTime(&start, &from) || !::SystemTimeToFileTime(&now, &to)) return true;
  auto ticks = [](const FILETIME& t) {
    return static_cast<long long>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  const long long elapsedMs = (ticks(to) - ticks(from)) / 10000;  // FILETIME counts 100 ns
  return elapsedMs > limitMs;
}

namespace evaluateprobe {

EvaluateSeats SelectEvaluateSeats(const CString texts[kMaxSeats], const bool ticked[kMaxSeats], bool shortHanded) {
  return ::SelectEvaluateSeats(texts, ticked, shortHanded);
}

CString BuildEngineBoardText(const CString& flop, bool flopTicked, const CString& turn, bool turnTicked,
                             const CString& river, bool riverTicked, const CString& dead, bool deadTicked) {
  return ::BuildEngineBoardText(flop, flopTicked, turn, turnTicked, river, riverTicked, dead, deadTicked);
}

CString FormatEquityField(double value) { return ::FormatEquityField(value); }

bool EvaluationTimeIsUp(const SYSTEMTIME& start, const SYSTEMTIME& now, int limitMs) {
  return ::EvaluationTimeIsUp(start, now, limitMs);
}

}  // namespace evaluateprobe

bool EvaluationInProgress() { return g_runningDialog != nullptr; }

void RequestCloseAfterEvaluation() {
  if (g_runningDialog) g_closeRequested = true;
}

bool COmahaVantornDlg::SeatTakesPart(int seat) const {
  if (seat < 0 || seat >= kSeats || !m_rangeEdits[seat].GetSafeHwnd()) return false;
  const COmahaVantornApp* app = GetOmahaApp();
  return m_rangeEdits[seat].GetWindowTextLength() > 0 && IsChecked(IDC_SEAT_CHECK + seat) &&
         SeatShownInLayout(seat, app && app->m_onlyShorthanded);
}

void COmahaVantornDlg::OnEvaluate() {
  COmahaVantornApp* app = GetOmahaApp();
  // The frame is disabled during a run; a click that still arrives must not start a second one.
  if (!app || g_runningDialog || m_progressDialog) return;
  if (!CheckBoardTexts()) return;

  CString seatTexts[kSeats], positions[kSeats];
  bool ticked[kSeats] = {};
  for (int i = 0; i < kSeats; ++i) {
    m_rangeEdits[i].GetWindowText(seatTexts[i]);
    ticked[i] = IsChecked(IDC_SEAT_CHECK + i);
    AddRecentInput(i, seatTexts[i]);
  }
  const EvaluateSeats seats = SelectEvaluateSeats(seatTexts, ticked, app->m_onlyShorthanded != 0);
  m_seatCount = seats.count;
  for (int k = 0; k < kSeats; ++k) {
    m_seatIndex[k] = k < seats.count ? seats.index[k] : 0;
    seatTexts[k] = k < seats.count ? seatTexts[seats.index[k]] : CString();
    positions[k] = k < seats.count ? GetSeatPositionName(seats.index[k]) : CString();
  }
  ClearStreetFields();

  int handCounts[kSeats] = {};
  {
    CWaitCursor wait;
    for (int k = 0; k < m_seatCount; ++k) {
      app->m_handBase.SelectRange(std::wstring_view(seatTexts[k].GetString(), seatTexts[k].GetLength()));
      app->m_handBase.ExpandSelection(g_playerRangeMasks[k], &handCounts[k]);
    }
  }
  for (auto& column : m_streetFields)
    for (auto& field : column) field.m_seatCount = m_seatCount;

  CString texts[kStreets];
  for (int s = 0; s < kStreets; ++s) m_boardEdits[s].GetWindowText(texts[s]);
  const CString board =
      BuildEngineBoardText(texts[kFlop], IsChecked(IDC_FLOP_CHECK), texts[kTurn], IsChecked(IDC_TURN_CHECK),
                           texts[kRiver], IsChecked(IDC_RIVER_CHECK), texts[kDead], IsChecked(IDC_DEAD_CHECK));

  CRect evaluate;
  m_evaluateButton.GetWindowRect(&evaluate);
  m_progressDialog = new CProgressDialogGIF;
  m_progressDialog->m_position = CPoint((evaluate.left + evaluate.right) / 2, (evaluate.top + evaluate.bottom) / 2);
  // Without its window the run still goes ahead and ends at the time limit; the frame is
  // disabled by hand then. Enabled, the run's message pump would hand out its clicks, and a
  // layout switch meanwhile would show street columns the engine never filled.
  CWnd* mainWindow = AfxGetMainWnd();
  const bool created = m_progressDialog->Create() != FALSE;
  const bool disabledByHand = !created && mainWindow && mainWindow->GetSafeHwnd() && !mainWindow->EnableWindow(FALSE);

  g_runningDialog = this;
  g_closeRequested = false;
  const bool hiLo = app->m_useHiLo != 0;
  double hiResults[kEquityHiArrays][kMaxSeats] = {};
  double hiLoResults[kEquityHiLoArrays][kMaxSeats] = {};
  double (*results)[kMaxSeats] = hiLo ? hiLoResults : hiResults;
  const std::wstring_view boardView(board.GetString(), board.GetLength());
  const int code = hiLo ? CalculateEquityHiLo(handCounts, m_seatCount, boardView, hiLoResults,
                                              app->m_useThreeEquities, m_evaluateToStreet, &ShowEquityProgress, this)
                        : CalculateEquityHi(handCounts, m_seatCount, boardView, hiResults, app->m_useThreeEquities,
                                            m_evaluateToStreet, &ShowEquityProgress, this);

  const int arrays = hiLo ? kEquityHiLoArrays : kEquityHiArrays;
  // A figure that is no number (a street column without an accepted deal) is no result either.
  if (code < 0 || !ResultsAreFinite(results, app->m_useThreeEquities ? arrays : arrays / 4, m_seatCount)) {
    CString message;
    message.LoadString(IDS_NO_RESULTS);
    ShowMessageBox(this, message, MB_OK);
  } else {
    if (hiLo)
      WriteResultsHiLo(results, seatTexts, positions, handCounts);
    else
      WriteResultsHi(results, seatTexts, positions, handCounts);
  }

  m_progressDialog->DestroyWindow();
  delete m_progressDialog;
  m_progressDialog = nullptr;
  if (disabledByHand) mainWindow->EnableWindow(TRUE);
  UpdateControlStates();

  g_runningDialog = nullptr;
  if (g_closeRequested) {
    g_closeRequested = false;
    if (mainWindow && mainWindow->GetSafeHwnd()) mainWindow->PostMessage(WM_CLOSE);
  }
}

int COmahaVantornDlg::ShowEquityProgress(void* user, int isStart, double* values1, int show1, double* values2,
                                         int show2, double* values3, int show3, double* values4, int show4) {
  auto* dialog = static_cast<COmahaVantornDlg*>(user);
  if (!dialog || !dialog->m_progressDialog) return 1;
  if (isStart) {
    ::GetSystemTime(&dialog->m_startTime);
    return 1;
  }
  const COmahaVantornApp* app = GetOmahaApp();
  SYSTEMTIME now;
  ::GetSystemTime(&now);
  if (EvaluationTimeIsUp(dialog->m_startTime, now, app ? app->m_evaluationTime : 0)) return 0;

  PumpDialogMessages(dialog->m_progressDialog);
  // The program is closing: the run ends now and the close follows it.
  if (g_closeRequested) return 0;
  const int stop = dialog->m_progressDialog->m_stopRequested;
  dialog->m_progressDialog->m_stopRequested = 0;
  if (stop) return 0;

  const bool allStreets = app && app->m_useThreeEquities;
  double* values[4] = {values1, values2, values3, values4};
  const int shown[4] = {show1, show2, show3, show4};
  for (int k = 0; k < dialog->m_seatCount; ++k) {
    const int seat = dialog->m_seatIndex[k];
    for (int j = 0; j < 4; ++j) {
      if (!shown[j]) continue;
      CString text;
      if (values[j] && (allStreets || j == 0)) text = FormatEquityField(values[j][k]);
      CEditWithBackground& field = dialog->m_streetFields[j][seat];
      field.SetWindowText(text);
      field.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
  }
  return 1;
}
