// The window that owns animation clients: it runs one window timer per distinct step time
// (ids 8700..9699, shared by every running client with that step time), advances the clients on
// each tick and repaints them. Control bars are sites for their buttons; a control that animates
// only itself derives from CExtAnimationSingleton, a site that is its own single client.
// User-interface thread only.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/docking/animation_client.h"
#include "toolkit/foundation/hook_chains.h"
#include "toolkit/paint/paint_manager.h"

class CExtAnimationSite : public CExtPmBridge {
 public:
  // Takes the animation timers from the site window's procedure chain and tells the site when
  // the window goes.
  class AnimationHookSink : public CExtHookSink {
   public:
    explicit AnimationHookSink(CExtAnimationSite* site = nullptr);
    ~AnimationHookSink() override;

    // Rebinds to another site (null: none); with `attach` the sink joins the site window's chain.
    void BindSite(CExtAnimationSite* site, bool attach);

    bool FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) override;

   private:
    bool AttachToSiteWindow(bool attach);
    // Tells the bound site that its window or this sink goes.
    void NotifySiteDetach();

    // Shares the bit the base gives message dispatch: this sink answers through FilterMessage
    // alone, so the per-message handlers the dispatch would call are never reached.
    static constexpr BYTE kAttachRequested = 0x1;

    CExtAnimationSite* m_pSite = nullptr;
  };

  explicit CExtAnimationSite(bool enabled = true);
  ~CExtAnimationSite() override;
  CExtAnimationSite(const CExtAnimationSite&) = delete;
  CExtAnimationSite& operator=(const CExtAnimationSite&) = delete;

  // The bridge: the site window, the holder's current manager.
  void RegisterBridge(bool atTail) override;
  void UnregisterBridge() override;
  HWND BridgedWindow() override;
  CExtPaintManager* BridgedManager() override;
  // Stops every fade and forgets the looks (the new theme draws differently), then redraws.
  void HandleManagerReplaced(CExtPaintManager* newManager) override;

  virtual bool IsAnimationSiteEnabled() const;
  virtual void EnableAnimationSite(bool enable);
  // Enabled and with a window.
  virtual bool IsAnimationSiteActive();
  // The number of clients (every caller passes true, true; otherwise 0).
  virtual INT_PTR GetAnimationClientCount(bool countA, bool countB) const;
  virtual CExtAnimationClient* GetAnimationClientAt(INT_PTR index);
  virtual bool InsertAnimationClient(INT_PTR index, CExtAnimationClient* client);
  virtual INT_PTR FindAnimationClient(const CExtAnimationClient* client) const;
  // Removes `count` clients (-1: all) from `index`, stopping their fades and deleting them when
  // asked; returns how many went.
  virtual INT_PTR RemoveAnimationClients(INT_PTR index, INT_PTR count, bool deleteThem);
  virtual HWND GetAnimationSiteHwnd() = 0;
  virtual UINT GetFirstAnimationTimerId() const { return 8700; }
  virtual UINT GetLastAnimationTimerId() const { return 9699; }
  virtual bool StartAnimationTimer(CExtAnimationClient* client, int kind);
  // Ends a running fade at its last step (nothing for an idle client).
  virtual void StopAnimationTimer(CExtAnimationClient* client);
  virtual bool OnAnimationHookMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // One tick of a timer; false when the id is none of the site's timers.
  virtual bool OnAnimationTimer(UINT timerId);
  virtual void OnAnimationHookAttached() {}
  virtual void OnAnimationHookDetached() {}
  virtual bool InstallAnimationHook(bool attach);
  virtual void RemoveAnimationHook();
  virtual bool RequestAnimationStart(CExtAnimationClient* client, int kind);
  // Dispatches the site window's pending timer and mouse messages, then the paint messages.
  virtual int PumpAnimationMessages();
  // Told after a window timer of the site was killed.
  virtual void OnAnimationTimerReleased(UINT /*timerId*/) {}

  bool AddAnimationClient(CExtAnimationClient* client);
  bool RemoveAnimationClient(CExtAnimationClient* client, bool deleteIt);

 protected:
  // Set while the site part is being destroyed: the derived window is gone by then, so the site
  // uses the window its timers were made on instead of asking for it.
  void MarkSiteDying() { m_bSiteDying = true; }

 private:
  friend struct CExtAnimationSiteProbe;  // animation_site_probe.h

  enum : BYTE { SiteAnimationEnabled = 0x1 };

  CArray<CExtAnimationClient*, CExtAnimationClient*> m_arrClients;  // not owned
  // The clients whose fade runs, with their timer ids.
  CMap<CExtAnimationClient*, CExtAnimationClient*, WORD, WORD> m_mapClientTimers{10};
  // One entry per running window timer: step time to timer id.
  CMap<WORD, WORD, WORD, WORD> m_mapStepTimeTimers{10};
  BYTE m_nSiteFlags = 0;
  AnimationHookSink m_hookSink;

  HWND SiteWindow();
  bool IsTimerIdInUse(WORD timerId) const;

  HWND m_hWndTimers = nullptr;  // the window the running timers were made on
  bool m_bSiteDying = false;
};

// A site that is its own single client (a skinned control that animates only itself).
// Derived controls answer GetAnimationSiteHwnd with their window.
class CExtAnimationSingleton : public CExtAnimationSite, public CExtAnimationClient {
 public:
  explicit CExtAnimationSingleton(bool enabled = true, int step = 0, int stepCount = 5, int stepTime = 40,
                                  const RECT* rect = nullptr);
  ~CExtAnimationSingleton() override;
};
