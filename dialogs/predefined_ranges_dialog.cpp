/*
 * Shows the main frame's tree control inside a modal dialog and turns the selected entry into a
 * range text. OnInitDialog borrows the tree and calls the selection handler itself for the entry
 * that is already selected; later changes arrive as kTreeSelectionChangedMsg. Each entry with a
 * range fills the description label, is selected and counted, and sets the explorer and OK
 * buttons. OnOK reads the range back from the label. ReturnTree runs from OnDestroy and again from
 * the destructor, where m_borrowed turns a second call into nothing.
 */
#include "dialogs/predefined_ranges_dialog.h"

#include "app/app_utils.h"
#include "app/main_frame.h"
#include "controls/app_services.h"
#include "dialogs/range_dialog_support.h"
#include "pictures.h"
#include "range_dialogs.h"
#include "string_table.h"

// The main frame, the tree's home, or null.
static CMainFrame* MainFrame() {
  // No main window, or one of another class, gives null as well, since dynamic_cast accepts a null
  // pointer.
  CWinApp* app = AfxGetApp();
  return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

// The frame's tree of predefined ranges, or null.
static CTreeCtrlEx* FramePredefinedTree() {
  // A tree object whose window is already destroyed counts as no tree.
  CMainFrame* frame = MainFrame();
  if (!frame || !frame->m_predefinedTree || !::IsWindow(frame->m_predefinedTree->GetSafeHwnd())) return nullptr;
  return frame->m_predefinedTree;
}

BEGIN_MESSAGE_MAP(CPredefinedHandrangesDialog, CDialog)
  ON_MESSAGE(kTreeSelectionChangedMsg, &CPredefinedHandrangesDialog::OnTreeSelectionChanged)
  ON_BN_CLICKED(IDC_RANGE_EXPLORER, &CPredefinedHandrangesDialog::OnExplorer)
  ON_WM_CTLCOLOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPredefinedHandrangesDialog::CPredefinedHandrangesDialog(CWnd* pParent) : CDialog(IDD_PREDEFINED_RANGES, pParent) {}

// Covers a dialog that goes without OnDestroy. m_treeImages is still alive in this body, so the
// tree can be parted from it in time.
CPredefinedHandrangesDialog::~CPredefinedHandrangesDialog() { ReturnTree(); }

void CPredefinedHandrangesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RANGE_EXPLORER, m_explorerButton);
}

BOOL CPredefinedHandrangesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_descriptionLabel.SubclassDlgItem(IDC_RANGE_DESCRIPTION, this);
  m_descriptionLabel.m_boxed = 1;
  m_descriptionLabel.m_centerVertically = 0;
  m_summaryLabel.SubclassDlgItem(IDC_RANGE_SUMMARY, this);
  m_summaryLabel.m_boxed = 1;
  SetUpExplorerButton(m_explorerButton, IDS_TIP_HANDRANGE_EXPLORER_PREDEFINED);
  // The list must exist before BorrowTree hands it to the tree.
  m_treeImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4);
  if (HBITMAP images = static_cast<HBITMAP>(
          ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_TREE_IMAGES), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
    CBitmap bitmap;
    bitmap.Attach(images);
    // Magenta marks the transparent pixels. The list copies the picture, so the bitmap may go at
    // the end of this block.
    m_treeImages.Add(&bitmap, RGB(255, 0, 255));
  }
  BorrowTree();
  // Borrowing changes no selection, so the handler is called directly to show the entry left
  // selected from the last use.
  OnTreeSelectionChanged(0, 0);
  // Without a tree (no file, no section) nothing is shown, and there is nothing to take: OK
  // would empty the seat.
  if (!m_tree || !m_tree->GetSelectedItem())
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  PlaceDialogAtAnchor(this, m_anchorX, m_anchorY, m_placeAbove != 0);
  CString caption;
  GetWindowText(caption);
  SetWindowText(caption + L" (" + GetSeatPositionName(m_seat) + L")");
  return TRUE;
}

// Parent and owner both change to the dialog, and ReturnTree changes both back. Without the
// placeholder the tree keeps its present size and position.
void CPredefinedHandrangesDialog::BorrowTree() {
  m_tree = FramePredefinedTree();
  if (!m_tree) return;
  m_tree->SetParent(this);
  m_tree->SetOwner(this);
  CRect rect;
  if (CWnd* place = GetDlgItem(IDC_PREDEFINED_TREE_PLACE)) {
    place->GetWindowRect(&rect);
    place->ShowWindow(SW_HIDE);
    // The rectangle is in screen coordinates, but the tree is now a child of this dialog and is
    // placed in its client coordinates.
    ScreenToClient(&rect);
    m_tree->MoveWindow(&rect, TRUE);
  }
  m_tree->ModifyStyle(0, TVS_NOHSCROLL);
  m_tree->SetImageList(&m_treeImages, TVSIL_NORMAL);
  m_tree->ShowWindow(SW_SHOW);
  // Set last, so ReturnTree acts only on a tree that was really taken over.
  m_borrowed = true;
}

void CPredefinedHandrangesDialog::ReturnTree() {
  if (!m_borrowed) return;
  m_borrowed = false;
  if (!m_tree || !::IsWindow(m_tree->GetSafeHwnd())) return;
  m_tree->ShowWindow(SW_HIDE);
  // The image list dies with this dialog: the tree must not draw with it afterwards.
  m_tree->SetImageList(nullptr, TVSIL_NORMAL);
  // Without the frame's window the tree stays here and goes with this window.
  CMainFrame* frame = MainFrame();
  if (!frame || !::IsWindow(frame->GetSafeHwnd())) return;
  m_tree->SetParent(frame);
  m_tree->SetOwner(frame);
}

// An item without data leaves the labels, counts and buttons alone, so they go on describing the
// last entry that had a range.
LRESULT CPredefinedHandrangesDialog::OnTreeSelectionChanged(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  if (!m_tree || !::IsWindow(m_tree->GetSafeHwnd())) return 0;
  HTREEITEM item = m_tree->GetSelectedItem();
  const PredefinedRangeData* data =
      item ? reinterpret_cast<const PredefinedRangeData*>(m_tree->GetItemData(item)) : nullptr;
  if (!data) return 0;
  // The label gets the display form, while the selection below works on the entry's own text.
  m_descriptionLabel.SetWindowText(DescribeRangeText(data->range));
  m_descriptionLabel.Invalidate();
  m_classCount = 0;
  m_handCount = 0;
  SelectItemRange(data->range);
  return 0;
}

void CPredefinedHandrangesDialog::SelectItemRange(const CString& rangeText) {
  CWaitCursor wait;
  SelectAndCount(rangeText, &m_classCount, &m_handCount);
  ShowSelectionSummary();
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_classCount > 0 || m_handCount > 0);
}

void CPredefinedHandrangesDialog::ShowSelectionSummary() {
  m_summaryLabel.SetWindowText(FormatRangeSummary(m_classCount, m_handCount));
  m_summaryLabel.Invalidate();
  // Disabling the focused button would leave the keyboard nowhere: keep the focus where it is.
  HWND focus = ::GetFocus();
  m_explorerButton.EnableWindow(m_handCount > 0);
  // If the explorer button itself had the focus and was just disabled, the last test fails and the
  // focus is not forced back onto it.
  if (focus && ::IsWindow(focus) && ::IsWindowEnabled(focus)) ::SetFocus(focus);
}

void CPredefinedHandrangesDialog::OnExplorer() {
  CString text;
  m_descriptionLabel.GetWindowText(text);
  OpenHandrangeExplorer(this, LabelTextAsRange(text));
}

// The label must be read before the base class closes the dialog. Its emphasis codes and line
// breaks are dropped, but the items stay in their display form.
void CPredefinedHandrangesDialog::OnOK() {
  CString text;
  m_descriptionLabel.GetWindowText(text);
  m_rangeText = LabelTextAsRange(text);
  CDialog::OnOK();
}

HBRUSH CPredefinedHandrangesDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return ThemedDialogCtlBrush(pDC, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

// WM_DESTROY reaches a window before its children are destroyed, so the tree still exists here.
// Moving it to the frame now keeps it from being destroyed along with the dialog.
void CPredefinedHandrangesDialog::OnDestroy() {
  CDialog::OnDestroy();
  ReturnTree();
}
