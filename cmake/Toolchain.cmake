# Compiler, linker and cache settings shared by every target.

set(VZT_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Run-time files lie here, at the same place relative to bin/ as after an installation.
set(VZT_RESOURCE_DIR ${PROJECT_BINARY_DIR}/share/vztnews)

add_compile_options(-g1 -fPIC -pthread -pipe -Wall -Wextra -Werror
    -Wno-unused-parameter # Overridable hooks name parameters that their default ignores.
    -Wno-missing-field-initializers # Option structures are filled with designated initialisers.
    -Wno-maybe-uninitialized) # g++ 12 misjudges std::optional.
add_compile_definitions(QT_NO_KEYWORDS QT_NO_DEBUG)
add_link_options(-fuse-ld=mold -Wl,--as-needed)

# The heavy work happens inside the system's libraries, so higher levels mostly buy a slower build.
set(VZT_OPTIMISE -O1)
if(VZT_SANITIZE)
    set(VZT_OPTIMISE -O0)
    add_compile_options(-fsanitize=${VZT_SANITIZE})
    add_link_options(-fsanitize=${VZT_SANITIZE})
endif()

# Relative paths let several work trees share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
