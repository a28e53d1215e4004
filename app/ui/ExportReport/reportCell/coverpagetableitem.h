// The table of the report's cover page: a custom table of 4 x 2 cells a whole line wide,
// without title, whose cells live in the user's settings rather than in a template. By
// default the left column names the first four document properties (right-aligned) and the
// right column shows their values; what the user made of the cells comes back in every new
// cover page. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/customtableitem.h"

namespace Tarvik {

enum : int { CoverPageTableTypeId = 65811 };

class CoverPageTableItem : public CustomTableItem
{
public:
    enum { Type = CoverPageTableTypeId };

    // Loads the cells from the user's settings with the report editor's property model; without
    // the model the cells stay empty.
    CoverPageTableItem();
    // Saves the cells, when they were loaded with the model (else the stored cells stay).
    ~CoverPageTableItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;

    static constexpr int kRows = 4;
    static constexpr int kColumns = 2;

private:
    void loadCells();
    void saveCells();

    bool m_loaded = false;
};

} // namespace Tarvik
