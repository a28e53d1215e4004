// The content page: lines of picture, table, chart and text cells about the report's
// pictures. The page owns the taken materials of its radiometric picture cells, kept by
// picture path, and the references of the files it shows; it loads and analyses them before
// it is shown or written. It is read and written as XML ("Page" with its rows) and as the
// stream body of a template. Its observers hear of a new chief picture cell and of the
// page's end. GUI thread only.
#pragma once

#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/model/materialgroup.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <map>

namespace Tarvik {

class RadiometricCellItem;
class TakedMaterial;
class TempDiffTableItem;

class ContentPageItemObj : public ReportPageItemObj, public ISubject<ContentPageItemObj>
{
    Q_OBJECT
public:
    enum { Type = 66082 };

    // Margins of 200, lines 16 apart: one line for a blank page, else 16; the cells of every
    // line centred vertically at the left.
    explicit ContentPageItemObj(bool blank = false);
    // The materials go first, then the cells.
    ~ContentPageItemObj() override;

    int type() const override;

    // The page as the root "Page" element of the document: "type", "Style", then one "Row"
    // per line, empty lines included. False for null arguments.
    bool toXml(xmlDocPtr doc, ReportTemplatePackage* package) override;
    // Reads the rows of a "Page" element: the first 16 rows into the existing lines, further
    // rows into appended lines; then every cell reads its element. False for null arguments
    // and beyond 512 lines.
    bool fromXml(xmlNodePtr root, ReportTemplatePackage* package) override;
    // A qint32 (skipped), the style name, then the body; " pageIn stream error" when the
    // stream breaks in the kinds or names a line beyond 512.
    bool readFromStream(QDataStream& stream) override;
    // Version 0: the style name "alignLeft", then the body.
    bool writeToStream(QDataStream& stream) override;
    // The page drawn from its scene, as high as 1.33 times its width; the page picture outside
    // a scene.
    QPixmap thumbnailPixmap() override;
    QString pageTitle() override;

    // False while a picture cell's material on the page is not analysed yet.
    bool isReadyToWrite() override;
    // Asks every picture cell whose material is not analysed yet to tell the page when it is;
    // the callback runs once, after the last of them. Without such a cell it never runs.
    bool prepareForWrite(std::function<void()> callback) override;
    // Takes the cells out of their lines and deletes them; a deleted chief or main picture
    // cell hands its part to the first picture cell left.
    void removeCells(QList<ReportCellItem*> cells) override;

    QString title() const;
    void setTitle(const QString& title);
    QString chiefPicturePath() const;
    void setChiefPicturePath(const QString& path);
    QVector<ReportMaterialUrl> materialUrls() const;
    void setMaterialUrls(const QVector<ReportMaterialUrl>& urls);
    // The file paths of the references, in their order.
    QStringList picturePaths() const;

    // The material the page holds for a picture path, or null.
    TakedMaterial* takedMaterialOf(const QString& path) const;
    // The page owns the material under the path from now on; a different material it held
    // there is deleted. Null for a path a picture cell still shows changes nothing. The
    // references follow: a path without reference gets one, a path whose material went loses
    // its reference. Under an empty path nothing changes (the caller keeps the material).
    void setPictureMaterial(const QString& path, TakedMaterial* material);
    // Deletes every material of the page.
    void clearPictureMaterials();
    // Opens the files of the references in one batch (a file that fails stays null), hands
    // every material the library id and name of its reference, and refreshes the cells.
    void loadPictureMaterials();
    // Analyses every material of the page in turn and refreshes the picture cells.
    void analyzePictureMaterials();
    // Drops the page's pictures from the application's pixmap and picture block caches.
    void releasePictureCache();

    // The only chief picture cell of the page: every other radiometric cell loses its chief
    // and badge flags, the cell's material path becomes the chief picture path. Null leaves
    // the page without chief: every picture cell loses the flags and the chief picture path
    // is cleared. The observers hear of it.
    void setChiefCell(RadiometricCellItem* cell);
    // The first radiometric cell of the page with its chief flag set, or null.
    RadiometricCellItem* chiefCell() const;
    // Hands every electric note of the page the page's picture cells: each relates the pictures
    // at the positions it keeps.
    void linkElectricNotesToPictures();
    // The page's first temperature-difference table of the first version in line and position
    // order, else its first of the second version; null when it has neither.
    TempDiffTableItem* firstTempDiffTable() const;

    // One of the cells asked by prepareForWrite is analysed.
    void onCellAnalysed();

signals:
    // The chief picture cell changed.
    void chiefCellChanged();

protected:
    // Readers with every line index shifted by the offset.
    bool readRowsXml(xmlNodePtr root, ReportTemplatePackage* package, int lineOffset);
    bool readStream(QDataStream& stream, int lineOffset);
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    // Every picture cell reads its material again and tells its observers.
    void refreshPictureCells(bool fitAspect);
    bool pathShownByCell(const QString& path) const;

    QString m_title;
    std::map<QString, TakedMaterial*> m_materials;
    QString m_chiefPicturePath;
    QVector<ReportMaterialUrl> m_materialUrls;
    std::function<void()> m_writeCallback;
    int m_pendingAnalyses = 0;
    int m_analysedCells = 0;
};

// A content page whose readers put the template's lines after the lines already in use
// (the last line with cells, found from the bottom; line 0 is not looked at).
class BatchContentPageItemObj : public ContentPageItemObj
{
    Q_OBJECT
public:
    BatchContentPageItemObj();

    bool fromXml(xmlNodePtr root, ReportTemplatePackage* package) override;
    bool readFromStream(QDataStream& stream) override;

    // The index after the last used line: 0 for a one-line page or when lines 1.. are empty.
    int lineOffset() const;
};

} // namespace Tarvik
