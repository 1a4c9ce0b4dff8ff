# Robustness runs of the whole game through velmora-headless (included from tests/e2e): the monkey
# on a fixed seed set, and the walkthrough scripts on damaged copies of the generated assets.
set(reliability_dir ${PROJECT_SOURCE_DIR}/tests/reliability)
set(reliability_env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;LC_ALL=C.UTF-8")

# 20,000 events in all: four runs from the launch, two from the end of the eye phase's script, and
# from every treatment scene (a walkthrough cut at its arrival) and the end of the whole game. Random
# input soon leaves a scene (the back key, the panel's buttons), so those play several short rounds.
foreach(seed 1 2 3 4)
  add_test(NAME monkey_launch_seed${seed}
           COMMAND Python3::Interpreter ${reliability_dir}/run_monkey.py --headless $<TARGET_FILE:velmora-headless>
                   --events 3000 --seed ${seed} --reach HelloWorld --reach LevelScreen --reach IntroView)
  set_tests_properties(monkey_launch_seed${seed} PROPERTIES LABELS reliability TIMEOUT 600
                       ENVIRONMENT "${reliability_env}")
endforeach()
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/e2e/eye.script)
  foreach(seed 5 6)
    add_test(NAME monkey_after_eye_seed${seed}
             COMMAND Python3::Interpreter ${reliability_dir}/run_monkey.py --headless
                     $<TARGET_FILE:velmora-headless> --events 1000 --seed ${seed}
                     --script ${PROJECT_SOURCE_DIR}/tests/e2e/eye.script --reach phase1Eye_view2)
    set_tests_properties(monkey_after_eye_seed${seed} PROPERTIES LABELS reliability TIMEOUT 600
                         ENVIRONMENT "${reliability_env}")
  endforeach()
endif()
# seed|walkthrough|the screen it is cut at, where each round must start (none: played to its end)
set(monkey_starts
    "7|eye|phase1Eyeview1" "8|face|Phase2_Face" "9|lips|Phase3_Lips1" "10|lips|Ps_lips_File" "11|lips|PS_File_2"
    "12|nose|Phase4_Nose1" "13|nose|Phase4_Nose2" "14|nose|Phase4_Nose3" "15|nose|Phase4_Nose4" "16|whole-game|")
foreach(row ${monkey_starts})
  string(REPLACE "|" ";" f "${row}")
  list(POP_FRONT f seed walk scene)
  set(script ${PROJECT_SOURCE_DIR}/tests/e2e/${walk}.script)
  if(NOT EXISTS ${script})
    continue()
  endif()
  if(scene)
    set(name monkey_at_${scene}_seed${seed})
    set(where --until-scene ${scene})
  else()
    # The game's end: its last scene with the last completion board.
    string(MAKE_C_IDENTIFIER "${walk}" id)
    set(name monkey_after_${id}_seed${seed})
    set(where --reach Phase4_Nose4)
  endif()
  add_test(NAME ${name}
           COMMAND Python3::Interpreter ${reliability_dir}/run_monkey.py --headless $<TARGET_FILE:velmora-headless>
                   --events 600 --rounds 6 --seed ${seed} --script ${script} ${where})
  set_tests_properties(${name} PROPERTIES LABELS reliability TIMEOUT 600 ENVIRONMENT "${reliability_env}")
endforeach()

# Every walkthrough script against each asset class removed, truncated or garbled.
set(scripts_dir ${PROJECT_SOURCE_DIR}/tests/e2e)
file(GLOB reliability_walkthroughs CONFIGURE_DEPENDS ${scripts_dir}/screens-*.script ${scripts_dir}/eye*.script
     ${scripts_dir}/face*.script ${scripts_dir}/lips*.script ${scripts_dir}/nose*.script
     ${scripts_dir}/whole-game*.script)
# The same walks on other devices load the same files: once is enough here.
list(FILTER reliability_walkthroughs EXCLUDE REGEX "_tall\\.script$")
if(reliability_walkthroughs)
  foreach(class pictures sounds plists skeletons)
    foreach(damage remove truncate garble)
      add_test(NAME damaged_assets_${class}_${damage}
               COMMAND Python3::Interpreter ${reliability_dir}/run_damaged_assets.py --headless
                       $<TARGET_FILE:velmora-headless> --assets ${CMAKE_BINARY_DIR}/assets --class ${class}
                       --damage ${damage} ${reliability_walkthroughs})
      set_tests_properties(damaged_assets_${class}_${damage} PROPERTIES LABELS reliability TIMEOUT 600
                           ENVIRONMENT "${reliability_env}")
    endforeach()
  endforeach()
endif()

# The fuzz regressions replay the script language's check too, which lives with the hosts.
if(TARGET test_reliability AND TARGET velmora_host_common)
  target_link_libraries(test_reliability PRIVATE velmora_host_common)
endif()

# The dead-end search: in every treatment scene 200 runs, each the scene from its start, a random
# prefix of 1 to 200 monkey events and the guided player, which must finish the phase. And the guided
# player alone from every scene's start on the tablet, large tablet and the two phone shapes. The 2,000
# runs take some 1,200 s of processor time under the sanitizers (about 10 minutes on 2 cores).
foreach(scene phase1Eyeview1 phase1Eye_view2 Phase2_Face Phase3_Lips1 Ps_lips_File PS_File_2 Phase4_Nose1
              Phase4_Nose2 Phase4_Nose3 Phase4_Nose4)
  add_test(NAME deadends_${scene}
           COMMAND Python3::Interpreter ${reliability_dir}/run_deadends.py --headless $<TARGET_FILE:velmora-headless>
                   --scene ${scene} --runs 200)
  set_tests_properties(deadends_${scene} PROPERTIES LABELS reliability TIMEOUT 1800 ENVIRONMENT "${reliability_env}")
  foreach(device 768x1024 1536x2048 640x1136 1080x1920)
    add_test(NAME guided_${scene}_${device}
             COMMAND Python3::Interpreter ${reliability_dir}/run_deadends.py --headless
                     $<TARGET_FILE:velmora-headless> --scene ${scene} --runs 1 --prefix-events 0 --device ${device})
    set_tests_properties(guided_${scene}_${device} PROPERTIES LABELS reliability TIMEOUT 600
                         ENVIRONMENT "${reliability_env}")
  endforeach()
endforeach()
