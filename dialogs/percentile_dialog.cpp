/*
 * Lets the user choose a band of starting hands between two percentages under one of several
 * rankings. The edits, spin buttons and slider have separate handlers, but each brings the two
 * bounds into line and then calls UpdateRangeText, which reads the edit texts back, builds the
 * item text, selects it and counts it. EnableTake sets the OK button from those counts, so it has
 * to come after UpdateRangeText. The slider mirrors the edits as numbers. Writing an edit by code
 * also sends its change notification, so the spin and slider handlers raise s_updatingEdits around
 * their writes.
 */
#include "dialogs/percentile_dialog.h"

#include <cwchar>

#include "app/app_utils.h"
#include "controls/app_services.h"
#include "dialogs/range_dialog_support.h"
#include "range_dialogs.h"
#include "string_table.h"

namespace {

// The ranking names are loaded from this many consecutive string ids, starting at
// IDS_RANKING_VS_RANDOM_FIRST.
constexpr int kRankings = 10;

// Both tests are negated so that NaN, for which every such comparison is false, ends as 0 instead
// of passing through. -3 gives 0 and 100.5 gives 100.
double Clamp100(double value) {
  if (!(value > 0.0)) return 0.0;  // a text that is no number reads as 0 too
  if (!(value < 100.0)) return 100.0;
  return value;
}

}  // namespace

// Static, so one flag serves every instance: a handler that raises it must lower it before it
// returns, or the edits stop reacting.
int CPercentileDialog::s_updatingEdits = 0;

BEGIN_MESSAGE_MAP(CPercentileDialog, CDialog)
  ON_EN_CHANGE(IDC_PERCENTILE_FROM, &CPercentileDialog::OnChangeFrom)
  ON_EN_CHANGE(IDC_PERCENTILE_TO, &CPercentileDialog::OnChangeTo)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PERCENTILE_FROM_SPIN, &CPercentileDialog::OnDeltaPosFrom)
  ON_NOTIFY(UDN_DELTAPOS, IDC_PERCENTILE_TO_SPIN, &CPercentileDialog::OnDeltaPosTo)
  ON_REGISTERED_MESSAGE(g_rangeChangedMsg, &CPercentileDialog::OnRangeChanged)
  ON_CBN_SELCHANGE(IDC_PERCENTILE_ORDER, &CPercentileDialog::OnOrderChanged)
  ON_BN_CLICKED(IDC_RANGE_EXPLORER, &CPercentileDialog::OnExplore)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPercentileDialog::CPercentileDialog(CWnd* pParent) : CDialog(IDD_PERCENTILE, pParent) {}

// The slider's window is normally gone with the dialog by now, and then just the object is
// deleted. m_slider is still null if the dialog was never opened or has no placeholder.
CPercentileDialog::~CPercentileDialog() {
  if (m_slider && ::IsWindow(m_slider->GetSafeHwnd())) m_slider->DestroyWindow();
  delete m_slider;
}

void CPercentileDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RANGE_SUMMARY, m_summaryLabel);
  DDX_Control(pDX, IDC_RANGE_DESCRIPTION, m_descriptionLabel);
  DDX_Control(pDX, IDC_RANGE_EXPLORER, m_explorerButton);
  DDX_Control(pDX, IDC_PERCENTILE_ORDER, m_orderBox);
  DDX_Control(pDX, IDC_PERCENTILE_FROM_SPIN, m_fromSpin);
  DDX_Control(pDX, IDC_PERCENTILE_TO_SPIN, m_toSpin);
}

BOOL CPercentileDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_summaryLabel.m_boxed = 1;
  m_descriptionLabel.m_boxed = 1;
  m_descriptionLabel.m_centerVertically = 0;
  SetUpExplorerButton(m_explorerButton, IDS_TIP_HANDRANGE_EXPLORER);

  m_fromSpin.SetRange32(0, 100);
  m_toSpin.SetRange32(0, 100);
  for (int k = 0; k < kRankings; ++k) {
    CString entry;
    entry.LoadString(IDS_RANKING_VS_RANDOM_FIRST + k);
    m_orderBox.AddString(entry);
  }
  // Selecting by code sends no CBN_SELCHANGE; the UpdateRangeText call below picks the choice up.
  m_orderBox.SetCurSel(0);

  if (CWnd* place = GetDlgItem(IDC_PERCENTILE_SLIDER_PLACE)) {
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_slider = new CRangeSlider;
    if (m_slider->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, this, IDC_PERCENTILE_SLIDER)) {
      // An inverted slider holds its values negated, so its scale runs from -100 to 0 instead of 0
      // to 100. Both thumbs start at 0 either way.
      m_slider->m_min = m_slider->m_inverted ? -100.0 : 0.0;
      m_slider->m_max = m_slider->m_inverted ? -0.0 : 100.0;
      m_slider->m_left = m_slider->m_inverted ? -0.0 : 0.0;
      m_slider->m_right = m_slider->m_inverted ? -0.0 : 0.0;
      m_slider->NormalizeRange();
      m_slider->Invalidate();
    }
  }

  SetDlgItemText(IDC_PERCENTILE_FROM, L"0.0");
  SetDlgItemText(IDC_PERCENTILE_TO, L"0.0");
  UpdateRangeText();

  PlaceDialogAtAnchor(this, m_anchorX, m_anchorY, m_placeAbove != 0, GetParent());
  CString caption;
  GetWindowText(caption);
  SetWindowText(caption + L" (" + GetSeatPositionName(m_seat) + L")");
  EnableTake();
  return TRUE;
}

// The bounds go in as they stand in the edits, and an upper bound that is not above 0 gives an
// empty text. "5.0", "20.0" and selection 3 give "5.0-20.0%:4"; a lower bound of 0 is left out,
// giving "20.0%:4". Selections 0 to 8 become the suffixes 1 to 9, while the tenth entry and -1 add
// none.
CString CPercentileDialog::BuildItemText(const CString& fromText, const CString& toText, int orderSelection) {
  CString text;
  if (!(_wtof(toText) > 0.0)) return text;
  if (_wtof(fromText) != 0.0)
    text.Format(L"%s-%s%%", fromText.GetString(), toText.GetString());
  else
    text.Format(L"%s%%", toText.GetString());
  if (orderSelection >= 0 && orderSelection <= 8) {
    CString order;
    order.Format(L":%d", orderSelection + 1);
    text += order;
  }
  return text;
}

// m_rangeText is renewed on each change, so it is already current when OK closes the dialog and no
// OnOK is needed here.
void CPercentileDialog::UpdateRangeText() {
  CString fromText, toText;
  GetDlgItemText(IDC_PERCENTILE_FROM, fromText);
  GetDlgItemText(IDC_PERCENTILE_TO, toText);
  const CString text = BuildItemText(fromText, toText, m_orderBox.GetSafeHwnd() ? m_orderBox.GetCurSel() : -1);
  m_descriptionLabel.SetWindowText(text);
  m_descriptionLabel.Invalidate();
  m_descriptionLabel.UpdateWindow();
  m_rangeText = text;
  SelectAndCount(text, &m_classCount, &m_handCount);
  m_summaryLabel.SetWindowText(FormatRangeSummary(m_classCount, m_handCount));
  m_explorerButton.EnableWindow(m_handCount > 0);
}

void CPercentileDialog::EnableTake() {
  if (CWnd* take = GetDlgItem(IDOK)) take->EnableWindow(m_classCount > 0 || m_handCount > 0);
}

double CPercentileDialog::EditValue(UINT id) const {
  CString text;
  GetDlgItemText(id, text);
  return _wtof(text);
}

// Rounds to one decimal. The edit's EN_CHANGE arrives before SetDlgItemText returns, so a caller
// that wants no reaction must have raised s_updatingEdits first.
void CPercentileDialog::SetEditValue(UINT id, double value) {
  CString text;
  text.Format(L"%0.1lf", value);
  SetDlgItemText(id, text);
}

// For an inverted slider the bounds are negated and change places, which keeps left below right:
// 10 and 25 become -25 and -10.
void CPercentileDialog::SetThumbs(double from, double to) {
  if (!m_slider || !m_slider->GetSafeHwnd()) return;
  if (m_slider->m_inverted) {
    m_slider->m_left = -to;
    m_slider->m_right = -from;
  } else {
    m_slider->m_left = from;
    m_slider->m_right = to;
  }
  m_slider->NormalizeRange();
  m_slider->Invalidate();
}

// The edit the user typed in wins and the other one follows. With 30 and 20, a change in the lower
// edit raises the upper to 30, and a change in the upper edit lowers the lower to 20.
void CPercentileDialog::OnEditChanged(bool fromChanged) {
  if (s_updatingEdits) return;
  double from = Clamp100(EditValue(IDC_PERCENTILE_FROM));
  double to = Clamp100(EditValue(IDC_PERCENTILE_TO));
  if (from > to) {
    if (fromChanged) {
      to = from;
      // s_updatingEdits is down here, so this write runs OnEditChanged again inside this call,
      // with the other edit as the changed one. That ends once the two bounds agree.
      SetEditValue(IDC_PERCENTILE_TO, to);
    } else {
      from = to;
      SetEditValue(IDC_PERCENTILE_FROM, from);
    }
  }
  SetThumbs(from, to);
  UpdateRangeText();
  EnableTake();
}

void CPercentileDialog::OnChangeFrom() { OnEditChanged(true); }
void CPercentileDialog::OnChangeTo() { OnEditChanged(false); }

// Moves one bound by 0.1 and pushes the other along if they would cross: at 10.0 and 10.0, a step
// up on the lower bound makes both 10.1. The range is selected once, after both edits are written.
void CPercentileDialog::OnSpin(NMHDR* pNMHDR, LRESULT* pResult, UINT edit, UINT other, bool isFrom) {
  *pResult = 0;
  const auto* change = reinterpret_cast<NMUPDOWN*>(pNMHDR);
  // Just the sign of iDelta counts, not its size.
  double value = EditValue(edit) + (change && change->iDelta < 1 ? -0.1 : 0.1);
  value = Clamp100(value);
  s_updatingEdits = 1;
  SetEditValue(edit, value);
  // The other bound as it stands: a typed value outside 0..100 is on the wrong side too.
  double otherValue = EditValue(other);
  if (isFrom ? value > otherValue : value < otherValue) {
    otherValue = value;
    SetEditValue(other, value);
  }
  // The comparison above needed the typed value, but the thumb needs one on the scale.
  otherValue = Clamp100(otherValue);
  SetThumbs(isFrom ? value : otherValue, isFrom ? otherValue : value);
  s_updatingEdits = 0;
  UpdateRangeText();
  EnableTake();
}

void CPercentileDialog::OnDeltaPosFrom(NMHDR* pNMHDR, LRESULT* pResult) {
  OnSpin(pNMHDR, pResult, IDC_PERCENTILE_FROM, IDC_PERCENTILE_TO, true);
}

void CPercentileDialog::OnDeltaPosTo(NMHDR* pNMHDR, LRESULT* pResult) {
  OnSpin(pNMHDR, pResult, IDC_PERCENTILE_TO, IDC_PERCENTILE_FROM, false);
}

LRESULT CPercentileDialog::OnRangeChanged(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (!m_slider) return 0;
  const double lower = m_slider->m_inverted ? -m_slider->m_right : m_slider->m_left;
  const double upper = m_slider->m_inverted ? -m_slider->m_left : m_slider->m_right;
  // Without the flag, the first write would run OnEditChanged with one new and one old bound,
  // which could overwrite the other edit and move the thumbs the user is dragging.
  s_updatingEdits = 1;
  SetEditValue(IDC_PERCENTILE_FROM, lower);
  SetEditValue(IDC_PERCENTILE_TO, upper);
  // Repaints the numbers at once, before the selecting and counting below.
  for (UINT id : {IDC_PERCENTILE_FROM, IDC_PERCENTILE_TO})
    if (CWnd* edit = GetDlgItem(id)) edit->UpdateWindow();
  s_updatingEdits = 0;
  UpdateRangeText();
  EnableTake();
  return 0;
}

void CPercentileDialog::OnOrderChanged() {
  UpdateRangeText();
  EnableTake();
}

// This dialog's label shows the plain item text, so it can be passed on without LabelTextAsRange.
void CPercentileDialog::OnExplore() {
  CString text;
  m_descriptionLabel.GetWindowText(text);
  OpenHandrangeExplorer(this, text);
}

HBRUSH CPercentileDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const HBRUSH themed = ThemedDialogCtlBrush(pDC, brush);
  // The bounds and the ranking keep their own background.
  const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
  if (id == IDC_PERCENTILE_FROM || id == IDC_PERCENTILE_TO || id == IDC_PERCENTILE_ORDER) return brush;
  return themed;
}
