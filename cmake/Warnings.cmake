# Project-wide compile settings, applied through the veltrano_options interface target
# that every project target links.
add_library(veltrano_options INTERFACE)
target_compile_options(veltrano_options INTERFACE -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports -Wrestrict inside libstdc++'s string code at -O3 where nothing overlaps
    # (GCC bug 105329); the warning would only ever point at the standard library.
    target_compile_options(veltrano_options INTERFACE -Wno-restrict)
endif()
if(VELTRANO_WERROR)
    target_compile_options(veltrano_options INTERFACE -Werror)
endif()
if(VELTRANO_SANITIZE)
    target_compile_options(veltrano_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
        # Light optimisation: the sanitized tests run about twice as fast as unoptimised. GCC
        # then warns of std::function members in std::regex "maybe" used uninitialised.
        -O1 $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    target_link_options(veltrano_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(veltrano_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# veltrano_logic_library(NAME SOURCES... LINKS ...) declares one Qt-free subsystem library.
function(veltrano_logic_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC veltrano_options ${ARG_LINKS})
endfunction()

# veltrano_windows_library(NAME SOURCES... LINKS ...) declares one library of Qt windows.
function(veltrano_windows_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    # Only the window libraries hold Qt objects, so only they run the meta-object compiler.
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PUBLIC veltrano_options ${ARG_LINKS} Qt6::Widgets)
endfunction()

# veltrano_test(NAME LABEL SOURCES... LINKS ...) declares one GoogleTest executable.
function(veltrano_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE veltrano_options ${ARG_LINKS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
