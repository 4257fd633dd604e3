# The checks under Wine, run from the Linux build (ctest -L wine): they run the programs of the
# Windows cross-build (make win, build/win64), each check in a private Xvfb display and a Wine
# prefix of its own, so they may run side by side. Label slow keeps them out of the sanitizer run.
find_program(VELTRANO_WINE wine)
find_program(VELTRANO_XVFB_RUN xvfb-run)
set(VELTRANO_WIN64_BUILD ${PROJECT_SOURCE_DIR}/build/win64
    CACHE PATH "The Windows cross-build whose programs the Wine checks run")
if(NOT VELTRANO_WINE OR NOT VELTRANO_XVFB_RUN)
    message(STATUS "wine or xvfb-run missing: the Wine checks are left out")
    return()
endif()

set(wine_checks ${CMAKE_CURRENT_LIST_DIR})
set(wine_hands 200)
# The Windows desktop's operations against real windows of another process.
add_test(NAME wine_desktop
    COMMAND bash ${wine_checks}/run-desktop-check.sh ${VELTRANO_WIN64_BUILD})
set(wine_tests wine_desktop)
foreach(room prima party paradise)
    # veltrano-cli.exe watch inside Wine and the Linux watch through the bridge, both reading
    # one practice game of the family.
    add_test(NAME wine_watch_${room}
        COMMAND bash ${wine_checks}/run-watch-check.sh ${VELTRANO_WIN64_BUILD} ${wine_hands}
                ${room} ${PROJECT_BINARY_DIR})
    list(APPEND wine_tests wine_watch_${room})
endforeach()
# The bridge killed twice mid-run.
add_test(NAME wine_watch_killed
    COMMAND bash ${wine_checks}/run-watch-check.sh ${VELTRANO_WIN64_BUILD} 16 killed
            ${PROJECT_BINARY_DIR})
list(APPEND wine_tests wine_watch_killed)
# The felt that veltrano-practice.exe paints over its table, read from another process.
add_test(NAME wine_felt COMMAND bash ${wine_checks}/run-felt-check.sh ${VELTRANO_WIN64_BUILD})
list(APPEND wine_tests wine_felt)
set_tests_properties(${wine_tests} PROPERTIES LABELS "wine;slow" TIMEOUT 1500)
