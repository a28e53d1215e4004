# Listing the metadata of V1 pictures through the picture library against what a viewer
# spends on the same file's thermal JPEG (libexif plus libjpeg-turbo), in one run.
if(TARGET calidrex_fixtures AND TARGET OndraJPEG_internal)
  find_library(TURBOJPEG_LIBRARY turbojpeg)
  calidrex_benchmark(rimage_listing SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rimage_listing.cpp
    LINK OndraJPEG_internal calidrex_fixtures JPEG::JPEG PkgConfig::LIBEXIF ${TURBOJPEG_LIBRARY})
endif()
