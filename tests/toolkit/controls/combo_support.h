// For the combo tests: a paint manager that records combo frames (and may skip drawing them),
// helpers that make combos over a parent, and a filtered list that counts its deletions.
#pragma once

#include <vector>

#include "button_support.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_box_probe.h"
#include "toolkit/controls/combo_filter_list.h"
#include "toolkit/controls/combo_popup_list.h"

namespace combotest {

// A key pressed over a list with some items disabled: the item current before and the one expected after.
struct KeyCase {
  const char* name;
  std::vector<int> disabled;
  int current;
  UINT key;
  int expected;
};

class ComboPaintManager : public btntest::RecordingPaintManager {
 public:
  struct ComboSeen {
    CObject* source;
    RECT rect;
    bool hover, pushed, enabled, buttonLeft;
  };
  void DrawComboBoxBorder(CDC& dc, ComboFramePaintRequest& r) override {
    combos.push_back({r.m_source, r.m_rect, r.m_hover != 0, r.m_pushed != 0, r.m_enabled != 0, r.m_rightToLeft != 0});
    if (drawCombos) CExtPaintManager::DrawComboBoxBorder(dc, r);
  }
  std::vector<ComboSeen> combos;
  bool drawCombos = true;
};

inline bool MakeCombo(CExtComboBox& combo, CWnd& parent, DWORD style, const RECT& rect, UINT id,
                      std::initializer_list<LPCWSTR> items = {}) {
  if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | style, rect, &parent, id)) return false;
  combo.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  for (LPCWSTR item : items) combo.AddString(item);
  return true;
}

// A parent that records its controls' commands and lets them reach the framework's
// reflection as a dialog does (the combo reacts to its own notifications).
class ComboParent : public btntest::CommandParent {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) {
      commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      if (onCommand) onCommand(commands.back());
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The window text of the combo and its edit selection.
struct EditState {
  CString text;
  int start, end;
};

inline EditState ReadEdit(CExtComboBox& combo) {
  EditState s{};
  combo.GetWindowText(s.text);
  const DWORD sel = combo.GetEditSel();
  s.start = LOWORD(sel);
  s.end = HIWORD(sel);
  return s;
}

// A filtered list that counts how often a list object is deleted.
inline int g_filterListDeletions = 0;

class CountingFilterList : public CExtNCSB<CExtComboBoxFilterPopupListBox> {
 public:
  CountingFilterList(CExtComboBoxBase* combo, HWND comboWnd)
      : CExtNCSB<CExtComboBoxFilterPopupListBox>(true, false, combo, comboWnd) {}
  ~CountingFilterList() override { ++g_filterListDeletions; }
};

class CountingCombo : public CExtComboBox {
 public:
  CExtComboBoxFilterPopupListBox* CreateFilterList() override {
    if (GetFilterList() != nullptr) return GetFilterList();
    return CExtComboBoxBaseProbe::CreateFilterListWindow(*this, new CountingFilterList(this, m_hWnd));
  }
};

}  // namespace combotest
