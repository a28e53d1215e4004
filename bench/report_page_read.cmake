# The 85 KB report page of 56 custom tables read onto a content page, against libxml2's parse
# of the same bytes; a page of information tables read and cleared, against one measurement of
# each of its table texts; a page of text units read and cleared, against a text item per unit
# set once; a report template package listed and read, against reading its file; a page stream
# whose signature table's payload comes round 4,096 times (the limit), and 20,000 times (refused),
# against its last round alone; signature pages past and at the cells a page makes, against
# libxml2's parse of them.
calidrex_benchmark(report_page_read SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_page_read.cpp
  LINK calidrex_app calidrex_core Qt5::Widgets PkgConfig::LIBXML2)
