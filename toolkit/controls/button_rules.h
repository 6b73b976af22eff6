// The buttons' small rules, apart from any window so tests can take them as tables: the type
// classes, the alignment codes of a style, the dialog code, the next check state of a click and
// the box state a check box or radio button is painted in.
#pragma once

#include <windows.h>

namespace extcontrols {

// The type bits of a BS_ style.
constexpr int ButtonTypeOf(DWORD style) { return static_cast<int>(style & BS_TYPEMASK); }
bool IsPushButtonType(int type);
bool IsCheckOrRadioButtonType(int type);
bool IsAutoButtonType(int type);
bool IsTriStateButtonType(int type);
bool IsRadioButtonType(int type);

// Horizontal 0 left, 1 centre, 2 right plus vertical 4 top, 8 centre, 16 bottom. A push button
// (or a push-like check box) centres by default; a check box or radio button sits left.
int PushButtonAlignment(DWORD style);
int CheckBoxAlignment(DWORD style);

// The WM_GETDLGCODE answer of a push or check type (radio buttons answer their own).
LRESULT ButtonDialogCode(int type);

// The state after a click: auto types cycle (three states when tri-state), others negate.
int NextCheckState(int type, int current);

// The painted state: check (0, 1, 2; a radio knows only 1 as checked) + 3 x look, where look is
// 3 disabled, and else, hovered: 1 held, 2 hot; not hovered: 1 pressed by the keyboard, 2 held
// outside, 0 normal.
int BoxState(int check, bool radio, bool enabled, bool hover, bool held, bool keyboardPressed);

// The mnemonic of a button text: the character after its first "&", 0 when there is none or
// the "&" ends the text.
wchar_t MnemonicOf(const wchar_t* text);
// Whether any "&" of the text is followed by a character whose upper case is the key.
bool HasMnemonicKey(const wchar_t* text, unsigned key);

}  // namespace extcontrols
