# SPDX-License-Identifier: GPL-3.0-or-later
# Builds zarvik386: the whole program for 32-bit x86 (i386), with the machine's g++ in -m32
# mode (Debian's g++-multilib) against Debian's i386 libraries (qt6-base-dev:i386,
# libgtest-dev:i386, ...), which scripts/install-deps-386.sh installs.
#   cmake -S . -B build-386 -DCMAKE_TOOLCHAIN_FILE=cmake/i386-toolchain.cmake
# The compiler stays the host's and the programs run here natively, so this is no cross
# build for CMake: only the flags and the library folder change.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# The code generated is for the baseline of Debian's i386 port (i686), like its libraries.
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -m32)

# Libraries and CMake packages come from the i386 folders only, never the amd64 ones.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)
set(PKG_CONFIG_LIBDIR /usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} ${PKG_CONFIG_LIBDIR})

# Names the program zarvik386 (see the top-level CMakeLists.txt).
set(ZARVIK_386 ON CACHE BOOL "Build for 32-bit x86: the program is zarvik386")
