// The buttons' rules that need no window.
#include "toolkit/controls/button_rules.h"

#include <cwctype>

namespace extcontrols {

// Sorts button types into classes and derives alignment, dialog code, check state and painted
// state from them by plain arithmetic. The functions keep no state and call no window, so a result
// depends on the arguments alone. The type classes are the base of the others: the next check
// state asks for auto and tri-state, the dialog code for check or radio. Type arguments are
// expected to be already cut down to the type bits, because they are compared as whole values.
bool IsPushButtonType(int type) {
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON || type == BS_OWNERDRAW;
}

bool IsCheckOrRadioButtonType(int type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_3STATE ||
         type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsAutoButtonType(int type) {
  return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
}

bool IsTriStateButtonType(int type) { return type == BS_3STATE || type == BS_AUTO3STATE; }

bool IsRadioButtonType(int type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

namespace {

// BS_CENTER and BS_VCENTER are both bits of their pair, so each pair is compared as a whole.
int VerticalCode(DWORD style) {
  // With neither bit set, or with both, the result is the centre code 8.
  switch (style & BS_VCENTER) {
    case BS_BOTTOM: return 16;
    case BS_TOP: return 4;
    default: return 8;
  }
}

}  // namespace

// Adds one horizontal and one vertical code: right and top give 2 + 4 = 6, and a style without
// alignment bits gives 1 + 8 = 9.
int PushButtonAlignment(DWORD style) {
  int horizontal = 1;
  switch (style & BS_CENTER) {
    case BS_RIGHT: horizontal = 2; break;
    case BS_LEFT: horizontal = 0; break;
    default: break;
  }
  return horizontal + VerticalCode(style);
}

// Differs from the push rule in the default alone: without alignment bits the result is 0 + 8 = 8,
// left and centred vertically.
int CheckBoxAlignment(DWORD style) {
  if (style & BS_PUSHLIKE) return PushButtonAlignment(style);
  int horizontal = 0;
  switch (style & BS_CENTER) {
    case BS_RIGHT: horizontal = 2; break;
    case BS_CENTER: horizontal = 1; break;
    default: break;
  }
  return horizontal + VerticalCode(style);
}

LRESULT ButtonDialogCode(int type) {
  // The default button has to be told apart, since a dialog moves the default look between buttons
  // by these codes.
  if (type == BS_DEFPUSHBUTTON) return DLGC_DEFPUSHBUTTON;
  return IsCheckOrRadioButtonType(type) ? DLGC_BUTTON : (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

int NextCheckState(int type, int current) {
  // Tri-state runs 0, 1, 2 and back to 0, as (2 + 1) % 3 = 0; the other auto types switch between
  // 0 and 1. For types that are not auto, any value but 0 becomes 0.
  if (IsAutoButtonType(type)) return (current + 1) % (IsTriStateButtonType(type) ? 3 : 2);
  return current == 0 ? 1 : 0;
}

int BoxState(int check, bool radio, bool enabled, bool hover, bool held, bool keyboardPressed) {
  // A radio button given 2 counts as not checked, so its state never falls on a third-state value.
  if (radio && check != 1) check = 0;
  int look;
  // Disabled goes before all else. Held outside the button looks hot, not pressed, unless the
  // keyboard holds it.
  if (!enabled) look = 3;
  else if (hover) look = held ? 1 : 2;
  else look = keyboardPressed ? 1 : (held ? 2 : 0);
  return check + 3 * look;
}

// For a closing "&" the character read is the terminator, so the result is 0 and the read stays
// within the text.
wchar_t MnemonicOf(const wchar_t* text) {
  if (text == nullptr) return 0;
  for (const wchar_t* p = text; *p != 0; ++p)
    if (*p == L'&') return p[1];
  return 0;
}

// Goes on past the first "&" if that one does not match. The key must be the upper case value:
// "E&xit" matches 'X' (0x58), not 'x'.
bool HasMnemonicKey(const wchar_t* text, unsigned key) {
  if (text == nullptr) return false;
  for (const wchar_t* p = text; *p != 0; ++p)
    if (*p == L'&' && p[1] != 0 && static_cast<unsigned>(::towupper(p[1])) == key) return true;
  return false;
}

}  // namespace extcontrols
