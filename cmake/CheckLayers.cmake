cmake_minimum_required(VERSION 3.25)
# cmake -DROOT=<source dir> -P CheckLayers.cmake: fails when an include runs back up a layer.
# cmake -DSELF_TEST=<empty folder> -P CheckLayers.cmake: plants a tree of allowed and forbidden
# includes there and fails unless exactly the forbidden ones are reported.
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(DEFINED SELF_TEST)
  file(REMOVE_RECURSE ${SELF_TEST})
  set(planted
      "engine/base/A.cpp|#include \"engine/base/A.h\"|ok"
      "engine/base/B.cpp|#include \"shared/GameState.h\"|bad"
      "engine/base/C.cpp|#include \"../../shared/GameState.h\"|bad"
      "shared/D.h|#include \"components/SettingPanel.h\"|bad"
      "components/E.cpp|#include \"shared/Navigation.h\"|ok"
      "components/F.cpp|#include \"scenes/Phase2_Face.h\"|bad"
      "components/G.cpp|#  include <screens/LevelScreen.h>|bad"
      "screens/H.cpp|#include \"scenes/framework/TreatmentScene.h\"|bad"
      "screens/H.h|#include \"screens/ScreenSupport.h\"|ok"
      "screens/I.cpp|#include \"screens/H.h\"|bad"
      "screens/ScreenSupport.h|#include <vector>|ok"
      "scenes/J.cpp|#include \"scenes/J.h\"|ok"
      "scenes/J.h|#include \"scenes/framework/TreatmentScene.h\"|ok"
      "scenes/K.cpp|#include \"scenes/J.h\"|bad"
      "scenes/L.cpp|#include \"app/GameServices.h\"|bad"
      "app/M.cpp|#include \"scenes/J.h\"|ok"
      "app/N.cpp|#include \"hosts/common/Trace.h\"|bad")
  set(expected "")
  foreach(entry ${planted})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 text)
    list(GET parts 2 verdict)
    file(APPEND ${SELF_TEST}/${file} "${text}\n")
    if(verdict STREQUAL "bad")
      list(APPEND expected ${file})
    endif()
  endforeach()
  velmora_layer_violations(${SELF_TEST} reported)
  set(reported_files "")
  foreach(line ${reported})
    string(REGEX REPLACE ":.*" "" file "${line}")
    list(APPEND reported_files ${file})
  endforeach()
  list(SORT expected)
  list(SORT reported_files)
  if(NOT reported_files STREQUAL expected)
    string(REPLACE ";" "\n  " listed "${reported}")
    message(FATAL_ERROR "layer check: expected ${expected}, reported:\n  ${listed}")
  endif()
  list(LENGTH expected caught)
  message(STATUS "layer check: all ${caught} planted upward includes reported, the allowed ones not")
  return()
endif()

velmora_layer_violations(${ROOT} violations)
if(violations)
  string(REPLACE ";" "\n  " listed "${violations}")
  message(FATAL_ERROR "includes that run back up a layer:\n  ${listed}")
endif()
