// Cell kinds and type names, and the factory that makes an empty cell of a kind, in a line
// of a page or on its own. The cell kinds that exist register their makers in
// registerReportCells(), which start-up and the tests call. GUI thread only.
#pragma once

#include <QByteArray>

#include <functional>
#include <string>

namespace Tarvik {

class ReportCellItem;
class ReportLineItemObj;

// The kind of a type name ("radiometricCell" 3, ...), compared as exact bytes; 0 otherwise.
int cellKindFromTypeName(const std::string& name);
int cellKindFromTypeName(const QByteArray& name);

// Makes a new, empty cell of the kind that has a configuration panel; the cell belongs to
// the caller.
using ReportCellMaker = std::function<ReportCellItem*()>;

// Registers the maker of a kind of a cell class (3..41 but 4, 10, 19, 20, 39 and 40); false
// for other kinds or no maker.
// A later registration replaces the earlier one.
bool registerReportCellKind(int kind, ReportCellMaker maker);
void unregisterReportCellKind(int kind);
bool isReportCellKindRegistered(int kind);
// Registers every cell kind of the program (harmless to call again).
void registerReportCells();

// Makes a cell of the kind at the end of the line and gives its panel the line's page. A line
// without page logs " pPageObj is nullptr"; a kind without maker makes nothing.
void createReportCell(ReportLineItemObj* line, int kind);
// A cell of the kind outside any line (the caller owns and places it); null for a kind
// without maker.
ReportCellItem* createFreeReportCell(int kind);

} // namespace Tarvik
