// Dock-marker objects and the paint manager's marker operations, headless: style
// normalisation under injected system facts, the marker classes each style and family makes,
// the layout of edge groups and compasses with the test module's pictures, the windows a set
// hands out (recorded by a stand-in for the docking layer), insets, alpha and the themes' tints.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "canvas.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_dock_marker.h"
#include "toolkit/paint/pm_dock_marker_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using Marker = CExtPaintManager::DockMarkerBase;
// One global holder serves all the tests: m_facts replaces the system's answers and ReplaceManager
// swaps the theme. Both outlive a single test, so the fixture has to set them again before each
// one.
auto& holder = g_PaintManagerHolder;

// The flags add up, so Windows 7 carries the NT 5 and NT 6 bits besides its own. The normalisation
// table shows the effect: style 4 with composition on a 32-bit screen becomes 3 under these flags
// but 2 under kXP.
constexpr std::uint16_t kWin7 = extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsNT6OrLater |
                                extpaint::OsIsWin7 | extpaint::OsNT61OrLater | extpaint::OsLaterThan2000;
constexpr std::uint16_t kXP = extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsIsXP |
                              extpaint::OsLaterThan2000;
constexpr std::uint16_t kWin98 = extpaint::OsIs9x | extpaint::OsIsWin98;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The docking layer's part, recorded: every window asked for, and every hide.
struct RecordedWindow : CObject {
  // A copy of the request, kept for the checks after the call. Its region and picture members are
  // cleared by RecordWindow, so only the plain values, the target and the window to follow can be
  // read from it.
  CExtDockMarkerWindowData data;
  RECT regionBox{};
};
// Owns the records, while the CObArray under test holds bare pointers to them. Holding them by
// unique_ptr keeps those pointers good when the vector grows; records stored by value would move.
std::vector<std::unique_ptr<RecordedWindow>> g_windows;
int g_hides = 0;

// Plays the window creator and takes over the region it is given: the bounding box is read first,
// because the handle is deleted straight after and then nulled in the copy.
CObject* RecordWindow(const CExtDockMarkerWindowData& data) {
  auto w = std::make_unique<RecordedWindow>();
  w->data = data;
  ::GetRgnBox(data.region, &w->regionBox);
  ::DeleteObject(data.region);
  w->data.region = nullptr;
  // The record outlives the call, so the picture pointers are dropped rather than left for a test
  // to follow after the marker that supplied them has gone.
  w->data.hot = w->data.normal = w->data.background = nullptr;
  g_windows.push_back(std::move(w));
  // The local pointer is empty after the move, so the address has to come from the vector. It
  // stays valid until g_windows is cleared.
  return g_windows.back().get();
}
// Empties the array without touching its elements. That lets tests put a null entry in as the old
// window, and it leaves the records themselves to g_windows.
void RecordHide(CObArray* windows, bool /*fade*/) {
  ++g_hides;
  windows->RemoveAll();
}

class DockMarkerTest : public skintest::SkinFactsTest {
 protected:
  // The base set-up goes first so that the values below are not overwritten by it. ReplaceManager
  // comes last, so the XP manager is made under the facts just set, and a failed assertion here
  // keeps the test body from running.
  void SetUp() override {
    SkinFactsTest::SetUp();
    holder.m_facts.osFlags = kWin7;
    holder.m_facts.bitsPerPixel = 32;
    holder.m_facts.composition = false;
    g_pfnCreateDockMarkerWindow = RecordWindow;
    g_pfnHideDockMarkerWindows = RecordHide;
    g_windows.clear();
    g_hides = 0;
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerXP));
  }
  // The hooks are taken out before the records are freed, so nothing later in the tear-down can
  // record another window. The base class finishes last, mirroring SetUp.
  void TearDown() override {
    g_pfnCreateDockMarkerWindow = nullptr;
    g_pfnHideDockMarkerWindows = nullptr;
    g_windows.clear();
    SkinFactsTest::TearDown();
  }
  // Asks the holder at each call instead of caching the pointer, since tests replace the manager
  // in their loops and a stored pointer would still name the old one.
  CExtPaintManager* pm() { return holder.CurrentManager(); }
  // The pictures the markers load. It is made with the fixture, before SetUp, and held by pointer
  // so that a test can unload it early with reset().
  std::unique_ptr<skintest::SkinModule> module = std::make_unique<skintest::SkinModule>();
};

// ---- Style normalisation ----

TEST_F(DockMarkerTest, StylesAreNormalisedByScreenSystemAndTheme) {
  // The rows can be read as a chain. Style 4 becomes 3 on Windows 7 with composition and otherwise
  // falls to 2; style 2 in turn needs more than 16 bits and a system newer than Windows 98, or it
  // falls to 1. So 4 on a 16-bit XP ends at 1, while 4 on a 16-bit Windows 7 with composition
  // stays at 3. The Office 2007, Office 2010 and Studio 2010 rows give 5 at 24 or 32 bits,
  // whatever was asked for.
  const struct {
    const char* name;
    int style;
    std::uint16_t os;
    int bits;
    bool composition;
    CExtPaintManager* (*make)();
    int want;
  } rows[] = {
      {"2 on a 32-bit XP", 2, kXP, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 2},
      {"2 on a 16-bit screen", 2, kXP, 16, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 1},
      {"2 on Windows 98", 2, kWin98, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 1},
      {"4 on 7 with composition", 4, kWin7, 32, true, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 3},
      {"4 on 7 without", 4, kWin7, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 2},
      {"4 on XP with composition", 4, kXP, 32, true, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 2},
      {"4 on a 16-bit 7", 4, kWin7, 16, true, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 3},
      {"4 on a 16-bit XP", 4, kXP, 16, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 1},
      {"1 stays", 1, kWin7, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 1},
      {"office 2010 at 32 bits", 1, kWin7, 32, false,
       [] { return (CExtPaintManager*)new CExtPaintManagerOffice2010_R1; }, 5},
      {"office 2007 at 24 bits", 3, kWin7, 24, false,
       [] { return (CExtPaintManager*)new CExtPaintManagerOffice2007_R1; }, 5},
      {"office 2007 at 16 bits", 2, kWin7, 16, false,
       [] { return (CExtPaintManager*)new CExtPaintManagerOffice2007_R1; }, 1},
      {"studio 2010", 4, kWin7, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerStudio2010; }, 5},
      {"studio 2008 is no 2010", 4, kWin7, 32, false,
       [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 2},
      {"office 2003", 1, kWin7, 32, false, [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1},
  };
  for (const auto& row : rows) {
    // The facts must be in place before the marker is constructed, because the style is read
    // straight after construction with no further call to normalise it.
    holder.m_facts.osFlags = row.os;
    holder.m_facts.bitsPerPixel = row.bits;
    holder.m_facts.composition = row.composition;
    // Handed to the marker but not installed in the holder, so the loop owns it. Being declared
    // before the marker, it is also destroyed after it.
    std::unique_ptr<CExtPaintManager> manager(row.make());
    Marker marker(manager.get(), row.style);
    EXPECT_EQ(DockMarkerBaseProbe::Style(marker), row.want) << row.name;
    EXPECT_TRUE(marker.IsEmpty());
  }
}

// ---- Marker classes ----

TEST_F(DockMarkerTest, CreateDockMarkerChoosesTheClassByStyleThenByFamily) {
  // The style decides first: 5 gives the 2010 class even with the unknown family 7. Styles 1 and 4
  // have no class of their own, so the family decides, and 0 or 4 throws. Style 4 gives Beta2 here
  // although the marker's constructor would turn it into 2 under the fixture's facts, which shows
  // that the choice is made on the style as passed.
  const struct {
    int style, family;
    const char* want;  // null: throws
  } rows[] = {
      {2, 3, "2008XP"}, {3, 3, "2008Vista"}, {5, 7, "2010"}, {1, 1, "base"},
      {1, 2, "Beta2"},  {1, 3, "Beta2"},     {4, 3, "Beta2"}, {1, 0, nullptr}, {1, 4, nullptr},
  };
  for (const auto& row : rows) {
    pm()->m_dockMarkerStyle = row.family;
    if (row.want == nullptr) {
      EXPECT_THROW(
          {
            try {
              // MFC throws its exceptions as pointers that the catcher must delete. The inner
              // handler does that and throws an int instead, which EXPECT_THROW can match; with no
              // exception at all the check fails.
              pm()->CreateDockMarker(row.style);
            } catch (CNotSupportedException* e) {
              e->Delete();
              throw 1;
            }
          },
          int)
          << row.style << "/" << row.family;
      continue;
    }
    std::unique_ptr<Marker> m(pm()->CreateDockMarker(row.style));
    ASSERT_NE(m, nullptr);
    const std::string want = row.want;
    // No cast looks for the base class: a row that wants "base" passes when all four casts come
    // back null. For the other rows the same checks make sure that exactly the wanted cast
    // succeeds.
    const bool is2008XP = dynamic_cast<CExtPaintManager::DockMarker2008XP*>(m.get()) != nullptr;
    const bool isVista = dynamic_cast<CExtPaintManager::DockMarker2008Vista*>(m.get()) != nullptr;
    const bool is2010 = dynamic_cast<CExtPaintManager::DockMarker2010*>(m.get()) != nullptr;
    const bool isBeta2 = dynamic_cast<CExtPaintManager::DockMarkerBeta2*>(m.get()) != nullptr;
    EXPECT_EQ(is2008XP, want == "2008XP") << row.style << "/" << row.family;
    EXPECT_EQ(isVista, want == "2008Vista") << row.style << "/" << row.family;
    EXPECT_EQ(is2010, want == "2010") << row.style << "/" << row.family;
    EXPECT_EQ(isBeta2, want == "Beta2") << row.style << "/" << row.family;
    EXPECT_TRUE(m->IsEmpty());
  }
}

TEST_F(DockMarkerTest, AnUnknownFamilyInsideADragGivesNoSetInsteadOfAnException) {
  pm()->m_dockMarkerStyle = 9;
  CObArray set;
  // Starts as true, so the EXPECT_FALSE below can pass only if the call really returned false, not
  // if it threw before assigning.
  bool answer = true;
  EXPECT_NO_THROW(answer = pm()->BuildDockMarkerSet(nullptr, DockMarkerEdgeGroup, RECT{0, 0, 400, 300}, &set, 1,
                                                    nullptr));
  EXPECT_FALSE(answer);
  EXPECT_EQ(set.GetSize(), 0);
}

// ---- Layout ----

TEST_F(DockMarkerTest, ACompassIsCentredOnItsTargetAndItsArrowsTakeTheStyleOffsets) {
  ASSERT_TRUE(module->Loaded());
  // The 100 x 100 compass is centred, so it starts at (1050, 525). A classic top arrow of 28 then
  // lies at 1050 + (100 - 28) / 2 = 1086 and 525, and Beta2's offset (1, 10) moves it to (1087,
  // 535). The 2008 XP arrow of 32 starts at (1084, 525) and its -18 lifts it to 507, outside the
  // compass square but still inside the target.
  const RECT target{1000, 500, 1200, 650};  // 200 x 150
  struct Row {
    const char* name;
    int style, family;
    int arrow;                // arrow picture size
    POINT offsets[4];         // top, bottom, left, right
  } rows[] = {
      {"classic", 1, 1, 28, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"beta2", 1, 3, 28, {{1, 10}, {1, -8}, {10, 1}, {-8, 1}}},
      {"2008 xp", 2, 3, 32, {{0, -18}, {0, 18}, {-18, 0}, {18, 0}}},
      {"2008 vista", 3, 3, 32, {{0, -9}, {0, 9}, {-9, 0}, {9, 0}}},
      {"2010", 5, 3, 32, {{0, 10}, {0, -10}, {10, 0}, {-10, 0}}},
  };
  for (const Row& row : rows) {
    // Style 1 stands in two rows, and only the family tells them apart: 1 gives the classic arrows
    // without offsets, 3 the Beta2 ones. It has to be set before Create makes the sub-markers.
    pm()->m_dockMarkerStyle = row.family;
    Marker compass(pm(), row.style);
    ASSERT_TRUE(compass.Create(false, DockMarkerCompass, target)) << row.name;
    EXPECT_EQ(DockMarkerBaseProbe::Kind(compass), DockMarkerCompass);
    // Index 0 is the centre and index k + 1 the arrow of kind k, with kinds 0 to 3 being top,
    // bottom, left and right. The loop below relies on that order.
    ASSERT_EQ(DockMarkerBaseProbe::SubMarkerCount(compass), 5) << row.name;
    const Marker* centre = DockMarkerBaseProbe::SubMarker(compass, 0);
    EXPECT_EQ(DockMarkerBaseProbe::Kind(*centre), DockMarkerCentre);
    // 88 x 88 in a 100 x 100 compass at (50, 25).
    EXPECT_EQ(DockMarkerBaseProbe::Rect(*centre).left - target.left, 56) << row.name;
    EXPECT_EQ(DockMarkerBaseProbe::Rect(*centre).top - target.top, 31) << row.name;
    EXPECT_EQ(Width(DockMarkerBaseProbe::Rect(*centre)), 88);
    const RECT c{target.left + 50, target.top + 25, target.left + 150, target.top + 125};
    const int a = row.arrow;
    const POINT places[4] = {{c.left + (100 - a) / 2, c.top},
                             {c.left + (100 - a) / 2, c.bottom - a},
                             {c.left, c.top + (100 - a) / 2},
                             {c.right - a, c.top + (100 - a) / 2}};
    for (int k = 0; k < 4; ++k) {
      const Marker* arrow = DockMarkerBaseProbe::SubMarker(compass, k + 1);
      EXPECT_EQ(DockMarkerBaseProbe::Kind(*arrow), k) << row.name;
      EXPECT_EQ(DockMarkerBaseProbe::Flags(*arrow) & 1, 0);  // not of the edge group
      EXPECT_EQ(DockMarkerBaseProbe::Rect(*arrow).left, places[k].x + row.offsets[k].x) << row.name << " kind " << k;
      EXPECT_EQ(DockMarkerBaseProbe::Rect(*arrow).top, places[k].y + row.offsets[k].y) << row.name << " kind " << k;
      EXPECT_EQ(Width(DockMarkerBaseProbe::Rect(*arrow)), a);
      EXPECT_EQ(Height(DockMarkerBaseProbe::Rect(*arrow)), a);
    }
  }
}

TEST_F(DockMarkerTest, EdgeMarkersSitOnTheFrameEdgesMovedInByTheInsets) {
  ASSERT_TRUE(module->Loaded());
  const RECT client{10, 100, 610, 500};  // 600 x 400
  // 2008 XP: the edge picture again as the plate, 32 x 32, 5 pixels in.
  Marker xp(pm(), 2);
  ASSERT_TRUE(xp.Create(false, DockMarkerEdgeGroup, client));
  ASSERT_EQ(DockMarkerBaseProbe::SubMarkerCount(xp), 4);
  // Worked from the client rectangle: top is x = 10 + (600 - 32) / 2 = 294, y = 100 + 5 = 105;
  // bottom is y = 500 - 32 - 5 = 463; left is x = 10 + 5 = 15, y = 100 + (400 - 32) / 2 = 284;
  // right is x = 610 - 32 - 5 = 573.
  const RECT wantXp[4] = {{294, 105, 326, 137}, {294, 463, 326, 495}, {15, 284, 47, 316}, {573, 284, 605, 316}};
  for (int k = 0; k < 4; ++k) {
    const Marker* m = DockMarkerBaseProbe::SubMarker(xp, k);
    EXPECT_EQ(DockMarkerBaseProbe::Flags(*m) & 1, 1);  // of the edge group
    const RECT& rc = DockMarkerBaseProbe::Rect(*m);
    EXPECT_TRUE(::EqualRect(&rc, &wantXp[k])) << "xp kind " << k << ": " << rc.left << "," << rc.top;
    // Plate and picture have the same size in this style, so the picture needs no offset on its
    // plate.
    EXPECT_EQ(DockMarkerBaseProbe::Picture(*m).x, 0);
    EXPECT_FALSE(DockMarkerBaseProbe::Background(*m).IsBlank());
  }
  // Beta2: the 28 x 28 arrow on a 36 x 36 plate, offset (5, 4), (5, 3), (4, 5), (3, 5).
  Marker beta2(pm(), 1);
  ASSERT_TRUE(beta2.Create(false, DockMarkerEdgeGroup, client));
  const int ax = 10 + (600 - 28) / 2, ay = 100 + (400 - 28) / 2;
  const POINT offsets[4] = {{5, 4}, {5, 3}, {4, 5}, {3, 5}};
  const POINT arrows[4] = {{ax, 100}, {ax, 500 - 28}, {10, ay}, {610 - 28, ay}};
  const POINT insets[4] = {{0, 5}, {0, -5}, {5, 0}, {-5, 0}};
  for (int k = 0; k < 4; ++k) {
    const Marker* m = DockMarkerBaseProbe::SubMarker(beta2, k);
    EXPECT_EQ(DockMarkerBaseProbe::Picture(*m).x, offsets[k].x) << k;
    EXPECT_EQ(DockMarkerBaseProbe::Picture(*m).y, offsets[k].y) << k;
    // The arrow is first set against the frame edge, then the plate is laid round it by taking off
    // the picture offset, and last the inset moves the whole inwards. For the top marker that is
    // 296 - 5 = 291 across and 100 - 4 + 5 = 101 down. For the bottom one it is 472 - 3 - 5 = 464,
    // so the 36-pixel plate ends exactly on the client's edge at 500.
    EXPECT_EQ(DockMarkerBaseProbe::Rect(*m).left, arrows[k].x - offsets[k].x + insets[k].x) << "beta2 kind " << k;
    EXPECT_EQ(DockMarkerBaseProbe::Rect(*m).top, arrows[k].y - offsets[k].y + insets[k].y) << "beta2 kind " << k;
    EXPECT_EQ(Width(DockMarkerBaseProbe::Rect(*m)), 36);
    EXPECT_EQ(Height(DockMarkerBaseProbe::Rect(*m)), 36);
  }
  // Family 1: classic markers without plates or insets.
  pm()->m_dockMarkerStyle = 1;
  // Style 1 again, as for beta2 above; only the family has changed. The top marker now starts on
  // the client's own top edge, 100, because family 1 has no inset.
  Marker classic(pm(), 1);
  ASSERT_TRUE(classic.Create(false, DockMarkerEdgeGroup, client));
  EXPECT_EQ(DockMarkerBaseProbe::Rect(*DockMarkerBaseProbe::SubMarker(classic, 0)).top, 100);
  EXPECT_TRUE(DockMarkerBaseProbe::Background(*DockMarkerBaseProbe::SubMarker(classic, 0)).IsBlank());
}

// The marker window draws the plate, then the picture at its offset over it: the key colour
// around an arrow must not show on the plate.
TEST_F(DockMarkerTest, AnArrowOnItsPlateShowsNoKeyColour) {
  ASSERT_TRUE(module->Loaded());
  Marker beta2(pm(), 1);
  ASSERT_TRUE(beta2.Create(false, DockMarkerEdgeGroup, RECT{0, 0, 600, 400}));
  for (int k = 0; k < 4; ++k) {
    const Marker* m = DockMarkerBaseProbe::SubMarker(beta2, k);
    ASSERT_FALSE(DockMarkerBaseProbe::Background(*m).IsBlank()) << k;
    for (const CExtBitmapCache* picture : {&DockMarkerBaseProbe::Normal(*m), &DockMarkerBaseProbe::Hot(*m)}) {
      const RECT& rc = DockMarkerBaseProbe::Rect(*m);
      // The fill is neither the key colour nor likely to be taken for it, so a pixel that nothing
      // painted is not counted as a key pixel.
      ctltest::Canvas canvas(Width(rc), Height(rc), RGB(7, 7, 7));
      const HDC dc = canvas.dc()->GetSafeHdc();
      DockMarkerBaseProbe::Background(*m).AlphaDrawWhole(dc, RECT{0, 0, canvas.width(), canvas.height()}, 255);
      const CSize size = picture->GetPixelSize();
      const POINT at = DockMarkerBaseProbe::Picture(*m);
      picture->AlphaDrawAt(dc, at.x, at.y, size.cx, size.cy, 255);
      int keyPixels = 0, shown = 0;
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
          // Only pixels inside the region can be seen in the marker window. Key colour outside it
          // is cut off there and must not count.
          if (!::PtInRegion(static_cast<HRGN>(DockMarkerBaseProbe::Region(*m).GetSafeHandle()), x, y)) continue;
          ++shown;
          if (canvas.At(x, y) == extpaint::kDockMarkerKeyGreen) ++keyPixels;
        }
      // Guards the check after it: with an empty region no pixel would be looked at, and zero key
      // pixels would prove nothing.
      EXPECT_GT(shown, 0) << k;
      EXPECT_EQ(keyPixels, 0) << "kind " << k << (picture == &DockMarkerBaseProbe::Hot(*m) ? " hot" : " normal");
    }
  }
}

TEST_F(DockMarkerTest, MissingPicturesFailAndLeaveTheMarkerEmpty) {
  Marker marker(pm(), 2);
  // Ids outside the module: a lone kind, a group and a compass all fail.
  CExtBitmap blank;
  EXPECT_FALSE(marker.LoadPictures(RECT{0, 0, 100, 100}, DockMarkerTop, extpaint::kDockMarkerKeyMagenta, 1, nullptr, RT_BITMAP, nullptr));
  // Two blank bitmaps have no size to build a marker from, so the call must refuse them even
  // though they match each other.
  EXPECT_FALSE(marker.AssignPictures(RECT{0, 0, 100, 100}, DockMarkerTop, extpaint::kDockMarkerKeyMagenta, blank,
                                     blank));
  CExtBitmap small, large;
  small.CreateSolid(RGB(1, 2, 3), SIZE{4, 4}, 0xFF, false);
  large.CreateSolid(RGB(1, 2, 3), SIZE{5, 4}, 0xFF, false);
  // The normal and the hot picture must have the same size; here 4 x 4 meets 5 x 4. One marker has
  // one rectangle and one region for both.
  EXPECT_FALSE(marker.AssignPictures(RECT{0, 0, 100, 100}, DockMarkerTop, extpaint::kDockMarkerKeyMagenta, small,
                                     large));
  // All key colour: no region.
  CExtBitmap keyOnly;
  keyOnly.CreateSolid(extpaint::kDockMarkerKeyMagenta, SIZE{4, 4}, 0xFF, false);
  EXPECT_FALSE(marker.AssignPictures(RECT{0, 0, 100, 100}, DockMarkerTop, extpaint::kDockMarkerKeyMagenta, keyOnly,
                                     keyOnly));
  // Checked once after the failed calls above, so a call that left half its work behind would show
  // here.
  EXPECT_TRUE(marker.IsEmpty());
  // An unknown kind is an error, but DockMarkerNone succeeds and makes nothing. A true result from
  // Create therefore does not promise pictures; IsEmpty tells.
  EXPECT_FALSE(marker.Create(false, 7, RECT{0, 0, 100, 100}));
  EXPECT_TRUE(marker.Create(false, DockMarkerNone, RECT{0, 0, 100, 100}));
  EXPECT_TRUE(marker.IsEmpty());
}

TEST_F(DockMarkerTest, EachStyleLoadsThePicturesOfItsKindAndPlace) {
  ASSERT_TRUE(module->Loaded());
  struct Row {
    int style;
    bool edge;
    UINT normal[5], hot[5];  // top, bottom, left, right, centre; hot 0: the normal picture
  };
  // A 0 in the last normal column marks a kind the edge group does not have, the centre, and the
  // loop skips it. An empty hot list means that the same picture serves for both states, as in the
  // Beta2 rows.
  const Row rows[] = {
      {1, true, {30392, 30393, 30390, 30391, 0}, {}},                       // Beta2 (family 3)
      {1, false, {30392, 30393, 30390, 30391, 30394}, {}},
      {2, true, {30637, 30634, 30635, 30636, 0}, {30633, 30630, 30631, 30632, 0}},
      {2, false, {30645, 30642, 30643, 30644, 30648}, {30641, 30638, 30639, 30640, 30649}},
      {3, true, {30657, 30654, 30655, 30656, 0}, {30653, 30650, 30651, 30652, 0}},
      {3, false, {30665, 30662, 30663, 30664, 30668}, {30661, 30658, 30659, 30660, 30669}},
      {5, true, {30797, 30794, 30795, 30796, 0}, {30793, 30790, 30791, 30792, 0}},
      {5, false, {30805, 30802, 30803, 30804, 30808}, {30801, 30798, 30799, 30800, 30809}},
  };
  // A pixel of the picture's plain area: away from the rim and the arrow.
  auto plain = [](const CExtBitmap& b, int kind) {
    return kind == DockMarkerCentre ? b.ReadPixelColor(40, 40, nullptr) : b.ReadPixelColor(4, 4, nullptr);
  };
  for (const Row& row : rows)
    for (int kind = 0; kind < 5; ++kind) {
      if (row.normal[kind] == 0) continue;
      std::unique_ptr<Marker> m(pm()->CreateDockMarker(row.style));
      // A lone marker has to be told its place before Create loads its pictures: flag bit 1 with a
      // false first argument for the frame edge, no flag with true for the compass.
      if (row.edge) DockMarkerBaseProbe::Flags(*m) |= 1;
      ASSERT_TRUE(m->Create(!row.edge, kind, RECT{0, 0, 300, 300})) << row.style << "/" << kind;
      const UINT hot = row.hot[kind] != 0 ? row.hot[kind] : row.normal[kind];
      // The expected colour is computed from the picture's id, so comparing one plain pixel tells
      // which picture was loaded without comparing whole bitmaps.
      EXPECT_EQ(plain(DockMarkerBaseProbe::Normal(*m), kind),
                skintest::SkinCellColor(row.normal[kind], 0, skintest::PartCentre))
          << "style " << row.style << (row.edge ? " edge" : " compass") << " kind " << kind;
      EXPECT_EQ(plain(DockMarkerBaseProbe::Hot(*m), kind), skintest::SkinCellColor(hot, 0, skintest::PartCentre))
          << "style " << row.style << (row.edge ? " edge" : " compass") << " kind " << kind;
    }
  // Family 1 makes classic markers; Beta2 edge markers sit on their plates.
  const UINT plates[4] = {30398, 30399, 30396, 30397};
  // The family is still the fixture's, so style 1 gives Beta2 here, and the edge flag brings in
  // the plate as the background picture.
  for (int kind = 0; kind < 4; ++kind) {
    std::unique_ptr<Marker> m(pm()->CreateDockMarker(1));
    DockMarkerBaseProbe::Flags(*m) |= 1;
    ASSERT_TRUE(m->Create(false, kind, RECT{0, 0, 300, 300}));
    EXPECT_EQ(DockMarkerBaseProbe::Background(*m).ReadPixelColor(4, 4, nullptr),
              skintest::SkinCellColor(plates[kind], 0, skintest::PartCentre));
  }
  // From here the same CreateDockMarker(1) call returns the classic marker, so the ids differ from
  // the Beta2 compass rows although the style does not.
  pm()->m_dockMarkerStyle = 1;
  const UINT classic[5] = {30347, 30343, 30344, 30345, 30348};
  for (int kind = 0; kind < 5; ++kind) {
    std::unique_ptr<Marker> m(pm()->CreateDockMarker(1));
    ASSERT_TRUE(m->Create(true, kind, RECT{0, 0, 300, 300}));
    EXPECT_EQ(plain(DockMarkerBaseProbe::Normal(*m), kind),
              skintest::SkinCellColor(classic[kind], 0, skintest::PartCentre))
        << kind;
  }
}

// ---- Marker sets ----

TEST_F(DockMarkerTest, AnOuterSetHandsFourEdgeWindowsOverInOrderEachFollowingTheLast) {
  ASSERT_TRUE(module->Loaded());
  CObArray set;
  set.Add(nullptr);  // an old window: hidden first
  // The old null entry must be gone afterwards: the hide hook empties the set before the new
  // windows are added, otherwise the size below would be 5 instead of 4.
  ASSERT_TRUE(pm()->BuildDockMarkerSet(nullptr, DockMarkerEdgeGroup, RECT{0, 0, 600, 400}, &set, 2, nullptr));
  EXPECT_EQ(g_hides, 1);
  ASSERT_EQ(set.GetSize(), 4);
  for (int k = 0; k < 4; ++k) {
    auto* w = static_cast<RecordedWindow*>(set[k]);
    EXPECT_EQ(w->data.kind, k);
    EXPECT_TRUE(w->data.edge);
    EXPECT_EQ(w->data.target, nullptr);
    // The first window follows nothing and each later one gets the object the hook returned for
    // the one before it. That works only if the windows are requested in kind order and stored as
    // they are made.
    EXPECT_EQ(w->data.follow, k == 0 ? nullptr : set[k - 1]) << k;
    // The region is the picture's shape in window coordinates: its rounded corners are cut.
    EXPECT_EQ(w->regionBox.left, 0);
    // The marker itself sits at x = (600 - 32) / 2 = 284, yet its region runs from 0 to 32, so the
    // marker's position must not be added to it.
    EXPECT_EQ(w->regionBox.right, 32);
  }
}

TEST_F(DockMarkerTest, AnInnerSetIsACompassCentreFirst) {
  ASSERT_TRUE(module->Loaded());
  CObArray set;
  // A handle that exists without the test making a window. Its own size plays no part in the
  // checks, which only expect to find it again in each record.
  HWND target = ::GetDesktopWindow();
  ASSERT_TRUE(pm()->BuildDockMarkerSet(target, DockMarkerCompass, RECT{0, 0, 200, 150}, &set, 4, nullptr));
  ASSERT_EQ(set.GetSize(), 5);
  // Same order as the compass's sub-markers: the centre, kind 4, and then the arrows 0 to 3. The
  // last check confirms it by width, since the centre's region is 88 wide.
  const int kinds[5] = {4, 0, 1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    auto* w = static_cast<RecordedWindow*>(set[i]);
    EXPECT_EQ(w->data.kind, kinds[i]);
    EXPECT_FALSE(w->data.edge);
    EXPECT_EQ(w->data.target, target);
  }
  EXPECT_EQ(static_cast<RecordedWindow*>(set[0])->regionBox.right, 88);
}

TEST_F(DockMarkerTest, KindNoneHidesTheOldSetAndMakesNoWindow) {
  CObArray set;
  set.Add(nullptr);
  // Asking for no markers is a success, not a failure, so the answer is true while the set ends up
  // empty. Callers can tell it from missing pictures, which give false.
  EXPECT_TRUE(pm()->BuildDockMarkerSet(nullptr, DockMarkerNone, RECT{0, 0, 10, 10}, &set, 1, nullptr));
  EXPECT_EQ(g_hides, 1);
  EXPECT_EQ(set.GetSize(), 0);
  EXPECT_TRUE(g_windows.empty());
}

TEST_F(DockMarkerTest, WithoutPicturesNoSetIsMadeAndNoWindowAppears) {
  // Unloads the pictures before any set is built. The fixture had them loaded until now.
  module.reset();
  for (int style : {1, 2, 3, 5}) {
    CObArray set;
    EXPECT_FALSE(pm()->BuildDockMarkerSet(nullptr, DockMarkerEdgeGroup, RECT{0, 0, 600, 400}, &set, style, nullptr));
    EXPECT_FALSE(pm()->BuildDockMarkerSet(nullptr, DockMarkerCompass, RECT{0, 0, 600, 400}, &set, style, nullptr));
    EXPECT_EQ(set.GetSize(), 0);
  }
  // Looked at once for all eight calls. An empty set alone would not be enough, since a window
  // could have been requested and then dropped from the set.
  EXPECT_TRUE(g_windows.empty());
}

// ---- Insets, alpha, classic test ----

TEST_F(DockMarkerTest, InsetsAlphaAndTheClassicTestFollowFamilyThemeAndScreen) {
  // Three separate rules show in the rows. Insets follow the family alone: 0 for family 1, 5 for
  // families 2 and 3. The normal alpha is 144 for Studio 2008 and 2010 at 32 bits, and 255 at 16
  // bits or in mono, while the hot alpha stays at 255. The classic test needs family 1, and Studio
  // 2008 passes it only at 16 bits or in mono.
  const struct {
    const char* name;
    CExtPaintManager* (*make)();
    int family, bits;
    bool mono;
    int insets, alphaNormal, alphaHot;
    bool style1;
  } rows[] = {
      {"base", [] { return new CExtPaintManager; }, 3, 32, false, 5, 255, 255, false},
      {"base family 1", [] { return new CExtPaintManager; }, 1, 32, false, 0, 255, 255, true},
      {"xp family 2", [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 2, 32, false, 5, 255, 255, false},
      {"studio 2005", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2005; }, 1, 32, false, 0, 255, 255,
       true},
      {"studio 2008", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 1, 32, false, 0, 144, 255,
       false},
      {"studio 2008 16 bits", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 1, 16, false, 0, 255,
       255, true},
      {"studio 2008 mono", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 1, 32, true, 0, 255, 255,
       true},
      {"studio 2010", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2010; }, 3, 32, false, 5, 144, 255,
       false},
      {"studio 2010 16 bits", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2010; }, 3, 16, false, 5, 255,
       255, false},
  };
  for (const auto& row : rows) {
    holder.m_facts.bitsPerPixel = row.bits;
    // There is no mono switch among the facts set here: a pure white button face brings it about.
    // The tint test does the same with pure black.
    holder.m_facts.sysColors[COLOR_BTNFACE] = row.mono ? RGB(255, 255, 255) : RGB(212, 208, 200);
    ASSERT_TRUE(holder.ReplaceManager(row.make()));
    // The family is a member of the manager, so it has to be set after ReplaceManager; set earlier
    // it would be lost with the old manager.
    pm()->m_dockMarkerStyle = row.family;
    const RECT insets = pm()->MeasureDockMarkerInsets();
    EXPECT_EQ(insets.left, row.insets) << row.name;
    EXPECT_EQ(insets.bottom, row.insets) << row.name;
    EXPECT_EQ(pm()->GetDockMarkerAlpha(false, nullptr, 0), row.alphaNormal) << row.name;
    EXPECT_EQ(pm()->GetDockMarkerAlpha(true, nullptr, 0), row.alphaHot) << row.name;
    EXPECT_EQ(pm()->IsDockMarkerStyle1(0), row.style1) << row.name;
  }
}

// ---- Tints ----

// A 3 x 1 pair: key, colour, colour; after the tint, what each pixel became.
struct TintResult {
  COLORREF normal, hot, key;
};
// Both pictures start out identical, the hot one being a copy, so any difference between them
// afterwards comes from the tint. Pixel 0 holds the key colour and pixel 1 the colour under test.
TintResult Tint(CExtPaintManager* manager, int kind, COLORREF color) {
  CExtBitmap normal, hot;
  normal.CreateSolid(color, SIZE{3, 1}, 0xFF, false);
  normal.WritePixelColor(0, 0, extpaint::kDockMarkerKeyGreen, -1);
  hot.Assign(normal, false);
  manager->TintDockMarkerBitmaps(kind, normal, extpaint::kDockMarkerKeyGreen, hot, extpaint::kDockMarkerKeyGreen);
  return TintResult{normal.ReadPixelColor(1, 0, nullptr), hot.ReadPixelColor(1, 0, nullptr), hot.ReadPixelColor(0, 0, nullptr)};
}

TEST_F(DockMarkerTest, TintsFollowEachThemesRules) {
  // A blue with a lightness of about 0.41 and a saturation of about 0.62. It is no grey, so hue
  // and saturation shifts show, and the lightness shifts of -0.15, 0.3 and 0.35 stay clear of
  // black and white.
  const COLORREF c = RGB(40, 90, 170);
  auto S = [](COLORREF x, double h, double l, double s) { return CExtBitmap::ShiftColorHsl(x, h, l, s); };
  // The hot picture is lightened by 0.35 first and then given the scheme's shift, so the olive row
  // nests two calls rather than adding the numbers into one. Scheme 2 is olive and 3 silver. At 8
  // bits the scheme no longer matters and both pictures lose their colour. The centre, kind 4, is
  // left as it was, and so is the arrow in the family 3 row.
  const struct {
    const char* name;
    CExtPaintManager* (*make)();
    int family, bits, scheme;
    bool mono;
    int kind;
    COLORREF normal, hot;
  } rows[] = {
      {"base, family 3: nothing", [] { return new CExtPaintManager; }, 3, 32, 1, false, 0, c, c},
      {"base, family 1", [] { return new CExtPaintManager; }, 1, 32, 0, false, 0, c, S(c, 0, 0.35, 0)},
      {"base, centre", [] { return new CExtPaintManager; }, 1, 32, 0, false, 4, c, c},
      {"base, 8 bits", [] { return new CExtPaintManager; }, 1, 8, 0, false, 2, S(c, 0, -0.15, -1), S(c, 0, 0.3, -1)},
      {"native", [] { return (CExtPaintManager*)new CExtPaintManagerNativeXP; }, 1, 32, 1, false, 1, c,
       S(c, 0, 0.35, 0)},
      {"xp", [] { return (CExtPaintManager*)new CExtPaintManagerXP; }, 1, 32, 1, false, 1, c, S(c, 0, 0.35, 0)},
      {"office 2003 blue", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 32, 1, false, 0, c,
       S(c, 0, 0.35, 0)},
      {"office 2003 olive", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 32, 2, false, 0,
       S(c, 0.6, 0, -0.45), S(S(c, 0, 0.35, 0), 0.6, 0, -0.45)},
      {"office 2003 silver", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 32, 3, false, 3,
       S(c, 0, 0, -0.85), S(S(c, 0, 0.35, 0), 0, 0, -0.85)},
      {"office 2003 olive centre", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 32, 2, false,
       4, c, c},
      {"office 2003 olive at 8 bits: the xp rule", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; },
       1, 8, 2, false, 0, S(c, 0, -0.15, -1), S(c, 0, 0.3, -1)},
      {"office 2003 mono: the xp rule", [] { return (CExtPaintManager*)new CExtPaintManagerOffice2003; }, 1, 32, 2,
       true, 0, c, S(c, 0, 0.35, 0)},
      {"studio 2005 olive", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2005; }, 1, 32, 2, false, 0,
       S(c, 0.6, 0, -0.45), S(S(c, 0, 0.35, 0), 0.6, 0, -0.45)},
      {"studio 2008 at 32 bits: nothing", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 1, 32, 2,
       false, 0, c, c},
      {"studio 2008 at 16 bits", [] { return (CExtPaintManager*)new CExtPaintManagerStudio2008; }, 1, 16, 3, false,
       0, S(c, 0, 0, -0.85), S(S(c, 0, 0.35, 0), 0, 0, -0.85)},
  };
  for (const auto& row : rows) {
    holder.m_facts.bitsPerPixel = row.bits;
    holder.m_facts.osFlags = kXP;
    // Scheme, depth, system and button face are all set before the manager is made, so its choice
    // of tint cannot rest on the previous row's facts.
    holder.m_facts.xpColorScheme = row.scheme;
    holder.m_facts.sysColors[COLOR_BTNFACE] = row.mono ? RGB(0, 0, 0) : RGB(212, 208, 200);
    ASSERT_TRUE(holder.ReplaceManager(row.make()));
    pm()->m_dockMarkerStyle = row.family;
    const TintResult r = Tint(pm(), row.kind, c);
    EXPECT_EQ(r.normal, row.normal) << row.name;
    EXPECT_EQ(r.hot, row.hot) << row.name;
    // The key colour marks the parts of a picture that must not show. Had it been shifted with the
    // rest, a later comparison with the key would no longer match and the background would appear
    // round the arrow.
    EXPECT_EQ(r.key, extpaint::kDockMarkerKeyGreen) << row.name;
  }
}

}  // namespace
