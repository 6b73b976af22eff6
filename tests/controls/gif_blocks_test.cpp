// Walking the blocks of GIF data: frames with their delays, disposals and rectangles,
// extensions before and between frames, unknown blocks and cut-off data, and no read past the
// end of the data.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/picture_ex.h"
#include "controls/picture_ex_probe.h"
#include "gif_builder.h"

namespace {

using giftest::GifBuilder;

// The picture's walk over the blocks of the data, as a load runs it.
class Walker {
 public:
  // Keeps only the pointer, so the caller's buffer must outlive the walker. The walk starts at
  // once, so a new walker is ready for SkipBlock or ExtractFrame.
  Walker(const BYTE* data, std::size_t size) : m_data(data), m_size(static_cast<DWORD>(size)) { Restart(); }
  void Restart() { PictureExProbe::Walk(m_picture, m_data, m_size); }
  // Counts the displayable frames from the first block on, then starts again.
  int CountFrames() {
    // Starting over first makes the count independent of blocks already taken by earlier calls.
    Restart();
    int frames = 0;
    while (PictureExProbe::SkipGraphicBlock(m_picture)) ++frames;
    // Counting has used up the blocks. Without this second start, a following ExtractFrame would
    // begin at the end instead of at the first frame.
    Restart();
    return frames;
  }
  bool SkipBlock() { return PictureExProbe::SkipBlock(m_picture); }
  std::vector<BYTE> ExtractFrame(GifFrame& frame) { return PictureExProbe::ExtractFrame(m_picture, frame); }

 private:
  // Holds the position of the walk between calls, so SkipBlock, CountFrames and ExtractFrame all
  // move the same position.
  CPictureEx m_picture;
  const BYTE* m_data;
  DWORD m_size;
};

const std::vector<COLORREF> kPalette = {RGB(255, 255, 255), RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 220)};

// Three frames that differ in every checked property. The first two have extensions in front of
// their control extension. The third has them between its control extension and its image, where
// they must not cut the frame in two or lose its delay.
GifBuilder ThreeFrames() {
  GifBuilder gif(16, 12, kPalette);
  gif.Application().Comment("made for a test");
  gif.Control(10, 2).Fill(0, 0, 16, 12, 1);
  gif.Comment("between").Control(0, 3, 0).Fill(2, 3, 5, 4, 2);
  gif.Control(5, 1).Application("OTHERAPP1.0").Comment("inside").Fill(8, 6, 8, 6, 3);
  gif.Trailer();
  return gif;
}

TEST(GifBlocks, FramesCarryTheirDelaysDisposalsAndRectangles) {
  GifBuilder gif = ThreeFrames();
  Walker walker(gif.Bytes().data(), gif.Size());
  EXPECT_EQ(walker.CountFrames(), 3);

  struct Want {
    DWORD delay;
    int disposal;
    // Right and bottom are exclusive: Fill(2, 3, 5, 4) covers columns 2 to 6 and rows 3 to 6,
    // hence {2, 3, 7, 7}.
    RECT rect;
  } want[] = {{10, 2, {0, 0, 16, 12}}, {0, 3, {2, 3, 7, 7}}, {5, 1, {8, 6, 16, 12}}};
  // The 13 bytes are the 6 of the signature and the 7 of the screen descriptor. With 12 bytes of
  // colours, the frame's own blocks start at offset 25.
  const std::size_t head = 13 + 4 * 3;  // the header and the four colours of the global table
  // Each extraction moves on to the next frame, so the wanted values must stand in file order.
  for (const Want& w : want) {
    GifFrame frame;
    const std::vector<BYTE> bytes = walker.ExtractFrame(frame);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(frame.delay, w.delay);
    EXPECT_EQ(frame.disposal, w.disposal);
    EXPECT_EQ(frame.left, w.rect.left);
    EXPECT_EQ(frame.top, w.rect.top);
    EXPECT_EQ(frame.width, w.rect.right - w.rect.left);
    EXPECT_EQ(frame.height, w.rect.bottom - w.rect.top);
    // A stand-alone GIF: the same header and table, the frame's blocks, a trailer.
    ASSERT_GT(bytes.size(), head + 1);
    EXPECT_EQ(std::memcmp(bytes.data(), gif.Bytes().data(), head), 0);
    // The application and comment blocks that precede the first two control extensions must be
    // left out, otherwise their label would follow 0x21 here.
    EXPECT_EQ(bytes[head], 0x21);  // the frame's control extension right after the table
    EXPECT_EQ(bytes[head + 1], 0xF9);
    EXPECT_EQ(bytes.back(), 0x3B);
    // Feeding the extracted bytes back in shows that they parse on their own and that no
    // neighbouring frame came along.
    Walker single(bytes.data(), bytes.size());
    EXPECT_EQ(single.CountFrames(), 1);
  }
  GifFrame end;
  EXPECT_TRUE(walker.ExtractFrame(end).empty());
}

TEST(GifBlocks, AFrameWithoutControlExtensionWaitsForEver) {
  GifBuilder gif(8, 8, kPalette);
  gif.Fill(0, 0, 8, 8, 1).Control(7, 2).Fill(0, 0, 4, 4, 2).Trailer();
  Walker walker(gif.Bytes().data(), gif.Size());
  GifFrame frame;
  ASSERT_FALSE(walker.ExtractFrame(frame).empty());
  // The largest DWORD, equal to the Windows INFINITE value, stands for a frame that has no delay
  // of its own. The next extraction into the same object must replace it with 7.
  EXPECT_EQ(frame.delay, 0xFFFFFFFFu);
  EXPECT_EQ(frame.disposal, 0);
  ASSERT_FALSE(walker.ExtractFrame(frame).empty());
  EXPECT_EQ(frame.delay, 7u);
}

TEST(GifBlocks, AFrameWithoutImageKeepsTheRectangleBeforeIt) {
  GifBuilder gif(8, 8, kPalette);
  // The second frame has a control extension and plain text but no image descriptor, so nothing in
  // it supplies a rectangle. The expected 2, 3, 4, 5 can only come from the first frame.
  gif.Control(10, 2).Fill(2, 3, 4, 5, 1).Control(20, 1).PlainText().Trailer();
  Walker walker(gif.Bytes().data(), gif.Size());
  GifFrame frame;
  ASSERT_FALSE(walker.ExtractFrame(frame).empty());
  ASSERT_FALSE(walker.ExtractFrame(frame).empty());
  EXPECT_EQ(frame.delay, 20u);
  EXPECT_EQ(frame.disposal, 1);
  EXPECT_EQ(frame.left, 2);
  EXPECT_EQ(frame.top, 3);
  EXPECT_EQ(frame.width, 4);
  EXPECT_EQ(frame.height, 5);
}

TEST(GifBlocks, FrameCountsOfDamagedAndUnusualData) {
  struct Case {
    const char* name;
    // Held by value: the chained calls return a reference to a temporary builder, which is copied
    // in here before the temporary dies.
    GifBuilder gif;
    int frames;
  };
  auto base = [] { return GifBuilder(8, 8, kPalette); };
  std::vector<Case> cases;
  // The unknown extension is well formed, yet the complete frame behind it must not be counted.
  cases.push_back({"unknown block ends the frames", base().Control(10, 0).Fill(0, 0, 8, 8, 1).Unknown().Control(10, 0).Fill(0, 0, 8, 8, 2).Trailer(), 1});
  cases.push_back({"no trailer", base().Fill(0, 0, 8, 8, 1).Fill(0, 0, 8, 8, 2), 2});
  // A control extension alone shows nothing, so it makes no frame without an image or plain text
  // after it.
  cases.push_back({"control extension then trailer", base().Fill(0, 0, 8, 8, 1).Control(10, 0).Trailer(), 1});
  // The plain text uses up the control extension, and the image after it is a second frame without
  // one.
  cases.push_back({"plain text frame", base().Control(10, 0).PlainText().Fill(0, 0, 8, 8, 1).Trailer(), 2});
  cases.push_back({"only extensions", base().Application().Comment("x").Trailer(), 0});
  cases.push_back({"no global table", GifBuilder(4, 4, {}).Fill(0, 0, 4, 4, 0).Trailer(), 1});
  // A chain of sub-blocks whose terminator never comes: the GIF ends before it.
  cases.push_back({"chain without terminator", base().Fill(0, 0, 8, 8, 1).Raw({0x21, 0xFE, 5, 'a', 'b', 'c', 'd', 'e'}), 1});
  // The descriptor is complete, but its sub-block announces 20 bytes and only one follows, so just
  // the first image counts.
  cases.push_back({"image cut short", base().Fill(0, 0, 8, 8, 1).Raw({0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0, 7, 20, 1}), 1});
  // A local colour table that claims more bytes than there are.
  cases.push_back({"local table past the end", base().Fill(0, 0, 8, 8, 1).Raw({0x2C, 0, 0, 0, 0, 8, 0, 8, 0, 0x87, 7}), 1});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walker walker(c.gif.Bytes().data(), c.gif.Size());
    EXPECT_EQ(walker.CountFrames(), c.frames);
    // Counting skips over frames while extraction copies them. Both must agree on where the frames
    // end.
    int extracted = 0;
    GifFrame frame;
    while (!walker.ExtractFrame(frame).empty()) ++extracted;
    EXPECT_EQ(extracted, c.frames);
  }
}

TEST(GifBlocks, ShortOrMissingDataHasNoFrames) {
  // Eight bytes hold the signature and the width, short of the 13-byte header.
  const BYTE shortGif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0};
  Walker cut(shortGif, sizeof shortGif);
  EXPECT_EQ(cut.CountFrames(), 0);
  Walker none(nullptr, 0);
  EXPECT_FALSE(none.SkipBlock());
  EXPECT_EQ(none.CountFrames(), 0);
  GifFrame frame;
  EXPECT_TRUE(none.ExtractFrame(frame).empty());
}

// The data ends right before a page that may not be read: any read past the end faults.
class GuardedCopy {
 public:
  explicit GuardedCopy(const std::vector<std::uint8_t>& bytes) {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const std::size_t page = info.dwPageSize;
    // Rounds up to whole pages and adds one as the guard. With 4096-byte pages, 5000 bytes take 2
    // + 1 pages and start at offset 8192 - 5000 = 3192. Zero bytes take the guard page alone, so
    // even reading the first byte faults.
    const std::size_t pages = (bytes.size() + page - 1) / page + 1;
    m_base = static_cast<BYTE*>(::VirtualAlloc(nullptr, pages * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    DWORD old = 0;
    ::VirtualProtect(m_base + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    m_data = m_base + (pages - 1) * page - bytes.size();
    if (!bytes.empty()) std::memcpy(m_data, bytes.data(), bytes.size());
  }
  // MEM_RELEASE wants the address VirtualAlloc returned and a size of 0, which is why m_base is
  // kept beside m_data.
  ~GuardedCopy() { ::VirtualFree(m_base, 0, MEM_RELEASE); }
  const BYTE* data() const { return m_data; }

 private:
  BYTE* m_base = nullptr;
  BYTE* m_data = nullptr;
};

TEST(GifBlocks, EveryCutOfTheDataStaysWithinIt) {
  const GifBuilder gif = ThreeFrames();
  int previous = 0;
  for (std::size_t size = 0; size <= gif.Size(); ++size) {
    std::vector<std::uint8_t> cut(gif.Bytes().begin(), gif.Bytes().begin() + static_cast<long>(size));
    // Declared before the walker, so the pages are released only after the picture that points
    // into them is gone.
    GuardedCopy copy(cut);
    Walker walker(copy.data(), size);
    const int frames = walker.CountFrames();
    if (size < 13) {
      EXPECT_EQ(frames, 0) << "size " << size;
    }
    // A longer piece of the same data may complete a frame but must never lose one.
    EXPECT_GE(frames, previous) << "size " << size;
    previous = frames;
    GifFrame frame;
    int extracted = 0;
    while (!walker.ExtractFrame(frame).empty()) ++extracted;
    EXPECT_EQ(extracted, frames) << "size " << size;
  }
  // The last round sees the whole GIF. Without this check, a walk that found no frames at any size
  // would pass.
  EXPECT_EQ(previous, 3);
}

}  // namespace
