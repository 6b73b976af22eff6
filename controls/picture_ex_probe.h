// Looks into the picture control's animation for checks its window cannot show: what was
// decoded, which frame the worker is at, the surface it composes on, holding that surface as a
// paint does, how many animation states are still alive, how long a stop waits, and the walk
// over the blocks of GIF data that cuts out the frames.
#pragma once

#include <mutex>
#include <vector>

#include "controls/picture_ex.h"

struct PictureExProbe {
  static bool IsGif(const CPictureEx& picture);
  static bool IsPlaying(const CPictureEx& picture);
  static int FrameCount(const CPictureEx& picture);
  // A default record for an index out of range.
  static GifFrame Frame(const CPictureEx& picture, int index);
  static int CurrentFrame(const CPictureEx& picture);
  static COLORREF Background(const CPictureEx& picture);
  // A copy of the off-screen surface (null when there is none); the caller deletes it.
  static HBITMAP CopySurface(const CPictureEx& picture);
  // The worker neither draws nor moves on to the next frame until the lock is released.
  static std::unique_lock<std::mutex> HoldSurface(const CPictureEx& picture);
  // Playing or abandoned: 0 once every control is gone and every worker has ended.
  static long LiveStates();
  // Points the picture's block walker at the data, as a load does, at the first block after
  // the header and the global colour table.
  static void Walk(CPictureEx& picture, const BYTE* data, DWORD size);
  static bool SkipBlock(CPictureEx& picture) { return picture.SkipBlock() != FALSE; }
  static bool SkipGraphicBlock(CPictureEx& picture) { return picture.SkipGraphicBlock() != FALSE; }
  // The next frame cut out as a stand-alone GIF, empty at the end; 'frame' as a load keeps it.
  static std::vector<BYTE> ExtractFrame(CPictureEx& picture, GifFrame& frame);
  // How long a stop waits for the worker before it gives up on it.
  static void SetStopWait(CPictureEx& picture, DWORD ms) { picture.m_stopWaitMs = ms; }
};
