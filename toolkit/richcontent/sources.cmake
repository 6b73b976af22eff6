# Rich content engine: the item tree, styles, style sheets and CSS values are portable; the GDI
# side (fonts, device-context guards) is Windows only.
set(_rc ${CMAKE_CURRENT_LIST_DIR})
list(APPEND TOOLKIT_PORTABLE
  ${_rc}/rich_text.cpp
  ${_rc}/rich_platform.cpp
  ${_rc}/rich_state_set.cpp
  ${_rc}/rich_events.cpp
  ${_rc}/rich_font_description.cpp
  ${_rc}/rich_style_description.cpp
  ${_rc}/rich_style_rule.cpp
  ${_rc}/rich_rule_pool.cpp
  ${_rc}/rich_block_cache.cpp
  ${_rc}/rich_item_arena.cpp
  ${_rc}/rich_list_nodes.cpp
  ${_rc}/rich_item_string.cpp
  ${_rc}/rich_attribute_memo.cpp
  ${_rc}/rich_rule_memo.cpp
  ${_rc}/rich_item.cpp
  ${_rc}/rich_layout.cpp
  ${_rc}/rich_handlers.cpp
  ${_rc}/rich_html_parser.cpp
  ${_rc}/rich_closing_tags.cpp
  ${_rc}/rich_property_handlers.cpp
  ${_rc}/rich_doc_objects.cpp
  ${_rc}/rich_css_values.cpp
  ${_rc}/rich_css_colors.cpp
  ${_rc}/rich_entities.cpp
  ${_rc}/rich_stylesheet.cpp
  ${_rc}/rich_value_parsers.cpp
)
if(WIN32)
  # The portable code reaches the system through this platform, so it links with it.
  list(APPEND TOOLKIT_PORTABLE ${_rc}/rich_win32.cpp)
  list(APPEND TOOLKIT_WINDOWS ${_rc}/rich_gdi.cpp ${_rc}/rich_resources.cpp)
else()
  list(APPEND TOOLKIT_PORTABLE ${_rc}/rich_platform_standin.cpp)
  # Native programs have no resources: the stand-in carries a copy of the text resources the
  # engine reads, made from the same files as the Windows resources.
  set(_rich_css ${PROJECT_SOURCE_DIR}/resources/toolkit/default_style_sheet.css)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_rich_css})
  file(READ ${_rich_css} RICH_DEFAULT_CSS)
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/rich_standin_resources.cpp @ONLY CONTENT [=[
// Made by the build from resources/toolkit/default_style_sheet.css.
extern const char kRichStandInDefaultCss[];
const char kRichStandInDefaultCss[] = R"rich-css(@RICH_DEFAULT_CSS@)rich-css";
]=])
  list(APPEND TOOLKIT_PORTABLE ${CMAKE_CURRENT_BINARY_DIR}/rich_standin_resources.cpp)
endif()
# Table grids, item geometry, hit testing and element scroll bars (portable), and the painter
# that draws the bars through the paint manager (Windows).
list(APPEND TOOLKIT_PORTABLE
  ${_rc}/rich_table_layout.cpp
  ${_rc}/rich_geometry.cpp
  ${_rc}/rich_hit_test.cpp
  ${_rc}/rich_scroll_bars.cpp
  ${_rc}/rich_list_numbers.cpp
  ${_rc}/rich_doc_archive.cpp
  ${_rc}/rich_style_pass.cpp
  ${_rc}/rich_measure.cpp
  ${_rc}/rich_layout_pass.cpp
  ${_rc}/rich_line_layout.cpp
  ${_rc}/rich_table_pass.cpp
  ${_rc}/rich_cell_sizes.cpp
  ${_rc}/rich_plain_text.cpp
  ${_rc}/rich_page_layout.cpp
  ${_rc}/rich_text_index.cpp
  ${_rc}/rich_paint_index.cpp
)
if(WIN32)
  list(APPEND TOOLKIT_WINDOWS ${_rc}/rich_scroll_paint.cpp ${_rc}/rich_paint.cpp ${_rc}/rich_theme_text.cpp
    ${_rc}/rich_draw_text.cpp ${_rc}/rich_page_renderer.cpp ${_rc}/rich_doc_framework_archive.cpp)
endif()
if(OV_SANITIZE AND NOT WIN32)
  # GCC's undefined-behaviour checks leave out conversions from floating point; the engine turns
  # declared numbers of any size into pixels, so its portable code is checked for those too.
  foreach(_f IN LISTS TOOLKIT_PORTABLE)
    if(_f MATCHES "^${_rc}/")
      set_source_files_properties(${_f} PROPERTIES COMPILE_OPTIONS
        "-fsanitize=float-cast-overflow;-fno-sanitize-recover=float-cast-overflow")
    endif()
  endforeach()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/bidi_sources.cmake)
