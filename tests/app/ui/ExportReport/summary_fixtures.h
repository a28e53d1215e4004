// Helpers of the summary table tests: a cell's full text, and entries owned by the test and
// handed over as the list of pointers callers give.
#pragma once

#include "app/ui/ExportReport/reportCell/summaryitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace SummaryFixtures {

inline QString text(const Tarvik::SummaryItem& summary, int row, int column)
{
    return summary.cellData(row, column, Tarvik::TableCellGrid::FullTextRole).toString();
}

struct Entries
{
    explicit Entries(std::initializer_list<Tarvik::SummaryEntry> list)
    {
        for (const Tarvik::SummaryEntry& entry : list)
            owned.push_back(std::make_unique<Tarvik::SummaryEntry>(entry));
        for (const auto& entry : owned)
            pointers << entry.get();
    }
    std::vector<std::unique_ptr<Tarvik::SummaryEntry>> owned;
    QList<Tarvik::SummaryEntry*> pointers;
};

} // namespace SummaryFixtures
