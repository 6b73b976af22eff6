// The bitmap class under Wine: assignment and hooks, pixels through colours, the working form,
// bitmap and icon handles in and out, loading from memory, files and resources, and the archive
// form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/afxwin.h"
#include "toolkit/foundation/bmp_stream_probe.h"
#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/foundation/ext_bitmap_probe.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_holder_probe.h"

namespace {

// Counts the hooks so tests can see that builders and changes report themselves.
class CountingBitmap : public CExtBitmap {
 public:
  void OnContentLoaded() override {
    ++loaded;
    CExtBitmap::OnContentLoaded();
  }
  void OnContentChanged() override { ++changed; }
  int loaded = 0;
  int changed = 0;
};

// A 32-bit image whose pixel (x, y) is (x*40, y*50, 7) with alpha a(x, y).
CExtBitmap Picture(int width, int height, bool withAlpha) {
  CExtBitmap b;
  HDC screen = ::GetDC(nullptr);
  void* bits = nullptr;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HBITMAP section = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  ::ReleaseDC(nullptr, screen);
  auto* px = static_cast<RGBQUAD*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      px[(height - 1 - y) * width + x] = RGBQUAD{7, static_cast<BYTE>(y * 50), static_cast<BYTE>(x * 40),
                                                 static_cast<BYTE>(withAlpha ? (x + y) * 30 : 255)};
  EXPECT_TRUE(b.ImportHBITMAP(section, false, true));
  ::DeleteObject(section);
  return b;
}

TEST(ExtBitmap, BlankQueriesAssignmentAndHooks) {
  CountingBitmap b;
  EXPECT_TRUE(b.IsBlank());
  EXPECT_EQ(b.GetPixelSize(), CSize(0, 0));
  EXPECT_EQ(b.GetBitsPerPixel(), 0);
  EXPECT_EQ(b.ReadPixelColor(0, 0, nullptr), static_cast<COLORREF>(-1));
  b.MarkPremultiplied(true);
  EXPECT_FALSE(b.IsPremultiplied());
  CExtBitmap blank;
  EXPECT_TRUE(b.Assign(blank, false));  // a blank source succeeds and leaves the target blank
  EXPECT_TRUE(b.IsBlank());
  EXPECT_FALSE(b.CopyPart(blank, nullptr, false));

  CExtBitmap src = Picture(4, 3, true);
  src.MarkPremultiplied(true);
  b.loaded = b.changed = 0;
  ASSERT_TRUE(b.Assign(src, false));
  EXPECT_EQ(b.loaded, 1);
  EXPECT_GE(b.changed, 1);
  EXPECT_TRUE(b.IsPremultiplied());  // the flag travels with the block
  EXPECT_EQ(b.GetPixelSize(), CSize(4, 3));
  CExtBitmap copy(b);
  EXPECT_EQ(copy.ReadPixelColor(3, 2, nullptr), b.ReadPixelColor(3, 2, nullptr));
  // Assigning the image to itself keeps the pixels and, like any assignment, reports the load.
  b.loaded = 0;
  b = b;
  EXPECT_EQ(b.ReadPixelColor(3, 2, nullptr), copy.ReadPixelColor(3, 2, nullptr));
  EXPECT_EQ(b.loaded, 1);
  // Built from itself: the emptying that starts every build must not take the source with it.
  const COLORREF corner = b.ReadPixelColor(3, 2, nullptr);
  ASSERT_TRUE(b.Assign(b, false));
  EXPECT_EQ(b.ReadPixelColor(3, 2, nullptr), corner);
  const RECT right{2, 0, 4, 3};
  ASSERT_TRUE(b.CopyPart(b, &right, false));
  EXPECT_EQ(b.GetPixelSize(), CSize(2, 3));
  EXPECT_EQ(b.ReadPixelColor(1, 2, nullptr), corner);
  b.changed = 0;
  b.Empty();
  EXPECT_TRUE(b.IsBlank());
  EXPECT_EQ(b.changed, 1);
}

TEST(ExtBitmap, PixelColoursFollowTheirRules) {
  CountingBitmap b;
  b.Assign(Picture(3, 2, false), false);
  b.changed = 0;
  EXPECT_EQ(b.ReadPixelColor(2, 1, nullptr), RGB(80, 50, 7));
  EXPECT_FALSE(b.WritePixelColor(0, 0, static_cast<COLORREF>(-1), -1));  // nothing to write
  EXPECT_EQ(b.changed, 0);
  ASSERT_TRUE(b.WritePixelColor(0, 0, RGB(1, 2, 3), 999));  // alpha held at 255
  BYTE alpha = 0;
  EXPECT_EQ(b.ReadPixelColor(0, 0, &alpha), RGB(1, 2, 3));
  EXPECT_EQ(alpha, 255);
  ASSERT_TRUE(b.WritePixelColor(0, 0, static_cast<COLORREF>(-1), 10));  // alpha only, colour kept
  EXPECT_EQ(b.ReadPixelColor(0, 0, &alpha), RGB(1, 2, 3));
  EXPECT_EQ(alpha, 10);
  EXPECT_EQ(b.changed, 2);
  EXPECT_FALSE(b.WritePixelColor(3, 0, RGB(1, 1, 1), -1));
  EXPECT_EQ(b.ReadPixelColor(0, 2, nullptr), static_cast<COLORREF>(-1));
}

TEST(ExtBitmap, WorkingFormFromEveryDepth) {
  // An 8-bit image loaded without promotion, then promoted.
  DibPtr dib = DibAllocate(2, 1, 8, kDibMasksNone, 0);
  dib->Table()[5] = DibColor{30, 20, 10, 0};
  dib->Rows()[1] = 5;
  BmpVectorSink sink;
  ASSERT_TRUE(WriteBmpStream(*dib, sink, true));
  std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
  CExtBitmap b;
  ASSERT_TRUE(b.LoadFromMemory(written.data(), static_cast<UINT>(written.size()), false, false, false));
  EXPECT_EQ(b.GetBitsPerPixel(), 8);
  EXPECT_EQ(b.ReadPixelColor(1, 0, nullptr), static_cast<COLORREF>(-1));  // no pixel access on palettes
  // Its 32-bit copy keeps the colours.
  HBITMAP copy = b.CreateHBITMAP(false);
  ASSERT_TRUE(copy);
  DIBSECTION ds{};
  ASSERT_EQ(::GetObjectW(copy, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBmih.biBitCount, 32);
  EXPECT_EQ(static_cast<const DWORD*>(ds.dsBm.bmBits)[1] & 0xFFFFFF, 0x0A141Eu);
  ::DeleteObject(copy);
  ASSERT_TRUE(b.PromoteTo32Bpp(false));
  EXPECT_EQ(b.GetBitsPerPixel(), 32);
  EXPECT_EQ(b.ReadPixelColor(1, 0, nullptr), RGB(10, 20, 30));

  // A 32-bit image with alpha mask 0 gets the mask; its zero alphas stay zero.
  DibPtr raw = DibAllocate(1, 1, 32, DibMasks{0xFF0000, 0xFF00, 0xFF, 0}, 0);
  BmpVectorSink s2;
  WriteBmpStream(*raw, s2, false);
  std::vector<std::uint8_t>& written2 = BmpVectorSinkProbe::Bytes(s2);
  CExtBitmap c;
  ASSERT_TRUE(c.LoadFromMemory(written2.data(), static_cast<UINT>(written2.size()), true, false, false));
  EXPECT_EQ(c.GetAlphaMask(), 0xFF000000u);
  BYTE alpha = 1;
  c.ReadPixelColor(0, 0, &alpha);
  EXPECT_EQ(alpha, 0);
}

TEST(ExtBitmap, HandlesInAndOut) {
  CExtBitmap b = Picture(5, 4, true);
  BYTE alpha = 0;
  EXPECT_EQ(b.ReadPixelColor(2, 3, &alpha), RGB(80, 150, 7));
  EXPECT_EQ(alpha, 150);

  // Without keepAlpha every alpha is 255.
  HBITMAP opaque = b.CreateHBITMAP(false);
  ASSERT_TRUE(opaque);
  CExtBitmap back;
  ASSERT_TRUE(back.ImportHBITMAP(opaque, false, false));
  back.ReadPixelColor(2, 3, &alpha);
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(back.ReadPixelColor(4, 1, nullptr), b.ReadPixelColor(4, 1, nullptr));

  // Every kind of bitmap comes in as plain rows, and its header says so.
  struct Kind {
    const char* name;
    HBITMAP bitmap;
  };
  HDC screen = ::GetDC(nullptr);
  const Kind kinds[] = {{"16-bit", ::CreateBitmap(3, 2, 1, 16, nullptr)},
                        {"32-bit", ::CreateBitmap(3, 2, 1, 32, nullptr)},
                        {"screen", ::CreateCompatibleBitmap(screen, 3, 2)}};
  ::ReleaseDC(nullptr, screen);
  for (const Kind& k : kinds) {
    CExtBitmap imported;
    ASSERT_TRUE(imported.ImportHBITMAP(k.bitmap, false, false)) << k.name;
    EXPECT_EQ(ExtBitmapProbe::Block(imported)->header.biCompression, static_cast<DWORD>(BI_RGB)) << k.name;
    HGLOBAL packed = CreatePackedDibFromHBITMAP(k.bitmap, nullptr);
    ASSERT_TRUE(packed) << k.name;
    EXPECT_EQ(static_cast<const BITMAPINFOHEADER*>(::GlobalLock(packed))->biCompression, static_cast<DWORD>(BI_RGB))
        << k.name;
    ::GlobalUnlock(packed);
    ::GlobalFree(packed);
    ::DeleteObject(k.bitmap);
  }

  // A part: inside works, outside fails (and throws when asked).
  const RECT part{1, 1, 4, 3};
  ASSERT_TRUE(back.ImportHBITMAP(opaque, &part, false, false));
  EXPECT_EQ(back.GetPixelSize(), CSize(3, 2));
  EXPECT_EQ(back.ReadPixelColor(0, 0, nullptr), b.ReadPixelColor(1, 1, nullptr));
  const RECT outside{2, 2, 6, 3};
  EXPECT_FALSE(back.ImportHBITMAP(opaque, &outside, false, false));
  EXPECT_TRUE(back.IsBlank());
  bool thrown = false;
  try {
    back.ImportHBITMAP(opaque, &outside, true, false);
  } catch (CUserException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  ::DeleteObject(opaque);

  // CopyPart follows the same rule.
  CExtBitmap piece;
  ASSERT_TRUE(piece.CopyPart(b, &part, false));
  BYTE a2 = 0;
  EXPECT_EQ(piece.ReadPixelColor(2, 1, &a2), b.ReadPixelColor(3, 2, &alpha));
  EXPECT_EQ(a2, alpha);
  EXPECT_FALSE(piece.CopyPart(b, &outside, false));

  // The composite over a background blends by alpha.
  void* bits = nullptr;
  HBITMAP composite = b.CreateHBITMAP32(&bits, RGB(0, 0, 255));
  ASSERT_TRUE(composite);
  ASSERT_TRUE(bits);
  const RGBQUAD* px = static_cast<const RGBQUAD*>(bits);
  const RGBQUAD corner = px[(4 - 1) * 5 + 0];  // (0, 0): alpha 0, all background
  EXPECT_EQ(corner.rgbBlue, 255);
  EXPECT_EQ(corner.rgbRed, 0);
  ::DeleteObject(composite);

  // 16-bit 5-6-5 images reach the platform with their masks.
  DibPtr dib = DibAllocate(1, 1, 16, kDibMasks565, 0);
  DibWritePixel(*dib, 0, 0, DibColor{0, 255, 0, 0}, true, true, true, false);  // pure green
  BmpVectorSink sink;
  WriteBmpStream(*dib, sink, false);
  std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
  CExtBitmap g;
  ASSERT_TRUE(g.LoadFromMemory(written.data(), static_cast<UINT>(written.size()), false, false, false));
  HBITMAP gb = g.CreateHBITMAP(false);
  CExtBitmap g2;
  ASSERT_TRUE(g2.ImportHBITMAP(gb, false, false));
  EXPECT_EQ(g2.ReadPixelColor(0, 0, nullptr), RGB(0, 255, 0));
  ::DeleteObject(gb);
}

TEST(ExtBitmap, KeyColourAndColourStatistics) {
  CExtBitmap b = Picture(3, 1, false);
  b.WritePixelColor(0, 0, RGB(255, 0, 255), -1);
  b.WritePixelColor(1, 0, RGB(0, 255, 0), -1);
  b.WritePixelColor(2, 0, RGB(192, 192, 192), -1);
  CMap<COLORREF, COLORREF, DWORD, DWORD> counts;
  EXPECT_EQ(b.CountColors(counts), 32);
  EXPECT_EQ(counts.GetCount(), 3);
  HBITMAP result = nullptr;
  COLORREF key = 0;
  CArray<COLORREF, COLORREF> colors;
  ASSERT_TRUE(b.CreateBitmapWithKeyColor(&result, &key, &colors, nullptr));
  EXPECT_EQ(key, 1u);  // magenta, green and silver are all taken
  ASSERT_EQ(colors.GetSize(), 4);
  EXPECT_EQ(colors[0], 1u);
  ::DeleteObject(result);
  CExtBitmap plain = Picture(2, 2, true);
  ASSERT_TRUE(plain.CreateBitmapWithKeyColor(&result, &key, nullptr, nullptr));
  EXPECT_EQ(key, RGB(255, 0, 255));
  ::DeleteObject(result);
  // Asked for the bits but not the bitmap: the bitmap is gone, so are its bits.
  void* bits = &key;
  ASSERT_TRUE(plain.CreateBitmapWithKeyColor(nullptr, &key, nullptr, &bits));
  EXPECT_EQ(bits, nullptr);

  // A palette image that uses magenta: its colours are read, so magenta is not the key.
  DibPtr indexed = DibAllocate(2, 1, 8, kDibMasksNone, 0);
  indexed->Table()[1] = DibColor{255, 0, 255, 0};
  indexed->Row(0)[1] = 1;  // black, magenta
  BmpVectorSink sink;
  WriteBmpStream(*indexed, sink, false);
  std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
  CExtBitmap palette;
  ASSERT_TRUE(palette.LoadFromMemory(written.data(), static_cast<UINT>(written.size()), false, false, false));
  ASSERT_EQ(palette.GetBitsPerPixel(), 8);
  ASSERT_TRUE(palette.CreateBitmapWithKeyColor(&result, &key, &colors, nullptr));
  EXPECT_EQ(key, RGB(0, 255, 0));
  ASSERT_EQ(colors.GetSize(), 3);
  EXPECT_EQ(colors[0], RGB(0, 255, 0));
  EXPECT_TRUE((colors[1] == 0 && colors[2] == RGB(255, 0, 255)) || (colors[2] == 0 && colors[1] == RGB(255, 0, 255)));
  ::DeleteObject(result);
}

TEST(ExtBitmap, IconsInAndOut) {
  // An image with a magenta-keyed hole makes an icon whose hole is transparent, through the
  // image list or, before Windows 2000, built by hand.
  CExtBitmap b = Picture(16, 16, false);
  b.WritePixelColor(3, 4, RGB(255, 0, 255), -1);
  b.WritePixelColor(5, 5, RGB(128, 128, 128), -1);
  std::uint16_t& osFlags = PmHolderProbe::DetectedOsFlags(g_PaintManagerHolder);
  const std::uint16_t savedFlags = osFlags;
  struct System {
    const char* name;
    std::uint16_t flags;
  };
  const System systems[] = {{"this system", savedFlags},
                            {"before Windows 2000", static_cast<std::uint16_t>(savedFlags & ~extpaint::OsNT5OrLater)}};
  CExtBitmap back;
  for (const System& system : systems) {
    SCOPED_TRACE(system.name);
    osFlags = system.flags;
    HICON icon = b.CreateHICON(true, static_cast<COLORREF>(-1));
    osFlags = savedFlags;
    ASSERT_TRUE(icon);
    ASSERT_TRUE(back.AssignFromHICON(icon, false));
    EXPECT_EQ(back.GetPixelSize(), CSize(16, 16));
    BYTE alpha = 0;
    back.ReadPixelColor(3, 4, &alpha);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(back.ReadPixelColor(7, 2, &alpha), b.ReadPixelColor(7, 2, nullptr));
    EXPECT_EQ(alpha, 255);
    // The fixed grey became the system's shadow colour.
    EXPECT_EQ(back.ReadPixelColor(5, 5, nullptr), ::GetSysColor(COLOR_3DSHADOW));
    ::DestroyIcon(icon);
  }
  EXPECT_TRUE(back.AssignFromHICON(nullptr, false));
  EXPECT_TRUE(back.IsBlank());

  // A monochrome icon of 256 pixels: its size comes from the hot spot, which must not be cut to
  // 8 bits (that gave an empty image).
  const int side = 256;
  std::vector<BYTE> maskBits(static_cast<std::size_t>(side / 8) * side * 2, 0xFF);
  for (std::size_t i = 0; i < maskBits.size() / 2; ++i) maskBits[i] = 0x0F;  // AND mask: left half drawn
  HBITMAP mask = ::CreateBitmap(side, side * 2, 1, 1, maskBits.data());
  ICONINFO ii{TRUE, side / 2, side / 2, mask, nullptr};
  HICON big = ::CreateIconIndirect(&ii);
  ::DeleteObject(mask);
  ASSERT_TRUE(big);
  CExtBitmap large;
  ASSERT_TRUE(large.AssignFromHICON(big, true));
  EXPECT_EQ(large.GetPixelSize(), CSize(side, side));
  ::DestroyIcon(big);
  // A monochrome cursor with its hot spot in the corner measures nothing: no image, false.
  HBITMAP cornerMask = ::CreateBitmap(16, 32, 1, 1, maskBits.data());
  ICONINFO corner{FALSE, 0, 0, cornerMask, nullptr};
  HICON cornerIcon = ::CreateIconIndirect(&corner);
  ::DeleteObject(cornerMask);
  ASSERT_TRUE(cornerIcon);
  for (const bool skipImageList : {false, true}) {
    EXPECT_FALSE(large.AssignFromHICON(cornerIcon, skipImageList)) << skipImageList;
    EXPECT_TRUE(large.IsBlank()) << skipImageList;
  }
  ::DestroyIcon(cornerIcon);
}

TEST(ExtBitmap, AlphaIconsKeepTheirAlpha) {
  CExtBitmap b = Picture(16, 16, true);
  HBITMAP colour = b.CreateHBITMAP32(nullptr, static_cast<COLORREF>(-1));  // premultiplied, alpha kept
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
  ICONINFO ii{TRUE, 8, 8, mask, colour};
  HICON icon = ::CreateIconIndirect(&ii);
  ::DeleteObject(colour);
  ::DeleteObject(mask);
  ASSERT_TRUE(icon);
  CExtBitmap back;
  ASSERT_TRUE(back.AssignFromHICON(icon, false));
  BYTE want = 0, got = 0;
  for (const POINT p : {POINT{0, 0}, POINT{3, 2}, POINT{7, 1}}) {
    b.ReadPixelColor(p.x, p.y, &want);
    back.ReadPixelColor(p.x, p.y, &got);
    EXPECT_EQ(got, want) << p.x << "," << p.y;
  }
  ::DestroyIcon(icon);
}

TEST(ExtBitmap, CaptureAndDeviceDependentCopies) {
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP surface = ::CreateCompatibleBitmap(screen, 10, 10);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, surface);
  const RECT all{0, 0, 10, 10};
  HBRUSH brush = ::CreateSolidBrush(RGB(10, 200, 30));
  ::FillRect(dc, &all, brush);
  ::DeleteObject(brush);
  ::SetPixel(dc, 6, 7, RGB(255, 255, 255));
  CExtBitmap captured;
  const RECT area{5, 5, 9, 9};
  ASSERT_TRUE(captured.CaptureFromDC(dc, area, false));
  EXPECT_EQ(captured.GetPixelSize(), CSize(4, 4));
  BYTE alpha = 0;
  EXPECT_EQ(captured.ReadPixelColor(0, 0, &alpha), RGB(10, 200, 30));
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(captured.ReadPixelColor(1, 2, nullptr), RGB(255, 255, 255));
  EXPECT_FALSE(captured.CaptureFromDC(dc, RECT{3, 3, 3, 8}, false));
  EXPECT_FALSE(captured.CaptureFromDC(nullptr, area, false));
  // A metafile DC records drawing and holds no pixels to copy: the capture fails, blank.
  ASSERT_TRUE(captured.CaptureFromDC(dc, area, false));
  HDC metafile = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(metafile);
  EXPECT_FALSE(captured.CaptureFromDC(metafile, area, false));
  EXPECT_TRUE(captured.IsBlank());
  bool thrown = false;
  try {
    captured.CaptureFromDC(metafile, area, true);
  } catch (CUserException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  ::DeleteEnhMetaFile(::CloseEnhMetaFile(metafile));
  ::SelectObject(dc, old);

  // Device-dependent copies take the screen's format (the test display has more than 8 bits).
  CExtBitmap picture = Picture(3, 3, false);
  HBITMAP ddb = picture.CreateHBITMAP(true);
  ASSERT_TRUE(ddb);
  CExtBitmap back;
  ASSERT_TRUE(back.ImportHBITMAP(ddb, false, false));
  ASSERT_TRUE(back.PromoteTo32Bpp(false));
  EXPECT_EQ(back.ReadPixelColor(2, 1, nullptr), picture.ReadPixelColor(2, 1, nullptr));
  ::DeleteObject(ddb);
  ::DeleteObject(surface);
  ::DeleteDC(dc);
}

TEST(ExtBitmap, FilesMemoryAndResources) {
  CExtBitmap b = Picture(6, 5, true);
  wchar_t folder[MAX_PATH];
  ::GetTempPathW(MAX_PATH, folder);
  const CString path = CString(folder) + L"ov_ext_bitmap_test.bmp";
  {
    // The archive form: a word (0, not blank), then the BMP stream with its file header.
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    CArchive ar(&file, CArchive::store);
    b.Serialize(ar);
    ar.Close();
  }
  CExtBitmap loaded;
  {
    CFile file(path, CFile::modeRead | CFile::typeBinary);
    file.Seek(4, CFile::begin);
    ASSERT_TRUE(loaded.LoadFromFile(&file, true, false, false));
  }
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      BYTE a1 = 0, a2 = 0;
      EXPECT_EQ(loaded.ReadPixelColor(x, y, &a1), b.ReadPixelColor(x, y, &a2));
      EXPECT_EQ(a1, a2);
    }
  ::DeleteFileW(path);
  CMemFile empty;
  EXPECT_FALSE(loaded.LoadFromFile(&empty, true, false, false));  // an empty file: false, blank
  EXPECT_TRUE(loaded.IsBlank());

  // A bad stream: false, or the archive exception when asked to throw.
  BYTE bad[14 + 40] = {'B', 'M'};
  const BYTE header[] = {40, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1, 0, 24, 0};
  std::memcpy(bad + 14, header, sizeof header);
  EXPECT_FALSE(loaded.LoadFromMemory(bad, sizeof bad, true, false, false));
  EXPECT_TRUE(loaded.IsBlank());
  bool thrown = false;
  try {
    loaded.LoadFromMemory(bad, sizeof bad, true, true, false);
  } catch (CArchiveException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);

  // Bitmap resources of this program (packed DIBs).
  ASSERT_TRUE(loaded.LoadFromResource(MAKEINTRESOURCE(101), RT_BITMAP, nullptr, true, false));
  EXPECT_EQ(loaded.GetPixelSize(), CSize(5, 3));
  EXPECT_EQ(loaded.ReadPixelColor(0, 0, nullptr), RGB(255, 0, 0));
  EXPECT_EQ(loaded.ReadPixelColor(4, 2, nullptr), RGB(0, 255, 0));
  EXPECT_EQ(loaded.ReadPixelColor(2, 1, nullptr), RGB(0x10, 0x20, 0x30));
  ASSERT_TRUE(loaded.LoadFromResource(MAKEINTRESOURCE(102), RT_BITMAP, nullptr, true, false));  // its run leaves the row: clipped
  EXPECT_EQ(loaded.GetPixelSize(), CSize(4, 2));
  EXPECT_FALSE(loaded.LoadFromResource(MAKEINTRESOURCE(999), RT_BITMAP, nullptr, true, false));
  // The resource manager only names the module: which language of the id is loaded is the
  // system's pick in that module (the neutral 5 x 3 one), not the manager's German 4 x 2.
  g_ResourceManagerHolder->SetLanguageAware(true);
  const WORD language = g_ResourceManagerHolder->GetLanguage();
  g_ResourceManagerHolder->SetLanguage(0x0407);
  const bool twoLanguages = loaded.LoadFromResource(MAKEINTRESOURCE(103), RT_BITMAP, nullptr, true, false);
  g_ResourceManagerHolder->SetLanguage(language);
  g_ResourceManagerHolder->SetLanguageAware(false);
  ASSERT_TRUE(twoLanguages);
  EXPECT_EQ(loaded.GetPixelSize(), CSize(5, 3));
  thrown = false;
  try {
    loaded.LoadFromResource(MAKEINTRESOURCE(999), RT_BITMAP, nullptr, true, true);
  } catch (CUserException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
}

TEST(ExtBitmap, ArchiveFormKeepsPixelsAndUnpremultiplies) {
  CExtBitmap b = Picture(4, 4, true);
  const COLORREF before = b.ReadPixelColor(3, 3, nullptr);
  b.Premultiply(true);
  b.MarkPremultiplied(true);
  CExtBitmap blank;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    b.Serialize(ar);
    blank.Serialize(ar);
  }
  EXPECT_FALSE(b.IsPremultiplied());  // storing turned the image itself back
  const COLORREF after = b.ReadPixelColor(3, 3, nullptr);  // multiplying and dividing back truncates a little
  EXPECT_NEAR(GetRValue(after), GetRValue(before), 2);
  EXPECT_NEAR(GetGValue(after), GetGValue(before), 2);
  file.SeekToBegin();
  CExtBitmap first, second = Picture(1, 1, false);
  {
    CArchive ar(&file, CArchive::load);
    first.Serialize(ar);
    second.Serialize(ar);
  }
  EXPECT_FALSE(first.IsPremultiplied());
  EXPECT_EQ(first.ReadPixelColor(3, 3, nullptr), after);
  EXPECT_TRUE(second.IsBlank());  // word 1: blank

  // An 8-bit picture travels run-length compressed; the picture stored after it in the same
  // archive still loads.
  DibPtr indexed = DibAllocate(9, 3, 8, kDibMasksNone, 0);
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 9; ++x) indexed->Row(row)[x] = static_cast<BYTE>(x < 5 ? 7 : x * (row + 1));
  CExtBitmap eight;
  ExtBitmapProbe::SetDib(eight, std::move(indexed));
  CMemFile pair;
  {
    CArchive ar(&pair, CArchive::store);
    eight.Serialize(ar);
    b.Serialize(ar);
  }
  pair.SeekToBegin();
  CExtBitmap eightBack, after8;
  {
    CArchive ar(&pair, CArchive::load);
    eightBack.Serialize(ar);
    after8.Serialize(ar);
  }
  ASSERT_FALSE(eightBack.IsBlank());
  EXPECT_EQ(ExtBitmapProbe::Block(eightBack)->Row(2)[8], 24);
  EXPECT_EQ(ExtBitmapProbe::Block(eightBack)->Row(0)[4], 7);
  EXPECT_EQ(after8.ReadPixelColor(3, 3, nullptr), after);

  // A picture of a depth the reader does not take stops the load with an archive error, rather
  // than loading blank and leaving its bytes to be read as the archive's next fields.
  DibPtr gray = DibAllocate(2, 2, 8, kDibMasksNone, 0);
  BmpVectorSink sink;
  WriteBmpStream(*gray, sink, false);
  std::vector<std::uint8_t>& written = BmpVectorSinkProbe::Bytes(sink);
  written[14 + 14] = 2;  // bit count
  CMemFile odd;
  {
    CArchive ar(&odd, CArchive::store);
    const DWORD notBlank = 0;
    ar << notBlank;
    ar.Write(written.data(), static_cast<UINT>(written.size()));
  }
  odd.SeekToBegin();
  int cause = -1;
  try {
    CArchive ar(&odd, CArchive::load);
    first.Serialize(ar);
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::badSchema);
  EXPECT_TRUE(first.IsBlank());
  first = b;

  // A damaged archive reaches the archive's caller as an exception.
  file.SetLength(40);
  file.SeekToBegin();
  bool thrown = false;
  try {
    CArchive ar(&file, CArchive::load);
    first.Serialize(ar);
  } catch (CArchiveException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(first.IsBlank());
}

}  // namespace
