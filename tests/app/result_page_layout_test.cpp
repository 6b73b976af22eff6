// The result page after an Evaluate in this process, read back from the laid-out page the user
// sees: every number of the plain-text copy (Copy as text) stands in a table cell of its own in
// the same order, the board's card pictures are loaded and drawn where the layout put them, and
// the page scrolls when the window is smaller than the page. A further run whose progress window
// cannot be created keeps the frame disabled until it ends; a progress call meanwhile that
// brings no values for the equity column shows nothing there and lets the run go on.
#include <gtest/gtest.h>

#include <ocidl.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

#include "app/child_form_view.h"
#include "app/evaluate_run.h"
#include "app/main_dialog.h"
#include "app/main_dialog_probe.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "controls/progress_dialog.h"
#include "framework/clipboard.h"
#include "framework/pageview.h"
#include "gui_harness.h"
#include "main_dialog_ids.h"
#include "program_runner.h"
#include "rich_layout_reading.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

struct Results {
  bool scriptRan = false;
  bool pageShown = false;
  bool richEngine = false;
  std::wstring copiedText;
  std::vector<std::wstring> cells;  // the text of every table cell, in document order
  int cardImages = 0, cardImagesLoaded = 0, cardColours = 0;
  bool scrolled = false;
  int documentHeight = 0, viewHeight = 0;
  // A run whose progress window cannot be created.
  int refusedWindows = 0;
  bool probedDuringRun = false, progressWindowLess = false, frameEnabledDuringRun = true, frameEnabledAfter = false;
  // A progress call without the equity column's values, in the one-equity layout.
  int missingColumnAnswer = -1;
  std::wstring missingColumnField = L"<unset>";
};
Results g_results;

// Refuses the first top-level dialog window made while it is installed (the progress dialog),
// then takes itself out.
HHOOK g_refuseHook = nullptr;
LRESULT CALLBACK RefuseFirstTopLevelDialog(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_refuseHook) {
    const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
    const bool dialogClass = IS_INTRESOURCE(create->lpszClass) ? LOWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass)) == 0x8002
                                                               : std::wcscmp(create->lpszClass, L"#32770") == 0;
    if (dialogClass && !(create->style & WS_CHILD)) {
      ::UnhookWindowsHookEx(g_refuseHook);
      g_refuseHook = nullptr;
      ++g_results.refusedWindows;
      return 1;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

HWND g_probedFrame = nullptr;
COmahaVantornDlg* g_probedDialog = nullptr;
void CALLBACK ProbeFrame(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  g_results.probedDuringRun = EvaluationInProgress();
  g_results.progressWindowLess =
      MainDialogProbe::ProgressDialog(*g_probedDialog) &&
      !::IsWindow(MainDialogProbe::ProgressDialog(*g_probedDialog)->GetSafeHwnd());
  g_results.frameEnabledDuringRun = ::IsWindowEnabled(g_probedFrame) != FALSE;
  if (g_results.probedDuringRun) {
    g_results.missingColumnAnswer =
        COmahaVantornDlg::ShowEquityProgress(g_probedDialog, 0, nullptr, 1, nullptr, 0, nullptr, 0, nullptr, 0);
    CString field;
    g_probedDialog->GetDlgItemText(IDC_SEAT_PREFLOP + 4, field);
    g_results.missingColumnField = field.GetString();
  }
}

std::wstring Trimmed(const std::wstring& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (std::iswspace(s[a]) || s[a] == 0xA0)) ++a;
  while (b > a && (std::iswspace(s[b - 1]) || s[b - 1] == 0xA0)) --b;
  return s.substr(a, b - a);
}

// The percentages of a text in order ("43.13%").
std::vector<std::wstring> Percentages(const std::wstring& text) {
  std::vector<std::wstring> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!std::iswdigit(text[i]) || (i > 0 && (std::iswdigit(text[i - 1]) || text[i - 1] == L'.'))) continue;
    std::size_t end = i;
    while (end < text.size() && (std::iswdigit(text[end]) || text[end] == L'.')) ++end;
    if (end < text.size() && text[end] == L'%') out.push_back(text.substr(i, end + 1 - i));
    i = end;
  }
  return out;
}

void Script(apptest::ScriptedApp& app, CMainFrame& mainFrame, COmahaVantornDlg& mainDialog) {
  Results& r = g_results;
  r.scriptRan = true;
  CMainFrame* frame = &mainFrame;
  COmahaVantornDlg* dialog = &mainDialog;
  // Seats 4 and 5 show in both layouts.
  MainDialogProbe::RangeEdit(*dialog, 4).SetWindowText(L"QsQdJsJd");
  MainDialogProbe::RangeEdit(*dialog, 5).SetWindowText(L"random");
  MainDialogProbe::BoardEdit(*dialog, 0).SetWindowText(L"AhKd7c");
  dialog->CheckDlgButton(IDC_FLOP_CHECK, BST_CHECKED);
  gui::PumpUntil([] { return false; }, 100);
  // The run pumps messages itself and returns when its time is up.
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVALUATE, BN_CLICKED),
                      reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDC_EVALUATE)->GetSafeHwnd()));
  fw::detail::CPageView* view = MainDialogProbe::Browser(*dialog).GetPageView();
  r.pageShown = gui::PumpUntil(
      [&] { return view && MainDialogProbe::Browser(*dialog).GetDocumentText().Find(L"%") >= 0 &&
                   MainDialogProbe::Browser(*dialog).GetReadyState() == READYSTATE_COMPLETE; },
      15000);
  auto* engine = richread::Engine(view);
  r.richEngine = engine != nullptr;
  if (r.pageShown && engine && engine->GetLayout().GetRoot()) {
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COPY_TEXT, BN_CLICKED),
                        reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDC_COPY_TEXT)->GetSafeHwnd()));
    r.copiedText = CClipboard::PasteText().GetString();

    CExtRichContentItem* root = engine->GetLayout().GetRoot();
    std::vector<CExtRichContentItem*> cells;
    richread::Collect(root, u"td", cells);
    for (CExtRichContentItem* cell : cells) {
      std::wstring text;
      richread::AppendText(cell, text);
      r.cells.push_back(Trimmed(text));
    }

    // The board's cards: loaded, and drawn where the layout put them.
    std::vector<CExtRichContentItem*> images;
    richread::Collect(root, u"img", images);
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    gui::Image shot = gui::CaptureWindow(view->m_hWnd);
    gui::SaveCapture(shot, L"result_page_layout");
    for (CExtRichContentItem* image : images) {
      CExtRichContentItem* src = image->FindAttribute(u"src");
      if (!src || richread::Wide(src->m_strValue).find(L"bitmap_card_") == std::wstring::npos) continue;
      ++r.cardImages;
      if (image->GetImage()) ++r.cardImagesLoaded;
      const RichRect box = image->m_rcItem;
      const CPoint origin = view->GetScrollOrigin();
      r.cardColours = std::max(r.cardColours, gui::CountColours(shot, RECT{box.left - origin.x, box.top - origin.y,
                                                                            box.right - origin.x,
                                                                            box.bottom - origin.y}));
    }

    // A smaller window: the page scrolls to its end.
    CRect client;
    view->GetClientRect(&client);
    MainDialogProbe::Browser(*dialog).SetWindowPos(nullptr, 0, 0, client.Width(), 60, SWP_NOZORDER | SWP_NOMOVE);
    view->GetClientRect(&client);
    r.documentHeight = view->GetDocumentSize().cy;
    r.viewHeight = client.Height();
    ::SendMessageW(view->m_hWnd, WM_KEYDOWN, VK_END, 0);
    r.scrolled = view->GetScrollOrigin().y == r.documentHeight - r.viewHeight;
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    gui::SaveCapture(gui::CaptureWindow(view->m_hWnd), L"result_page_layout_end");
  }

  // Without its progress window the run still goes ahead until its time is up, and the frame
  // stays disabled meanwhile: the run's own message pump hands out the frame's clicks otherwise.
  app.m_evaluationTime = 1500;
  app.m_useThreeEquities = 0;  // one equity column from here on
  g_probedFrame = frame->GetSafeHwnd();
  g_probedDialog = dialog;
  g_refuseHook = ::SetWindowsHookExW(WH_CBT, &RefuseFirstTopLevelDialog, nullptr, ::GetCurrentThreadId());
  ::SetTimer(nullptr, 0, 400, &ProbeFrame);
  dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EVALUATE, BN_CLICKED),
                      reinterpret_cast<LPARAM>(dialog->GetDlgItem(IDC_EVALUATE)->GetSafeHwnd()));
  if (g_refuseHook) ::UnhookWindowsHookEx(g_refuseHook);
  g_refuseHook = nullptr;
  r.frameEnabledAfter = frame->IsWindowEnabled() != FALSE;
  frame->PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

TEST(ResultPageLayout, TheTableOfTheShownPageHoldsTheNumbersOfThePlainTextCopy) {
  apptest::TempFolder folder(L"ovlayoutcwd"), appData(L"ovlayoutappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CopyFileW((gui::ExeFolder() + L"\\PreflopPredefined.ini").c_str(),
                          (folder / L"PreflopPredefined.ini").c_str(), FALSE));
  ASSERT_TRUE(::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr));
  const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  ::WritePrivateProfileStringW(L"Global", L"EvaluationTime", L"1", ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"UseHiLo", L"0", ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"ResultsVisible", L"1", ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"UseThreeEquities", L"1", ini.c_str());
  const int exitCode = apptest::ScriptedApp::Run(folder.Path(), appData.Path());

  const Results& r = g_results;
  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(r.scriptRan);
  ASSERT_TRUE(r.pageShown);
  ASSERT_TRUE(r.richEngine) << "the page is drawn by the rich content engine";

  const std::vector<std::wstring> numbers = Percentages(r.copiedText);
  ASSERT_GE(numbers.size(), 6u) << std::string(r.copiedText.begin(), r.copiedText.end());
  // Every number of the copy is a cell of its own, in the copy's order.
  std::vector<std::wstring> numberCells;
  for (const std::wstring& cell : r.cells)
    if (!Percentages(cell).empty()) numberCells.push_back(cell);
  EXPECT_EQ(numberCells, numbers);

  EXPECT_EQ(r.cardImages, 3) << "the flop's three cards";
  EXPECT_EQ(r.cardImagesLoaded, 3);
  EXPECT_GT(r.cardColours, 3) << "a card picture is drawn, not an empty box";

  EXPECT_GT(r.documentHeight, r.viewHeight);
  EXPECT_TRUE(r.scrolled);

  EXPECT_EQ(r.refusedWindows, 1) << "the progress dialog's window was refused";
  ASSERT_TRUE(r.probedDuringRun) << "the run ended before the probe";
  EXPECT_TRUE(r.progressWindowLess);
  EXPECT_FALSE(r.frameEnabledDuringRun);
  EXPECT_TRUE(r.frameEnabledAfter);
  EXPECT_EQ(r.missingColumnAnswer, 1) << "a progress call without values goes on";
  EXPECT_EQ(r.missingColumnField, L"") << "a missing value shows as nothing";
}

}  // namespace
