// The predefined ranges dialog with a borrowed tree: an entry's description and counts against
// the range language, the range taken with OK, the tree given back hidden to the frame after
// OK, Cancel and Escape, and the next opening showing the entry chosen last.
#include <gtest/gtest.h>

#include <string>

#include "app/app_utils.h"
#include "app/main_frame.h"
#include "dialogs/predefined_ranges_dialog.h"
#include "colour_checks.h"
#include "controls/app_services.h"
#include "ini_fixture.h"
#include "range_dialog_harness.h"
#include "range_dialogs.h"

namespace {

COmahaVantornApp g_app;

// The frame's window, made without the frame's own creation (no bars, no tree of its own); the
// test's frame object is bound to it afterwards and hands the tree's notifications back to it.
HWND CreateFrameWindow() {
  const CString windowClass =
      AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
  return ::CreateWindowExW(0, windowClass, L"Tree owner", WS_POPUP | WS_CAPTION, 0, 0, 300, 300, nullptr, nullptr,
                           AfxGetInstanceHandle(), nullptr);
}

struct Seen {
  std::wstring description, summary;
  bool okEnabled = false, explorerEnabled = false, treeVisible = false;
  HWND treeParent = nullptr;
  std::wstring caption;
};

Seen Look(HWND dialog, HWND tree) {
  Seen s;
  s.description = rangetest::Text(dialog, IDC_RANGE_DESCRIPTION);
  s.summary = rangetest::Text(dialog, IDC_RANGE_SUMMARY);
  s.okEnabled = rangetest::Enabled(dialog, IDOK);
  s.explorerEnabled = rangetest::Enabled(dialog, IDC_RANGE_EXPLORER);
  s.treeVisible = ::IsWindowVisible(tree) != FALSE;
  s.treeParent = ::GetParent(tree);
  s.caption = gui::WindowText(dialog);
  return s;
}

class PredefinedRangesDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rangetest::Environment::LoadTables(g_app);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
  }
  void SetUp() override {
    // The frame's hidden tree, filled from the file as at start-up.
    ASSERT_TRUE(frame_.Attach(CreateFrameWindow()));
    frame_.m_predefinedTree = &tree_;
    g_app.m_pMainWnd = &frame_;
    ASSERT_TRUE(tree_.Create(WS_CHILD | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS,
                             CRect(0, 0, 0, 0), &frame_, kPredefinedTreeId));
    {
      ctltest::RangesFolder folder(L"predefined_dialog");
      ASSERT_TRUE(folder.Write(L"[Predefined]\r\nPot-limit ranges\r\n.Premium {AA**, KK**/ds}\r\n"
                               L"..Top pairs {AA**}\u00B0b\r\nBroken {AA**, (KK}\r\n"));
      tree_.FillPredefinedRanges();
    }
    caption_ = tree_.GetRootItem();
    premium_ = tree_.GetChildItem(caption_);
    top_ = tree_.GetChildItem(premium_);
    broken_ = tree_.GetNextSiblingItem(caption_);
    ASSERT_NE(top_, nullptr);
    ASSERT_NE(broken_, nullptr);
  }
  void TearDown() override {
    g_app.m_pMainWnd = nullptr;
    frame_.m_predefinedTree = nullptr;  // the frame would delete it
    tree_.FreeItemData(tree_.GetRootItem());
    tree_.DestroyWindow();
    ::DestroyWindow(frame_.Detach());
  }
  // Runs the dialog modally while the user acts on it; its result.
  INT_PTR Run(const std::function<void(HWND)>& act) {
    CPredefinedHandrangesDialog dialog;
    dialog.m_seat = 9;
    INT_PTR result = 0;
    {
      rangetest::User user(L"Range selection", act);
      result = dialog.DoModal();
      EXPECT_TRUE(user.Acted());
    }
    rangeText_ = dialog.m_rangeText.GetString();
    return result;
  }
  void Select(HTREEITEM item) {
    ::SendMessageW(tree_.GetSafeHwnd(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    ::Sleep(300);  // the selection message is posted; the dialog's loop takes it
  }
  void ExpectGivenBack() {
    EXPECT_EQ(::GetParent(tree_.GetSafeHwnd()), frame_.GetSafeHwnd());
    EXPECT_FALSE(::IsWindowVisible(tree_.GetSafeHwnd()));
    // The dialog's image list goes with the dialog: the tree keeps no handle of it.
    EXPECT_EQ(::SendMessageW(tree_.GetSafeHwnd(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  }

  rangetest::Environment env_;
  CMainFrame frame_;  // bound to a plain window: it only holds the tree
  CTreeCtrlEx tree_;
  HTREEITEM caption_ = nullptr, premium_ = nullptr, top_ = nullptr, broken_ = nullptr;
  std::wstring rangeText_;
};

TEST_F(PredefinedRangesDialogTest, TakesTheSelectedRangeAndGivesTheTreeBackOnEveryWayOut) {
  // The first item, a caption: nothing to take.
  Seen first, premium;
  std::string colours;
  const INT_PTR okResult = Run([&](HWND dialog) {
    first = Look(dialog, tree_.GetSafeHwnd());
    Select(premium_);
    premium = Look(dialog, tree_.GetSafeHwnd());
    colours = gui::CheckThemedDialog(dialog, kThemedDialogColor);
    gui::SaveCapture(gui::CaptureWindow(dialog), L"predefined_ranges");
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
  });
  EXPECT_EQ(first.caption, L"Range selection (BB)");
  EXPECT_EQ(colours, "") << "the program's themed colours";
  EXPECT_TRUE(first.treeVisible);
  EXPECT_NE(first.treeParent, frame_.GetSafeHwnd()) << "borrowed";
  EXPECT_EQ(first.description, L"");
  EXPECT_EQ(first.summary, rangetest::CoreSummary(L""));
  EXPECT_FALSE(first.okEnabled);
  EXPECT_FALSE(first.explorerEnabled);

  EXPECT_EQ(premium.description,
            COmahaHand(L"AA**", kDefaultRandomWord).FormatDescription() + L", " + COmahaHand(L"KK**/ds", kDefaultRandomWord).FormatDescription());
  EXPECT_EQ(premium.summary, rangetest::CoreSummary(L"AA**, KK**/ds"));
  EXPECT_TRUE(premium.okEnabled);
  EXPECT_TRUE(premium.explorerEnabled);
  EXPECT_EQ(okResult, IDOK);
  EXPECT_EQ(rangeText_, L"AA**, KK**/ds");
  ExpectGivenBack();

  // Reopened: the entry chosen last; an unreadable range selects nothing; Escape closes.
  Seen again, broken;
  const INT_PTR escapeResult = Run([&](HWND dialog) {
    again = Look(dialog, tree_.GetSafeHwnd());
    Select(broken_);
    broken = Look(dialog, tree_.GetSafeHwnd());
    ::PostMessageW(tree_.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
  });
  EXPECT_EQ(escapeResult, IDCANCEL);
  EXPECT_EQ(again.summary, rangetest::CoreSummary(L"AA**, KK**/ds"));
  EXPECT_EQ(broken.summary, rangetest::CoreSummary(L"AA**, (KK"));
  EXPECT_FALSE(broken.okEnabled);
  EXPECT_EQ(rangeText_, L"") << "no result without OK";
  ExpectGivenBack();

  // Cancel, from a leaf.
  Seen leaf;
  const INT_PTR cancelResult = Run([&](HWND dialog) {
    Select(top_);
    leaf = Look(dialog, tree_.GetSafeHwnd());
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
  });
  EXPECT_EQ(cancelResult, IDCANCEL);
  EXPECT_EQ(leaf.summary, rangetest::CoreSummary(L"AA**"));
  EXPECT_TRUE(leaf.treeVisible);
  ExpectGivenBack();
  EXPECT_EQ(tree_.GetSelectedItem(), top_) << "the tree keeps the choice";
}

// The object can go while its window is still open (a modeless use): its own destroy handler
// no longer runs then, and a tree left inside would be destroyed with the window.
TEST_F(PredefinedRangesDialogTest, AnObjectGoneBeforeItsWindowStillGivesTheTreeBack) {
  {
    CPredefinedHandrangesDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_PREDEFINED_RANGES, &frame_));
    ASSERT_EQ(::GetParent(tree_.GetSafeHwnd()), dialog.GetSafeHwnd()) << "borrowed";
  }
  ASSERT_TRUE(::IsWindow(tree_.GetSafeHwnd())) << "the frame's ranges outlive the dialog";
  ExpectGivenBack();
  EXPECT_EQ(tree_.GetSelectedItem(), caption_);
}

// The anchor the seat's popup gives: a negative coordinate leaves the dialog where the framework
// put it; otherwise its top or, with m_placeAbove, its bottom edge goes to the anchor, kept
// within the work area.
TEST_F(PredefinedRangesDialogTest, OpensAtTheSeatsAnchorUnlessACoordinateIsNegative) {
  RECT work = {};
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  const auto placedAt = [&](int x, int y, int above) {
    CPredefinedHandrangesDialog dialog;
    dialog.m_anchorX = x;
    dialog.m_anchorY = y;
    dialog.m_placeAbove = above;
    CRect rect;
    if (dialog.Create(IDD_PREDEFINED_RANGES, &frame_)) {
      dialog.GetWindowRect(&rect);
      dialog.DestroyWindow();
    }
    return rect;
  };
  const CRect unplaced = placedAt(-1, -1, 0);
  ASSERT_FALSE(unplaced.IsRectEmpty());
  const int h = unplaced.Height();
  const struct {
    int x, y, above;
    POINT expected;  // top-left corner; {-1, -1}: where the framework put it
  } cases[] = {
      {-1, work.top + 40, 0, {-1, -1}},
      {work.left + 40, -1, 1, {-1, -1}},
      {work.left + 40, work.top + 30, 0, {work.left + 40, work.top + 30}},
      {work.left + 40, work.top + h + 20, 1, {work.left + 40, work.top + 20}},
      {work.left + 40, work.top + 5, 1, {work.left + 40, work.top}},  // never above the top
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.above ? " above" : ""));
    const CRect rect = placedAt(c.x, c.y, c.above);
    const POINT expected = c.expected.x < 0 ? POINT{unplaced.left, unplaced.top} : c.expected;
    EXPECT_EQ(rect.left, expected.x);
    EXPECT_EQ(rect.top, expected.y);
    EXPECT_EQ(rect.Height(), h) << "moved, not resized";
  }
  ExpectGivenBack();
}

// A frame without a tree, and a frame whose file gave an empty one.
TEST_F(PredefinedRangesDialogTest, WithoutATreeOnlyCancelCloses) {
  CTreeCtrlEx empty;
  ASSERT_TRUE(empty.Create(WS_CHILD, CRect(0, 0, 0, 0), &frame_, kPredefinedTreeId));
  for (CTreeCtrlEx* tree : {static_cast<CTreeCtrlEx*>(nullptr), &empty}) {
    SCOPED_TRACE(tree ? "empty tree" : "no tree");
    frame_.m_predefinedTree = tree;
    CPredefinedHandrangesDialog dialog;
    Seen seen;
    INT_PTR result = 0;
    {
      rangetest::User user(L"Range selection", [&](HWND window) {
        seen = Look(window, nullptr);
        ::PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(window, IDCANCEL)));
      });
      result = dialog.DoModal();
    }
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(seen.okEnabled);
    EXPECT_EQ(seen.description, L"");
    EXPECT_EQ(seen.summary, L"") << "nothing shown";
  }
  frame_.m_predefinedTree = &tree_;
}

}  // namespace
