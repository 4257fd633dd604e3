# cmake -DPROGRAM=path/to/veltrano -P BadDesktopCheck.cmake: a desktop veltrano does not know
# ends it with exit code 2 and the reason and usage on standard error, and nothing else.
execute_process(COMMAND ${PROGRAM} --desktop mars
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
    message(FATAL_ERROR "exit code '${code}', expected 2; standard error:\n${err}")
endif()
string(FIND "${err}" "veltrano: --desktop 'mars' is neither practice nor " reason)
string(FIND "${err}" "usage: veltrano [--desktop practice|" usage)
if(reason EQUAL -1 OR usage EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "standard error:\n${err}\nstandard output:\n${out}")
endif()
