// Drawing and window utilities: gradients, pattern bitmaps, colour icons, monitors, screen
// captures, print forwarding, clip exclusion and the paint-message flush.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "toolkit/paint/paint_manager.h"
#include "tests/toolkit/richcontent/rich_test_support.h"
#include "toolkit/richcontent/rich_platform_probe.h"

namespace {

// Checks drawing and window helpers of CExtPaintManager by their visible effect: a test draws onto
// a canvas or into a bitmap and reads pixels back, or makes small windows whose procedures leave
// marks or count messages. Some tests swap something the whole process shares, such as the
// holder's gradient function, the rich content platform or the import of SystemParametersInfoW,
// and put it back before one of their own ASSERTs can end the test. Bitmaps, icons and windows
// belong to the test that made them, and a bitmap is selected out of its DC before it is deleted.
TEST(Gradients, VerticalTwoColourHasTheFirstColourAtTheBottom) {
  const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
  ctltest::Canvas canvas(10, 100, RGB(0, 255, 0));
  CExtPaintManager::FillTwoColorGradient(*canvas.dc(), RECT{0, 0, 10, 100}, red, blue, true, 256);
  EXPECT_GT(GetRValue(canvas.At(5, 99)), 240);
  EXPECT_LT(GetBValue(canvas.At(5, 99)), 15);
  EXPECT_GT(GetBValue(canvas.At(5, 0)), 240);
  EXPECT_EQ(GetGValue(canvas.At(5, 50)), 0);
  // Horizontal: the first colour at the left.
  CExtPaintManager::FillTwoColorGradient(*canvas.dc(), RECT{0, 0, 10, 100}, red, blue, false, 256);
  // Only ten columns span the whole range, about 25 levels each, so the end columns may lie
  // further from the pure colours than in the 100-row case.
  EXPECT_GT(GetRValue(canvas.At(0, 50)), 200);
  EXPECT_GT(GetBValue(canvas.At(9, 50)), 200);
}

TEST(Gradients, ThreeColoursTopToBottomSplitAtTheFraction) {
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  ctltest::Canvas canvas(10, 100, RGB(0, 0, 0));
  // The split is at 1/4 of the height: 100 * 1 / 4 = row 25. Unlike the vertical two-colour fill,
  // the first colour is at the top.
  CExtPaintManager::FillThreeColorGradient(*canvas.dc(), RECT{0, 0, 10, 100}, red, green, blue, true, 1, 4, 256);
  EXPECT_GT(GetRValue(canvas.At(5, 0)), 200);    // c1 at the top
  EXPECT_GT(GetGValue(canvas.At(5, 25)), 200);   // c2 at the split
  EXPECT_GT(GetBValue(canvas.At(5, 99)), 240);   // c3 at the bottom
  EXPECT_EQ(GetBValue(canvas.At(5, 10)), 0);     // the first piece holds no blue
  canvas.Save(L"toolkit_three_colour_gradient");
}

TEST(Gradients, BandsWithoutTheSystemGradientFill) {
  auto& holder = g_PaintManagerHolder;
  const auto saved = holder.m_pfnGradientFill;
  // With no function in the holder the fill falls back to solid bands, whose colours can be
  // computed exactly. The checks up to the restore are EXPECT, which does not leave the test, so a
  // mismatch still lets the function be put back.
  holder.m_pfnGradientFill = nullptr;
  const COLORREF first = RGB(0, 0, 0), second = RGB(250, 100, 50);
  ctltest::Canvas canvas(10, 8, RGB(1, 2, 3));
  // Ten pixels, 256 steps: ten bands, one per column, band k in (second x k / 10).
  CExtPaintManager::FillTwoColorGradient(*canvas.dc(), RECT{0, 0, 10, 8}, first, second, false, 256);
  // Column 3 is band 3: 250*3/10 = 75, 100*3/10 = 30, 50*3/10 = 15.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.At(x, 4), RGB(25 * x, 10 * x, 5 * x)) << x;
  // Vertical: the first colour in the bottom row.
  CExtPaintManager::FillTwoColorGradient(*canvas.dc(), RECT{0, 0, 10, 8}, first, second, true, 4);
  EXPECT_EQ(canvas.At(3, 7), first);
  // Four steps over eight rows give bands two rows high, counted from the bottom. The top one is
  // band 3 and holds 3/4 of the second colour: (187, 75, 37) after integer division.
  EXPECT_EQ(canvas.At(3, 0), RGB(250 * 3 / 4, 100 * 3 / 4, 50 * 3 / 4));
  holder.m_pfnGradientFill = saved;
}

TEST(Gradients, EmptyRectangleDrawsNothing) {
  ctltest::Canvas canvas(10, 10, RGB(1, 2, 3));
  CExtPaintManager::FillTwoColorGradient(*canvas.dc(), RECT{5, 5, 5, 9}, RGB(255, 0, 0), RGB(0, 0, 255), false, 256);
  // Right is less than left, so the width is negative and must count as empty, like the zero width
  // above.
  CExtPaintManager::FillThreeColorGradient(*canvas.dc(), RECT{5, 5, 3, 9}, 0, 0, 0, true, 1, 2, 256);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.At(x, y), RGB(1, 2, 3));
}

TEST(PatternBitmap, PixelsFollowTheMasks) {
  const COLORREF a = RGB(10, 20, 30), b = RGB(200, 100, 50), c = RGB(0, 128, 0);
  // The caller owns the bitmap. It is deleted below only after being selected out, because GDI
  // does not delete a bitmap that a DC still holds.
  HBITMAP bmp = CExtPaintManager::CreatePatternBitmap16(a, b, 1, 1, 2, 2, c);
  ASSERT_NE(bmp, nullptr);
  BITMAP info{};
  ::GetObjectW(bmp, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 16);
  HDC mem = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(mem, bmp);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(::GetPixel(mem, x, y), extpaint::PatternPixel(x, y, a, b, 1, 1, 2, 2, c)) << x << "," << y;
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(bmp);
  // -1 takes the system button face and highlight.
  bmp = CExtPaintManager::CreatePatternBitmap16(kColorNone, kColorNone, 1, 1, 0, 0, kColorNone);
  mem = ::CreateCompatibleDC(nullptr);
  old = ::SelectObject(mem, bmp);
  EXPECT_EQ(::GetPixel(mem, 0, 0), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(::GetPixel(mem, 1, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(bmp);
}

// Draws the icon over a background and reads the pixels.
void DrawIconOn(ctltest::Canvas& canvas, HICON icon) {
  ::DrawIconEx(canvas.dc()->GetSafeHdc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL);
}

TEST(ColourIcons, SwatchFrameAndLetter) {
  const COLORREF color = RGB(30, 160, 90), background = RGB(255, 0, 255);
  HICON swatch = CExtPaintManager::CreateColorSwatchIcon(color);
  HICON frame = CExtPaintManager::CreateColorFrameIcon(color);
  CFont font;
  font.CreatePointFont(90, L"Tahoma");
  HICON letter = CExtPaintManager::CreateFontColorIcon(color, static_cast<HFONT>(font.GetSafeHandle()));
  ASSERT_TRUE(swatch && frame && letter);

  ctltest::Canvas s(16, 16, background);
  DrawIconOn(s, swatch);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(s.At(x, y), color) << x << "," << y;

  ctltest::Canvas f(16, 16, background);
  DrawIconOn(f, frame);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The frame is a ring two pixels wide: a 14x12 box from (1, 2) with a 10x8 hole from (3, 4).
      const bool outer = x >= 1 && x < 15 && y >= 2 && y < 14;
      const bool inner = x >= 3 && x < 13 && y >= 4 && y < 12;
      ASSERT_EQ(f.At(x, y), outer && !inner ? color : background) << x << "," << y;
    }

  ctltest::Canvas l(16, 16, background);
  DrawIconOn(l, letter);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(l.At(x, 14), (x >= 2 && x < 14) ? color : background) << x;
  int black = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      // Rows 0 to 11 hold just the letter. Each pixel must be pure black or background, so blended
      // edge pixels would fail.
      const COLORREF p = l.At(x, y);
      if (p == RGB(0, 0, 0)) ++black;
      else EXPECT_EQ(p, background) << x << "," << y;
    }
  EXPECT_GT(black, 6);  // the letter A, black and opaque
  l.Save(L"toolkit_font_colour_icon");
  ::DestroyIcon(swatch);
  ::DestroyIcon(frame);
  ::DestroyIcon(letter);
}

// The rich content engine's platform, recording what it measures.
class RecordingPlatform : public richtest::ForwardingPlatform {
 public:
  mutable std::vector<std::u16string> measured;
  RichSize MeasureText(RichDcHandle dc, const char16_t* text, int length) const override {
    measured.emplace_back(text, static_cast<std::size_t>(length));
    return base.MeasureText(dc, text, length);
  }
};

TEST(ColourIcons, LetterIsDrawnByTheTextEntryCentredAboveTheBar) {
  CFont font;
  font.CreatePointFont(90, L"Tahoma");
  RecordingPlatform platform;
  CExtRichPlatform* previous = RichSetPlatform(&platform);
  HICON icon = CExtPaintManager::CreateLetterColorIcon(RGB(200, 0, 0), static_cast<HFONT>(font.GetSafeHandle()), L'W');
  // Put back before the first ASSERT: platform is a local, and an early return would leave the
  // engine with a pointer to a dead object.
  RichSetPlatform(previous);
  ASSERT_NE(icon, nullptr);
  EXPECT_NE(std::find(platform.measured.begin(), platform.measured.end(), u"W"), platform.measured.end());

  const COLORREF background = RGB(255, 0, 255);
  ctltest::Canvas canvas(16, 16, background);
  DrawIconOn(canvas, icon);
  // An inverted box: the first black pixel sets all four sides, and with none found right stays
  // below left, which the ASSERT after the loop catches.
  int left = 16, right = -1, top = 16, bottom = -1;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 16; ++x)
      if (canvas.At(x, y) == RGB(0, 0, 0)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  // left + right + 1 is twice the letter's centre and 16 is twice the icon's, so 2 allows one
  // pixel off centre. Columns 3 to 12 give 3 + 12 + 1 = 16, a difference of 0.
  EXPECT_LE(std::abs((left + right + 1) - 16), 2) << left << ".." << right;  // centred in 0..16
  EXPECT_LE(bottom, 11);                                                      // inside 0..12
  EXPECT_EQ(canvas.At(8, 14), RGB(200, 0, 0));
  ::DestroyIcon(icon);
}

TEST(Monitors, PrimaryAndNearest) {
  CExtPaintManager::MonitorRects primary, nearest, fromNull;
  CExtPaintManager::GetPrimaryScreenRects(primary);
  EXPECT_TRUE(primary.m_bPrimary);
  EXPECT_EQ(primary.m_rcMonitor.right - primary.m_rcMonitor.left, ::GetSystemMetrics(SM_CXSCREEN));
  CExtPaintManager::GetMonitorRectsFromPoint(nearest, POINT{-100000, 100000});
  EXPECT_TRUE(::EqualRect(&nearest.m_rcMonitor, &primary.m_rcMonitor));
  EXPECT_TRUE(nearest.m_bPrimary);
  EXPECT_TRUE(::EqualRect(&nearest.m_rcWorkArea, &primary.m_rcWorkArea));
  CExtPaintManager::GetMonitorRectsFromWnd(fromNull, nullptr);
  EXPECT_TRUE(::EqualRect(&fromNull.m_rcMonitor, &primary.m_rcMonitor));
}

// The program's import of SystemParametersInfoW, pointed for a while at a stand-in that fails
// the work-area query and answers every other one as before.
extern "C" decltype(&::SystemParametersInfoW) __imp_SystemParametersInfoW;
decltype(&::SystemParametersInfoW) g_realParametersInfo = nullptr;

BOOL WINAPI NoWorkArea(UINT action, UINT param, PVOID data, UINT flags) {
  return action == SPI_GETWORKAREA ? FALSE : g_realParametersInfo(action, param, data, flags);
}

void ImportParametersInfo(decltype(&::SystemParametersInfoW) function) {
  DWORD old = 0;
  // The page with the import pointer may be read-only, so it is opened for the write and its old
  // protection put back. A failing ASSERT leaves only this helper, not the test; the test's own
  // query then shows that the import was not redirected.
  ASSERT_TRUE(::VirtualProtect(&__imp_SystemParametersInfoW, sizeof function, PAGE_READWRITE, &old));
  __imp_SystemParametersInfoW = function;
  ::VirtualProtect(&__imp_SystemParametersInfoW, sizeof function, old, &old);
}

TEST(Monitors, WithoutAWorkAreaThePrimaryMonitorIsTheWorkArea) {
  g_realParametersInfo = __imp_SystemParametersInfoW;
  ImportParametersInfo(NoWorkArea);
  RECT unread{};
  const BOOL answered = ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &unread, 0);
  CExtPaintManager::MonitorRects primary;
  primary.m_rcWorkArea = RECT{1, 2, 3, 4};  // what the caller's record held before
  CExtPaintManager::GetPrimaryScreenRects(primary);
  ImportParametersInfo(g_realParametersInfo);
  ASSERT_FALSE(answered) << "the query still answers";
  EXPECT_TRUE(::EqualRect(&primary.m_rcWorkArea, &primary.m_rcMonitor));
  EXPECT_EQ(primary.m_rcMonitor.right - primary.m_rcMonitor.left, ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(primary.m_bPrimary);
}

TEST(ScreenCapture, EmptyRectangleGivesNothing) {
  // A non-null value that is not read through; it shows that the empty case clears the caller's
  // pointer.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CExtPaintManager::CaptureScreenRectToDib(RECT{10, 10, 10, 50}, &bits), nullptr);
  EXPECT_EQ(bits, nullptr);
  HBITMAP dib = CExtPaintManager::CaptureScreenRectToDib(RECT{0, 0, 30, 20}, &bits);
  ASSERT_NE(dib, nullptr);
  EXPECT_NE(bits, nullptr);
  DIBSECTION ds{};
  // GetObject fills a whole DIBSECTION only for a DIB section; for another bitmap it returns the
  // smaller BITMAP size, so the size check also proves the kind.
  ASSERT_EQ(::GetObjectW(dib, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 30);
  EXPECT_EQ(ds.dsBm.bmHeight, 20);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  ::DeleteObject(dib);
}

LRESULT CALLBACK PrintingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PRINTCLIENT) {
    RECT rc{0, 0, 5, 5};
    HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, 200));
    ::FillRect(reinterpret_cast<HDC>(w), &rc, brush);
    ::DeleteObject(brush);
    return 0;
  }
  return ::DefWindowProcW(h, m, w, l);
}

// Registering a name a second time fails and the first registration stays, so a class name must
// keep to one window procedure.
HWND CreateTestWindow(const wchar_t* cls, WNDPROC proc, DWORD style, int cx, int cy, HWND parent = nullptr) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = cls;
  ::RegisterClassW(&wc);
  return ::CreateWindowExW(0, cls, L"", style, 0, 0, cx, cy, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

TEST(RenderWindow, PrintsTheClientIntoA32BitImage) {
  // A popup without a border has a client area as large as the window, so 40x30 is also the size
  // expected of the image.
  HWND w = CreateTestWindow(L"PaintUtilsPrinting", &PrintingProc, WS_POPUP, 40, 30);
  ASSERT_NE(w, nullptr);
  HBITMAP dib = CExtPaintManager::RenderWindowToDib(w, WM_PRINTCLIENT, PRF_CLIENT, nullptr, nullptr);
  ASSERT_NE(dib, nullptr);
  HDC mem = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(mem, dib);
  EXPECT_EQ(::GetPixel(mem, 2, 2), RGB(0, 0, 200));
  BITMAP bm{};
  ::GetObjectW(dib, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 40);
  EXPECT_EQ(bm.bmHeight, 30);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  ::DeleteObject(dib);
  ::DestroyWindow(w);
}

int g_printsWithoutDc = 0;  // print requests that came without a device context

// Fills a 2x2 mark in the window's own colour (its user data) at the print DC's origin.
LRESULT CALLBACK MarkingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PRINTCLIENT) {
    if (w == 0) ++g_printsWithoutDc;
    const RECT mark{0, 0, 2, 2};
    HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtrW(h, GWLP_USERDATA)));
    ::FillRect(reinterpret_cast<HDC>(w), &mark, brush);
    ::DeleteObject(brush);
    return 0;
  }
  return ::DefWindowProcW(h, m, w, l);
}

// Where a window's mark belongs in a print of `parent`: the window's client origin (or window
// origin, for a print of the whole window) on the screen, measured from the parent's.
POINT MarkSpot(HWND parent, HWND window, bool nonClient) {
  auto origin = [nonClient](HWND h) {
    POINT p{0, 0};
    // A whole-window print starts at the window's outer corner, a client print at the corner
    // inside the frame.
    if (nonClient) {
      RECT rc{};
      ::GetWindowRect(h, &rc);
      p = POINT{rc.left, rc.top};
    } else {
      ::ClientToScreen(h, &p);
    }
    return p;
  };
  const POINT from = origin(parent), to = origin(window);
  // For a framed child at (10, 20), a client print adds the width of the child's own frame, while
  // a whole-window print adds the parent's border instead.
  return POINT{to.x - from.x, to.y - from.y};
}

TEST(PrintForwarding, ChildrenPrintWhereTheyLieInTheParent) {
  HWND parent = CreateTestWindow(L"PaintUtilsPrintMark", &MarkingProc, WS_POPUP | WS_BORDER, 100, 100);
  ASSERT_NE(parent, nullptr);
  // The children use the class that CreateTestWindow registered for the parent, so the parent has
  // to be made first. The user data holds the mark's colour.
  auto child = [](HWND owner, DWORD style, int x, int y, COLORREF mark) {
    HWND w = ::CreateWindowExW(0, L"PaintUtilsPrintMark", L"", WS_CHILD | style, x, y, 40, 40, owner, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(w, GWLP_USERDATA, static_cast<LONG_PTR>(mark));
    return w;
  };
  const COLORREF red = RGB(200, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 200);
  // The dialog frame keeps window origin and client origin apart, so a print measured from the
  // wrong one misses the spot.
  HWND framed = child(parent, WS_VISIBLE | WS_DLGFRAME, 10, 20, red);
  HWND inner = child(framed, WS_VISIBLE, 5, 6, green);
  HWND hidden = child(parent, 0, 50, 50, blue);
  ASSERT_TRUE(framed && inner && hidden);
  const struct {
    const char* name;
    LPARAM flags;
    bool recurse;
  } cases[] = {
      {"client", PRF_CLIENT, true},
      {"whole window", PRF_NONCLIENT | PRF_CLIENT, true},
      {"children only", PRF_CLIENT, false},
  };
  for (const auto& c : cases) {
    ctltest::Canvas canvas(100, 100, RGB(255, 255, 255));
    HDC dc = canvas.dc()->GetSafeHdc();
    CExtPaintManager::ForwardPrintToChildren(parent, WM_PRINTCLIENT, dc, c.flags, c.recurse);
    // Started at -1 so that a failed read cannot pass for an origin of 0, 0.
    POINT org{-1, -1};
    ::GetViewportOrgEx(dc, &org);
    EXPECT_TRUE(org.x == 0 && org.y == 0) << c.name << ": the viewport is left at " << org.x << "," << org.y;
    const bool nonClient = (c.flags & PRF_NONCLIENT) != 0;
    auto expectMark = [&](HWND w, COLORREF color, bool printed) {
      const RECT box = ctltest::BoxWhere(canvas, [color](COLORREF p) { return p == color; });
      const POINT at = MarkSpot(parent, w, nonClient);
      const RECT want = printed ? RECT{at.x, at.y, at.x + 2, at.y + 2} : RECT{};
      EXPECT_TRUE(::EqualRect(&box, &want)) << c.name << ": mark at " << box.left << "," << box.top << " for "
                                            << want.left << "," << want.top;
    };
    expectMark(framed, red, true);
    // inner is a child of framed, not of parent, so it prints only when the call recurses.
    expectMark(inner, green, c.recurse);
    expectMark(hidden, blue, false);  // a hidden child is not asked
  }
  // Without a device context no child is asked: their print handlers draw into the one given.
  g_printsWithoutDc = 0;
  CExtPaintManager::ForwardPrintToChildren(parent, WM_PRINTCLIENT, nullptr, PRF_CLIENT, true);
  EXPECT_EQ(g_printsWithoutDc, 0);
  ::DestroyWindow(parent);
}

TEST(ClipExclusion, ChildrenLeaveTheClipUnlessTheFilterKeepsThem) {
  HWND parent = CreateTestWindow(L"PaintUtilsParent", &DefWindowProcW, WS_POPUP | WS_VISIBLE, 100, 100);
  HWND child = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 20, 20, parent,
                                 nullptr, nullptr, nullptr);
  HWND hidden = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_OWNERDRAW, 50, 50, 20, 20, parent, nullptr,
                                  nullptr, nullptr);
  ASSERT_TRUE(parent && child && hidden);
  ctltest::Canvas canvas(100, 100, RGB(0, 0, 0));
  HDC dc = canvas.dc()->GetSafeHdc();
  // This filter keeps every child. It runs first because exclusions add up on the DC: after the
  // next call the child's area is already gone from the clip.
  CExtPaintManager::ExcludeChildWindowsFromClip(dc, parent, [](HDC, HWND, HWND, LPARAM) { return true; }, 0);
  EXPECT_TRUE(::PtVisible(dc, 15, 15));
  CExtPaintManager::ExcludeChildWindowsFromClip(dc, parent, &CExtPaintManager::TransparentChildClipFilter, 0);
  EXPECT_FALSE(::PtVisible(dc, 15, 15));  // an owner-drawn button is clipped away
  EXPECT_TRUE(::PtVisible(dc, 55, 55));   // a hidden child is not
  EXPECT_TRUE(::PtVisible(dc, 5, 5));
  ::SelectClipRgn(dc, nullptr);
  ::DestroyWindow(parent);
}

int g_paints = 0;
// When false, the window stays invalid after WM_PAINT, and the system keeps producing the message.
bool g_validate = true;
LRESULT CALLBACK PaintCountingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    ++g_paints;
    if (g_validate) ::ValidateRect(h, nullptr);
    // Not passed to DefWindowProcW, whose BeginPaint and EndPaint would validate the window even
    // with g_validate false.
    return 0;
  }
  return ::DefWindowProcW(h, m, w, l);
}

TEST(FlushPaintMessages, DispatchesOnlyTheKindsAskedFor) {
  HWND w = CreateTestWindow(L"PaintUtilsFlush", &PaintCountingProc, WS_POPUP | WS_VISIBLE, 50, 50);
  ASSERT_NE(w, nullptr);
  // Clears the paint messages left from creating and showing the window, so the count starts from
  // nothing.
  CExtPaintManager::FlushPaintMessages(true, true, true);
  g_paints = 0;
  ::InvalidateRect(w, nullptr, FALSE);
  EXPECT_EQ(CExtPaintManager::FlushPaintMessages(false, false, false), 0);
  EXPECT_EQ(g_paints, 0);
  // The third flag covers WM_PAINT; the return value is the number of messages dispatched.
  EXPECT_EQ(CExtPaintManager::FlushPaintMessages(false, false, true), 1);
  EXPECT_EQ(g_paints, 1);
  EXPECT_EQ(CExtPaintManager::FlushWindowPaintMessages(w, false, false, true), 0);
  // A window that never validates itself does not keep the flush going for ever.
  g_validate = false;
  ::InvalidateRect(w, nullptr, FALSE);
  EXPECT_EQ(CExtPaintManager::FlushWindowPaintMessages(w, true, true, true), 1);
  g_validate = true;
  ::DestroyWindow(w);
}

}  // namespace
