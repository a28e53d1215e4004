// Laying out the lines of report cells. A line's layout sets its cells' geometry, and a cell
// may change its size there (a table fits its rows to its new width), which asks for the
// line's layout again; layOutLine runs such nested requests to a fixed depth and then lays
// the lines they marked out again until their cells keep their sizes.
//
// While a LineLayoutBatch lives on the thread (reading a page, pasting cells), a request only
// marks its line; when the outermost batch ends, each marked line is laid out once that way.
// A page of many cells so costs one layout of each line instead of one for every cell it
// reads, each of which laid out every cell of its line again. While a batch lives, the report
// font (defaultReportFont) is read from the settings once, and a cell made meanwhile may leave
// showing its first content to the batch's end (its reader gives it other content first).
// GUI thread only.
#pragma once

class QGraphicsLayout;

namespace Tarvik {

// Lays the line's layout out now (invalidated first), or marks the line while a batch is
// open or a request of the same thread is too deep.
void layOutLine(QGraphicsLayout* layout);

// Keeps show(cell) for when the outermost batch of the thread closes (before it lays the
// marked lines out); false, with nothing kept, while no batch is open. A cell that goes or
// shows itself before takes its entry out.
bool deferToLineLayoutBatchEnd(void* cell, void (*show)(void*));
void cancelLineLayoutBatchDeferral(void* cell);

class LineLayoutBatch
{
public:
    LineLayoutBatch();
    // The outermost batch lays the lines marked meanwhile out.
    ~LineLayoutBatch();
    LineLayoutBatch(const LineLayoutBatch&) = delete;
    LineLayoutBatch& operator=(const LineLayoutBatch&) = delete;
};

} // namespace Tarvik
