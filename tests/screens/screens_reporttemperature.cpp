// The report's temperature tables in the editor's page view: a new temperature-difference
// table with an unattached result table, and a table with the judgment ranges 0, 5, 10, 20, 30
// over a result table whose four differences take the colours of their levels.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "tests/app/ui/ExportReport/temptables_fixture.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"

#include <memory>

using namespace Tarvik;

namespace {

// Builds a rule entry holding exactly two fields, the maximum and the minimum. An expression such
// as "R1.Avg - 21.0" in the levels state therefore has no average here to draw on; the result
// values are passed in ready made.
ResultEntry shownRule(int id, const char* name, float maximum, float minimum)
{
    ResultEntry entry;
    entry.name = QString::fromUtf8(name);
    entry.id = id;
    entry.ruleType = 4;
    entry.visible = true;
    const float values[] = {maximum, minimum};
    // The key doubles as the index into values, so this needs MaximumKey to be 1 and MinimumKey 2:
    // key 1 reads values[0], the maximum, and key 2 reads values[1]. Other numbers would read
    // outside the array.
    for (int key = TempResTableItem::MaximumKey; key <= TempResTableItem::MinimumKey; ++key) {
        ResultField field;
        field.key = key;
        field.filled = true;
        field.visible = true;
        field.value = values[key - 1];
        entry.fields.insert(key, field);
    }
    return entry;
}

QWidget* temperaturePage(bool levels)
{
    auto page = std::make_unique<ContentPageItemObj>();
    page->resize(kLinePixelWidth, 700);
    auto* difference = new TempDiffTableItemV2(64, 1);
    page->lineAt(0)->insertCell(difference);
    auto* results = new TempResTableItem(40);
    page->lineAt(1)->insertCell(results);
    // Without levels both tables stay as constructed: no ranges, no attachment and no entries.
    if (levels) {
        difference->setRangeList({0.0, 5.0, 10.0, 20.0, 30.0});
        results->attachTempDiffTable();
        results->setRuleEntries({{1u, shownRule(1, "R1", 48.6f, 21.3f)}});
        // One value for each interval of the range list: 3.2 lies in 0 to 5, 7.5 in 5 to 10, 14.0
        // in 10 to 20 and 27.3 in 20 to 30. D4 also agrees with R1 above, 48.6 - 21.3 = 27.3.
        const struct
        {
            const char* name;
            const char* expression;
            float value;
        } shown[] = {{"D1", "R1.Avg - 21.0\u00b0C", 3.2f},
                     {"D2", "R1.Max - R2.Max", 7.5f},
                     {"D3", "R2.Max - R3.Min", 14.0f},
                     {"D4", "R1.Max - R1.Min", 27.3f}};
        ResultEntries differences;
        for (int i = 0; i < 4; ++i)
            differences.insert(uint(i + 1), TempTablesTest::differenceEntry(i + 1, QString::fromUtf8(shown[i].name),
                                                                             QString::fromUtf8(shown[i].expression),
                                                                             shown[i].value));
        results->setDifferenceEntries(differences);
    }
    // The view takes over the page here, so page is null afterwards.
    auto* view = new Screens::ReportPageView(std::move(page));
    view->resize(1060, 460);
    return view;
}

const bool reporttemperatureRegistered = [] {
    Screens::registerScreen("ReportCells-temperature", "unattached",
                            [](Screens::GalleryContext&) { return temperaturePage(false); });
    Screens::registerScreen("ReportCells-temperature", "levels",
                            [](Screens::GalleryContext&) { return temperaturePage(true); });
    return true;
}();

} // namespace
