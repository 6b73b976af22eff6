// The themes' status-bar operations on a real status bar: the base answers (Office 2003
// included), the native theme's "STATUS" parts with the class open and with its opening made
// to fail, and the skins with the test module's pictures (message and indicator areas at full
// height, the separator centred, pane texts in each skin's colours) or without them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "canvas.h"
#include "skin_module.h"
#include "skin_module_layout.h"
#include "toolkit/bars/status_control_bar.h"
#include "toolkit/bars/status_control_bar_probe.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
// Managers passed to ReplaceManager are created with new and are not deleted in these tests. A
// test keeps its raw pointer only for calls made while that manager is installed.
auto& holder = g_PaintManagerHolder;

// Any id other than ID_SEPARATOR makes a fixed-width indicator pane in SetPanes, while
// ID_SEPARATOR makes the stretching message pane. The skins choose a pane's picture by this
// difference.
constexpr UINT kPaneA = 0xE7F0, kPaneB = 0xE7F1;
// Every canvas starts in this colour, so a pixel that still has it counts as not drawn. A test
// picture or text in the same colour would break the counts.
constexpr COLORREF kFill = RGB(255, 0, 255);

// Holds a real frame with a docked status bar, because pane rectangles come from an actual layout.
// Tests install their own manager on top of this and may change panes and facts freely, since both
// are set up anew for the next test.
class StatusBarPaintTest : public testing::Test {
 protected:
  void SetUp() override {
    // The facts are global and outlive a test, so they are cleared before the windows exist. The
    // fixed 96 dpi keeps the pixel sizes used below independent of the machine's screen scaling.
    holder.m_facts.Clear();
    holder.m_facts.dpiX = holder.m_facts.dpiY = 96;
    // An MFC frame window deletes its own object when its window is destroyed, so the frame is
    // allocated with new and has no matching delete.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Status paint", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 150)));
    // The handle is kept apart from the object so that TearDown can ask whether the window still
    // exists without touching a frame that may already have deleted itself.
    frameHwnd = frame->m_hWnd;
    ASSERT_TRUE(bar.Create(frame));
    SetPanes({ID_SEPARATOR, kPaneA, kPaneB});
    frame->ShowWindow(SW_SHOWNORMAL);
    // The layout gives the bar its size and place. Client, Item and NewCanvas rely on it having
    // run.
    frame->RecalcLayout();
  }
  void TearDown() override {
    // The handle is still null if SetUp failed early, and IsWindow then answers false. Destroying
    // the frame also destroys the bar's window, before the bar member itself goes away.
    if (::IsWindow(frameHwnd)) frame->DestroyWindow();
    // The windows are gone by now, so swapping the manager cannot disturb them. The plain base
    // manager is left behind so that no theme carries over into the next test.
    holder.ReplaceManager(new CExtPaintManager);
    holder.m_facts.Clear();
  }
  // Replaces all panes: the ids go in first, then each pane gets its style and width by index. The
  // message pane stretches over the width left by the 50-wide indicators. An empty list is allowed
  // and passes a count of zero, which leaves the bar without panes.
  void SetPanes(std::initializer_list<UINT> ids) {
    std::vector<UINT> list(ids);
    bar.SetIndicators(list.data(), static_cast<int>(list.size()));
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
      bar.SetPaneInfo(i, list[i], list[i] == ID_SEPARATOR ? SBPS_STRETCH | SBPS_NOBORDERS : 0, 50);
  }
  CRect Client() {
    CRect rc;
    bar.GetClientRect(&rc);
    return rc;
  }
  CRect Item(int index) {
    CRect rc;
    bar.GetItemRect(index, &rc);
    return rc;
  }
  // The canvas has exactly the bar's client size, so pane rectangles and client coordinates can be
  // used on it without an offset.
  std::unique_ptr<Canvas> NewCanvas() { return std::make_unique<Canvas>(Client().Width(), Client().Height(), kFill); }
  // Counts exact matches only. Pixels blended at the edges of smoothed text are not counted, which
  // is why the text tests ask for more than a few pixels and not for a fixed number.
  static int Count(const Canvas& c, COLORREF color) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) n += c.At(x, y) == color ? 1 : 0;
    return n;
  }

  CFrameWnd* frame = nullptr;
  HWND frameHwnd = nullptr;
  CExtStatusControlBar bar;
};

// ---- the base and Office 2003 ----

TEST_F(StatusBarPaintTest, TheBaseAndOffice2003DrawNothing) {
  for (bool office : {false, true}) {
    SCOPED_TRACE(office ? "Office 2003" : "base");
    CExtPaintManager* pm = office ? new CExtPaintManagerOffice2003 : new CExtPaintManager;
    ASSERT_TRUE(holder.ReplaceManager(pm));
    auto canvas = NewCanvas();
    const CRect client = Client(), pane = Item(1), previous = Item(0);
    EXPECT_FALSE(pm->IsStatusBarSkinned(&bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 1, &pane, &bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarPaneText(canvas->dc(), 1, &pane, 0, nullptr, L"Text", 0x24, kColorNone, &bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &pane, &bar, 0));
    // A false answer tells the bar to draw for itself, so the operation must also have left every
    // pixel alone.
    EXPECT_EQ(Count(*canvas, kFill), canvas->width() * canvas->height());
    EXPECT_FALSE(bar.UsesPaneSeparators());
  }
}

// ---- the native theme ----

TEST_F(StatusBarPaintTest, NativeThemeDrawsTheStatusPartsWhileTheClassOpens) {
  // The facts stand in for the system's state, so the theme's choice does not depend on how the
  // test machine is set up.
  holder.m_facts.controlsThemed = true;
  auto* pm = new CExtPaintManagerNativeXP;
  ASSERT_TRUE(holder.ReplaceManager(pm));
  const CRect client = Client(), pane = Item(1), last = Item(2), previous = Item(0);
  EXPECT_FALSE(pm->IsStatusBarSkinned(&bar, 0));
  auto canvas = NewCanvas();
  EXPECT_TRUE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
  // The look comes from the visual style of the running Windows, so no colour can be named here.
  // It is enough that fewer than half the pixels keep the fill.
  EXPECT_LT(Count(*canvas, kFill), canvas->width() * canvas->height() / 2) << "the style drew the bar";
  // The panes get a canvas of their own, otherwise the background already drawn would hide whether
  // they drew anything.
  auto panes = NewCanvas();
  EXPECT_TRUE(pm->DrawStatusBarPane(panes->dc(), 1, &pane, &bar, 0));
  EXPECT_TRUE(pm->DrawStatusBarPane(panes->dc(), 2, &last, &bar, 0));
  EXPECT_LT(Count(*panes, kFill), panes->width() * panes->height());
  // True here means the matter is settled, not that something was drawn: the bar must add no
  // divider of its own.
  EXPECT_TRUE(pm->DrawStatusBarSeparator(panes->dc(), 1, &previous, &pane, &bar, 0)) << "the panes carry them";
  EXPECT_FALSE(pm->DrawStatusBarPaneText(panes->dc(), 1, &pane, 0, nullptr, L"Text", 0x24, kColorNone, &bar, 0));
  // Without visual styles every operation leaves the bar its own drawing.
  holder.m_facts.controlsThemed = false;
  // The same manager now answers differently, so the facts have to be read at each call and not
  // remembered from the time it was installed.
  EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 1, &pane, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &pane, &bar, 0));
}

// Themed common controls are not enough: an application drawn without visual styles keeps the
// bar's classic look, like the theme's other drawing.
TEST_F(StatusBarPaintTest, NativeThemeInAnUnthemedApplicationLeavesTheBarItsOwnDrawing) {
  holder.m_facts.controlsThemed = true;
  // Only this flag differs from the facts of the test before, so the refusals below come from it
  // alone.
  holder.m_facts.appThemed = false;
  auto* pm = new CExtPaintManagerNativeXP;
  ASSERT_TRUE(holder.ReplaceManager(pm));
  const CRect client = Client(), pane = Item(1), last = Item(2), previous = Item(0);
  auto canvas = NewCanvas();
  EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 1, &pane, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 2, &last, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &pane, &bar, 0));
  EXPECT_EQ(Count(*canvas, kFill), canvas->width() * canvas->height()) << "nothing drawn";
}

TEST_F(StatusBarPaintTest, NativeThemeWithoutTheStatusClassLetsTheBarFill) {
  holder.m_facts.controlsThemed = true;
  // Makes opening this one class fail while theming stays on, which separates a missing class from
  // visual styles being off.
  holder.m_facts.missingStyleClass = L"STATUS";
  auto* pm = new CExtPaintManagerNativeXP;
  ASSERT_TRUE(holder.ReplaceManager(pm));
  const CRect client = Client(), pane = Item(1);
  auto canvas = NewCanvas();
  EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 1, &pane, &bar, 0));
  EXPECT_EQ(Count(*canvas, kFill), canvas->width() * canvas->height()) << "nothing drawn";
  // The whole bar: its own fill in its background colour covers it.
  bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->dc()->GetSafeHdc()), PRF_CLIENT);
  // The canvas was still untouched before the message, so a count of zero shows that the bar's own
  // painting reached every pixel.
  EXPECT_EQ(Count(*canvas, kFill), 0);
  // More than half is asked for, not all, because the bar may also paint pane borders and texts.
  EXPECT_GT(Count(*canvas, CExtStatusControlBarProbe::BackColor(bar)), canvas->width() * canvas->height() / 2);
}

// ---- the skins ----

struct SkinCase {
  // The number of the data set, used as the index in IdsOf and for the name in NameOf.
  int set;
  // A plain function pointer, so the lambdas in the table must capture nothing. Their return type
  // must be exactly the base pointer, hence the static_cast in each of them.
  CExtPaintManager* (*make)();
  // The expected colours of enabled and disabled pane texts when the bar gives no colour itself.
  COLORREF text, disabled;
};

// Add a skin here to have it run by every test that uses ForEachSkin. Its set number also needs a
// row in IdsOf.
const SkinCase kSkins[] = {
    {extpaint::Skin2007R1, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2007_R1); },
     RGB(0, 0, 0), RGB(128, 128, 128)},
    {extpaint::Skin2007Silver,
     [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2007_R2_Silver); }, RGB(32, 32, 32),
     RGB(128, 128, 128)},
    {extpaint::Skin2007Obsidian, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2007_Black); },
     RGB(255, 255, 255), RGB(128, 128, 128)},
    {extpaint::Skin2010R1, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2010_R1); },
     RGB(0, 0, 0), RGB(128, 128, 128)},
    {extpaint::Skin2010Blue, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2010_R2_Blue); },
     RGB(35, 30, 66), RGB(136, 142, 149)},
    {extpaint::Skin2010Black, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2010_R2_Black); },
     RGB(226, 226, 226), RGB(170, 170, 170)},
};

// The status pictures of a data set: message area, indicator area, separator.
struct StatusIds {
  UINT message, indicator, separator;
};
StatusIds IdsOf(int set) {
  // Rows are in the order of the set numbers, not of the picture ids: row 2 starts with 29457 and
  // row 3 with 29456. Sorting them would give two skins each other's pictures. The index is not
  // checked, so a new set needs its row at the matching place.
  static const StatusIds ids[] = {{29454, 29450, 29458}, {29455, 29451, 29459}, {29457, 29453, 29461},
                                  {29456, 29452, 29460}, {29912, 29911, 29913}, {28071, 28068, 28074},
                                  {28072, 28069, 28075}, {28070, 28067, 28073}};
  return ids[set];
}

std::string NameOf(int set) {
  const wchar_t* name = extpaint::SkinSetOf(set).name;
  // Copies the name character by character into a narrow string, which is enough for plain ASCII
  // names used in test messages.
  return std::string(name, name + std::wcslen(name));
}

// Runs `check` once for each skin, its manager installed and the test module's pictures loaded.
void ForEachSkin(const std::function<void(const SkinCase&, CExtPaintManager*)>& check) {
  // The module stays loaded until the loop has ended, so the pictures are there for every skin's
  // drawing.
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  for (const SkinCase& c : kSkins) {
    SCOPED_TRACE(NameOf(c.set));
    CExtPaintManager* pm = c.make();
    ASSERT_TRUE(holder.ReplaceManager(pm));
    // A fatal assertion inside the check returns only from the check, so the remaining skins still
    // run.
    check(c, pm);
  }
}

TEST_F(StatusBarPaintTest, SkinsDrawTheAreasFromTheirPictures) {
  ForEachSkin([&](const SkinCase& c, CExtPaintManager* pm) {
    const StatusIds ids = IdsOf(c.set);
    const skintest::PictureLayout* message = skintest::FindPicture(ids.message);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(pm->IsStatusBarSkinned(&bar, 0));
    EXPECT_TRUE(bar.UsesPaneSeparators());
    // The expected colours are read from the picture's first cell by part. The middle row of a
    // stretched picture shows its centre part and row 0 its top part.
    const COLORREF messageCentre = skintest::SkinCellColor(ids.message, 0, skintest::PartCentre);
    const COLORREF indicatorCentre = skintest::SkinCellColor(ids.indicator, 0, skintest::PartCentre);
    const COLORREF indicatorTop = skintest::SkinCellColor(ids.indicator, 0, skintest::PartTop);
    const CRect client = Client();
    const int midY = client.Height() / 2;
    // The last pane is an indicator: the bar in the indicator picture, the message pane over it
    // at the bar's full height.
    SetPanes({ID_SEPARATOR, kPaneA, kPaneB});
    auto canvas = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
    EXPECT_EQ(ColorText(canvas->At(Item(0).CenterPoint().x, midY)), ColorText(messageCentre));
    // A picture without a top margin has no top part, so its centre colour then reaches row 0.
    EXPECT_EQ(ColorText(canvas->At(Item(0).CenterPoint().x, 0)),
              ColorText(message->margins.top > 0 ? skintest::SkinCellColor(ids.message, 0, skintest::PartTop)
                                                  : messageCentre))
        << "the message pane reaches the bar's top";
    EXPECT_EQ(ColorText(canvas->At(Item(1).CenterPoint().x, midY)), ColorText(indicatorCentre));
    EXPECT_EQ(ColorText(canvas->At(Item(1).CenterPoint().x, 0)), ColorText(indicatorTop));
    // The last pane a message pane: the bar in the message picture, indicators over it.
    SetPanes({kPaneA, ID_SEPARATOR});
    // A fresh canvas keeps the earlier arrangement's pixels out of this one. The Item calls below
    // read the rectangles again because SetPanes has moved the panes.
    canvas = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
    EXPECT_EQ(ColorText(canvas->At(Item(1).CenterPoint().x, midY)), ColorText(messageCentre));
    EXPECT_EQ(ColorText(canvas->At(Item(0).CenterPoint().x, midY)), ColorText(indicatorCentre));
    // No panes: the indicator picture everywhere.
    SetPanes({});
    canvas = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
    EXPECT_EQ(ColorText(canvas->At(client.Width() / 2, midY)), ColorText(indicatorCentre));
    EXPECT_FALSE(pm->DrawStatusBarPane(canvas->dc(), 0, &client, &bar, 0)) << "the background covers the panes";
    // All skins share one bar, so the next one must start with the usual three panes.
    SetPanes({ID_SEPARATOR, kPaneA, kPaneB});
  });
}

TEST_F(StatusBarPaintTest, SkinSeparatorsStandCentredInTheGap) {
  ForEachSkin([&](const SkinCase& c, CExtPaintManager* pm) {
    const StatusIds ids = IdsOf(c.set);
    const skintest::PictureLayout* sep = skintest::FindPicture(ids.separator);
    ASSERT_NE(sep, nullptr);
    // Made-up panes with a gap from 40 to 50, independent of the bar's real layout. They start at
    // row 2, so anything drawn in row 0 cannot come from their height.
    const RECT previous{10, 2, 40, 18}, current{50, 2, 90, 18};
    auto canvas = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &current, &bar, 0));
    // The spare width is halved, rounding down. A picture 4 wide starts at 40 + (10 - 4) / 2 = 43
    // and covers columns 43 to 46. One 3 wide also starts at 43, leaving 3 columns on its left and
    // 4 on its right.
    const int left = 40 + (10 - sep->cellCx) / 2;
    const int midY = Client().Height() / 2;
    // Every column of the picture's width shows the separator (its middle row's parts).
    auto isSeparator = [&](COLORREF color) {
      // Which part a column shows depends on the picture's margins, so the colour of any of the
      // three parts is accepted.
      for (int part : {skintest::PartLeft, skintest::PartCentre, skintest::PartRight})
        if (skintest::SkinCellColor(ids.separator, 0, part) == color) return true;
      return false;
    };
    for (int x = left; x < left + sep->cellCx; ++x)
      EXPECT_TRUE(isSeparator(canvas->At(x, midY))) << "column " << x << ": " << ColorText(canvas->At(x, midY));
    // The columns directly beside the picture must be untouched, which fixes its exact position
    // and width.
    EXPECT_EQ(canvas->At(left - 1, midY), kFill);
    EXPECT_EQ(canvas->At(left + sep->cellCx, midY), kFill);
    // Stretched to the client's height whatever the panes' heights.
    EXPECT_NE(canvas->At(left + 1, 0), kFill);
    EXPECT_NE(canvas->At(left + 1, Client().Height() - 1), kFill);
  });
}

TEST_F(StatusBarPaintTest, SkinPaneTextsInEachSkinsColours) {
  const RECT pane{4, 2, 90, 20};
  ForEachSkin([&](const SkinCase& c, CExtPaintManager* pm) {
    auto enabled = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarPaneText(enabled->dc(), 1, &pane, 0, nullptr, L"WWWW", 0x24, kColorNone, &bar, 0));
    EXPECT_GT(Count(*enabled, c.text), 5) << ColorText(c.text);
    // Disabled: hidden while the bar hides disabled texts, else in the disabled colour.
    auto hidden = NewCanvas();
    // The operation answers true although it draws nothing. With false the bar would go on to draw
    // the text that should stay hidden.
    ASSERT_TRUE(
        pm->DrawStatusBarPaneText(hidden->dc(), 1, &pane, SBPS_DISABLED, nullptr, L"WWWW", 0x24, kColorNone, &bar, 0));
    EXPECT_EQ(Count(*hidden, kFill), hidden->width() * hidden->height());
    // The hidden case above ran with the option set. It is cleared only for the disabled colour
    // and set again afterwards, because the next skin uses the same bar.
    CExtStatusControlBarProbe::Options(bar) &= ~CExtStatusControlBar::OptionHideDisabledText;
    auto disabled = NewCanvas();
    ASSERT_TRUE(pm->DrawStatusBarPaneText(disabled->dc(), 1, &pane, SBPS_DISABLED, nullptr, L"WWWW", 0x24,
                                          kColorNone, &bar, 0));
    EXPECT_GT(Count(*disabled, c.disabled), 5) << ColorText(c.disabled);
    CExtStatusControlBarProbe::Options(bar) |= CExtStatusControlBar::OptionHideDisabledText;
    // A colour given by the bar wins.
    auto given = NewCanvas();
    // This green is no skin's text colour, so finding it shows that the given colour was used.
    ASSERT_TRUE(pm->DrawStatusBarPaneText(given->dc(), 1, &pane, 0, nullptr, L"WWWW", 0x24, RGB(0, 200, 0), &bar, 0));
    EXPECT_GT(Count(*given, RGB(0, 200, 0)), 5);
  });
}

TEST_F(StatusBarPaintTest, SkinsWithoutPicturesLeaveFillAndDividersToTheBar) {
  // No SkinModule is created in this test, so the manager has no pictures to draw from.
  auto* pm = new CExtPaintManagerOffice2010_R2_Blue;
  ASSERT_TRUE(holder.ReplaceManager(pm));
  const CRect client = Client(), pane = Item(1), previous = Item(0);
  auto canvas = NewCanvas();
  EXPECT_TRUE(pm->IsStatusBarSkinned(&bar, 0)) << "flat panes with separators still";
  EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
  EXPECT_FALSE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &pane, &bar, 0));
  EXPECT_EQ(Count(*canvas, kFill), canvas->width() * canvas->height());
}

TEST_F(StatusBarPaintTest, MonochromeFacesTakeTheBaseBehaviour) {
  // The pictures are loaded on purpose: the refusals below must then come from the face colour and
  // not from missing pictures.
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  for (COLORREF face : {RGB(255, 255, 255), RGB(0, 0, 0)}) {
    // Set before the manager is created and installed, so it sees this face colour from the start.
    // TearDown clears it again.
    holder.m_facts.sysColors[COLOR_BTNFACE] = face;
    auto* pm = new CExtPaintManagerOffice2007_R1;
    ASSERT_TRUE(holder.ReplaceManager(pm));
    const CRect client = Client(), pane = Item(1), previous = Item(0);
    auto canvas = NewCanvas();
    EXPECT_FALSE(pm->IsStatusBarSkinned(&bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarBackground(canvas->dc(), &client, &bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarSeparator(canvas->dc(), 1, &previous, &pane, &bar, 0));
    EXPECT_FALSE(pm->DrawStatusBarPaneText(canvas->dc(), 1, &pane, 0, nullptr, L"Text", 0x24, kColorNone, &bar, 0));
  }
}

// A zoom slider in the last pane of a themed status bar shows, around its parts, the status
// bar's own background at its place: the message pane's picture (left of the slider) stays out
// of it, and its rows are the rows of the bar it covers.
TEST_F(StatusBarPaintTest, ZoomSliderShowsTheStatusBarBehindItsParts) {
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  auto* pm = new CExtPaintManagerOffice2007_R1;
  ASSERT_TRUE(holder.ReplaceManager(pm));
  SetPanes({kPaneA, ID_SEPARATOR, kPaneB});
  // Widened from 50 so that the 130-wide slider fits into the pane.
  bar.SetPaneInfo(2, kPaneB, 0, 140);
  CExtZoomScrollBar zoom;
  ASSERT_TRUE(zoom.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, 130, 16), &bar, kPaneB));
  zoom.m_nOrientation = 1;
  // Position 80 in a range of 0 to 100 keeps the thumb away from both ends and from the middle, so
  // there is track to compare on either side of it.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 0, 80, 80};
  ::SetScrollInfo(zoom.m_hWnd, SB_CTL, &info, FALSE);
  ASSERT_TRUE(CExtStatusControlBarProbe::AddPaneControl(bar, zoom.m_hWnd, kPaneB, false));
  // Moves the slider from its creation place into its pane, so its rectangle may be read only
  // after this call.
  bar.RepositionPaneControls(false);
  CRect placed;
  zoom.GetWindowRect(&placed);
  bar.ScreenToClient(&placed);
  ASSERT_GT(placed.left, Item(1).right) << "the message pane lies left of the slider";
  // At the bar's very top, a background drawn without the vertical offset would look the same and
  // the comparison would prove nothing.
  ASSERT_GT(placed.top, 1) << "the slider sits below the bar's top rows";

  const CRect client = Client();
  // The reference is the whole bar's background in bar coordinates, while the slider is drawn
  // below on a canvas that starts at its own corner.
  auto behind = NewCanvas();
  ASSERT_TRUE(pm->DrawStatusBarBackground(behind->dc(), &client, &bar, 0));
  CExtPaintManager::PAINTSCROLLBARDATA data(&zoom, false, -1, 0);
  const RECT track = data.m_rcTrack, thumb = data.m_rcThumb;
  ASSERT_GT(track.right - track.left, 40);
  Canvas slider(placed.Width(), placed.Height(), kFill);
  holder->DrawScrollBar(*slider.dc(), data);
  // The track left and right of the thumb, outside the rows of the centre mark.
  const int markTop = track.top + (track.bottom - track.top - 7) / 2;
  int compared = 0, differing = 0;
  for (int y = 0; y < placed.Height(); ++y) {
    // Leaves out nine rows, both ends included. For a track of 16 rows starting at 0, markTop is
    // (16 - 7) / 2 = 4, so rows 4 to 12 are skipped and rows 0 to 3 and 13 to 15 are compared.
    if (y >= markTop && y <= markTop + 8) continue;
    for (int x = track.left; x < track.right; ++x) {
      if (x >= thumb.left && x < thumb.right) continue;
      ++compared;
      // Adding the slider's place in the bar turns its own coordinates into those of the reference
      // canvas.
      if (slider.At(x, y) != behind->At(placed.left + x, placed.top + y)) {
        // Only the first three differences are reported one by one. The count goes on, and the
        // final check gives the total.
        if (++differing <= 3)
          ADD_FAILURE() << "slider (" << x << ", " << y << ") " << ColorText(slider.At(x, y)) << ", bar "
                        << ColorText(behind->At(placed.left + x, placed.top + y));
      }
    }
  }
  // Guards against an empty comparison, in which zero differences would pass without any pixel
  // having been looked at.
  EXPECT_GT(compared, 200);
  EXPECT_EQ(differing, 0);
  // The bar outlives the local slider, so it must let go of the control before the window is
  // destroyed.
  bar.RemovePaneControl(kPaneB);
  zoom.DestroyWindow();
}

TEST_F(StatusBarPaintTest, CapturedInASkinWithTheTestPictures) {
  skintest::SkinModule module;
  ASSERT_TRUE(module.Loaded());
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2010_R2_Blue));
  bar.SetPaneText(0, L"Ready");
  bar.SetPaneText(1, L"CAP");
  bar.SetPaneText(2, L"NUM");
  auto canvas = NewCanvas();
  // Runs the bar's own painting from start to end through the installed skin, where the tests
  // above mostly call single operations.
  bar.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->dc()->GetSafeHdc()), PRF_CLIENT);
  // The same text colour as this skin's row in kSkins; the two must be changed together.
  EXPECT_GT(Count(*canvas, RGB(35, 30, 66)), 5) << "the pane texts in the skin's colour";
  canvas->Save(L"status_bar_office2010_blue_test_pictures");
}

}  // namespace
