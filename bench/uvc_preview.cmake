calidrex_benchmark(uvc_preview SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/uvc_preview.cpp LINK calidrex_app Qt5::Widgets)
