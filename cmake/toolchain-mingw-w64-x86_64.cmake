# Cross-builds the Windows executable with Debian's MinGW-w64 (packages g++-mingw-w64-x86-64-posix
# and binutils-mingw-w64-x86-64):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake
#
# The posix flavour of the compiler is the one whose libstdc++ has std::thread and std::mutex.
# Everything the compiler brings (libgcc, libstdc++, winpthread) is linked in, so the .exe needs
# no DLL but Windows' own. Built tests run under Wine through tests/wine/run-exe.sh, so ctest runs
# them like any other.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QCG_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${QCG_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${QCG_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${QCG_MINGW_TRIPLE}-windres REQUIRED)
find_program(CMAKE_AR ${QCG_MINGW_TRIPLE}-ar REQUIRED)
find_program(CMAKE_RANLIB ${QCG_MINGW_TRIPLE}-ranlib REQUIRED)
find_program(CMAKE_OBJDUMP ${QCG_MINGW_TRIPLE}-objdump)
find_program(CMAKE_STRIP ${QCG_MINGW_TRIPLE}-strip)

# Headers and libraries come from the target's tree only; programs run during the build from the
# host's.
set(CMAKE_FIND_ROOT_PATH /usr/${QCG_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes the static winpthread too, which -static-libgcc -static-libstdc++ alone leave as a
# DLL. The flags go to every link, the compiler's own checks included.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# The static runtime comes with its debugging sections; a release .exe carries none.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-s")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
# Unicode throughout: the W functions by default, and a wide entry point where one asks for it.
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE")
set(CMAKE_C_FLAGS_INIT "-DUNICODE -D_UNICODE")
# windres reads the resource scripts as UTF-8.
set(CMAKE_RC_FLAGS_INIT "-c65001")

# A built test is a Windows program: ctest (and anything else that honours the emulator) runs it
# under Wine, in one scratch prefix per build tree.
cmake_path(SET QCG_WINE_RUN_EXE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/wine/run-exe.sh")
set(CMAKE_CROSSCOMPILING_EMULATOR ${QCG_WINE_RUN_EXE})
