# The libraries and test programs that must work without a window link no Qt
# Widgets: checked over everything they link, directly or through other
# libraries, when the build is configured.

function(orven_collect_links target out)
  set(seen ${${out}})
  get_target_property(direct ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(library IN LISTS direct interface)
    if(library AND NOT library IN_LIST seen AND NOT library MATCHES "^\\$<")
      list(APPEND seen ${library})
      if(TARGET ${library})
        orven_collect_links(${library} seen)
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(orven_require_no_widgets target)
  set(links "")
  orven_collect_links(${target} links)
  foreach(forbidden Qt6::Widgets Qt6::PrintSupport orven_common_ui)
    if(forbidden IN_LIST links)
      message(FATAL_ERROR "${target} must work without a window, yet it links ${forbidden}")
    endif()
  endforeach()
endfunction()
