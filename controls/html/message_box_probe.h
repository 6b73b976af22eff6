// Finds the box's copy of its parameter record inside the box object, for checks that read what
// a box (also one of another process built from the same sources) was given to show.
#pragma once

#include <cstddef>

#include "controls/html/message_box.h"

struct CPPMessageBoxTemplateProbe {
  static std::size_t ParamsOffset() {
    static const std::size_t offset = [] {
      HtmlMessageBoxParams params;
      InitHtmlMessageBoxParams(&params);
      params.flags = MB_OK;  // no icon to load
      const CPPMessageBoxTemplate box(params);
      return static_cast<std::size_t>(reinterpret_cast<const char*>(&box.m_params) -
                                      reinterpret_cast<const char*>(&box));
    }();
    return offset;
  }
};
