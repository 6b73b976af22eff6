# Skinned controls: the scroll bar (Windows; its arithmetic portable) and the list sort order,
# whose byte form is portable so that hostile archives are tested natively under the sanitizers.
list(APPEND TOOLKIT_PORTABLE
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sort_order_format.cpp
)
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/list_sort_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_track.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_wndproc.cpp
)
# The skinned edit.
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_tips.cpp
)
# The skinned push, check and radio buttons.
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_click.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_wndproc.cpp
)
