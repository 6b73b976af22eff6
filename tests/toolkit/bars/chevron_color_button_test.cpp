// The chevron's menu (the bars sub-menu alone when every button fits, nothing in a dialog
// without hidden buttons, a second click closing it, its tip) and the colour button (its icon
// from the colour, rebuilt at once, and the colour sent when its main part is clicked).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "canvas.h"
#include "gui_harness.h"
#include "popup_menu_support.h"
#include "string_resources_support.h"
#include "tool_bar_support.h"
#include "toolkit/bars/bar_color_button.h"
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/pm_office2003.h"

// Drives live tool bars through direct calls to their chevron and colour button, then checks the
// menus, icons and notifications that result. Menus are looked up through one shared slot, the
// root menu of g_PopupMenuSite, so a test pumps messages until that slot fills or empties before
// it goes on. Both fixtures register commands first, then add buttons, show the frame and lay it
// out, because the tests click at points taken from the laid-out rectangles.
popup_test::TestApp g_chevronTestApp;

namespace {

using tbtest::ToolBarFixture;

// Reads the site afresh on each call, so the PumpUntil lambdas can use it as their condition. Null
// means that no menu is open.
CExtPopupMenuWnd* OpenMenu() { return g_PopupMenuSite.RootMenu(); }

class ChevronTest : public ToolBarFixture {
 protected:
  // The commands must exist before SetButtons refers to their ids, and the layout must have run
  // before a test asks for the chevron's rectangle.
  void SetUp() override {
    ToolBarFixture::SetUp();
    const UINT ids[] = {0x8101, 0x8102};
    for (UINT id : ids) AddCommand(id, L"Command");
    ASSERT_TRUE(bar->SetButtons(ids, 2));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    gui::Pump(50);
    chevron = bar->GetContentExpandButton();
    ASSERT_NE(chevron, nullptr);
  }
  // Computed at each call, since a new layout can move the chevron.
  CPoint ChevronPoint() const { return CRect(chevron->GetRect()).CenterPoint(); }
  // Borrowed from the bar; the fixture never deletes it.
  CExtBarContentExpandButton* chevron = nullptr;
};

TEST_F(ChevronTest, ABarWhoseButtonsFitOffersOnlyTheBarsMenuAndASecondClickClosesIt) {
  ASSERT_EQ(chevron->GetHiddenCount(), 0);
  // This one call with true is enough to open the menu; no matching call with false follows.
  chevron->OnClick(ChevronPoint(), true);
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  CExtPopupMenuWnd* menu = OpenMenu();
  ASSERT_EQ(menu->ItemCount(), 1);
  EXPECT_EQ(menu->ItemText(0), L"&Show/hide panels");
  CExtPopupMenuWnd* bars = menu->ItemSubmenu(0);
  ASSERT_NE(bars, nullptr);
  EXPECT_GE(bars->ItemCount(), 1) << "the frame's titled bar is listed";
  // While the menu is open the chevron is the tracked button, and the bar reports the chevron's
  // own index as the one with an open menu.
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, chevron);
  EXPECT_EQ(bar->GetMenuOpenIndex(), bar->FindButtonIndex(chevron));

  chevron->OnClick(ChevronPoint(), true);
  EXPECT_TRUE(gui::PumpUntil([] { return OpenMenu() == nullptr; }, 2000)) << "the second click closes it";
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr);
  // The wait above ends at the first moment without a menu. Pumping further gives a late reopening
  // the chance to show itself.
  gui::Pump(100);
  EXPECT_EQ(OpenMenu(), nullptr) << "and does not open it again";
}

// The menu names its bar to the paint rules, so that Office 2003 leaves the joint to the chevron
// (which draws its joined look itself) instead of framing the menu as over a button.
TEST_F(ChevronTest, ItsMenuLeavesTheJointToTheChevronInOffice2003) {
  chevron->OnClick(ChevronPoint(), true);
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  CExtPopupMenuWnd* menu = OpenMenu();
  // The cookie is compared as a CObject pointer, the type through which the paint code learns
  // which bar the menu belongs to.
  EXPECT_EQ(menu->PaintQueryTrackCookie(), static_cast<CObject*>(bar));
  // The control case: a menu that was never tracked from a bar has no cookie, so it must get the
  // ordinary frame.
  CExtPopupMenuWnd untracked;
  EXPECT_EQ(untracked.PaintQueryTrackCookie(), nullptr);
  constexpr COLORREF kBack = RGB(1, 2, 3);
  // The opener's last row is 30, as its bottom of 31 is exclusive, and the menu window starts at
  // row 30. The two rectangles thus share one row, which is the joint.
  const RECT window{10, 30, 110, 100}, opener{80, 10, 110, 31};
  for (const bool themed : {true, false}) {
    SCOPED_TRACE(themed ? "office 2003" : "office 2003 without themes");
    std::unique_ptr<CExtPaintManagerOffice2003> pm(themed ? new CExtPaintManagerOffice2003
                                                          : new CExtPaintManagerOffice2003NoThemes);
    // Two equal canvases, painted with the same rectangles and flags, so that the menu passed in
    // is the only difference between the results.
    ctltest::Canvas fromChevron(120, 120, kBack), plain(120, 120, kBack);
    pm->DrawPopupFrame(*fromChevron.dc(), window, opener, 2, menu, 0);
    pm->DrawPopupFrame(*plain.dc(), window, opener, 2, &untracked, 0);
    EXPECT_EQ(fromChevron.At(60, 60), kBack);
    // x = 10 is the window's leftmost column, where a frame line would run; (60, 60) above is well
    // inside it.
    EXPECT_EQ(fromChevron.At(10, 60), kBack) << "no frame";
    // Without this check the two above would also pass for a painter that draws nothing at all.
    EXPECT_NE(plain.At(60, 60), kBack);
  }
}

TEST_F(ChevronTest, HiddenButtonsComeFirstInItsMenu) {
  // A client width of 40 is too narrow for both buttons and the chevron. ArrangeButtons must run
  // afterwards, as it decides which buttons are hidden.
  SetClientSize(40, 22);
  bar->ArrangeButtons();
  ASSERT_GE(chevron->GetHiddenCount(), 1);
  chevron->OnTrackPopup(ChevronPoint(), false, false);
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  CExtPopupMenuWnd* menu = OpenMenu();
  // Looks for the second button, the one that runs out of room first; a result of 0 or more is its
  // index in the menu.
  EXPECT_GE(menu->FindItemByCommand(0x8102, -1), 0);
  EXPECT_EQ(menu->ItemText(menu->ItemCount() - 1), L"&Show/hide panels");
}

// The tip and the bars sub-menu's caption are strings 30045 and 30009 as they load, an empty
// one included; the built-in texts stand in only for missing strings.
TEST_F(ChevronTest, ItsTipAndBarsCaptionAreItsStringsOrTheBuiltInTextsWhenMissing) {
  // Without a TOOLINFO to fill in, the hit test reports no hit, even at the chevron's centre.
  EXPECT_EQ(chevron->OnToolHitTest(ChevronPoint(), nullptr), -1);
  struct Case {
    const char* what;
    // nullopt stands for a string that is missing, L"" for one that loads but is empty. The two
    // must stay distinct, since only the first brings in the built-in text.
    std::optional<std::wstring> loaded;
    const wchar_t* tip;
    const wchar_t* barsCaption;
  } const cases[] = {
      {"missing strings", std::nullopt, L"Where are buttons?", L"&Show/hide panels"},
      {"loaded strings", L"Loaded", L"Loaded", L"Loaded"},
      {"strings loaded empty", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lives for one pass of the loop and covers both the hit test and the opening of the menu, as
    // each looks up its own string.
    string_test::ScopedStrings strings({{30045, c.loaded}, {30009, c.loaded}});
    TOOLINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_EQ(chevron->OnToolHitTest(ChevronPoint(), &info), 0xE001);
    EXPECT_EQ(info.hwnd, bar->m_hWnd);
    EXPECT_TRUE(::EqualRect(&info.rect, &chevron->GetRect()));
    // The text must be a real string and not the callback marker, because the lines below read it
    // and then free it. The caller owns this buffer.
    ASSERT_NE(info.lpszText, LPSTR_TEXTCALLBACKW);
    // A non-fatal check, so a mismatch still reaches the call that frees the text.
    EXPECT_STREQ(info.lpszText, c.tip);
    ::free(info.lpszText);

    chevron->OnTrackPopup(ChevronPoint(), false, false);
    ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
    CExtPopupMenuWnd* menu = OpenMenu();
    ASSERT_EQ(menu->ItemCount(), 1);
    EXPECT_NE(menu->ItemSubmenu(0), nullptr);
    EXPECT_EQ(std::wstring(menu->ItemText(0).GetString()), std::wstring(c.barsCaption));
    // The menu must be gone before the next case. Otherwise the next wait would succeed at once on
    // the old menu and check the previous caption.
    CExtToolControlBar::CloseAllButtonMenus();
    ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() == nullptr; }, 2000));
  }
}

// A bar placed on another bar has no dock site of its own: its chevron offers only its hidden
// buttons, never the frame's bars (and no menu at all while every button fits).
TEST_F(ChevronTest, ABarOnAnotherBarOffersOnlyItsHiddenButtons) {
  struct Case {
    const char* name;
    int width;
    bool anyHidden;
  };
  // Both widths hold the same two buttons: 200 leaves room for them, while 40 forces at least one
  // into the chevron's menu.
  const Case cases[] = {{"every button fits", 200, false}, {"a button hidden", 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tbtest::SizedBar inner;
    ASSERT_TRUE(inner.Create(L"Inner", bar, 0xE861, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    // These checks pin down the situation under test: a frame can be found from the bar, yet there
    // is no dock site. Finding a frame is therefore not enough reason to offer the bars menu.
    ASSERT_EQ(inner.m_pDockSite, nullptr);
    ASSERT_NE(inner.GetDockSiteFrame(), nullptr) << "yet it lives in a frame";
    ASSERT_FALSE(inner.IsHosted());
    const UINT ids[] = {0x8101, 0x8102};
    ASSERT_TRUE(inner.SetButtons(ids, 2));
    // The orientation is set by hand, as this bar is placed with SetWindowPos and not docked.
    inner.SetBarStyle(inner.GetBarStyle() | CBRS_ORIENT_HORZ);
    inner.SetWindowPos(nullptr, 0, 0, c.width, 24, SWP_NOZORDER | SWP_NOACTIVATE);
    inner.ArrangeButtons();
    CExtBarContentExpandButton* innerChevron = inner.GetContentExpandButton();
    ASSERT_NE(innerChevron, nullptr);
    ASSERT_EQ(innerChevron->GetHiddenCount() > 0, c.anyHidden);
    innerChevron->OnTrackPopup(CRect(innerChevron->GetRect()).CenterPoint(), false, false);
    if (c.anyHidden) {
      ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
      CExtPopupMenuWnd* menu = OpenMenu();
      EXPECT_GE(menu->FindItemByCommand(0x8102, -1), 0);
      for (int i = 0; i < menu->ItemCount(); ++i) {
        EXPECT_NE(menu->ItemText(i), L"&Show/hide panels") << i;
        EXPECT_EQ(menu->ItemSubmenu(i), nullptr) << i;
      }
    } else {
      // There is no event to wait for when nothing should open, so the test pumps for a fixed time
      // and then looks.
      gui::Pump(100);
      EXPECT_EQ(OpenMenu(), nullptr);
    }
    // Any menu must close before the bar it came from is destroyed. When none is open the wait
    // below ends immediately, so its result is not checked.
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::PumpUntil([] { return OpenMenu() == nullptr; }, 2000);
    inner.RemoveAllButtons();
    inner.DestroyWindow();
  }
}

// A tool bar in a window that is not a frame.
class HostWindow : public CWnd {};

TEST(ChevronInADialog, IsDisabledWithoutHiddenButtonsAndOffersNoBarsMenu) {
  HostWindow host;
  // A plain top-level CWnd as parent, so that the bar has no frame window above it.
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(50, 50, 600, 200), nullptr, 0));
  tbtest::SizedBar bar;
  ASSERT_TRUE(bar.Create(L"Hosted", &host, 0xE860, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
  const UINT ids[] = {0x8101, 0x8102};
  ASSERT_TRUE(bar.SetButtons(ids, 2));
  bar.SetBarStyle(bar.GetBarStyle() | CBRS_ORIENT_HORZ);
  bar.SetWindowPos(nullptr, 0, 0, 400, 30, SWP_NOZORDER | SWP_NOACTIVATE);
  bar.ArrangeButtons();
  CExtBarContentExpandButton* chevron = bar.GetContentExpandButton();
  ASSERT_NE(chevron, nullptr);
  ASSERT_EQ(chevron->GetHiddenCount(), 0);
  EXPECT_TRUE(chevron->IsDisabled());
  // Called directly, past the disabled state, to show that the chevron itself declines to open an
  // empty menu.
  chevron->OnTrackPopup(CRect(chevron->GetRect()).CenterPoint(), false, false);
  gui::Pump(100);
  EXPECT_EQ(OpenMenu(), nullptr);
  // Taken down from the inside out: buttons, then the bar's window, then its parent.
  bar.RemoveAllButtons();
  bar.DestroyWindow();
  host.DestroyWindow();
}

// The run-time class still creates a chevron: one that no bar owns, with the chevron's command
// and no animation.
TEST(ChevronDynamicCreation, MakesAnUnownedChevron) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CExtBarContentExpandButton)->CreateObject());
  // Only a view of the object, which the unique_ptr still owns; null if the class were a different
  // one.
  auto* chevron = DYNAMIC_DOWNCAST(CExtBarContentExpandButton, made.get());
  ASSERT_NE(chevron, nullptr);
  EXPECT_EQ(chevron->OwnerBar(), nullptr);
  // The command id is unsigned, so -66 is held as 4294967230 and has to be compared after the same
  // cast.
  EXPECT_EQ(chevron->GetCmdId(false), static_cast<UINT>(-66));
  EXPECT_FALSE(chevron->IsAnimationEnabled());
  EXPECT_EQ(chevron->GetHiddenCount(), 0);
}

// ---- the colour button ----

// Receives the colour notifications as the bar's owner.
class ColorReceiver : public CWnd {
 public:
  // Catches the final colour message before the message map sees it: wParam carries the colour and
  // lParam the button's cookie. Everything else takes the normal route.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupColorMenuWnd::g_nMsgNotifyColorChangedFinally) {
      ++finals;
      color = static_cast<COLORREF>(wParam);
      cookie = lParam;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // A count and not a flag, so that a colour sent twice is noticed.
  int finals = 0;
  COLORREF color = 0;
  LPARAM cookie = 0;
};

class ColorButtonTest : public ToolBarFixture {
 protected:
  static constexpr UINT kColorId = 0x8201;
  // The button gets its colour and cookie before it joins the bar. After InsertButtonObject the
  // fixture keeps only a borrowed pointer and never deletes it.
  void SetUp() override {
    ToolBarFixture::SetUp();
    AddCommand(kColorId, L"Colour");
    button = new CExtBarColorButton(bar, kColorId);
    // The second argument selects which colour is set: true for the current one, false for the
    // default.
    button->SetColor(RGB(255, 0, 0), true);
    button->SetCookie(77);
    ASSERT_TRUE(bar->InsertButtonObject(-1, button, true));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    gui::Pump(50);
  }
  // The colour at the icon's centre, as the command's icon holds it.
  COLORREF IconCentre() {
    CExtCmdIcon* icon = g_CommandManagerHolder->FindCommandIcon(kProfile, kColorId);
    // -1 cannot be mistaken for a drawn colour, because RGB values leave the top byte zero.
    if (icon == nullptr || icon->IsBlank()) return static_cast<COLORREF>(-1);
    return icon->GetNormalBitmap().ReadPixelColor(8, 8, nullptr);
  }
  CExtBarColorButton* button = nullptr;
};

TEST_F(ColorButtonTest, NoColourGivesAnEmptySixteenBySixteenIcon) {
  button->SetColor(static_cast<COLORREF>(-1), true);
  CExtCmdIcon icon;
  button->GenerateIcon(icon);
  // Not blank although nothing is visible: the bitmap exists, but each of its pixels is fully
  // transparent, as the count below shows.
  ASSERT_FALSE(icon.IsBlank());
  const CExtBitmap& image = icon.GetNormalBitmap();
  ASSERT_EQ(image.GetPixelSize(), CSize(16, 16));
  int opaque = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      BYTE alpha = 0;
      image.ReadPixelColor(x, y, &alpha);
      if (alpha != 0) ++opaque;
    }
  EXPECT_EQ(opaque, 0);
}

TEST_F(ColorButtonTest, SetColorRebuildsTheCommandsIconAtOnce) {
  EXPECT_EQ(IconCentre(), RGB(255, 0, 0));
  {
    // Shares the fixture button's command id and so its icon. Its own colour is still the initial
    // black, which replaces the red.
    CExtBarColorButton fresh(bar, kColorId);
    EXPECT_EQ(IconCentre(), RGB(0, 0, 0)) << "a new button draws its own colour into the command's icon at once";
  }
  button->SetColor(RGB(0, 0, 255), true);
  EXPECT_EQ(IconCentre(), RGB(0, 0, 255));
  // Changes the default colour only, so the icon stays blue while GetColor(false) returns the new
  // green.
  button->SetColor(RGB(0, 255, 0), false);
  EXPECT_EQ(IconCentre(), RGB(0, 0, 255)) << "the default colour is not drawn";
  EXPECT_EQ(button->GetColor(false), RGB(0, 255, 0));
}

TEST_F(ColorButtonTest, IconKindsDrawTheColour) {
  // 9 is a value outside the named kinds used here; it must still produce an icon showing the
  // colour.
  const int kinds[] = {CExtBarColorButton::kIconFrame, CExtBarColorButton::kIconLetter, 9};
  for (int kind : kinds) {
    SCOPED_TRACE(kind);
    button->m_nIconKind = kind;
    CExtCmdIcon icon;
    button->GenerateIcon(icon);
    ASSERT_FALSE(icon.IsBlank());
    const CExtBitmap& image = icon.GetNormalBitmap();
    int coloured = 0;
    for (int y = 0; y < image.GetPixelSize().cy; ++y)
      for (int x = 0; x < image.GetPixelSize().cx; ++x) {
        BYTE alpha = 0;
        // Alpha is tested too, so that a red value stored in a transparent pixel does not count.
        if (image.ReadPixelColor(x, y, &alpha) == RGB(255, 0, 0) && alpha != 0) ++coloured;
      }
    EXPECT_GT(coloured, 0);
  }
  // A picture kind without its bitmap resource stays empty.
  button->m_nIconKind = CExtBarColorButton::kIconPicture;
  CExtCmdIcon icon;
  button->GenerateIcon(icon);
  EXPECT_TRUE(icon.IsBlank());
}

TEST_F(ColorButtonTest, AClickOnTheMainPartSendsTheColourAndCookie) {
  ColorReceiver receiver;
  ASSERT_TRUE(receiver.CreateEx(0, AfxRegisterWndClass(0), L"Receiver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // Sends the bar's notifications to the receiver. The owner is reset at the end, before this
  // local window is destroyed, so that the bar is not left pointing at it.
  bar->SetOwner(&receiver);
  // Splits the button into a main part and a drop-down part. The rectangles are read only after
  // the new layout, since the old ones do not show the split.
  button->SetSeparatedDropDown(true);
  bar->RequestFrameRecalcLayout();
  gui::Pump(50);
  const CRect rect(button->GetRect());
  // Four pixels in from the left edge, at mid-height; the check below confirms that this misses
  // the drop-down part.
  const CPoint main(rect.left + 4, rect.CenterPoint().y);
  ASSERT_FALSE(button->GetDropDownRect().PtInRect(main));
  button->OnClick(main, true);
  EXPECT_EQ(OpenMenu(), nullptr) << "the main part opens no menu";
  // The second call, with false, completes the click, and exactly one notification must have
  // arrived by then.
  button->OnClick(main, false);
  EXPECT_EQ(receiver.finals, 1);
  EXPECT_EQ(receiver.color, RGB(255, 0, 0));
  EXPECT_EQ(receiver.cookie, 77);
  bar->SetOwner(nullptr);
  receiver.DestroyWindow();
}

TEST_F(ColorButtonTest, InAMenuItIsAColourSubMenuEnabledAsTheButtonIs) {
  // Also a button with command id 0, as the factory makes it.
  CExtBarColorButton unnamed(bar);
  for (CExtBarColorButton* b : {button, &unnamed}) {
    for (bool disabled : {false, true}) {
      SCOPED_TRACE(testing::Message() << "id " << b->GetCmdId(true) << (disabled ? " disabled" : " enabled"));
      // The first argument holds the bits to set and the second those to clear, the reverse of
      // CWnd::ModifyStyle. For the disabled case this is (TBBS_DISABLED, 0).
      b->ModifyStyle(disabled ? TBBS_DISABLED : 0, disabled ? 0 : TBBS_DISABLED);
      CExtPopupMenuWnd menu;
      ASSERT_TRUE(menu.PrepareTopLevel(frame->m_hWnd));
      ASSERT_TRUE(b->PutToPopupMenu(&menu));
      ASSERT_EQ(menu.ItemCount(), 1);
      EXPECT_NE(DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, menu.ItemSubmenu(0)), nullptr);
      EXPECT_EQ((menu.ItemRecordAt(0)->m_nStateFlags & CExtPopupMenuWnd::MENUITEMDATA::kStateEnabled) != 0, !disabled);
    }
  }
  // The loop ends on the disabled case, so the fixture's button is enabled again here.
  button->ModifyStyle(0, TBBS_DISABLED);
}

TEST_F(ColorButtonTest, ItsMenuIsAColourMenuWithTheButtonsSettings) {
  button->SetDefaultCaption(L"Automatic");
  button->SetShowCustomButton(false);
  // OnTrackPopup returns -1 when it has taken the request; on any other result the && skips the
  // wait.
  const bool shown = button->OnTrackPopup(CRect(button->GetRect()).CenterPoint(), false, false) == -1 &&
                     gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000);
  ASSERT_TRUE(shown);
  // The menu outlives the call that opened it: it keeps no pointer to that call's variables.
  EXPECT_EQ(g_PopupMenuSite.ChosenIdPointer(), nullptr);
  auto* menu = DYNAMIC_DOWNCAST(CExtPopupColorMenuWnd, OpenMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_lParamCookie, 77);
  EXPECT_EQ(menu->m_clrInitial, RGB(255, 0, 0));
  // No default colour was set on this button, so the menu receives the initial black.
  EXPECT_EQ(menu->m_clrDefault, RGB(0, 0, 0));
  EXPECT_TRUE(menu->ShowsDefaultButton());
  EXPECT_FALSE(menu->ShowsCustomButton());
  EXPECT_EQ(menu->m_sBtnTextColorDefault, L"Automatic");
  // Only the default caption was replaced, so the custom one keeps its built-in text even though
  // its button is hidden.
  EXPECT_EQ(menu->m_sBtnTextColorCustom, L"Custom Color ...");
}

}  // namespace
