// The report's picture cells ("ReportCells-picture"): an analysed picture with its rules,
// palette bar, caption and the chief badge while selected; a picture cell without material;
// and a logo cell with the default logo.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/logoitem.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "core/paths/locationssetting.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/screens/gallery.h"

#include <QGraphicsView>

#include <memory>

using namespace Tarvik;

namespace {

// The editor's page view over one content page; the page goes before the scene.
class PicturePageView : public QGraphicsView
{
public:
    // The scene gets a bare pointer to the page, which stays owned by the view. At the scale of
    // 0.5 the page height of 900 takes 450 pixels, so it fits the window height of 460 without the
    // scroll bars that are switched off.
    PicturePageView()
    {
        setObjectName(QStringLiteral("ReportPicturePageView"));
        m_scene = new ReportScene(this);
        m_scene->setView(this);
        m_scene->setBackgroundBrush(QColor(232, 235, 240));
        m_scene->setCurrentPage(m_page.get());
        m_page->resize(kLinePixelWidth, 900);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setRenderHint(QPainter::Antialiasing, true);
        setTransform(QTransform::fromScale(0.5, 0.5));
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        resize(860, 460);
    }
    // Members are destroyed right after this body, but the scene is a child object and lives until
    // the base class destructor. Taking the page out here keeps the scene from holding a pointer
    // to a deleted page.
    ~PicturePageView() override { m_scene->setCurrentPage(nullptr); }

    ReportScene* reportScene() const { return m_scene; }
    ContentPageItemObj* page() const { return m_page.get(); }

private:
    // Created by its initialiser, so it already exists when the constructor body passes it to the
    // scene.
    std::unique_ptr<ContentPageItemObj> m_page = std::make_unique<ContentPageItemObj>();
    ReportScene* m_scene = nullptr;
};

// getRuleInfo is read into a local copy, so the colour and options take effect only through
// setRuleInfo. Options 0 and 1 are set just as for rule 0 of the analysed picture.
Rule* namedRule(int id, uint32_t kind, const std::vector<std::pair<int, int>>& points, int colour)
{
    Rule* rule = analysistest::makeRule(id, kind, points);
    RuleInfo info = rule->getRuleInfo();
    info.iColor = colour;
    info.byOptions[0] = 1;
    info.byOptions[1] = 1;
    rule->setRuleInfo(info);
    return rule;
}

const bool reportpictureRegistered = [] {
    Screens::registerScreen("ReportCells-picture", "analysed", [](Screens::GalleryContext&) {
        auto* view = new PicturePageView;
        auto* cell = new RadiometricCellItem(56, 56);
        view->page()->lineAt(0)->insertCell(cell);
        TakedMaterial* material = PictureCellTest::newPicture("/pictures/IR_0042.jpg", false);
        auto* radiometric = dynamic_cast<IRTakedMaterial*>(material);
        radiometric->setTextShowItems({1, 1, 0, 0, 1});
        RuleInfo global = radiometric->getRule(0)->getRuleInfo();
        global.byOptions[0] = 1;
        global.byOptions[1] = 1;
        radiometric->getRule(0)->setRuleInfo(global);
        radiometric->addRule(namedRule(3, RuleType_Line, {{50, 900}, {950, 100}}, 0));
        // The four corners are given in order around the rectangle. White with full alpha is
        // 0xFFFFFFFF, which becomes -1 in the int colour field.
        radiometric->addRule(namedRule(4, RuleType_Rectangle, {{450, 450}, {700, 450}, {700, 650}, {450, 650}},
                                       int(qRgb(255, 255, 255))));
        TakedMaterialAnalyzControl control(2);
        // The analysis runs after the rules are added, so it covers them, and before the cell
        // receives the material, so the cell gets a picture that already has its results.
        control.tempAnalyze(material);
        control.imgAnalyze(material, false);
        cell->setTakedMaterial(material);
        cell->updateAspectRatio();
        cell->paletteCell()->refreshFromPicture(cell);
        // The cell is made chief and then current, because the badge belongs to a chief cell that
        // is selected.
        view->page()->setChiefCell(cell);
        view->reportScene()->setCurrentCell(cell);
        return view;
    });
    Screens::registerScreen("ReportCells-picture", "no-material", [](Screens::GalleryContext&) {
        auto* view = new PicturePageView;
        view->page()->lineAt(0)->insertCell(new RadiometricCellItem(40, 30));
        return view;
    });
    Screens::registerScreen("ReportCells-picture", "logo-default", [](Screens::GalleryContext& context) {
        LocationsSetting::setPublicUsersDir(context.homePath() + QStringLiteral("/"));
        // The logo is shared between cells, so one left by an earlier screen could appear here.
        // Both the folder and the clearing have to come before the LogoItem is created.
        LogoItem::clearSharedLogo();
        auto* view = new PicturePageView;
        view->page()->lineAt(0)->insertCell(new LogoItem(16, 12));
        return view;
    });
    return true;
}();

} // namespace
