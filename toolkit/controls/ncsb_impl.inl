// The template operations of CExtNCSB_Impl (included by ncsb_impl.h).
#pragma once

#include "toolkit/bars/memory_dc.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

template <class T>
CWnd* CExtNCSB_Impl<T>::GetContainerParent() {
  if (this->m_hWnd == nullptr) return nullptr;
  if ((this->GetStyle() & WS_CHILD) == 0) return this;
  HWND parent = ::GetParent(this->m_hWnd);
  if (parent == nullptr) return nullptr;
  if (parent == ::GetDesktopWindow()) return this;
  return CWnd::FromHandle(parent);
}

template <class T>
CExtNCSB_ScrollContainer* CExtNCSB_Impl<T>::GetScrollContainer(int kind) const {
  const int slot = Slot(kind);
  HWND h = m_hWndContainers[slot];
  CExtNCSB_ScrollContainer* c = m_pContainers[slot];
  if (h == nullptr || c == nullptr || !::IsWindow(h) || CWnd::FromHandlePermanent(h) != c) return nullptr;
  return c;
}

template <class T>
CExtNCSB_ScrollContainer* CExtNCSB_Impl<T>::CreateScrollContainer(int kind, CWnd* parent) {
  if (IsHostDestroyed() || this->m_hWnd == nullptr || parent == nullptr || parent->m_hWnd == nullptr) return nullptr;
  auto* container = new CExtNCSB_ScrollContainer(this->m_hWnd, kind);
  if (!container->CreateForHost(parent)) {
    // Not created: it has no window and is ours to delete.
    delete container;
    return nullptr;
  }
  return container;
}

template <class T>
void CExtNCSB_Impl<T>::ForgetContainers() {
  for (int i = 0; i < 4; ++i) {
    m_hWndContainers[i] = nullptr;
    m_pContainers[i] = nullptr;
  }
}

template <class T>
bool CExtNCSB_Impl<T>::CreateScrollContainers() {
  if (!extcontrols::AreNcScrollBarsSkinned() || IsHostDestroyed() || this->m_hWnd == nullptr) return false;
  if (GetScrollContainer(CExtNCSB_ScrollContainer::KIND_BAR_H) ||
      GetScrollContainer(CExtNCSB_ScrollContainer::KIND_BAR_V) ||
      GetScrollContainer(CExtNCSB_ScrollContainer::KIND_CORNER))
    return true;
  if (m_nOptions & kCreatingContainers) return false;
  CWnd* parent = GetContainerParent();
  if (parent == nullptr) return false;
  m_nOptions |= kCreatingContainers;
  if (WantsIntermediateContainer()) {
    CExtNCSB_ScrollContainer* middle = GetScrollContainer(CExtNCSB_ScrollContainer::KIND_CONTAINER);
    if (middle == nullptr) {
      middle = CreateScrollContainer(CExtNCSB_ScrollContainer::KIND_CONTAINER, parent);
      if (middle == nullptr) {
        m_nOptions &= ~kCreatingContainers;
        return false;
      }
      m_pContainers[Slot(CExtNCSB_ScrollContainer::KIND_CONTAINER)] = middle;
      m_hWndContainers[Slot(CExtNCSB_ScrollContainer::KIND_CONTAINER)] = middle->m_hWnd;
    }
    parent = middle;
  }
  bool ok = true;
  for (int kind : {CExtNCSB_ScrollContainer::KIND_BAR_H, CExtNCSB_ScrollContainer::KIND_BAR_V,
                   CExtNCSB_ScrollContainer::KIND_CORNER}) {
    CExtNCSB_ScrollContainer* c = CreateScrollContainer(kind, parent);
    if (c == nullptr) {
      ok = false;
      break;
    }
    m_pContainers[Slot(kind)] = c;
    m_hWndContainers[Slot(kind)] = c->m_hWnd;
  }
  if (!ok) {
    DestroyScrollContainers();
    ForgetContainers();
  }
  m_nOptions &= ~kCreatingContainers;
  return ok;
}

template <class T>
void CExtNCSB_Impl<T>::DestroyScrollContainers() {
  for (int kind : {CExtNCSB_ScrollContainer::KIND_BAR_H, CExtNCSB_ScrollContainer::KIND_BAR_V,
                   CExtNCSB_ScrollContainer::KIND_CORNER}) {
    HWND h = m_hWndContainers[Slot(kind)];
    if (h != nullptr && ::IsWindow(h)) ::DestroyWindow(h);
  }
  HWND middle = m_hWndContainers[Slot(CExtNCSB_ScrollContainer::KIND_CONTAINER)];
  if (middle != nullptr && ::IsWindow(middle)) ::PostMessageW(middle, WM_CLOSE, 0, 0);
}

template <class T>
void CExtNCSB_Impl<T>::GetHostScrollInfo(bool horizontal, SCROLLINFO& si) {
  std::memset(&si, 0, sizeof si);
  si.cbSize = sizeof si;
  if (IsHostDestroyed() || this->m_hWnd == nullptr) return;
  extcontrols::ReadScrollData(this->m_hWnd, horizontal ? SB_HORZ : SB_VERT, (m_nOptions & kUseScrollInfo) != 0, si);
}

template <class T>
void CExtNCSB_Impl<T>::SetHostScrollInfo(bool horizontal, SCROLLINFO& si) {
  if (this->m_hWnd == nullptr) return;
  const int bar = horizontal ? SB_HORZ : SB_VERT;
  if (m_nOptions & kUseScrollInfo) {
    ::SetScrollInfo(this->m_hWnd, bar, &si, TRUE);
    return;
  }
  if (si.fMask & SIF_RANGE) ::SetScrollRange(this->m_hWnd, bar, si.nMin, si.nMax, TRUE);
  if (si.fMask & SIF_POS) ::SetScrollPos(this->m_hWnd, bar, si.nPos, TRUE);
}

template <class T>
void CExtNCSB_Impl<T>::GetBarScrollInfo(HWND bar, SCROLLINFO& si) {
  std::memset(&si, 0, sizeof si);
  si.cbSize = sizeof si;
  if (bar == nullptr) return;
  extcontrols::ReadScrollData(bar, SB_CTL, (m_nOptions & kUseScrollInfo) != 0, si);
}

template <class T>
void CExtNCSB_Impl<T>::SyncHostPositionFromBar(bool horizontal, bool track) {
  if (IsHostDestroyed() || this->m_hWnd == nullptr) return;
  CExtNCSB_ScrollContainer* c =
      GetScrollContainer(horizontal ? CExtNCSB_ScrollContainer::KIND_BAR_H : CExtNCSB_ScrollContainer::KIND_BAR_V);
  CExtScrollBar* bar = c != nullptr ? c->ReadScrollBar() : nullptr;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  ::SetScrollPos(this->m_hWnd, horizontal ? SB_HORZ : SB_VERT, bar->GetBarPosition(track), TRUE);
}

template <class T>
void CExtNCSB_Impl<T>::SyncHostFromBar(bool horizontal) {
  CExtNCSB_ScrollContainer* c =
      GetScrollContainer(horizontal ? CExtNCSB_ScrollContainer::KIND_BAR_H : CExtNCSB_ScrollContainer::KIND_BAR_V);
  CExtScrollBar* bar = c != nullptr ? c->ReadScrollBar() : nullptr;
  if (bar == nullptr || bar->m_hWnd == nullptr || this->m_hWnd == nullptr) return;
  const BOOL enabled = this->IsWindowEnabled();
  ::EnableWindow(c->m_hWnd, enabled);
  if (!enabled) return;
  SCROLLINFO host{}, fromBar{};
  GetHostScrollInfo(horizontal, host);
  GetBarScrollInfo(bar->m_hWnd, fromBar);
  if (std::memcmp(&host, &fromBar, sizeof host) != 0) SetHostScrollInfo(horizontal, fromBar);
}

template <class T>
void CExtNCSB_Impl<T>::UpdateScrollBar(bool horizontal) {
  if (IsHostDestroyed() || this->m_hWnd == nullptr) return;
  CExtNCSB_ScrollContainer* c =
      GetScrollContainer(horizontal ? CExtNCSB_ScrollContainer::KIND_BAR_H : CExtNCSB_ScrollContainer::KIND_BAR_V);
  CExtScrollBar* bar = c != nullptr ? c->ReadScrollBar() : nullptr;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  const BOOL enabled = this->IsWindowEnabled();
  ::EnableWindow(c->m_hWnd, enabled);
  SCROLLINFO host{};
  if (enabled) {
    SCROLLINFO fromBar{};
    GetHostScrollInfo(horizontal, host);
    GetBarScrollInfo(bar->m_hWnd, fromBar);
    if (std::memcmp(&host, &fromBar, sizeof host) != 0) {
      if (m_nOptions & kUseScrollInfo) {
        host.fMask = SIF_ALL;
        ::SetScrollInfo(bar->m_hWnd, SB_CTL, &host, FALSE);
      } else {
        ::SetScrollRange(bar->m_hWnd, SB_CTL, host.nMin, host.nMax, FALSE);
        ::SetScrollPos(bar->m_hWnd, SB_CTL, host.nPos, FALSE);
      }
    }
  }
  const bool real = host.nMin < host.nMax && (host.nPage == 0 || static_cast<int>(host.nPage) <= host.nMax - host.nMin);
  ::EnableWindow(bar->m_hWnd, enabled && real);
  ::InvalidateRect(bar->m_hWnd, nullptr, TRUE);
  ::UpdateWindow(bar->m_hWnd);
}

template <class T>
void CExtNCSB_Impl<T>::UpdateScrollBars() {
  UpdateScrollBar(true);
  UpdateScrollBar(false);
  if (CExtNCSB_ScrollContainer* corner = GetScrollContainer(CExtNCSB_ScrollContainer::KIND_CORNER)) {
    corner->Invalidate();
    corner->UpdateWindow();
  }
}

template <class T>
bool CExtNCSB_Impl<T>::PlaceContainer(int kind, const RECT& clientTarget, bool show, bool hostIsChild) {
  CExtNCSB_ScrollContainer* c = GetScrollContainer(kind);
  if (c == nullptr) return false;
  RECT screen = clientTarget;
  ::MapWindowPoints(this->m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
  RECT now{};
  ::GetWindowRect(c->m_hWnd, &now);
  const bool visible = ::IsWindowVisible(c->m_hWnd) != FALSE;
  if (visible == show && ::EqualRect(&now, &screen)) return false;
  RECT at = screen;
  UINT flags = show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  HWND after = HWND_TOP;
  if (hostIsChild) {
    ::MapWindowPoints(nullptr, ::GetParent(c->m_hWnd), reinterpret_cast<POINT*>(&at), 2);
    flags |= 0x300;
  } else {
    after = HWND_TOPMOST;
    flags |= 0x310;
  }
  ::SetWindowPos(c->m_hWnd, after, at.left, at.top, at.right - at.left, at.bottom - at.top, flags);
  return true;
}

template <class T>
bool CExtNCSB_Impl<T>::LayoutScrollBars(bool update) {
  if (IsHostDestroyed() || this->m_hWnd == nullptr) return false;
  if (GetContainerParent() == nullptr) {
    DestroyScrollContainers();
    ForgetContainers();
    return false;
  }
  if (!CreateScrollContainers()) return false;
  const DWORD style = this->GetStyle();
  RECT c{};
  ::GetClientRect(this->m_hWnd, &c);
  RECT o = c;
  const bool left = IsLeftScrollBar();
  if (style & WS_HSCROLL) o.bottom += GetScrollBarThickness(true);
  if (style & WS_VSCROLL) {
    if (left) o.left -= GetScrollBarThickness(false);
    else o.right += GetScrollBarThickness(false);
  }
  const bool visible = (style & WS_VISIBLE) != 0;
  const bool showH = visible && (style & WS_HSCROLL);
  const bool showV = visible && (style & WS_VSCROLL);
  const bool hostIsChild = (style & WS_CHILD) != 0 && GetContainerParent() != this;
  bool moved = false;
  moved |= PlaceContainer(CExtNCSB_ScrollContainer::KIND_BAR_H, RECT{c.left, c.bottom, c.right, o.bottom}, showH,
                          hostIsChild);
  moved |= PlaceContainer(CExtNCSB_ScrollContainer::KIND_BAR_V,
                          left ? RECT{o.left, c.top, c.left, c.bottom} : RECT{c.right, c.top, o.right, c.bottom}, showV,
                          hostIsChild);
  moved |= PlaceContainer(CExtNCSB_ScrollContainer::KIND_CORNER,
                          left ? RECT{o.left, c.bottom, c.left, o.bottom} : RECT{c.right, c.bottom, o.right, o.bottom},
                          showH && showV, hostIsChild);
  if (update) UpdateScrollBars();
  return moved;
}

template <class T>
void CExtNCSB_Impl<T>::PreSubclassWindow() {
  m_nState &= ~kHostDestroyed;
  T::PreSubclassWindow();
  if (!extcontrols::AreNcScrollBarsSkinned()) return;
  wchar_t name[512] = {};
  ::GetClassNameW(this->m_hWnd, name, 512);
  if (extcontrols::IsListBoxClassName(name)) m_nOptions |= kListBoxHost;
  if (::_wcsicmp(name, L"SysTreeView32") == 0 && g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater))
    m_nOptions2 |= kSyncHorzPosBack | kSyncVertPosBack;
  const DWORD clip = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if ((this->GetStyle() & clip) != clip) this->ModifyStyle(0, clip);
  if ((m_nOptions & kNoLayoutOnSubclass) == 0) LayoutScrollBars(true);
}

template <class T>
bool CExtNCSB_Impl<T>::PaintNonClient() {
  RECT window{}, client{};
  ::GetWindowRect(this->m_hWnd, &window);
  ::GetClientRect(this->m_hWnd, &client);
  ::MapWindowPoints(this->m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  if (::EqualRect(&window, &client)) return false;
  ::OffsetRect(&client, -window.left, -window.top);
  ::OffsetRect(&window, -window.left, -window.top);
  CWindowDC dc(this);
  ::ExcludeClipRect(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
  {
    CExtMemoryDC surface(&dc, &window, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    CDC& target = surface.GetSafeHdc() != nullptr ? static_cast<CDC&>(surface) : static_cast<CDC&>(dc);
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    if (m_clrNcBackground != static_cast<COLORREF>(-1)) target.FillSolidRect(&window, m_clrNcBackground);
    else if (pm == nullptr || !pm->DrawWindowBackground(false, target, this, 0))
      target.FillSolidRect(
          &window, pm != nullptr ? pm->LookupColor(COLOR_3DDKSHADOW, this, 0) : ::GetSysColor(COLOR_3DDKSHADOW));
  }
  return true;
}

template <class T>
LRESULT CExtNCSB_Impl<T>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!extcontrols::AreNcScrollBarsSkinned()) return T::WindowProc(message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      m_nState |= kHostDestroyed;
      DestroyScrollContainers();
      ForgetContainers();
      break;
    case WM_SIZE: case WM_ENABLE: case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGED:
      if (m_nState & kHostPainted) LayoutScrollBars(true);
      break;
    case WM_PAINT: case WM_ERASEBKGND: m_nState |= kHostPainted; break;
    case WM_NCCALCSIZE:
      if ((m_nState & kHostPainted) && !HasOwnNonClientLayout() && lParam != 0) {
        RECT& r = *reinterpret_cast<RECT*>(lParam);
        r.left += m_rcInsets.left, r.top += m_rcInsets.top, r.right -= m_rcInsets.right, r.bottom -= m_rcInsets.bottom;
        const DWORD style = this->GetStyle();
        if (style & WS_HSCROLL) r.bottom -= GetScrollBarThickness(true);
        if (style & WS_VSCROLL) {
          if (IsLeftScrollBar()) r.left += GetScrollBarThickness(false);
          else r.right -= GetScrollBarThickness(false);
        }
        return 0;
      }
      break;
    case WM_NCPAINT:
      m_nState |= kHostPainted;
      if (HasOwnNonClientLayout()) {
        LayoutScrollBars(true);
        break;
      }
      if (PaintNonClient()) {
        LayoutScrollBars(true);
        return 0;
      }
      break;
    default:
      if (!(m_nState & kHostPainted)) break;
      if (message == WM_MOUSEMOVE && (m_nOptions & kSwallowRepeatedMoves)) {
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (pt.x == m_ptLastMouse.x && pt.y == m_ptLastMouse.y) return 0;
        m_ptLastMouse = pt;
      } else if (IsLayoutTriggerMessage(message) && LayoutScrollBars(true) && this->m_hWnd != nullptr) {
        this->Invalidate();
      }
      break;
  }
  const HWND self = this->m_hWnd;
  const LRESULT result = T::WindowProc(message, wParam, lParam);
  // The window's last message may have deleted this object (PostNcDestroy) while its handle still
  // counts as a window: nothing of the object is read after it.
  if (message == WM_NCDESTROY) return result;
  if (self == nullptr || !::IsWindow(self) || IsHostDestroyed() || !(m_nState & kHostPainted)) return result;
  switch (message) {
    case WM_PAINT: UpdateScrollBars(); break;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      const bool horizontal = message == WM_HSCROLL;
      UpdateScrollBars();
      if (m_nOptions & (horizontal ? kSyncHorzDataBack : kSyncVertDataBack)) SyncHostFromBar(horizontal);
      else if (m_nOptions2 & (horizontal ? kSyncHorzPosBack : kSyncVertPosBack)) SyncHostPositionFromBar(horizontal, true);
      break;
    }
    case WM_MOUSEWHEEL:
      if (m_nOptions & kListBoxHost) {
        this->Invalidate();
        this->UpdateWindow();
      }
      break;
    default: break;
  }
  return result;
}

template <class T>
void CExtNCSB_Impl<T>::PostNcDestroy() {
  m_nState |= kHostDestroyed | kHostPainted;
  ForgetContainers();
  m_ptLastMouse = POINT{-32767, -32767};
  T::PostNcDestroy();
  delete this;
}
