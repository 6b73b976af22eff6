// Bar buttons on a bar whose buttons the test places: sizes, the paint requests they build,
// tool tips, styles, child buttons, menus that fail to open and command delivery.
#include "bar_button_support.h"

#include "canvas.h"

#include "toolkit/bars/bar_button_probe.h"
#include "toolkit/bars/popup_menu_wnd.h"

// Frames need the program's application object.
CWinApp g_barButtonTestApp(L"BarButtonTest");

namespace {

using bartest::BarFixture;
using bartest::Command;
using bartest::MakeMenu;
using bartest::PaintedButton;
using bartest::RecordingManager;
using bartest::TestBar;

constexpr UINT kOpen = 0x8101;
constexpr UINT kSave = 0x8102;
// In the profile but with empty texts and no icon, unlike kNoEntry, which is never added to the
// profile at all.
constexpr UINT kBare = 0x8103;
constexpr UINT kNoEntry = 0x81FF;
// The sides differ, so a result with width and height exchanged would not pass.
constexpr SIZE kProposed{23, 22};

// The text's extent in the bar's button font.
SIZE TextExtent(CExtToolControlBar* bar, const wchar_t* text) {
  // The canvas merely lends a device context: DT_CALCRECT grows the rectangle to fit the text and
  // draws nothing.
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  // The font stays the bar's. It is selected out again below and not deleted here.
  HFONT font = bar->GetBarFont(false, true, nullptr);
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), font);
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc.GetSafeHdc(), text, -1, &rect, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc.GetSafeHdc(), old);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// A window that hands out a bare popup window where a popup menu is asked for.
class RefusingMenuFactory : public CWnd {
 public:
  // The request travels as a pointer in wParam and the answer goes back through its m_pResult. The
  // object put there is a base popup window, not a CExtPopupMenuWnd, so a caller that needs a menu
  // has to notice the wrong type.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
      reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuRequest_t*>(wParam)->m_pResult = new CExtPopupBaseWnd;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The three commands cover the contents a button can measure and paint: icon with caption, caption
// alone, and neither. Save also has an empty tip beside a shortcut, which the tool tip test needs.
class BarButtonTest : public BarFixture {
 protected:
  void SetUp() override {
    // The base goes first: it makes the frame and the profile that AddCommand writes into.
    BarFixture::SetUp();
    AddCommand(Command{kOpen, L"Open", L"Open a file", L"Ctrl+O", true});
    AddCommand(Command{kSave, L"Save", L"", L"Ctrl+S", false});
    AddCommand(Command{kBare, L"", L"", L"", false});
  }
};

// ---- sizes ----

TEST_F(BarButtonTest, SeparatorsAndButtonsWithoutContentKeepTheirSizeRules) {
  TestBar* vertical = MakeBar(CBRS_LEFT);
  struct Case {
    const char* what;
    UINT id;
    bool horizontal;
    SIZE expected;
  };
  // Id 0 makes a separator. It takes 6 along the bar and the proposed size across it, so the 6
  // moves from the width to the height on a vertical bar. Buttons with nothing to show keep the
  // proposed size whole.
  const Case cases[] = {
      {"separator across a horizontal bar", 0, true, {6, kProposed.cy}},
      {"separator across a vertical bar", 0, false, {kProposed.cx, 6}},
      {"command with neither icon nor text", kBare, true, kProposed},
      {"command without a profile entry", kNoEntry, true, kProposed},
  };
  for (const Case& c : cases) {
    CExtBarButton* button = Place(c.horizontal ? bar : vertical, c.id, CRect(0, 0, 0, 0));
    const SIZE size = Measure(button, kProposed, c.horizontal);
    EXPECT_EQ(size.cx, c.expected.cx) << c.what;
    EXPECT_EQ(size.cy, c.expected.cy) << c.what;
    // Measuring also stores its result in the button, where GetLayoutSize reads it back.
    EXPECT_EQ(button->GetLayoutSize().cx, c.expected.cx) << c.what;
  }
}

TEST_F(BarButtonTest, IconAndCaptionSitSideBySideAcrossAndStackedDownAVerticalBar) {
  TestBar* vertical = MakeBar(CBRS_LEFT);
  CExtBarButton* across = Place(bar, kOpen, CRect(0, 0, 0, 0));
  CExtBarButton* down = Place(vertical, kOpen, CRect(0, 0, 0, 0));
  EXPECT_EQ(across->GetIconAlign(true), 8);  // a caption: icon left, centred vertically
  const SIZE text = TextExtent(bar, L"Open");
  // Icon 16 and caption, each with margins of 2 on both sides, inside borders of 1.
  const SIZE horizontal = Measure(across, SIZE{0, 0}, true);
  // The sum is the caption's width plus 26: a caption 28 wide gives a button 54 wide.
  EXPECT_EQ(horizontal.cx, 16 + 4 + text.cx + 4 + 2);
  // The taller of the two parts decides. A caption 13 high needs 17 with its margins, less than
  // the icon's 20, so the button is 22 high.
  EXPECT_EQ(horizontal.cy, std::max<LONG>(16 + 4, text.cy + 4) + 2);
  const SIZE vertical_ = Measure(down, SIZE{0, 0}, false);
  // 22 is the height of the icon alone with its margins and borders, so anything more must come
  // from the caption.
  EXPECT_GT(vertical_.cy, 16 + 4 + 2) << "the caption is stacked under the icon";
  EXPECT_LT(vertical_.cx, horizontal.cx);
  // Without a caption the icon alone is measured, centred both ways.
  CExtBarButton* iconOnly = Place(bar, kOpen, CRect(0, 0, 0, 0));
  // The caption is emptied in the profile's own record, which every button with this command
  // reads. The captioned buttons above therefore have to be measured before this point, and the
  // buttons below have no caption either.
  CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, kOpen);
  item->m_strToolBarText.Empty();
  EXPECT_EQ(iconOnly->GetIconAlign(true), 9);
  const SIZE alone = Measure(iconOnly, SIZE{0, 0}, true);
  EXPECT_EQ(alone.cx, 16 + 4 + 2);
  EXPECT_EQ(alone.cy, 16 + 4 + 2);
  // The icon stands upright down a vertical bar too: its side margins still widen it.
  struct MarginedButton : CExtBarButton {
    using CExtBarButton::CExtBarButton;
    // Gives the test a way to set the margins, which it needs with four different values.
    void SetIconMargins(const RECT& margins) { m_iconMargins = margins; }
  };
  for (const bool across : {true, false}) {
    // These buttons live on the stack and are not inserted in the bar, which serves just as their
    // owner. That is why the layout direction is set by hand below.
    MarginedButton margined(across ? bar : vertical, kOpen);
    margined.SetVerticalLayout(!across);
    margined.SetIconMargins(RECT{1, 2, 3, 4});
    const SIZE size = Measure(&margined, SIZE{0, 0}, across);
    // Left and right margins are 1 and 3, giving 22. Top and bottom are 2 and 4, giving 24. Both
    // directions expect the same pair, so margins turned along with the bar would fail.
    EXPECT_EQ(size.cx, 16 + 1 + 3 + 2) << (across ? "across" : "down");
    EXPECT_EQ(size.cy, 16 + 2 + 4 + 2) << (across ? "across" : "down");
  }
}

TEST_F(BarButtonTest, MenuBarTitlesAreWiderWithoutArrowStripAndMenuButtonsGetOne) {
  TestBar* menuBar = MakeBar(CBRS_TOP, true);
  CExtBarButton* plain = Place(bar, kSave, CRect(0, 0, 0, 0));
  CExtBarButton* withMenu = Place(bar, kSave, CRect(0, 0, 0, 0));
  CExtBarButton* title = Place(menuBar, kSave, CRect(0, 0, 0, 0));
  // The second argument asks for the menu's first sub-menu instead of the menu itself, the third
  // hands the menu over to the button. The test therefore does not destroy it.
  withMenu->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  title->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // All three buttons show the same command, so the caption's width cancels out and the
  // differences are purely the 11 of the arrow strip and the 10 of a menu bar title.
  const LONG base = Measure(plain, SIZE{0, 0}, true).cx;
  EXPECT_EQ(Measure(withMenu, SIZE{0, 0}, true).cx, base + 11);
  EXPECT_EQ(Measure(title, SIZE{0, 0}, true).cx, base + 10);
  EXPECT_TRUE(withMenu->HasDropDownArrow(false));
  EXPECT_FALSE(title->HasDropDownArrow(false));
  // Down a vertical bar the strip goes under the button.
  TestBar* vertical = MakeBar(CBRS_LEFT);
  CExtBarButton* downPlain = Place(vertical, kSave, CRect(0, 0, 0, 0));
  CExtBarButton* downMenu = Place(vertical, kSave, CRect(0, 0, 0, 0));
  downMenu->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // The same 11 is now added to the height, since the strip lies below the caption.
  EXPECT_EQ(Measure(downMenu, SIZE{0, 0}, false).cy, Measure(downPlain, SIZE{0, 0}, false).cy + 11);
}

TEST_F(BarButtonTest, DropDownStripLiesAtTheTrailingEdgeOrTheBottom) {
  CExtBarButton* button = Place(bar, kSave, CRect(10, 2, 50, 24));
  button->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // The strip is the last 11 pixels: 50 - 11 = 39.
  EXPECT_EQ(button->GetDropDownRect(), CRect(39, 2, 50, 24));
  EXPECT_EQ(button->GetMainPartRect(), CRect(10, 2, 50, 24)) << "not separated: the whole button";
  button->SetSeparatedDropDown(true);
  // Once separated, the main part ends exactly where the strip begins, so no point belongs to
  // both.
  EXPECT_EQ(button->GetMainPartRect(), CRect(10, 2, 39, 24));
}

// ---- painting ----

struct PaintCase {
  // The first fields describe what is done to the button, the req fields what its paint request
  // must then say. Two inputs double as expectations: separated for m_separatedDropDown and
  // m_dropDown, dropDownHot for m_dropDownTracked.
  const char* what;
  DWORD style;
  bool hover;
  bool separated;
  bool dropDownHot;
  // Expected request fields.
  bool reqHover, reqPushed, reqChecked, reqEnabled, reqTransparent, reqPushedDropDown;
};

TEST_F(BarButtonTest, PaintRequestsFollowTheButtonsState) {
  // The rules in the table: checked also counts as pushed; the background stays transparent while
  // the button has no face, which includes a disabled one under the pointer; the strip is pushed
  // when the button is pressed and the strip is hot.
  const PaintCase cases[] = {
      {"idle", 0, false, false, false, false, false, false, true, true, false},
      {"hover", 0, true, false, false, true, false, false, true, false, false},
      {"pressed", TBBS_PRESSED, false, false, false, false, true, false, true, false, false},
      {"checked", TBBS_CHECKED, false, false, false, false, true, true, true, false, false},
      {"disabled under the pointer", TBBS_DISABLED, true, false, false, true, false, false, false, true, false},
      {"separated, pressed in its strip", TBBS_PRESSED, false, true, true, false, true, false, true, false, true},
      {"separated, pressed in its main part", TBBS_PRESSED, false, true, false, false, true, false, true, false,
       false},
  };
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  for (const PaintCase& c : cases) {
    CExtBarButton* button = Place(bar, kOpen, CRect(4, 4, 60, 28));
    if (c.separated) {
      button->SetMenu(MakeMenu({{kSave, L"Save"}}), false, true);
      button->SetSeparatedDropDown(true);
      // The button ends at 60, so its strip runs from 49 to 60 and x = 57 falls inside. The null
      // record means that no tip is wanted, and the hit test still updates the hot mark.
      if (c.dropDownHot) {
        // The pointer over the strip marks it hot.
        button->OnToolHitTest(CPoint(57, 10), nullptr);
      }
    }
    // The bits are added to the style the button already has, because SetStyle replaces the whole
    // value.
    button->SetStyle(button->GetStyle() | c.style);
    if (c.hover) button->SetHover(true);
    // Cleared last, so that nothing recorded while the state was being set up is counted.
    RecordingManager::Recorded().clear();
    button->PaintPlain(dc);
    // An assertion that stops the test, because element 0 is read next.
    ASSERT_EQ(RecordingManager::Recorded().size(), 1u) << c.what;
    const auto& r = RecordingManager::Recorded()[0].request;
    EXPECT_EQ(r.m_hover != 0, c.reqHover) << c.what;
    EXPECT_EQ(r.m_pushed != 0, c.reqPushed) << c.what;
    EXPECT_EQ(r.m_checked != 0, c.reqChecked) << c.what;
    EXPECT_EQ(r.m_enabled != 0, c.reqEnabled) << c.what;
    EXPECT_EQ(r.m_transparentBackground != 0, c.reqTransparent) << c.what;
    EXPECT_EQ(r.m_separatedDropDown != 0, c.separated) << c.what;
    EXPECT_EQ(r.m_dropDown != 0, c.separated) << c.what;
    EXPECT_EQ(r.m_pushedDropDown != 0, c.reqPushedDropDown) << c.what;
    EXPECT_EQ(r.m_dropDownTracked != 0, c.dropDownHot) << c.what;
    EXPECT_EQ(r.m_source, button) << c.what;
    EXPECT_EQ(r.m_rect, CRect(4, 4, 60, 28)) << c.what;
    EXPECT_EQ(RecordingManager::Recorded()[0].text, L"Open") << c.what;
    // Every case places its button at the same rectangle, so the previous one has to go first.
    bar->RemoveAllButtons();
  }
}

TEST_F(BarButtonTest, HiddenInvisibleUnplacedAndWindowlessBarButtonsPaintNothing) {
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  // Each of the three is left out for a different reason: the hidden style bit, the visibility
  // flag, and an empty rectangle.
  CExtBarButton* hidden = Place(bar, kOpen, CRect(4, 4, 40, 28), TBBS_HIDDEN);
  CExtBarButton* invisible = Place(bar, kOpen, CRect(44, 4, 80, 28));
  invisible->SetVisible(false);
  CExtBarButton* unplaced = Place(bar, kOpen, CRect(0, 0, 0, 0));
  RecordingManager::Recorded().clear();
  for (CExtBarButton* b : {hidden, invisible, unplaced}) b->PaintPlain(dc);
  EXPECT_TRUE(RecordingManager::Recorded().empty());
  // Nor does a pressed button of a bar whose window is not made yet.
  TestBar windowless;
  // This bar is a local object without a window and is not in the fixture's list, so TearDown does
  // not clean it up; its button is removed at the end of the test.
  ASSERT_TRUE(windowless.InsertButton(-1, kOpen, false));
  CExtBarButton* orphan = windowless.GetButton(0);
  // The button has a proper rectangle and a checked look that would call for a face, which leaves
  // the missing window as the reason for painting nothing.
  orphan->SetStyle(orphan->GetStyle() | TBBS_CHECKED);
  orphan->SetRect(CRect(84, 4, 120, 28));
  orphan->PaintPlain(dc);
  EXPECT_TRUE(RecordingManager::Recorded().empty());
  windowless.RemoveAllButtons();
}

TEST_F(BarButtonTest, TheMenuDrawsTheOpenButtonWithoutItsPressedLook) {
  CExtBarButton* button = Place(bar, kOpen, CRect(4, 4, 60, 28));
  button->SetMenu(MakeMenu({{kSave, L"Save"}}), false, true);
  // Marks the button as the open one without tracking a real menu. It also gives the button the
  // pressed style that the callback must hide while it paints.
  bar->SetMenuOpenButton(0);
  EXPECT_EQ(button->GetStyle() & TBBS_PRESSED, static_cast<DWORD>(TBBS_PRESSED));
  EXPECT_TRUE(button->HasMenuOpenMark());
  // The popup gets no window here; the callback merely receives it as the menu that is asking.
  CExtPopupMenuWnd popup;
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  RecordingManager::Recorded().clear();
  // Lowered first, so that finding it raised afterwards proves the callback did it.
  CExtToolControlBar::g_bMenuTracking = false;
  // The callback is given a cookie instead of a bar pointer, and finds the bar and its open button
  // from that.
  EXPECT_TRUE(CExtToolControlBar::PaintOpenButtonCallback(CExtToolControlBar::CookieOf(bar), &dc, &popup,
                                                          CRect(4, 4, 60, 28)));
  EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking) << "every paint of such a menu says a button menu is up";
  ASSERT_EQ(RecordingManager::Recorded().size(), 1u);
  // RecordingManager notes this name inside DrawCommandButton, so it shows the value during the
  // paint, while the next check reads it after the callback returned.
  EXPECT_EQ(RecordingManager::Recorded()[0].paintingOpen, button) << "named while it paints";
  EXPECT_EQ(CExtToolControlBarProbe::PaintingOpenButton(), nullptr) << "and no longer afterwards";
  const auto& r = RecordingManager::Recorded()[0].request;
  EXPECT_FALSE(r.m_pushed);
  EXPECT_FALSE(r.m_checked);
  EXPECT_FALSE(r.m_hover);
  EXPECT_EQ(button->GetStyle() & TBBS_PRESSED, static_cast<DWORD>(TBBS_PRESSED)) << "the style is restored";
  // Nothing for an empty area or a bar without an open button.
  RecordingManager::Recorded().clear();
  // The button is still open here, so the empty area alone is the reason for the refusal.
  EXPECT_FALSE(CExtToolControlBar::PaintOpenButtonCallback(CExtToolControlBar::CookieOf(bar), &dc, &popup,
                                                           CRect(0, 0, 0, 0)));
  // Closing takes back everything SetMenuOpenButton set: the index, the pressed style and the open
  // mark. The last callback is thus refused for lack of an open button, although its area is good.
  CExtToolControlBar::CloseAllButtonMenus();
  EXPECT_EQ(bar->GetMenuOpenIndex(), -1);
  EXPECT_EQ(button->GetStyle() & (TBBS_PRESSED | TBBS_CHECKED), 0u);
  EXPECT_FALSE(button->HasMenuOpenMark());
  EXPECT_FALSE(CExtToolControlBar::PaintOpenButtonCallback(CExtToolControlBar::CookieOf(bar), &dc, &popup,
                                                           CRect(4, 4, 60, 28)));
  // Covers both refused calls, since the record was last cleared before the first of them.
  EXPECT_TRUE(RecordingManager::Recorded().empty());
}

TEST_F(BarButtonTest, HoverAndPressChangesAskForTheirAnimationKinds) {
  CExtBarButton* button = Place(bar, kOpen, CRect(4, 4, 60, 28));
  struct Step {
    const char* what;
    std::function<void()> change;
    int kind;  // -1: no animation is asked for
  };
  // The steps share one button and build on each other, so their order matters. Pressed and
  // checked count as one look: an animation is asked for when the first of the two bits appears
  // and when the last one goes. Checking a pressed button, or releasing a checked one, therefore
  // asks for nothing.
  const Step steps[] = {
      {"hover on", [&] { button->SetHover(true); }, CExtBarButtonProbe::kAnimHoverOn},
      {"hover again", [&] { button->SetHover(true); }, -1},
      {"hover off", [&] { button->SetHover(false); }, CExtBarButtonProbe::kAnimHoverOff},
      {"pressed", [&] { button->ModifyStyle(TBBS_PRESSED, 0); }, CExtBarButtonProbe::kAnimPressDown},
      {"checked while pressed", [&] { button->ModifyStyle(TBBS_CHECKED, 0); }, -1},
      {"released, still checked", [&] { button->ModifyStyle(0, TBBS_PRESSED); }, -1},
      {"unchecked", [&] { button->ModifyStyle(0, TBBS_CHECKED); }, CExtBarButtonProbe::kAnimPressUp},
      {"disabled", [&] { button->ModifyStyle(TBBS_DISABLED, 0); }, -1},
  };
  for (const Step& step : steps) {
    RecordingManager::AnimationKinds().clear();
    step.change();
    if (step.kind < 0) {
      EXPECT_TRUE(RecordingManager::AnimationKinds().empty()) << step.what;
    } else {
      ASSERT_FALSE(RecordingManager::AnimationKinds().empty()) << step.what;
      // A change may look its parameters up more than once; what matters is that each lookup names
      // the same kind.
      for (int kind : RecordingManager::AnimationKinds()) EXPECT_EQ(kind, step.kind) << step.what;
    }
  }
  // A locked client (a still look being painted) changes without animation.
  button->AnimationLock();
  RecordingManager::AnimationKinds().clear();
  button->SetHover(true);
  button->ModifyStyle(TBBS_PRESSED, 0);
  EXPECT_TRUE(RecordingManager::AnimationKinds().empty());
  button->AnimationUnlock();
}

// ---- tool tips ----

TEST_F(BarButtonTest, ToolTipsCarryTheTipTextAndTheShortcutWhenAskedFor) {
  struct Case {
    const char* what;
    UINT id;
    bool shortcut;
    // The command id when there is a tip to show, -1 when there is none.
    INT_PTR answer;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"tip", kOpen, false, kOpen, L"Open a file"},
      {"tip with shortcut", kOpen, true, kOpen, L"Open a file (Ctrl+O)"},
      {"empty tip", kSave, true, -1, nullptr},
      {"separator", 0, true, -1, nullptr},
  };
  for (const Case& c : cases) {
    // A setting shared by all bars. The fixture's TearDown puts it back to false.
    CExtToolControlBarProbe::ShowShortcutInTips() = c.shortcut;
    CExtBarButton* button = Place(bar, c.id, CRect(4, 4, 60, 28));
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    EXPECT_EQ(button->OnToolHitTest(CPoint(10, 10), &info), c.answer) << c.what;
    // The tip text comes back as a block the caller has to release with free, so each call that
    // passes a record and gets a text owes one free.
    if (c.text != nullptr) {
      ASSERT_NE(info.lpszText, nullptr) << c.what;
      EXPECT_STREQ(info.lpszText, c.text) << c.what;
      EXPECT_EQ(info.uId, c.id) << c.what;
      EXPECT_EQ(info.hwnd, bar->GetSafeHwnd()) << c.what;
      EXPECT_EQ(CRect(info.rect), CRect(4, 4, 60, 28)) << c.what;
      ::free(info.lpszText);
      // A null record asks just for the answer, so there is no text to release.
      EXPECT_EQ(button->OnToolHitTest(CPoint(10, 10), nullptr), c.answer) << "without a record: the id";
    } else {
      // The record was zeroed before the call, so a null text means the button left it alone.
      EXPECT_EQ(info.lpszText, nullptr) << c.what;
    }
    bar->RemoveAllButtons();
  }
}

// ---- styles, ids and children ----

TEST_F(BarButtonTest, CommandIdsAndTheSeparatorStyleStayInStep) {
  CExtBarButton* button = Place(bar, kOpen, CRect(0, 0, 10, 10));
  EXPECT_FALSE(button->IsSeparator());
  // The second argument picks the id to change: true sets the current one alone, false sets the
  // basic one.
  button->SetCmdId(kSave, true, false);
  EXPECT_EQ(button->GetCmdId(true), kSave);
  EXPECT_EQ(button->GetCmdId(false), kOpen) << "the basic id stays";
  button->SetCmdId(0, false, false);
  EXPECT_TRUE(button->IsSeparator());
  button->SetCmdId(kOpen, false, false);
  EXPECT_FALSE(button->IsSeparator());
  // The link works in both directions: an id of 0 made a separator above, and here the separator
  // style resets both ids to 0.
  button->SetStyle(TBBS_SEPARATOR);
  EXPECT_EQ(button->GetCmdId(true), 0u);
  EXPECT_EQ(button->GetCmdId(false), 0u);
  // Styles: pressed shows as checked or pressed; a release clears the hot strip.
  button->SetCmdId(kOpen, false, false);
  button->ModifyStyle(TBBS_CHECKED, 0);
  EXPECT_TRUE(button->IsPressed());
  // One call adds the disabled bit and removes the checked one, so no state with both is passed
  // through by the caller.
  button->ModifyStyle(TBBS_DISABLED, TBBS_CHECKED);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_TRUE(button->IsDisabled());
  // A bit both added and removed ends up removed, whether it was set before or not.
  for (const DWORD before : {DWORD{0}, DWORD{TBBS_CHECKED}}) {
    // SetStyle replaces the whole style, so every round starts from exactly the value under test.
    button->SetStyle(before);
    button->ModifyStyle(TBBS_CHECKED, TBBS_CHECKED);
    EXPECT_EQ(button->GetStyle() & TBBS_CHECKED, 0u) << "style before: " << before;
  }
  // Row breaks: kinds 0, 1 and any other.
  button->SetRowBreak(1, true);
  // Kinds other than 0 and 1 share one flag: it is set through 7, seen through 2 and cleared
  // through 5.
  button->SetRowBreak(7, true);
  EXPECT_FALSE(button->GetRowBreak(0));
  EXPECT_TRUE(button->GetRowBreak(1));
  EXPECT_TRUE(button->GetRowBreak(2));
  button->SetRowBreak(5, false);
  EXPECT_FALSE(button->GetRowBreak(2));
}

TEST_F(BarButtonTest, ChildButtonsKeepTheirParentsAndTheIndexRules) {
  // The parent is a local object, while its children come from new, because RemoveChildren with
  // true as its last argument deletes them.
  CExtBarButton parent(bar, kOpen);
  auto* a = new CExtBarButton(bar, kSave);
  auto* b = new CExtBarButton(bar, kBare);
  auto* c = new CExtBarButton(bar, kOpen);
  // The order builds up as a, then b a, then b a c: index 5 is past the end of an empty array and
  // -1 also means the end.
  parent.InsertChild(5, a);  // out of range: appended
  parent.InsertChild(0, b);
  parent.InsertChild(-1, c);
  ASSERT_EQ(parent.ChildCount(), 3);
  EXPECT_EQ(parent.ChildAt(0), b);
  EXPECT_EQ(parent.ChildAt(1), a);
  EXPECT_EQ(parent.ChildAt(2), c);
  EXPECT_EQ(parent.ChildAt(3), nullptr);
  EXPECT_EQ(parent.FindChild(c), 2);
  EXPECT_EQ(parent.FindChild(nullptr), -1);
  // With true, just direct children count; with false, deeper descendants do as well. The
  // grandchild below shows the difference.
  EXPECT_TRUE(parent.IsAncestorOf(a, true));
  auto* grandChild = new CExtBarButton(bar, kSave);
  a->InsertChild(0, grandChild);
  EXPECT_TRUE(parent.IsAncestorOf(grandChild, false));
  EXPECT_FALSE(parent.IsAncestorOf(grandChild, true));
  EXPECT_FALSE(a->IsAncestorOf(&parent, false));
  // The parent has three children, so 3 is one past the last valid index.
  EXPECT_FALSE(parent.ReplaceChildAt(3, grandChild));
  EXPECT_EQ(grandChild->GetParentButton(), nullptr) << "cleared even when the index is refused";
  // Takes the grandchild out of its parent's array without deleting it; a count of -1 means all
  // from the start index on. Without this step, deleting a further down would leave the fate of
  // grandChild to a, and the delete at the end relies on it still existing.
  a->RemoveChildren(0, -1, false);
  // Hidden children follow the parent's visibility.
  parent.SetVisible(false);
  EXPECT_FALSE(b->IsVisible());
  parent.SetVisible(true);
  EXPECT_TRUE(c->IsVisible());
  // A count of 0 removes nothing, and neither does a start beyond the three children.
  EXPECT_EQ(parent.RemoveChildren(1, 0, true), 0);
  EXPECT_EQ(parent.RemoveChildren(4, 1, true), 0);
  // Ten are asked for from index 1, where two exist, so a and c are deleted and b remains for the
  // last call.
  EXPECT_EQ(parent.RemoveChildren(1, 10, true), 2) << "clamped to the array";
  EXPECT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(parent.RemoveChildren(0, -1, true), 1);
  // No button lists it any more, so the test has to delete it.
  delete grandChild;
}

// A button's frame painter draws its children, whether or not an animation frame stood in
// for its face.
TEST_F(BarButtonTest, AButtonPaintsItsChildrenThroughItsFramePainter) {
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  CDC& dc = *canvas.dc();
  CExtBarButton* parent = Place(bar, kOpen, CRect(4, 4, 60, 28));
  auto* child = new CExtBarButton(bar, kSave);
  parent->InsertChild(0, child);
  // The child lies inside its parent's rectangle.
  child->SetRect(CRect(10, 6, 40, 26));
  RecordingManager::Recorded().clear();
  parent->PaintPlain(dc);
  ASSERT_EQ(RecordingManager::Recorded().size(), 2u);
  // The child's request comes first and the parent's second, so code that reads the last record
  // gets the parent.
  EXPECT_EQ(RecordingManager::Recorded()[0].text, L"Save");
  EXPECT_EQ(RecordingManager::Recorded()[1].text, L"Open");
  parent->RemoveChildren(0, -1, true);
}

// ---- clicks and menus that do not open ----

TEST_F(BarButtonTest, PlainAndSeparatedMainPartReleasesRunTheCommand) {
  // The frame records a command just when its id is in this set; others go on to CFrameWnd.
  frame->handled = {kOpen, kSave};
  CExtBarButton* plain = Place(bar, kOpen, CRect(4, 4, 40, 28));
  CExtBarButton* split = Place(bar, kSave, CRect(44, 4, 100, 28));
  split->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  split->SetSeparatedDropDown(true);
  plain->OnClick(CPoint(10, 10), true);
  plain->OnClick(CPoint(10, 10), false);
  // The strip of this button begins at 100 - 11 = 89, so x = 50 is in the main part.
  split->OnClick(CPoint(50, 10), true);
  EXPECT_EQ(bar->GetMenuOpenIndex(), -1) << "a press in the main part opens no menu";
  split->OnClick(CPoint(50, 10), false);
  // Both commands were delivered by the release; each appears once although each button got two
  // OnClick calls.
  EXPECT_EQ(frame->delivered, (std::vector<UINT>{kOpen, kSave}));
  // A disabled button runs nothing.
  frame->delivered.clear();
  plain->ModifyStyle(TBBS_DISABLED, 0);
  plain->OnClick(CPoint(10, 10), true);
  plain->OnClick(CPoint(10, 10), false);
  EXPECT_TRUE(frame->delivered.empty());
  // Without a menu the strip belongs to a plain button: a press there marks nothing hot and
  // the release runs the command.
  CExtBarButton* menuless = Place(bar, kOpen, CRect(104, 4, 160, 28));
  // For this button the strip would run from 149 to 160, which is where the clicks at x = 157
  // land.
  menuless->SetSeparatedDropDown(true);
  // The strip's hot mark as the button paints it.
  ctltest::Canvas canvas(200, 40, RGB(255, 255, 255));
  auto stripHot = [&] {
    // Clearing before each paint matters: otherwise a request from an earlier call could answer.
    // The last record is the button's own.
    RecordingManager::Recorded().clear();
    menuless->PaintPlain(*canvas.dc());
    return !RecordingManager::Recorded().empty() && RecordingManager::Recorded().back().request.m_dropDownTracked != 0;
  };
  menuless->OnClick(CPoint(157, 10), true);
  EXPECT_FALSE(stripHot());
  menuless->OnClick(CPoint(157, 10), false);
  EXPECT_EQ(frame->delivered, (std::vector<UINT>{kOpen}));
  // Once the pointer, held down, has marked the strip hot, a release there runs nothing.
  frame->delivered.clear();
  menuless->OnClick(CPoint(157, 10), true);
  // The press alone marked nothing, as checked above. It is this hit test, made while the button
  // is held down, that marks the strip.
  menuless->OnToolHitTest(CPoint(157, 10), nullptr);
  ASSERT_TRUE(stripHot());
  menuless->OnClick(CPoint(157, 10), false);
  EXPECT_TRUE(frame->delivered.empty());
  // The release also takes the mark away, so the next click starts afresh.
  EXPECT_FALSE(stripHot());
}

TEST_F(BarButtonTest, AMenuThatDoesNotOpenLeavesTheButtonUnpressedAndNothingTracked) {
  frame->handled = {kOpen, kSave};
  // Both modes are tried because an auto-change button waits for its menu's choice, and a failed
  // menu has to leave either kind in the same state.
  for (bool autoChange : {false, true}) {
    CExtBarButton* button = Place(bar, kSave, CRect(4, 4, 60, 28));
    // Told to take a first sub-menu the menu does not have, it cannot be filled.
    button->SetMenu(MakeMenu({{kOpen, L"Open"}}), true, true);
    button->SetSeparatedDropDown(true);
    button->SetAutoChangeCmdId(autoChange);
    // A press in the strip opens the menu on the press (here it fails to open).
    button->OnClick(CPoint(57, 10), true);
    // Everything that opening a menu sets has to be back at rest: the tracking flag, the tracked
    // button, the bar's open index and the pressed style. Anything left over would make the next
    // press look like one on an open menu.
    EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking) << autoChange;
    EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr) << autoChange;
    EXPECT_EQ(bar->GetMenuOpenIndex(), -1) << autoChange;
    EXPECT_EQ(button->GetStyle() & TBBS_PRESSED, 0u) << autoChange;
    EXPECT_TRUE(frame->delivered.empty()) << autoChange;
    // No item was chosen, so even the auto-change button keeps its command.
    EXPECT_EQ(button->GetCmdId(true), kSave) << autoChange;
    bar->RemoveAllButtons();
  }
  // A disabled menu button still tries to open its menu, without delivering anything.
  CExtBarButton* disabled = Place(bar, kSave, CRect(4, 4, 60, 28), TBBS_DISABLED);
  disabled->SetMenu(MakeMenu({{kOpen, L"Open"}}), true, true);
  EXPECT_FALSE(disabled->IsDisabled()) << "giving a menu enables the button";
  // Disabled again after SetMenu, which took the style given at placing away.
  disabled->ModifyStyle(TBBS_DISABLED, 0);
  EXPECT_TRUE(disabled->CanTrackMenuWhileDisabled());
  // OnTrackPopup is called directly here and answers -1 when no menu was opened.
  EXPECT_EQ(disabled->OnTrackPopup(CPoint(10, 10), false, false), -1);
  EXPECT_TRUE(frame->delivered.empty());
}

// A bar whose window is not made yet has no place on the screen to open a menu from: its
// buttons open none and track nothing.
TEST_F(BarButtonTest, AButtonOfABarWithoutAWindowOpensNoMenu) {
  TestBar windowless;
  ASSERT_EQ(windowless.GetSafeHwnd(), nullptr);
  // Its commands would go to the frame.
  windowless.SetOwner(frame);
  // The bar is not in the fixture's list, so the test itself removes the button before the bar
  // goes out of scope.
  ASSERT_TRUE(windowless.InsertButton(-1, kSave, false));
  CExtBarButton* button = windowless.GetButton(0);
  button->SetRect(CRect(4, 4, 60, 28));
  button->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // The button has a usable menu and may track it, which leaves the missing window as the reason
  // for the -1 below.
  ASSERT_TRUE(button->IsAbleToTrackMenu(false));
  EXPECT_EQ(button->OnTrackPopup(CPoint(10, 10), false, false), -1);
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
  EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr);
  EXPECT_EQ(windowless.GetMenuOpenIndex(), -1);
  CExtToolControlBar::CloseAllButtonMenus();
  windowless.RemoveAllButtons();
}

TEST_F(BarButtonTest, MenusOpenTowardsTheBarsSide) {
  struct Case {
    DWORD align;
    UINT dockBar;
    UINT expected;
  };
  // One table serves both halves of the test: docked bars are told apart by the dock bar's id,
  // hosted ones by the side bits. The expected numbers are the same either way.
  const Case cases[] = {{CBRS_TOP, AFX_IDW_DOCKBAR_TOP, 4},
                        {CBRS_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM, 6},
                        {CBRS_LEFT, AFX_IDW_DOCKBAR_LEFT, 1},
                        {CBRS_RIGHT, AFX_IDW_DOCKBAR_RIGHT, 3}};
  // Docked: the dock bar decides.
  frame->EnableDocking(CBRS_ALIGN_ANY);
  for (const Case& c : cases) {
    // MakeBar creates the bar in the frame and lists it, so TearDown deletes it. Docking then
    // moves it into the dock bar on the given side.
    TestBar* side = MakeBar(c.align);
    side->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(side, c.dockBar);
    CExtBarButton* button = Place(side, kOpen, CRect(0, 0, 20, 20));
    EXPECT_EQ(button->GetTrackAlignment(), c.expected) << "docked " << std::hex << c.dockBar;
  }
  // In an ordinary window: the bar's side style decides.
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
  for (const Case& c : cases) {
    auto* hosted = new TestBar;
    // Listed by hand, since MakeBar would have made the frame its parent. TearDown deletes the
    // object.
    bars.push_back(hosted);
    ASSERT_TRUE(hosted->Create(L"hosted", &host, 0xE900 + c.align, WS_CHILD | WS_VISIBLE | c.align));
    // A hosted bar takes its side bits from its window style, which keeps no bar bits.
    hosted->SetBarStyle(hosted->GetBarStyle() | c.align);
    CExtBarButton* button = Place(hosted, kOpen, CRect(0, 0, 20, 20));
    EXPECT_EQ(button->GetTrackAlignment(), c.expected) << "hosted " << std::hex << c.align;
  }
  // The hosted bars lose their windows before the host does. Their objects stay in the list, where
  // TearDown finds no window left and just deletes them. Docked bars have another parent and are
  // passed over.
  for (TestBar* b : bars) {
    if (b->GetParent() == &host) {
      b->RemoveAllButtons();
      b->DestroyWindow();
    }
  }
  host.DestroyWindow();
}

TEST_F(BarButtonTest, PutToPopupMenuAddsCommandsAndSubMenus) {
  CExtBarButton* command = Place(bar, kOpen, CRect(0, 0, 20, 20));
  CExtBarButton* menuButton = Place(bar, kSave, CRect(20, 0, 40, 20));
  menuButton->SetMenu(MakeMenu({{kOpen, L"Open"}, {kBare, L"Bare"}}), false, true);
  CExtPopupMenuWnd* menu = new CExtPopupMenuWnd;
  // Names the window that the menu works for. The menu is filled and read but not shown, and the
  // test deletes it.
  ASSERT_TRUE(menu->PrepareTopLevel(frame->GetSafeHwnd()));
  EXPECT_TRUE(command->PutToPopupMenu(menu));
  EXPECT_TRUE(menuButton->PutToPopupMenu(menu));
  ASSERT_EQ(menu->ItemCount(), 2);
  EXPECT_EQ(menu->ItemCommandId(0), kOpen);
  EXPECT_TRUE(menu->ItemRecordAt(1)->IsSubmenu());
  // The entry carries the button's caption, while the two items inside come from the button's own
  // menu.
  EXPECT_EQ(menu->ItemText(1), CString(L"Save"));
  ASSERT_NE(menu->ItemSubmenu(1), nullptr);
  EXPECT_EQ(menu->ItemSubmenu(1)->ItemCount(), 2);
  delete menu;
  // A sub-menu that cannot be made leaves no entry, and the button says so.
  RefusingMenuFactory factory;
  ASSERT_TRUE(factory.CreateEx(0, AfxRegisterWndClass(0), L"factory", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CExtPopupMenuWnd* refused = new CExtPopupMenuWnd;
  // With the factory as the menu's window, the request for a sub-menu arrives there and is
  // answered with a bare popup window. The button must then report false and add no half-made
  // entry.
  ASSERT_TRUE(refused->PrepareTopLevel(factory.GetSafeHwnd()));
  EXPECT_FALSE(menuButton->PutToPopupMenu(refused));
  EXPECT_EQ(refused->ItemCount(), 0);
  delete refused;
  factory.DestroyWindow();
}

// ---- the bar's button array ----

TEST_F(BarButtonTest, TheBarKeepsItsButtonsInOrderAndRefusesBadIndexes) {
  // The 0 in the middle becomes a separator.
  const UINT ids[] = {kOpen, 0, kSave};
  ASSERT_TRUE(bar->SetButtons(ids, 3));
  // The buttons, then the chevron.
  ASSERT_EQ(bar->GetButtonsCount(), 4);
  EXPECT_TRUE(bar->GetButton(1)->IsSeparator());
  EXPECT_TRUE(bar->IsContentExpandButton(3));
  EXPECT_EQ(bar->GetButton(4), nullptr);
  EXPECT_EQ(bar->GetButton(-1), nullptr);
  // The array is now Bare, Open, separator, Save, chevron. Index 9 is then refused, and -1 puts
  // the new button at 4, which moves the chevron to 5.
  EXPECT_TRUE(bar->InsertButton(0, kBare, false));
  EXPECT_EQ(bar->GetButton(0)->GetCmdId(true), kBare);
  EXPECT_FALSE(bar->InsertButton(9, kBare, false)) << "beyond the end";
  EXPECT_TRUE(bar->InsertButton(-1, kNoEntry, false)) << "a negative index appends before the chevron";
  EXPECT_EQ(bar->GetButton(4)->GetCmdId(true), kNoEntry);
  EXPECT_TRUE(bar->IsContentExpandButton(5));
  EXPECT_FALSE(bar->RemoveButton(5, false)) << "the chevron stays";
  // Bare was put in front, so this is the Open button.
  CExtBarButton* second = bar->GetButton(1);
  EXPECT_FALSE(bar->InsertButtonObject(0, second, false)) << "already in the bar";
  EXPECT_EQ(bar->FindButtonIndex(second), 1);
  EXPECT_EQ(bar->FindButtonIndex(nullptr), -1);
  // Reading at an index that does not exist gives an empty rectangle and a style of 0 instead of
  // failing.
  EXPECT_EQ(bar->GetButtonRect(7), CRect(0, 0, 0, 0));
  EXPECT_EQ(bar->GetButtonStyle(7), 0u);
  EXPECT_FALSE(bar->RemoveButton(7, false));
  EXPECT_TRUE(bar->RemoveButton(1, false));
  // From here on the pointer serves only as a value to compare, because its button has left the
  // bar.
  EXPECT_EQ(bar->FindButtonIndex(second), -1);
  // Six buttons less one, the chevron included.
  EXPECT_EQ(bar->GetButtonsCount(), 5);
  // Removing every button takes an open button's menu down first.
  bar->GetButton(0)->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  bar->SetMenuOpenButton(0);
  // Raised by hand, as no real menu is tracked here, so that its fall shows RemoveAllButtons
  // closed the menu state.
  CExtToolControlBar::g_bMenuTracking = true;
  bar->RemoveAllButtons();
  EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
  EXPECT_EQ(bar->GetMenuOpenIndex(), -1);
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  // An empty list is accepted and adds no chevron, unlike the list of three above.
  EXPECT_TRUE(bar->SetButtons(nullptr, 0));
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  // The redraw lock nests.
  bar->LockRedraw();
  // Two locks need two unlocks, so the first unlock must leave redrawing off.
  bar->LockRedraw();
  bar->UnlockRedraw();
  EXPECT_FALSE(bar->CanRedraw());
  bar->UnlockRedraw();
  EXPECT_TRUE(bar->CanRedraw());
}

// ---- child windows and context help ----

TEST_F(BarButtonTest, AChildWindowSizesTheButtonAndHidesDownAVerticalBar) {
  CExtBarButton* button = Place(bar, kOpen, CRect(0, 0, 0, 0));
  auto* child = new CButton;
  // Created without WS_VISIBLE, so the button has to be the one that shows it.
  ASSERT_TRUE(child->Create(L"child", WS_CHILD | BS_AUTOCHECKBOX, CRect(0, 0, 70, 14), bar, 0x7001));
  // With false, the object belongs to the button as well as its window, so the test must not
  // delete it.
  button->AttachChildWindow(child, false);
  // Across the bar: the window's width, at least the row's height.
  EXPECT_EQ(CSize(Measure(button, kProposed, true)), CSize(70, kProposed.cy));
  // Placing the button moves and shows the window. It is 14 high in a button 22 high, so (22 - 14)
  // / 2 = 4 is left above it and it runs from 2 + 4 = 6 to 20.
  button->SetRect(CRect(10, 2, 80, 24));
  EXPECT_TRUE(child->GetStyle() & WS_VISIBLE);
  CRect placed;
  child->GetWindowRect(&placed);
  bar->ScreenToClient(&placed);
  EXPECT_EQ(placed, CRect(10, 6, 80, 20)) << "centred across the bar";
  // The shown window takes the clicks: the button runs nothing.
  frame->handled = {kOpen};
  button->OnClick(CPoint(20, 10), true);
  button->OnClick(CPoint(20, 10), false);
  EXPECT_TRUE(frame->delivered.empty());
  // Checked and disabled states reach the window.
  button->ModifyStyle(TBBS_CHECKED | TBBS_DISABLED, 0);
  // The state is read back from the check box itself, to see that the button passed it on.
  EXPECT_EQ(child->SendMessage(BM_GETCHECK), BST_CHECKED);
  EXPECT_FALSE(child->IsWindowEnabled());
  // It paints itself: the button draws nothing.
  ctltest::Canvas canvas(100, 30, RGB(255, 255, 255));
  RecordingManager::Recorded().clear();
  button->PaintPlain(*canvas.dc());
  EXPECT_TRUE(RecordingManager::Recorded().empty());
  // Down a vertical bar the window hides and the button measures and paints as a plain one,
  // unless it is asked to keep the window there.
  button->SetVerticalLayout(true);
  button->SyncChildWindow();
  EXPECT_FALSE(child->GetStyle() & WS_VISIBLE);
  // Enabled again, because a disabled button runs no command and the next check needs one
  // delivered.
  button->ModifyStyle(0, TBBS_DISABLED);
  button->OnClick(CPoint(20, 10), true);
  button->OnClick(CPoint(20, 10), false);
  EXPECT_EQ(frame->delivered, (std::vector<UINT>{kOpen})) << "with its window hidden it is a plain button";
  // The caption is turned down the bar, so its length counts in the height: the length plus 26.
  // The width stays the proposed 23.
  const LONG captionLength = TextExtent(bar, L"Open").cx;
  EXPECT_EQ(CSize(Measure(button, kProposed, false)), CSize(kProposed.cx, 16 + 4 + captionLength + 4 + 2))
      << "icon over the turned caption";
  button->PaintPlain(*canvas.dc());
  EXPECT_EQ(RecordingManager::Recorded().size(), 1u);
  button->SetShowChildInVerticalBar(true);
  EXPECT_TRUE(child->GetStyle() & WS_VISIBLE);
  // The button destroys and deletes the window it owns.
  const HWND window = child->GetSafeHwnd();
  // Just the handle was kept, because the window object is deleted together with the button.
  bar->RemoveAllButtons();
  EXPECT_FALSE(::IsWindow(window));
}

TEST_F(BarButtonTest, GivingAButtonTheWindowOrMenuItHoldsKeepsThem) {
  CExtBarButton* button = Place(bar, kOpen, CRect(0, 0, 80, 24));
  // The window deletes itself here, so that a wrongly destroyed one shows as a dead handle.
  auto* child = new CButton;
  ASSERT_TRUE(child->Create(L"child", WS_CHILD, CRect(0, 0, 70, 14), bar, 0x7002));
  // With true, the button destroys the window but leaves the object alone, which is why the test
  // can still use it after the button is gone and deletes it at the end.
  button->AttachChildWindow(child, true);
  button->AttachChildWindow(child, true);
  EXPECT_TRUE(::IsWindow(child->GetSafeHwnd())) << "the window it holds is not destroyed";
  EXPECT_EQ(button->GetChildWindow(), child);
  const HMENU menu = MakeMenu({{kSave, L"Save"}});
  button->SetMenu(menu, false, true);
  // A replaced menu that the button owns would be destroyed. Given the same handle twice, the
  // button must not treat it as replaced.
  button->SetMenu(menu, false, true);
  EXPECT_TRUE(::IsMenu(menu)) << "the menu it owns is not destroyed";
  EXPECT_EQ(button->GetMenu(), menu);
  button->InsertChild(0, nullptr);
  EXPECT_EQ(button->ChildCount(), 0) << "no null child";
  // Removed, the button destroys the window and the menu it owns.
  bar->RemoveAllButtons();
  EXPECT_FALSE(::IsWindow(child->GetSafeHwnd()));
  EXPECT_FALSE(::IsMenu(menu));
  delete child;
}

TEST_F(BarButtonTest, HelpHitTestsAnswerCommandsAndWantHelpModeForMenus) {
  CExtBarButton* separator = Place(bar, 0, CRect(0, 0, 6, 20));
  CExtBarButton* command = Place(bar, kOpen, CRect(6, 0, 30, 20));
  CExtBarButton* orphan = Place(bar, kNoEntry, CRect(30, 0, 50, 20));
  CExtBarButton* menuButton = Place(bar, kSave, CRect(50, 0, 80, 20));
  menuButton->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // -1 stands for no help: a separator has no command, and kNoEntry is not in the profile. A plain
  // command answers with its id.
  EXPECT_EQ(separator->OnHelpHitTest(CPoint(2, 2)), -1);
  EXPECT_EQ(command->OnHelpHitTest(CPoint(10, 2)), static_cast<INT_PTR>(kOpen));
  EXPECT_EQ(orphan->OnHelpHitTest(CPoint(40, 2)), -1);
  // A menu button answers -3 in place of its id, both here and in help mode, where it first runs a
  // message loop.
  EXPECT_EQ(menuButton->OnHelpHitTest(CPoint(60, 2)), -3) << "outside help mode";
  EXPECT_EQ(bar->GetBarFont(false, false, command), nullptr);
  EXPECT_NE(bar->GetBarFont(false, true, command), nullptr);
}

// The frame whose help mode the guard timer ends.
CFrameWnd* g_helpModeFrame = nullptr;

// A timer without a window runs when the thread's message loop dispatches it, so this fires inside
// the loop under test. It stops itself to post a single quit.
void CALLBACK PostQuitOnce(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  ::PostQuitMessage(7);
}

// Ends help mode, so a loop that lost the quit stops instead of waiting for ever.
void CALLBACK EndHelpMode(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  // The pointer is null outside the test, so a late timer touches no frame.
  if (g_helpModeFrame != nullptr) g_helpModeFrame->m_bHelpMode = FALSE;
}

TEST_F(BarButtonTest, AQuitArrivingDuringTheHelpMenuLoopIsLeftForTheProgramsLoop) {
  CExtBarButton* menuButton = Place(bar, kSave, CRect(50, 0, 80, 20));
  menuButton->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  // With help mode on, the hit test stays in its own message loop instead of returning at once.
  // The loop ends when the mode does or when a quit arrives.
  frame->m_bHelpMode = TRUE;
  g_helpModeFrame = frame;
  // The quit is due after 20 ms and the guard after 3000 ms, so whichever ends the loop can be
  // told apart by the help mode flag.
  const UINT_PTR quit = ::SetTimer(nullptr, 0, 20, PostQuitOnce);
  const UINT_PTR guard = ::SetTimer(nullptr, 0, 3000, EndHelpMode);
  ASSERT_NE(quit, 0u);
  ASSERT_NE(guard, 0u);
  EXPECT_EQ(menuButton->OnHelpHitTest(CPoint(60, 2)), -3);
  ::KillTimer(nullptr, quit);
  ::KillTimer(nullptr, guard);
  // Read before the flag is reset below: the guard clears it, the quit leaves it set.
  const bool helpModeLasted = frame->m_bHelpMode != FALSE;
  frame->m_bHelpMode = FALSE;
  g_helpModeFrame = nullptr;
  EXPECT_TRUE(helpModeLasted) << "the loop ended on the quit, not on the guard";
  MSG msg{};
  // Taking the quit out of the queue also keeps it from ending a later message loop of the test
  // program.
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is queued again";
  EXPECT_EQ(msg.wParam, 7u) << "with its exit code";
}

}  // namespace
