// Colour checks on real windows, of this process or another: what a dialog's own surface, a
// label or a field shows on the screen, against a colour and against the system face colour
// (the colour a dialog falls back to when it loses its theme).
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Pixels of a region: how many there are, how many have the wanted colour and how many the
// system button-face colour.
struct ColourCount {
  int total = 0;
  int matching = 0;
  int face = 0;
};

// The window's client area where no visible child window covers it (group boxes do not cover:
// what shows inside them, and behind their captions, is the window's own surface).
ColourCount CountSurface(HWND window, COLORREF colour);
// The client area of one window (a label, a field).
ColourCount CountInside(HWND window, COLORREF colour);
// The colour at a point of a window's client area.
COLORREF ColourAt(HWND window, POINT client);
// The colour most pixels of the window's client area have (a field's background).
COLORREF DominantColour(HWND window);
// "RGB(r, g, b)" for failure messages.
std::string ColourName(COLORREF colour);

// What a dialog drawn in a theme colour shows: its surface mostly in that colour, and neither
// the surface nor any text label (a "Static" that shows no picture) with a single pixel of the
// system face colour, which is what shows where the theme is lost. Empty when so, else what
// is wrong.
std::string CheckThemedDialog(HWND dialog, COLORREF themed);

}  // namespace gui
