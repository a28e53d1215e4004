// What every page reader and writer shares: the two passes of reading cells from XML (make
// every row's cells first, then let each cell read the element it was made from, so a link
// finds a cell on any line), and the stream body of a page (the kinds of every line, then
// every line's payloads). A damaged body never makes a cell read another cell's data: an
// element that makes no cell is skipped, and a kind without cell ends the stream read.
#pragma once

#include <QDataStream>

#include <libxml/tree.h>

#include <utility>
#include <vector>

namespace Tarvik {

class ReportCellItem;
class ReportLineItemObj;
class ReportPageItemObj;
class ReportTemplatePackage;

// Limits of a page read from outside.
constexpr int kMaxPageLines = 512;
constexpr int kMaxLineCells = 64;
// The work one read of a page may cause: the cells it makes, the table rows they build (a
// row dropped and built again counts again) and the cell payloads of its stream (a line's
// payload block may come round: each round counts). A page beyond any of them is refused;
// one that asks for more cells than a page makes is refused before any is made.
constexpr int kMaxPageCells = 512;
constexpr int kMaxPageTableRows = 1024;
constexpr int kMaxPagePayloads = 4096;

// Takes rows of the page read open on this thread, if any: false, with the read marked
// refused, when they would take it past kMaxPageTableRows (nothing is taken then). Always
// true while no page is read.
bool takePageTableRows(qint64 rows);

// Stream markers.
constexpr qint32 kKindsEnd = qint32(0x80000000);
constexpr qint32 kAllKindsEnd = 0x7FFFFFFE;
constexpr qint32 kPayloadBegin = qint32(0x80000001);
constexpr qint32 kPayloadEnd = qint32(0x80000000);
constexpr qint32 kPageEnd = 0x7FFFFFFF;

using PendingCells = std::vector<std::pair<ReportCellItem*, xmlNodePtr>>;

// Makes a cell for every "Cell" element of the row at the end of the line, each paired with
// its element. ok (when given) becomes false when the line would hold more than 64 cells.
PendingCells createRowCells(ReportLineItemObj* line, xmlNodePtr row, bool* ok = nullptr);
// Every cell reads its own element; false when one of them fails.
bool readPendingCells(const PendingCells& pending, ReportTemplatePackage* package);
// The rows of a page element: row i goes into the page's line lineOffset + i while i is below
// reusedLines and that line exists, else into an appended line; then every made cell reads
// its element. False for null arguments and when the rows would take the page beyond 512
// lines (the rows up to the cap are read), and when the read goes past the work of a page
// (see kMaxPageCells; the cells read so far stay, nothing more is read).
bool readPageRowsXml(ReportPageItemObj* page, xmlNodePtr root, ReportTemplatePackage* package, int reusedLines,
                     int lineOffset = 0);
// One "Row" per line: its "id", then each cell's "Cell".
bool writePageRowsXml(const ReportPageItemObj* page, xmlNodePtr root, ReportTemplatePackage* package);

// The body: per line its index, the cells' kinds and 0x80000000; 0x7FFFFFFE; per line its
// index, 0x80000001, the cells' payloads and 0x80000000; 0x7FFFFFFF.
void writePageBody(QDataStream& stream, const ReportPageItemObj* page);
// Reads a body into the page (missing lines appended); line N of the body is the page's line
// lineOffset + N. False for a bad status, a line outside 0..511 (with the warning " pageIn
// stream error"), more than 64 cells in a line, a kind that makes no cell, a payload for a
// line that does not exist, or more work than a page may cause (see kMaxPageCells); the
// cells made so far stay.
bool readPageBody(QDataStream& stream, ReportPageItemObj* page, int lineOffset = 0);

} // namespace Tarvik
