// The tool bar painted into a 32-bit DIB (what the theme is asked to draw: the background over
// the client area, a face per visible button, dividers 2 pixels short at their ends, a divider
// between wrapped lines across the bar), and the program's toolbar resource on a shown frame in
// the Office 2003 theme, docked at the top, docked at the left and floating, captured, and a bar
// docked alone in its row, painted as any docked bar.
#include "tool_bar_support.h"

#include "frame_resources.h"
#include "gui_harness.h"

namespace {

using tbtest::SpyManager;
using tbtest::ToolBarFixture;

constexpr UINT kA = 1001, kB = 1002, kC = 1003;

// The bar's client area printed into a 32-bit DIB of its size.
struct DibCanvas {
  explicit DibCanvas(CWnd* window) {
    window->GetClientRect(&client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.Width();
    info.bmiHeader.biHeight = -client.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc = ::CreateCompatibleDC(nullptr);
    bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    old = ::SelectObject(dc, bitmap);
    window->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  }
  ~DibCanvas() {
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
  }
  COLORREF At(int x, int y) const {
    const DWORD pixel = static_cast<const DWORD*>(bits)[y * client.Width() + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  CRect client;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;
};

class ToolBarPaintTest : public ToolBarFixture {};

TEST_F(ToolBarPaintTest, TheBarPaintsItsBackgroundEachVisibleFaceAndShortenedDividers) {
  for (UINT id : {kA, kB, kC}) AddCommand(id, L"Tip");
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}, {kC, {30, 22}}};
  const UINT ids[] = {kA, 0, kB, 0, kC};
  ASSERT_TRUE(bar->SetButtons(ids, 5));
  // Room for A, its separator and B: the second separator goes (at the end), C is listed.
  const CRect client = SetClientSize(30 + 6 + 30 + 6 + 4 + 11, 26);
  ASSERT_EQ(Visible(), (std::vector<int>{0, 1, 2, 5}));
  SpyManager::Clear();
  DibCanvas canvas(bar);
  ASSERT_FALSE(SpyManager::Backgrounds().empty());
  EXPECT_EQ(CRect(SpyManager::Backgrounds().front()), client);
  auto facesAt = [](const CRect& rect) {
    int count = 0;
    for (const RECT& r : SpyManager::Faces()) count += CRect(r) == rect ? 1 : 0;
    return count;
  };
  EXPECT_EQ(facesAt(bar->GetButtonRect(0)), 1);
  EXPECT_EQ(facesAt(bar->GetButtonRect(2)), 1);
  EXPECT_EQ(facesAt(bar->GetButtonRect(4)), 0) << "a listed button is not painted";
  ASSERT_EQ(SpyManager::Dividers().size(), 1u);
  CRect divider = bar->GetButtonRect(1);
  divider.DeflateRect(0, 2);
  EXPECT_EQ(CRect(SpyManager::Dividers()[0].rect), divider);
  EXPECT_TRUE(SpyManager::Dividers()[0].vertical) << "a vertical line in a horizontal bar";
  // The Office 2003 divider's etched line lies in the middle of the separator.
  const CRect sep = bar->GetButtonRect(1);
  EXPECT_NE(canvas.At(sep.CenterPoint().x - 1, sep.CenterPoint().y), canvas.At(sep.left, sep.CenterPoint().y));
}

// A separator that ends a wrapped line draws the divider between the lines instead: across the
// whole bar, as thick as the gap between lines (6 in a docked bar), 2 pixels short at each end.
TEST_F(ToolBarPaintTest, ASeparatorEndingALineDrawsTheDividerBetweenTheLines) {
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}};
  const UINT ids[] = {kA, 0, kB};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  const CRect client = SetClientSize(200, 26);
  EXPECT_EQ(bar->WrapToolBar(40, 32767), 2);
  ASSERT_TRUE(bar->GetButton(1)->GetRowBreak(0));
  SpyManager::Clear();
  DibCanvas canvas(bar);
  ASSERT_EQ(SpyManager::Dividers().size(), 1u);
  const CRect separator = bar->GetButtonRect(1);
  EXPECT_EQ(CRect(SpyManager::Dividers()[0].rect),
            CRect(client.left + 2, separator.bottom, client.right - 2, separator.bottom + 6));
  EXPECT_FALSE(SpyManager::Dividers()[0].vertical);
}

// In a vertical bar that is not a row filler, a separator within a line draws a vertical line
// as well; one that ends a line draws a horizontal line across the bar.
TEST_F(ToolBarPaintTest, AVerticalBarsSeparatorsDrawVerticalLinesWithinALine) {
  bar->sizes = {{kA, {30, 22}}, {kB, {30, 22}}};
  const UINT ids[] = {kA, 0, kB};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  ASSERT_TRUE(bar->IsDockedVertically());
  ASSERT_FALSE(bar->IsRowFiller());
  SetClientSize(26, 200);
  for (bool breaks : {false, true}) {
    SCOPED_TRACE(breaks ? "ending a line" : "within a line");
    bar->GetButton(1)->SetRowBreak(1, breaks);
    SpyManager::Clear();
    DibCanvas canvas(bar);
    ASSERT_EQ(SpyManager::Dividers().size(), 1u);
    EXPECT_EQ(SpyManager::Dividers()[0].vertical, !breaks);
  }
}

// The program's tool bar on a shown frame, captured where the user sees it.
class ToolBarCaptureTest : public ToolBarFixture {
 protected:
  void SetUp() override {
    ToolBarFixture::SetUp();
    frame->SetWindowPos(nullptr, 40, 40, 460, 300, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(bar->LoadToolBar(IDR_TOOLBAR, RGB(192, 192, 192)));
    frame->RecalcLayout();
    gui::Pump(200);
  }
  void Capture(CWnd* window, const wchar_t* name) {
    window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    gui::Pump(100);
    gui::SaveCapture(gui::CaptureWindow(window->m_hWnd), name);
  }
  int Listed() const { return bar->GetContentExpandButton()->GetHiddenCount(); }
  // The framework's dock bars give a tool bar its whole length; the toolkit's dock bars will
  // squeeze it into the frame. Squeezed here as they will.
  void SqueezeIntoFrame() {
    CRect client, window;
    frame->GetClientRect(&client);
    bar->GetWindowRect(&window);
    const bool horizontal = bar->IsDockedHorizontally();
    bar->SetWindowPos(nullptr, 0, 0, horizontal ? client.Width() : window.Width(),
                      horizontal ? window.Height() : client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::Pump(100);
  }
};

TEST_F(ToolBarCaptureTest, DockedVerticalAndFloatingBarsWithTheirChevron) {
  ASSERT_NE(bar->GetContentExpandButton(), nullptr);
  // Docked at the top of a frame too narrow for its buttons.
  SqueezeIntoFrame();
  EXPECT_GT(Listed(), 0);
  EXPECT_TRUE(bar->GetContentExpandButton()->IsVisible());
  Capture(frame, L"tool_bar_docked_office2003");
  // Docked at the left: one button per line.
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  gui::Pump(200);
  ASSERT_TRUE(bar->IsDockedVertically());
  SqueezeIntoFrame();
  EXPECT_GT(Listed(), 0);
  const CRect first = bar->GetButtonRect(0);
  const CRect third = bar->GetButtonRect(2);
  EXPECT_EQ(first.left, third.left);
  EXPECT_GT(third.top, first.top);
  Capture(frame, L"tool_bar_vertical_office2003");
  // Floating, wrapped to a remembered width: every button shown, no chevron.
  bar->CalcDynamicLayout(250, LM_HORZ | LM_COMMIT);
  frame->FloatControlBar(bar, CPoint(120, 380));
  gui::Pump(200);
  ASSERT_TRUE(bar->IsFloating());
  EXPECT_FALSE(bar->GetContentExpandButton()->IsVisible());
  EXPECT_EQ(Listed(), 0);
  CFrameWnd* floating = bar->GetParentFrame();
  ASSERT_NE(floating, nullptr);
  Capture(floating, L"tool_bar_floating_office2003");
}

// Asking for a row of its own changes where the bar docks, not how it looks: the face and the
// gripper of a docked bar stay, pixel for pixel.
TEST_F(ToolBarCaptureTest, ABarInItsOwnRowKeepsTheFaceAndGripperOfADockedBar) {
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_GRIPPER);
  auto shot = [&] {
    frame->RecalcLayout();
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    gui::Pump(100);
    return gui::CaptureWindow(bar->m_hWnd);
  };
  const gui::Image shared = shot();
  bar->PutBarFlag(CExtToolControlBar::kBarOwnRow, true);
  ASSERT_TRUE(bar->WantsOwnRow());
  const gui::Image own = shot();
  gui::SaveCapture(own, L"tool_bar_own_row_office2003");
  ASSERT_EQ(own.width, shared.width);
  ASSERT_EQ(own.height, shared.height);
  EXPECT_GT(gui::CountColours(own, RECT{0, 0, own.width, own.height}), 2) << "a face, not a plain fill";
  EXPECT_EQ(gui::CountDifferentPixels(own, shared, RECT{0, 0, own.width, own.height}), 0);
}

}  // namespace
