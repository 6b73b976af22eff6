// The native theme's popup-menu rows with the system facts injected: with visual styles active
// each piece is compared with the same part drawn directly through the visual-styles wrapper;
// without a "MENU" style (no window) the system-colour look, and without visual styles the
// classic one, both read by the probe manager.
#include <gtest/gtest.h>

#include <vssym32.h>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/paint/pm_native.h"

namespace {

auto& holder = g_PaintManagerHolder;
using Request = CExtPaintManager::MenuItemPaintRequest;
using pmtest::kProbeBackground;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;

constexpr int kW = 120, kH = 24;

Request Item(CObject* source, bool selected, bool enabled, UINT command = 0) {
  const RECT rc{0, 0, kW, kH};
  return Request(source, rc, rc, 0, L"", L"", nullptr, false, selected, false, false, false, enabled, false, false,
                 false, command, nullptr);
}

// Counts the pixels that differ between two canvases of the same size.
int Differences(const ctltest::Canvas& a, const ctltest::Canvas& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

class NativeMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& f = holder.m_facts;
    f.Clear();
    f.controlsThemed = true;
    f.appThemed = true;
    f.xpColorScheme = 1;
    f.bitsPerPixel = 32;
    ASSERT_TRUE(m_menu.Make(nullptr, RECT{0, 0, kW, kH}));
    ASSERT_NE(m_ux.OpenThemeData(m_menu.GetSafeHwnd(), L"MENU"), nullptr) << "Wine's visual style has no MENU class";
  }
  void TearDown() override {
    m_ux.CloseThemeData();
    holder.m_facts.Clear();
  }
  // The part drawn directly through a wrapper of our own.
  void Part(ctltest::Canvas& canvas, int part, int state, const RECT& rc) {
    ASSERT_EQ(m_ux.DrawThemeBackground(nullptr, canvas.dc()->GetSafeHdc(), part, state, &rc, &rc), S_OK)
        << "part " << part << " state " << state;
  }

  bartest::StandIn m_menu;
  CExtUxTheme m_ux;
};

TEST_F(NativeMenuTest, ItemsDrawTheMenuPartsOfTheirState) {
  CExtPaintManagerNativeXP pm;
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
      const RECT item{1, 0, kW - 1, kH};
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
  for (const auto& row : rows) {
    for (bool enabled : {true, false}) {
      ctltest::Canvas drawn(20, 20, kProbeBackground), direct(20, 20, kProbeBackground);
      EXPECT_TRUE(pm.DrawMenuSystemCommandMarkVisualStyle(m_menu.GetSafeHwnd(), *drawn.dc(), row.command, rc, false,
                                                          false, enabled, kColorNone));
      Part(direct, row.part, enabled ? 1 : 2, rc);
      EXPECT_EQ(Differences(drawn, direct), 0) << "command " << row.command;
    }
  }
  ctltest::Canvas canvas(20, 20, kProbeBackground);
  EXPECT_FALSE(pm.DrawMenuSystemCommandMarkVisualStyle(m_menu.GetSafeHwnd(), *canvas.dc(), SC_MOVE, rc, false, false,
                                                       true, kColorNone));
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
  Part(expected, MENU_SYSTEMCLOSE, 1, RECT{4, 4, 20, 20});
  EXPECT_EQ(Differences(item, expected), 0);
  Request move = Item(&m_menu, false, true, SC_MOVE);
  move.m_iconAreaWidth = 24;
  ctltest::Canvas moved(kW, kH, kProbeBackground), plain(kW, kH, kProbeBackground);
  pm.DrawPopupItem(*moved.dc(), move);
  Part(plain, MENU_POPUPGUTTER, MPI_NORMAL, RECT{1, -1, 25, kH + 1});
  Part(plain, MENU_POPUPITEM, MPI_NORMAL, RECT{1, 0, kW - 1, kH});
  EXPECT_EQ(Differences(moved, plain), 0);
}

TEST_F(NativeMenuTest, SeparatorsWithAndWithoutAGutter) {
  CExtPaintManagerNativeXP pm;
  for (int gutter : {0, 24}) {
    ctltest::Canvas drawn(kW, 9, kProbeBackground), direct(kW, 9, kProbeBackground);
    pm.DrawPopupSeparator(*drawn.dc(), RECT{0, 0, kW, 9}, gutter, false, false, &m_menu);
    if (gutter) {
      Part(direct, MENU_POPUPGUTTER, 1, RECT{1, -1, 1 + gutter + 1, 10});
      Part(direct, MENU_POPUPITEM, 1, RECT{1 + gutter + 1, 0, kW - 1, 9});
    } else {
      Part(direct, MENU_POPUPITEM, 1, RECT{1, 0, kW - 1, 9});
    }
    Part(direct, MENU_POPUPSEPARATOR, 0, RECT{4 + gutter, 1, kW - 4, 8});
    EXPECT_EQ(Differences(drawn, direct), 0) << "gutter " << gutter;
  }
}

TEST_F(NativeMenuTest, WithoutAMenuStyleTheSystemColourLook) {
  // No window: "MENU" cannot be opened, so the system colours draw.
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  ctltest::Canvas canvas(kW, kH + 4, kProbeBackground);
  Request r = Item(nullptr, true, true);
  r.m_rowRect = RECT{0, 0, kW, kH + 4};
  pm.DrawPopupItem(*canvas.dc(), r);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 12));
  // The highlight loses a pixel at the right, the top and the bottom; the row is not filled.
  EXPECT_EQ(canvas.At(kW - 1, 12), kProbeBackground);
  EXPECT_EQ(canvas.At(40, 0), kProbeBackground);
  EXPECT_EQ(canvas.At(40, kH - 1), kProbeBackground);
  EXPECT_EQ(canvas.At(40, kH + 2), kProbeBackground);
  // A separator without a style: a shadow line at the middle, 3 pixels in.
  canvas.Fill(kProbeBackground);
  pm.DrawPopupSeparator(*canvas.dc(), RECT{0, 0, kW, 9}, 0, false, false, nullptr);
  EXPECT_EQ(ProbeIdAt(canvas, 3, 4), COLOR_BTNSHADOW) << ProbeName(canvas.At(3, 4));
  EXPECT_EQ(canvas.At(2, 4), kProbeBackground);
  EXPECT_EQ(canvas.At(40, 3), kProbeBackground);
}

TEST_F(NativeMenuTest, WithoutVisualStylesTheClassicLook) {
  holder.m_facts.controlsThemed = false;
  pmtest::ProbeManager<CExtPaintManagerNativeXP> pm;
  ctltest::Canvas canvas(kW, kH, kProbeBackground);
  Request idle = Item(&m_menu, false, true);
  pm.DrawPopupItem(*canvas.dc(), idle);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), 1000) << ProbeName(canvas.At(40, 12));
  Request hot = Item(&m_menu, true, true);
  pm.DrawPopupItem(*canvas.dc(), hot);
  EXPECT_EQ(ProbeIdAt(canvas, 40, 12), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 12));
  EXPECT_EQ(ProbeIdAt(canvas, 40, 0), COLOR_HIGHLIGHT) << ProbeName(canvas.At(40, 0));
}

}  // namespace
