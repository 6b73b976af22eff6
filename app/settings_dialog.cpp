#include "app/settings_dialog.h"
#include "app/settings_dialog_probe.h"

#include <cwchar>
#include <cwctype>
#include <optional>

#include "app/app_shell.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "app/settings.h"
#include "settings_dialogs.h"

BEGIN_MESSAGE_MAP(CSettingsDialog, CDialog)
  ON_WM_CTLCOLOR()
  ON_NOTIFY(UDN_DELTAPOS, IDC_SETTINGS_SECONDS_SPIN, &CSettingsDialog::OnSpinDelta)
  ON_EN_CHANGE(IDC_SETTINGS_SECONDS, &CSettingsDialog::OnSecondsChange)
END_MESSAGE_MAP()

CSettingsDialog::CSettingsDialog(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent) {}

namespace {
// The spin's range in seconds; a typed value outside it is taken as it is.
constexpr int kMinEvaluationSeconds = 1;
constexpr int kMaxEvaluationSeconds = 1000;
// The most seconds, either sign, whose milliseconds an int holds.
constexpr int kMostEvaluationSeconds = 2147483;
}  // namespace

// The evaluation time in milliseconds for a typed number of seconds, read with the C library's
// integer conversion (leading blanks skipped, then an optional sign and the leading digits; text
// after them is dropped; no number reads as 0). Empty when the milliseconds would not fit an int.
static std::optional<int> EvaluationTimeFromText(const CString& seconds) {
  const wchar_t* p = seconds.GetString();
  while (std::iswspace(*p)) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  long long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + (*p - L'0');
    // Too many digits would wrap the time into some other number.
    if (value > kMostEvaluationSeconds) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value) * 1000;
}

void CSettingsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SETTINGS_SECONDS, m_secondsEdit);
  DDX_Control(pDX, IDC_SETTINGS_SECONDS_SPIN, m_secondsSpin);
}

BOOL CSettingsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const COmahaVantornApp* app = GetOmahaApp();
  m_secondsSpin.SetRange32(kMinEvaluationSeconds, kMaxEvaluationSeconds);
  const int seconds = app ? app->m_evaluationTime / 1000 : 5;
  m_secondsSpin.SetPos32(seconds);
  // The spin keeps its position within its range; the field shows the stored time as it is, so
  // that OK does not store the spin's limit in its place.
  SetDlgItemInt(IDC_SETTINGS_SECONDS, static_cast<UINT>(seconds), TRUE);
  const int useHiLo = app ? app->m_useHiLo : 0;
  CheckDlgButton(IDC_SETTINGS_OMAHA_HI, useHiLo == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_SETTINGS_OMAHA_HILO, useHiLo == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CSettingsDialog::OnOK() {
  COmahaVantornApp* app = GetOmahaApp();
  if (app) {
    CString seconds;
    m_secondsEdit.GetWindowText(seconds);
    const std::optional<int> evaluationTime = EvaluationTimeFromText(seconds);
    if (!evaluationTime) {
      ShowMessageBox(this, L"The evaluation time must lie between -%d and %d seconds.", MB_OK | MB_ICONWARNING,
                     kMostEvaluationSeconds, kMostEvaluationSeconds);
      m_secondsEdit.SetFocus();
      m_secondsEdit.SetSel(0, -1);
      return;
    }
    app->m_evaluationTime = *evaluationTime;
    app->WriteProfileInt(kSectionGlobal, kKeyEvaluationTime, app->m_evaluationTime);
    app->m_useHiLo = IsDlgButtonChecked(IDC_SETTINGS_OMAHA_HILO) ? 1 : 0;
    app->WriteProfileInt(kSectionGlobal, kKeyUseHiLo, app->m_useHiLo);
    app->SyncRangeSettings();
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) frame->UpdateTitle();
  }
  CDialog::OnOK();
}

HBRUSH CSettingsDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  const COmahaVantornApp* app = GetOmahaApp();
  if (app && app->m_useBVTheme) {
    pDC->SetBkMode(TRANSPARENT);
    if (!pWnd || pWnd->GetDlgCtrlID() != IDC_SETTINGS_SECONDS)
      brush = static_cast<HBRUSH>(app->m_dialogBrush.GetSafeHandle());
  }
  return brush;
}

void CSettingsDialog::OnSpinDelta(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CSettingsDialog::OnSecondsChange() {}

namespace settingsprobe {

std::optional<int> EvaluationTimeFromText(const CString& seconds) {
  return ::EvaluationTimeFromText(seconds);
}

}  // namespace settingsprobe
