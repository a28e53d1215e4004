// The stage of the configuration panel tests: the report editor's panel area in its 224 pixel
// scroll area, a content page shown on a report scene with radiometric picture cells over
// generated pictures, and a registered property model (as the report editor registers it).
// Cells placed through the harness have their panel's page set, as the editor's commands do.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "platform/brixcontrol/brixviews.h"

#include <QList>
#include <QString>

#include <memory>

namespace PanelTest {

class PanelHarness
{
public:
    // A page with that many picture cells in its first line (10 x 8 units each), each over its
    // own generated picture ("/pictures/picture-N.jpg", analysed).
    explicit PanelHarness(int pictureCells = 3);
    ~PanelHarness();
    PanelHarness(const PanelHarness&) = delete;
    PanelHarness& operator=(const PanelHarness&) = delete;

    Tarvik::ConfigUiContentWidget* area() const { return m_area; }
    BrixControl::CScrollArea* scrollArea() const { return m_scrollArea.get(); }
    Tarvik::ReportScene* scene() const { return m_scene.get(); }
    Tarvik::ContentPageItemObj* page() const { return m_page; }
    Tarvik::CustomCellPropertyModel* propertyModel() const { return m_propertyModel.get(); }
    QList<Tarvik::RadiometricCellItem*> pictures() const;

    // A picture cell over a generated picture under the path, appended to the line.
    Tarvik::RadiometricCellItem* addPicture(int line, const QString& path, int widthUnits = 10, int heightUnits = 8);
    // Appends the cell to the line and gives its panel the page.
    void place(Tarvik::ReportCellItem* cell, int line);
    // Takes the registered property model away (as when no report editor exists).
    void unregisterPropertyModel();

private:
    std::unique_ptr<BrixControl::CScrollArea> m_scrollArea;
    Tarvik::ConfigUiContentWidget* m_area = nullptr;
    std::unique_ptr<Tarvik::ReportScene> m_scene;
    Tarvik::ContentPageItemObj* m_page = nullptr;
    std::unique_ptr<Tarvik::CustomCellPropertyModel> m_propertyModel;
    bool m_registered = false;
};

} // namespace PanelTest
