// The application object and its frame in this process, run through the framework's entry
// with stored settings: the menu, its check marks and disabled commands, the settings written
// by the commands, the caption of each game, the frame's size and position, and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/child_form_view.h"
#include "app/main_frame.h"
#include "app/main_frame_probe.h"
#include "app/omaha_app.h"
#include "gui_harness.h"
#include "menu.h"
#include "program_runner.h"
#include "temp_folder.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/paint/pm_holder.h"
#include "toolkit/paint/pm_office2003.h"

namespace {

// Runs the whole application once inside the test process and checks what it did. The test writes
// a settings file and the data files first, then enters AfxWinMain; start-up posts WM_SCRIPT to
// its own thread, so Script runs from the message loop with the frame already built. Script reads
// the start-up state before it changes anything, sends commands, copies what it sees into
// g_results and finally posts WM_CLOSE, which lets AfxWinMain return. The expectations run after
// that, against the copies, since the windows and menus they describe are gone by then.
constexpr UINT WM_SCRIPT = WM_APP + 0x3D1;

// Carries values out of the message loop to the test. Several defaults are the opposite of what is
// expected (systemMenu true, exitCode -1, randomly reachable values avoided), but others, such as
// shortHanded 0 or the empty notBasic, already equal the expected result, so they mean something
// only once scriptRan is known to be true.
struct Results {
  bool scriptRan = false;
  std::vector<std::wstring> menuBar;
  std::vector<std::wstring> fileMenu, viewMenu, toolsMenu, helpMenu;
  UINT shortHanded = 0, deadCards = 0, results = 0;
  std::vector<UINT> disabled, enabled;
  std::wstring iniShortHandedAfterToggle, iniResultsAfterToggle;
  UINT shortHandedAfterToggle = 0;
  CRect frameWindow, dialogWindow, viewClient, frameClient;
  std::wstring hiLoCaption, hiCaption, captionAfterDocumentTitle;
  // Stays -1 until the script sets 0 or 1, so an unset value cannot pass for either game.
  int hiLoRangeSetting = -1;
  CString randomWord;
  bool tablesLoaded = false;
  CString resultCss;
  CString exePath;
  int exitCode = -1;
  bool treeHidden = false;
  int treeId = 0;
  int treeItems = 0;
  CString firstRange;
  bool profileBackOnSettings = false;
  CString helpPath, appName;
  bool cardBitmaps = false, fonts = false, desktop = false, servicesRegistered = false;
  int themeSetting = -1;
  COLORREF dialogBrushColour = CLR_INVALID;
  // The toolkit's bars and theme.
  bool systemMenu = true, menuBarShown = false, toolBarHidden = false, office2003 = false;
  std::wstring toolBarName;
  int dockBars = 0;
  // Both collect the ids that fail their check; an empty list is the good result, and a failure
  // prints the ids concerned.
  std::vector<UINT> notBasic, withoutIcon;
  // Kept only as a lookup key: after the run the window is destroyed, and the command manager is
  // asked whether it still knows this handle.
  HWND frameHwnd = nullptr;
  int menuBarHeight = 0;
  bool boundToProfile = false;
  bool fileMenuOpened = false;
  std::vector<std::wstring> unmeasuredFits;
  std::wstring frameBox;
};
Results g_results;

// Returns the texts in menu order, with the ampersands and the tabbed shortcut kept. A separator
// gives an empty string, which is why the expected lists contain L"" entries. A null menu gives an
// empty list, because the loop tests the pointer before asking for the count.
std::vector<std::wstring> Texts(CMenu* menu) {
  std::vector<std::wstring> texts;
  for (int i = 0; menu && i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    texts.push_back(text.GetString());
  }
  return texts;
}

// A window rectangle as "left,top width x height".
std::wstring Box(const CRect& rect) {
  return std::to_wstring(rect.left) + L"," + std::to_wstring(rect.top) + L" " + std::to_wstring(rect.Width()) + L" x " +
         std::to_wstring(rect.Height());
}

// Sends WM_INITMENUPOPUP first, as Windows does when a popup opens, so that the frame updates
// check marks and graying before they are read; otherwise the flags could be stale. The id must
// belong to the given popup. For an id it cannot find, GetMenuState returns -1, which has every
// flag set, so the command would read as both checked and grayed.
UINT State(CMainFrame* frame, int popup, UINT id) {
  CMenu* menu = MainFrameProbe::MenuBar(*frame).GetMenu()->GetSubMenu(popup);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu->GetSafeHmenu()), MAKELPARAM(popup, FALSE));
  return menu->GetMenuState(id, MF_BYCOMMAND);
}

// The real application with one addition: a thread message that starts the script. The message map
// chains to COmahaVantornApp, so the application's own handlers still apply.
class TestApp : public COmahaVantornApp {
 public:
  // Path of the settings file, set by the test before the entry runs; the script reads it back to
  // see what each command wrote.
  std::wstring ini;

  // Posts the message instead of calling Script, so it waits in the queue until start-up has
  // returned and the message loop runs. When start-up fails nothing is posted, and scriptRan stays
  // false.
  BOOL InitInstance() override {
    const BOOL ok = COmahaVantornApp::InitInstance();
    if (ok) PostThreadMessage(WM_SCRIPT, 0, 0);
    return ok;
  }

 protected:
  afx_msg void OnScript(WPARAM, LPARAM) { Script(); }
  DECLARE_MESSAGE_MAP()

 private:
  void Script();
};

// A thread message belongs to no window, so it needs ON_THREAD_MESSAGE; a window message entry
// would not receive it.
BEGIN_MESSAGE_MAP(TestApp, COmahaVantornApp)
  ON_THREAD_MESSAGE(WM_SCRIPT, &TestApp::OnScript)
END_MESSAGE_MAP()

TestApp theApp;

// The order matters: start-up state first, then the toggles, then the sizes, then the captions,
// and closing last. A step moved ahead of the start-up readings would change what they record.
void TestApp::Script() {
  Results& r = g_results;
  r.scriptRan = true;
  auto* frame = static_cast<CMainFrame*>(m_pMainWnd);
  r.tablesLoaded = m_handBase.m_classCount == 16432;
  r.resultCss = m_resultCss;
  r.exePath = m_exePath;
  r.randomWord = m_handBase.m_rangeSettings.randomWord.c_str();
  r.hiLoRangeSetting = m_handBase.m_rangeSettings.useHiLo ? 1 : 0;

  if (CTreeCtrlEx* tree = frame->m_predefinedTree) {
    r.treeHidden = !tree->IsWindowVisible();
    r.treeId = tree->GetDlgCtrlID();
    r.treeItems = static_cast<int>(tree->SendMessage(TVM_GETCOUNT));
    // Walks the tree depth first with its own stack. The sibling is pushed before the child, so
    // the child is popped first. Null handles mark the end of a branch and are skipped, and an
    // empty tree ends the loop after one pass.
    std::vector<HTREEITEM> pending = {tree->GetRootItem()};
    while (!pending.empty() && r.firstRange.IsEmpty()) {
      HTREEITEM item = pending.back();
      pending.pop_back();
      if (!item) continue;
      // An item without data, or with an empty range, does not end the search, because the loop
      // runs on while firstRange is empty.
      if (auto* data = reinterpret_cast<PredefinedRangeData*>(tree->GetItemData(item))) r.firstRange = data->range;
      pending.push_back(tree->GetNextSiblingItem(item));
      pending.push_back(tree->GetChildItem(item));
    }
  }
  // Compares addresses, not text: the framework's profile name must point at the very buffer held
  // by the swap object.
  r.profileBackOnSettings = m_profileSwap && m_pszProfileName == m_profileSwap->m_iniPath.GetString();
  r.helpPath = m_pszHelpFilePath;
  r.appName = m_pszAppName;
  r.cardBitmaps = m_cardStripBitmap.GetSafeHandle() && m_cardMaskBitmap.GetSafeHandle();
  r.fonts = m_fonts != nullptr && AppFonts() == m_fonts;
  r.desktop = !::IsRectEmpty(&m_desktopRect);
  r.servicesRegistered = GetAppServices() == static_cast<AppServices*>(this);
  r.themeSetting = AppUsesBVTheme() && m_useBVTheme == 1 ? 1 : 0;
  LOGBRUSH brush = {};
  // The colour is taken only from a solid brush whose description was copied in full; otherwise it
  // remains CLR_INVALID and the comparison fails.
  if (m_dialogBrush.GetObject(sizeof brush, &brush) == static_cast<int>(sizeof brush) && brush.lbStyle == BS_SOLID)
    r.dialogBrushColour = brush.lbColor;

  r.frameHwnd = frame->GetSafeHwnd();
  r.systemMenu = ::GetMenu(frame->GetSafeHwnd()) != nullptr;
  HWND menuBar = ::GetDlgItem(frame->GetSafeHwnd(), 32802);
  r.menuBarShown = menuBar == MainFrameProbe::MenuBar(*frame).GetSafeHwnd() && ::IsWindowVisible(menuBar);
  HWND toolBar = gui::FindDescendant(frame->GetSafeHwnd(), AFX_IDW_TOOLBAR);
  // The null check is needed here because a missing tool bar also counts as not visible. The menu
  // bar above needs none, since IsWindowVisible is false for a null handle.
  r.toolBarHidden =
      toolBar == MainFrameProbe::ToolBar(*frame).GetSafeHwnd() && toolBar && !::IsWindowVisible(toolBar);
  r.toolBarName = gui::WindowText(toolBar);
  for (UINT side : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
    if (::GetDlgItem(frame->GetSafeHwnd(), static_cast<int>(side))) ++r.dockBars;
  r.office2003 = dynamic_cast<CExtPaintManagerOffice2003*>(g_PaintManagerHolder.CurrentManager()) != nullptr;
  const CString profile = AppProfileName();
  LPCTSTR bound = g_CommandManagerHolder->LookupWindowProfileName(frame->GetSafeHwnd());
  // Tests for null before comparing, and refuses an empty profile name, so two blank names do not
  // count as a match.
  r.boundToProfile = bound != nullptr && profile == bound && !profile.IsEmpty();
  // Every command of the menus opens at once, none hidden behind the expand button.
  for (UINT id : {ID_LOAD_SCENARIO, ID_SAVE_SCENARIO, ID_SETTINGS, ID_APP_EXIT, ID_SHORT_HANDED, ID_DEAD_CARDS,
                  ID_RESULTS, ID_HAND_VS_HAND, ID_FLOP_OUTS_COUNTER, ID_EQUITY_GRAPH, ID_SYNTAX, ID_SUPPORT_FORUM,
                  ID_APP_ABOUT}) {
    CExtCmdItem* item = g_CommandManagerHolder->FindCommand(profile, id);
    if (!item || !item->IsBasic()) r.notBasic.push_back(id);
  }
  // The commands of the tool-bar resource have its pictures as their icons.
  for (UINT id : {40001u, 32781u, 32782u, 57665u, 32771u, 32776u, 32785u, 32783u, 32784u, 57664u, 32777u, 32778u,
                  32779u, 32780u, 32786u, 32795u, 32772u, 32798u}) {
    CExtCmdIcon* icon = g_CommandManagerHolder->FindCommandIcon(profile, id);
    if (!icon || icon->IsBlank()) r.withoutIcon.push_back(id);
  }

  CMenu* bar = MainFrameProbe::MenuBar(*frame).GetMenu();
  r.menuBar = Texts(bar);
  r.fileMenu = Texts(bar->GetSubMenu(0));
  r.viewMenu = Texts(bar->GetSubMenu(1));
  r.toolsMenu = Texts(bar->GetSubMenu(2));
  r.helpMenu = Texts(bar->GetSubMenu(3));

  // The mask leaves either 0 or MF_CHECKED, the two values the expectations compare with. These
  // are read before any toggle and so show the stored settings.
  r.shortHanded = State(frame, 1, ID_SHORT_HANDED) & MF_CHECKED;
  r.deadCards = State(frame, 1, ID_DEAD_CARDS) & MF_CHECKED;
  r.results = State(frame, 1, ID_RESULTS) & MF_CHECKED;
  // Each command is paired with the index of its popup, 0 for File to 3 for Help, because State
  // refreshes only the popup it is given.
  const struct {
    int popup;
    UINT id;
  } commands[] = {{0, ID_LOAD_SCENARIO}, {0, ID_SAVE_SCENARIO}, {0, ID_SETTINGS},      {0, ID_APP_EXIT},
                  {1, ID_SHORT_HANDED},  {1, ID_DEAD_CARDS},    {1, ID_RESULTS},       {2, ID_HAND_VS_HAND},
                  {2, ID_FLOP_OUTS_COUNTER}, {2, ID_EQUITY_GRAPH}, {3, ID_SYNTAX},     {3, ID_SUPPORT_FORUM},
                  {3, ID_APP_ABOUT}};
  // The conditional picks the list to append to, so both lists keep the order of the table. Of the
  // 13 commands, the equity graph is expected in the disabled list and the other 12 in the enabled
  // one.
  for (const auto& c : commands)
    (State(frame, c.popup, c.id) & MF_GRAYED ? r.disabled : r.enabled).push_back(c.id);

  // SendMessage returns after the handler has finished, so reading the file straight afterwards
  // shows that the change is written at once: the stored 0 becomes 1.
  frame->SendMessage(WM_COMMAND, ID_SHORT_HANDED);
  r.iniShortHandedAfterToggle = apptest::ReadIni(ini, L"Global", L"OnlyShorthanded");
  r.shortHandedAfterToggle = State(frame, 1, ID_SHORT_HANDED) & MF_CHECKED;
  // Sent twice, so the setting goes from 1 to 0 and back to 1. The sizes measured below are
  // therefore those with the results shown.
  frame->SendMessage(WM_COMMAND, ID_RESULTS);
  frame->SendMessage(WM_COMMAND, ID_RESULTS);
  r.iniResultsAfterToggle = apptest::ReadIni(ini, L"Global", L"ResultsVisible");

  frame->GetWindowRect(&r.frameWindow);
  frame->GetClientRect(&r.frameClient);
  CRect menuBarRect;
  MainFrameProbe::MenuBar(*frame).GetWindowRect(&menuBarRect);
  r.menuBarHeight = menuBarRect.Height();
  COmahaVantornDlg* dialog = GetMainDialog(frame);
  dialog->GetWindowRect(&r.dialogWindow);
  dialog->GetParent()->GetClientRect(&r.viewClient);

  // A dialog that has not measured itself yet (no width, or no height for the state of its
  // result area) leaves the frame as it is.
  const struct {
    int resultsVisible, width, withoutResults, withResults;
  } unmeasured[] = {{1, 0, dialog->m_heightWithoutResults, dialog->m_heightWithResults},
                    {1, dialog->m_widthWithResults, dialog->m_heightWithoutResults, 0},
                    {0, dialog->m_widthWithResults, 0, dialog->m_heightWithResults}};
  // The trials overwrite these four fields of the live dialog. They are saved by position here and
  // put back in the same order after the loop.
  const int kept[] = {dialog->m_resultsVisible, dialog->m_widthWithResults, dialog->m_heightWithoutResults,
                      dialog->m_heightWithResults};
  for (const auto& u : unmeasured) {
    dialog->m_resultsVisible = u.resultsVisible;
    dialog->m_widthWithResults = u.width;
    dialog->m_heightWithoutResults = u.withoutResults;
    dialog->m_heightWithResults = u.withResults;
    // The message is handled before SendMessage returns, so the rectangle read next is already the
    // outcome of this fit.
    frame->SendMessage(WM_FIT_TO_DIALOG);
    CRect fitted;
    frame->GetWindowRect(&fitted);
    r.unmeasuredFits.push_back(Box(fitted));
  }
  dialog->m_resultsVisible = kept[0];
  dialog->m_widthWithResults = kept[1];
  dialog->m_heightWithoutResults = kept[2];
  dialog->m_heightWithResults = kept[3];
  // Uses the rectangle measured before the trials, not a new one, so a frame moved or resized by a
  // trial shows up as a difference.
  r.frameBox = Box(r.frameWindow);

  // Sets the flag directly, with no command and no write to the file, to see the caption follow
  // it. It ends at 0, which the later caption check relies on.
  m_useHiLo = 1;
  frame->UpdateTitle();
  r.hiLoCaption = gui::WindowText(frame->GetSafeHwnd());
  m_useHiLo = 0;
  frame->UpdateTitle();
  r.hiCaption = gui::WindowText(frame->GetSafeHwnd());
  // The framework's usual title update would add the document's name to the caption; the call that
  // follows asks for exactly that.
  if (CDocument* document = frame->GetActiveDocument()) document->SetTitle(L"Scenario.vof");
  frame->OnUpdateFrameTitle(TRUE);
  r.captionAfterDocumentTitle = gui::WindowText(frame->GetSafeHwnd());

  // The program ends with the File menu open.
  MainFrameProbe::MenuBar(*frame).CExtToolControlBar::TrackButtonMenu(0, true, false, true);
  r.fileMenuOpened = gui::PumpUntil([] { return CExtPopupMenuWnd::AnyMenuTracked(); }, 3000);
  // Posted, not sent, so that Script returns before the frame is destroyed.
  frame->PostMessage(WM_CLOSE);
}

TEST(ApplicationInThisProcess, ReadsItsSettingsCarriesTheMenuAndWritesEachChange) {
  // The first folder becomes the current directory and holds the tables and predefined ranges; the
  // second takes the place of the application data folder and holds the settings.
  apptest::TempFolder folder(L"ovframecwd"), appData(L"ovframeappdata");
  ASSERT_TRUE(apptest::CopyTables(folder.Path()));
  ASSERT_TRUE(::CopyFileW((gui::ExeFolder() + L"\\PreflopPredefined.ini").c_str(),
                          (folder / L"PreflopPredefined.ini").c_str(), FALSE));
  ASSERT_TRUE(::CreateDirectoryW((appData / L"OmahaVantorn").c_str(), nullptr));
  // The values stored below differ from the defaults where that tells something: OnlyShorthanded 0
  // against 1, UseHiLo 1 against 0. The dead cards setting is left out, so its check mark shows
  // the default. Left 5000 and Top -40 lie off the desktop; both are expected to become 0, which
  // holds on a desktop that starts at x 0 and is narrower than 5000 pixels.
  theApp.ini = appData / L"OmahaVantorn\\OmahaVantorn.ini";
  ::WritePrivateProfileStringW(L"Global", L"OnlyShorthanded", L"0", theApp.ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"ResultsVisible", L"1", theApp.ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"UseHiLo", L"1", theApp.ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"Left", L"5000", theApp.ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"Top", L"-40", theApp.ini.c_str());
  ::WritePrivateProfileStringW(L"Global", L"UseBVTheme", L"0", theApp.ini.c_str());
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", appData.Path().c_str());
  ::SetCurrentDirectoryW(folder.Path().c_str());

  // The entry takes a writable string, so a literal cannot be passed directly.
  wchar_t commandLine[] = L"";
  LPCTSTR ownProfileName = nullptr;
  // Runs start-up, the message loop and the exit on theApp, which registered itself with the
  // framework when it was constructed. It returns only after the script has closed the frame.
  g_results.exitCode = AfxWinMain(::GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
  // Whatever the frame, its bars and menus made is gone with it. The start-up splash keeps its
  // own lifetime (its time-out, a click or a key; in the program the process ends with the
  // exit), and the input method's window lives while any window of the thread does: both are
  // left out, and the splash is closed here so that later tests start without it.
  std::vector<HWND> windows;
  ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND hwnd, LPARAM data) -> BOOL {
    // The callback captures nothing, as a Windows callback must, so the vector travels through the
    // LPARAM. Returning TRUE continues the enumeration. Windows are only gathered here, and the
    // splash is destroyed after the enumeration has ended.
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&windows));
  std::vector<std::wstring> windowsLeft;
  std::vector<HWND> splashes;
  for (HWND hwnd : windows) {
    const std::wstring cls = gui::ClassName(hwnd);
    if (cls == L"SplashScreenExClass")
      splashes.push_back(hwnd);
    else if (cls != L"IME")
      windowsLeft.push_back(cls + L" " + gui::WindowText(hwnd));
  }
  EXPECT_EQ(windowsLeft, std::vector<std::wstring>{}) << "windows left at exit";
  for (HWND splash : splashes) ::DestroyWindow(splash);
  EXPECT_TRUE(g_results.fileMenuOpened);
  // Read only after the run, when the framework's own name is expected to be back in place.
  ownProfileName = theApp.m_pszProfileName;
  ::SetCurrentDirectoryW(gui::ExeFolder().c_str());
  ::SetEnvironmentVariableW(L"OMAHAVANTORN_APPDATA", nullptr);

  const Results& r = g_results;
  EXPECT_EQ(r.exitCode, 0);
  // Stops here if the script never ran, since the remaining values would be mere defaults.
  ASSERT_TRUE(r.scriptRan);
  EXPECT_TRUE(r.tablesLoaded);
  EXPECT_GE(r.resultCss.Find(L"<style"), 0) << "the result pages' style sheet";
  // The file name has 18 characters, so the check does not depend on the folder.
  EXPECT_EQ(r.exePath.Right(18), CString(L"app_frame_test.exe"));
  EXPECT_STREQ(r.randomWord, L"random");
  EXPECT_EQ(r.hiLoRangeSetting, 1) << "the range language ranks by the game of the settings";
  EXPECT_EQ(r.helpPath.Right(18), CString(L"app_frame_test.chm")) << "compiled help named after the program";
  EXPECT_STREQ(r.appName, L"Brightfold Vantorn - Omaha");
  EXPECT_TRUE(r.cardBitmaps);
  EXPECT_TRUE(r.fonts);
  EXPECT_TRUE(r.desktop);
  EXPECT_TRUE(r.servicesRegistered) << "the custom controls read the application's settings";
  EXPECT_EQ(r.themeSetting, 1) << "a stored 0 for the dialog colouring has no effect";
  EXPECT_EQ(r.dialogBrushColour, RGB(245, 245, 245)) << "the themed dialogs' brush";

  // The hidden tree of predefined ranges, filled from the folder's file; the settings stay where
  // they were.
  EXPECT_TRUE(r.treeHidden);
  EXPECT_EQ(r.treeId, 2700);
  EXPECT_GT(r.treeItems, 10);
  EXPECT_FALSE(r.firstRange.IsEmpty());
  EXPECT_TRUE(r.profileBackOnSettings);

  // The toolkit's menu bar in place of the system's menu, the hidden icon tool bar, dock bars on
  // four sides, the Office 2003 theme.
  EXPECT_FALSE(r.systemMenu);
  EXPECT_TRUE(r.menuBarShown);
  EXPECT_TRUE(r.toolBarHidden);
  EXPECT_EQ(r.toolBarName, L"ToolBar");
  EXPECT_EQ(r.dockBars, 4);
  EXPECT_TRUE(r.boundToProfile) << "the frame's commands live in the profile named by the settings file";
  EXPECT_TRUE(r.office2003);
  EXPECT_EQ(r.notBasic, std::vector<UINT>{});
  EXPECT_EQ(r.withoutIcon, std::vector<UINT>{});
  EXPECT_EQ(g_CommandManagerHolder->LookupWindowProfileName(r.frameHwnd), nullptr) << "the frame is unbound when it goes";

  EXPECT_EQ(r.menuBar, (std::vector<std::wstring>{L"&File", L"&View", L"&Tools", L"&Help"}));
  // Guards the fixed indexes below. Entries not named here, such as index 2, are left unchecked.
  ASSERT_GE(r.fileMenu.size(), 6u);
  EXPECT_EQ(r.fileMenu[0], L"&Load ...");
  EXPECT_EQ(r.fileMenu[1], L"&Save ...");
  EXPECT_EQ(r.fileMenu[3], L"S&ettings ...");
  EXPECT_EQ(r.fileMenu.back(), L"E&xit\tAlt + F4");
  EXPECT_EQ(r.viewMenu, (std::vector<std::wstring>{L"&Short handed (6max)", L"&Dead cards", L"&Results"}));
  EXPECT_EQ(r.toolsMenu,
            (std::vector<std::wstring>{L"&Hand vs. hand", L"&Flop outs counter", L"", L"Equity &graph for the next street"}));
  EXPECT_EQ(r.helpMenu, (std::vector<std::wstring>{L"Syntax documentation and samples", L"", L"&Support forum", L"",
                                                    L"&About ..."}));

  // The stored settings, then each toggle in the file at once.
  EXPECT_EQ(r.shortHanded, 0u);
  EXPECT_EQ(r.deadCards, static_cast<UINT>(MF_CHECKED)) << "the default without a stored value";
  EXPECT_EQ(r.results, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(r.iniShortHandedAfterToggle, L"1");
  EXPECT_EQ(r.shortHandedAfterToggle, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(r.iniResultsAfterToggle, L"1");
  EXPECT_EQ(r.disabled, (std::vector<UINT>{ID_EQUITY_GRAPH}));
  EXPECT_EQ(r.enabled, (std::vector<UINT>{ID_LOAD_SCENARIO, ID_SAVE_SCENARIO, ID_SETTINGS, ID_APP_EXIT, ID_SHORT_HANDED,
                                          ID_DEAD_CARDS, ID_RESULTS, ID_HAND_VS_HAND, ID_FLOP_OUTS_COUNTER, ID_SYNTAX,
                                          ID_SUPPORT_FORUM, ID_APP_ABOUT}));

  // A stored position off the desktop is pulled back; the frame fits the dialog exactly.
  EXPECT_EQ(r.frameWindow.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(r.frameClient.Width(), r.dialogWindow.Width());
  // The sum has no other term, so the hidden tool bar and the empty dock bars must take no space.
  EXPECT_EQ(r.frameClient.Height(), r.dialogWindow.Height() + r.menuBarHeight) << "the menu bar above the view";
  EXPECT_EQ(r.viewClient.Size(), r.dialogWindow.Size());
  EXPECT_EQ(r.unmeasuredFits, std::vector<std::wstring>(3, r.frameBox));

  EXPECT_EQ(r.hiLoCaption, L"Brightfold Vantorn - Omaha Hi/Lo");
  EXPECT_EQ(r.hiCaption, L"Brightfold Vantorn - Omaha");
  EXPECT_EQ(r.captionAfterDocumentTitle, L"Brightfold Vantorn - Omaha") << "the document's name stays out";

  // The position is written when the frame goes, and the framework has its profile name back.
  EXPECT_EQ(apptest::ReadIni(theApp.ini, L"Global", L"Left"), L"0");
  EXPECT_EQ(apptest::ReadIni(theApp.ini, L"Global", L"Top"), L"0");
  // A null name is replaced by an empty string, because a std::wstring must not be built from a
  // null pointer.
  EXPECT_NE(std::wstring(ownProfileName ? ownProfileName : L""), theApp.ini);
}

}  // namespace
