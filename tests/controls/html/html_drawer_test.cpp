// The HTML drawer on real device contexts: measured sizes against the ink of the drawing pass,
// wrapping, hostile texts, and a test window with styled texts and the draw manager's effects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "canvas.h"
#include "controls/html/html_drawer.h"
#include "controls/html/html_drawer_probe.h"
#include "resources/resource.h"
#include "test_dialog.h"

namespace {

using ctltest::Canvas;

const COLORREF kWhite = RGB(255, 255, 255);

// The bounding box of every pixel that is not white, right and bottom exclusive.
RECT InkBox(const Canvas& c) {
  return ctltest::BoxWhere(c, [](COLORREF p) { return p != kWhite; });
}

TEST(HtmlDrawer, EmptyAndInvisibleTextsMeasureNothingAndDrawNothing) {
  Canvas c(50, 30, kWhite);
  CPPHtmlDrawer drawer;
  for (const wchar_t* text : {L"", L"<b></b>", L"<i><u>"}) {
    const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, text);
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(s.cy, 0);
    drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, 50, 30});
    EXPECT_EQ(InkBox(c).right, 0) << text;
  }
}

// Every drawer holds the system's shared hand cursor: a drawer's end leaves it to the others.
TEST(HtmlDrawer, TheSharedHandCursorOutlivesADrawer) {
  CPPHtmlDrawer second;
  HCURSOR hand = nullptr;
  {
    CPPHtmlDrawer first;
    hand = HtmlDrawerProbe::HandCursor(first);
  }
  ASSERT_NE(nullptr, hand);
  EXPECT_EQ(hand, HtmlDrawerProbe::HandCursor(second));
  ICONINFO info = {};
  ASSERT_TRUE(::GetIconInfo(HtmlDrawerProbe::HandCursor(second), &info));
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  EXPECT_EQ(hand, ::LoadCursor(nullptr, IDC_HAND));
}

// An owner's shadow settings: the darkness (a byte) greys the shadow, the offsets widen every
// image that casts one; with both offsets 0 no image casts a shadow.
TEST(HtmlDrawer, ShadowSettingsGreyTheShadowAndWidenImages) {
  const struct {
    int dx, dy, darkness;
    COLORREF colour;
    int cx;  // a 10 x 10 bitmap with style "s", one pixel more
  } kCases[] = {
      {4, 4, 50, RGB(128, 128, 128), 15},
      {6, 2, 0, RGB(0, 0, 0), 17},
      {1, 0, 100, RGB(255, 255, 255), 12},
      {0, 0, 256 + 50, RGB(128, 128, 128), 11},
  };
  Canvas c(80, 40, kWhite);
  HBITMAP bitmap = ::CreateCompatibleBitmap(c.dc()->m_hDC, 10, 10);
  ASSERT_NE(nullptr, bitmap);
  for (const auto& k : kCases) {
    CPPHtmlDrawer drawer;
    drawer.SetShadow(true, k.dx, k.dy, 7, 7, k.darkness);
    EXPECT_EQ(HtmlDrawerProbe::ShadowColour(drawer), k.colour) << k.darkness;
    CString text;
    text.Format(L"<bmp handle=%u style=s>", HtmlDrawerProbe::RegisterBitmap(drawer, bitmap));
    const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, text);
    EXPECT_EQ(s.cx, k.cx) << k.dx;
    EXPECT_EQ(s.cy, 11) << k.dy;
  }
  ::DeleteObject(bitmap);
}

// What an owner hands the drawer: "ilst" without a source draws from its image list (at the
// cell size it gives, else the list's own), "iddll" without "srcdll" from its resource module;
// before that neither shows anything.
TEST(HtmlDrawer, ImagesFromTheOwnersImageListAndResourceModule) {
  Canvas c(120, 80, kWhite);
  HDC dc = c.dc()->m_hDC;
  CPPHtmlDrawer drawer;
  HIMAGELIST list = ::ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  ASSERT_NE(nullptr, list);
  ASSERT_EQ(0, ::ImageList_ReplaceIcon(list, -1, ::LoadIcon(nullptr, IDI_APPLICATION)));
  EXPECT_EQ(drawer.MeasureMarkup(dc, L"<ilst index=0>"), CSize(0, 0));
  drawer.SetImageList(list, 0, 0);
  EXPECT_EQ(drawer.MeasureMarkup(dc, L"<ilst index=0>"), CSize(17, 17));
  drawer.SetImageList(list, 20, 12);
  EXPECT_EQ(drawer.MeasureMarkup(dc, L"<ilst index=0>"), CSize(21, 13));
  EXPECT_EQ(drawer.MeasureMarkup(dc, L"<ilst index=1>"), CSize(0, 0));
  drawer.PaintMeasuredMarkup(dc, RECT{0, 0, 120, 80});
  EXPECT_EQ(InkBox(c).right, 0);
  drawer.MeasureMarkup(dc, L"<ilst index=0>");
  drawer.PaintMeasuredMarkup(dc, RECT{0, 0, 120, 80});
  EXPECT_GT(InkBox(c).right, 0);

  HMODULE self = ::GetModuleHandleW(nullptr);
  HBITMAP bitmap = static_cast<HBITMAP>(
      ::LoadImageW(self, MAKEINTRESOURCEW(IDB_BUTTON_EVALUATE), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  ASSERT_NE(nullptr, bitmap);
  BITMAP info = {};
  ::GetObjectW(bitmap, sizeof info, &info);
  ::DeleteObject(bitmap);
  CString text;
  text.Format(L"<bmp iddll=%d>", IDB_BUTTON_EVALUATE);
  EXPECT_EQ(drawer.MeasureMarkup(dc, text), CSize(0, 0));
  drawer.SetResourceModule(self, false);
  EXPECT_EQ(drawer.MeasureMarkup(dc, text), CSize(info.bmWidth + 1, info.bmHeight + 1));
  drawer.SetResourceModule(nullptr, false);
  EXPECT_EQ(drawer.MeasureMarkup(dc, text), CSize(0, 0));
  ::ImageList_Destroy(list);
}

// With an opaque text background every run paints its whole cell, so the ink of the drawing
// pass is exactly the area the measuring pass asked for (less its extra pixel).
TEST(HtmlDrawer, MeasuredSizeMatchesTheInkOfTheDrawingPass) {
  const struct {
    const wchar_t* text;
    int maxWidth;
  } kCases[] = {
      {L"Hello", 0},
      {L"one<br>two three four", 0},
      {L"<font size=5>Big</font> and <b>bold</b> <i>italic</i>", 0},
      {L"<h1>Title</h1><br><small>the small print</small>", 0},
      {L"A longer sentence that has to wrap at the maximum width, several times over.", 120},
      {L"<center>centred text that wraps onto more lines</center>", 100},
      {L"<right>right</right><br>and left", 0},
  };
  for (const auto& k : kCases) {
    Canvas c(400, 200, kWhite);
    CPPHtmlDrawer drawer;
    drawer.SetMaxWidth(k.maxWidth);
    const std::wstring text = std::wstring(L"<font bkgnd=yellow>") + k.text + L"</font>";
    const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, text.c_str());
    ASSERT_GT(s.cx, 1) << k.text;
    drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, s.cx, s.cy});
    const RECT ink = InkBox(c);
    EXPECT_LE(ink.left, 1) << k.text;
    EXPECT_EQ(ink.top, 0) << k.text;
    EXPECT_TRUE(ink.right == s.cx - 1 || ink.right == s.cx) << k.text << ": ink to " << ink.right << ", size " << s.cx;
    EXPECT_EQ(ink.bottom, s.cy - 1) << k.text;
    if (k.maxWidth) {
      EXPECT_LE(s.cx, k.maxWidth + 1) << k.text;
    }
  }
}

TEST(HtmlDrawer, WrapsAtTheMaximumWidthOnly) {
  Canvas c(10, 10, kWhite);
  CPPHtmlDrawer drawer;
  const wchar_t* text = L"words words words words words words words words words words";
  const CSize oneLine = drawer.MeasureMarkup(c.dc()->m_hDC, text);
  drawer.SetMaxWidth(150);
  const CSize wrapped = drawer.MeasureMarkup(c.dc()->m_hDC, text);
  EXPECT_GT(oneLine.cx, 150);
  EXPECT_LE(wrapped.cx, 151);
  EXPECT_GE(wrapped.cy, 3 * (oneLine.cy - 1) + 1);
}

// Font-relative lengths of the "body" rule are read before the pass makes its first font: they
// take the device context's own font, so every pass of a text lays it out alike. (The rule
// applies at the start of the pass and again for the flow's body tag: 2em doubles twice.)
TEST(HtmlDrawer, TheBodyRuleMeasuresEmAgainstTheDeviceContextsFont) {
  Canvas c(400, 200, kWhite);
  HFONT font = ::CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Verdana");
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = ::SelectObject(c.dc()->m_hDC, font);
  TEXTMETRICW tm = {};
  ::GetTextMetricsW(c.dc()->m_hDC, &tm);
  CPPHtmlDrawer relative, absolute;
  relative.SetStyleSheet(L"body {font-size: 2em}");
  const std::wstring pixels = L"body {font-size: " + std::to_wstring(4 * tm.tmHeight) + L"px}";
  absolute.SetStyleSheet(pixels.c_str());
  const CSize expected = absolute.MeasureMarkup(c.dc()->m_hDC, L"Hello");
  for (int pass = 0; pass < 3; ++pass) {
    const CSize s = relative.MeasureMarkup(c.dc()->m_hDC, L"Hello");
    EXPECT_EQ(s.cx, expected.cx) << pass;
    EXPECT_EQ(s.cy, expected.cy) << pass;
  }
  ::SelectObject(c.dc()->m_hDC, old);
  ::DeleteObject(font);
}

TEST(HtmlDrawer, StylesReachTheDeviceContext) {
  Canvas c(300, 60, kWhite);
  CPPHtmlDrawer drawer;
  const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, L"<font color=#ff0000 bkgnd=#00ff00>red on green</font>");
  drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, s.cx, s.cy});
  int red = 0, green = 0;
  for (int y = 0; y < s.cy; ++y)
    for (int x = 0; x < s.cx; ++x) {
      red += c.At(x, y) == RGB(255, 0, 0);
      green += c.At(x, y) == RGB(0, 255, 0);
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(green, 20);
  // The drawer puts the device context's colours back after the pass.
  EXPECT_EQ(::GetTextColor(c.dc()->m_hDC), RGB(0, 0, 0));
  EXPECT_EQ(::GetBkMode(c.dc()->m_hDC), OPAQUE);
}

// Whatever the text, measuring and drawing end; the drawing pass may meet more lines than were
// measured (a narrower rectangle) without reading past the stored ones.
TEST(HtmlDrawer, HostileTextsEnd) {
  std::wstring deep;
  for (int i = 0; i < 10000; ++i) deep += L"<b><i><font size=+2>";
  deep += L"deep";
  std::wstring huge;
  while (huge.size() < (1u << 20)) huge += L"words and <i>more</i> words, x&amp;lt;y ";
  const std::wstring kTexts[] = {deep, huge, L"<<<", L"<", L"<font size=99999999 face='x'>big</font>",
                                 L"a<br=2147483647>b<t=99999999>c", L"<hr width=99999999%>",
                                 L"<icon idres=100 width=100000 height=100000>x",
                                 L"<icon idres=100 width=-40 height=-40 cx=-3>x"};
  Canvas c(200, 100, kWhite);
  CPPHtmlDrawer drawer;
  drawer.SetMaxWidth(800);
  for (const std::wstring& text : kTexts) {
    const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, text.c_str());
    EXPECT_GE(s.cx, 0);
    drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, 200, 100});
    drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, 7, 100});
  }
}

// A 32-bit bitmap file of 4 × 4 pixels in one colour (0xRRGGBB).
std::wstring WriteBitmapFile(const wchar_t* name, DWORD colour) {
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + name;
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER ih = {};
  ih.biSize = sizeof ih;
  ih.biWidth = 4;
  ih.biHeight = 4;
  ih.biPlanes = 1;
  ih.biBitCount = 32;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + 16 * 4;
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, &fh, sizeof fh, &written, nullptr);
  ::WriteFile(file, &ih, sizeof ih, &written, nullptr);
  for (int i = 0; i < 16; ++i) ::WriteFile(file, &colour, 4, &written, nullptr);
  ::CloseHandle(file);
  return path;
}

TEST(HtmlDrawer, TablesTileTheirBackgroundImageAndImagesLoadFromFiles) {
  const std::wstring tile = WriteBitmapFile(L"ov_html_tile.bmp", 0x00C040A0);
  Canvas c(200, 100, kWhite);
  CPPHtmlDrawer drawer;
  const std::wstring text = L"<table background='file:" + tile + L"' cellpadding=10><tr><td>tiled</td></tr></table>" +
                            L"<bmp file='" + tile + L"' width=400%>";
  const CSize s = drawer.MeasureMarkup(c.dc()->m_hDC, text.c_str());
  drawer.PaintMeasuredMarkup(c.dc()->m_hDC, RECT{0, 0, s.cx, s.cy});
  int tiled = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) tiled += c.At(x, y) == RGB(0xC0, 0x40, 0xA0);
  // The table's background behind its padding and the 16 × 4 bitmap below it.
  EXPECT_GT(tiled, 300);
  // With colours disabled the background image is not drawn.
  Canvas d(200, 100, kWhite);
  drawer.EnableColours(false, RGB(128, 128, 128));
  drawer.MeasureMarkup(d.dc()->m_hDC, (L"<table background='file:" + tile + L"'><tr><td>x</td></tr></table>").c_str());
  drawer.PaintMeasuredMarkup(d.dc()->m_hDC, RECT{0, 0, 200, 100});
  int grey = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) grey += d.At(x, y) == RGB(0xC0, 0x40, 0xA0);
  EXPECT_EQ(grey, 0);
  ::DeleteFileW(tile.c_str());
}

// The background text is one declaration: the kind from the first name character up to a space
// or ':', then a quoted value or everything up to the next ';'.
TEST(HtmlDrawer, ATableBackgroundIsReadAsOneDeclaration) {
  const std::wstring tile = WriteBitmapFile(L"ov_html_tile_decl.bmp", 0x00C040A0);
  const struct {
    std::wstring background;
    bool tiled;
  } cases[] = {
      {L"file:" + tile, true},
      {L"  file:" + tile, true},
      {L";file :  " + tile, true},
      {L"file: " + tile + L"; repeat", true},
      {L"file:\"" + tile + L"\";x", true},
      {L"file:\"" + tile, false},  // a quote that is never closed
      {L"file: ;;" + tile, true},
      {L"file:'" + tile + L"'", false},  // only double quotes delimit a value
      {L"files:" + tile, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "background " << c.background);
    Canvas canvas(200, 100, kWhite);
    CPPHtmlDrawer drawer;
    const wchar_t* quote = c.background.find(L'\'') == std::wstring::npos ? L"'" : L"\"";
    const std::wstring text =
        L"<table background=" + (quote + c.background + quote) + L" cellpadding=10><tr><td>tiled</td></tr></table>";
    const CSize s = drawer.MeasureMarkup(canvas.dc()->m_hDC, text.c_str());
    drawer.PaintMeasuredMarkup(canvas.dc()->m_hDC, RECT{0, 0, s.cx, s.cy});
    int tiled = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) tiled += canvas.At(x, y) == RGB(0xC0, 0x40, 0xA0);
    EXPECT_EQ(tiled > 300, c.tiled) << tiled;
  }
  ::DeleteFileW(tile.c_str());
}

// "iddll" tiles a bitmap of the owner's resource module; a drawer without one tiles nothing,
// not a system bitmap that happens to have the number.
TEST(HtmlDrawer, ATableBackgroundFromTheResourceModuleNeedsOne) {
  HMODULE self = ::GetModuleHandleW(nullptr);
  const struct {
    const char* name;
    HMODULE module;
    int id;
    bool tiled;
  } cases[] = {
      {"own bitmap with the module", self, IDB_BUTTON_EVALUATE, true},
      {"own bitmap without a module", nullptr, IDB_BUTTON_EVALUATE, false},
      {"a system bitmap's number without a module", nullptr, 32754, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(200, 100, kWhite);
    CPPHtmlDrawer drawer;
    drawer.SetResourceModule(c.module, false);
    const std::wstring text =
        L"<table background='iddll:" + std::to_wstring(c.id) + L"' cellpadding=20><tr><td></td></tr></table>";
    const CSize s = drawer.MeasureMarkup(canvas.dc()->m_hDC, text.c_str());
    drawer.PaintMeasuredMarkup(canvas.dc()->m_hDC, RECT{0, 0, s.cx, s.cy});
    EXPECT_EQ(InkBox(canvas).right > 0, c.tiled);
  }
}

// A window that paints with a drawer and its draw manager.
class PaintWindow {
 public:
  explicit PaintWindow(std::function<void(HDC, const RECT&)> paint) : m_paint(std::move(paint)) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &PaintWindow::Proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"HtmlDrawerTestWindow";
    ::RegisterClassW(&wc);
    m_hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"HTML drawer", WS_POPUP | WS_BORDER, 40, 40, 640, 420, nullptr,
                               nullptr, wc.hInstance, this);
    ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    ::UpdateWindow(m_hwnd);
  }
  ~PaintWindow() { ::DestroyWindow(m_hwnd); }
  HWND hwnd() const { return m_hwnd; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<PaintWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_PAINT && self) {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      RECT client;
      ::GetClientRect(hwnd, &client);
      self->m_paint(dc, client);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }

  std::function<void(HDC, const RECT&)> m_paint;
  HWND m_hwnd = nullptr;
};

HBITMAP CardBitmap() {
  // A 24 × 24 bitmap: a blue disc with a white rim on the magenta key colour.
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = 24;
  bi.bmiHeader.biHeight = -24;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* p = static_cast<DWORD*>(bits);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
      p[y * 24 + x] = d < 81 ? 0x002050D0 : d < 121 ? 0x00FFFFFF : 0x00FF00FF;
    }
  return b;
}

TEST(HtmlDrawerWindow, StyledTextsWithTheDrawManagersEffects) {
  CPPHtmlDrawer drawer;
  drawer.SetMaxWidth(280);
  HBITMAP card = CardBitmap();
  const wchar_t* kLeft =
      L"<h2>Equity report</h2><br>"
      L"<b>Bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and "
      L"<font style='o' color=darkgreen>overlined</font> text.<br>"
      L"<font face=Arial size=4 color=#990000>Arial size 4</font> "
      L"<font bkgnd=lightyellow>on a background</font><br>"
      L"<code>code()</code> <big>big</big> <small>small</small> H<sub>2</sub>O x<sup>2</sup><br>"
      L"<hr width=90% color=steelblue size=2><br>"
      L"<justify>Justified text spreads its spare width over the spaces of every line that wraps, "
      L"but not the last.</justify><br>"
      L"<center>centred</center><br><right>right-aligned</right><br>"
      L"Tabs:<t>one<t>two<t>three<br>"
      L"Entities: &lt;b&gt; &amp;lt; &copy; &euro; &trade;<br>"
      L"<span class=cpp-comment>// a comment span</span> <a href='http://x'>a link</a>";
  auto paint = [&](HDC dc, const RECT& client) {
    CPPDrawManager& dm = drawer.DrawManager();
    std::srand(3);
    const int kinds[] = {1, 2, 3, 5, 7, 8, 11, 13, 14, 15};
    for (int i = 0; i < 10; ++i)
      dm.PaintBackground(dc, RECT{300 + (i % 2) * 165, 10 + (i / 2) * 50, 460 + (i % 2) * 165, 55 + (i / 2) * 50},
                         kinds[i], RGB(255, 210, 60), RGB(250, 250, 255), RGB(40, 110, 200), 5, 0);
    const DWORD effects[] = {0, CPPDrawManager::FX_GREY, CPPDrawManager::FX_DARKER, CPPDrawManager::FX_BRIGHTER,
                             CPPDrawManager::FX_SINGLE_COLOUR, CPPDrawManager::FX_HARD_SHADOW,
                             CPPDrawManager::FX_SOFT_SHADOW};
    for (int i = 0; i < 7; ++i)
      dm.PaintBitmap(dc, 300 + i * 46, 270, 24, 24, card, true, RGB(255, 0, 255), effects[i], i >= 5, 4, 4, 7, 7,
                     i == 4 ? RGB(200, 0, 0) : HtmlDrawerProbe::ShadowColour(drawer));
    dm.PaintBitmap(dc, 300, 320, 48, 48, card, true, RGB(255, 0, 255), CPPDrawManager::FX_SOFT_SHADOW, true, 4, 4, 7,
                   7, HtmlDrawerProbe::ShadowColour(drawer));
    dm.PaintFrame(dc, 380, 320, 460, 370, RGB(0, 0, 200), RGB(200, 0, 0), CPPDrawManager::kLineDouble, 1);
    dm.PaintFrame(dc, 480, 320, 560, 370, RGB(0, 120, 0), RGB(0, 120, 0), CPPDrawManager::kLineDash, 1);
    const CSize s = drawer.MeasureMarkup(dc, kLeft);
    drawer.PaintMeasuredMarkup(dc, RECT{10, 10, 10 + s.cx, 10 + s.cy});
    (void)client;
  };
  PaintWindow window(paint);
  ctltest::Pump(100);
  const gui::Image image = ctltest::Capture(window.hwnd());
  ASSERT_FALSE(image.Empty());
  EXPECT_FALSE(gui::SaveCapture(image, L"html_drawer_window").empty());
  // Text was drawn at the top left and the fills at the right.
  EXPECT_GT(gui::CountColours(image, RECT{10, 10, 290, 400}), 4);
  EXPECT_GT(gui::CountColours(image, RECT{300, 10, 630, 260}), 50);
  ::DeleteObject(card);
}

}  // namespace
