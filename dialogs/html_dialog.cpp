#include "dialogs/html_dialog.h"

#include "app/app_utils.h"
#include "app/browser_document.h"
#include "app/main_frame.h"
#include "app/omaha_app.h"
#include "controls/window_placement.h"
#include "dialogs/anchor_placement.h"
#include "frame_resources.h"
#include "pages.h"
#include "small_dialogs.h"

namespace {

constexpr wchar_t kSectionHtmlDialog[] = L"HTMLDialog";
constexpr wchar_t kKeyWidth[] = L"Width";
constexpr wchar_t kKeyHeight[] = L"Height";
constexpr int kDefaultWidth = 470, kDefaultHeight = 350;

}  // namespace

BEGIN_MESSAGE_MAP(CHTMLDialog, CDialog)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHTMLDialog, CDialog)
  ON_EVENT(CHTMLDialog, IDC_HTML_VIEWER_BROWSER, DISPID_DOCUMENTCOMPLETE, &CHTMLDialog::OnDocumentComplete,
           VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

CHTMLDialog::CHTMLDialog(CWnd* pParent)
    : CDialog(IDD_HTML_VIEWER, pParent), m_parent(pParent), m_templateId(IDD_HTML_VIEWER) {}

void CHTMLDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HTML_VIEWER_BROWSER, m_browser);
}

BOOL CHTMLDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (CWinApp* app = AfxGetApp()) {
    if (HICON icon = app->LoadIcon(IDI_APP_ICON)) {
      SetIcon(icon, TRUE);
      SetIcon(icon, FALSE);
    }
  }
  LayoutBrowser(true);
  LayoutBrowser(false);

  if (m_modeless) {
    // The last rectangle, as it was left (no desktop clamp); nothing sensible saved gives the
    // default size at the screen's top-left corner.
    CWinApp* app = AfxGetApp();
    int left = app ? static_cast<int>(app->GetProfileInt(kSectionHtmlDialog, kKeyLeft, 0)) : 0;
    int top = app ? static_cast<int>(app->GetProfileInt(kSectionHtmlDialog, kKeyTop, 0)) : 0;
    int width = app ? static_cast<int>(app->GetProfileInt(kSectionHtmlDialog, kKeyWidth, 0)) : 0;
    int height = app ? static_cast<int>(app->GetProfileInt(kSectionHtmlDialog, kKeyHeight, 0)) : 0;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (width <= 0) width = kDefaultWidth;
    if (height <= 0) height = kDefaultHeight;
    MoveWindow(left, top, width, height);
    m_bPlacedItself = TRUE;
  } else if (m_anchorX >= 0 && m_anchorY >= 0) {
    CWnd* after = m_parent && m_parent->GetSafeHwnd() ? m_parent : nullptr;
    MoveToAnchor(this, PrimaryWorkArea(), m_anchorX, m_anchorY, m_placeAbove != 0, after);
    m_bPlacedItself = TRUE;
  }

  const COmahaVantornApp* app = GetOmahaApp();
  const CString module = app ? app->m_exePath : CString();
  CString placeholder;
  placeholder.Format(L"res://%s/%d", module.GetString(), IDR_PLACEHOLDER_PAGE);
  m_browser.Navigate(placeholder, nullptr, nullptr, nullptr, nullptr);
  // The page goes into the placeholder's document; a browser that never reports it still gets
  // the page (it ignores it without a document) rather than hanging the dialog.
  const HWND window = GetSafeHwnd();
  WaitForDocument();
  // Closing the program during the wait destroys the viewer, and a modeless one has deleted
  // itself with its window: nothing of it may be touched any more.
  if (!::IsWindow(window)) return FALSE;

  if (m_pageBytes && m_pageByteCount > 0)
    WriteBytesHtmlToBrowser(&m_browser, m_pageByteCount, m_pageBytes);
  else
    WriteHtmlToBrowser(&m_browser, m_pageText);

  CString caption = m_title;
  if (caption.IsEmpty()) GetWindowText(caption);
  ApplyGameVariantToTitle(caption);
  SetWindowText(caption);
  return TRUE;
}

void CHTMLDialog::LayoutBrowser(bool record) {
  if (!m_browser.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (record) {
    CRect browser;
    m_browser.GetWindowRect(&browser);
    ScreenToClient(&browser);
    m_marginLeft = browser.left;
    m_marginTop = browser.top;
    m_marginRight = client.Width() - browser.right;
    m_marginBottom = client.Height() - browser.bottom;
  } else {
    m_browser.MoveWindow(m_marginLeft, m_marginTop, client.Width() - m_marginRight - m_marginLeft,
                         client.Height() - m_marginBottom - m_marginTop);
  }
  Invalidate();
  UpdateWindow();
}

bool CHTMLDialog::WaitForDocument() {
  m_documentLoaded = 0;
  return WaitForBrowserDocument(GetSafeHwnd(), m_documentLoaded, m_documentTimeoutMs);
}

void CHTMLDialog::OnDocumentComplete(LPDISPATCH /*pDisp*/, VARIANT* /*url*/) { m_documentLoaded = 1; }

void CHTMLDialog::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (GetWindow(GW_CHILD)) LayoutBrowser(false);
}

void CHTMLDialog::OnCancel() {
  if (m_modeless)
    DestroyWindow();
  else
    EndDialog(IDCANCEL);
}

void CHTMLDialog::OnDestroy() {
  CDialog::OnDestroy();
  if (!m_modeless) return;
  // A minimized viewer's own rectangle is its icon's, which would reopen it as a sliver: it
  // keeps the rectangle it will be restored to.
  CRect rect;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(WINDOWPLACEMENT);
  if (IsIconic() && ::GetWindowPlacement(GetSafeHwnd(), &placement))
    rect = placement.rcNormalPosition;
  else
    GetWindowRect(&rect);
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(kSectionHtmlDialog, kKeyLeft, rect.left);
    app->WriteProfileInt(kSectionHtmlDialog, kKeyTop, rect.top);
    app->WriteProfileInt(kSectionHtmlDialog, kKeyWidth, rect.Width());
    app->WriteProfileInt(kSectionHtmlDialog, kKeyHeight, rect.Height());
  }
}

void CHTMLDialog::PostNcDestroy() {
  CDialog::PostNcDestroy();
  if (!m_modeless) return;
  if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->GetSafeHwnd()))
    main->PostMessage(WM_SYNTAX_DIALOG_CLOSED, 0, 0);
  delete this;
}
