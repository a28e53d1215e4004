// What writes one report cell into the report document being built. The cell owns its
// generator; a cell without one writes nothing.
#pragma once

namespace Tarvik {

class ReportCellItem;
class ReportWriter;

class DocContentGenerator
{
public:
    virtual ~DocContentGenerator() = default;
    // Writes the cell through the report writer; false when nothing was written.
    virtual bool generate(ReportWriter* writer, ReportCellItem* cell) = 0;
};

} // namespace Tarvik
