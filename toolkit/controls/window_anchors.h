// The anchoring layer: child windows keep their edges at fixed shares of the parent's client
// size plus fixed offsets, so they follow the parent as it is resized. The parent cannot be made
// smaller than its window size at its first WM_SIZE.
#pragma once

#include <algorithm>

#include "framework/afxwin.h"
#include "toolkit/controls/ole_control_extent.h"

namespace extwa {

// The offset of an edge from its share of the extent, taken with the same rounding as the
// arrangement, so arranging at the anchoring size leaves the edge where it is.
int EdgeOffset(int edge, int extent, int percent);
// The edge for an extent.
int EdgePosition(int extent, int percent, int offset);
// The client rectangle of `parent` holding the child's window rectangle.
RECT ChildRectInParent(HWND parent, HWND child);
// Where an anchor puts its child for a client size. A client area smaller than at anchoring may
// put an edge before its opposite: the child then gets no extent rather than a negative one,
// and keeps its position.
template <class Anchor>
RECT ArrangedRect(const Anchor& a, int width, int height) {
  const int left = EdgePosition(width, a.m_nLeftPercent, a.m_nLeftOffset);
  const int top = EdgePosition(height, a.m_nTopPercent, a.m_nTopOffset);
  const int right = std::max(left, EdgePosition(width, a.m_nRightPercent, a.m_nRightOffset));
  const int bottom = std::max(top, EdgePosition(height, a.m_nBottomPercent, a.m_nBottomOffset));
  return RECT{left, top, right, bottom};
}
// Bits of the layer's flag byte.
enum : BYTE { kInitialised = 0x01, kMinTrack = 0x02, kMaxTrack = 0x04, kMaxPlacement = 0x08 };

}  // namespace extwa

template <class Base>
class CExtWA : public Base {
 public:
  using Base::Base;

  // One child's anchor: the shares (percent of the client width or height) that move each edge
  // and the offsets of the edges from their shares.
  struct RDI_t {
    int m_nLeftPercent;
    int m_nTopPercent;
    int m_nLeftOffset;
    int m_nTopOffset;
    int m_nRightPercent;
    int m_nBottomPercent;
    int m_nRightOffset;
    int m_nBottomOffset;
  };

  // ---- Added operations, in slot order ----
  // False for left and top both -1, a window-less dialog or a child that is not a descendant.
  // Right and bottom both -1 take left and top: the child moves and keeps its size.
  virtual bool AddAnchor(HWND child, int leftPercent, int topPercent, int rightPercent, int bottomPercent) {
    if (leftPercent == -1 && topPercent == -1) return false;
    HWND self = this->GetSafeHwnd();
    if (self == nullptr || child == nullptr || !::IsChild(self, child)) return false;
    if (rightPercent == -1 && bottomPercent == -1) {
      rightPercent = leftPercent;
      bottomPercent = topPercent;
    }
    CRect client;
    this->GetClientRect(&client);
    const RECT rc = extwa::ChildRectInParent(self, child);
    const int w = client.Width(), h = client.Height();
    RDI_t anchor{leftPercent,
                 topPercent,
                 extwa::EdgeOffset(rc.left, w, leftPercent),
                 extwa::EdgeOffset(rc.top, h, topPercent),
                 rightPercent,
                 bottomPercent,
                 extwa::EdgeOffset(rc.right, w, rightPercent),
                 extwa::EdgeOffset(rc.bottom, h, bottomPercent)};
    m_mapRDI.SetAt(child, anchor);
    return true;
  }

  // A negative width or height means the current client size.
  virtual void ArrangeLayout(int width, int height) {
    HWND self = this->GetSafeHwnd();
    if (self == nullptr || m_mapRDI.IsEmpty()) return;
    if (width < 0 || height < 0) {
      CRect client;
      this->GetClientRect(&client);
      width = client.Width();
      height = client.Height();
    }
    HDWP batch = ::BeginDeferWindowPos(static_cast<int>(m_mapRDI.GetCount()));
    CArray<HWND, HWND> dead;
    for (POSITION pos = m_mapRDI.GetStartPosition(); pos != nullptr;) {
      HWND child = nullptr;
      RDI_t anchor{};
      m_mapRDI.GetNextAssoc(pos, child, anchor);
      if (!::IsWindow(child)) {
        dead.Add(child);
        continue;
      }
      const RECT target = extwa::ArrangedRect(anchor, width, height);
      const int left = target.left, top = target.top;
      const int cx = target.right - target.left, cy = target.bottom - target.top;
      const RECT now = extwa::ChildRectInParent(self, child);
      UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
      if (now.left == left && now.top == top) flags |= SWP_NOMOVE;
      if (now.right - now.left == cx && now.bottom - now.top == cy) flags |= SWP_NOSIZE;
      if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) continue;
      if (batch != nullptr) batch = ::DeferWindowPos(batch, child, nullptr, left, top, cx, cy, flags);
    }
    if (batch != nullptr) ::EndDeferWindowPos(batch);
    for (INT_PTR i = 0; i < dead.GetSize(); ++i) m_mapRDI.RemoveKey(dead[i]);
    // Hosted OLE controls keep their own extent: each is told the new one.
    if ((this->m_nFlags & CWnd::WF_OLECTLCONTAINER) == 0) return;
    for (POSITION pos = m_mapRDI.GetStartPosition(); pos != nullptr;) {
      HWND child = nullptr;
      RDI_t anchor{};
      m_mapRDI.GetNextAssoc(pos, child, anchor);
      extwa::TellOleControlExtent(self, child);
    }
  }

  virtual bool FillMinMaxInfo(MINMAXINFO* info) {
    if (info == nullptr) return true;
    if (m_nWaFlags & extwa::kMinTrack) info->ptMinTrackSize = POINT{m_sizeMinTrack.cx, m_sizeMinTrack.cy};
    if (m_nWaFlags & extwa::kMaxTrack) info->ptMaxTrackSize = POINT{m_sizeMaxTrack.cx, m_sizeMaxTrack.cy};
    if (m_nWaFlags & extwa::kMaxPlacement) {
      info->ptMaxPosition = m_ptMaxPos;
      info->ptMaxSize = POINT{m_sizeMaxSize.cx, m_sizeMaxSize.cy};
    }
    return true;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_GETMINMAXINFO: {
        if ((m_nWaFlags & extwa::kInitialised) == 0) return 0;
        Base::WindowProc(message, wParam, lParam);
        FillMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
      }
      case WM_SIZE: {
        const LRESULT result = Base::WindowProc(message, wParam, lParam);
        if (wParam == SIZE_MINIMIZED) return result;
        if ((m_nWaFlags & extwa::kInitialised) == 0) {
          CRect window;
          this->GetWindowRect(&window);
          m_sizeMinTrack = CSize(window.Width(), window.Height());
          m_nWaFlags |= extwa::kInitialised | extwa::kMinTrack;
          ArrangeLayout(-1, -1);
        } else if (wParam != SIZE_MAXSHOW && wParam != SIZE_MAXHIDE) {
          ArrangeLayout(LOWORD(lParam), HIWORD(lParam));
        }
        return result;
      }
      case WM_DESTROY:
      case WM_NCDESTROY: {
        HWND self = this->m_hWnd;
        const LRESULT result = Base::WindowProc(message, wParam, lParam);
        if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) m_mapRDI.RemoveAll();
        return result;
      }
      default:
        return Base::WindowProc(message, wParam, lParam);
    }
  }

 private:
  friend struct CExtWAProbe;  // window_anchors_probe.h

  // ---- Fields ----
  BYTE m_nWaFlags = 0;
  CSize m_sizeMinTrack{0, 0};
  CSize m_sizeMaxTrack{0, 0};
  POINT m_ptMaxPos{0, 0};
  CSize m_sizeMaxSize{0, 0};
  CMap<HWND, HWND, RDI_t, const RDI_t&> m_mapRDI{10};
};
