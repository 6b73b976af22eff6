# Bars and popup menus (Windows): the off-screen drawing surface, the popup base window with its
# show animation and shadows, menu sounds, the tip window, popup menus with their tracking, input,
# in-place edits and the colour menu, the popup-menu site and its thread hooks; the tool bar, its
# buttons, layout and command update, the chevron, colour, slider and MDI document buttons, the
# menu bar, the status bar and the panel bar.
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/bar_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_button_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_button_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_color_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_content_expand_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_content_expand_button_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_mdi_doc_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_mdi_right_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_slider_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_slider_button_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bar_slider_button_track.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar_mdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar_mdi_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_control_bar_sysmenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_base_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_color_menu_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_color_menu_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_color_menu_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_bar_hits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_cmdui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_expand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_held_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_metrics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_resize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_site.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_tear_off.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_timers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_track.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_tip_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shadow_ctrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_control_bar_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_control_bar_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_arrange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_cmdui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_help.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_control_bar_wndproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_shadow.cpp
)
# The animation frames' and painted shadows' pixel arithmetic (portable).
list(APPEND TOOLKIT_PORTABLE
  ${CMAKE_CURRENT_LIST_DIR}/popup_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shadow_pixels.cpp
)
