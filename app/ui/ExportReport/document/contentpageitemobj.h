// Minimal stand-in until the full implementation lands
// The content page: 16 lines at first, read and written as XML ("Page" with its rows) and as
// the stream body of a template. GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"

#include <QList>
#include <QString>

#include <map>

namespace Tarvik {

class RadiometricCellItem;
class TakedMaterial;
class TempDiffTableItem;

class ContentPageItemObj : public ReportPageItemObj
{
    Q_OBJECT
public:
    enum { Type = 66082 };

    explicit ContentPageItemObj(QGraphicsItem* parent = nullptr);
    // The cells go first, then the materials the page holds.
    ~ContentPageItemObj() override;

    int type() const override;

    // The page as the root "Page" element of the document; false for null arguments.
    bool toXml(xmlDocPtr doc, ReportTemplatePackage* package) override;
    // Reads the rows of a "Page" element: the first 16 rows into the existing lines.
    bool fromXml(xmlNodePtr root, ReportTemplatePackage* package) override;
    // A qint32 (skipped), the style name, then the body.
    bool readFromStream(QDataStream& stream) override;
    // The style name "alignLeft", then the body.
    bool writeToStream(QDataStream& stream) override;
    // The page drawn as it shows in its scene; null outside one.
    QPixmap thumbnailPixmap() override;

    // The material the page holds for a picture path, or null.
    TakedMaterial* takedMaterialOf(const QString& path) const;
    // The page owns the material under the path from now on; a different material it held
    // there is deleted. Null only releases and deletes that one; under an empty path nothing
    // is taken (the caller keeps the material).
    void setPictureMaterial(const QString& path, TakedMaterial* material);
    // The only chief picture cell of the page: every other radiometric cell loses its chief
    // and badge flags, the cell's material path becomes the chief picture path and
    // chiefCellChanged is emitted. Null clears the chief.
    void setChiefCell(RadiometricCellItem* cell);
    QString chiefPicturePath() const;
    void setChiefPicturePath(const QString& path);
    // Hands every electric note of the page the page's picture cells: each relates the pictures
    // at the positions it keeps.
    void linkElectricNotesToPictures();
    // The page's first temperature-difference table of the first version in line and position
    // order, else its first of the second version; null when it has neither.
    TempDiffTableItem* firstTempDiffTable() const;

signals:
    // The chief picture cell changed.
    void chiefCellChanged();

private:
    std::map<QString, TakedMaterial*> m_materials;
    QString m_chiefPicturePath;
};

} // namespace Tarvik
