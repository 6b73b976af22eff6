// A small window that puts skinned scroll bars over a standard control (its host): by its kind
// it takes the host as its child, fills the corner between two bars, or holds one skinned bar
// whose notifications it forwards to the host as if they came from the host's own bar. It
// deletes itself (and its bar) when its window is destroyed.
#pragma once

#include "framework/afxwin.h"

class CExtScrollBar;

class CExtNCSB_ScrollContainer : public CWnd {
  DECLARE_DYNAMIC(CExtNCSB_ScrollContainer)

 public:
  enum : int { KIND_CONTAINER = 0, KIND_CORNER = 1, KIND_BAR_H = 2, KIND_BAR_V = 3 };

  CExtNCSB_ScrollContainer(HWND host, int kind);

  CExtScrollBar* ReadScrollBar() const { return m_pScrollBar; }
  int GetContainerKind() const { return m_nKind; }
  // The host while it is still a window, else null.
  HWND GetHostWindow() const { return m_hWndHost != nullptr && ::IsWindow(m_hWndHost) ? m_hWndHost : nullptr; }

  // ---- Added operations, in slot order ----
  virtual CExtScrollBar* CreateScrollBar(bool hostIsChild);
  // False when the host is gone, the class or window cannot be made, or the bar cannot be made;
  // the object then has no window and stays the caller's to delete.
  virtual bool CreateForHost(CWnd* parent);

  // ---- Overrides ----
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  static constexpr const wchar_t* kClassName = L"VuroRIZ-NCSB_ScrollContainer";
  // The control id of the container (a child host) and of its bar.
  static constexpr UINT kChildId = 0x7FFE;

  // ---- Fields, in declaration order ----
  HWND m_hWndHost = nullptr;
  int m_nKind = KIND_CONTAINER;
  CExtScrollBar* m_pScrollBar = nullptr;
};
