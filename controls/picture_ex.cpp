/*
 * Decodes a GIF or another picture that OLE can load and shows it, playing a GIF of several frames
 * on a worker thread. LoadFromMemory walks the file's blocks, turns each frame into a small GIF of
 * its own and has PrepareSurface make an off-screen bitmap. Display then draws a still or starts
 * the worker, and OnPaint just copies the bitmap to the window. What both threads use lives in a
 * reference-counted State, whose lock guards the drawing. Loading must come before Display, and
 * the worker must be stopped before its content is freed, as ReleaseImage does.
 */
#include "controls/picture_ex.h"

#include <process.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "controls/picture_ex_probe.h"

namespace {

// Counts State objects, so a worker that outlives its control can be noticed. It is atomic because
// the last reference may be dropped on either thread.
std::atomic<long> g_liveStates{0};

constexpr DWORD kHeaderSize = 13;  // signature, version, logical screen descriptor

// The program's animation: resource type "GIF", id 103.
constexpr UINT kAnimationResourceId = 103;
constexpr wchar_t kAnimationResourceType[] = L"GIF";

void FillRect(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  const RECT rect = {left, top, right, bottom};
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

// Renders a picture over the rectangle; the source origin lies at the bottom because picture
// extents count upwards.
bool RenderPicture(IPicture* picture, HDC dc, int x, int y, int width, int height) {
  if (picture == nullptr || dc == nullptr) return false;
  OLE_XSIZE_HIMETRIC hmWidth = 0;
  OLE_YSIZE_HIMETRIC hmHeight = 0;
  if (FAILED(picture->get_Width(&hmWidth)) || FAILED(picture->get_Height(&hmHeight))) return false;
  return SUCCEEDED(picture->Render(dc, x, y, width, height, 0, hmHeight, hmWidth, -hmHeight, nullptr));
}

// A stream that was to own the block and cannot be made leaves the block to be freed here.
IPicture* LoadPicture(HGLOBAL block, DWORD size, BOOL streamOwnsBlock) {
  IStream* stream = nullptr;
  if (FAILED(::CreateStreamOnHGlobal(block, streamOwnsBlock, &stream)) || stream == nullptr) {
    // The caller hands the block over with streamOwnsBlock set and must not free it, whether the
    // load works or fails.
    if (streamOwnsBlock) ::GlobalFree(block);
    return nullptr;
  }
  IPicture* picture = nullptr;
  const HRESULT hr =
      ::OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture, reinterpret_cast<void**>(&picture));
  // This also frees a block the stream owns, once no one else holds the stream.
  stream->Release();
  return SUCCEEDED(hr) ? picture : nullptr;
}

}  // namespace

// What the worker thread uses. The control holds one reference, a running worker another.
struct CPictureEx::State {
  // The event is manual-reset, so a stop signalled before the worker starts waiting is still seen
  // when it does.
  State() : m_stopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) { ++g_liveStates; }
  ~State() {
    ReleaseContent();
    if (m_stopEvent) ::CloseHandle(m_stopEvent);
    --g_liveStates;
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void ReleaseContent();
  void FreeSavedArea();
  // Undoes what frame f left on the surface, as its disposal method says. Under the lock.
  void Dispose(const GifFrame& f);
  void RunAnimation();

  std::mutex lock;  // the surface, the saved area and the current frame while the worker draws
  HWND window = nullptr;
  int width = 0;
  int height = 0;
  COLORREF m_background = RGB(255, 255, 255);
  std::atomic<int> currentFrame{0};
  std::atomic<bool> isGif{false};
  std::atomic<bool> playing{false};
  std::atomic<bool> exit{false};
  // Tells Display and OnPaint that the surface can be used; PrepareSurface sets it last.
  std::atomic<bool> surfaceReady{false};
  HDC surface = nullptr;
  HBITMAP surfaceBitmap = nullptr;
  // The bitmap the device context came with, selected back before the context is deleted.
  HGDIOBJ surfaceReplaced = nullptr;
  // A copy of what lay under the current frame, made only for disposal method 3.
  HDC saved = nullptr;
  HBITMAP savedBitmap = nullptr;
  HGDIOBJ savedReplaced = nullptr;
  HANDLE m_stopEvent = nullptr;
  // The picture of a non-GIF file or a GIF with one frame; one reference is held here.
  IPicture* still = nullptr;
  // Filled before the worker starts and left unchanged while it runs, so the worker reads it
  // without the lock. Each entry holds one reference to its picture.
  std::vector<GifFrame> m_frames;
};

// Copes with a half-made save, where only the device context or only the bitmap exists. It takes
// no lock itself: its callers hold it, and std::mutex cannot be locked twice by one thread.
void CPictureEx::State::FreeSavedArea() {
  if (saved != nullptr) {
    ::SelectObject(saved, savedReplaced);
    ::DeleteDC(saved);
  }
  if (savedBitmap != nullptr) ::DeleteObject(savedBitmap);
  saved = nullptr;
  savedBitmap = nullptr;
  savedReplaced = nullptr;
}

// Returns the state to empty but keeps the event and the window handle. No worker may be running
// on this state, since its frames and pictures go away here.
void CPictureEx::State::ReleaseContent() {
  std::lock_guard<std::mutex> guard(lock);
  if (still != nullptr) still->Release();
  still = nullptr;
  for (GifFrame& f : m_frames)
    if (f.picture != nullptr) f.picture->Release();
  m_frames.clear();
  if (surface != nullptr) {
    ::SelectObject(surface, surfaceReplaced);
    ::DeleteDC(surface);
  }
  if (surfaceBitmap != nullptr) ::DeleteObject(surfaceBitmap);
  surface = nullptr;
  surfaceBitmap = nullptr;
  surfaceReplaced = nullptr;
  FreeSavedArea();
  surfaceReady = false;
  exit = false;
  isGif = false;
  currentFrame = 0;
  m_background = RGB(255, 255, 255);
}

// Method 2 fills the frame's rectangle with the background, and method 3 puts back the pixels
// saved before the frame was drawn. Any other value leaves the frame in place for the next one to
// draw over.
void CPictureEx::State::Dispose(const GifFrame& f) {
  if (surface == nullptr) return;
  if (f.disposal == 2) {
    FillRect(surface, f.left, f.top, f.left + f.width, f.top + f.height, m_background);
  } else if (f.disposal == 3 && saved != nullptr) {
    ::BitBlt(surface, f.left, f.top, f.width, f.height, saved, 0, 0, SRCCOPY);
    FreeSavedArea();
  }
}

void CPictureEx::State::RunAnimation() {
  if (m_frames.empty()) return;
  {
    // Undo what the frame showing when the animation last stopped left behind.
    std::lock_guard<std::mutex> guard(lock);
    // A stop leaves its last frame visible and undisposed, so that work is done here before the
    // same frame is drawn again.
    Dispose(m_frames[static_cast<size_t>(currentFrame)]);
  }
  while (!exit) {
    const int index = currentFrame;
    const GifFrame& f = m_frames[static_cast<size_t>(index)];
    bool drawn = false;
    {
      // The lock covers the drawing but not the wait that follows; otherwise OnPaint would block
      // for the whole delay of the frame.
      std::lock_guard<std::mutex> guard(lock);
      if (f.picture != nullptr) {
        if (f.disposal == 3) {
          // The area must be saved before the frame is drawn over it. Dispose copies it back and
          // frees it.
          saved = ::CreateCompatibleDC(surface);
          savedBitmap = ::CreateCompatibleBitmap(surface, f.width, f.height);
          if (saved != nullptr && savedBitmap != nullptr) {
            savedReplaced = ::SelectObject(saved, savedBitmap);
            ::BitBlt(saved, 0, 0, f.width, f.height, surface, f.left, f.top, SRCCOPY);
          } else {
            FreeSavedArea();  // the area is then not restored
          }
        }
        drawn = RenderPicture(f.picture, surface, f.left, f.top, f.width, f.height);
      }
    }
    if (drawn) ::InvalidateRect(window, nullptr, FALSE);
    if (exit) break;
    // Unsigned on purpose: a frame without a delay (0xFFFFFFFF) rests for about 49.7 days.
    const DWORD wait = f.delay < 5 ? 100 : f.delay * 10;
    ::WaitForSingleObject(m_stopEvent, wait);
    // Leaving before the disposal keeps the frame on screen and currentFrame unchanged, so a later
    // Display resumes at this frame.
    if (exit) break;
    std::lock_guard<std::mutex> guard(lock);
    Dispose(f);
    int next = index + 1;
    // After the last of 5 frames, index 4, next becomes 5 and wraps to 0. The whole surface is
    // cleared so that nothing of the finished loop shows through the first frame.
    if (next >= static_cast<int>(m_frames.size())) {
      next = 0;
      FillRect(surface, 0, 0, width, height, m_background);
    }
    currentFrame = next;
  }
}

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::CPictureEx() : m_state(std::make_shared<State>()) {}

CPictureEx::~CPictureEx() {
  ReleaseImage();
}

unsigned __stdcall CPictureEx::AnimationThreadProc(void* argument) {
  // The thread's own reference: the state outlives the control when a stop gives up on us.
  std::unique_ptr<std::shared_ptr<State>> own(static_cast<std::shared_ptr<State>*>(argument));
  // Valid until this function returns, because own holds a reference for that long.
  State& state = **own;
  state.playing = true;
  state.RunAnimation();
  state.playing = false;
  return 0;
}

// The stream does not own the block here, so it stays with the caller.
BOOL CPictureEx::LoadStill(HGLOBAL block, DWORD size) {
  m_state->still = LoadPicture(block, size, FALSE);
  return m_state->still != nullptr;
}

// Sorts the data into three cases: not a GIF, a GIF with one frame, and an animation. The first
// two are loaded whole as a still, the third frame by frame. The block remains the caller's in
// each case.
BOOL CPictureEx::LoadFromMemory(HGLOBAL block, DWORD size) {
  // The data pointer is good only while the block is locked.
  const auto unlock = [this](HGLOBAL locked) {
    ::GlobalUnlock(locked);
    m_data = nullptr;
  };
  // The old picture goes first, so a failed load leaves the control without an image rather than
  // with the previous one.
  ReleaseImage();
  if (block == nullptr) return FALSE;
  // Never read past the block, whatever size the caller claims.
  const SIZE_T blockSize = ::GlobalSize(block);
  if (size > blockSize) size = static_cast<DWORD>(blockSize);
  m_data = static_cast<const BYTE*>(::GlobalLock(block));
  if (m_data == nullptr) return FALSE;
  m_dataSize = size;
  State& state = *m_state;

  if (size < 3 || std::memcmp(m_data, "GIF", 3) != 0) {
    unlock(block);
    if (!LoadStill(block, size)) return FALSE;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    state.still->get_Width(&hmWidth);
    state.still->get_Height(&hmHeight);
    HDC dc = ::GetDC(m_hWnd);
    // Picture sizes come in hundredths of a millimetre, 2540 to the inch: 5080 at 96 dots per inch
    // gives 192 pixels.
    const int width = ::MulDiv(hmWidth, ::GetDeviceCaps(dc, LOGPIXELSX), 2540);
    const int height = ::MulDiv(hmHeight, ::GetDeviceCaps(dc, LOGPIXELSY), 2540);
    ::ReleaseDC(m_hWnd, dc);
    return PrepareSurface(width, height);
  }

  state.isGif = true;
  // The screen size stands in bytes 6 to 9 of the header, width first, and the flags for the
  // global colour table in byte 10.
  const int width = static_cast<int>(Word(6));
  const int height = static_cast<int>(Word(8));
  const unsigned packed = Byte(10);
  // The low three bits n give 2^(n+1) colours of three bytes each. A packed value of 0xF7 has n =
  // 7, so 3 << 8 = 768 bytes, and the first block starts at 781.
  m_globalTableSize = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
  m_offset = kHeaderSize + m_globalTableSize;
  // The first pass only counts frames, to tell a still from an animation. It moves m_offset, which
  // is set back before the second pass.
  int frames = 0;
  while (SkipGraphicBlock()) ++frames;
  if (frames == 0) {
    unlock(block);
    return FALSE;
  }
  if (frames == 1) {
    unlock(block);
    if (!LoadStill(block, size)) return FALSE;
    return PrepareSurface(width, height);
  }

  m_offset = kHeaderSize + m_globalTableSize;
  GifFrame frame;
  DWORD length = 0;
  while (HGLOBAL frameBlock = ExtractFrameData(length, frame)) {
    // The stream owns the frame's block; a frame that does not decode is dropped.
    IPicture* picture = LoadPicture(frameBlock, length, TRUE);
    // ExtractFrameData has already moved past this frame, so the loop goes on with the next one.
    if (picture == nullptr) continue;
    frame.picture = picture;
    state.m_frames.push_back(frame);
    // The reference now belongs to the entry in m_frames.
    frame.picture = nullptr;
  }
  unlock(block);
  if (state.m_frames.empty()) return FALSE;
  return PrepareSurface(width, height);
}

BOOL CPictureEx::LoadAnimationResource() {
  const LPCWSTR name = MAKEINTRESOURCEW(kAnimationResourceId);
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC resource = ::FindResourceW(module, name, kAnimationResourceType);
  if (resource == nullptr) return FALSE;
  const DWORD size = ::SizeofResource(module, resource);
  HGLOBAL loaded = ::LoadResource(module, resource);
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  if (bytes == nullptr || size == 0) return FALSE;
  // LoadFromMemory needs a global memory handle it can measure and lock, so the resource bytes are
  // copied into one.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_NODISCARD, size);
  if (block == nullptr) return FALSE;
  void* copy = ::GlobalLock(block);
  if (copy == nullptr) {
    ::GlobalFree(block);
    return FALSE;
  }
  std::memcpy(copy, bytes, size);
  ::GlobalUnlock(block);
  const BOOL loadedOk = LoadFromMemory(block, size);
  ::GlobalFree(block);
  return loadedOk;
}

// Resizes the control to the picture and creates the off-screen bitmap. It overwrites the surface
// handles, so earlier content must have been released, which LoadFromMemory does at its start.
BOOL CPictureEx::PrepareSurface(int width, int height) {
  if (m_hWnd != nullptr)
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  // Without a window there is no device context of the control (GetDC(nullptr) is the screen's).
  HDC windowDC = m_hWnd != nullptr ? ::GetDC(m_hWnd) : nullptr;
  if (windowDC == nullptr) return FALSE;
  State& state = *m_state;
  std::lock_guard<std::mutex> guard(state.lock);
  state.surface = ::CreateCompatibleDC(windowDC);
  state.surfaceBitmap = state.surface ? ::CreateCompatibleBitmap(windowDC, width, height) : nullptr;
  ::ReleaseDC(m_hWnd, windowDC);
  if (state.surface == nullptr || state.surfaceBitmap == nullptr) {
    // Either of the two may exist without the other; both are cleared so that ReleaseContent does
    // not free them again.
    if (state.surface) ::DeleteDC(state.surface);
    if (state.surfaceBitmap) ::DeleteObject(state.surfaceBitmap);
    state.surface = nullptr;
    state.surfaceBitmap = nullptr;
    return FALSE;
  }
  state.surfaceReplaced = ::SelectObject(state.surface, state.surfaceBitmap);
  state.width = width;
  state.height = height;
  // The disposals and the fill at the end of each loop use button face; the first fill is the
  // menu colour.
  state.m_background = ::GetSysColor(COLOR_BTNFACE);
  RECT whole = {0, 0, width, height};
  ::FillRect(state.surface, &whole, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
  state.surfaceReady = true;
  return TRUE;
}

// TRUE means that a still was drawn. FALSE covers failures, but also an animation that has just
// started or is already playing.
BOOL CPictureEx::Display() {
  State& state = *m_state;
  if (!state.surfaceReady) return FALSE;
  if (state.isGif && state.m_frames.size() > 1) {
    if (m_thread != nullptr) return FALSE;  // already playing
    // Set before the thread exists, because the worker invalidates this window after each frame it
    // draws.
    state.window = m_hWnd;
    // The thread takes over this heap-held reference and deletes it when it ends. If no thread is
    // created, it is deleted here.
    auto* reference = new std::shared_ptr<State>(m_state);
    unsigned id = 0;
    m_thread = reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &AnimationThreadProc, reference,
                                                         CREATE_SUSPENDED, &id));
    if (m_thread == nullptr) {
      delete reference;
      return FALSE;
    }
    ::ResumeThread(m_thread);
    return FALSE;
  }
  bool drawn;
  {
    std::lock_guard<std::mutex> guard(state.lock);
    drawn = RenderPicture(state.still, state.surface, 0, 0, state.width, state.height);
  }
  if (!drawn) return FALSE;
  if (m_hWnd != nullptr) Invalidate(FALSE);
  return TRUE;
}

// Stops the worker but keeps the frames, so that Display can go on from the current one.
void CPictureEx::StopAnimation() {
  State& state = *m_state;
  state.playing = false;
  // The flag must be set before the event: a worker woken by the event tests the flag to decide
  // whether to leave.
  state.exit = true;
  ::SetEvent(state.m_stopEvent);
  if (m_thread != nullptr) {
    // The wait is bounded by m_stopWaitMs, so a worker stuck in drawing cannot hold up the calling
    // thread for good.
    const DWORD waited = ::WaitForSingleObject(m_thread, m_stopWaitMs);
    ::CloseHandle(m_thread);
    m_thread = nullptr;
    if (waited != WAIT_OBJECT_0) {
      // The worker is still drawing: leave it its state (exit set, event signalled), which it
      // frees when it ends, and go on with an empty one.
      m_state = std::make_shared<State>();
      if (m_hWnd != nullptr) Invalidate(FALSE);
      return;
    }
  }
  ::ResetEvent(state.m_stopEvent);
  // Without this and the event's reset, the next worker on this state would end at once.
  state.exit = false;
}

void CPictureEx::ReleaseImage() {
  StopAnimation();
  // m_state is read again after the stop, which may have replaced it. A state left to a running
  // worker is thus not emptied under it.
  m_state->ReleaseContent();
  m_data = nullptr;
  m_globalTableSize = 0;
  m_offset = 0;
  m_dataSize = 0;
}

// Classifies the block at m_offset without moving. An extension starts with 0x21 and is told apart
// by its second byte.
CPictureEx::Block CPictureEx::BlockKind() const {
  switch (Byte(m_offset)) {
    case 0x21:
      switch (Byte(m_offset + 1)) {
        case 0xFF:
          return Block::kApplication;
        case 0xFE:
          return Block::kComment;
        case 0xF9:
          return Block::kGraphicControl;
        case 0x01:
          return Block::kPlainText;
        default:
          return Block::kUnknown;
      }
    case 0x2C:
      return Block::kImage;
    case 0x3B:
      return Block::kTrailer;
    default:
      return Block::kUnknown;
  }
}

long CPictureEx::ChainLength(DWORD at) const {
  // Wider than DWORD, so that adding lengths near the top of the range cannot wrap round and pass
  // the size test.
  unsigned long long next = at;
  for (;;) {
    if (next >= m_dataSize) return -1;
    // Each sub-block is a length byte and that many bytes, and a length of 0 ends the chain. The
    // bytes 3, a, b, c, 0 give 5, with the closing zero counted.
    const unsigned length = m_data[next];
    next += 1 + length;
    if (length == 0) return static_cast<long>(next - at);
  }
}

// The full length of the block at m_offset, or -1 when it is unknown or runs past the data. The
// callers rely on this to stay inside the buffer.
long CPictureEx::BlockLength() const {
  if (m_data == nullptr || m_offset >= m_dataSize) return -1;
  const auto withChain = [this](DWORD fixed) {
    const long chain = ChainLength(m_offset + fixed);
    return chain < 0 ? -1L : static_cast<long>(fixed) + chain;
  };
  long length = -1;
  switch (BlockKind()) {
    case Block::kApplication:
      // Two bytes of introducer and label, one size byte and 11 bytes of identifier come before
      // the chain.
      length = withChain(14);
      break;
    case Block::kComment:
      length = withChain(2);
      break;
    case Block::kGraphicControl:
      // This extension has a fixed size, with its closing zero included.
      length = 8;
      break;
    case Block::kPlainText:
      length = withChain(15);
      break;
    case Block::kImage: {
      const unsigned packed = Byte(m_offset + 9);
      const DWORD localTable = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
      // The 11 bytes are the separator, eight of position and size, the flags and the code size
      // before the pixel chain. Flags of 0x81 add a local table of 3 << 2 = 12 bytes, making 23.
      length = withChain(11 + localTable);
      break;
    }
    case Block::kTrailer:
      length = 1;
      break;
    case Block::kUnknown:
      return -1;
  }
  // Blocks of fixed length have not been checked against the end of the data until here.
  if (length <= 0 || static_cast<unsigned long long>(m_offset) + static_cast<unsigned long>(length) > m_dataSize)
    return -1;
  return length;
}

// On failure m_offset stays where it was.
BOOL CPictureEx::SkipBlock() {
  if (m_data == nullptr) return FALSE;
  const long length = BlockLength();
  if (length <= 0) return FALSE;
  m_offset += static_cast<DWORD>(length);
  return TRUE;
}

BOOL CPictureEx::SkipExtensions() {
  while (BlockKind() == Block::kApplication || BlockKind() == Block::kComment)
    if (!SkipBlock()) return FALSE;
  return TRUE;
}

// Moves past one frame: leading extensions, an optional graphic control block and the image or
// plain text it applies to. It has to accept the same blocks as ExtractFrameData, or the count
// would not match the frames extracted.
BOOL CPictureEx::SkipGraphicBlock() {
  const auto endsFrames = [this] { return BlockKind() == Block::kUnknown || BlockKind() == Block::kTrailer; };
  const auto startsFrame = [this] { return BlockKind() == Block::kImage || BlockKind() == Block::kPlainText; };
  if (!SkipExtensions()) return FALSE;
  if (endsFrames() || BlockLength() <= 0) return FALSE;
  if (BlockKind() == Block::kGraphicControl) {
    if (!SkipBlock()) return FALSE;
    // Comments and application blocks may stand between the control block and its image.
    while (!startsFrame() && !endsFrames())
      if (!SkipBlock()) return FALSE;
    if (endsFrames()) return FALSE;
  }
  return SkipBlock();
}

// Builds a complete GIF from the file's header and global colour table, the blocks of the next
// frame and a trailer, so that the picture loader can decode the frame alone. The caller owns the
// returned block; null means no further frame could be taken.
HGLOBAL CPictureEx::ExtractFrameData(DWORD& length, GifFrame& frame) {
  const auto endsFrames = [this] { return BlockKind() == Block::kUnknown || BlockKind() == Block::kTrailer; };
  const auto startsFrame = [this] { return BlockKind() == Block::kImage || BlockKind() == Block::kPlainText; };
  frame.disposal = 0;
  if (!SkipExtensions() || endsFrames()) return nullptr;
  const DWORD start = m_offset;
  long frameLength = BlockLength();
  if (frameLength <= 0) return nullptr;

  if (BlockKind() == Block::kGraphicControl) {
    frame.delay = Word(m_offset + 4);
    // The method sits in bits 2 to 4 of the flags: 0x09 >> 2 is 2, which restores the background.
    frame.disposal = static_cast<int>((Byte(m_offset + 3) >> 2) & 7);
    if (!SkipBlock()) return nullptr;
    while (!startsFrame() && !endsFrames()) {
      // Measured before SkipBlock, which moves m_offset on to the next block.
      const long more = BlockLength();
      if (!SkipBlock()) return nullptr;
      frameLength += more;
    }
    if (endsFrames()) return nullptr;
    frameLength += BlockLength();
  } else {
    frame.delay = 0xFFFFFFFF;
  }

  if (BlockKind() == Block::kImage) {
    // Four little-endian words follow the separator byte: left, top, width and height.
    frame.left = static_cast<int>(Word(m_offset + 1));
    frame.top = static_cast<int>(Word(m_offset + 3));
    frame.width = static_cast<int>(Word(m_offset + 5));
    frame.height = static_cast<int>(Word(m_offset + 7));
  }
  if (!SkipBlock()) return nullptr;

  const DWORD head = kHeaderSize + m_globalTableSize;
  // The added byte is the trailer. With a 768-byte table and 500 bytes of frame the total is 781 +
  // 500 + 1 = 1282.
  const DWORD total = head + static_cast<DWORD>(frameLength) + 1;
  // For fixed memory the handle is the address itself, so it can be written without a lock.
  HGLOBAL block = ::GlobalAlloc(GMEM_FIXED, total);
  if (block == nullptr) return nullptr;
  auto* out = static_cast<BYTE*>(block);
  std::memcpy(out, m_data, head);
  // start still marks the frame's first block, although m_offset has moved past its last.
  std::memcpy(out + head, m_data + start, static_cast<DWORD>(frameLength));
  out[total - 1] = 0x3B;
  length = total;
  return block;
}

bool PictureExProbe::IsGif(const CPictureEx& picture) { return picture.m_state->isGif; }
bool PictureExProbe::IsPlaying(const CPictureEx& picture) { return picture.m_state->playing; }
int PictureExProbe::FrameCount(const CPictureEx& picture) { return static_cast<int>(picture.m_state->m_frames.size()); }
GifFrame PictureExProbe::Frame(const CPictureEx& picture, int index) {
  if (index < 0 || index >= FrameCount(picture)) return GifFrame();
  return picture.m_state->m_frames[static_cast<size_t>(index)];
}
int PictureExProbe::CurrentFrame(const CPictureEx& picture) { return picture.m_state->currentFrame; }
COLORREF PictureExProbe::Background(const CPictureEx& picture) { return picture.m_state->m_background; }
long PictureExProbe::LiveStates() { return g_liveStates; }

// Sets the block parser up on the given bytes without loading a picture. They are not copied, so
// they must stay alive while the parser is used.
void PictureExProbe::Walk(CPictureEx& picture, const BYTE* data, DWORD size) {
  picture.m_data = data;
  picture.m_dataSize = size;
  const unsigned packed = picture.Byte(10);
  picture.m_globalTableSize = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
  picture.m_offset = kHeaderSize + picture.m_globalTableSize;
}

std::vector<BYTE> PictureExProbe::ExtractFrame(CPictureEx& picture, GifFrame& frame) {
  DWORD length = 0;
  HGLOBAL block = picture.ExtractFrameData(length, frame);
  if (block == nullptr) return {};
  const auto* bytes = static_cast<const BYTE*>(block);
  // Copied out so that the global block can be freed here.
  std::vector<BYTE> copy(bytes, bytes + length);
  ::GlobalFree(block);
  return copy;
}

// While the caller keeps the returned lock, the worker cannot draw or dispose of a frame and
// OnPaint waits.
std::unique_lock<std::mutex> PictureExProbe::HoldSurface(const CPictureEx& picture) {
  return std::unique_lock<std::mutex>(picture.m_state->lock);
}

HBITMAP PictureExProbe::CopySurface(const CPictureEx& picture) {
  CPictureEx::State& state = *picture.m_state;
  std::lock_guard<std::mutex> guard(state.lock);
  if (!state.surfaceReady) return nullptr;
  HDC screen = ::GetDC(nullptr);
  // Made from the screen's device context, because a new memory context holds a monochrome bitmap
  // and would give a copy without colour. The caller must delete the bitmap.
  HBITMAP copy = ::CreateCompatibleBitmap(screen, state.width, state.height);
  HDC dc = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  if (copy == nullptr || dc == nullptr) {
    if (copy) ::DeleteObject(copy);
    if (dc) ::DeleteDC(dc);
    return nullptr;
  }
  HGDIOBJ old = ::SelectObject(dc, copy);
  ::BitBlt(dc, 0, 0, state.width, state.height, state.surface, 0, 0, SRCCOPY);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return copy;
}

void CPictureEx::OnPaint() {
  CPaintDC dc(this);
  // This reference is declared before the guard, so the lock is released before the state can go
  // away.
  std::shared_ptr<State> state = m_state;
  std::lock_guard<std::mutex> guard(state->lock);
  if (state->surfaceReady)
    ::BitBlt(dc.m_hDC, 0, 0, state->width, state->height, state->surface, 0, 0, SRCCOPY);
}

void CPictureEx::OnDestroy() {
  // Stopped while the window still exists, so the worker does not go on invalidating a destroyed
  // one.
  StopAnimation();
  CStatic::OnDestroy();
}
