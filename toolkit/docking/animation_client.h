// One animated element (a bar button, a skinned control): the look before and after a state
// change and the step of the cross-fade between them, run by the element's animation site
// (animation_site.h).
#pragma once

#include "framework/afxwin.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/animation_parameters.h"

class CExtAnimationSite;

class CExtAnimationClient {
 public:
  // Bar buttons construct with (their bar's site or null, true, false, 0, 5, 40, null). A given
  // site registers the client.
  explicit CExtAnimationClient(CExtAnimationSite* site, bool enabled, bool nonClient, int step, int stepCount,
                               int stepTime, const RECT* rect);
  virtual ~CExtAnimationClient();
  CExtAnimationClient(const CExtAnimationClient&) = delete;
  CExtAnimationClient& operator=(const CExtAnimationClient&) = delete;

  // Nesting lock: while locked (or disabled) no frame is drawn, so the looks can be captured.
  virtual void AnimationLock();
  virtual void AnimationUnlock();
  virtual bool IsAnimationLocked() const;
  virtual CExtAnimationSite* GetAnimationSite();
  // Leaves the old site and registers with the new one.
  virtual void SetAnimationSite(CExtAnimationSite* site);
  // Every use of the two looks goes through here.
  virtual CExtBitmap& GetAnimationImage(bool target);
  virtual bool AreAnimationImagesEmpty();
  // Empties both looks; step 0.
  virtual void ClearAnimationImages();
  virtual int GetAnimationStep() const;
  virtual void SetAnimationStep(int step);
  // The defaults used when the theme gives no parameters.
  virtual int GetAnimationStepCount() const;
  virtual void SetAnimationStepCount(int stepCount);
  virtual int GetAnimationStepTime() const;
  virtual void SetAnimationStepTime(int stepTime);
  virtual bool IsNonClientAnimation() const;
  virtual void SetNonClientAnimation(bool nonClient);
  virtual bool IsAnimationEnabled() const;
  virtual void EnableAnimation(bool enable);
  // Registered, enabled, with a look, a non-empty rectangle and a step below the kind's count.
  virtual bool IsAnimationRunning(int kind);
  virtual const RECT& GetAnimationRect() const;
  virtual void SetAnimationRect(const RECT& rect);
  // Records a transition from what `dc` shows in `rect`: the previous capture becomes the source,
  // this one the target; with `animate` the fade starts, otherwise a running one ends. False when
  // the client is not registered, disabled, or the theme gives the kind no steps.
  virtual bool BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind);
  // The animated object paints its current look here (the base paints nothing).
  virtual void PaintAnimationTarget(CDC& dc, const RECT& rect, bool animate, int kind);
  virtual void OnAnimationTargetCaptured(CExtBitmap& target);
  virtual void InvalidateAnimationRect();
  // True when the current frame was painted (or is not visible in the DC): the caller then skips
  // its normal painting.
  virtual bool DrawAnimationFrame(CDC& dc);
  virtual void OnAnimationStarted(int kind);
  virtual void OnAnimationFinished(int kind);
  virtual int GetAnimationStepCountFor(int kind);
  virtual int GetAnimationStepTimeFor(int kind);
  // The current theme's parameters for the kind (animated objects pass themselves as object).
  virtual const CExtAnimationParameters* GetAnimationParameters(int kind);
  virtual int GetAnimationKind() const;
  virtual void SetAnimationKind(int kind);

  // BeginAnimation over the look PaintAnimationTarget paints off-screen for `rect` of the window
  // (its client area, or the whole window for non-client animation); the screen is not touched.
  bool BeginAnimationFromWindow(HWND hWnd, const RECT& rect, bool animate, int kind);
  // The same over the site's window and the animation rectangle.
  bool BeginAnimationOnSite(bool animate, int kind);

 private:
  // Flag bits.
  enum : BYTE {
    AnimationEnabled = 0x1,
    // The rectangle is in window coordinates and the looks are taken from the window DC.
    NonClientAnimation = 0x2,
  };

  // Holds the client when the site says so.
  bool IsHeldBySite();

  CExtAnimationSite* m_pSite = nullptr;
  CExtBitmap m_bmpSource;
  CExtBitmap m_bmpTarget;
  int m_nStep = 0;
  int m_nStepCount = 0;
  int m_nStepTime = 0;
  BYTE m_nFlags = 0;
  RECT m_rcAnimation{};
  int m_nLockCount = 0;
  int m_nKind = 0;
};
