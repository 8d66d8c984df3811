# How a folder becomes a library, a test executable and benchmarks.

include(GoogleTest)

set(VZT_COMMON_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <cmath> <deque> <functional> <map> <memory> <mutex> <optional> <set>
    <span> <unordered_map> <utility> <variant> <vector>
    <QByteArray> <QColor> <QDateTime> <QDir> <QFile> <QHash> <QImage> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QList> <QMap> <QPainter> <QPainterPath> <QRectF> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>)

# What every target compiles against. The same flags everywhere keep the precompiled headers valid.
add_library(vzt_common INTERFACE)
target_include_directories(vzt_common INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
target_link_libraries(vzt_common INTERFACE Qt6::Core Qt6::Gui Threads::Threads)

function(_vzt_precompiled_header name optimisation)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE vzt_common)
    target_compile_options(${name} PRIVATE ${optimisation})
    target_precompile_headers(${name} PRIVATE ${VZT_COMMON_HEADERS} ${ARGN})
endfunction()
_vzt_precompiled_header(vzt_pch ${VZT_OPTIMISE})
_vzt_precompiled_header(vzt_test_pch -O0 <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(vzt_test_pch PRIVATE GTest::gmock)

function(_vzt_compile_as_product target)
    target_link_libraries(${target} PRIVATE vzt_common)
    target_compile_options(${target} PRIVATE ${VZT_OPTIMISE})
    target_precompile_headers(${target} REUSE_FROM vzt_pch)
endfunction()

function(_vzt_compile_as_test target)
    target_link_libraries(${target} PRIVATE vzt_common GTest::gmock)
    target_compile_options(${target} PRIVATE -O0)
    target_precompile_headers(${target} REUSE_FROM vzt_test_pch)
endfunction()

# "platform/http" is the target platform_http. Names that are not folders pass unchanged.
function(_vzt_targets result)
    list(TRANSFORM ARGN REPLACE "/" "_")
    set(${result} ${ARGN} PARENT_SCOPE)
endfunction()

# The current folder as dependencies and ./dev name it: its path without a leading src/.
function(_vzt_current_folder result)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "^src/" "" folder ${folder})
    set(${result} ${folder} PARENT_SCOPE)
endfunction()

# The sources below `root`/`folder`, without those of nested folders that are libraries of their own.
function(_vzt_sources result root folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
    foreach(other IN LISTS VZT_FOLDERS)
        string(REGEX REPLACE "^src/" "" other ${other})
        if(other MATCHES "^${folder}/")
            list(FILTER sources EXCLUDE REGEX "/${other}/")
        endif()
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

add_custom_target(benchmarks)

# The gtest filter of the suites written in those of `sources` whose text matches `pattern`, or nothing. A source is
# read again as it changes, so that a suite that comes to match is found.
function(_vzt_suites_matching result sources pattern)
    set(suites)
    foreach(source IN LISTS sources)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} text)
        if(text MATCHES "${pattern}")
            string(REGEX MATCHALL "\nTEST(_F|_P)?\\([A-Za-z0-9_]+," tests "${text}")
            # A parameterised suite's tests are named after the instantiation first, as "Kinds/Links.Open/0".
            foreach(test IN LISTS tests)
                string(REGEX REPLACE "^\nTEST(_F|_P)?\\(([A-Za-z0-9_]+),$" "\\2" suite "${test}")
                if(test MATCHES "^\nTEST_P")
                    list(APPEND suites "*/${suite}.*")
                else()
                    list(APPEND suites "${suite}.*")
                endif()
            endforeach()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    list(JOIN suites ":" filter)
    set(${result} "${filter}" PARENT_SCOPE)
endfunction()

# vzt_tests(<folder> <dependency>... [ONE_AT_A_TIME <pattern>])
#
# Makes tests/<folder>/**/*Test.cpp and their fixtures the executable <folder>_test, whose tests each run in a process
# of their own, and each tests/<folder>/**/*Bench.cpp a benchmark program. The tests of a source whose text matches
# ONE_AT_A_TIME run one after another, never beside each other, as those that start a program of which a machine runs
# one at a time; the others run beside them.
function(vzt_tests folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "ONE_AT_A_TIME" "")
    _vzt_targets(name ${folder})
    _vzt_targets(dependencies ${arg_UNPARSED_ARGUMENTS})
    _vzt_sources(sources ${PROJECT_SOURCE_DIR}/tests ${folder})
    set(benchmarks ${sources})
    list(FILTER benchmarks INCLUDE REGEX "Bench\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "Bench\\.cpp$")

    if(sources)
        add_executable(${name}_test ${sources})
        _vzt_compile_as_test(${name}_test)
        target_link_libraries(${name}_test PRIVATE ${dependencies} tests_support_main)
        set(discovery TEST_PREFIX ${folder}/ DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
        set(properties LABELS ${folder} TIMEOUT 120)
        set(alone)
        if(arg_ONE_AT_A_TIME)
            _vzt_suites_matching(alone "${sources}" "${arg_ONE_AT_A_TIME}")
        endif()
        if(alone)
            gtest_discover_tests(${name}_test ${discovery} TEST_FILTER "-${alone}" PROPERTIES ${properties})
            gtest_discover_tests(${name}_test ${discovery} TEST_FILTER "${alone}"
                PROPERTIES ${properties} RESOURCE_LOCK ${name}_one_at_a_time)
        else()
            gtest_discover_tests(${name}_test ${discovery} PROPERTIES ${properties})
        endif()
    endif()

    foreach(source IN LISTS benchmarks)
        get_filename_component(program ${source} NAME_WE)
        add_executable(${program} EXCLUDE_FROM_ALL ${source})
        _vzt_compile_as_product(${program})
        target_link_libraries(${program} PRIVATE ${dependencies} tools_bench)
        set_target_properties(${program} PROPERTIES OUTPUT_NAME bench-${program})
        add_dependencies(benchmarks ${program})
    endforeach()
endfunction()

# vzt_library([DEPENDS <folder>...] [USES <system library>...] [TEST_DEPENDS <folder>...] [PROGRAM <name>] [MOC])
#
# Declares the current folder as a library made of every source below it, with its tests and benchmarks. PROGRAM also
# makes an executable of its main.cpp; MOC is for the rare folder with Q_OBJECT classes.
function(vzt_library)
    cmake_parse_arguments(arg "MOC" "PROGRAM" "DEPENDS;USES;TEST_DEPENDS" ${ARGN})
    _vzt_current_folder(folder)
    _vzt_targets(name ${folder})
    _vzt_targets(dependencies ${arg_DEPENDS})
    string(REGEX REPLACE "/${folder}$" "" root ${CMAKE_CURRENT_SOURCE_DIR})
    _vzt_sources(sources ${root} ${folder})
    if(NOT sources)
        set(sources ${PROJECT_BINARY_DIR}/vzt_pch.cpp) # A folder of headers is a library all the same.
    endif()

    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${dependencies} PRIVATE ${arg_USES})
    if(arg_MOC)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
    endif()
    if(folder MATCHES "^tests/")
        _vzt_compile_as_test(${name})
        return()
    endif()

    _vzt_compile_as_product(${name})
    vzt_tests(${folder} ${name} ${arg_TEST_DEPENDS})
    if(arg_PROGRAM)
        add_executable(${arg_PROGRAM} main.cpp)
        _vzt_compile_as_product(${arg_PROGRAM})
        target_link_libraries(${arg_PROGRAM} PRIVATE ${name})
    endif()
endfunction()
