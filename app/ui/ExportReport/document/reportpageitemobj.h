// Minimal stand-in until the full implementation lands
// A report page: a vertical layout of report lines, with the current line and the page's
// current picture cell. Its serialisation and document operations do nothing here; page
// kinds override them. GUI thread only.
#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QPixmap>
#include <QString>

#include <libxml/tree.h>

#include <functional>

class QDataStream;
class QGraphicsLinearLayout;

namespace Tarvik {

class RadiometricCellItem;
class ReportCellItem;
class ReportLineItemObj;
class ReportTemplatePackage;
class ReportWriter;

class ReportPageItemObj : public QGraphicsWidget
{
    Q_OBJECT
public:
    enum { Type = 66080 };

    explicit ReportPageItemObj(QGraphicsItem* parent = nullptr);
    // Deletes the lines (with their cells) while the page is still whole.
    ~ReportPageItemObj() override;

    int type() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual bool fromXml(xmlNodePtr root, ReportTemplatePackage* package);
    virtual bool readFromStream(QDataStream& stream);
    virtual bool toXml(xmlDocPtr doc, ReportTemplatePackage* package);
    virtual bool writeToStream(QDataStream& stream);
    // A null picture, an empty title and false here.
    virtual QPixmap thumbnailPixmap();
    virtual QString pageTitle();
    virtual bool writeToDocument(ReportWriter* writer);

    ReportLineItemObj* currentLine() const;
    void setCurrentLine(ReportLineItemObj* line);
    // The page's current picture cell (not owned), or null.
    ReportCellItem* mainPictureCell() const;
    void setMainPictureCell(ReportCellItem* cell);

    int lineCount() const;
    // The line at a layout index, or null.
    ReportLineItemObj* lineAt(int index) const;
    // A new line numbered with the layout count.
    ReportLineItemObj* appendLine();
    ReportCellItem* cellAt(int lineIndex, int cellIndex) const;
    // The first line of the page that is an ancestor of the item, else null.
    ReportLineItemObj* lineContaining(QGraphicsItem* item) const;
    // The page's selected cells by line number, then index in the line; empty outside a
    // report scene.
    QList<ReportCellItem*> selectedCellsInOrder() const;
    // The radiometric picture cells of the page by line, then index in the line.
    QList<RadiometricCellItem*> radiometricCells() const;

public slots:
    // Hand the unit change to every cell of the page.
    void onTempUnitChanged(int previous, int current);
    void onDistUnitChanged(int previous, int current);

protected:
    // Deletes every line of the page with its cells; the page forgets its picture cell.
    void deleteLines();

private:
    QGraphicsLinearLayout* linesLayout() const;
    void forEachCell(const std::function<void(ReportCellItem*)>& call) const;

    ReportLineItemObj* m_currentLine = nullptr;
    ReportCellItem* m_mainPictureCell = nullptr;
};

} // namespace Tarvik
