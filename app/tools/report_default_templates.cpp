// Writes the report templates shipped with the program: "DefaultReportTemplate/{Standard,
// Neutral}{,_2,_3}/" under every folder named on the command line after the compiled English
// texts. Each template is a content
// page of our own layout saved as an ".art" package that lists a "system.xml" entry, the mark
// of a shipped template (the program never writes it). Kind 1 templates hold one radiometric
// picture (the chief), kind 2 two, kind 3 three and an electrical note.
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/globalmeasureitem.h"
#include "app/ui/ExportReport/reportCell/instrumentinfoitem.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/pictureinfoitem.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/template/reporttemplate.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsLayout>
#include <QTranslator>

#include <cstdio>
#include <functional>
#include <memory>

using namespace Tarvik;

namespace {

// One shipped page. The name serves as page title and as file name, the kind picks the folder
// suffix, and fill puts new cells on an empty page each time it is called. Two entries of the same
// kind need different names, or the later one would be written to the path of the earlier.
struct Layout
{
    const char* name;
    int kind; // pictures per page: 1, 2 or 3
    std::function<void(ContentPageItemObj&)> fill;
};

// The picture goes into its line first and is then named the chief; the returned pointer is what
// the other cells of the page get linked to.
RadiometricCellItem* chiefPicture(ContentPageItemObj& page, int line, int widthUnits, int heightUnits)
{
    auto* picture = new RadiometricCellItem(widthUnits, heightUnits);
    page.lineAt(line)->insertCell(picture);
    page.setChiefCell(picture);
    return picture;
}

template <typename Cell>
Cell* linked(ContentPageItemObj& page, int line, Cell* cell, RadiometricCellItem* picture)
{
    page.lineAt(line)->insertCell(cell);
    cell->setLinkedCell(picture);
    return cell;
}

// Built on the first call and then shared by all pages, so an entry must not hold on to cells.
// Where two cells share a line, their first constructor numbers add up to 62 at most, as in 32 +
// 30; a cell alone in its line takes up to 64.
const std::vector<Layout>& layouts()
{
    static const std::vector<Layout> all = {
        {"DoubleRadioAndCommon", 1,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* picture = chiefPicture(page, 0, 28, 49);
             linked(page, 0, new PictureUnitItemV2(28, 49), picture);
             linked(page, 1, new GlobalMeasureItemV3(64), picture);
             page.lineAt(2)->insertCell(new NoteItemV2(64));
         }},
        {"LargeCommon", 1,
         [](ContentPageItemObj& page) {
             // This page sets no chief and links nothing: the picture and the note stand alone.
             page.lineAt(0)->insertCell(new PictureUnitItemV2(64, 110));
             page.lineAt(1)->insertCell(new NoteItemV2(64));
         }},
        {"LargeRadiometric", 1,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* picture = chiefPicture(page, 0, 58, 100);
             linked(page, 1, new GlobalMeasureItemV3(64), picture);
             page.lineAt(2)->insertCell(new NoteItemV2(64));
         }},
        {"WithBackground", 1,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* picture = chiefPicture(page, 0, 28, 49);
             linked(page, 0, new PictureUnitItemV2(28, 49), picture);
             linked(page, 1, new InstrumentInfoItemV3(32), picture);
             linked(page, 1, new PictureInfoItem(30), picture);
             linked(page, 2, new GlobalMeasureItemV3(64), picture);
         }},
        {"TemperatureDiff", 1,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* picture = chiefPicture(page, 0, 40, 70);
             linked(page, 1, new TempDiffTableItemV2(64, 1), picture);
             linked(page, 2, new TempResTableItem(64), picture);
             page.lineAt(3)->insertCell(new NoteItemV2(64));
         }},
        {"DoubleRadiometric", 2,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* first = chiefPicture(page, 0, 28, 49);
             auto* second = new RadiometricCellItem(28, 49);
             // The first picture stays the chief; this one is only inserted, and each of the two
             // measure cells below is linked to its own picture.
             page.lineAt(0)->insertCell(second);
             linked(page, 1, new GlobalMeasureItemV3(30), first);
             linked(page, 1, new GlobalMeasureItemV3(30), second);
             page.lineAt(2)->insertCell(new NoteItemV2(64));
         }},
        {"Electricity", 3,
         [](ContentPageItemObj& page) {
             RadiometricCellItem* first = chiefPicture(page, 0, 28, 49);
             page.lineAt(0)->insertCell(new RadiometricCellItem(28, 49));
             page.lineAt(1)->insertCell(new RadiometricCellItem(28, 49));
             linked(page, 1, new GlobalMeasureItemV3(30), first);
             auto* note = new NoteElectricItem();
             note->setUnitSize(QSize(64, note->unitSize().height()));
             page.lineAt(2)->insertCell(note);
             // Comes last, when the three pictures and the note are already in their lines.
             page.linkElectricNotesToPictures();
         }},
    };
    return all;
}

// Builds one page in a scene of its own, lets it settle and saves it. The folder must end with a
// slash, because the name is appended directly: "out/Neutral_3/" and "Electricity" give
// "out/Neutral_3/Electricity.art". The scene owns the page after addItem and deletes it on return,
// so the page is saved while the scene still lives.
bool writeTemplate(const Layout& layout, const QString& folder)
{
    ReportScene scene;
    auto* page = new ContentPageItemObj(false);
    scene.addItem(page);
    page->resize(2100, 2970);
    layout.fill(*page);
    page->setTitle(QString::fromLatin1(layout.name));
    // The cells take their places (and the thumbnail shows them there) once the layouts ran.
    for (int i = 0; i < 4; ++i) {
        // Activating a layout can post further layout requests, so a single round may not settle
        // nested cells. The number of rounds is fixed and does not depend on the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (page->layout() != nullptr)
            page->layout()->activate();
        QCoreApplication::processEvents();
    }
    ReportTemplateV2 shipped;
    const QString path = folder + QString::fromLatin1(layout.name) + QStringLiteral(".art");
    const bool saved = shipped.saveBuiltIn(page, QDir::toNativeSeparators(path).toStdString());
    if (!saved)
        std::fprintf(stderr, "report_default_templates: cannot write %s\n", qPrintable(path));
    return saved;
}

} // namespace

// Exit code 2 means too few arguments, 1 an unreadable text file or a template that could not be
// written, 0 success. A full run writes 14 files per folder, seven layouts for each of two
// editions.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: report_default_templates TEXTS.qm DIR...\n");
        return 2;
    }
    // QApplication picks its platform plugin while it is constructed, so this has to be set
    // before; offscreen lets the program draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The thumbnails show the cells' English texts.
    QTranslator texts;
    if (!texts.load(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "report_default_templates: cannot read %s\n", argv[1]);
        return 1;
    }
    QCoreApplication::installTranslator(&texts);
    registerReportCells();
    CustomCellPropertyModel model;
    // The hook refers to a model on main's stack, which is why it is unregistered before main
    // returns.
    ReportCellHooks::registerPropertyModel([&model] { return &model; });
    bool ok = true;
    for (int i = 2; i < argc && ok; ++i) {
        // Both editions ship the same content layouts; only the cover art differs, and that
        // is the program's own resource.
        for (const char* edition : {"Standard", "Neutral"}) {
            for (const Layout& layout : layouts()) {
                // Kind 1 gives "Standard/", kind 2 "Standard_2/" and kind 3 "Standard_3/".
                const QString suffix = layout.kind == 1 ? QString() : QStringLiteral("_%1").arg(layout.kind);
                const QString folder = QString::fromLocal8Bit(argv[i]) + QStringLiteral("/DefaultReportTemplate/") +
                                       QString::fromLatin1(edition) + suffix + QLatin1Char('/');
                // When the folder cannot be made, nothing is written. The ok at the end keeps an
                // earlier failure from being replaced by a later success.
                ok = QDir().mkpath(folder) && writeTemplate(layout, folder) && ok;
                if (!ok)
                    break;
            }
        }
    }
    ReportCellHooks::unregisterPropertyModel();
    return ok ? 0 : 1;
}
