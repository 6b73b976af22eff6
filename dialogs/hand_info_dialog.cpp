/*
 * Lets the user pick two four-card hands on two card grids, shows the facts of each hand's class
 * and simulates the hands against each other. A click runs through ToggleCard, which keeps the
 * hands from sharing a card, and then UpdateHandInfo, which refreshes what changed and simulates
 * once both hands are complete. OnInitDialog attaches the controls, creates both grids and
 * restores the stored hands, in that order; the first timer tick evaluates them, and OnDestroy
 * stores the hands again.
 */
#include "dialogs/hand_info_dialog.h"

#include <cmath>

#include "app/app_utils.h"
#include "app/settings.h"
#include "controls/html/owner_tooltip.h"
#include "controls/app_services.h"
#include "core/cards.h"
#include "core/equity.h"
#include "button_images.h"
#include "card_images.h"
#include "hand_info_dialogs.h"
#include "string_table.h"

namespace {

constexpr wchar_t kSection[] = L"HandInfoDialog";
// Both grids' message ranges reach this far past their first id, more than the 52 cards need;
// ToggleCard turns away offsets from 52 up.
constexpr int kGridIdSpan = 168;
constexpr UINT_PTR kStartTimer = 1;

// The ids of one hand's controls, hand 1 first.
struct HandIds {
  // equityFirst and rankFirst begin runs of consecutive ids, where row k has the id first + k; the
  // others are single controls.
  int rankType, suitType, combos, straightShapes, straightFlushShapes, points, equityFirst, rankFirst, outsideRank;
};
constexpr HandIds kIds[2] = {
    {IDC_INFO_RANK_TYPE, IDC_INFO_SUIT_TYPE, IDC_INFO_COMBOS, IDC_INFO_STRAIGHT_SHAPES, IDC_INFO_STRAIGHT_FLUSH_SHAPES,
     IDC_INFO_POINTS, IDC_INFO_EQUITY_FIRST, IDC_INFO_RANK_FIRST, IDC_INFO_OUTSIDE_RANK},
    {IDC_VS2_RANK_TYPE, IDC_VS2_SUIT_TYPE, IDC_VS2_COMBOS, IDC_VS2_STRAIGHT_SHAPES, IDC_VS2_STRAIGHT_FLUSH_SHAPES,
     IDC_VS2_POINTS, IDC_VS2_EQUITY_FIRST, IDC_VS2_RANK_FIRST, IDC_VS2_OUTSIDE_RANK}};

}  // namespace

BEGIN_MESSAGE_MAP(CHandInfoDialog, CDialog)
  ON_COMMAND_RANGE(IDC_VS_HAND1_CARD_FIRST, IDC_VS_HAND1_CARD_FIRST + kGridIdSpan, &CHandInfoDialog::OnHand1Card)
  ON_COMMAND_RANGE(IDC_VS_HAND2_CARD_FIRST, IDC_VS_HAND2_CARD_FIRST + kGridIdSpan, &CHandInfoDialog::OnHand2Card)
  // A quick second click on an owner-drawn button arrives as a double click: it is a click too.
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_VS_HAND1_CARD_FIRST, IDC_VS_HAND1_CARD_FIRST + kGridIdSpan, &CHandInfoDialog::OnHand1Card)
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_VS_HAND2_CARD_FIRST, IDC_VS_HAND2_CARD_FIRST + kGridIdSpan, &CHandInfoDialog::OnHand2Card)
  ON_BN_CLICKED(IDC_INFO_RESET_HAND, &CHandInfoDialog::OnResetHand1)
  ON_BN_CLICKED(IDC_VS_RESET_HAND2, &CHandInfoDialog::OnResetHand2)
  ON_WM_TIMER()
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_NOTIFY(TIPN_SHOWING, 0, &CHandInfoDialog::OnTooltipDisplay)
END_MESSAGE_MAP()

CHandInfoDialog::CHandInfoDialog(CWnd* pParent) : CDialog(IDD_HAND_INFO, pParent) {}

CHandInfoDialog::~CHandInfoDialog() = default;

// The base class's OnInitDialog runs this exchange, so the reset buttons are attached before
// SetUpControls sets their pictures and tooltips.
void CHandInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INFO_RESET_HAND, m_resetButtons[0]);
  DDX_Control(pDX, IDC_VS_RESET_HAND2, m_resetButtons[1]);
}

// Attaches the member controls to the windows of the dialog template, so it has to run after the
// base class's OnInitDialog, when those windows exist.
void CHandInfoDialog::SetUpControls() {
  for (int hand = 0; hand < 2; ++hand) {
    for (int k = 0; k < 10; ++k) {
      m_equityEdits[hand][k].m_seatCount = k + 2;  // against one random hand is a two-player pot
      // The outside ranking's row shows only a rank: there is no edit for k = 9.
      if (GetDlgItem(kIds[hand].equityFirst + k)) m_equityEdits[hand][k].SubclassDlgItem(kIds[hand].equityFirst + k, this);
      m_rankLabels[hand][k].SubclassDlgItem(kIds[hand].rankFirst + k, this);
      m_rankLabels[hand][k].m_boxed = 1;
      m_rankLabels[hand][k].m_rightAligned = 1;
    }
    // The two hands play only each other, hence two seats.
    m_versusEdits[hand].m_seatCount = 2;
    m_versusEdits[hand].SubclassDlgItem(hand == 0 ? IDC_VS_EQUITY1 : IDC_VS_EQUITY2, this);
  }
  const int infoIds[12] = {IDC_INFO_RANK_TYPE, IDC_INFO_SUIT_TYPE,  IDC_INFO_COMBOS,         IDC_INFO_STRAIGHT_SHAPES,
                           IDC_INFO_STRAIGHT_FLUSH_SHAPES, IDC_INFO_POINTS, IDC_VS2_RANK_TYPE, IDC_VS2_SUIT_TYPE,
                           IDC_VS2_COMBOS, IDC_VS2_STRAIGHT_SHAPES, IDC_VS2_STRAIGHT_FLUSH_SHAPES, IDC_VS2_POINTS};
  for (int i = 0; i < 12; ++i) {
    m_infoLabels[i].SubclassDlgItem(infoIds[i], this);
    m_infoLabels[i].m_boxed = 1;
    m_infoLabels[i].m_rightAligned = 1;
  }
  CThemeHelperST* theme = AppThemeHelper();
  const bool themed = theme && theme->IsAppThemed();
  for (CXPStyleButtonST& button : m_resetButtons) {
    button.m_themeHelper = theme;
    // The button gets its own border unless a theme helper exists and reports the application as
    // themed.
    button.m_drawBorder = themed ? 0 : 1;
    if (HBITMAP image = LoadButtonBitmap(IDB_BUTTON_RESET)) button.SetStateBitmaps(image, nullptr);
    button.SetTooltipFromResource(IDS_TIP_RESET_HAND);
  }
}

BOOL CHandInfoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetUpControls();
  // No class yet: the ranks read "- / 16432" before any hand is picked.
  ShowFacts(1, CString());
  ShowFacts(2, CString());

  CFont* font = GetDlgItem(IDCANCEL) ? GetDlgItem(IDCANCEL)->GetFont() : nullptr;
  // The cards are the program's own pictures, whatever a resource library brings.
  m_hand1Grid.Create(this, IDC_VS_HAND1_GROUP, IDC_VS_HAND1_CARD_FIRST, font, AppCardSheet(), AppCardMask());
  m_hand2Grid.Create(this, IDC_VS_HAND2_GROUP, IDC_VS_HAND2_CARD_FIRST, font, AppCardSheet(), AppCardMask());
  // Resetting and restoring touch both grids, so both must have been created by now. No simulation
  // starts here, because the hands are still empty.
  OnResetHand1();
  OnResetHand2();
  // Hand 1 goes first, so if the stored hands share a card, hand 1 is kept and hand 2 is refused.
  RestoreHand(m_hand1Grid, m_hand2Grid, L"Hand1");
  RestoreHand(m_hand2Grid, m_hand1Grid, L"Hand2");

  if (m_tooltip.Create(this)) {
    SetUpOwnerTooltip(m_tooltip, this);
    for (int hand = 0; hand < 2; ++hand)
      for (int k = 0; k < 10; ++k) {
        CWnd* edit = GetDlgItem(kIds[hand].equityFirst + k);
        if (!edit) continue;  // the outside ranking's row has no equity field
        m_tooltip.AddTool(edit, OwnerTool(static_cast<UINT>(kIds[hand].equityFirst + k)));
      }
  }

  // The restored hands are evaluated once the dialog shows.
  m_timerId = SetTimer(kStartTimer, 100, nullptr);
  return TRUE;
}

void CHandInfoDialog::RestoreHand(CardGrid& grid, CardGrid& other, const wchar_t* key) {
  int ranks[4], suits[4];
  // A stored value that is not four cards, or shares a card with the other hand, is ignored:
  // the dialog itself never writes one.
  if (!ReadStoredCards(ReadProfileString(kSection, key), 4, ranks, suits)) return;
  // All four cards are checked before any is selected, so a refused hand leaves both grids
  // untouched.
  for (int i = 0; i < 4; ++i)
    if (other.Selected(ranks[i], suits[i])) return;
  for (int i = 0; i < 4; ++i) {
    grid.Button(ranks[i], suits[i])->m_selected = 1;
    if (COwnerDrawOneCardButton* same = other.Button(ranks[i], suits[i])) same->EnableWindow(FALSE);
    grid.Redraw(ranks[i], suits[i]);
    other.Redraw(ranks[i], suits[i]);
  }
}

// The tooltip sees each message first. When CapitaliseCardLetter returns true, FALSE sends the
// message on to normal dispatch without the base class's dialog handling.
BOOL CHandInfoDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
  if (CapitaliseCardLetter(pMsg)) return FALSE;
  return CDialog::PreTranslateMessage(pMsg);
}

// Returns false only for an id that is no card. A click that changes nothing, such as one on a
// fifth card, still returns true; UpdateHandInfo then finds the same text and does no work.
bool CHandInfoDialog::ToggleCard(CardGrid& grid, CardGrid& other, UINT id) {
  const int offset = static_cast<int>(id - grid.m_firstId);
  // Ids run through 13 ranks per suit: offset 30 is suit 2, rank 4.
  const int suit = offset / 13, rank = offset % 13;
  if (suit > 3) return false;
  COwnerDrawOneCardButton* button = grid.Button(rank, suit);
  // A card of the other hand is disabled here; a click that reaches it anyway takes nothing.
  if (button && button->IsWindowEnabled()) {
    const bool select = !button->m_selected;
    // Taking a card back is possible at any count; adding one needs fewer than four selected.
    if (!select || grid.CountSelected() < 4) {
      button->m_selected = select ? 1 : 0;
      // The same card in the other grid is locked while it is selected here and freed when it is
      // given back, which keeps the two hands disjoint.
      if (COwnerDrawOneCardButton* same = other.Button(rank, suit)) same->EnableWindow(select ? FALSE : TRUE);
    }
  }
  grid.Redraw(rank, suit);
  other.Redraw(rank, suit);
  return true;
}

void CHandInfoDialog::OnHand1Card(UINT id) {
  if (ToggleCard(m_hand1Grid, m_hand2Grid, id)) UpdateHandInfo(1, true);
}

void CHandInfoDialog::OnHand2Card(UINT id) {
  if (ToggleCard(m_hand2Grid, m_hand1Grid, id)) UpdateHandInfo(2, true);
}

// Cards in the other grid are disabled only because this hand holds them, so once it is empty all
// of them can be enabled. The other hand's selection, and the cards it locks in this grid, stay as
// they are.
void CHandInfoDialog::ResetHand(CardGrid& grid, CardGrid& other) {
  for (int rank = 0; rank < CardGrid::kRanks; ++rank)
    for (int suit = 0; suit < CardGrid::kSuits; ++suit) {
      if (COwnerDrawOneCardButton* button = grid.Button(rank, suit)) button->m_selected = 0;
      if (COwnerDrawOneCardButton* same = other.Button(rank, suit)) same->EnableWindow(TRUE);
      grid.Redraw(rank, suit);
      other.Redraw(rank, suit);
    }
}

void CHandInfoDialog::OnResetHand1() {
  ResetHand(m_hand1Grid, m_hand2Grid);
  UpdateHandInfo(1, true);
  // UpdateHandInfo returns before the simulation when a hand is incomplete, so the old equities
  // have to be cleared here.
  ShowItemText(this, IDC_VS_EQUITY1, CString());
  ShowItemText(this, IDC_VS_EQUITY2, CString());
}

void CHandInfoDialog::OnResetHand2() {
  ResetHand(m_hand2Grid, m_hand1Grid);
  UpdateHandInfo(2, true);
  ShowItemText(this, IDC_VS_EQUITY1, CString());
  ShowItemText(this, IDC_VS_EQUITY2, CString());
}

// Takes hand 1 or 2, not a zero-based index. An empty text is allowed and shows the facts of no
// class.
void CHandInfoDialog::ShowFacts(int which, const CString& handText) {
  const HandIds& ids = kIds[which - 1];
  const HandClassFacts facts = DescribeHandClass(AppHandBase(), handText, AppUsesHiLo());
  ShowItemText(this, ids.rankType, facts.rankType);
  ShowItemText(this, ids.suitType, facts.suitType);
  ShowItemText(this, ids.straightShapes, facts.straightShapes);
  ShowItemText(this, ids.straightFlushShapes, facts.straightFlushShapes);
  ShowItemText(this, ids.points, facts.points);
  ShowItemText(this, ids.combos, facts.combos);
  for (int k = 0; k < 9; ++k) {
    ShowItemText(this, ids.equityFirst + k, facts.equity[k]);
    ShowItemText(this, ids.rankFirst + k, facts.rank[k]);
  }
  // The tenth rank belongs to the outside ranking, which has its own label and no equity, so the
  // loop above stops at nine.
  ShowItemText(this, ids.outsideRank, facts.rank[9]);
}

// Two hands share the whole pot, so one value is enough: 62.5 for hand 1 leaves 37.5 for hand 2.
void CHandInfoDialog::ShowVersusEquity(double hand1Equity) {
  ShowItemText(this, IDC_VS_EQUITY1, Percent(hand1Equity));
  ShowItemText(this, IDC_VS_EQUITY2, Percent(100.0 - hand1Equity));
}

// Refreshes the facts of the given hand only, and only if its text changed. With withEquity it
// also simulates, provided both hands are complete and at least one differs from the text last
// shown.
void CHandInfoDialog::UpdateHandInfo(int which, bool withEquity) {
  const CString t1 = GetHand1Text(), t2 = GetHand2Text();
  // Both flags are taken before the stored texts are updated below; afterwards the comparison
  // would find no change and the simulation would be skipped.
  const bool changed1 = t1 != m_lastHand1Text, changed2 = t2 != m_lastHand2Text;
  if (which == 1 && changed1) {
    m_lastHand1Text = t1;
    ShowFacts(1, t1);
  }
  if (which == 2 && changed2) {
    m_lastHand2Text = t2;
    ShowFacts(2, t2);
  }
  // Eight characters are four cards of two characters each.
  if (!withEquity || t1.GetLength() != 8 || t2.GetLength() != 8 || !(changed1 || changed2)) return;

  CWaitCursor wait;
  const CardMask hands[2] = {ParseHandMask(View(t1)), ParseHandMask(View(t2))};
  double result[kMaxSeats] = {};
  if (AppUsesHiLo())
    SimulateHandsHiLo(&CHandInfoDialog::ShowEquityProgress, this, hands, 2, result, kTrials, 0);
  else
    SimulateHandsHi(&CHandInfoDialog::ShowEquityProgress, this, hands, 2, result, kTrials, 0);
  // Replaces the last interim value shown by the progress callback with the final result.
  ShowVersusEquity(result[0]);
}

// Being static, it can be passed as a plain function pointer; user carries the dialog. It shows
// interim equities while the simulation is still running.
int CHandInfoDialog::ShowEquityProgress(void* user, int isStart, double* values1, int, double*, int, double*, int,
                                        double*, int) {
  // The negated comparison also catches NaN, which a test for values below zero would let through.
  if (isStart || !user || !values1 || !(values1[0] >= 0.0)) return 1;
  static_cast<CHandInfoDialog*>(user)->ShowVersusEquity(values1[0]);
  return 1;
}

// The dialog's only timer is the start-up one: its first tick evaluates the restored hands.
void CHandInfoDialog::OnTimer(UINT_PTR) {
  // Hand 1 is updated without equity, so the simulation runs at most once. The second call still
  // sees hand 2 as changed, which is enough to start it when both hands are complete.
  UpdateHandInfo(1, false);
  UpdateHandInfo(2, true);
  // A window timer repeats until it is killed; without this the handler would run again every 100
  // ms.
  KillTimer(m_timerId);
  m_timerId = 0;
}

// The distance from the first id is the row, 0 to 9, and the id range decides which hand is
// described. Any other control gets an empty text.
CString CHandInfoDialog::TooltipTextFor(int controlId) const {
  if (controlId >= IDC_INFO_EQUITY_FIRST && controlId <= IDC_INFO_EQUITY_FIRST + 9)
    return BuildClassEquityTooltip(AppHandBase(), GetHand1Text(), controlId - IDC_INFO_EQUITY_FIRST, AppUsesHiLo());
  if (controlId >= IDC_VS2_EQUITY_FIRST && controlId <= IDC_VS2_EQUITY_FIRST + 9)
    return BuildClassEquityTooltip(AppHandBase(), GetHand2Text(), controlId - IDC_VS2_EQUITY_FIRST, AppUsesHiLo());
  return CString();
}

HBRUSH CHandInfoDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The base class is called first because its brush is the result for the equity edits and the
  // fallback handed to the theme.
  HBRUSH standard = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // The equity edits colour themselves by their value.
  const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  // Adding 8 covers the nine equity edits of each hand; the two versus edits have ids of their
  // own.
  if ((id >= IDC_INFO_EQUITY_FIRST && id <= IDC_INFO_EQUITY_FIRST + 8) ||
      (id >= IDC_VS2_EQUITY_FIRST && id <= IDC_VS2_EQUITY_FIRST + 8) || id == IDC_VS_EQUITY1 || id == IDC_VS_EQUITY2)
    return standard;
  return ThemedDialogCtlBrush(pDC, standard);
}

void CHandInfoDialog::OnTooltipDisplay(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* note = reinterpret_cast<PPToolTipShowing*>(pNMHDR);
  if (!note->tool) return;
  const CString text = TooltipTextFor(static_cast<int>(note->tool->id));
  // The text is replaced only when there is something to show, so a tool without an equity text
  // keeps the one it has.
  if (!text.IsEmpty()) note->tool->text = text;
}

// Writes both hands as they stand, under the keys that OnInitDialog reads. A text that is not four
// cards is passed over by RestoreHand the next time the dialog opens.
void CHandInfoDialog::OnDestroy() {
  CDialog::OnDestroy();
  CWinApp* app = AfxGetApp();
  app->WriteProfileString(kSection, L"Hand1", GetHand1Text());
  app->WriteProfileString(kSection, L"Hand2", GetHand2Text());
}
