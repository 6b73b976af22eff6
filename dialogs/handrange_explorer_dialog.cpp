#include "dialogs/handrange_explorer_dialog.h"

#include <algorithm>
#include <string>

#include "app/app_utils.h"
#include "app/browser_document.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "app/whole_show.h"
#include "controls/message_pump.h"
#include "controls/progress_dialog.h"
#include "core/range_settings.h"
#include "core/records.h"
#include "dialogs/range_dialog_support.h"
#include "frame_resources.h"
#include "pages.h"
#include "range_dialogs.h"
#include "string_table.h"

namespace {

constexpr wchar_t kSection[] = L"HandRangeExplorer";
constexpr wchar_t kKeyLimit[] = L"ComboValue";
constexpr wchar_t kKeySort[] = L"ComboSortedValue";
constexpr wchar_t kKeyMode[] = L"RadioValue";
constexpr wchar_t kKeySuitedness[] = L"Suitedness";
constexpr wchar_t kKeyPictures[] = L"CardsAsPictures";
constexpr wchar_t kKeyLeftPos[] = L"Left";
constexpr wchar_t kKeyTopPos[] = L"Top";
constexpr wchar_t kKeyWidth[] = L"Width";
constexpr wchar_t kKeyHeight[] = L"Height";
constexpr int kLimitEntries = 5, kSortEntries = 10;
// The progress dialog's line once the items are listed and their page is being made.
constexpr wchar_t kMakingPageText[] = L"Building the page ...";
// How often the progress dialog answers while the page is made.
constexpr ULONGLONG kMakingPumpMs = 50;
constexpr wchar_t kPageHead[] = L"<HTML><BODY leftmargin=2 topmargin=2 rightmargin=2 bottommargin=2>\n";
constexpr wchar_t kFontLine[] = L"<font face=Tahoma size=2>\n";
// Longest wait for the placeholder page before the first page is written anyway.
constexpr DWORD kDocumentTimeoutMs = 5000;

int ReadInt(const wchar_t* key) {
  CWinApp* app = AfxGetApp();
  return app ? static_cast<int>(app->GetProfileInt(kSection, key, 0)) : 0;
}

void WriteInt(const wchar_t* key, int value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, key, value);
}

// The item limit of a selection of the limit box (100, 200, 500, 1000, else -1 for all).
int LimitOfSelection(int selection) {
  static constexpr int kLimits[] = {100, 200, 500, 1000};
  return selection >= 0 && selection < 4 ? kLimits[selection] : -1;
}

// The smallest window rectangle a drag may leave: the moving edges are corrected.
void KeepMinimumSize(UINT side, RECT* rect, int minWidth, int minHeight) {
  if (!rect) return;
  const bool leftEdge = side == WMSZ_LEFT || side == WMSZ_TOPLEFT || side == WMSZ_BOTTOMLEFT;
  const bool topEdge = side == WMSZ_TOP || side == WMSZ_TOPLEFT || side == WMSZ_TOPRIGHT;
  if (rect->right - rect->left < minWidth) {
    if (leftEdge)
      rect->left = rect->right - minWidth;
    else
      rect->right = rect->left + minWidth;
  }
  if (rect->bottom - rect->top < minHeight) {
    if (topEdge)
      rect->top = rect->bottom - minHeight;
    else
      rect->bottom = rect->top + minHeight;
  }
}

// The line a cut listing's page starts with: how many items it shows, in the words of the
// selection summary.
CString CutListingLine(int shown, bool hands) {
  CString kind;
  kind.LoadString(hands ? IDS_COMBOS : IDS_DISTINCT_HANDS);
  const int all = hands ? kHandCount : kClassCount;
  CString line;
  line.Format(L"Stopped: %d / %d %s = %0.2lf%%<br>\n", shown, all, kind.GetString(), shown * 100.0 / all);
  return line;
}

// The listing's page; the list's memory goes as it is copied in, before the browser makes its
// copies of the page.
CString ListingPage(const wchar_t* fontLine, const CString& cutLine, std::wstring& list) {
  CString page = kPageHead;
  page += fontLine;
  page += cutLine;
  page.Append(list.c_str(), static_cast<int>(list.size()));
  std::wstring().swap(list);
  page += L"</font>\n";
  page += L"</BODY></HTML>\n";
  return page;
}

// The pointer shows the program busy outside the window that answers (it showed the arrow over
// it). Nothing else sets it meanwhile: the other windows' mouse messages wait in the queue.
void ShowBusyOutside(HWND answering) {
  POINT at{};
  RECT box{};
  if (!::GetCursorPos(&at) || (::GetWindowRect(answering, &box) && ::PtInRect(&box, at))) return;
  ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

}  // namespace

CHandrangeExplorerDialog::ExplorerListingProgress::ExplorerListingProgress(CWnd* parent) : m_parent(parent) {}

CHandrangeExplorerDialog::ExplorerListingProgress::~ExplorerListingProgress() { Close(); }

void CHandrangeExplorerDialog::ExplorerListingProgress::Begin(int limit) {
  Close();
  m_shownText.clear();
  m_dialog = new CProgressDialog(IDS_CREATING_ITEMS);
  m_dialog->m_rangeUpper = limit;
  if (!m_dialog->Create(m_parent)) {
    delete m_dialog;
    m_dialog = nullptr;
    return;
  }
  m_dialog->m_progress.SendMessage(PBM_SETRANGE32, 0, limit);
  m_dialog->ShowWindow(SW_SHOW);
}

bool CHandrangeExplorerDialog::ExplorerListingProgress::Update(int position, const std::wstring& text) {
  if (!m_dialog) return true;  // no window could be made: the listing goes on without one
  // The pump can destroy the window with its owner (the program closing): then the listing ends.
  if (!::IsWindow(m_dialog->GetSafeHwnd())) return false;
  // The window follows once a percent: under Wine the pumps and the bar's repaint cost about a
  // millisecond an entry, minutes for the largest listing that itself takes a few seconds.
  if (text == m_shownText) return true;
  m_shownText = text;
  PumpDialogMessages(m_dialog);
  if (!::IsWindow(m_dialog->GetSafeHwnd())) return false;
  m_dialog->m_progress.SendMessage(PBM_SETPOS, static_cast<WPARAM>(position));
  m_dialog->SetDlgItemText(IDC_PROGRESS_STATUS, text.c_str());
  PumpDialogMessages(m_dialog);
  if (!::IsWindow(m_dialog->GetSafeHwnd())) return false;
  if (!m_dialog->m_stopRequested) return true;
  m_dialog->m_stopRequested = 0;
  m_listingStopped = true;
  return false;
}

bool CHandrangeExplorerDialog::ExplorerListingProgress::TakeMakingStop() {
  if (!m_makingStopped || m_stopTaken) return false;
  m_stopTaken = true;
  return true;
}

bool CHandrangeExplorerDialog::ExplorerListingProgress::KeepMaking() {
  if (m_makingStopped) return false;
  if (!m_dialog || !::IsWindow(m_dialog->GetSafeHwnd())) return true;
  const ULONGLONG now = ::GetTickCount64();
  if (now - m_lastPump < kMakingPumpMs) return true;
  m_lastPump = now;
  // Only the dialog's own messages: the other windows wait until the page is made, none of
  // them can change or close it meanwhile.
  PumpOwnDialogMessages(m_dialog);
  if (!::IsWindow(m_dialog->GetSafeHwnd())) return true;
  ShowBusyOutside(m_dialog->GetSafeHwnd());
  if (!m_dialog->m_stopRequested) return true;
  m_dialog->m_stopRequested = 0;
  m_makingStopped = true;
  return false;
}

void CHandrangeExplorerDialog::ExplorerListingProgress::End() {
  if (!m_hold || !m_dialog || !::IsWindow(m_dialog->GetSafeHwnd())) {
    Close();
    return;
  }
  // The bar keeps moving while the page is made, which has no count of its own to show.
  m_dialog->m_progress.ModifyStyle(0, PBS_MARQUEE);
  m_dialog->m_progress.SendMessage(PBM_SETMARQUEE, TRUE, 0);
  m_dialog->SetDlgItemText(IDC_PROGRESS_STATUS, kMakingPageText);
  m_dialog->m_stopRequested = 0;
  // Busy until the page is on the screen, however the work in between is split.
  m_busy.emplace();
  m_dialog->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HandOverToScreen();
}

void CHandrangeExplorerDialog::ExplorerListingProgress::Close() {
  delete m_dialog;
  m_dialog = nullptr;
  m_busy.reset();
}

BEGIN_MESSAGE_MAP(CHandrangeExplorerDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_SIZING()
  ON_WM_DESTROY()
  ON_BN_CLICKED(IDC_EXPLORER_CLASSES, &CHandrangeExplorerDialog::OnDisplayModeChanged)
  ON_BN_CLICKED(IDC_EXPLORER_COMBOS, &CHandrangeExplorerDialog::OnDisplayModeChanged)
  ON_BN_CLICKED(IDC_EXPLORER_PICTURES, &CHandrangeExplorerDialog::OnDisplayOptionChanged)
  ON_BN_CLICKED(IDC_EXPLORER_COLOURED, &CHandrangeExplorerDialog::OnDisplayOptionChanged)
  ON_CBN_SELCHANGE(IDC_EXPLORER_LIMIT, &CHandrangeExplorerDialog::OnItemLimitChanged)
  ON_CBN_SELCHANGE(IDC_EXPLORER_SORT, &CHandrangeExplorerDialog::OnSortOrderChanged)
  ON_WM_CTLCOLOR()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHandrangeExplorerDialog, CDialog)
  ON_EVENT(CHandrangeExplorerDialog, IDC_EXPLORER_BROWSER, DISPID_DOCUMENTCOMPLETE,
           &CHandrangeExplorerDialog::OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

CHandrangeExplorerDialog::CHandrangeExplorerDialog(CWnd* pParent) : CDialog(IDD_HANDRANGE_EXPLORER, pParent) {}

CHandrangeExplorerDialog::~CHandrangeExplorerDialog() = default;

void CHandrangeExplorerDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EXPLORER_BROWSER, m_browser);
  DDX_Control(pDX, IDC_EXPLORER_LIMIT, m_limitBox);
  DDX_Control(pDX, IDC_EXPLORER_SORT, m_sortBox);
}

BOOL CHandrangeExplorerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWinApp* app = AfxGetApp()) {
    if (HICON icon = app->LoadIcon(IDI_APP_ICON)) {
      SetIcon(icon, TRUE);
      SetIcon(icon, FALSE);
    }
  }
  LayoutControls(true);
  LayoutControls(false);

  m_descriptionLabel.SubclassDlgItem(IDC_EXPLORER_DESCRIPTION, this);
  m_summaryLabel.SubclassDlgItem(IDC_RANGE_SUMMARY, this);
  for (COwnerdrawedStatic* label : {&m_descriptionLabel, &m_summaryLabel}) {
    label->m_boxed = 1;
    label->m_centerVertically = 0;
  }

  const COmahaVantornApp* app = GetOmahaApp();
  const CString module = app ? app->m_exePath : CString();
  CString placeholder;
  placeholder.Format(L"res://%s/%d", module.GetString(), IDR_PLACEHOLDER_PAGE);
  m_browser.Navigate(placeholder, nullptr, nullptr, nullptr, nullptr);

  for (const wchar_t* entry : {L"100", L"200", L"500", L"1000"}) m_limitBox.AddString(entry);
  CString all;
  all.LoadString(IDS_LIMIT_ALL);
  m_limitBox.AddString(all);
  m_limitBox.SetCurSel(std::clamp(ReadInt(kKeyLimit), 0, kLimitEntries - 1));
  for (int k = 0; k < kSortEntries; ++k) {
    CString entry;
    entry.LoadString(k < 9 ? IDS_SORT_VS_RANDOM_FIRST + k : IDS_SORT_OUTSIDE_RANKING);
    m_sortBox.AddString(entry);
  }
  m_sortIndex = std::clamp(ReadInt(kKeySort), 0, kSortEntries - 1);
  m_sortBox.SetCurSel(m_sortIndex);
  m_displayMode = ReadInt(kKeyMode);
  CheckRadioButton(IDC_EXPLORER_CLASSES, IDC_EXPLORER_COMBOS,
                   m_displayMode == kModeClasses ? IDC_EXPLORER_CLASSES : IDC_EXPLORER_COMBOS);
  CheckDlgButton(IDC_EXPLORER_COLOURED, ReadInt(kKeySuitedness) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_EXPLORER_PICTURES, ReadInt(kKeyPictures) ? BST_CHECKED : BST_UNCHECKED);

  int left = ReadInt(kKeyLeftPos), top = ReadInt(kKeyTopPos);
  const int width = std::max(ReadInt(kKeyWidth), kMinWidth);
  const int height = std::max(ReadInt(kKeyHeight), kMinHeight);
  if (app) app->ClampToDesktop(&left, width, &top, height);
  MoveWindow(left, top, width, height);
  m_bPlacedItself = TRUE;

  EnableOptions();
  // The first page goes into the placeholder's document: wait for it (bounded), so the first
  // listing is not lost on a browser that builds its document later.
  WaitForBrowserDocument(GetSafeHwnd(), m_documentLoaded, kDocumentTimeoutMs);
  if (!::IsWindow(GetSafeHwnd())) return TRUE;
  OnItemLimitChanged();
  if (!::IsWindow(GetSafeHwnd())) return TRUE;

  m_descriptionLabel.SetWindowText(DescribeRangeText(m_rangeText));
  m_summaryLabel.SetWindowText(FormatRangeSummary(m_selectedClassCount, m_selectedHandCount));

  CString caption;
  GetWindowText(caption);
  ApplyGameVariantToTitle(caption);
  SetWindowText(caption);
  // Shown here, with its first page, rather than by the modal loop's plain show; the listing's
  // progress stays up until then. It shows all painted at once: a window read before its first
  // paint is black.
  if (!IsWindowVisible()) ShowWhenPainted(GetSafeHwnd(), [this] { ShowWindow(SW_SHOWNORMAL); }, nullptr);
  ShowBuiltPage();
  return TRUE;
}

void CHandrangeExplorerDialog::EnableOptions() {
  if (CWnd* coloured = GetDlgItem(IDC_EXPLORER_COLOURED)) coloured->EnableWindow(m_displayMode == kModeClasses);
  if (CWnd* pictures = GetDlgItem(IDC_EXPLORER_PICTURES)) pictures->EnableWindow(m_displayMode == kModeHands);
}

void CHandrangeExplorerDialog::RebuildPage() {
  COmahaVantornApp* app = GetOmahaApp();
  if (!app) return;
  CWaitCursor wait;
  COmahaBase& base = app->m_handBase;
  const std::wstring_view text(m_rangeText.GetString(), m_rangeText.GetLength());
  base.SelectRange(text);
  m_selectedClassCount = base.CountSelectedClasses();
  m_selectedHandCount = base.CountSelectedHands();

  std::wstring list;
  const wchar_t* fontLine = L"";
  // Held here while the listing runs and its page is made: the listing's pumping may destroy
  // this window, and OnDestroy must not free the progress under their feet.
  auto owned = std::make_unique<ExplorerListingProgress>(this);
  owned->HoldAfterListing();
  ExplorerListingProgress& progress = *owned;
  int n = 0, listed = 0;
  const bool hands = m_displayMode == kModeHands;
  if (m_displayMode == kModeClasses) {
    n = m_itemLimit < 0 ? m_selectedClassCount : std::min(m_itemLimit, m_selectedClassCount);
    const int patternForm = IsDlgButtonChecked(IDC_EXPLORER_COLOURED) ? 0 : 1;
    // Nothing selected lists nothing (the core reads a limit below 1 as all).
    if (n > 0)
      listed = base.ListSelectedClasses(list, patternForm, n, m_sortIndex, app->m_useHiLo ? 1 : 0, &progress);
    fontLine = kFontLine;
  } else if (hands) {
    n = m_itemLimit < 0 ? m_selectedHandCount : std::min(m_itemLimit, m_selectedHandCount);
    const int pictures = IsDlgButtonChecked(IDC_EXPLORER_PICTURES) ? 1 : 0;
    const CString& module = app->m_exePath;
    if (n > 0)
      listed = base.ListSelectedHands(list, n, pictures, std::wstring_view(module.GetString(), module.GetLength()),
                                      &progress);
    fontLine = kFontLine;
  }
  if (!::IsWindow(GetSafeHwnd())) return;
  // A listing Stop ended early says so, with the count of what it shows.
  const CString cutLine = progress.ListingStopped() && listed < n ? CutListingLine(listed, hands) : CString();
  const CString page = ListingPage(fontLine, cutLine, list);
  // Until the page is on the screen the progress dialog answers while the engine reads, lays out
  // and paints it: its Stop, Escape and close box end that work, and the page then shows none of
  // the listing.
  m_pageProgress = std::move(owned);
  // The dialog answers before the page goes to the engine too: a stop by then spares that work.
  if (m_pageProgress->KeepMaking()) {
    m_browser.SetWorkCheck([this] { return !m_pageProgress || m_pageProgress->KeepMaking(); });
    WriteHtmlToBrowser(&m_browser, page);
    if (!::IsWindow(GetSafeHwnd())) return;
  }
  ShowStoppedPage();
  ShowBuiltPage();
}

void CHandrangeExplorerDialog::ShowStoppedPage() {
  if (!m_pageProgress || !m_pageProgress->TakeMakingStop()) return;
  m_browser.SetWorkCheck(nullptr);
  std::wstring none;
  WriteHtmlToBrowser(&m_browser, ListingPage(kFontLine, CutListingLine(0, m_displayMode == kModeHands), none));
}

void CHandrangeExplorerDialog::ShowBuiltPage() {
  if (!m_pageProgress) return;
  if (!::IsWindow(GetSafeHwnd()) || !IsWindowVisible()) return;
  // Painted here rather than when the message loop gets to it: the progress goes only once the
  // page is on the screen. A paint that was stopped gives way to the page that says so.
  m_browser.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  if (!::IsWindow(GetSafeHwnd())) return;
  ShowStoppedPage();
  m_browser.SetWorkCheck(nullptr);
  m_browser.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HandOverToScreen();
  m_pageProgress.reset();
}

void CHandrangeExplorerDialog::OnDisplayModeChanged() {
  const int mode = IsDlgButtonChecked(IDC_EXPLORER_CLASSES) ? kModeClasses : kModeHands;
  if (mode == m_displayMode) return;
  m_displayMode = mode;
  EnableOptions();
  RebuildPage();
}

void CHandrangeExplorerDialog::OnDisplayOptionChanged() {
  EnableOptions();
  RebuildPage();
}

void CHandrangeExplorerDialog::OnItemLimitChanged() {
  m_itemLimit = LimitOfSelection(m_limitBox.GetCurSel());
  EnableOptions();
  RebuildPage();
}

void CHandrangeExplorerDialog::OnSortOrderChanged() {
  m_sortIndex = m_sortBox.GetCurSel();
  EnableOptions();
  RebuildPage();
}

void CHandrangeExplorerDialog::LayoutControls(bool record) {
  CWnd* close = GetDlgItem(IDCANCEL);
  CWnd* options = GetDlgItem(IDC_EXPLORER_OPTIONS_GROUP);
  if (!close || !options || !m_browser.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  auto rectOf = [this](CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  static constexpr UINT kStretched[] = {IDC_EXPLORER_RANGE_GROUP, IDC_EXPLORER_OPTIONS_GROUP, IDC_EXPLORER_DESCRIPTION,
                                        IDC_RANGE_SUMMARY};
  if (record) {
    const CRect c = rectOf(close);
    m_closeSize = CSize(c.Width(), c.Height());
    m_closeRight = client.right - c.right;
    m_closeBottom = client.bottom - c.bottom;
    for (int i = 0; i < 4; ++i) {
      CWnd* wnd = GetDlgItem(kStretched[i]);
      const CRect r = wnd ? rectOf(wnd) : CRect();
      m_stretched[i] = {kStretched[i], r.left, r.top, r.Height(), client.right - r.right};
    }
    const CRect b = rectOf(&m_browser), o = rectOf(options);
    m_browserLeft = b.left;
    m_browserGap = b.top - o.bottom;
    m_browserRight = client.right - b.right;
    m_browserBottom = client.bottom - b.bottom;
    m_layoutRecorded = true;
    return;
  }
  if (!m_layoutRecorded) return;
  close->MoveWindow(client.right - m_closeRight - m_closeSize.cx, client.bottom - m_closeBottom - m_closeSize.cy,
                    m_closeSize.cx, m_closeSize.cy);
  for (const Anchored& a : m_stretched) {
    if (CWnd* wnd = GetDlgItem(a.id)) wnd->MoveWindow(a.left, a.top, client.right - a.right - a.left, a.height);
  }
  const CRect o = rectOf(options);
  const int top = o.bottom + m_browserGap;
  m_browser.MoveWindow(m_browserLeft, top, client.right - m_browserRight - m_browserLeft,
                       client.bottom - m_browserBottom - top);
  Invalidate();
  UpdateWindow();
}

void CHandrangeExplorerDialog::OnSizing(UINT fwSide, LPRECT pRect) {
  KeepMinimumSize(fwSide, pRect, kMinWidth, kMinHeight);
}

void CHandrangeExplorerDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (GetWindow(GW_CHILD)) LayoutControls(false);
}

BOOL CHandrangeExplorerDialog::PreTranslateMessage(MSG* pMsg) {
  // The browser's context menu stays away: right clicks, Shift+F10 and the Apps key.
  switch (pMsg->message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      return TRUE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (pMsg->wParam == VK_F10 && (::GetKeyState(VK_SHIFT) & 0x8000)) return TRUE;
      break;
    default:
      break;
  }
  if (pMsg->wParam == VK_APPS) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CHandrangeExplorerDialog::OnContextMenu(CWnd* /*pWnd*/, CPoint /*point*/) {}

HBRUSH CHandrangeExplorerDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  return ThemedDialogCtlBrush(pDC, CDialog::OnCtlColor(pDC, pWnd, nCtlColor));
}

void CHandrangeExplorerDialog::OnDocumentComplete(LPDISPATCH /*pDisp*/, VARIANT* /*url*/) { m_documentLoaded = 1; }

void CHandrangeExplorerDialog::OnDestroy() {
  m_pageProgress.reset();
  CDialog::OnDestroy();
  CRect rect;
  GetWindowRect(&rect);
  WriteInt(kKeyMode, m_displayMode);
  WriteInt(kKeySuitedness, IsDlgButtonChecked(IDC_EXPLORER_COLOURED) ? 1 : 0);
  WriteInt(kKeyPictures, IsDlgButtonChecked(IDC_EXPLORER_PICTURES) ? 1 : 0);
  WriteInt(kKeyLimit, m_limitBox.GetSafeHwnd() ? m_limitBox.GetCurSel() : 0);
  WriteInt(kKeySort, m_sortIndex);
  WriteInt(kKeyLeftPos, rect.left);
  WriteInt(kKeyTopPos, rect.top);
  WriteInt(kKeyWidth, rect.Width());
  WriteInt(kKeyHeight, rect.Height());
}
