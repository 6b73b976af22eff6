// Control wrappers on real controls: a modeless dialog binds the template's
// controls with DDX_Control; the others are created by their wrappers.
#include <gtest/gtest.h>

#include <string>

#include "framework/afxwin.h"
#include "test_util.h"
#include "ui_resources.h"
#include "ui_test_util.h"

namespace {

class CControlsTestApp : public CWinApp {
 public:
  // Runs during static initialisation, so the common control classes are registered before any
  // test creates a tree, slider or tool tip.
  CControlsTestApp() : CWinApp(L"Controls Test") {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&icc);
  }
};
CControlsTestApp theApp;

constexpr UINT IDC_DYNAMIC = 2000;

// Owner-drawn controls that count their calls.
class CCountingButton : public CButton {
 public:
  int draws = 0;
  UINT lastAction = 0;
  // The parent receives the draw request and the framework passes it on to this override. It
  // paints the whole item, so the button looks the same whatever the action was.
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    lastAction = dis->itemAction;
    ::FillRect(dis->hDC, &dis->rcItem, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
  }
};

class CCountingList : public CListBox {
 public:
  int measures = 0, draws = 0;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measures;
    // A height that GetItemHeight can later recognise as having come from here.
    mis->itemHeight = 21;
  }
  void DrawItem(LPDRAWITEMSTRUCT) override { ++draws; }
};

class CHostDialog : public CDialog {
 public:
  CHostDialog() : CDialog(IDD_VALUES) {}
  CEdit m_edit;
  CButton m_check;
  CComboBox m_combo;
  CComboBox m_editCombo;
  CListBox m_list;
  CSliderCtrl m_slider;
  CSpinButtonCtrl m_spin;
  CScrollBar m_scroll;
  CStatic m_label;
  int m_clicks = 0;

 protected:
  // Attaches each member to the template's control of that ID. It runs on every UpdateData, so
  // binding a member already attached to the same control must do nothing.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_TEXT, m_edit);
    DDX_Control(pDX, IDC_CHECK, m_check);
    DDX_Control(pDX, IDC_LIST_COMBO, m_combo);
    DDX_Control(pDX, IDC_EDIT_COMBO, m_editCombo);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_SLIDER, m_slider);
    DDX_Control(pDX, IDC_SPIN, m_spin);
    DDX_Control(pDX, IDC_SCROLL, m_scroll);
    DDX_Control(pDX, IDC_LABEL, m_label);
  }
  afx_msg void OnCheckClicked() { ++m_clicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHostDialog, CDialog)
  ON_BN_CLICKED(IDC_CHECK, &CHostDialog::OnCheckClicked)
END_MESSAGE_MAP()

class Controls : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_VALUES));
    dialog.ShowWindow(SW_SHOW);
    dialog.UpdateWindow();
  }
  void TearDown() override { dialog.DestroyWindow(); }
  CHostDialog dialog;
};

TEST_F(Controls, DataExchangeBindsEachControlOnce) {
  // FromHandlePermanent finds only objects attached to a window, never temporary wrappers, so
  // equal addresses prove the binding.
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_TEXT)), &dialog.m_edit);
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_SPIN)), &dialog.m_spin);
  // A second exchange leaves the bound objects alone.
  EXPECT_TRUE(dialog.UpdateData(FALSE));
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dialog.m_hWnd, IDC_TEXT)), &dialog.m_edit);
  // A control bound elsewhere cannot be bound again.
  CEdit other;
  CDataExchange dx(&dialog, FALSE);
  EXPECT_TRUE(fwtest::Raises<CNotSupportedException>([&] { DDX_Control(&dx, IDC_TEXT, other); }));
  // The template has no control 4321, and binding a missing control raises the same exception.
  EXPECT_TRUE(fwtest::Raises<CNotSupportedException>([&] { DDX_Control(&dx, 4321, other); }));
}

TEST_F(Controls, EditSelectsReplacesAndLimits) {
  CEdit& edit = dialog.m_edit;
  edit.SetWindowText(L"Omaha high");
  // The end is exclusive: "Omaha " fills 0 to 5, so 6 to 10 covers "high".
  edit.SetSel(6, 10);
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 10);
  edit.ReplaceSel(L"hi/lo");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, L"Omaha hi/lo");
  edit.LimitText(12);
  EXPECT_EQ(edit.GetLimitText(), 12u);
  EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
  edit.SetReadOnly(TRUE);
  EXPECT_TRUE(edit.GetStyle() & ES_READONLY);

  CEdit lines;
  // With automatic horizontal scrolling a multi-line edit does not wrap, so the 300-character line
  // counts as one.
  ASSERT_TRUE(lines.Create(WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, CRect(0, 0, 200, 80), &dialog, IDC_DYNAMIC));
  std::wstring longLine(300, L'x');
  lines.SetWindowText((L"first\r\n" + longLine + L"\r\nthird").c_str());
  EXPECT_EQ(lines.GetLineCount(), 3);
  EXPECT_EQ(lines.GetLine(0), L"first");
  EXPECT_EQ(lines.GetLine(1), CString(longLine.c_str()));
  EXPECT_EQ(lines.GetLine(2), L"third");
  EXPECT_EQ(lines.GetLine(7), L"");
  EXPECT_EQ(lines.LineIndex(2), 7 + 300 + 2);
}

TEST_F(Controls, ComboBoxAndListBoxKeepEntriesWithTheirData) {
  CComboBox& combo = dialog.m_combo;
  EXPECT_EQ(combo.AddString(L"Hi"), 0);
  EXPECT_EQ(combo.AddString(L"Stud"), 1);
  // Puts the entry before "Stud", giving Hi, Hi/Lo, Stud; the indexes below rely on this order.
  EXPECT_EQ(combo.InsertString(1, L"Hi/Lo"), 1);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.FindStringExact(-1, L"hi/lo"), 1);  // without regard to case
  EXPECT_EQ(combo.FindString(-1, L"St"), 2);
  combo.SetItemData(2, 77);
  EXPECT_EQ(combo.GetItemData(2), 77u);
  EXPECT_EQ(combo.SelectString(-1, L"Hi/"), 1);
  EXPECT_EQ(combo.GetCurSel(), 1);
  CString text;
  combo.GetLBText(2, text);
  EXPECT_EQ(text, L"Stud");
  // An index out of range clears the text, so the "Stud" read before is not left behind.
  combo.GetLBText(9, text);
  EXPECT_EQ(text, L"");
  // DeleteString returns how many entries remain, not the index removed.
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.SetDroppedWidth(300);
  EXPECT_EQ(combo.GetDroppedWidth(), 300);
  COMBOBOXINFO info;
  EXPECT_TRUE(dialog.m_editCombo.GetComboBoxInfo(&info));
  EXPECT_NE(info.hwndItem, nullptr);  // the edit part of a drop-down combo
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);

  CListBox& list = dialog.m_list;
  int data = 5;
  list.AddString(L"Flop");
  list.AddString(L"Turn");
  // Only the pointer is stored with the entry, so the data must outlive its use through the list.
  list.SetItemDataPtr(1, &data);
  EXPECT_EQ(list.GetItemDataPtr(1), &data);
  EXPECT_EQ(list.SetCurSel(1), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
  EXPECT_TRUE(list.GetText(0, text));
  EXPECT_EQ(text, L"Flop");
  EXPECT_FALSE(list.GetText(5, text));
  EXPECT_EQ(text, L"");
  EXPECT_EQ(list.FindStringExact(-1, L"turn"), 1);
}

TEST_F(Controls, ButtonClicksReachTheParentAndChecksStay) {
  dialog.m_check.SetCheck(BST_CHECKED);
  EXPECT_EQ(dialog.m_check.GetCheck(), BST_CHECKED);
  dialog.m_check.Click();  // an automatic check box toggles and tells its parent
  EXPECT_EQ(dialog.m_check.GetCheck(), BST_UNCHECKED);
  // SetCheck changes the state without notifying the parent, so the single count comes from Click.
  EXPECT_EQ(dialog.m_clicks, 1);
  // The low four bits of a button's style hold its type; the rest are flags.
  EXPECT_EQ(dialog.m_check.GetButtonStyle() & 0x0F, static_cast<UINT>(BS_AUTOCHECKBOX));
}

TEST_F(Controls, SliderSpinAndScrollBarKeepTheirPositionsInRange) {
  CSliderCtrl& slider = dialog.m_slider;
  slider.SetRange(0, 50, TRUE);
  // Lies beyond the range, so the slider stops at its maximum of 50.
  slider.SetPos(60);
  EXPECT_EQ(slider.GetPos(), 50);
  int lo = -1, hi = -1;
  slider.GetRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  slider.SetPageSize(10);
  EXPECT_EQ(slider.GetPageSize(), 10);

  CSpinButtonCtrl& spin = dialog.m_spin;
  spin.SetRange32(-5, 5);
  spin.SetPos(3);
  EXPECT_EQ(spin.GetPos(), 3);
  CString buddy;
  dialog.GetDlgItemText(IDC_SPIN_EDIT, buddy);
  EXPECT_EQ(buddy, L"3");  // an integer buddy shows the position
  EXPECT_EQ(spin.GetBuddy()->m_hWnd, ::GetDlgItem(dialog.m_hWnd, IDC_SPIN_EDIT));
  spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, -5);
  EXPECT_EQ(hi, 5);
  spin.SetPos(9);
  EXPECT_EQ(spin.GetPos(), 5);

  CScrollBar& scroll = dialog.m_scroll;
  scroll.SetScrollRange(0, 100, FALSE);
  SCROLLINFO info = {};
  // Only the page size is named as valid, so the range set just before stays in force.
  info.fMask = SIF_PAGE;
  info.nPage = 20;
  scroll.SetScrollInfo(&info);
  // With a page of 20 the last reachable position is 100 - 20 + 1 = 81.
  EXPECT_EQ(scroll.GetScrollLimit(), 81);
  scroll.SetScrollPos(40);
  EXPECT_EQ(scroll.GetScrollPos(), 40);
}

TEST_F(Controls, ProgressBarStepsWithinItsRange) {
  CProgressCtrl progress;
  ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 24), &dialog, IDC_DYNAMIC));
  progress.SetRange32(0, 200);
  int lo = -1, hi = -1;
  progress.GetRange(lo, hi);
  EXPECT_EQ(hi, 200);
  EXPECT_EQ(progress.SetPos(50), 0);  // the old position
  // Moves relative to the current position: 50 + 10 = 60, and the step of 15 then gives 75.
  progress.OffsetPos(10);
  EXPECT_EQ(progress.GetPos(), 60);
  progress.SetStep(15);
  progress.StepIt();
  EXPECT_EQ(progress.GetPos(), 75);
}

TEST_F(Controls, TreeKeepsItemsTextsDataAndStates) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 150), &dialog,
                          IDC_DYNAMIC));
  HTREEITEM root = tree.InsertItem(L"Premium");
  // Long enough to show that GetItemText returns a long text whole and does not cut it at a small
  // buffer.
  std::wstring longName(400, L'n');
  HTREEITEM child = tree.InsertItem(longName.c_str(), root);
  // The image numbers 2 and 3 are stored with the item even though no image list is attached.
  HTREEITEM second = tree.InsertItem(L"AA**", 2, 3, root);
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetRootItem(), root);
  EXPECT_EQ(tree.GetChildItem(root), child);
  EXPECT_EQ(tree.GetNextSiblingItem(child), second);
  EXPECT_EQ(tree.GetParentItem(second), root);
  EXPECT_TRUE(tree.ItemHasChildren(root));
  EXPECT_EQ(tree.GetItemText(child), CString(longName.c_str()));
  EXPECT_EQ(tree.GetItemText(nullptr), L"");
  int image = -1, selected = -1;
  EXPECT_TRUE(tree.GetItemImage(second, image, selected));
  EXPECT_EQ(image, 2);
  EXPECT_EQ(selected, 3);
  EXPECT_TRUE(tree.SetItemData(second, 1234));
  EXPECT_EQ(tree.GetItemData(second), 1234u);
  // The second argument is the mask, so only the bold bit is changed.
  EXPECT_TRUE(tree.SetItemState(second, TVIS_BOLD, TVIS_BOLD));
  EXPECT_EQ(tree.GetItemState(second, TVIS_BOLD), static_cast<UINT>(TVIS_BOLD));
  // An item under a collapsed parent has no rectangle, so the root is expanded before GetItemRect
  // is asked.
  tree.Expand(root, TVE_EXPAND);
  EXPECT_TRUE(tree.SelectItem(second));
  EXPECT_EQ(tree.GetSelectedItem(), second);
  CRect rect;
  EXPECT_TRUE(tree.GetItemRect(second, &rect, TRUE));
  EXPECT_GT(rect.Width(), 0);
  EXPECT_TRUE(tree.SetItemText(second, L"KK**"));
  EXPECT_EQ(tree.GetItemText(second), L"KK**");
  EXPECT_TRUE(tree.DeleteItem(child));
  EXPECT_EQ(tree.GetCount(), 2u);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(Controls, ToolTipKeepsToolsWithTheirTexts) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&dialog));
  // A tool tip is a popup window, so the dialog is its owner and not its parent.
  EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), dialog.m_hWnd);
  EXPECT_TRUE(tip.AddTool(&dialog.m_check, L"Tick to take part"));
  // This tool is an area of the dialog, known by the window together with ID 7. Later calls must
  // pass both to reach it.
  EXPECT_TRUE(tip.AddTool(&dialog, L"Rectangle", CRect(0, 0, 20, 20), 7));
  EXPECT_EQ(tip.GetToolCount(), 2);
  CString text;
  tip.GetText(text, &dialog.m_check);
  EXPECT_EQ(text, L"Tick to take part");
  tip.UpdateTipText(L"Changed", &dialog, 7);
  tip.GetText(text, &dialog, 7);
  EXPECT_EQ(text, L"Changed");
  tip.SetMaxTipWidth(300);
  EXPECT_EQ(tip.GetMaxTipWidth(), 300);
  tip.DelTool(&dialog.m_check);
  EXPECT_EQ(tip.GetToolCount(), 1);
  tip.DestroyWindow();
}

// A tool tip fed by its owner, the pointer resting on the tool: its tip shows after the delay,
// but a press within the tool hides it and drops one about to show, and no move within the
// pressed window brings it back; once the pointer has left that window, a move brings it again.
TEST_F(Controls, ToolTipShowsNoTipAfterAPressUntilThePointerLeavesThePressedWindow) {
  // Keeps other windows from covering the dialog at the point where the pointer is placed.
  dialog.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  CToolTipCtrl tip;
  // Always: the test's dialog need not be the active window.
  ASSERT_TRUE(tip.Create(&dialog, TTS_ALWAYSTIP));
  tip.SetDelayTime(300);
  CButton& box = dialog.m_check;
  CRect client;
  box.GetClientRect(&client);
  ASSERT_TRUE(tip.AddTool(&box, L"Tick to take part", &client, 1));
  tip.Activate(TRUE);
  const CPoint middle = client.CenterPoint();
  CPoint screen = middle;
  box.ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  // Builds the message by hand with the client point in lParam and the screen point in pt, so the
  // order of moves and presses is set by the test.
  const auto relay = [&](HWND hwnd, UINT message, CPoint at) {
    MSG msg = {hwnd, message, 0, MAKELPARAM(at.x, at.y), ::GetTickCount(), screen};
    tip.RelayEvent(&msg);
  };
  // False means that the tip stayed hidden for the whole time. Waiting 3000 ms gives a tip ample
  // time to appear; 900 ms is three times the delay, enough to show that none is coming.
  const auto shows = [&](DWORD ms) { return fwtest::PumpUntil([&] { return tip.IsWindowVisible() != FALSE; }, ms); };

  relay(box.m_hWnd, WM_MOUSEMOVE, middle);
  ASSERT_TRUE(shows(3000)) << "no tip for the resting pointer";
  relay(box.m_hWnd, WM_LBUTTONDOWN, middle);
  // Checked without pumping messages, so the press itself must hide the tip before RelayEvent
  // returns.
  EXPECT_FALSE(tip.IsWindowVisible()) << "the press left the tip shown";

  for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    SCOPED_TRACE(press);
    // Leaving the window ends the effect of the previous press, so each round starts with a tip
    // that can show again.
    relay(box.m_hWnd, WM_MOUSELEAVE, CPoint(0, 0));
    relay(box.m_hWnd, WM_MOUSEMOVE, middle);  // the delay starts
    relay(box.m_hWnd, press, middle);         // and the press comes before it ends
    EXPECT_FALSE(shows(900)) << "the tip about to show came after the press";
    // The point differs by a pixel each time, so these count as real moves and not as a repeat of
    // the old position.
    relay(box.m_hWnd, WM_MOUSEMOVE, middle + CPoint(1, 0));
    relay(box.m_hWnd, WM_MOUSEMOVE, middle + CPoint(2, 0));
    EXPECT_FALSE(shows(900)) << "a move within the pressed window brought the tip back";
  }

  // Left through the dialog (another window) and back.
  relay(dialog.m_hWnd, WM_MOUSEMOVE, CPoint(1, 1));
  relay(box.m_hWnd, WM_MOUSEMOVE, middle);
  EXPECT_TRUE(shows(3000)) << "no tip once the pointer had left the pressed window";
  tip.DestroyWindow();
}

TEST_F(Controls, OwnerDrawnControlsMeasureAndDrawThroughTheirVirtuals) {
  CCountingButton button;
  ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 80, 30), &dialog, IDC_DYNAMIC));
  CCountingList list;
  // With fixed-height owner drawing Windows asks for the item height once, while the list is being
  // created. The request must therefore reach MeasureItem before Create returns.
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(90, 10, 190, 90), &dialog,
                          IDC_DYNAMIC + 1));
  list.AddString(L"one");
  list.AddString(L"two");
  // UpdateWindow sends the pending paint at once, so drawing does not have to wait for the message
  // loop.
  button.UpdateWindow();
  list.UpdateWindow();
  fwtest::Pump(50);
  EXPECT_GE(button.draws, 1);
  EXPECT_EQ(button.lastAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(list.measures, 1);
  EXPECT_EQ(list.GetItemHeight(0), 21);
  // Two entries need at least two draws; the check is a lower bound because Windows may ask for
  // repaints.
  EXPECT_GE(list.draws, 2);
}

}  // namespace
