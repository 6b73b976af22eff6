// The input fields' validation rules and the result fields' colour scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "colour_checks.h"
#include "controls/input_with_background.h"
#include "controls/input_with_background_probe.h"
#include "gui_harness.h"

namespace {

// One row of the validation table: the text as typed, blanks included, and the verdict expected in
// that mode.
struct InputCase {
  int mode;
  const wchar_t* text;
  bool valid;
};

// Modes 1, 4 and 43 accept an empty field. Mode 1 otherwise wants one whole card and ignores
// blanks, so " A h " passes while "AhK", a card and a half, fails. Mode 3 takes two or three
// cards, mode 4 takes four.
TEST(InputValidation, EachModeJudgesItsText) {
  const InputCase cases[] = {
      {1, L"", true},          {1, L"Ah", true},         {1, L"AhK", false},       {1, L"Xh", false},
      {1, L" A h ", true},     {3, L"AhKd", true},       {3, L"AhKd7c", true},     {3, L"AhKd7c2s", false},
      {3, L"AhK", false},      {4, L"AhKdQcJs", true},   {4, L"AhKdQc", false},    {4, L"", true},
      {43, L"", true},         {43, L"2c3c4c5c6c7c", true}, {43, L"2c3", false}, {43, L"2c3x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CInputWithBackground::IsValidInput(c.mode, c.text), c.valid) << c.mode << " '" << testing::PrintToString(std::wstring(c.text)) << "'";
}

TEST(InputValidation, RangeModesAskTheInstalledCheckWithoutBlanks) {
  // The lambda captures nothing, so it can only write to a variable with static storage.
  static std::wstring seen;
  CInputWithBackground::SetRangeCheck([](std::wstring_view text) {
    seen = text;
    return text == L"AA";
  });
  EXPECT_TRUE(CInputWithBackground::IsValidInput(0, L" A A "));
  EXPECT_EQ(seen, L"AA");
  // Modes 2 and -3 reach the same check as mode 0: it accepts nothing but "AA", so both texts
  // fail.
  EXPECT_FALSE(CInputWithBackground::IsValidInput(2, L"AA("));
  EXPECT_FALSE(CInputWithBackground::IsValidInput(-3, L"KK"));
  // The check belongs to the class and would outlive this test. Without one, range modes accept
  // the text as it is.
  CInputWithBackground::SetRangeCheck(nullptr);
  EXPECT_TRUE(CInputWithBackground::IsValidInput(0, L"anything"));
}

struct ColourCase {
  const wchar_t* text;
  int seats;
  COLORREF colour;
};

// The fair share is 100 divided by the seats and shows yellow: 50 for two, 10 for ten. Half of it,
// 25% of two seats, keeps red at 255 and halves green to 127. With 1 or 11 seats 50% is still
// yellow, as for two. Undefined numbers are red, an empty text is white.
TEST(ResultColour, FollowsTheScaleAroundTheFairShare) {
  const ColourCase cases[] = {
      {L"50.00%", 2, RGB(255, 255, 0)}, {L"100.00%", 2, RGB(0, 255, 0)}, {L"25.00%", 2, RGB(255, 127, 0)},
      {L"0.00%", 2, RGB(255, 0, 0)},    {L"", 2, RGB(255, 255, 255)},     {L"-1.#IND", 2, RGB(255, 0, 0)},
      {L"-", 2, RGB(255, 0, 0)},        {L"50%", 11, RGB(255, 255, 0)},   {L"50%", 1, RGB(255, 255, 0)},
      {L"10%", 10, RGB(255, 255, 0)},   {L"nan%", 2, RGB(255, 0, 0)},     {L"-nan", 3, RGB(255, 0, 0)},
      {L"inf", 2, RGB(255, 0, 0)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditWithBackgroundProbe::ColourFor(c.text, c.seats), c.colour) << testing::PrintToString(std::wstring(c.text)) << " " << c.seats;
}

// The image keeps red in the high byte and COLORREF keeps it in the low one, so 0xFF7F00 becomes
// RGB(255, 127, 0).
COLORREF PixelAt(const gui::Image& image, int x, int y) {
  const std::uint32_t p = image.At(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Only exact matches count; a blended shade at the edge of a letter does not.
int CountPixels(const gui::Image& image, COLORREF colour) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += PixelAt(image, x, y) == colour;
  return n;
}

// The fields in a window: they answer their own colour requests, draw their own one-pixel frame
// inside the edge, turn an undefined number into "-" and show a disabled result in grey.
TEST(ColouredEdits, FieldsColourThemselvesInsideTheirOwnFrame) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                            L"Edits", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(40, 40, 340, 160), nullptr, 0));
  CEditWithBackground result;
  CInputWithBackground input;
  // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, the writable one below with
  // WM_CTLCOLOREDIT.
  ASSERT_TRUE(result.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_READONLY,
                              CRect(10, 10, 130, 34), &host, 1600));
  ASSERT_TRUE(input.CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 130, 74), &host,
                             1601));
  // RDW_FRAME is needed to repaint the non-client area too, and RDW_UPDATENOW paints before the
  // call returns, so a capture taken next shows the new state.
  auto show = [](CWnd& field, const wchar_t* text) {
    field.SetWindowText(text);
    field.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    gui::Pump(50);
  };
  // Samples one pixel in from two opposite corners: (1, 1) and (118, 22) in a field of 120 by 24.
  auto frameCorners = [](CWnd& field) {
    const gui::Image shot = gui::CaptureWindow(field.GetSafeHwnd());
    return std::pair{PixelAt(shot, 1, 1), PixelAt(shot, shot.width - 2, shot.height - 2)};
  };

  result.m_seatCount = 2;
  show(result, L"50.00%");
  EXPECT_EQ(EditWithBackgroundProbe::BackColour(result), RGB(255, 255, 0));
  EXPECT_EQ(gui::ColourName(gui::DominantColour(result.GetSafeHwnd())), gui::ColourName(RGB(255, 255, 0)));
  EXPECT_EQ(frameCorners(result), std::pair(RGB(127, 157, 185), RGB(127, 157, 185)));
  show(result, L"-1.#IND");
  EXPECT_EQ(gui::WindowText(result.GetSafeHwnd()), L"-");
  EXPECT_EQ(EditWithBackgroundProbe::BackColour(result), RGB(255, 0, 0));
  result.EnableWindow(FALSE);
  // Enabled, 75% of two seats would lie between yellow and green.
  show(result, L"75.00%");
  EXPECT_EQ(EditWithBackgroundProbe::BackColour(result), EditWithBackgroundProbe::kDisabledColor) << "whatever the text";
  EXPECT_EQ(frameCorners(result), std::pair(RGB(192, 192, 192), RGB(192, 192, 192)));

  // The mode has to be set before the text, which is judged by it.
  input.m_mode = CInputWithBackground::kOneCard;
  show(input, L"Ah");
  EXPECT_EQ(input.m_valid, 1);
  EXPECT_EQ(gui::ColourName(gui::DominantColour(input.GetSafeHwnd())), gui::ColourName(RGB(255, 255, 255)));
  // Finding none here ties the grey pixels counted below to m_inactive alone.
  EXPECT_EQ(CountPixels(gui::CaptureWindow(input.GetSafeHwnd()), InputWithBackgroundProbe::kInactiveTextColor), 0);
  input.m_inactive = 1;
  show(input, L"Ah");
  EXPECT_GT(CountPixels(gui::CaptureWindow(input.GetSafeHwnd()), InputWithBackgroundProbe::kInactiveTextColor), 0)
      << "the text of a seat that does not take part is grey";
  // The seat is still inactive, yet the invalid colour fills the field.
  show(input, L"AhK");
  EXPECT_EQ(input.m_valid, 0);
  EXPECT_EQ(gui::ColourName(gui::DominantColour(input.GetSafeHwnd())),
            gui::ColourName(InputWithBackgroundProbe::kInvalidColor));
  // Takes both child windows down while their C++ objects still exist.
  host.DestroyWindow();
}

}  // namespace
