// What both report page harnesses share: the page an input goes to (a content page or a batch
// page, by the input's first byte), the kinds they register (every kind of the program,
// and the tests' plain cell under three kinds, whose payload is a unit block and a text, so
// that pages of any input hold cells before the program's kinds have landed), the checks of a
// page read from anything, and the round trip of its own writing. Header-only.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "tests/app/ui/ExportReport/reportcell_fixtures.h"
#include "tests/support/gui/fuzz_application.h"

#include <QApplication>
#include <QStringList>

#include <memory>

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

// The page an input is read into, chosen by the lowest bit of its first byte (a byte the
// readers read as usual: the skipped head of a stream, or the start of the XML text, where a
// tab is odd and "<" even): odd inputs go to a batch page whose lines 0 to 2 hold a picture
// cell each, so that the template lands from line 3 on; the others to a new content page.
inline std::unique_ptr<Tarvik::ContentPageItemObj> pageFor(const QByteArray& input)
{
    if (input.isEmpty() || (static_cast<unsigned char>(input.at(0)) & 1) == 0)
        return std::make_unique<Tarvik::ContentPageItemObj>();
    auto batch = std::make_unique<Tarvik::BatchContentPageItemObj>();
    for (int line = 0; line < 3; ++line)
        batch->lineAt(line)->insertCell(new Tarvik::RadiometricCellItem(20, 15));
    return batch;
}

// Reads the input into a page, checks the caps, writes the page and reads that again: the
// same cells must come back from a page read whole. The program keeps no page of a template
// it cannot read (it reads a template aside first, or clears the page), so a page left half
// read is only written and read again.
template <class Read, class Write>
void checkRoundTrip(const QByteArray& input, Read read, Write write)
{
    std::unique_ptr<Tarvik::ContentPageItemObj> page = pageFor(input);
    const bool whole = read(page.get(), input);
    checkCaps(page.get());
    Tarvik::ContentPageItemObj again;
    if (!read(&again, write(page.get())))
        __builtin_trap();
    if (whole && describe(&again) != describe(page.get()))
        __builtin_trap();
}

} // namespace ReportPageFuzz
