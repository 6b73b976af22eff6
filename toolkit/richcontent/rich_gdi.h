// The GDI side of the rich content engine (Windows only): LOGFONT conversions, the font of a
// device context and the scoped guards that apply a style while a run or an element is painted.
#pragma once

#include "framework/afxwin.h"
#include "toolkit/richcontent/rich_win32.h"
#include "toolkit/richcontent/rich_font_description.h"
#include "toolkit/richcontent/rich_style.h"

class CExtRichContentItem;

// The font selected into a device context (GetDCFont) wrapped as a temporary framework object.
CGdiObject* GetDCFontObject(CDC* dc);

// Applies a description's font (at an angle, underlined on request) and colours to a device
// context for one text run and restores them when it ends. The font is made for the run, and
// deleted after the device context's own font is selected back.
class RichTextDcGuard {
public:
    RichTextDcGuard(HDC dc, const CExtRichStyleDescription& description, int angle, bool underline);
    RichTextDcGuard(const RichTextDcGuard&) = delete;
    RichTextDcGuard& operator=(const RichTextDcGuard&) = delete;
    ~RichTextDcGuard();

    const TEXTMETRICW& Metrics() const { return m_tm; }

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    TEXTMETRICW m_tm{};
    int m_oldBkMode = 0;
    COLORREF m_oldBkColor = CLR_INVALID;
    COLORREF m_oldTextColor = CLR_INVALID;
};

// Moves the viewport by a relatively positioned element's offset and back when it ends.
class RichRelativePositionGuard {
public:
    RichRelativePositionGuard(HDC dc, CExtRichContentItem* item, const CExtRichStyleDescription& description);
    RichRelativePositionGuard(const RichRelativePositionGuard&) = delete;
    RichRelativePositionGuard& operator=(const RichRelativePositionGuard&) = delete;
    ~RichRelativePositionGuard();

private:
    HDC m_dc;
    POINT m_offset{0, 0};
};

// Puts a saved background mode back on a device context.
class RichBkModeRestorer {
public:
    explicit RichBkModeRestorer(HDC dc) : m_dc(dc), m_mode(::GetBkMode(dc)) {}
    RichBkModeRestorer(const RichBkModeRestorer&) = delete;
    RichBkModeRestorer& operator=(const RichBkModeRestorer&) = delete;
    ~RichBkModeRestorer() { ::SetBkMode(m_dc, m_mode); }

private:
    HDC m_dc;
    int m_mode;
};

// Deletes an owned GDI object when it ends.
class RichGdiObjectDeleter {
public:
    explicit RichGdiObjectDeleter(HGDIOBJ object) : m_object(object) {}
    RichGdiObjectDeleter(const RichGdiObjectDeleter&) = delete;
    RichGdiObjectDeleter& operator=(const RichGdiObjectDeleter&) = delete;
    ~RichGdiObjectDeleter() {
        if (m_object) ::DeleteObject(m_object);
    }

private:
    HGDIOBJ m_object;
};
