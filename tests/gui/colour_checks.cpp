/*
 * Counts and compares the pixels a window shows, so a test can tell whether its surface and labels
 * have the expected colour. Each check takes one capture of the whole window, shifts client
 * rectangles from screen to capture coordinates and walks the pixels there, clipped to the image.
 * The surface count first collects the visible children that cover the window and leaves their
 * rectangles out; the dialog check then reads the labels from the same capture. A failed capture
 * has no pixels, so counts come out as zero and colours as CLR_INVALID.
 */
#include "colour_checks.h"

#include <map>
#include <vector>

#include "gui_harness.h"

namespace gui {

namespace {

// The capture has blue in the low byte where a COLORREF has red, so the channels change places:
// 0x00FF8000 becomes RGB(255, 128, 0). The top byte is dropped, so it cannot spoil a comparison
// with GetSysColor.
COLORREF PixelColour(std::uint32_t bgra) { return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF); }

// A capture of the whole window and where a rectangle of the screen lies in it.
struct Shot {
  Image image;
  RECT frame = {};  // the window's rectangle on the screen

  explicit Shot(HWND window) : image(CaptureWindow(window)) { ::GetWindowRect(window, &frame); }
  // Shifts its own copy of the rectangle: with the frame at (100, 50), a screen rectangle starting
  // at (110, 80) starts at (10, 30) in the capture.
  RECT Local(RECT screen) const {
    ::OffsetRect(&screen, -frame.left, -frame.top);
    return screen;
  }
};

RECT ClientOnScreen(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

RECT WindowOnScreen(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return r;
}

bool IsGroupBox(HWND window) {
  // Push buttons and check boxes are of class Button too, so the type bits of the style have to
  // decide.
  return ClassName(window) == L"Button" && (::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The pixels of a rectangle of the capture (its coordinates) outside the skipped ones.
ColourCount Count(const Image& image, RECT area, COLORREF colour, const std::vector<RECT>& skip = {}) {
  ColourCount count;
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  // Clipping to the image keeps At() within its pixels when the window hangs over an edge of the
  // capture.
  for (int y = area.top < 0 ? 0 : area.top; y < area.bottom && y < image.height; ++y) {
    for (int x = area.left < 0 ? 0 : area.left; x < area.right && x < image.width; ++x) {
      const POINT at = {x, y};
      bool covered = false;
      for (const RECT& r : skip) covered = covered || ::PtInRect(&r, at);
      if (covered) continue;
      const COLORREF c = PixelColour(image.At(x, y));
      ++count.total;
      // The two counts are independent: when the wanted colour is the face colour, a pixel adds to
      // both.
      count.matching += c == colour;
      count.face += c == face;
    }
  }
  return count;
}

// The window's visible children that cover its surface (every one but group boxes).
std::vector<HWND> CoveringChildren(HWND window) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (::IsWindowVisible(child) && !IsGroupBox(child)) children.push_back(child);
  return children;
}

ColourCount CountSurface(const Shot& shot, HWND window, COLORREF colour) {
  std::vector<RECT> skip;
  // The child's whole window rectangle is left out, not just its client area, so its borders do
  // not count as the parent's surface.
  for (HWND child : CoveringChildren(window)) skip.push_back(shot.Local(WindowOnScreen(child)));
  return Count(shot.image, shot.Local(ClientOnScreen(window)), colour, skip);
}

}  // namespace

ColourCount CountSurface(HWND window, COLORREF colour) { return CountSurface(Shot(window), window, colour); }

ColourCount CountInside(HWND window, COLORREF colour) {
  const Shot shot(window);
  return Count(shot.image, shot.Local(ClientOnScreen(window)), colour);
}

COLORREF ColourAt(HWND window, POINT client) {
  const Shot shot(window);
  ::ClientToScreen(window, &client);
  const int x = client.x - shot.frame.left, y = client.y - shot.frame.top;
  if (shot.image.Empty() || x < 0 || y < 0 || x >= shot.image.width || y >= shot.image.height) return CLR_INVALID;
  return PixelColour(shot.image.At(x, y));
}

COLORREF DominantColour(HWND window) {
  const Shot shot(window);
  const RECT area = shot.Local(ClientOnScreen(window));
  std::map<COLORREF, int> counts;
  for (int y = area.top < 0 ? 0 : area.top; y < area.bottom && y < shot.image.height; ++y)
    for (int x = area.left < 0 ? 0 : area.left; x < area.right && x < shot.image.width; ++x)
      ++counts[PixelColour(shot.image.At(x, y))];
  // The map runs in ascending COLORREF order and only a larger count replaces the best, so a tie
  // goes to the lower value.
  COLORREF best = CLR_INVALID;
  int most = 0;
  for (const auto& [colour, count] : counts)
    if (count > most) {
      best = colour;
      most = count;
    }
  return best;
}

std::string CheckThemedDialog(HWND dialog, COLORREF themed) {
  // One capture for the surface and every label: the labels are read where the dialog shows them.
  const Shot shot(dialog);
  const std::string face = ColourName(::GetSysColor(COLOR_BTNFACE));
  const ColourCount surface = CountSurface(shot, dialog, themed);
  if (surface.total == 0) return "the dialog shows no surface";
  // Half the surface is enough, 500 of 1000 pixels, but a single face pixel fails. The themed
  // colour must therefore differ from the system face colour, or its own pixels would fail the
  // check.
  if (surface.face > 0 || surface.matching * 2 < surface.total)
    return "the dialog's surface: " + std::to_string(surface.matching) + " of " + std::to_string(surface.total) +
           " pixels in " + ColourName(themed) + ", " + std::to_string(surface.face) + " in the face colour " + face;
  for (HWND child : CoveringChildren(dialog)) {
    const LONG type = ::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
    if (ClassName(child) != L"Static" || type == SS_BITMAP || type == SS_ICON || type == SS_ENHMETAFILE) continue;
    const ColourCount label = Count(shot.image, shot.Local(ClientOnScreen(child)), themed);
    if (label.face > 0)
      return "label " + std::to_string(::GetDlgCtrlID(child)) + ": " + std::to_string(label.face) + " of " +
             std::to_string(label.total) + " pixels in the face colour " + face;
  }
  return std::string();
}

std::string ColourName(COLORREF colour) {
  // Without this case CLR_INVALID would read as RGB(255, 255, 255), the same as white.
  if (colour == CLR_INVALID) return "no colour";
  return "RGB(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
         std::to_string(GetBValue(colour)) + ")";
}

}  // namespace gui
