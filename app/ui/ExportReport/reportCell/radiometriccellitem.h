// The radiometric picture cell of a report page: one thermal picture of the page's materials
// as the analysis window shows it, with the picture's rules drawn over it, a palette bar to
// its right and a caption line below. The cell does not own its material: the content page
// keeps it under the picture path, and the cell looks it up there whenever it needs it. The
// cells that show the picture's data link to it and hear its changes through its subject
// part. A material is analysed on demand on the background work group, on a copy that then
// replaces the page's material. GUI thread only.
#pragma once

#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/graphicsItem/graphicsitemtype.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/outputpixmap.h"

#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Quillon {
class GeneralTaskHandle;
}

namespace Tarvik {

class ArithmeticRule;
class ContentPageItemObj;
class Rule;
class TakedMaterial;
class FeaturePointItem;
class MeasureItem;
class PseudoColorCellItem;
class RadiometricNameItem;

class RadiometricCellItem : public ReportCellItem,
                            public ISubject<RadiometricCellItem>,
                            public OutputPixmap,
                            public RadiometricCellState
{
public:
    enum { Type = RadiometricCellTypeId };

    // Shared by the cell with its queued work: the work touches the cell only while the
    // token lives. Numbered from a program-wide counter.
    struct LifeToken
    {
        int number = 0;
    };

    // A display-only rule item over the picture and what placed it.
    struct RuleDrawing
    {
        int ruleId = 0;
        QString name;
        int kind = 0;
        std::vector<QPoint> points;   // per mille of the picture
        bool maxShown = false;
        bool minShown = false;
        QPoint maxPoint;
        QPoint minPoint;
        int colour = 0;
        bool alarm = false;
        std::unique_ptr<MeasureItem> item;
    };

    struct FeaturePoint
    {
        FeaturePointItem* item = nullptr;
        QPoint point;   // per mille
    };

    // A cell widthUnits wide in all (the picture area is 3 units narrower, the palette bar
    // takes the rest) and heightUnits high, plus the caption below.
    RadiometricCellItem(int widthUnits, int heightUnits);
    // Drops the pending work unrun, releases the life token; the linked cells hear that the
    // picture is destroyed.
    ~RadiometricCellItem() override;

    // ---- the cell ----
    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Chief flag, palette bar shown, picture type, then the unit block.
    QDataStream& serialize(QDataStream& stream) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    // Applies nothing when the record cannot be read whole.
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    // The picture area plus the palette bar wide, the picture plus the caption high.
    QSize unitSize() const override;
    // What the cell takes of its line: the whole unitSize, so the palette bar and the caption
    // lie within the cell's own space and no neighbour is laid over them.
    double aspectRatio() const override;
    void tempUnitChanged(int previous, int current) override;
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;

    // ---- OutputPixmap ----
    // The display picture, null without material.
    QPixmap pixmap() override;
    // The thermal JPEG, null without material.
    QPixmap viewPixmap() override;
    // The rendered cell with the palette bar's strip and texts to its right.
    QPixmap exportPixmap() override;

    // ---- RadiometricCellState ----
    bool isChiefCell() const override;
    bool badgeShown() const override;
    bool nodesShown() const override;

    // ---- the material ----
    void setTakedMaterial(TakedMaterial* material);
    // The material the content page holds for the path; null off a content page.
    TakedMaterial* findPageMaterial(const QString& path) const;
    TakedMaterial* material() const;
    QString materialPath() const;
    bool hasMaterialFlag() const;
    // True when the material's data are there; otherwise starts one analysis (a burst of
    // calls shares it) and gives false.
    bool ensureAnalysed();
    // Runs the callback once the running (or a new) analysis has finished; false, with the
    // callback dropped, without material.
    bool whenAnalysed(std::function<void()> callback);
    // The rule items and feature points made again from the material.
    void reloadPictures();
    // The caption from the material's file name (empty for a plain picture).
    void updateMaterialInfo();
    // The ratio of the display picture (turned by the rotation) and the rectangle fitted.
    void updateAspectRatio();

    // ---- data offered to linked cells ----
    bool noAnalysableMaterial() const;
    QString pictureName() const;
    QString materialFileName() const;
    QString captionText() const;
    int pictureIndexOnPage() const;
    bool paletteIndex(int& palette);
    bool palettePicture(QPixmap& strip);
    bool upperTemperature(float& value);
    bool lowerTemperature(float& value);
    bool displayPicture(QPixmap& picture);
    bool thermalPicture(QPixmap& picture);
    // Renders the picture with its rules at the cell's size; false without an analysable
    // material. With skipWhenEmpty, a missing display picture gives an empty picture.
    bool renderPicture(QPixmap& picture, bool skipWhenEmpty);
    bool hasNoMaterial() const;
    bool isMaterialComplete() const;
    // The thermal JPEG of a radiometric material, or the picture file of a plain one.
    bool thumbnail(QPixmap& picture);
    // The rules by id (analysed).
    bool collectRuleResults(std::map<uint32_t, Rule*>& rules);
    // The line and polyline rules; an analysis is started when needed, not waited for.
    bool collectCurveData(std::map<uint32_t, Rule*>& rules);
    // The temperature-difference rules, computed again.
    bool collectArithmeticRules(std::map<uint32_t, ArithmeticRule*>& rules);
    // The rules in id order, appended.
    bool ruleList(QList<Rule*>& rules);
    // The temperatures in degrees along a rule (the whole matrix for the global rule); false
    // without the rule.
    bool ruleTemperatures(uint32_t ruleId, std::vector<double>& values);
    // The global measuring parameters of a radiometric material; true with any material.
    bool instrumentInfo(GlobalTempParam& params);
    // Range span, the three alarm levels and the camera span, appended.
    bool globalTemperatures(QList<double>& values);
    // The shooting position (analysed, not plain).
    bool correctionParams(GeoPosition& position);
    // The camera's shooting record: shooting time, focal length, lens magnification and
    // measuring range; false without a material or for a plain picture.
    bool measureParams(DeviceParams& params);
    // The first word of that record (the shooting time); true whenever there is a material.
    bool materialWord(int64_t& word);
    bool imageResolution(ImageResolution& resolution);
    bool analysedPicture(QPixmap& picture);
    bool visiblePicture(QPixmap& picture);
    bool annotationText(QString& text);
    // Replaces the material's text remark and marks it modified.
    bool setAnnotationText(const QString& text);
    bool deviceTexts(DeviceTexts& texts);
    // Offline pictures only (analysed); the text is left as it is.
    bool offlineText(QString& text);
    bool materialFileInfo(TakedMaterialFileInfo& info);
    bool materialCapability(MaterialCapability& capability);
    // The opened material of the id in the program's registry; null without one.
    static TakedMaterial* materialById(uint32_t id);
    void setPictureNumber(int number);
    void setPictureNumberVisible(bool visible);
    bool pictureNumberVisible() const;

    // ---- small accessors ----
    bool isChief() const;
    // The page's chief-cell operation sets both the chief and the badge flag.
    void setChiefFlags(bool chief);
    int pictureType() const;
    void setPictureType(int type);
    int linkGroupPic() const;
    // Stores the number; true when the material exists and is not plain.
    bool setLinkGroupPic(int group);
    bool isPaletteVisible() const;
    void setPaletteVisible(bool visible);
    bool isCaptionVisible() const;
    void setCaptionVisible(bool visible);
    PseudoColorCellItem* paletteCell() const;
    RadiometricNameItem* captionItem() const;
    bool isAnalysisPending() const;
    void markAnalysisFinished();
    bool isPictureCached() const;
    int lifeNumber() const;
    // Observation for tests: analysis tasks posted by all picture cells so far.
    static int startedAnalyses();
    // Finishing steps of those analyses that have run on the GUI thread.
    static int finishedAnalyses();
    const std::map<int, RuleDrawing>& ruleDrawings() const;
    const std::map<int, FeaturePoint>& featurePoints() const;

    // Tells every linked cell that the picture changed.
    void notifyLinkedCells();

    // A per-mille point of the picture in the rectangle, turned by the rotation angle.
    static QPoint mapPerMille(const QPoint& perMille, const QRectF& rect, int rotation);
    // The picture's rotation angle modulo 360 (0 without material).
    static int rotationOf(const TakedMaterial* material);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    ContentPageItemObj* contentPage() const;
    bool isAnalysableKind() const;
    bool startAnalysis(std::function<void()> callback);
    void finishAnalysis(TakedMaterial* copy);
    void layoutChildren();
    void placeRuleItems();
    void placeRuleItem(RuleDrawing& drawing, const QRectF& rect, int rotation);
    void announceIfInScene();
    QRectF pictureRect() const;

    QString m_materialPath;
    bool m_chief = false;
    bool m_hasMaterial = false;
    bool m_badge = true;
    PseudoColorCellItem* m_palette = nullptr;
    RadiometricNameItem* m_caption = nullptr;
    std::map<int, RuleDrawing> m_rules;
    std::map<int, FeaturePoint> m_featurePoints;
    int m_pictureType = 0;
    bool m_announced = false;
    bool m_analysisStarted = false;
    int m_linkGroupPic = 0;
    std::shared_ptr<LifeToken> m_lifeToken;
    std::deque<std::function<void()>> m_pending;
    // The analysis on its way, from its posting until its finishing step runs here.
    std::shared_ptr<Quillon::GeneralTaskHandle> m_pendingTask;
    double m_aspectRatio = 0.0;
    bool m_plainPicture = true;
    bool m_analysisFinished = false;
};

} // namespace Tarvik
