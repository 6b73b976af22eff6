/*
 * Decodes string-table, accelerator and dialog data and checks menu templates, finding each
 * position from the bytes before it. Apart from the accelerator loop, the walks go through Reader,
 * whose position does not pass the end, so data that is cut short ends the walk with false.
 * ParseDialogTemplate records offsets on its way, and ReplaceDialogFont and AddDialogExStyle edit
 * by them without walking again. Those offsets fit only the bytes they were parsed from: after a
 * font change the new template must be parsed before the next edit.
 */
#include "toolkit/foundation/resource_formats.h"

#include <cstring>

namespace extres {

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;  // DS_SETFONT; DS_SHELLFONT includes it

// A little-endian reader that refuses to move past its end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t pos() const { return pos_; }
  // Compares n with what is left instead of adding it to the position, so a huge n cannot wrap
  // round. With size 10 and position 8, two bytes fit and three do not.
  bool Has(std::size_t n) const { return pos_ <= size_ && n <= size_ - pos_; }

  bool Word(std::uint16_t* v) {
    if (!Has(2)) return false;
    *v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Dword(std::uint32_t* v) {
    std::uint16_t lo = 0, hi = 0;
    // Checked for all four bytes at once, so a failure leaves the position where it was and
    // neither Word call can fail.
    if (!Has(4)) return false;
    Word(&lo);
    Word(&hi);
    *v = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
    return true;
  }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    pos_ += n;
    return true;
  }
  // To the next multiple of four; padding may be missing at the very end.
  void AlignDword() {
    // Alignment counts from the start of the data, not from the memory address. Position 18
    // becomes 21 with the low two bits cleared, which is 20; 20 stays 20.
    const std::size_t aligned = (pos_ + 3) & ~static_cast<std::size_t>(3);
    pos_ = aligned <= size_ ? aligned : size_;
  }
  // A zero-terminated UTF-16 string.
  bool String(std::u16string* text) {
    // A null text skips the string without keeping it. If the terminator is missing, the result is
    // false and text holds the units read so far.
    if (text) text->clear();
    for (;;) {
      std::uint16_t c = 0;
      if (!Word(&c)) return false;
      if (c == 0) return true;
      if (text) text->push_back(static_cast<char16_t>(c));
    }
  }
  // A name or ordinal: 0 (none), 0xFFFF and an ordinal word, or a string.
  bool NameOrOrdinal() {
    std::uint16_t first = 0;
    if (!Has(2)) return false;
    // The first word is only looked at, not consumed, because it may be the first character of a
    // string.
    first = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    if (first == 0) return Skip(2);
    if (first == 0xFFFF) return Skip(4);
    return String(nullptr);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Stores the low byte first and does not grow the vector, so both bytes must already exist.
void PutWord(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint32_t GetDword(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool ReadStringTableEntry(const std::uint8_t* block, std::size_t size, unsigned id, std::u16string* text) {
  if (text) text->clear();
  if (block == nullptr) return false;
  Reader r(block, size);
  // Entries have no index, so the ones before must be stepped over. Id 35 is entry 3, and three
  // entries are skipped, each by its own length word and two bytes for each unit.
  for (unsigned i = 0; i < id % 16; ++i) {
    std::uint16_t length = 0;
    if (!r.Word(&length) || !r.Skip(static_cast<std::size_t>(length) * 2)) return false;
  }
  std::uint16_t length = 0;
  // The whole string is checked before any of it is copied, so text is still empty when the result
  // is false.
  if (!r.Word(&length) || !r.Has(static_cast<std::size_t>(length) * 2)) return false;
  if (text) {
    for (std::uint16_t i = 0; i < length; ++i) {
      std::uint16_t c = 0;
      r.Word(&c);
      text->push_back(static_cast<char16_t>(c));
    }
  }
  return true;
}

std::vector<AccelEntry> ReadAcceleratorTable(const std::uint8_t* data, std::size_t size) {
  std::vector<AccelEntry> entries;
  if (data == nullptr) return entries;
  for (std::size_t at = 0; at + 8 <= size; at += 8) {
    AccelEntry e;
    // Only the low byte of the flags word is kept.
    e.flags = data[at];
    e.key = static_cast<std::uint16_t>(data[at + 2] | (data[at + 3] << 8));
    e.command = static_cast<std::uint16_t>(data[at + 4] | (data[at + 5] << 8));
    entries.push_back(e);
  }
  return entries;
}

namespace {

constexpr std::uint16_t kMfPopup = 0x10;
constexpr std::uint16_t kMfEnd = 0x80;
// Limits the recursion, so that deeply nested data cannot use up the stack. The top level is depth
// 0, and depth 33 is refused.
constexpr int kMaxMenuDepth = 32;

bool SkipMenuItems(Reader& r, int depth) {
  if (depth > kMaxMenuDepth) return false;
  for (;;) {
    std::uint16_t flags = 0, id = 0;
    if (!r.Word(&flags)) return false;
    // A pop-up has no id word: its text follows the flags directly, and its own items follow the
    // text.
    if (!(flags & kMfPopup) && !r.Word(&id)) return false;
    if (!r.String(nullptr)) return false;
    if ((flags & kMfPopup) && !SkipMenuItems(r, depth + 1)) return false;
    // The end flag marks the last item of its level, so it is tested after the nested items of
    // that same entry have been passed.
    if (flags & kMfEnd) return true;
  }
}

bool SkipMenuExItems(Reader& r, int depth) {
  if (depth > kMaxMenuDepth) return false;
  for (;;) {
    r.AlignDword();
    std::uint16_t info = 0;
    if (!r.Skip(12) || !r.Word(&info) || !r.String(nullptr)) return false;  // type, state, id
    r.AlignDword();
    if (info & 0x01) {
      if (!r.Skip(4) || !SkipMenuExItems(r, depth + 1)) return false;  // help id, then the pop-up
    }
    // Uses the same end bit as the standard form, though a pop-up is marked by another bit here.
    if (info & kMfEnd) return true;
  }
}

}  // namespace

bool IsSoundMenuTemplate(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return false;
  Reader r(data, size);
  std::uint16_t version = 0, offset = 0;
  // The offset counts from the end of these two words: an offset of 4 puts the first item at byte
  // 8.
  if (!r.Word(&version) || !r.Word(&offset) || !r.Skip(offset)) return false;
  if (version == 0) return SkipMenuItems(r, 0);
  if (version == 1) return SkipMenuExItems(r, 0);
  return false;
}

bool ParseDialogTemplate(const std::uint8_t* data, std::size_t size, DialogTemplateInfo* info) {
  // Filled locally and copied out at the end, so the caller's info is untouched when the template
  // is refused.
  DialogTemplateInfo out;
  if (data == nullptr) return false;
  Reader r(data, size);
  std::uint16_t version = 0, signature = 0;
  if (!r.Has(4)) return false;
  r.Word(&version);
  r.Word(&signature);
  // In the classic form these four bytes are the style, so the reader starts again from byte 0 for
  // it. The extended form goes on to the help id, which puts the extended style at byte 8 and the
  // style at 12.
  out.extended = signature == 0xFFFF;
  if (out.extended) {
    if (version != 1) return false;
    std::uint32_t helpId = 0;
    out.exStyleOffset = 8;
    out.styleOffset = 12;
    if (!r.Dword(&helpId) || !r.Dword(&out.exStyle) || !r.Dword(&out.style)) return false;
  } else {
    r = Reader(data, size);
    out.styleOffset = 0;
    out.exStyleOffset = 4;
    if (!r.Dword(&out.style) || !r.Dword(&out.exStyle)) return false;
  }
  if (!r.Word(&out.itemCount) || !r.Skip(8)) return false;  // count, then x, y, cx, cy
  if (!r.NameOrOrdinal() || !r.NameOrOrdinal() || !r.String(nullptr)) return false;  // menu, class, title
  if (out.style & kDsSetFont) {
    out.hasFont = true;
    out.fontOffset = r.pos();
    if (!r.Word(&out.pointSize)) return false;
    if (out.extended && !r.Skip(4)) return false;  // weight, italic, character set
    out.faceOffset = r.pos();
    if (!r.String(&out.faceName)) return false;
    out.afterFace = r.pos();
  } else {
    out.afterFace = r.pos();
  }
  r.AlignDword();
  out.itemsOffset = r.pos();
  for (std::uint16_t i = 0; i < out.itemCount; ++i) {
    // The previous item's extra data may end at any byte, so each item is aligned anew.
    r.AlignDword();
    // Fixed part: help id, extended style, style, x, y, cx, cy, 32-bit id (extended) or style,
    // extended style, x, y, cx, cy, 16-bit id (classic).
    if (!r.Skip(out.extended ? 24 : 18)) return false;
    if (!r.NameOrOrdinal() || !r.NameOrOrdinal()) return false;  // class, title
    std::uint16_t extra = 0;
    if (!r.Word(&extra) || !r.Skip(extra)) return false;
  }
  // Ends right after the last item's extra data, with no padding added. Without items it equals
  // itemsOffset.
  out.size = r.pos();
  if (info) *info = out;
  return true;
}

std::vector<std::uint8_t> ReplaceDialogFont(const std::uint8_t* data, const DialogTemplateInfo& info,
                                            const std::u16string& face, std::uint16_t pointSize) {
  std::vector<std::uint8_t> out;
  if (data == nullptr || !info.hasFont) return out;
  // Everything before the face name is kept, including the extended form's weight, italic and
  // character set. The size word lies within this part and can be overwritten in place.
  out.assign(data, data + info.faceOffset);
  PutWord(out, info.fontOffset, pointSize);
  for (char16_t c : face) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
  while (out.size() % 4 != 0) out.push_back(0);
  // Old and new item positions are both multiples of four, so the items keep their alignment among
  // themselves. With the face at byte 26, "Arial" and its terminator end at 38 and two bytes of
  // padding bring the items to 40.
  if (info.size > info.itemsOffset) out.insert(out.end(), data + info.itemsOffset, data + info.size);
  return out;
}

void AddDialogExStyle(std::uint8_t* data, const DialogTemplateInfo& info, std::uint32_t bits) {
  if (data == nullptr || info.size < info.exStyleOffset + 4) return;
  // Existing bits are kept. Only the bytes change: info.exStyle still holds the value from the
  // parse.
  const std::uint32_t v = GetDword(data + info.exStyleOffset) | bits;
  for (int i = 0; i < 4; ++i) data[info.exStyleOffset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace extres
