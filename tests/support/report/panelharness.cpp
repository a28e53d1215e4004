/*
 * Builds a panel area, a scene with one page and a property model that is reachable through a
 * global hook, then takes them down in a fixed order. Cells enter the page through place(), which
 * also links their panels to it.
 */
#include "tests/support/report/panelharness.h"

#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"

namespace PanelTest {

using namespace Tarvik;

PanelHarness::PanelHarness(int pictureCells)
    : m_scrollArea(std::make_unique<BrixControl::CScrollArea>()), m_scene(std::make_unique<ReportScene>()),
      m_propertyModel(std::make_unique<CustomCellPropertyModel>())
{
    m_scrollArea->setObjectName(QStringLiteral("configUiScrollArea"));
    m_scrollArea->setMinimumWidth(224);
    m_scrollArea->setMaximumWidth(224);
    m_scrollArea->setWidgetResizable(true);
    m_area = new ConfigUiContentWidget;
    m_scrollArea->setWidget(m_area);
    m_scrollArea->resize(224, 600);

    // The page must exist before the loop, since addPicture() inserts into it.
    m_page = new ContentPageItemObj;
    m_scene->setCurrentPage(m_page);
    for (int i = 0; i < pictureCells; ++i)
        addPicture(0, QStringLiteral("/pictures/picture-%1.jpg").arg(i + 1));

    CustomCellPropertyModel* model = m_propertyModel.get();
    // The hook holds a bare pointer to the model, so it has to be unregistered before the model is
    // destroyed.
    ReportCellHooks::registerPropertyModel([model] { return model; });
    m_registered = true;
}

PanelHarness::~PanelHarness()
{
    unregisterPropertyModel();
    // The panels' widgets go before the cells whose panels they call.
    m_area->setConfigUI(nullptr);
    m_scrollArea.reset();
    // The scene lets go of the page before the page is deleted, because the scene itself lives
    // until the members are destroyed.
    m_scene->setCurrentPage(nullptr);
    delete m_page;
}

QList<RadiometricCellItem*> PanelHarness::pictures() const
{
    return m_page->radiometricCells();
}

RadiometricCellItem* PanelHarness::addPicture(int line, const QString& path, int widthUnits, int heightUnits)
{
    auto* cell = new RadiometricCellItem(widthUnits, heightUnits);
    place(cell, line);
    cell->setTakedMaterial(PictureCellTest::newPicture(path.toStdString(), true));
    return cell;
}

void PanelHarness::place(ReportCellItem* cell, int line)
{
    while (m_page->lineCount() <= line)
        m_page->appendLine();
    m_page->lineAt(line)->insertCell(cell);
    // A cell may have no panel; it is then just inserted.
    if (ConfigUI* panel = cell->configUI())
        panel->page = m_page;
}

void PanelHarness::unregisterPropertyModel()
{
    // The flag lets a test call this early and the destructor call it again without a second
    // unregistration.
    if (m_registered)
        ReportCellHooks::unregisterPropertyModel();
    m_registered = false;
}

} // namespace PanelTest
