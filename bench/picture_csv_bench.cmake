# The temperature-matrix CSV of the picture page: our export of a 1280 x 1024 matrix from the
# snapshot to the committed file against a plain fprintf loop and Python's csv.writer writing
# the same values, with the export's peak heap growth; and the rule CSV of a 640 x 512
# rectangle.
if(TARGET calidrex_app)
  calidrex_benchmark(picture_csv_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_csv_bench.cpp
    LINK calidrex_app calidrex_core Qt5::Core)
endif()
