// What the report page and template harnesses share: the pages an input goes to (a content
// page or a batch page, by the input's first byte), kept across inputs, the kinds they
// register (every kind of the program, and the tests' plain cell under three kinds, whose
// payload is a unit block and a text, so that pages of any input hold cells before the
// program's kinds have landed), the checks of a page read from anything, and the round trip
// of its own writing. Header-only.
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
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsScene>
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

// Traps when the page holds more lines or cells than a read may make (in all, the batch
// page's three pictures besides).
inline void checkCaps(const Tarvik::ReportPageItemObj* page)
{
    if (page->lineCount() > 512)
        __builtin_trap();
    int cells = 0;
    for (int i = 0; i < page->lineCount(); ++i) {
        const int inLine = page->lineAt(i)->cellsOfType(-1).size();
        if (inLine > 64)
            __builtin_trap();
        cells += inLine;
    }
    if (cells > Tarvik::kMaxPageCells + 3)
        __builtin_trap();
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

// The pages of the run, kept across inputs as the program keeps the page it applies a
// template to: a content page of the program's 16 lines, a batch page whose lines 0 to 2 hold
// a picture cell each (so that a template lands from line 3 on), and the page the round trip
// reads the written page into. After each input the pages are emptied the way the program
// empties a page for a template (every line's cells go, the lines past the first 16 with
// them), so that what an input made is freed within its run (the fuzzer looks for a leak
// after a run that freed less than it allocated); a page that does not come back to its first
// form that way is made anew.
class KeptPages
{
public:
    static constexpr int kLines = 16;
    static constexpr int kBatchPictureLines = 3;

    // The page an input is read into, chosen by the lowest bit of its first byte (a byte the
    // readers read as usual: the skipped head of a stream, or the start of the XML text,
    // where a tab is odd and "<" even): odd inputs go to the batch page, the others to the
    // content page.
    Tarvik::ContentPageItemObj* pageFor(const QByteArray& input)
    {
        if (input.isEmpty() || (static_cast<unsigned char>(input.at(0)) & 1) == 0)
            return fresh(m_content, false);
        return fresh(m_batch, true);
    }
    // The empty content page (a template read as the editor reads one into a new page).
    Tarvik::ContentPageItemObj* content() { return fresh(m_content, false); }
    // An empty content page for the round trip's second read.
    Tarvik::ContentPageItemObj* again() { return fresh(m_again, false); }
    // Empties the pages after an input.
    void emptyAll()
    {
        fresh(m_content, false);
        fresh(m_batch, true);
        fresh(m_again, false);
    }

private:
    Tarvik::ContentPageItemObj* fresh(std::unique_ptr<Tarvik::ContentPageItemObj>& page, bool batch)
    {
        if (page && !empty(*page, batch))
            page.reset();
        if (!page)
            page = made(batch);
        return page.get();
    }
    // Pages are shown on a scene of the run, as the editor shows the page it reads into: a
    // line layout that never settles shows only there.
    static std::unique_ptr<Tarvik::ContentPageItemObj> made(bool batch)
    {
        static QGraphicsScene* const scene = new QGraphicsScene;
        std::unique_ptr<Tarvik::ContentPageItemObj> page;
        if (!batch) {
            page = std::make_unique<Tarvik::ContentPageItemObj>();
        } else {
            page = std::make_unique<Tarvik::BatchContentPageItemObj>();
            for (int line = 0; line < kBatchPictureLines; ++line)
                page->lineAt(line)->insertCell(new Tarvik::RadiometricCellItem(20, 15));
        }
        scene->addItem(page.get());
        return page;
    }
    // Empties the page as the program does for a template (on the batch page, only the lines
    // the template reads into) and answers whether it is as made again.
    static bool empty(Tarvik::ContentPageItemObj& page, bool batch)
    {
        const int kept = batch ? kBatchPictureLines : 0;
        // The other cells of all lines before the pictures, as the page clears its lines.
        for (int i = kept; i < page.lineCount(); ++i)
            page.lineAt(i)->clearCells(true);
        for (int i = kept; i < page.lineCount(); ++i)
            page.lineAt(i)->clearCells();
        while (page.lineCount() > kLines) {
            if (!page.removeLine(page.lineCount() - 1))
                return false;
        }
        // The lines removed go at the next deferred deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        page.setCurrentLine(nullptr);
        if (page.lineCount() != kLines)
            return false;
        for (int i = 0; i < page.lineCount(); ++i) {
            const int cells = page.lineAt(i)->cellsOfType(-1).size();
            if (cells != (i < kept ? 1 : 0) || page.lineAt(i)->lineNumber() != i)
                return false;
        }
        return true;
    }

    std::unique_ptr<Tarvik::ContentPageItemObj> m_content;
    std::unique_ptr<Tarvik::ContentPageItemObj> m_batch;
    std::unique_ptr<Tarvik::ContentPageItemObj> m_again;
};

// The kept pages of the run (never destroyed, like the application).
inline KeptPages& keptPages()
{
    static KeptPages* pages = new KeptPages;
    return *pages;
}

// What the page read posted is delivered while the page is shown, until the queue comes back
// empty (traps when it does not).
inline void settleShownPages()
{
    FuzzApplication::settlePostedEvents();
}

// The end of a run: the kept pages emptied and the events the input posted delivered.
inline void finishRun()
{
    keptPages().emptyAll();
    FuzzApplication::settlePostedEvents();
}

// Reads the input into a page, checks the caps, writes the page and reads that again: the
// same cells must come back from a page read whole. The program keeps no page of a template
// it cannot read (it reads a template aside first, or clears the page), so a page left half
// read is only written and read again.
template <class Read, class Write>
void checkRoundTrip(const QByteArray& input, Read read, Write write)
{
    Tarvik::ContentPageItemObj* page = keptPages().pageFor(input);
    const bool whole = read(page, input);
    checkCaps(page);
    settleShownPages();
    const QByteArray bytes = write(page);
    const QStringList cells = describe(page);
    Tarvik::ContentPageItemObj* again = keptPages().again();
    // The batch page's pictures may take a page read to its cap past it when read again.
    if (!read(again, bytes) && page->cellsOfType(-1).size() <= Tarvik::kMaxPageCells)
        __builtin_trap();
    settleShownPages();
    if (whole && page->cellsOfType(-1).size() <= Tarvik::kMaxPageCells && describe(again) != cells)
        __builtin_trap();
    finishRun();
}

} // namespace ReportPageFuzz
