calidrex_benchmark(uvc_live_session SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/uvc_live_session.cpp LINK calidrex_uvc calidrex_app Qt5::Widgets)
