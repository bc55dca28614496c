# doctest (Debian's doctest-dev), the header-only test framework that builds for Linux and for
# Windows alike: the target qcg_doctest gives `#include <doctest/doctest.h>`.
#
# The header lives in /usr/include, which a cross build must not search as a whole: the host's C
# library headers would come before MinGW's. The build tree gets a folder holding nothing but a
# link to doctest's own folder, and that is what goes on the include path.
find_path(QCG_DOCTEST_INCLUDE doctest/doctest.h PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(QCG_DOCTEST_LINKS ${CMAKE_BINARY_DIR}/doctest-include)
file(MAKE_DIRECTORY ${QCG_DOCTEST_LINKS})
file(CREATE_LINK ${QCG_DOCTEST_INCLUDE}/doctest ${QCG_DOCTEST_LINKS}/doctest SYMBOLIC)
add_library(qcg_doctest INTERFACE)
target_include_directories(qcg_doctest SYSTEM INTERFACE ${QCG_DOCTEST_LINKS})
