// Popup-menu frames, backgrounds, strips, buttons and metrics with the probe manager.
#include <memory>

#include "menu_test_sources.h"
#include "menu_test_util.h"

namespace {

using namespace pmtest;

// An object of no class the drawing knows.
struct PlainObject : CObject {};
using menutest::BoxOf;
using menutest::IsEmptyBox;

// Clears the screen-depth override when the scope ends, so a test that leaves early cannot pass
// its depth on to later tests through the global holder. It covers bitsPerPixel alone; a test that
// overrides sysColors has to restore those itself.
struct FactsReset {
  ~FactsReset() {
    g_PaintManagerHolder.m_facts.bitsPerPixel.reset();
  }
};

TEST(PopupMenuMetrics, BordersStripsShadowsAndCheckMetric) {
  // The three menus separate the two conditions for the taller bottom border: fileMenu has both
  // the ribbon state and the 0x200000 flag, ribbonOnly has the state without the flag, plain has
  // neither. With both set the bottom grows by 28, from 2 to 30 in the base and from 1 to 29 in XP
  // and Office 2003.
  CExtPopupMenuWnd plain, fileMenu, ribbonOnly;
  fileMenu.ribbon = ribbonOnly.ribbon = true;
  fileMenu.trackFlags = 0x200000;
  PlainObject notAMenu;
  CExtPaintManager base;
  CExtPaintManagerXP xp;
  CExtPaintManagerOffice2003 office;
  CExtPaintManagerStudio2008 studio2008;
  struct Case {
    CExtPaintManager* pm;
    CObject* menu;
    // Holds four border widths in the order left, top, right, bottom, not a rectangle on the
    // screen. A null menu or an object of another class expects the same widths as a plain menu.
    RECT expected;
  } cases[] = {
      {&base, &plain, {2, 2, 2, 2}},    {&base, &fileMenu, {2, 2, 2, 30}}, {&base, &ribbonOnly, {2, 2, 2, 2}},
      {&base, nullptr, {2, 2, 2, 2}},   {&xp, &plain, {1, 1, 1, 1}},       {&xp, &fileMenu, {1, 1, 1, 29}},
      {&office, &fileMenu, {1, 1, 1, 29}}, {&office, &notAMenu, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // Starts every side at a value no case expects, so a side that the call leaves unwritten shows
    // up as a failure.
    RECT borders{-9, -9, -9, -9};
    c.pm->MeasurePopupMenuBorders(&borders, c.menu, 0);
    EXPECT_TRUE(::EqualRect(&borders, &c.expected))
        << borders.left << "," << borders.top << "," << borders.right << "," << borders.bottom;
  }
  // The casts give the braced list one element type; with three different pointer types the loop
  // would not compile.
  for (CExtPaintManager* pm : {&base, static_cast<CExtPaintManager*>(&xp), static_cast<CExtPaintManager*>(&office)}) {
    EXPECT_EQ(pm->GetTipShadowDepth(), 3);
    EXPECT_EQ(pm->GetPopupShadowDepth(), 4);
    EXPECT_EQ(pm->GetMenuItemMinHeight(), -1);
    EXPECT_EQ(pm->GetMenuTipFont(nullptr, 0), nullptr);
    EXPECT_EQ(pm->LookupMenuTipTextColor(nullptr, 0), kColorNone);
    EXPECT_EQ(pm->GetMenuCaptionFont(nullptr, 0), &pm->m_FontNormal);
  }
  EXPECT_EQ(studio2008.GetMenuItemMinHeight(), 28);
  // Read at run time because the value depends on the machine's settings. Office 2003 raises it to
  // at least 18: a system value of 15 gives 18, a value of 20 stays 20.
  const int system = ::GetSystemMetrics(SM_CYMENUCHECK);
  EXPECT_EQ(base.GetMenuCheckMetric(), system);
  EXPECT_EQ(xp.GetMenuCheckMetric(), system);
  EXPECT_EQ(office.GetMenuCheckMetric(), std::max(system, 18));
  // A black button face makes Office 2003 drop its minimum of 18 and return the system value as it
  // is. Where the system value is already 18 or more, this check and the one before it expect the
  // same number.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  EXPECT_EQ(office.GetMenuCheckMetric(), system);
  // The colour table is global, so the black face has to go before other code reads it.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE].reset();

  // 0x4000000 alone decides whether there is a strip 10 pixels high. 0x8000000 added to it keeps
  // the height but takes the grip away, and on its own it gives no strip at all.
  struct Strip {
    DWORD flags;
    int height, grip;
  } strips[] = {{0, 0, 0}, {0x4000000, 10, 10}, {0x4000000 | 0x8000000, 10, 0}, {0x8000000, 0, 0}};
  for (const Strip& s : strips) {
    CExtPopupMenuWnd menu;
    menu.trackFlags = s.flags;
    // Zero is a valid answer here, so the start value is -1 to tell a written zero from an output
    // that was not touched.
    int height = -1, grip = -1;
    office.MeasureMenuResizeStrip(&height, &grip, &menu, 0);
    EXPECT_EQ(height, s.height) << s.flags;
    EXPECT_EQ(grip, s.grip) << s.flags;
  }
}

TEST(PopupMenuMetrics, FontHeightsAreTextMetricsPlusTwo) {
  CExtPaintManager pm;
  // Rebuild first, then measure: the lambda and MenuFontHeights have to look at the same font
  // handles.
  pm.RebuildFontsAndSysColors();
  HDC screen = ::GetDC(nullptr);
  // Measures a font independently of the manager. The previous font is selected back before
  // returning, so the manager's font is not still selected when the screen DC is released.
  auto height = [&](HFONT font) {
    HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(screen, &tm);
    ::SelectObject(screen, old);
    return tm.tmHeight + 2;
  };
  const int normal = height(pm.m_FontNormal), bold = height(pm.m_FontBold);
  ::ReleaseDC(nullptr, screen);
  // The argument changes only the first of the two heights, to bold when true; the second is the
  // normal font's in both calls. A tmHeight of 16, for example, counts as 18.
  EXPECT_EQ(pm.MenuFontHeights(true), std::make_pair(bold, normal));
  EXPECT_EQ(pm.MenuFontHeights(false), std::make_pair(normal, normal));
}

TEST(PopupMenuResizeStrip, GripAtTheRightOrADetachStripForVerticalOnly) {
  // Replaces the grip drawing with a list of the rectangles asked for. Since the override paints
  // nothing, the pixel checks below see only what the strip itself draws.
  struct Recorder : menutest::Probe<CExtPaintManager> {
    void DrawResizeGrip(CDC&, const RECT& rc, CObject*, LPARAM) override { grips.push_back(rc); }
    std::vector<RECT> grips;
  };
  CExtPopupMenuWnd menu;
  const RECT strip{0, 30, 100, 40};
  for (DWORD flags : {0x0ul, 0x4000000ul, 0xC000000ul}) {
    SCOPED_TRACE(flags);
    menu.trackFlags = flags;
    Recorder pm;
    ctltest::Canvas canvas(100, 50, kProbeBackground);
    pm.DrawMenuResizeStrip(*canvas.dc(), strip, &menu, 0);
    // The grip is a square as wide as the strip is high, set against the right end: the height is
    // 40 - 30 = 10, so it starts at 100 - 10 = 90.
    const RECT grip{90, 30, 100, 40};
    EXPECT_EQ(pm.grips.size(), flags == 0x4000000 ? 1u : 0u);
    // A failed size check does not end the test, so the element is read only if there is one.
    if (!pm.grips.empty()) { EXPECT_TRUE(::EqualRect(&pm.grips[0], &grip)); }
    // Vertical-only: the whole strip drawn as the base detach strip (COLOR_HIGHLIGHT, left + 1).
    EXPECT_EQ(ProbeIdAt(canvas, 1, 35), flags == 0xC000000 ? COLOR_HIGHLIGHT : kNotProbe);
    EXPECT_EQ(canvas.At(0, 35), kProbeBackground);
  }
}

TEST(PopupMenuCaption, MeasuredAndDrawn) {
  menutest::Probe<CExtPaintManager> pm;
  ctltest::Canvas canvas(120, 30, kProbeBackground);
  SIZE size{-1, -1};
  // Empty and null text must measure as zero, without the padding that real text gets; the -1
  // start values prove that the size was written.
  pm.MeasureMenuCaptionText(&size, *canvas.dc(), L"", nullptr, 0);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
  pm.MeasureMenuCaptionText(&size, *canvas.dc(), nullptr, nullptr, 0);
  EXPECT_EQ(size.cx, 0);
  // Measured with the manager's own font on the same DC, so the expected size follows whatever
  // font the machine provides.
  const RECT text = CExtPaintManager::MeasureTextRect(*canvas.dc(), pm.m_FontNormal, L"W", DT_SINGLELINE, 0);
  pm.MeasureMenuCaptionText(&size, *canvas.dc(), L"W", nullptr, 0);
  // 20 is twice the 10 pixels kept free at the left when drawing: 2 up to the band and 8 more
  // inside it.
  EXPECT_EQ(size.cx, text.right + 20);
  EXPECT_EQ(size.cy, text.bottom + 8);

  pm.DrawMenuCaptionText(*canvas.dc(), RECT{0, 0, 120, 30}, L"Caption", nullptr, 0);
  EXPECT_EQ(canvas.At(1, 10), kProbeBackground);  // inset by 2 at left, top and right
  EXPECT_EQ(canvas.At(10, 1), kProbeBackground);
  EXPECT_EQ(ProbeIdAt(canvas, 2, 2), COLOR_BTNSHADOW);
  // Row 29 is the last of the canvas and still belongs to the band, so the bottom is not inset.
  // Column 117 is the last one, because the right edge is 120 - 2 = 118 and exclusive.
  EXPECT_EQ(ProbeIdAt(canvas, 117, 29), COLOR_BTNSHADOW);
  EXPECT_EQ(canvas.At(118, 10), kProbeBackground);
  const RECT ink = BoxOf(canvas, COLOR_BTNHIGHLIGHT);
  // Stops the test here, since the left edge of an empty box would say nothing about where the
  // text begins.
  ASSERT_FALSE(IsEmptyBox(ink));
  EXPECT_GE(ink.left, 10);  // 8 more inside the band
}

TEST(PopupBackground, BaseRingsAndXpLine) {
  {
    menutest::Probe<CExtPaintManager> pm;
    ctltest::Canvas canvas(50, 40, kProbeBackground);
    // Paints rings four pixels deep and leaves the inside alone. Along row 10 the left side reads
    // 1000, 1006, 1000, 1000 from the outside in, and column 4 still has the canvas colour.
    pm.DrawPopupBackground(*canvas.dc(), RECT{0, 0, 50, 40}, nullptr, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 10), 1000);
    EXPECT_EQ(ProbeIdAt(canvas, 49, 10), 1012);
    EXPECT_EQ(ProbeIdAt(canvas, 1, 10), 1006);
    EXPECT_EQ(ProbeIdAt(canvas, 48, 10), 1009);
    EXPECT_EQ(ProbeIdAt(canvas, 2, 10), 1000);
    EXPECT_EQ(ProbeIdAt(canvas, 3, 10), 1000);
    EXPECT_EQ(canvas.At(4, 10), kProbeBackground);
  }
  // XP and Office 2003 share one set of expectations here: a single line of 2008 around the edge
  // and no fill. The pointer to the base class lets one loop body drive both.
  for (bool office : {false, true}) {
    std::unique_ptr<CExtPaintManager> pm;
    if (office) pm = std::make_unique<menutest::Probe<CExtPaintManagerOffice2003>>();
    else pm = std::make_unique<menutest::Probe<CExtPaintManagerXP>>();
    ctltest::Canvas canvas(50, 40, kProbeBackground);
    pm->DrawPopupBackground(*canvas.dc(), RECT{0, 0, 50, 40}, nullptr, 0);
    pm->DrawPopupBackground(*canvas.dc(), RECT{10, 10, 10, 30}, nullptr, 0);  // empty: nothing
    EXPECT_EQ(ProbeIdAt(canvas, 0, 10), 2008);
    EXPECT_EQ(ProbeIdAt(canvas, 49, 39), 2008);
    EXPECT_EQ(canvas.At(1, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(10, 20), kProbeBackground);
  }
}

// A menu at (10, 20)-(110, 100) whose opening button sits on one of its edges, overlapping the
// menu by one pixel.
const RECT kWindow{10, 20, 110, 100};
// Side 1 is below the menu, 2 above, 3 left, 4 right; any other value gives an empty rectangle,
// meaning no button. The button covers x 10..59 on sides 1 and 2, and y 20..59 on sides 3 and 4.
// The frame tests therefore use coordinate 30 or 40 for a point over the button and 80 for one
// beside it.
RECT OpenerOn(int side) {
  switch (side) {
    case 1: return RECT{10, 99, 60, 120};
    case 2: return RECT{10, 0, 60, 21};
    case 3: return RECT{0, 20, 11, 60};
    case 4: return RECT{109, 20, 120, 60};
    default: return RECT{};
  }
}

TEST(PopupFrame, XpBorderStaysOpenOverTheButton) {
  for (int side = 0; side <= 4; ++side) {
    SCOPED_TRACE(side);
    menutest::Probe<CExtPaintManagerXP> pm;
    ctltest::Canvas canvas(120, 120, kProbeBackground);
    pm.DrawPopupFrame(*canvas.dc(), kWindow, OpenerOn(side), side, nullptr, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 60, 60), 2000);
    // The border moves one pixel out on the button's side and leaves a gap over the button.
    const int top = side == 2 ? 19 : 20, bottom = side == 1 ? 100 : 99;
    // Right and bottom are exclusive in a RECT, so an unmoved right border lies in column 109, not
    // 110. For side 4 it moves out to column 110, for side 3 the left border moves from 10 to 9.
    const int left = side == 3 ? 9 : 10, right = side == 4 ? 110 : 109;
    EXPECT_EQ(ProbeIdAt(canvas, 80, top), 2008);
    EXPECT_EQ(ProbeIdAt(canvas, 80, bottom), 2008);
    EXPECT_EQ(ProbeIdAt(canvas, left, 80), 2008);
    EXPECT_EQ(ProbeIdAt(canvas, right, 80), 2008);
    switch (side) {
      case 1: EXPECT_EQ(canvas.At(30, bottom), kProbeBackground); break;
      case 2: EXPECT_EQ(canvas.At(30, top), kProbeBackground); break;
      case 3: EXPECT_EQ(canvas.At(left, 40), kProbeBackground); break;
      case 4: EXPECT_EQ(canvas.At(right, 40), kProbeBackground); break;
      default: EXPECT_EQ(ProbeIdAt(canvas, 30, top), 2008); break;
    }
  }
  // Clipping is given back: a later fill reaches the button's area.
  menutest::Probe<CExtPaintManagerXP> pm;
  ctltest::Canvas canvas(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*canvas.dc(), kWindow, OpenerOn(2), 2, nullptr, 0);
  // The pixel lies in the gap over the button. A clip region still set on the DC would swallow
  // this fill and leave the background colour there.
  canvas.dc()->FillSolidRect(30, 19, 1, 1, RGB(1, 2, 3));
  EXPECT_EQ(canvas.At(30, 19), RGB(1, 2, 3));
}

TEST(PopupFrame, BaseTwoRingsOpenOnTheButtonSide) {
  menutest::Probe<CExtPaintManager> pm;
  ctltest::Canvas canvas(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*canvas.dc(), kWindow, OpenerOn(2), 2, nullptr, 0);
  // Borders 2: filled 2 pixels above the window, the side lines reaching 4 above it, no top
  // lines on the button's side.
  EXPECT_EQ(ProbeIdAt(canvas, 10, 17), 1000);
  // Row 17 is above the fill, which starts at 20 - 2 = 18, so what shows at x 10 and 11 can only
  // be the two side lines.
  EXPECT_EQ(ProbeIdAt(canvas, 11, 17), 1006);
  EXPECT_EQ(canvas.At(30, 16), kProbeBackground);
  EXPECT_EQ(canvas.At(30, 17), kProbeBackground);
  EXPECT_EQ(ProbeIdAt(canvas, 30, 18), 1000);
  EXPECT_EQ(ProbeIdAt(canvas, 30, 21), 1000);
  EXPECT_EQ(ProbeIdAt(canvas, 80, 18), 1000);  // no top line: the fill, extended once by the border
  EXPECT_EQ(canvas.At(80, 17), kProbeBackground);
  // Here 1009 is the outer line and 1012 the inner one. DrawPopupBackground has them the other way
  // round on its right side, so the expected values of the two tests cannot be swapped.
  EXPECT_EQ(ProbeIdAt(canvas, 109, 50), 1009);
  EXPECT_EQ(ProbeIdAt(canvas, 108, 50), 1012);
  EXPECT_EQ(ProbeIdAt(canvas, 50, 99), 1009);
  EXPECT_EQ(ProbeIdAt(canvas, 50, 98), 1012);
  // No button: closed on all four sides.
  ctltest::Canvas closed(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*closed.dc(), kWindow, RECT{}, 0, nullptr, 0);
  EXPECT_EQ(ProbeIdAt(closed, 50, 20), 1000);
  EXPECT_EQ(ProbeIdAt(closed, 50, 21), 1006);
  EXPECT_EQ(closed.At(50, 19), kProbeBackground);
  // An empty window rectangle: nothing.
  ctltest::Canvas none(120, 120, kProbeBackground);
  // The button rectangle is a valid one, which shows that the empty window alone is enough to
  // suppress the drawing.
  pm.DrawPopupFrame(*none.dc(), RECT{10, 10, 10, 50}, OpenerOn(2), 2, nullptr, 0);
  EXPECT_TRUE(IsEmptyBox(BoxOf(none, 1000)));
}

TEST(PopupFrame, Office2003JoinsTheButtonOrClosesForSubmenus) {
  FactsReset reset;
  CExtMenuControlBar menuBar;
  CExtToolControlBar toolBar;
  CExtBarContentExpandButton chevron;
  CExtBarButton iconButton;
  iconButton.showsIcon = true;
  toolBar.words[1] = 4;
  // A fill of 2001 is the look joined to the button and 2000 is XP's. The tool bar case also has
  // fromParentItem set and still joins, so that flag closes the frame only when there is no
  // cookie. At 8 bits the fill falls back to 2000 but the gap over the button stays.
  struct Case {
    const char* name;
    CObject* cookie;
    CObject* openButton;
    bool fromParentItem;
    int bits;
    int fill, topGap;  // fill colour inside; the pixel over the button in the top border
  } cases[] = {
      {"menu bar", &menuBar, &iconButton, false, 32, 2001, kNotProbe},
      {"tool bar icon button", &toolBar, &iconButton, true, 32, 2001, kNotProbe},
      {"no cookie", nullptr, nullptr, false, 32, 2001, kNotProbe},
      {"sub-menu", nullptr, nullptr, true, 32, 2000, 2008},
      {"palette screen", &menuBar, &iconButton, false, 8, 2000, kNotProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    menuBar.openButton = toolBar.openButton = c.openButton;
    menuBar.words[1] = 4;
    CExtPopupMenuWnd menu;
    menu.cookie = c.cookie;
    menu.fromParentItem = c.fromParentItem;
    // The depth is set before the manager is built, so its construction and its drawing both
    // happen under the case's value.
    g_PaintManagerHolder.m_facts.bitsPerPixel = c.bits;
    menutest::Probe<CExtPaintManagerOffice2003> pm;
    ctltest::Canvas canvas(120, 120, kProbeBackground);
    pm.DrawPopupFrame(*canvas.dc(), kWindow, OpenerOn(2), 2, &menu, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 60, 60), c.fill);
    EXPECT_EQ(ProbeIdAt(canvas, 80, 19), 2008);
    // kNotProbe in the table stands for an open gap. The exact canvas colour is compared, because
    // kNotProbe as a decoded id would also accept some other stray colour.
    if (c.topGap == kNotProbe) EXPECT_EQ(canvas.At(30, 19), kProbeBackground);
    else EXPECT_EQ(ProbeIdAt(canvas, 30, 19), c.topGap);
  }
  // Ends the override here instead of at the end of the test, so the checks that follow run
  // without the last case's 8 bits.
  g_PaintManagerHolder.m_facts.bitsPerPixel.reset();

  // A sub-menu opened to the left: both right edges move in by 2, the frame drawn closed.
  CExtPopupMenuWnd submenu;
  submenu.fromParentItem = true;
  menutest::Probe<CExtPaintManagerOffice2003> pm;
  ctltest::Canvas canvas(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*canvas.dc(), kWindow, OpenerOn(4), 4, &submenu, 0);
  // XP's border for side 4 is in column 110, and 2 less gives 108. Row 40 is over the button and
  // row 80 beside it; 2008 in both means that there is no gap.
  EXPECT_EQ(ProbeIdAt(canvas, 108, 40), 2008);
  EXPECT_EQ(ProbeIdAt(canvas, 108, 80), 2008);

  // Tool-bar state words that send the frame back to XP's, and the chevron's patch.
  CExtToolControlBar docked;
  docked.hasDockSite = true;
  // The value sits in words[0], while the bars that join above carry it in words[1]. Together with
  // the dock site it gives XP's fill of 2000 instead of 2001.
  docked.words[0] = 4;
  CExtPopupMenuWnd fromDocked;
  fromDocked.cookie = &docked;
  ctltest::Canvas xpLook(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*xpLook.dc(), kWindow, OpenerOn(2), 2, &fromDocked, 0);
  EXPECT_EQ(ProbeIdAt(xpLook, 60, 60), 2000);

  // Fixes the corner size so that the patch positions can be written down as numbers. Width and
  // height differ, so exchanging them would move the patches and fail.
  struct Corner : menutest::Probe<CExtPaintManagerOffice2003NoThemes> {
    SIZE MeasureToolbarRoundCorner() override { return SIZE{3, 4}; }
  } plain;
  CExtToolControlBar chevronBar;
  chevronBar.words[1] = 4;
  chevronBar.openButton = &chevron;
  CExtPopupMenuWnd fromChevron;
  fromChevron.cookie = &chevronBar;
  // R = 3, H = 4 on the window (10, 20, 110, 100): the patches of each side and nothing else.
  const struct {
    int side;
    // The second rectangle is empty for every side but 2. PtInRect finds no point in an empty
    // rectangle, so the loop needs no special case for it.
    RECT first, second;
  } patches[] = {
      {1, {105, 95, 110, 99}, {}},                  // R + 2 x H at (right - R - 2, bottom - H - 1)
      {2, {105, 21, 110, 25}, {107, 95, 110, 99}},  // R + 2 x H at (right - R - 2, top + 1), R x H low
      {3, {107, 95, 110, 99}, {}},                  // R x H at (right - R, bottom - H - 1)
      {4, {105, 96, 109, 100}, {}},                 // R + 1 x H at (right - R - 2, bottom - H)
  };
  for (const auto& p : patches) {
    ctltest::Canvas patch(120, 120, kProbeBackground);
    plain.DrawPopupFrame(*patch.dc(), kWindow, OpenerOn(p.side), p.side, &fromChevron, 0);
    // Mismatches are counted and checked once per side; an expectation for each of the 120 x 120
    // pixels could print 14400 failures.
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 120; ++x) {
        const POINT pt{x, y};
        const bool inPatch = ::PtInRect(&p.first, pt) || ::PtInRect(&p.second, pt);
        // Inside a patch the id must be 3008. Outside, the full colour is compared with the
        // canvas, so a stray pixel counts even if it is no probe colour.
        if (inPatch ? ProbeIdAt(patch, x, y) != 3008 : patch.At(x, y) != kProbeBackground) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << "side " << p.side;
  }
}

TEST(PopupMenuOffice2003, MonochromeFaceFallsBackToXp) {
  menutest::Probe<CExtPaintManagerOffice2003> pm;
  // White, like black in the metrics test, makes Office 2003 fall back. The override has to cover
  // all three drawings below; the canvases are examined only afterwards.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  ctltest::Canvas strip(73, 8, kProbeBackground);
  pm.DrawMenuDetachStrip(*strip.dc(), RECT{0, 0, 73, 8}, false, false, nullptr, 0);
  CExtPopupMenuWnd menu;
  ctltest::Canvas frame(120, 120, kProbeBackground);
  pm.DrawPopupFrame(*frame.dc(), kWindow, OpenerOn(2), 2, &menu, 0);
  ctltest::Canvas showAll(41, 24, kProbeBackground);
  pm.DrawMenuShowAllButton(*showAll.dc(), RECT{0, 0, 41, 24}, false, false, nullptr, 0);
  // Puts back the probe colour that the manager works with, not the system's. The canvases are
  // already painted, so the checks are not affected.
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = ProbeColor(COLOR_BTNFACE);
  EXPECT_TRUE(IsEmptyBox(BoxOf(strip, 3003)));
  EXPECT_EQ(ProbeIdAt(strip, 20, 1), COLOR_BTNSHADOW);
  EXPECT_EQ(ProbeIdAt(frame, 60, 60), 2000);  // XP's fill, not the joined 2001
  EXPECT_TRUE(IsEmptyBox(BoxOf(showAll, 3037)));
  // This is row 1, column 8 of the orb's square, where an orb would have painted a blend. The
  // chevrons start at y 8, so they cannot hide the point either.
  EXPECT_EQ(ProbeIdAt(showAll, 12 + 8, 4 + 1), 2001);  // no orb
}

TEST(MenuShowAllButton, Office2003OrbPixelByPixel) {
  // Entry [y][x] is the weight for canvas pixel (12 + x, 4 + y): 0 gives pure 3038 and larger
  // values move towards 3037. At 255 the orb leaves the pixel alone.
  static const unsigned char kMask[16][16] = {
      {255, 255, 255, 255, 255, 234, 234, 198, 198, 198, 198, 255, 255, 255, 255, 255},
      {255, 255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 144, 198, 255, 255, 255},
      {255, 255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 180, 255, 255},
      {255, 234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 108, 198, 255},
      {255, 234, 252, 252, 252, 252, 234, 198, 198, 180, 144, 126, 108, 90, 90, 255},
      {234, 234, 234, 234, 234, 234, 234, 198, 180, 180, 144, 126, 108, 90, 72, 180},
      {198, 234, 234, 234, 234, 234, 198, 198, 180, 144, 126, 108, 90, 90, 72, 108},
      {180, 198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 90, 72, 72, 72},
      {180, 180, 180, 180, 180, 180, 144, 144, 126, 126, 108, 90, 90, 72, 54, 54},
      {180, 144, 144, 144, 144, 144, 144, 126, 126, 108, 108, 90, 72, 54, 36, 90},
      {198, 126, 126, 126, 126, 126, 126, 126, 108, 90, 72, 54, 54, 36, 36, 126},
      {255, 126, 108, 108, 108, 108, 108, 72, 72, 54, 54, 36, 36, 18, 18, 255},
      {255, 198, 90, 90, 90, 72, 72, 54, 54, 36, 36, 18, 18, 0, 108, 255},
      {255, 255, 144, 54, 54, 54, 36, 36, 18, 18, 18, 0, 0, 54, 255, 255},
      {255, 255, 255, 126, 36, 36, 18, 18, 18, 0, 0, 0, 72, 255, 255, 255},
      {255, 255, 255, 255, 255, 90, 36, 18, 0, 0, 54, 255, 255, 255, 255, 255},
  };
  FactsReset reset;
  const COLORREF c37 = ProbeColor(3037), c38 = ProbeColor(3038);
  // The division comes last and truncates towards zero, so another order of operations could
  // differ by one and break the exact comparison. For a = 200, b = 100, v = 126: 12600 / 255 = 49,
  // giving 151; with a and b exchanged it gives 100 + 49 = 149.
  auto shade = [](int a, int b, int v) { return a - v * (a - b) / 255; };
  for (int bits : {32, 8}) {
    SCOPED_TRACE(bits);
    g_PaintManagerHolder.m_facts.bitsPerPixel = bits;
    menutest::Probe<CExtPaintManagerOffice2003> pm;
    ctltest::Canvas canvas(41, 24, kProbeBackground);
    // Odd width: the right edge moves in by one, so the orb's 16 pixels centre in 40: x 12..27.
    pm.DrawMenuShowAllButton(*canvas.dc(), RECT{0, 0, 41, 24}, false, false, nullptr, 0);
    int orb = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const COLORREF got = canvas.At(12 + x, 4 + y);
        if (ProbeId(got) == 1018) continue;  // the chevrons over it
        const int v = kMask[y][x];
        const COLORREF expected = RGB(shade(GetRValue(c38), GetRValue(c37), v), shade(GetGValue(c38), GetGValue(c37), v),
                                      shade(GetBValue(c38), GetBValue(c37), v));
        // A weight of 255 would compute to pure 3037, which must not appear, so those pixels take
        // the other branch. At 8 bits no orb is drawn, and none of the pixels may match its blend.
        if (bits == 32 && v != 255) {
          EXPECT_EQ(got, expected) << x << "," << y;
          ++orb;
        } else {
          EXPECT_NE(got, expected) << x << "," << y;
        }
      }
    // The mask has 208 entries below 255. More than 180 compared pixels means that the chevrons
    // hid fewer than 28, so the skip above cannot quietly empty the test.
    if (bits == 32) { EXPECT_GT(orb, 180); }
    // The double chevron pointing down, centred in the button inset by one (XP's keeps the odd
    // width): x 17..21 or 18..22, y 8..15.
    const RECT chevrons = BoxOf(canvas, 1018);
    // The chevrons are 5 wide. Office 2003 has 40 - 2 = 38 pixels for them, (38 - 5) / 2 = 16
    // after the inset of 1, so x 17. XP keeps 41 - 2 = 39, (39 - 5) / 2 = 17, so x 18.
    const RECT expected = bits == 32 ? RECT{17, 8, 22, 16} : RECT{18, 8, 23, 16};
    EXPECT_TRUE(::EqualRect(&chevrons, &expected)) << chevrons.left << "," << chevrons.top;
  }
}

TEST(MenuShowAllButton, BaseHotFaceAndXpItemBackground) {
  menutest::Probe<CExtPaintManager> base;
  ctltest::Canvas hot(40, 24, kProbeBackground);
  base.DrawMenuShowAllButton(*hot.dc(), RECT{0, 0, 40, 24}, true, false, nullptr, 0);
  EXPECT_EQ(hot.At(0, 10), kProbeBackground);  // inset by one horizontally
  EXPECT_EQ(ProbeIdAt(hot, 1, 10), 1006);
  EXPECT_EQ(ProbeIdAt(hot, 38, 10), 1009);
  EXPECT_EQ(ProbeIdAt(hot, 5, 10), COLOR_HIGHLIGHT);
  EXPECT_FALSE(IsEmptyBox(BoxOf(hot, 1018)));

  CExtPopupMenuWnd menu;
  // With the button inset by one, a gutter of 10 covers x 1..10, which makes x 11 the first pixel
  // of the 2001 part.
  menu.lastIconAreaWidth = 10;
  menutest::Probe<CExtPaintManagerXP> xp;
  ctltest::Canvas idle(40, 24, kProbeBackground);
  xp.DrawMenuShowAllButton(*idle.dc(), RECT{0, 0, 40, 24}, false, false, &menu, 0);
  EXPECT_EQ(ProbeIdAt(idle, 1, 10), 1000);  // the last item's gutter width
  EXPECT_EQ(ProbeIdAt(idle, 11, 10), 2001);
  EXPECT_EQ(idle.At(39, 10), kProbeBackground);
}

TEST(MenuDetachStrip, Office2003DotsXpLinesBaseFill) {
  // Dots repeat every 4 pixels: width 40 has five, at 10, 14, 18, 22 and 26, and width 200 has 32,
  // from 36 to 160. The hot case shows that highlighting does not move them.
  struct Case {
    int width;
    bool hot;
    int firstDot, lastDot;
  } cases[] = {{40, false, 10, 26}, {40, true, 10, 26}, {200, false, 36, 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    menutest::Probe<CExtPaintManagerOffice2003> pm;
    ctltest::Canvas canvas(c.width, 8, kProbeBackground);
    pm.DrawMenuDetachStrip(*canvas.dc(), RECT{0, 0, c.width, 8}, c.hot, false, nullptr, 0);
    // The strip loses its bottom row; dots centred for 2 + 1 pixels: rows 2..3, shadows 3..4.
    EXPECT_EQ(canvas.At(5, 7), kProbeBackground);
    // A hot strip has an edge of 2004 around an inside of 1001, while an idle one shows 2000 at
    // both points.
    EXPECT_EQ(ProbeIdAt(canvas, 0, 0), c.hot ? 2004 : 2000);
    EXPECT_EQ(ProbeIdAt(canvas, 5, 3), c.hot ? 1001 : 2000);
    const RECT dots = BoxOf(canvas, 3003), shadows = BoxOf(canvas, 3002);
    // Each dot is 2 x 2 and its shadow is the same square moved by one pixel right and down. For
    // width 40 the boxes are {10, 2, 28, 4} and {11, 3, 29, 5}. They share pixels such as (11, 3),
    // and the boxes do not tell which colour wins there.
    const RECT expectedDots{c.firstDot, 2, c.lastDot + 2, 4}, expectedShadows{c.firstDot + 1, 3, c.lastDot + 3, 5};
    EXPECT_TRUE(::EqualRect(&dots, &expectedDots)) << dots.left << "," << dots.right;
    EXPECT_TRUE(::EqualRect(&shadows, &expectedShadows)) << shadows.left << "," << shadows.right;
    EXPECT_EQ(ProbeIdAt(canvas, c.firstDot + 4, 2), 3003);
    EXPECT_NE(ProbeIdAt(canvas, c.firstDot + 2, 2), 3003);
  }
  menutest::Probe<CExtPaintManagerXP> xp;
  ctltest::Canvas lines(73, 8, kProbeBackground);
  xp.DrawMenuDetachStrip(*lines.dc(), RECT{0, 0, 73, 8}, false, false, nullptr, 0);
  // A 33-pixel centre part (x 20..52), inset 1, a line every 2 pixels.
  EXPECT_EQ(ProbeIdAt(lines, 20, 1), COLOR_BTNSHADOW);
  // The centre part starts at (73 - 33) / 2 = 20 and ends at 20 + 33 - 1 = 52. Lines fall on rows
  // 1, 3 and 5, so this point is the right end of the last one.
  EXPECT_EQ(ProbeIdAt(lines, 52, 5), COLOR_BTNSHADOW);
  EXPECT_EQ(ProbeIdAt(lines, 20, 2), 2000);
  EXPECT_EQ(ProbeIdAt(lines, 19, 1), 2000);
  EXPECT_EQ(ProbeIdAt(lines, 53, 1), 2000);

  menutest::Probe<CExtPaintManager> base;
  ctltest::Canvas fill(40, 8, kProbeBackground);
  base.DrawMenuDetachStrip(*fill.dc(), RECT{0, 0, 40, 8}, false, false, nullptr, 0);
  EXPECT_EQ(fill.At(0, 3), kProbeBackground);
  EXPECT_EQ(ProbeIdAt(fill, 1, 3), COLOR_HIGHLIGHT);
  // The base strip, like Office 2003's, leaves its bottom row unpainted.
  EXPECT_EQ(fill.At(5, 7), kProbeBackground);
}

}  // namespace
