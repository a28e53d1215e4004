// The temperature-difference table: the judgment criteria of a page. Four columns, one per
// judgment level (normal, second level, later maintenance, immediate repair), the level names
// in their own colours in row 0 and, in row 1, the range of differences each level takes,
// made from the three boundaries of a range list (lower bound, boundaries 1 to 3, upper bound)
// that comes from the linked picture's warning gears or from the table's panel. The result
// tables of the page observe it and colour their differences by its levels.
// TempDiffTableItem reads the kind-14 record (no judgment texts), TempDiffTableItemV2 the
// kind-35 record; both are saved as kind 35. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tarvik {

enum : int {
    TempDiffTableItemTypeId = 65806,
    TempDiffTableItemV2TypeId = 65827,
};

enum TempDiffCellKind : int {
    TempDiffTableCellKind = 14,
    TempDiffTableV2CellKind = 35,
};

// The colours of the four judgment levels, from normal to immediate repair.
QColor judgmentLevelColor(int level);

// The radiometric picture cell a record of the cell names by its line and index on the cell's
// page; null after the warning "pReportCellItem is nullptr" (no cell there) or
// "pRadioMetricCellItem is nullptr" (a cell of another kind).
RadiometricCellItem* recordLinkTarget(const ReportCellItem* cell, int lineNumber, int cellIndex);

class TempDiffTableItem : public TableUnitItem, public ISubject<TempDiffTableItem>
{
public:
    enum { Type = TempDiffTableItemTypeId };

    static constexpr int kRangeCount = 5;
    // Judgment texts read from a record beyond this make the record corrupt.
    static constexpr qint64 kMaxJudgmentTexts = 16;
    static constexpr qint64 kMaxJudgmentChars = 4096;

    // A table of 2 x 4 cells under its title, widthUnits wide, with the node flags' handles.
    TempDiffTableItem(int widthUnits, int nodeFlags);
    // The observers hear that the table is destroyed and forget it.
    ~TempDiffTableItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    QDataStream& serialize(QDataStream& stream) override;
    // The property, then the link, then the stored boundaries (which win over the picture's).
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    // The record without judgment texts.
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    int latestCellKind() const override;
    // The table's property, then "titlelist" (four texts only) and "listRange" (five values only).
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    // The table's property, then the judgment texts of "titlelist"; false without one.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;
    // The base linking, then the picture's gears (for another picture) and the rows.
    void setLinkedCell(RadiometricCellItem* cell) override;
    void update(RadiometricCellItem* subject) override;

    // Panel, size limits, title, the level names in their colours, the picture's gears, rows.
    void initTable();
    // Replaces the list and rebuilds row 1; in a scene the observers are told.
    void setRangeList(const QList<double>& values);
    QList<double> rangeList() const;
    // Stores the texts; exactly four become row 0.
    void setTitleList(const QStringList& texts);
    QStringList judgmentTexts() const;
    // Row 1 from boundaries 1 to 3; nothing without a list of five values.
    void rebuildRows();
    // Takes the linked picture's gear values when the picture is another than the one they
    // were last taken from (a picture whose material gives none yet is asked again later);
    // true when the list changed.
    bool refreshTemperatures();
    // The title and row 1; row 0 keeps the level colours.
    void setTextColor(const QColor& color);
    // The colour of row 1, column 0.
    QColor textColor() const;
    void notifyObservers();
    QString pictureKey() const;

    // The names of the four levels in the current language.
    static QStringList defaultJudgmentTexts();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // The record: fields, then (withJudgmentTexts) the judgment texts, then the link.
    void readRecord(QDataStream& stream, bool withJudgmentTexts);

private:
    void readRangeListXml(xmlNodePtr listRange);
    void announceIfInScene();
    // The linked picture's values, the rows, and the observers told of a changed list.
    void followLinkedPicture();

    QList<double> m_rangeList;
    QStringList m_judgmentTexts;
    QString m_pictureKey;
};

class TempDiffTableItemV2 : public TempDiffTableItem
{
public:
    enum { Type = TempDiffTableItemV2TypeId };

    TempDiffTableItemV2(int widthUnits, int nodeFlags);
    ~TempDiffTableItemV2() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The record with the judgment texts.
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
};

} // namespace Tarvik
