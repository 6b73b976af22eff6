// The edit's and the buttons' pixels: one border around an edit and its up-down, the corner
// square between two scroll bars, push buttons, check boxes and radio buttons in the normal,
// hot, pressed and disabled looks printed into 32-bit surfaces; the look a button's fade
// captures; and a test dialog of every kind of edit and button drawn by several themes, saved as
// PNG for review.
#include <gtest/gtest.h>

#include <algorithm>

#include "button_support.h"
#include "canvas.h"
#include "gui_harness.h"
#include "skinned_colours.h"
#include "theme_makers.h"
#include "toolkit/controls/button_probe.h"
#include "toolkit/controls/edit_probe.h"
#include "toolkit/paint/paint_manager_xp.h"

namespace {

using btntest::CommandParent;
using ctltest::Canvas;
using ctltest::ColorText;
using ctltest::PixelOf;

class ButtonPixels : public testing::Test {
 protected:
  void SetUp() override {
    g_PaintManagerHolder.m_facts.controlsThemed = false;
    ASSERT_TRUE(parent.Make(420, 320, true));
  }
  void TearDown() override {
    parent.Unmake();
    g_PaintManagerHolder.m_facts.controlsThemed.reset();
  }
  void Use(CExtPaintManager* manager) {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(manager));
    pm = g_PaintManagerHolder.CurrentManager();
  }
  CExtPaintManager* pm = nullptr;
  CommandParent parent;
};

// The looks of the button kinds, as flags the input sets.
constexpr BYTE kBase = CExtButton::kDrawFocusRect | CExtButton::kDrawBorder;
constexpr BYTE kHot = kBase | CExtButton::kHover;
constexpr BYTE kPressed = kBase | CExtButton::kHover | CExtButton::kPushedLook | CExtButton::kHeld;

TEST_F(ButtonPixels, PushButtonLooksInTheThemesColours) {
  Use(new CExtPaintManagerXP);
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"", BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 1));
  struct Case {
    const wchar_t* name;
    BYTE flags;
    bool enabled;
    int faceId;
  } cases[] = {
      {L"normal", kBase, true, COLOR_BTNFACE},
      {L"hot", kHot, true, 1001},
      {L"pressed", kPressed, true, 2003},
      {L"disabled", kBase, false, COLOR_BTNFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    button.EnableWindow(c.enabled);
    ButtonProbe::StateFlags(button) = c.flags;
    Canvas canvas(80, 30, RGB(255, 0, 255));
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
    canvas.Save(std::wstring(L"controls/button_push_") + c.name);
    EXPECT_EQ(ColorText(canvas.At(40, 15)), ColorText(pm->LookupColor(c.faceId, &button, 0)));
  }
}

TEST_F(ButtonPixels, CheckBoxAndRadioLooksAreTheThemesMarks) {
  Use(new CExtPaintManagerXP);
  CExtCheckBox box;
  CExtRadioButton radio;
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"", BS_AUTOCHECKBOX, RECT{10, 10, 40, 30}, 1));
  ASSERT_TRUE(btntest::MakeButton(radio, parent, L"", BS_AUTORADIOBUTTON, RECT{10, 40, 40, 60}, 2));
  using Request = CExtPaintManager::CheckRadioPaintRequest;
  for (CExtButton* button : {static_cast<CExtButton*>(&box), static_cast<CExtButton*>(&radio)}) {
    const bool isRadio = button == &radio;
    SCOPED_TRACE(isRadio ? "radio" : "check box");
    const struct {
      const wchar_t* name;
      BYTE flags;
      bool enabled;
      int check;
      int state;  // the theme's mark expected for the look
    } cases[] = {{L"normal", kBase, true, 0, Request::StateUnchecked},
                 {L"hot", kHot, true, 0, Request::StateUncheckedHover},
                 {L"pressed", kPressed, true, 0, Request::StateUncheckedPressed},
                 {L"disabled", kBase, false, 0, Request::StateUncheckedDisabled},
                 {L"checked", kHot, true, 1, Request::StateCheckedHover}};
    std::vector<gui::Image> looks;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.state);
      button->EnableWindow(c.enabled);
      button->SendMessage(BM_SETCHECK, c.check);
      if (isRadio) ButtonProbe::StateFlags(radio) = c.flags;
      else ButtonProbe::StateFlags(box) = c.flags;
      Canvas canvas(30, 20, RGB(255, 0, 255));
      button->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
      canvas.Save(std::wstring(L"controls/") + (isRadio ? L"radio_" : L"check_") + c.name);
      // The background is the theme's face, not the surface's key colour.
      EXPECT_EQ(ColorText(canvas.At(29, 0)), ColorText(pm->LookupColor(1000, button, 0)));
      // The mark is the one the theme draws for the state.
      Canvas reference(30, 20, RGB(255, 0, 255));
      const RECT all{0, 0, 30, 20};
      reference.dc()->FillSolidRect(&all, pm->LookupColor(1000, button, 0));
      Request request(button, c.state, false, false, all, L"", false, false, c.enabled, false, 8, nullptr, false);
      if (isRadio) pm->DrawRadioControl(*reference.dc(), request);
      else pm->DrawCheckBoxControl(*reference.dc(), request);
      const gui::Image printed = canvas.ToImage();
      ASSERT_FALSE(::IsRectEmpty(&request.m_markRect));
      EXPECT_EQ(gui::CountDifferentPixels(printed, reference.ToImage(), request.m_markRect), 0);
      looks.push_back(printed);
    }
    // Unchecked and checked, enabled and disabled look apart.
    EXPECT_GT(gui::CountDifferentPixels(looks[1], looks[4], RECT{0, 0, 30, 20}), 0);
    EXPECT_GT(gui::CountDifferentPixels(looks[0], looks[3], RECT{0, 0, 30, 20}), 0);
  }
}

// The enabled look of a check or radio mark, 13 pixels centred on 24 x 16, the rest in a key
// colour, as the button's own icon.
void SetEnabledMarkIcon(CExtButton& button, CExtPaintManager& pm, int check, bool radio) {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 24, 16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP section = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), section);
  const RECT all{0, 0, 24, 16};
  dc.FillSolidRect(&all, kKey);
  CExtPaintManager::CheckRadioPaintRequest request(&button, check, false, false, all, L"", false, false, true,
                                                   false, 0, nullptr, false);
  request.m_markRect = RECT{5, 1, 18, 14};
  if (radio) pm.DrawRadioMark(dc, request);
  else pm.DrawCheckBoxMark(dc, request);
  ::SelectObject(dc.GetSafeHdc(), old);
  ButtonProbe::Icon(button).AssignFromHBITMAP(section, kKey, nullptr, false);
  ASSERT_FALSE(ButtonProbe::Icon(button).IsBlank());
}

// A disabled check or radio type that the plain button paints shows the enabled mark greyed
// once by the icon painting, the same as a button given that mark as its own icon; not the
// disabled mark greyed again.
TEST_F(ButtonPixels, DisabledMarkOfThePlainButtonIsGreyedOnce) {
  for (const ctlthemes::ThemeMaker& t : ctlthemes::kClassicXpOffice2003) {
    SCOPED_TRACE(testing::Message() << "theme " << static_cast<const char*>(CStringA(t.name)));
    Use(t.make());
    const struct {
      DWORD style;
      int check;
    } cases[] = {{BS_CHECKBOX, 0}, {BS_CHECKBOX, 1}, {BS_3STATE, 2}, {BS_RADIOBUTTON, 1}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "style " << c.style << " check " << c.check);
      const bool radio = c.style == BS_RADIOBUTTON;
      CExtButton marked, reference;
      ASSERT_TRUE(btntest::MakeButton(marked, parent, L"", c.style, RECT{10, 10, 90, 40}, 1));
      ASSERT_TRUE(btntest::MakeButton(reference, parent, L"", c.style, RECT{10, 50, 90, 80}, 2));
      marked.SendMessage(BM_SETCHECK, c.check);
      // Unchecked: with an icon of its own a checked button would paint pushed.
      SetEnabledMarkIcon(reference, *pm, c.check, radio);
      std::vector<gui::Image> looks;
      for (CExtButton* b : {&marked, &reference}) {
        b->EnableWindow(FALSE);
        Canvas canvas(80, 30, RGB(0, 255, 0));
        b->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
        looks.push_back(canvas.ToImage());
      }
      EXPECT_GT(gui::CountColours(looks[0], RECT{0, 0, 80, 30}), 1);
      EXPECT_EQ(gui::CountDifferentPixels(looks[0], looks[1], RECT{0, 0, 80, 30}), 0);
    }
  }
}

// The paint request carries neither an icon-to-text distance nor an icon-only flag: a stored
// distance and BS_ICON (beyond hiding the text) leave the look as it is.
TEST_F(ButtonPixels, IconTextDistanceAndIconStyleLeaveTheLookAlone) {
  Use(new CExtPaintManagerXP);
  auto make = [&](CExtButton& b, LPCWSTR text, DWORD style, int row, UINT id) {
    ASSERT_TRUE(btntest::MakeButton(b, parent, text, style, RECT{10, 10 + row * 40, 130, 40 + row * 40}, id));
    CExtCmdIcon glyph;
    ASSERT_TRUE(glyph.CreateCheckMarkIcon(pm, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 16, 16));
    b.SetIcon(glyph.CreateHICON(false, static_cast<COLORREF>(-1)), nullptr, nullptr, nullptr);
  };
  CExtButton automatic, distant, iconStyle, noText;
  make(automatic, L"Go", BS_PUSHBUTTON, 0, 1);
  make(distant, L"Go", BS_PUSHBUTTON, 1, 2);
  ButtonProbe::SetIconTextDistance(distant, 20);
  make(iconStyle, L"Go", BS_PUSHBUTTON | BS_ICON, 2, 3);
  make(noText, L"", BS_PUSHBUTTON, 3, 4);
  auto look = [&](CExtButton& b) {
    Canvas canvas(120, 30, RGB(255, 0, 255));
    b.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
    return canvas.ToImage();
  };
  const RECT all{0, 0, 120, 30};
  EXPECT_EQ(gui::CountDifferentPixels(look(automatic), look(distant), all), 0);
  EXPECT_EQ(gui::CountDifferentPixels(look(iconStyle), look(noText), all), 0);
  EXPECT_GT(gui::CountDifferentPixels(look(automatic), look(noText), all), 0);
}

// A button of a kind that fades every change, as a theme with animation steps would have it.
template <class Kind>
struct AnimatedButton : Kind {
  const CExtAnimationParameters* GetAnimationParameters(int /*kind*/) override { return &params; }
  CExtAnimationParameters params{5, 40};
};

// The look a fade starts from is the button as it is drawn now, whether the DC comes from the
// button's own window or from a caller: a given DC is drawn into before it is captured.
TEST_F(ButtonPixels, AFadeCapturesTheButtonAsItIsDrawnNow) {
  Use(new CExtPaintManagerXP);
  AnimatedButton<CExtButton> push;
  AnimatedButton<CExtCheckBox> box;
  ASSERT_TRUE(btntest::MakeButton(push, parent, L"Push", BS_PUSHBUTTON, RECT{10, 10, 90, 40}, 1));
  ASSERT_TRUE(btntest::MakeButton(box, parent, L"Box", BS_AUTOCHECKBOX, RECT{10, 50, 90, 70}, 2));
  ButtonProbe::StateFlags(push) = kHot;
  ButtonProbe::StateFlags(box) = kPressed;
  const struct {
    const char* name;
    CExtButton* button;
  } cases[] = {{"push button", &push}, {"check box", &box}};
  const COLORREF blank = RGB(255, 0, 255);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RECT client{};
    c.button->GetClientRect(&client);
    c.button->SetAnimationRect(client);
    Canvas drawn(client.right, client.bottom, blank), untouched(client.right, client.bottom, blank);
    c.button->PaintButton(*drawn.dc(), 0, 0);
    ASSERT_GT(gui::CountDifferentPixels(drawn.ToImage(), untouched.ToImage(), client), 0);
    auto differsFromDrawn = [&](const CExtBitmap& image) {
      int differ = 0;
      for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) differ += image.ReadPixelColor(x, y, nullptr) != drawn.At(x, y);
      return differ;
    };

    Canvas given(client.right, client.bottom, blank);
    ASSERT_TRUE(c.button->BeginAnimation(given.dc(), client, false, 0));
    EXPECT_EQ(gui::CountDifferentPixels(given.ToImage(), drawn.ToImage(), client), 0);
    EXPECT_FALSE(c.button->GetAnimationImage(true).IsBlank());
    EXPECT_EQ(differsFromDrawn(c.button->GetAnimationImage(true)), 0);

    ASSERT_TRUE(c.button->BeginAnimationOnSite(false, 0));
    EXPECT_FALSE(c.button->GetAnimationImage(true).IsBlank());
    EXPECT_EQ(differsFromDrawn(c.button->GetAnimationImage(true)), 0);
  }
}

TEST_F(ButtonPixels, OneBorderAroundAnEditAndItsUpDown) {
  Use(new CExtPaintManagerXP);
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{20, 20, 160, 44}, 7));
  HWND upDown = ::CreateWindowExW(0, L"msctls_updown32", nullptr,
                                  WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 0, 0,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(8), nullptr, nullptr);
  ASSERT_NE(upDown, nullptr);
  ::SetWindowPos(upDown, edit.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::Pump(100);
  ::RedrawWindow(edit.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  gui::Pump(50);
  const gui::Image shot = gui::CaptureWindow(parent.m_hWnd);
  gui::SaveCapture(shot, L"controls/edit_with_up_down");
  RECT e{}, u{};
  edit.GetWindowRect(&e);
  ::GetWindowRect(upDown, &u);
  POINT origin{0, 0};
  ::ClientToScreen(parent.m_hWnd, &origin);
  RECT frame{};
  ::GetWindowRect(parent.m_hWnd, &frame);
  // Screen to capture coordinates (the capture holds the whole window).
  auto at = [&](int x, int y) { return PixelOf(shot, x - frame.left, y - frame.top); };
  const int midY = (e.top + e.bottom) / 2;
  // The last column of the edit that the up-down leaves visible.
  const int lastX = std::min(e.right, u.left) - 1;
  ASSERT_GT(lastX, e.left + 10);
  const COLORREF left = at(e.left, midY);
  // The frame's left line is there; at the edit's right end, where the up-down joins, there is
  // no line: the frame goes on around the up-down.
  EXPECT_NE(ColorText(left), ColorText(pm->LookupColor(COLOR_WINDOW, nullptr, 0)));
  EXPECT_EQ(ColorText(at(lastX, midY)), ColorText(at((e.left + lastX) / 2, midY)));
  EXPECT_EQ(ColorText(at(lastX, e.top)), ColorText(at(e.left + 5, e.top)));
  EXPECT_EQ(ColorText(at(lastX, e.bottom - 1)), ColorText(at(e.left + 5, e.bottom - 1)));
  ::DestroyWindow(upDown);
}

TEST_F(ButtonPixels, CornerSquareBetweenTwoScrollBarsHasTheWindowColour) {
  Use(new CExtPaintManagerXP);
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, ES_MULTILINE | WS_HSCROLL | WS_VSCROLL, RECT{20, 20, 220, 140}, 7));
  RECT window{}, client{};
  edit.GetWindowRect(&window);
  edit.GetClientRect(&client);
  edit.ClientToScreen(&client);
  const int w = window.right - window.left, h = window.bottom - window.top;
  Canvas canvas(w, h, RGB(255, 0, 255));
  edit.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_NONCLIENT | PRF_CLIENT);
  canvas.Save(L"controls/edit_scroll_corner");
  const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  const int x = client.right - window.left + cx / 2, y = client.bottom - window.top + cy / 2;
  EXPECT_EQ(ColorText(canvas.At(x, y)), ColorText(pm->LookupColor(COLOR_WINDOW, nullptr, 0)));
  // The printed client area stands inside the frame.
  EXPECT_NE(ColorText(canvas.At(client.left - window.left + 2, client.top - window.top + 2)),
            ColorText(RGB(255, 0, 255)));
}

TEST_F(ButtonPixels, PrintedEditKeepsItsClientAreaInsideItsFrame) {
  Use(new CExtPaintManagerXP);
  CExtEdit edit;
  ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{20, 20, 180, 46}, 7));
  const COLORREF back = RGB(0, 128, 0);
  EditProbe::Background(edit) = back;
  RECT window{}, client{};
  edit.GetWindowRect(&window);
  edit.GetClientRect(&client);
  edit.ClientToScreen(&client);
  ASSERT_GT(client.left, window.left);
  Canvas canvas(window.right - window.left, window.bottom - window.top, RGB(255, 0, 255));
  edit.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_NONCLIENT | PRF_CLIENT);
  canvas.Save(L"controls/edit_printed_with_frame");
  // The client area's last pixel lies where it does in the window, not a border's width up-left.
  const int right = client.right - window.left - 1, bottom = client.bottom - window.top - 1;
  EXPECT_EQ(ColorText(canvas.At(right, bottom)), ColorText(back));
  // The frame is drawn over the whole window, whatever clipping the control left on the DC.
  const int midY = (window.bottom - window.top) / 2;
  EXPECT_NE(ColorText(canvas.At(0, midY)), ColorText(RGB(255, 0, 255)));
  EXPECT_NE(ColorText(canvas.At(0, midY)), ColorText(back));
}

// ---- the test dialog ----

class TestDialog {
 public:
  explicit TestDialog(CommandParent& parent) {
    auto edit = [&](CExtEdit& e, DWORD style, int row, UINT id) {
      EXPECT_TRUE(btntest::MakeEdit(e, parent, style, RECT{10, 10 + row * 32, 180, 34 + row * 32}, id));
    };
    edit(normal, 0, 0, 101);
    normal.SetWindowText(L"Normal edit");
    edit(readOnly, ES_READONLY, 1, 102);
    readOnly.SetWindowText(L"Read-only edit");
    edit(disabled, 0, 2, 103);
    disabled.SetWindowText(L"Disabled edit");
    disabled.EnableWindow(FALSE);
    edit(cue, 0, 3, 104);
    EditProbe::CueText(cue) = L"Cue text";
    edit(spin, ES_NUMBER, 4, 105);
    upDown = ::CreateWindowExW(0, L"msctls_updown32", nullptr,
                               WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0, 0, 0, 0,
                               parent.m_hWnd, reinterpret_cast<HMENU>(106), nullptr, nullptr);
    ::SetWindowPos(upDown, spin.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SendMessageW(upDown, UDM_SETPOS32, 0, 42);

    auto button = [&](CExtButton& b, LPCWSTR text, DWORD style, int row, UINT id) {
      EXPECT_TRUE(btntest::MakeButton(b, parent, text, style, RECT{200, 10 + row * 32, 320, 36 + row * 32}, id));
    };
    button(defaultButton, L"&Default", BS_DEFPUSHBUTTON, 0, 201);
    button(flat, L"&Flat", BS_PUSHBUTTON, 1, 202);
    flat.SetFlat(true);
    button(menu, L"&Menu", BS_PUSHBUTTON, 2, 203);
    button(split, L"&Split", BS_PUSHBUTTON, 3, 204);
    for (CExtButton* b : {&menu, static_cast<CExtButton*>(&split)}) {
      b->m_menu.CreateMenu();
      CMenu sub;
      sub.CreatePopupMenu();
      sub.AppendMenu(MF_STRING, 501, L"First");
      b->m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Drop");
    }
    ButtonProbe::StateFlags(split) |= CExtButton::kSplit;
    button(icon, L"&Icon", BS_PUSHBUTTON, 4, 205);
    CExtCmdIcon glyph;
    glyph.CreateCheckMarkIcon(g_PaintManagerHolder.CurrentManager(), static_cast<COLORREF>(-1), static_cast<COLORREF>(-1), 16, 16);
    icon.SetIcon(glyph.CreateHICON(false, static_cast<COLORREF>(-1)), nullptr, nullptr, nullptr);

    const wchar_t* boxTexts[] = {L"Unchecked", L"Checked", L"Indeterminate"};
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(btntest::MakeButton(boxes[i], parent, boxTexts[i], BS_AUTO3STATE,
                                      RECT{10, 180 + i * 24, 150, 200 + i * 24}, 301 + i));
      boxes[i].SendMessage(BM_SETCHECK, i);
    }
    const wchar_t* radioTexts[] = {L"Radio one", L"Radio two", L"Radio off"};
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(btntest::MakeButton(radios[i], parent, radioTexts[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                      RECT{200, 180 + i * 24, 340, 200 + i * 24}, 401 + i));
    radios[1].SendMessage(BM_SETCHECK, 1);
    radios[2].EnableWindow(FALSE);
  }
  ~TestDialog() {
    if (upDown != nullptr) ::DestroyWindow(upDown);
  }
  CExtEdit normal, readOnly, disabled, spin, cue;
  HWND upDown = nullptr;
  CExtButton defaultButton, flat, menu, icon;
  CExtButton split;
  CExtCheckBox boxes[3];
  CExtRadioButton radios[3];
};

TEST_F(ButtonPixels, TestDialogDrawnByEachTheme) {
  // Each theme, then the classic one told a face colour of its own, whose colours only a
  // skinned button shows.
  for (const ctlthemes::ThemeMaker& t : ctlthemes::kClassicXpOffice2003ToldFace) {
    SCOPED_TRACE(testing::Message() << "theme " << static_cast<const char*>(CStringA(t.name)));
    const bool told = t.toldFace;
    const skincheck::ToldFace facts(told);
    Use(t.make());
    TestDialog dialog(parent);
    ::RedrawWindow(parent.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    gui::Pump(150);
    const gui::Image shot = gui::CaptureWindow(parent.m_hWnd);
    EXPECT_FALSE(gui::SaveCapture(shot, std::wstring(L"controls/button_dialog_") + t.name).empty());
    // Every control drew something of its own.
    for (CWnd* w : {static_cast<CWnd*>(&dialog.normal), static_cast<CWnd*>(&dialog.defaultButton),
                    static_cast<CWnd*>(&dialog.boxes[1]), static_cast<CWnd*>(&dialog.radios[1])}) {
      RECT rc{}, frame{};
      w->GetWindowRect(&rc);
      ::GetWindowRect(parent.m_hWnd, &frame);
      ::OffsetRect(&rc, -frame.left, -frame.top);
      EXPECT_GT(gui::CountColours(shot, rc), 2);
      if (told) {
        EXPECT_GE(ctltest::CountPixels(shot, rc, skincheck::ClassicColourOf(w)), 8) << w->GetDlgCtrlID();
      }
    }
  }
}

}  // namespace
