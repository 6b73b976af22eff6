// Tree boxes: the four built-in BMP files, read into an icon with the colours of their look and
// alpha, and read without touching a byte past the file.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_icon_probe.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_tree_box_probe.h"

namespace {

struct Box {
  bool expanded;
  bool large;
  UINT fileSize;
  int side;
};
const Box kBoxes[] = {{true, false, 306, 9}, {false, false, 306, 9}, {true, true, 450, 11}, {false, true, 450, 11}};

std::string NameOf(const Box& box) {
  return std::string(box.expanded ? "minus" : "plus") + (box.large ? " 11x11" : " 9x9");
}

// Whether (x, y) is on the sign: a 5-pixel bar through the centre, and the upright for a plus.
bool OnSign(const Box& box, int x, int y) {
  const int c = box.side / 2;
  const bool bar = y == c && x >= c - 2 && x <= c + 2;
  const bool upright = !box.expanded && x == c && y >= c - 2 && y <= c + 2;
  return bar || upright;
}

TEST(TreeBox, PicturesAreWholeTwentyFourBitFiles) {
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(NameOf(box));
    const treeboxprobe::Picture picture = treeboxprobe::FindTreeBoxPicture(box.expanded, box.large);
    ASSERT_NE(picture.data, nullptr);
    EXPECT_EQ(picture.size, box.fileSize);
    ASSERT_GE(picture.size, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    std::memcpy(&file, picture.data, sizeof file);
    std::memcpy(&info, picture.data + sizeof file, sizeof info);
    EXPECT_EQ(file.bfType, 0x4D42);  // "BM"
    EXPECT_EQ(file.bfSize, box.fileSize);
    EXPECT_EQ(info.biWidth, box.side);
    EXPECT_EQ(info.biHeight, box.side);
    EXPECT_EQ(info.biBitCount, 24);
    EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RGB));
  }
}

constexpr COLORREF kShaded = 0xFF000000;     // a shade the look leaves open
constexpr COLORREF kLightEdge = 0xFE000000;  // one of the large box's four greyish blues
constexpr COLORREF kLargeDark = RGB(0x30, 0x48, 0x60);

// The colour the box's look gives the pixel.
COLORREF ExpectedColor(const Box& box, int x, int y) {
  const int last = box.side - 1;
  const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
  const bool edge = x == 0 || y == 0 || x == last || y == last;
  if (!box.large) {
    if (corner) return RGB(0xB0, 0xC2, 0xD3);
    if (edge) return RGB(0x78, 0x98, 0xB5);
    if (OnSign(box, x, y)) return RGB(0, 0, 0);
    if (y == 1) return RGB(255, 255, 255);
    if (y == last - 1) return RGB(0xC2, 0xB8, 0xA8);
    return kShaded;
  }
  if (x == 0 && y == 0) return RGB(0xE7, 0xEB, 0xEF);
  if (corner) return RGB(0xCB, 0xD1, 0xD7);
  if (x == last || y == last || OnSign(box, x, y)) return kLargeDark;
  if (edge) return kLightEdge;
  if (x == 1 && y == 1) return RGB(255, 255, 255);
  if (x == last - 1 && y == last - 1) return RGB(0xB0, 0xC8, 0xF0);
  return kShaded;
}

// Checks the icon's normal image against the look of the box.
void ExpectBoxLook(const Box& box, const CExtCmdIcon& icon) {
  const CExtBitmap& image = CExtCmdIconProbe::NormalBitmap(icon);
  ASSERT_EQ(image.GetPixelSize(), CSize(box.side, box.side));
  const int last = box.side - 1;
  const std::set<COLORREF> lightEdge = {RGB(0xA0, 0xB0, 0xC0), RGB(0xA0, 0xA8, 0xC0), RGB(0x90, 0xA8, 0xC0),
                                        RGB(0x90, 0xA0, 0xC0)};
  std::set<COLORREF> lightEdgeSeen, shades;
  for (int y = 0; y < box.side; ++y)
    for (int x = 0; x < box.side; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      BYTE alpha = 0;
      const COLORREF pixel = image.ReadPixelColor(x, y, &alpha);
      const bool corner = (x == 0 || x == last) && (y == 0 || y == last);
      // The large box's corners are softened; nothing else is see-through.
      EXPECT_EQ(alpha, box.large && corner ? 32 : 255);
      const COLORREF expected = ExpectedColor(box, x, y);
      if (expected == kLightEdge) {
        EXPECT_TRUE(lightEdge.count(pixel)) << std::hex << pixel;
        lightEdgeSeen.insert(pixel);
      } else if (expected == kShaded) {
        EXPECT_NE(pixel, box.large ? kLargeDark : RGB(0, 0, 0));  // no stray sign pixel
        shades.insert(pixel);
      } else {
        EXPECT_EQ(pixel, expected);
      }
    }
  if (box.large) {
    EXPECT_EQ(lightEdgeSeen, lightEdge);
  } else {  // the rows between white and the bottom pass through both light greys
    EXPECT_TRUE(shades.count(RGB(0xF7, 0xF7, 0xF4)));
    EXPECT_TRUE(shades.count(RGB(0xED, 0xED, 0xE7)));
  }
}

TEST(TreeBox, LoadTreeBoxIconGivesTheBoxLook) {
  CExtPaintManager pm;
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(NameOf(box));
    // Whatever the icon held before is gone, explicit state images included.
    CExtCmdIcon icon;
    CExtBitmap old;
    ASSERT_TRUE(old.CreateSolid(RGB(1, 2, 3), CSize(16, 16), 0xFF, false));
    ASSERT_TRUE(icon.SetNormalBitmap(old));
    ASSERT_TRUE(icon.SetDisabledBitmap(old));
    pm.LoadTreeBoxIcon(icon, box.expanded, box.large);
    EXPECT_FALSE(icon.IsDisabledExplicit());
    EXPECT_TRUE(icon.GetDisabledBitmap().IsBlank());
    ExpectBoxLook(box, icon);
  }
}

// Room for a picture that ends exactly where an inaccessible page begins.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(UINT size) {
    SYSTEM_INFO si;
    ::GetSystemInfo(&si);
    const SIZE_T page = si.dwPageSize;
    const SIZE_T pages = (size + page - 1) / page;
    m_base = static_cast<BYTE*>(::VirtualAlloc(nullptr, (pages + 1) * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (m_base) ::VirtualProtect(m_base + pages * page, page, PAGE_NOACCESS, &old);
    m_data = m_base ? m_base + pages * page - size : nullptr;
  }
  ~GuardedBuffer() {
    if (m_base) ::VirtualFree(m_base, 0, MEM_RELEASE);
  }
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;
  BYTE* data() const { return m_data; }

 private:
  BYTE* m_base = nullptr;
  BYTE* m_data = nullptr;
};

TEST(TreeBox, ReadsNoBytePastTheFile) {
  for (const Box& box : kBoxes) {
    SCOPED_TRACE(NameOf(box));
    const treeboxprobe::Picture resource = treeboxprobe::FindTreeBoxPicture(box.expanded, box.large);
    ASSERT_EQ(resource.size, box.fileSize);
    GuardedBuffer buffer(resource.size);
    ASSERT_NE(buffer.data(), nullptr);
    std::memcpy(buffer.data(), resource.data, resource.size);
    CExtCmdIcon icon;
    treeboxprobe::LoadTreeBoxPicture(icon, {buffer.data(), resource.size}, box.large);
    ExpectBoxLook(box, icon);
    // One byte short of the file, still against the guard: refused, the icon left empty.
    GuardedBuffer shorter(resource.size - 1);
    ASSERT_NE(shorter.data(), nullptr);
    std::memcpy(shorter.data(), resource.data, resource.size - 1);
    treeboxprobe::LoadTreeBoxPicture(icon, {shorter.data(), resource.size - 1}, box.large);
    EXPECT_TRUE(icon.IsBlank());
  }
}

}  // namespace
