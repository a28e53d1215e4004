// What both report page harnesses share: the kinds they register (every kind of the program,
// and the tests' plain cell under three kinds, whose payload is a unit block and a text, so
// that pages of any input hold cells before the program's kinds have landed), the checks of a
// page read from anything, and the round trip of its own writing. Header-only.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/support/gui/fuzz_application.h"

#include <QApplication>
#include <QStringList>

namespace ReportPageFuzz {

inline void registerKinds()
{
    using ReportCellTest::TestCell;
    Tarvik::registerReportCellKind(24, [] { return new TestCell(24, 8, 4, "deviceInfoCell"); });
    Tarvik::registerReportCellKind(26, [] { return new TestCell(26, 8, 4, "noteCell"); });
    Tarvik::registerReportCellKind(37, [] { return new TestCell(37, 8, 4, "textUnitCell"); });
    // The program's own kinds take their numbers over once they exist.
    Tarvik::registerReportCells();
    // The editor's property model, without which text cells read nothing of their XML; it
    // lives for the whole run.
    static Tarvik::CustomCellPropertyModel* const model = new Tarvik::CustomCellPropertyModel;
    Tarvik::ReportCellHooks::registerPropertyModel([] { return model; });
}

// The offscreen application for the whole run (never destroyed, so the toolkit's caches stay
// reachable), settings in a folder of the run, and the kinds.
inline void initialise(int* argc, char*** argv)
{
    FuzzApplication::start(argc, argv);
    registerKinds();
}

// Traps when the page holds more lines or cells than a read may make.
inline void checkCaps(const Tarvik::ReportPageItemObj* page)
{
    if (page->lineCount() > 512)
        __builtin_trap();
    for (int i = 0; i < page->lineCount(); ++i) {
        if (page->lineAt(i)->cellsOfType(-1).size() > 64)
            __builtin_trap();
    }
}

// Kind saved under, line, index and size of every cell (a cell read under an older kind, such
// as a text unit of kind 15, is written under the kind that replaced it).
inline QStringList describe(const Tarvik::ReportPageItemObj* page)
{
    QStringList cells;
    for (int i = 0; i < page->lineCount(); ++i) {
        for (const Tarvik::ReportCellItem* cell : page->lineAt(i)->cellsOfType(-1)) {
            cells << QStringLiteral("%1@%2:%3 %4x%5")
                         .arg(cell->latestCellKind())
                         .arg(cell->lineNum())
                         .arg(cell->ordinalNum())
                         .arg(cell->unitSize().width())
                         .arg(cell->unitSize().height());
        }
    }
    return cells;
}

// Reads the input into a page, checks the caps, writes the page and reads that again: the
// same cells must come back.
template <class Read, class Write>
void checkRoundTrip(const QByteArray& input, Read read, Write write)
{
    Tarvik::ContentPageItemObj page;
    read(&page, input);
    checkCaps(&page);
    Tarvik::ContentPageItemObj again;
    if (!read(&again, write(&page)))
        __builtin_trap();
    if (describe(&again) != describe(&page))
        __builtin_trap();
}

} // namespace ReportPageFuzz
