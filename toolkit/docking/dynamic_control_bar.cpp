// The dynamic control bar: its site, visibility states, docking rules, messages, archive and
// document frames.
#include "toolkit/docking/dynamic_control_bar.h"

#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/dyn_control_bar.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/foundation/resource_manager.h"

IMPLEMENT_DYNCREATE(CExtDynamicControlBar, CExtControlBar)
IMPLEMENT_DYNCREATE(CExtDynamicDocumentFrame, CMDIChildWnd)

const UINT CExtDynamicBarSite::g_nMsgFindDynamicBarSite =
    ::RegisterWindowMessageW(L"CExtDynamicBarSite::g_nMsgFindDynamicBarSite");
bool CExtDynamicControlBar::g_bDynamicBarsPersistent = true;

namespace {

CExtDynamicBarSite* AskForSite(HWND window) {
  if (window == nullptr || !::IsWindow(window)) return nullptr;
  CExtDynamicBarSite* site = nullptr;
  ::SendMessageW(window, CExtDynamicBarSite::g_nMsgFindDynamicBarSite, reinterpret_cast<WPARAM>(&site), 0);
  return site;
}

// The toolkit floating frame a bar stands in, or null.
CExtMiniDockFrameWnd* FloatingFrameOf(CControlBar* bar) {
  return DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, bar->GetParentFrame());
}

// A floating frame's bars laid out again after one of them left or changed its visibility.
void RepositionFloatingBars(CExtMiniDockFrameWnd* frame) {
  frame->RepositionBars(0, AFX_IDW_DOCKBAR_FLOAT, 0);
}

// The container at the top of a floating frame, or null when the frame holds a single bar.
CExtDynControlBar* TopContainerOf(CExtMiniDockFrameWnd* frame) {
  return DYNAMIC_DOWNCAST(CExtDynControlBar, frame->FindControlBar(true));
}

}  // namespace

CExtDynamicBarSite* FindDynamicBarSite(HWND window) {
  if (window == nullptr || !::IsWindow(window)) return nullptr;
  CWnd* wnd = CWnd::FromHandlePermanent(window);
  CFrameWnd* frame = nullptr;
  if (auto* asFrame = dynamic_cast<CFrameWnd*>(wnd)) frame = asFrame;
  else if (auto* bar = dynamic_cast<CExtDynamicControlBar*>(wnd); bar != nullptr && bar->m_pDockSite != nullptr)
    frame = bar->m_pDockSite;
  else if (wnd != nullptr) frame = wnd->GetParentFrame();
  // A floating frame asks on behalf of the frame it floats over.
  if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)))
    frame = frame->GetParentFrame();
  if (frame != nullptr)
    if (CExtDynamicBarSite* site = AskForSite(frame->GetSafeHwnd())) return site;
  for (HWND w = window; w != nullptr; w = ::GetParent(w))
    if (CExtDynamicBarSite* site = AskForSite(w)) return site;
  return nullptr;
}

void CExtDynamicDocumentFrame::SetHandles(HMENU menu, HACCEL accelerators) {
  m_hMenuDefault = menu;
  if (m_hAccelTable != nullptr && m_hAccelTable != accelerators) ::DestroyAcceleratorTable(m_hAccelTable);
  m_hAccelTable = accelerators;
}

void CExtDynamicDocumentFrame::SetOwnedIcon(HICON icon) {
  SetIcon(icon, FALSE);
  if (m_hOwnedIcon != nullptr && m_hOwnedIcon != icon) ::DestroyIcon(m_hOwnedIcon);
  m_hOwnedIcon = icon;
}

void CExtDynamicDocumentFrame::PostNcDestroy() {
  if (m_hOwnedIcon != nullptr) ::DestroyIcon(m_hOwnedIcon);
  m_hOwnedIcon = nullptr;
  CMDIChildWnd::PostNcDestroy();
}

CExtDynamicControlBar::CExtDynamicControlBar() {
  if (g_bDynamicBarsPersistent) m_nDynFlags |= Persistent;
}

CExtDynamicControlBar::~CExtDynamicControlBar() {
  // The dock context must not outlive the bar it points to.
  delete m_pDockContext;
  m_pDockContext = nullptr;
  ReleaseDocumentMenu(nullptr);
  m_icon.Empty();
  m_strCaption.Empty();
}

CExtDynamicBarSite* CExtDynamicControlBar::GetSite() {
  if (m_pSite == nullptr && m_hWnd != nullptr) m_pSite = FindDynamicBarSite(m_hWnd);
  return m_pSite;
}

int CExtDynamicControlBar::GetVisibilityState(bool* visible) const {
  if (visible != nullptr) *visible = !m_bHiddenFlag;
  return m_nState;
}

HWND CExtDynamicControlBar::GetContentWindow() {
  if ((m_hWndContent == nullptr || !::IsWindow(m_hWndContent)) && m_hWnd != nullptr)
    m_hWndContent = ::GetWindow(m_hWnd, GW_CHILD);
  return m_hWndContent;
}

void CExtDynamicControlBar::FollowShow(bool show, bool recalc) {
  if (m_hWnd == nullptr) return;
  // The bar's own visibility: its frame may be hidden.
  if (((GetStyle() & WS_VISIBLE) != 0) != show) {
    if (GetDockSiteFrame() != nullptr) ToggleBarVisibility(true);
    else ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  if (!recalc) return;
  if (CFrameWnd* parent = GetParentFrame()) parent->RecalcLayout();
}

bool CExtDynamicControlBar::SetState(int state, bool show) {
  m_nRequestedState = state;
  m_bRequestedShow = show;
  CExtDynamicBarSite* site = GetSite();
  if (site == nullptr || m_hWnd == nullptr) return false;
  switch (state) {
    case StateFloating:
      m_nBarFlags |= BarListedInBarsMenu;
      HideDocument();
      if (!IsFloating()) {
        // A bar docked inside a floating container leaves that frame behind: a frame it was
        // alone in goes out of sight, any other one lays out the bars it keeps.
        CExtMiniDockFrameWnd* from = FloatingFrameOf(this);
        const HWND fromWnd = from != nullptr ? from->m_hWnd : nullptr;
        const bool alone = from != nullptr && from->FindSingleVisibleBar() == this;
        FloatAt(m_ptFloatPos.x, m_ptFloatPos.y, CBRS_ALIGN_TOP);
        DelayShow(show ? TRUE : FALSE);
        if (fromWnd != nullptr && ::IsWindow(fromWnd) && CWnd::FromHandlePermanent(fromWnd) == from) {
          if (alone) from->ShowWindow(SW_HIDE);
          RepositionFloatingBars(from);
          if (CExtDynControlBar* top = TopContainerOf(from))
            if (CExtDockDynBar* inner = top->InnerDockBar()) inner->CompactNestedContainers();
        }
        // The new floating frame lays out only when it comes into sight.
        FollowShow(show, false);
        if (CFrameWnd* parent = GetParentFrame()) {
          if (show) {
            parent->ShowWindow(SW_SHOWNOACTIVATE);
            parent->RecalcLayout();
          } else if (parent->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) {
            parent->ShowWindow(SW_HIDE);
          }
        }
        break;
      }
      // Already floating: the bar and its frame come or go together, and the frame lays out.
      FollowShow(show, false);
      if (CFrameWnd* parent = GetParentFrame()) {
        if (show) parent->ShowWindow(SW_SHOWNOACTIVATE);
        else if (parent->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) parent->ShowWindow(SW_HIDE);
        parent->RecalcLayout();
      }
      break;
    case StateDocked:
      m_nBarFlags |= BarListedInBarsMenu;
      HideDocument();
      if (CExtMiniDockFrameWnd* frame = IsFloating() ? nullptr : FloatingFrameOf(this)) {
        // Inside a floating container the frame keeps its place while the bar comes or goes:
        // no snapping to the bars, the old rectangle back, the container fitted to it.
        frame->ModifyStyle(FWS_SNAPTOBARS, 0);
        CRect before;
        frame->GetWindowRect(&before);
        if (show) m_nState = StateDocked;
        if (((GetStyle() & WS_VISIBLE) != 0) != show) ToggleBarVisibility(true);
        frame->SetWindowPos(nullptr, before.left, before.top, before.Width(), before.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
        RepositionFloatingBars(frame);
        if (CExtDynControlBar* top = TopContainerOf(frame)) top->FitChildToClient(-1, -1, true);
        frame->RecalcLayout();
        break;
      }
      FollowShow(show);
      break;
    case StateDocument:
      if (GetContentWindow() == nullptr || site->GetMdiClient() == nullptr) return false;
      m_nBarFlags &= static_cast<BYTE>(~BarListedInBarsMenu);
      // The bar's own visibility, whether or not its frame is in sight.
      if ((GetStyle() & WS_VISIBLE) != 0) FollowShow(false);
      if (show) ShowAsDocument();
      else HideDocument();
      break;
    default: return false;
  }
  m_nState = state;
  m_bHiddenFlag = !show;
  return true;
}

CExtDynamicDocumentFrame* CExtDynamicControlBar::CreateDocumentFrame() {
  CExtDynamicBarSite* site = GetSite();
  return site != nullptr ? site->CreateDocumentFrame(this) : nullptr;
}

void CExtDynamicControlBar::ShowAsDocument() {
  CExtDynamicBarSite* site = GetSite();
  HWND content = GetContentWindow();
  if (site == nullptr || content == nullptr) return;
  HWND client = site->GetMdiClient();
  if (client == nullptr) return;
  if (::GetParent(content) != m_hWnd) {
    // Already a document: bring its child frame forward.
    HWND child = ::GetParent(content);
    if (reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) != child)
      ::SendMessageW(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    return;
  }
  // The document is made the framework's way, as a child of the client's MDI frame, so that
  // the client activates and reports it like any other.
  auto* mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(client)));
  if (mdiFrame == nullptr || mdiFrame->m_hWndMDIClient != client) return;
  CString caption;
  GetBarCaptionText(caption);
  BOOL maximized = FALSE;
  mdiFrame->MDIGetActive(&maximized);
  const DWORD style = maximized ? 0x51CF8000 : 0x50CF8000;
  CExtDynamicDocumentFrame* frame = CreateDocumentFrame();
  if (frame == nullptr) return;
  HICON icon = nullptr;
  if (!m_icon.IsBlank()) icon = m_icon.GetStateBitmap(CExtCmdIcon::StateNormal, BridgedManager()).CreateHICON(false, static_cast<COLORREF>(-1));
  // A frame that fails to be made deletes itself.
  if (!frame->Create(AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW), caption, style,
                     CFrameWnd::rectDefault, mdiFrame)) {
    if (icon != nullptr) ::DestroyIcon(icon);
    return;
  }
  if (icon != nullptr) frame->SetOwnedIcon(icon);
  frame->SetWindowText(caption);
  frame->m_nFrameFlags |= CExtDynamicDocumentFrame::DynamicDocument;
  ::SetParent(content, frame->m_hWnd);
  // The document's menu and accelerators: the bar's own resources, else those the document
  // frame came with; the MDI frame shows that menu.
  HMENU menu = frame->m_hMenuDefault;
  HACCEL accelerators = frame->m_hAccelTable;
  if (m_nMenuResourceId != 0) {
    CExtResourceManager* resources = g_ResourceManagerHolder.operator->();
    CMenu loaded;
    ReleaseDocumentMenu(client);
    if (resources->LoadMenuById(loaded, m_nMenuResourceId, nullptr, nullptr)) menu = m_hDocumentMenu = loaded.Detach();
    if (HACCEL own = resources->LoadAcceleratorsById(m_nMenuResourceId, nullptr, nullptr)) accelerators = own;
  }
  frame->SetHandles(menu, accelerators);
  frame->MDIActivate();
  if (menu != nullptr) {
    ::SendMessageW(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(menu), 0);
    ::DrawMenuBar(mdiFrame->m_hWnd);
  }
  site->OnBarShownAsDocument(this, true);
}

void CExtDynamicControlBar::HideDocument() {
  CExtDynamicBarSite* site = GetSite();
  HWND content = GetContentWindow();
  if (site == nullptr || content == nullptr || site->GetMdiClient() == nullptr || ::GetParent(content) == m_hWnd)
    return;
  HWND child = ::GetParent(content);
  ::SetParent(content, m_hWnd);
  site->OnBarShownAsDocument(this, false);
  ::DestroyWindow(child);
  ReleaseDocumentMenu(site->GetMdiClient());
}

void CExtDynamicControlBar::ReleaseDocumentMenu(HWND client) {
  HMENU menu = m_hDocumentMenu;
  if (menu == nullptr) return;
  m_hDocumentMenu = nullptr;
  // The MDI frame lets go of the menu first: with no document left, or while it still shows
  // this one, it gets its own menu back.
  if (HWND mdiFrame = client != nullptr && ::IsWindow(client) ? ::GetParent(client) : nullptr) {
    if (::GetMenu(mdiFrame) == menu || ::SendMessageW(client, WM_MDIGETACTIVE, 0, 0) == 0) {
      auto* owner = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(mdiFrame));
      HMENU own = owner != nullptr ? owner->m_hMenuDefault : nullptr;
      ::SendMessageW(client, WM_MDISETMENU, reinterpret_cast<WPARAM>(own), 0);
      if (::GetMenu(mdiFrame) == menu) ::SetMenu(mdiFrame, nullptr);
      ::DrawMenuBar(mdiFrame);
    }
  }
  ::DestroyMenu(menu);
}

bool CExtDynamicControlBar::CanDockWith(CExtControlBar* bar) const {
  if (m_nState != StateDocked) return false;
  auto* dynamic = dynamic_cast<CExtDynamicControlBar*>(bar);
  return dynamic == nullptr || dynamic->m_nState == StateDocked;
}

void CExtDynamicControlBar::GetBarCaptionText(CString& text) const {
  if (!m_strCaption.IsEmpty()) {
    text = m_strCaption;
    return;
  }
  text.Empty();
  if (m_hWnd != nullptr) GetWindowText(text);
}

void CExtDynamicControlBar::DraggingUpdate(const POINT& cursor, bool noDocking) {
  // A floating dynamic bar stays floating while dragged.
  CExtControlBar::DraggingUpdate(cursor, GetVisibilityState(nullptr) == StateFloating ? true : noDocking);
}

void CExtDynamicControlBar::HandleManagerReplaced(CExtPaintManager* newManager) {
  m_icon.DropGeneratedImages();
  CExtControlBar::HandleManagerReplaced(newManager);
}

void CExtDynamicControlBar::NotifyBarRefresh(bool redraw) {
  if (redraw) return;
  if (HWND content = GetContentWindow())
    ::RedrawWindow(content, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  bool visible = false;
  if (GetVisibilityState(&visible) == StateDocument && visible) ShowAsDocument();
}

void CExtDynamicControlBar::OnNcAreaButtonClickDone(CExtBarNcAreaButton* button) {
  // Only the close button hides the bar: every other button (the options button among them)
  // reports its click done too.
  if (dynamic_cast<CExtDynamicBarNcAreaButtonClose*>(button) == nullptr) return;
  if (m_hWnd == nullptr || !IsWindowVisible()) return;
  if (m_nState == StateFloating || m_nState == StateDocked) SetState(m_nState, false);
}

void CExtDynamicControlBar::CreateNcButtons() {
  if (m_arrNcButtons.GetSize() > 0) return;
  m_arrNcButtons.Add(new CExtDynamicBarNcAreaButtonClose(this));
  m_arrNcButtons.Add(new CExtDynamicBarNcAreaButtonMenu(this));
}

void CExtDynamicControlBar::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nState << static_cast<int>(m_bHiddenFlag ? 1 : 0) << static_cast<int>(m_nMenuResourceId) << m_nExtra;
    return;
  }
  int state = 0, hidden = 0, menu = 0, extra = 0;
  ar >> state >> hidden >> menu >> extra;
  m_nState = state;
  m_bHiddenFlag = hidden != 0;
  m_nMenuResourceId = static_cast<UINT>(menu);
  m_nExtra = extra;
  // Listed in the bars menu as a change to the loaded state would list it: docked and floating
  // bars are, document bars are not.
  if (m_nState == StateDocument) m_nBarFlags &= static_cast<BYTE>(~BarListedInBarsMenu);
  else m_nBarFlags |= BarListedInBarsMenu;
  if (m_hWnd == nullptr) return;
  if (m_bHiddenFlag) DelayShow(FALSE);
  if (m_nState == StateDocument) ShowAsDocument();
  else HideDocument();
}

LRESULT CExtDynamicControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      if (CExtDynamicBarSite* site = GetSite()) {
        // The site destroys the bar's document frame: the menu it showed goes after it.
        site->OnBarDestroyed(this);
        ReleaseDocumentMenu(site->GetMdiClient());
      }
      // Passed on: the base and the framework release what the bar holds.
      break;
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_WINDOWPOSCHANGED:
      if (!FindFrameInFlagMap(m_pDockSite, nullptr)) {
        if (IsWindowVisible()) m_bHiddenFlag = false;
        else if (m_nState == StateFloating || m_nState == StateDocked) m_bHiddenFlag = true;
      }
      break;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IdDocked: SetState(StateDocked, true); return 0;
        case IdFloating: SetState(StateFloating, true); return 0;
        case IdTabbedDocument:
        case IdMdiDocument: SetState(StateDocument, true); return 0;
        case IdHide: SetState(m_nState, false); return 0;
        default: break;
      }
      break;
    default: break;
  }
  return CExtControlBar::WindowProc(message, wParam, lParam);
}
