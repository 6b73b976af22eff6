// The main dialog's result page and texts: the inputs of a run and the dialog's board and
// dead-card fields go to the writers of result_texts.h; the page goes into the result browser.
#include "app/app_utils.h"
#include "app/browser_document.h"
#include "app/main_dialog.h"
#include "app/omaha_app.h"
#include "app/result_texts.h"
#include "main_dialog_ids.h"

namespace {

CString FieldText(const CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text;
}

bool Ticked(const CWnd& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }

// The page and both texts of a run: its results with the board and dead cards as the dialog's
// fields hold them now.
ResultTexts BuildRunTexts(const CWnd& dialog, bool hiLo, const double (*results)[kMaxSeats], int seatCount,
                          const CString* seatTexts, const CString* positions, const int* handCounts) {
  const COmahaVantornApp* app = GetOmahaApp();
  ResultInput input;
  input.hiLo = hiLo;
  input.allStreets = app && app->m_useThreeEquities;
  input.results = results;
  input.seatCount = seatCount;
  for (int k = 0; k < kMaxSeats && k < seatCount; ++k) {
    if (seatTexts) input.seatTexts[k] = seatTexts[k];
    if (positions) input.positions[k] = positions[k];
    if (handCounts) input.handCounts[k] = handCounts[k];
  }
  input.board = ResultBoardText(FieldText(dialog, IDC_FLOP_EDIT), Ticked(dialog, IDC_FLOP_CHECK),
                                FieldText(dialog, IDC_TURN_EDIT), Ticked(dialog, IDC_TURN_CHECK),
                                FieldText(dialog, IDC_RIVER_EDIT), Ticked(dialog, IDC_RIVER_CHECK));
  if (Ticked(dialog, IDC_DEAD_CHECK)) input.dead = FieldText(dialog, IDC_DEAD_EDIT);
  if (app) {
    input.css = app->m_resultCss;
    input.homePageUrl = app->m_homePageUrl;
  }
  input.imageModule = GetResourceModulePath();
  input.labels = LoadResultLabels();
  return BuildResultTexts(input);
}

}  // namespace

void COmahaVantornDlg::WriteResultsHi(const double (*results)[kSeats], const CString* seatTexts,
                                      const CString* positions, const int* handCounts) {
  if (results) {
    const ResultTexts texts = BuildRunTexts(*this, false, results, m_seatCount, seatTexts, positions, handCounts);
    m_resultHtml = texts.html;
    m_resultText = texts.text;
    m_resultBBCode = texts.bbCode;
  }
  WriteHtmlToBrowser(&m_browser, m_resultHtml);
}

void COmahaVantornDlg::WriteResultsHiLo(const double (*results)[kSeats], const CString* seatTexts,
                                        const CString* positions, const int* handCounts) {
  if (results) {
    const ResultTexts texts = BuildRunTexts(*this, true, results, m_seatCount, seatTexts, positions, handCounts);
    m_resultHtml = texts.html;
    m_resultText = texts.text;
    m_resultBBCode = texts.bbCode;
  }
  WriteHtmlToBrowser(&m_browser, m_resultHtml);
}
