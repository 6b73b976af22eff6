#include "toolkit/bars/sound_player.h"

#include <mmsystem.h>

#include <cwchar>
#include <new>

#include "toolkit/bars/sound_player_probe.h"

IMPLEMENT_DYNCREATE(CExtSoundPlayer, CObject)

namespace {

soundprobe::SystemCalls SystemDefaults() {
  soundprobe::SystemCalls calls;
  calls.playSound = ::PlaySoundW;
  calls.createThread = ::CreateThread;
  return calls;
}

soundprobe::SystemCalls& CurrentCalls() {
  static soundprobe::SystemCalls calls = SystemDefaults();
  return calls;
}

// The alias and flags of an event; false for events without a sound.
bool SoundForEvent(int event, LPCWSTR* alias, DWORD* flags) {
  switch (event) {
    case CExtSoundPlayer::kSoundMenuExpand:
    case CExtSoundPlayer::kSoundMenuPopup:
      *alias = L"MenuPopup";
      *flags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC;
      return true;
    case CExtSoundPlayer::kSoundMenuCommand:
      *alias = L"MenuCommand";
      *flags = SND_ALIAS | SND_NOWAIT | SND_NODEFAULT;
      return true;
    default:
      return false;
  }
}

// Constructed by static initialisation, before the application starts: the idle event
// (auto-reset, signalled while no request is in progress) and the lock that makes its test and
// the start of a worker one step are made before the holder's player.
CEvent& IdleEvent() {
  static CEvent idle(TRUE, FALSE);
  return idle;
}

CCriticalSection& SoundLock() {
  static CCriticalSection lock;
  return lock;
}

}  // namespace

bool soundprobe::WaitIdle(DWORD timeoutMs) {
  CEvent& idle = IdleEvent();
  if (::WaitForSingleObject(idle.m_hObject, timeoutMs) != WAIT_OBJECT_0) return false;
  idle.SetEvent();
  return true;
}

void soundprobe::LockSound() { SoundLock().Lock(); }
void soundprobe::UnlockSound() { SoundLock().Unlock(); }

soundprobe::SystemCalls soundprobe::SetSystemCalls(const soundprobe::SystemCalls* calls) {
  const soundprobe::SystemCalls previous = CurrentCalls();
  CurrentCalls() = calls ? *calls : SystemDefaults();
  return previous;
}

void CExtSoundPlayer::PlaySoundEvent(int event) {
  LPCWSTR alias = nullptr;
  DWORD flags = 0;
  if (!SoundForEvent(event, &alias, &flags)) return;
  InternalSoundThreadParms_t request(alias, nullptr, flags);
  request.PlayAsync();
}

CExtSoundPlayer::InternalSoundThreadParms_t::InternalSoundThreadParms_t(LPCWSTR sound, HMODULE module, DWORD flags)
    : m_module(module), m_flags(flags) {
  if (sound) ::wcsncpy(m_sound, sound, 1023);
}

void CExtSoundPlayer::InternalSoundThreadParms_t::PlayAsync() {
  CCriticalSection& lock = SoundLock();
  lock.Lock();
  // The test resets the auto-reset event: from here a request is in progress.
  if (::WaitForSingleObject(IdleEvent().m_hObject, 0) == WAIT_OBJECT_0) {
    InternalSoundEventInitDone_t initDone;
    m_pEventInitDone = &initDone;
    m_hThread = CurrentCalls().createThread(nullptr, 0, &CExtSoundPlayer::InternalSoundThreadProc, this,
                                            CREATE_SUSPENDED, &m_threadId);
    if (m_hThread != nullptr) {
      ::SetThreadPriority(m_hThread, THREAD_PRIORITY_BELOW_NORMAL);
      ::ResumeThread(m_hThread);
      initDone.Wait();
    } else {
      // Dropped: let a later request play.
      IdleEvent().SetEvent();
    }
  }
  if (m_hThread != nullptr) ::CloseHandle(m_hThread);
  lock.Unlock();
}

void CExtSoundPlayer::InternalSoundThreadParms_t::PlayImpl() {
  wchar_t sound[1024] = {};
  ::wcsncpy(sound, m_sound, 1023);
  const HMODULE module = m_module;
  const DWORD flags = m_flags;
  // From here the requester may return and this request disappear.
  if (m_pEventInitDone) m_pEventInitDone->Signal();
  if (flags & SND_ASYNC) CurrentCalls().playSound(nullptr, nullptr, SND_PURGE);
  CurrentCalls().playSound(sound, module, flags);
}

DWORD WINAPI CExtSoundPlayer::InternalSoundThreadProc(LPVOID parameter) {
  static_cast<InternalSoundThreadParms_t*>(parameter)->PlayImpl();
  IdleEvent().SetEvent();
  return 0;
}

CExtSoundPlayer::CExtSoundPlayerAutoPtr::CExtSoundPlayerAutoPtr() {
  IdleEvent();
  SoundLock();
  m_pPlayer = new (std::nothrow) CExtSoundPlayer;
}

CExtSoundPlayer::CExtSoundPlayerAutoPtr::~CExtSoundPlayerAutoPtr() {
  delete m_pPlayer;
  m_pPlayer = nullptr;
}

CExtSoundPlayer::CExtSoundPlayerAutoPtr g_SoundPlayer;
