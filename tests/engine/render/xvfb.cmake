# The window tests (the platform room's window, the render room drawing on it) need a
# display: run them under a virtual X server.
find_program(KESTRO_XVFB_RUN xvfb-run)
foreach(room platform render)
  if(TARGET engine_${room}_tests AND KESTRO_XVFB_RUN)
    add_test(NAME WindowUnderXvfb_${room}
             COMMAND ${KESTRO_XVFB_RUN} -a $<TARGET_FILE:engine_${room}_tests>
                     --gtest_filter=Window.*:WindowFrames.*
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # X and GL libraries that SDL loads and unloads leak inside themselves, in modules the
    # leak checker can no longer name; our own drawing code is leak-checked offscreen.
    set_tests_properties(WindowUnderXvfb_${room} PROPERTIES TIMEOUT 120
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
endforeach()

# The GPU renderer against the software rasterizer on every scene, where Mesa's software
# OpenGL answers under the virtual X server.
if(TARGET game_scenes_tests)
  find_program(KESTRO_XVFB_RUN_SCENES xvfb-run)
  if(KESTRO_XVFB_RUN_SCENES)
    add_test(NAME GpuParityUnderXvfb
             COMMAND ${KESTRO_XVFB_RUN_SCENES} -a $<TARGET_FILE:game_scenes_tests>
                     --gtest_filter=EveryScene/GpuParity.*
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(GpuParityUnderXvfb PROPERTIES TIMEOUT 300
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
endif()
