/*
 * Runs the program's main form: the seats with their ranges and equities, the card rows of the
 * board and the result area. DoDataExchange attaches most controls to members and OnInitDialog
 * subclasses the others, after which the layout and result functions can work on them. Events
 * arrive through the message map, where one handler serves the same control of all seats.
 * UpdateControlStates derives what is shown and enabled from the current texts and cards, so it
 * has to run again after they change.
 */
#include "app/main_dialog.h"

#include "app/app_shell.h"
#include "app/omaha_app.h"
#include "app/settings.h"
#include "controls/html/owner_tooltip.h"
#include "button_images.h"
#include "main_dialog_ids.h"
#include "pictures.h"
#include "string_table.h"

// The board tables share one index, flop, turn, river, dead, and DoDataExchange walks them
// together with the tables below. Their order must stay the same.
const UINT COmahaVantornDlg::kEditIds[kStreets] = {IDC_FLOP_EDIT, IDC_TURN_EDIT, IDC_RIVER_EDIT, IDC_DEAD_EDIT};
const UINT COmahaVantornDlg::kCheckIds[kStreets] = {IDC_FLOP_CHECK, IDC_TURN_CHECK, IDC_RIVER_CHECK, IDC_DEAD_CHECK};
const UINT COmahaVantornDlg::kCardIds[kStreets] = {IDC_FLOP_CARDS, IDC_TURN_CARDS, IDC_RIVER_CARDS, IDC_DEAD_CARDS};
// A different order from the board tables, with preflop first: index 1 is the flop here but the
// turn there. It matches the first index of m_streetFields.
const UINT COmahaVantornDlg::kStreetFieldIds[4] = {IDC_SEAT_PREFLOP, IDC_SEAT_FLOP, IDC_SEAT_TURN, IDC_SEAT_RIVER};

namespace {

const UINT kSelectIds[COmahaVantornDlg::kStreets] = {IDC_FLOP_SELECT, IDC_TURN_SELECT, IDC_RIVER_SELECT, IDC_DEAD_SELECT};
const UINT kClearIds[COmahaVantornDlg::kStreets] = {IDC_FLOP_CLEAR, IDC_TURN_CLEAR, IDC_RIVER_CLEAR, IDC_DEAD_CLEAR};
const UINT kBoardLabelIds[COmahaVantornDlg::kStreets] = {IDC_FLOP_LABEL, IDC_TURN_LABEL, IDC_RIVER_LABEL, IDC_DEAD_LABEL};
// Headers 2 to 5 stand for the preflop, flop, turn and river columns, so a header's index is its
// column in kStreetFieldIds plus 2.
const UINT kHeaderIds[6] = {IDC_HEADER_RANGE, IDC_HEADER_COMBOS, IDC_HEADER_PREFLOP, IDC_HEADER_FLOP, IDC_HEADER_TURN, IDC_HEADER_RIVER};

// The check handed to the input fields as a plain function pointer. Without an application object
// there is no hand base to ask, and any text passes.
bool RangeTextIsValid(std::wstring_view text) {
  COmahaVantornApp* app = GetOmahaApp();
  return !app || app->m_handBase.IsValidRangeText(text) != 0;
}

// The upper end is excluded: with ten seats and a first id of 1000, 1009 matches and 1010 does
// not.
bool InRange(UINT id, UINT first) { return id >= first && id < first + COmahaVantornDlg::kSeats; }

}  // namespace

// ON_CONTROL_RANGE includes both ends, so first + 9 covers ten ids. These literals do not follow
// kSeats and have to be changed with it.
BEGIN_MESSAGE_MAP(COmahaVantornDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_WM_DESTROY()
  ON_WM_CTLCOLOR()
  ON_WM_SIZE()
  ON_WM_HELPINFO()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_NOTIFY(TIPN_SHOWING, 0, &COmahaVantornDlg::OnBannerTooltip)
  ON_BN_CLICKED(IDC_EVALUATE, &COmahaVantornDlg::OnEvaluate)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SEAT_RANDOM, IDC_SEAT_RANDOM + 9, &COmahaVantornDlg::OnRandomSeat)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SEAT_CLEAR, IDC_SEAT_CLEAR + 9, &COmahaVantornDlg::OnClearSeat)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SEAT_MENU, IDC_SEAT_MENU + 9, &COmahaVantornDlg::OnSeatMenu)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_SEAT_RANGE, IDC_SEAT_RANGE + 9, &COmahaVantornDlg::OnSeatRangeChanged)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SEAT_CHECK, IDC_SEAT_CHECK + 9, &COmahaVantornDlg::OnSeatCheck)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SEAT_EXPLORER, IDC_SEAT_EXPLORER + 9, &COmahaVantornDlg::OnSeatExplorer)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_SEAT_HISTORY, IDC_SEAT_HISTORY + 9, &COmahaVantornDlg::OnHistorySelected)
  ON_BN_CLICKED(IDC_ALL_STREETS, &COmahaVantornDlg::OnToggleAllStreets)
  ON_BN_CLICKED(IDC_FLOP_SELECT, &COmahaVantornDlg::OnSelectFlopCards)
  ON_BN_CLICKED(IDC_TURN_SELECT, &COmahaVantornDlg::OnSelectTurnCard)
  ON_BN_CLICKED(IDC_RIVER_SELECT, &COmahaVantornDlg::OnSelectRiverCard)
  ON_BN_CLICKED(IDC_DEAD_SELECT, &COmahaVantornDlg::OnSelectDeadCards)
  ON_EN_CHANGE(IDC_FLOP_EDIT, &COmahaVantornDlg::OnFlopChanged)
  ON_EN_CHANGE(IDC_TURN_EDIT, &COmahaVantornDlg::OnTurnChanged)
  ON_EN_CHANGE(IDC_RIVER_EDIT, &COmahaVantornDlg::OnRiverChanged)
  ON_EN_CHANGE(IDC_DEAD_EDIT, &COmahaVantornDlg::OnDeadChanged)
  ON_EN_UPDATE(IDC_FLOP_EDIT, &COmahaVantornDlg::OnFlopUpdate)
  ON_EN_UPDATE(IDC_TURN_EDIT, &COmahaVantornDlg::OnTurnUpdate)
  ON_EN_UPDATE(IDC_RIVER_EDIT, &COmahaVantornDlg::OnRiverUpdate)
  ON_EN_UPDATE(IDC_DEAD_EDIT, &COmahaVantornDlg::OnDeadUpdate)
  ON_BN_CLICKED(IDC_FLOP_CHECK, &COmahaVantornDlg::OnFlopCheck)
  ON_BN_CLICKED(IDC_TURN_CHECK, &COmahaVantornDlg::OnTurnCheck)
  ON_BN_CLICKED(IDC_RIVER_CHECK, &COmahaVantornDlg::OnRiverCheck)
  ON_BN_CLICKED(IDC_DEAD_CHECK, &COmahaVantornDlg::OnDeadCheck)
  ON_BN_CLICKED(IDC_FLOP_CLEAR, &COmahaVantornDlg::OnClearFlop)
  ON_BN_CLICKED(IDC_TURN_CLEAR, &COmahaVantornDlg::OnClearTurn)
  ON_BN_CLICKED(IDC_RIVER_CLEAR, &COmahaVantornDlg::OnClearRiver)
  ON_BN_CLICKED(IDC_DEAD_CLEAR, &COmahaVantornDlg::OnClearDead)
  ON_BN_CLICKED(IDC_CLEAR_ALL, &COmahaVantornDlg::OnClearAll)
  ON_BN_CLICKED(IDC_EVALUATE_TO_STREET, &COmahaVantornDlg::OnEvaluateToStreet)
  ON_BN_CLICKED(IDC_COPY_TEXT, &COmahaVantornDlg::OnCopyText)
  ON_BN_CLICKED(IDC_COPY_BBCODE, &COmahaVantornDlg::OnCopyBBCode)
  ON_COMMAND(ID_SEAT_CARD_SELECTION, &COmahaVantornDlg::OnSeatCardSelection)
  ON_COMMAND(ID_SEAT_RANGE_SELECTION, &COmahaVantornDlg::OnSeatRangeSelection)
  ON_COMMAND(ID_SEAT_PERCENTILE_SELECTION, &COmahaVantornDlg::OnSeatPercentileSelection)
  ON_COMMAND(ID_SEAT_DIALOG_OPTIONS, &COmahaVantornDlg::OnSeatDialogOptions)
END_MESSAGE_MAP()

COmahaVantornDlg::COmahaVantornDlg() : CDialog(IDD_MAIN_DIALOG) {
  // Null without an application object; the code that uses the icon tests for that.
  m_icon = AfxGetApp() ? AfxGetApp()->LoadIcon(100) : nullptr;
  // Both pictures are loaded up front, so ShowBanner only has to switch between them when the game
  // changes.
  m_hiBanner.LoadBitmap(IDB_BANNER_HI);
  m_hiLoBanner.LoadBitmap(IDB_BANNER_HILO);
}

COmahaVantornDlg::~COmahaVantornDlg() = default;

BOOL COmahaVantornDlg::Create(CWnd* parent) { return CDialog::Create(IDD_MAIN_DIALOG, parent); }

// The first UpdateData, made by the base OnInitDialog, attaches the controls to their members.
// Later calls find them attached and leave them alone. Street fields, hand counts and card
// pictures are absent here because OnInitDialog subclasses them itself.
void COmahaVantornDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kSeats; ++i) {
    DDX_Control(pDX, IDC_SEAT_EXPLORER + i, m_explorerButtons[i]);
    DDX_Control(pDX, IDC_SEAT_LABEL + i, m_seatLabels[i]);
    DDX_Control(pDX, IDC_SEAT_MENU + i, m_seatMenuButtons[i]);
    DDX_Control(pDX, IDC_SEAT_RANDOM + i, m_seatRandomButtons[i]);
    DDX_Control(pDX, IDC_SEAT_CLEAR + i, m_seatClearButtons[i]);
    DDX_Control(pDX, IDC_SEAT_RANGE + i, m_rangeEdits[i]);
    DDX_Control(pDX, IDC_SEAT_HISTORY + i, m_historyCombos[i]);
  }
  for (int h = 0; h < 6; ++h) DDX_Control(pDX, kHeaderIds[h], m_headers[h]);
  for (int s = 0; s < kStreets; ++s) {
    DDX_Control(pDX, kBoardLabelIds[s], m_boardLabels[s]);
    DDX_Control(pDX, kSelectIds[s], m_selectButtons[s]);
    DDX_Control(pDX, kClearIds[s], m_clearButtons[s]);
    DDX_Control(pDX, kEditIds[s], m_boardEdits[s]);
  }
  DDX_Control(pDX, IDC_COPY_TEXT, m_copyText);
  DDX_Control(pDX, IDC_COPY_BBCODE, m_copyBBCode);
  DDX_Control(pDX, IDC_CLEAR_ALL, m_clearAllButton);
  DDX_Control(pDX, IDC_EVALUATE, m_evaluateButton);
  DDX_Control(pDX, IDC_ALL_STREETS, m_allStreetsButton);
  DDX_Control(pDX, IDC_RESULT_BROWSER, m_browser);
  DDX_Control(pDX, IDC_BANNER, m_banner);
}

BOOL COmahaVantornDlg::OnInitDialog() {
  // Installed before the base call attaches the input fields, so none of them works without its
  // range check.
  CInputWithBackground::SetRangeCheck(&RangeTextIsValid);
  CDialog::OnInitDialog();
  COmahaVantornApp* app = GetOmahaApp();
  if (CWinApp* winApp = AfxGetApp())
    m_resultsVisible = static_cast<int>(winApp->GetProfileInt(kSectionGlobal, kKeyResultsVisible, m_resultsVisible));
  // The stored "to street" choice is not applied: the engines always run to the river.
  m_evaluateToStreet = 0;
  SetChecked(IDC_EVALUATE_TO_STREET, false);

  for (int h = 2; h < 6; ++h) m_headers[h].m_centered = 1;
  m_headers[1].m_rightAlign = 1;
  for (auto& label : m_boardLabels) label.m_rightAlign = 1;
  CenterWindow();
  // The turn and river fields are one card wide: with the font's default margins the caret
  // after a typed card scrolls its rank out of sight.
  m_boardEdits[kTurn].SetMargins(2, 1);
  m_boardEdits[kRiver].SetMargins(2, 1);

  // Measured while the controls still stand as in the dialog template. LayoutStreetColumns later
  // replaces the width, and ArrangeSeats shifts both heights by the block of hidden seats.
  ComputeFrameSizes();
  for (int i = 0; i < kSeats; ++i) {
    m_handCounts[i].SubclassDlgItem(IDC_SEAT_COUNT + i, this);
    m_handCounts[i].m_boxed = 1;
    m_handCounts[i].m_rightAligned = 1;
  }
  SetUpButtons();
  m_boardEdits[kFlop].m_mode = CInputWithBackground::kUpToThreeCards;
  m_boardEdits[kTurn].m_mode = CInputWithBackground::kOneCard;
  m_boardEdits[kRiver].m_mode = CInputWithBackground::kOneCard;
  m_boardEdits[kDead].m_mode = 43;
  ClearAll();
  CenterWindow();
  for (int c : {3, 0, 1, 2})  // river, preflop, flop, turn
    for (int i = 0; i < kSeats; ++i) m_streetFields[c][i].SubclassDlgItem(kStreetFieldIds[c] + i, this);
  for (int s = 0; s < kStreets; ++s) m_cardButtons[s].SubclassDlgItem(kCardIds[s], this);

  LayoutStreetColumns();
  // The template shows all ten seats, so only the six-seat layout needs a move. A call for ten
  // seats would push the lower controls down by a block.
  if (app && app->m_onlyShorthanded) ArrangeSeats();
  UpdateData(FALSE);
  UpdateControlStates();
  if (app) {
    CString page;
    // A res: address opens a page stored in the program's own executable, so the browser gets its
    // first document without a separate file.
    page.Format(L"res://%s/%d", app->m_exePath.GetString(), 102);
    m_browser.Navigate(page, nullptr, nullptr, nullptr, nullptr);
  }
  PlaceHistoryCombos();
  LoadRecentInput();
  RefreshResultView();
  WriteResultsHi();
  ShowWindow(SW_SHOW);
  // The first four seats are hidden in the short-handed layout, and a hidden edit cannot usefully
  // take the focus.
  if (CWnd* first = GetDlgItem(IDC_SEAT_RANGE + FirstVisibleSeat())) first->SetFocus();
  SetUpTooltip();
  ShowBanner();
  // Needed a second time: the recent input loaded since the first call can fill history lists,
  // which are enabled only when they hold entries.
  UpdateControlStates();
  // FALSE tells Windows that the focus is already set; TRUE would move it to the first control in
  // tab order.
  return FALSE;
}

void COmahaVantornDlg::SetUpButtons() {
  CThemeHelperST* theme = AppThemeHelper();
  const bool themed = theme && theme->IsAppThemed();
  // Shared steps for each picture button. A tip of 0 means no tooltip from the resources, and a
  // bitmap that fails to load leaves the button without the new picture rather than ending the
  // setup.
  auto setUp = [&](CXPStyleButtonST& button, UINT bitmap, UINT tip) {
    button.m_themeHelper = theme;
    if (!themed) button.m_drawBorder = 1;
    if (HBITMAP image = LoadButtonBitmap(bitmap)) button.SetStateBitmaps(image, nullptr);
    if (tip) button.SetTooltipFromResource(tip);
  };
  // One string serves all the explorer buttons, so it is loaded once and set as text after setUp,
  // which is given no tip for them.
  CString explorerTip;
  explorerTip.LoadString(IDS_TIP_HAND_RANGE_EXPLORER);
  for (auto& b : m_explorerButtons) {
    setUp(b, IDB_BUTTON_EXPLORER, 0);
    b.SetTooltip(explorerTip);
  }
  if (m_icon) {
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
  }
  setUp(m_copyText, 2015, 0);
  setUp(m_copyBBCode, 2015, 0);
  setUp(m_evaluateButton, IDB_BUTTON_EVALUATE, 0);
  setUp(m_selectButtons[kFlop], 2014, IDS_TIP_FLOP_CARD_SELECTION);
  setUp(m_clearButtons[kFlop], IDB_BUTTON_CLEAR, IDS_TIP_CLEAR_FLOP);
  setUp(m_clearAllButton, 2008, 0);
  setUp(m_selectButtons[kTurn], 2013, IDS_TIP_TURN_CARD_SELECTION);
  setUp(m_clearButtons[kTurn], IDB_BUTTON_CLEAR, IDS_TIP_CLEAR_TURN);
  setUp(m_selectButtons[kRiver], 2013, IDS_TIP_RIVER_CARD_SELECTION);
  setUp(m_clearButtons[kRiver], IDB_BUTTON_CLEAR, IDS_TIP_CLEAR_RIVER);
  setUp(m_selectButtons[kDead], 2013, IDS_TIP_DEAD_CARD_SELECTION);
  setUp(m_clearButtons[kDead], IDB_BUTTON_CLEAR, IDS_TIP_CLEAR_DEAD);
  for (auto& b : m_seatMenuButtons) setUp(b, IDB_BUTTON_SEAT_MENU, IDS_TIP_SEAT_MENU);
  for (auto& b : m_seatRandomButtons) setUp(b, IDB_BUTTON_RANDOM, IDS_TIP_RANDOM);
  for (auto& b : m_seatClearButtons) setUp(b, IDB_BUTTON_CLEAR, IDS_TIP_CLEAR);
  COmahaVantornApp* app = GetOmahaApp();
  // Chosen from the mode at start; LayoutStreetColumns sets the picture again whenever the mode is
  // switched.
  setUp(m_allStreetsButton, app && app->m_useThreeEquities ? 2020 : 2019, IDS_TIP_ALL_STREETS);
}

void COmahaVantornDlg::SetUpTooltip() {
  // A tooltip window that cannot be created costs only the banner's tip; the dialog goes on
  // without it.
  if (!m_tooltip.Create(this)) return;
  SetUpOwnerTooltip(m_tooltip, this);
  // The whole banner, its text given when the tip is about to show (OnBannerTooltip).
  PPToolInfo banner;
  // OnBannerTooltip ignores any tool with another id, so this one must be the banner's.
  banner.id = IDC_BANNER;
  m_tooltip.AddTool(GetDlgItem(IDC_BANNER), banner);
}

// The frame's outer size that shows the dialog down to Evaluate, or down to the copy buttons
// with the result area, and as wide as the result browser.
void COmahaVantornDlg::ComputeFrameSizes() {
  // All rectangles stay in screen coordinates: only differences are used, so the dialog's position
  // does not matter.
  CRect window, evaluate, copy, browser;
  GetWindowRect(&window);
  GetDlgItem(IDC_EVALUATE)->GetWindowRect(&evaluate);
  GetDlgItem(IDC_COPY_TEXT)->GetWindowRect(&copy);
  GetDlgItem(IDC_RESULT_BROWSER)->GetWindowRect(&browser);
  const int border = 2 * ::GetSystemMetrics(SM_CXBORDER);
  // The frame's own parts that the dialog's rectangle lacks. With a border of 1, a menu of 20 and
  // a caption of 23, extra is 2 + 20 + 6 + 23 = 51; an Evaluate button ending 500 below the top
  // then gives a height of 500 + 51 + 8 = 559.
  const int extra = 2 * ::GetSystemMetrics(SM_CYBORDER) + ::GetSystemMetrics(SM_CYMENU) + 6 +
                    ::GetSystemMetrics(SM_CYCAPTION);
  m_heightWithoutResults = evaluate.bottom - window.top + extra + 8;
  m_heightWithResults = copy.bottom - window.top + extra + 8;
  m_widthWithResults = browser.right - window.left + border + 8;
}

// Shrinks each history combo to little more than its arrow and puts it at the right end of its
// range edit, while the dropped list stays wide. Meant to run once: a repeat would start from the
// narrowed combo, giving a smaller list width and a place one pixel lower.
void COmahaVantornDlg::PlaceHistoryCombos() {
  for (int i = 0; i < kSeats; ++i) {
    CRect edit, combo;
    m_rangeEdits[i].GetWindowRect(&edit);
    ScreenToClient(&edit);
    m_historyCombos[i].GetWindowRect(&combo);
    ScreenToClient(&combo);
    const int oldWidth = combo.Width();
    // The combo overlaps the edit by one pixel, so their borders meet without a gap. With a scroll
    // bar width of 17 it is 18 wide.
    m_historyCombos[i].SetWindowPos(nullptr, edit.right - 1, combo.top + 1, ::GetSystemMetrics(SM_CXVSCROLL) + 1,
                                    combo.Height(), SWP_NOZORDER);
    m_historyCombos[i].m_listOffset = edit.Width();
    // An old width of 60 and an edit of 300 give a list 410 wide.
    m_historyCombos[i].SetDroppedWidth(oldWidth + edit.Width() + 50);
  }
}

bool COmahaVantornDlg::IsChecked(UINT id) const {
  // A missing control or window reads as not checked, and so does the undetermined third state.
  return ::IsDlgButtonChecked(GetSafeHwnd(), static_cast<int>(id)) == BST_CHECKED;
}

void COmahaVantornDlg::SetChecked(UINT id, bool on) {
  ::CheckDlgButton(GetSafeHwnd(), static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

bool COmahaVantornDlg::StreetHasCard(int street) const {
  // The first slot holds -1 while the row is empty, so one card is enough for a street to count as
  // filled, even on the flop.
  return m_cardButtons[street].m_ranks[0] != -1;
}

int COmahaVantornDlg::FirstVisibleSeat() const {
  COmahaVantornApp* app = GetOmahaApp();
  return app && app->m_onlyShorthanded ? 4 : 0;
}

// Works everything out afresh from the controls, so it can be repeated at no harm and does nothing
// before the window exists. Code that changes a range, a card, a tick or the result texts has to
// call it afterwards.
void COmahaVantornDlg::UpdateControlStates() {
  if (!GetSafeHwnd()) return;
  auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
  };
  auto show = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  COmahaVantornApp* app = GetOmahaApp();
  int counting = 0;
  for (int i = 0; i < kSeats; ++i) {
    const int n = m_rangeEdits[i].GetWindowTextLength();
    const bool counts = SeatTakesPart(i);
    counting += counts ? 1 : 0;
    // Seats the short-handed layout hides keep their boxes hidden too.
    const bool seatShown = i >= 4 || !(app && app->m_onlyShorthanded);
    // The box depends on the text and not on the tick: a box hidden when unticked could never be
    // ticked again. The explorer button does follow the tick, through SeatTakesPart.
    show(IDC_SEAT_CHECK + i, n > 0 && seatShown);
    enable(IDC_SEAT_EXPLORER + i, counts);
  }
  // An equity needs an opponent, so a single seat is not enough.
  enable(IDC_EVALUATE, counting >= 2);
  // Paints the button now instead of when the message queue next runs empty.
  if (m_evaluateButton.GetSafeHwnd()) m_evaluateButton.UpdateWindow();
  const bool flop = StreetHasCard(kFlop), turn = StreetHasCard(kTurn), river = StreetHasCard(kRiver),
             dead = StreetHasCard(kDead);
  // Streets open in order: the turn needs a card on the flop, and the river below needs one on the
  // turn.
  for (UINT id : {static_cast<UINT>(IDC_TURN_EDIT), static_cast<UINT>(IDC_TURN_SELECT), static_cast<UINT>(IDC_TURN_CLEAR)})
    enable(id, flop);
  for (UINT id : {static_cast<UINT>(IDC_RIVER_EDIT), static_cast<UINT>(IDC_RIVER_SELECT), static_cast<UINT>(IDC_RIVER_CLEAR)})
    enable(id, turn);
  // Dead cards do not depend on the board, so they can be entered at any time; clearing needs
  // something to clear.
  enable(IDC_DEAD_EDIT, true);
  enable(IDC_DEAD_SELECT, true);
  enable(IDC_DEAD_CLEAR, dead);
  enable(IDC_COPY_TEXT, !m_resultText.IsEmpty());
  enable(IDC_COPY_BBCODE, !m_resultBBCode.IsEmpty());
  for (int i = 0; i < kSeats; ++i)
    enable(IDC_SEAT_HISTORY + i, m_historyCombos[i].GetSafeHwnd() && m_historyCombos[i].GetCount() > 0);
  show(IDC_FLOP_CHECK, flop);
  show(IDC_TURN_CHECK, turn);
  show(IDC_RIVER_CHECK, river);
  const bool useDead = app && app->m_useDeadCards;
  for (UINT id : {static_cast<UINT>(IDC_DEAD_LABEL), static_cast<UINT>(IDC_DEAD_SELECT), static_cast<UINT>(IDC_DEAD_CLEAR),
                  static_cast<UINT>(IDC_DEAD_EDIT), static_cast<UINT>(IDC_DEAD_CARDS)})
    show(id, useDead);
  show(IDC_DEAD_CHECK, dead);
}

// The window test lets this run before OnInitDialog has subclassed the fields.
void COmahaVantornDlg::ClearStreetFields() {
  for (auto& column : m_streetFields)
    for (auto& field : column)
      if (field.GetSafeHwnd()) field.SetWindowText(L"");
}

// Fits the frame before measuring, since the fit can change the client area that is then
// repainted.
void COmahaVantornDlg::RefreshResultView() {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->SendMessage(WM_FIT_TO_DIALOG);
  if (!GetSafeHwnd()) return;
  CRect client, evaluate;
  GetClientRect(&client);
  if (CWnd* button = GetDlgItem(IDC_EVALUATE)) {
    button->GetWindowRect(&evaluate);
    ScreenToClient(&evaluate);
    // Only the part below Evaluate is repainted: with a client height of 700 and the button ending
    // at 420, rows 420 to 699. If the button is missing, the whole client area is.
    client.top = evaluate.bottom;
  }
  InvalidateRect(&client, TRUE);
  WriteResultsHi();
  if (m_copyText.GetSafeHwnd()) m_copyText.UpdateWindow();
  if (m_copyBBCode.GetSafeHwnd()) m_copyBBCode.UpdateWindow();
}

// Uses the same test as the Evaluate button, so the equity graph command and the button agree on
// who plays.
int COmahaVantornDlg::CountActiveSeats() const {
  int count = 0;
  for (int i = 0; i < kSeats; ++i)
    if (SeatTakesPart(i)) ++count;
  return count;
}

// A card takes two characters, so a text of 6 gives 3 cards. The division drops an odd last
// character: 7 still gives 3.
int COmahaVantornDlg::CountBoardCards() const { return GetBoardText().GetLength() / 2; }

void COmahaVantornDlg::OnPaint() {
  if (IsIconic() && m_icon) {
    // Opened only for the minimised window. The base OnPaint does its own painting, and a CPaintDC
    // made before it would already have used up the update region.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    // The added 1 rounds an odd remainder up: a width of 37 and an icon of 32 give 3.
    const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_icon);
    return;
  }
  CDialog::OnPaint();
}

HCURSOR COmahaVantornDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_icon); }

void COmahaVantornDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

BOOL COmahaVantornDlg::OnEraseBkgnd(CDC* pDC) { return CDialog::OnEraseBkgnd(pDC); }

void COmahaVantornDlg::OnDestroy() {
  m_hiBanner.DeleteObject();
  m_hiLoBanner.DeleteObject();
  // WM_DESTROY reaches the dialog before its child windows are destroyed, so the controls can
  // still be read here.
  SaveRecentInput();
  CDialog::OnDestroy();
}

// Starts from the base class's brush and replaces it only under the program's own theme, and only
// for controls that do not colour themselves.
HBRUSH COmahaVantornDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  COmahaVantornApp* app = GetOmahaApp();
  if (!app || !app->m_useBVTheme) return brush;
  // Without this, label text would be drawn on a block of the device context's background colour
  // instead of the themed brush.
  pDC->SetBkMode(TRANSPARENT);
  const UINT id = pWnd ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
  // These controls colour themselves.
  bool own = InRange(id, IDC_SEAT_RANGE) || InRange(id, IDC_SEAT_COUNT) || id == IDC_RESULT_BROWSER;
  for (UINT first : kStreetFieldIds) own = own || InRange(id, first);
  for (UINT edit : kEditIds) own = own || id == edit;
  if (own) return brush;
  // Windows does not free a brush returned here; it stays the application's and has to live as
  // long as the dialog paints.
  return static_cast<HBRUSH>(app->m_dialogBrush.GetSafeHandle());
}

BOOL COmahaVantornDlg::OnHelpInfo(HELPINFO* /*info*/) {
  // 0x20000 is MFC's base for the help ids of dialog resources.
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0x20000 + IDD_MAIN_DIALOG, HELP_CONTEXT);
  return FALSE;
}

// OnEvaluate passes the choice to the engine for the rest of this session. It is also stored, but
// OnInitDialog starts again from 0.
void COmahaVantornDlg::OnEvaluateToStreet() {
  m_evaluateToStreet = IsChecked(IDC_EVALUATE_TO_STREET) ? 1 : 0;
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSectionGlobal, kKeyEvaluateToStreet, m_evaluateToStreet);
}

// UpdateControlStates disables the copy buttons while their texts are empty, so a click normally
// finds something to copy.
void COmahaVantornDlg::OnCopyText() { CopyTextToClipboard(m_resultText); }

void COmahaVantornDlg::OnCopyBBCode() { CopyTextToClipboard(m_resultBBCode); }
