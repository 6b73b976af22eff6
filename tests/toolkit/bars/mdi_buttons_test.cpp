// The menu bar's MDI buttons on a shown MDI frame: maximizing a document window adds the
// document button and the right-aligned caption group, restoring removes them; the parts
// follow the window's boxes and its close command; tips and help ids by part; what the buttons
// put into a popup menu; the popup menu's question whether a point is on the document button;
// the window's icon read without being taken from it.
// The bar is captured with its buttons.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "mdi_buttons_support.h"
#include "toolkit/bars/bar_mdi_doc_button_probe.h"
#include "toolkit/bars/bar_mdi_right_button_probe.h"
#include "toolkit/bars/menu_control_bar_probe.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

using mditest::Layout;
using mditest::MdiFixture;
using mditest::RecordingChild;

// Each test starts with a fresh frame and bar from the fixture. The usual order is AddChild,
// Maximize, then DocButton or RightButton, because the bar has these buttons only while a document
// window is maximized; both lookups return null otherwise.
class MdiButtonsTest : public MdiFixture {};

// Caption-button sizes of the test's own while it lives (for this session only, not saved); the
// system's are put back after.
class CaptionButtonSizes {
 public:
  CaptionButtonSizes(SIZE large, SIZE small) {
    // The system call needs the structure's size filled in beforehand, and the restoring call in
    // the destructor uses the same value.
    m_saved.cbSize = sizeof m_saved;
    m_set = ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m_saved, &m_saved, 0) != FALSE;
    // Only four fields of a full copy are changed, so fonts, borders and the other metrics are
    // written back as they were read.
    NONCLIENTMETRICSW metrics = m_saved;
    metrics.iCaptionWidth = large.cx;
    metrics.iCaptionHeight = large.cy;
    metrics.iSmCaptionWidth = small.cx;
    metrics.iSmCaptionHeight = small.cy;
    // If the read failed, && skips the write, since the copy would hold no real metrics. The
    // closing 0 neither saves to the user profile nor broadcasts the change.
    m_set = m_set && ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE;
  }
  ~CaptionButtonSizes() {
    // Writes back only what was really replaced; after a failed read or write there is nothing to
    // undo.
    if (m_set) ::SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof m_saved, &m_saved, 0);
  }
  // A copy would put the saved sizes back a second time, possibly after someone else had changed
  // them.
  CaptionButtonSizes(const CaptionButtonSizes&) = delete;
  CaptionButtonSizes& operator=(const CaptionButtonSizes&) = delete;
  // The constructor cannot report failure by itself, so a test asserts this before relying on the
  // sizes.
  bool Set() const { return m_set; }

 private:
  NONCLIENTMETRICSW m_saved{};
  bool m_set = false;
};

TEST_F(MdiButtonsTest, MaximizingAddsBothButtonsAndRestoringRemovesThem) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(RightButton(), nullptr);
  Maximize(child);
  CExtBarMdiDocButton* doc = DocButton();
  CExtBarMdiRightButton* right = RightButton();
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(doc->GetMdiChild(), child->m_hWnd);
  EXPECT_EQ(right->GetMdiChild(), child->m_hWnd);
  EXPECT_EQ(doc->GetCmdId(true), right->GetCmdId(true)) << "both carry the bar's MDI command";
  // The icon's 16 pixels plus 3 give 19 on each axis.
  EXPECT_EQ(doc->GetLayoutSize().cx, 16 + 3);
  EXPECT_EQ(doc->GetLayoutSize().cy, 16 + 3);

  // The second argument selects the horizontal arrangement; false asks for the vertical one.
  const Layout layout = MdiRightButtonProbe::QueryLayout(*right, true);
  ASSERT_TRUE(layout.IsValid());
  // The parts take the layout record's size (its rule checked with sizes of the test's own below).
  const Layout standard;
  EXPECT_EQ(layout.m_partWidth, standard.m_partWidth);
  EXPECT_EQ(layout.m_partHeight, standard.m_partHeight);
  // Two pixels precede each part and two follow the last: 2 + 3 * (width + 2) = 3 * width + 8.
  // Parts 16 wide give 56.
  EXPECT_EQ(layout.m_totalWidth, 3 * layout.m_partWidth + 8);
  EXPECT_EQ(layout.m_totalHeight, layout.m_partHeight + 2);
  const CRect rect(right->GetRect());
  EXPECT_EQ(rect.Width(), 3 * layout.m_partWidth + 8);
  // Right-aligned: one pixel inside the client area, or one before a shown chevron.
  CRect client;
  bar->GetClientRect(&client);
  CExtBarButton* chevron = bar->GetContentExpandButton();
  // A chevron object may exist without taking any room, so it counts only when it is visible, not
  // styled hidden and has a non-empty rectangle.
  const bool chevronShown = chevron != nullptr && chevron->IsVisible() && !(chevron->GetStyle() & TBBS_HIDDEN) &&
                            !::IsRectEmpty(&chevron->GetRect());
  // With a client right edge of 700 the group ends at 699; with a chevron starting at 680 it ends
  // at 679.
  EXPECT_EQ(rect.right, chevronShown ? chevron->GetRect().left - 1 : client.right - 1);
  // The + 1 turns the comparison into "at or before": the two buttons may touch but not overlap.
  EXPECT_LT(CRect(doc->GetRect()).right, CRect(bar->GetButton(1)->GetRect()).left + 1) << "the document button first";
  // Minimize, restore and close, left to right.
  const RECT& minimize = layout.m_parts[Layout::kPartMinimize];
  const RECT& restore = layout.m_parts[Layout::kPartRestore];
  const RECT& close = layout.m_parts[Layout::kPartClose];
  EXPECT_EQ(minimize.left, rect.left + 2);
  EXPECT_EQ(restore.left, minimize.right + 2);
  EXPECT_EQ(close.left, restore.right + 2);
  // A part the window does not offer keeps its slot in the array with an empty rectangle, so code
  // using m_parts has to test for that.
  EXPECT_TRUE(::IsRectEmpty(&layout.m_parts[Layout::kPartHelp]));
  EXPECT_TRUE(::IsRectEmpty(&layout.m_parts[Layout::kPartMaximizeOnly]));
  bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureWindow(bar->m_hWnd), L"mdi_buttons_menu_bar");

  Restore(child);
  EXPECT_EQ(DocButton(), nullptr);
  EXPECT_EQ(RightButton(), nullptr);
}

// The parts' size on each side of Windows XP, with caption-button sizes of the test's own: from XP
// on the larger side of the small button one pixel larger, at least 18, less 2, square; before XP
// the large button less 2.
TEST(MdiRightButtonLayout, PartsTakeTheSmallCaptionSizeFromXpOnAndTheLargeOneBefore) {
  // These flags stand in for the running system's, so both branches of the size rule are tested on
  // any machine.
  const std::uint16_t xp = extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsLaterThan2000 | extpaint::OsIsXP;
  const std::uint16_t w2000 = extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsIsWin2000;
  const SIZE large{24, 22};
  struct Case {
    const char* what;
    std::uint16_t os;
    SIZE small;
    // For the XP rows, 15 x 14 gives 15 + 1 = 16, raised to 18, less 2 = 16, and 19 x 20 gives 20
    // + 1 = 21, less 2 = 19. For the 2000 rows, the large 24 x 22 gives 22 x 20 whatever the small
    // size is.
    int width, height;
  } const cases[] = {
      {"XP, small buttons of 15 x 14: 16 raised to 18", xp, {15, 14}, 16, 16},
      {"XP, small buttons of 19 x 20: the taller side", xp, {19, 20}, 19, 19},
      {"2000: the large buttons", w2000, {15, 14}, 22, 20},
      {"2000, whatever the small buttons", w2000, {19, 20}, 22, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives for one pass of the loop, so the system's own sizes are back before the next case
    // reads and saves them.
    const CaptionButtonSizes sizes(large, c.small);
    ASSERT_TRUE(sizes.Set());
    // Reads the size back first, so that a system that did not take the requested values fails
    // here and not as a wrong part size below.
    ASSERT_EQ(::GetSystemMetrics(SM_CXSMSIZE), c.small.cx) << "the system takes the sizes";
    ASSERT_EQ(::GetSystemMetrics(SM_CYSIZE), large.cy);
    // Has to come before the layout is built, because its default constructor already settles the
    // part size.
    g_PaintManagerHolder.m_facts.osFlags = c.os;
    const Layout layout;
    EXPECT_EQ(layout.m_partWidth, c.width);
    EXPECT_EQ(layout.m_partHeight, c.height);
  }
  // The facts are global and outlive this test, so the flags set by the cases are cleared for the
  // tests that follow.
  g_PaintManagerHolder.m_facts.Clear();
}

TEST_F(MdiButtonsTest, TheDocumentButtonShowsTheWindowsIconAt16Pixels) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  // LR_SHARED leaves the icon with the system, so the test must not destroy it.
  HICON big = static_cast<HICON>(::LoadImageW(nullptr, IDI_APPLICATION, IMAGE_ICON, 32, 32, LR_SHARED));
  ASSERT_NE(big, nullptr);
  ::SendMessageW(child->m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  Maximize(child);
  CExtBarMdiDocButton* doc = DocButton();
  ASSERT_NE(doc, nullptr);
  // The window was given only a 32-pixel big icon, so this covers both the fallback to the big
  // icon and the reduction to 16 pixels.
  CExtCmdIcon* icon = doc->GetIcon();
  ASSERT_NE(icon, nullptr) << "the big icon when there is no small one";
  EXPECT_EQ(icon->GetPixelSize(), CSize(16, 16));
  // The same pointer must come back, which shows that the second call did not build a new icon
  // object.
  EXPECT_EQ(doc->GetIcon(), icon) << "cached while the window lives";
  CClientDC dc(bar);
  EXPECT_EQ(doc->CalculateLayout(dc, SIZE{40, 40}, true).cx, 16 + 3);
  CExtCmdIcon loaded;
  CExtBarMdiDocButton::LoadChildIcon(child->m_hWnd, loaded);
  EXPECT_FALSE(loaded.IsBlank());
  // The target still holds the icon loaded just above, so this checks that a null window clears
  // old contents and does not merely leave them alone.
  CExtBarMdiDocButton::LoadChildIcon(nullptr, loaded);
  EXPECT_TRUE(loaded.IsBlank()) << "no window, no icon";
  // A new window empties the cache; a dead one gives no icon.
  EXPECT_EQ(doc->SetMdiChild(nullptr), child->m_hWnd);
  bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureWindow(bar->m_hWnd), L"mdi_buttons_with_icon");
}

// A 32 x 32 icon of one colour that belongs to no resource, so destroying it really frees it.
HICON MakeOwnIcon(COLORREF colour) {
  HDC screen = ::GetDC(nullptr);
  // Made from the screen DC on purpose: a new memory DC holds a monochrome bitmap, and a bitmap
  // compatible with it would lose the colour.
  HBITMAP picture = ::CreateCompatibleBitmap(screen, 32, 32);
  HDC dc = ::CreateCompatibleDC(screen);
  // The previous bitmap is kept so that it can be selected back; the picture must be out of the DC
  // before it is used for the icon and deleted.
  HGDIOBJ old = ::SelectObject(dc, picture);
  HBRUSH brush = ::CreateSolidBrush(colour);
  const RECT all{0, 0, 32, 32};
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  // One bit per pixel makes 32 * 32 / 8 = 128 bytes. A zero bit in an icon's AND mask means the
  // colour bitmap shows, so the whole square is opaque.
  const std::vector<BYTE> opaque(32 * 32 / 8, 0);
  HBITMAP mask = ::CreateBitmap(32, 32, 1, 1, opaque.data());
  ICONINFO info{TRUE, 0, 0, mask, picture};
  // The system copies both bitmaps into the icon, so they can be deleted right after. The icon
  // belongs to the caller, who has to call DestroyIcon.
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(picture);
  return icon;
}

bool IsLiveIcon(HICON icon) {
  ICONINFO info{};
  // The system refuses a handle whose icon has been destroyed, and that refusal is the test for a
  // dead icon.
  if (!::GetIconInfo(icon, &info)) return false;
  // GetIconInfo creates new bitmaps on every success, and the caller must delete them or each
  // check would leak two GDI objects.
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  return true;
}

// Answers the toolkit's icon query with the icon kept in its user data.
LRESULT CALLBACK IconQueryProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // User data starts as zero, so a window that was given nothing here answers the query with no
  // icon.
  if (message == CExtControlBar::g_nMsgQueryIcon) return ::GetWindowLongPtrW(window, GWLP_USERDATA);
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// The button only reads the window's icon: whichever of its icons it takes stays the window's,
// so the window keeps showing it and the button finds it again for the next document.
TEST(MdiDocumentIcon, LoadingLeavesEveryIconOfTheWindowAlive) {
  // The value also picks the icon's colour and the class name, so the entries must stay distinct.
  enum Source { kQuery, kSmall, kBig, kClassSmall, kClass };
  struct Case {
    const char* name;
    Source source;
  } const cases[] = {{"the toolkit's icon query", kQuery},
                     {"its small icon", kSmall},
                     {"its big icon", kBig},
                     {"its class's small icon", kClassSmall},
                     {"its class's icon", kClass}};
  // Each window is given the test's icon through one source alone, which makes LoadChildIcon go
  // through the others until it reaches that one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HICON own = MakeOwnIcon(RGB(40 * c.source, 200, 90));
    ASSERT_NE(own, nullptr);
    // A class icon belongs to the window class and not to the window, so every case registers a
    // class of its own, such as MdiIconSource3 for the class's small icon.
    const std::wstring className = L"MdiIconSource" + std::to_wstring(c.source);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = IconQueryProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = className.c_str();
    // At most one of the two class icons is set; for the first three sources both stay null, so
    // the class cannot supply an icon in place of the tested source.
    wc.hIcon = c.source == kClass ? own : nullptr;
    wc.hIconSm = c.source == kClassSmall ? own : nullptr;
    ASSERT_NE(::RegisterClassExW(&wc), 0);
    HWND window = ::CreateWindowExW(0, className.c_str(), L"Document", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                    nullptr, wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    if (c.source == kQuery) ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(own));
    if (c.source == kSmall) ::SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(own));
    if (c.source == kBig) ::SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own));
    // Every icon the window hands out, by each way the button may ask.
    const auto handedOut = [&] {
      return std::vector<HICON>{
          reinterpret_cast<HICON>(::SendMessageW(window, CExtControlBar::g_nMsgQueryIcon, 0, 0)),
          reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
          reinterpret_cast<HICON>(::SendMessageW(window, WM_GETICON, ICON_BIG, 0)),
          reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICONSM)),
          reinterpret_cast<HICON>(::GetClassLongPtrW(window, GCLP_HICON))};
    };
    CExtCmdIcon loaded;
    CExtBarMdiDocButton::LoadChildIcon(window, loaded);
    EXPECT_FALSE(loaded.IsBlank());
    for (HICON icon : handedOut()) {
      // Sources that were given nothing return null, which is expected and says nothing about
      // ownership.
      if (icon != nullptr) {
        EXPECT_TRUE(IsLiveIcon(icon)) << "the window's icon is still an icon";
      }
    }
    // A second load from the same window fails if the first one used up or destroyed the icon.
    CExtBarMdiDocButton::LoadChildIcon(window, loaded);
    EXPECT_FALSE(loaded.IsBlank()) << "found again";
    ::DestroyWindow(window);
    ::UnregisterClassW(className.c_str(), wc.hInstance);
    ::DestroyIcon(own);
  }
}

TEST_F(MdiButtonsTest, ThePartsFollowTheWindowsBoxesAndItsCloseCommand) {
  struct Case {
    const char* what;
    DWORD style;
    DWORD exStyle;
    bool grayClose;
    // The expected order matters as well as the set: the loop below walks these parts while adding
    // up x.
    std::vector<int> parts;  // left to right
  };
  const Case cases[] = {
      {"all boxes", WS_OVERLAPPEDWINDOW, 0, false, {Layout::kPartMinimize, Layout::kPartRestore, Layout::kPartClose}},
      {"no minimize box", WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, 0, false,
       {Layout::kPartMaximizeOnly, Layout::kPartClose}},
      {"close grayed", WS_OVERLAPPEDWINDOW, 0, true, {Layout::kPartMinimize, Layout::kPartRestore}},
      {"context help", WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX, WS_EX_CONTEXTHELP, false,
       {Layout::kPartHelp, Layout::kPartMaximizeOnly, Layout::kPartClose}},
  };
  for (const Case& c : cases) {
    RecordingChild* child = AddChild(c.style, c.exStyle);
    ASSERT_NE(child, nullptr) << c.what;
    // Asking with FALSE returns the window's own copy of the system menu, which can be changed
    // without affecting other windows. It is grayed before maximizing, so the buttons are created
    // with the close command already unavailable.
    if (c.grayClose) ::EnableMenuItem(::GetSystemMenu(child->m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    Maximize(child);
    CExtBarMdiRightButton* right = RightButton();
    ASSERT_NE(right, nullptr) << c.what;
    const Layout layout = MdiRightButtonProbe::QueryLayout(*right, true);
    const CRect rect(right->GetRect());
    // x is where the next part must start. With parts 16 wide the steps are left + 2, + 20 and +
    // 38, and after three parts x stands at left + 56, which is the expected total width; two
    // parts end at left + 38.
    int x = rect.left + 2;
    for (int part : c.parts) {
      EXPECT_EQ(layout.m_parts[part].left, x) << c.what << ", part " << part;
      EXPECT_EQ(layout.m_parts[part].right - layout.m_parts[part].left, layout.m_partWidth) << c.what;
      x += layout.m_partWidth + 2;
    }
    // The loop above looks only at the expected parts; counting the non-empty rectangles catches
    // an extra one.
    int present = 0;
    for (const RECT& part : layout.m_parts) present += ::IsRectEmpty(&part) ? 0 : 1;
    EXPECT_EQ(present, static_cast<int>(c.parts.size())) << c.what;
    EXPECT_EQ(layout.m_totalWidth, x - rect.left) << c.what;
    EXPECT_EQ(rect.Width(), layout.m_totalWidth) << c.what;
    // Vertically the parts run down a column of the same totals turned.
    const Layout column = MdiRightButtonProbe::QueryLayout(*right, false);
    EXPECT_EQ(column.m_totalHeight, layout.m_totalWidth) << c.what;
    EXPECT_EQ(column.m_totalWidth, layout.m_partWidth + 2) << c.what;
    ::DestroyWindow(child->m_hWnd);
    // Waits for the bar to drop the destroyed window's buttons, so the next case cannot pick up
    // the old ones.
    SettleOnButtons(false);
  }
}

TEST_F(MdiButtonsTest, TipsAndHelpIdsByPart) {
  // With a minimize box and context help together the group has four parts, which lets one window
  // cover help, minimize, restore and close.
  RecordingChild* child = AddChild(WS_OVERLAPPEDWINDOW, WS_EX_CONTEXTHELP);
  ASSERT_NE(child, nullptr);
  Maximize(child);
  CExtBarMdiRightButton* right = RightButton();
  ASSERT_NE(right, nullptr);
  const Layout layout = MdiRightButtonProbe::QueryLayout(*right, true);
  struct Case {
    int part;
    INT_PTR id;
  };
  const Case cases[] = {{Layout::kPartHelp, 57669},
                        {Layout::kPartMinimize, 61186},
                        {Layout::kPartRestore, 61202},
                        {Layout::kPartClose, 61190}};
  for (const Case& c : cases) {
    const CRect part(layout.m_parts[c.part]);
    ASSERT_FALSE(part.IsRectEmpty()) << c.part;
    // With no TOOLINFO the call returns just the id; the second call below must return the same id
    // and also fill in the structure.
    EXPECT_EQ(right->OnToolHitTest(part.CenterPoint(), nullptr), c.id) << c.part;
    EXPECT_EQ(right->OnHelpHitTest(part.CenterPoint()), c.id) << c.part;
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_EQ(right->OnToolHitTest(part.CenterPoint(), &info), c.id);
    EXPECT_EQ(CRect(info.rect), part);
    EXPECT_EQ(info.hwnd, bar->m_hWnd);
    ASSERT_NE(info.lpszText, nullptr);
    // The tip text is allocated for the caller, who frees it. LPSTR_TEXTCALLBACKW is a marker
    // value and not an allocation, so it must never reach free.
    if (info.lpszText != LPSTR_TEXTCALLBACKW) ::free(info.lpszText);
  }
  // Between the parts and without a child there is no tip.
  const CRect rect(right->GetRect());
  // The top left corner lies in the two-pixel margin before the first part: inside the button, yet
  // on no part.
  EXPECT_EQ(right->OnToolHitTest(CPoint(rect.left, rect.top), nullptr), -1);
  EXPECT_EQ(right->OnHelpHitTest(CPoint(rect.left, rect.top)), -1);
  // A button made on its own has neither a bar nor a document window, and its queries must still
  // answer: -1 for the hit test and an invalid layout.
  CExtBarMdiRightButton orphan;
  EXPECT_EQ(orphan.OnToolHitTest(CPoint(5, 5), nullptr), -1);
  EXPECT_FALSE(MdiRightButtonProbe::QueryLayout(orphan, true).IsValid());
}

TEST_F(MdiButtonsTest, TheButtonsPutTheWindowsCommandsIntoAMenu) {
  RecordingChild* child = AddChild(WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX);
  ASSERT_NE(child, nullptr);
  Maximize(child);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
  ASSERT_NE(DocButton(), nullptr);
  // The document button goes first, so its entries come first. It adds the sub-menu and a
  // separator, and the caption group adds restore and close, which makes the 2 + 2 = 4 items
  // checked below.
  ASSERT_TRUE(DocButton()->PutToPopupMenu(&menu));
  ASSERT_TRUE(RightButton()->PutToPopupMenu(&menu));
  // The document's system menu as a sub-menu, a separator, then its window commands.
  ASSERT_EQ(menu.ItemCount(), 4);
  EXPECT_EQ(menu.ItemCommandId(0), CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId);
  EXPECT_EQ(CString(menu.ItemText(0)), CString(L"Active document"));
  CExtPopupMenuWnd* sub = menu.ItemSubmenu(0);
  ASSERT_NE(sub, nullptr);
  EXPECT_GE(sub->FindItemByCommand(SC_CLOSE, -1), 0) << "the system menu's commands";
  const int close = sub->FindItemByCommand(SC_CLOSE, -1);
  // The commands must go to the document window itself, not to the frame the menu was prepared
  // for.
  EXPECT_EQ(sub->ItemRecordAt(close)->m_hWndTarget, child->m_hWnd) << "aimed at the document";
  EXPECT_EQ(menu.ItemCommandId(1), CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId);
  // No minimize box: maximize-only restores, then close.
  EXPECT_EQ(menu.ItemCommandId(2), static_cast<UINT>(SC_RESTORE));
  EXPECT_EQ(menu.ItemCommandId(3), static_cast<UINT>(SC_CLOSE));
  EXPECT_EQ(menu.ItemRecordAt(3)->m_hWndTarget, child->m_hWnd);
}

// String 30003 as the test sets it: missing, or loaded with the given text.
class DocumentCaptionResources : public CExtResourceManager {
 public:
  DocumentCaptionResources(bool present, LPCWSTR text) : m_present(present), m_text(text) {}
  // Answers for the one string under test and passes every other id to the base class, so the rest
  // of the toolkit still finds its texts.
  bool LoadStringById(CString& text, UINT id, WORD* language, HINSTANCE* module) override {
    if (id != MdiDocButtonProbe::kActiveDocumentStringId)
      return CExtResourceManager::LoadStringById(text, id, language, module);
    // A missing string leaves the caller's text untouched; only the return value reports that it
    // is missing.
    if (m_present) text = m_text;
    return m_present;
  }

 private:
  bool m_present;
  // Only the pointer is kept, so the text must outlive this object; the cases pass string
  // literals, which do.
  LPCWSTR m_text;
};

TEST_F(MdiButtonsTest, TheDocumentSubmenuIsCaptionedByItsStringAndByTheLiteralOnlyWhenTheStringIsMissing) {
  struct Case {
    const char* what;
    bool present;
    LPCWSTR loaded;
    LPCWSTR caption;
  } const cases[] = {
      {"a loaded caption", true, L"Document window", L"Document window"},
      {"no string", false, L"", L"Active document"},
      {"a string loaded empty is taken as it is", true, L"", L""},
  };
  // Runs in a destructor so that a failed ASSERT, which returns from the test at once, still takes
  // the test's resource manager out of the global holder.
  struct DefaultResourcesAfter {
    ~DefaultResourcesAfter() { g_ResourceManagerHolder.InstallResourceManager(nullptr); }
  } defaultAfter;
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  Maximize(child);
  ASSERT_NE(DocButton(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Installed before PutToPopupMenu, which is the call whose caption is checked below.
    g_ResourceManagerHolder.InstallResourceManager(new DocumentCaptionResources(c.present, c.loaded));
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
    ASSERT_TRUE(DocButton()->PutToPopupMenu(&menu));
    // Only the document button fills this menu, so it holds the sub-menu and its separator and no
    // window commands.
    ASSERT_EQ(menu.ItemCount(), 2);
    EXPECT_EQ(menu.ItemCommandId(0), CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId);
    // Both sides become std::wstring so that the characters are compared and not two pointers.
    EXPECT_EQ(std::wstring(menu.ItemText(0).GetString()), std::wstring(c.caption));
  }
}

// The bar's option decides, for each document button it makes, whether a double click closes
// the window.
TEST_F(MdiButtonsTest, OnlyAClassicDocumentButtonClosesTheWindowOnADoubleClick) {
  for (const bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "not classic");
    // Set before the window is maximized, because the button takes the option when the bar creates
    // it.
    MenuControlBarProbe::SetClassicDocumentButton(*bar, classic);
    RecordingChild* child = AddChild();
    ASSERT_NE(child, nullptr);
    // The classic case sends a close; swallowing it keeps the child alive for reading its records
    // and for Restore below.
    child->swallowed = {SC_CLOSE};
    Maximize(child);
    ASSERT_NE(DocButton(), nullptr);
    // Calls the handler directly with a point in the bar's client coordinates. Its result says
    // whether the double click was taken, so it must equal the option.
    EXPECT_EQ(DocButton()->OnDblClick(CRect(DocButton()->GetRect()).CenterPoint()), classic);
    gui::Pump(100);
    bool closed = false;
    for (const mditest::SysCommand& received : child->received) closed = closed || received.command == SC_CLOSE;
    EXPECT_EQ(closed, classic);
    // Removes the button, so the next pass gets a newly created one that follows the changed
    // option.
    Restore(child);
    ASSERT_EQ(DocButton(), nullptr);
  }
}

TEST_F(MdiButtonsTest, APopupMenuAsksWhetherAPointIsOnTheDocumentButton) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  Maximize(child);
  ASSERT_NE(DocButton(), nullptr);
  EXPECT_TRUE(extpopup::IsMdiDocButtonAt(bar->m_hWnd, Screen(CRect(DocButton()->GetRect()).CenterPoint())));
  // The caption group's class is itself a kind of document button, so a test by class alone would
  // wrongly accept this point.
  EXPECT_FALSE(extpopup::IsMdiDocButtonAt(bar->m_hWnd, Screen(CRect(RightButton()->GetRect()).CenterPoint())));
  EXPECT_FALSE(extpopup::IsMdiDocButtonAt(bar->m_hWnd, Screen(CRect(bar->GetButton(1)->GetRect()).CenterPoint())));
  // The same screen point as in the first check, but asked of the frame's window: the answer
  // depends on the handle being the bar's, not on the position alone.
  EXPECT_FALSE(extpopup::IsMdiDocButtonAt(frame->m_hWnd, Screen(CRect(DocButton()->GetRect()).CenterPoint())));
}

}  // namespace
