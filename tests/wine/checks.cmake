# The checks under Wine, run from the Linux build (ctest -L wine): they read the programs of the
# Windows cross-build (make win, build/win64) in a private Xvfb display and Wine prefix. They run
# one at a time, beside the other tests; label slow keeps them out of the sanitizer run.
find_program(VELTRANO_WINE wine)
find_program(VELTRANO_XVFB_RUN xvfb-run)
set(VELTRANO_WIN64_BUILD ${PROJECT_SOURCE_DIR}/build/win64
    CACHE PATH "The Windows cross-build whose programs the Wine checks run")
if(NOT VELTRANO_WINE OR NOT VELTRANO_XVFB_RUN)
    message(STATUS "wine or xvfb-run missing: the Wine checks are left out")
    return()
endif()

set(wine_checks ${CMAKE_CURRENT_LIST_DIR})
# (a) the Windows desktop's operations against real windows of another process.
add_test(NAME wine_desktop_check
    COMMAND bash ${wine_checks}/run-desktop-check.sh ${VELTRANO_WIN64_BUILD})
# (b) watch.exe under Wine against the practice client, each family, against its record.
add_test(NAME wine_watch_check
    COMMAND bash ${wine_checks}/run-watch-check.sh ${VELTRANO_WIN64_BUILD} 200)
# (c) the Linux watch through the bridge, each family; (d) the bridge killed mid-run.
add_test(NAME wine_bridge_check
    COMMAND bash ${wine_checks}/run-bridge-check.sh ${VELTRANO_WIN64_BUILD} ${PROJECT_BINARY_DIR} 200)
set_tests_properties(wine_desktop_check wine_watch_check wine_bridge_check PROPERTIES
    LABELS "wine;slow" RESOURCE_LOCK wine TIMEOUT 1200)
