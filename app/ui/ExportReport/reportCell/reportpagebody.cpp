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

} // namespace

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
        if (before.size() >= kMaxLineCells) {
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
    // Every line is laid out once, after its cells are read.
    LineLayoutBatch batch;
    PendingCells pending;
    bool ok = true;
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
    readPendingCells(pending, package);
    return ok;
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

bool readPageBody(QDataStream& stream, ReportPageItemObj* page, int lineOffset)
{
    if (!page)
        return false;
    // Every line is laid out once, after its cells are read.
    LineLayoutBatch batch;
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
            if (before >= kMaxLineCells)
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

} // namespace Tarvik
