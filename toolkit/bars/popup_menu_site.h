// The one popup-menu site: the tree of tracked menus hangs from it, and it keeps the tip window
// that bars and controls share. For now it holds the shared tip and a root that stays empty
// until menus are tracked.
#pragma once

#include "framework/afxwin.h"

class CExtPopupMenuWnd;
class CExtPopupMenuTipWnd;

class CExtPopupMenuSite {
 public:
  CExtPopupMenuSite() = default;
  ~CExtPopupMenuSite();
  CExtPopupMenuSite(const CExtPopupMenuSite&) = delete;
  CExtPopupMenuSite& operator=(const CExtPopupMenuSite&) = delete;

  // The shared tip, constructed on first use (its window is made by its first ShowAt).
  CExtPopupMenuTipWnd* TipWindow();
  // Destroys the shared tip (it is made again on the next use).
  void DestroyTipWindow();
  bool IsEmpty() const { return m_pRoot == nullptr; }
  bool IsClosing() const { return (m_closing & 0x01) != 0; }
  CExtPopupMenuWnd* RootMenu() const { return m_pRoot; }

  // Queries of the menu objects: until menus are tracked, nothing is captured, animating or fading.
  CExtPopupMenuWnd* CaptureMenu() const { return nullptr; }
  void SetCaptureMenu(CExtPopupMenuWnd*) {}
  CExtPopupMenuWnd* AnimatingMenu() const { return nullptr; }
  void DismissAll() {}
  void RemoveFadingMenu(CExtPopupMenuWnd*) {}

 private:
  BYTE m_closing = 0;
  CExtPopupMenuTipWnd* m_pTipWindow = nullptr;
  CExtPopupMenuWnd* m_pRoot = nullptr;
};

extern CExtPopupMenuSite g_PopupMenuSite;
