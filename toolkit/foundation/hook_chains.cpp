#include "toolkit/foundation/hook_chains.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/afxwin.h"
#include "framework/fwinternal.h"
#include "toolkit/foundation/hook_chains_probe.h"

// One running offer of a message to a chain's sinks: the position of the sink being called and
// the end of the range. Sinks that join or leave the chain move both, so the offer neither
// skips a sink that stays nor calls one twice.
struct OfferCursor {
  int pos = 0;
  int end = 0;
  OfferCursor* outer = nullptr;
};

struct CExtHookSink::HookChains_t {
  BYTE flags = 0;  // 0x1: the window's procedure never receives WM_NCDESTROY, no sink is told
  HookSinkArray_t sinks;
  HWND hWnd = nullptr;
  WNDPROC savedProc = nullptr;

  OfferCursor* offers = nullptr;  // running offers, innermost first
  int busy = 0;                   // window procedure calls running on this chain
  bool retired = false;           // out of the map; freed when the last call returns

  int IndexOf(const CExtHookSink* sink) const {
    for (INT_PTR i = 0; i < sinks.GetSize(); ++i)
      if (sinks[i] == sink) return static_cast<int>(i);
    return -1;
  }
  int Count() const { return static_cast<int>(sinks.GetSize()); }
  // The dispatch reads whether a sink ends the destruction notices.
  static BYTE SinkFlags(const CExtHookSink& sink) { return sink.m_flags; }
  std::vector<CExtHookSink*> Copy() const {
    return sinks.IsEmpty() ? std::vector<CExtHookSink*>{} : std::vector<CExtHookSink*>(sinks.GetData(), sinks.GetData() + sinks.GetSize());
  }
  void Insert(int at, CExtHookSink* sink) {
    sinks.InsertAt(at, sink);
    for (OfferCursor* c = offers; c != nullptr; c = c->outer) {
      if (at <= c->pos) ++c->pos;
      if (at < c->end) ++c->end;
    }
  }
  void RemoveAt(int at) {
    sinks.RemoveAt(at);
    for (OfferCursor* c = offers; c != nullptr; c = c->outer) {
      if (at < c->end) --c->end;
      if (at <= c->pos) --c->pos;
    }
  }
  void Clear() {
    sinks.RemoveAll();
    for (OfferCursor* c = offers; c != nullptr; c = c->outer) c->pos = c->end = 0;
  }
};

namespace {

using Chain = CExtHookSink::HookChains_t;
using ChainMap = CMap<HWND, HWND, Chain*, Chain*>;

// Every hooked window's chain, made on first use and never destroyed: windows may still be
// hooked while the program's statics go away.
ChainMap& g_HookChains() {
  static auto* chains = new ChainMap(10);
  return *chains;
}

Chain* FindChain(HWND hWnd) {
  Chain* chain = nullptr;
  return g_HookChains().Lookup(hWnd, chain) ? chain : nullptr;
}

// Every hooked window with its chain, taken before the caller changes any chain.
std::vector<std::pair<HWND, Chain*>> AllChains() {
  std::vector<std::pair<HWND, Chain*>> all;
  const ChainMap& chains = g_HookChains();
  for (POSITION pos = chains.GetStartPosition(); pos != nullptr;) {
    HWND hWnd = nullptr;
    Chain* chain = nullptr;
    chains.GetNextAssoc(pos, hWnd, chain);
    all.emplace_back(hWnd, chain);
  }
  return all;
}

// The thread's record of the message being processed: the framework's own, so that
// GetCurrentMessage and Default inside a sink see the hooked message too.
MSG& CurrentMessage() { return fw::detail::GetThreadState().lastSent; }

LRESULT CALLBACK ChainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// The saved procedure of the window whose message the chain is processing on this thread; 0
// outside that processing.
LRESULT CallSavedProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hWnd = CurrentMessage().hwnd;
  const Chain* chain = hWnd != nullptr ? FindChain(hWnd) : nullptr;
  if (chain == nullptr) return 0;
  return ::CallWindowProcW(chain->savedProc, hWnd, message, wParam, lParam);
}

void FreeChainWhenIdle(Chain* chain) {
  if (chain->busy > 0) chain->retired = true;
  else delete chain;
}

// Ends a chain: deletes its auto-delete sinks, puts the saved procedure back and forgets the
// chain. When another procedure was installed over the chain's on a window that goes on living,
// the chain cannot step out of the window's way: it stays, empty, passing every message on,
// until the window ends.
void DestroyChain(Chain* chain, bool windowEnding) {
  const std::vector<CExtHookSink*> sinks = chain->Copy();
  chain->Clear();
  for (CExtHookSink* sink : sinks)
    if (sink->IsAutoDelete()) delete sink;
  const bool ours = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(chain->hWnd, GWLP_WNDPROC)) == &ChainWindowProc;
  if (!ours && !windowEnding && ::IsWindow(chain->hWnd)) return;
  ::SetWindowLongPtrW(chain->hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->savedProc));
  if (FindChain(chain->hWnd) == chain) g_HookChains().RemoveKey(chain->hWnd);
  FreeChainWhenIdle(chain);
}

struct BusyGuard {
  explicit BusyGuard(Chain* c) : chain(c) { ++chain->busy; }
  ~BusyGuard() {
    if (--chain->busy == 0 && chain->retired) delete chain;
  }
  Chain* chain;
};

struct OfferGuard {
  OfferGuard(Chain* c, int end) : chain(c) {
    cursor.end = end;
    cursor.outer = chain->offers;
    chain->offers = &cursor;
  }
  ~OfferGuard() { chain->offers = cursor.outer; }
  Chain* chain;
  OfferCursor cursor;
};

LRESULT DispatchChainMessage(Chain* chain, UINT message, WPARAM& wParam, LPARAM& lParam) {
  BusyGuard busy(chain);
  const HWND hWnd = chain->hWnd;
  OfferGuard offer(chain, chain->Count());
  OfferCursor& c = offer.cursor;
  // The sinks offered the message get the after-notice; sinks that joined meanwhile do not.
  // Compared by address only: a sink that left may be gone.
  std::vector<const CExtHookSink*> offered;
  bool skip = (chain->flags & 0x1) != 0;
  for (c.pos = 0; c.pos < c.end; ++c.pos) {
    CExtHookSink* sink = chain->sinks[c.pos];
    offered.push_back(sink);
    if (message != WM_NCDESTROY) {
      LRESULT result = 0;
      if (sink->FilterMessage(result, hWnd, message, wParam, lParam)) return result;
    } else if (!skip) {
      if (Chain::SinkFlags(*sink) & CExtHookSink::kEndsDestroyNotices) skip = true;
      else sink->OnWindowDestroyed(hWnd);
    }
  }
  const WNDPROC savedProc = chain->savedProc;
  if (message == WM_NCDESTROY) {
    if (!chain->retired) DestroyChain(chain, true);
    if (skip) return 0;
  }
  LRESULT result = ::CallWindowProcW(savedProc, hWnd, message, wParam, lParam);
  if (chain->retired || !::IsWindow(hWnd) || FindChain(hWnd) != chain) return result;
  c.end = chain->Count();
  for (c.pos = 0; c.pos < c.end; ++c.pos) {
    if (!::IsWindow(hWnd) || FindChain(hWnd) != chain) break;
    CExtHookSink* sink = chain->sinks[c.pos];
    if (sink != nullptr && std::find(offered.begin(), offered.end(), sink) != offered.end())
      sink->OnMessageProcessed(result, hWnd, message, wParam, lParam);
  }
  return result;
}

LRESULT CALLBACK ChainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG& record = CurrentMessage();
  const MSG saved = record;
  record.hwnd = hWnd;
  record.message = message;
  record.wParam = wParam;
  record.lParam = lParam;
  LRESULT result = 0;
  try {
    if (Chain* chain = FindChain(hWnd)) result = DispatchChainMessage(chain, message, wParam, lParam);
  } catch (CException* e) {
    fw::detail::ReportBoundaryException(e, &record);
    e->Delete();
  } catch (const std::exception& e) {
    fw::detail::ReportBoundaryException(e.what(), &record);
  } catch (...) {
    fw::detail::ReportBoundaryException("unknown exception", &record);
  }
  if (message == WM_NCDESTROY || !::IsWindow(hWnd)) g_HookChains().RemoveKey(hWnd);
  record = saved;
  return result;
}

}  // namespace

CExtHookSink::CExtHookSink(bool dispatchByMessage) : m_flags(dispatchByMessage ? kDispatchByMessage : 0) {}

CExtHookSink::~CExtHookSink() {
  if (m_pAlive != nullptr) *m_pAlive = false;
  for (const auto& [hWnd, chain] : AllChains()) {
    const int at = chain->IndexOf(this);
    if (at >= 0) chain->RemoveAt(at);
  }
}

LRESULT CExtHookSink::CallOriginalWithParams(WPARAM wParam, LPARAM lParam) {
  return CallSavedProcedure(CurrentMessage().message, wParam, lParam);
}

LRESULT CExtHookSink::CallOriginalWithMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallSavedProcedure(message, wParam, lParam);
}

LRESULT CExtHookSink::CallOriginalUnchanged() {
  const MSG current = CurrentMessage();
  return CallSavedProcedure(current.message, current.wParam, current.lParam);
}

bool CExtHookSink::FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) {
  if (!(m_flags & kDispatchByMessage)) return false;
  switch (message) {
    case WM_PAINT: return OnPaintMessage(result, hWnd, wParam);
    case WM_ERASEBKGND: return OnEraseBackgroundMessage(result, hWnd, wParam);
    case WM_NOTIFY: return OnNotifyMessage(result, hWnd, wParam, lParam);
    case WM_NCPAINT: return OnNcPaintMessage(result, hWnd, wParam);
    case WM_COMMAND: return OnCommandMessage(result, hWnd, HIWORD(wParam), LOWORD(wParam), lParam);
    case WM_PRINT:
    case WM_PRINTCLIENT: return OnPrintMessage(result, hWnd, wParam);
    default: return false;
  }
}

bool CExtHookSink::SetWindowAttachment(HWND hWnd, bool detach, bool atHead) {
  if (!detach) {
    if (hWnd == nullptr || !::IsWindow(hWnd)) return false;
    Chain* chain = FindChain(hWnd);
    if (chain == nullptr) {
      chain = new Chain;
      chain->hWnd = hWnd;
      chain->savedProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
      if (chain->savedProc == nullptr) {
        delete chain;
        return false;
      }
      // A window of another process cannot be subclassed: the attachment fails.
      ::SetLastError(0);
      if (::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChainWindowProc)) == 0 &&
          ::GetLastError() != 0) {
        delete chain;
        return false;
      }
      g_HookChains().SetAt(hWnd, chain);
    }
    if (chain->IndexOf(this) >= 0) return true;
    chain->Insert(atHead ? 0 : chain->Count(), this);
    OnAttached(hWnd);
    return true;
  }
  Chain* chain = FindChain(hWnd);
  if (chain == nullptr || chain->IndexOf(this) < 0) return true;
  OnDetached(hWnd);
  const int at = chain->IndexOf(this);  // OnDetached may have changed the chain
  if (at >= 0) chain->RemoveAt(at);
  // The sink goes while the window is still hooked: its destructor may talk to the window.
  if (at >= 0 && IsAutoDelete()) delete this;
  // Looked up again: the destructor may have changed the chain, or ended the window.
  chain = FindChain(hWnd);
  if (chain != nullptr && chain->sinks.IsEmpty()) DestroyChain(chain, false);
  return true;
}

void CExtHookSink::DetachFromAllWindows() {
  std::vector<HWND> windows;
  CollectAttachedWindows(windows);
  bool alive = true;
  m_pAlive = &alive;
  for (HWND hWnd : windows) {
    SetWindowAttachment(hWnd, true, false);
    if (!alive) return;  // an auto-delete sink went with its first chain
  }
  m_pAlive = nullptr;
}

bool CExtHookSink::IsAttachedTo(HWND hWnd) const {
  const Chain* chain = FindChain(hWnd);
  return chain != nullptr && chain->IndexOf(this) >= 0;
}

void CExtHookSink::CollectAttachedWindows(std::vector<HWND>& windows) const {
  windows.clear();
  for (const auto& [hWnd, chain] : AllChains())
    if (chain->IndexOf(this) >= 0) windows.push_back(hWnd);
}

std::vector<CExtHookSink*> hookprobe::ChainSinks(HWND hWnd) {
  const Chain* chain = FindChain(hWnd);
  return chain != nullptr ? chain->Copy() : std::vector<CExtHookSink*>{};
}

bool hookprobe::HasChain(HWND hWnd) { return FindChain(hWnd) != nullptr; }

INT_PTR hookprobe::ChainCount() { return g_HookChains().GetCount(); }

BYTE hookprobe::SinkFlags(const CExtHookSink& sink) { return Chain::SinkFlags(sink); }
