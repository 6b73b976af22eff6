# Docking: the placement text and its safety rules and the row arithmetic (portable), the
# animation client and site, the control bar (core, states, window procedure, messages,
# non-client area with its caption buttons, rows and their resizing, bars menu), the dock bar,
# the tracked-area record, the class-wide operations and window placement (Windows).
list(APPEND TOOLKIT_PORTABLE
  ${CMAKE_CURRENT_LIST_DIR}/placement_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outer_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_dyn_bar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drag_search_geometry.cpp
)
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/animation_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation_site.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_collect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_docking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_nc_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nc_area_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_row_resize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_bar_circles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_bar_docking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_bar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_bar_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_outer_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_outer_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dragging_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dragging_search_resizable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dragging_search_fixed.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dragging_search_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracked_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_wndproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_resource_helper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_dock_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_dock_frame_buttons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_dock_frame_nc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mini_dock_frame_resize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_capture_sink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_dyn_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_dyn_bar_compact.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dyn_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dyn_control_bar_dock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dyn_control_bar_forward.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_dragging_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_dragging_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_dragging_apply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_bar_dragging_outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_marker_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_marker_highlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dock_marker_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamic_control_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dynamic_control_bar_menu.cpp
)
