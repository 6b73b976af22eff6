// Non-client geometry of floating mini frames: borders and caption height, and the caption
// rectangle that follows from them.
#include "toolkit/paint/paint_manager.h"

bool CExtPaintManager::FloatFrameGetNcMetrics(int& borderX, int& borderY, int& captionHeight, CWnd*, CObject*,
                                              LPARAM) {
  borderX = 3;
  borderY = 3;
  captionHeight = 17;
  return true;
}

bool CExtPaintManager::FloatFrameGetCaptionRect(RECT& caption, CWnd* frame, CObject* bar, LPARAM value) {
  if (frame == nullptr) return false;
  int bx = 0, by = 0, ch = 0;
  FloatFrameGetNcMetrics(bx, by, ch, frame, bar, value);
  RECT rc{};
  if (frame->GetSafeHwnd()) ::GetWindowRect(frame->GetSafeHwnd(), &rc);
  ::OffsetRect(&rc, -rc.left, -rc.top);
  caption = RECT{rc.left + bx, rc.top + by, rc.right - bx, rc.top + by + ch};
  return true;
}
