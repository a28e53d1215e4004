# The report editor's document export of a 50-page report (48 content pages over offline
# pictures written as files) as ODF text and PDF through the editor, its dialog answered by
# the widget set's hook, against LibreOffice's PDF export of the same ODF text; and the time
# from Cancel to the end of an export over a 100 ms budget.
if(TARGET calidrex_app AND TARGET ondrata_scene)
  calidrex_benchmark(report_editor_export SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_editor_export.cpp
    LINK calidrex_app calidrex_analysis ondrata_scene calidrex_core Qt5::Widgets)
endif()
