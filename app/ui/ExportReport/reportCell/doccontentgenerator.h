// What writes one report cell into the report document being built. The cell owns its
// generator; a cell without one writes nothing. The generators keep no state.
#pragma once

#include <QObject>

namespace Tarvik {

class ReportCellItem;
class ReportWriter;

class DocContentGenerator : public QObject
{
public:
    DocContentGenerator() = default;
    ~DocContentGenerator() override = default;
    // Writes the cell through the report writer; false (nothing written) for a null writer
    // or cell and for a cell the generator does not write.
    virtual bool generate(ReportWriter* writer, ReportCellItem* cell) = 0;
};

} // namespace Tarvik
