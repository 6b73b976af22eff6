// The Studio themes' pictures: Studio 2008's hot menu-item backgrounds loaded from resources,
// and the pictures Studio 2010 generates from its fixed palette on every colour-map build.
#include "toolkit/paint/pm_studio.h"

namespace {

void SetAlpha(CExtBitmap& bitmap, int x, int y, int alpha) { bitmap.WritePixelColor(x, y, kColorNone, alpha); }

// The four corner pixels transparent and their neighbours along the edges half transparent.
void SoftenCorners(CExtBitmap& bitmap, int cornerAlpha, int neighbourAlpha, bool bottomToo) {
  const CSize size = bitmap.GetPixelSize();
  const int right = size.cx - 1, bottom = size.cy - 1;
  for (int y : {0, bottom}) {
    if (y == bottom && !bottomToo) break;
    const int inward = y == 0 ? 1 : bottom - 1;
    for (int x : {0, right}) {
      SetAlpha(bitmap, x, y, cornerAlpha);
      SetAlpha(bitmap, x == 0 ? 1 : right - 1, y, neighbourAlpha);
      SetAlpha(bitmap, x, inward, neighbourAlpha);
    }
  }
}

// The chevron skin's shape: left column transparent, the next half transparent, corners cleared.
void ShapeChevronSkin(CExtBitmap& bitmap) {
  const CSize size = bitmap.GetPixelSize();
  for (int y = 0; y < size.cy; ++y) {
    SetAlpha(bitmap, 0, y, 0);
    SetAlpha(bitmap, 1, y, 128);
  }
  for (int y : {0, static_cast<int>(size.cy) - 1})
    for (int x : {1, static_cast<int>(size.cx) - 1}) SetAlpha(bitmap, x, y, 0);
}

}  // namespace

void CExtPaintManagerStudio2010::BuildPictures() {
  // Background texture: two short dot columns per 4 x 4 cell on transparency.
  m_bmpBackgroundTexture.CreateSolid(RGB(0, 0, 0), SIZE{800, 800}, 0, false);
  for (int y = 0; y < 800; y += 4)
    for (int x = 0; x < 800; x += 4) {
      m_bmpBackgroundTexture.WritePixelColor(x, y, m_clrTextureDots[0], 255);
      m_bmpBackgroundTexture.WritePixelColor(x, y + 1, m_clrTextureDots[1], 255);
      m_bmpBackgroundTexture.WritePixelColor(x + 2, y + 2, m_clrTextureDots[0], 255);
      m_bmpBackgroundTexture.WritePixelColor(x + 2, y + 3, m_clrTextureDots[1], 255);
    }

  // Button face: a gold frame around a light upper gradient and a solid lower half.
  m_bmpButtonFace.CreateSolid(m_clrMenuGradient[4], SIZE{48, 34}, 0xFF, false);
  // Gradients run from their first colour at the bottom: the lightest colour ends at the top.
  m_bmpButtonFace.FillRectGradient(m_clrMenuGradient[1], m_clrMenuGradient[0], true, RECT{1, 1, 47, 17}, 256, 0xFF, 0xFF);
  m_bmpButtonFace.FillRectColor(m_clrMenuGradient[2], RECT{1, 17, 47, 33}, 0xFF);
  SoftenCorners(m_bmpButtonFace, 0, 128, true);

  // Frame: a light one-pixel ring at rows and columns 1 and 8, its corners cut.
  m_bmpFrame.CreateSolid(m_clrFramePicture[0], SIZE{10, 10}, 0xFF, false);
  for (int i = 1; i <= 8; ++i) {
    for (int edge : {1, 8}) {
      m_bmpFrame.WritePixelColor(i, edge, m_clrFramePicture[1], -1);
      m_bmpFrame.WritePixelColor(edge, i, m_clrFramePicture[1], -1);
    }
  }
  const COLORREF half = MixColors(m_clrFramePicture[0], m_clrFramePicture[1], 128);
  for (int y : {1, 8})
    for (int x : {1, 8}) {
      SetAlpha(m_bmpFrame, x, y, 0);
      m_bmpFrame.WritePixelColor(x == 1 ? 2 : 7, y == 1 ? 2 : 7, half, -1);
    }

  // Chevron skins: a plain one, then hot and pressed with two gradients each, and the three
  // turned for vertical bars.
  CExtBitmap& normal = m_bmpChevron[ChevronNormal];
  normal.CreateSolid(m_clrFramePicture[1], SIZE{12, 32}, 0xFF, false);
  ShapeChevronSkin(normal);
  for (int state : {ChevronHot, ChevronPressed}) {
    CExtBitmap& skin = m_bmpChevron[state];
    const COLORREF* c = m_clrChevronSkin + (state == ChevronHot ? 0 : 4);
    skin.Assign(normal, false);
    skin.FillRectGradient(c[1], c[0], true, RECT{1, 0, 12, 16}, 256, 0xFF, 0xFF);
    skin.FillRectGradient(c[3], c[2], true, RECT{1, 16, 12, 32}, 256, 0xFF, 0xFF);
    ShapeChevronSkin(skin);
  }
  for (int state = 0; state < ChevronVertical; ++state)
    m_bmpChevron[ChevronVertical + state].AssignRotatedFrames(m_bmpChevron[state], 90, 1, 12, 32, true, true);

  // Caption strips: a light upper gradient, a middle row, a darker lower gradient.
  for (int s = 0; s < 2; ++s) {
    const COLORREF* c = m_clrCaptionStrip[s];
    CExtBitmap& strip = m_bmpCaption[s];
    strip.CreateSolid(c[2], SIZE{64, 13}, 0xFF, false);
    strip.FillRectGradient(c[1], c[0], true, RECT{0, 0, 64, 6}, 256, 0xFF, 0xFF);
    strip.FillRectGradient(c[4], c[3], true, RECT{0, 7, 64, 13}, 256, 0xFF, 0xFF);
    SoftenCorners(strip, 64, 128, false);
  }
}
