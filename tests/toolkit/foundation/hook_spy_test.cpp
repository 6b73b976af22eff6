// Thread hooks: the six spy lists and their hooks, real get-message, call-window-procedure and
// message-filter hooks on this thread (and not on another), and the mouse and keyboard walks
// with the default handlers' message records, driven through the hook entry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/foundation/hook_spy.h"
#include "toolkit/foundation/hook_spy_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

constexpr UINT kProbe = WM_APP + 7;

// A spy that records the records it is offered, in order, with optional answers.
class RecordingSpy : public CExtHookSpy {
 public:
  explicit RecordingSpy(std::string name = "spy", std::vector<std::string>* log = nullptr, DWORD mask = 0)
      : CExtHookSpy(mask), name_(std::move(name)), log_(log ? log : &ownLog) {}
  void AskClientCoordinates() { ModifySpyFlags(0, kClientCoordinates); }
  bool FilterMessageFirst(MSG& m) override { return Note("first", m, answerFirst); }
  bool FilterMessageSecond(MSG& m) override { return Note("second", m, false); }
  bool FilterMessageLast(MSG& m) override { return Note("last", m, false); }
  bool OnWheelMessage(MSG& m) override { return Note("wheel", m, false); }
  bool OnMouseMoveMessage(MSG& m) override { return Note("move", m, false); }
  bool OnMouseClickMessage(MSG& m) override { return Note("click", m, answerOwn); }
  bool OnKeyMessage(MSG& m) override { return Note("key", m, answerOwn); }
  bool OnGetMessage(MSG& m) override {
    if (m.message != kProbe) return false;
    m.wParam = changeTo;  // the queued message itself
    return Note("get", m, false);
  }
  bool OnCallWndProcMessage(MSG& m) override { return m.message == kProbe && Note("call", m, false); }
  bool OnCallWndProcRetMessage(MSG& m) override { return m.message == kProbe && Note("ret", m, false); }
  bool HandleSysMsgFilterEvent(bool& callNext, LRESULT& result, int code, WPARAM, LPARAM lParam) override {
    filterCodes.push_back(code);
    if (lParam && reinterpret_cast<MSG*>(lParam)->message == kProbe && swallowFilter) {
      callNext = false;
      result = 1;
      return true;
    }
    return false;
  }

  bool Note(const char* what, const MSG& m, bool answer) {
    log_->push_back(name_ + ":" + what);
    records.push_back(m);
    if (onNote) onNote();
    return answer;
  }

  std::string name_;
  std::vector<std::string>* log_;
  std::vector<std::string> ownLog;
  std::vector<MSG> records;
  std::vector<int> filterCodes;
  std::function<void()> onNote;
  bool answerFirst = false;
  bool answerOwn = false;
  bool swallowFilter = false;
  WPARAM changeTo = 0;
};

// A spy whose memory is overwritten when it is deleted (and kept, so that nothing else takes it):
// a spy read after its end reads garbage.
class PoisonedSpy : public RecordingSpy {
 public:
  using RecordingSpy::RecordingSpy;
  static void operator delete(void* p, std::size_t size) { std::memset(p, 0xFF, size); }
};

LRESULT CALLBACK ProbeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) return static_cast<LRESULT>(wParam) + 1000;
  return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND MakeWindow() {
  static ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ProbeProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"HookSpyTestWindow";
    return ::RegisterClassW(&wc);
  }();
  (void)atom;
  return ::CreateWindowExW(0, L"HookSpyTestWindow", L"", WS_POPUP, 100, 100, 200, 150, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
}

// Takes this thread's probe messages from the queue the way a message loop does.
std::vector<WPARAM> DrainProbes(HWND hWnd) {
  std::vector<WPARAM> seen;
  MSG msg;
  while (::PeekMessageW(&msg, hWnd, kProbe, kProbe, PM_REMOVE)) seen.push_back(msg.wParam);
  return seen;
}

class HookSpyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hWnd = MakeWindow();
    ASSERT_NE(nullptr, hWnd);
  }
  void TearDown() override {
    ::DestroyWindow(hWnd);
    for (int i = 0; i < CExtHookSpy::kHookListCount; ++i) {
      EXPECT_EQ(0, hookprobe::SpyCount(static_cast<CExtHookSpy::HookList>(i))) << i;
      EXPECT_FALSE(hookprobe::IsHookInstalled(static_cast<CExtHookSpy::HookList>(i))) << i;
    }
  }
  HWND hWnd = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(HookSpyTest, ListsHoldEachSpyOnceAndHooksLiveWhileTheyHaveSpies) {
  RecordingSpy a, b;
  EXPECT_TRUE(a.StartSpying(CExtHookSpy::kMouseMove, false));
  EXPECT_TRUE(a.StartSpying(CExtHookSpy::kMouseMove, false));
  EXPECT_EQ(1, hookprobe::SpyCount(CExtHookSpy::kMouseList));
  EXPECT_TRUE(hookprobe::IsHookInstalled(CExtHookSpy::kMouseList));
  EXPECT_EQ(WH_MOUSE, hookprobe::InstalledHookKind(CExtHookSpy::kMouseList));
  b.StartSpying(CExtHookSpy::kMouseClick | CExtHookSpy::kKeys, false);
  EXPECT_EQ(2, hookprobe::SpyCount(CExtHookSpy::kMouseList));
  EXPECT_TRUE(hookprobe::IsHookInstalled(CExtHookSpy::kKeyboardList));

  a.StopSpying(CExtHookSpy::kMouseMove);
  EXPECT_FALSE(CExtHookSpy::IsSpyRegistered(&a, CExtHookSpy::kAll));
  EXPECT_TRUE(hookprobe::IsHookInstalled(CExtHookSpy::kMouseList));  // b still uses it
  b.StopSpying(CExtHookSpy::kMouseClick);
  EXPECT_FALSE(hookprobe::IsHookInstalled(CExtHookSpy::kMouseList));
  // Registered means in any list, whatever the mask names.
  EXPECT_TRUE(CExtHookSpy::IsSpyRegistered(&b, CExtHookSpy::kKeys));
  EXPECT_TRUE(CExtHookSpy::IsSpyRegistered(&b, CExtHookSpy::kMouseMove));
  EXPECT_FALSE(CExtHookSpy::IsSpyRegistered(&b, 0));

  // Filter bits stay only with an event bit; mask 0 stops everything. The records a key event
  // offers show which filter bits a spy holds.
  const auto keyRecords = [](RecordingSpy& spy) {
    spy.ownLog.clear();
    bool passOn = true;
    hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 0x001E0001, &passOn);
    return spy.ownLog;
  };
  b.StartSpying(CExtHookSpy::kFilterLast, false);
  EXPECT_EQ((Log{"spy:key", "spy:last"}), keyRecords(b));
  b.StartSpying(0, false);
  EXPECT_FALSE(CExtHookSpy::IsSpyRegistered(&b, CExtHookSpy::kAll));
  b.StartSpying(CExtHookSpy::kKeys, false);
  EXPECT_EQ((Log{"spy:key"}), keyRecords(b));
  a.StartSpying(CExtHookSpy::kFilterFirst, false);
  EXPECT_FALSE(CExtHookSpy::IsSpyRegistered(&a, CExtHookSpy::kAll));
  a.StartSpying(CExtHookSpy::kKeys, false);
  EXPECT_EQ((Log{"spy:key"}), keyRecords(a));
}

TEST_F(HookSpyTest, ConstructorStartsAtTheHead) {
  Log log;
  RecordingSpy tail("tail", &log);
  tail.StartSpying(CExtHookSpy::kKeys, false);
  RecordingSpy head("head", &log, CExtHookSpy::kKeys);
  bool passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 0x001E0001, &passOn);
  EXPECT_EQ((Log{"head:key", "tail:key"}), log);
  EXPECT_TRUE(passOn);
}

TEST_F(HookSpyTest, GetMessageHookSeesAndChangesThisThreadsQueueOnly) {
  RecordingSpy spy;
  spy.changeTo = 77;
  ASSERT_TRUE(spy.StartSpying(CExtHookSpy::kGetMessage, false));
  ::PostMessageW(hWnd, kProbe, 5, 0);
  EXPECT_EQ(std::vector<WPARAM>{77}, DrainProbes(hWnd));  // the change reached the queue
  ASSERT_EQ(1u, spy.records.size());
  EXPECT_EQ(hWnd, spy.records[0].hwnd);
  // A look without removal is not offered.
  ::PostMessageW(hWnd, kProbe, 6, 0);
  MSG peek;
  ::PeekMessageW(&peek, hWnd, kProbe, kProbe, PM_NOREMOVE);
  EXPECT_EQ(1u, spy.records.size());
  DrainProbes(hWnd);
  EXPECT_EQ(2u, spy.records.size());

  // Another thread's queue is not this thread's hook's business.
  std::vector<WPARAM> otherSeen;
  std::thread other([&] {
    HWND own = MakeWindow();
    ::PostMessageW(own, kProbe, 9, 0);
    otherSeen = DrainProbes(own);
    ::SendMessageW(own, kProbe, 9, 0);
    ::DestroyWindow(own);
  });
  other.join();
  EXPECT_EQ(std::vector<WPARAM>{9}, otherSeen);
  EXPECT_EQ(2u, spy.records.size());
}

TEST_F(HookSpyTest, CallWindowProcedureHooksSeeSentMessagesBeforeAndAfter) {
  Log log;
  RecordingSpy spy("s", &log);
  ASSERT_TRUE(spy.StartSpying(CExtHookSpy::kCallWndProc | CExtHookSpy::kCallWndProcRet, false));
  EXPECT_EQ(1003, ::SendMessageW(hWnd, kProbe, 3, 4));
  EXPECT_EQ((Log{"s:call", "s:ret"}), log);
  ASSERT_EQ(2u, spy.records.size());
  EXPECT_EQ(3u, spy.records[1].wParam);
  EXPECT_EQ(4, spy.records[1].lParam);

  std::thread other([&] {
    HWND own = MakeWindow();
    ::SendMessageW(own, kProbe, 1, 0);
    ::DestroyWindow(own);
  });
  other.join();
  EXPECT_EQ(2u, log.size());
}

TEST_F(HookSpyTest, MessageFilterHookIsSetForTheThreadOrReportedMissing) {
  RecordingSpy spy;
  spy.swallowFilter = true;
  // A thread cannot have the system-wide filter kind: the thread's own filter hook stands in.
  ASSERT_TRUE(spy.StartSpying(CExtHookSpy::kSysMsgFilter, false));
  const int kind = hookprobe::InstalledHookKind(CExtHookSpy::kSysMsgFilterList);
  EXPECT_TRUE(kind == WH_MSGFILTER || kind == WH_SYSMSGFILTER) << kind;
  MSG msg{hWnd, kProbe, 0, 0, 0, {0, 0}};
  EXPECT_TRUE(::CallMsgFilterW(&msg, MSGF_DIALOGBOX));  // swallowed by the spy
  ASSERT_FALSE(spy.filterCodes.empty());
  EXPECT_EQ(MSGF_DIALOGBOX, spy.filterCodes.back());
  msg.message = WM_NULL;
  EXPECT_FALSE(::CallMsgFilterW(&msg, MSGF_DIALOGBOX));
  spy.StopSpying(CExtHookSpy::kAll);
  EXPECT_FALSE(hookprobe::IsHookInstalled(CExtHookSpy::kSysMsgFilterList));
}

MOUSEHOOKSTRUCTEX MouseData(HWND hWnd, int x, int y, short wheel = 0) {
  MOUSEHOOKSTRUCTEX data{};
  data.pt = {x, y};
  data.hwnd = hWnd;
  data.mouseData = static_cast<DWORD>(static_cast<WORD>(wheel)) << 16;
  return data;
}

TEST_F(HookSpyTest, MouseEventsReachOnlyTheirSubscribersWithTheRightCoordinates) {
  Log log;
  RecordingSpy client("client", &log), nonClient("nc", &log);
  client.StartSpying(CExtHookSpy::kMouseClick, false);
  client.AskClientCoordinates();
  nonClient.StartSpying(CExtHookSpy::kNcMouseClick, false);
  nonClient.AskClientCoordinates();
  POINT origin{0, 0};
  ::ClientToScreen(hWnd, &origin);

  MOUSEHOOKSTRUCTEX data = MouseData(hWnd, origin.x + 10, origin.y + 20);
  bool passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_NCLBUTTONDOWN, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_NOREMOVE, WM_LBUTTONUP, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  EXPECT_EQ((Log{"client:click", "nc:click"}), log);
  EXPECT_TRUE(passOn);
  ASSERT_EQ(1u, client.records.size());
  EXPECT_EQ(UINT(WM_LBUTTONDOWN), client.records[0].message);
  EXPECT_EQ(MAKELPARAM(10, 20), client.records[0].lParam);  // client coordinates asked for
  ASSERT_EQ(1u, nonClient.records.size());
  EXPECT_EQ(UINT(WM_NCLBUTTONDOWN), nonClient.records[0].message);
  EXPECT_EQ(MAKELPARAM(origin.x + 10, origin.y + 20), nonClient.records[0].lParam);  // screen coordinates

  // A handled click swallows the input.
  client.answerOwn = true;
  EXPECT_EQ(1, hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_RBUTTONDOWN,
                                       reinterpret_cast<LPARAM>(&data), &passOn));
  EXPECT_FALSE(passOn);
}

TEST_F(HookSpyTest, WheelEventsBecomeLineRecordsAndZeroDeltaIsSwallowed) {
  RecordingSpy spy;
  spy.StartSpying(CExtHookSpy::kMouseWheel, false);
  auto& holder = g_PaintManagerHolder;
  const std::uint16_t savedFlags = PmHolderProbe::DetectedOsFlags(holder);
  PmHolderProbe::DetectedOsFlags(holder) |= extpaint::OsNT5OrLater;
  bool passOn = true;
  MOUSEHOOKSTRUCTEX zero = MouseData(hWnd, 150, 160, 0);
  EXPECT_EQ(1, hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_MOUSEWHEEL,
                                       reinterpret_cast<LPARAM>(&zero), &passOn));
  EXPECT_FALSE(passOn);
  EXPECT_TRUE(spy.records.empty());

  MOUSEHOOKSTRUCTEX up = MouseData(hWnd, 150, 160, WHEEL_DELTA);
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&up), &passOn);
  EXPECT_TRUE(passOn);
  ASSERT_EQ(1u, spy.records.size());
  int lines = static_cast<int>(holder.WheelScrollLines());
  if (lines > 2) --lines;
  EXPECT_EQ(UINT(WM_MOUSEWHEEL), spy.records[0].message);
  EXPECT_EQ(-lines, static_cast<short>(HIWORD(spy.records[0].wParam)));
  EXPECT_EQ(0, LOWORD(spy.records[0].wParam));
  EXPECT_EQ(MAKELPARAM(150, 160), spy.records[0].lParam);

  // Before Windows 2000 the wheel is left to the system.
  PmHolderProbe::DetectedOsFlags(holder) &= static_cast<std::uint16_t>(~extpaint::OsNT5OrLater);
  passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&zero),
                          &passOn);
  EXPECT_TRUE(passOn);
  PmHolderProbe::DetectedOsFlags(holder) = savedFlags;
}

TEST_F(HookSpyTest, KeyUpTransitionBitMakesAKeyUpRecordAndFiltersRunInOrder) {
  Log log;
  RecordingSpy spy("k", &log);
  spy.StartSpying(CExtHookSpy::kKeys | CExtHookSpy::kFilterFirst | CExtHookSpy::kFilterSecond |
                  CExtHookSpy::kFilterLast, false);
  bool passOn = true;
  const LPARAM down = MAKELPARAM(1, 0x001E);
  const LPARAM up = MAKELPARAM(1, 0xC01E);
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', down, &passOn);
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', up, &passOn);
  EXPECT_EQ((Log{"k:first", "k:second", "k:key", "k:last", "k:first", "k:second", "k:key", "k:last"}), log);
  ASSERT_EQ(8u, spy.records.size());
  EXPECT_EQ(UINT(WM_KEYDOWN), spy.records[2].message);
  EXPECT_EQ(UINT(WM_KEYUP), spy.records[6].message);
  EXPECT_EQ(WPARAM('A'), spy.records[6].wParam);
  EXPECT_EQ(up, spy.records[6].lParam);
  // A true answer ends the offer; the key is swallowed.
  log.clear();
  spy.answerFirst = true;
  EXPECT_EQ(1, hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'B', down, &passOn));
  EXPECT_FALSE(passOn);
  EXPECT_EQ((Log{"k:first"}), log);
  // Filters a handler asks for while the event is offered take their turns in that same offer.
  log.clear();
  RecordingSpy late("late", &log);
  late.StartSpying(CExtHookSpy::kKeys | CExtHookSpy::kFilterFirst, true);
  late.onNote = [&] {
    late.StartSpying(CExtHookSpy::kKeys | CExtHookSpy::kFilterSecond | CExtHookSpy::kFilterLast, false);
  };
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'C', down, &passOn);
  EXPECT_EQ((Log{"late:first", "late:second", "late:key", "late:last", "k:first"}), log);
}

TEST_F(HookSpyTest, SpiesStoppingOrDestroyedDuringAWalk) {
  Log log;
  RecordingSpy a("a", &log);
  auto* b = new RecordingSpy("b", &log);
  RecordingSpy c("c", &log);
  for (RecordingSpy* s : {&a, b, &c}) s->StartSpying(CExtHookSpy::kKeys | CExtHookSpy::kFilterLast, false);
  a.onNote = [&] {
    if (b != nullptr) {
      delete b;  // the spy after a goes
      b = nullptr;
    }
    a.StopSpying(CExtHookSpy::kAll);  // and a itself, before its last filter
  };
  bool passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 1, &passOn);
  EXPECT_EQ((Log{"a:key", "c:key", "c:last"}), log);

  // A spy that destroys itself while it is offered an event.
  log.clear();
  auto* self = new RecordingSpy("self", &log);
  self->StartSpying(CExtHookSpy::kKeys | CExtHookSpy::kFilterLast, true);
  self->onNote = [&] { delete self; };
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 1, &passOn);
  EXPECT_EQ((Log{"self:key", "c:key", "c:last"}), log);

  // The same on the wheel: a spy that ended itself is not offered its last filter (its memory,
  // poisoned here, may already hold anything).
  log.clear();
  auto* wheel = new PoisonedSpy("wheel", &log);
  wheel->StartSpying(CExtHookSpy::kMouseWheel | CExtHookSpy::kFilterLast, true);
  wheel->onNote = [&] { delete wheel; };
  const std::uint16_t savedFlags = PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder);
  PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder) |= extpaint::OsNT5OrLater;
  MOUSEHOOKSTRUCTEX data = MouseData(hWnd, 10, 10, WHEEL_DELTA);
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_MOUSEWHEEL, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder) = savedFlags;
  EXPECT_EQ((Log{"wheel:wheel"}), log);

  // A spy that joins again on every call cannot keep the walk going for ever.
  log.clear();
  int calls = 0;
  c.onNote = [&] {
    ++calls;
    c.StopSpying(CExtHookSpy::kAll);
    c.StartSpying(CExtHookSpy::kKeys, false);
  };
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 1, &passOn);
  EXPECT_GT(calls, 1);
  EXPECT_LT(calls, 100);
  c.StopSpying(CExtHookSpy::kAll);
}

// A walk nested in a handler in which the next spy of the outer walk goes: the outer walk starts
// again at the head rather than step to the spy that is gone.
TEST_F(HookSpyTest, AChangeSeenByANestedWalkRestartsTheWalkAroundIt) {
  Log log;
  RecordingSpy last("last", &log);
  auto* gone = new PoisonedSpy("gone", &log);
  RecordingSpy outer("outer", &log);
  last.StartSpying(CExtHookSpy::kKeys, false);
  gone->StartSpying(CExtHookSpy::kKeys, true);
  outer.StartSpying(CExtHookSpy::kKeys, true);
  bool nested = false;
  outer.onNote = [&] {
    if (nested) return;
    nested = true;
    bool passOn = true;
    hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'N', 1, &passOn);
  };
  gone->onNote = [&] { delete gone; };
  bool passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kKeyboardList, HC_ACTION, 'A', 1, &passOn);
  EXPECT_EQ((Log{"outer:key", "outer:key", "gone:key", "outer:key", "last:key", "outer:key", "last:key"}), log);
}

}  // namespace
