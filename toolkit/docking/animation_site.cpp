/*
 * Runs cross-fades for a window's registered clients on shared window timers. A start request
 * finds or makes the timer for the client's step time and records the client against it. Each
 * WM_TIMER the hook sink sees comes back through OnAnimationHookMessage to OnAnimationTimer, which
 * steps that timer's clients and stops the finished ones. Two maps carry the state, client to
 * timer id and step time to timer id, and StopAnimationTimer takes entries out of both. Teardown
 * must mark the site as dying before anything asks for its window.
 */
#include "toolkit/docking/animation_site.h"

// ---- the hook sink ----

CExtAnimationSite::AnimationHookSink::AnimationHookSink(CExtAnimationSite* site)
    : CExtHookSink(true), m_pSite(site) {
  AttachToSiteWindow(false);
}

CExtAnimationSite::AnimationHookSink::~AnimationHookSink() { NotifySiteDetach(); }

// Binding the site already bound does nothing, so a caller that wants a fresh attachment has to
// bind null first. The old site hears of the detachment before the pointer changes.
void CExtAnimationSite::AnimationHookSink::BindSite(CExtAnimationSite* site, bool attach) {
  if (site == m_pSite) return;
  NotifySiteDetach();
  m_pSite = site;
  AttachToSiteWindow(attach);
}

bool CExtAnimationSite::AnimationHookSink::AttachToSiteWindow(bool attach) {
  if (m_pSite == nullptr) return false;
  HWND hWnd = m_pSite->GetAnimationSiteHwnd();
  if (hWnd == nullptr) return false;
  ModifySinkFlags(kAttachRequested, attach ? kAttachRequested : 0);
  if (attach) SetWindowAttachment(hWnd, false, false);
  m_pSite->OnAnimationHookAttached();
  return true;
}

void CExtAnimationSite::AnimationHookSink::NotifySiteDetach() {
  if (m_pSite != nullptr) m_pSite->OnAnimationHookDetached();
}

bool CExtAnimationSite::AnimationHookSink::FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam,
                                                         LPARAM& lParam) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m_pSite != nullptr && hWnd == m_pSite->GetAnimationSiteHwnd()) {
    // The pointer stays bound, so the site may be told of the detachment again, by WM_NCDESTROY
    // and at the later unbinding.
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
      NotifySiteDetach();
      return false;
    }
    if (m_pSite->OnAnimationHookMessage(result, hWnd, message, wParam, lParam)) return true;
    return false;
  }
  return CExtHookSink::FilterMessage(result, hWnd, message, wParam, lParam);
}

// ---- the site ----

CExtAnimationSite::CExtAnimationSite(bool enabled) {
  if (enabled) m_nSiteFlags |= SiteAnimationEnabled;
  RegisterBridge(true);
}

// The order matters: once the site is marked dying, SiteWindow no longer calls the pure virtual
// GetAnimationSiteHwnd, whose derived implementation is gone by now. Unbinding the sink leaves its
// own destructor no site to call. Clients are not owned, so they are detached but not deleted.
CExtAnimationSite::~CExtAnimationSite() {
  MarkSiteDying();
  UnregisterBridge();
  RemoveAnimationHook();
  RemoveAnimationClients(0, -1, false);
}

void CExtAnimationSite::RegisterBridge(bool atTail) { g_PaintManagerHolder.AttachBridge(this, atTail); }
void CExtAnimationSite::UnregisterBridge() { g_PaintManagerHolder.DetachBridge(this); }
HWND CExtAnimationSite::BridgedWindow() { return SiteWindow(); }
CExtPaintManager* CExtAnimationSite::BridgedManager() { return g_PaintManagerHolder.CurrentManager(); }

void CExtAnimationSite::HandleManagerReplaced(CExtPaintManager* newManager) {
  for (INT_PTR i = 0; i < m_arrClients.GetSize(); ++i) {
    CExtAnimationClient* client = m_arrClients[i];
    if (client == nullptr) continue;
    // Stopped before the looks are emptied, so OnAnimationFinished still finds them.
    StopAnimationTimer(client);
    client->GetAnimationImage(false).Empty();
    client->GetAnimationImage(true).Empty();
  }
  CExtPmBridge::HandleManagerReplaced(newManager);
}

bool CExtAnimationSite::IsAnimationSiteEnabled() const { return (m_nSiteFlags & SiteAnimationEnabled) != 0; }

void CExtAnimationSite::EnableAnimationSite(bool enable) {
  m_nSiteFlags = static_cast<BYTE>(enable ? (m_nSiteFlags | SiteAnimationEnabled)
                                          : (m_nSiteFlags & ~SiteAnimationEnabled));
}

bool CExtAnimationSite::IsAnimationSiteActive() { return IsAnimationSiteEnabled() && SiteWindow() != nullptr; }

INT_PTR CExtAnimationSite::GetAnimationClientCount(bool countA, bool countB) const {
  return countA && countB ? m_arrClients.GetSize() : 0;
}

CExtAnimationClient* CExtAnimationSite::GetAnimationClientAt(INT_PTR index) {
  if (index < 0 || index >= m_arrClients.GetSize()) return nullptr;
  return m_arrClients[index];
}

// An index equal to the size appends. A client already present is refused, since a second entry
// would be stepped twice on each tick.
bool CExtAnimationSite::InsertAnimationClient(INT_PTR index, CExtAnimationClient* client) {
  if (client == nullptr || index < 0 || index > m_arrClients.GetSize()) return false;
  if (FindAnimationClient(client) >= 0) return false;
  m_arrClients.InsertAt(index, client);
  return true;
}

bool CExtAnimationSite::AddAnimationClient(CExtAnimationClient* client) {
  return InsertAnimationClient(m_arrClients.GetSize(), client);
}

INT_PTR CExtAnimationSite::FindAnimationClient(const CExtAnimationClient* client) const {
  if (client == nullptr) return -1;
  for (INT_PTR i = 0; i < m_arrClients.GetSize(); ++i)
    if (m_arrClients[i] == client) return i;
  return -1;
}

INT_PTR CExtAnimationSite::RemoveAnimationClients(INT_PTR index, INT_PTR count, bool deleteThem) {
  const INT_PTR size = m_arrClients.GetSize();
  if (index < 0 || count == 0 || index >= size) return 0;
  if (count == -1 || count > size - index) count = size - index;
  INT_PTR removed = 0;
  // The index stands still because RemoveAt moves the next client into its place. Each client
  // leaves the array before its fade is stopped, so finish handlers no longer find it there, and
  // the size is read again because they may change the array.
  for (; removed < count && index < m_arrClients.GetSize(); ++removed) {
    CExtAnimationClient* client = m_arrClients[index];
    m_arrClients.RemoveAt(index);
    StopAnimationTimer(client);
    if (deleteThem) delete client;
  }
  return removed;
}

bool CExtAnimationSite::RemoveAnimationClient(CExtAnimationClient* client, bool deleteIt) {
  const INT_PTR index = FindAnimationClient(client);
  if (index < 0) return false;
  return RemoveAnimationClients(index, 1, deleteIt) == 1;
}

HWND CExtAnimationSite::SiteWindow() {
  HWND hWnd = m_bSiteDying ? m_hWndTimers : GetAnimationSiteHwnd();
  return hWnd != nullptr && ::IsWindow(hWnd) ? hWnd : nullptr;
}

bool CExtAnimationSite::IsTimerIdInUse(WORD timerId) const {
  for (POSITION pos = m_mapStepTimeTimers.GetStartPosition(); pos != nullptr;) {
    WORD stepTime = 0, id = 0;
    m_mapStepTimeTimers.GetNextAssoc(pos, stepTime, id);
    if (id == timerId) return true;
  }
  return false;
}

bool CExtAnimationSite::StartAnimationTimer(CExtAnimationClient* client, int kind) {
  if (client == nullptr) return false;
  // A restart ends the old fade first, while the client still holds the old kind, so
  // OnAnimationFinished gets the kind that was running. A start that fails later leaves the client
  // stopped with the new kind set.
  StopAnimationTimer(client);
  client->SetAnimationKind(kind);
  HWND hWnd = SiteWindow();
  if (hWnd == nullptr) return false;
  const WORD stepTime = static_cast<WORD>(client->GetAnimationStepTimeFor(kind));
  WORD timerId = 0;
  // Clients with the same step time share a timer: with the default id range, the first at 40 ms
  // gets 8700, a second at 40 ms joins it, and one at 20 ms gets 8701.
  if (!m_mapStepTimeTimers.Lookup(stepTime, timerId)) {
    UINT candidate = GetFirstAnimationTimerId();
    while (candidate <= GetLastAnimationTimerId() && IsTimerIdInUse(static_cast<WORD>(candidate))) ++candidate;
    if (candidate > GetLastAnimationTimerId()) return false;
    timerId = static_cast<WORD>(candidate);
    // A timer the system refused would leave its clients running for ever.
    if (::SetTimer(hWnd, timerId, stepTime, nullptr) == 0) return false;
    m_mapStepTimeTimers.SetAt(stepTime, timerId);
    m_hWndTimers = hWnd;
  }
  // OnAnimationTimer finds clients through m_arrClients, so the client must also be registered
  // there or its fade is never stepped.
  m_mapClientTimers.SetAt(client, timerId);
  client->OnAnimationStarted(kind);
  return true;
}

bool CExtAnimationSite::RequestAnimationStart(CExtAnimationClient* client, int kind) {
  return StartAnimationTimer(client, kind);
}

void CExtAnimationSite::StopAnimationTimer(CExtAnimationClient* client) {
  if (client == nullptr) return;
  WORD timerId = 0;
  if (!m_mapClientTimers.Lookup(client, timerId)) return;
  // Removed before the search for other users, so that the client does not count as one of them,
  // and before the handlers run, so that a nested stop finds nothing to do.
  m_mapClientTimers.RemoveKey(client);
  const RECT rect = client->GetAnimationRect();
  bool stillUsed = false;
  for (POSITION pos = m_mapClientTimers.GetStartPosition(); pos != nullptr && !stillUsed;) {
    CExtAnimationClient* other = nullptr;
    WORD id = 0;
    m_mapClientTimers.GetNextAssoc(pos, other, id);
    stillUsed = id == timerId;
  }
  HWND hWnd = SiteWindow();
  bool killed = false;
  if (!stillUsed) {
    // The entry goes by its timer id: the theme may answer another step time for the kind by
    // now (it was just replaced), and a stale entry would hand out a timer that no longer runs.
    for (POSITION pos = m_mapStepTimeTimers.GetStartPosition(); pos != nullptr;) {
      WORD stepTime = 0, id = 0;
      m_mapStepTimeTimers.GetNextAssoc(pos, stepTime, id);
      if (id == timerId) {
        m_mapStepTimeTimers.RemoveKey(stepTime);
        break;
      }
    }
    if (hWnd != nullptr) ::KillTimer(hWnd, timerId);
    killed = true;
  }
  if (hWnd != nullptr) ::InvalidateRect(hWnd, &rect, TRUE);
  client->OnAnimationFinished(client->GetAnimationKind());
  if (killed) OnAnimationTimerReleased(timerId);
}

bool CExtAnimationSite::OnAnimationHookMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM wParam,
                                               LPARAM /*lParam*/) {
  if (message != WM_TIMER || hWnd == nullptr || hWnd != SiteWindow()) return false;
  if (!OnAnimationTimer(static_cast<UINT>(wParam))) return false;
  result = 0;
  return true;
}

bool CExtAnimationSite::OnAnimationTimer(UINT timerId) {
  // The range test comes before the cast to WORD, which would otherwise turn 74236 into 8700 and
  // take a foreign timer for the site's own.
  if (SiteWindow() == nullptr || timerId > 0xFFFF || !IsTimerIdInUse(static_cast<WORD>(timerId))) return false;
  int invalidated = 0;
  // Later-registered clients get the repaint places first; a stopped client's handlers may
  // change the array, so the index is checked on every turn.
  for (INT_PTR i = m_arrClients.GetSize() - 1; i >= 0; --i) {
    if (i >= m_arrClients.GetSize()) continue;
    CExtAnimationClient* client = m_arrClients[i];
    WORD clientTimer = 0;
    if (client == nullptr || !m_mapClientTimers.Lookup(client, clientTimer)) continue;
    const int kind = client->GetAnimationKind();
    // Tested before the timer ids are compared, so a client that no longer qualifies, for instance
    // because it was disabled, is ended on the tick of whichever site timer comes first.
    if (!client->IsAnimationRunning(kind)) {
      StopAnimationTimer(client);
      continue;
    }
    if (clientTimer != timerId) continue;
    client->SetAnimationStep(client->GetAnimationStep() + 1);
    // With five steps, a client at step 4 moves to 5, no longer counts as running and is stopped.
    // The counter passes from 0 to 10, so one tick invalidates at most eleven clients, and further
    // ones on this timer have their fades ended at once.
    if (client->IsAnimationRunning(kind) && invalidated <= 10) {
      client->InvalidateAnimationRect();
      ++invalidated;
    } else {
      StopAnimationTimer(client);
    }
  }
  return true;
}

bool CExtAnimationSite::InstallAnimationHook(bool attach) {
  m_hookSink.BindSite(nullptr, false);
  HWND hWnd = SiteWindow();
  if (hWnd == nullptr) return false;
  m_hookSink.BindSite(this, attach);
  return m_hookSink.IsAttachedTo(hWnd);
}

void CExtAnimationSite::RemoveAnimationHook() { m_hookSink.BindSite(nullptr, false); }

int CExtAnimationSite::PumpAnimationMessages() {
  if (!IsAnimationSiteEnabled()) return 0;
  HWND hWnd = SiteWindow();
  if (hWnd == nullptr) return 0;
  bool dispatched = false;
  auto drain = [&](UINT first, UINT last) {
    MSG msg;
    // The peek keeps GetMessageW from blocking, as it is called only when a matching message
    // waits.
    while (::PeekMessageW(&msg, hWnd, first, last, PM_NOREMOVE)) {
      if (!::GetMessageW(&msg, hWnd, first, last)) break;
      ::DispatchMessageW(&msg);
      dispatched = true;
    }
  };
  // Timer ticks come first, so the frames they invalidate can be painted by the flush below. With
  // nothing dispatched there is no flush and the result is 0.
  drain(WM_TIMER, WM_TIMER);
  drain(WM_MOUSEFIRST, 0x209);
  return dispatched ? CExtPaintManager::FlushPaintMessages(true, true, true) : 0;
}

// ---- the singleton ----

CExtAnimationSingleton::CExtAnimationSingleton(bool enabled, int step, int stepCount, int stepTime, const RECT* rect)
    : CExtAnimationSite(enabled), CExtAnimationClient(nullptr, enabled, false, step, stepCount, stepTime, rect) {
  SetAnimationSite(this);
}

CExtAnimationSingleton::~CExtAnimationSingleton() {
  // The derived control and its window answer are gone: the site part must not ask for them.
  MarkSiteDying();
  // Base parts are destroyed in reverse order, the client before the site, so the client leaves
  // the site's array now, while both parts are still whole.
  SetAnimationSite(nullptr);
}
