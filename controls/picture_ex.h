// A static control that shows a picture and, when the picture is a GIF of several frames,
// animates it on a worker thread of its own. Each frame is cut out as a stand-alone GIF and
// decoded once by the system's picture loader; the worker composes the frames on an off-screen
// surface following the GIF disposal rules, and painting copies that surface.
//
// The worker shares the frames and the surface with the control through a reference-counted
// state: when a stop has to give up waiting for the worker, the worker keeps that state alive
// and frees it itself when it ends, while the control goes on empty.
#pragma once

#include <ocidl.h>
#include <olectl.h>

#include <memory>
#include <mutex>
#include <vector>

#include "framework/afxwin.h"

struct GifFrame {
  IPicture* picture = nullptr;  // the frame's stand-alone GIF, decoded
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  DWORD delay = 0xFFFFFFFF;  // hundredths of a second; 0xFFFFFFFF: rests until stopped
  int disposal = 0;          // 2 fills with the background, 3 restores what was under the frame
};

class CPictureEx : public CStatic {
 public:
  CPictureEx();
  ~CPictureEx() override;

  // Loads the picture from a global memory block of size bytes, which stays the caller's.
  // TRUE when the picture is ready to show. Data that is not a GIF, or a GIF of one frame,
  // becomes a still picture.
  BOOL LoadFromMemory(HGLOBAL block, DWORD size);
  // Loads the "GIF" resource 103 of the resource module.
  BOOL LoadAnimationResource();
  // Starts the animation thread of an animated GIF (and returns FALSE), or renders a still
  // picture once (TRUE when that worked). FALSE without a loaded picture.
  BOOL Display();
  // Ends the animation thread, waiting up to m_stopWaitMs; the current frame is kept.
  void StopAnimation();
  // Stops and forgets the picture.
  void ReleaseImage();

 protected:
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  friend struct PictureExProbe;  // picture_ex_probe.h
  struct State;
  static unsigned __stdcall AnimationThreadProc(void* argument);
  BOOL PrepareSurface(int width, int height);
  BOOL LoadStill(HGLOBAL block, DWORD size);

  // Walking the GIF data while LoadFromMemory runs. Every read stays within the data: a block
  // that would run past its end is invalid.
  enum class Block { kApplication, kComment, kGraphicControl, kPlainText, kImage, kTrailer, kUnknown };
  unsigned Byte(DWORD at) const { return m_data != nullptr && at < m_dataSize ? m_data[at] : 0u; }
  unsigned Word(DWORD at) const { return Byte(at) | (Byte(at + 1) << 8); }
  Block BlockKind() const;
  // Length of the block at the parse offset; -1 when it is unrecognised or runs past the end.
  long BlockLength() const;
  // Length of the sub-block chain starting at 'at', terminator included; -1 past the end.
  long ChainLength(DWORD at) const;
  BOOL SkipExtensions();
  BOOL SkipBlock();
  // Advances over one displayable frame (its extensions and its image or plain text).
  BOOL SkipGraphicBlock();
  // Cuts the next displayable frame out as a stand-alone GIF in a new fixed block (null at the
  // end or at an invalid block) of 'length' bytes. Sets the frame's delay and disposal, and
  // its size and offset only when the frame has an image descriptor.
  HGLOBAL ExtractFrameData(DWORD& length, GifFrame& frame);

  std::shared_ptr<State> m_state;
  DWORD m_dataSize = 0;
  DWORD m_offset = 0;  // parse offset into the data
  DWORD m_globalTableSize = 0;
  HANDLE m_thread = nullptr;
  const BYTE* m_data = nullptr;  // header and logical screen descriptor at its start
  // How long a stop waits for the worker before it leaves it to end on its own.
  DWORD m_stopWaitMs = 5000;
};
