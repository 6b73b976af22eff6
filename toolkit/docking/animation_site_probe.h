// The site's running-fade bookkeeping, for checks no caller can make from outside: the timer a
// client runs on, the number of window timers, and the hook sink.
#pragma once

#include "toolkit/docking/animation_site.h"

struct CExtAnimationSiteProbe {
  // The timer id the client's fade runs on (0: idle).
  static WORD TimerOf(const CExtAnimationSite& site, CExtAnimationClient* client) {
    WORD id = 0;
    return site.m_mapClientTimers.Lookup(client, id) ? id : 0;
  }
  static INT_PTR WindowTimerCount(const CExtAnimationSite& site) { return site.m_mapStepTimeTimers.GetCount(); }
  static const CExtHookSink& HookSink(const CExtAnimationSite& site) { return site.m_hookSink; }
};
