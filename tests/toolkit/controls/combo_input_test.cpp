// The combo box under real keyboard and mouse input on a shown window, keys at least 30 ms
// apart: the filtered list opening below the combo while typing, moving in it, taking and
// dismissing it, resizing it by its grip; disabled items in the drop-down list; the skinned
// bars of the drop-down list under a held press and the wheel.
#include <gtest/gtest.h>

#include "combo_support.h"
#include "gui_harness.h"
#include "live_input.h"
#include "toolkit/controls/scroll_bar.h"

namespace {

using combotest::MakeCombo;

class ComboInput : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(420, 320, true, 60, 60));
    live::BringToFront(parent.m_hWnd);
  }
  void TearDown() override {
    live::MoveTo(parent.m_hWnd, POINT{410, 310});
    parent.Unmake();
    live::Pump(30);
  }
  void MakeFiltered() {
    ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWN | CBS_AUTOHSCROLL, {20, 20, 220, 220}, 100,
                          {L"alpha", L"alps", L"alpine", L"altitude", L"http://www.alto.org", L"beta", L"gamma"}));
    combo.ModifyOptions(0, CExtComboBoxBase::kFilterList);
    combo.SetFocus();
    live::Pump(30);
  }
  void Type(const char* keys) {
    for (const char* k = keys; *k != 0; ++k) live::Key(static_cast<UINT>(*k));
    live::Pump(30);
  }
  bool ListShown() {
    CExtComboBoxFilterPopupListBox* list = combo.GetFilterList();
    return list != nullptr && list->m_hWnd != nullptr && list->IsWindowVisible();
  }
  int Count(UINT code) const {
    int n = 0;
    for (const btntest::Command& c : parent.commands) n += c.code == code;
    return n;
  }
  combotest::ComboParent parent;
  CExtComboBox combo;
};

TEST_F(ComboInput, TypingOpensTheFilteredListBelowTheCombo) {
  MakeFiltered();
  Type("AL");
  ASSERT_TRUE(ListShown());
  CExtComboBoxFilterPopupListBox* list = combo.GetFilterList();
  EXPECT_EQ(list->GetCount(), 5);  // alto through its stripped "http://www." too
  RECT comboRect{}, listRect{};
  combo.GetWindowRect(&comboRect);
  list->GetWindowRect(&listRect);
  EXPECT_EQ(listRect.left, comboRect.left);
  EXPECT_EQ(listRect.top, comboRect.bottom);
  EXPECT_GE(listRect.right - listRect.left, comboRect.right - comboRect.left);
  // A character that matches nothing hides it.
  Type("Q");
  EXPECT_FALSE(ListShown());
}

TEST_F(ComboInput, KeysMoveInTheListAndEnterTakesTheFirstWithoutSelection) {
  MakeFiltered();
  Type("AL");
  ASSERT_TRUE(ListShown());
  CExtComboBoxFilterPopupListBox* list = combo.GetFilterList();
  live::Key(VK_DOWN);
  EXPECT_EQ(list->GetCurSel(), 0);
  live::Key(VK_DOWN);
  EXPECT_EQ(list->GetCurSel(), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);  // the combo follows the list
  live::Key(VK_NEXT);
  EXPECT_EQ(list->GetCurSel(), 4);
  live::Key(VK_PRIOR);
  EXPECT_EQ(list->GetCurSel(), 0);
  live::Key(VK_UP);
  EXPECT_EQ(list->GetCurSel(), 0);
  EXPECT_TRUE(ListShown());

  // Typed afresh the list has no selection; Enter takes its first item, here one that only
  // its stripped text matched (no completion in the edit).
  live::Key(VK_ESCAPE);
  combo.SetWindowText(L"");
  Type("ALTO");
  ASSERT_TRUE(ListShown());
  EXPECT_EQ(list->GetCurSel(), -1);
  parent.commands.clear();
  live::Key(VK_RETURN);
  EXPECT_FALSE(ListShown());
  CString text;
  combo.GetWindowText(text);
  EXPECT_STREQ(text, L"http://www.alto.org");
  EXPECT_EQ(combo.GetCurSel(), 4);
  EXPECT_EQ(Count(CBN_SELENDOK), 1);
}

TEST_F(ComboInput, EscapeHidesLeavingTheSelection) {
  MakeFiltered();
  Type("ALT");
  ASSERT_TRUE(ListShown());
  live::Key(VK_DOWN);
  const int chosen = combo.GetCurSel();
  EXPECT_EQ(chosen, 3);  // altitude
  live::Key(VK_ESCAPE);
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(combo.GetCurSel(), chosen);
}

TEST_F(ComboInput, AClickElsewhereHidesTheList) {
  MakeFiltered();
  Type("B");
  ASSERT_TRUE(ListShown());
  live::Click(parent.m_hWnd, POINT{380, 290});
  live::Pump(50);
  EXPECT_FALSE(ListShown());
}

// A combo whose window goes while its top-level window stays (the object lives on) takes its
// shown list along: the list is a top-most pop-up of the top-level window, and nothing would
// hide it any more once the combo is gone.
TEST_F(ComboInput, AComboDestroyedAloneTakesItsShownListAlong) {
  MakeFiltered();
  Type("AL");
  ASSERT_TRUE(ListShown());
  const HWND list = combo.GetFilterList()->m_hWnd;
  combo.DestroyWindow();
  live::Pump(50);
  EXPECT_FALSE(::IsWindow(list) && ::IsWindowVisible(list)) << "the list stays on screen without its combo";
  EXPECT_FALSE(::IsWindow(list));
  EXPECT_EQ(combo.GetFilterList(), nullptr);
}

TEST_F(ComboInput, GripStopsAt40By20AndTheListReopensAtItsSize) {
  MakeFiltered();
  Type("AL");
  ASSERT_TRUE(ListShown());
  CExtComboBoxFilterPopupListBox* list = combo.GetFilterList();
  RECT before{};
  list->GetWindowRect(&before);
  // The grip in the list's client coordinates (they reach below the client area).
  POINT clientGrip{before.right - 3, before.bottom - 3};
  ::ScreenToClient(list->m_hWnd, &clientGrip);
  live::Drag(list->m_hWnd, clientGrip, POINT{clientGrip.x - 400, clientGrip.y - 300}, 8);
  live::Pump(50);
  RECT after{};
  list->GetWindowRect(&after);
  const int width = after.right - after.left, height = after.bottom - after.top;
  EXPECT_LT(width, before.right - before.left);
  EXPECT_LT(height, before.bottom - before.top);
  EXPECT_GE(width, 40);
  EXPECT_GE(height, 20);
  // It stopped near the least size (the limits apply to the pointer inside the list).
  EXPECT_LE(width, 40 + 25);
  EXPECT_LE(height, 20 + 45);
  live::Key(VK_ESCAPE);
  ASSERT_FALSE(ListShown());
  Type("P");
  ASSERT_TRUE(ListShown());
  RECT reopened{};
  list->GetWindowRect(&reopened);
  EXPECT_EQ(reopened.right - reopened.left, width);
  EXPECT_EQ(reopened.bottom - reopened.top, height);
}

TEST_F(ComboInput, DisabledItemInTheDropDownIsNeitherHotNorChosen) {
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST, {20, 20, 220, 220}, 100, {L"one", L"two", L"three"}));
  combo.GetItemRecord(1)->m_dwFlags &= ~CExtComboBoxBase::LB_ITEM::kEnabled;
  combo.SetCurSel(0);
  RECT client{};
  combo.GetClientRect(&client);
  live::Click(combo.m_hWnd, POINT{client.right - 6, client.bottom / 2});
  live::Pump(80);
  ASSERT_TRUE(combo.GetDroppedState());
  CExtComboBoxPopupListBox* list = combo.GetPopupListBox(nullptr);
  ASSERT_NE(list, nullptr);
  RECT item{};
  list->SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  const POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  live::MoveTo(list->m_hWnd, middle);
  live::Pump(50);
  EXPECT_NE(list->SendMessage(LB_GETCURSEL), 1);
  live::Click(list->m_hWnd, middle);
  live::Pump(80);
  EXPECT_TRUE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 0);
  // An enabled item is taken.
  list->SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  live::Click(list->m_hWnd, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  live::Pump(80);
  EXPECT_FALSE(combo.GetDroppedState());
  EXPECT_EQ(combo.GetCurSel(), 2);
}

TEST_F(ComboInput, SkinnedBarsScrollTheDropDownList) {
  ASSERT_TRUE(MakeCombo(combo, parent, CBS_DROPDOWNLIST, {20, 20, 220, 160}, 100));
  for (int i = 0; i < 40; ++i) {
    CString text;
    text.Format(L"item %d", i);
    combo.AddString(text);
  }
  RECT client{};
  combo.GetClientRect(&client);
  live::Click(combo.m_hWnd, POINT{client.right - 6, client.bottom / 2});
  live::Pump(100);
  ASSERT_TRUE(combo.GetDroppedState());
  auto* list = dynamic_cast<CExtNCSB_Impl<CExtComboBoxPopupListBox>*>(combo.GetPopupListBox(nullptr));
  ASSERT_NE(list, nullptr);
  CExtNCSB_ScrollContainer* container = list->GetScrollContainer(CExtNCSB_ScrollContainer::KIND_BAR_V);
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->IsWindowVisible());
  CExtScrollBar* bar = container->ReadScrollBar();
  ASSERT_NE(bar, nullptr);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  ::GetScrollInfo(bar->m_hWnd, SB_CTL, &si);
  EXPECT_EQ(si.nMax, 39);
  EXPECT_GT(static_cast<int>(si.nPage), 0);
  // A press held on the bar's down arrow scrolls the list (the press runs the bar's tracking
  // loop, so the input comes from a worker while this thread pumps).
  RECT barRect{};
  bar->GetClientRect(&barRect);
  POINT arrow{barRect.right / 2, barRect.bottom - 4};
  bar->ClientToScreen(&arrow);
  live::MoveTo(bar->m_hWnd, POINT{barRect.right / 2, barRect.bottom - 5});
  HANDLE press = gui::StartMouseDrag(arrow, arrow, 3, 80);
  live::PumpUntil([&] { return ::WaitForSingleObject(press, 0) == WAIT_OBJECT_0; }, 5000);
  ::CloseHandle(press);
  live::Pump(50);
  const int topAfterPress = static_cast<int>(list->SendMessage(LB_GETTOPINDEX));
  EXPECT_GT(topAfterPress, 0);
  ::GetScrollInfo(bar->m_hWnd, SB_CTL, &si);
  EXPECT_EQ(si.nPos, topAfterPress);
  EXPECT_TRUE(combo.GetDroppedState());
  list->SendMessage(LB_SETTOPINDEX, 0);
  live::Pump(30);
  // The wheel over the list scrolls it; the bar follows.
  RECT listClient{};
  list->GetClientRect(&listClient);
  live::MoveTo(list->m_hWnd, POINT{listClient.right / 2, listClient.bottom / 2});
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  wheel.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
  ::SendInput(1, &wheel, sizeof wheel);
  live::Pump(100);
  const int topAfterWheel = static_cast<int>(list->SendMessage(LB_GETTOPINDEX));
  EXPECT_GT(topAfterWheel, 0);
  ::GetScrollInfo(bar->m_hWnd, SB_CTL, &si);
  EXPECT_EQ(si.nPos, topAfterWheel);
  // The bar's thumb notification, as its container forwards it, scrolls the list back.
  container->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  EXPECT_EQ(list->SendMessage(LB_GETTOPINDEX), 2);
  ::GetScrollInfo(bar->m_hWnd, SB_CTL, &si);
  EXPECT_EQ(si.nPos, 2);
  live::Key(VK_ESCAPE);
}

}  // namespace
