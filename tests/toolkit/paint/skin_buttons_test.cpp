// The skins' push-like faces: skinned push buttons drawn from the command-button pictures (the
// state cell of the plain face, the two halves of a split button), the XP drawing for bar
// buttons, menu items, sourceless faces, palette screens and missing pictures, and the caption
// colours the skins give buttons without their own.
#include <gtest/gtest.h>

#include "canvas.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_skins_probe.h"
#include "toolkit/paint/pm_push_button_parts.h"

namespace {

using namespace extpaint;
using ctltest::Canvas;
using ctltest::ColorText;
using skintest::SkinCellColor;
using Skin = CExtPaintManagerOffice2007_Impl;
using PushRequest = CExtPaintManager::PushButtonPaintRequest;
auto& holder = g_PaintManagerHolder;

constexpr COLORREF kBack = RGB(7, 7, 7);
constexpr COLORREF kMarker = RGB(1, 254, 3);  // the window background

// Objects named as the classes the rules recognise, derived as those are.
CRuntimeClass* ObjectClass() { return CObject::GetThisClass(); }
CRuntimeClass* WndClass() { return CWnd::GetThisClass(); }
#define SKINTEST_KIND(function, name, base)                                                               \
  CRuntimeClass* function() {                                                                             \
    static CRuntimeClass rc = {name, static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, &base, nullptr}; \
    return &rc;                                                                                           \
  }
SKINTEST_KIND(BarButtonClass, "CExtBarButton", ObjectClass)
SKINTEST_KIND(MdiRightButtonClass, "CExtBarMdiRightButton", BarButtonClass)
SKINTEST_KIND(ToolBarClass, "CExtToolControlBar", WndClass)
SKINTEST_KIND(MenuBarClass, "CExtMenuControlBar", ToolBarClass)
SKINTEST_KIND(PopupBaseClass, "CExtPopupBaseWnd", WndClass)
SKINTEST_KIND(PopupMenuClass, "CExtPopupMenuWnd", PopupBaseClass)
#undef SKINTEST_KIND

class Named : public CObject, public CExtPaintSourceQuery {
 public:
  explicit Named(CRuntimeClass* kind, CObject* bar = nullptr) : m_kind(kind), m_bar(bar) {}
  CRuntimeClass* GetRuntimeClass() const override { return m_kind; }
  CObject* PaintQueryButtonBar() override { return m_bar; }
  // As a bar: light captions asked for, the button painted behind a child window.
  bool light = false;
  CObject* behind = nullptr;
  bool PaintQueryLightCaptions() override { return light; }
  CObject* PaintQueryButtonBehindChild() override { return behind; }

 private:
  CRuntimeClass* m_kind;
  CObject* m_bar;
};

// A hidden push button: the window source of skinned push buttons.
struct ButtonWindow : CWnd {
  ButtonWindow() { CreateEx(0, L"BUTTON", L"", WS_POPUP, 0, 0, 60, 24, nullptr, nullptr); }
  ~ButtonWindow() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
};

// How often a skin painted the window background.
struct BackgroundCount {
  virtual ~BackgroundCount() = default;
  int backgrounds = 0;
};

// A skin whose window background is kMarker.
template <class Theme>
struct Marked : Theme, BackgroundCount {
  bool DrawWindowBackground(bool, CDC& dc, CObject*, LPARAM) override {
    ++backgrounds;
    RECT all{-100, -100, 1000, 1000};
    dc.FillSolidRect(&all, kMarker);
    return true;
  }
};

int BackgroundsOf(Skin& pm) { return dynamic_cast<BackgroundCount&>(pm).backgrounds; }

std::unique_ptr<Skin> MakeMarked(int set) {
  switch (set) {
    case Skin2007R1: return std::make_unique<Marked<CExtPaintManagerOffice2007_R1>>();
    case Skin2007Silver: return std::make_unique<Marked<CExtPaintManagerOffice2007_R2_Silver>>();
    case Skin2007Obsidian: return std::make_unique<Marked<CExtPaintManagerOffice2007_R2_Obsidian>>();
    default: return std::make_unique<Marked<CExtPaintManagerOffice2010_R2_Blue>>();
  }
}

PushRequest Button(CObject* source, const RECT& rc) {
  PushRequest r;
  r.m_source = source;
  r.m_rect = rc;
  r.m_horizontal = 1;
  r.m_enabled = 1;
  return r;
}

bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

class SkinButtonsTest : public skintest::SkinFactsTest {
 protected:
  void SetUp() override {
    SkinFactsTest::SetUp();
    holder.m_facts.bitsPerPixel = 32;
  }
};
class SkinButtonsModuleTest : public SkinButtonsTest {
 protected:
  skintest::SkinModule module;
};

const int kSets[] = {Skin2007R1, Skin2007Silver, Skin2007Obsidian, Skin2010Blue};

TEST_F(SkinButtonsModuleTest, PlainFaceIsTheStateCellOverTheWindowBackground) {
  ASSERT_TRUE(module.Loaded());
  ButtonWindow window;
  for (int set : kSets) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = MakeMarked(set);
    const UINT id = SkinSetOf(set).command[Skin::CommandPlain];
    const skintest::PictureLayout* strip = skintest::FindPicture(id);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->cellCy, SkinsProbe::CommandButtonMetrics(*pm)[Skin::CommandPlain]);
    EXPECT_EQ(strip->cells, Skin::CommandCellCount);
    const struct {
      bool hover, pushed, defaultButton, enabled;
      int cell;
    } cases[] = {
        {false, false, false, true, Skin::CommandCellNormal},
        {true, false, false, true, Skin::CommandCellHover},
        {true, true, false, true, Skin::CommandCellPressed},
        {false, false, true, true, Skin::CommandCellDefault},
        {true, true, true, false, Skin::CommandCellDisabled},
    };
    for (const auto& c : cases) {
      for (bool transparent : {false, true}) {
        Canvas canvas(60, 24, kBack);
        PushRequest r = Button(&window, RECT{0, 0, 60, 24});
        r.m_hover = c.hover;
        r.m_pushed = c.pushed;
        r.m_defaultPushButton = c.defaultButton;
        r.m_enabled = c.enabled;
        r.m_transparentBackground = transparent;
        const int before = BackgroundsOf(*pm);
        pm->DrawCommandButton(*canvas.dc(), r);
        const std::string what = "cell " + std::to_string(c.cell) + " transparent " + std::to_string(transparent);
        EXPECT_EQ(ColorText(canvas.At(30, 12)), ColorText(SkinCellColor(id, c.cell, skintest::PartCentre))) << what;
        EXPECT_EQ(ColorText(canvas.At(1, 12)), ColorText(SkinCellColor(id, c.cell, skintest::PartLeft))) << what;
        EXPECT_EQ(ColorText(canvas.At(58, 22)), ColorText(SkinCellColor(id, c.cell, skintest::PartBottomRight)))
            << what;
        // The face covers the button whole: the cell's corner in the key colour shows as stored.
        EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(RGB(255, 0, 255))) << what;
        EXPECT_EQ(BackgroundsOf(*pm) - before, transparent ? 0 : 1) << what;
      }
    }
  }
}

// A split button: the main part and the drop-down part (the arrow width + 6 at the right) from
// their own pictures; the half that is neither pressed nor, for the main part, hovered shows the
// inactive-half cell.
TEST_F(SkinButtonsModuleTest, SplitButtonHalvesFromTheirPictures) {
  ASSERT_TRUE(module.Loaded());
  ButtonWindow window;
  for (int set : kSets) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = MakeMarked(set);
    const UINT main = SkinSetOf(set).command[Skin::CommandSplit];
    const UINT drop = SkinSetOf(set).command[Skin::CommandDropDown];
    EXPECT_EQ(skintest::FindPicture(main)->cellCy, SkinsProbe::CommandButtonMetrics(*pm)[Skin::CommandSplit]);
    EXPECT_EQ(skintest::FindPicture(drop)->cellCy, SkinsProbe::CommandButtonMetrics(*pm)[Skin::CommandDropDown]);
    const struct {
      bool hover, pushed, pushedDropDown;
      int mainCell, dropCell;
    } cases[] = {
        {true, false, false, Skin::CommandCellHover, Skin::CommandCellInactiveHalf},
        {true, true, false, Skin::CommandCellPressed, Skin::CommandCellInactiveHalf},
        {true, false, true, Skin::CommandCellInactiveHalf, Skin::CommandCellPressed},
        {false, false, false, Skin::CommandCellInactiveHalf, Skin::CommandCellInactiveHalf},
    };
    for (const auto& c : cases) {
      Canvas canvas(60, 24, kBack);
      PushRequest r = Button(&window, RECT{0, 0, 60, 24});
      r.m_dropDown = r.m_separatedDropDown = 1;
      r.m_hover = c.hover;
      r.m_pushed = c.pushed;
      r.m_pushedDropDown = c.pushedDropDown;
      const button::Geometry g = button::LayoutParts(r, false);
      EXPECT_EQ(g.dropDown.right - g.dropDown.left, g_GlyphDropArrow.GetSize().cx + 7);  // one pixel shared
      pm->DrawCommandButton(*canvas.dc(), r);
      const std::string what = "main " + std::to_string(c.mainCell) + " drop " + std::to_string(c.dropCell);
      EXPECT_EQ(ColorText(canvas.At(4, 5)), ColorText(SkinCellColor(main, c.mainCell, skintest::PartCentre))) << what;
      EXPECT_EQ(ColorText(canvas.At(g.dropDown.left + 1, 12)),
                ColorText(SkinCellColor(drop, c.dropCell, skintest::PartLeft)))
          << what;
      EXPECT_EQ(ColorText(canvas.At(58, 12)), ColorText(SkinCellColor(drop, c.dropCell, skintest::PartRight))) << what;
    }
  }
}

TEST_F(SkinButtonsModuleTest, FocusIsDottedInTheButtonTextColour) {
  ASSERT_TRUE(module.Loaded());
  ButtonWindow window;
  auto pm = MakeMarked(Skin2007R1);
  Canvas canvas(60, 24, kBack);
  PushRequest r = Button(&window, RECT{0, 0, 60, 24});
  r.m_drawFocusRect = 1;
  r.m_focusMode = 1;
  pm->DrawCommandButton(*canvas.dc(), r);
  const COLORREF text = pm->LookupColor(COLOR_BTNTEXT, nullptr, 0);
  // The content inset by 2: dots on even columns of row 2 and of column 2.
  EXPECT_EQ(ColorText(canvas.At(4, 2)), ColorText(text));
  EXPECT_NE(ColorText(canvas.At(5, 2)), ColorText(text));
  EXPECT_EQ(ColorText(canvas.At(2, 10)), ColorText(text));
  EXPECT_NE(ColorText(canvas.At(2, 11)), ColorText(text));

  // Four pixels wide, the inset rectangle collapses: no dots, neither in it nor beside it.
  Canvas focused(4, 24, kBack), plain(4, 24, kBack);
  PushRequest narrow = Button(&window, RECT{0, 0, 4, 24});
  narrow.m_focusMode = 1;
  PushRequest unfocused = narrow;
  narrow.m_drawFocusRect = 1;
  pm->DrawCommandButton(*focused.dc(), narrow);
  pm->DrawCommandButton(*plain.dc(), unfocused);
  EXPECT_TRUE(SamePixels(focused, plain));
}

// Bar buttons, menu items, faces without a source, palette screens, missing pictures and a
// monochrome face: the XP (Office 2003) drawing.
TEST_F(SkinButtonsModuleTest, OtherFacesDrawTheXpWay) {
  ASSERT_TRUE(module.Loaded());
  ButtonWindow window;
  Named barButton(BarButtonClass()), menu(PopupMenuClass());
  auto check = [&](Skin& pm, CObject* source, const char* what) {
    Canvas drawn(60, 24, kBack), xp(60, 24, kBack);
    PushRequest a = Button(source, RECT{0, 0, 60, 24});
    a.m_hover = 1;
    PushRequest b = a;
    pm.DrawCommandButton(*drawn.dc(), a);
    pm.CExtPaintManagerOffice2003::DrawCommandButton(*xp.dc(), b);
    EXPECT_TRUE(SamePixels(drawn, xp)) << what;
  };
  auto pm = MakeMarked(Skin2010Blue);
  check(*pm, nullptr, "no source");
  check(*pm, &barButton, "bar button");
  check(*pm, &menu, "menu");
  holder.m_facts.bitsPerPixel = 8;
  check(*pm, &window, "8 bits per pixel");
  holder.m_facts.bitsPerPixel = 32;
  SkinsProbe::CommandButtonPrepared(*pm)[Skin::CommandPlain].Empty();
  check(*pm, &window, "no picture");
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  auto mono = MakeMarked(Skin2010Blue);
  check(*mono, &window, "monochrome face");
}

TEST_F(SkinButtonsTest, CaptionColoursOfButtonsWithoutTheirOwn) {
  ButtonWindow window;
  Named menuBar(MenuBarClass()), toolBar(ToolBarClass()), popup(PopupBaseClass());
  Named onMenuBar(BarButtonClass(), &menuBar), onToolBar(BarButtonClass(), &toolBar);
  Named mdi(MdiRightButtonClass(), &menuBar);
  struct PlainButton : CButton {} plain;
  const COLORREF white = RGB(255, 255, 255), light = RGB(220, 220, 220);
  const struct {
    int set;
    CObject* source;
    bool hover;
    COLORREF own, expected;
  } cases[] = {
      {Skin2007Obsidian, nullptr, false, kColorNone, white},
      {Skin2007Obsidian, &window, false, kColorNone, white},
      {Skin2007Obsidian, &plain, false, kColorNone, kColorNone},  // a button keeps the skin's text
      {Skin2007Obsidian, nullptr, true, kColorNone, kColorNone},   // hovered
      {Skin2007Obsidian, nullptr, false, RGB(1, 2, 3), RGB(1, 2, 3)},
      {Skin2007Obsidian, &onMenuBar, false, kColorNone, white},
      {Skin2007Obsidian, &onToolBar, false, kColorNone, kColorNone},
      {Skin2007Obsidian, &mdi, false, kColorNone, kColorNone},
      {Skin2007Obsidian, &popup, false, kColorNone, kColorNone},
      {Skin2007Obsidian, &menuBar, false, kColorNone, kColorNone},
      {Skin2010Black, nullptr, false, kColorNone, light},
      {Skin2010Black, &onMenuBar, false, kColorNone, light},
      {Skin2007LunaBlue, nullptr, false, kColorNone, kColorNone},
      {Skin2010Silver, &window, false, kColorNone, kColorNone},
      {Skin2010Silver, &plain, false, kColorNone, kColorNone},
      {Skin2010Black, &plain, false, kColorNone, kColorNone},
  };
  for (const auto& c : cases) {
    auto pm = skintest::MakeSkin(c.set);
    Canvas canvas(60, 24, kBack);
    PushRequest r = Button(c.source, RECT{0, 0, 60, 24});
    r.m_hover = c.hover;
    r.m_clrTextNormal = c.own;
    pm->DrawCommandButton(*canvas.dc(), r);
    SCOPED_TRACE(testing::Message() << SkinSetOf(c.set).name << " source "
                                    << (c.source ? c.source->GetRuntimeClass()->m_lpszClassName : "none"));
    EXPECT_EQ(ColorText(r.m_clrTextNormal), ColorText(c.expected));
    // Disabled captions grey, except a plain button's on a dark skin, which keeps the skin's.
    const bool keepsSkinColours = c.source == &plain && c.set != Skin2010Silver;
    EXPECT_EQ(r.m_clrTextDisabled, keepsSkinColours ? kColorNone : RGB(141, 141, 141));
  }
  // A caller's disabled colour stays; a monochrome face changes nothing on a dark skin, while a
  // light skin still greys a disabled caption there.
  auto pm = skintest::MakeSkin(Skin2007R1);
  Canvas canvas(60, 24, kBack);
  PushRequest own = Button(nullptr, RECT{0, 0, 60, 24});
  own.m_clrTextDisabled = RGB(4, 5, 6);
  pm->DrawCommandButton(*canvas.dc(), own);
  EXPECT_EQ(own.m_clrTextDisabled, RGB(4, 5, 6));
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  auto mono = skintest::MakeSkin(Skin2007Obsidian);
  PushRequest r = Button(nullptr, RECT{0, 0, 60, 24});
  mono->DrawCommandButton(*canvas.dc(), r);
  EXPECT_EQ(r.m_clrTextNormal, kColorNone);
  EXPECT_EQ(r.m_clrTextDisabled, kColorNone);
  auto monoLight = skintest::MakeSkin(Skin2007R1);
  PushRequest greyed = Button(nullptr, RECT{0, 0, 60, 24});
  monoLight->DrawCommandButton(*canvas.dc(), greyed);
  EXPECT_EQ(ColorText(greyed.m_clrTextDisabled), ColorText(RGB(141, 141, 141)));
  EXPECT_EQ(greyed.m_clrTextNormal, kColorNone);
}

// A tool bar that asks for light captions gets them on the dark skins, except for the button it
// is painting behind one of its child windows (which shows the bar's own face); a menu bar's
// button painted there keeps its colour too.
TEST_F(SkinButtonsTest, BarsAskingForLightCaptions) {
  Named menuBar(MenuBarClass()), lightBar(ToolBarClass()), plainBar(ToolBarClass());
  lightBar.light = true;
  Named onLight(BarButtonClass(), &lightBar), behindLight(BarButtonClass(), &lightBar);
  Named onPlain(BarButtonClass(), &plainBar), behindMenu(BarButtonClass(), &menuBar);
  lightBar.behind = &behindLight;
  menuBar.behind = &behindMenu;
  const COLORREF white = RGB(255, 255, 255), light = RGB(220, 220, 220);
  const struct {
    int set;
    CObject* source;
    COLORREF expected;
  } cases[] = {
      {Skin2007Obsidian, &onLight, white},         {Skin2010Black, &onLight, light},
      {Skin2007Obsidian, &behindLight, kColorNone}, {Skin2007Obsidian, &onPlain, kColorNone},
      {Skin2007Obsidian, &behindMenu, kColorNone},  {Skin2007LunaBlue, &onLight, kColorNone},
  };
  for (const auto& c : cases) {
    auto pm = skintest::MakeSkin(c.set);
    Canvas canvas(60, 24, kBack);
    PushRequest r = Button(c.source, RECT{0, 0, 60, 24});
    pm->DrawCommandButton(*canvas.dc(), r);
    EXPECT_EQ(ColorText(r.m_clrTextNormal), ColorText(c.expected)) << SkinSetOf(c.set).name;
  }
}

// A tool bar painting one of its buttons behind a child window has painted the background: a
// skinned button on it then draws its face without asking for the window background.
TEST_F(SkinButtonsModuleTest, ButtonOnABarPaintingBehindItSkipsTheWindowBackground) {
  ASSERT_TRUE(module.Loaded());
  struct BarWindow : CWnd, CExtPaintSourceQuery {
    CRuntimeClass* GetRuntimeClass() const override { return ToolBarClass(); }
    CObject* PaintQueryButtonBehindChild() override { return behind; }
    CObject* behind = nullptr;
  } bar;
  ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 100, 40, nullptr, nullptr));
  CWnd button;
  ASSERT_TRUE(button.CreateEx(0, L"BUTTON", L"", WS_CHILD, 0, 0, 60, 24, bar.m_hWnd, nullptr));
  Named painted(BarButtonClass(), &bar);
  for (bool behind : {false, true}) {
    bar.behind = behind ? &painted : nullptr;
    auto pm = MakeMarked(Skin2007R1);
    Canvas canvas(60, 24, kBack);
    PushRequest r = Button(&button, RECT{0, 0, 60, 24});
    pm->DrawCommandButton(*canvas.dc(), r);
    EXPECT_EQ(BackgroundsOf(*pm), behind ? 0 : 1);
  }
  button.DestroyWindow();
  bar.DestroyWindow();
}

}  // namespace
