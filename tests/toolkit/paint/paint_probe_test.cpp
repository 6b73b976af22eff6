// The test helpers of the drawing tests (the probe manager and its colours) and the paint
// layer's view of its sources: kind by run-time class name and the query interface.
#include <gtest/gtest.h>

#include <set>

#include "probe_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_source.h"

// Stand-ins for a control bar and its caption buttons, answering the queries.
namespace fake {
class CExtControlBar : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtControlBar)

 public:
  bool PaintQueryFixedMode() override { return fixed; }
  bool fixed = false;
};
IMPLEMENT_DYNAMIC(CExtControlBar, CObject)
class CExtBarNcAreaButton : public CObject, public CExtPaintSourceQuery {
  DECLARE_DYNAMIC(CExtBarNcAreaButton)

 public:
  CObject* PaintQueryOwnerBar() override { return bar; }
  CObject* bar = nullptr;
};
IMPLEMENT_DYNAMIC(CExtBarNcAreaButton, CObject)
class CExtBarNcAreaButtonMenu : public CExtBarNcAreaButton {
  DECLARE_DYNAMIC(CExtBarNcAreaButtonMenu)
};
IMPLEMENT_DYNAMIC(CExtBarNcAreaButtonMenu, CExtBarNcAreaButton)
}  // namespace fake

namespace {

using namespace pmtest;

TEST(ProbeColours, EveryIdHasItsOwnColourAndIsReadBack) {
  std::set<COLORREF> seen;
  auto check = [&](int id) {
    const COLORREF c = ProbeColor(id);
    EXPECT_TRUE(seen.insert(c).second) << id;
    EXPECT_EQ(ProbeId(c), id);
  };
  for (int i = 0; i < 50; ++i) check(i);
  for (int id = 1000; id < 6000; ++id) check(id);
  // Colours the rules use as they stand, and the background, name no id.
  for (COLORREF c : {RGB(0, 0, 0), RGB(255, 255, 255), kProbeBackground, RGB(192, 192, 192), RGB(128, 128, 128)})
    EXPECT_EQ(ProbeId(c), kNotProbe) << ProbeName(c);
  // Mixes of two probe colours are rarely taken for a third.
  int taken = 0, mixes = 0;
  for (int a = 1000; a < 1100; ++a)
    for (int b : {5, 15, 2003, 3044}) {
      ++mixes;
      if (ProbeId(CExtPaintManager::MixColors(ProbeColor(a), ProbeColor(b), 128)) != kNotProbe) ++taken;
    }
  EXPECT_LE(taken, mixes / 100);
  EXPECT_EQ(ProbeName(ProbeColor(1001)), "id 1001");
  EXPECT_EQ(ProbeName(ProbeColor(15)), "sys 15");
  EXPECT_EQ(ProbeName(RGB(1, 2, 3)), "RGB(1, 2, 3)");
}

TEST(ProbeManagerTest, PixelsNameTheIdOrSystemColourChosen) {
  const auto saved = g_PaintManagerHolder.m_facts.sysColors;
  {
    ProbeManager<CExtPaintManagerXP> pm;
    pm.RebuildFontsAndSysColors();
    pm.BuildColorIdMap();
    ctltest::Canvas canvas(8, 4, kProbeBackground);
    CDC& dc = *canvas.dc();
    dc.FillSolidRect(0, 0, 2, 4, pm.LookupColor(1001, nullptr, 0));
    dc.FillSolidRect(2, 0, 2, 4, pm.LookupColor(4242, nullptr, 0));  // unmapped ids still show themselves
    dc.FillSolidRect(4, 0, 2, 4, CExtPaintManager::SysColor(COLOR_3DDKSHADOW));
    const RECT brush{6, 0, 8, 4};
    ::FillRect(dc.GetSafeHdc(), &brush, pm.GetColorBrush(COLOR_HIGHLIGHT));
    EXPECT_EQ(ProbeIdAt(canvas, 1, 1), 1001);
    EXPECT_EQ(ProbeIdAt(canvas, 3, 1), 4242);
    EXPECT_EQ(ProbeIdAt(canvas, 5, 1), COLOR_3DDKSHADOW);
    EXPECT_EQ(ProbeIdAt(canvas, 7, 1), COLOR_HIGHLIGHT);
    EXPECT_EQ(pm.LookupColor(-5, nullptr, 0), ProbeColor(COLOR_BTNFACE));
    EXPECT_EQ(pm.LookupColor(60, nullptr, 0), ProbeColor(COLOR_BTNFACE));
    // The theme's own answers stay the theme's.
    EXPECT_EQ(pm.GetThemeKindCode(), 29751);
  }
  EXPECT_TRUE(g_PaintManagerHolder.m_facts.sysColors == saved) << "the facts are restored";
}

TEST(PaintSources, KindByRunTimeClassNameThroughTheBases) {
  fake::CExtBarNcAreaButtonMenu menuButton;
  fake::CExtBarNcAreaButton button;
  EXPECT_TRUE(extpaint::IsSourceKindOf(&menuButton, "CExtBarNcAreaButtonMenu"));
  EXPECT_TRUE(extpaint::IsSourceKindOf(&menuButton, "CExtBarNcAreaButton"));
  EXPECT_TRUE(extpaint::IsSourceKindOf(&menuButton, "CObject"));
  EXPECT_FALSE(extpaint::IsSourceKindOf(&button, "CExtBarNcAreaButtonMenu"));
  EXPECT_FALSE(extpaint::IsSourceKindOf(&button, "CExtBarNcArea"));  // whole names only
  EXPECT_FALSE(extpaint::IsSourceKindOf(nullptr, "CObject"));
  EXPECT_FALSE(extpaint::IsSourceKindOf(&button, nullptr));
}

TEST(PaintSources, QueriesAnsweredBySourcesOrNeutrally) {
  fake::CExtControlBar bar;
  bar.fixed = true;
  fake::CExtBarNcAreaButtonMenu button;
  button.bar = &bar;
  CObject* owner = extpaint::QueryOf(&button).PaintQueryOwnerBar();
  EXPECT_EQ(owner, &bar);
  EXPECT_TRUE(extpaint::QueryOf(owner).PaintQueryFixedMode());
  // Objects that do not answer, and no object, give the neutral answers.
  CObArray plain;
  for (CObject* o : {static_cast<CObject*>(&plain), static_cast<CObject*>(nullptr)}) {
    EXPECT_EQ(extpaint::QueryOf(o).PaintQueryOwnerBar(), nullptr);
    EXPECT_FALSE(extpaint::QueryOf(o).PaintQueryFixedMode());
  }
}

}  // namespace
