# make install into a scratch prefix: the programs, the help pages, the desktop entry and the
# icon land where the freedesktop conventions put them, and the installed command line keeps its
# data in the user's folder, not beside the program.
# cmake -DBUILD=<build folder> -DSCRATCH=<scratch folder> -P InstallCheck.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}/prefix
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(installed
        bin/veltrano
        bin/veltrano-cli
        share/veltrano/help/manual.html
        share/veltrano/help/faq.html
        share/applications/veltrano.desktop
        share/icons/hicolor/scalable/apps/veltrano.svg)
    if(NOT EXISTS ${SCRATCH}/prefix/${installed})
        message(FATAL_ERROR "make install left out ${installed}")
    endif()
endforeach()
file(STRINGS ${SCRATCH}/prefix/share/applications/veltrano.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=veltrano")
    message(FATAL_ERROR "the desktop entry runs '${exec}'")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${SCRATCH}/home
                        ${SCRATCH}/prefix/bin/veltrano-cli init
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed veltrano-cli init failed: ${out}${err}")
endif()
if(NOT EXISTS ${SCRATCH}/home/.local/share/veltrano/players.dat)
    message(FATAL_ERROR "the installed program did not keep its data in ~/.local/share/veltrano")
endif()
if(EXISTS ${SCRATCH}/prefix/bin/players.dat)
    message(FATAL_ERROR "the installed program wrote its data beside itself")
endif()
file(REMOVE_RECURSE ${SCRATCH})
