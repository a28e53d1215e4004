// Report cells on the system clipboard: the program's own cell format
// "application/x-xerolin-report-cell" (a QDataStream QString holding the cells' XML) written
// from a list of cells and read back into new cells, whole or reduced to their content.
// The payload is outside input: its size, its XML and the number of cells are capped.
// GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellxml.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <memory>

#include <libxml/tree.h>

class QMimeData;

namespace Tarvik {

class ReportCellItem;

// The MIME type of the program's cell format is kReportCellMimeType of the cells.
// Payloads above this size are refused before anything is read.
constexpr qint64 kClipboardPayloadCap = 32 * 1024 * 1024;
// One paste creates at most this many cells; the rest are not read.
constexpr int kClipboardCellCap = 4096;

// What a read gives: by row index, each new cell (outside any line) with the Cell element it
// came from. The XML document lives as long as this; cells still held here are deleted with it.
struct ClipboardCells
{
    ClipboardCells() = default;
    ~ClipboardCells();
    ClipboardCells(const ClipboardCells&) = delete;
    ClipboardCells& operator=(const ClipboardCells&) = delete;

    int cellCount() const;
    // Deletes every cell still held.
    void clear();

    std::unique_ptr<xmlDoc, XmlDocDeleter> doc;
    QMap<int, QList<QPair<ReportCellItem*, xmlNodePtr>>> rows;
};

// True when the clipboard holds the program's cell format.
bool hasReportCellInClipboard();
// The XML text of the cells: Page, its type "clipboad", then a Row per run of cells in the
// same line (id: the list index of the run's first cell) with the cells' Cell elements.
QByteArray clipboardCellsXml(const QList<ReportCellItem*>& cells);
// The payload of the program's format for the cells.
QByteArray clipboardCellsPayload(const QList<ReportCellItem*>& cells);
// Hands both formats of the cells to the system clipboard: the cell format and its HTML
// rendering with the pictures of the copy.
void writeCellsToClipboard(const QList<ReportCellItem*>& cells);
// Reads a payload of the program's format into new cells; with contentOnly each Cell element
// is first reduced to its content. A malformed payload gives nothing or what was read before
// the fault.
void readClipboardPayload(const QByteArray& payload, ClipboardCells& cells, bool contentOnly);
// The same from the system clipboard; nothing without the program's format.
void readClipboardCells(ClipboardCells& cells, bool contentOnly);
// Reduces a Cell element to its content (paste of content only).
void reduceCellToContent(xmlNodePtr cell);

} // namespace Tarvik
