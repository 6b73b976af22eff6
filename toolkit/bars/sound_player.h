// Menu sounds: a numbered sound event becomes a PlaySoundW request that a short-lived worker
// thread plays, so the user-interface thread never waits for the sound device. At most one
// request is in progress; one that arrives meanwhile is dropped, not queued.
//
//   g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
#pragma once

#include "framework/afxwin.h"
#include "framework/sync.h"

class CExtSoundPlayer : public CObject {
  DECLARE_DYNCREATE(CExtSoundPlayer)

 public:
  // Sound events (each popup keeps one as its end-of-animation sound).
  enum : int {
    kSoundNone = 0,
    kSoundMenuExpand = 1,  // "MenuPopup" after the expand animation
    kSoundMenuPopup = 2,   // "MenuPopup" after the show animation
    kSoundMenuCommand = 3, // "MenuCommand", played at once
  };

  // The one process-wide player.
  class CExtSoundPlayerAutoPtr {
   public:
    CExtSoundPlayerAutoPtr();
    ~CExtSoundPlayerAutoPtr();
    CExtSoundPlayerAutoPtr(const CExtSoundPlayerAutoPtr&) = delete;
    CExtSoundPlayerAutoPtr& operator=(const CExtSoundPlayerAutoPtr&) = delete;
    CExtSoundPlayer* operator->() { return m_pPlayer; }
    CExtSoundPlayer* GetPlayer() { return m_pPlayer; }

   private:
    CExtSoundPlayer* m_pPlayer = nullptr;
  };

  CExtSoundPlayer() = default;
  ~CExtSoundPlayer() override = default;

  // Plays the event (1 to 3); any other does nothing and takes no lock.
  virtual void PlaySoundEvent(int event);

 private:
  // Signalled by the worker once it has copied the request.
  class InternalSoundEventInitDone_t : public CEvent {
   public:
    InternalSoundEventInitDone_t() : CEvent(FALSE, TRUE) {}
    void Signal() { SetEvent(); }
    void Wait() { ::WaitForSingleObject(m_hObject, INFINITE); }
  };

  // One request; lives on the requesting thread's stack until the worker has copied it.
  struct InternalSoundThreadParms_t {
   private:
    InternalSoundEventInitDone_t* m_pEventInitDone = nullptr;
    wchar_t m_sound[1024] = {};
    HMODULE m_module = nullptr;
    DWORD m_flags = 0;
    HANDLE m_hThread = nullptr;
    DWORD m_threadId = 0;

   public:
    InternalSoundThreadParms_t(LPCWSTR sound, HMODULE module, DWORD flags);
    // Returns once the worker has copied the request, or at once when one is in progress.
    void PlayAsync();
    // The worker's part: copies the request, releases the requester, plays.
    void PlayImpl();
  };

  static DWORD WINAPI InternalSoundThreadProc(LPVOID parameter);
};

extern CExtSoundPlayer::CExtSoundPlayerAutoPtr g_SoundPlayer;
