# The local file view's thumbnail loads of large folders against libjpeg-turbo's scaled
# decode (tjDecompress2) on as many threads, and the GUI thread's lateness while they load.
pkg_check_modules(LOCAL_THUMBS_TURBOJPEG QUIET IMPORTED_TARGET libturbojpeg)
if(TARGET calidrex_app AND LOCAL_THUMBS_TURBOJPEG_FOUND)
  calidrex_benchmark(local_thumbnails_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/local_thumbnails_bench.cpp
    LINK calidrex_app calidrex_core Qt5::Widgets PkgConfig::LOCAL_THUMBS_TURBOJPEG)
elseif(TARGET calidrex_app)
  message(STATUS "local_thumbnails_bench: libturbojpeg not found (Debian libturbojpeg0-dev), benchmark left out")
endif()
