// The percentile dialog driven through its controls: the item text for typed bounds and
// rankings against the range language's counts, bounds that push each other, the spins at
// their ends, the slider, the text the explorer gets, and the placement at the seat's launcher.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "dialogs/percentile_dialog.h"
#include "dialogs/percentile_dialog_probe.h"
#include "dialogs/range_dialog_support.h"
#include "colour_checks.h"
#include "controls/app_services.h"
#include "range_dialog_harness.h"
#include "range_dialogs.h"

namespace {

COmahaVantornApp g_app;

class PercentileDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { rangetest::Environment::LoadTables(g_app); }
  void SetUp() override {
    dialog_.m_seat = 6;
    ASSERT_TRUE(dialog_.Create(IDD_PERCENTILE, nullptr));
    dialog_.ShowWindow(SW_SHOW);
    dialog_.UpdateWindow();
  }
  void TearDown() override {
    if (dialog_.GetSafeHwnd()) dialog_.DestroyWindow();
  }
  HWND Hwnd() const { return dialog_.GetSafeHwnd(); }
  std::wstring From() const { return rangetest::Text(Hwnd(), IDC_PERCENTILE_FROM); }
  std::wstring To() const { return rangetest::Text(Hwnd(), IDC_PERCENTILE_TO); }
  // The item, the counts and the summary agree with the range language.
  void ExpectText(const std::wstring& text) {
    EXPECT_EQ(std::wstring(dialog_.m_rangeText), text);
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_DESCRIPTION), text);
    const rangetest::Counts counts = rangetest::CoreCounts(text);
    EXPECT_EQ(PercentileDialogProbe::ClassCount(dialog_), counts.classes) << text;
    EXPECT_EQ(PercentileDialogProbe::HandCount(dialog_), counts.hands) << text;
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_SUMMARY), rangetest::CoreSummary(text));
    EXPECT_EQ(rangetest::Enabled(Hwnd(), IDOK), counts.classes > 0 || counts.hands > 0) << text;
    EXPECT_EQ(rangetest::Enabled(Hwnd(), IDC_RANGE_EXPLORER), counts.hands > 0) << text;
  }

  rangetest::Environment env_;
  CPercentileDialog dialog_;
};

TEST_F(PercentileDialogTest, OpensEmptyAndBuildsTheItemOfTypedBoundsAndRankings) {
  EXPECT_EQ(rangetest::WindowCaption(Hwnd()), L"Percentile selection (CO)");
  EXPECT_EQ(From(), L"0.0");
  EXPECT_EQ(To(), L"0.0");
  ExpectText(L"");
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDOK));
  EXPECT_EQ(PercentileDialogProbe::ClassCount(dialog_), 0);

  const struct {
    const wchar_t *from, *to;
    int ranking;
    const wchar_t* text;
  } cases[] = {
      {L"0.0", L"10.0", 0, L"10.0%:1"},       {L"2.5", L"10.0", 0, L"2.5-10.0%:1"},
      {L"2.5", L"10.0", 9, L"2.5-10.0%"},     {L"0", L"33", 4, L"33%:5"},
      {L"50", L"100", 8, L"50-100%:9"},       {L"0.0", L"0.0", 2, L""},
      {L"1.5", L"2", 1, L"1.5-2%:2"},
  };
  for (const auto& c : cases) {
    rangetest::Choose(Hwnd(), IDC_PERCENTILE_ORDER, c.ranking);
    rangetest::Type(Hwnd(), IDC_PERCENTILE_TO, c.to);
    rangetest::Type(Hwnd(), IDC_PERCENTILE_FROM, c.from);
    SCOPED_TRACE(c.text);
    ExpectText(c.text);
  }
  rangetest::Choose(Hwnd(), IDC_PERCENTILE_ORDER, 0);
  rangetest::Type(Hwnd(), IDC_PERCENTILE_TO, L"10.0");
  rangetest::Type(Hwnd(), IDC_PERCENTILE_FROM, L"2.5");
  EXPECT_GT(PercentileDialogProbe::ClassCount(dialog_), 0);
  EXPECT_EQ(gui::CheckThemedDialog(Hwnd(), kThemedDialogColor), "") << "the program's themed colours";
  gui::SaveCapture(gui::CaptureWindow(Hwnd()), L"percentile_dialog");
}

TEST_F(PercentileDialogTest, BoundsPushEachOtherAndTheSliderFollows) {
  rangetest::Type(Hwnd(), IDC_PERCENTILE_TO, L"10");
  rangetest::Type(Hwnd(), IDC_PERCENTILE_FROM, L"30");
  EXPECT_EQ(To(), L"30.0") << "a lower bound above the upper raises it";
  ExpectText(L"30-30.0%:1");
  rangetest::Type(Hwnd(), IDC_PERCENTILE_TO, L"5");
  EXPECT_EQ(From(), L"5.0") << "an upper bound below the lower lowers it";
  ExpectText(L"5.0-5%:1");
  EXPECT_DOUBLE_EQ(PercentileDialogProbe::Slider(dialog_)->m_left, 5.0);
  EXPECT_DOUBLE_EQ(PercentileDialogProbe::Slider(dialog_)->m_right, 5.0);
  // Typed bounds outside 0..100 reach the text as typed and select nothing.
  rangetest::Type(Hwnd(), IDC_PERCENTILE_FROM, L"0");
  rangetest::Type(Hwnd(), IDC_PERCENTILE_TO, L"150");
  ExpectText(L"150%:1");
  EXPECT_EQ(PercentileDialogProbe::HandCount(dialog_), 0);
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDOK));
  EXPECT_DOUBLE_EQ(PercentileDialogProbe::Slider(dialog_)->m_right, 100.0);
}

TEST_F(PercentileDialogTest, SpinsStepByATenthAndStopAtTheEnds) {
  rangetest::Spin(Hwnd(), IDC_PERCENTILE_FROM_SPIN, false);
  EXPECT_EQ(From(), L"0.0") << "down at 0.0 stays";
  rangetest::Spin(Hwnd(), IDC_PERCENTILE_FROM_SPIN, true);
  EXPECT_EQ(From(), L"0.1");
  EXPECT_EQ(To(), L"0.1") << "the upper bound follows the lower";
  ExpectText(L"0.1-0.1%:1");
  for (int i = 0; i < 3; ++i) rangetest::Spin(Hwnd(), IDC_PERCENTILE_TO_SPIN, true);
  EXPECT_EQ(To(), L"0.4");
  ExpectText(L"0.1-0.4%:1");
  rangetest::Type(Hwnd(), IDC_PERCENTILE_FROM, L"100");
  rangetest::Spin(Hwnd(), IDC_PERCENTILE_FROM_SPIN, true);
  EXPECT_EQ(From(), L"100.0") << "up at 100.0 stays";
  EXPECT_EQ(To(), L"100.0");

  // The other bound typed outside 0..100 is compared as it stands: on the wrong side it takes
  // the spun value, though the slider's bounds already agree. Each pair is typed in an order in
  // which neither bound pushes the other.
  const struct {
    UINT firstEdit;
    const wchar_t* first;
    UINT secondEdit;
    const wchar_t* second;
    UINT spin;
    bool up;
    const wchar_t* both;
  } outside[] = {
      {IDC_PERCENTILE_FROM, L"0", IDC_PERCENTILE_TO, L"-5", IDC_PERCENTILE_FROM_SPIN, false, L"0.0"},
      {IDC_PERCENTILE_TO, L"100", IDC_PERCENTILE_FROM, L"150", IDC_PERCENTILE_TO_SPIN, true, L"100.0"},
  };
  for (const auto& c : outside) {
    rangetest::Type(Hwnd(), c.firstEdit, c.first);
    rangetest::Type(Hwnd(), c.secondEdit, c.second);
    ASSERT_EQ(rangetest::Text(Hwnd(), c.secondEdit), c.second);
    rangetest::Spin(Hwnd(), c.spin, c.up);
    EXPECT_EQ(From(), c.both) << c.second;
    EXPECT_EQ(To(), c.both) << c.second;
    EXPECT_EQ(PercentileDialogProbe::UpdatingEdits(), 0);
  }
}

TEST_F(PercentileDialogTest, TheSliderSetsBothEditsOnce) {
  // The keyboard moves the slider's edges by its own steps; the edits show where they are.
  HWND slider = ::GetDlgItem(Hwnd(), IDC_PERCENTILE_SLIDER);
  ASSERT_NE(slider, nullptr);
  ::SetFocus(slider);
  for (int i = 0; i < 5; ++i) ::SendMessageW(slider, WM_KEYDOWN, VK_RIGHT, 0);
  ::SendMessageW(slider, WM_KEYDOWN, VK_RIGHT, 0);
  const CRangeSlider* thumbs = PercentileDialogProbe::Slider(dialog_);
  const double left = thumbs->m_left, right = thumbs->m_right;
  EXPECT_GT(right, 0.0);
  CString from, to;
  from.Format(L"%0.1lf", left);
  to.Format(L"%0.1lf", right);
  EXPECT_EQ(From(), std::wstring(from));
  EXPECT_EQ(To(), std::wstring(to));
  // A lower bound of 0 leaves only the upper one; the first ranking list is ":1".
  const CString expected = (_wtof(from) != 0.0 ? from + L"-" : CString()) + to + L"%:1";
  ExpectText(expected.GetString());
  EXPECT_EQ(PercentileDialogProbe::UpdatingEdits(), 0);
}

// The explorer button hands over the item text exactly as the label shows it. A code character
// typed into a bound stays in the item, which then selects nothing, and the explorer must show
// that item, not the range of the text with the character taken out.
TEST_F(PercentileDialogTest, TheExplorerGetsTheLabelsTextAsItStands) {
  const std::wstring item = L"10\x1b" L"B%:1";
  ::SetDlgItemTextW(Hwnd(), IDC_PERCENTILE_TO, L"10\x1b" L"B");
  ExpectText(item);
  ASSERT_NE(rangetest::CoreSummary(item), rangetest::CoreSummary(L"10%:1"));

  std::wstring description, summary;
  std::atomic<bool> closed{false};
  std::thread user([&] {
    for (int waited = 0; waited < 30000 && !closed; waited += 30) {
      HWND explorer = nullptr;
      ::EnumWindows(
          [](HWND hwnd, LPARAM found) -> BOOL {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hwnd, &pid);
            if (pid != ::GetCurrentProcessId() || !::IsWindowVisible(hwnd)) return TRUE;
            if (!::GetDlgItem(hwnd, IDC_EXPLORER_DESCRIPTION)) return TRUE;
            *reinterpret_cast<HWND*>(found) = hwnd;
            return FALSE;
          },
          reinterpret_cast<LPARAM>(&explorer));
      if (explorer) {
        ::Sleep(100);  // let it finish its initialisation
        description = rangetest::Text(explorer, IDC_EXPLORER_DESCRIPTION);
        summary = rangetest::Text(explorer, IDC_RANGE_SUMMARY);
        ::PostMessageW(explorer, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      ::Sleep(30);
    }
  });
  // The button is disabled for an item without hands; its notification still reaches the dialog.
  ::SendMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_RANGE_EXPLORER, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(Hwnd(), IDC_RANGE_EXPLORER)));
  closed = true;
  user.join();
  EXPECT_EQ(description, std::wstring(DescribeRangeText(item.c_str())));
  EXPECT_EQ(summary, rangetest::CoreSummary(item));
}

// Where it opens: its top-left corner at the anchor, moved left and up near the work area's
// bottom-right corner so that it ends one pixel past it, and placed after its parent in the
// z-order, where the system keeps an owned window just above its owner: below a window opened
// after the parent.
class PlacedPercentileDialog : public CPercentileDialog {
 public:
  using CPercentileDialog::CPercentileDialog;
  RECT placed = {};
  HWND next = nullptr;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = CPercentileDialog::OnInitDialog();
    GetWindowRect(&placed);
    next = ::GetWindow(GetSafeHwnd(), GW_HWNDNEXT);
    return result;
  }
};

TEST(PercentilePlacement, AtTheAnchorWithinTheWorkAreaAfterItsParent) {
  rangetest::Environment env;
  CWnd parent, later;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 100), nullptr, 0));
  ASSERT_TRUE(later.CreateEx(0, AfxRegisterWndClass(0), L"later", WS_POPUP | WS_VISIBLE, CRect(10, 10, 200, 100), nullptr, 0));
  RECT work = {};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (const POINT anchor : {POINT{40, 30}, POINT{work.right - 5, work.bottom - 5}}) {
    PlacedPercentileDialog dialog(&parent);
    dialog.m_anchorX = anchor.x;
    dialog.m_anchorY = anchor.y;
    ASSERT_TRUE(dialog.Create(IDD_PERCENTILE, &parent));
    const LONG width = dialog.placed.right - dialog.placed.left, height = dialog.placed.bottom - dialog.placed.top;
    const bool corner = anchor.x > 100;
    EXPECT_EQ(dialog.placed.left, corner ? work.right - width + 1 : anchor.x);
    EXPECT_EQ(dialog.placed.top, corner ? work.bottom - height + 1 : anchor.y);
    EXPECT_EQ(dialog.next, parent.GetSafeHwnd()) << "placed after its parent: just above it";
    dialog.DestroyWindow();
  }
  later.DestroyWindow();
  parent.DestroyWindow();
}

}  // namespace
