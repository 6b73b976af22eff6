// What a recording device context (an enhanced metafile) kept of the fonts drawn with: how many
// fonts were made in it, how many of those were deleted while it recorded, how many objects were
// selected and how many texts drawn.
#pragma once

#include <windows.h>

#include <map>

namespace richtest {

struct EmfFontRecords {
  int made = 0;
  int deleted = 0;
  int selections = 0;
  int texts = 0;
};

inline EmfFontRecords ReadFontRecords(HENHMETAFILE metafile) {
  struct State {
    EmfFontRecords counts;
    std::map<DWORD, bool> fontAt;  // handle-table slot: holds a font now
  } state;
  ::EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        State& s = *reinterpret_cast<State*>(data);
        switch (record->iType) {
          case EMR_EXTCREATEFONTINDIRECTW:
            ++s.counts.made;
            s.fontAt[reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->ihFont] = true;
            break;
          case EMR_DELETEOBJECT: {
            bool& font = s.fontAt[reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject];
            if (font) ++s.counts.deleted;
            font = false;
            break;
          }
          case EMR_SELECTOBJECT:
            ++s.counts.selections;
            break;
          case EMR_EXTTEXTOUTW:
            ++s.counts.texts;
            break;
          default:
            break;
        }
        return 1;
      },
      &state, nullptr);
  return state.counts;
}

}  // namespace richtest
