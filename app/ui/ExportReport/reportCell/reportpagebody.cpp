#include "app/ui/ExportReport/reportCell/reportpagebody.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/linelayoutbatch.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"

#include <QtGlobal>

#include <map>

namespace Tarvik {

namespace {

bool isElementNamed(xmlNodePtr node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// The page's line at the index, appending lines up to it; null beyond the cap.
ReportLineItemObj* lineForIndex(ReportPageItemObj* page, qint64 index)
{
    if (index < 0 || index >= kMaxPageLines)
        return nullptr;
    while (page->lineCount() <= index)
        page->appendLine();
    return page->lineAt(static_cast<int>(index));
}

bool isOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

// The work of the page read open on this thread (reads nested in it share it).
struct PageWork
{
    qint64 cells = 0;
    qint64 tableRows = 0;
    qint64 payloads = 0;
    bool refused = false;
};
thread_local int s_pageReads = 0;
thread_local PageWork s_pageWork;

// Keeps the work of a page read while it lives; the outermost one starts it afresh.
class PageReadScope
{
public:
    PageReadScope()
    {
        if (s_pageReads++ == 0)
            s_pageWork = PageWork();
    }
    ~PageReadScope() { --s_pageReads; }
    PageReadScope(const PageReadScope&) = delete;
    PageReadScope& operator=(const PageReadScope&) = delete;

    // False once the read went past the work of a page (logged once).
    bool withinBounds() const { return !s_pageWork.refused; }
};

void refusePage(const char* what, qint64 limit)
{
    if (!s_pageWork.refused)
        qWarning("page read refused: more than %lld %s in one page", static_cast<long long>(limit), what);
    s_pageWork.refused = true;
}

// Counts a cell made by the read; false past kMaxPageCells.
bool takePageCell()
{
    if (s_pageWork.refused)
        return false;
    if (++s_pageWork.cells > kMaxPageCells) {
        refusePage("cells", kMaxPageCells);
        return false;
    }
    return true;
}

// The cells the rows ask for, as many as a read would make of them: those of the first 512
// rows, at most 64 a row.
qint64 cellsAsked(const std::vector<xmlNodePtr>& rows)
{
    qint64 cells = 0;
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(kMaxPageLines); ++i) {
        int inRow = 0;
        for (xmlNodePtr element = rows[i]->children; element && inRow < kMaxLineCells; element = element->next)
            inRow += isElementNamed(element, "Cell") ? 1 : 0;
        cells += inRow;
    }
    return cells;
}

// The cells the kinds of a stream ask for, read ahead from where the stream is (which it is
// put back to); 0 when its device cannot be put back.
qint64 cellKindsAsked(QDataStream& stream)
{
    QIODevice* device = stream.device();
    if (!device || device->isSequential())
        return 0;
    const qint64 start = device->pos();
    qint64 kinds = 0;
    qint32 value = 0;
    stream >> value; // the first line's index
    while (isOk(stream) && value != kAllKindsEnd && kinds <= kMaxPageCells) {
        stream >> value;
        while (isOk(stream) && value != kKindsEnd && kinds <= kMaxPageCells) {
            ++kinds;
            stream >> value;
        }
        stream >> value;
    }
    stream.resetStatus();
    device->seek(start);
    return kinds;
}

// Counts cells a read is about to make; false, with the read refused, past kMaxPageCells.
bool takePageCells(qint64 cells)
{
    if (s_pageWork.refused)
        return false;
    if (s_pageWork.cells + cells > kMaxPageCells) {
        refusePage("cells", kMaxPageCells);
        return false;
    }
    return true;
}

// Counts a round of a line's payloads; false past kMaxPagePayloads.
bool takePagePayloads(qint64 payloads)
{
    if (s_pageWork.refused)
        return false;
    s_pageWork.payloads += payloads;
    if (s_pageWork.payloads > kMaxPagePayloads) {
        refusePage("cell payloads", kMaxPagePayloads);
        return false;
    }
    return true;
}

} // namespace

bool takePageTableRows(qint64 rows)
{
    if (s_pageReads == 0 || rows <= 0)
        return true;
    if (s_pageWork.refused)
        return false;
    if (s_pageWork.tableRows + rows > kMaxPageTableRows) {
        refusePage("table rows", kMaxPageTableRows);
        return false;
    }
    s_pageWork.tableRows += rows;
    return true;
}

PendingCells createRowCells(ReportLineItemObj* line, xmlNodePtr row, bool* ok)
{
    PendingCells pending;
    if (ok)
        *ok = true;
    if (!line || !row)
        return pending;
    for (xmlNodePtr element = row->children; element; element = element->next) {
        if (!isElementNamed(element, "Cell"))
            continue;
        const QList<ReportCellItem*> before = line->cellsOfType(-1);
        if (before.size() >= kMaxLineCells || (s_pageReads > 0 && !takePageCell())) {
            if (ok)
                *ok = false;
            return pending;
        }
        createReportCell(line, cellKindFromTypeName(xmlChildText(element, "type")));
        const QList<ReportCellItem*> after = line->cellsOfType(-1);
        if (after.size() > before.size())
            pending.emplace_back(after.last(), element);
    }
    return pending;
}

bool readPendingCells(const PendingCells& pending, ReportTemplatePackage* package)
{
    bool all = true;
    for (const auto& entry : pending) {
        if (!entry.first->readXml(entry.second, package))
            all = false;
    }
    return all;
}

bool readPageRowsXml(ReportPageItemObj* page, xmlNodePtr root, ReportTemplatePackage* package, int reusedLines,
                     int lineOffset)
{
    if (!page || !root || !package)
        return false;
    std::vector<xmlNodePtr> rows;
    for (xmlNodePtr node = root->children; node; node = node->next) {
        if (isElementNamed(node, "Row"))
            rows.push_back(node);
    }
    const PageReadScope work;
    if (!takePageCells(cellsAsked(rows)))
        return false;
    bool ok = true;
    {
        // Every line is laid out once, after its cells are read.
        LineLayoutBatch batch;
        PendingCells pending;
        for (std::size_t i = 0; i < rows.size() && ok; ++i) {
            const qint64 index = qint64(lineOffset) + qint64(i);
            const bool reused = qint64(i) < reusedLines && index >= 0 && index < page->lineCount();
            if (!reused && (index < 0 || page->lineCount() >= kMaxPageLines)) {
                ok = false;
                break;
            }
            ReportLineItemObj* line = reused ? page->lineAt(static_cast<int>(index)) : page->appendLine();
            PendingCells made = createRowCells(line, rows[i], &ok);
            pending.insert(pending.end(), made.begin(), made.end());
        }
        // Past the work of a page nothing more is read.
        if (work.withinBounds())
            readPendingCells(pending, package);
    }
    // The cells show what they read when the batch ends: their rows count too.
    return ok && work.withinBounds();
}

bool writePageRowsXml(const ReportPageItemObj* page, xmlNodePtr root, ReportTemplatePackage* package)
{
    if (!page || !root || !package)
        return false;
    for (int i = 0; i < page->lineCount(); ++i) {
        const ReportLineItemObj* line = page->lineAt(i);
        if (!line)
            continue;
        xmlNodePtr row = xmlNewNode(nullptr, BAD_CAST "Row");
        if (!row)
            return false;
        appendXmlChild(row, newXmlTextElement("id", xmlIntText(line->lineNumber())));
        for (ReportCellItem* cell : line->cellsOfType(-1))
            cell->writeXml(row, package);
        if (!appendXmlChild(root, row))
            return false;
    }
    return true;
}

void writePageBody(QDataStream& stream, const ReportPageItemObj* page)
{
    for (int i = 0; i < page->lineCount(); ++i) {
        const ReportLineItemObj* line = page->lineAt(i);
        if (!line)
            continue;
        stream << qint32(line->lineNumber());
        for (const ReportCellItem* cell : line->cellsOfType(-1))
            stream << qint32(cell->latestCellKind());
        stream << kKindsEnd;
    }
    stream << kAllKindsEnd;
    for (int i = 0; i < page->lineCount(); ++i) {
        const ReportLineItemObj* line = page->lineAt(i);
        if (!line)
            continue;
        stream << qint32(line->lineNumber()) << kPayloadBegin;
        for (ReportCellItem* cell : line->cellsOfType(-1))
            cell->serialize(stream);
        stream << kPayloadEnd;
    }
    stream << kPageEnd;
}

namespace {

bool readPageBodyInBatch(QDataStream& stream, ReportPageItemObj* page, int lineOffset)
{
    // A page asking for more cells than a page makes is refused before any is made.
    if (!takePageCells(cellKindsAsked(stream)))
        return false;
    // Kinds: each line index, then its kinds up to 0x80000000. A line may hold cells already
    // (a template read after the lines in use): the payloads belong to the cells made here.
    std::map<qint64, int> firstMade;
    qint32 index = 0;
    stream >> index;
    while (isOk(stream) && index != kAllKindsEnd) {
        ReportLineItemObj* line = lineForIndex(page, qint64(lineOffset) + index);
        if (!line) {
            qWarning(" pageIn stream error");
            return false;
        }
        firstMade.emplace(qint64(lineOffset) + index, line->cellsOfType(-1).size());
        qint32 kind = 0;
        stream >> kind;
        while (isOk(stream) && kind != kKindsEnd) {
            const int before = line->cellsOfType(-1).size();
            if (before >= kMaxLineCells || !takePageCell())
                return false;
            createReportCell(line, kind);
            // A kind without cell has a payload of unknown length: nothing after it can be read.
            if (line->cellsOfType(-1).size() == before)
                return false;
            stream >> kind;
        }
        stream >> index;
    }
    if (!isOk(stream)) {
        qWarning(" pageIn stream error");
        return false;
    }
    // Payloads: each line index, 0x80000001, the cells' payloads, 0x80000000.
    stream >> index;
    while (isOk(stream) && index != kPageEnd) {
        const qint64 target = qint64(lineOffset) + index;
        if (target < 0 || target >= page->lineCount())
            return false;
        ReportLineItemObj* line = page->lineAt(static_cast<int>(target));
        qint32 marker = 0;
        stream >> marker;
        if (!isOk(stream)) {
            qWarning(" lineIn stream error");
            return false;
        }
        if (marker == kPayloadBegin) {
            const QList<ReportCellItem*> all = line->cellsOfType(-1);
            const auto made = firstMade.find(target);
            const QList<ReportCellItem*> cells = all.mid(made == firstMade.end() ? all.size() : made->second);
            do {
                if (!takePagePayloads(cells.size()))
                    return false;
                for (ReportCellItem* cell : cells) {
                    cell->deserialize(stream);
                    if (!isOk(stream))
                        return false;
                }
                stream >> marker;
            } while (isOk(stream) && marker != kPayloadEnd && !cells.isEmpty());
            if (marker != kPayloadEnd)
                return false;
        }
        stream >> index;
    }
    return isOk(stream);
}

} // namespace

bool readPageBody(QDataStream& stream, ReportPageItemObj* page, int lineOffset)
{
    if (!page)
        return false;
    const PageReadScope work;
    bool ok = false;
    {
        // Every line is laid out once, after its cells are read.
        LineLayoutBatch batch;
        ok = readPageBodyInBatch(stream, page, lineOffset);
    }
    // The cells show what they read when the batch ends: their rows count too.
    return ok && work.withinBounds();
}

} // namespace Tarvik
