/*
 * Turns stored type names and kind numbers into new report cells through one shared table of maker
 * functions. registerReportCells must fill that table before a cell can be made, because a lookup
 * that finds no maker gives null. A name is first turned into a kind number, and that number
 * selects the maker, which allocates a fresh cell on each call. Registration and creation apply
 * the same range test, so an excluded kind can neither enter the table nor be made.
 * createReportCell goes one step further: it ties the cell's panel to the page and hands the cell
 * to a line.
 */
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/arearesitem.h"
#include "app/ui/ExportReport/reportCell/biologyinfoitem.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/curvechartitem.h"
#include "app/ui/ExportReport/reportCell/customtableitem.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/expertmeasureitem.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/histogramchartitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/reportCell/textannotationitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportCell/signatureitem.h"

#include <QtGlobal>

#include <cstring>
#include <map>

namespace Tarvik {

namespace {

// One row of the name table. A kind without a row can still be made by number, but no type name
// leads to it.
struct TypeNameKind
{
    const char* name;
    int kind;
};

// In the order the names are compared.
const TypeNameKind kTypeNames[] = {
    {"radiometricCell", 3},   {"pictureCell", 25},     {"instrumentInfoCell", 33}, {"deviceInfoCell", 24},
    {"tempResultCell", 17},   {"globalMeasureCell", 32}, {"expertMeasureCell", 31}, {"textAnnoationCell", 29},
    {"noteCell", 26},         {"noteElectricCell", 41}, {"pictureInfoCell", 36},  {"logoCell", 9},
    {"curveChartCell", 13},   {"histogramChartCell", 7}, {"customTableCell", 38},  {"biologyInfoCell", 30},
    {"areaResultCell", 34},   {"tempDiffCell", 35},     {"textUnitCell", 37},      {"signatureCell", 28},
};

// The one registry behind registration, lookup and creation, handed out by reference so that
// changes last. It has no lock, so calls that change it must not overlap with other uses.
std::map<int, ReportCellMaker>& makers()
{
    // Built on the first call, so a registration made during static initialisation of another
    // source file still finds a constructed map.
    static std::map<int, ReportCellMaker> registry;
    return registry;
}

// Kinds with a cell class the factory makes: 3..41 without the prompt (20), the line break
// (39) and the numbers that name no class (4, 10, 19, 40).
bool isMadeKind(int kind)
{
    // The range test covers 0, the result for an unknown type name, so such a name ends in no
    // cell.
    if (kind < 3 || kind > 41)
        return false;
    switch (kind) {
    case 4:
    case 10:
    case 19:
    case PromptCellKind:
    case LineBreakCellKind:
    case 40:
        return false;
    default:
        return true;
    }
}

} // namespace

// The match is exact and case-sensitive: "logoCell" gives 9, while "LogoCell" and "logoCell2" both
// give 0.
int cellKindFromTypeName(const std::string& name)
{
    for (const TypeNameKind& entry : kTypeNames) {
        if (name.size() == std::strlen(entry.name) && name.compare(0, name.size(), entry.name) == 0)
            return entry.kind;
    }
    return 0;
}

int cellKindFromTypeName(const QByteArray& name)
{
    // The size is passed explicitly, so a zero byte inside the array stays part of the name and
    // prevents a match instead of cutting the name short.
    return cellKindFromTypeName(std::string(name.constData(), static_cast<std::size_t>(name.size())));
}

// Returns false and leaves the registry as it was for an excluded kind, such as 4 or 42, or for an
// empty maker. Creation can therefore call any maker it finds without testing it.
bool registerReportCellKind(int kind, ReportCellMaker maker)
{
    if (!isMadeKind(kind) || !maker)
        return false;
    // Assignment through the index replaces an earlier maker of the same kind, so the last
    // registration wins.
    makers()[kind] = std::move(maker);
    return true;
}

// A kind that is not registered is ignored. Cells already made are unaffected; later creation of
// the kind gives null until it is registered again.
void unregisterReportCellKind(int kind)
{
    makers().erase(kind);
}

bool isReportCellKindRegistered(int kind)
{
    return makers().count(kind) != 0;
}

// Running this again is harmless for the built-in makers but overwrites a replacement registered
// earlier for one of these kinds. The results are not checked, so a new kind must also pass
// isMadeKind or it stays unregistered without a message.
void registerReportCells()
{
    // Every kind the program makes, with the arguments its first geometry is made from; the
    // callers set the real geometry from what they read.
    registerReportCellKind(RadiometricCellKind, [] { return new RadiometricCellItem(0, 0); });
    registerReportCellKind(LogoCellKind, [] { return new LogoItem(0, 0); });
    registerReportCellKind(TextUnitCellKind, [] { return new TextUnitItem(0, 0, 1); });
    registerReportCellKind(TextUnitV2CellKind, [] { return new TextUnitItemV2(0, 0, 1); });
    registerReportCellKind(TextAnnotationCellKind, [] { return new TextAnnotationItem(); });
    registerReportCellKind(TextAnnotationV2CellKind, [] { return new TextAnnotationItemV2(0); });
    registerReportCellKind(DeviceInfoCellKind, [] { return new DeviceInfoItem(32); });
    registerReportCellKind(DeviceInfoV2CellKind, [] { return new DeviceInfoItemV2(0); });
    registerReportCellKind(InstrumentInfoCellKind, [] { return new InstrumentInfoItem(32); });
    registerReportCellKind(InstrumentInfoV2CellKind, [] { return new InstrumentInfoItemV2(); });
    registerReportCellKind(InstrumentInfoV3CellKind, [] { return new InstrumentInfoItemV3(0); });
    registerReportCellKind(PictureInfoCellKind, [] { return new PictureInfoItem(0); });
    registerReportCellKind(BiologyInfoCellKind, [] { return new BiologyInfoItem(0); });
    registerReportCellKind(ExpertMeasureCellKind, [] { return new ExpertMeasureItem(32); });
    registerReportCellKind(ExpertMeasureV2CellKind, [] { return new ExpertMeasureItemV2(); });
    registerReportCellKind(ExpertMeasureV3CellKind, [] { return new ExpertMeasureItemV3(0); });
    registerReportCellKind(GlobalMeasureCellKind, [] { return new GlobalMeasureItem(32); });
    registerReportCellKind(GlobalMeasureV2CellKind, [] { return new GlobalMeasureItemV2(); });
    registerReportCellKind(GlobalMeasureV3CellKind, [] { return new GlobalMeasureItemV3(0); });
    registerReportCellKind(AreaResCellKind, [] { return new AreaResItem(32); });
    registerReportCellKind(AreaResV2CellKind, [] { return new AreaResItemV2(); });
    registerReportCellKind(HistogramChartCellKind, [] { return new HistogramChartItem(0, 0); });
    registerReportCellKind(CurveChartCellKind, [] { return new CurveChartItem(0, 0); });
    registerReportCellKind(CustomTableCellKind, [] { return new CustomTableItem(1, 1, 32, 1); });
    registerReportCellKind(NoteCellKind, [] { return new NoteItem(); });
    registerReportCellKind(NoteV2CellKind, [] { return new NoteItemV2(0); });
    registerReportCellKind(NoteElectricCellKind, [] { return new NoteElectricItem(); });
    registerReportCellKind(PictureCellKind, [] { return new PictureUnitItem(0, 0); });
    registerReportCellKind(PictureV2CellKind, [] { return new PictureUnitItemV2(0, 0); });
    registerReportCellKind(SignatureCellKind, [] { return new SignatureItem(1); });
    registerReportCellKind(TempDiffTableCellKind, [] { return new TempDiffTableItem(0, 1); });
    registerReportCellKind(TempDiffTableV2CellKind, [] { return new TempDiffTableItemV2(0, 1); });
    registerReportCellKind(TempResTableCellKind, [] { return new TempResTableItem(0); });
}

// The new cell belongs to no line yet, and the registry keeps no pointer to it, so the caller must
// take charge of it. Null means an excluded kind or one without a maker.
ReportCellItem* createFreeReportCell(int kind)
{
    if (!isMadeKind(kind))
        return nullptr;
    const auto found = makers().find(kind);
    if (found == makers().end())
        return nullptr;
    return found->second();
}

void createReportCell(ReportLineItemObj* line, int kind)
{
    // A null line and a line without a parent item both end in the warning below, before a cell is
    // allocated that nothing would hold.
    QGraphicsItem* pageItem = line ? line->parentItem() : nullptr;
    if (!pageItem) {
        qWarning(" pPageObj is nullptr");
        return;
    }
    ReportCellItem* cell = createFreeReportCell(kind);
    if (!cell)
        return;
    // Not every cell needs a panel. The page is set before the cell joins the line, and it becomes
    // null when the parent item is not a ReportPageItemObj.
    if (ConfigUI* panel = cell->configUI())
        panel->page = qobject_cast<ReportPageItemObj*>(pageItem->toGraphicsObject());
    // A stored line's cells stay in it (each reads its own data there), whatever their sizes.
    line->appendCell(cell);
}

} // namespace Tarvik
