// The image buttons in a dialog: images with transparency, layout, every drawing state, the
// check-box toggle, dialog codes, double clicks, hover, focus, tooltips and themed drawing.
#include <gtest/gtest.h>

#include "canvas.h"
#include "controls/image_button.h"
#include "controls/image_button_probe.h"
#include "controls/theme_helper_probe.h"
#include "controls/xp_style_button.h"
#include "controls/xp_style_button_probe.h"
#include "test_dialog.h"

namespace {

using ctltest::ColorText;
using ctltest::PixelOf;
using Probe = CButtonSTProbe;

constexpr UINT kPlainId = 1400;    // push button with caption
constexpr UINT kIconId = 1401;     // push button without caption
constexpr UINT kCheckId = 1402;    // auto check box
constexpr UINT kDefaultId = 1403;  // default push button
constexpr UINT kOwnerId = 1404;    // owner-drawn in the template: a toggle too
constexpr UINT kThemedId = 1405;   // themed
constexpr UINT kEditId = 1406;
// Client size in pixels that SetUp gives each button. With a 16 x 16 image it yields the expected
// positions below: (30 - 16) / 2 = 7 from the top and, when centred, (100 - 16) / 2 = 42 from the
// left.
constexpr int kW = 100, kH = 30;
const COLORREF kMagenta = RGB(255, 0, 255);
// FindImage searches a capture for exactly this value, so nothing else a test draws may use it, or
// the position found is wrong.
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kRed = RGB(200, 0, 0);

// 16 x 16: a magenta ring of 2 pixels around a green square with a red 4 x 4 centre.
HBITMAP MakeImage() {
  // The bitmap must be compatible with the screen DC: a fresh memory DC holds a monochrome bitmap,
  // and one made compatible with that would lose the colours.
  HDC screen = ::GetDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  // The previous object goes back in before the DC is deleted. A bitmap can be selected into only
  // one DC at a time, so the button could not use it otherwise.
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  auto fill = [&](int l, int t, int r, int b, COLORREF c) {
    RECT rc = {l, t, r, b};
    HBRUSH brush = ::CreateSolidBrush(c);
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
  };
  // Painted from the outside in, each fill covering the middle of the last. FillRect leaves out
  // the right and bottom edges, so green covers 2 to 13 and red 6 to 9 in both directions.
  fill(0, 0, 16, 16, kMagenta);
  fill(2, 2, 14, 14, kGreen);
  fill(6, 6, 10, 10, kRed);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // The caller owns the handle. The tests hand it to SetStateBitmaps, after which the button
  // deletes it when the image is replaced, so a test must not delete it too.
  return bitmap;
}

// Top-left corner of the 16 x 16 image in a capture: the first green pixel minus (2, 2).
CPoint FindImage(const gui::Image& shot) {
  // Scanning row by row from the top makes the first hit the top-left corner of the green square,
  // which lies at (2, 2) in the image.
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (PixelOf(shot, x, y) == kGreen) return CPoint(x - 2, y - 2);
  // Stands for "no green found". A real hit can give -2 at the least, so this value cannot be
  // mistaken for a position.
  return CPoint(-100, -100);
}

// Opens a dialog with six image buttons and an edit box before each test and destroys it
// afterwards. The button objects are members, so they outlive the windows they are bound to, and
// tests change them directly, by messages or through the probes.
class ImageButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Template sizes are in dialog units, which depend on the font. They serve only to create the
    // controls, since the init callback moves them to fixed pixel positions. The order of the
    // entries is also the tab order.
    ctltest::DialogTemplate t(L"Image buttons", 300, 150);
    t.Add(L"BUTTON", L"&Evaluate", BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 60, 16, kPlainId);
    t.Add(L"BUTTON", L"", BS_PUSHBUTTON | WS_TABSTOP, 70, 4, 60, 16, kIconId);
    t.Add(L"BUTTON", L"Streets", BS_AUTOCHECKBOX | WS_TABSTOP, 136, 4, 60, 16, kCheckId);
    t.Add(L"BUTTON", L"Default", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 30, 60, 16, kDefaultId);
    t.Add(L"BUTTON", L"Owner", BS_OWNERDRAW | WS_TABSTOP, 70, 30, 60, 16, kOwnerId);
    t.Add(L"BUTTON", L"Themed", BS_PUSHBUTTON | WS_TABSTOP, 136, 30, 60, 16, kThemedId);
    t.Add(L"EDIT", L"", WS_TABSTOP | WS_BORDER, 4, 60, 60, 14, kEditId);
    // Must be set before Open, because the callback binds the button objects to their windows
    // while the dialog starts.
    m_host.m_onInit = [this](ctltest::HostDialog& dlg) {
      struct {
        CButtonST* button;
        UINT id;
        int x, y;
      } all[] = {{&m_plain, kPlainId, 10, 10},     {&m_icon, kIconId, 120, 10}, {&m_check, kCheckId, 230, 10},
                 {&m_default, kDefaultId, 10, 50}, {&m_owner, kOwnerId, 120, 50}, {&m_themed, kThemedId, 230, 50}};
      for (auto& b : all) {
        // Binding comes first: MoveWindow works on the window handle that the object receives
        // here. Subclassing also takes the button type from the template and turns the control
        // into an owner-drawn one.
        b.button->SubclassDlgItem(b.id, &dlg);
        b.button->MoveWindow(b.x, b.y, kW, kH);
      }
      // The edit box gives tests a place for the focus that is not an image button.
      dlg.GetDlgItem(kEditId)->MoveWindow(10, 100, 100, 22);
    };
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(m_host.Open(t));
  }
  // The mouse is moved off first, so that the cursor does not rest on a button when the next test
  // opens its dialog.
  void TearDown() override {
    ctltest::HoverAway();
    m_host.DestroyWindow();
  }

  ctltest::HostDialog m_host;
  CButtonST m_plain, m_icon, m_check, m_default, m_owner;
  CXPStyleButtonST m_themed;
};

TEST_F(ImageButtons, TemplateTypesBecomeOwnerDrawnWithTheirRoles) {
  // The cast gives the braced list a single element type; without it the themed button's pointer
  // would stop the type from being deduced. The mask 0x1F covers the button type bits, where
  // BS_OWNERDRAW is 0x0B.
  for (CButtonST* b : {&m_plain, &m_icon, &m_check, &m_default, &m_owner, static_cast<CButtonST*>(&m_themed)})
    EXPECT_EQ(b->GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
  EXPECT_EQ(Probe::IsCheckBox(m_plain), 0);
  EXPECT_EQ(Probe::IsCheckBox(m_check), 1);
  // BS_OWNERDRAW (0x0B) contains the bits of BS_AUTOCHECKBOX (0x03), so a control that is
  // owner-drawn in the template counts as a check box, while BS_PUSHBUTTON (0) and
  // BS_DEFPUSHBUTTON (1) do not.
  EXPECT_EQ(Probe::IsCheckBox(m_owner), 1) << "the owner-draw type has the check-box bit";
  EXPECT_EQ(Probe::IsDefault(m_default), 1);
  EXPECT_EQ(Probe::IsDefault(m_plain), 0);
  EXPECT_EQ(m_plain.m_drawBorder, 1);
  EXPECT_EQ(m_themed.m_drawBorder, 0);
}

// Once a button is owner-drawn its window style no longer tells whether it is the default one. The
// button keeps a flag for that, which BM_SETSTYLE changes and WM_GETDLGCODE reports to the dialog
// manager.
TEST_F(ImageButtons, DialogCodesFollowTheDefaultStyle) {
  EXPECT_TRUE(m_default.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  EXPECT_TRUE(m_plain.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
  m_default.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(Probe::IsDefault(m_default), 0);
  EXPECT_TRUE(m_default.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
  EXPECT_FALSE(m_default.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(m_default.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW)) << "stays owner-drawn";
  m_plain.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(Probe::IsDefault(m_plain), 1);
  // The button is the default one at this point, so a type that is neither of the two push button
  // types must leave the flag at 1.
  m_plain.SendMessage(BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
  EXPECT_EQ(Probe::IsDefault(m_plain), 1) << "other types leave the flag";
}

TEST_F(ImageButtons, ThemedDefaultStateFollowsTheStyle) {
  m_themed.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The three flags are cleared by hand, so that only the default flag can decide the state.
  Probe::Pressed(m_themed) = Probe::MouseOver(m_themed) = Probe::Disabled(m_themed) = 0;
  EXPECT_EQ(CXPStyleButtonSTProbe::ThemeState(m_themed), 5);
  m_themed.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_EQ(CXPStyleButtonSTProbe::ThemeState(m_themed), 1);
  // From here on the flags pile up, which checks the order of precedence: pressed (3) wins over
  // hovered (2), and disabled (4) wins although the other two are still set.
  Probe::MouseOver(m_themed) = 1;
  EXPECT_EQ(CXPStyleButtonSTProbe::ThemeState(m_themed), 2);
  Probe::Pressed(m_themed) = 1;
  EXPECT_EQ(CXPStyleButtonSTProbe::ThemeState(m_themed), 3);
  Probe::Disabled(m_themed) = 1;
  EXPECT_EQ(CXPStyleButtonSTProbe::ThemeState(m_themed), 4);
}

TEST_F(ImageButtons, ImagesKeepTheirShapeAndFailuresLeaveNone) {
  HBITMAP image = MakeImage();
  // The result 0 means success. A null second handle is allowed and leaves the second slot empty.
  EXPECT_EQ(m_plain.SetStateBitmaps(image, nullptr), 0u);
  EXPECT_EQ(Probe::Bitmaps(m_plain)[0].width, 16u);
  EXPECT_EQ(Probe::Bitmaps(m_plain)[0].height, 16u);
  EXPECT_EQ(Probe::Bitmaps(m_plain)[0].transparent, kMagenta);
  EXPECT_NE(Probe::Bitmaps(m_plain)[0].mask, nullptr);
  EXPECT_EQ(Probe::Bitmaps(m_plain)[1].bitmap, nullptr);
  // The transparent pixels of the source turned black.
  {
    // Selecting the image here works only if the button does not keep it selected in a DC of its
    // own. Pixel (0, 0) lies in the ring; (5, 5) is green, just outside the red centre that starts
    // at 6.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, image);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), kGreen);
    ::SelectObject(dc.m_hDC, old);
  }
  // A handle that is no bitmap: 1, and the button has no images.
  EXPECT_EQ(m_plain.SetStateBitmaps(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(0x1234)), nullptr), 1u);
  // A failed call does not fall back to the earlier image: that one is released, and bitmap and
  // mask are both cleared.
  EXPECT_EQ(Probe::Bitmaps(m_plain)[0].bitmap, nullptr);
  EXPECT_EQ(Probe::Bitmaps(m_plain)[0].mask, nullptr);
  // GetObjectType returns 0 for a handle that no longer names a GDI object.
  EXPECT_EQ(::GetObjectType(image), 0u) << "the replaced image was deleted";
  gui::Image shot = ctltest::Capture(m_plain.m_hWnd);
  EXPECT_EQ(FindImage(shot), CPoint(-100, -100));
}

TEST_F(ImageButtons, MagentaIsTransparentAndTheImageSitsLeftOfTheCaption) {
  ASSERT_EQ(m_plain.SetStateBitmaps(MakeImage(), nullptr), 0u);
  gui::Image shot = ctltest::Capture(m_plain.m_hWnd);
  gui::SaveCapture(shot, L"controls_image_button_normal");
  const CPoint at = FindImage(shot);
  // With the sizes above this is (3, 7).
  EXPECT_EQ(at, CPoint(3, (kH - 16) / 2)) << "3 pixels from the left, centred vertically";
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(ColorText(PixelOf(shot, at.x, at.y)), ColorText(face)) << "magenta corner shows the face";
  // Column 1 of row 8 is in the left side of the ring, so transparency is checked there as well as
  // in the corner.
  EXPECT_EQ(ColorText(PixelOf(shot, at.x + 1, at.y + 8)), ColorText(face));
  EXPECT_EQ(ColorText(PixelOf(shot, at.x + 8, at.y + 8)), ColorText(kRed));
  EXPECT_EQ(ColorText(PixelOf(shot, at.x + 3, at.y + 3)), ColorText(kGreen));
  EXPECT_EQ(ColorText(PixelOf(shot, 0, 0)), ColorText(face)) << "no frame while not hovered";
  // The caption is centred in the width right of the image.
  CRect ink(kW, kH, 0, 0);
  // Collects the bounding box of the dark caption pixels. The start value has left > right and so
  // counts as empty; UnionRect ignores it and the first dark pixel becomes the whole box. The scan
  // starts at x = 20, as the image ends at 18 and its green, with a red part of 0, would count as
  // ink.
  for (int y = 0; y < kH; ++y)
    for (int x = at.x + 17; x < kW; ++x)
      if (GetRValue(PixelOf(shot, x, y)) < 100) ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
  const int captionLeft = 16 + 3;  // the caption rectangle loses the image's width and 3 pixels
  // The expected centre is (19 + 100) / 2 = 59. The tolerance is there because the ink of the
  // letters need not fill the measured text width evenly.
  EXPECT_NEAR((ink.left + ink.right) / 2, (captionLeft + kW) / 2, 4);
}

TEST_F(ImageButtons, ImageRightOfTheCaptionWhenAskedFor) {
  ASSERT_EQ(m_plain.SetStateBitmaps(MakeImage(), nullptr), 0u);
  m_plain.m_imageAlign = CButtonST::kImageRight;
  gui::Image shot = ctltest::Capture(m_plain.m_hWnd);
  // 100 - 3 - 16 = 81, so the gap of 3 pixels is now on the right.
  EXPECT_EQ(FindImage(shot), CPoint(kW - 3 - 16, (kH - 16) / 2));
  // The caption is centred in the width left of the image.
  CRect ink(kW, kH, 0, 0);
  // Stops at x = 80, the last column before the image. The caption's centre is expected at 81 / 2
  // = 40.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW - 19; ++x)
      if (GetRValue(PixelOf(shot, x, y)) < 100) ink.UnionRect(ink, CRect(x, y, x + 1, y + 1));
  EXPECT_NEAR((ink.left + ink.right) / 2, (kW - 19) / 2, 4);
}

TEST_F(ImageButtons, WithoutCaptionTheImageIsCentred) {
  ASSERT_EQ(m_icon.SetStateBitmaps(MakeImage(), nullptr), 0u);
  gui::Image shot = ctltest::Capture(m_icon.m_hWnd);
  // This button's caption is empty, so the gap of 3 pixels does not apply and the image goes to
  // (42, 7).
  EXPECT_EQ(FindImage(shot), CPoint((kW - 16) / 2, (kH - 16) / 2));
}

TEST_F(ImageButtons, HotButtonIsRaisedAndLeavingClearsIt) {
  ASSERT_EQ(m_plain.SetStateBitmaps(MakeImage(), nullptr), 0u);
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  EXPECT_EQ(Probe::MouseOver(m_plain), 1);
  gui::Image hot = ctltest::Capture(m_plain.m_hWnd);
  gui::SaveCapture(hot, L"controls_image_button_hot");
  // A raised frame has the highlight colour at the top left and the shadow colour at the bottom
  // right; the pressed state swaps the two.
  EXPECT_EQ(ColorText(PixelOf(hot, 0, 0)), ColorText(::GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(ColorText(PixelOf(hot, kW - 1, kH - 1)), ColorText(::GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(FindImage(hot), CPoint(3, (kH - 16) / 2)) << "no shift while only hovered";
  // Onto another window: the light goes out.
  ctltest::HoverAt(m_icon.m_hWnd, 50, 15);
  ::PostMessageW(m_plain.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 15));
  // Posted messages are handled only while the queue is pumped. The posted move names a point
  // inside the button although the cursor is over another one, and the button must still end up
  // unlit.
  ctltest::Pump(30);
  EXPECT_EQ(Probe::MouseOver(m_plain), 0);
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  EXPECT_EQ(Probe::MouseOver(m_plain), 1);
  // SendMessage runs the handler at once, so no pumping is needed before the check.
  m_plain.SendMessage(WM_MOUSELEAVE);
  EXPECT_EQ(Probe::MouseOver(m_plain), 0);
}

TEST_F(ImageButtons, DragThatEntersDoesNotLightTheButton) {
  // Press on the dialog's background, then move onto the button with the button held.
  ctltest::RealMouse(m_host.m_hWnd, 200, 140, MOUSEEVENTF_LEFTDOWN);
  // Real input instead of posted messages, so that the system's button state is down during the
  // moves. The second move takes place wholly within the button.
  ctltest::RealMouse(m_plain.m_hWnd, 40, 15, 0);
  ctltest::RealMouse(m_plain.m_hWnd, 50, 15, 0);
  EXPECT_EQ(Probe::MouseOver(m_plain), 0);
  ctltest::RealMouse(m_host.m_hWnd, 200, 140, MOUSEEVENTF_LEFTUP);
  // Without the button held the same move lights it.
  ctltest::RealMouse(m_plain.m_hWnd, 40, 15, 0);
  ctltest::RealMouse(m_plain.m_hWnd, 50, 15, 0);
  EXPECT_EQ(Probe::MouseOver(m_plain), 1);
}

TEST_F(ImageButtons, PressedButtonSinksAndShiftsByOnePixel) {
  ASSERT_EQ(m_plain.SetStateBitmaps(MakeImage(), nullptr), 0u);
  gui::Image normal = ctltest::Capture(m_plain.m_hWnd);
  // BM_SETSTATE presses the button without the mouse, so neither hover nor a click takes part in
  // the picture.
  m_plain.SendMessage(BM_SETSTATE, TRUE);
  gui::Image pressed = ctltest::Capture(m_plain.m_hWnd);
  gui::SaveCapture(pressed, L"controls_image_button_pressed");
  m_plain.SendMessage(BM_SETSTATE, FALSE);
  EXPECT_EQ(ColorText(PixelOf(pressed, 0, 0)), ColorText(::GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(ColorText(PixelOf(pressed, kW - 1, kH - 1)), ColorText(::GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(FindImage(pressed), FindImage(normal) + CPoint(1, 1));
  // The caption moves along.
  int same = 0, shifted = 0;
  // Compares the caption area with itself in place and moved by (1, 1). The margins keep the frame
  // and the image out, and x + 1 and y + 1 stay inside the capture.
  for (int y = 2; y < kH - 2; ++y)
    for (int x = 30; x < kW - 2; ++x) {
      same += PixelOf(pressed, x, y) == PixelOf(normal, x, y);
      shifted += PixelOf(pressed, x + 1, y + 1) == PixelOf(normal, x, y);
    }
  // Plain face pixels match either way, so both counts are high. Only the letters make the
  // difference, which is why the counts are compared with each other and not with a fixed number.
  EXPECT_GT(shifted, same);
}

TEST_F(ImageButtons, DisabledButtonGreysTheImageAndEmbossesTheCaption) {
  ASSERT_EQ(m_plain.SetStateBitmaps(MakeImage(), nullptr), 0u);
  m_plain.EnableWindow(FALSE);
  gui::Image shot = ctltest::Capture(m_plain.m_hWnd);
  gui::SaveCapture(shot, L"controls_image_button_disabled");
  // Counts over the whole button: a disabled one must show neither image colour, but enough of
  // both the shadow and the highlight that make up an embossed look.
  int colourful = 0, shadow = 0, highlight = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const COLORREF p = PixelOf(shot, x, y);
      colourful += p == kGreen || p == kRed;
      shadow += p == ::GetSysColor(COLOR_BTNSHADOW);
      highlight += p == ::GetSysColor(COLOR_BTNHIGHLIGHT);
    }
  EXPECT_EQ(colourful, 0) << "the image is drawn greyed";
  EXPECT_GT(shadow, 30);
  EXPECT_GT(highlight, 30);
  // The greyed image still has the image's shape: its ring stays the face colour.
  EXPECT_EQ(ColorText(PixelOf(shot, 3, (kH - 16) / 2)), ColorText(::GetSysColor(COLOR_BTNFACE)));
}

TEST_F(ImageButtons, CheckBoxTogglesOnEveryClickAndStaysDownWithoutShift) {
  ASSERT_EQ(m_check.SetStateBitmaps(MakeImage(), nullptr), 0u);
  gui::Image up = ctltest::Capture(m_check.m_hWnd);
  gui::ClickAt(m_check.m_hWnd, 50, 15);
  // The click's messages are handled here, so the state and the parent's count are read only
  // afterwards.
  ctltest::Pump(30);
  EXPECT_EQ(Probe::Checked(m_check), 1);
  EXPECT_EQ(m_check.SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(m_host.Count(kCheckId, BN_CLICKED), 1) << "the parent hears the click";
  // The cursor still rests on the button after the click. It is moved off and the leave message is
  // sent directly, so that the capture shows the checked state and not the hovered one.
  ctltest::HoverAway();
  m_check.SendMessage(WM_MOUSELEAVE);
  gui::Image down = ctltest::Capture(m_check.m_hWnd);
  gui::SaveCapture(down, L"controls_image_button_checked");
  EXPECT_EQ(ColorText(PixelOf(down, 0, 0)), ColorText(::GetSysColor(COLOR_BTNSHADOW))) << "drawn pressed";
  // A pressed push button would have moved the image by (1, 1).
  EXPECT_EQ(FindImage(down), FindImage(up)) << "a check box does not shift";
  gui::ClickAt(m_check.m_hWnd, 50, 15);
  ctltest::Pump(30);
  EXPECT_EQ(Probe::Checked(m_check), 0);
  // The template's owner-draw type toggles as well.
  gui::ClickAt(m_owner.m_hWnd, 50, 15);
  ctltest::Pump(30);
  EXPECT_EQ(Probe::Checked(m_owner), 1);
  // A push button does not.
  gui::ClickAt(m_plain.m_hWnd, 50, 15);
  ctltest::Pump(30);
  EXPECT_EQ(Probe::Checked(m_plain), 0);
}

TEST_F(ImageButtons, SetCheckOnlyForCheckBoxes) {
  m_check.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(Probe::Checked(m_check), 1);
  // Sent while the box is checked, and the 7 below while it is unchecked: neither value may change
  // the state that was there.
  m_check.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
  EXPECT_EQ(Probe::Checked(m_check), 1);
  m_check.SendMessage(BM_SETCHECK, BST_UNCHECKED);
  EXPECT_EQ(Probe::Checked(m_check), 0);
  m_check.SendMessage(BM_SETCHECK, 7);
  EXPECT_EQ(Probe::Checked(m_check), 0);
  // A push button ignores the message, so it cannot end up drawn as held down.
  m_plain.SendMessage(BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(Probe::Checked(m_plain), 0);
  EXPECT_EQ(m_plain.SendMessage(BM_GETCHECK), 0);
}

// Windows replaces the second press of a double click with WM_LBUTTONDBLCLK, for which an
// owner-drawn button would normally report BN_DOUBLECLICKED. The button must treat it as another
// press, so that quick clicking loses no click.
TEST_F(ImageButtons, DoubleClickIsTwoClicks) {
  const LPARAM at = MAKELPARAM(50, 15);
  ::PostMessageW(m_plain.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(m_plain.m_hWnd, WM_LBUTTONUP, 0, at);
  ::PostMessageW(m_plain.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  ::PostMessageW(m_plain.m_hWnd, WM_LBUTTONUP, 0, at);
  ctltest::Pump(60);
  EXPECT_EQ(m_host.Count(kPlainId, BN_CLICKED), 2);
  EXPECT_EQ(m_host.Count(kPlainId, BN_DOUBLECLICKED), 0);
}

TEST_F(ImageButtons, DisablingTheFocusedButtonMovesTheFocusOn) {
  m_plain.SetFocus();
  ASSERT_EQ(::GetFocus(), m_plain.m_hWnd);
  m_plain.EnableWindow(FALSE);
  // A disabled window that kept the focus would leave the dialog without keyboard input. The icon
  // button follows in the template's order.
  EXPECT_EQ(::GetFocus(), m_icon.m_hWnd) << "the next tab stop";
  // Disabling a button that has no focus leaves the user's focus where it is.
  CWnd* edit = m_host.GetDlgItem(kEditId);
  edit->SetFocus();
  m_check.EnableWindow(FALSE);
  EXPECT_EQ(::GetFocus(), edit->m_hWnd);
}

TEST_F(ImageButtons, FocusLossAndCancelModeClearTheHover) {
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  ASSERT_EQ(Probe::MouseOver(m_plain), 1);
  m_plain.SendMessage(WM_CANCELMODE);
  EXPECT_EQ(Probe::MouseOver(m_plain), 0);
  // Hovering over another button in between makes the return to the first one a fresh entry.
  ctltest::HoverAt(m_icon.m_hWnd, 50, 15);
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  ASSERT_EQ(Probe::MouseOver(m_plain), 1);
  m_plain.SetFocus();
  // The cursor does not move here, so it is the loss of focus alone that must clear the flag.
  m_icon.SetFocus();
  EXPECT_EQ(Probe::MouseOver(m_plain), 0);
}

TEST_F(ImageButtons, SystemColourChangeResetsTheColours) {
  // Fills the colours with a value the system colours are unlikely to have, so that a colour left
  // out of the reset shows up.
  for (COLORREF& c : Probe::Colors(m_plain)) c = RGB(1, 2, 3);
  m_plain.SendMessage(WM_SYSCOLORCHANGE);
  // The colours are stored in pairs, background at even and text at odd indices.
  for (int i = 0; i < CButtonST::kColorCount; ++i)
    EXPECT_EQ(Probe::Colors(m_plain)[i], ::GetSysColor(i % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE)) << i;
}

TEST_F(ImageButtons, ColoursOfTheStates) {
  Probe::Colors(m_plain)[CButtonST::kNormalBack] = RGB(250, 240, 200);
  Probe::Colors(m_plain)[CButtonST::kHotBack] = RGB(200, 230, 250);
  Probe::Colors(m_plain)[CButtonST::kFocusBack] = RGB(220, 250, 220);
  // Takes the focus away from the button first; as the first tab stop it may have it from the
  // start, and would then show the focus colour.
  m_host.GetDlgItem(kEditId)->SetFocus();
  EXPECT_EQ(ColorText(PixelOf(ctltest::Capture(m_plain.m_hWnd), 5, 5)), ColorText(RGB(250, 240, 200)));
  m_plain.SetFocus();
  EXPECT_EQ(ColorText(PixelOf(ctltest::Capture(m_plain.m_hWnd), 5, 5)), ColorText(RGB(220, 250, 220)));
  // The button still has the focus, so this also checks that the hover colour wins over the focus
  // colour. No image is set, and (5, 5) lies inside the frame and away from the caption.
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  EXPECT_EQ(ColorText(PixelOf(ctltest::Capture(m_plain.m_hWnd), 5, 5)), ColorText(RGB(200, 230, 250)));
}

TEST_F(ImageButtons, TooltipHasOneToolWithTheLatestText) {
  m_plain.SetTooltip(nullptr);
  CToolTipCtrl& tooltip = Probe::Tooltip(m_plain);
  // The tool count may be asked only of a tooltip that has a window, hence the test of the handle.
  EXPECT_EQ(tooltip.GetSafeHwnd() ? tooltip.GetToolCount() : 0, 0) << "nothing for no text";
  m_plain.SetTooltip(L"Evaluate the equities");
  ASSERT_NE(tooltip.GetSafeHwnd(), nullptr);
  EXPECT_EQ(tooltip.GetToolCount(), 1);
  m_plain.SetTooltip(L"Another text");
  EXPECT_EQ(tooltip.GetToolCount(), 1);
  // A tool is identified by its window and id together; the button registers its tool with its own
  // handle and id 1. The text comes back in the buffer, whose 80 characters match the size passed
  // with the message.
  TOOLINFOW info = {};
  info.cbSize = sizeof info;
  info.hwnd = m_plain.m_hWnd;
  info.uId = 1;
  wchar_t text[80] = L"";
  info.lpszText = text;
  tooltip.SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(text, L"Another text");
  // Setting a maximum width also lets a tooltip break long texts into several lines.
  EXPECT_EQ(tooltip.SendMessage(TTM_GETMAXTIPWIDTH), 400);
}

// A button not yet bound to its window takes images and tooltip texts without touching any
// other window: no repaint of the screen's windows, no tooltip without an owner.
TEST_F(ImageButtons, ButtonWithoutWindowTouchesNoOtherWindow) {
  // Counts the top-level windows of this thread. A tooltip is such a window, so an unwanted one
  // raises the count. The callback returns TRUE to keep the enumeration going.
  auto threadWindows = [] {
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(), [](HWND, LPARAM n) { return ++*reinterpret_cast<int*>(n), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
  };
  ::RedrawWindow(m_host.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The windows are painted first and must have nothing left to repaint, or the checks after the
  // call could not tell an old invalid area from a new one.
  ASSERT_FALSE(::GetUpdateRect(m_host.m_hWnd, nullptr, FALSE));
  ASSERT_FALSE(::GetUpdateRect(m_plain.m_hWnd, nullptr, FALSE));
  const int windows = threadWindows();

  // Its window handle is null. Passed on to InvalidateRect, a null handle would make Windows
  // repaint all windows, which is what the update rectangles below would reveal.
  CButtonST unbound;
  EXPECT_EQ(unbound.SetStateBitmaps(MakeImage(), nullptr), 0u);
  EXPECT_EQ(Probe::Bitmaps(unbound)[0].width, 16u);
  EXPECT_FALSE(::GetUpdateRect(m_host.m_hWnd, nullptr, FALSE)) << "the dialog was invalidated";
  EXPECT_FALSE(::GetUpdateRect(m_plain.m_hWnd, nullptr, FALSE)) << "a button of the dialog was invalidated";

  unbound.SetTooltip(L"No window yet");
  EXPECT_EQ(Probe::Tooltip(unbound).GetSafeHwnd(), nullptr);
  EXPECT_EQ(threadWindows(), windows) << "a tooltip without an owner was made";
}

TEST_F(ImageButtons, SecondImageShowsWhenReleasedAndNotHovered) {
  HBITMAP second = MakeImage();
  {
    // The second image has black as its transparent colour: paint its ring black.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, second);
    // Only the top two rows turn black, which is enough for the corner pixel checked below. The
    // blue square covers green and red, so FindImage finds nothing when this image is drawn.
    dc.FillSolidRect(0, 0, 16, 2, RGB(0, 0, 0));
    dc.FillSolidRect(2, 2, 12, 12, RGB(0, 0, 200));
    ::SelectObject(dc.m_hDC, old);
  }
  // Both handles pass to the button here; the second is no longer selected into a DC at this
  // point.
  ASSERT_EQ(m_icon.SetStateBitmaps(MakeImage(), second), 0u);
  EXPECT_EQ(Probe::Bitmaps(m_icon)[1].transparent, RGB(0, 0, 0));
  gui::Image released = ctltest::Capture(m_icon.m_hWnd);
  EXPECT_EQ(FindImage(released), CPoint(-100, -100)) << "the second (blue) image, not the first";
  EXPECT_EQ(ColorText(PixelOf(released, (kW - 16) / 2, (kH - 16) / 2)), ColorText(::GetSysColor(COLOR_BTNFACE)))
      << "black is transparent in the second image";
  ctltest::HoverAt(m_icon.m_hWnd, 50, 15);
  gui::Image hot = ctltest::Capture(m_icon.m_hWnd);
  EXPECT_EQ(FindImage(hot), CPoint((kW - 16) / 2, (kH - 16) / 2)) << "the first image while hovered";
}

TEST_F(ImageButtons, ThemedButtonDrawsThroughTheVisualStyle) {
  CThemeHelperST helper;
  EXPECT_NE(CThemeHelperSTProbe::Library(helper), nullptr);
  // Loading a library that is already in the process gives the same module handle, so the two must
  // be equal.
  EXPECT_EQ(CThemeHelperSTProbe::Library(helper), ::GetModuleHandleW(L"uxtheme.dll"));
  // A helper whose library is gone gives the neutral answers.
  CThemeHelperST missing;
  // Gives back this helper's own reference before the handle is cleared. The other helper holds
  // its own, so the library stays usable for the themed part below.
  if (CThemeHelperSTProbe::Library(missing)) ::FreeLibrary(CThemeHelperSTProbe::Library(missing));
  CThemeHelperSTProbe::Library(missing) = nullptr;
  EXPECT_FALSE(missing.IsAppThemed());
  EXPECT_EQ(missing.OpenThemeData(m_themed.m_hWnd, L"BUTTON"), nullptr);
  EXPECT_EQ(missing.CloseThemeData(nullptr), E_FAIL);
  EXPECT_EQ(missing.DrawThemeBackground(nullptr, nullptr, 1, 1, nullptr, nullptr), E_FAIL);

  // Classic when there is no theme helper or no library: exactly the plain button's drawing.
  m_themed.m_drawBorder = 1;
  // The frame is switched on and the button hovered, so that the classic drawing leaves a raised
  // edge to recognise it by.
  m_themed.m_themeHelper = &missing;
  ctltest::HoverAt(m_themed.m_hWnd, 50, 15);
  gui::Image classic = ctltest::Capture(m_themed.m_hWnd);
  EXPECT_EQ(ColorText(PixelOf(classic, 0, 0)), ColorText(::GetSysColor(COLOR_BTNHIGHLIGHT))) << "raised frame";
  m_themed.m_themeHelper = nullptr;
  gui::Image none = ctltest::Capture(m_themed.m_hWnd);
  // A helper without a library and no helper at all must take the same drawing path, down to the
  // pixel.
  EXPECT_EQ(gui::CountDifferentPixels(classic, none, CRect(0, 0, kW, kH)), 0);

  // Skipping ends the test here; the classic checks above have already run and still count.
  if (!helper.IsAppThemed()) GTEST_SKIP() << "no visual style active";
  m_themed.m_themeHelper = &helper;
  gui::Image themedHot = ctltest::Capture(m_themed.m_hWnd);
  gui::SaveCapture(themedHot, L"controls_xp_button_hot");
  // The hover state and the border flag are the same in both captures, so only the helper can make
  // the difference. The limits here and below ask for a visible change without relying on the look
  // of a certain style.
  EXPECT_GT(gui::CountDifferentPixels(themedHot, classic, CRect(0, 0, kW, kH)), 50) << "the style's face";
  ctltest::HoverAway();
  m_themed.SendMessage(WM_MOUSELEAVE);
  gui::Image themedNormal = ctltest::Capture(m_themed.m_hWnd);
  gui::SaveCapture(themedNormal, L"controls_xp_button_normal");
  EXPECT_GT(gui::CountDifferentPixels(themedHot, themedNormal, CRect(0, 0, kW, kH)), 20) << "hot differs from normal";
  m_themed.EnableWindow(FALSE);
  gui::Image themedDisabled = ctltest::Capture(m_themed.m_hWnd);
  gui::SaveCapture(themedDisabled, L"controls_xp_button_disabled");
  EXPECT_GT(gui::CountDifferentPixels(themedDisabled, themedNormal, CRect(0, 0, kW, kH)), 20);
}

TEST_F(ImageButtons, ReviewCaptureOfEveryState) {
  // The program's own button pictures, as the dialogs load them.
  auto load = [](UINT id) {
    // Width and height 0 without LR_DEFAULTSIZE load the picture in its own size. Each call gives
    // a new handle, which then passes to a button.
    return static_cast<HBITMAP>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                             LR_DEFAULTCOLOR));
  };
  ASSERT_EQ(m_plain.SetStateBitmaps(load(2004), nullptr), 0u);
  ASSERT_EQ(m_icon.SetStateBitmaps(load(2007), nullptr), 0u);
  ASSERT_EQ(m_check.SetStateBitmaps(load(2019), nullptr), 0u);
  ASSERT_EQ(m_default.SetStateBitmaps(load(2008), nullptr), 0u);
  ASSERT_EQ(m_owner.SetStateBitmaps(load(2015), nullptr), 0u);
  CThemeHelperST helper;
  m_themed.m_themeHelper = &helper;
  // The classic frame is drawn only if no visual style supplies one.
  m_themed.m_drawBorder = helper.IsAppThemed() ? 0 : 1;
  ASSERT_EQ(m_themed.SetStateBitmaps(load(2477), nullptr), 0u);
  m_check.SendMessage(BM_SETCHECK, BST_CHECKED);
  m_owner.EnableWindow(FALSE);
  m_default.SendMessage(BM_SETSTATE, TRUE);
  // The cursor can light only one button, so the hover comes last, after the checked, disabled and
  // pressed states, which are set by messages or calls and need no mouse.
  ctltest::HoverAt(m_plain.m_hWnd, 50, 15);
  gui::Image all = ctltest::Capture(m_host.m_hWnd);
  // Checks only that the picture was saved; how the buttons look is left to the eye.
  EXPECT_FALSE(gui::SaveCapture(all, L"controls_image_buttons").empty());
  m_default.SendMessage(BM_SETSTATE, FALSE);
}

}  // namespace
