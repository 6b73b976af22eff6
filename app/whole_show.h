// Shows a top-level window once all of it is painted, so that it never appears piecewise.
#pragma once

#include <windows.h>

#include <functional>

// Shows `window` (a plain window, not a layered one) with `show`, paints it and its children,
// and only then puts it on the screen, whole. `beforeScreen` puts the windows that stay above it there; it runs before the window
// appears and again once the system has brought the window forward.
void ShowWhenPainted(HWND window, const std::function<void()>& show, const std::function<void()>& beforeScreen);

// A wait of no time: the system hands what this thread's windows have drawn and asked for so far
// to the screen (Wine does so only when the thread waits).
void HandOverToScreen();

// Runs `hide`, which takes `above`, a window over `window`, off the screen: `window`'s pixels
// show where `above` lay at once, not once the system gets to repainting them. On its way out
// `above` takes no more input and stands behind `window` in the system's order, showing
// `window`'s part.
void UncoverWhenPainted(HWND window, HWND above, const std::function<void()>& hide);
