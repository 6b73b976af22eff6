// The owner-drawn labels in a dialog: backgrounds, boxes, styled text in the parent's font,
// disabled grey, swallowed clicks; the bold caption's alignments.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "canvas.h"
#include "controls/app_services.h"
#include "controls/ownerdrawn_labels.h"
#include "controls/ownerdrawn_labels_probe.h"
#include "test_dialog.h"

namespace {

using ctltest::ColorText;
using ctltest::PixelOf;

constexpr UINT kStaticId = 1300;
constexpr UINT kBoxedId = 1301;
constexpr UINT kBoldId = 1302;
constexpr UINT kEditId = 1303;
// Label size in pixels. Open applies it with MoveWindow, because the template's own sizes are in
// dialog units that scale with the font.
constexpr int kLabelWidth = 180;
constexpr int kLabelHeight = 24;

// Hosts three owner-drawn labels and an edit in a real dialog. Tests call Open, change a label's
// state, capture its pixels and compare them with a drawing made by Expected or with single
// colours.
class LabelDialog : public ::testing::Test {
 protected:
  void Open() {
    ctltest::DialogTemplate t(L"Labels", 260, 120);
    t.Add(L"BUTTON", L"", BS_OWNERDRAW, 4, 4, 100, 12, kStaticId);
    t.Add(L"BUTTON", L"", BS_OWNERDRAW, 4, 20, 100, 12, kBoxedId);
    t.Add(L"BUTTON", L"Bold caption", BS_OWNERDRAW, 4, 36, 100, 12, kBoldId);
    t.Add(L"EDIT", L"", WS_TABSTOP | WS_BORDER, 4, 60, 100, 12, kEditId);
    // The labels are attached while the dialog initialises, so they are subclassed before a test
    // captures anything. The lambda uses this fixture's members, which therefore have to outlive
    // the dialog.
    m_host.m_onInit = [this](ctltest::HostDialog& dlg) {
      m_static.SubclassDlgItem(kStaticId, &dlg);
      m_boxed.SubclassDlgItem(kBoxedId, &dlg);
      m_bold.SubclassDlgItem(kBoldId, &dlg);
      m_static.MoveWindow(10, 10, kLabelWidth, kLabelHeight);
      m_boxed.MoveWindow(10, 40, kLabelWidth, kLabelHeight);
      m_bold.MoveWindow(10, 70, kLabelWidth, kLabelHeight);
      m_boxed.m_boxed = 1;
    };
    // A failed ASSERT here returns from Open only; the calling test goes on.
    ASSERT_TRUE(m_host.Open(t));
  }
  void TearDown() override {
    // A test may already have destroyed the dialog, so the handle is checked first.
    if (m_host.GetSafeHwnd()) m_host.DestroyWindow();
  }

  // The label as it should look: its background, then its text drawn as styled text in the font.
  static void Expected(ctltest::Canvas& c, COwnerdrawedStatic& label, CFont* font) {
    CString text;
    label.GetWindowText(text);
    CRect client(0, 0, kLabelWidth, kLabelHeight);
    if (label.m_boxed) {
      CRect box = client;
      // Leaves a one-pixel ring unpainted, which keeps the canvas's own colour. Comparisons of a
      // boxed label must skip that ring.
      box.DeflateRect(1, 1);
      c.dc()->FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
      c.dc()->Draw3dRect(&box, kLabelFrameColor, kLabelFrameColor);
    } else {
      c.dc()->FillSolidRect(&client, AppDialogBackground());
    }
    StyledTextOptions options;
    options.rightAligned = label.m_rightAligned != 0;
    options.centerVertically = label.m_centerVertically != 0;
    // The text is laid out in the full client rectangle, even for a boxed label whose fill is one
    // pixel smaller on each side.
    DrawStyledText(c.dc(), client, text, font, options, AppFonts());
  }
  static int Differences(const gui::Image& shot, ctltest::Canvas& c) {
    int n = 0;
    // The canvas size sets the area compared, so the capture must be at least as large. Each
    // differing pixel adds 1.
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) n += PixelOf(shot, x, y) != c.At(x, y);
    return n;
  }

  ctltest::HostDialog m_host;
  COwnerdrawedStatic m_static;
  COwnerdrawedStatic m_boxed;
  COwnerdrawedBoldText m_bold;
};

TEST_F(LabelDialog, ConstructionState) {
  COwnerdrawedStatic label;
  EXPECT_EQ(label.m_boxed, 0);
  EXPECT_EQ(label.m_rightAligned, 0);
  EXPECT_EQ(label.m_centerVertically, 1);
  ASSERT_NE(COwnerdrawedStaticProbe::Font(label), nullptr);
  LOGFONTW lf;
  COwnerdrawedStaticProbe::Font(label)->GetLogFont(&lf);
  EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
  EXPECT_EQ(lf.lfHeight, 14);
  // Compares pointers, not font attributes: the label must use the shared cached font, not a copy
  // that merely looks alike.
  EXPECT_EQ(AppFonts()->GetFont(L"Tahoma", 14, 0, 0, 0), COwnerdrawedStaticProbe::Font(label)) << "the cache's entry";
}

TEST_F(LabelDialog, StyledTextInTheParentsFont) {
  Open();
  CString text;
  // The literals are split after \x1b because E, F and C are hex digits and would be read as part
  // of the escape. The format yields E12.
  text.Format(L"Class \x1b" L"E%0d\x1b" L"F / 16432 \x1b" L"C2red", 12);
  m_static.SetWindowText(text);
  m_boxed.SetWindowText(L"\x1b" L"E55.20%\x1b" L"F");
  m_boxed.m_rightAligned = 1;
  gui::Image shot = ctltest::Capture(m_static.m_hWnd);
  gui::SaveCapture(ctltest::Capture(m_host.m_hWnd), L"controls_labels");
  // The odd fill colour makes an area that Expected failed to paint show up as differences.
  ctltest::Canvas expected(kLabelWidth, kLabelHeight, RGB(9, 9, 9));
  Expected(expected, m_static, m_host.GetFont());
  EXPECT_EQ(Differences(shot, expected), 0);
  // A new label starts with Tahoma 14, as ConstructionState checks, so equal handles show that the
  // dialog's font has replaced it. Handles are compared because two CFont objects can wrap the
  // same font.
  EXPECT_EQ(COwnerdrawedStaticProbe::Font(m_static)->GetSafeHandle(), m_host.GetFont()->GetSafeHandle())
      << "the parent's font";

  gui::Image boxed = ctltest::Capture(m_boxed.m_hWnd);
  ctltest::Canvas boxedExpected(kLabelWidth, kLabelHeight, RGB(9, 9, 9));
  Expected(boxedExpected, m_boxed, m_host.GetFont());
  // The outer ring is the dialog's, not the label's: compare inside it.
  int n = 0;
  // Starts at 1 and stops one short, which leaves out the ring that Expected does not paint.
  for (int y = 1; y < kLabelHeight - 1; ++y)
    for (int x = 1; x < kLabelWidth - 1; ++x) n += PixelOf(boxed, x, y) != boxedExpected.At(x, y);
  EXPECT_EQ(n, 0);
}

TEST_F(LabelDialog, BoxedLabelIsAWhiteBoxInAFrame) {
  Open();
  m_boxed.SetWindowText(L"");
  gui::Image before = ctltest::Capture(m_host.m_hWnd);
  gui::Image shot = ctltest::Capture(m_boxed.m_hWnd);
  // Shrunk by 1, the 180 by 24 label has its frame on columns 1 and 178 and rows 1 and 22. So (1,
  // 1) and (178, 22) are frame corners, and (2, 2) is the first pixel inside.
  EXPECT_EQ(ColorText(PixelOf(shot, 1, 1)), ColorText(kLabelFrameColor));
  EXPECT_EQ(ColorText(PixelOf(shot, kLabelWidth - 2, kLabelHeight - 2)), ColorText(kLabelFrameColor));
  EXPECT_EQ(ColorText(PixelOf(shot, 2, 2)), ColorText(::GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(ColorText(PixelOf(shot, kLabelWidth / 2, kLabelHeight / 2)), ColorText(::GetSysColor(COLOR_WINDOW)));
  // The outermost ring is left as it was (the button's own face under the label).
  (void)before;
  const COLORREF ring = PixelOf(shot, 0, 0);
  EXPECT_NE(ring, kLabelFrameColor);
  // A second ring pixel, halfway down the right edge, must match the corner, so the ring has one
  // colour at both places.
  EXPECT_EQ(PixelOf(shot, kLabelWidth - 1, kLabelHeight / 2), ring);
}

TEST_F(LabelDialog, BackgroundFollowsTheThemeSetting) {
  // The test prefix's face colour differs from the themed colour (scripts/wine-prefix.reg).
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // If both colours were equal, the checks below could not tell the two settings apart.
  ASSERT_NE(face, kThemedDialogColor);
  Open();
  m_static.SetWindowText(L"x");
  gui::Image plain = ctltest::Capture(m_static.m_hWnd);
  // Column 150 lies far to the right of the single letter, so this pixel shows plain background.
  EXPECT_EQ(ColorText(PixelOf(plain, 150, 3)), ColorText(face));

  AppServices services;
  services.m_useBVTheme = 1;
  // The registered object is a local, so it has to be unregistered before the test returns. Both
  // captures are taken in between, while the theme is on.
  RegisterAppServices(&services);
  gui::Image themed = ctltest::Capture(m_static.m_hWnd);
  gui::Image themedBold = ctltest::Capture(m_bold.m_hWnd);
  RegisterAppServices(nullptr);
  EXPECT_EQ(ColorText(PixelOf(themed, 150, 3)), ColorText(kThemedDialogColor));
  EXPECT_EQ(ColorText(PixelOf(themedBold, 1, 1)), ColorText(kThemedDialogColor));
}

TEST_F(LabelDialog, DisabledLabelIsGrey) {
  // On the themed grey background, so that the text's smoothed edges stay grey too.
  AppServices services;
  services.m_useBVTheme = 1;
  RegisterAppServices(&services);
  Open();
  // Coloured and bold runs are used on purpose: the disabled state has to override the styles
  // inside the text too.
  m_static.SetWindowText(L"\x1b" L"C2red \x1b" L"C4blue \x1b" L"Ebold");
  m_static.EnableWindow(FALSE);
  gui::Image shot = ctltest::Capture(m_static.m_hWnd);
  // The dialog goes first so that it cannot paint after the services are withdrawn. TearDown then
  // finds no window.
  m_host.DestroyWindow();
  RegisterAppServices(nullptr);
  int grey = 0, coloured = 0;
  for (int y = 0; y < kLabelHeight; ++y)
    for (int x = 0; x < kLabelWidth; ++x) {
      const COLORREF p = PixelOf(shot, x, y);
      grey += p == kStyledTextDisabledColor;
      // A pixel is grey when its three channels are equal; anything else counts as coloured.
      coloured += !(GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p));
    }
  // Without this minimum, a label that drew no text at all would also pass the check for no
  // colour.
  EXPECT_GT(grey, 20);
  EXPECT_EQ(coloured, 0);
}

TEST_F(LabelDialog, ClicksAreSwallowed) {
  Open();
  CWnd* edit = m_host.GetDlgItem(kEditId);
  edit->SetFocus();
  // Clears what opening the dialog and focusing the edit may have reported, so the counts below
  // cover only the clicks.
  m_host.m_notifications.clear();
  for (CWnd* label : {static_cast<CWnd*>(&m_static), static_cast<CWnd*>(&m_bold)}) {
    gui::ClickAt(label->m_hWnd, 20, 10);
    ::PostMessageW(label->m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, 10));
    // The double click is only posted, so it must be pumped before the focus is checked.
    ctltest::Pump(30);
    EXPECT_EQ(::GetFocus(), edit->m_hWnd) << "the label never takes the focus";
  }
  EXPECT_EQ(m_host.Count(kStaticId, BN_CLICKED), 0);
  EXPECT_EQ(m_host.Count(kBoldId, BN_CLICKED), 0);
}

// Extent of the dark pixels of a capture.
CRect Ink(const gui::Image& shot, bool (*isInk)(COLORREF)) {
  // Starts inside out so that the first ink pixel sets all four sides. Right and bottom are
  // exclusive: one pixel at (5, 3) gives (5, 3, 6, 4), width 1. Without ink the width is negative,
  // which fails the minimum-width checks.
  CRect r(shot.width, shot.height, -1, -1);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (isInk(PixelOf(shot, x, y))) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

// Dark enough means a channel sum below 200: RGB(60, 60, 60) gives 180 and counts, RGB(70, 70, 70)
// gives 210 and does not. This takes in the darker smoothed edges of black text.
bool IsBlack(COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p) < 200; }

TEST_F(LabelDialog, BoldCaptionAlignments) {
  Open();
  gui::Image left = ctltest::Capture(m_bold.m_hWnd);
  m_bold.m_centered = 1;
  gui::Image centred = ctltest::Capture(m_bold.m_hWnd);
  // Centring is switched off first, so the result does not depend on which flag wins when both are
  // set.
  m_bold.m_centered = 0;
  m_bold.m_rightAlign = 1;
  gui::Image right = ctltest::Capture(m_bold.m_hWnd);
  gui::SaveCapture(right, L"controls_bold_text_right");
  const CRect l = Ink(left, IsBlack), c = Ink(centred, IsBlack), r = Ink(right, IsBlack);
  ASSERT_GT(l.Width(), 20);
  EXPECT_LE(l.left, 2);
  // Ink stops a few pixels short of the text box (side bearings and the last advance).
  EXPECT_NEAR((c.left + c.right) / 2, kLabelWidth / 2, 4);
  // For a width of 180 the ink has to end between 173 and 178.
  EXPECT_GE(r.right, kLabelWidth - 7);
  EXPECT_LE(r.right, kLabelWidth - 2) << "2 pixels from the right edge";
  // Alignment may only move the caption; a different width would mean clipping or another font.
  EXPECT_EQ(l.Width(), r.Width());
  EXPECT_NEAR((l.top + l.bottom) / 2, kLabelHeight / 2, 2) << "vertically centred";

  // In bold: wider than the caption in the plain dialog font.
  ctltest::Canvas plain(kLabelWidth, kLabelHeight, RGB(255, 255, 255));
  // GetTextExtent measures in the selected font. The old font goes back afterwards so that the
  // canvas does not keep the dialog's font selected.
  CFont* oldFont = plain.dc()->SelectObject(m_host.GetFont());
  const int plainWidth = plain.dc()->GetTextExtent(CString(L"Bold caption")).cx;
  plain.dc()->SelectObject(oldFont);
  EXPECT_GT(l.Width(), plainWidth - 1);
}

TEST_F(LabelDialog, DisabledBoldCaptionColour) {
  Open();
  m_bold.EnableWindow(FALSE);
  gui::Image shot = ctltest::Capture(m_bold.m_hWnd);
  int n = 0;
  for (int y = 0; y < kLabelHeight; ++y)
    for (int x = 0; x < kLabelWidth; ++x) {
      n += PixelOf(shot, x, y) == kBoldTextDisabledColor;
      // Checked at each pixel, so the test stops at the first dark one; the count below then
      // proves that text was drawn in the disabled colour.
      ASSERT_FALSE(IsBlack(PixelOf(shot, x, y)));
    }
  EXPECT_GT(n, 20);
}

TEST_F(LabelDialog, AParentWithoutAFontLeavesTheTextInTahoma14) {
  Open();
  m_static.SetWindowText(L"Class \x1b" L"E12\x1b" L"F / 16432");
  // The dialog is made to answer that it has no font.
  const SUBCLASSPROC noFont = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR) -> LRESULT {
    // Only the font query is answered here, and everything else goes on to the dialog. The lambda
    // captures nothing, which lets it convert to a plain callback pointer.
    return message == WM_GETFONT ? 0 : ::DefSubclassProc(hwnd, message, wParam, lParam);
  };
  ASSERT_TRUE(::SetWindowSubclass(m_host.m_hWnd, noFont, 1, 0));
  // Confirms that the override is in effect before relying on it.
  ASSERT_EQ(m_host.SendMessage(WM_GETFONT), 0);
  gui::Image shot = ctltest::Capture(m_static.m_hWnd);
  CFont* tahoma = AppFonts()->GetFont(L"Tahoma", 14, 0, 0, 0);
  EXPECT_EQ(COwnerdrawedStaticProbe::Font(m_static), tahoma);
  ctltest::Canvas expected(kLabelWidth, kLabelHeight, RGB(9, 9, 9));
  Expected(expected, m_static, tahoma);
  EXPECT_EQ(Differences(shot, expected), 0);
  // Two blank images would also show no differences, so this makes sure that there is real ink.
  EXPECT_GT(Ink(shot, IsBlack).Width(), 40) << "the text is drawn";
}

}  // namespace
