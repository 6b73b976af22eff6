// The non-client bar container: creation over its host, its one skinned bar, and its window
// procedure (sizing, painting, forwarding the bar's notifications to the host).
#include "toolkit/controls/ncsb_scroll_container.h"

#include <cwchar>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/scroll_wnd.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNAMIC(CExtNCSB_ScrollContainer, CWnd)

namespace {

// Hosts that take exact thumb positions for every change rather than line and page codes.
bool TakesThumbPositions(const wchar_t* className) {
  static const wchar_t* const kExact[] = {L"edit", L"listbox", L"combolbox", L"systreeview32", L"syslistview32"};
  for (const wchar_t* name : kExact)
    if (::_wcsicmp(className, name) == 0) return true;
  // Only the first six characters are compared, without regard to case, so RichEdit20W and
  // RICHEDIT50W both match.
  return ::_wcsnicmp(className, L"riched", 6) == 0;
}

}  // namespace

CExtNCSB_ScrollContainer::CExtNCSB_ScrollContainer(HWND host, int kind) : m_hWndHost(host), m_nKind(kind) {}

bool CExtNCSB_ScrollContainer::CreateForHost(CWnd* parent) {
  HWND host = GetHostWindow();
  if (host == nullptr) return false;
  if (!extcontrols::RegisterToolkitWindowClass(kClassName)) return false;
  const DWORD hostStyle = static_cast<DWORD>(::GetWindowLongPtrW(host, GWL_STYLE));
  // WS_CHILD is tested first because GetParent answers with the owner for a pop-up. A child placed
  // directly on the desktop counts as top-level, and its container becomes a pop-up.
  const bool hostIsChild = (hostStyle & WS_CHILD) != 0 && ::GetParent(host) != ::GetDesktopWindow();
  DWORD style = 0, exStyle = WS_EX_NOINHERITLAYOUT;
  CRect rect(0, 0, 0, 0);
  UINT id = 0;
  if (hostIsChild) {
    style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    id = kChildId;
    // The container takes over the host's place, id and visibility, so the parent finds it where
    // the host was. A host at screen (300, 200) in a parent whose client area starts at (280, 150)
    // gives a container at (20, 50). The other kinds start empty and hidden. WS_EX_CONTROLPARENT
    // lets dialog keyboard navigation reach the host inside.
    if (m_nKind == KIND_CONTAINER) {
      ::GetWindowRect(host, &rect);
      ::MapWindowPoints(nullptr, parent != nullptr ? parent->m_hWnd : nullptr, reinterpret_cast<POINT*>(&rect), 2);
      id = static_cast<UINT>(::GetDlgCtrlID(host));
      if (hostStyle & WS_VISIBLE) style |= WS_VISIBLE;
      exStyle |= WS_EX_CONTROLPARENT;
    }
  } else {
    style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  }
  HWND parentWnd = parent != nullptr ? parent->m_hWnd : nullptr;
  if (!CWnd::CreateEx(exStyle, kClassName, kClassName, style, rect.left, rect.top, rect.Width(), rect.Height(),
                      parentWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return false;
  switch (m_nKind) {
    // The container goes directly behind the host in the z-order while the two are still siblings,
    // which keeps the host's place in the tab order; after SetParent the host could no longer
    // serve as that reference. The host then fills the container, which copies its enabled state.
    case KIND_CONTAINER: {
      ::SetWindowPos(m_hWnd, host, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOOWNERZORDER |
                         SWP_NOSENDCHANGING);
      ::SetParent(host, m_hWnd);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      ::MoveWindow(host, 0, 0, client.right, client.bottom, TRUE);
      ::EnableWindow(m_hWnd, ::IsWindowEnabled(host));
      break;
    }
    case KIND_BAR_H:
    case KIND_BAR_V:
      // Detach has to come before DestroyWindow on failure: with the object still attached, the
      // window's last message would run PostNcDestroy, which deletes the object the caller still
      // owns.
      if (CreateScrollBar(hostIsChild) == nullptr) {
        // The window goes without the object: a container that was not created stays its
        // creator's to delete.
        HWND self = Detach();
        ::DestroyWindow(self);
        return false;
      }
      break;
    default: break;
  }
  return true;
}

CExtScrollBar* CExtNCSB_ScrollContainer::CreateScrollBar(bool hostIsChild) {
  if (m_nKind != KIND_BAR_H && m_nKind != KIND_BAR_V) return nullptr;
  HWND host = GetHostWindow();
  wchar_t className[64] = {};
  // With the host gone the name stays empty and matches no class, so the bar keeps its default
  // notifications.
  if (host != nullptr) ::GetClassNameW(host, className, 64);
  auto* bar = new CExtScrollBar;
  if (TakesThumbPositions(className)) {
    bar->m_nExtraFlags |= CExtScrollBar::SBX_THUMB_NOTIFY_ALWAYS;
    bar->m_wBarFlags &= ~CExtScrollBar::SBF_NOTIFY_LINE_PAGE;
  }
  if (!hostIsChild) {
    // A bar in a pop-up never takes the capture or the activation from it.
    bar->m_wBarFlags |= CExtScrollBar::SBF_POPUP_MODE | CExtScrollBar::SBF_HOOK_CAPTURE;
    bar->m_nMouseActivateResult = MA_NOACTIVATE;
  }
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  bool created = false;
  // An exception from Create is treated like a FALSE result, so both end in the same delete below.
  // The member is set only on success, and until then WM_SIZE and PostNcDestroy see no bar.
  try {
    created = bar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                              (m_nKind == KIND_BAR_V ? SBS_VERT : SBS_HORZ),
                          client, this, kChildId) != FALSE;
  } catch (...) {
    created = false;
  }
  if (!created) {
    delete bar;
    return nullptr;
  }
  m_pScrollBar = bar;
  return bar;
}

// Deletes the object, so it must live on the heap and nobody may use it once its window is gone.
// The system destroys child windows before the parent's last message, so normally just the bar
// object is left to delete; the window check covers a bar that still has one.
void CExtNCSB_ScrollContainer::PostNcDestroy() {
  if (m_pScrollBar != nullptr) {
    if (m_pScrollBar->m_hWnd != nullptr && ::IsWindow(m_pScrollBar->m_hWnd)) m_pScrollBar->DestroyWindow();
    delete m_pScrollBar;
    m_pScrollBar = nullptr;
  }
  CWnd::PostNcDestroy();
  delete this;
}

LRESULT CExtNCSB_ScrollContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The one child always fills the client area: an lParam of 0x00110064 makes it 100 wide and 17
    // high. The bar is null while the container's own window is being created, hence the check.
    case WM_SIZE: {
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      if (m_nKind == KIND_CONTAINER) {
        if (HWND host = GetHostWindow()) ::MoveWindow(host, 0, 0, cx, cy, TRUE);
      } else if ((m_nKind == KIND_BAR_H || m_nKind == KIND_BAR_V) && m_pScrollBar != nullptr &&
                 m_pScrollBar->m_hWnd != nullptr) {
        m_pScrollBar->MoveWindow(0, 0, cx, cy, TRUE);
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      CDC* dc = BeginPaint(&ps);
      if (dc != nullptr && dc->GetSafeHdc() != nullptr) {
        RECT client{};
        GetClientRect(&client);
        CExtMemoryDC surface(dc, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
        // Without a memory surface the background is drawn straight to the paint DC. The surface's
        // scope closes before EndPaint, while the DC it was built on is still valid.
        CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : *dc;
        if (CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager())
          pm->DrawWindowBackground(true, target, this, 0);
      }
      EndPaint(&ps);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (m_nKind == KIND_BAR_H || m_nKind == KIND_BAR_V) {
        // A zero lParam is how Windows marks a message from a window's standard scroll bar;
        // passing the skinned bar's handle would make it look like a separate control. The code
        // and position in wParam go through unchanged.
        if (HWND host = GetHostWindow()) return ::SendMessageW(host, message, wParam, 0);
      }
      return 0;
    // Leaving the proposed rectangle untouched makes the client area the whole window, so the
    // child covers it to the edges.
    case WM_NCCALCSIZE: return 0;
    default: break;
  }
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  // The last message deletes this object (PostNcDestroy): nothing of it is read after.
  if (message == WM_NCDESTROY) return result;
  // After the default handling, focus moves on to the host, and the host follows the container's
  // enabled state. Disabling the container alone would block input to the host without the host
  // knowing it is disabled.
  if (m_nKind == KIND_CONTAINER && m_hWnd != nullptr) {
    HWND host = GetHostWindow();
    if (host != nullptr) {
      if (message == WM_SETFOCUS) ::SetFocus(host);
      else if (message == WM_ENABLE || message == WM_SHOWWINDOW) ::EnableWindow(host, IsWindowEnabled());
    }
  }
  return result;
}
