# The game's layers and what each may include (quoted includes, by the folder they start with):
#   engine → shared → components → screens and scenes → app → hosts
# A screen or scene also never includes another view's header: a view is a header at the top of
# screens/ or scenes/ with its own .cpp beside it (helpers such as screens/ScreenSupport.h are
# header-only, the scene framework sits in scenes/framework/). Which view follows which is asked of
# shared/Navigation.h by name instead.

set(VELMORA_LAYERS engine shared components screens scenes app)
set(VELMORA_LAYER_MAY_INCLUDE_engine engine)
set(VELMORA_LAYER_MAY_INCLUDE_shared engine shared)
set(VELMORA_LAYER_MAY_INCLUDE_components engine shared components)
set(VELMORA_LAYER_MAY_INCLUDE_screens engine shared components screens)
set(VELMORA_LAYER_MAY_INCLUDE_scenes engine shared components scenes)
set(VELMORA_LAYER_MAY_INCLUDE_app engine shared components screens scenes app)
# The folders of code an include is checked against; any other (system, third-party, the tests'
# helpers in tests/support) is not.
set(VELMORA_OWN_FOLDERS engine shared components screens scenes app hosts)

# Sets `out` to one line per include that runs up or sideways, "file: includes "x" (...)".
function(velmora_layer_violations root out)
  set(found "")
  foreach(layer ${VELMORA_LAYERS})
    file(GLOB_RECURSE sources ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
    foreach(source ${sources})
      file(RELATIVE_PATH rel ${root} ${source})
      get_filename_component(stem ${source} NAME_WE)
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" target "${line}")
        if(target MATCHES "^\\.\\./|/\\.\\./")
          list(APPEND found "${rel}: includes \"${target}\" (a path that climbs out of its folder)")
          continue()
        endif()
        string(REGEX MATCH "^[^/]+" top "${target}")
        if(NOT target MATCHES "/" OR NOT top IN_LIST VELMORA_OWN_FOLDERS)
          continue()
        endif()
        if(NOT top IN_LIST VELMORA_LAYER_MAY_INCLUDE_${layer})
          string(JOIN ", " allowed ${VELMORA_LAYER_MAY_INCLUDE_${layer}})
          list(APPEND found "${rel}: includes \"${target}\" (${layer}/ may include only ${allowed})")
          continue()
        endif()
        if(layer MATCHES "^(screens|scenes)$" AND target MATCHES "^(screens|scenes)/[^/]+\\.h$")
          get_filename_component(other ${target} NAME_WE)
          if(NOT other STREQUAL stem AND EXISTS ${root}/${top}/${other}.cpp)
            list(APPEND found "${rel}: includes \"${target}\" (another view's header: ask navigation by name)")
          endif()
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
