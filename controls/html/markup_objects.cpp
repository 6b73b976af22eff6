// Inline objects of the markup: bitmaps, icons, image-list images and animated strips, string
// resources; and what the owner's window asks of the drawn links and animations.
#include <algorithm>
#include <limits>

#include "controls/html/markup_renderer.h"
#include "controls/html/markup_scanner.h"

namespace html {

namespace {

int NonNegative(int v) { return v < 0 ? 0 : v; }

// A drawn length: a percentage of the natural one, or pixels.
int DrawnLength(bool percent, int natural, int value) {
  // Halves round up, so 50 % of a natural 15 is 8. MulDiv answers -1 for a result past the int
  // range, which ends here as 0 like a negative pixel length.
  return NonNegative(percent ? MulDiv(natural, value, 100) : value);
}

}  // namespace

void MarkupRenderer::ParseImageAttributes(const std::wstring& attributes, ImageParams& p) {
  // Turns style letters into effect flags and skips unknown ones. The letter s counts only while
  // at least one shadow offset is non-zero, so a shadow without an offset reserves no room.
  auto letters = [&](const std::wstring& value) {
    unsigned flags = 0;
    for (wchar_t c : value) {
      if (c == L'g') flags |= FX_GREY;
      else if (c == L'd') flags |= FX_DARKER;
      else if (c == L'l') flags |= FX_BRIGHTER;
      else if (c == L's' && (m_settings.shadowDx != 0 || m_settings.shadowDy != 0))
        flags |= m_settings.softShadow ? FX_SOFT_SHADOW : FX_HARD_SHADOW;
    }
    return flags;
  };
  std::wstring name, value;
  std::size_t pos = 0;
  const LengthUnits units = Units();
  while (NextAttribute(attributes, pos, name, value)) {
    if (name == L"index") p.index = ParseLength(p.index, value, false, units);
    else if (name == L"idres") p.idres = ParseLength(p.idres, value, false, units);
    else if (name == L"iddll") p.iddll = ParseLength(p.iddll, value, false, units);
    else if (name == L"handle")
      p.handle = static_cast<std::uint32_t>(ParseLength(static_cast<int>(p.handle), value, false, units));
    else if (name == L"cx") p.cx = ParseLength(p.cx, value, false, units);
    else if (name == L"cy") p.cy = ParseLength(p.cy, value, false, units);
    else if (name == L"speed") p.speed = ParseLength(p.speed, value, false, units);
    else if (name == L"file") p.file = value;
    else if (name == L"srcdll") p.srcdll = value;
    else if (name == L"mask") {
      // The mask colour picks the bitmap's see-through pixels, so it stays the one written even
      // with colours disabled: the disabled colour there would draw the whole cell as a block.
      p.maskColour = ParseColour(p.maskColour, value, m_colours);
      p.mask = 1;
    } else if (name == L"style") {
      // The hot style follows the style, so an image in a link keeps its look under the pointer
      // unless a hotstyle comes later in the tag; one written earlier is overwritten here.
      p.style = p.hotStyle = letters(value);
    } else if (name == L"hotstyle") {
      p.hotStyle = letters(value);
    } else if (name == L"width") {
      p.widthPercent = !value.empty() && value.back() == L'%';
      p.width = ParseLength(p.width, value, false, units);
    } else if (name == L"height") {
      p.heightPercent = !value.empty() && value.back() == L'%';
      p.height = ParseLength(p.height, value, false, units);
    }
  }
}

// While measuring, the image only raises the line's ascent. While drawing, the stored ascent is
// the whole line height: with y 100, height 30, descent 6 and an image 10 high, middle gives 110,
// bottom 120 and baseline 114.
int MarkupRenderer::PlaceImage(int y, int height) {
  if (m_measuring) {
    m_line.ascent = std::max(m_line.ascent, height);
    return y;
  }
  const int h = m_line.ascent, d = m_line.descent;
  switch (m_style.vAlign) {
    case kVAlignTop: return y;
    case kVAlignMiddle: return SatAdd(y, SatSub(h, height) / 2);
    case kVAlignBottom: return SatSub(SatAdd(y, h), height);
    default: return SatSub(SatSub(SatAdd(y, h), d), height);
  }
}

// Runs in both passes and has to reach the same sizes and the same wrap in each, since the drawing
// pass relies on the stored lines. An early return leaves the pen and the line as they were.
void MarkupRenderer::ProcessImage(TagKind tagKind, const std::wstring& attributes, Size& size) {
  ImageParams p;
  ParseImageAttributes(attributes, p);
  const ImageKind kind = tagKind == TagKind::Bitmap ? ImageKind::Bitmap
                         : tagKind == TagKind::Icon ? ImageKind::Icon
                                                    : ImageKind::ImageStrip;
  // Without a source an "ilst" takes its image from the drawer's image list.
  if (kind == ImageKind::ImageStrip && !p.HasSource() && p.index < 0) return;
  const std::unique_ptr<InlineImage> image = m_surface->OpenImage(kind, p);
  if (!image) return;
  const Size natural = image->NaturalSize();
  if (natural.cx <= 0 || natural.cy <= 0) return;

  ImageDraw draw;
  draw.frame = p.index;
  int w = 0, h = 0;
  bool placeByLayout = false;  // image-list images and strips are placed by their layout height
  bool animated = false;
  int frames = 0;
  if (kind == ImageKind::Bitmap) {
    w = DrawnLength(p.widthPercent, natural.cx, p.width);
    h = DrawnLength(p.heightPercent, natural.cy, p.height);
  } else if (kind == ImageKind::Icon) {
    w = natural.cx;
    h = natural.cy;
  } else if (image->FromImageList()) {
    w = DrawnLength(p.widthPercent, natural.cx, p.width);
    h = DrawnLength(p.heightPercent, natural.cy, p.height);
    placeByLayout = true;
  } else {
    int cx = p.cx, cy = p.cy;
    // A strip without a cell size has square cells as large as its shorter side: 128 x 32 gives
    // four cells of 32. With cx 16 alone the cells are 16 x 16, in 8 columns and 2 rows, so 16
    // frames; partial cells at the edges are dropped.
    if (cx == 0 && cy == 0) cx = cy = std::min(natural.cx, natural.cy);
    else if (cx == 0) cx = cy;
    else if (cy == 0) cy = cx;
    // A frame size that comes out as nothing (or negative) shows nothing rather than dividing by it.
    if (cx <= 0 || cy <= 0) return;
    const long long count = static_cast<long long>(natural.cx / cx) * (natural.cy / cy);
    if (count <= 0 || count > std::numeric_limits<int>::max()) return;
    frames = static_cast<int>(count);
    if (p.index < 0 || p.index >= frames) return;
    draw.cellWidth = cx;
    draw.cellHeight = cy;
    w = DrawnLength(p.widthPercent, cx, p.width);
    h = DrawnLength(p.heightPercent, cy, p.height);
    placeByLayout = true;
    animated = p.speed != 0;
  }
  // A shadow in either style reserves its room at once, so the layout does not shift when the link
  // becomes hot.
  const bool shadow = ((p.style | p.hotStyle) & (FX_HARD_SHADOW | FX_SOFT_SHADOW)) != 0;
  int layoutW = w, layoutH = h;
  if (shadow && w != 0 && h != 0) {
    layoutW = SatAdd(w, m_settings.shadowDx);
    layoutH = SatAdd(h, m_settings.shadowDy);
  }

  if (animated) {
    if (m_measuring) {
      m_animations.push_back(AnimationSlot{p.index, frames, 0, p.speed});
    } else {
      // Slots are matched to images only by their order in the text. The counter starts a pass at
      // -1 and moves before the lookup, so the first animated image reads slot 0.
      ++m_animationCounter;
      if (m_animationCounter >= 0 && m_animationCounter < static_cast<int>(m_animations.size())) {
        const int frame = m_animations[m_animationCounter].frame;
        if (frame >= 0 && frame < frames) draw.frame = frame;
      }
    }
  }

  const int flowWidth = SatSub(m_flow.right, m_flow.left);
  const int room = SatSub(flowWidth, SatSub(m_x, m_flow.left));
  // An image too wide for what is left of the line starts the next one, even from an empty line.
  if (m_settings.maxWidth != 0 && flowWidth != 0 && layoutW > room) {
    // Marks the line as wrapped before EndLines stores it, so that BeginLine may stretch it when
    // justified. The room is not checked again afterwards: an image wider than the whole flow
    // sticks out of its fresh line.
    m_line.justify = 1;
    EndLines(1, size);
  }
  if (m_measuring) m_line.align = m_style.hAlign;
  else m_remainingWidth = SatSub(m_remainingWidth, layoutW);
  // For a bitmap or icon only its own height counts: 32 high with a shadow offset of 4 raises the
  // line to 32, while a strip raises it to 36.
  const int y = PlaceImage(m_y, placeByLayout ? layoutH : h);

  if (!m_measuring && w != 0 && h != 0) {
    AddLinkArea(m_x, y, SatAdd(m_x, layoutW), SatAdd(y, layoutH));
    unsigned flags = m_style.linkKind != kNoLink && m_linkCounter == m_hotLink ? p.hotStyle : p.style;
    // Disabled colours keep the flags of the second byte, such as the shadows, and swap the tints
    // for the single colour: grey with a soft shadow, 0x0201, becomes 0x0208.
    if (!m_colours.enabled) flags = (flags & 0xFF00u) | FX_SINGLE_COLOUR;
    draw.x = m_x;
    draw.y = y;
    draw.width = w;
    draw.height = h;
    draw.flags = flags;
    draw.shadow = shadow;
    image->Draw(draw, p);
  }
  m_x = SatAdd(m_x, layoutW);
}

// The loaded string is measured and drawn as one piece: tags inside it are not interpreted and it
// does not wrap. When both attributes are given, the later one supplies the id.
void MarkupRenderer::ProcessString(const std::wstring& attributes) {
  int id = 0;
  std::wstring name, value;
  std::size_t pos = 0;
  while (NextAttribute(attributes, pos, name, value))
    if (name == L"idres" || name == L"iddll") id = ParseLength(id, value, false, Units());
  if (id == 0) return;
  const std::wstring text = m_surface->LoadResourceString(id);
  if (text.empty()) return;
  m_surface->SetJustification(0, 0);
  const Size extent = m_surface->MeasureText(text);
  if (m_measuring) m_line.align = m_style.hAlign;
  const int y = PlaceTextRun(m_y, extent.cy);
  if (!m_measuring) {
    AddLinkArea(m_x, y, SatAdd(m_x, extent.cx), SatAdd(y, extent.cy));
    m_surface->DrawText(m_x, y, text);
  }
  m_x = SatAdd(m_x, extent.cx);
}

// Returns a position in m_links, not the link's number: a link wrapped over two lines has two
// areas sharing one index. Edges count as inside, so where two areas touch the one drawn first
// wins.
int MarkupRenderer::HitTestLinks(int x, int y) const {
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    const Rect& r = m_links[i].rect;
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) return static_cast<int>(i);
  }
  return -1;
}

bool MarkupRenderer::AdvanceAnimations() {
  bool changed = false;
  for (AnimationSlot& slot : m_animations) {
    if (slot.frameCount <= 0) continue;
    // A speed the counter never reaches (a negative one) must not run it past the int range.
    if (slot.ticks < std::numeric_limits<int>::max()) ++slot.ticks;
    // With speed 3 the count goes 1, 2, 3, and the third call moves to the next frame and starts
    // again from 0; after the last frame comes frame 0.
    if (slot.ticks == slot.speed) {
      slot.frame = slot.frame + 1 >= slot.frameCount ? 0 : slot.frame + 1;
      slot.ticks = 0;
      changed = true;
    }
  }
  return changed;
}

}  // namespace html
