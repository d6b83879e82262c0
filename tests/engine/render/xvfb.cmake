# The window tests (the platform room's window, the render room drawing on it) need a
# display: run them under a virtual X server.
find_program(KESTRO_XVFB_RUN xvfb-run)
foreach(room platform render)
  if(TARGET engine_${room}_tests AND KESTRO_XVFB_RUN)
    add_test(NAME WindowUnderXvfb_${room}
             COMMAND ${KESTRO_XVFB_RUN} -a $<TARGET_FILE:engine_${room}_tests>
                     --gtest_filter=Window.*
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # X and GL libraries that SDL loads and unloads leak inside themselves, in modules the
    # leak checker can no longer name; our own drawing code is leak-checked offscreen.
    set_tests_properties(WindowUnderXvfb_${room} PROPERTIES TIMEOUT 120
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
endforeach()
