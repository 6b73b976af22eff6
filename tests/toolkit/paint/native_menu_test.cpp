// The native theme's popup-menu rows with the system facts injected: with visual styles active
// each piece is compared with the same part drawn directly through the visual-styles wrapper;
// without a "MENU" style (no window) the system-colour look, and without visual styles the
// classic one, both read by the probe manager.
#include <gtest/gtest.h>

#include <vssym32.h>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/docking/nc_area_button.h"
#include "toolkit/paint/pm_native.h"

namespace {

// Checks the native theme's drawing pixel by pixel: a test draws a piece into one canvas through
// the paint manager, draws the parts it should consist of into a second canvas through a separate
// wrapper, and expects no difference. Where no style part exists to compare with, a probe manager
// draws instead, and the colour id is read back from single pixels. The fixture supplies the
// window and an open "MENU" wrapper. Tests steer the theme through the facts in this shared
// holder, so the facts must be in place before drawing and cleared afterwards.
auto& holder = g_PaintManagerHolder;
using Request = CExtPaintManager::MenuItemPaintRequest;
using pmtest::kProbeBackground;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;

// Expected rectangles are computed from this item size; the item part, for example, spans x 1 to
// kW - 1 = 119.
constexpr int kW = 120, kH = 24;

// Passes one box for both rectangles, so row and item start out equal. A test that needs a taller
// row, an icon column, a check state or a split arrow sets that field on the result before
// drawing. A null source stands for an item without a window.
Request Item(CObject* source, bool selected, bool enabled, UINT command = 0) {
  const RECT rc{0, 0, kW, kH};
  return Request(source, rc, rc, 0, L"", L"", nullptr, false, selected, false, false, false, enabled, false, false,
                 false, command, nullptr);
}

using pmtest::Differences;

class NativeMenuTest : public ::testing::Test {
 protected:
  // The facts come first because the window and the style are opened under them. A failed
  // assertion here skips the test body, but TearDown still runs and clears the facts.
  void SetUp() override {
    pmtest::UseThemedDesktopFacts();
    ASSERT_TRUE(m_menu.Make(nullptr, RECT{0, 0, kW, kH}));
    ASSERT_NE(m_ux.OpenThemeData(m_menu.GetSafeHwnd(), L"MENU"), nullptr) << "Wine's visual style has no MENU class";
  }
  // Several tests switch styles off or take a style class away without undoing it. The holder
  // outlives the test, so without the clearing those facts would leak into the next one.
  void TearDown() override {
    m_ux.CloseThemeData(false);
    holder.m_facts.Clear();
  }
  // The part drawn directly through a wrapper of our own.
  void Part(ctltest::Canvas& canvas, int part, int state, const RECT& rc) {
    // The rectangle is both the extent and the clip, so an expected part cannot spill outside it.
    // A failed assertion leaves this helper but not the test, which may then report differing
    // pixels as well.
    ASSERT_EQ(m_ux.DrawThemeBackground(nullptr, canvas.dc()->GetSafeHdc(), part, state, &rc, &rc), S_OK)
        << "part " << part << " state " << state;
  }

  // Paint source of most tests; its window handle is what the style classes are opened for.
  bartest::StandIn m_menu;
  // Not handed to the paint manager, so the expected pixels do not depend on the code under test.
  CExtUxTheme m_ux;
};

TEST_F(NativeMenuTest, ItemsDrawTheMenuPartsOfTheirState) {
  CExtPaintManagerNativeXP pm;
  // A disabled item gives up its hot look even while selected: the third row expects MPI_DISABLED,
  // not MPI_DISABLEDHOT.
  const struct {
    const char* name;
    bool selected, enabled;
    int state;
  } rows[] = {{"idle", false, true, MPI_NORMAL}, {"hot", true, true, MPI_HOT}, {"disabled hot", true, false, MPI_DISABLED}};
  for (const auto& row : rows) {
    for (int gutter : {0, 24}) {
      ctltest::Canvas drawn(kW, kH, kProbeBackground), direct(kW, kH, kProbeBackground);
      Request r = Item(&m_menu, row.selected, row.enabled);
      r.m_iconAreaWidth = gutter;
      pm.DrawPopupItem(*drawn.dc(), r);
      // The item part leaves one pixel free at the left and at the right but uses the full height.
      const RECT item{1, 0, kW - 1, kH};
      // The gutter goes first because the item part covers the same pixels and must end up on top.
      // A 24-pixel gutter runs from x 1 to 25 and from y -1 to 25, one pixel past the item at top
      // and bottom, which the canvas cuts off. It takes the same state value as the item.
      if (gutter) Part(direct, MENU_POPUPGUTTER, row.state, RECT{1, -1, 1 + gutter, kH + 1});
      Part(direct, MENU_POPUPITEM, row.state, item);
      EXPECT_EQ(Differences(drawn, direct), 0) << row.name << ", gutter " << gutter;
    }
  }
}

TEST_F(NativeMenuTest, SystemCommandMarksOfTheirOwnAndThePlainMarkOtherwise) {
  CExtPaintManagerNativeXP pm;
  const RECT rc{2, 2, 18, 18};
  const struct {
    UINT command;
    int part;
  } rows[] = {{SC_CLOSE, MENU_SYSTEMCLOSE}, {SC_MINIMIZE, MENU_SYSTEMMINIMIZE}, {SC_MAXIMIZE, MENU_SYSTEMMAXIMIZE},
              {SC_RESTORE, MENU_SYSTEMRESTORE}};
  // Each command is drawn by calling the mark method directly, without an item around it, so the
  // mark is the one thing on the canvas.
  for (const auto& row : rows) {
    for (bool enabled : {true, false}) {
      ctltest::Canvas drawn(20, 20, kProbeBackground), direct(20, 20, kProbeBackground);
      EXPECT_TRUE(pm.DrawMenuSystemCommandMarkVisualStyle(m_menu.GetSafeHwnd(), *drawn.dc(), row.command, rc, false,
                                                          false, enabled, kColorNone));
      // The mark fills the given rectangle exactly, with no inset or centring, in state 1 when
      // enabled and state 2 when disabled.
      Part(direct, row.part, enabled ? 1 : 2, rc);
      EXPECT_EQ(Differences(drawn, direct), 0) << "command " << row.command;
    }
  }
  // A command without a part of its own yields false, which leaves the choice of another mark to
  // the caller.
  ctltest::Canvas canvas(20, 20, kProbeBackground);
  EXPECT_FALSE(pm.DrawMenuSystemCommandMarkVisualStyle(m_menu.GetSafeHwnd(), *canvas.dc(), SC_MOVE, rc, false, false,
                                                       true, kColorNone));
  // The result says whether the command has a styled mark, not whether pixels changed: SC_CLOSE in
  // an empty rectangle still yields true.
  EXPECT_TRUE(pm.DrawMenuSystemCommandMarkVisualStyle(m_menu.GetSafeHwnd(), *canvas.dc(), SC_CLOSE, RECT{}, false,
                                                      false, true, kColorNone));

  // In an item without an icon: the close part in the icon rectangle; SC_MOVE the plain mark
  // (which has no glyph: nothing over the item).
  Request close = Item(&m_menu, false, true, SC_CLOSE);
  close.m_iconAreaWidth = 24;
  ctltest::Canvas item(kW, kH, kProbeBackground), expected(kW, kH, kProbeBackground);
  pm.DrawPopupItem(*item.dc(), close);
  Part(expected, MENU_POPUPGUTTER, MPI_NORMAL, RECT{1, -1, 25, kH + 1});
  Part(expected, MENU_POPUPITEM, MPI_NORMAL, RECT{1, 0, kW - 1, kH});
  // The mark is 16 pixels square and starts at (4, 4): 4 + 16 + 4 = 24 matches both the icon
  // column's width and the item's height. It comes last because gutter and item lie beneath it.
  Part(expected, MENU_SYSTEMCLOSE, 1, RECT{4, 4, 20, 20});
  EXPECT_EQ(Differences(item, expected), 0);
  Request move = Item(&m_menu, false, true, SC_MOVE);
  move.m_iconAreaWidth = 24;
  ctltest::Canvas moved(kW, kH, kProbeBackground), plain(kW, kH, kProbeBackground);
  // The expected canvas holds just gutter and item, so a single pixel of a mark would show up as a
  // difference.
  pm.DrawPopupItem(*moved.dc(), move);
  Part(plain, MENU_POPUPGUTTER, MPI_NORMAL, RECT{1, -1, 25, kH + 1});
  Part(plain, MENU_POPUPITEM, MPI_NORMAL, RECT{1, 0, kW - 1, kH});
  EXPECT_EQ(Differences(moved, plain), 0);
}

TEST_F(NativeMenuTest, SeparatorsWithAndWithoutAGutter) {
  CExtPaintManagerNativeXP pm;
  for (int gutter : {0, 24}) {
    ctltest::Canvas drawn(kW, 9, kProbeBackground), direct(kW, 9, kProbeBackground);
    pm.DrawPopupSeparator(*drawn.dc(), RECT{0, 0, kW, 9}, gutter, false, false, &m_menu, 0);
    if (gutter) {
      // Here the two parts meet instead of overlapping as they do in an item. With a gutter of 24,
      // the gutter part covers x 1 to 26, one pixel wider than in an item, and the item part
      // continues from 26 to 119.
      Part(direct, MENU_POPUPGUTTER, 1, RECT{1, -1, 1 + gutter + 1, 10});
      Part(direct, MENU_POPUPITEM, 1, RECT{1 + gutter + 1, 0, kW - 1, 9});
    } else {
      Part(direct, MENU_POPUPITEM, 1, RECT{1, 0, kW - 1, 9});
    }
    // The line is drawn over the background parts. It starts 4 pixels after the gutter, at x 28
    // for a gutter of 24 and at x 4 without one, and ends at 116 in both cases.
    Part(direct, MENU_POPUPSEPARATOR, 0, RECT{4 + gutter, 1, kW - 4, 8});
    EXPECT_EQ(Differences(drawn, direct), 0) << "gutter " << gutter;
  }
}

TEST_F(NativeMenuTest, WithoutAMenuStyleTheSystemColourLook) {
  // No window: "MENU" cannot be opened, so the system colours draw.
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  ctltest::Canvas canvas(kW, kH + 4, kProbeBackground);
  Request r = Item(nullptr, true, true);
  // The row reaches 4 pixels below the item, y 24 to 28. The check at y 26 can thus tell a
  // highlight of the item from one that covers the whole row.
  r.m_rowRect = RECT{0, 0, kW, kH + 4};
  pm.DrawPopupItem(*canvas.dc(), r);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 12));
  // The highlight loses a pixel at the right, the top and the bottom; the row is not filled.
  EXPECT_EQ(canvas.At(kW - 1, 12), kProbeBackground);
  // Rows 0 and 23 stay bare, so the highlight is confined to y 1 to 22.
  EXPECT_EQ(canvas.At(40, 0), kProbeBackground);
  EXPECT_EQ(canvas.At(40, kH - 1), kProbeBackground);
  EXPECT_EQ(canvas.At(40, kH + 2), kProbeBackground);
  // A separator without a style: a shadow line at the middle, 3 pixels in.
  canvas.Fill(kProbeBackground);
  // In a strip 9 pixels high the middle is 9 / 2 = 4. The line is present at x 3 on that row,
  // while x 2 beside it and row 3 above it stay bare.
  pm.DrawPopupSeparator(*canvas.dc(), RECT{0, 0, kW, 9}, 0, false, false, nullptr, 0);
  EXPECT_EQ(ProbeIdAt(canvas, 3, 4), COLOR_BTNSHADOW) << ProbeName(canvas.At(3, 4));
  EXPECT_EQ(canvas.At(2, 4), kProbeBackground);
  EXPECT_EQ(canvas.At(40, 3), kProbeBackground);
}

// A selected split item whose sub-menu is closed keeps its last 16 pixels out of the highlight,
// whether or not the record asks for the arrow; an open sub-menu takes the whole item again.
TEST_F(NativeMenuTest, SplitItemsLeaveTheArrowPartOutOfTheHighlight) {
  // Two managers, because the styled drawing is compared with real parts while the system-colour
  // drawing is read through probe colours.
  CExtPaintManagerNativeXP themed;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> plain;
  for (bool open : {false, true}) {
    // An open sub-menu lets the highlight run to 120 - 1 = 119; a closed one stops it at 119 - 16
    // = 103.
    const int end = open ? kW - 1 : kW - 1 - 16;
    // Visual styles: the hot item part ends there.
    ctltest::Canvas drawn(kW, kH, kProbeBackground), direct(kW, kH, kProbeBackground);
    Request r = Item(&m_menu, true, true);
    r.m_splitArrow = true;
    r.m_submenuOpen = open;
    themed.DrawPopupItem(*drawn.dc(), r);
    // Nothing else is drawn on the expected canvas, so the 16 pixels left out must keep the
    // background rather than receive a part in another state.
    Part(direct, MENU_POPUPITEM, MPI_HOT, RECT{1, 0, end, kH});
    EXPECT_EQ(Differences(drawn, direct), 0) << "styled, open " << open;
    // Without a "MENU" style: the system-colour highlight ends there.
    ctltest::Canvas canvas(kW, kH, kProbeBackground);
    Request s = Item(nullptr, true, true);
    s.m_splitArrow = true;
    s.m_submenuOpen = open;
    plain.DrawPopupItem(*canvas.dc(), s);
    // Both sides of the edge are read: with the sub-menu closed, x 102 is the last highlighted
    // pixel and x 103 the first bare one.
    EXPECT_EQ(ProbeIdAt(canvas, end - 1, 12), COLOR_HIGHLIGHT) << "plain, open " << open;
    EXPECT_EQ(canvas.At(end, 12), kProbeBackground) << "plain, open " << open;
  }
}

TEST_F(NativeMenuTest, WithoutAMenuStyleTheIconColumnTakesTheToolBarButtonAndItsMark) {
  // "MENU" missing, "TOOLBAR" there: the mark box is the tool-bar button of the item's state and
  // an item without an icon gets the mark of its kind in the button-text colour.
  holder.m_facts.missingStyleClass = L"MENU";
  CExtPaintManagerNativeXP pm;
  CExtUxTheme toolbar;
  // Confirms that the fact above takes away just the "MENU" class. If "TOOLBAR" could not be
  // opened either, there would be nothing to compare the mark box with.
  ASSERT_NE(toolbar.OpenThemeData(m_menu.GetSafeHwnd(), L"TOOLBAR"), nullptr);
  enum Mark { Round, Square, Check };
  // The order of precedence is part of the expectation: an item both checked and indeterminate
  // gets the pressed button with the square bullet, the same as one that is indeterminate alone.
  const struct {
    const char* name;
    bool checked, radio, indeterminate;
    int state;
    Mark mark;
  } rows[] = {{"indeterminate", false, false, true, TS_PRESSED, Square},
              {"checked indeterminate", true, false, true, TS_PRESSED, Square},
              {"radio", false, true, false, TS_CHECKED, Round},
              {"checked", true, false, false, TS_CHECKED, Check}};
  // Asked of the manager for this very source, so the expected mark follows whatever colour the
  // theme answers for it.
  const COLORREF text = pm.LookupColor(COLOR_BTNTEXT, &m_menu, 0);
  for (const auto& row : rows) {
    ctltest::Canvas drawn(kW, kH, kProbeBackground), direct(kW, kH, kProbeBackground);
    Request r = Item(&m_menu, false, true);
    r.m_iconAreaWidth = 24;
    r.m_checked = row.checked;
    r.m_radio = row.radio;
    r.m_indeterminate = row.indeterminate;
    pm.DrawPopupItem(*drawn.dc(), r);
    // The box is 20 pixels square, 2 in from each side of the 24-pixel icon column.
    const RECT box{2, 2, 22, 22};
    EXPECT_EQ(toolbar.DrawThemeBackground(nullptr, direct.dc()->GetSafeHdc(), TP_BUTTON, row.state, &box, &box), S_OK);
    // The three glyphs share position and colour, so the rows differ in shape alone. They are
    // drawn after the button, which would otherwise cover them.
    if (row.mark == Round) CExtPaintManager::DrawRoundBullet(*direct.dc(), 9, 9, text);
    else if (row.mark == Square) CExtPaintManager::DrawSquareBullet(*direct.dc(), 9, 9, text);
    else CExtPaintManager::DrawCheckMarkGlyph(*direct.dc(), 9, 9, text);
    // The item is idle and nothing but the box was drawn on the expected canvas, so this also
    // requires the rest of the row to stay untouched.
    EXPECT_EQ(Differences(drawn, direct), 0) << row.name;
  }
  toolbar.CloseThemeData(false);
}

TEST_F(NativeMenuTest, WithoutVisualStylesTheClassicLook) {
  // The manager is created after the switch, but the metrics test shows that one instance follows
  // a later change too.
  holder.m_facts.controlsThemed = false;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  ctltest::Canvas canvas(kW, kH, kProbeBackground);
  Request idle = Item(&m_menu, false, true);
  pm.DrawPopupItem(*canvas.dc(), idle);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), 1000) << ProbeName(canvas.At(40, 12));
  Request hot = Item(&m_menu, true, true);
  // Drawn over the idle item without clearing the canvas, so the highlight has to replace the fill
  // left there.
  pm.DrawPopupItem(*canvas.dc(), hot);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 12));
  // The classic highlight reaches the top row, whereas the system-colour look leaves that row
  // bare; this pixel tells the two looks apart.
  EXPECT_EQ(ProbeIdAt(canvas, 40, 0), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 0));
}

// ---- Popup frames, floating frames, caption buttons, chevrons and dividers ----

// A button that answers the button queries: its rectangle and its bar.
class ButtonAnswers : public CObject, public CExtPaintSourceQuery {
 public:
  // Without a rectangle the button has no place to report, which is enough for tests that ask
  // about its bar alone.
  explicit ButtonAnswers(CObject* bar, RECT rc = {}) : m_bar(bar), m_rc(rc) {}
  // An empty rectangle counts as no answer and yields false, though the output is written all the
  // same.
  bool PaintQueryButtonRect(RECT& rc) override {
    rc = m_rc;
    return !::IsRectEmpty(&m_rc);
  }
  // Both bar questions return the same pointer, which may be null. The bar belongs to the test and
  // must outlive this object.
  CObject* PaintQueryButtonBar() override { return m_bar; }
  CObject* PaintQueryOwnerBar() override { return m_bar; }

 private:
  CObject* m_bar;
  RECT m_rc;
};

TEST_F(NativeMenuTest, MetricsFollowTheVisualStyles) {
  CExtPaintManagerNativeXP pm;
  SIZE chevron{};
  // One manager goes through both settings, so it has to consult the facts on each call; values
  // kept from the styled round would fail the second.
  for (bool styles : {true, false}) {
    holder.m_facts.controlsThemed = styles;
    RECT borders{};
    pm.MeasurePopupMenuBorders(&borders, nullptr, 0);
    const RECT want = styles ? RECT{1, 1, 1, 1} : RECT{2, 2, 2, 2};
    EXPECT_TRUE(::EqualRect(&borders, &want)) << "styles " << styles;
    // Without styles the manager declines to measure, and the size is then left unchecked.
    EXPECT_EQ(pm.MeasureChevronButton(chevron, SIZE{23, 22}, nullptr, true, nullptr, 0), styles);
    if (styles) {
      // From a button of 23 by 22, a true flag gives 15 by 22 and a false one 23 by 15: one
      // dimension becomes 15 and the other is kept.
      EXPECT_EQ(chevron.cx, 15);
      EXPECT_EQ(chevron.cy, 22);
      ASSERT_TRUE(pm.MeasureChevronButton(chevron, SIZE{23, 22}, nullptr, false, nullptr, 0));
      EXPECT_EQ(chevron.cx, 23);
      EXPECT_EQ(chevron.cy, 15);
    }
    // These checks stand outside the styled branch because the floating frame takes its sizes from
    // the system metrics in both modes.
    int bx = 0, by = 0, caption = 0;
    EXPECT_TRUE(pm.FloatFrameGetNcMetrics(bx, by, caption, nullptr, nullptr, 0));
    EXPECT_EQ(bx, ::GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(by, ::GetSystemMetrics(SM_CYFRAME));
    EXPECT_EQ(caption, ::GetSystemMetrics(SM_CYSMCAPTION));
  }
}

TEST_F(NativeMenuTest, CaptionButtonsPlacedByTheSmallCloseButtonsSize) {
  CExtPaintManagerNativeXP pm;
  CExtUxTheme ux;
  ASSERT_NE(ux.OpenThemeData(::GetDesktopWindow(), L"WINDOW"), nullptr);
  SIZE size{};
  HDC screen = ::GetDC(nullptr);
  // TS_TRUE asks for the part's unstretched size, from which the expected rectangle is built, so
  // the test holds for a visual style of any button size.
  ASSERT_EQ(ux.GetThemePartSize(screen, WP_SMALLCLOSEBUTTON, CBS_NORMAL, nullptr, TS_TRUE, &size), S_OK);
  ::ReleaseDC(nullptr, screen);
  ux.CloseThemeData(false);
  const RECT area{10, 0, 200, 20};
  RECT first{};
  ASSERT_TRUE(pm.MeasureBarNcButtonRect(first, area, nullptr, nullptr, nullptr, 0));
  // The first button ends 2 pixels before the area's right edge and starts 3 below its top. A 13
  // by 13 part, for example, would give (185, 3)-(198, 16).
  const RECT want{200 - size.cx - 2, 3, 200 - 2, 3 + size.cy};
  EXPECT_TRUE(::EqualRect(&first, &want));
  // The previous button as a stand-in and as the bars' own caption button.
  ButtonAnswers answering(nullptr, first);
  CExtBarNcAreaButton caption;
  caption.m_rc = first;
  for (CObject* previous : {static_cast<CObject*>(&answering), static_cast<CObject*>(&caption)}) {
    // ButtonAnswers declares no runtime class, so the trace names its base class instead.
    SCOPED_TRACE(previous->GetRuntimeClass()->m_lpszClassName);
    RECT second{};
    ASSERT_TRUE(pm.MeasureBarNcButtonRect(second, area, nullptr, previous, nullptr, 0));
    // Later buttons are placed to the left of the previous one with a gap of 3 pixels, on the same
    // top edge; the area's right edge no longer decides.
    EXPECT_EQ(second.right, first.left - 3);
    EXPECT_EQ(second.top, first.top);
  }
  RECT second{};
  holder.m_facts.controlsThemed = false;
  EXPECT_FALSE(pm.MeasureBarNcButtonRect(second, area, nullptr, nullptr, nullptr, 0));
}

TEST_F(NativeMenuTest, PopupBackgroundDetachStripChevronShowAllAndDividerDrawTheirParts) {
  CExtPaintManagerNativeXP pm;
  const RECT rc{0, 0, 60, 40};
  {
    ctltest::Canvas drawn(60, 40, kProbeBackground), direct(60, 40, kProbeBackground);
    pm.DrawPopupBackground(*drawn.dc(), rc, &m_menu, 0);
    Part(direct, MENU_POPUPBACKGROUND, 0, rc);
    // The borders are a part of their own over the background, so they have to be drawn second.
    Part(direct, MENU_POPUPBORDERS, 0, rc);
    EXPECT_EQ(Differences(drawn, direct), 0) << "popup background";
  }
  CExtUxTheme rebar, toolbar;
  ASSERT_NE(rebar.OpenThemeData(m_menu.GetSafeHwnd(), L"REBAR"), nullptr);
  ASSERT_NE(toolbar.OpenThemeData(m_menu.GetSafeHwnd(), L"TOOLBAR"), nullptr);
  // The fixture's helper is tied to the "MENU" wrapper; this one takes the wrapper as an argument
  // and lets the test continue after a failure.
  auto part = [](CExtUxTheme& ux, ctltest::Canvas& canvas, int p, int state, const RECT& r) {
    EXPECT_EQ(ux.DrawThemeBackground(nullptr, canvas.dc()->GetSafeHdc(), p, state, &r, &r), S_OK);
  };
  {
    ctltest::Canvas drawn(60, 40, kProbeBackground), direct(60, 40, kProbeBackground);
    pm.DrawMenuDetachStrip(*drawn.dc(), rc, false, false, &m_menu, 0);
    part(rebar, direct, RP_BACKGROUND, 0, rc);
    // In the 60 by 40 strip the gripper keeps 7 pixels free at left and right and 2 at top and
    // bottom.
    part(rebar, direct, RP_GRIPPER, 0, RECT{7, 2, 53, 38});
    EXPECT_EQ(Differences(drawn, direct), 0) << "detach strip";
  }
  {
    ctltest::Canvas drawn(60, 40, kProbeBackground), direct(60, 40, kProbeBackground);
    pm.DrawDividerLine(*drawn.dc(), rc, true, false, &m_menu, 0);
    part(toolbar, direct, TP_SEPARATOR, 1, rc);
    EXPECT_EQ(Differences(drawn, direct), 0) << "divider";
  }
  {
    // The chevron's face is the tool-bar button of its state; the glyphs sit 3 pixels in.
    ButtonAnswers chevron(&m_menu);
    const RECT button{0, 0, 15, 40};
    ctltest::Canvas drawn(60, 40, kProbeBackground), direct(60, 40, kProbeBackground);
    pm.DrawToolbarChevron(*drawn.dc(), button, true, true, true, false, true, &chevron, 0, false);
    // The expected canvas gets the bare button without glyphs, so every pixel that differs has to
    // come from a glyph.
    part(toolbar, direct, TP_BUTTON, TS_HOT, button);
    int differing = 0, glyph = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 15; ++x) {
        if (drawn.At(x, y) == direct.At(x, y)) continue;
        ++differing;
        glyph += drawn.At(x, y) == CExtPaintManager::SysColor(COLOR_BTNTEXT);
      }
    // Two checks are needed: this one catches a chevron without glyphs, the next one a pixel in
    // any colour but the button text's.
    EXPECT_GT(differing, 0);
    EXPECT_EQ(glyph, differing) << "only the glyph differs from the bare button";
  }
  {
    // The show-all button: the tool-bar button of its state one pixel in from either side, under
    // the chevrons; the caller passes its hot flag for both flags.
    const RECT button{0, 0, 20, 40};
    ctltest::Canvas drawn(60, 40, kProbeBackground), direct(60, 40, kProbeBackground);
    pm.DrawMenuShowAllButton(*drawn.dc(), button, true, true, &m_menu, 0);
    part(toolbar, direct, TP_BUTTON, TS_HOT, RECT{1, 0, 19, 40});
    int differing = 0, glyph = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 20; ++x) {
        if (drawn.At(x, y) == direct.At(x, y)) continue;
        ++differing;
        glyph += drawn.At(x, y) == pm.LookupColor(COLOR_BTNTEXT, &m_menu, 0);
      }
    EXPECT_GT(differing, 0);
    EXPECT_EQ(glyph, differing) << "only the glyph differs from the inset button";
    // Columns 0 and 19 are the one-pixel margins of the 20-pixel button and must keep the
    // background.
    EXPECT_EQ(drawn.At(0, 20), kProbeBackground);
    EXPECT_EQ(drawn.At(19, 20), kProbeBackground);
  }
  rebar.CloseThemeData(false);
  toolbar.CloseThemeData(false);
  // Without a window: the one-pixel shadow frame.
  pmtest::ProbeManager<CExtPaintManagerNativeXP> probe;
  ctltest::Canvas canvas(60, 40, kProbeBackground);
  // A null source gives no window to open a style for. The frame is one pixel wide and the inside
  // is not filled: x 0 has the shadow colour, x 1 the background.
  probe.DrawPopupBackground(*canvas.dc(), rc, nullptr, 0);
  EXPECT_EQ(ProbeIdAt(canvas, 0, 20), COLOR_BTNSHADOW) << ProbeName(canvas.At(0, 20));
  EXPECT_EQ(canvas.At(1, 20), kProbeBackground);
}

// Counts the glyphs the chevron hands to the drawing.
class GlyphCountingNative : public CExtPaintManagerNativeXP {
 public:
  // Counts the call and then passes it on, so the canvas still receives the glyph. This relies on
  // the chevron drawing its glyphs through this virtual method.
  void DrawGlyphAt(CDC& dc, int x, int y, const Glyph& glyph, const COLORREF* colors) override {
    ++m_glyphs;
    CExtPaintManagerNativeXP::DrawGlyphAt(dc, x, y, glyph, colors);
  }
  int m_glyphs = 0;
};

TEST_F(NativeMenuTest, AChevronTheDcDoesNotShowDrawsNothing) {
  GlyphCountingNative pm;
  ButtonAnswers chevron(&m_menu);
  const RECT button{0, 0, 15, 40};
  ctltest::Canvas shown(60, 40, kProbeBackground);
  pm.DrawToolbarChevron(*shown.dc(), button, true, false, true, false, false, &chevron, 0, false);
  EXPECT_EQ(pm.m_glyphs, 2) << "customise and hidden-buttons glyphs";
  // The count has to start again at zero, or the two glyphs of the visible chevron would be taken
  // for the hidden one's.
  pm.m_glyphs = 0;
  ctltest::Canvas hidden(60, 40, kProbeBackground);
  // Clips away exactly the button's rectangle; the rest of the canvas can still be drawn on.
  hidden.dc()->ExcludeClipRect(0, 0, 15, 40);
  pm.DrawToolbarChevron(*hidden.dc(), button, true, false, true, false, false, &chevron, 0, false);
  // The clip alone would keep the button's pixels bare, so the count is what proves that the
  // drawing was skipped.
  EXPECT_EQ(pm.m_glyphs, 0);
  // Samples every fifth pixel of row 20 across the full width, so drawing beyond the clipped
  // button would be noticed too.
  for (int x = 0; x < 60; x += 5) EXPECT_EQ(hidden.At(x, 20), kProbeBackground) << x;
}

TEST_F(NativeMenuTest, CaptionCloseButtonIsTheSmallCloseButtonOfItsState) {
  CExtPaintManagerNativeXP pm;
  ButtonAnswers button(&m_menu);
  CExtUxTheme window;
  ASSERT_NE(window.OpenThemeData(m_menu.GetSafeHwnd(), L"WINDOW"), nullptr);
  const RECT rc{2, 2, 18, 18};
  // Disabled outranks pushed, and pushed outranks hover: the last row sets both flags on a
  // disabled button and still expects CBS_DISABLED.
  const struct {
    bool hover, pushed, enabled;
    int state;
  } rows[] = {{false, false, true, CBS_NORMAL}, {true, false, true, CBS_HOT}, {true, true, true, CBS_PUSHED},
              {true, true, false, CBS_DISABLED}};
  for (const auto& row : rows) {
    ctltest::Canvas drawn(20, 20, kProbeBackground), direct(20, 20, kProbeBackground);
    CExtPaintManager::NcButtonPaintRequest request(&button, rc, 1, row.hover, row.pushed, row.enabled, true, true,
                                                   false);
    pm.DrawBarNcButton(*drawn.dc(), request);
    EXPECT_EQ(window.DrawThemeBackground(nullptr, direct.dc()->GetSafeHdc(), WP_SMALLCLOSEBUTTON, row.state, &rc, &rc),
              S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << "state " << row.state;
  }
  window.CloseThemeData(false);
  // Another glyph, idle: no face, the glyph in the highlight text colour.
  ctltest::Canvas canvas(20, 20, RGB(1, 2, 3));
  CExtPaintManager::NcButtonPaintRequest minimize(&button, rc, 6, false, false, true, true, true, false);
  pm.DrawBarNcButton(*canvas.dc(), minimize);
  // Pixels that no longer show the fill are sorted into the glyph's colour and the rest. A count
  // of zero for the rest proves that no button face was drawn behind the glyph.
  int glyph = 0, other = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const COLORREF c = canvas.At(x, y);
      if (c == RGB(1, 2, 3)) continue;
      (c == CExtPaintManager::SysColor(COLOR_HIGHLIGHTTEXT) ? glyph : other)++;
    }
  EXPECT_GT(glyph, 0);
  EXPECT_EQ(other, 0);
}

TEST_F(NativeMenuTest, HeaderItemsAndBackgroundDrawTheHeaderStyle) {
  CExtPaintManagerNativeXP pm;
  CExtUxTheme header;
  ASSERT_NE(header.OpenThemeData(m_menu.GetSafeHwnd(), L"HEADER"), nullptr);
  const RECT rc{0, 0, 80, 20};
  const struct {
    bool hover, pressed;
    int state;
  } rows[] = {{false, false, HIS_NORMAL}, {true, false, HIS_HOT}, {true, true, HIS_PRESSED}};
  for (const auto& row : rows) {
    ctltest::Canvas drawn(80, 20, kProbeBackground), direct(80, 20, kProbeBackground);
    CExtPaintManager::HeaderItemPaintRequest r;
    r.m_dc = drawn.dc();
    r.m_rcItem = rc;
    r.m_hover = row.hover;
    r.m_pressed = row.pressed;
    r.m_window = &m_menu;
    pm.DrawHeaderItem(r);
    HDC hdc = direct.dc()->GetSafeHdc();
    // The header background lies under the item over the full rectangle, so it is drawn first and
    // the item's own state on top.
    EXPECT_EQ(header.DrawThemeBackground(nullptr, hdc, HP_HEADERITEMRIGHT, HIRS_NORMAL, &rc, &rc), S_OK);
    EXPECT_EQ(header.DrawThemeBackground(nullptr, hdc, HP_HEADERITEM, row.state, &rc, &rc), S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << "state " << row.state;
  }
  {
    ctltest::Canvas drawn(80, 20, kProbeBackground), direct(80, 20, kProbeBackground);
    CExtPaintManager::HeaderBackgroundPaintRequest r;
    r.m_dc = drawn.dc();
    r.m_rc = rc;
    r.m_window = &m_menu;
    // The background request alone gives just the lower layer of an item, the HP_HEADERITEMRIGHT
    // part.
    pm.DrawFaceRect(r);
    EXPECT_EQ(header.DrawThemeBackground(nullptr, direct.dc()->GetSafeHdc(), HP_HEADERITEMRIGHT, HIRS_NORMAL, &rc, &rc),
              S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << "background";
  }
  header.CloseThemeData(false);
  // Without visual styles: the classic background and the XP frame.
  holder.m_facts.controlsThemed = false;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> probe;
  ctltest::Canvas canvas(80, 20, kProbeBackground);
  CExtPaintManager::HeaderBackgroundPaintRequest background;
  background.m_dc = canvas.dc();
  background.m_rc = rc;
  probe.DrawFaceRect(background);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 10), 1000) << ProbeName(canvas.At(40, 10));
  // The classic fill must go before the item is drawn; otherwise the last check could not tell
  // whether the item leaves its inside unfilled.
  canvas.Fill(kProbeBackground);
  CExtPaintManager::HeaderItemPaintRequest idle;
  idle.m_dc = canvas.dc();
  idle.m_rcItem = rc;
  probe.DrawHeaderItem(idle);
  // The frame is light at the left edge, x 0, and in shadow at the right one, x 79, with the
  // inside untouched.
  EXPECT_EQ(ProbeIdAt(canvas, 0, 10), COLOR_BTNHIGHLIGHT) << ProbeName(canvas.At(0, 10));
  EXPECT_EQ(ProbeIdAt(canvas, 79, 10), COLOR_BTNSHADOW) << ProbeName(canvas.At(79, 10));
  EXPECT_EQ(canvas.At(40, 10), kProbeBackground);
}

TEST_F(NativeMenuTest, PushButtonFacesByKindAndState) {
  CExtPaintManagerNativeXP pm;
  // The source decides the kind of button: the window itself gives a push button, a button on this
  // bar a tool button, and one on the menu bar a title.
  bartest::BarButton onToolBar(&m_menu);
  bartest::StandIn menuBar(bartest::MenuBarClass());
  bartest::BarButton onMenuBar(&menuBar);
  CExtUxTheme button, toolbar;
  ASSERT_NE(button.OpenThemeData(m_menu.GetSafeHwnd(), L"BUTTON"), nullptr);
  ASSERT_NE(toolbar.OpenThemeData(m_menu.GetSafeHwnd(), L"TOOLBAR"), nullptr);
  const RECT rc{0, 0, 60, 24};
  auto request = [&](CObject* source, bool hover, bool pushed, bool enabled) {
    return CExtPaintManager::PushButtonPaintRequest(source, true, rc, L"", nullptr, true, hover, pushed, false,
                                                    enabled, false, false, false, 0, nullptr, false, 0, false);
  };
  const struct {
    const char* name;
    CObject* source;
    // Points to one of the two wrappers opened above, which therefore stay open until the loops
    // are done.
    CExtUxTheme* style;
    int part;
    bool hover, pushed, enabled, checked;
    int state;
  } rows[] = {
      {"button idle", &m_menu, &button, BP_PUSHBUTTON, false, false, true, false, PBS_NORMAL},
      {"button hot", &m_menu, &button, BP_PUSHBUTTON, true, false, true, false, PBS_HOT},
      {"button pushed", &m_menu, &button, BP_PUSHBUTTON, true, true, true, false, PBS_PRESSED},
      {"button disabled", &m_menu, &button, BP_PUSHBUTTON, true, true, false, false, PBS_DISABLED},
      {"tool idle", &onToolBar, &toolbar, TP_BUTTON, false, false, true, false, TS_NORMAL},
      {"tool hot", &onToolBar, &toolbar, TP_BUTTON, true, false, true, false, TS_HOT},
      {"tool pushed", &onToolBar, &toolbar, TP_BUTTON, true, true, true, false, TS_PRESSED},
      {"tool checked", &onToolBar, &toolbar, TP_BUTTON, false, true, true, true, TS_CHECKED},
      {"tool hot checked", &onToolBar, &toolbar, TP_BUTTON, true, true, true, true, TS_HOTCHECKED},
  };
  for (const auto& row : rows) {
    ctltest::Canvas drawn(60, 24, kProbeBackground), direct(60, 24, kProbeBackground);
    auto r = request(row.source, row.hover, row.pushed, row.enabled);
    // A checked tool button shows its checked state even though the pushed flag is set in both
    // checked rows; hover then turns TS_CHECKED into TS_HOTCHECKED.
    r.m_checked = row.checked;
    pm.DrawCommandButton(*drawn.dc(), r);
    EXPECT_EQ(row.style->DrawThemeBackground(nullptr, direct.dc()->GetSafeHdc(), row.part, row.state, &rc, &rc),
              S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << row.name;
  }
  // Split tool buttons: the main part and the drop-down part each in its own state; a pressed
  // drop-down half shows pressed, checked or not.
  const struct {
    // Each half affects the other. With the main half pressed the drop-down half looks hot, and
    // with the drop-down half pressed the main half looks hot, or hot and checked, although hover
    // is false in those rows.
    const char* name;
    bool hover, pushed, checked, pushedDropDown;
    int mainState, dropState;
  } splits[] = {
      {"idle", false, false, false, false, TS_NORMAL, TS_NORMAL},
      {"hot", true, false, false, false, TS_HOT, TS_HOT},
      {"main pressed", true, true, false, false, TS_PRESSED, TS_HOT},
      {"checked, drop-down pressed", false, false, true, true, TS_HOTCHECKED, TS_PRESSED},
      {"drop-down pressed", false, false, false, true, TS_HOT, TS_PRESSED},
  };
  const RECT main{0, 0, 49, 24}, drop{48, 0, 60, 24};  // a 5-pixel arrow: 6 more and the shared pixel
  for (const auto& row : splits) {
    ctltest::Canvas drawn(60, 24, kProbeBackground), direct(60, 24, kProbeBackground);
    auto r = request(&onToolBar, row.hover, row.pushed, true);
    r.m_dropDown = r.m_separatedDropDown = 1;
    r.m_checked = row.checked;
    r.m_pushedDropDown = row.pushedDropDown;
    pm.DrawCommandButton(*drawn.dc(), r);
    const HDC hdc = direct.dc()->GetSafeHdc();
    // The halves share column 48. The drop-down part is drawn second and so has the last word
    // there.
    EXPECT_EQ(toolbar.DrawThemeBackground(nullptr, hdc, TP_SPLITBUTTON, row.mainState, &main, &main), S_OK);
    EXPECT_EQ(toolbar.DrawThemeBackground(nullptr, hdc, TP_SPLITBUTTONDROPDOWN, row.dropState, &drop, &drop), S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << row.name;
  }
  button.CloseThemeData(false);
  toolbar.CloseThemeData(false);
  // Menu-bar titles: the highlight when hot, nothing when idle.
  ctltest::Canvas canvas(60, 24, kProbeBackground);
  auto hot = request(&onMenuBar, true, false, true);
  pm.DrawCommandButton(*canvas.dc(), hot);
  EXPECT_EQ(canvas.At(30, 12), CExtPaintManager::SysColor(COLOR_HIGHLIGHT));
  // The highlight of the hot title would still be on the canvas, and an idle title that draws
  // nothing could not be recognised.
  canvas.Fill(kProbeBackground);
  auto idle = request(&onMenuBar, false, false, true);
  pm.DrawCommandButton(*canvas.dc(), idle);
  EXPECT_EQ(canvas.At(30, 12), kProbeBackground);
}

// A tool button whose tool-bar style cannot be drawn falls back to the classic button, as a
// push button without its button style does.
TEST_F(NativeMenuTest, ToolButtonsWithoutTheToolBarStyleDrawTheClassicLook) {
  CExtPaintManagerNativeXP pm;
  bartest::BarButton onToolBar(&m_menu);
  const RECT rc{0, 0, 60, 24};
  const struct {
    const char* name;
    bool hover, dropDown, separated;
  } rows[] = {
      {"idle", false, false, false},
      {"hot", true, false, false},
      {"hot with a drop-down part", true, true, false},
      {"hot split", true, true, true},
  };
  for (const auto& row : rows) {
    // Builds a new record for each of the two drawings, so that nothing the first one may change
    // in it reaches the second.
    auto request = [&] {
      CExtPaintManager::PushButtonPaintRequest r(&onToolBar, true, rc, L"", nullptr, true, row.hover, false, false,
                                                 true, false, false, false, 0, nullptr, row.dropDown, 0, false);
      r.m_separatedDropDown = row.separated;
      return r;
    };
    ctltest::Canvas drawn(60, 24, kProbeBackground), classic(60, 24, kProbeBackground);
    // Styles stay on and just the tool-bar class is gone, which forces the fallback. The reference
    // below reaches the classic look by the other route, with the class back and styles off.
    holder.m_facts.missingStyleClass = L"TOOLBAR";
    auto r = request();
    pm.DrawCommandButton(*drawn.dc(), r);
    holder.m_facts.missingStyleClass.reset();
    holder.m_facts.controlsThemed = false;
    auto c = request();
    pm.DrawCommandButton(*classic.dc(), c);
    // The next row needs styles on again; otherwise both of its drawings would take the same
    // classic path and the comparison would prove nothing.
    holder.m_facts.controlsThemed = true;
    // Guards the comparison below: two canvases on which nothing was drawn would match as well.
    EXPECT_LT(pmtest::CountOf(classic, kProbeBackground), 60 * 24) << row.name;
    EXPECT_EQ(Differences(drawn, classic), 0) << row.name;
  }
}

TEST_F(NativeMenuTest, GrippersAreTheRebarGripperCentredAtItsTrueSize) {
  CExtPaintManagerNativeXP pm;
  CExtUxTheme rebar;
  ASSERT_NE(rebar.OpenThemeData(m_menu.GetSafeHwnd(), L"REBAR"), nullptr);
  for (bool vertical : {true, false}) {
    // RP_GRIPPER belongs to the upright strip and RP_GRIPPERVERT to the lying one, the reverse of
    // what the constant's name suggests.
    const int part = vertical ? RP_GRIPPER : RP_GRIPPERVERT;
    ctltest::Canvas drawn(40, 40, kProbeBackground), direct(40, 40, kProbeBackground);
    SIZE size{};
    ASSERT_EQ(rebar.GetThemePartSize(direct.dc()->GetSafeHdc(), part, 0, nullptr, TS_TRUE, &size), S_OK);
    const RECT strip = vertical ? RECT{0, 0, 12, 40} : RECT{0, 0, 40, 12};
    CExtPaintManager::BarCaptionPaintRequest request(&m_menu, strip, strip, false, false, vertical, false, L"", false);
    pm.DrawBarCaption(*drawn.dc(), request);
    // The gripper keeps the strip's full length and is centred across its 12 pixels. A part 5
    // wide, for example, starts at (12 - 5) / 2 = 3 and ends at 8, with the odd pixel left over on
    // the far side.
    RECT grip = strip;
    if (vertical) {
      grip.left = (12 - size.cx) / 2;
      grip.right = grip.left + size.cx;
    } else {
      grip.top = (12 - size.cy) / 2;
      grip.bottom = grip.top + size.cy;
    }
    EXPECT_EQ(rebar.DrawThemeBackground(nullptr, direct.dc()->GetSafeHdc(), part, 0, &grip, &grip), S_OK);
    EXPECT_EQ(Differences(drawn, direct), 0) << "vertical " << vertical;
  }
  rebar.CloseThemeData(false);
}

}  // namespace
