// The base paint manager: colour lookup, brushes, fonts, DPI scaling, reloads, and the
// classic and visual-style scroll bar.
#include <gtest/gtest.h>
#include <vssym32.h>

#include <cstring>

#include "canvas.h"
#include "control_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_probe.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_scrollbar_layout.h"

namespace {

// Installs a fresh base manager for each test.
class PaintManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_NE(pm, nullptr);
  }
  CExtPaintManager* pm = nullptr;
};

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH lb{};
  ::GetObjectW(brush, sizeof lb, &lb);
  return lb.lbColor;
}

TEST_F(PaintManagerTest, LookupColorBySystemIndexAndColourId) {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  struct Case {
    int id;
    int sysColor;
  } cases[] = {
      {1000, COLOR_BTNFACE},   {1002, COLOR_BTNFACE},    {1003, COLOR_3DLIGHT},    {1006, COLOR_BTNHIGHLIGHT},
      {1009, COLOR_BTNSHADOW}, {1014, COLOR_3DDKSHADOW}, {1016, COLOR_WINDOWTEXT}, {1017, COLOR_GRAYTEXT},
      {1019, COLOR_HIGHLIGHTTEXT}, {1020, COLOR_GRAYTEXT}, {1022, COLOR_WINDOW}, {1024, COLOR_WINDOWTEXT},
      {1026, COLOR_HIGHLIGHTTEXT}, {1028, COLOR_HIGHLIGHT}, {1031, COLOR_WINDOW}, {1033, COLOR_BTNSHADOW},
      {COLOR_WINDOW, COLOR_WINDOW}, {COLOR_HIGHLIGHT, COLOR_HIGHLIGHT},
  };
  for (const Case& c : cases) EXPECT_EQ(pm->LookupColor(c.id, nullptr, 0), ::GetSysColor(c.sysColor)) << c.id;
  // Unknown ids and indexes outside the table fall back to the button face.
  for (int id : {4242, 1034, -5, 60, 999}) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), face) << id;
  // Without an asking object and value.
  EXPECT_EQ(pm->LookupColor(1028), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pm->GetColorBrush(1000), ::GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(pm->GetColorBrush(-1), ::GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(pm->GetColorBrush(COLOR_WINDOW), ::GetSysColorBrush(COLOR_WINDOW));
}

// A manager that is built but not yet installed (a theme's constructor, an archive being read)
// has empty tables: it answers with the system's face rather than failing.
TEST(PaintManagerBeforeInstall, ColoursAndBrushesFallBackToTheSystemFace) {
  CExtPaintManager fresh;
  for (int id : {COLOR_WINDOW, 1000, 1021, -1})
    EXPECT_EQ(fresh.LookupColor(id, nullptr, 0), ::GetSysColor(COLOR_BTNFACE)) << id;
  for (int index : {COLOR_WINDOW, COLOR_BTNFACE, 1000})
    EXPECT_EQ(fresh.GetColorBrush(index), ::GetSysColorBrush(COLOR_BTNFACE)) << index;
  // Measuring without a text or a device context gives an empty extent.
  CDC none;
  const RECT noDc = CExtPaintManager::MeasureTextRect(none, nullptr, L"Abc", DT_SINGLELINE, 0);
  EXPECT_TRUE(::IsRectEmpty(&noDc));
  ctltest::Canvas canvas(10, 10, RGB(255, 255, 255));
  const RECT noText = CExtPaintManager::MeasureTextRect(*canvas.dc(), nullptr, nullptr, DT_SINGLELINE, 0);
  EXPECT_TRUE(::IsRectEmpty(&noText));
}

TEST_F(PaintManagerTest, InstalledColoursAndRebuildsKeepTheTableBounded) {
  const int id = pm->InstallColor(RGB(1, 2, 3), -1);
  EXPECT_EQ(id, 50);
  EXPECT_EQ(pm->LookupColor(id, nullptr, 0), RGB(1, 2, 3));
  EXPECT_EQ(pm->InstallColor(RGB(4, 5, 6), id), id);
  EXPECT_EQ(pm->LookupColor(id, nullptr, 0), RGB(4, 5, 6));
  // Every system change rebuilds the map; colours computed by earlier builds are dropped.
  for (int i = 0; i < 3; ++i) pm->ReloadOnSysColorChange();
  EXPECT_EQ(pm->InstallColor(RGB(7, 8, 9), -1), 50);  // appended right after the system colours
  EXPECT_EQ(pm->LookupColor(1000, nullptr, 0), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(PaintManagerTest, HelperBrushesMixTheThreeDColours) {
  ASSERT_GT(CExtPaintManager::ScreenBitsPerPixel(), 8);
  const COLORREF F = ::GetSysColor(COLOR_BTNFACE), H = ::GetSysColor(COLOR_BTNHIGHLIGHT),
                 S = ::GetSysColor(COLOR_BTNSHADOW);
  const COLORREF expected[12] = {
      extpaint::MixHalf(F, H),      extpaint::MixHalf(F, H),      extpaint::MixHalf(S, F),
      extpaint::MixHalf(S, F),      extpaint::MixFifths(F, H, 3), extpaint::MixFifths(F, H, 3),
      extpaint::MixFifths(S, F, 2), extpaint::MixFifths(S, F, 2), extpaint::MixFifths(F, H, 4),
      extpaint::MixFifths(F, H, 4), extpaint::MixFifths(S, F, 1), extpaint::MixFifths(S, F, 1)};
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(BrushColor(static_cast<HBRUSH>(pm->m_brushHelper[i].GetSafeHandle())), expected[i]) << i;
}

TEST_F(PaintManagerTest, HelperBrushesOnPaletteScreensArePatterns) {
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  pm->BuildHelperBrushes();
  g_PaintManagerHolder.m_facts.bitsPerPixel.reset();
  const COLORREF F = ::GetSysColor(COLOR_BTNFACE), H = ::GetSysColor(COLOR_BTNHIGHLIGHT),
                 S = ::GetSysColor(COLOR_BTNSHADOW), D = ::GetSysColor(COLOR_3DDKSHADOW);
  LOGBRUSH lb{};
  ::GetObjectW(pm->m_brushHelper[6].GetSafeHandle(), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(lb.lbColor, S);
  // Each pattern brush painted over a 16x16 square shows its pattern.
  struct Case {
    int brush;
    COLORREF at00, at10, at11, at20;
  } cases[] = {
      {0, F, H, F, F},   // checkerboard of face and highlight
      {4, F, H, H, F},   // face on every other pixel of every other row
      {8, F, H, F, H},   // one 2x2 checkerboard cell in every 4x4 block
      {10, D, S, D, D},  // checkerboard of dark shadow and shadow
  };
  for (const Case& c : cases) {
    ::GetObjectW(pm->m_brushHelper[c.brush].GetSafeHandle(), sizeof lb, &lb);
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_PATTERN)) << c.brush;
    ctltest::Canvas canvas(16, 16, RGB(255, 0, 255));
    RECT all{0, 0, 16, 16};
    ::FillRect(canvas.dc()->GetSafeHdc(), &all, static_cast<HBRUSH>(pm->m_brushHelper[c.brush].GetSafeHandle()));
    EXPECT_EQ(canvas.At(0, 0), c.at00) << c.brush;
    EXPECT_EQ(canvas.At(1, 0), c.at10) << c.brush;
    EXPECT_EQ(canvas.At(1, 1), c.at11) << c.brush;
    EXPECT_EQ(canvas.At(2, 0), c.at20) << c.brush;
  }
  pm->BuildHelperBrushes();
  ::GetObjectW(pm->m_brushHelper[0].GetSafeHandle(), sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
}

// An XP theme whose map build computes three colours that tell the builds apart.
class CountingBuildsManager : public CExtPaintManagerXP {
 public:
  void BuildColorIdMap() override {
    CExtPaintManagerXP::BuildColorIdMap();
    ++builds;
    for (int id = 2000; id < 2003; ++id) m_mapColorIdToIndex.SetAt(id, InstallColor(RGB(builds, id - 2000, 7), -1));
  }
  int builds = 0;
};

TEST(PaintManagerColourTable, EveryIdResolvesToTheNewestBuild) {
  auto* pm = new CountingBuildsManager;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
  // An appended colour lands at the table's end, so its index is the table's size.
  const int size = pm->InstallColor(RGB(9, 9, 9), -1);
  EXPECT_GE(size, 53);
  pm->ReloadOnSysColorChange();
  pm->ReloadOnSysColorChange();
  EXPECT_EQ(pm->builds, 3);
  EXPECT_EQ(pm->InstallColor(RGB(9, 9, 9), -1), size);  // the system colours and the newest build's colours only
  for (int id = 2000; id < 2003; ++id) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), RGB(3, id - 2000, 7)) << id;
  EXPECT_EQ(pm->LookupColor(1031, nullptr, 0), ::GetSysColor(COLOR_WINDOW));  // an id the XP map leaves to the base
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
}

LPCWSTR MarlettFace() { return L"Marlett"; }
LPCWSTR MissingFace() { return L"No Such Face 1234"; }

TEST_F(PaintManagerTest, ResourceFontFaceWhenInstalled) {
  LOGFONTW lf{};
  g_pfnPaintManagerFontFace = &MarlettFace;
  pm->RebuildFontsAndSysColors();
  ::GetObjectW(pm->m_FontNormal.GetSafeHandle(), sizeof lf, &lf);
  EXPECT_STREQ(lf.lfFaceName, L"Marlett");
  g_pfnPaintManagerFontFace = &MissingFace;
  pm->RebuildFontsAndSysColors();
  ::GetObjectW(pm->m_FontNormal.GetSafeHandle(), sizeof lf, &lf);
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  g_pfnPaintManagerFontFace = nullptr;
  pm->RebuildFontsAndSysColors();
}

TEST_F(PaintManagerTest, FontsFollowTheSystemMenuFont) {
  LOGFONTW normal{}, bold{}, caption{}, glyph{}, second{};
  ASSERT_TRUE(pm->m_FontNormal.GetSafeHandle());
  ::GetObjectW(pm->m_FontNormal.GetSafeHandle(), sizeof normal, &normal);
  ::GetObjectW(pm->m_FontBold.GetSafeHandle(), sizeof bold, &bold);
  ::GetObjectW(PaintManagerProbe::CaptionFont(*pm), sizeof caption, &caption);
  ::GetObjectW(pm->m_FontMarlett.GetSafeHandle(), sizeof glyph, &glyph);
  ::GetObjectW(PaintManagerProbe::SecondCaptionFont(*pm), sizeof second, &second);
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = 500;
  ASSERT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
  EXPECT_EQ(normal.lfHeight, ncm.lfMenuFont.lfHeight);
  EXPECT_STREQ(normal.lfFaceName, L"Tahoma");  // installed, and the system is of the NT 5 family
  EXPECT_EQ(bold.lfWeight, 900);
  EXPECT_STREQ(bold.lfFaceName, normal.lfFaceName);
  EXPECT_EQ(caption.lfWeight, FW_NORMAL);
  EXPECT_STREQ(caption.lfFaceName, ncm.lfSmCaptionFont.lfFaceName);
  EXPECT_STREQ(second.lfFaceName, caption.lfFaceName);
  EXPECT_NE(PaintManagerProbe::SecondCaptionFont(*pm), PaintManagerProbe::CaptionFont(*pm));
  EXPECT_STREQ(glyph.lfFaceName, L"Marlett");
  EXPECT_EQ(glyph.lfCharSet, SYMBOL_CHARSET);
  EXPECT_EQ(glyph.lfHeight, ::GetSystemMetrics(SM_CYMENUCHECK) - 1);
}

TEST_F(PaintManagerTest, DpiScalingByAxisAndSwitch) {
  auto& h = g_PaintManagerHolder;
  const BYTE oldSwitches = h.m_featureSwitches;
  h.m_facts.dpiX = 96;
  EXPECT_EQ(pm->ScaleByDpi(13, 0), 13);
  h.m_facts.dpiX = 120;
  h.m_facts.dpiY = 144;
  EXPECT_EQ(pm->ScaleByDpi(13, 0), 16);  // 16.25
  EXPECT_EQ(pm->ScaleByDpi(13, 1), 20);  // 19.5 rounds up
  EXPECT_EQ(pm->ScaleByDpi(13, 2), 18);  // average 132: 17.875
  EXPECT_EQ(pm->ScaleByDpi(13, 3), 13);  // no such axis
  h.m_featureSwitches = 0x0E;
  EXPECT_FALSE(pm->IsDpiScalingOn(0));
  EXPECT_EQ(pm->ScaleByDpi(13, 0), 13);
  EXPECT_TRUE(pm->IsDpiScalingOn(1));
  h.m_facts.Clear();
  h.m_featureSwitches = oldSwitches;
}

TEST_F(PaintManagerTest, ThemeFactsOfTheBase) {
  EXPECT_EQ(pm->GetThemeKindCode(), 29750);
  EXPECT_EQ(pm->GetMenuSeparatorHeight(), 6);
  EXPECT_FALSE(pm->IsThemedDrawingOn());
  EXPECT_EQ(pm->GetThemeAccentColor(), static_cast<COLORREF>(-1));
  EXPECT_EQ(pm->GetThemeBlendFactor(), 0.0);
  EXPECT_EQ(pm->ProvideDialogTemplate(nullptr, nullptr, 0, 0), nullptr);
  EXPECT_FALSE(pm->PrepareDisabledIconImage(nullptr));
  int a = -1, b = -1, c = -1, d = -1, e = -1, f = -1;
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(&a, &b, &c, &d, &e, &f, nullptr, 0));
  EXPECT_EQ(a, -1);
  // The classic face of Wine is neither white nor black.
  EXPECT_FALSE(pm->IsMonochromeFace());
  PALETTEENTRY entries[252] = {};
  ASSERT_EQ(::GetPaletteEntries(static_cast<HPALETTE>(pm->m_PaletteWide.GetSafeHandle()), 0, 252, entries), 252u);
  EXPECT_EQ(RGB(entries[36].peRed, entries[36].peGreen, entries[36].peBlue), RGB(42, 0, 0));
  EXPECT_EQ(RGB(entries[251].peRed, entries[251].peGreen, entries[251].peBlue), RGB(255, 255, 255));
}

TEST(ChildClipFilter, WindowClassesThatPaintOverTheParent) {
  HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const wchar_t* cls;
    DWORD style;
    bool transparent;
  } cases[] = {
      {L"Static", 0, true},          {L"msctls_trackbar32", 0, true}, {L"Button", BS_PUSHBUTTON, true},
      {L"Button", BS_GROUPBOX, true}, {L"Button", BS_AUTORADIOBUTTON, true}, {L"Button", BS_OWNERDRAW, false},
      {L"Edit", 0, false},
  };
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.taskbar = CExtPmSystemFacts::TaskbarColors{};
  for (const Case& c : cases) {
    HWND child = ::CreateWindowExW(0, c.cls, L"", WS_CHILD | c.style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(CExtPaintManager::IsChildTransparentForClip(child), c.transparent) << c.cls << " " << c.style;
    ::DestroyWindow(child);
  }
  // With visual styles every button paints over its parent.
  facts.taskbar->valid = true;
  HWND owner = ::CreateWindowExW(0, L"Button", L"", WS_CHILD | BS_OWNERDRAW, 0, 0, 10, 10, parent, nullptr, nullptr,
                                 nullptr);
  EXPECT_TRUE(CExtPaintManager::IsChildTransparentForClip(owner));
  facts.Clear();
  ::DestroyWindow(parent);
}

TEST_F(PaintManagerTest, ScrollBarRecordHitTestsAndPaints) {
  CExtPaintManager::PAINTSCROLLBARDATA data;
  EXPECT_EQ(data.m_nCurrentPart, -1);
  EXPECT_TRUE(data.m_bPrimarySkin);
  EXPECT_EQ(data.HitTest(POINT{5, 5}), -1);  // empty bar
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMax = 100;
  si.nPage = 10;
  si.nPos = si.nTrackPos = 45;
  extpaint::LayoutScrollBarRecord(data, true, true, RECT{0, 0, 234, 17}, si, 17, 8);
  EXPECT_EQ(data.HitTest(POINT{3, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartLineUp);
  EXPECT_EQ(data.HitTest(POINT{230, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartLineDown);
  EXPECT_EQ(data.HitTest(POINT{data.m_rcThumb.left + 1, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartThumb);
  EXPECT_EQ(data.HitTest(POINT{20, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartPageUp);
  EXPECT_EQ(data.HitTest(POINT{210, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartPageDown);
  EXPECT_EQ(data.HitTest(POINT{20, 40}), -1);
  EXPECT_EQ(data.HitTestAndRemember(POINT{data.m_rcThumb.left + 1, 3}), 3);
  EXPECT_EQ(data.m_nCurrentPart, 3);
  const RECT thumb = data.GetCurrentPartRect();
  EXPECT_TRUE(::EqualRect(&thumb, &data.m_rcThumb));
  const RECT none = data.GetPartRect(7);
  EXPECT_TRUE(::IsRectEmpty(&none));

  // Disabled: no thumb and no page areas, so only the buttons answer, and no scroll information.
  CExtPaintManager::PAINTSCROLLBARDATA off;
  extpaint::LayoutScrollBarRecord(off, true, false, RECT{0, 0, 234, 17}, si, 17, 8);
  EXPECT_EQ(off.HitTest(POINT{3, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartLineUp);
  EXPECT_EQ(off.HitTest(POINT{230, 3}), CExtPaintManager::PAINTSCROLLBARDATA::PartLineDown);
  EXPECT_EQ(off.HitTest(POINT{117, 3}), -1);
  const SCROLLINFO zero{};
  EXPECT_EQ(std::memcmp(&off.m_scrollInfo, &zero, sizeof zero), 0);

  // Painted through the manager: the bar area is covered (no background pixel left) and the
  // thumb differs from the track around it.
  ctltest::Canvas canvas(234, 40, RGB(255, 0, 255));
  data.m_nCurrentPart = -1;
  pm->DrawScrollBar(*canvas.dc(), data);
  for (int x = 0; x < 234; x += 3) EXPECT_NE(canvas.At(x, 8), RGB(255, 0, 255)) << x;
  EXPECT_NE(canvas.At(data.m_rcThumb.left + 5, 1), canvas.At(30, 1));
  canvas.Save(L"toolkit_scrollbar_classic");

  // Asked to paint without a manager, the record has no colours or skin to draw with and leaves
  // the canvas as it was.
  ctltest::Canvas bare(234, 40, RGB(255, 0, 255));
  data.PaintClassic(*bare.dc(), nullptr);
  for (int x = 0; x < 234; x += 3) EXPECT_EQ(bare.At(x, 8), RGB(255, 0, 255)) << x;
}

// Without visual styles each arrow and the thumb are the system's frame controls in the state
// of the current part, the pressed flag, the enabled flag and the manager's scroll-bar option;
// a current page area is filled while pressed, or hovered with the option on.
TEST_F(PaintManagerTest, ClassicScrollBarPartsTakeTheirFrameControlStates) {
  using Data = CExtPaintManager::PAINTSCROLLBARDATA;
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.controlsThemed = false;
  constexpr int kNone = Data::PartNone, kUp = Data::PartLineUp, kDown = Data::PartLineDown;
  constexpr int kThumb = Data::PartThumb, kPgUp = Data::PartPageUp, kPgDn = Data::PartPageDown;
  constexpr UINT P = DFCS_PUSHED | DFCS_FLAT, F = DFCS_FLAT, I = DFCS_INACTIVE;
  const struct {
    bool horizontal, enabled;
    int current;
    bool pressed, option;
    UINT up, down, thumb;  // state bits added to the part's kind
    int pageUpBrush, pageDownBrush;  // helper brush filling the page area, -1 none
  } cases[] = {
      {true, true, kNone, false, false, 0, 0, 0, -1, -1},
      {true, true, kNone, false, true, F, F, F, -1, -1},
      {true, true, kUp, false, true, 0, 0, 0, -1, -1},
      {true, true, kUp, true, false, P, 0, 0, -1, -1},
      {false, true, kDown, true, true, 0, P, 0, -1, -1},
      {true, true, kThumb, true, false, 0, 0, 0, -1, -1},
      {true, true, kThumb, true, true, 0, 0, P, -1, -1},
      {true, true, kPgUp, true, false, 0, 0, 0, 11, -1},
      {false, true, kPgDn, false, true, 0, 0, 0, -1, 3},
      {true, true, kPgDn, false, false, 0, 0, 0, -1, -1},
      // a disabled bar's pressed current part is still pushed
      {true, false, kUp, true, true, P | I, I, 0, -1, -1},
      {false, false, kDown, true, false, I, P | I, 0, -1, -1},
  };
  for (const auto& c : cases) {
    const RECT bar = c.horizontal ? RECT{0, 0, 160, 17} : RECT{0, 0, 17, 160};
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 40, 40};
    Data data;
    extpaint::LayoutScrollBarRecord(data, c.horizontal, c.enabled, bar, si, 17, 8);
    data.m_nCurrentPart = c.current;
    data.m_bPressed = c.pressed;
    PaintManagerProbe::SetScrollBarOption(*pm, c.option);
    ctltest::Canvas drawn(bar.right, bar.bottom, RGB(255, 0, 255));
    data.PaintClassic(*drawn.dc(), pm);

    ctltest::Canvas want(bar.right, bar.bottom, RGB(255, 0, 255));
    const HDC dc = want.dc()->GetSafeHdc();
    auto brush = [&](int index) { return static_cast<HBRUSH>(pm->m_brushHelper[index].GetSafeHandle()); };
    ::FillRect(dc, &bar, brush(1));
    auto frame = [&](RECT r, UINT type, UINT state) {
      if (!::IsRectEmpty(&r)) ::DrawFrameControl(dc, &r, type, state);
    };
    frame(data.m_rcButtonUp, DFC_SCROLL, (c.horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | c.up);
    frame(data.m_rcButtonDown, DFC_SCROLL, (c.horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | c.down);
    if (c.pageUpBrush >= 0) ::FillRect(dc, &data.m_rcPageUp, brush(c.pageUpBrush));
    if (c.pageDownBrush >= 0) ::FillRect(dc, &data.m_rcPageDown, brush(c.pageDownBrush));
    if (c.enabled) frame(data.m_rcThumb, DFC_BUTTON, DFCS_BUTTONPUSH | c.thumb);
    EXPECT_EQ(gui::CountDifferentPixels(drawn.ToImage(), want.ToImage(), bar), 0) << "case " << (&c - cases);
  }
  PaintManagerProbe::SetScrollBarOption(*pm, false);
  facts.Clear();
}

// With visual styles each part is the style's "SCROLLBAR" part in the state the current part,
// the pressed flag, the system and the enabled flag choose; compared with the style's own
// drawing of that state in the part's rectangle.
TEST(StyledScrollBar, EachPartTakesTheStylesStateOfTheTable) {
  using Data = CExtPaintManager::PAINTSCROLLBARDATA;
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.controlsThemed = true;
  facts.appThemed = true;
  facts.xpColorScheme = 1;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerNativeXP));
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  pmtest::DirectPart style;
  ASSERT_TRUE(style.Open(::GetDesktopWindow(), L"SCROLLBAR"));
  ASSERT_TRUE(style.Wrapper().IsThemeActive());  // the bar-hovered states need an active style

  constexpr int kNone = Data::PartNone, kUp = Data::PartLineUp, kDown = Data::PartLineDown;
  constexpr int kThumb = Data::PartThumb, kPgUp = Data::PartPageUp, kPgDn = Data::PartPageDown;
  const struct {
    bool horizontal, enabled, nt6;
    int current;
    bool pressed;
    int up, down, pageUp, pageDown, thumb;  // states; thumb 0: not drawn
  } cases[] = {
      // horizontal: line-up pressed 11, hot 10, bar hovered 19, normal 9, disabled 12;
      // line-down 15, 14, 20, 13, 16; tracks and thumb pressed 3, hot 2, normal 1, disabled 4
      {true, true, true, kNone, false, 9, 13, 1, 1, 1},
      {true, true, true, kUp, false, 10, 20, 1, 1, 1},
      {true, true, true, kUp, true, 11, 20, 1, 1, 1},
      {true, true, true, kDown, false, 19, 14, 1, 1, 1},
      {true, true, true, kDown, true, 19, 15, 1, 1, 1},
      {true, true, false, kDown, true, 9, 15, 1, 1, 1},
      {true, true, true, kPgUp, true, 19, 20, 3, 1, 1},
      {true, true, true, kPgDn, false, 19, 20, 1, 2, 1},
      {true, true, true, kThumb, true, 19, 20, 1, 1, 3},
      {true, true, false, kThumb, false, 9, 13, 1, 1, 2},
      {true, false, true, kUp, true, 12, 16, 4, 4, 0},
      // vertical: line-up 3, 2, 17, 1, 4; line-down 7, 6, 18, 5, 8
      {false, true, true, kNone, false, 1, 5, 1, 1, 1},
      {false, true, true, kUp, false, 2, 18, 1, 1, 1},
      {false, true, true, kUp, true, 3, 18, 1, 1, 1},
      {false, true, false, kUp, true, 3, 5, 1, 1, 1},
      {false, true, true, kDown, false, 17, 6, 1, 1, 1},
      {false, true, true, kDown, true, 17, 7, 1, 1, 1},
      {false, true, true, kPgDn, true, 17, 18, 1, 3, 1},
      {false, false, false, kNone, false, 4, 8, 4, 4, 0},
  };
  for (const auto& c : cases) {
    facts.osFlags = c.nt6 ? extpaint::OsNT6OrLater | extpaint::OsNT5OrLater : extpaint::OsNT5OrLater;
    const RECT bar = c.horizontal ? RECT{0, 0, 160, 17} : RECT{0, 0, 17, 160};
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 40, 40};
    Data data;
    extpaint::LayoutScrollBarRecord(data, c.horizontal, c.enabled, bar, si, 17, 8);
    data.m_nCurrentPart = c.current;
    data.m_bPressed = c.pressed;
    ctltest::Canvas drawn(bar.right, bar.bottom, RGB(255, 0, 255));
    data.PaintClassic(*drawn.dc(), pm);
    const struct {
      const char* name;
      RECT rc;
      int part, state;
    } parts[] = {
        {"line-up", data.m_rcButtonUp, SBP_ARROWBTN, c.up},
        {"line-down", data.m_rcButtonDown, SBP_ARROWBTN, c.down},
        {"page-up", data.m_rcPageUp, c.horizontal ? SBP_UPPERTRACKHORZ : SBP_UPPERTRACKVERT, c.pageUp},
        {"page-down", data.m_rcPageDown, c.horizontal ? SBP_LOWERTRACKHORZ : SBP_LOWERTRACKVERT, c.pageDown},
        {"thumb", data.m_rcThumb, c.horizontal ? SBP_THUMBBTNHORZ : SBP_THUMBBTNVERT, c.thumb},
    };
    for (const auto& part : parts) {
      if (part.state == 0 || ::IsRectEmpty(&part.rc)) continue;
      ctltest::Canvas want(bar.right, bar.bottom, RGB(255, 0, 255));
      style.Draw(want, part.part, part.state, part.rc);
      if (part.part == SBP_THUMBBTNHORZ || part.part == SBP_THUMBBTNVERT)
        style.Draw(want, c.horizontal ? SBP_GRIPPERHORZ : SBP_GRIPPERVERT, 0, part.rc);
      EXPECT_EQ(gui::CountDifferentPixels(drawn.ToImage(), want.ToImage(), part.rc), 0)
          << part.name << " of case " << (&c - cases) << ", want state " << part.state;
    }
  }
  // The states the table tells apart look different in this style, so a wrong state shows.
  for (const auto& [a, b] : {std::pair{11, 10}, {10, 19}, {19, 9}, {3, 2}, {2, 17}, {7, 6}}) {
    ctltest::Canvas first(17, 17, 0), second(17, 17, 0);
    const RECT rc{0, 0, 17, 17};
    style.Draw(first, SBP_ARROWBTN, a, rc);
    style.Draw(second, SBP_ARROWBTN, b, rc);
    EXPECT_GT(gui::CountDifferentPixels(first.ToImage(), second.ToImage(), rc), 0) << a << " and " << b;
  }
  facts.Clear();
}

}  // namespace
