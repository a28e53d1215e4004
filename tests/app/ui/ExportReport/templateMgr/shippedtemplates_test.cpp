// The report templates shipped beside the program: every layout of both editions opens as a
// built-in template (neither renamed nor removed), reads into a content page with its cells,
// and the templates with radiometric pictures name their chief picture.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Tarvik;

// Walks a table of seven expected layouts once for each edition and checks the matching .art file
// against its row. Each file is opened through its own ReportTemplateV2, which must give the
// version, name and thumbnail before its content is read into a ContentPageItemObj. The cells
// found on that page are then compared by type with the row's values. A failed ASSERT ends the
// whole run, so the remaining layouts go unchecked, while a failed EXPECT lets the loop go on.
TEST(ShippedTemplates, EveryLayoutOfBothEditionsReadsAsABuiltInTemplate)
{
    registerReportCells();
    CustomCellPropertyModel model;
    // The hook hands out a pointer to the local model, so it must not be used once this function
    // has returned.
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    struct Row
    {
        const char* folder;
        const char* name;
        int radiometric; // radiometric picture cells
        bool picture;    // a picture cell shows a visible picture
        bool difference; // a temperature-difference table
    };
    const Row rows[] = {
        {"", "DoubleRadioAndCommon", 1, true, false}, {"", "LargeCommon", 0, true, false},
        {"", "LargeRadiometric", 1, false, false},    {"", "WithBackground", 1, true, false},
        {"", "TemperatureDiff", 1, false, true},      {"_2", "DoubleRadiometric", 2, false, false},
        {"_3", "Electricity", 3, false, false},
    };
    for (const char* edition : {"Standard", "Neutral"}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(edition) + row.folder + "/" + row.name);
            // Edition and folder suffix join without a separator: "Neutral", "_3" and
            // "Electricity" give Neutral_3/Electricity.art.
            const QString path = QStringLiteral(CALIDREX_BIN_DIR "/DefaultReportTemplate/%1%2/%3.art")
                                     .arg(QLatin1String(edition), QLatin1String(row.folder), QLatin1String(row.name));
            ASSERT_TRUE(QFileInfo(path).isFile());
            ReportTemplateV2 shipped;
            ASSERT_TRUE(shipped.setFilePath(path.toStdString()));
            EXPECT_EQ(shipped.version(), 10);
            EXPECT_EQ(shipped.name(), row.name);
            std::vector<char> thumbnail;
            EXPECT_TRUE(shipped.readThumbnail(thumbnail));
            // Bytes that were read may still not be a picture, so they must also decode to an
            // image.
            EXPECT_FALSE(decodeBoundedImage(QByteArray(thumbnail.data(), int(thumbnail.size()))).isNull());

            // A new page for each layout keeps cells of the previous one out of the counts.
            ContentPageItemObj page(false);
            shipped.beginRead();
            ASSERT_TRUE(shipped.readContentPage(&page));
            shipped.endRead();
            EXPECT_EQ(page.radiometricCells().size(), row.radiometric);
            // Holds in both directions: LargeCommon, with 0 radiometric cells, must have no chief
            // cell.
            EXPECT_EQ(page.chiefCell() != nullptr, row.radiometric > 0);
            EXPECT_EQ(!page.cellsOfType(PictureUnitItemV2::Type).isEmpty(), row.picture);
            EXPECT_EQ(!page.cellsOfType(TempDiffTableItemV2::Type).isEmpty(), row.difference);
            // Only the Electricity row has 3, and it must hold exactly one electric note.
            if (row.radiometric == 3)
                EXPECT_EQ(page.cellsOfType(NoteElectricItem::Type).size(), 1);
        }
    }
    ReportCellHooks::unregisterPropertyModel();
}
