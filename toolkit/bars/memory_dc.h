// The off-screen drawing surface: a device context over an area of a target DC that collects
// one paint in a bitmap and copies the finished picture back in one block transfer.
#pragma once

#include "framework/afxwin.h"

class CExtMemoryDC : public CDC {
 public:
  enum OffscreenFlags : DWORD {
    ToMemory = 0x0001,           // draw into an off-screen bitmap (not on a printing target)
    ForceMemory = 0x0100,        // off-screen even on a printing target
    FillBackground = 0x0002,     // fill the area with the target's background colour
    CopyTarget = 0x0020,         // start from the target's pixels (wins over FillBackground)
    Monochrome = 0x0004,         // a 1-bit bitmap
    Dib32 = 0x0008,              // a 32-bit DIB section whose bits are readable
    DibTopDown = 0x0080,         // with Dib32: rows top-down
    DibWidthFromRight = 0x0040,  // with Dib32: width taken as left minus right
    NoMapping = 0x0010,          // the area is in device units; no layout or mapping copied
  };

  // Without a target (or one without a DC) the surface stays detached until BeginOffscreen.
  // A null area means the target's clip box.
  explicit CExtMemoryDC(CDC* target = nullptr, const RECT* area = nullptr, DWORD flags = 0);
  ~CExtMemoryDC() override;
  CExtMemoryDC(const CExtMemoryDC&) = delete;
  CExtMemoryDC& operator=(const CExtMemoryDC&) = delete;

  void BeginOffscreen(CDC* target, const RECT* area, DWORD flags);
  // Ends the drawing; with copy the picture goes to the target.
  void CopyBackAndDetach(bool copy);

  // For the owner's per-pixel work: the first pixel of a Dib32 surface (else null), the drawn
  // area and the target (null when detached).
  void* GetBits() const { return m_bits; }
  const RECT& GetArea() const { return m_area; }
  CDC* GetTarget() const { return m_target; }

 private:
  friend struct CExtMemoryDCProbe;  // memory_dc_probe.h

  CBitmap m_bitmap;
  CGdiObject* m_pOldBitmap = nullptr;
  CDC* m_target = nullptr;
  RECT m_area{};
  bool m_offscreen : 1 = false;
  void* m_bits = nullptr;
};
