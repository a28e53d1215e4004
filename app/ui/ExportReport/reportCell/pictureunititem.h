// The picture cell: an ordinary picture on a report page with a one-line caption under it,
// taken from an image file or from the radiometric picture cell it is linked to (type 0 the
// analysed picture or else the file, 1 the file, 2 the analysed picture, 3 the visible-light
// picture). The picture is kept as PNG bytes in the picture cache. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitemwithlinkedpic.h"
#include "app/ui/graphicsItem/outputpixmap.h"

#include <QPixmap>
#include <QString>

#include <functional>

namespace Tarvik {

class PixmapWithCacheEntity;
class RadiometricNameItem;

enum : int {
    PictureUnitTypeId = 65800,
    PictureUnitV2TypeId = 65817,
    PictureCellKind = 8,
    PictureV2CellKind = 25,
};

class PictureUnitItem : public ReportCellItemWithLinkedPic, public OutputPixmap
{
public:
    enum { Type = PictureUnitTypeId };
    enum PictureType { AutoSelect = 0, CommonPicture = 1, OpticalAlign = 2, OpticalFullView = 3 };

    // Files larger than this are not read.
    static constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

    PictureUnitItem(int widthUnits, int heightUnits);
    ~PictureUnitItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // Unit sizes, rectangle, type, the linked cell's line and index (-1 each without link).
    QDataStream& serialize(QDataStream& stream) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    // The cell's units plus the caption's height.
    QSize unitSize() const override;
    // What the cell takes of its line: the whole unitSize, so the caption lies within the
    // cell's own space and the next line starts below it.
    QVariant cellChange(int change, const QVariant& value) override;
    // The base's property element, "picType" and "pictureNameVisFlag".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    void setLinkedCell(RadiometricCellItem* cell) override;

    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;
    void subjectRemoved(RadiometricCellItem* subject) override;

    // The picture by the type; on a page without radiometric picture cells the file.
    QPixmap pixmap() override;
    QPixmap viewPixmap() override;
    QPixmap exportPixmap() override;

    void setPicture(const QString& path, const QString& name);
    void clearPicture();
    void applyPictureType();
    QString captionText() const;
    QPixmap currentPicture();
    // The file at the path when it is a regular file of at most 64 MiB holding a picture of a
    // bounded size; a null picture otherwise.
    QPixmap loadPictureFile() const;

    int pictureType() const;
    void setPictureType(int type);
    void setCaptionVisible(bool visible);
    bool isCaptionVisible() const;
    QString picturePath() const;
    void setPicturePath(const QString& path);
    QString pictureName() const;
    bool isLoaded() const;
    bool isRefreshPending() const;
    RadiometricNameItem* captionItem() const;

    // The XML names of the types ("autoSelect" for anything outside 1..3) and back (0 for
    // an unknown name).
    static const char* pictureTypeXmlName(int type);
    static int pictureTypeFromXmlName(const std::string& name);

    // How the cell takes the derived pictures of a radiometric picture cell (the analysed
    // picture for types 0 and 2, the visible-light picture for type 3): by default from the
    // picture cell's material; tests install their own, and an empty source brings the
    // default back.
    using DerivedPictureSource = std::function<QPixmap(RadiometricCellItem* cell, int pictureType)>;
    static void setDerivedPictureSource(DerivedPictureSource source);

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The panel offers a picture import first.
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The record; the second form adds the path after a type-1 record.
    void writeRecord(QDataStream& stream, bool withPath);
    void readRecord(QDataStream& stream, bool withPath);

private:
    void showPicture(const QPixmap& picture);
    void showDerivedPicture(int pictureType, const char* suffixKey);
    QString derivedName(const char* suffixKey) const;
    PixmapWithCacheEntity* pictureEntity() const;
    bool onPageWithoutPictures() const;

    int m_pictureType = AutoSelect;
    QString m_path;
    QString m_name;
    bool m_loaded = false;
    bool m_refreshPending = false;
    RadiometricNameItem* m_caption = nullptr;
};

class PictureUnitItemV2 : public PictureUnitItem
{
public:
    enum { Type = PictureUnitV2TypeId };

    PictureUnitItemV2(int widthUnits, int heightUnits);

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    // The first form's fields, then the path when the type is 1.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;
};

} // namespace Tarvik
