/*
 * Connects the range dialogs with the application's hand base: a range text goes in, is selected
 * and counted, and comes back as texts for the labels. DescribeRangeText produces the display form
 * and LabelTextAsRange strips its codes, so a label can be read back as a range. The hand base
 * belongs to the application, so each SelectAndCount replaces a selection that the dialogs share.
 */
#include "dialogs/range_dialog_support.h"

#include <string>

#include "app/app_utils.h"
#include "app/omaha_app.h"
#include "button_images.h"
#include "controls/delimiter_scanner.h"
#include "controls/window_placement.h"
#include "core/range_item.h"
#include "dialogs/anchor_placement.h"
#include "dialogs/handrange_explorer_dialog.h"
#include "string_table.h"

// Delimiters before the first token are read separately, because the loop yields each token with
// the delimiters that follow it. Without an application the default random word is used.
CString DescribeRangeText(const CString& text) {
  const COmahaVantornApp* app = GetOmahaApp();
  const std::wstring randomWord = app ? app->m_handBase.m_rangeSettings.randomWord : std::wstring(kDefaultRandomWord);
  CDelimiterScanner scanner;
  scanner.SetText(text);
  CString description = scanner.ReadDelimiters();
  CString token, delimiters;
  while (scanner.NextTokenWithDelimiters(token, delimiters)) {
    const COmahaHand item(View(token), randomWord);
    description += item.FormatDescription().c_str();
    description += delimiters;
  }
  return description;
}

CString FormatRangeSummary(int classCount, int handCount) {
  const COmahaVantornApp* app = GetOmahaApp();
  if (!app) return CString();
  CString distinct, combos;
  distinct.LoadString(IDS_DISTINCT_HANDS);
  combos.LoadString(IDS_COMBOS);
  return app->m_handBase.FormatSelectionSummary(classCount, handCount, View(distinct), View(combos)).c_str();
}

void SelectAndCount(const CString& text, int* classCount, int* handCount) {
  *classCount = 0;
  *handCount = 0;
  COmahaVantornApp* app = GetOmahaApp();
  if (!app) return;
  CWaitCursor wait;
  app->m_handBase.SelectRange(View(text));
  *classCount = app->m_handBase.CountSelectedClasses();
  *handCount = app->m_handBase.CountSelectedHands();
}

void PlaceDialogAtAnchor(CDialog* dialog, int anchorX, int anchorY, bool above, CWnd* insertAfter) {
  // An opener that set no anchor leaves -1 here, and m_bPlacedItself then stays as it was.
  if (anchorX < 0 || anchorY < 0) return;
  MoveToAnchor(dialog, PrimaryWorkArea(), anchorX, anchorY, above, insertAfter);
  dialog->m_bPlacedItself = TRUE;
}

void SetUpExplorerButton(CXPStyleButtonST& button, UINT tooltipId) {
  CThemeHelperST* theme = AppThemeHelper();
  button.m_themeHelper = theme;
  // Without a theme helper the button counts as unthemed and draws its border.
  if (!theme || !theme->IsAppThemed()) button.m_drawBorder = 1;
  if (HBITMAP image = LoadButtonBitmap(IDB_BUTTON_EXPLORER)) button.SetStateBitmaps(image, nullptr);
  button.SetTooltipFromResource(tooltipId);
}

CString LabelTextAsRange(const CString& label) {
  CString text = label;
  StripEscCodes(text);
  text.Replace(L"\r\n", L"");
  return text;
}

void OpenHandrangeExplorer(CWnd* parent, const CString& rangeText) {
  CHandrangeExplorerDialog explorer(parent);
  explorer.m_rangeText = rangeText;
  explorer.DoModal();
}
