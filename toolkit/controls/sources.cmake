# Skinned controls: the scroll bar (Windows; its arithmetic portable) and the list sort order,
# whose byte form is portable so that hostile archives are tested natively under the sanitizers.
list(APPEND TOOLKIT_PORTABLE
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sort_order_format.cpp
)
# Skinned controls over standard windows: the scroll bar and its windows, spin, progress bar, group
# box, label, edit, buttons, combo box and its lists, the resizable dialog; their shared helpers.
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_click.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_wndproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_box_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_edit_hook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_filter_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_list_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combo_popup_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ext_ws_gripper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ext_ws_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ext_ws_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_sort_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ncsb_impl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ncsb_scroll_container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_wnd_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resizable_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resizable_dialog_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_parents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_tips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_track.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_wndproc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_item_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_item_wnd_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_item_wnd_scroll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_wnd_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_wnd_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_wnd_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_wnd_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spin_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spin_wnd_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/subclass_child_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_anchors.cpp
)
