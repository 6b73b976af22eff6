// Bar buttons drawn by the Office 2003 theme over their bar's background, in each state, into
// an image that is saved for review and checked for the faces the states call for.
#include "bar_button_support.h"

#include "canvas.h"

namespace {

using bartest::BarFixture;
using bartest::Command;
using bartest::MakeMenu;

constexpr UINT kOpen = 0x8401;
constexpr UINT kSave = 0x8402;
// Each state has a cell 64 wide holding a button 60 wide, so the state at index 1 is drawn from x
// 66 to 126 and neighbours never overlap.
constexpr int kCell = 64;
constexpr int kTop = 4;
constexpr int kHeight = 26;

// Compares channel by channel. The BYTE channels widen to int before the subtraction, so a
// negative difference reaches std::abs intact.
bool Near(COLORREF a, COLORREF b, int tolerance = 8) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Right and bottom edges are excluded, as in GDI rectangles. The rectangle must lie inside the
// canvas, because every point in it is read.
int CountNear(const ctltest::Canvas& canvas, const RECT& r, COLORREF color, int tolerance = 8) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += Near(canvas.At(x, y), color, tolerance) ? 1 : 0;
  return count;
}

TEST_F(BarFixture, ButtonStatesInTheOffice2003Theme) {
  AddCommand(Command{kOpen, L"Open", L"Open a file", L"", true});
  AddCommand(Command{kSave, L"Save", L"", L"", true});
  struct State {
    const char* what;
    DWORD style;
    bool hover;
    bool menu;
    bool separated;
  };
  const State states[] = {
      {"idle", 0, false, false, false},          {"hover", 0, true, false, false},
      {"pressed", TBBS_PRESSED, false, false, false}, {"checked", TBBS_CHECKED, false, false, false},
      {"disabled", TBBS_DISABLED, false, false, false}, {"menu, hover", 0, true, true, false},
      {"split, hover", 0, true, true, true},
  };
  const int count = static_cast<int>(std::size(states));
  std::vector<CExtBarButton*> buttons;
  for (int i = 0; i < count; ++i) {
    const State& s = states[i];
    CExtBarButton* button = Place(bar, kOpen, CRect(i * kCell + 2, kTop, (i + 1) * kCell - 2, kTop + kHeight));
    if (s.menu) button->SetMenu(MakeMenu({{kSave, L"Save"}}), false, true);
    button->SetSeparatedDropDown(s.separated);
    button->ModifyStyle(s.style, 0);
    if (s.hover) button->SetHover(true);
    buttons.push_back(button);
  }
  // Magenta marks pixels nobody painted, which the check at (1, 1) relies on.
  ctltest::Canvas canvas(count * kCell, kTop * 2 + kHeight, RGB(255, 0, 255));
  // This copy receives the background alone, so a pixel that differs between the two canvases was
  // drawn by a button.
  ctltest::Canvas backgroundOnly(count * kCell, kTop * 2 + kHeight, RGB(255, 0, 255));
  bar->PaintBarBackground(*canvas.dc());
  bar->PaintBarBackground(*backgroundOnly.dc());
  for (CExtBarButton* button : buttons) button->PaintPlain(*canvas.dc());
  canvas.Save(L"bar_buttons_office2003");

  EXPECT_NE(canvas.At(1, 1), RGB(255, 0, 255)) << "the bar's background was painted";
  const gui::Image picture = canvas.ToImage();
  const gui::Image background = backgroundOnly.ToImage();
  for (int i = 0; i < count; ++i) {
    const RECT& r = buttons[i]->GetRect();
    // The inset of 3 leaves the borders out of the counts: 54 x 20 gives an area of 1080.
    const RECT inner{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    const int area = (inner.right - inner.left) * (inner.bottom - inner.top);
    const int iconPixels = CountNear(canvas, inner, bartest::BarFixture::kIconColor);
    if (states[i].style & TBBS_DISABLED) {
      EXPECT_LT(iconPixels, 16) << states[i].what << ": a disabled icon is drawn greyed";
    } else {
      // The icon is a 16 x 16 square of one colour, 256 pixels at most; 100 still proves it is
      // there.
      EXPECT_GE(iconPixels, 100) << states[i].what << ": the icon shows";
    }
    // A face covers the bar's background; an idle button draws only its icon and caption on it.
    const int changed = gui::CountDifferentPixels(picture, background, inner, 2);
    // A disabled button is expected to draw no face, so it falls under the same limit as the idle
    // one.
    const bool face = states[i].hover || states[i].style == TBBS_PRESSED || states[i].style == TBBS_CHECKED;
    if (face) {
      // With an area of 1080, a face must change more than 972 pixels, and a button without one
      // fewer than 540.
      EXPECT_GT(changed, area * 9 / 10) << states[i].what;
    } else {
      EXPECT_LT(changed, area / 2) << states[i].what;
    }
  }
}

}  // namespace
