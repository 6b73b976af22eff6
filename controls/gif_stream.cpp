/*
 * Walks the GIF with a single offset that is moved by block lengths. ReadHeader must succeed
 * first, since Rewind and the cutting of frames need the size of the global colour table. A frame
 * is an optional graphic control block, whatever blocks follow it, and then an image or plain
 * text. CountFrames rewinds when it is done, so calling it between two extractions starts them
 * over at the first frame.
 */
#include "controls/gif_stream.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderSize = 13;  // signature, version, logical screen descriptor

bool IsFrameStart(GifBlock kind) { return kind == GifBlock::kImage || kind == GifBlock::kPlainText; }
bool EndsFrames(GifBlock kind) { return kind == GifBlock::kUnknown || kind == GifBlock::kTrailer; }

}  // namespace

bool GifStream::IsGif() const { return m_size >= 3 && std::memcmp(m_data, "GIF", 3) == 0; }

bool GifStream::ReadHeader() {
  if (!IsGif() || m_size < kHeaderSize) return false;
  m_screenWidth = static_cast<int>(Word(6));
  m_screenHeight = static_cast<int>(Word(8));
  const unsigned packed = Byte(10);
  // The top bit says that a table follows, the low three bits its size: 7 means 256 colours of 3
  // bytes, 3 << 8 = 768.
  m_globalTableSize = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
  Rewind();
  return true;
}

GifBlock GifStream::Kind() const {
  // Past the end Byte yields 0, which counts as unknown, so the walking loops stop there too.
  switch (Byte(m_offset)) {
    case 0x21:
      switch (Byte(m_offset + 1)) {
        case 0xFF:
          return GifBlock::kApplication;
        case 0xFE:
          return GifBlock::kComment;
        case 0xF9:
          return GifBlock::kGraphicControl;
        case 0x01:
          return GifBlock::kPlainText;
        default:
          return GifBlock::kUnknown;
      }
    case 0x2C:
      return GifBlock::kImage;
    case 0x3B:
      return GifBlock::kTrailer;
    default:
      return GifBlock::kUnknown;
  }
}

long GifStream::ChainLength(std::size_t at) const {
  long total = 0;
  for (;;) {
    // A length byte may point beyond the data; the jump is caught here before the next read. The
    // bytes 02 AA BB 00 give 3 + 1 = 4.
    if (at >= m_size) return -1;
    const unsigned length = m_data[at];
    total += 1 + static_cast<long>(length);
    at += 1 + length;
    if (length == 0) return total;
  }
}

long GifStream::BlockLength() const {
  if (m_offset >= m_size) return -1;
  long length = -1;
  auto withChain = [&](long fixed) {
    const long chain = ChainLength(m_offset + static_cast<std::size_t>(fixed));
    return chain < 0 ? -1 : fixed + chain;
  };
  switch (Kind()) {
    case GifBlock::kApplication:
      // Introducer, label, size byte and 11 bytes of application identifier come before the chain.
      length = withChain(14);
      break;
    case GifBlock::kComment:
      length = withChain(2);
      break;
    case GifBlock::kGraphicControl:
      // Introducer, label, size byte, four data bytes and the terminator.
      length = 8;
      break;
    case GifBlock::kPlainText:
      // Introducer, label, size byte and 12 bytes of text grid settings come before the chain.
      length = withChain(15);
      break;
    case GifBlock::kImage: {
      const unsigned packed = Byte(m_offset + 9);
      const long localTable = (packed & 0x80) ? 3L << ((packed & 7) + 1) : 0;
      // Ten bytes of image descriptor, the local colour table if there is one, and the byte with
      // the minimum code size come before the chain.
      length = withChain(11 + localTable);
      break;
    }
    case GifBlock::kTrailer:
      length = 1;
      break;
    case GifBlock::kUnknown:
      return -1;
  }
  // A chain has been checked by now; the fixed 8 bytes of a graphic control block can still run
  // past the end.
  if (length <= 0 || m_offset + static_cast<std::size_t>(length) > m_size) return -1;
  return length;
}

bool GifStream::SkipBlock() {
  if (m_data == nullptr) return false;
  const long length = BlockLength();
  if (length <= 0) return false;
  m_offset += static_cast<std::size_t>(length);
  return true;
}

bool GifStream::SkipExtensionsBeforeFrame() {
  while (Kind() == GifBlock::kApplication || Kind() == GifBlock::kComment)
    if (!SkipBlock()) return false;
  return true;
}

bool GifStream::SkipGraphicBlock() {
  if (!SkipExtensionsBeforeFrame()) return false;
  if (EndsFrames(Kind()) || BlockLength() <= 0) return false;
  if (Kind() == GifBlock::kGraphicControl) {
    if (!SkipBlock()) return false;
    // Comments or application blocks may stand between the graphic control block and its image;
    // they belong to the frame.
    while (!IsFrameStart(Kind()) && !EndsFrames(Kind()))
      if (!SkipBlock()) return false;
    if (EndsFrames(Kind())) return false;
  }
  return SkipBlock();
}

int GifStream::CountFrames() {
  Rewind();
  int frames = 0;
  while (SkipGraphicBlock()) ++frames;
  Rewind();
  return frames;
}

bool GifStream::ExtractFrameData(GifFrameData& frame) {
  frame = GifFrameData();
  frame.disposal = 0;
  if (!SkipExtensionsBeforeFrame()) return false;
  if (EndsFrames(Kind())) return false;
  // The cut begins here, so application and comment blocks in front of the frame are left out. The
  // offset moves on while length adds up the adjoining blocks.
  const std::size_t start = m_offset;
  long length = BlockLength();
  if (length <= 0) return false;

  if (Kind() == GifBlock::kGraphicControl) {
    frame.delay = Word(m_offset + 4);
    // The disposal method sits in bits 2 to 4: a packed byte of 0x09 gives 2.
    frame.disposal = static_cast<int>((Byte(m_offset + 3) >> 2) & 7);
    if (!SkipBlock()) return false;
    while (!IsFrameStart(Kind()) && !EndsFrames(Kind())) {
      const long more = BlockLength();
      if (more <= 0 || !SkipBlock()) return false;
      length += more;
    }
    if (EndsFrames(Kind())) return false;
    const long image = BlockLength();
    if (image <= 0) return false;
    length += image;
  } else {
    frame.delay = 0xFFFFFFFF;
  }

  if (Kind() == GifBlock::kImage) {
    frame.hasImage = true;
    frame.left = static_cast<int>(Word(m_offset + 1));
    frame.top = static_cast<int>(Word(m_offset + 3));
    frame.width = static_cast<int>(Word(m_offset + 5));
    frame.height = static_cast<int>(Word(m_offset + 7));
  }
  if (!SkipBlock()) return false;

  // The offset has passed a valid block behind the global table, so these head bytes lie within
  // the data.
  const std::size_t head = kHeaderSize + m_globalTableSize;
  frame.bytes.reserve(head + static_cast<std::size_t>(length) + 1);
  frame.bytes.assign(m_data, m_data + head);
  frame.bytes.insert(frame.bytes.end(), m_data + start, m_data + start + static_cast<std::size_t>(length));
  frame.bytes.push_back(0x3B);
  return true;
}
