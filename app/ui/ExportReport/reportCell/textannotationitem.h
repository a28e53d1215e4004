// The text annotation of a report page: a one-cell table under the title "text remark" that
// shows the text remark of a linked radiometric picture and follows it; the text edited in
// its panel becomes the picture's remark. The newer form has a content row five times as tall
// and stores its title. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QCoreApplication>
#include <QMap>
#include <QString>

namespace Tarvik {

enum : int {
    // The number the biology table has too: only the kind tells them apart.
    TextAnnotationItemTypeId = 65808,
    TextAnnotationItemV2TypeId = 65821,
};

enum TextAnnotationKind : int {
    TextAnnotationCellKind = 16,
    TextAnnotationV2CellKind = 29,
};

class TextAnnotationItem : public TableUnitItem
{
public:
    enum { Type = TextAnnotationItemTypeId };

    // The default table: 32 x 2 units, one row and one column.
    TextAnnotationItem();
    // widthUnits wide, one row and one column.
    TextAnnotationItem(int widthUnits, int nodeFlags);
    ~TextAnnotationItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    std::string typeName() const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // The property, then the link (which refreshes the content).
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // Alignment, rows, columns, the unit block, the linked picture's line and index; only for
    // a cell on a page.
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;

    // Links radiometric picture cells only (null or another kind changes nothing) and does
    // not make the picture the page's current one.
    void setLinkedCell(RadiometricCellItem* cell) override;
    void update(RadiometricCellItem* subject) override;
    // The picture goes: unlinked and emptied.
    void subjectDestroyed(RadiometricCellItem* subject) override;

    // The content: the linked picture's remark, empty without one.
    void refreshAnnotation();
    void setAnnotationText(const QString& text);
    QString annotationText() const;
    // Stores the text as the linked picture's remark (the material is marked modified);
    // false without a linked, analysed picture.
    bool saveAnnotationToMaterial(const QString& text);

protected:
    void initAnnotation();
    // The fields of the stream form; the title only for the newer form.
    void writeRecord(QDataStream& stream, bool withTitle);
    void readRecord(QDataStream& stream, bool withTitle);
    // The title read from a stream as it is shown.
    virtual QString shownTitle(const QString& stored) const;
};

class TextAnnotationItemV2 : public TextAnnotationItem
{
public:
    enum { Type = TextAnnotationItemV2TypeId };

    explicit TextAnnotationItemV2(int widthUnits);

    int type() const override;
    bool isTypeOf(int type) const override;
    int cellKind() const override;
    QDataStream& serialize(QDataStream& stream) override;
    QDataStream& deserialize(QDataStream& stream) override;

    void initTitleMap();

protected:
    QString shownTitle(const QString& stored) const override;

private:
    QMap<QString, QString> m_titleMap;
};

} // namespace Tarvik
