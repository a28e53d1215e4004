# The pool's sources are compiled into the program (not linked from the shared library) so
# it can read the pool's internal back-off counters. oneTBB is the peer.
file(GLOB parallel_pool_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/parallel/*.cpp)
calidrex_benchmark(parallel_pool SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/parallel_pool.cpp ${parallel_pool_sources}
  LINK Threads::Threads)
find_package(TBB REQUIRED)
target_link_libraries(parallel_pool PRIVATE TBB::tbb)
target_compile_definitions(parallel_pool PRIVATE CALIDREX_HAVE_TBB)
