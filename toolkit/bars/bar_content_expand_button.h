// The chevron every tool bar appends after its buttons: it keeps the list of the bar's buttons
// that did not fit (filled by the bar's arrangement, with separators between former groups),
// measures itself 11 pixels along the bar unless the theme says otherwise, draws through the
// theme's chevron, never enters a menu and is never dragged. Its command id is -66 and it does
// not animate.
#pragma once

#include "toolkit/bars/bar_button.h"

class CExtBarContentExpandButton : public CExtBarButton {
  DECLARE_DYNCREATE(CExtBarContentExpandButton)

 public:
  // Bit 0 of the flag word: set and cleared by the bar's layout.
  enum : DWORD { kFlagArranged = 0x01 };

  explicit CExtBarContentExpandButton(CExtToolControlBar* bar);
  ~CExtBarContentExpandButton() override;

  // ---- the hidden-button list (not owned) ----
  int GetHiddenCount() const { return static_cast<int>(m_hiddenButtons.GetSize()); }
  CExtBarButton* GetHiddenAt(int index) const;
  void AppendHidden(CExtBarButton* button) { m_hiddenButtons.Add(button); }
  void InsertHiddenAt(int index, CExtBarButton* button) { m_hiddenButtons.InsertAt(index, button); }
  void RemoveHiddenAt(int index) { m_hiddenButtons.RemoveAt(index); }
  void ClearHidden() { m_hiddenButtons.RemoveAll(); }
  void PutFlag(DWORD bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  // ---- overrides ----
  SIZE CalculateLayout(CDC& dc, SIZE proposed, bool horizontal) override;
  bool PutToPopupMenu(CExtPopupMenuWnd* /*menu*/) override { return false; }
  void Paint(CDC& dc, bool paintParents, bool paintChildren, bool childFlag) override;
  // The menu of hidden buttons and bars (bar_content_expand_button_menu.cpp).
  int OnTrackPopup(CPoint point, bool selectAny, bool keyboard) override;
  // A customizing bar takes no hover on its chevron.
  void OnHover(CPoint point, bool enter, bool* handled) override;
  void OnClick(CPoint point, bool down) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) override;
  bool CanBeDragged() const override { return false; }
  UINT GetTrackAlignment() const override;

 private:
  DWORD m_flags = 0;
  CArray<CExtBarButton*, CExtBarButton*> m_hiddenButtons;
};
