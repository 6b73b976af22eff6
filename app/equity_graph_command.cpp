// The frame's equity graph command: the main dialog's players, board and dead cards go to the
// graph.
#include "app/child_form_view.h"
#include "app/main_dialog.h"
#include "app/main_frame.h"
#include "dialogs/equity_graph_dialog.h"

void CMainFrame::OnEquityGraph() {
  COmahaVantornDlg* main = GetMainDialog(this);
  if (!main) return;
  CEquityGraphDialog dialog(this);
  CString ranges[COmahaVantornDlg::kSeats], board;
  main->GetGraphInputs(ranges, board);
  for (int i = 0; i < COmahaVantornDlg::kSeats && i < CEquityGraphDialog::kPlayers; ++i)
    dialog.m_rangeTexts[i] = ranges[i];
  dialog.m_boardText = board;
  dialog.m_deadText = main->GetDeadCardsText();
  dialog.DoModal();
}

void CMainFrame::OnUpdateEquityGraph(CCmdUI* pCmdUI) {
  COmahaVantornDlg* main = GetMainDialog(this);
  // Two players at least, and a street still to come.
  pCmdUI->Enable(main && main->CountActiveSeats() >= 2 && main->CountBoardCards() < 5);
}
