# The window tests need a display: run them under a virtual X server.
if(TARGET engine_render_tests)
  find_program(KESTRO_XVFB_RUN xvfb-run)
  if(KESTRO_XVFB_RUN)
    add_test(NAME WindowUnderXvfb
             COMMAND ${KESTRO_XVFB_RUN} -a $<TARGET_FILE:engine_render_tests>
                     --gtest_filter=Window.*
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # X and GL libraries that SDL loads and unloads leak inside themselves, in modules the
    # leak checker can no longer name; our own drawing code is leak-checked offscreen.
    set_tests_properties(WindowUnderXvfb PROPERTIES TIMEOUT 120
                         ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
  endif()
endif()
