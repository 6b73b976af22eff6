// A state change of a control animated as a whole: the look before is captured, the change made,
// and the fade to the look after begun, unless an outer change already holds the lock.
#pragma once

#include "toolkit/docking/animation_client.h"

namespace extcontrols {

template <class Change>
void AnimateChange(CExtAnimationClient& client, int kind, Change&& change) {
  const bool locked = client.IsAnimationLocked();
  if (!locked) {
    client.AnimationLock();
    client.BeginAnimationOnSite(false, kind);
  }
  change();
  if (!locked) {
    client.BeginAnimationOnSite(true, kind);
    client.AnimationUnlock();
  }
}

}  // namespace extcontrols
