// The resizable dialog's pixels: its background and the size grip printed into 32-bit surfaces,
// and a test dialog of every standard control, skinned and anchored, drawn by each theme at two
// sizes and saved as PNG for review.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "resizable_support.h"
#include "skinned_colours.h"
#include "toolkit/controls/ext_ws_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using restest::TestDialog;

// Differs from the magenta that the canvases start with, so face colour, drawn lines and untouched
// pixels can be told apart.
constexpr COLORREF kFace = RGB(90, 140, 200);

// Holds a hidden dialog under the classic theme with a known face colour. The tests print it into
// a canvas by message, so it need not be on screen.
class ResizablePixels : public testing::Test {
 protected:
  void SetUp() override {
    // Set before the manager is made. TearDown keeps the same order, clearing the colour and then
    // replacing the manager, so that later tests start with neither.
    g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = kFace;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ctltest::DialogTemplate t(L"Pixels", 100, 60);
    restest::SetTemplateStyle(t, restest::kResizableStyle);
    ASSERT_TRUE(restest::Open(m_dialog, t));
    // The sample points below, such as (40, 110), count on this exact client size.
    restest::SetClientSize(m_dialog, 200, 120);
  }
  void TearDown() override {
    m_dialog.DestroyWindow();
    g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE].reset();
    g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
  }
  TestDialog m_dialog;
};

TEST_F(ResizablePixels, TheBackgroundIsTheDialogFaceOrTheOwnColour) {
  // The table's expected colours rest on this lookup, so the test stops here if the manager does
  // not answer with the face colour.
  ASSERT_EQ(g_PaintManagerHolder->LookupColor(1000, &m_dialog, 0), kFace);
  const struct {
    const char* name;
    // COLORREF(-1) stands for no colour of its own; the dialog then falls back to the theme's face
    // colour.
    COLORREF own;
    LPARAM flags;
    COLORREF expected;
  } cases[] = {
      {"face colour, client", COLORREF(-1), PRF_CLIENT | PRF_ERASEBKGND, kFace},
      {"own colour, client", RGB(200, 30, 30), PRF_CLIENT | PRF_ERASEBKGND, RGB(200, 30, 30)},
      {"own colour, frame included", RGB(30, 160, 60), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND, RGB(30, 160, 60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_dialog.m_clrBackground = c.own;
    CRect window, client;
    m_dialog.GetWindowRect(&window);
    m_dialog.GetClientRect(&client);
    m_dialog.ClientToScreen(&client);
    // Any sample point that the dialog leaves unpainted stays magenta and fails the comparison.
    Canvas canvas(window.Width(), window.Height(), RGB(255, 0, 255));
    m_dialog.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), c.flags);
    // With the frame printed, the client area starts inside the canvas: for a frame 4 wide and a
    // client top 26 down, client point (2, 2) is read at (6, 28). Without the frame it starts at
    // (0, 0).
    const CPoint origin = (c.flags & PRF_NONCLIENT) ? CPoint(client.left - window.left, client.top - window.top)
                                                    : CPoint(0, 0);
    // Near the top-left corner, the centre, and low down on the left, clear of the gripper in the
    // bottom-right corner.
    for (CPoint p : {CPoint(2, 2), CPoint(100, 60), CPoint(40, 110)})
      EXPECT_EQ(ColorText(canvas.At(origin.x + p.x, origin.y + p.y)), ColorText(c.expected)) << p.x << "," << p.y;
  }
}

TEST_F(ResizablePixels, TheGripDrawsItsLinesExceptWhenMaximised) {
  CExtWSGripper& gripper = CExtWSProbe::Gripper(m_dialog);
  auto print = [&](Canvas& canvas) {
    gripper.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  };
  Canvas normal(16, 16, RGB(255, 0, 255));
  print(normal);
  normal.Save(L"controls/resizable_grip");
  EXPECT_EQ(ColorText(normal.At(0, 0)), ColorText(kFace));  // the background fills it
  // Counts pixels that are neither background nor untouched magenta, so an area nobody painted
  // cannot pass for lines. Only the lower right quarter is searched, and at least 7 of its 64
  // pixels must qualify.
  int lines = 0;
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 16; ++x) lines += normal.At(x, y) != kFace && normal.At(x, y) != RGB(255, 0, 255);
  EXPECT_GT(lines, 6);

  m_dialog.ShowWindow(SW_MAXIMIZE);
  Canvas maximised(16, 16, RGB(255, 0, 255));
  print(maximised);
  // All 256 pixels must be plain face colour, which shows both that the background was painted and
  // that no line was drawn over it.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(ColorText(maximised.At(x, y)), ColorText(kFace)) << x << "," << y;
  m_dialog.ShowWindow(SW_HIDE);
}

// ---- The test dialog: every standard control, skinned and anchored ----

enum : WORD {
  // The ids run without a gap from 100 to 115, because the test walks from IdBoxInput to IdCancel.
  // An id added between them needs a control in FillTemplate, or the walk stops on a null window.
  IdBoxInput = 100, IdLabel, IdEdit, IdCombo, IdSpinEdit, IdSpin, IdBoxChoice, IdCheck, IdThree, IdRadioA, IdRadioB,
  IdProgress, IdScroll, IdMulti, IdOk, IdCancel,
};

void FillTemplate(ctltest::DialogTemplate& t) {
  t.Add(L"Static", L"&Name:", SS_LEFT, 12, 18, 30, 8, IdLabel);
  t.Add(L"Edit", L"Omaha", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 44, 16, 90, 12, IdEdit);
  t.Add(L"ComboBox", L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 44, 32, 90, 60, IdCombo);
  t.Add(L"Edit", L"4", WS_BORDER | WS_TABSTOP | ES_NUMBER, 44, 48, 40, 12, IdSpinEdit);
  // Must directly follow the number edit: UDS_AUTOBUDDY takes the previous window as its buddy,
  // and UDS_ALIGNRIGHT then places the arrows at that edit's right edge, which is why the position
  // here is 0, 0.
  t.Add(L"msctls_updown32", L"", UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS, 0, 0, 10, 12,
        IdSpin);
  t.Add(L"Button", L"&Check box", BS_AUTOCHECKBOX | WS_TABSTOP, 152, 18, 70, 10, IdCheck);
  t.Add(L"Button", L"&Three states", BS_AUTO3STATE | WS_TABSTOP, 152, 32, 70, 10, IdThree);
  // WS_GROUP starts the radio group. Radio B has no such style and so joins it, and checking one
  // clears the other.
  t.Add(L"Button", L"Radio &A", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 152, 46, 70, 10, IdRadioA);
  t.Add(L"Button", L"Radio &B", BS_AUTORADIOBUTTON, 152, 58, 70, 10, IdRadioB);
  t.Add(L"msctls_progress32", L"", WS_BORDER, 8, 82, 220, 10, IdProgress);
  t.Add(L"ScrollBar", L"", SBS_HORZ, 8, 98, 220, 10, IdScroll);
  t.Add(L"Edit", L"A multi-line edit\r\nthat grows with the dialog.", WS_BORDER | WS_TABSTOP | ES_MULTILINE | WS_VSCROLL,
        8, 114, 220, 30, IdMulti);
  t.Add(L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 124, 150, 50, 14, IdOk);
  t.Add(L"Button", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, 178, 150, 50, 14, IdCancel);
  t.Add(L"Button", L"Input", BS_GROUPBOX, 4, 4, 140, 72, IdBoxInput);
  t.Add(L"Button", L"Choice", BS_GROUPBOX, 148, 4, 84, 72, IdBoxChoice);
}

// How much of the client's growth, in percent, each edge takes on. With -1, -1 for r and b the
// control keeps its size and only moves.
struct AnchorOf {
  WORD id;
  int l, t, r, b;
};
// The two boxes share the width: when the client grows by 160, the Input box widens by 80, while
// the Choice box moves its left edge by 80 and its right edge by 160. The label, the number edit
// and its arrows have no entry.
constexpr AnchorOf kAnchors[] = {
    {IdBoxInput, 0, 0, 50, 0},   {IdEdit, 0, 0, 50, 0},       {IdCombo, 0, 0, 50, 0},
    {IdBoxChoice, 50, 0, 100, 0}, {IdCheck, 50, 0, -1, -1},    {IdThree, 50, 0, -1, -1},
    {IdRadioA, 50, 0, -1, -1},   {IdRadioB, 50, 0, -1, -1},   {IdProgress, 0, 0, 100, 0},
    {IdScroll, 0, 0, 100, 0},    {IdMulti, 0, 0, 100, 100},   {IdOk, 100, 100, -1, -1},
    {IdCancel, 100, 100, -1, -1},
};

// Runs as m_onInit, when the children exist. Besides anchoring, it gives the controls a state
// worth drawing: a chosen entry, progress at 60, and checked and indeterminate buttons.
void Anchor(TestDialog& d) {
  for (const AnchorOf& a : kAnchors) d.AddAnchor(::GetDlgItem(d, a.id), a.l, a.t, a.r, a.b);
  ::SendDlgItemMessageW(d, IdCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Hi/Lo"));
  ::SendDlgItemMessageW(d, IdCombo, CB_SETCURSEL, 0, 0);
  ::SendDlgItemMessageW(d, IdProgress, PBM_SETPOS, 60, 0);
  ::CheckDlgButton(d, IdCheck, BST_CHECKED);
  ::CheckDlgButton(d, IdThree, BST_INDETERMINATE);
  ::CheckDlgButton(d, IdRadioA, BST_CHECKED);
  // Range 0 to 100, page 20, position 30. The highest position the thumb can reach is 100 - 20 + 1
  // = 81.
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 20, 30, 0};
  ::SetScrollInfo(::GetDlgItem(d, IdScroll), SB_CTL, &info, TRUE);
}

TEST(ResizableTestDialog, EveryControlSkinnedAnchoredAndDrawnByEachTheme) {
  // The up-down and progress classes must be registered first, or creating a dialog whose template
  // names them fails.
  INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&init);
  const struct {
    const wchar_t* name;
    // The lambdas that make derived managers spell out their return type, because only a lambda
    // returning exactly CExtPaintManager* converts to this pointer type.
    CExtPaintManager* (*make)();
    bool toldFace;  // the classic theme told a face colour of its own: every control shows its colours
  } themes[] = {
      {L"classic", [] { return new CExtPaintManager; }, false},
      {L"classic_told_face", [] { return new CExtPaintManager; }, true},
      {L"xp", []() -> CExtPaintManager* { return new CExtPaintManagerXP; }, false},
      {L"office2003", []() -> CExtPaintManager* { return new CExtPaintManagerOffice2003; }, false},
      {L"native", []() -> CExtPaintManager* { return new CExtPaintManagerNativeXP; }, false},
  };
  for (const auto& theme : themes) {
    SCOPED_TRACE(static_cast<const char*>(CStringA(theme.name)));
    // Comes before the manager is made and lives until the end of this round, so the told colour
    // covers creation, drawing and the pixel checks.
    const skincheck::ToldFace facts(theme.toldFace);
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(theme.make()));
    ctltest::DialogTemplate t(L"Resizable dialog", 236, 170);
    restest::SetTemplateStyle(t, restest::kResizableStyle);
    FillTemplate(t);
    TestDialog dialog;
    dialog.m_nWsFlags |= extws::kSkinChildren;
    dialog.m_onInit = Anchor;
    ASSERT_TRUE(restest::Open(dialog, t));
    dialog.SetWindowPos(nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    ::SetFocus(::GetDlgItem(dialog, IdOk));  // every edit idle
    ctltest::Pump(150);
    const CRect okBefore = restest::RectIn(dialog, ::GetDlgItem(dialog, IdOk));
    gui::SaveCapture(ctltest::Capture(dialog), std::wstring(L"controls/resizable_dialog_") + theme.name);

    const CSize client = restest::ClientSize(dialog);
    restest::SetClientSize(dialog, client.cx + 160, client.cy + 90);
    ctltest::Pump(150);
    const gui::Image large = ctltest::Capture(dialog);
    gui::SaveCapture(large, std::wstring(L"controls/resizable_dialog_large_") + theme.name);
    EXPECT_EQ(restest::RectIn(dialog, ::GetDlgItem(dialog, IdOk)), okBefore + CPoint(160, 90));
    // Both controls start 220 units wide and take the full growth in width, so they must still be
    // equally wide.
    EXPECT_EQ(restest::RectIn(dialog, ::GetDlgItem(dialog, IdMulti)).Width() - 160,
              restest::RectIn(dialog, ::GetDlgItem(dialog, IdScroll)).Width() - 160);

    // Every control is skinned and drew something of its own: with the told face, in the
    // colours the classic theme makes of it.
    CRect window;
    dialog.GetWindowRect(&window);
    for (WORD id = IdBoxInput; id <= IdCancel; ++id) {
      HWND child = ::GetDlgItem(dialog, id);
      // Finds only objects attached to the window for good, so null means that the control was not
      // skinned. FromHandle would make a temporary object and hide that.
      CWnd* control = CWnd::FromHandlePermanent(child);
      ASSERT_NE(control, nullptr) << id;
      CRect rc;
      ::GetWindowRect(child, &rc);
      // The capture covers the whole window with its frame, so the control's screen rectangle is
      // moved to count from the window's corner.
      rc.OffsetRect(-window.left, -window.top);
      // A control that drew nothing would leave one flat background colour in its rectangle.
      EXPECT_GT(gui::CountColours(large, rc), 1) << id;
      if (theme.toldFace) {
        EXPECT_GE(ctltest::CountPixels(large, rc, skincheck::ClassicColourOf(control)), 8)
            << id << " " << control->GetRuntimeClass()->m_lpszClassName;
      }
    }
    // The dialog goes before the next round replaces the theme that it was drawn with.
    dialog.DestroyWindow();
  }
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
}

}  // namespace
