// Dynamic control bars on a hidden frame: the state a bar starts in, state changes refused
// without a site or to an unknown state, the content window, the options menu built from menu
// resource 30378 for a site without document support, the docking rules between dynamic and
// plain bars, the archive round trip and a short archive, WM_DESTROY telling the site and
// reaching the base's handling, floating out of a floating container, and documents with their
// menus and accelerators.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bar_probes.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dyn_control_bar.h"
#include "toolkit/docking/dynamic_control_bar.h"
#include "toolkit/docking/dynamic_control_bar_probe.h"
#include "toolkit/docking/mini_dock_frame_probe.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

using DynProbe = CExtDynamicControlBarProbe;

class TestSite : public CExtDynamicBarSite {
 public:
  HWND GetMdiClient() override { return mdiClient; }
  int GetSiteMode() const override { return mode; }
  void OnBarDestroyed(CExtDynamicControlBar* bar) override { destroyed.push_back(bar); }
  // A document frame for each document, carrying the menu it is given here and, when asked, an
  // accelerator table of its own (the frame frees it).
  CExtDynamicDocumentFrame* CreateDocumentFrame(CExtDynamicControlBar*) override {
    auto* documentFrame = new CExtDynamicDocumentFrame;
    documentFrame->m_hMenuDefault = frameMenu;
    if (frameAccelerators) {
      ACCEL key{FVIRTKEY | FCONTROL, 'K', 100};
      documentFrame->m_hAccelTable = ::CreateAcceleratorTableW(&key, 1);
    }
    accelerators.push_back(documentFrame->m_hAccelTable);
    frames.push_back(documentFrame);
    return documentFrame;
  }
  void OnBarShownAsDocument(CExtDynamicControlBar* bar, bool shown) override {
    if (shown) documents.insert(documents.begin(), bar);
    else std::erase(documents, bar);
  }
  HWND mdiClient = nullptr;
  HMENU frameMenu = nullptr;
  bool frameAccelerators = false;
  std::vector<HACCEL> accelerators;  // given to each frame
  std::vector<CExtDynamicDocumentFrame*> frames;
  std::vector<CExtDynamicControlBar*> documents;
  int mode = 0;
  std::vector<CExtDynamicControlBar*> destroyed;
};

// A frame that is a dynamic bar site when it has one.
class SiteFrame : public bartest::MenuFrame {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtDynamicBarSite::g_nMsgFindDynamicBarSite && site != nullptr) {
      *reinterpret_cast<CExtDynamicBarSite**>(wParam) = site;
      return 1;
    }
    return bartest::MenuFrame::WindowProc(message, wParam, lParam);
  }
  CExtDynamicBarSite* site = nullptr;
};

// Records what the base's WM_DESTROY handling left behind.
class DynamicBar : public CExtDynamicControlBar {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CExtDynamicControlBar::WindowProc(message, wParam, lParam);
    if (message == WM_DESTROY) guardAfterDestroy = (m_nBarFlags & BarCmdUIGuard) != 0;
    return result;
  }
  // Which button drew, and whether pressed, while the hook is asked to draw.
  bool OnNcAreaButtonDraw(CDC&, CExtBarNcAreaButton* button) override {
    drawn = button;
    drawnState = button->m_nState;
    return true;
  }
  // A click at a point of the bar's window through its caption-button dispatch.
  bool ClickCaptionAt(POINT window) { return ClickNcButtonAt(window); }
  // The caption button of the given kind the bar made for itself.
  template <typename Button>
  Button* OwnButton() {
    for (INT_PTR i = 0; i < m_arrNcButtons.GetSize(); ++i)
      if (auto* button = dynamic_cast<Button*>(m_arrNcButtons[i])) return button;
    return nullptr;
  }
  bool ListedInBarsMenu() const { return (m_nBarFlags & BarListedInBarsMenu) != 0; }
  void Unlist() { m_nBarFlags &= static_cast<BYTE>(~BarListedInBarsMenu); }
  bool guardAfterDestroy = false;
  CExtBarNcAreaButton* drawn = nullptr;
  BYTE drawnState = 0;
};

// The default resources, with an accelerator table under the options menu's id too.
class AcceleratedResources : public CExtResourceManager {
 public:
  explicit AcceleratedResources(HACCEL* loaded) : loaded_(loaded) {}
  HACCEL LoadAcceleratorsById(UINT id, WORD* language, HINSTANCE* module) override {
    if (id != CExtDynamicControlBar::IdOptionsMenu)
      return CExtResourceManager::LoadAcceleratorsById(id, language, module);
    ACCEL key{FVIRTKEY | FCONTROL, 'R', 101};
    return *loaded_ = ::CreateAcceleratorTableW(&key, 1);
  }

 private:
  HACCEL* loaded_;
};

// An accelerator table not yet destroyed.
bool Alive(HACCEL table) { return table != nullptr && ::CopyAcceleratorTableW(table, nullptr, 0) > 0; }

class DynamicBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new SiteFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Dynamic", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
  }
  void TearDown() override { bartest::DestroyFrameAndBars(frame, bars); }
  template <typename Bar = DynamicBar>
  Bar* Make(UINT id, int state = CExtDynamicControlBar::StateDocked) {
    auto* bar = new Bar;
    bars.push_back(bar);
    EXPECT_TRUE(bar->Create(L"Dyn", frame, id, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    DynProbe::State(bar) = state;
    return bar;
  }
  // Three bars of the site floating in one frame: A, B beside it, D on B's `dSide`.
  void FloatThree(DynamicBar** a, DynamicBar** b, DynamicBar** d, UINT dSide, CExtMiniDockFrameWnd** floating) {
    frame->site = &site;
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    *a = Make(6101);
    *b = Make(6102);
    *d = Make(6103);
    for (DynamicBar* bar : {*a, *b, *d}) {
      bar->EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    }
    frame->RecalcLayout();
    (*a)->FloatAt(300, 150, CBRS_ALIGN_TOP);
    ASSERT_TRUE((*b)->DockNextToBar(50, *a, AFX_IDW_DOCKBAR_RIGHT, true));
    ASSERT_TRUE((*d)->DockNextToBar(50, *b, dSide, true));
    *floating = bartest::FloatingFrameOf(*b);
    ASSERT_NE(*floating, nullptr);
  }
  TestSite site;  // outlives the frame and its bars, which tell it when they go
  SiteFrame* frame = nullptr;
  std::vector<CExtControlBar*> bars;
};

TEST_F(DynamicBarTest, ABarStartsDockedAndWithoutASiteRecordsButRefusesStateChanges) {
  DynamicBar* bar = Make(6001);
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateDocked);
  EXPECT_EQ(DynProbe::RequestedState(bar), CExtDynamicControlBar::StateDocked);
  EXPECT_EQ(DynProbe::Extra(bar), 0);
  EXPECT_TRUE(DynProbe::DynFlags(bar) & CExtDynamicControlBar::Persistent);
  bool visible = false;
  DynProbe::HiddenFlag(bar) = true;
  EXPECT_EQ(bar->GetVisibilityState(&visible), CExtDynamicControlBar::StateDocked);
  EXPECT_FALSE(visible);
  EXPECT_EQ(DynProbe::Site(bar), nullptr);
  EXPECT_FALSE(bar->SetState(CExtDynamicControlBar::StateFloating, true));
  EXPECT_EQ(DynProbe::RequestedState(bar), CExtDynamicControlBar::StateFloating);
  EXPECT_TRUE(DynProbe::RequestedShow(bar));
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateDocked) << "nothing changed";
  EXPECT_FALSE(bar->SetState(CExtDynamicControlBar::StateDocument, false));
  CExtPopupMenuWnd* menu = new CExtPopupMenuWnd;
  EXPECT_FALSE(bar->BuildOptionsMenu(menu, bar->m_hWnd, nullptr, 0));
  EXPECT_EQ(menu->ItemCount(), 0);
  delete menu;
  // The caption: its own text when set, else the window text.
  CString caption;
  bar->GetBarCaptionText(caption);
  EXPECT_EQ(caption, CString(L"Dyn"));
  DynProbe::Caption(bar) = L"Results";
  bar->GetBarCaptionText(caption);
  EXPECT_EQ(caption, CString(L"Results"));
  // The close and the options buttons, once.
  bar->CreateNcButtons();
  bar->CreateNcButtons();
}

TEST_F(DynamicBarTest, TheOptionsMenuWithoutDocumentsChecksTheCurrentState) {
  frame->site = &site;
  DynamicBar* bar = Make(6001);
  ASSERT_EQ(DynProbe::Site(bar), &site);
  struct Item {
    UINT id;
    bool checked;
  };
  auto itemsOf = [](CExtPopupMenuWnd* menu) {
    std::vector<Item> items;
    for (int i = 0; i < menu->ItemCount(); ++i) {
      const BYTE state = menu->ItemRecordAt(i)->m_nStateFlags;
      items.push_back(Item{menu->ItemCommandId(i), (state & CExtPopupMenuWnd::MENUITEMDATA::kStateChecked) != 0});
    }
    return items;
  };
  for (int state : {CExtDynamicControlBar::StateDocked, CExtDynamicControlBar::StateFloating}) {
    DynProbe::State(bar) = state;
    auto* menu = new CExtPopupMenuWnd;
    ASSERT_TRUE(bar->BuildOptionsMenu(menu, bar->m_hWnd, nullptr, 0));
    const std::vector<Item> items = itemsOf(menu);
    ASSERT_EQ(items.size(), 4u) << "docked, floating, separator, hide";
    EXPECT_EQ(items[0].id, 30379u);
    EXPECT_EQ(items[0].checked, state == CExtDynamicControlBar::StateDocked);
    EXPECT_EQ(items[1].id, 30380u);
    EXPECT_EQ(items[1].checked, state == CExtDynamicControlBar::StateFloating);
    EXPECT_EQ(items[2].id, 0u);
    EXPECT_EQ(items[3].id, 30384u);
    EXPECT_TRUE(menu->IsItemEnabled(3));
    delete menu;
  }
  // Appended to items already there: a separator first, cleaned texts, no document commands.
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"DynamicBarTest", frame->m_hWnd, nullptr));
  ASSERT_NE(extpopup::FindOrMakeWindowCommand(frame->m_hWnd, 5000), nullptr);
  auto* menu = new CExtPopupMenuWnd;
  menu->PrepareTopLevel(frame->m_hWnd);
  ASSERT_TRUE(menu->InsertEntry(5000, -1, L"Other", nullptr, nullptr));
  DynProbe::State(bar) = CExtDynamicControlBar::StateDocked;
  ASSERT_TRUE(bar->BuildOptionsMenu(menu, bar->m_hWnd, nullptr, 0));
  const std::vector<Item> items = itemsOf(menu);
  ASSERT_EQ(items.size(), 5u) << "other, separator, docked, floating, hide";
  EXPECT_EQ(items[1].id, 0u);
  EXPECT_EQ(items[2].id, 30379u);
  EXPECT_TRUE(items[2].checked);
  EXPECT_EQ(menu->ItemText(2), CString(L"&Docked"));
  EXPECT_EQ(items[4].id, 30384u);
  delete menu;
  // With bars locked the hide command is disabled.
  CExtControlBar::g_bControlBarsLocked = true;
  menu = new CExtPopupMenuWnd;
  EXPECT_TRUE(bar->BuildOptionsMenu(menu, bar->m_hWnd, nullptr, 0));
  CExtControlBar::g_bControlBarsLocked = false;
  ASSERT_EQ(menu->ItemCount(), 4);
  EXPECT_FALSE(menu->IsItemEnabled(3));
  delete menu;
}

TEST_F(DynamicBarTest, ADynamicBarDocksOnlyWhenDockedAndBesideDockedOrPlainBars) {
  DynamicBar* floating = Make(6001, CExtDynamicControlBar::StateFloating);
  DynamicBar* docked = Make(6002, CExtDynamicControlBar::StateDocked);
  DynamicBar* document = Make(6003, CExtDynamicControlBar::StateDocument);
  auto* plain = new bartest::ProbeBar;
  bars.push_back(plain);
  ASSERT_TRUE(plain->Create(L"Plain", frame, 6004, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  const struct {
    CExtDynamicControlBar* bar;
    CExtControlBar* other;
    bool want;
  } rows[] = {
      {floating, plain, false}, {floating, docked, false}, {docked, plain, true},   {docked, docked, true},
      {docked, floating, false}, {docked, document, false}, {document, plain, false}, {document, docked, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.bar->CanDockWith(row.other), row.want) << row.bar->GetDlgCtrlID() << " with "
                                                         << row.other->GetDlgCtrlID();
    EXPECT_EQ(row.bar->AcceptsDockingWith(row.other), row.want);
  }
}

TEST_F(DynamicBarTest, TheArchiveGivesBackStateHiddenFlagAndMenuId) {
  DynamicBar* source = Make(6001, CExtDynamicControlBar::StateFloating);
  DynProbe::HiddenFlag(source) = true;
  DynProbe::MenuResourceId(source) = 123;
  DynProbe::Extra(source) = 7;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    source->Serialize(ar);
  }
  EXPECT_EQ(file.GetLength(), 16u) << "four ints";
  file.SeekToBegin();
  DynamicBar* target = Make(6002);
  target->Unlist();
  {
    CArchive ar(&file, CArchive::load);
    target->Serialize(ar);
  }
  EXPECT_EQ(DynProbe::State(target), CExtDynamicControlBar::StateFloating);
  EXPECT_TRUE(DynProbe::HiddenFlag(target));
  EXPECT_EQ(DynProbe::MenuResourceId(target), 123u);
  EXPECT_EQ(DynProbe::Extra(target), 7);
  EXPECT_TRUE(target->ListedInBarsMenu()) << "a floating bar is listed in the bars menu, as after a state change";

  // A short archive raises the framework's end-of-file error.
  CMemFile shortFile;
  {
    CArchive ar(&shortFile, CArchive::store);
    ar << 1 << 0;
  }
  shortFile.SeekToBegin();
  bool raised = false;
  try {
    CArchive ar(&shortFile, CArchive::load);
    target->Serialize(ar);
  } catch (CArchiveException* e) {
    raised = e->m_cause == CArchiveException::endOfFile;
    e->Delete();
  }
  EXPECT_TRUE(raised);
}

TEST_F(DynamicBarTest, DestroyingTellsTheSiteAndTheBaseHandlesItToo) {
  frame->site = &site;
  DynamicBar* bar = Make(6001);
  ASSERT_EQ(DynProbe::Site(bar), &site);
  bar->DestroyWindow();
  ASSERT_EQ(site.destroyed.size(), 1u);
  EXPECT_EQ(site.destroyed[0], bar);
  EXPECT_TRUE(bar->guardAfterDestroy) << "the base's WM_DESTROY handling ran";
}

TEST_F(DynamicBarTest, TheStateCommandsChangeTheStateThroughTheSite) {
  frame->site = &site;
  DynamicBar* bar = Make(6001);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  auto shown = [&] { return (bar->GetStyle() & WS_VISIBLE) != 0; };
  ASSERT_TRUE(shown());
  bar->SendMessage(WM_COMMAND, CExtDynamicControlBar::IdHide, 0);
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateDocked);
  EXPECT_TRUE(DynProbe::HiddenFlag(bar));
  EXPECT_FALSE(shown());
  bar->SendMessage(WM_COMMAND, CExtDynamicControlBar::IdDocked, 0);
  EXPECT_FALSE(DynProbe::HiddenFlag(bar));
  EXPECT_TRUE(shown());
  // Floating: the bar leaves its dock bar for a floating frame where it floated last.
  bar->FloatAt(700, 500, CBRS_ALIGN_TOP);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_FALSE(bar->IsFloating());
  bar->SendMessage(WM_COMMAND, CExtDynamicControlBar::IdFloating, 0);
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateFloating);
  EXPECT_TRUE(bar->IsFloating());
  CRect floating;
  bar->GetParentFrame()->GetWindowRect(&floating);
  EXPECT_EQ(floating.TopLeft(), CPoint(700, 500));
  EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(bar->CanDockWith(nullptr)) << "a floating dynamic bar docks nowhere";
  // A document needs an MDI client.
  bar->SendMessage(WM_COMMAND, CExtDynamicControlBar::IdTabbedDocument, 0);
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateFloating) << "unchanged";
  EXPECT_EQ(DynProbe::RequestedState(bar), CExtDynamicControlBar::StateDocument);
}

// A state the bar does not know is refused with a site too, and the bar keeps its state.
TEST_F(DynamicBarTest, AnUnknownStateIsRefusedAndChangesNothing) {
  frame->site = &site;
  DynamicBar* bar = Make(6001);
  ASSERT_EQ(DynProbe::Site(bar), &site);
  DynProbe::HiddenFlag(bar) = true;
  EXPECT_FALSE(bar->SetState(5, true));
  bool visible = true;
  EXPECT_EQ(bar->GetVisibilityState(&visible), CExtDynamicControlBar::StateDocked);
  EXPECT_FALSE(visible) << "the hidden flag stays";
}

// The content window is the bar's first child; once that child is gone, the next first child
// takes its place.
TEST_F(DynamicBarTest, TheContentWindowFollowsTheFirstChildOnceTheOldOneIsGone) {
  DynamicBar* bar = Make(6001);
  auto child = [&] {
    return ::CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, bar->m_hWnd, nullptr,
                             nullptr, nullptr);
  };
  const HWND first = child();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bar->GetContentWindow(), first);
  ASSERT_TRUE(::DestroyWindow(first));
  const HWND second = child();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(bar->GetContentWindow(), second);
}

// The options menu draws the options button into its area, not a button of an earlier menu, and
// the button's caption look returns to idle once the menu is up.
TEST_F(DynamicBarTest, TheOptionsMenuDrawsItsOwnButtonIntoItsArea) {
  frame->site = &site;
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  DynamicBar* bar = Make(6001);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  CExtDynamicBarNcAreaButtonMenu options(bar);
  options.m_rc = RECT{10, 2, 24, 16};
  options.m_nState = CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed;
  ASSERT_FALSE(bar->IsBarActive());
  ASSERT_TRUE(options.OnNcAreaClicked(POINT{15, 8}));
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(bar->IsBarActive()) << "the caption shows active while its options menu is up";
  EXPECT_EQ(options.m_nState & (CExtBarNcAreaButton::Hover | CExtBarNcAreaButton::Pressed), 0);
  CClientDC dc(menu);
  bar->drawn = nullptr;
  EXPECT_TRUE(CExtBarNcAreaButton::PaintIntoMenuArea(1, &dc, menu, RECT{}));
  EXPECT_EQ(bar->drawn, &options);
  EXPECT_EQ(bar->drawnState & (CExtBarNcAreaButton::PaintedIntoMenu | CExtBarNcAreaButton::Pressed),
            CExtBarNcAreaButton::PaintedIntoMenu);
  g_PopupMenuSite.DismissAll();
}

// Hiding and showing a bar docked in a floating container leaves the frame where and as large as
// it was, and the frame stops snapping to its bars.
TEST_F(DynamicBarTest, ABarInAFloatingContainerComesAndGoesWithTheFrameInPlace) {
  frame->site = &site;
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  DynamicBar* a = Make(6101);
  DynamicBar* b = Make(6102);
  for (DynamicBar* bar : {a, b}) {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  }
  frame->RecalcLayout();
  a->FloatAt(300, 150, CBRS_ALIGN_TOP);
  ASSERT_TRUE(b->DockNextToBar(50, a, AFX_IDW_DOCKBAR_RIGHT, true));
  CExtMiniDockFrameWnd* floating = bartest::FloatingFrameOf(b);
  ASSERT_NE(floating, nullptr);
  ASSERT_FALSE(b->IsFloating());
  floating->ModifyStyle(0, FWS_SNAPTOBARS);
  CRect before;
  floating->GetWindowRect(&before);
  for (bool show : {false, true}) {
    SCOPED_TRACE(show ? "shown" : "hidden");
    EXPECT_TRUE(b->SetState(CExtDynamicControlBar::StateDocked, show));
    EXPECT_EQ((b->GetStyle() & WS_VISIBLE) != 0, show);
    EXPECT_EQ(floating->GetStyle() & FWS_SNAPTOBARS, 0u);
    CRect now;
    floating->GetWindowRect(&now);
    EXPECT_EQ(now, before);
    EXPECT_EQ(DynProbe::State(b), CExtDynamicControlBar::StateDocked);
    EXPECT_EQ(DynProbe::HiddenFlag(b), !show);
  }
  // With A hidden in its place, B floats out of the container: the frame it leaves, with no bar
  // left in sight, goes out of sight too.
  ASSERT_TRUE(a->SetState(CExtDynamicControlBar::StateDocked, false));
  const HWND left = floating->m_hWnd;
  EXPECT_TRUE(b->SetState(CExtDynamicControlBar::StateFloating, true));
  EXPECT_TRUE(b->IsFloating());
  EXPECT_NE(b->GetParentFrame()->m_hWnd, left);
  EXPECT_FALSE(::IsWindow(left) && ::IsWindowVisible(left));
}

// Floated out of a container nested in the floating frame's top container, a bar leaves that
// frame compacted: the container it sat in collapses into its other bar, and the top container,
// then holding that one bar alone, collapses too.
TEST_F(DynamicBarTest, ABarFloatingOutOfANestedContainerLeavesItsFrameCompacted) {
  DynamicBar *a, *b, *d;
  CExtMiniDockFrameWnd* floating = nullptr;
  FloatThree(&a, &b, &d, AFX_IDW_DOCKBAR_BOTTOM, &floating);
  if (HasFatalFailure()) return;
  // A docks back to the frame and leaves the top container holding only the one B and D share.
  auto* left = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT));
  ASSERT_NE(left, nullptr);
  left->DockControlBarEx(a, nullptr, false, true);
  auto* top = DYNAMIC_DOWNCAST(CExtDynControlBar, floating->FindControlBar(true));
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(bartest::FloatingFrameOf(d), floating);

  EXPECT_TRUE(b->SetState(CExtDynamicControlBar::StateFloating, true));
  EXPECT_TRUE(b->IsFloating());
  ASSERT_TRUE(::IsWindow(floating->m_hWnd));
  EXPECT_EQ(floating->FindControlBar(true), d) << "no container is left around D";
  EXPECT_TRUE(floating->IsWindowVisible());
}

// Floated out of a floating container, a bar has the frame it left lay its bars out itself,
// even while that frame's own layout is held (its flag bit 2): grown meanwhile, the frame gets
// its floating dock bar across its whole client width.
TEST_F(DynamicBarTest, ABarFloatingOutOfAContainerLaysOutTheFrameItLeft) {
  DynamicBar *a, *b, *d;
  CExtMiniDockFrameWnd* floating = nullptr;
  FloatThree(&a, &b, &d, AFX_IDW_DOCKBAR_RIGHT, &floating);
  if (HasFatalFailure()) return;
  CExtMiniDockFrameWndProbe::HoldLayout(floating, true);
  CRect before;
  floating->GetWindowRect(&before);
  floating->SetWindowPos(nullptr, 0, 0, before.Width() + 100, before.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(b->SetState(CExtDynamicControlBar::StateFloating, true));
  CExtMiniDockFrameWndProbe::HoldLayout(floating, false);
  CRect client, dock;
  floating->GetClientRect(&client);
  floating->m_wndDockBar.GetWindowRect(&dock);
  EXPECT_EQ(dock.Width(), client.Width());
  EXPECT_EQ(bartest::FloatingFrameOf(a), floating);
  EXPECT_EQ(bartest::FloatingFrameOf(d), floating);
}

// Shown as a document, the content moves into a document frame of the site, an MDI child of the
// client's frame that the client makes active and marked as a dynamic document; the frame gets
// the bar's icon and its menu and accelerator resources (or keeps those it came with), the MDI
// frame shows that menu, and the bar heads the site's documents until it is hidden again.
// Nothing is freed while in use, and nothing is left behind: a replaced accelerator table goes
// at once, the frame's table and icon with the frame, the loaded menu once the MDI frame no
// longer shows it; the site's own menu stays the site's.
TEST_F(DynamicBarTest, ADocumentFrameGetsTheBarsMenuAndShowsItOnTheMdiFrame) {
  frame->site = &site;
  auto* mdi = new CMDIFrameWnd;  // deletes itself when its creation fails
  ASSERT_TRUE(mdi->Create(nullptr, L"Documents", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
  struct MdiGoesAfter {
    CMDIFrameWnd* mdi;
    ~MdiGoesAfter() {
      ::SetMenu(mdi->m_hWnd, nullptr);
      mdi->DestroyWindow();
    }
  } mdiAfter{mdi};
  site.mdiClient = mdi->m_hWndMDIClient;
  ASSERT_NE(site.mdiClient, nullptr);
  HMENU own = ::CreateMenu();
  ::AppendMenuW(own, MF_STRING, 100, L"Own");
  site.frameMenu = own;
  site.frameAccelerators = true;
  HACCEL resourceTable = nullptr;
  g_ResourceManagerHolder.InstallResourceManager(new AcceleratedResources(&resourceTable));
  struct DefaultResourcesAfter {
    ~DefaultResourcesAfter() { g_ResourceManagerHolder.InstallResourceManager(nullptr); }
  } defaultAfter;
  for (UINT menuId : {static_cast<UINT>(CExtDynamicControlBar::IdOptionsMenu), 0u}) {
    SCOPED_TRACE(menuId == 0 ? "the frame's own menu" : "the bar's menu resource");
    DynamicBar* bar = Make(menuId == 0 ? 6202 : 6201);
    HWND content = ::CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, bar->m_hWnd,
                                     nullptr, nullptr, nullptr);
    ASSERT_NE(content, nullptr);
    DynProbe::MenuResourceId(bar) = menuId;
    DynProbe::Icon(bar).ImportHICON(::LoadIconW(nullptr, IDI_APPLICATION), false, false);
    ASSERT_FALSE(DynProbe::Icon(bar).IsBlank());
    ASSERT_TRUE(bar->SetState(CExtDynamicControlBar::StateDocument, true));
    EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE) << "the bar itself is hidden, though its frame is not in sight";
    ASSERT_FALSE(site.frames.empty());
    CExtDynamicDocumentFrame* document = site.frames.back();
    const HACCEL given = site.accelerators.back();
    ASSERT_EQ(::GetParent(content), document->m_hWnd);
    EXPECT_EQ(::GetParent(document->m_hWnd), site.mdiClient) << "an MDI child of the client";
    EXPECT_EQ(mdi->MDIGetActive(), document) << "the client knows it as its active document";
    EXPECT_TRUE(document->m_nFrameFlags & CExtDynamicDocumentFrame::DynamicDocument);
    const auto icon = reinterpret_cast<HICON>(document->SendMessage(WM_GETICON, ICON_SMALL));
    ICONINFO info{};
    ASSERT_TRUE(icon != nullptr && ::GetIconInfo(icon, &info)) << "the frame shows the bar's icon";
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    const HMENU shown = document->m_hMenuDefault;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(::IsMenu(shown));
    const HACCEL used = document->m_hAccelTable;
    EXPECT_TRUE(Alive(used));
    if (menuId == 0) {
      EXPECT_EQ(shown, own);
      EXPECT_EQ(used, given);
    } else {
      EXPECT_NE(shown, own);
      EXPECT_EQ(::GetMenuItemCount(shown), 1) << "the options menu resource";
      EXPECT_EQ(used, resourceTable) << "the accelerator resource of the same id";
      EXPECT_FALSE(Alive(given)) << "the table it replaced is freed";
    }
    EXPECT_EQ(::GetMenu(mdi->m_hWnd), shown) << "the MDI frame shows it";
    ASSERT_FALSE(site.documents.empty());
    EXPECT_EQ(site.documents.front(), bar);
    ASSERT_TRUE(bar->SetState(CExtDynamicControlBar::StateDocument, false));
    EXPECT_EQ(::GetParent(content), bar->m_hWnd);
    EXPECT_TRUE(std::find(site.documents.begin(), site.documents.end(), bar) == site.documents.end());
    EXPECT_FALSE(Alive(used)) << "freed with its frame";
    EXPECT_FALSE(::GetIconInfo(icon, &info)) << "the icon made for the frame goes with it";
    const HMENU now = ::GetMenu(mdi->m_hWnd);
    EXPECT_TRUE(now == nullptr || ::IsMenu(now)) << "the MDI frame shows no freed menu";
    if (menuId == 0) {
      EXPECT_TRUE(::IsMenu(own)) << "the site's menu stays";
    } else {
      EXPECT_NE(now, shown);
      EXPECT_FALSE(::IsMenu(shown)) << "the loaded menu is freed";
    }
  }
  ::SetMenu(mdi->m_hWnd, nullptr);
  ::DestroyMenu(own);
}

TEST_F(DynamicBarTest, TheCaptionButtonsShowTheOptionsAndHideTheBarInItsState) {
  frame->site = &site;
  DynamicBar* bar = Make(6001);
  bar->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  CExtDynamicBarNcAreaButtonMenu options(bar);
  EXPECT_TRUE(options.OnQueryVisibility()) << "a resizable dynamic bar shows its options button";
  CExtControlBar::g_bControlBarsLocked = true;
  EXPECT_FALSE(options.OnQueryVisibility());
  CExtControlBar::g_bControlBarsLocked = false;

  CExtDynamicBarNcAreaButtonClose close(bar);
  close.m_rc = RECT{0, 0, 12, 12};
  EXPECT_FALSE(close.OnNcAreaClicked(POINT{40, 40})) << "outside the button";
  EXPECT_TRUE(bar->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(close.OnNcAreaClicked(POINT{5, 5}));
  EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE);
  EXPECT_EQ(DynProbe::State(bar), CExtDynamicControlBar::StateDocked);
  EXPECT_TRUE(DynProbe::HiddenFlag(bar));
  EXPECT_EQ(DynProbe::RequestedState(bar), CExtDynamicControlBar::StateDocked);
  EXPECT_FALSE(DynProbe::RequestedShow(bar));
}

// Clicks on a shown bar's caption through its own dispatch, docked and floating: the options
// button opens its menu and a click beside the buttons does nothing, the bar staying in sight in
// its state; the close button hides it.
TEST_F(DynamicBarTest, OnlyTheCloseButtonHidesAShownBar) {
  frame->site = &site;
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  const int states[] = {CExtDynamicControlBar::StateDocked, CExtDynamicControlBar::StateFloating};
  UINT id = 6301;
  for (int state : states) {
    SCOPED_TRACE(state == CExtDynamicControlBar::StateDocked ? "docked" : "floating");
    DynamicBar* bar = Make(id++);
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_GRIPPER);  // a caption while docked
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    ASSERT_TRUE(bar->SetState(state, true));
    ASSERT_EQ(bar->IsFloating(), state == CExtDynamicControlBar::StateFloating);
    bar->GetParentFrame()->RecalcLayout();
    gui::Pump(50);
    bar->LayoutNcButtons();
    auto* options = bar->OwnButton<CExtDynamicBarNcAreaButtonMenu>();
    auto* close = bar->OwnButton<CExtDynamicBarNcAreaButtonClose>();
    ASSERT_TRUE(options != nullptr && close != nullptr);
    const CRect optionsRect(options->m_rc), closeRect(close->m_rc);
    ASSERT_FALSE(optionsRect.IsRectEmpty());
    ASSERT_FALSE(closeRect.IsRectEmpty());
    ASSERT_TRUE(bar->IsWindowVisible());

    const CPoint beside(std::min(optionsRect.left, closeRect.left) - 10, optionsRect.CenterPoint().y);
    EXPECT_FALSE(bar->ClickCaptionAt(beside));
    EXPECT_TRUE(bar->IsWindowVisible()) << "a click beside the buttons";
    EXPECT_TRUE(bar->ClickCaptionAt(optionsRect.CenterPoint()));
    EXPECT_NE(g_PopupMenuSite.RootMenu(), nullptr) << "the options menu is up";
    EXPECT_TRUE(bar->IsWindowVisible()) << "after the options click";
    EXPECT_EQ(DynProbe::State(bar), state);
    EXPECT_FALSE(DynProbe::HiddenFlag(bar));
    g_PopupMenuSite.DismissAll();
    EXPECT_TRUE(bar->IsWindowVisible()) << "after the options menu went";

    EXPECT_TRUE(bar->ClickCaptionAt(closeRect.CenterPoint()));
    EXPECT_FALSE(bar->IsWindowVisible()) << "the close button hides it";
    EXPECT_EQ(DynProbe::State(bar), state);
    EXPECT_TRUE(DynProbe::HiddenFlag(bar));
  }
}

// A bar of the site that never docked counts as floating in the frame it was made in: hidden in
// that state it goes out of sight alone, and that frame stays shown.
TEST_F(DynamicBarTest, HidingABarThatNeverDockedLeavesItsFrameShown) {
  frame->site = &site;
  frame->ShowWindow(SW_SHOWNOACTIVATE);
  DynamicBar* bar = Make(6401);
  ASSERT_TRUE(bar->IsFloating());
  EXPECT_TRUE(bar->SetState(CExtDynamicControlBar::StateFloating, false));
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_FALSE(bar->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(DynProbe::HiddenFlag(bar));
}

// A dynamic bar's caption buttons are drawn in the inactive look even while the bar is active;
// a plain bar's follow its active state.
template <typename Base>
class ActiveBar : public Base {
 public:
  bool IsBarActive() const override { return true; }
};

// Keeps whether the last caption button it drew was in the active look.
class ActiveLookRecorder : public CExtPaintManager {
 public:
  void DrawBarNcButton(CDC&, NcButtonPaintRequest& request) override {
    active = request.m_barActive;
    ++drawn;
  }
  bool active = false;
  int drawn = 0;
};

TEST_F(DynamicBarTest, ADynamicBarsCaptionButtonsNeverLookActive) {
  auto* dynamic = Make<ActiveBar<CExtDynamicControlBar>>(6001);
  auto* plain = new ActiveBar<CExtControlBar>;
  bars.push_back(plain);
  ASSERT_TRUE(plain->Create(L"Plain", frame, 6002, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  for (CExtControlBar* bar : {static_cast<CExtControlBar*>(dynamic), static_cast<CExtControlBar*>(plain)}) {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  }
  frame->RecalcLayout();
  ASSERT_FALSE(dynamic->IsFloating());
  auto* recorder = new ActiveLookRecorder;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(recorder));
  CClientDC dc(frame);
  auto activeLook = [&](CExtBarNcAreaButton&& button) {
    button.m_rc = RECT{2, 2, 14, 14};
    recorder->drawn = 0;
    button.PaintButtonGlyph(dc, CExtBarNcAreaButton::GlyphKindClose);
    EXPECT_EQ(recorder->drawn, 1);
    return recorder->active;
  };
  EXPECT_FALSE(activeLook(CExtDynamicBarNcAreaButtonClose(dynamic)));
  EXPECT_FALSE(activeLook(CExtDynamicBarNcAreaButtonMenu(dynamic)));
  EXPECT_TRUE(activeLook(CExtBarNcAreaButtonClose(plain)));
  g_PaintManagerHolder.ReplaceManager(nullptr);
}

}  // namespace
