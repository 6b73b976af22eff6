#include "colour_checks.h"

#include <map>
#include <vector>

#include "gui_harness.h"

namespace gui {

namespace {

COLORREF PixelColour(std::uint32_t bgra) { return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF); }

// The window's capture and where its client area lies in it.
struct ClientShot {
  Image image;
  RECT client = {};  // in the image's coordinates
};

ClientShot CaptureClient(HWND window) {
  ClientShot shot;
  shot.image = CaptureWindow(window);
  RECT frame, client;
  ::GetWindowRect(window, &frame);
  ::GetClientRect(window, &client);
  POINT origin = {0, 0};
  ::ClientToScreen(window, &origin);
  shot.client = {origin.x - frame.left, origin.y - frame.top, origin.x - frame.left + client.right,
                 origin.y - frame.top + client.bottom};
  return shot;
}

ColourCount Count(const ClientShot& shot, COLORREF colour, const std::vector<RECT>& skip) {
  ColourCount count;
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  for (int y = shot.client.top; y < shot.client.bottom && y < shot.image.height; ++y) {
    for (int x = shot.client.left; x < shot.client.right && x < shot.image.width; ++x) {
      const POINT at = {x, y};
      bool covered = false;
      for (const RECT& r : skip) covered = covered || ::PtInRect(&r, at);
      if (covered) continue;
      const COLORREF c = PixelColour(shot.image.At(x, y));
      ++count.total;
      count.matching += c == colour;
      count.face += c == face;
    }
  }
  return count;
}

}  // namespace

ColourCount CountSurface(HWND window, COLORREF colour) {
  const ClientShot shot = CaptureClient(window);
  RECT frame;
  ::GetWindowRect(window, &frame);
  std::vector<RECT> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child)) continue;
    if (ClassName(child) == L"Button" && (::GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    ::OffsetRect(&r, -frame.left, -frame.top);
    children.push_back(r);
  }
  return Count(shot, colour, children);
}

ColourCount CountInside(HWND window, COLORREF colour) { return Count(CaptureClient(window), colour, {}); }

COLORREF ColourAt(HWND window, POINT client) {
  const ClientShot shot = CaptureClient(window);
  const int x = shot.client.left + client.x, y = shot.client.top + client.y;
  if (shot.image.Empty() || x < 0 || y < 0 || x >= shot.image.width || y >= shot.image.height) return CLR_INVALID;
  return PixelColour(shot.image.At(x, y));
}

COLORREF DominantColour(HWND window) {
  const ClientShot shot = CaptureClient(window);
  std::map<COLORREF, int> counts;
  for (int y = shot.client.top; y < shot.client.bottom && y < shot.image.height; ++y)
    for (int x = shot.client.left; x < shot.client.right && x < shot.image.width; ++x)
      ++counts[PixelColour(shot.image.At(x, y))];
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
  const ColourCount surface = CountSurface(dialog, themed);
  if (surface.total == 0) return "the dialog shows no surface";
  if (surface.face > 0 || surface.matching * 2 < surface.total)
    return "the dialog's surface: " + std::to_string(surface.matching) + " of " + std::to_string(surface.total) +
           " pixels in " + ColourName(themed) + ", " + std::to_string(surface.face) + " in the face colour " +
           ColourName(::GetSysColor(COLOR_BTNFACE));
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG type = ::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK;
    if (!::IsWindowVisible(child) || ClassName(child) != L"Static" || type == SS_BITMAP || type == SS_ICON ||
        type == SS_ENHMETAFILE)
      continue;
    const ColourCount label = CountInside(child, themed);
    if (label.face > 0)
      return "label " + std::to_string(::GetDlgCtrlID(child)) + ": " + std::to_string(label.face) + " of " +
             std::to_string(label.total) + " pixels in the face colour " + ColourName(::GetSysColor(COLOR_BTNFACE));
  }
  return std::string();
}

std::string ColourName(COLORREF colour) {
  if (colour == CLR_INVALID) return "no colour";
  return "RGB(" + std::to_string(GetRValue(colour)) + ", " + std::to_string(GetGValue(colour)) + ", " +
         std::to_string(GetBValue(colour)) + ")";
}

}  // namespace gui
