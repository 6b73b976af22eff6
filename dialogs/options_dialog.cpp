/*
 * Turns the state of the dialog's controls into the text of one range item. The handlers repair
 * the ranks or numbers a change has put out of order, then call BuildRangeText, which reads the
 * controls afresh, composes m_rangeText, has it counted and updates the labels and buttons. No
 * copy of the chosen ranks, suits or filters is kept between rebuilds. Text written to an edit
 * comes back as a notification, so guard flags and a test for the labels' windows stop unwanted
 * re-entry.
 */
#include "dialogs/options_dialog.h"

#include <cwchar>
#include <string>

#include "app/app_utils.h"
#include "controls/app_services.h"
#include "app/omaha_app.h"
#include "card_images.h"
#include "core/range_item.h"
#include "dialogs/range_dialog_support.h"
#include "range_dialogs.h"
#include "string_table.h"

namespace {

constexpr int kRankItems = 13, kSuitItems = 5;
constexpr DWORD_PTR kFirstSuitPicture = 13;  // 13 no suit, 14..17 d, h, s, c
constexpr UINT kLowerBoxes[4] = {IDC_OPTIONS_CARD1_LOW, IDC_OPTIONS_CARD2_LOW, IDC_OPTIONS_CARD3_LOW, IDC_OPTIONS_CARD4_LOW};
constexpr UINT kUpperBoxes[4] = {IDC_OPTIONS_CARD1_HIGH, IDC_OPTIONS_CARD2_HIGH, IDC_OPTIONS_CARD3_HIGH,
                                 IDC_OPTIONS_CARD4_HIGH};
constexpr UINT kSuitBoxes[4] = {IDC_OPTIONS_CARD1_SUIT, IDC_OPTIONS_CARD2_SUIT, IDC_OPTIONS_CARD3_SUIT,
                                IDC_OPTIONS_CARD4_SUIT};
// m_spins follows this order and OnInitDialog sets the ranges by index: 0 to 2 are the gaps, then
// come from and to pairs at 3 and 4, 5 and 6, 7 and 8. Moving an entry gives a spin another one's
// range.
constexpr UINT kSpinIds[9] = {IDC_OPTIONS_GAP1_SPIN,        IDC_OPTIONS_GAP2_SPIN,      IDC_OPTIONS_GAP3_SPIN,
                              IDC_OPTIONS_SHAPES_FROM_SPIN, IDC_OPTIONS_SHAPES_TO_SPIN, IDC_OPTIONS_FLUSH_FROM_SPIN,
                              IDC_OPTIONS_FLUSH_TO_SPIN,    IDC_OPTIONS_POINTS_FROM_SPIN, IDC_OPTIONS_POINTS_TO_SPIN};

// The filters in the order the item text lists them, whatever order they were ticked in.
constexpr struct {
  UINT id;
  const wchar_t* text;
} kFilters[] = {{IDC_OPTIONS_NP, L"/np"},     {IDC_OPTIONS_NT, L"/nt"},   {IDC_OPTIONS_NQ, L"/nq"},
                {IDC_OPTIONS_OP, L"/op"},     {IDC_OPTIONS_ALOP, L"/alop"}, {IDC_OPTIONS_TP, L"/tp"},
                {IDC_OPTIONS_TR, L"/tr"},     {IDC_OPTIONS_ALTR, L"/altr"}, {IDC_OPTIONS_QU, L"/qu"},
                {IDC_OPTIONS_RB, L"/rb"},     {IDC_OPTIONS_SS, L"/ss"},   {IDC_OPTIONS_ALSS, L"/alss"},
                {IDC_OPTIONS_OS, L"/os"},     {IDC_OPTIONS_DS, L"/ds"},   {IDC_OPTIONS_TS, L"/ts"},
                {IDC_OPTIONS_ALTS, L"/alts"}, {IDC_OPTIONS_MT, L"/mt"},   {IDC_OPTIONS_SA, L"/sa"},
                {IDC_OPTIONS_SNA, L"/sna"}};

// Gives the card number 0 to 3, or -1 for an id outside the table; the rank handlers then repair
// nothing but still rebuild.
int BoxIndex(UINT id, const UINT (&ids)[4]) {
  for (int k = 0; k < 4; ++k)
    if (ids[k] == id) return k;
  return -1;
}

int ClampInt(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

// Entries that span two different ids depend on the resource numbering: the filters, the rundown
// buttons, the gap controls and the three restriction boxes must keep consecutive ids. The boxes
// of a card are numbered side by side, so the lower boxes of the four cards are not neighbours and
// are mapped one at a time.
BEGIN_MESSAGE_MAP(COptionsDialog, CDialog)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD1_LOW, IDC_OPTIONS_CARD1_LOW, &COptionsDialog::OnRankFromChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD2_LOW, IDC_OPTIONS_CARD2_LOW, &COptionsDialog::OnRankFromChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD3_LOW, IDC_OPTIONS_CARD3_LOW, &COptionsDialog::OnRankFromChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD4_LOW, IDC_OPTIONS_CARD4_LOW, &COptionsDialog::OnRankFromChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD1_HIGH, IDC_OPTIONS_CARD1_HIGH, &COptionsDialog::OnRankToChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD2_HIGH, IDC_OPTIONS_CARD2_HIGH, &COptionsDialog::OnRankToChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD3_HIGH, IDC_OPTIONS_CARD3_HIGH, &COptionsDialog::OnRankToChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD4_HIGH, IDC_OPTIONS_CARD4_HIGH, &COptionsDialog::OnRankToChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD1_SUIT, IDC_OPTIONS_CARD1_SUIT, &COptionsDialog::OnOptionChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD2_SUIT, IDC_OPTIONS_CARD2_SUIT, &COptionsDialog::OnOptionChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD3_SUIT, IDC_OPTIONS_CARD3_SUIT, &COptionsDialog::OnOptionChanged)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_OPTIONS_CARD4_SUIT, IDC_OPTIONS_CARD4_SUIT, &COptionsDialog::OnOptionChanged)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTIONS_NP, IDC_OPTIONS_SNA, &COptionsDialog::OnOptionChanged)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTIONS_NO_RUNDOWN, IDC_OPTIONS_RUNDOWN4, &COptionsDialog::OnOptionChanged)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_OPTIONS_GAP1_SPIN, IDC_OPTIONS_GAP3_SPIN, &COptionsDialog::OnGapSpin)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_GAP1, IDC_OPTIONS_GAP3, &COptionsDialog::OnGapChanged)
  ON_CONTROL_RANGE(EN_UPDATE, IDC_OPTIONS_GAP1, IDC_OPTIONS_GAP3, &COptionsDialog::OnGapUpdate)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_SHAPES_FROM, IDC_OPTIONS_SHAPES_FROM, &COptionsDialog::OnRangeFromChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_FLUSH_FROM, IDC_OPTIONS_FLUSH_FROM, &COptionsDialog::OnRangeFromChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_POINTS_FROM, IDC_OPTIONS_POINTS_FROM, &COptionsDialog::OnRangeFromChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_SHAPES_TO, IDC_OPTIONS_SHAPES_TO, &COptionsDialog::OnRangeToChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_FLUSH_TO, IDC_OPTIONS_FLUSH_TO, &COptionsDialog::OnRangeToChanged)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_OPTIONS_POINTS_TO, IDC_OPTIONS_POINTS_TO, &COptionsDialog::OnRangeToChanged)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_OPTIONS_SHAPES, IDC_OPTIONS_POINTS, &COptionsDialog::OnRestrictionToggled)
  ON_BN_CLICKED(IDC_OPTIONS_CALL, &COptionsDialog::OnCallPreset)
  ON_BN_CLICKED(IDC_OPTIONS_RAISE, &COptionsDialog::OnRaisePreset)
  ON_BN_CLICKED(IDC_RANGE_EXPLORER, &COptionsDialog::OnExplorer)
  ON_WM_CTLCOLOR()
  ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

COptionsDialog::COptionsDialog(CWnd* pParent) : CDialog(IDD_RANGE_OPTIONS, pParent) {
  // FillCardBoxes gives the card boxes pointers to these two bitmaps, so they have to stay loaded
  // while the boxes can draw.
  m_comboImages.LoadBitmap(IDB_COMBO_PICTURES);
  m_comboMask.LoadBitmap(IDB_COMBO_MASK);
}

COptionsDialog::~COptionsDialog() = default;

void COptionsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int k = 0; k < 4; ++k) {
    // Card k owns the boxes 3k, 3k + 1 and 3k + 2, so the third card (k = 2) has 6, 7 and 8. The
    // rest of the code finds a box by this sum.
    DDX_Control(pDX, kLowerBoxes[k], m_cardBoxes[3 * k]);
    DDX_Control(pDX, kUpperBoxes[k], m_cardBoxes[3 * k + 1]);
    DDX_Control(pDX, kSuitBoxes[k], m_cardBoxes[3 * k + 2]);
  }
  DDX_Control(pDX, IDC_RANGE_EXPLORER, m_explorerButton);
  for (int i = 0; i < 9; ++i) DDX_Control(pDX, kSpinIds[i], m_spins[i]);
}

BOOL COptionsDialog::OnInitDialog() {
  CWaitCursor wait;
  CDialog::OnInitDialog();
  FillCardBoxes();

  for (int i = 0; i < 3; ++i) m_spins[i].SetRange32(0, 9);
  for (UINT gap : {IDC_OPTIONS_GAP1, IDC_OPTIONS_GAP2, IDC_OPTIONS_GAP3}) SetDlgItemText(gap, L"0");
  m_spins[3].SetRange32(0, 20);
  m_spins[4].SetRange32(0, 20);
  m_spins[5].SetRange32(0, 8);
  m_spins[6].SetRange32(0, 8);
  m_spins[7].SetRange32(0, 27);
  m_spins[8].SetRange32(0, 27);
  // The from edits (buddies of spins 1029, 1032, 1036) show their spins' lowest value, which
  // the spins write into them themselves.
  for (int from : {3, 5, 7}) m_spins[from].SetPos32(0);
  // The to edits start at their maxima, the same numbers BuildRangeText passes on, so ticking the
  // shapes box at first gives "/s0+".
  SetDlgItemText(IDC_OPTIONS_SHAPES_TO, L"20");
  SetDlgItemText(IDC_OPTIONS_FLUSH_TO, L"8");
  SetDlgItemText(IDC_OPTIONS_POINTS_TO, L"27");
  CheckRadioButton(IDC_OPTIONS_NO_RUNDOWN, IDC_OPTIONS_RUNDOWN4, IDC_OPTIONS_NO_RUNDOWN);

  // Subclassed only after the edits have their first texts: those writes send change
  // notifications, and BuildRangeText returns early while the labels have no window. Done sooner,
  // the range would be counted several times on a half-filled dialog.
  m_summaryLabel.SubclassDlgItem(IDC_RANGE_SUMMARY, this);
  m_descriptionLabel.SubclassDlgItem(IDC_RANGE_DESCRIPTION, this);
  SetUpExplorerButton(m_explorerButton, IDS_TIP_HANDRANGE_EXPLORER);

  PlaceDialogAtAnchor(this, m_anchorX, m_anchorY, m_placeAbove != 0);
  CString caption;
  GetWindowText(caption);
  SetWindowText(caption + L" (" + GetSeatPositionName(m_seat) + L")");
  BuildRangeText();
  return TRUE;
}

void COptionsDialog::FillCardBoxes() {
  for (int k = 0; k < 4; ++k) {
    for (int b = 0; b < 3; ++b) {
      COwnerdrawedDropDownBox& box = m_cardBoxes[3 * k + b];
      box.m_images = &m_comboImages;
      box.m_imageMask = &m_comboMask;
      if (!box.GetSafeHwnd()) continue;
      // The selection field as tall as the list's entries: at the dialog font's height it cuts
      // the bottom of every picture.
      box.SetItemHeight(-1, kItemHeight);
      const bool suit = b == 2;
      const int count = suit ? kSuitItems : kRankItems;
      for (int i = 0; i < count; ++i) {
        // The text is a mere blank; the item data carries the picture number. Suit item 2 gets 13
        // + 2 = 15, the heart.
        const int index = box.AddString(L" ");
        box.SetItemData(index, suit ? kFirstSuitPicture + static_cast<DWORD_PTR>(i) : static_cast<DWORD_PTR>(i));
      }
      // Lower rank at the deuce, upper rank at the ace and no suit selected: a card starts as "*",
      // the whole item as "****".
      box.SetCurSel(b == 0 ? 0 : b == 1 ? kRankItems - 1 : -1);
    }
  }
}

// Indexes fall as ranks rise, so an interval that reaches the ace has hi = 0. Then 12 gives "*", 0
// gives "A" and 2 gives "Q+". Below the ace, lo = 9 and hi = 4 give "5-T". An index outside 0 to
// 12 shows as "?".
CString COptionsDialog::FormatRankPiece(int lo, int hi) {
  static constexpr wchar_t kLetters[] = L"AKQJT98765432";
  auto letter = [](int x) { return CString(x >= 0 && x < 13 ? kLetters[x] : L'?'); };
  if (hi == 0) {
    if (lo == 12) return L"*";
    if (lo == 0) return letter(lo);
    return letter(lo) + L"+";
  }
  if (lo == hi) return letter(lo);
  return letter(lo) + L"-" + letter(hi);
}

// Item 0, the "no suit" entry, and -1, no selection, both add nothing.
CString COptionsDialog::FormatSuitPiece(int item) {
  static constexpr wchar_t kSuits[] = L"dhsc";
  return item >= 1 && item <= 4 ? CString(kSuits[item - 1]) : CString();
}

// Reading stops at the first character that is no digit, so "12x" gives 12 and "x" gives 0.
int COptionsDialog::EditNumber(UINT id) const {
  CString text;
  GetDlgItemText(id, text);
  if (text.IsEmpty()) return -1;
  return static_cast<int>(wcstol(text.GetString(), nullptr, 10));
}

void COptionsDialog::EnableControls() {
  auto enable = [this](std::initializer_list<UINT> ids, bool on) {
    for (UINT id : ids)
      if (CWnd* wnd = GetDlgItem(id)) wnd->EnableWindow(on ? TRUE : FALSE);
  };
  const bool two = Checked(IDC_OPTIONS_RUNDOWN2), three = Checked(IDC_OPTIONS_RUNDOWN3),
             four = Checked(IDC_OPTIONS_RUNDOWN4);
  // A rundown of n cards has n - 1 gaps, so four cards enable all three edits. Disabled edits keep
  // their text, which is why BuildRangeText asks the radio buttons again before it reads them.
  enable({IDC_OPTIONS_GAP1, IDC_OPTIONS_GAP1_SPIN}, two || three || four);
  enable({IDC_OPTIONS_GAP2, IDC_OPTIONS_GAP2_SPIN}, three || four);
  enable({IDC_OPTIONS_GAP3, IDC_OPTIONS_GAP3_SPIN}, four);
  enable({IDC_OPTIONS_SHAPES_FROM, IDC_OPTIONS_SHAPES_FROM_SPIN, IDC_OPTIONS_SHAPES_TO, IDC_OPTIONS_SHAPES_TO_SPIN},
         Checked(IDC_OPTIONS_SHAPES));
  enable({IDC_OPTIONS_FLUSH_FROM, IDC_OPTIONS_FLUSH_FROM_SPIN, IDC_OPTIONS_FLUSH_TO, IDC_OPTIONS_FLUSH_TO_SPIN},
         Checked(IDC_OPTIONS_FLUSH_SHAPES));
  enable({IDC_OPTIONS_POINTS_FROM, IDC_OPTIONS_POINTS_FROM_SPIN, IDC_OPTIONS_POINTS_TO, IDC_OPTIONS_POINTS_TO_SPIN,
          IDC_OPTIONS_CALL, IDC_OPTIONS_RAISE},
         Checked(IDC_OPTIONS_POINTS));
}

// With the name "s" and the maximum 20, 5 and 20 give "/s5+", 5 and 12 give "/s5-12", 5 and 5 give
// "/s5". A from number above the to number adds nothing.
void COptionsDialog::AppendNumberRange(UINT box, UINT fromEdit, UINT toEdit, int maximum, const wchar_t* name) {
  if (!Checked(box)) return;
  const int a = EditNumber(fromEdit), b = EditNumber(toEdit);
  CString piece;
  if (a < b && b == maximum)
    piece.Format(L"/%s%d+", name, a);
  else if (a < b)
    piece.Format(L"/%s%d-%d", name, a, b);
  else if (a == b)
    piece.Format(L"/%s%d", name, a);
  m_rangeText += piece;
}

void COptionsDialog::BuildRangeText() {
  // Notifications also arrive while OnInitDialog is still filling the controls; its own call at
  // the end makes up for the ones dropped here.
  if (!m_summaryLabel.GetSafeHwnd() || !m_descriptionLabel.GetSafeHwnd()) return;
  EnableControls();
  m_rangeText.Empty();
  m_classCount = 0;
  m_handCount = 0;
  for (int k = 0; k < 4; ++k) {
    // The boxes count up from the deuce, FormatRankPiece down from the ace: selection 0 becomes
    // 12, selection 12 becomes 0.
    const int lo = 12 - m_cardBoxes[3 * k].GetCurSel();
    const int hi = 12 - m_cardBoxes[3 * k + 1].GetCurSel();
    m_rangeText += FormatRankPiece(lo, hi);
    m_rangeText += FormatSuitPiece(m_cardBoxes[3 * k + 2].GetCurSel());
  }

  const bool two = Checked(IDC_OPTIONS_RUNDOWN2), three = Checked(IDC_OPTIONS_RUNDOWN3),
             four = Checked(IDC_OPTIONS_RUNDOWN4);
  CString gap1, gap2, gap3;
  if (two || three || four) GetDlgItemText(IDC_OPTIONS_GAP1, gap1);
  if (three || four) GetDlgItemText(IDC_OPTIONS_GAP2, gap2);
  if (four) GetDlgItemText(IDC_OPTIONS_GAP3, gap3);
  // OnGapUpdate keeps a gap to one digit, so the digits can stand side by side: three cards with
  // gaps 1 and 0 give "/r10".
  if (!gap1.IsEmpty()) m_rangeText += L"/r" + gap1 + gap2 + gap3;

  for (const auto& filter : kFilters)
    if (Checked(filter.id)) m_rangeText += filter.text;
  AppendNumberRange(IDC_OPTIONS_SHAPES, IDC_OPTIONS_SHAPES_FROM, IDC_OPTIONS_SHAPES_TO, 20, L"s");
  AppendNumberRange(IDC_OPTIONS_FLUSH_SHAPES, IDC_OPTIONS_FLUSH_FROM, IDC_OPTIONS_FLUSH_TO, 8, L"sf");
  AppendNumberRange(IDC_OPTIONS_POINTS, IDC_OPTIONS_POINTS_FROM, IDC_OPTIONS_POINTS_TO, 27, L"h");

  SelectAndCount(m_rangeText, &m_classCount, &m_handCount);
  m_summaryLabel.SetWindowText(FormatRangeSummary(m_classCount, m_handCount));
  m_summaryLabel.Invalidate();
  const COmahaVantornApp* app = GetOmahaApp();
  const COmahaHand item(std::wstring_view(m_rangeText.GetString(), m_rangeText.GetLength()),
                        app ? app->m_handBase.m_rangeSettings.randomWord : std::wstring(kDefaultRandomWord));
  m_descriptionLabel.SetWindowText(item.FormatDescription().c_str());
  m_descriptionLabel.Invalidate();
  // An item that matches no hand can be neither explored nor accepted, so an opener that gets IDOK
  // has a range with at least one hand.
  m_explorerButton.EnableWindow(m_handCount > 0);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_handCount > 0);
}

// The box just changed wins: a lower rank moved above the upper one takes the upper along.
// SetCurSel sends no CBN_SELCHANGE, so the other handler does not run.
void COptionsDialog::OnRankFromChanged(UINT id) {
  if (const int k = BoxIndex(id, kLowerBoxes); k >= 0) {
    COwnerdrawedDropDownBox& lower = m_cardBoxes[3 * k];
    COwnerdrawedDropDownBox& upper = m_cardBoxes[3 * k + 1];
    if (upper.GetCurSel() < lower.GetCurSel()) upper.SetCurSel(lower.GetCurSel());
  }
  BuildRangeText();
}

// The mirror case: an upper rank moved below the lower one pulls the lower down, which keeps lo >=
// hi for FormatRankPiece.
void COptionsDialog::OnRankToChanged(UINT id) {
  if (const int k = BoxIndex(id, kUpperBoxes); k >= 0) {
    COwnerdrawedDropDownBox& lower = m_cardBoxes[3 * k];
    COwnerdrawedDropDownBox& upper = m_cardBoxes[3 * k + 1];
    if (lower.GetCurSel() > upper.GetCurSel()) lower.SetCurSel(upper.GetCurSel());
  }
  BuildRangeText();
}

void COptionsDialog::OnOptionChanged(UINT /*id*/) { BuildRangeText(); }

void COptionsDialog::OnGapSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  const UINT edit = id == IDC_OPTIONS_GAP1_SPIN ? IDC_OPTIONS_GAP1 : id == IDC_OPTIONS_GAP2_SPIN ? IDC_OPTIONS_GAP2
                                                                                                 : IDC_OPTIONS_GAP3;
  CString text;
  GetDlgItemText(edit, text);  // a gap that is no number reads as 0
  // Only the direction of iDelta counts, so an accelerated spin still moves by one.
  const long long step = change && change->iDelta > 0 ? 1 : -1;
  // Added in 64 bits, as a huge typed number reads as the largest long and one more would overflow
  // it. The clamp then holds 9 at 9 going up and 0 at 0 going down.
  const long long moved = static_cast<long long>(wcstol(text.GetString(), nullptr, 10)) + step;
  const int gap = moved < 0 ? 0 : moved > 9 ? 9 : static_cast<int>(moved);
  text.Format(L"%d", gap);
  SetDlgItemText(edit, text);
  BuildRangeText();
}

void COptionsDialog::OnGapChanged(UINT id) {
  if (id == IDC_OPTIONS_GAP1 || id == IDC_OPTIONS_GAP2 || id == IDC_OPTIONS_GAP3) BuildRangeText();
}

// EN_UPDATE comes before the edit redraws, so a wrong entry is replaced before it is seen: "12"
// becomes "9", an empty edit "0". The EN_CHANGE that follows does the rebuild.
void COptionsDialog::OnGapUpdate(UINT id) {
  if (m_gapGuard || (id != IDC_OPTIONS_GAP1 && id != IDC_OPTIONS_GAP2 && id != IDC_OPTIONS_GAP3)) return;
  CString text;
  GetDlgItemText(id, text);
  CString forced;
  forced.Format(L"%d", ClampInt(static_cast<int>(wcstol(text.GetString(), nullptr, 10)), 0, 9));
  // Writing the text sends EN_UPDATE for the same edit again; without the guard this handler would
  // call itself without end.
  m_gapGuard = 1;
  SetDlgItemText(id, forced);
  // Setting the text puts the caret at the start, so it is moved behind the digit for further
  // typing.
  if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetSel(forced.GetLength(), forced.GetLength());
  m_gapGuard = 0;
}

bool COptionsDialog::RestrictionOf(UINT edit, UINT* box, UINT* from, UINT* to, int* maximum) {
  static constexpr struct {
    UINT box, from, to;
    int maximum;
  } kPairs[] = {{IDC_OPTIONS_SHAPES, IDC_OPTIONS_SHAPES_FROM, IDC_OPTIONS_SHAPES_TO, 20},
                {IDC_OPTIONS_FLUSH_SHAPES, IDC_OPTIONS_FLUSH_FROM, IDC_OPTIONS_FLUSH_TO, 8},
                {IDC_OPTIONS_POINTS, IDC_OPTIONS_POINTS_FROM, IDC_OPTIONS_POINTS_TO, 27}};
  for (const auto& p : kPairs) {
    if (edit != p.from && edit != p.to) continue;
    *box = p.box;
    *from = p.from;
    *to = p.to;
    *maximum = p.maximum;
    return true;
  }
  return false;
}

// Any of the six number edits: the from and the to edits of each pair.
void COptionsDialog::OnRangeFromChanged(UINT id) { OnRestrictionEdited(id, true); }

void COptionsDialog::OnRangeToChanged(UINT id) { OnRestrictionEdited(id, false); }

// Keeps from <= to by moving the edit that was not touched. With 3 to 8 shown, a from of 12 sets
// the to edit to 12. That write sends EN_CHANGE and enters here again for the other edit; the
// numbers agree by then, so the nesting ends. An unticked box leaves its numbers alone, since they
// are not part of the item.
void COptionsDialog::OnRestrictionEdited(UINT id, bool fromEdited) {
  UINT box = 0, from = 0, to = 0;
  int maximum = 0;
  if (!RestrictionOf(id, &box, &from, &to, &maximum)) return;
  if (!Checked(box) || !GetDlgItem(from) || !GetDlgItem(to)) return;
  // A preset writes two edits in turn; skipping both notifications leaves one rebuild, on the
  // finished pair.
  if (box == IDC_OPTIONS_POINTS && m_presetGuard) return;
  CString text;
  if (fromEdited) {
    // Clamped first, so the other edit is never given a number beyond the maximum: with shapes, 25
    // pushes the to edit to 20 at most.
    const int f = ClampInt(EditNumber(from), 0, maximum);
    if (EditNumber(to) < f) {
      text.Format(L"%d", f);
      SetDlgItemText(to, text);
    }
  } else {
    const int t = ClampInt(EditNumber(to), 0, maximum);
    if (EditNumber(from) > t) {
      text.Format(L"%d", t);
      SetDlgItemText(from, text);
    }
  }
  BuildRangeText();
}

// The rebuild also enables or disables the edits, spins and preset buttons of the restriction,
// through EnableControls.
void COptionsDialog::OnRestrictionToggled(UINT /*id*/) {
  BuildRangeText();
  UpdateData(TRUE);
}

// Gives "/h15-19". The button is enabled only while the points box is ticked, so the numbers take
// effect at once.
void COptionsDialog::OnCallPreset() {
  m_presetGuard = 1;
  SetDlgItemText(IDC_OPTIONS_POINTS_FROM, L"15");
  SetDlgItemText(IDC_OPTIONS_POINTS_TO, L"19");
  m_presetGuard = 0;
  BuildRangeText();
}

// Starts one above the call preset and ends at the maximum, so the piece is written in its open
// form, "/h20+".
void COptionsDialog::OnRaisePreset() {
  m_presetGuard = 1;
  SetDlgItemText(IDC_OPTIONS_POINTS_FROM, L"20");
  SetDlgItemText(IDC_OPTIONS_POINTS_TO, L"27");
  m_presetGuard = 0;
  BuildRangeText();
}

// The explorer gets the text shown in the description label, converted back to a range, and not
// m_rangeText.
void COptionsDialog::OnExplorer() {
  CString text;
  m_descriptionLabel.GetWindowText(text);
  OpenHandrangeExplorer(this, LabelTextAsRange(text));
}

// The gap edits keep the brush of the base class; other controls go through the themed one.
HBRUSH COptionsDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if (id == IDC_OPTIONS_GAP1 || id == IDC_OPTIONS_GAP2 || id == IDC_OPTIONS_GAP3) return brush;
  return ThemedDialogCtlBrush(pDC, brush);
}

// Owner-drawn boxes ask for their entry height while the dialog is being created, before DDX has
// attached the box objects, so the dialog has to answer. FillCardBoxes sets the selection field to
// the same height later.
void COptionsDialog::OnMeasureItem(int /*nIDCtl*/, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  lpMeasureItemStruct->itemHeight = kItemHeight;
}
