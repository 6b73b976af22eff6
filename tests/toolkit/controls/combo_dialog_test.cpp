// A dialog of standard combo boxes (drop-down, drop-down list, simple, owner-drawn with cells
// and disabled items, disabled) subclassed by the toolkit's combo, one drop-down list open and
// the filtered list shown, drawn by the Office 2003 theme and by the classic one told a face
// colour of its own, and saved as PNG for review.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "live_input.h"
#include "skinned_colours.h"
#include "test_dialog.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_box_probe.h"
#include "toolkit/controls/combo_filter_list.h"
#include "toolkit/controls/combo_popup_list.h"
#include "toolkit/paint/pm_office2003.h"

namespace {

enum : WORD { IdDropDown = 201, IdDropList, IdSimple, IdOwnerDrawn, IdDisabled };

// The dialog drawn by the manager, captured as `capture`; with a told face every combo must show
// the classic theme's face: its idle outer ring (colour id 1000) or its second ring (colour id
// 1000 darkened by 0.1).
void ShowCombos(CExtPaintManager* manager, const wchar_t* capture, bool toldFace) {
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(manager));
  ctltest::DialogTemplate t(L"Combo boxes", 250, 170);
  t.Add(L"COMBOBOX", L"", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 8, 8, 110, 90, IdDropDown);
  t.Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 130, 8, 110, 60, IdDropList);
  t.Add(L"COMBOBOX", L"", CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP, 130, 28, 110, 52, IdSimple);
  t.Add(L"COMBOBOX", L"", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 130, 90,
        110, 80, IdOwnerDrawn);
  t.Add(L"COMBOBOX", L"", CBS_DROPDOWN | WS_VSCROLL | WS_DISABLED, 8, 140, 110, 60, IdDisabled);
  std::vector<std::unique_ptr<CExtComboBox>> combos;
  ctltest::HostDialog dialog;
  dialog.m_itemHeight = 18;
  dialog.m_onInit = [&](ctltest::HostDialog& d) {
    for (WORD id = IdDropDown; id <= IdDisabled; ++id) {
      auto combo = std::make_unique<CExtComboBox>();
      if (combo->SubclassDlgItem(id, &d)) combos.push_back(std::move(combo));
    }
  };
  ASSERT_TRUE(dialog.Open(t, 40, 40));
  ASSERT_EQ(combos.size(), 5u);
  for (LPCWSTR item : {L"alpha", L"alps", L"alpine", L"http://www.altitude.org", L"beta", L"gamma"})
    combos[0]->AddString(item);
  for (LPCWSTR item : {L"Omaha Hi", L"Omaha Hi/Lo", L"Stud", L"Razz", L"Badugi", L"Draw"})
    combos[1]->AddString(item);
  for (LPCWSTR item : {L"one", L"two", L"three", L"four"}) combos[2]->AddString(item);
  CExtComboBox& cells = *combos[3];
  static const wchar_t* const rows[][3] = {
      {L"AsKs", L"12.5%", L"pair"}, {L"QhJh", L"8.1%", L"suited"}, {L"9c8c", L"4.0%", L"connected"}};
  for (const auto& row : rows) {
    const int at = cells.AddString(row[0]);
    CExtComboBoxBase::LB_ITEM* item = cells.GetItemRecord(at);
    item->InsertCell(row[1], -1);
    item->InsertCell(row[2], -1);
    item->GetCell(2)->m_clrText = RGB(160, 30, 30);
  }
  CExtComboBoxBaseProbe::ColumnWidths(cells)[0] = 50;
  CExtComboBoxBaseProbe::ColumnWidths(cells)[1] = 45;
  cells.GetItemRecord(1)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
  cells.SetCurSel(0);
  combos[4]->SetWindowText(L"disabled");
  combos[1]->SetCurSel(1);
  combos[2]->SetWindowText(L"two");

  // The filtered list under the first combo: typed "al".
  combos[0]->ModifyOptions(0, CExtComboBoxBase::kFilterList);
  live::BringToFront(dialog.m_hWnd);
  combos[0]->SetFocus();
  live::Key('A');
  live::Key('L');
  live::Pump(100);
  CExtComboBoxFilterPopupListBox* filter = combos[0]->GetFilterList();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->IsWindowVisible());
  // The owner-drawn combo's list open, its second item disabled.
  combos[3]->ShowDropDown(TRUE);
  live::Pump(200);
  ASSERT_TRUE(combos[3]->GetDroppedState());
  ASSERT_TRUE(filter->IsWindowVisible());

  RECT area{}, part{};
  dialog.GetWindowRect(&area);
  filter->GetWindowRect(&part);
  ::UnionRect(&area, &area, &part);
  if (CWnd* list = combos[3]->GetPopupListBox(nullptr)) {
    list->GetWindowRect(&part);
    ::UnionRect(&area, &area, &part);
  }
  const gui::Image image = gui::CaptureScreenRect(area);
  gui::SaveCapture(image, capture);
  // Every combo drew something beyond one colour.
  RECT window{};
  for (const auto& combo : combos) {
    combo->GetWindowRect(&window);
    ::OffsetRect(&window, -area.left, -area.top);
    EXPECT_GT(gui::CountColours(image, window), 1) << combo->GetDlgCtrlID();
    if (toldFace) {
      const COLORREF face = skincheck::ClassicColourOf(combo.get());
      const COLORREF darkened = CExtPaintManager::AdjustColorHls(face, 0.0, -0.1, 0.0);
      EXPECT_GE(ctltest::CountPixels(image, window, face) + ctltest::CountPixels(image, window, darkened), 8)
          << combo->GetDlgCtrlID();
    }
  }
  combos[3]->ShowDropDown(FALSE);
  dialog.DestroyWindow();
}

TEST(ComboDialog, CombosDrawnSkinnedWithOpenLists) {
  ShowCombos(new CExtPaintManagerOffice2003, L"combo_dialog_office2003", false);
  const skincheck::ToldFace told;
  ShowCombos(new CExtPaintManager, L"combo_dialog_classic_told_face", true);
}

}  // namespace
