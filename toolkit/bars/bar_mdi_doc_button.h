// CExtBarMdiDocButton, the menu bar's first button while the active MDI child is maximized: it
// shows the child's small icon, its drop-down is the child's system menu, and (classic
// behaviour) a double click closes the child. It is never disabled, takes no command update
// and is never dragged. The menu bar's SyncMdiButtons creates, updates and removes it.
#pragma once

#include "toolkit/bars/bar_button.h"
#include "toolkit/foundation/cmd_icon.h"

class CExtMenuControlBar;

class CExtBarMdiDocButton : public CExtBarButton {
  DECLARE_DYNCREATE(CExtBarMdiDocButton)

 public:
  explicit CExtBarMdiDocButton(CExtToolControlBar* bar = nullptr, UINT cmdId = 0, DWORD style = 0);

  // Stores another child, forgets the cached icon and returns the previous handle.
  HWND SetMdiChild(HWND child);
  // The stored child while it is a window, else the MDI client's active child (null when none
  // or when it should not show).
  HWND GetMdiChild() const;
  // The child's icon, by the first of its icon queries that answers, scaled to 16 x 16.
  static void LoadChildIcon(HWND child, CExtCmdIcon& icon);
  // True for a document button itself, not the right button derived from it.
  static bool IsDocumentButton(const CExtBarButton* button);

  // ---- overrides ----
  DWORD GetStyle() const override { return m_style & ~static_cast<DWORD>(TBBS_DISABLED); }
  void SetStyle(DWORD style) override { CExtBarButton::SetStyle(style & ~static_cast<DWORD>(TBBS_DISABLED)); }
  void ModifyStyle(DWORD add, DWORD remove) override {
    CExtBarButton::ModifyStyle(add & ~static_cast<DWORD>(TBBS_DISABLED), remove | TBBS_DISABLED);
  }
  SIZE CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) override;
  bool PutToPopupMenu(CExtPopupMenuWnd* menu) override;
  CExtCmdIcon* GetIcon() const override;
  CWnd* GetCmdTargetWindow() const override;
  int OnTrackPopup(CPoint point, bool selectAny, bool keyboard) override;
  bool OnDblClick(CPoint point) override;
  void OnUpdateCmdUI(CWnd* /*target*/, bool /*disableIfNoHandler*/, int /*index*/) override {}
  bool CanBeDragged() const override { return false; }

 private:
  friend struct MdiDocButtonProbe;  // bar_mdi_doc_button_probe.h
  friend class CExtMenuControlBar;  // copies its classic-button option into each new button

  // The icon's size, and what the button adds around it in each direction.
  enum : int { kIconSize = 16, kIconFrame = 3 };
  // The caption of the document sub-menu; a built-in text stands in when it is missing.
  enum : UINT { kActiveDocumentStringId = 30003 };

  // The owner bar as a menu bar; null for another bar.
  CExtMenuControlBar* MenuBar() const;
  // The child's system menu, or null without a live child.
  HMENU ChildSystemMenu() const;

  // ---- fields, in order ----
  mutable CExtCmdIcon m_childIcon;
  mutable HWND m_mdiChild = nullptr;
  BYTE m_classicBehaviour : 1;
};
