// The filtered pop-up list: a top-most list box below the combo listing the items whose text,
// once a leading URL scheme and "www." are cut off, begins with the typed text. Items are
// painted by the combo; the list is chosen from by keys or mouse and resized by its grip and
// its bottom and right edges.
#pragma once

#include <vector>

#include "framework/afxwin.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/ncsb_impl.h"

class CExtComboBoxFilterPopupListBox : public CListBox {
 public:
  struct LB_ITEM {
    CExtComboBoxBase::LB_ITEM* m_pSource = nullptr;
  };

  CExtComboBoxFilterPopupListBox(CExtComboBoxBase* combo, HWND comboWnd);
  ~CExtComboBoxFilterPopupListBox() override;

  // 17 grip corner, 15 bottom edge, 11 right edge, 1 elsewhere inside, 0 outside or no combo.
  int HitTestFilterList(CPoint client) const;
  CExtComboBoxBase::LB_ITEM* GetItemSource(int index) const;
  void SetItemSource(int index, CExtComboBoxBase::LB_ITEM* source);

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  friend struct CExtComboBoxFilterPopupListBoxProbe;  // combo_filter_list_probe.h

  enum : BYTE { kResizeWidth = 0x1, kResizeHeight = 0x2 };

  // ---- Added operations ----
  virtual bool OnFilterListMouseMove(CPoint point);
  virtual bool OnFilterListButton(int x, int y, bool down, int button);

  HWND m_hWndCombo = nullptr;
  CExtComboBoxBase* m_pCombo = nullptr;
  BYTE m_nResizeFlags = 0;
  POINT m_ptLast{0, 0};
  HCURSOR m_hCursorSizeWE = nullptr;
  HCURSOR m_hCursorSizeNS = nullptr;
  HCURSOR m_hCursorSizeNWSE = nullptr;
  std::vector<LB_ITEM*> m_records;

  // The strip below the items that holds the grip.
  static constexpr int kGripStrip = 14;

  // The combo while its window exists, else null.
  CExtComboBoxBase* LiveCombo() const;
  void PaintItems();
  bool HandleKey(UINT key);
  void CancelResize();
  void DeleteRecords();
  int GetRecordCount() const { return static_cast<int>(m_records.size()); }
  bool IsItemEnabledHere(int index) const;
};
