// The result page's tables laid out in the main dialog's result pane at its own width: every row
// of a seat stands on one line, as tall as the one-line header row, whatever its position name
// ("UTG+1", "MP3") or street label ("UTG: Preflop") and in both games and layouts, its text
// within its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_utils.h"
#include "app/main_dialog.h"
#include "app/main_dialog_probe.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "core/equity.h"
#include "framework/pageview.h"
#include "gui_harness.h"
#include "program_runner.h"
#include "rich_layout_reading.h"
#include "scripted_app.h"
#include "temp_folder.h"

namespace {

struct Table {
  const wchar_t* name;
  bool hiLo;
  bool allStreets;
  std::vector<int> seats;  // dialog seats taking part, which name the positions
};

const Table kTables[] = {
    {L"8 seats", false, false, {0, 1, 2, 3, 4, 5, 6, 7}},
    {L"3-way", false, false, {4, 5, 9}},
    {L"10 seats, all streets", false, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {L"Hi/Lo 8 seats", true, false, {0, 1, 2, 3, 4, 5, 6, 7}},
    {L"Hi/Lo 3-way, all streets", true, true, {4, 5, 9}},
};

struct Row {
  std::wstring text;
  int height;
  int overflow;  // how far the furthest run reaches past its cell's right edge
};

struct Measured {
  std::wstring table;
  int paneWidth = 0;
  int headerHeight = 0;
  std::vector<Row> seatRows;
};

struct Results {
  bool scriptRan = false;
  std::vector<Measured> tables;
};
Results g_results;

// How far the runs below `item` reach past `right`.
int Overflow(const CExtRichContentItem* item, int right) {
  int most = 0;
  for (const CExtRichContentItem* child : item->m_listChildren) {
    if (child->m_nKind == kRichItemText) most = std::max(most, child->m_rcItem.right - right);
    most = std::max(most, Overflow(child, right));
  }
  return most;
}

int RowOverflow(CExtRichContentItem* row) {
  int most = 0;
  for (CExtRichContentItem* cell : row->m_listChildren)
    if (cell->IsElement() && cell->GetTagName() == u"td") most = std::max(most, Overflow(cell, cell->m_rcItem.right));
  return most;
}

void Script(apptest::ScriptedApp& app, CMainFrame& frame, COmahaVantornDlg& dialog) {
  g_results.scriptRan = true;
  fw::detail::CPageView* view = MainDialogProbe::Browser(dialog).GetPageView();
  for (const Table& table : kTables) {
    // Results of every array, short range texts: nothing on the page asks for a second line.
    double results[kEquityHiLoArrays][kMaxSeats];
    for (auto& array : results)
      for (int k = 0; k < kMaxSeats; ++k) array[k] = 10.0 + k * 7.125;
    CString texts[kMaxSeats], positions[kMaxSeats];
    int counts[kMaxSeats] = {};
    const int n = static_cast<int>(table.seats.size());
    for (int k = 0; k < n; ++k) {
      texts[k] = L"random";
      positions[k] = GetSeatPositionName(table.seats[k]);
      counts[k] = 16432;
    }
    app.m_useThreeEquities = table.allStreets;
    MainDialogProbe::SetSeatCount(dialog, n);
    if (table.hiLo) dialog.WriteResultsHiLo(results, texts, positions, counts);
    else dialog.WriteResultsHi(results, texts, positions, counts);
    auto* engine = richread::Engine(view);
    gui::PumpUntil([&] { return engine && engine->GetLayout().GetRoot() &&
                                MainDialogProbe::Browser(dialog).GetDocumentText().Find(positions[n - 1]) >= 0; },
                   15000);
    Measured m;
    m.table = table.name;
    CRect client;
    view->GetClientRect(&client);
    m.paneWidth = client.Width();
    view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    std::wstring capture = L"result_rows_";
    for (const wchar_t c : std::wstring(table.name)) capture += iswalnum(c) ? c : L'_';
    gui::SaveCapture(gui::CaptureWindow(view->m_hWnd), capture);
    if (engine && engine->GetLayout().GetRoot()) {
      std::vector<CExtRichContentItem*> rows;
      richread::Collect(engine->GetLayout().GetRoot(), u"tr", rows);
      // The board row first, then the header row, then the seats' rows.
      for (std::size_t i = 1; i < rows.size(); ++i) {
        const int height = rows[i]->m_rcItem.bottom - rows[i]->m_rcItem.top;
        if (i == 1) {
          m.headerHeight = height;
          continue;
        }
        std::wstring text;
        richread::AppendText(rows[i], text);
        m.seatRows.push_back({text, height, RowOverflow(rows[i])});
      }
    }
    g_results.tables.push_back(m);
  }
  frame.PostMessage(WM_CLOSE);
}

apptest::ScriptedApp theApp(&Script);

TEST(ResultRows, EverySeatRowIsOneLineHighAtThePanesWidth) {
  apptest::TempFolder folder(L"ovrowscwd"), appData(L"ovrowsappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr));
  const std::wstring ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  ::WritePrivateProfileStringW(L"Global", L"ResultsVisible", L"1", ini.c_str());
  EXPECT_EQ(apptest::ScriptedApp::Run(folder.Path(), appData.Path()), 0);
  ASSERT_TRUE(g_results.scriptRan);
  ASSERT_EQ(g_results.tables.size(), std::size(kTables));
  for (std::size_t t = 0; t < std::size(kTables); ++t) {
    const Measured& m = g_results.tables[t];
    SCOPED_TRACE(std::string(m.table.begin(), m.table.end()) + " at " + std::to_string(m.paneWidth) + " px");
    const std::size_t rowsPerSeat = kTables[t].allStreets ? 4 : 1;
    ASSERT_EQ(m.seatRows.size(), kTables[t].seats.size() * rowsPerSeat);
    // Arial 9 pt is 15 px a line at 96 DPI: one line, with room for the cells' padding.
    EXPECT_GT(m.headerHeight, 10);
    EXPECT_LT(m.headerHeight, 25);
    for (const Row& row : m.seatRows) {
      EXPECT_EQ(row.height, m.headerHeight) << std::string(row.text.begin(), row.text.end());
      EXPECT_LE(row.overflow, 0) << "text past its cell: " << std::string(row.text.begin(), row.text.end());
    }
  }
}

}  // namespace
