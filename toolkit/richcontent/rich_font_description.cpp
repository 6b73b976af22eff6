/*
 * Keeps a font request as a LOGFONT-like record with a line height and a line height factor, and
 * converts it to and from GDI fonts. Compare and Hash cover the same fields and read the style
 * flags the same way, so descriptions that compare equal also hash alike. On Windows, FromHFont
 * fills the record from an existing font, while CreateFont builds a new one from the adjusted copy
 * that LogFontFor returns; the stored record is not changed by that.
 */
#include "toolkit/richcontent/rich_font_description.h"

#include <cstring>
#include <functional>

#ifdef _WIN32
#include "framework/gdi.h"
#include "toolkit/richcontent/rich_win32.h"
// The member keeps its own name here, as in its class.
#undef CreateFont
#endif

CExtRichFontDescription::CExtRichFontDescription() { m_lf.lfCharSet = kRichDefaultCharset; }

namespace {

// Needs just operator<, so it serves integers, booleans and doubles alike; 0.0 and -0.0 give 0.
template <class T>
int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares code units, so case matters. "Arial" sorts before "Arial Black", because its
// terminating zero meets a space at index 5.
int CompareFace(const char16_t* a, const char16_t* b) {
    // wcsncmp over the 32 characters of the record.
    for (int i = 0; i < kRichFaceNameSize; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (a[i] == 0) break;
    }
    return 0;
}

// The shifted seed makes the result depend on the order of mixing, so swapping two field values
// normally changes the hash. Unsigned arithmetic may wrap here.
std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

// The first field that differs decides: with equal faces, heights -12 and -16 give 1 whatever
// follows. A field added here belongs in Hash and operator= too.
int CExtRichFontDescription::Compare(const CExtRichFontDescription& other) const {
    const RichLogFont& a = m_lf;
    const RichLogFont& b = other.m_lf;
    if (int c = CompareFace(a.lfFaceName, b.lfFaceName)) return c;
    if (int c = Order(a.lfHeight, b.lfHeight)) return c;
    if (int c = Order(a.lfWidth, b.lfWidth)) return c;
    if (int c = Order(a.lfEscapement, b.lfEscapement)) return c;
    if (int c = Order(a.lfOrientation, b.lfOrientation)) return c;
    if (int c = Order(a.lfWeight, b.lfWeight)) return c;
    if (int c = Order(m_nLineHeight, other.m_nLineHeight)) return c;
    if (int c = Order(m_dLineHeightFactor, other.m_dLineHeightFactor)) return c;
    // Flags count as zero or nonzero, so an italic byte of 1 equals one of 255; Hash reduces them
    // in the same way.
    if (int c = Order(a.lfItalic != 0, b.lfItalic != 0)) return c;
    if (int c = Order(a.lfUnderline != 0, b.lfUnderline != 0)) return c;
    if (int c = Order(a.lfStrikeOut != 0, b.lfStrikeOut != 0)) return c;
    if (int c = Order(a.lfCharSet, b.lfCharSet)) return c;
    if (int c = Order(a.lfOutPrecision, b.lfOutPrecision)) return c;
    if (int c = Order(a.lfClipPrecision, b.lfClipPrecision)) return c;
    if (int c = Order(a.lfQuality, b.lfQuality)) return c;
    return Order(a.lfPitchAndFamily, b.lfPitchAndFamily);
}

CExtRichFontDescription& CExtRichFontDescription::operator=(const CExtRichFontDescription& other) {
    if (this != &other) {
        m_lf = other.m_lf;
        m_nLineHeight = other.m_nLineHeight;
        m_dLineHeightFactor = other.m_dLineHeightFactor;
    }
    return *this;
}

std::size_t CExtRichFontDescription::Hash() const {
    std::size_t h = std::hash<std::u16string_view>()(GetFaceName());
    for (long long v : {static_cast<long long>(m_lf.lfHeight), static_cast<long long>(m_lf.lfWidth),
                        static_cast<long long>(m_lf.lfEscapement), static_cast<long long>(m_lf.lfOrientation),
                        static_cast<long long>(m_lf.lfWeight), static_cast<long long>(m_nLineHeight),
                        static_cast<long long>(m_lf.lfItalic != 0), static_cast<long long>(m_lf.lfUnderline != 0),
                        static_cast<long long>(m_lf.lfStrikeOut != 0), static_cast<long long>(m_lf.lfCharSet),
                        static_cast<long long>(m_lf.lfOutPrecision), static_cast<long long>(m_lf.lfClipPrecision),
                        static_cast<long long>(m_lf.lfQuality), static_cast<long long>(m_lf.lfPitchAndFamily)})
        h = Mix(h, static_cast<std::size_t>(v));
    // Equal factors hash alike (0.0 and -0.0 compare equal).
    const double factor = m_dLineHeightFactor == 0.0 ? 0.0 : m_dLineHeightFactor;
    return Mix(h, std::hash<double>()(factor));
}

// Keeps at most 31 characters, leaving room for the terminating zero; a name of 40 is cut to its
// first 31. The name must not be a view of this object's own face name, because the buffer is
// cleared before the copy.
void CExtRichFontDescription::SetFaceName(std::u16string_view name) {
    std::memset(m_lf.lfFaceName, 0, sizeof m_lf.lfFaceName);
    const std::size_t n = name.size() < kRichFaceNameSize - 1 ? name.size() : kRichFaceNameSize - 1;
    for (std::size_t i = 0; i < n; ++i) m_lf.lfFaceName[i] = name[i];
}

// The view points into this object, so it is valid only while the object lives and its face name
// stays unchanged. The bound ends the scan even without a terminating zero.
std::u16string_view CExtRichFontDescription::GetFaceName() const {
    std::size_t n = 0;
    while (n < kRichFaceNameSize && m_lf.lfFaceName[n]) ++n;
    return std::u16string_view(m_lf.lfFaceName, n);
}

RichLogFont CExtRichFontDescription::LogFontFor(int angle, bool underline) const {
    RichLogFont lf = m_lf;
    if (angle != 0) {
        // Text turned clockwise by 90 degrees runs at an escapement of 270 and the other way round.
        const int escapement = angle == 90 ? 270 : (angle == 270 ? 90 : angle);
        // LOGFONT counts escapement in tenths of a degree: 90 becomes 270 and then 2700, and 180
        // becomes 1800. At angle 0 the record's own escapement stays.
        lf.lfEscapement = escapement * 10;
        if (underline) lf.lfUnderline = 1;
    } else if (underline && !lf.lfUnderline) {
        // The argument can only add an underline; passing false keeps one that the record already
        // has.
        lf.lfUnderline = 1;
    }
    return lf;
}

#ifdef _WIN32
// The virtual GDI members live here, beside the table of virtual functions that names them, so
// that programs of the portable code alone link too.

RichFontHandle CExtRichFontDescription::CreateFont(int angle, bool underline) const {
    // A description without a face name yields no font, so callers have to expect null. A font
    // that is created is not kept here, and the caller has to release it.
    if (GetFaceName().empty()) return nullptr;
    const LOGFONTW lf = RichToLogFont(LogFontFor(angle, underline));
    return ::CreateFontIndirectW(&lf);
}

void CExtRichFontDescription::FromHFont(RichFontHandle font) {
    LOGFONTW lf{};
    ::GetObjectW(static_cast<HFONT>(font), sizeof lf, &lf);
    m_lf = RichFromLogFont(lf);
    // The font's own character set is dropped, so fonts that differ in nothing else give equal
    // descriptions. The line height and its factor keep their earlier values.
    m_lf.lfCharSet = DEFAULT_CHARSET;
}

// Without a font the fill finds nothing: the LOGFONT is cleared, face name included.
void CExtRichFontDescription::FromFont(CFont* font) {
    FromHFont(font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr);
}
#endif
