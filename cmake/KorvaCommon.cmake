# One place for the language standard, warnings and Qt's strictness flags of Korva's own code.
# Warnings stop the build only where asked (the tests and CI): a user's newer compiler may warn
# about something new, and that must not keep Korva from building.
option(KORVA_WARNINGS_AS_ERRORS "Treat warnings in Korva's own code as errors" OFF)
add_library(korva_options INTERFACE)
target_compile_features(korva_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(korva_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
        -Woverloaded-virtual -Wcast-qual -Wcast-align -Wconversion>
    # GCC's -Wconversion leaves signedness alone; Clang's would not, and the fuzz build uses Clang.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>
    $<$<CXX_COMPILER_ID:MSVC>:/W4>)
if(KORVA_WARNINGS_AS_ERRORS)
    target_compile_options(korva_options INTERFACE $<$<CXX_COMPILER_ID:GNU,Clang>:-Werror> $<$<CXX_COMPILER_ID:MSVC>:/WX>)
endif()
target_compile_definitions(korva_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_STRICT_ITERATORS
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# korva_library(<folder> SOURCES ... LIBS ...): the static library korva_<folder>.
function(korva_library folder)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(korva_${folder} STATIC ${ARG_SOURCES})
    target_include_directories(korva_${folder} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(korva_${folder} PUBLIC ${ARG_LIBS} PRIVATE korva_options)
endfunction()

# korva_test(<name> SOURCES ... LIBS ... [ENVIRONMENT ...]): a QtTest executable registered as <name>.
function(korva_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    string(REPLACE "." "_" target "tst_${name}")
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} korva_test_support Qt6::Test korva_options)
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}"
        TIMEOUT 120)
endfunction()
