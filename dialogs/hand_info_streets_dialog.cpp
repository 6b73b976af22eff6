/*
 * Lets the user pick hole cards, flop cards and turn cards on three grids and shows what they
 * make. The selected flags of the grid buttons are the state: a click or reset changes them, the
 * Update methods turn them into card text, classify it and write the labels, and the button states
 * are then read back from those labels. A card selected in one grid is disabled in the other two.
 * The out lists are cached when the flop fields are updated, so marking outs only has to light
 * buttons. The cards are restored when the dialog opens and written when it closes.
 */
#include "dialogs/hand_info_streets_dialog.h"

#include "app/app_utils.h"
#include "app/settings.h"
#include "controls/html/owner_tooltip.h"
#include "controls/app_services.h"
#include "core/cards.h"
#include "core/cardtext.h"
#include "core/classify_flop.h"
#include "core/outs_turn.h"
#include "dialogs/html_dialog.h"
#include "button_images.h"
#include "hand_info_dialogs.h"
#include "string_table.h"

namespace {

// Settings section shared by RestoreCards and OnDestroy; both must use the same section and key
// names, or a stored hand is not found again.
constexpr wchar_t kSection[] = L"HandInfoStreetsDialog";
constexpr int kGridIdSpan = 168;  // 13 * 13 - 1: ids whose "suit" reaches 12 still arrive

}  // namespace

BEGIN_MESSAGE_MAP(CHandInfoStreetsDialog, CDialog)
  ON_COMMAND_RANGE(IDC_STREETS_HAND_CARD_FIRST, IDC_STREETS_HAND_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnHandCard)
  ON_COMMAND_RANGE(IDC_STREETS_FLOP_CARD_FIRST, IDC_STREETS_FLOP_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnFlopCard)
  ON_COMMAND_RANGE(IDC_STREETS_TURN_CARD_FIRST, IDC_STREETS_TURN_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnTurnCard)
  // An owner-drawn button reports a quick second click as a double click only: it counts as a
  // click, so a card clicked twice is taken and given back.
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_STREETS_HAND_CARD_FIRST, IDC_STREETS_HAND_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnHandCard)
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_STREETS_FLOP_CARD_FIRST, IDC_STREETS_FLOP_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnFlopCard)
  ON_CONTROL_RANGE(BN_DOUBLECLICKED, IDC_STREETS_TURN_CARD_FIRST, IDC_STREETS_TURN_CARD_FIRST + kGridIdSpan, &CHandInfoStreetsDialog::OnTurnCard)
  ON_BN_CLICKED(IDC_INFO_RESET_HAND, &CHandInfoStreetsDialog::OnResetHand)
  ON_BN_CLICKED(IDC_STREETS_RESET_FLOP, &CHandInfoStreetsDialog::OnResetFlop)
  ON_BN_CLICKED(IDC_STREETS_RESET_TURN, &CHandInfoStreetsDialog::OnResetTurn)
  ON_BN_CLICKED(IDC_STREETS_MARK_STRAIGHT, &CHandInfoStreetsDialog::OnMarkStraightOuts)
  ON_BN_CLICKED(IDC_STREETS_MARK_NUT_STRAIGHT, &CHandInfoStreetsDialog::OnMarkNutStraightOuts)
  ON_BN_CLICKED(IDC_STREETS_MARK_FLUSH, &CHandInfoStreetsDialog::OnMarkFlushOuts)
  ON_BN_CLICKED(IDC_STREETS_MARK_NUT_FLUSH, &CHandInfoStreetsDialog::OnMarkNutFlushOuts)
  ON_BN_CLICKED(IDC_STREETS_REPORT, &CHandInfoStreetsDialog::ShowStraightDrawReport)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
  ON_NOTIFY(TIPN_SHOWING, 0, &CHandInfoStreetsDialog::OnTooltipDisplay)
END_MESSAGE_MAP()

CHandInfoStreetsDialog::CHandInfoStreetsDialog(CWnd* pParent) : CDialog(IDD_HAND_INFO_STREETS, pParent) {}

CHandInfoStreetsDialog::~CHandInfoStreetsDialog() = default;

// CDialog::OnInitDialog runs this exchange, so these seven buttons are attached to their windows
// before SetUpControls gives them images and tips.
void CHandInfoStreetsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INFO_RESET_HAND, m_resetHandButton);
  DDX_Control(pDX, IDC_STREETS_RESET_FLOP, m_resetFlopButton);
  DDX_Control(pDX, IDC_STREETS_RESET_TURN, m_resetTurnButton);
  DDX_Control(pDX, IDC_STREETS_MARK_STRAIGHT, m_markStraightButton);
  DDX_Control(pDX, IDC_STREETS_MARK_NUT_STRAIGHT, m_markNutStraightButton);
  DDX_Control(pDX, IDC_STREETS_MARK_FLUSH, m_markFlushButton);
  DDX_Control(pDX, IDC_STREETS_MARK_NUT_FLUSH, m_markNutFlushButton);
}

// Attaches the controls that DoDataExchange leaves out and sets how they are drawn. It needs the
// dialog's child windows to exist, so it runs after CDialog::OnInitDialog, and it comes before the
// first texts are written.
void CHandInfoStreetsDialog::SetUpControls() {
  // Row k stands for k + 2 players: row 0 is a two-player pot, row 8 a ten-player one. Row 9 has a
  // rank label but no equity field, hence the test before subclassing.
  for (int k = 0; k < 10; ++k) {
    m_equityEdits[k].m_seatCount = k + 2;  // against one random hand is a two-player pot
    if (GetDlgItem(IDC_INFO_EQUITY_FIRST + k)) m_equityEdits[k].SubclassDlgItem(IDC_INFO_EQUITY_FIRST + k, this);
    m_rankLabels[k].SubclassDlgItem(IDC_INFO_RANK_FIRST + k, this);
    m_rankLabels[k].m_boxed = 1;
    m_rankLabels[k].m_rightAligned = 1;
  }
  m_flopStrength.SubclassDlgItem(IDC_STREETS_FLOP_STRENGTH, this);
  m_flopStrength.m_boxed = 1;
  m_flopStrength.m_centerVertically = 0;
  struct Framed {
    COwnerdrawedStatic* label;
    int id;
  };
  // These labels share one look, boxed and right-aligned. The flop strength is set up apart from
  // them because it also turns vertical centring off and is not right-aligned.
  const Framed framed[] = {{&m_turnStrength, IDC_STREETS_TURN_STRENGTH},
                           {&m_outCounts[0], IDC_STREETS_STRAIGHT_OUTS},
                           {&m_outCounts[1], IDC_STREETS_NUT_STRAIGHT_OUTS},
                           {&m_outCounts[2], IDC_STREETS_FLUSH_OUTS},
                           {&m_outCounts[3], IDC_STREETS_NUT_FLUSH_OUTS},
                           {&m_rankType, IDC_INFO_RANK_TYPE},
                           {&m_suitType, IDC_INFO_SUIT_TYPE},
                           {&m_combos, IDC_INFO_COMBOS},
                           {&m_straightShapes, IDC_INFO_STRAIGHT_SHAPES},
                           {&m_straightFlushShapes, IDC_INFO_STRAIGHT_FLUSH_SHAPES},
                           {&m_points, IDC_INFO_POINTS}};
  for (const Framed& f : framed) {
    f.label->SubclassDlgItem(f.id, this);
    f.label->m_boxed = 1;
    f.label->m_rightAligned = 1;
  }

  CThemeHelperST* theme = AppThemeHelper();
  // The theme helper can be null, which counts as unthemed.
  const bool themed = theme && theme->IsAppThemed();
  struct ImageButton {
    CXPStyleButtonST* button;
    UINT bitmap;
    UINT tip;
  };
  const ImageButton buttons[] = {{&m_resetHandButton, IDB_BUTTON_RESET, IDS_TIP_RESET},
                                 {&m_resetFlopButton, IDB_BUTTON_RESET, IDS_TIP_RESET},
                                 {&m_resetTurnButton, IDB_BUTTON_RESET, IDS_TIP_RESET},
                                 {&m_markStraightButton, IDB_BUTTON_MARK_OUTS, IDS_TIP_STRAIGHT_OUTS},
                                 {&m_markNutStraightButton, IDB_BUTTON_MARK_OUTS, IDS_TIP_NUT_STRAIGHT_OUTS},
                                 {&m_markFlushButton, IDB_BUTTON_MARK_OUTS, IDS_TIP_FLUSH_OUTS},
                                 {&m_markNutFlushButton, IDB_BUTTON_MARK_OUTS, IDS_TIP_NUT_FLUSH_OUTS}};
  for (const ImageButton& b : buttons) {
    b.button->m_themeHelper = theme;
    // The button draws its own border only when no theme is active.
    b.button->m_drawBorder = themed ? 0 : 1;
    // If the bitmap can't be loaded, the button goes without an image but still gets its tooltip.
    if (HBITMAP image = LoadButtonBitmap(b.bitmap)) b.button->SetStateBitmaps(image, nullptr);
    b.button->SetTooltipFromResource(b.tip);
  }
}

// Builds the dialog in a fixed order: controls, grids, a blank state, stored cards, window width,
// tooltips. The grids must exist before the resets, and the resets must come before the restore,
// since they would wipe the restored cards.
BOOL CHandInfoStreetsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetUpControls();

  // The card buttons borrow the reset button's font; with a null font, CardGrid::Create leaves
  // their font alone.
  CFont* font = m_resetHandButton.GetSafeHwnd() ? m_resetHandButton.GetFont() : nullptr;
  // The cards are the program's own pictures, whatever a resource library brings.
  CBitmap* faces = AppCardSheet();
  CBitmap* mask = AppCardMask();
  m_handGrid.Create(this, IDC_STREETS_HAND_GROUP, IDC_STREETS_HAND_CARD_FIRST, font, faces, mask);
  m_flopGrid.Create(this, IDC_STREETS_FLOP_GROUP, IDC_STREETS_FLOP_CARD_FIRST, font, faces, mask);
  m_turnGrid.Create(this, IDC_STREETS_TURN_GROUP, IDC_STREETS_TURN_CARD_FIRST, font, faces, mask);
  // With nothing selected yet, these calls put every result field and button into its state for an
  // empty hand and board.
  OnResetHand();
  OnResetFlop();
  OnResetTurn();

  // The hand goes first because RestoreCards refuses a set that clashes with another grid: if a
  // stored flop card is also in the hand, the hand stays and the whole flop is dropped. The flop
  // fields are filled after both, as they depend on both.
  RestoreCards(m_handGrid, L"Hand", 4);
  UpdatePreflopInfo();
  RestoreCards(m_flopGrid, L"Flop", 3);
  UpdateFlopInfo();
  UpdateButtonStates();

  // The shipped template hides the turn area: the window ends where it begins. The style, not
  // IsWindowVisible, tells: the dialog itself is not shown yet.
  if (CWnd* turnReset = GetDlgItem(IDC_STREETS_RESET_TURN); turnReset && !(turnReset->GetStyle() & WS_VISIBLE)) {
    // The new width runs from the window's left edge to the turn reset button. With the window at
    // x = 100 and the button at x = 700, it becomes 600; height and position stay as they are.
    CRect window, reset;
    GetWindowRect(&window);
    turnReset->GetWindowRect(&reset);
    SetWindowPos(nullptr, 0, 0, reset.left - window.left, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // If the tooltip can't be created, the dialog works without tips: PreTranslateMessage checks for
  // its window before relaying messages.
  if (m_tooltip.Create(this)) {
    SetUpOwnerTooltip(m_tooltip, this);
    for (int k = 0; k < 10; ++k) {
      CWnd* edit = GetDlgItem(IDC_INFO_EQUITY_FIRST + k);
      if (!edit) continue;  // the outside ranking's row has no equity field
      // Each tool carries its control's id, from which OnTooltipDisplay later finds the row to
      // describe.
      m_tooltip.AddTool(edit, OwnerTool(IDC_INFO_EQUITY_FIRST + k));
    }
  }
  // TRUE leaves it to Windows to set the initial focus.
  return TRUE;
}

// Selects a stored set of cards as a whole or not at all. The text must hold exactly count cards,
// so a hand saved with three cards is not restored. The local arrays limit count to 4. The fields
// are not updated here; the caller does that.
void CHandInfoStreetsDialog::RestoreCards(CardGrid& grid, const wchar_t* key, int count) {
  int ranks[4], suits[4];
  // Only cards are taken, and none that another grid holds: one card in two grids would reach
  // the classifier twice.
  if (!ReadStoredCards(ReadProfileString(kSection, key), count, ranks, suits)) return;
  // All cards are checked before one is selected, so a clash on the last card can't leave the
  // first ones picked.
  for (int i = 0; i < count; ++i)
    if (SelectedElsewhere(grid, ranks[i], suits[i])) return;
  for (int i = 0; i < count; ++i) {
    grid.Button(ranks[i], suits[i])->m_selected = 1;
    // Same rule as in ToggleCard: the card's buttons in the other grids are disabled while this
    // grid holds it.
    for (CardGrid* other : {&m_handGrid, &m_flopGrid, &m_turnGrid})
      if (other != &grid)
        if (COwnerDrawOneCardButton* button = other->Button(ranks[i], suits[i])) button->EnableWindow(FALSE);
    m_handGrid.Redraw(ranks[i], suits[i]);
    m_flopGrid.Redraw(ranks[i], suits[i]);
    m_turnGrid.Redraw(ranks[i], suits[i]);
  }
}

// The grid is told apart by its address, so the argument has to be one of the three member grids;
// a copy would be compared with its own source.
bool CHandInfoStreetsDialog::SelectedElsewhere(const CardGrid& grid, int rank, int suit) const {
  for (const CardGrid* other : {&m_handGrid, &m_flopGrid, &m_turnGrid})
    if (other != &grid && other->Selected(rank, suit)) return true;
  return false;
}

BOOL CHandInfoStreetsDialog::PreTranslateMessage(MSG* pMsg) {
  // The tooltip sees the message first, because the next line may end the method early.
  if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
  // A changed letter returns FALSE so that the message goes on to its window with the capital in
  // wParam. It skips the base class's dialog handling.
  if (CapitaliseCardLetter(pMsg)) return FALSE;
  return CDialog::PreTranslateMessage(pMsg);
}

// Ids run suit by suit, 13 to a suit: offset 30 gives suit 2, rank 4. The command ranges also let
// through ids past the 52 cards; offset 60 gives suit 4, for which Button returns null, and
// nothing happens.
void CHandInfoStreetsDialog::ToggleCard(CardGrid& grid, UINT id, int limit) {
  const int offset = static_cast<int>(id - grid.m_firstId);
  const int suit = offset / 13, rank = offset % 13;
  COwnerDrawOneCardButton* button = grid.Button(rank, suit);
  // A card held by another grid is disabled here; a click that reaches it anyway takes nothing.
  if (!button || !button->IsWindowEnabled()) return;
  const bool select = !button->m_selected;
  // The limit applies to selecting only, so a card can still be given back when the grid is full.
  if (select && grid.CountSelected() >= limit) return;
  button->m_selected = select ? 1 : 0;
  // Selecting disables the same card in the other two grids and deselecting enables it again. This
  // keeps a card from being picked twice.
  for (CardGrid* other : {&m_handGrid, &m_flopGrid, &m_turnGrid})
    if (other != &grid)
      if (COwnerDrawOneCardButton* same = other->Button(rank, suit)) same->EnableWindow(select ? FALSE : TRUE);
  m_handGrid.Redraw(rank, suit);
  m_flopGrid.Redraw(rank, suit);
  m_turnGrid.Redraw(rank, suit);
}

// The hand feeds all three groups of results, so all are updated. The marks go first because they
// show outs of the hand before the click. UpdateButtonStates comes last because it reads the
// labels the updates have written.
void CHandInfoStreetsDialog::OnHandCard(UINT id) {
  ClearOutMarks();
  ToggleCard(m_handGrid, id, 4);
  UpdatePreflopInfo();
  UpdateFlopInfo();
  UpdateTurnInfo();
  UpdateButtonStates();
}

void CHandInfoStreetsDialog::OnFlopCard(UINT id) {
  ClearOutMarks();
  ToggleCard(m_flopGrid, id, 3);
  UpdateFlopInfo();
  UpdateButtonStates();
}

// The marks stay, since the cached outs are worked out from the hand and the flop alone.
void CHandInfoStreetsDialog::OnTurnCard(UINT id) {
  ToggleCard(m_turnGrid, id, 3);
  UpdateTurnInfo();
  UpdateButtonStates();
}

// Clears one grid and works out the enabled state of each card in all three grids again from the
// selections. A card the flop holds therefore stays disabled in the hand grid when the hand is
// reset, while the cards just released become available in the other grids.
void CHandInfoStreetsDialog::ResetGrid(CardGrid& grid) {
  for (int rank = 0; rank < CardGrid::kRanks; ++rank) {
    for (int suit = 0; suit < CardGrid::kSuits; ++suit) {
      if (COwnerDrawOneCardButton* button = grid.Button(rank, suit)) button->m_selected = 0;
      // This must follow the clearing above: SelectedElsewhere would otherwise still see the old
      // selection and keep the card disabled in the other grids.
      for (CardGrid* each : {&m_handGrid, &m_flopGrid, &m_turnGrid})
        if (COwnerDrawOneCardButton* button = each->Button(rank, suit))
          button->EnableWindow(SelectedElsewhere(*each, rank, suit) ? FALSE : TRUE);
      // Invalidate marks the button without painting it; the single RedrawWindow after the loops
      // paints them together.
      m_handGrid.Invalidate(rank, suit);
      m_flopGrid.Invalidate(rank, suit);
      m_turnGrid.Invalidate(rank, suit);
    }
  }
  // One paint for every card at once.
  RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Follows the same order as OnHandCard, with the whole hand cleared instead of one card toggled.
void CHandInfoStreetsDialog::OnResetHand() {
  ClearOutMarks();
  ResetGrid(m_handGrid);
  UpdatePreflopInfo();
  UpdateFlopInfo();
  UpdateTurnInfo();
  UpdateButtonStates();
}

void CHandInfoStreetsDialog::OnResetFlop() {
  ClearOutMarks();
  ResetGrid(m_flopGrid);
  UpdateFlopInfo();
  UpdateButtonStates();
}

void CHandInfoStreetsDialog::OnResetTurn() {
  ResetGrid(m_turnGrid);
  UpdateTurnInfo();
  UpdateButtonStates();
}

// For an incomplete or unknown hand DescribeHandClass returns empty texts and placeholder ranks.
// Writing them all the same clears what the last hand left in the fields.
void CHandInfoStreetsDialog::UpdatePreflopInfo() {
  const HandClassFacts facts = DescribeHandClass(AppHandBase(), GetHandText(), AppUsesHiLo());
  ShowItemText(this, IDC_INFO_RANK_TYPE, facts.rankType);
  ShowItemText(this, IDC_INFO_SUIT_TYPE, facts.suitType);
  ShowItemText(this, IDC_INFO_STRAIGHT_SHAPES, facts.straightShapes);
  ShowItemText(this, IDC_INFO_STRAIGHT_FLUSH_SHAPES, facts.straightFlushShapes);
  ShowItemText(this, IDC_INFO_POINTS, facts.points);
  ShowItemText(this, IDC_INFO_COMBOS, facts.combos);
  // Rows 0 to 8 have an equity and a rank; the tenth rank goes to a label with its own id below,
  // and its equity is not shown.
  for (int k = 0; k < 9; ++k) {
    ShowItemText(this, IDC_INFO_EQUITY_FIRST + k, facts.equity[k]);
    ShowItemText(this, IDC_INFO_RANK_FIRST + k, facts.rank[k]);
  }
  ShowItemText(this, IDC_INFO_OUTSIDE_RANK, facts.rank[9]);
}

// Works out the flop strength and both kinds of outs from the hand and flop, and caches the out
// lists for the mark buttons. The count labels stay blank when no outs are listed, which is
// different from showing 0.
void CHandInfoStreetsDialog::UpdateFlopInfo() {
  // Both texts are kept in locals because the views passed below refer to their characters.
  const CString hand = GetHandText(), flop = GetFlopText();
  ShowItemText(this, IDC_STREETS_FLOP_STRENGTH, DescribeFlopHand(View(hand), View(flop)).c_str());

  std::wstring all, nut;
  CString straight, nutStraight;
  if (ListStraightOuts(View(hand), View(flop), all, nut) == kStraightOutsListed) {
    // A list holds two letters per card, so 16 letters are 8 outs.
    straight.Format(L"%0d", static_cast<int>(all.size() / 2));
    nutStraight.Format(L"%0d", static_cast<int>(nut.size() / 2));
  }
  // Stored on each update, whether or not a count is shown, so the mark buttons don't work with a
  // list from earlier cards.
  m_straightOuts = all.c_str();
  m_nutStraightOuts = nut.c_str();
  ShowItemText(this, IDC_STREETS_STRAIGHT_OUTS, straight);
  ShowItemText(this, IDC_STREETS_NUT_STRAIGHT_OUTS, nutStraight);

  // The strings are used again for the flush; cleared, they can't carry straight outs into the
  // flush lists.
  all.clear();
  nut.clear();
  CString flush, nutFlush;
  if (ListFlushOuts(View(hand), View(flop), all, nut) != 0) {
    flush.Format(L"%0d", static_cast<int>(all.size() / 2));
    nutFlush.Format(L"%0d", static_cast<int>(nut.size() / 2));
  }
  m_flushOuts = all.c_str();
  m_nutFlushOuts = nut.c_str();
  ShowItemText(this, IDC_STREETS_FLUSH_OUTS, flush);
  ShowItemText(this, IDC_STREETS_NUT_FLUSH_OUTS, nutFlush);
}

// The flop and turn texts are joined into one board and go through the same classifier as the flop
// alone.
void CHandInfoStreetsDialog::UpdateTurnInfo() {
  const CString board = GetFlopText() + GetTurnText();
  ShowItemText(this, IDC_STREETS_TURN_STRENGTH, DescribeFlopHand(View(GetHandText()), View(board)).c_str());
}

// Takes its decisions from the label texts, not from the grids, so it has to run after the Update
// methods. A blank flush count disables all four mark buttons; a count of 0 leaves them enabled. A
// blank rank type, as for an incomplete hand, disables the report.
void CHandInfoStreetsDialog::UpdateButtonStates() {
  CString flushCount, rankType;
  if (CWnd* label = GetDlgItem(IDC_STREETS_FLUSH_OUTS)) label->GetWindowText(flushCount);
  if (CWnd* label = GetDlgItem(IDC_INFO_RANK_TYPE)) label->GetWindowText(rankType);
  for (int id : {IDC_STREETS_MARK_STRAIGHT, IDC_STREETS_MARK_NUT_STRAIGHT, IDC_STREETS_MARK_FLUSH, IDC_STREETS_MARK_NUT_FLUSH})
    if (CWnd* button = GetDlgItem(id)) button->EnableWindow(!flushCount.IsEmpty());
  if (CWnd* report = GetDlgItem(IDC_STREETS_REPORT)) report->EnableWindow(!rankType.IsEmpty());
}

// Only marked buttons are redrawn, so a call with no marks set paints nothing.
void CHandInfoStreetsDialog::ClearOutMarks() {
  for (CardGrid* grid : {&m_handGrid, &m_flopGrid, &m_turnGrid})
    for (int rank = 0; rank < CardGrid::kRanks; ++rank)
      for (int suit = 0; suit < CardGrid::kSuits; ++suit)
        if (COwnerDrawOneCardButton* button = grid->Button(rank, suit); button && button->m_marked) {
          button->m_marked = 0;
          grid->Redraw(rank, suit);
        }
}

// Shows one list of outs at a time: marks from an earlier call are removed before the new ones are
// set. Marks are set on the flop grid only and don't touch the selection.
void CHandInfoStreetsDialog::MarkOuts(const CString& outs) {
  for (int rank = 0; rank < CardGrid::kRanks; ++rank)
    for (int suit = 0; suit < CardGrid::kSuits; ++suit)
      if (COwnerDrawOneCardButton* button = m_flopGrid.Button(rank, suit); button && button->m_marked) {
        button->m_marked = 0;
        m_flopGrid.Redraw(rank, suit);
      }
  // Steps through the list two letters at a time; a single letter left at the end is ignored.
  for (int at = 0; at + 1 < outs.GetLength(); at += 2) {
    // With rank or suit left at -1, Button returns null and the pair is passed over.
    int rank = -1, suit = -1;
    ParseCardText(View(outs.Mid(at, 2)), &rank, &suit);
    if (COwnerDrawOneCardButton* button = m_flopGrid.Button(rank, suit)) {
      button->m_marked = 1;
      m_flopGrid.Redraw(rank, suit);
    }
  }
}

// The four mark handlers use the lists that UpdateFlopInfo stored last and work nothing out
// themselves.
void CHandInfoStreetsDialog::OnMarkStraightOuts() { MarkOuts(m_straightOuts); }
void CHandInfoStreetsDialog::OnMarkNutStraightOuts() { MarkOuts(m_nutStraightOuts); }
void CHandInfoStreetsDialog::OnMarkFlushOuts() { MarkOuts(m_flushOuts); }
void CHandInfoStreetsDialog::OnMarkNutFlushOuts() { MarkOuts(m_nutFlushOuts); }

// The distance from the first equity id is the row, so first id + 2 asks for row 2, the
// four-player pot. Other ids give an empty text, which OnTooltipDisplay takes as a sign to leave
// the tip unchanged.
CString CHandInfoStreetsDialog::TooltipTextFor(int controlId) const {
  if (controlId < IDC_INFO_EQUITY_FIRST || controlId > IDC_INFO_EQUITY_FIRST + 9) return CString();
  return BuildClassEquityTooltip(AppHandBase(), GetHandText(), controlId - IDC_INFO_EQUITY_FIRST, AppUsesHiLo());
}

// The page of the straight draw report for a hand text: over the 286 flops of three distinct
// ranks, how often the hand flops a straight, the nut straight, and each pair of straight and
// nut straight out counts.
static CString BuildStraightDrawReport(const CString& handText) {
  const std::wstring_view hand = View(handText);
  // Indexed by the number of straight outs, then by the number of those that make the nut
  // straight.
  int tally[48][48] = {};
  int straights = 0, nutStraights = 0;
  // With i < j < k each set of three ranks comes up once: 13 * 12 * 11 / 6 = 286. Flops with a
  // pair are not among them, and each set weighs the same in the percentages.
  for (int i = 0; i < 13; ++i)
    for (int j = i + 1; j < 13; ++j)
      for (int k = j + 1; k < 13; ++k) {
        // The flop's suits do not matter for straights: three diamonds stand for every flop.
        const std::wstring flop = FormatCard(i, 0, 0) + FormatCard(j, 0, 0) + FormatCard(k, 0, 0);
        std::wstring outs, nutOuts;
        const int result = ListStraightOuts(hand, flop, outs, nutOuts);
        // Each flop adds to at most one counter: an out pair, a straight or a nut straight. A flop
        // with another result adds to none, so the rows need not add up to 286.
        if (result == kStraightOutsListed) {
          const size_t a = outs.size() / 2, b = nutOuts.size() / 2;
          if (a < 48 && b < 48) ++tally[a][b];
        } else if (result == kHoldsStraight) {
          ++straights;
        } else if (result == kHoldsNutStraight) {
          ++nutStraights;
        }
      }

  auto load = [](UINT id) {
    CString text;
    text.LoadString(id);
    return text;
  };
  CString images = FormatHandAsCardImages(handText, 0);
  // Leaves one non-breaking space wherever the image text has three in a row.
  images.Replace(L"&nbsp;&nbsp;&nbsp;", L"&nbsp;");

  CString page = L"<html><head>\n\n";
  page +=
      L"<style type='text/css'>\n<!--\nbody {\n\tmargin-left:4;\n\tmargin-top:4;\n\tmargin-bottom:4;\n\tmargin-right:4;\n"
      L"\tfont-family:Arial;\n\tfont-size:9pt;\n}\ntable {\n\tfont-family:Arial;\n\tfont-size:9pt;\n}\ntr {\n"
      L"\tvertical-align:top;\n}\ntd {\n\tbackground-color:#E8E8E8;\n}\ntd.w {\n\tbackground-color:#FFFFFF;\n}\n-->\n"
      L"</style>\n\t\t";
  page += L"</head><body>\n";
  page += L"<table BORDER=0>";
  page += L"<tr>\n   <td colspan=4>\n" + images + L"   </td>\n</tr>\n";
  page += L"<tr></tr>\n";
  page.AppendFormat(
      L"<tr>\t<td align=center><b>&nbsp;</b></td>\t<td align=center><b>&nbsp;</b></td>\t<td\talign=center><b>&nbsp;%s&nbsp;</b></td>"
      L"\t<td align=center><b>&nbsp;%s&nbsp;</b></td></tr>\n",
      load(IDS_COUNT).GetString(), load(IDS_PERCENT).GetString());
  // Shared by the two rows for made straights. The arguments must come as label, count,
  // percentage; 13 flops of 286 print as 4.55 %.
  const wchar_t* madeRow =
      L"<tr>\t<td class=w align=left colspan=2><b>&nbsp;%s&nbsp;</b></td>\t<td class=w align=center><b>&nbsp;%0d&nbsp;</b></td>"
      L"\t<td class=w align=center><b>&nbsp;%0.2lf %%&nbsp;</b></td></tr>\n";
  page.AppendFormat(madeRow, load(IDS_FLOPPED_STRAIGHT).GetString(), straights, straights * 100.0 / 286);
  page.AppendFormat(madeRow, load(IDS_FLOPPED_NUT_STRAIGHT).GetString(), nutStraights, nutStraights * 100.0 / 286);
  page += L"<tr></tr>\n";
  page.AppendFormat(
      L"<tr>\t<td align=center><b>&nbsp;%s&nbsp;</b></td>\t<td align=center><b>&nbsp;%s&nbsp;</b></td>\t<td\talign=center><b>&nbsp;%s&nbsp;</b></td>"
      L"\t<td align=center><b>&nbsp;%s&nbsp;</b></td></tr>\n",
      load(IDS_STRAIGHT_OUTS).GetString(), load(IDS_NUT_STRAIGHT_OUTS).GetString(), load(IDS_COUNT).GetString(),
      load(IDS_PERCENT).GetString());
  // Rows come out by straight outs, then by nut outs, and pairs that never occurred are left out.
  for (int a = 0; a < 48; ++a)
    for (int b = 0; b < 48; ++b) {
      if (tally[a][b] <= 0) continue;
      page.AppendFormat(
          L"<tr>\t<td%s align=center><b>&nbsp;%0d&nbsp;</b></td>\t<td%s align=center><b>&nbsp;%0d&nbsp;</b></td>"
          L"\t<td%s align=center><b>&nbsp;%0d&nbsp;</b></td>\t<td%s align=center><b>&nbsp;%0.2lf %%&nbsp;</b></td></tr>\n",
          L" class=w", a, L" class=w", b, L" class=w", tally[a][b], L" class=w", tally[a][b] * 100.0 / 286);
    }
  page += L"</table>";
  page += L"\n</body>\n</html>";
  return page;
}

// Builds the page first and then shows it in a modal viewer placed by the report button. The
// viewer's fields have to be set before DoModal, which returns only when the viewer closes.
void CHandInfoStreetsDialog::ShowStraightDrawReport() {
  CWaitCursor wait;
  const CString page = BuildStraightDrawReport(GetHandText());
  CRect button;
  if (CWnd* report = GetDlgItem(IDC_STREETS_REPORT)) report->GetWindowRect(&button);
  CHTMLDialog viewer(this);
  viewer.m_pageText = page;
  viewer.m_anchorX = button.left;
  viewer.m_anchorY = button.top;
  viewer.m_placeAbove = 0;
  viewer.m_title.LoadString(IDS_STRAIGHT_DRAW_PROBABILITIES);
  viewer.DoModal();
}

// Gives child controls the themed brush, except for the nine equity fields, which keep the brush
// the base class returned.
HBRUSH CHandInfoStreetsDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH standard = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const HBRUSH themed = ThemedDialogCtlBrush(pDC, standard);
  // The equity edits colour themselves by their value.
  const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if (id >= IDC_INFO_EQUITY_FIRST && id <= IDC_INFO_EQUITY_FIRST + 8) return standard;
  return themed;
}

// Fills in the tip's text just before it shows, so it matches the current hand. For an empty
// result, such as an incomplete hand, the tool keeps the text it has.
void CHandInfoStreetsDialog::OnTooltipDisplay(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  auto* note = reinterpret_cast<PPToolTipShowing*>(pNMHDR);
  if (!note->tool) return;
  const CString text = TooltipTextFor(static_cast<int>(note->tool->id));
  if (!text.IsEmpty()) note->tool->text = text;
}

// The texts can still be built after the base call because CardGrid::Text reads flags in the
// button objects, which live until the grid is destroyed. Incomplete sets are written too;
// ReadStoredCards turns them down on the next opening.
void CHandInfoStreetsDialog::OnDestroy() {
  CDialog::OnDestroy();
  CWinApp* app = AfxGetApp();
  app->WriteProfileString(kSection, L"Hand", GetHandText());
  app->WriteProfileString(kSection, L"Flop", GetFlopText());
  app->WriteProfileString(kSection, L"Turn", GetTurnText());
}
