// Menu sounds with fake system calls: which events play what, one request at a time, the purge
// before a popup sound, and recovery from a worker that cannot be started.
#include <gtest/gtest.h>
#include <mmsystem.h>

#include <mutex>
#include <string>
#include <vector>

#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/sound_player_probe.h"

namespace {

struct Played {
  std::wstring sound;  // empty for a null alias
  DWORD flags;
};

// What the fake calls saw and how they behave.
struct Fake {
  std::mutex lock;
  std::vector<Played> played;
  int threadsStarted = 0;
  int failThreads = 0;          // this many next CreateThread calls fail
  HANDLE holdCommand = nullptr; // while not signalled, "MenuCommand" keeps sounding
};
Fake* g_fake = nullptr;

BOOL WINAPI FakePlaySound(LPCWSTR sound, HMODULE, DWORD flags) {
  {
    std::lock_guard<std::mutex> guard(g_fake->lock);
    g_fake->played.push_back({sound ? sound : L"", flags});
  }
  if (sound && std::wstring(sound) == L"MenuCommand") ::WaitForSingleObject(g_fake->holdCommand, 10000);
  return TRUE;
}

HANDLE WINAPI FakeCreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stack, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD flags, LPDWORD id) {
  {
    std::lock_guard<std::mutex> guard(g_fake->lock);
    if (g_fake->failThreads > 0) {
      --g_fake->failThreads;
      return nullptr;
    }
    ++g_fake->threadsStarted;
  }
  return ::CreateThread(security, stack, start, parameter, flags, id);
}

class SoundPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    g_fake = &m_fake;
    m_fake.holdCommand = ::CreateEventW(nullptr, TRUE, TRUE, nullptr);
    soundprobe::SystemCalls calls;
    calls.playSound = FakePlaySound;
    calls.createThread = FakeCreateThread;
    m_previous = soundprobe::SetSystemCalls(&calls);
  }
  void TearDown() override {
    ::SetEvent(m_fake.holdCommand);
    WaitIdle();
    soundprobe::SetSystemCalls(&m_previous);
    ::CloseHandle(m_fake.holdCommand);
    g_fake = nullptr;
  }
  // Waits until no request is in progress (and leaves it so).
  static bool WaitIdle() { return soundprobe::WaitIdle(5000); }
  std::vector<Played> PlayedSoFar() {
    std::lock_guard<std::mutex> guard(m_fake.lock);
    return m_fake.played;
  }
  void Play(int event) { g_SoundPlayer->PlaySoundEvent(event); }

  Fake m_fake;
  soundprobe::SystemCalls m_previous;
};

TEST_F(SoundPlayerTest, EventsMapToTheirAliasesAndFlags) {
  struct Case {
    int event;
    std::vector<Played> expected;
  } cases[] = {
      {1, {{L"", SND_PURGE}, {L"MenuPopup", 0x12003}}},
      {2, {{L"", SND_PURGE}, {L"MenuPopup", 0x12003}}},  // a popup sound purges, then plays
      {3, {{L"MenuCommand", 0x12002}}},                  // played synchronously, no purge
      {0, {}},
      {4, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    m_fake.played.clear();
    Play(c.event);
    ASSERT_TRUE(WaitIdle());
    const auto played = PlayedSoFar();
    ASSERT_EQ(played.size(), c.expected.size());
    for (size_t i = 0; i < played.size(); ++i) {
      EXPECT_EQ(played[i].sound, c.expected[i].sound);
      EXPECT_EQ(played[i].flags, c.expected[i].flags);
    }
  }
}

TEST_F(SoundPlayerTest, EventsWithoutSoundTakeNoLock) {
  // Another thread holds the lock: a request that took it would never return.
  HANDLE held = ::CreateEventW(nullptr, TRUE, FALSE, nullptr), release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  struct Holder {
    HANDLE held, release;
  } holder{held, release};
  HANDLE thread = ::CreateThread(
      nullptr, 0,
      [](LPVOID p) -> DWORD {
        auto* h = static_cast<Holder*>(p);
        soundprobe::LockSound();
        ::SetEvent(h->held);
        ::WaitForSingleObject(h->release, INFINITE);
        soundprobe::UnlockSound();
        return 0;
      },
      &holder, 0, nullptr);
  ASSERT_EQ(::WaitForSingleObject(held, 5000), WAIT_OBJECT_0);
  HANDLE requester = ::CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        g_SoundPlayer->PlaySoundEvent(0);
        g_SoundPlayer->PlaySoundEvent(4);
        return 0;
      },
      nullptr, 0, nullptr);
  EXPECT_EQ(::WaitForSingleObject(requester, 3000), WAIT_OBJECT_0);
  ::SetEvent(release);
  ::WaitForSingleObject(thread, 5000);
  ::WaitForSingleObject(requester, 5000);
  EXPECT_EQ(m_fake.threadsStarted, 0);
  for (HANDLE h : {held, release, thread, requester}) ::CloseHandle(h);
  // The idle event was left alone: the next request plays.
  Play(3);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(PlayedSoFar().size(), 1u);
}

TEST_F(SoundPlayerTest, ASoundingCommandDropsLaterRequests) {
  ::ResetEvent(m_fake.holdCommand);
  Play(3);  // returns once the worker has copied the request; the worker keeps sounding
  Play(3);
  Play(2);
  EXPECT_EQ(m_fake.threadsStarted, 1);
  ::SetEvent(m_fake.holdCommand);
  ASSERT_TRUE(WaitIdle());
  // Dropped, not queued: only the first was played.
  auto played = PlayedSoFar();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].sound, L"MenuCommand");
  // Once it has ended, the next request plays.
  Play(2);
  ASSERT_TRUE(WaitIdle());
  played = PlayedSoFar();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[2].sound, L"MenuPopup");
}

TEST_F(SoundPlayerTest, AfterAFailedThreadTheNextRequestPlays) {
  m_fake.failThreads = 1;
  Play(3);
  EXPECT_TRUE(PlayedSoFar().empty());
  Play(3);
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(PlayedSoFar().size(), 1u);
  EXPECT_EQ(m_fake.threadsStarted, 1);
}

TEST(SoundPlayer, IsCreatableByItsRunTimeClass) {
  CObject* object = RUNTIME_CLASS(CExtSoundPlayer)->CreateObject();
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CExtSoundPlayer)));
  delete object;
  EXPECT_NE(g_SoundPlayer.GetPlayer(), nullptr);
}

}  // namespace
