// A structured-exception guard for calls into system libraries that may fault (the visual-styles
// library of some systems raises access violations from a few entry points). GCC has no
// __try/__except, so the guard is one small assembly frame with its own exception scope: a
// structured exception raised below it unwinds back to it and the call reports failure. C++
// exceptions are not structured exceptions to it: they pass through as usual.
#pragma once

#include <type_traits>

// Runs fn(context); false when a structured exception stopped it.
bool ExtCallGuarded(void (*fn)(void* context), void* context);

// The same for any callable.
template <typename Fn>
bool ExtCallGuarded(Fn&& fn) {
  auto thunk = [](void* context) { (*static_cast<std::remove_reference_t<Fn>*>(context))(); };
  return ExtCallGuarded(+thunk, const_cast<void*>(static_cast<const void*>(&fn)));
}
