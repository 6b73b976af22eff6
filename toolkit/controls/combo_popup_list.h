// The combo's own list window (the drop-down list, or the fixed list of a simple combo)
// subclassed so that disabled items are neither hot nor chosen, owner-drawn items are painted
// through the combo, and the system's slide animation never shows an unskinned picture.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/controls/ncsb_impl.h"

class CExtComboBoxBase;

class CExtComboBoxPopupListBox : public CWnd {
 public:
  CExtComboBoxPopupListBox() = default;

  void SetOwnerCombo(CExtComboBoxBase* combo, HWND comboWnd) {
    m_pCombo = combo;
    m_hWndCombo = comboWnd;
  }

  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  enum : BYTE { kPrintPending = 0x1, kSimpleComboList = 0x2 };
  // Posted to itself after the first print of a drop-down list moved it away.
  enum : UINT { kMsgRestorePosition = WM_USER + 555 };

  void PaintItems();
  // True when the mouse message must not reach the list (a disabled item under it).
  bool SwallowsMouse(LPARAM lParam);
  // Keyboard over enabled items while the list is dropped; true when handled.
  bool HandleKey(UINT key);
  void SyncComboText(int index);
  // The owner combo while its window exists, else null.
  CExtComboBoxBase* LiveCombo() const;
  bool IsSimpleComboList() const { return (m_nStateFlags & kSimpleComboList) != 0; }

  HWND m_hWndCombo = nullptr;
  CExtComboBoxBase* m_pCombo = nullptr;
  BYTE m_nStateFlags = kPrintPending;
  RECT m_rcRemembered{0, 0, 0, 0};
};
