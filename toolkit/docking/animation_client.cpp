/*
 * Fades a rectangle of a window from one captured look to the next. Each BeginAnimation turns the
 * previous target image into the source, captures a new target and has the site start or stop the
 * timer. While the step is below the step count, DrawAnimationFrame paints the source and lays the
 * target over it with growing alpha. A client has to be listed by its site and enabled for this to
 * work. Step count and time come from the current paint manager when it has parameters for the
 * kind, else from the client's own fields.
 */
#include "toolkit/docking/animation_client.h"

#include <algorithm>
#include <optional>

#include "toolkit/bars/memory_dc.h"
#include "toolkit/docking/animation_site.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_stretch_mode.h"

namespace {

// DIB flag the composed frames carry while desktop composition is on.
constexpr DWORD kCompositionDibFlag = 0x2;

// A device context of a window for the lifetime of the object: the window DC (client area
// clipped away) for non-client looks, else the client DC.
class WindowLookDC {
 public:
  // If the client area cannot be worked out, the DC is given back and Get() returns null: an
  // unclipped window DC would let non-client painting run over the client area.
  WindowLookDC(HWND hWnd, bool nonClient) : m_hWnd(hWnd) {
    m_hDC = nonClient ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
    if (m_hDC == nullptr || !nonClient) return;
    RECT window{}, client{};
    POINT origin{0, 0};
    if (!::GetWindowRect(hWnd, &window) || !::GetClientRect(hWnd, &client) || !::ClientToScreen(hWnd, &origin)) {
      Release();
      return;
    }
    ::OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    ::ExcludeClipRect(m_hDC, client.left, client.top, client.right, client.bottom);
  }
  ~WindowLookDC() { Release(); }
  WindowLookDC(const WindowLookDC&) = delete;
  WindowLookDC& operator=(const WindowLookDC&) = delete;

  HDC Get() const { return m_hDC; }

 private:
  void Release() {
    if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
  }
  HWND m_hWnd;
  HDC m_hDC = nullptr;
};

// Sets DIB flag bits of an image for a scope and puts the old flags back.
class DibFlagsScope {
 public:
  // The whole old value is saved, so a bit that was already set before the scope stays set after
  // it.
  DibFlagsScope(CExtBitmap& image, DWORD add) : m_image(image), m_saved(image.GetDibFlags()) {
    m_image.SetDibFlags(m_saved | add);
  }
  ~DibFlagsScope() { m_image.SetDibFlags(m_saved); }
  DibFlagsScope(const DibFlagsScope&) = delete;
  DibFlagsScope& operator=(const DibFlagsScope&) = delete;

 private:
  CExtBitmap& m_image;
  DWORD m_saved;
};

}  // namespace

CExtAnimationClient::CExtAnimationClient(CExtAnimationSite* site, bool enabled, bool nonClient, int step,
                                         int stepCount, int stepTime, const RECT* rect)
    : m_pSite(site), m_nStep(step), m_nStepCount(stepCount), m_nStepTime(stepTime) {
  if (enabled) m_nFlags |= AnimationEnabled;
  if (nonClient) m_nFlags |= NonClientAnimation;
  if (rect != nullptr) m_rcAnimation = *rect;
  // The search comes first so that a client is not listed twice.
  if (m_pSite != nullptr && m_pSite->FindAnimationClient(this) < 0) m_pSite->AddAnimationClient(this);
}

CExtAnimationClient::~CExtAnimationClient() {
  // The site must forget the client before it is gone, or it would keep a dangling pointer.
  if (m_pSite != nullptr) m_pSite->RemoveAnimationClient(this, false);
  m_pSite = nullptr;
}

// Locks nest: each AnimationLock needs its own AnimationUnlock, and frames are drawn again when
// the count is back to 0.
void CExtAnimationClient::AnimationLock() { ++m_nLockCount; }
void CExtAnimationClient::AnimationUnlock() { --m_nLockCount; }
// A disabled client counts as locked whatever the count is.
bool CExtAnimationClient::IsAnimationLocked() const { return !IsAnimationEnabled() || m_nLockCount != 0; }

CExtAnimationSite* CExtAnimationClient::GetAnimationSite() { return m_pSite; }

void CExtAnimationClient::SetAnimationSite(CExtAnimationSite* site) {
  if (site == m_pSite) return;
  // The old site lets go before the pointer changes, so two sites never both list the client
  // through this call.
  if (m_pSite != nullptr) m_pSite->RemoveAnimationClient(this, false);
  m_pSite = site;
  if (m_pSite != nullptr && m_pSite->FindAnimationClient(this) < 0) m_pSite->AddAnimationClient(this);
}

CExtBitmap& CExtAnimationClient::GetAnimationImage(bool target) { return target ? m_bmpTarget : m_bmpSource; }

bool CExtAnimationClient::AreAnimationImagesEmpty() {
  // True when both images are blank; a single captured look already counts as not empty.
  return GetAnimationImage(false).IsBlank() && GetAnimationImage(true).IsBlank();
}

void CExtAnimationClient::ClearAnimationImages() {
  GetAnimationImage(false).Empty();
  GetAnimationImage(true).Empty();
  m_nStep = 0;
}

int CExtAnimationClient::GetAnimationStep() const { return m_nStep; }
void CExtAnimationClient::SetAnimationStep(int step) { m_nStep = step; }
int CExtAnimationClient::GetAnimationStepCount() const { return m_nStepCount; }
void CExtAnimationClient::SetAnimationStepCount(int stepCount) { m_nStepCount = stepCount; }
int CExtAnimationClient::GetAnimationStepTime() const { return m_nStepTime; }
void CExtAnimationClient::SetAnimationStepTime(int stepTime) { m_nStepTime = stepTime; }
bool CExtAnimationClient::IsNonClientAnimation() const { return (m_nFlags & NonClientAnimation) != 0; }

void CExtAnimationClient::SetNonClientAnimation(bool nonClient) {
  m_nFlags = static_cast<BYTE>(nonClient ? (m_nFlags | NonClientAnimation) : (m_nFlags & ~NonClientAnimation));
}

bool CExtAnimationClient::IsAnimationEnabled() const { return (m_nFlags & AnimationEnabled) != 0; }

void CExtAnimationClient::EnableAnimation(bool enable) {
  m_nFlags = static_cast<BYTE>(enable ? (m_nFlags | AnimationEnabled) : (m_nFlags & ~AnimationEnabled));
}

// The pointer alone is not enough: the site must also still list this client.
bool CExtAnimationClient::IsHeldBySite() { return m_pSite != nullptr && m_pSite->FindAnimationClient(this) >= 0; }

bool CExtAnimationClient::IsAnimationRunning(int kind) {
  if (!IsHeldBySite() || !IsAnimationEnabled()) return false;
  if (AreAnimationImagesEmpty()) return false;
  if (::IsRectEmpty(&m_rcAnimation)) return false;
  const int count = GetAnimationStepCountFor(kind);
  // With a count of 4, steps 0 to 3 run and step 4 is the end. A count of 0 means that the kind is
  // not animated.
  return count != 0 && m_nStep < count;
}

const RECT& CExtAnimationClient::GetAnimationRect() const { return m_rcAnimation; }
void CExtAnimationClient::SetAnimationRect(const RECT& rect) { m_rcAnimation = rect; }

bool CExtAnimationClient::BeginAnimation(CDC* dc, const RECT& rect, bool animate, int kind) {
  if (!IsHeldBySite() || !IsAnimationEnabled() || GetAnimationStepCountFor(kind) == 0) return false;
  CExtBitmap& target = GetAnimationImage(true);
  // The last target is what the window showed until now, so it becomes the start of the fade. On
  // the first call it is blank, and DrawAnimationFrame then declines to draw.
  GetAnimationImage(false) = target;
  // Emptied before the capture, so that a missing DC or a failed capture leaves a blank target and
  // not a stale one.
  target.Empty();
  if (dc != nullptr && dc->GetSafeHdc() != nullptr && target.CaptureFromDC(dc->GetSafeHdc(), rect, false))
    target.PromoteTo32Bpp(false);
  OnAnimationTargetCaptured(target);
  m_rcAnimation = rect;
  m_nStep = 0;
  // The images move on even when `animate` is false. A call with false before a state change and
  // one with true after it therefore fade from the old look to the new one.
  if (animate) m_pSite->RequestAnimationStart(this, kind);
  else m_pSite->StopAnimationTimer(this);
  return true;
}

bool CExtAnimationClient::BeginAnimationFromWindow(HWND hWnd, const RECT& rect, bool animate, int kind) {
  if (hWnd == nullptr || !::IsWindow(hWnd)) return false;
  // BeginAnimation tests the same again; testing here saves painting a look that would be thrown
  // away.
  if (!IsHeldBySite() || !IsAnimationEnabled() || GetAnimationStepCountFor(kind) == 0) return false;
  WindowLookDC windowDC(hWnd, IsNonClientAnimation());
  if (windowDC.Get() == nullptr) return false;
  CDC target;
  // The CDC merely borrows the handle. It must be detached before it is destroyed, because its
  // destructor would delete a DC that WindowLookDC has to release.
  target.Attach(windowDC.Get());
  bool result = false;
  {
    // The inner block ends the memory DC's life while its target is still attached.
    CExtMemoryDC offscreen(&target, &rect, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
    // The new look is painted into memory first and captured from there, so the capture does not
    // depend on what is on screen or covers the window.
    PaintAnimationTarget(offscreen, rect, animate, kind);
    result = BeginAnimation(&offscreen, rect, animate, kind);
    offscreen.CopyBackAndDetach(false);
  }
  target.Detach();
  return result;
}

bool CExtAnimationClient::BeginAnimationOnSite(bool animate, int kind) {
  if (m_pSite == nullptr) return false;
  HWND hWnd = m_pSite->GetAnimationSiteHwnd();
  if (hWnd == nullptr) return false;
  // A copy, so that the rectangle stays the same through the call even if an override changes
  // m_rcAnimation while painting.
  const RECT rect = m_rcAnimation;
  return BeginAnimationFromWindow(hWnd, rect, animate, kind);
}

void CExtAnimationClient::PaintAnimationTarget(CDC& /*dc*/, const RECT& /*rect*/, bool /*animate*/, int /*kind*/) {}
void CExtAnimationClient::OnAnimationTargetCaptured(CExtBitmap& /*target*/) {}

void CExtAnimationClient::InvalidateAnimationRect() {
  if (m_pSite == nullptr) return;
  HWND hWnd = m_pSite->GetAnimationSiteHwnd();
  if (hWnd != nullptr && ::IsWindow(hWnd)) ::InvalidateRect(hWnd, &m_rcAnimation, TRUE);
}

namespace {

// The alpha of the target look at `step` of `count`: trunc(min(1, (step + 1) / count) * 255).
BYTE FrameAlpha(int step, int count) {
  // Without steps the target shows in full, which also avoids a division by zero.
  if (count <= 0) return 255;
  // With a count of 4, steps 0 to 3 give 63, 127, 191 and 255: the first frame already shows some
  // of the target and the last one shows it whole.
  long double part = (static_cast<long double>(step) + 1.0L) / static_cast<long double>(count);
  part = std::min(part, 1.0L);
  const long double alpha = part * 255.0L;
  // A step below -1 (set from outside) would give a negative alpha: no target then.
  if (alpha <= 0.0L) return 0;
  return static_cast<BYTE>(std::min(static_cast<int>(alpha), 255));
}

}  // namespace

// True means that the rectangle needs no more painting; on false the caller has to paint the
// normal look itself.
bool CExtAnimationClient::DrawAnimationFrame(CDC& dc) {
  if (IsAnimationLocked() || !IsAnimationRunning(m_nKind)) return false;
  const RECT rect = m_rcAnimation;
  // Nothing of the rectangle lies in the clip region, so the frame counts as drawn.
  if (!dc.RectVisible(&rect)) return true;
  CExtBitmap& source = GetAnimationImage(false);
  CExtBitmap& target = GetAnimationImage(true);
  // IsAnimationRunning is content with one captured image, but a blend needs both.
  if (source.IsBlank() || target.IsBlank()) return false;
  const BYTE alpha = FrameAlpha(m_nStep, GetAnimationStepCountFor(m_nKind));
  auto& holder = g_PaintManagerHolder;
  const extpaint::StretchModeKeeper stretchMode(dc.GetSafeHdc());
  const bool composition = holder.HasOs(extpaint::OsNT6OrLater) && holder.m_DWM.IsCompositionEnabled();
  {
    // The optionals stay empty without composition. Otherwise they put the old flags back at the
    // end of this block, so the stored images are not changed for good.
    std::optional<DibFlagsScope> sourceFlags, targetFlags;
    if (composition) {
      sourceFlags.emplace(source, kCompositionDibFlag);
      targetFlags.emplace(target, kCompositionDibFlag);
    }
    // The source goes down at full strength and the target over it. At alpha 63 about a quarter of
    // the target shows; at 255 it covers the source.
    source.AlphaDrawWhole(dc.GetSafeHdc(), rect, 255);
    if (alpha > 0) target.AlphaDrawWhole(dc.GetSafeHdc(), rect, alpha);
  }
  return true;
}

void CExtAnimationClient::OnAnimationStarted(int /*kind*/) { m_nStep = 0; }
// A step equal to the count makes IsAnimationRunning false, so DrawAnimationFrame leaves painting
// to the caller again.
void CExtAnimationClient::OnAnimationFinished(int kind) { m_nStep = GetAnimationStepCountFor(kind); }

int CExtAnimationClient::GetAnimationStepCountFor(int kind) {
  const CExtAnimationParameters* parameters = GetAnimationParameters(kind);
  // Parameters found for the kind win over the client's own count, even when theirs is 0, which
  // keeps BeginAnimation from starting.
  return parameters != nullptr ? parameters->GetStepCount() : m_nStepCount;
}

int CExtAnimationClient::GetAnimationStepTimeFor(int kind) {
  const CExtAnimationParameters* parameters = GetAnimationParameters(kind);
  return parameters != nullptr ? parameters->GetStepTime() : m_nStepTime;
}

const CExtAnimationParameters* CExtAnimationClient::GetAnimationParameters(int kind) {
  CExtPaintManager* manager = g_PaintManagerHolder.CurrentManager();
  // A null result, also given when there is no manager, sends the two methods above to
  // m_nStepCount and m_nStepTime.
  return manager != nullptr ? manager->LookupAnimationParameters(kind, nullptr, this, 0) : nullptr;
}

int CExtAnimationClient::GetAnimationKind() const { return m_nKind; }
void CExtAnimationClient::SetAnimationKind(int kind) { m_nKind = kind; }
