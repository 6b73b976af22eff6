// Walking GIF blocks: frames with their delays, disposals and rectangles, extensions before and
// between frames, unknown blocks and cut-off data, and no read past the end of the data.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/gif_stream.h"
#include "gif_builder.h"

namespace {

using giftest::GifBuilder;

const std::vector<COLORREF> kPalette = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)};

// The second frame's transparent index is 0, which must still count as transparency being set. In
// the third frame, other extensions stand between control extension and image, so its delay and
// disposal have to survive them.
GifBuilder ThreeFrames() {
  GifBuilder gif(16, 12, kPalette);
  gif.Application().Comment("made for a test");
  gif.Control(10, 2).Fill(0, 0, 16, 12, 1);
  gif.Comment("between").Control(0, 3, 0).Fill(2, 3, 5, 4, 2);
  gif.Control(5, 1).Application("OTHERAPP1.0").Comment("inside").Fill(8, 6, 8, 6, 3);
  gif.Trailer();
  return gif;
}

TEST(GifStream, FramesCarryTheirDelaysDisposalsAndRectangles) {
  GifBuilder gif = ThreeFrames();
  // The builder must stay alive and unchanged while the stream is used, because the stream is
  // given a pointer into its bytes.
  GifStream stream(gif.Bytes().data(), gif.Size());
  ASSERT_TRUE(stream.IsGif());
  // The header is read before any frame is counted or extracted, which puts the stream at the
  // first block after the colour table.
  ASSERT_TRUE(stream.ReadHeader());
  EXPECT_EQ(stream.ScreenWidth(), 16);
  EXPECT_EQ(stream.ScreenHeight(), 12);
  EXPECT_EQ(stream.CountFrames(), 3);

  struct Want {
    DWORD delay;
    int disposal;
    // Left, top, right and bottom with the last two exclusive: Fill(8, 6, 8, 6) ends at 16 and 12.
    RECT rect;
  } want[] = {{10, 2, {0, 0, 16, 12}}, {0, 3, {2, 3, 7, 7}}, {5, 1, {8, 6, 16, 12}}};
  // Counting leaves the stream at the first frame again.
  const std::size_t head = 13 + 4 * 3;  // the header and the four colours of the global table
  for (const Want& w : want) {
    GifFrameData frame;
    // Success is the return value here, and every call moves on by one frame, so the table follows
    // file order.
    ASSERT_TRUE(stream.ExtractFrameData(frame));
    EXPECT_EQ(frame.delay, w.delay);
    EXPECT_EQ(frame.disposal, w.disposal);
    EXPECT_TRUE(frame.hasImage);
    EXPECT_EQ(frame.left, w.rect.left);
    EXPECT_EQ(frame.top, w.rect.top);
    EXPECT_EQ(frame.width, w.rect.right - w.rect.left);
    EXPECT_EQ(frame.height, w.rect.bottom - w.rect.top);
    // A stand-alone GIF: the same header and table, the frame's blocks, a trailer.
    ASSERT_GT(frame.bytes.size(), head + 1);
    EXPECT_EQ(std::memcmp(frame.bytes.data(), gif.Bytes().data(), head), 0);
    // Offset 25 must hold the control extension itself: the application and comment blocks in
    // front of the first two frames do not belong to the extracted data.
    EXPECT_EQ(frame.bytes[head], 0x21);  // the frame's control extension right after the table
    EXPECT_EQ(frame.bytes[head + 1], 0xF9);
    EXPECT_EQ(frame.bytes.back(), 0x3B);
    // The extracted bytes go through a stream of their own, header included, and must hold exactly
    // one frame.
    GifStream single(frame.bytes.data(), frame.bytes.size());
    ASSERT_TRUE(single.ReadHeader());
    EXPECT_EQ(single.CountFrames(), 1);
  }
  GifFrameData end;
  // Only the trailer is left after the third frame, so the call must report failure.
  EXPECT_FALSE(stream.ExtractFrameData(end));
}

TEST(GifStream, AFrameWithoutControlExtensionWaitsForEver) {
  GifBuilder gif(8, 8, kPalette);
  // Only the second image has a control extension, so the first must get default values and the
  // second its own.
  gif.Fill(0, 0, 8, 8, 1).Control(7, 2).Fill(0, 0, 4, 4, 2).Trailer();
  GifStream stream(gif.Bytes().data(), gif.Size());
  ASSERT_TRUE(stream.ReadHeader());
  GifFrameData frame;
  ASSERT_TRUE(stream.ExtractFrameData(frame));
  // The largest DWORD marks a frame without a delay. As the same object is filled again below, the
  // 7 also shows that the default does not stick.
  EXPECT_EQ(frame.delay, 0xFFFFFFFFu);
  EXPECT_EQ(frame.disposal, 0);
  ASSERT_TRUE(stream.ExtractFrameData(frame));
  EXPECT_EQ(frame.delay, 7u);
}

TEST(GifStream, FrameCountsOfDamagedAndUnusualData) {
  struct Case {
    const char* name;
    // A copy, not a reference: the builder that starts each chain is a temporary and is gone after
    // its push_back.
    GifBuilder gif;
    int frames;
  };
  auto base = [] { return GifBuilder(8, 8, kPalette); };
  std::vector<Case> cases;
  // Two complete images are present, but the walk has to stop at the undefined label between them.
  cases.push_back({"unknown block ends the frames", base().Control(10, 0).Fill(0, 0, 8, 8, 1).Unknown().Control(10, 0).Fill(0, 0, 8, 8, 2).Trailer(), 1});
  // The end of the data serves as the end of the GIF when both images are complete.
  cases.push_back({"no trailer", base().Fill(0, 0, 8, 8, 1).Fill(0, 0, 8, 8, 2), 2});
  cases.push_back({"control extension then trailer", base().Fill(0, 0, 8, 8, 1).Control(10, 0).Trailer(), 1});
  // Plain text counts as a frame and takes the control extension with it; the image that follows
  // is a frame of its own.
  cases.push_back({"plain text frame", base().Control(10, 0).PlainText().Fill(0, 0, 8, 8, 1).Trailer(), 2});
  cases.push_back({"only extensions", base().Application().Comment("x").Trailer(), 0});
  // With no table the blocks begin right at byte 13. Finding frames does not depend on any colours
  // being present.
  cases.push_back({"no global table", GifBuilder(4, 4, {}).Fill(0, 0, 4, 4, 0).Trailer(), 1});
  // A chain of sub-blocks whose terminator never comes: the GIF ends before it.
  cases.push_back({"chain without terminator", base().Fill(0, 0, 8, 8, 1).Raw({0x21, 0xFE, 5, 'a', 'b', 'c', 'd', 'e'}), 1});
  // After a full descriptor and the code size, the sub-block claims 20 bytes but the data ends
  // after one. The unfinished image must not be counted.
  cases.push_back({"image cut short", base().Fill(0, 0, 8, 8, 1).Raw({0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 7, 20, 1}), 1});
  // A local colour table that claims more bytes than there are.
  cases.push_back({"local table past the end", base().Fill(0, 0, 8, 8, 1).Raw({0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x87, 7}), 1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifStream stream(c.gif.Bytes().data(), c.gif.Size());
    // All the damage lies behind the header, so reading it must succeed in every case.
    ASSERT_TRUE(stream.ReadHeader());
    EXPECT_EQ(stream.CountFrames(), c.frames);
    int extracted = 0;
    GifFrameData frame;
    while (stream.ExtractFrameData(frame)) ++extracted;
    // Extraction starts from the first frame again after counting and has to stop at the same
    // place.
    EXPECT_EQ(extracted, c.frames);
  }
}

TEST(GifStream, ShortOrForeignDataIsNoGif) {
  const BYTE bmp[] = {'B', 'M', 0, 0};
  EXPECT_FALSE(GifStream(bmp, sizeof bmp).IsGif());
  const BYTE shortGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0};
  GifStream stream(shortGif, sizeof shortGif);
  // The signature alone decides IsGif, while ReadHeader needs all 13 bytes and finds 8.
  EXPECT_TRUE(stream.IsGif());
  EXPECT_FALSE(stream.ReadHeader());
  EXPECT_FALSE(GifStream(nullptr, 0).IsGif());
  GifStream empty(nullptr, 0);
  // Called without a header read and with a null pointer, it must return false rather than touch
  // the data.
  EXPECT_FALSE(empty.SkipBlock());
}

// The data ends right before a page that may not be read: any read past the end faults.
class GuardedCopy {
 public:
  explicit GuardedCopy(const std::vector<std::uint8_t>& bytes) {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const std::size_t page = info.dwPageSize;
    // One page more than the data needs, the last being the guard. For 100 bytes and 4096-byte
    // pages that is 2 pages, with the data at offset 3996, its last byte directly before the
    // guard.
    const std::size_t pages = (bytes.size() + page - 1) / page + 1;
    m_base = static_cast<BYTE*>(::VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    DWORD old = 0;
    ::VirtualProtect(m_base + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    m_data = m_base + (pages - 1) * page - bytes.size();
    // With no bytes the target is the guard page itself and there is nothing to copy.
    if (!bytes.empty()) std::memcpy(m_data, bytes.data(), bytes.size());
  }
  ~GuardedCopy() { ::VirtualFree(m_base, 0, MEM_RELEASE); }
  const BYTE* data() const { return m_data; }

 private:
  BYTE* m_base = nullptr;
  BYTE* m_data = nullptr;
};

TEST(GifStream, EveryCutOfTheDataStaysWithinIt) {
  const GifBuilder gif = ThreeFrames();
  int previous = 0;
  // Runs from no data up to and including the full size, so each block is cut at every one of its
  // bytes.
  for (std::size_t size = 0; size <= gif.Size(); ++size) {
    std::vector<std::uint8_t> cut(gif.Bytes().begin(), gif.Bytes().begin() + static_cast<long>(size));
    GuardedCopy copy(cut);
    GifStream stream(copy.data(), size);
    if (!stream.ReadHeader()) {
      // Failure is accepted only while the 13 bytes are incomplete. Sizes 13 to 24 cut the colour
      // table short, yet ReadHeader must still succeed there.
      EXPECT_LT(size, 13u);
      continue;
    }
    const int frames = stream.CountFrames();
    // Frames completed by a shorter piece must still be found in a longer one.
    EXPECT_GE(frames, previous) << "size " << size;
    previous = frames;
    GifFrameData frame;
    int extracted = 0;
    while (stream.ExtractFrameData(frame)) ++extracted;
    EXPECT_EQ(extracted, frames) << "size " << size;
  }
  // Makes sure that the rising counts really reached all three frames at full size.
  EXPECT_EQ(previous, 3);
}

}  // namespace
