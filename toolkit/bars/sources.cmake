# Bars and popup menus.
list(APPEND TOOLKIT_WINDOWS
  ${CMAKE_CURRENT_LIST_DIR}/memory_dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_cmdui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_fill.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_least.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_util.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_menu_wnd.cpp
)
