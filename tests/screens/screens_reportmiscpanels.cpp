// The warning gears at their own width and narrow, the temperature-difference table's panel
// over a table linked to a picture with four level titles, the logo tile empty and with a
// logo, the template box over a content page with its popover of templates, and the logo
// panel with a logo of the user's.
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/logo/logowidget.h"
#include "app/ui/ExportReport/configUI/panels/logoconfigui.h"
#include "app/ui/ExportReport/configUI/panels/tempdifftableconfigui.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixviews.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reportpageview.h"
#include "tests/screens/reporttemplatefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

using namespace Tarvik;

namespace {

const QColor kPanelColumn(0x31, 0x37, 0x42);

// Starts from the widget's own palette and changes the Window role alone, so text and button
// colours stay. It has to be called for each widget that should paint the column, as auto-fill
// does not pass to children.
void darken(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kPanelColumn);
    widget->setPalette(palette);
}

// A logo picture: a coloured badge with a ring, wider than high.
QPixmap badge(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(240, 244, 250));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 110, 200));
    painter.setPen(QPen(QColor(250, 160, 20), height / 10));
    painter.drawEllipse(QRect(height / 10, height / 10, height * 8 / 10, height * 8 / 10));
    // The bar starts where the badge's square ends and stops a fifth of the height before the
    // right edge. For 240 by 96 it begins at x = 96 and is 240 - 96 - 19 = 125 wide. The width
    // must exceed about 1.2 times the height, or no bar is left.
    painter.fillRect(QRect(height, height / 3, width - height - height / 5, height / 3), QColor(40, 50, 70));
    return pixmap;
}

// The editor's panel column over a content page with one picture cell that is not shown.
class MiscPanelSheet : public QWidget
{
public:
    // m_picture is a plain pointer into the page, which the view takes over below, so it is good
    // only as long as m_view is.
    MiscPanelSheet()
    {
        darken(this);
        auto page = std::make_unique<ContentPageItemObj>();
        m_picture = new RadiometricCellItem(18, 14);
        page->lineAt(0)->insertCell(m_picture);
        m_picture->setTakedMaterial(PictureCellTest::newPicture("/pictures/IR_0001.jpg", true));
        QPixmap rendered;
        m_picture->renderPicture(rendered, false);
        m_view = new Screens::ReportPageView(std::move(page));
        m_view->setParent(this);
        m_view->hide();
    }
    // The panel goes first because it works on cells of the page. QWidget would delete its
    // children in the order they were added, which is the view with its page before the scroll
    // area.
    ~MiscPanelSheet() override
    {
        delete m_scroll;
        delete m_view;
    }
    ContentPageItemObj* page() const { return static_cast<ContentPageItemObj*>(m_view->page()); }
    RadiometricCellItem* picture() const { return m_picture; }

    // The cell in the page's second line, its panel in the 224 pixel panel area.
    void showPanel(ReportCellItem* cell)
    {
        // Makes sure that index 1 exists. A page that already has two lines or more is left as it
        // is.
        while (page()->lineCount() < 2)
            page()->appendLine();
        // Inserts without asking whether the cell has a page, so pass one that is not placed yet,
        // and call this once per sheet.
        page()->lineAt(1)->insertCell(cell);
        cell->configUI()->page = page();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scroll = new BrixControl::CScrollArea(this);
        m_scroll->setFixedWidth(224);
        m_scroll->setWidgetResizable(true);
        auto* area = new ConfigUiContentWidget;
        darken(m_scroll->viewport());
        darken(area);
        m_scroll->setWidget(area);
        layout->addWidget(m_scroll);
        area->setConfigUI(cell->configUI());
        // At least 420 pixels high: a hint of 500 gives 508, a hint of 300 stays at 420.
        resize(224, qMax(420, area->sizeHint().height() + 8));
    }

private:
    Screens::ReportPageView* m_view = nullptr;
    BrixControl::CScrollArea* m_scroll = nullptr;
    RadiometricCellItem* m_picture = nullptr;
};

// No layout is used, so the gears get exactly the width asked for and a narrow sheet really
// squeezes them.
QWidget* gearSheet(int width)
{
    auto* sheet = new QWidget;
    darken(sheet);
    auto* gears = new TempDiffWarnSettingWidget(sheet);
    // Five values in ascending order with uneven gaps, from 12.5 up to 120, so the gears are not
    // evenly spread in value.
    gears->setValues({0, 12.5, 35, 80, 200});
    sheet->resize(width, 60);
    // The 4 pixels above and the 56 of the gears fill the sheet's height of 60.
    gears->setGeometry(0, 4, width, 56);
    return sheet;
}

// The template box over a content page made from "Switch cabinet", its manager loaded.
ReportTemplateSettingWidget* templateBox(Screens::GalleryContext& context, QWidget* parent, ReportScene* scene)
{
    // The threads are started only where no delayed processer exists yet, so a second screen in
    // the same run does not start them again. If the application object is not a TServer, nothing
    // is started.
    if (!DelayedProcesser::exists())
        if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
            server->startContextThreads();
            server->createProcessers();
        }
    // The directory is a setting of the whole process, so the old value is kept and put back once
    // the templates are listed.
    const QString previous = LocationsSetting::publicUsersDir();
    LocationsSetting::setPublicUsersDir(context.homePath() + QStringLiteral("template-box"));
    // Each template gets its own seed: 1 to 3 for the names in the loop and 4 for "Switch
    // cabinet".
    int seed = 1;
    for (const char* name : {"DoubleRadioAndCommon", "WithBackground", "LargeCommon"})
        Screens::writeReportTemplate(LocationsSetting::reportTemplatesDir(1) + QLatin1String(name) + QStringLiteral(".art"), seed++, true);
    Screens::writeReportTemplate(LocationsSetting::reportTemplatesDir(1) + QStringLiteral("Switch cabinet.art"), seed++, false);
    auto* box = new ReportTemplateSettingWidget(parent);
    // A child of the box, so it is deleted with it and needs no owner of its own.
    auto* manager = new ReportTemplateMgr(box);
    // The list fills in the background. The wait, 10 seconds at most, must end before the
    // directory is put back, as the manager is to read the four files written above. Asking for at
    // least 4 rows lets further entries pass.
    Screens::setUpStep(PostedWaits::waitFor([manager] { return manager->templateModel(1)->rowCount() >= 4; }, 10000),
                       QStringLiteral("the content templates listed"));
    LocationsSetting::setPublicUsersDir(previous);
    box->setTemplateMgr(manager);
    box->setPreviewScene(scene);
    // Set last, when the manager has listed a template of this name and the box has its scene.
    box->setTemplateName(QStringLiteral("Switch cabinet"));
    return box;
}

class TemplateBoxSheet : public QWidget
{
public:
    explicit TemplateBoxSheet(Screens::GalleryContext& context)
    {
        darken(this);
        auto page = std::make_unique<ContentPageItemObj>();
        // The same name as the template selected in the box, so page and box agree.
        page->setTitle(QStringLiteral("Switch cabinet"));
        auto* picture = new RadiometricCellItem(30, 22);
        page->lineAt(0)->insertCell(picture);
        picture->setTakedMaterial(PictureCellTest::newPicture("/pictures/IR_0002.jpg", true));
        QPixmap rendered;
        picture->renderPicture(rendered, false);
        m_view = new Screens::ReportPageView(std::move(page));
        m_view->setParent(this);
        m_view->hide();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Made after the view because the box is given the view's scene.
        box = templateBox(context, this, m_view->reportScene());
        layout->addWidget(box);
        resize(254, 112);
    }
    // The box refers to the view's scene and so goes first; as plain children the view would be
    // deleted before it.
    ~TemplateBoxSheet() override
    {
        delete box;
        delete m_view;
    }
    // Public so that templatePopover can ask it for the popover.
    ReportTemplateSettingWidget* box = nullptr;

private:
    Screens::ReportPageView* m_view = nullptr;
};

// The popover owns the sheet of its box (hidden), so both go together.
QWidget* templatePopover(Screens::GalleryContext& context)
{
    auto* sheet = new TemplateBoxSheet(context);
    sheet->show();
    // Null when the box makes no popover; the screen then shows the sheet with the box instead.
    std::unique_ptr<BrixControl::CPopoverDialog> popover = sheet->box->makeTemplatePopover();
    if (!popover)
        return sheet;
    BrixControl::CPopoverDialog* shown = popover.release();
    // The popover must stand alone before the sheet becomes its child, or the two could end up
    // inside each other. Passing the flags keeps it the kind of window it was, since setParent
    // without them would clear the window type.
    shown->setParent(nullptr, shown->windowFlags());
    // A modal window would block input to the other windows of the run.
    shown->setWindowModality(Qt::NonModal);
    sheet->hide();
    sheet->setParent(shown);
    // Showing a parent also shows children that were not hidden explicitly, so this keeps the
    // sheet from appearing inside the popover.
    sheet->hide();
    return shown;
}

QWidget* logoPanel(Screens::GalleryContext& context)
{
    LocationsSetting::setPublicUsersDir(context.homePath());
    // Cleared before the item is made, so a logo shared by an earlier screen does not show up in
    // this one.
    LogoItem::clearSharedLogo();
    auto* sheet = new MiscPanelSheet;
    auto* logo = new LogoItem(12, 6);
    const QString path = context.homePath() + QStringLiteral("/company-logo.png");
    // loadLogo takes a path, so the drawn badge goes through a real file; the suffix selects PNG.
    badge(240, 96).save(path);
    logo->loadLogo(path);
    sheet->showPanel(logo);
    return sheet;
}

const bool reportmiscpanelsRegistered = [] {
    Screens::registerScreen("TempDiffWarnSettingWidget", "default", [](Screens::GalleryContext&) {
        return gearSheet(400);
    });
    Screens::registerScreen("TempDiffWarnSettingWidget", "narrow-300", [](Screens::GalleryContext&) {
        return gearSheet(300);
    });
    Screens::registerScreen("TempDiffTableConfigUI", "gears", [](Screens::GalleryContext&) {
        auto* sheet = new MiscPanelSheet;
        auto* table = new TempDiffTableItem(40, 1);
        table->setLinkedCell(sheet->picture());
        table->setTitleList({"Normal", "Watch", "Plan repair", "Repair now"});
        // Five ascending limits enclose four levels, one for each title above: taken in order,
        // "Watch" lies between 2.5 and 6.
        table->setRangeList({0, 2.5, 6, 12, 150});
        sheet->showPanel(table);
        return static_cast<QWidget*>(sheet);
    });
    Screens::registerScreen("LogoWidget", "empty", [](Screens::GalleryContext&) {
        return static_cast<QWidget*>(new LogoWidget);
    });
    Screens::registerScreen("LogoWidget", "logo", [](Screens::GalleryContext&) {
        auto* tile = new LogoWidget;
        tile->setLogoPixmap(badge(200, 80));
        return static_cast<QWidget*>(tile);
    });
    Screens::registerScreen("ReportTemplateSettingWidget", "content-page", [](Screens::GalleryContext& context) {
        return static_cast<QWidget*>(new TemplateBoxSheet(context));
    });
    Screens::registerScreen("ReportTemplateSettingWidget", "popover", [](Screens::GalleryContext& context) {
        return templatePopover(context);
    });
    Screens::registerScreen("LogoConfigUI", "custom-logo", [](Screens::GalleryContext& context) {
        return logoPanel(context);
    });
    return true;
}();

} // namespace
