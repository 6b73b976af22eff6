// The system facts that themes branch on, each one settable in place of what the system
// reports. The holder keeps one record (g_PaintManagerHolder.m_facts); a fact that is set wins
// over detection in the holder and in every theme, and stays set across reloads and manager
// replacements until it is reset. The running system offers one combination only; tests and
// the theme gallery reach the others by setting facts here.
//
//   auto& facts = g_PaintManagerHolder.m_facts;
//   facts.bitsPerPixel = 8;                          // a palette screen
//   facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);   // a high-contrast face
//   ... reload or rebuild the manager, draw, check ...
//   facts.Clear();
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct CExtPmSystemFacts {
  static constexpr int kSysColorCount = 50;

  // The seven colours of the visual style's taskbar band, valid only when all were read.
  struct TaskbarColors {
    bool valid = false;
    COLORREF colors[7] = {};
  };

  std::optional<std::uint16_t> osFlags;  // extpaint::OsFlag bits
  std::optional<int> bitsPerPixel;       // of the screen
  std::optional<int> dpiX, dpiY;         // the average follows from the two
  std::optional<int> xpColorScheme;      // 0 none, 1 blue, 2 olive, 3 silver, 4 royale
  std::optional<TaskbarColors> taskbar;
  std::optional<bool> appThemed;       // the application draws with visual styles
  std::optional<bool> controlsThemed;  // the common controls draw with visual styles
  std::optional<bool> composition;     // desktop composition is on
  // The display blends a layered window's per-pixel alpha with what lies below it. Wine on an X
  // display without a compositing manager shows the window's colours unblended (alpha-faded
  // black turns into solid black), so popups draw their shadows and first frames themselves.
  std::optional<bool> layeredAlpha;
  std::optional<RECT> monitorArea;     // every monitor's bounds and work area (windows placed in tests)
  std::array<std::optional<COLORREF>, kSysColorCount> sysColors;
  // A visual-style class that fails to open (the style lacks it), such as L"STATUS".
  std::optional<std::wstring> missingStyleClass;
  // The style gives no integer property (a progress style without chunk sizes, for example).
  std::optional<bool> styleWithoutInts;
  // Every integer property of the style has this value.
  std::optional<int> styleIntValue;

  void Clear() { *this = CExtPmSystemFacts{}; }
};
