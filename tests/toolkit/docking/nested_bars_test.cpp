// Containers of resizable bars on a shown frame, by API: docking a bar beside another on each
// side (container id, bar order, the new bar's share), the container's smallest size by
// orientation, collapse when one bar or none is left (placeholders do not keep a container),
// the nested rows following a resized frame, and a nested 2 x 2 arrangement docked and floating.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/dock_dyn_bar_probe.h"

namespace {

using bartest::RowsFrame;
using docktest::DockFrame;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kBottom = AFX_IDW_DOCKBAR_BOTTOM;
constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;
constexpr UINT kRight = AFX_IDW_DOCKBAR_RIGHT;

// A resizable bar that fills its client area with its own colour and name.
class PanelBar : public bartest::RowBar {
 public:
  explicit PanelBar(COLORREF colour) : colour(colour) {}
  void PaintBarBackground(CDC& dc) override {
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, colour);
    CString text;
    GetWindowText(text);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  COLORREF colour;
};

// A panel that may refuse the permission queries and records the tracking notices it gets.
class AskedBar : public PanelBar {
 public:
  AskedBar() : PanelBar(RGB(230, 230, 255)) {}
  bool CanStartDragging() const override { return allow && PanelBar::CanStartDragging(); }
  bool CanShowCloseButton(CExtControlBar* bar) const override { return allow && PanelBar::CanShowCloseButton(bar); }
  bool CanResizeRows() const override { return allow && PanelBar::CanResizeRows(); }
  void OnTrackingStateChanged(CExtControlBar* source, int kind, bool started, bool ended) override {
    if (kind == TrackingDrag) ++dragNotices;
    PanelBar::OnTrackingStateChanged(source, kind, started, ended);
  }
  bool allow = true;
  int dragNotices = 0;
};

// A panel whose caption-button click floats it (which collapses the container it leaves).
class FloatingOnClickBar : public PanelBar {
 public:
  FloatingOnClickBar() : PanelBar(RGB(240, 220, 240)) {}
  bool OnNcAreaButtonClick(CExtBarNcAreaButton*) override {
    FloatAt(600, 400, 0x2000);
    return false;
  }
};

using bartest::ScreenClientOf;
using bartest::WindowOf;

CExtDynControlBar* ContainerOf(CExtControlBar* bar) {
  return DYNAMIC_DOWNCAST(CExtDynControlBar, bar->GetParentContainerBar());
}

class Nested : public testing::Test {
 protected:
  void SetUp() override { f = std::make_unique<RowsFrame>(1, CSize(900, 600), L"NestedBarsTest", true, POINT{20, 20}); }
  void TearDown() override { f.reset(); }

  // A resizable bar docked as a row of `side` in circle 1: `extent` along the side, `thickness` across.
  PanelBar* Add(const wchar_t* text, UINT id, UINT side, COLORREF colour, int extent = 400, int thickness = 300) {
    auto* bar = new PanelBar(colour);
    f->bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, f->frame, id, bartest::kRowBarStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    bar->DockedHorizontally() = CSize(extent, thickness);
    bar->DockedVertically() = CSize(thickness, extent);
    f->frame->DockControlBar(bar, f->Dock(side));
    f->frame->RecalcLayout();
    gui::Pump(30);
    return bar;
  }
  // A docked on the left and B docked beside it at `side` with `percent` of A's place, and the
  // container they now share (null when none).
  struct Nest {
    PanelBar* a;
    PanelBar* b;
    CExtDynControlBar* container;
  };
  Nest NestTwo(int percent, UINT side) {
    PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
    PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
    EXPECT_TRUE(b->DockNextToBar(percent, a, side, true));
    return Nest{a, b, ContainerOf(a)};
  }
  // A bar of the test's own kind, created and docked on a side as it comes; false when it could
  // not be created.
  bool Place(PanelBar* bar, const wchar_t* text, UINT id, UINT side) {
    f->bars.push_back(bar);
    if (!bar->Create(text, f->frame, id, bartest::kRowBarStyle)) return false;
    bar->EnableDocking(CBRS_ALIGN_ANY);
    f->frame->DockControlBar(bar, f->Dock(side));
    return true;
  }

  std::unique_ptr<RowsFrame> f;
};

TEST_F(Nested, DockingBesideMakesAContainerInTheTargetsPlace) {
  struct Case {
    UINT side;
    UINT containerId;
    const char* order;  // the nested dock bar's array
  };
  const Case cases[] = {
      {kTop, kLeft, "|B A|"},
      {kBottom, kLeft, "|A B|"},
      {kLeft, kTop, "|B A|"},
      {kRight, kTop, "|A B|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side 0x" << std::hex << c.side);
    SetUp();
    PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
    PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
    CDockBar* outer = a->m_pDockBar;
    const CRect whole = WindowOf(a);

    EXPECT_TRUE(b->DockNextToBar(30, a, c.side, true));
    gui::Pump(50);
    CExtDynControlBar* container = ContainerOf(a);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(ContainerOf(b), container);
    EXPECT_EQ(container->m_pDockBar, outer);
    EXPECT_GT(outer->FindBar(container), 0) << "in the target's place";
    EXPECT_LT(outer->FindBar(a), 0);
    EXPECT_EQ(static_cast<UINT>(container->GetDlgCtrlID()), c.containerId);
    EXPECT_EQ(WindowOf(container), whole);
    CExtDockDynBar* inner = container->InnerDockBar();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(DockFrame::Text(inner), c.order);
    EXPECT_FALSE(container->HasCaption(nullptr, nullptr));
    EXPECT_EQ(f->frame->m_listControlBars.Find(inner), nullptr) << "the nested dock bar is no frame-level bar";
    EXPECT_TRUE(CExtDockDynBarProbe::HasLeftFrameBarList(inner));

    // The new bar takes `percent` of the whole length on its side; the client area, smaller by the
    // container's borders, is then taken from the bars one pixel at a time, the first bar first.
    const bool stacked = c.side == kTop || c.side == kBottom;
    const CRect client = ScreenClientOf(inner);
    const int length = stacked ? whole.Height() : whole.Width();
    const int clientLength = stacked ? client.Height() : client.Width();
    const int share = ::MulDiv(length, 30, 100);
    const int excess = length - clientLength;
    const bool newFirst = c.side == kTop || c.side == kLeft;
    const int expectedNew = share - (newFirst ? (excess + 1) / 2 : excess / 2);
    const CRect ra = WindowOf(a), rb = WindowOf(b);
    EXPECT_EQ(stacked ? rb.Height() : rb.Width(), expectedNew);
    EXPECT_EQ(stacked ? ra.Height() + rb.Height() : ra.Width() + rb.Width(), clientLength);
    const CRect& first = newFirst ? rb : ra;
    const CRect& second = newFirst ? ra : rb;
    EXPECT_EQ(first.TopLeft(), client.TopLeft());
    EXPECT_EQ(stacked ? first.bottom : first.right, stacked ? second.top : second.left);
    EXPECT_EQ(stacked ? ra.Width() : ra.Height(), stacked ? client.Width() : client.Height()) << "across: all of it";
    TearDown();
  }
}

// Along the target's row or across it, before or after it: the half a drop would have used,
// for a target on every side and a floating one.
// No target, the bar itself as its own target or a side that is no dock-bar id: nothing is
// wrapped and the call says so.
// A container its owner deletes while its window still lives takes its window and its nested dock
// bar with it and goes once.
TEST_F(Nested, AContainerDeletedWhileItsWindowLivesGoesOnce) {
  const INT_PTR before = CExtControlBar::g_arrAllControlBars.GetSize();
  auto* container = new CExtDynControlBar;
  ASSERT_TRUE(container->Create(nullptr, f->frame, kTop, WS_CHILD | CBRS_TOP));
  ASSERT_NE(container->InnerDockBar(), nullptr);
  const HWND window = container->m_hWnd;
  const HWND inner = container->InnerDockBar()->m_hWnd;
  delete container;
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_FALSE(::IsWindow(inner));
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before);
}

// A nested dock bar whose window cannot be made: it deletes itself with the failed window, so
// the container must not delete it again. Its storage is kept and zeroed on deletion, so a second
// deletion would call through an empty object table and stop the program.
class UnmadeDockDynBar : public CExtDockDynBar {
 public:
  ~UnmadeDockDynBar() override { ++deleted; }
  BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
  static void* operator new(size_t size) {
    EXPECT_LE(size, sizeof storage);
    return storage;
  }
  static void operator delete(void* p, size_t size) { std::memset(p, 0, size); }
  static inline int deleted = 0;
  alignas(std::max_align_t) static inline unsigned char storage[4096];
};

class UnmadeInnerContainer : public CExtDynControlBar {
 public:
  CExtDockDynBar* CreateInnerDockBar() override { return new UnmadeDockDynBar; }
};

// Without its nested dock bar a container is not made, and the dock bar goes once.
TEST_F(Nested, AContainerWhoseNestedDockBarCannotBeMadeFailsItsCreation) {
  const INT_PTR before = CExtControlBar::g_arrAllControlBars.GetSize();
  UnmadeDockDynBar::deleted = 0;
  auto* container = new UnmadeInnerContainer;
  EXPECT_FALSE(container->Create(nullptr, f->frame, kTop, WS_CHILD | CBRS_TOP));
  EXPECT_EQ(UnmadeDockDynBar::deleted, 1);
  EXPECT_EQ(CExtControlBar::g_arrAllControlBars.GetSize(), before) << "the failed container deleted itself";
}

TEST_F(Nested, DockingBesideNothingOrItselfIsRefused) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
  CDockBar* left = a->m_pDockBar;
  EXPECT_FALSE(b->DockNextToBar(50, nullptr, kRight, true));
  EXPECT_FALSE(a->DockNextToBar(50, a, kRight, true));
  EXPECT_FALSE(a->DockBesideBar(b, 0x1234, 50));
  EXPECT_FALSE(a->DockBesideBar(a, kRight, 50));
  EXPECT_FALSE(a->DockBarNextToThis(a, true, true, nullptr, true));
  EXPECT_EQ(ContainerOf(a), nullptr);
  EXPECT_EQ(ContainerOf(b), nullptr);
  EXPECT_EQ(a->m_pDockBar, left);
  EXPECT_EQ(b->GetDockBarCtrlId(), kRight);
}

TEST_F(Nested, DockBarNextToThisPicksTheHalfByTheTargetsSide) {
  constexpr UINT kFloating = AFX_IDW_DOCKBAR_FLOAT;
  struct Case {
    UINT targetSide;
    bool alongRow, first;
    int kind;
  };
  const Case cases[] = {
      {kTop, true, true, 3},      {kTop, true, false, 4},      {kTop, false, true, 2},      {kTop, false, false, 1},
      {kBottom, true, true, 3},   {kBottom, true, false, 4},   {kBottom, false, true, 1},   {kBottom, false, false, 2},
      {kLeft, true, true, 1},     {kLeft, true, false, 2},     {kLeft, false, true, 4},     {kLeft, false, false, 3},
      {kRight, true, true, 1},    {kRight, true, false, 2},    {kRight, false, true, 3},    {kRight, false, false, 4},
      {kFloating, true, true, 1}, {kFloating, true, false, 2}, {kFloating, false, true, 3}, {kFloating, false, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side 0x" << std::hex << c.targetSide << std::dec << " along " << c.alongRow
                                    << " first " << c.first);
    SetUp();
    const bool floating = c.targetSide == kFloating;
    PanelBar* a = Add(L"A", 5401, floating ? kLeft : c.targetSide, RGB(255, 220, 200));
    PanelBar* b = Add(L"B", 5402, c.targetSide == kRight ? kLeft : kRight, RGB(200, 230, 255));
    if (floating) {
      a->FloatAt(500, 300, 0x2000);
      gui::Pump(50);
      ASSERT_EQ(a->GetDockBarCtrlId(), kFloating);
    }
    EXPECT_TRUE(a->DockBarNextToThis(b, c.alongRow, c.first, nullptr, true));
    gui::Pump(50);
    CExtDynControlBar* container = ContainerOf(a);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(ContainerOf(b), container);
    // Kinds 1 and 2 stack the two bars (above or below the target), 3 and 4 put them side by
    // side (left or right of it); the bar goes first for kinds 1 and 3.
    EXPECT_EQ(static_cast<UINT>(container->GetDlgCtrlID()), c.kind <= 2 ? kLeft : kTop);
    EXPECT_EQ(DockFrame::Text(container->InnerDockBar()), c.kind % 2 == 1 ? "|B A|" : "|A B|");
    TearDown();
  }
}

TEST_F(Nested, MinimumSizeFollowsTheOrientation) {
  struct Case {
    UINT side;
    CSize minimum;
  };
  // Bars of minimum sizes 80 x 60 and 90 x 70.
  const Case cases[] = {{kLeft, CSize(170, 60)}, {kRight, CSize(170, 60)}, {kTop, CSize(80, 130)}, {kBottom, CSize(80, 130)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side 0x" << std::hex << c.side);
    SetUp();
    PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
    PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
    a->minimum = CSize(80, 60);
    b->minimum = CSize(90, 70);
    ASSERT_TRUE(b->DockNextToBar(50, a, c.side, true));
    CExtDynControlBar* container = ContainerOf(a);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetNestedMinimumSize(), c.minimum);
    EXPECT_EQ(container->GetDefaultMinimumSize(), c.minimum);
    EXPECT_EQ(container->GetMinimumWidth(), 90) << "the largest of its bars";
    EXPECT_EQ(container->GetMinimumHeight(), 70);
    TearDown();
  }
}

TEST_F(Nested, RemovingOneOfTwoBarsHandsTheOtherBackAtTheContainersSize) {
  for (bool floatNew : {true, false}) {
    SCOPED_TRACE(floatNew ? "the new bar floats" : "the target floats");
    SetUp();
    const auto [a, b, container] = NestTwo(40, kBottom);
    ASSERT_NE(container, nullptr);
    const HWND containerWnd = container->m_hWnd;
    CDockBar* outer = container->m_pDockBar;
    const CRect place = WindowOf(container);

    PanelBar* leaving = floatNew ? b : a;
    PanelBar* staying = floatNew ? a : b;
    leaving->FloatAt(600, 300, 0x2000);
    gui::Pump(50);
    EXPECT_TRUE(leaving->IsFloating());
    EXPECT_FALSE(::IsWindow(containerWnd)) << "the container is gone";
    EXPECT_EQ(staying->GetParentContainerBar(), nullptr);
    EXPECT_EQ(staying->m_pDockBar, outer);
    EXPECT_EQ(staying->GetParent(), outer);
    EXPECT_GT(outer->FindBar(staying), 0);
    EXPECT_EQ(WindowOf(staying), place);
    EXPECT_EQ(f->frame->m_listControlBars.Find(container), nullptr);
    TearDown();
  }
}

// In a floating frame too: the bar left over takes the container's place in the floating dock bar.
TEST_F(Nested, AFloatingContainerLeftWithOneBarCollapses) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
  a->FloatAt(300, 150, 0x2000);
  gui::Pump(50);
  ASSERT_TRUE(b->DockNextToBar(50, a, kRight, true));
  gui::Pump(50);
  CExtDynControlBar* container = ContainerOf(a);
  ASSERT_NE(container, nullptr);
  CFrameWnd* floating = container->GetParentFrame();
  ASSERT_TRUE(floating->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)));
  const HWND containerWnd = container->m_hWnd;
  CDockBar* outer = container->m_pDockBar;
  EXPECT_TRUE(outer->m_bFloating);

  b->FloatAt(600, 400, 0x2000);
  gui::Pump(50);
  EXPECT_FALSE(::IsWindow(containerWnd)) << "the container collapsed";
  EXPECT_EQ(a->m_pDockBar, outer);
  EXPECT_TRUE(a->IsFloating());
  EXPECT_EQ(a->GetParentFrame(), floating);
  EXPECT_TRUE(floating->IsWindowVisible());
  EXPECT_EQ(static_cast<CExtMiniDockFrameWnd*>(floating)->FindSingleVisibleBar(), a);
}

// A bar that floated alone comes into the container; its empty floating frame goes.
TEST_F(Nested, AFloatingBarDockedBesideLeavesNoEmptyFrame) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
  b->FloatAt(500, 300, 0x2000);
  gui::Pump(50);
  ASSERT_TRUE(b->IsFloating());
  const HWND oldFrame = b->GetParentFrame()->m_hWnd;
  ASSERT_TRUE(b->DockNextToBar(50, a, kTop, true));
  gui::Pump(50);
  EXPECT_FALSE(::IsWindow(oldFrame)) << "the empty floating frame is gone";
  EXPECT_EQ(ContainerOf(b), ContainerOf(a));
  EXPECT_FALSE(b->IsFloating());
  EXPECT_TRUE(b->IsWindowVisible());
  EXPECT_EQ(WindowOf(b).bottom, WindowOf(a).top);
}

TEST_F(Nested, PlaceholdersDoNotKeepAContainer) {
  const auto [a, b, container] = NestTwo(50, kRight);
  ASSERT_NE(container, nullptr);
  const HWND containerWnd = container->m_hWnd;
  CExtDockDynBar* inner = container->InnerDockBar();
  // The remembered place of some other bar, beside the two.
  inner->m_arrBars.InsertAt(inner->m_arrBars.GetSize() - 1, reinterpret_cast<void*>(UINT_PTR{5999}));
  ASSERT_EQ(DockFrame::Text(inner), "|A B #5999|");

  b->FloatAt(600, 300, 0x2000);
  gui::Pump(50);
  ASSERT_TRUE(::IsWindow(containerWnd)) << "a bar and a placeholder still share it";
  EXPECT_EQ(DockFrame::Text(inner), "|A #5999|");

  a->FloatAt(600, 100, 0x2000);
  gui::Pump(50);
  EXPECT_FALSE(::IsWindow(containerWnd)) << "a placeholder alone does not keep it";
  bool removed = true;
  EXPECT_FALSE(CExtDockBar::RemovePlaceHolderInFrame(f->frame, 5999u, &removed)) << "lost with the container";
}

TEST_F(Nested, AnEmptyContainerThatCannotCollapseDoesNotHangTheCircleCleanUp) {
  const auto [a, b, container] = NestTwo(50, kRight);
  ASSERT_NE(container, nullptr);
  const HWND containerWnd = container->m_hWnd;
  CExtDockDynBar* inner = container->InnerDockBar();
  auto* left = DYNAMIC_DOWNCAST(CExtDockBar, f->Dock(kLeft));
  ASSERT_NE(left, nullptr);
  // Locked, the container keeps itself while both bars leave it.
  inner->LockLayout(true);
  left->DockControlBarEx(a, nullptr, false, false);
  left->DockControlBarEx(b, nullptr, false, false);
  ASSERT_TRUE(inner->IsEmpty());
  ASSERT_TRUE(::IsWindow(containerWnd));
  CExtDockBar::RemoveEmptyCircles(f->frame);
  EXPECT_TRUE(::IsWindow(containerWnd));
  inner->LockLayout(false);
  CExtDockBar::RemoveEmptyCircles(f->frame);
  EXPECT_FALSE(::IsWindow(containerWnd));
  EXPECT_EQ(a->m_pDockBar, left);
  EXPECT_EQ(b->m_pDockBar, left);
}

TEST_F(Nested, NestedRowsFollowTheFrame) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
  ASSERT_TRUE(b->DockNextToBar(50, a, kBottom, true));
  CExtDockDynBar* inner = ContainerOf(a)->InnerDockBar();
  for (CSize client : {CSize(900, 700), CSize(700, 420), CSize(1000, 650)}) {
    SCOPED_TRACE(testing::Message() << client.cx << " x " << client.cy);
    f->frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    bartest::SetClientSize(f->frame, client);
    f->frame->RecalcLayout();
    gui::Pump(50);
    const CRect area = ScreenClientOf(inner);
    const CRect ra = WindowOf(a), rb = WindowOf(b);
    EXPECT_EQ(ra.TopLeft(), area.TopLeft());
    EXPECT_EQ(rb.top, ra.bottom);
    EXPECT_EQ(rb.bottom, area.bottom) << "the column fills the container";
    EXPECT_EQ(ra.Width(), area.Width());
    EXPECT_LE(std::abs(ra.Height() - rb.Height()), 1) << "shared one pixel at a time";
  }
}

// A bar docked beside its neighbour in the same container: the new container takes the target's
// place, and the old one, left holding only that, hands it back and goes.
TEST_F(Nested, DockingBesideANeighbourInTheSameContainer) {
  const auto [a, b, first] = NestTwo(50, kRight);
  ASSERT_NE(first, nullptr);
  const HWND firstWnd = first->m_hWnd;
  CDockBar* outer = first->m_pDockBar;
  const CRect place = WindowOf(first);

  ASSERT_TRUE(b->DockNextToBar(50, a, kTop, true));
  gui::Pump(50);
  EXPECT_FALSE(::IsWindow(firstWnd)) << "the old container held only the new one";
  CExtDynControlBar* second = ContainerOf(a);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ContainerOf(b), second);
  EXPECT_EQ(static_cast<UINT>(second->GetDlgCtrlID()), kLeft);
  EXPECT_EQ(DockFrame::Text(second->InnerDockBar()), "|B A|");
  EXPECT_EQ(second->m_pDockBar, outer);
  EXPECT_EQ(second->GetParentContainerBar(), nullptr);
  EXPECT_EQ(WindowOf(second), place);
  EXPECT_EQ(WindowOf(b).bottom, WindowOf(a).top);
}

// A share beyond the whole (or below nothing) leaves one bar a negative size at first: the
// distribution raises it to its minimum and takes that from the other, all inside the container.
TEST_F(Nested, ASharePastTheWholeStillLeavesBothBarsTheirMinimum) {
  for (int percent : {250, -40}) {
    SCOPED_TRACE(percent);
    SetUp();
    PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
    PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
    a->minimum = b->minimum = CSize(40, 30);
    ASSERT_TRUE(b->DockNextToBar(percent, a, kTop, true));
    gui::Pump(50);
    CExtDynControlBar* container = ContainerOf(a);
    ASSERT_NE(container, nullptr);
    const CRect area = ScreenClientOf(container->InnerDockBar());
    for (PanelBar* bar : {a, b}) {
      const CRect r = WindowOf(bar);
      EXPECT_GE(r.Height(), 30);
      EXPECT_GE(r.top, area.top);
      EXPECT_LE(r.bottom, area.bottom);
    }
    TearDown();
  }
}

// A container may do what all its bars allow, passes notices and size locks on to them, and shows
// or hides them all with itself.
TEST_F(Nested, TheContainerSpeaksForItsBars) {
  auto* a = new AskedBar;
  ASSERT_TRUE(Place(a, L"A", 5411, kLeft));
  PanelBar* b = Add(L"B", 5412, kRight, RGB(200, 230, 255));
  ASSERT_TRUE(b->DockNextToBar(50, a, kBottom, true));
  CExtDynControlBar* container = ContainerOf(a);
  ASSERT_NE(container, nullptr);

  EXPECT_TRUE(container->CanStartDragging());
  EXPECT_TRUE(container->CanShowCloseButton(container));
  a->allow = false;
  EXPECT_FALSE(container->CanStartDragging()) << "one bar refuses";
  EXPECT_FALSE(container->CanShowCloseButton(container));
  EXPECT_FALSE(container->CanResizeRows());
  EXPECT_TRUE(container->CanResizeInRow()) << "asked of each bar on its own";

  container->OnTrackingStateChanged(b, CExtControlBar::TrackingDrag, true, false);
  EXPECT_EQ(a->dragNotices, 1);

  EXPECT_FALSE(container->IsSizeLocked());
  b->SetSizeLocked(true);
  EXPECT_TRUE(container->IsSizeLocked()) << "any bar's lock";
  container->SetSizeLocked(false);
  EXPECT_FALSE(b->IsSizeLocked());
  container->SetSizeLocked(true);
  EXPECT_TRUE(a->IsSizeLocked());
  EXPECT_TRUE(b->IsSizeLocked());
  container->SetSizeLocked(false);

  container->ShowBarOnFrame(false, false);
  gui::Pump(50);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  EXPECT_FALSE(container->IsVisible());
  EXPECT_TRUE(container->IsSizeLocked()) << "its own lock stays until its next layout";
  container->ShowBarOnFrame(true, false);
  gui::Pump(50);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_TRUE(b->IsVisible());
  EXPECT_TRUE(container->IsVisible());
  EXPECT_EQ(WindowOf(a).bottom, WindowOf(b).top);
}

// A hidden bar's share goes to the others; shown again (size-locked), it takes its length back
// from them; with none visible the container hides too.
TEST_F(Nested, HidingAndShowingABarInsideAContainer) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 220, 200));
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 230, 255));
  PanelBar* c = Add(L"C", 5403, kRight, RGB(210, 245, 210));
  ASSERT_TRUE(b->DockNextToBar(30, a, kBottom, true));
  ASSERT_TRUE(c->DockNextToBar(50, b, kRight, true));  // B | C in the lower part
  // Small minimums: the others can give all the length the shown bar takes back.
  for (PanelBar* bar : {a, b, c}) bar->minimum = CSize(40, 30);
  CExtDynControlBar* container = ContainerOf(a);
  ASSERT_NE(container, nullptr);
  f->frame->RecalcLayout();
  gui::Pump(50);
  const CRect area = ScreenClientOf(container->InnerDockBar());
  const int heightA = WindowOf(a).Height();

  f->frame->ShowControlBar(a, FALSE, FALSE);
  gui::Pump(50);
  EXPECT_FALSE(a->IsVisible());
  CExtDynControlBar* lower = ContainerOf(b);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(WindowOf(lower).Height(), area.Height()) << "the other row takes the whole column";

  a->ToggleBarVisibility(false);
  gui::Pump(50);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_EQ(WindowOf(a).Height(), heightA) << "shown again, it keeps its length";
  EXPECT_EQ(WindowOf(a).Height() + WindowOf(lower).Height(), area.Height());
  EXPECT_FALSE(a->IsSizeLocked()) << "the lock is used up by the layout";

  for (PanelBar* bar : {a, b, c}) f->frame->ShowControlBar(bar, FALSE, FALSE);
  f->frame->RecalcLayout();
  gui::Pump(50);
  EXPECT_FALSE(container->IsVisible()) << "nothing left to show";
}

// Click hooks reach every bar of the container; a click that collapsed the container counts as
// handled.
TEST_F(Nested, ClickHooksReachEveryBarAndSurviveTheContainerGoing) {
  const auto [a, b, container] = NestTwo(50, kRight);
  ASSERT_NE(container, nullptr);
  container->OnNcAreaButtonClickDone(nullptr);
  EXPECT_EQ(a->clicksDone, 1);
  EXPECT_EQ(b->clicksDone, 1);
  EXPECT_FALSE(container->OnNcAreaButtonClick(nullptr)) << "no bar handled it";

  auto* c = new FloatingOnClickBar;
  ASSERT_TRUE(Place(c, L"C", 5403, kRight));
  PanelBar* d = Add(L"D", 5404, kRight, RGB(250, 240, 190));
  ASSERT_TRUE(d->DockNextToBar(50, c, kBottom, true));
  CExtDynControlBar* second = ContainerOf(c);
  ASSERT_NE(second, nullptr);
  const HWND secondWnd = second->m_hWnd;
  EXPECT_TRUE(second->OnNcAreaButtonClick(nullptr)) << "the container went during the click";
  EXPECT_FALSE(::IsWindow(secondWnd));
  EXPECT_TRUE(c->IsFloating());
  EXPECT_EQ(d->GetParentContainerBar(), nullptr);
}

// A x C | B x D: two columns side by side, each holding two stacked bars.
TEST_F(Nested, TwoByTwoDockedAndFloating) {
  PanelBar* a = Add(L"A", 5401, kLeft, RGB(255, 210, 200), 500, 420);
  PanelBar* b = Add(L"B", 5402, kRight, RGB(200, 225, 255));
  PanelBar* c = Add(L"C", 5403, kRight, RGB(210, 245, 210));
  PanelBar* d = Add(L"D", 5404, kRight, RGB(250, 240, 190));
  ASSERT_TRUE(b->DockNextToBar(50, a, kRight, true));
  ASSERT_TRUE(c->DockNextToBar(50, a, kBottom, true));
  ASSERT_TRUE(d->DockNextToBar(50, b, kBottom, true));
  f->frame->RecalcLayout();
  gui::Pump(100);

  CExtDynControlBar* left = ContainerOf(a);
  CExtDynControlBar* right = ContainerOf(b);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(ContainerOf(c), left);
  EXPECT_EQ(ContainerOf(d), right);
  CExtDynControlBar* outerMost = ContainerOf(left);
  ASSERT_NE(outerMost, nullptr);
  EXPECT_EQ(ContainerOf(right), outerMost);
  CExtDockDynBar* top = outerMost->InnerDockBar();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(static_cast<UINT>(outerMost->GetDlgCtrlID()), kTop) << "side by side";
  EXPECT_EQ(static_cast<UINT>(left->GetDlgCtrlID()), kLeft) << "stacked";
  EXPECT_LT(top->FindBar(left), top->FindBar(right));

  // Four quarters, each bar filling its share without overlap.
  auto checkQuarters = [&] {
    const CRect ra = WindowOf(a), rb = WindowOf(b), rc = WindowOf(c), rd = WindowOf(d);
    EXPECT_EQ(ra.bottom, rc.top);
    EXPECT_EQ(rb.bottom, rd.top);
    EXPECT_EQ(ra.left, rc.left);
    EXPECT_EQ(rb.left, rd.left);
    EXPECT_LE(ra.right, rb.left);
    EXPECT_EQ(WindowOf(left).right, WindowOf(right).left);
    for (const CRect* r : {&ra, &rb, &rc, &rd}) EXPECT_FALSE(r->IsRectEmpty());
  };
  checkQuarters();
  CArray<CControlBar*, CControlBar*> held;
  top->CollectDockedBars(held);
  ASSERT_EQ(held.GetSize(), 2);
  EXPECT_EQ(held[0], left);
  EXPECT_EQ(held[1], right);

  // A lock on the innermost nested dock bar reaches every dock bar around it.
  auto* frameDock = DYNAMIC_DOWNCAST(CExtDockBar, outerMost->m_pDockBar);
  ASSERT_NE(frameDock, nullptr);
  left->InnerDockBar()->LockLayout(true);
  EXPECT_TRUE(left->InnerDockBar()->m_bLayoutLocked);
  EXPECT_TRUE(top->m_bLayoutLocked);
  EXPECT_TRUE(frameDock->m_bLayoutLocked);
  EXPECT_FALSE(right->InnerDockBar()->m_bLayoutLocked);
  left->InnerDockBar()->LockLayout(false);
  EXPECT_FALSE(top->m_bLayoutLocked);
  EXPECT_FALSE(frameDock->m_bLayoutLocked);

  ::RedrawWindow(f->frame->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureWindow(f->frame->m_hWnd), L"docking_nested_2x2_docked");

  // The whole arrangement floats in one floating frame, still nested.
  outerMost->FloatAt(420, 160, 0x2000);
  gui::Pump(150);
  EXPECT_TRUE(outerMost->IsFloating());
  EXPECT_EQ(ContainerOf(a), left);
  EXPECT_EQ(ContainerOf(left), outerMost);
  checkQuarters();
  CExtMiniDockFrameWnd* floating = bartest::FloatingFrameOf(outerMost);
  ASSERT_NE(floating, nullptr);
  ::RedrawWindow(floating->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureScreenRect(WindowOf(floating)), L"docking_nested_2x2_floating");
}

}  // namespace
