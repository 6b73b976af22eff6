/*
 * Runs equity simulations and shows each curve while it is still being computed. OnInitDialog
 * derives the title, player count and street from the opener's texts and restores the last method
 * and quality, which OnDestroy writes back to the profile. OnCalculate hands this dialog to
 * EquityGraphRun as its sink, and the sink methods write into the diagram, repaint it and pump
 * messages. Because messages are handled in the middle of a run, m_progress also marks a
 * calculation as running, from its creation in OnCalculate to its deletion in FinishCalculation.
 */
#include "dialogs/equity_graph_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_shell.h"
#include "app/omaha_app.h"
#include "controls/app_services.h"
#include "controls/message_pump.h"
#include "controls/progress_dialog.h"
#include "core/platform_random.h"
#include "equity_graph_ids.h"
#include "resource.h"

namespace {

constexpr wchar_t kSectionEquityGraph[] = L"EquityGraph";
constexpr wchar_t kKeyGraphType[] = L"EquityGraphType";
constexpr wchar_t kKeyGraphQuality[] = L"EquityGraphQuality";
constexpr int kDefaultQuality = 2;

// The plot rectangle of the chart, grown by the width of its thick curves.
const CRect kPlotRect(38 - 3, 73 - 3, 588 + 3, 433 + 3);

// Trimmed so that the blanks in the title come from the code alone, whatever surrounds the
// resource text.
CString LoadTrimmed(UINT id) {
  CString text;
  text.LoadString(id);
  text.Trim();
  return text;
}

COmahaBase* HandBase() {
  COmahaVantornApp* app = GetOmahaApp();
  return app ? &app->m_handBase : nullptr;
}

// The chart's title: player 1's range " vs. " the others' in braces, and the board.
CString BuildEquityGraphTitle(const CString* rangeTexts, int count, const CString& boardText) {
  // Ranges A, B and C give A vs. {B}, {C}. The first text is read even with a count of 0, so the
  // array needs at least one entry.
  CString title = rangeTexts[0];
  title += L" " + LoadTrimmed(IDS_VS) + L" ";
  for (int i = 1; i < count; ++i) {
    if (i > 1) title += L", ";
    title += L"{" + rangeTexts[i] + L"}";
  }
  if (!boardText.IsEmpty()) title += L" " + LoadTrimmed(IDS_ON_BOARD) + L" " + boardText;
  return title;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEquityGraphDialog, CDialog)
  ON_BN_CLICKED(IDC_GRAPH_CALCULATE, &CEquityGraphDialog::OnCalculate)
  ON_BN_CLICKED(IDC_GRAPH_SAVE, &CEquityGraphDialog::OnSaveScreenshot)
  ON_BN_CLICKED(IDC_GRAPH_RANGE_VS_RANGE, &CEquityGraphDialog::OnMethodChanged)
  ON_BN_CLICKED(IDC_GRAPH_HAND_VS_HAND, &CEquityGraphDialog::OnMethodChanged)
  ON_BN_CLICKED(IDC_GRAPH_HAND_VS_RANGE, &CEquityGraphDialog::OnMethodChanged)
  ON_NOTIFY(TRBN_THUMBPOSCHANGING, IDC_GRAPH_QUALITY, &CEquityGraphDialog::OnQualityChanging)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CEquityGraphDialog::CEquityGraphDialog(CWnd* parent) : CDialog(IDD_EQUITY_GRAPH, parent) {
  m_calculateButton.m_drawBorder = 0;
  m_saveButton.m_drawBorder = 0;
}

CEquityGraphDialog::~CEquityGraphDialog() { delete m_progress; }

void CEquityGraphDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRAPH_CALCULATE, m_calculateButton);
  DDX_Control(pDX, IDC_GRAPH_SAVE, m_saveButton);
  DDX_Control(pDX, IDC_GRAPH_QUALITY, m_qualitySlider);
}

void CEquityGraphDialog::SetUpButtons() {
  CThemeHelperST* theme = AppThemeHelper();
  const bool themed = theme && theme->IsAppThemed();
  auto setUp = [&](CXPStyleButtonST& button, UINT bitmap, UINT tip) {
    button.m_themeHelper = theme;
    if (!themed) button.m_drawBorder = 1;
    if (HBITMAP image = LoadButtonBitmap(bitmap)) button.SetStateBitmaps(image, nullptr);
    button.SetTooltipFromResource(tip);
  };
  setUp(m_calculateButton, IDB_BUTTON_CALCULATE, IDS_TIP_CALCULATE_GRAPH);
  setUp(m_saveButton, IDB_BUTTON_SCREENSHOT, IDS_TIP_SAVE_GRAPH);
}

BOOL CEquityGraphDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_diagram.SubclassDlgItem(IDC_GRAPH_DIAGRAM, this);
  SetUpButtons();

  CWinApp* app = AfxGetApp();
  const int method = static_cast<int>(app->GetProfileInt(kSectionEquityGraph, kKeyGraphType, kMethodRangeVsRange));
  // Any stored value other than the first two methods selects Hand vs. Hand, so one button is
  // always checked.
  const int selected = method == kMethodRangeVsRange   ? IDC_GRAPH_RANGE_VS_RANGE
                       : method == kMethodHandVsRange ? IDC_GRAPH_HAND_VS_RANGE
                                                      : IDC_GRAPH_HAND_VS_HAND;
  CheckRadioButton(IDC_GRAPH_RANGE_VS_RANGE, IDC_GRAPH_HAND_VS_RANGE, selected);

  m_playerCount = 0;
  for (const CString& text : m_rangeTexts)
    if (!text.IsEmpty()) ++m_playerCount;
  // A card is two characters, so AhKd2c is 6 / 2 = 3 cards and street 2. Counts other than 0, 3
  // and 4 leave the diagram's street as it was.
  if (!m_boardText.IsEmpty()) m_boardCardCount = m_boardText.GetLength() / 2;
  // The opener puts the filled texts at the front: players 1 to m_playerCount.
  m_diagram.m_title = BuildEquityGraphTitle(m_rangeTexts, m_playerCount, m_boardText);
  switch (m_boardCardCount) {
    case 0: m_diagram.m_street = 1; break;
    case 3: m_diagram.m_street = 2; break;
    case 4: m_diagram.m_street = 3; break;
    default: break;
  }

  // The cast comes before the clamp so that a stored -1, returned as a huge unsigned number, ends
  // at 0 and not at the maximum.
  const int quality = std::clamp(static_cast<int>(app->GetProfileInt(kSectionEquityGraph, kKeyGraphQuality, kDefaultQuality)),
                                 0, kGraphMaxQuality);
  m_qualitySlider.SetRange(0, kGraphMaxQuality, FALSE);
  m_qualitySlider.SetPos(quality);
  m_qualitySlider.SetTicFreq(1);
  UpdateControlStates();
  return TRUE;
}

int CEquityGraphDialog::SelectedMethod() const {
  if (IsDlgButtonChecked(IDC_GRAPH_RANGE_VS_RANGE)) return kMethodRangeVsRange;
  if (IsDlgButtonChecked(IDC_GRAPH_HAND_VS_RANGE)) return kMethodHandVsRange;
  if (IsDlgButtonChecked(IDC_GRAPH_HAND_VS_HAND)) return kMethodHandVsHand;
  return -1;
}

void CEquityGraphDialog::UpdateControlStates() {
  if (CWnd* save = GetDlgItem(IDC_GRAPH_SAVE)) save->EnableWindow(m_hasCalculated != 0);
  // Only the Range vs. Range method trades quality for speed.
  const BOOL quality = SelectedMethod() == kMethodRangeVsRange;
  for (int id : {IDC_GRAPH_QUALITY, IDC_GRAPH_QUALITY_BEST, IDC_GRAPH_QUALITY_FAST})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(quality);
}

void CEquityGraphDialog::OnMethodChanged() { UpdateControlStates(); }

// A result of 0 lets the slider move to its new position.
void CEquityGraphDialog::OnQualityChanging(NMHDR*, LRESULT* pResult) { *pResult = 0; }

HBRUSH CEquityGraphDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return ThemedDialogCtlBrush(pDC, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

void CEquityGraphDialog::OnDestroy() {
  CWinApp* app = AfxGetApp();
  // The radio buttons still exist during WM_DESTROY, so the choice can be read here. OnInitDialog
  // compares the number written below with the kMethod constants, so both places must agree; no
  // selection is stored as 0.
  const int method = SelectedMethod();
  app->WriteProfileInt(kSectionEquityGraph, kKeyGraphType,
                       method == kMethodHandVsHand ? 2 : method == kMethodHandVsRange ? 1 : 0);
  if (m_qualitySlider.GetSafeHwnd()) app->WriteProfileInt(kSectionEquityGraph, kKeyGraphQuality, m_qualitySlider.GetPos());
  CDialog::OnDestroy();
}

int* CEquityGraphDialog::CurveOf(int curve) {
  switch (curve) {
    case kCurveHandVsHand: return m_diagram.m_handVsHand;
    case kCurveHandVsRange: return m_diagram.m_handVsRange;
    default: return m_diagram.m_rangeVsRange;
  }
}

// UpdateWindow paints at once, so a curve grows on screen while the run is still busy and has not
// returned to the message loop.
void CEquityGraphDialog::RedrawPlot() {
  if (!m_diagram.GetSafeHwnd()) return;
  CRect plot = kPlotRect;
  m_diagram.InvalidateRect(&plot, TRUE);
  m_diagram.UpdateWindow();
}

// Shows just the curve being computed; the others keep their counts and come back through the done
// flags in FinishCalculation. The planned number is both the curve's first total and the end of
// the progress bar.
void CEquityGraphDialog::StartCurve(int curve, int planned) {
  m_diagram.m_showRangeVsRange = curve == kCurveRangeVsRange;
  m_diagram.m_showHandVsHand = curve == kCurveHandVsHand;
  m_diagram.m_showHandVsRange = curve == kCurveHandVsRange;
  m_diagram.m_antialiased = 0;
  std::fill_n(CurveOf(curve), kGraphLevels, 0);
  m_diagram.m_totals[curve] = planned;
  if (m_progress && m_progress->m_progress.GetSafeHwnd())
    m_progress->m_progress.SendMessage(PBM_SETRANGE32, 0, planned);
}

bool CEquityGraphDialog::ReportProgress(int position, int percent) {
  if (!m_progress) return true;
  // Handling messages may close the progress window, so it is tested after this call. The second
  // round below lets the new text appear and a stop request arrive before the flag is read.
  PumpDialogMessages(m_progress);
  if (m_progress->GetSafeHwnd()) {
    m_progress->m_progress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
    CString format, text;
    format.LoadString(IDS_PERCENT_COMPLETE);
    text.Format(format, static_cast<double>(percent));
    m_progress->SetDlgItemText(IDC_PROGRESS_STATUS, text);
  }
  PumpDialogMessages(m_progress);
  if (m_progress->m_stopRequested) {
    m_progress->m_stopRequested = 0;
    return false;
  }
  return true;
}

void CEquityGraphDialog::Publish(int curve, const int histogram[kGraphLevels]) {
  int* counts = CurveOf(curve);
  int sum = 0;
  // Turns counts per level into running sums: 2, 0, 3 becomes 2, 2, 5. Each call replaces the
  // whole curve, so the histogram must hold everything counted so far, not just the newest part.
  for (int k = 0; k < kGraphLevels; ++k) counts[k] = sum += histogram[k];
  RedrawPlot();
}

// Replaces the planned total set by StartCurve; the progress bar keeps its range.
void CEquityGraphDialog::SetTotal(int curve, int total) { m_diagram.m_totals[curve] = total; }

void CEquityGraphDialog::UseSteps() { m_diagram.m_smooth = 0; }

void CEquityGraphDialog::OnCalculate() {
  COmahaBase* base = HandBase();
  if (m_progress || !base) return;  // a click that arrives during a run starts nothing

  EquityGraphRun run(*base, *this);
  std::vector<std::wstring> texts;
  for (int i = 0; i < m_playerCount; ++i) texts.emplace_back(m_rangeTexts[i].GetString());
  // A failure is not reported here: it skips Run, leaves end at kNoResults and so reaches the
  // message and the cleanup below.
  const bool prepared = run.Prepare(texts, m_boardText.GetString(), m_deadText.GetString());

  // From here on, a click on Calculate that arrives through the pumped messages returns at the
  // guard above. Without that, it would start a run inside this one and overwrite the pointer.
  m_progress = new CProgressDialog(IDS_SIMULATION_IN_PROGRESS);
  m_progress->Create(this);  // centred over this dialog by the framework
  PlatformSrand(PlatformTickCount());
  m_hasCalculated = 1;
  const int quality = m_qualitySlider.GetPos();
  const int method = SelectedMethod();

  // Without players, with a player whose range holds no hand or without a method there is
  // nothing to simulate.
  GraphRunEnd end = GraphRunEnd::kNoResults;
  if (prepared && method >= 0) end = run.Run(static_cast<GraphMethod>(method), quality, AppUsesHiLo());
  // The flags add up over calculations, so a newly finished method joins the earlier curves in the
  // chart. A run with any other end sets no flag.
  if (end == GraphRunEnd::kDone) {
    if (method == kMethodRangeVsRange) m_doneRangeVsRange = 1;
    if (method == kMethodHandVsHand) m_doneHandVsHand = 1;
    if (method == kMethodHandVsRange) m_doneHandVsRange = 1;
  }
  if (end == GraphRunEnd::kNoResults) {
    CString text;
    text.LoadString(IDS_NO_RESULTS);
    ShowMessageBoxText(this, text, MB_OK);
  }
  FinishCalculation();
}

void CEquityGraphDialog::FinishCalculation() {
  // StartCurve hid every curve but its own; the done flags bring back the finished ones and hide
  // one that has never been completed.
  m_diagram.m_showRangeVsRange = m_doneRangeVsRange;
  m_diagram.m_showHandVsHand = m_doneHandVsHand;
  m_diagram.m_showHandVsRange = m_doneHandVsRange;
  m_diagram.m_antialiased = 1;
  RedrawPlot();
  UpdateControlStates();
  if (m_progress) {
    // The window is destroyed before its object is deleted, and the null pointer is what lets
    // OnCalculate start again.
    if (m_progress->GetSafeHwnd()) m_progress->DestroyWindow();
    delete m_progress;
    m_progress = nullptr;
  }
}
