// The themes the gallery renders, as one table, and their colour schemes. A scheme is reached
// through the paint-manager holder's facts: entering it sets them, leaving it takes them back.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "toolkit/paint/paint_manager.h"

namespace gallery {

struct Scheme {
  const wchar_t* name;  // file-name part: "<theme>-<scheme>.png"
  void (*enter)();      // sets the holder's facts for the scheme
  void (*leave)();      // restores what enter changed
};

struct Theme {
  const wchar_t* name;
  CExtPaintManager* (*create)();
  std::span<const Scheme> schemes;  // empty: the theme looks the same on every scheme
};

template <typename Manager>
CExtPaintManager* Create() {
  return new Manager;
}

// Every theme, in menu and file order.
std::span<const Theme> AllThemes();

// One rendering: a theme, and one of its schemes when it has any.
struct Variant {
  const Theme* theme = nullptr;
  const Scheme* scheme = nullptr;
  // "<theme>" or "<theme>-<scheme>".
  std::wstring Name() const;
};

std::vector<Variant> VariantsOf(std::span<const Theme> themes);
inline std::vector<Variant> AllVariants() { return VariantsOf(AllThemes()); }

// Leaves the scheme entered last, enters the variant's scheme and installs a new manager of its
// theme with ReplaceManager; false when the holder refused it.
bool InstallVariant(const Variant& variant);
// Leaves the scheme entered last, if any (the manager stays installed).
void LeaveScheme();

}  // namespace gallery
