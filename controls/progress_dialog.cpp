/*
 * Runs two modeless dialogs that keep their owner window disabled and merely record a request to
 * stop. Create disables the owner first; CDialog::Create then runs OnInitDialog, which binds the
 * controls through DoDataExchange and places the box. Stop and Escape reach OnCancel, which sets a
 * flag for the computation to poll. DestroyWindow, also called from the destructors, gives the
 * owner back.
 */
#include "controls/progress_dialog.h"

#include "controls/app_services.h"
#include "controls/near_white_brush.h"
#include "controls/window_placement.h"

namespace {

// Disables the owner while the dialog lives; returns whether it did.
bool DisableOwner(HWND owner) {
  // An owner that is already disabled yields false, so this dialog won't later enable a window
  // that something else disabled.
  if (owner == nullptr || !::IsWindowEnabled(owner)) return false;
  ::EnableWindow(owner, FALSE);
  return true;
}

void EnableOwner(HWND owner, int& disabled) {
  if (disabled) ::EnableWindow(owner, TRUE);
  // Clearing the flag makes a repeated call do nothing, as when DestroyWindow runs again.
  disabled = 0;
}

void SetCaption(CWnd* dialog, UINT titleId) {
  CString caption;
  caption.LoadString(titleId);  // a missing string leaves the caption empty
  dialog->SetWindowText(caption);
}

}  // namespace

// CProgressDialog

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(UINT titleId) : m_titleId(titleId) {}

CProgressDialog::~CProgressDialog() {
  // Must happen here: once the base destructor runs, the virtual call no longer reaches this
  // class's DestroyWindow, and the owner would stay disabled.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CProgressDialog::Create(CWnd* parent) {
  CWnd* owner = CWnd::GetSafeOwner(parent);
  SetOwner(owner);
  m_ownerDisabled = DisableOwner(m_hWndOwner) ? 1 : 0;
  if (CDialog::Create(IDD_PROGRESS, parent)) return TRUE;
  EnableOwner(m_hWndOwner, m_ownerDisabled);
  return FALSE;
}

BOOL CProgressDialog::DestroyWindow() {
  // The owner first, so that activation goes back to it.
  EnableOwner(m_hWndOwner, m_ownerDisabled);
  return CDialog::DestroyWindow();
}

void CProgressDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_BAR, m_progress);
}

BOOL CProgressDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // With the default range 0 to 100 and step 10, ten steps fill the bar.
  m_progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(m_rangeLower, m_rangeUpper));
  m_progress.SendMessage(PBM_SETSTEP, static_cast<WPARAM>(m_step));
  m_progress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(m_rangeLower));
  SetCaption(this, m_titleId);
  if (m_position.x >= 0 && m_position.y >= 0) {
    CRect window;
    GetWindowRect(&window);
    const CRect work = PrimaryWorkArea();
    m_position = ClampToWorkArea(m_position, window.Size(), work);
    SetWindowPos(GetParent(), m_position.x, m_position.y, 0, 0, SWP_NOSIZE);
    m_bPlacedItself = TRUE;
  }
  return TRUE;
}

// Enter does nothing; the base version would end the dialog, which hides a modeless window without
// destroying it.
void CProgressDialog::OnOK() {}

void CProgressDialog::OnCancel() { m_stopRequested = 1; }

HBRUSH CProgressDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (AppServices* app = GetAppServices(); app && app->m_useBVTheme) {
    // Lets the returned brush show behind the text instead of a box in the context's own
    // background colour.
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(app->m_dialogBrush.GetSafeHandle());
  }
  return brush;
}

// CProgressDialogGIF

BEGIN_MESSAGE_MAP(CProgressDialogGIF, CDialog)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CProgressDialogGIF::CProgressDialogGIF() {
  m_stopButton.m_themeHelper = nullptr;
  m_stopButton.m_drawBorder = 0;
}

CProgressDialogGIF::~CProgressDialogGIF() {
  // The window first: its destruction stops the animation thread.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CProgressDialogGIF::Create() {
  CWnd* owner = CWnd::GetSafeOwner(nullptr);
  SetOwner(owner);
  m_ownerDisabled = DisableOwner(m_hWndOwner) ? 1 : 0;
  if (!CDialog::Create(IDD_PROGRESS_GIF)) {
    EnableOwner(m_hWndOwner, m_ownerDisabled);
    return FALSE;
  }
  // Has to follow CDialog::Create, which attaches m_animation to its control. Display's result is
  // ignored because it is FALSE even when an animated GIF starts, and the dialog works without a
  // picture.
  if (m_animation.LoadAnimationResource()) m_animation.Display();
  return TRUE;
}

BOOL CProgressDialogGIF::DestroyWindow() {
  // Were the owner still disabled when the window goes, Windows would activate some other window.
  EnableOwner(m_hWndOwner, m_ownerDisabled);
  return CDialog::DestroyWindow();
}

void CProgressDialogGIF::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_ANIMATION, m_animation);
  DDX_Control(pDX, IDCANCEL, m_stopButton);
}

BOOL CProgressDialogGIF::OnInitDialog() {
  CDialog::OnInitDialog();
  SetCaption(this, m_titleId);

  CThemeHelperST* theme = AppThemeHelper();
  m_stopButton.m_themeHelper = theme;
  // The constructor left the border off; it is turned on only where visual themes don't apply.
  if (theme == nullptr || !theme->IsAppThemed()) m_stopButton.m_drawBorder = 1;
  m_stopButton.SetStateBitmaps(LoadButtonBitmap(IDB_PROGRESS_STOP), nullptr);

  CRect window;
  GetWindowRect(&window);
  if (m_position.x >= 0 && m_position.y >= 0) {
    // The point is clamped as if it were the top-left corner, then the box is centred on it.
    m_position = ClampToWorkArea(m_position, window.Size(), PrimaryWorkArea());
    // For a 300 by 200 box and a clamped point (800, 500), the corner lands at (650, 400).
    SetWindowPos(GetParent(), m_position.x - window.Width() / 2, m_position.y - window.Height() / 2, 0, 0,
                 SWP_NOSIZE);
    m_bPlacedItself = TRUE;
  }
  return TRUE;
}

void CProgressDialogGIF::OnOK() {}

void CProgressDialogGIF::OnCancel() { m_stopRequested = 1; }

HBRUSH CProgressDialogGIF::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  if (AppUsesBVTheme()) {
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(g_nearWhiteBrush.GetSafeHandle());
  }
  return brush;
}
