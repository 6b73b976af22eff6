// The hand range explorer as a user meets it: the page lists what the range language selects
// (classes sorted by a ranking or hands), the limit, the two display modes, the stored options
// and window size, the progress dialog of long listings with Stop, and an unreadable text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "controls/progress_dialog_ids.h"
#include "dialogs/handrange_explorer_dialog.h"
#include "dialogs/handrange_explorer_dialog_probe.h"
#include "dialogs/range_dialog_support.h"
#include "colour_checks.h"
#include "controls/app_services.h"
#include "range_dialog_harness.h"
#include "range_dialogs.h"
#include "framework/pagerenderer.h"
#include "framework/pageview.h"
#include "toolkit/richcontent/rich_page_renderer.h"

namespace {

COmahaVantornApp g_app;

constexpr wchar_t kSection[] = L"HandRangeExplorer";
constexpr wchar_t kPageStart[] =
    L"<HTML><BODY leftmargin=2 topmargin=2 rightmargin=2 bottommargin=2>\n<font face=Tahoma size=2>\n";
constexpr wchar_t kPageEnd[] = L"</font>\n</BODY></HTML>\n";

int CountItems(const std::wstring& list) {
  if (list.empty()) return 0;
  int n = 1;
  for (size_t at = list.find(L", "); at != std::wstring::npos; at = list.find(L", ", at + 2)) ++n;
  return n;
}

// Counts the "Creating items" progress windows shown on this thread while it lives.
class ProgressShows {
 public:
  ProgressShows() {
    s_count = 0;
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, ::GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
  }
  ~ProgressShows() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
  }
  ProgressShows(const ProgressShows&) = delete;
  ProgressShows& operator=(const ProgressShows&) = delete;
  int Count() const { return s_count; }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
      const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
      if (sent->message == WM_SHOWWINDOW && sent->wParam &&
          gui::WindowText(sent->hwnd).rfind(L"Creating items", 0) == 0)
        ++s_count;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline int s_count = 0;
  HHOOK hook_ = nullptr;
};

// Called as the watched renderer below is handed a page, at the start of each of its layouts
// and as it paints.
std::function<void()> g_onLayout;
std::function<void(const std::wstring&)> g_onSetPage;
std::function<void()> g_onPaint;
// Called as the watched renderer is done reading, laying out or painting a page: whether it
// still holds a document (a page whose making was stopped is dropped).
std::function<void(bool)> g_onMade;

class HandrangeExplorerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rangetest::Environment::LoadTables(g_app);
    g_app.m_exePath = GetResourceModulePath();  // as start-up sets it: the pages' res:// links
  }
  // The pages are drawn by the rich page engine, as in the program; a test may put its own in.
  void SetUp() override {
    savedFactory_ = AfxGetPageRendererFactory();
    RichInstallPageRenderer();
  }

  void Open(const wchar_t* text) {
    Close();
    owned_ = std::make_unique<CHandrangeExplorerDialog>();
    owned_->m_rangeText = text;
    ASSERT_TRUE(owned_->Create(IDD_HANDRANGE_EXPLORER, nullptr));
    owned_->ShowWindow(SW_SHOW);
    owned_->UpdateWindow();
  }
  // Destroys the window; its settings are written then.
  void Close() {
    if (owned_ && owned_->GetSafeHwnd()) owned_->DestroyWindow();
  }
  void TearDown() override {
    Close();
    ::SetRectEmpty(&g_app.m_desktopRect);
    g_app.m_useHiLo = 0;
    g_onLayout = nullptr;
    g_onSetPage = nullptr;
    g_onPaint = nullptr;
    g_onMade = nullptr;
    AfxSetPageRendererFactory(savedFactory_);
  }
  HWND Hwnd() const { return owned_->GetSafeHwnd(); }
  CHandrangeExplorerDialog& Dialog() { return *owned_; }
  // The page the explorer last wrote into its browser.
  std::wstring Page() { return std::wstring(HandrangeExplorerDialogProbe::Browser(*owned_).GetDocumentHtml()); }
  // The page the core's listing gives for the text.
  std::wstring ClassesPage(const wchar_t* text, int limit, int row, int patternForm) {
    COmahaBase& base = g_app.m_handBase;
    base.SelectRange(text);
    std::wstring list;
    base.ListSelectedClasses(list, patternForm, limit, row, g_app.m_useHiLo ? 1 : 0, nullptr);
    return kPageStart + list + kPageEnd;
  }
  std::wstring HandsPage(const wchar_t* text, int limit) {
    COmahaBase& base = g_app.m_handBase;
    base.SelectRange(text);
    std::wstring list;
    base.ListSelectedHands(list, limit, 0, L"", nullptr);
    return kPageStart + list + kPageEnd;
  }

  rangetest::Environment env_;
  std::unique_ptr<CHandrangeExplorerDialog> owned_;
  fw::PageRendererFactory savedFactory_ = nullptr;
};

TEST_F(HandrangeExplorerTest, ListsWhatTheRangeLanguageSelectsInBothModes) {
  env_.WriteIni(kSection, L"ComboSortedValue", L"2");
  Open(L"AA**, KK**/ds");
  const rangetest::Counts counts = rangetest::CoreCounts(L"AA**, KK**/ds");
  ASSERT_GT(counts.classes, 100);
  EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedClassCount(Dialog()), counts.classes);
  EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedHandCount(Dialog()), counts.hands);
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_SUMMARY), rangetest::CoreSummary(L"AA**, KK**/ds"));
  // Each item described, joined by what stood between them.
  EXPECT_EQ(rangetest::Text(Hwnd(), IDC_EXPLORER_DESCRIPTION),
            COmahaHand(L"AA**", kDefaultRandomWord).FormatDescription() + L", " + COmahaHand(L"KK**/ds", kDefaultRandomWord).FormatDescription());
  EXPECT_EQ(Page(), ClassesPage(L"AA**, KK**/ds", 100, 2, 1)) << "100 classes by row 2";
  EXPECT_TRUE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_COLOURED));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_PICTURES));
  EXPECT_EQ(gui::CheckThemedDialog(Hwnd(), kThemedDialogColor), "") << "the program's themed colours";
  gui::SaveCapture(gui::CaptureWindow(Hwnd()), L"explorer_classes");

  // The limit: every entry of the box against the core's listing.
  const struct {
    int selection, limit;
  } limits[] = {{1, 200}, {4, -1}, {0, 100}};
  for (const auto& c : limits) {
    rangetest::Choose(Hwnd(), IDC_EXPLORER_LIMIT, c.selection);
    EXPECT_EQ(HandrangeExplorerDialogProbe::ItemLimit(Dialog()), c.limit);
    const int expected = c.limit < 0 ? counts.classes : std::min(c.limit, counts.classes);
    EXPECT_EQ(Page(), ClassesPage(L"AA**, KK**/ds", expected, 2, 1)) << c.selection;
  }
  // Colour by suit, then another sort order.
  rangetest::Click(Hwnd(), IDC_EXPLORER_COLOURED);
  EXPECT_EQ(Page(), ClassesPage(L"AA**, KK**/ds", 100, 2, 0));
  rangetest::Choose(Hwnd(), IDC_EXPLORER_SORT, 9);
  EXPECT_EQ(HandrangeExplorerDialogProbe::SortIndex(Dialog()), 9);
  EXPECT_EQ(Page(), ClassesPage(L"AA**, KK**/ds", 100, 9, 0));

  // Combos: the hands, the other check box enabled.
  rangetest::Click(Hwnd(), IDC_EXPLORER_COMBOS);
  EXPECT_EQ(HandrangeExplorerDialogProbe::DisplayMode(Dialog()), 1);
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_COLOURED));
  EXPECT_TRUE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_PICTURES));
  EXPECT_EQ(Page(), HandsPage(L"AA**, KK**/ds", 100));
  gui::SaveCapture(gui::CaptureWindow(Hwnd()), L"explorer_combos");
  // The ticked radio again changes nothing: a rebuild would select the range again in the
  // shared hand base.
  g_app.m_handBase.SelectRange(L"AsKsQsJs");
  rangetest::Click(Hwnd(), IDC_EXPLORER_COMBOS);
  EXPECT_EQ(g_app.m_handBase.CountSelectedHands(), 1);
  EXPECT_EQ(Page(), HandsPage(L"AA**, KK**/ds", 100));

  // Fewer hands than the limit: all of them.
  Close();
  EXPECT_EQ(env_.ReadIni(kSection, L"RadioValue"), L"1");
  EXPECT_EQ(env_.ReadIni(kSection, L"Suitedness"), L"1");
  EXPECT_EQ(env_.ReadIni(kSection, L"ComboValue"), L"0");
  EXPECT_EQ(env_.ReadIni(kSection, L"ComboSortedValue"), L"9");
  Open(L"AsKsQsJs");
  EXPECT_EQ(Page(), HandsPage(L"AsKsQsJs", 1));
  EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedHandCount(Dialog()), 1);
}

TEST_F(HandrangeExplorerTest, StoredValuesAreKeptInBoundsAndTheWindowHasAMinimumSize) {
  env_.WriteIni(kSection, L"ComboSortedValue", L"12");
  env_.WriteIni(kSection, L"ComboValue", L"-3");
  env_.WriteIni(kSection, L"RadioValue", L"7");
  env_.WriteIni(kSection, L"Width", L"300");
  env_.WriteIni(kSection, L"Height", L"200");
  Open(L"AA**");
  EXPECT_EQ(HandrangeExplorerDialogProbe::SortIndex(Dialog()), 9) << "12 is taken as the last ranking";
  EXPECT_EQ(rangetest::Selection(Hwnd(), IDC_EXPLORER_SORT), 9);
  EXPECT_EQ(rangetest::Selection(Hwnd(), IDC_EXPLORER_LIMIT), 0);
  RECT r;
  ::GetWindowRect(Hwnd(), &r);
  EXPECT_EQ(r.right - r.left, HandrangeExplorerDialogProbe::kMinWidth);
  EXPECT_EQ(r.bottom - r.top, HandrangeExplorerDialogProbe::kMinHeight);
  // An unknown mode shows combos ticked, both boxes disabled and lists nothing.
  EXPECT_TRUE(rangetest::Checked(Hwnd(), IDC_EXPLORER_COMBOS));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_COLOURED));
  EXPECT_FALSE(rangetest::Enabled(Hwnd(), IDC_EXPLORER_PICTURES));
  EXPECT_EQ(Page(), L"<HTML><BODY leftmargin=2 topmargin=2 rightmargin=2 bottommargin=2>\n"
                   L"</font>\n</BODY></HTML>\n");
  // A click on the ticked combos radio now lists combos.
  rangetest::Click(Hwnd(), IDC_EXPLORER_COMBOS);
  EXPECT_EQ(Page(), HandsPage(L"AA**", 100));

  // Dragging smaller stops at the minimum; the moving edge is the one corrected in the
  // rectangle the drag proposes.
  const struct {
    UINT side;
    RECT in, out;
  } drags[] = {{WMSZ_BOTTOMRIGHT, {100, 100, 300, 200}, {100, 100, 660, 450}},
               {WMSZ_TOPLEFT, {100, 100, 300, 200}, {-260, -150, 300, 200}},
               {WMSZ_LEFT, {0, 0, 800, 300}, {0, 0, 800, 350}},
               {WMSZ_TOP, {0, 0, 500, 600}, {0, 0, 560, 600}}};
  for (const auto& d : drags) {
    RECT rect = d.in;
    ::SendMessageW(Hwnd(), WM_SIZING, d.side, reinterpret_cast<LPARAM>(&rect));
    EXPECT_TRUE(::EqualRect(&rect, &d.out)) << d.side << ": " << rect.left << "," << rect.top << "," << rect.right
                                            << "," << rect.bottom;
  }
  // A real resize keeps Close in the bottom-right corner and the browser under the options.
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  RECT client, close, browser;
  ::GetClientRect(Hwnd(), &client);
  ::GetWindowRect(::GetDlgItem(Hwnd(), IDCANCEL), &close);
  ::GetWindowRect(::GetDlgItem(Hwnd(), IDC_EXPLORER_BROWSER), &browser);
  ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&close), 2);
  ::MapWindowPoints(nullptr, Hwnd(), reinterpret_cast<POINT*>(&browser), 2);
  EXPECT_GT(close.right, client.right - 20);
  EXPECT_GT(close.bottom, client.bottom - 20);
  EXPECT_GT(browser.bottom - browser.top, 300);
  EXPECT_LT(browser.bottom, close.top);
  Close();
  EXPECT_EQ(env_.ReadIni(kSection, L"Width"), L"800");
  EXPECT_EQ(env_.ReadIni(kSection, L"RadioValue"), L"1");
}

// In Omaha Hi/Lo the classes sort by the Hi/Lo ranks and the caption names that game.
TEST_F(HandrangeExplorerTest, HiLoSortsByItsOwnRanksAndNamesItself) {
  const wchar_t* text = L"AA**, KK**/ds";
  const std::wstring hiPage = ClassesPage(text, 100, 0, 1);
  g_app.m_useHiLo = 1;
  const std::wstring hiLoPage = ClassesPage(text, 100, 0, 1);
  ASSERT_NE(hiLoPage, hiPage) << "the two rank columns order these classes apart";
  Open(text);
  EXPECT_EQ(Page(), hiLoPage);
  EXPECT_EQ(rangetest::WindowCaption(Hwnd()), L"Brightfold Vantorn - Omaha Hi/Lo - Handrange Explorer");
}

// The window keeps its rectangle as it stands when it closes, maximized too, and reopens with
// it, never maximized, moved into the desktop: one larger than the desktop keeps its top-left
// corner on it.
TEST_F(HandrangeExplorerTest, TheStoredRectangleIsRestoredInsideTheDesktop) {
  RECT work;
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  g_app.m_desktopRect = work;  // as the program measures it at its start
  env_.WriteIni(kSection, L"Left", L"40");
  env_.WriteIni(kSection, L"Top", L"30");
  env_.WriteIni(kSection, L"Width", L"640");
  env_.WriteIni(kSection, L"Height", L"400");
  Open(L"AA**");
  RECT r;
  ::GetWindowRect(Hwnd(), &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 640);
  EXPECT_EQ(r.bottom - r.top, 400);
  ::ShowWindow(Hwnd(), SW_MAXIMIZE);
  ASSERT_TRUE(::IsZoomed(Hwnd()));
  RECT maximized;
  ::GetWindowRect(Hwnd(), &maximized);
  Close();
  EXPECT_EQ(env_.ReadIni(kSection, L"Left"), std::to_wstring(maximized.left));
  EXPECT_EQ(env_.ReadIni(kSection, L"Width"), std::to_wstring(maximized.right - maximized.left));
  EXPECT_EQ(env_.ReadIni(kSection, L"Height"), std::to_wstring(maximized.bottom - maximized.top));
  EXPECT_EQ(env_.ReadIni(kSection, L"Maximized"), L"");

  Open(L"AA**");
  EXPECT_FALSE(::IsZoomed(Hwnd()));
  ::GetWindowRect(Hwnd(), &r);
  const LONG width = maximized.right - maximized.left, height = maximized.bottom - maximized.top;
  EXPECT_EQ(r.right - r.left, width);
  EXPECT_EQ(r.bottom - r.top, height);
  EXPECT_EQ(r.left, width >= work.right - work.left ? work.left : std::max(maximized.left, work.left));
  EXPECT_EQ(r.top, height >= work.bottom - work.top ? work.top : std::max(maximized.top, work.top));
}

// The rich page engine with a call as it takes a page, at the start of each layout and as it
// paints, to look at the windows then.
class CWatchedRenderer : public CExtRichPageRenderer {
 public:
  void SetPage(const std::wstring& html, const std::wstring& baseUrl) override {
    if (g_onSetPage) g_onSetPage(html);
    CExtRichPageRenderer::SetPage(html, baseUrl);
    if (g_onMade) g_onMade(GetLayout().GetRoot() != nullptr);
  }
  SIZE Layout(HDC hdc, int width) override {
    if (g_onLayout) g_onLayout();
    const SIZE size = CExtRichPageRenderer::Layout(hdc, width);
    if (g_onMade) g_onMade(GetLayout().GetRoot() != nullptr);
    return size;
  }
  void Paint(HDC hdc, const RECT& clip, POINT origin) override {
    if (g_onPaint) g_onPaint();
    CExtRichPageRenderer::Paint(hdc, clip, origin);
    if (g_onMade) g_onMade(GetLayout().GetRoot() != nullptr);
  }
};
std::unique_ptr<fw::IPageRenderer> MakeWatchedRenderer() { return std::make_unique<CWatchedRenderer>(); }

// A long listing laid out again after a resize: by the time that layout starts, Close is drawn
// at its new place (so the user clicks where it is), and a real click on it that comes during
// the layout closes the explorer once the layout is done.
TEST_F(HandrangeExplorerTest, CloseIsDrawnAndHonouredDuringALongRelayout) {
  AfxSetPageRendererFactory(&MakeWatchedRenderer);
  env_.WriteIni(kSection, L"RadioValue", L"1");
  env_.WriteIni(kSection, L"ComboValue", L"4");  // all 6,961 hands: a long page
  Open(L"AA**");
  ASSERT_GT(Page().size(), 100000u);
  const HWND close = ::GetDlgItem(Hwnd(), IDCANCEL);
  RECT before;
  ::GetWindowRect(close, &before);
  ::SetForegroundWindow(Hwnd());
  gui::Pump(100);
  bool laidOut = false, closeDrawn = false, closeMoved = false;
  g_onLayout = [&] {
    if (laidOut) return;
    laidOut = true;
    RECT now;
    ::GetWindowRect(close, &now);
    closeMoved = now.left == before.left + 120 && now.top == before.top + 80;
    closeDrawn = !::GetUpdateRect(close, nullptr, FALSE) && !::GetUpdateRect(Hwnd(), nullptr, FALSE);
    const POINT centre = {(now.left + now.right) / 2, (now.top + now.bottom) / 2};
    gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, centre);
    gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, centre);
  };
  RECT window;
  ::GetWindowRect(Hwnd(), &window);
  ::SetWindowPos(Hwnd(), nullptr, 0, 0, window.right - window.left + 120, window.bottom - window.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER);
  const bool closed = gui::PumpUntil([&] { return laidOut && !::IsWindowVisible(Hwnd()); }, 10000);
  g_onLayout = nullptr;
  EXPECT_TRUE(laidOut) << "the page is laid out at the new width";
  EXPECT_TRUE(closeMoved);
  EXPECT_TRUE(closeDrawn) << "Close and the dialog are drawn before the long layout";
  EXPECT_TRUE(closed) << "the click on Close is honoured";
}

TEST_F(HandrangeExplorerTest, LongListingsOfAllHandsShowTheProgressDialog) {
  // All hands, 1000 items: the listing shows its progress and finishes; its page is the core's.
  env_.WriteIni(kSection, L"ComboValue", L"3");
  ProgressShows shows;
  Open(L"****");
  EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedClassCount(Dialog()), 16432);
  EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedHandCount(Dialog()), 270725);
  EXPECT_EQ(shows.Count(), 1);
  EXPECT_EQ(Page(), ClassesPage(L"****", 1000, 0, 1));
  EXPECT_EQ(rangetest::FindOwnWindow(L"Creating items"), nullptr) << "the progress dialog is gone";
  EXPECT_TRUE(::IsWindowEnabled(Hwnd())) << "and the explorer usable again";
  rangetest::Click(Hwnd(), IDC_EXPLORER_COMBOS);
  EXPECT_EQ(shows.Count(), 2);
  EXPECT_EQ(Page(), HandsPage(L"****", 1000));
  // Below 500 items there is no progress dialog.
  rangetest::Choose(Hwnd(), IDC_EXPLORER_LIMIT, 2);  // 500
  EXPECT_EQ(shows.Count(), 3);
  rangetest::Choose(Hwnd(), IDC_EXPLORER_LIMIT, 1);  // 200
  EXPECT_EQ(shows.Count(), 3);
  // Every class: one paragraph of 16,432 items, which the page view shows in seconds.
  rangetest::Click(Hwnd(), IDC_EXPLORER_CLASSES);
  rangetest::Choose(Hwnd(), IDC_EXPLORER_LIMIT, 4);  // all
  EXPECT_EQ(Page(), ClassesPage(L"****", -1, 0, 1));
  EXPECT_TRUE(::IsWindowEnabled(Hwnd()));
}

// A long listing's page takes longer to make than the listing itself: the progress dialog stays
// up, saying so, with its Stop, while the page goes to the engine, is laid out and painted, the
// pointer busy outside it, and goes once the page is shown, when the explorer opens and when an
// option or the limit changes.
TEST_F(HandrangeExplorerTest, TheProgressStaysUpUntilTheListingsPageIsShown) {
  AfxSetPageRendererFactory(&MakeWatchedRenderer);
  env_.WriteIni(kSection, L"RadioValue", L"1");
  env_.WriteIni(kSection, L"ComboValue", L"3");  // 1000 of the 6,961 hands
  struct Stage {
    bool reached = false, progressUp = false, busy = false;
  };
  Stage handed, laidOut, painted;
  std::wstring status;
  bool stopEnabled = false;
  auto look = [&](Stage& stage) {
    if (stage.reached) return;
    stage.reached = true;
    const HWND progress = rangetest::FindOwnWindow(L"Creating items");
    stage.progressUp = progress != nullptr;
    stage.busy = ::GetCursor() == ::LoadCursorW(nullptr, IDC_WAIT);
    if (&stage == &handed && progress) {
      status = rangetest::Text(progress, IDC_PROGRESS_STATUS);
      stopEnabled = rangetest::Enabled(progress, IDCANCEL);
      gui::SaveCapture(gui::CaptureWindow(progress), L"explorer_building_page");
    }
  };
  // The listing's page, not the placeholder the browser is first sent to.
  g_onSetPage = [&](const std::wstring& html) {
    if (html.find(L"<font face=Tahoma size=2>") != std::wstring::npos) look(handed);
  };
  // The pointer goes over the progress window while the page is laid out (the arrow there), and
  // away while it is painted: busy again.
  bool busyAfterPaint = false;
  g_onLayout = [&] {
    if (!handed.reached || laidOut.reached) return;
    look(laidOut);
    if (const HWND progress = rangetest::FindOwnWindow(L"Creating items")) {
      RECT r;
      ::GetWindowRect(progress, &r);
      ::SetCursorPos((r.left + r.right) / 2, r.top + 10);
      ::Sleep(100);  // the window answers before the layout ends
    }
  };
  g_onPaint = [&] {
    if (!laidOut.reached || painted.reached) return;
    look(painted);
    ::SetCursorPos(2, 2);
    ::Sleep(100);
  };
  g_onMade = [&](bool) {
    if (painted.reached) busyAfterPaint = ::GetCursor() == ::LoadCursorW(nullptr, IDC_WAIT);
  };
  const struct {
    const char* action;
    std::function<void()> act;
  } actions[] = {
      {"opening", [&] { Open(L"AA**"); }},
      {"Cards as pictures", [&] { rangetest::Click(Hwnd(), IDC_EXPLORER_PICTURES); }},
      {"all items", [&] { rangetest::Choose(Hwnd(), IDC_EXPLORER_LIMIT, 4); }},
  };
  int shown = 0;
  ProgressShows shows;
  for (const auto& a : actions) {
    handed = laidOut = painted = Stage();
    busyAfterPaint = false;
    status.clear();
    stopEnabled = false;
    ::SetCursorPos(2, 2);  // away from the progress window
    a.act();
    EXPECT_EQ(shows.Count(), ++shown) << a.action;
    EXPECT_TRUE(handed.reached && laidOut.reached && painted.reached) << a.action;
    EXPECT_TRUE(handed.progressUp) << a.action << ": up while the page goes to the engine";
    EXPECT_EQ(status, L"Building the page ...") << a.action;
    EXPECT_TRUE(stopEnabled) << a.action << ": Stop still ends the work";
    EXPECT_TRUE(laidOut.progressUp) << a.action << ": up while the page is laid out";
    EXPECT_TRUE(painted.progressUp) << a.action << ": up while the page is painted";
    EXPECT_TRUE(handed.busy && laidOut.busy && busyAfterPaint) << a.action << ": the pointer busy throughout";
    EXPECT_EQ(rangetest::FindOwnWindow(L"Creating items"), nullptr) << a.action << ": gone once the page shows";
    EXPECT_TRUE(::IsWindowVisible(Hwnd())) << a.action;
    EXPECT_TRUE(::IsWindowEnabled(Hwnd())) << a.action;
  }
}

// Stop in the progress dialog ends the listing with the items listed so far.
using ExplorerListingProgress = HandrangeExplorerDialogProbe::ListingProgressWindow;

class StoppingProgress : public ExplorerListingProgress {
 public:
  using ExplorerListingProgress::ExplorerListingProgress;
  void Begin(int limit) override {
    ++begun;
    ExplorerListingProgress::Begin(limit);
  }
  bool Update(int position, const std::wstring& text) override {
    if (position == stopAt) {
      shown = rangetest::FindOwnWindow(L"Creating items");
      EXPECT_NE(shown, nullptr) << "up and visible while the listing runs";
      EXPECT_EQ(gui::WindowText(shown), L"Creating items ...");
      ::SendMessageW(::GetDlgItem(shown, IDCANCEL), BM_CLICK, 0, 0);
    }
    return ExplorerListingProgress::Update(position, text);
  }
  int stopAt = 0;
  int begun = 0;
  HWND shown = nullptr;  // the progress window Stop was clicked in
};

TEST_F(HandrangeExplorerTest, StopKeepsWhatWasListed) {
  Open(L"AA**");
  COmahaBase& base = g_app.m_handBase;
  base.SelectRange(L"****");
  const struct {
    bool hands;
    int limit, stopAt;
  } cases[] = {{false, 16432, 3000}, {true, 270725, 5415}, {false, 1000, 999}};
  for (const auto& c : cases) {
    StoppingProgress progress(&Dialog());
    progress.stopAt = c.stopAt;
    std::wstring list;
    if (c.hands)
      base.ListSelectedHands(list, c.limit, 0, L"", &progress);
    else
      base.ListSelectedClasses(list, 1, c.limit, 0, 0, &progress);
    EXPECT_EQ(progress.begun, 1);
    ASSERT_NE(progress.shown, nullptr) << c.limit;
    EXPECT_FALSE(::IsWindow(progress.shown)) << "gone at the end";
    // Stop is seen at the first percent step from the click on.
    const int listed = CountItems(list);
    EXPECT_GE(listed, c.stopAt) << c.limit;
    EXPECT_LE(listed, c.stopAt + c.limit / 100 + 1) << c.limit;
    EXPECT_TRUE(::IsWindowEnabled(Hwnd()));
  }
}

// The line that starts the page of a listing Stop cut: what it shows, in the summary's words.
std::wstring CutLine(int shown, int all, const wchar_t* kind) {
  wchar_t percent[32];
  swprintf(percent, 32, L"%0.2f", shown * 100.0 / all);
  return L"Stopped: " + std::to_wstring(shown) + L" / " + std::to_wstring(all) + L" " + kind + L" = " + percent +
         L"%<br>\n";
}

// The centre of a window on the screen.
POINT Centre(HWND hwnd) {
  RECT r;
  ::GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A real click at a screen point, taken by whoever pumps next.
void ClickThere(POINT at) {
  gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, at);
  gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, at);
}

// The point of a window's close box on the screen, as the window itself finds it.
POINT CloseBox(HWND hwnd) {
  RECT r;
  ::GetWindowRect(hwnd, &r);
  const int y = r.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2;
  for (int x = r.right - 1; x > r.left; --x)
    if (::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) return {x - 4, y};
  ADD_FAILURE() << "no close box";
  return {r.right - 10, y};
}

// Calls act once, as the progress window's status is set to the given text (with a real click
// on Stop, say, while the listing goes on).
class AtStatus {
 public:
  AtStatus(std::wstring text, std::function<void(HWND progress)> act) {
    s_text = std::move(text);
    s_act = std::move(act);
    s_acted = false;
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Watch, nullptr, ::GetCurrentThreadId());
    EXPECT_NE(hook_, nullptr);
  }
  ~AtStatus() {
    if (hook_) ::UnhookWindowsHookEx(hook_);
    s_act = nullptr;
  }
  AtStatus(const AtStatus&) = delete;
  AtStatus& operator=(const AtStatus&) = delete;
  bool Acted() const { return s_acted; }

 private:
  static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && !s_acted) {
      const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
      if (sent->message == WM_SETTEXT && ::GetDlgCtrlID(sent->hwnd) == IDC_PROGRESS_STATUS && sent->lParam &&
          s_text == reinterpret_cast<const wchar_t*>(sent->lParam)) {
        s_acted = true;
        s_act(::GetParent(sent->hwnd));
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline std::wstring s_text;
  static inline std::function<void(HWND)> s_act;
  static inline bool s_acted = false;
  HHOOK hook_ = nullptr;
};

// Stop clicked while the listing runs: the page shows what was listed, and its first line says
// that it was stopped and how much it shows of all the items of its kind, in the words of the
// summary; the summary label still tells the whole selection.
TEST_F(HandrangeExplorerTest, AListingStopCutsSaysSoWithTheCountItShows) {
  const struct {
    const wchar_t *mode, *range;
    int all;
    const wchar_t* kind;
  } cases[] = {{L"1", L"AA**", 270725, L"Combos"}, {L"0", L"****", 16432, L"Distinct hands"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Close();  // its settings written first
    env_.WriteIni(kSection, L"RadioValue", c.mode);
    env_.WriteIni(kSection, L"ComboValue", L"4");  // all
    const rangetest::Counts counts = rangetest::CoreCounts(c.range);
    const int selected = c.all == 16432 ? counts.classes : counts.hands;
    AtStatus stop(L"10 % complete", [](HWND progress) { ClickThere(Centre(::GetDlgItem(progress, IDCANCEL))); });
    Open(c.range);
    ASSERT_TRUE(stop.Acted());
    const std::wstring page = Page();
    ASSERT_EQ(page.rfind(kPageStart, 0), 0u);
    const std::size_t lineEnd = page.find(L"<br>\n");
    ASSERT_NE(lineEnd, std::wstring::npos) << "a first line";
    const std::size_t listStart = lineEnd + 5;
    ASSERT_GE(page.size(), listStart + std::wstring(kPageEnd).size());
    const std::wstring list = page.substr(listStart, page.size() - listStart - std::wstring(kPageEnd).size());
    const int shown = CountItems(list);
    EXPECT_GE(shown, selected / 10) << "stopped once the click came";
    EXPECT_LT(shown, selected / 2) << "stopped soon after";
    EXPECT_EQ(page.substr(std::wstring(kPageStart).size(), listStart - std::wstring(kPageStart).size()),
              CutLine(shown, c.all, c.kind));
    // What it shows is the start of the whole listing.
    const std::wstring first = c.all == 16432 ? ClassesPage(c.range, shown, 0, 1) : HandsPage(c.range, shown);
    EXPECT_TRUE(kPageStart + list + kPageEnd == first) << "the first " << shown << " items";
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_SUMMARY), rangetest::CoreSummary(c.range));
    EXPECT_EQ(rangetest::FindOwnWindow(L"Creating items"), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(Hwnd()));
    gui::SaveCapture(gui::CaptureWindow(Hwnd()), std::wstring(L"explorer_cut_listing_") + c.mode);
  }
}

// While the progress window says "Building the page ...", its Escape, close box and Stop end the
// making of the page as the engine reads, lays out or paints it: the engine drops the page, the
// progress goes, the explorer answers again, and its page says it was stopped and shows none of
// the listing (nothing half made).
TEST_F(HandrangeExplorerTest, EscapeCloseBoxOrStopEndTheMakingOfThePage) {
  AfxSetPageRendererFactory(&MakeWatchedRenderer);
  env_.WriteIni(kSection, L"RadioValue", L"1");
  env_.WriteIni(kSection, L"ComboValue", L"3");  // 1000 of the 6,961 hands
  enum class Way { kEscape, kCloseBox, kStop };
  enum class When { kBefore, kRead, kLaidOut, kPainted };
  const struct {
    const char* name;
    Way way;
    When when;
  } cases[] = {{"Escape as the making begins", Way::kEscape, When::kBefore},
               {"Escape while read", Way::kEscape, When::kRead},
               {"close box while laid out", Way::kCloseBox, When::kLaidOut},
               {"Stop while read", Way::kStop, When::kRead},
               {"Escape while laid out", Way::kEscape, When::kLaidOut},
               {"close box while painted", Way::kCloseBox, When::kPainted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool handed = false, acted = false, dropped = false, building = false;
    auto act = [&] {
      acted = true;
      const HWND progress = rangetest::FindOwnWindow(L"Creating items");
      ASSERT_NE(progress, nullptr);
      building = rangetest::Text(progress, IDC_PROGRESS_STATUS) == L"Building the page ...";
      switch (c.way) {
        case Way::kEscape:
          EXPECT_EQ(::GetForegroundWindow(), progress) << "the keys go to the progress window";
          gui::SendKeyInput(VK_ESCAPE, false);
          gui::SendKeyInput(VK_ESCAPE, true);
          break;
        case Way::kCloseBox: ClickThere(CloseBox(progress)); break;
        case Way::kStop: ClickThere(Centre(::GetDlgItem(progress, IDCANCEL))); break;
      }
      // A moment later, as a user's key or click comes: the window has answered in between.
      ::Sleep(100);
    };
    g_onSetPage = [&](const std::wstring& html) {
      // The listing's page: neither the placeholder nor the page that says it was stopped.
      if (handed || html.find(L"<font face=Tahoma size=2>") == std::wstring::npos ||
          html.find(L"Stopped:") != std::wstring::npos)
        return;
      handed = true;
      if (c.when == When::kRead) act();
    };
    g_onLayout = [&] {
      if (handed && !acted && c.when == When::kLaidOut) act();
    };
    g_onPaint = [&] {
      if (handed && !acted && c.when == When::kPainted) act();
    };
    g_onMade = [&](bool hasDocument) {
      if (acted && !hasDocument) dropped = true;
    };
    // Before the page goes to the engine, the window answers: the engine is spared the page.
    AtStatus atStart(L"Building the page ...", [&](HWND) {
      if (c.when == When::kBefore) act();
    });
    Open(L"AA**");
    g_onSetPage = nullptr;
    g_onLayout = nullptr;
    g_onPaint = nullptr;
    g_onMade = nullptr;
    ASSERT_TRUE(acted);
    EXPECT_TRUE(building || c.when == When::kBefore);
    if (c.when == When::kBefore)
      EXPECT_FALSE(handed) << "the listing's page never went to the engine";
    else
      EXPECT_TRUE(dropped) << "the engine dropped the page it was making";
    const std::wstring page = Page();
    EXPECT_TRUE(page == kPageStart + CutLine(0, 270725, L"Combos") + kPageEnd)
        << "none of the listing, page of " << page.size() << " characters";
    EXPECT_EQ(rangetest::FindOwnWindow(L"Creating items"), nullptr);
    EXPECT_TRUE(::IsWindowVisible(Hwnd()));
    EXPECT_TRUE(::IsWindowEnabled(Hwnd()));
    gui::Pump(100);
    Close();
  }
}

// The listing pumps messages; one of them can destroy the explorer (the program closing under
// it). The listing then ends without touching what the window owned, and the progress goes.
TEST_F(HandrangeExplorerTest, AWindowDestroyedDuringItsListingEndsTheListing) {
  env_.WriteIni(kSection, L"RadioValue", L"1");
  env_.WriteIni(kSection, L"ComboValue", L"4");  // all 270,725 hands: a long listing
  static HWND destroyed = nullptr;
  destroyed = nullptr;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND progress = rangetest::FindOwnWindow(L"Creating items");
    const HWND owner = progress ? ::GetWindow(progress, GW_OWNER) : nullptr;
    if (!owner || destroyed) return;
    destroyed = owner;
    ::DestroyWindow(owner);
  });
  const DWORD start = ::GetTickCount();
  owned_ = std::make_unique<CHandrangeExplorerDialog>();
  owned_->m_rangeText = L"****";
  owned_->Create(IDD_HANDRANGE_EXPLORER, nullptr);  // fails: the window went while it was made
  ::KillTimer(nullptr, timer);
  ASSERT_NE(destroyed, nullptr) << "the listing ran with its progress up";
  EXPECT_FALSE(::IsWindow(destroyed));
  EXPECT_EQ(Hwnd(), nullptr);
  EXPECT_EQ(rangetest::FindOwnWindow(L"Creating items"), nullptr);
  EXPECT_LT(::GetTickCount() - start, 20000u) << "the listing ended with its window";
}

// A text the range language cannot read selects nothing: zero counts, an empty list, the
// summary of nothing, and each item's description as it reads. Nothing is listed, so no
// progress window comes up, in either display mode and whatever the limit.
TEST_F(HandrangeExplorerTest, AnUnreadableTextListsNothing) {
  const struct {
    const wchar_t *mode, *limit;
  } cases[] = {{L"0", L"0"}, {L"0", L"4"}, {L"1", L"0"}, {L"1", L"4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", limit entry " << c.limit);
    env_.WriteIni(kSection, L"RadioValue", c.mode);
    env_.WriteIni(kSection, L"ComboValue", c.limit);
    ProgressShows shows;
    Open(L"AA**, (KK");
    EXPECT_EQ(Page(), std::wstring(kPageStart) + kPageEnd);
    EXPECT_EQ(shows.Count(), 0);
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_EXPLORER_DESCRIPTION), std::wstring(DescribeRangeText(L"AA**, (KK")));
    EXPECT_EQ(rangetest::Text(Hwnd(), IDC_RANGE_SUMMARY), rangetest::CoreSummary(L""));
    EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedClassCount(Dialog()), 0);
    EXPECT_EQ(HandrangeExplorerDialogProbe::SelectedHandCount(Dialog()), 0);
    Close();
  }
}

}  // namespace
