// The temperature result table: the measurement results of the linked radiometric picture, a
// label and a value per row. For every rule of the picture its shown results (maximum,
// minimum, average, centre, difference; a point rule its average alone), then every shown
// temperature-difference rule with its value, coloured by the judgment level of the page's
// temperature-difference table, which the result table observes. The user's choices of shown
// results hold while the picture stays the same. GUI thread only.
#pragma once

#include "app/ui/ExportReport/reportCell/isubject.h"
#include "app/ui/ExportReport/reportCell/tableunititem.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Tarvik {

class TempDiffTableItem;

enum : int {
    TempResTableItemTypeId = 65809,
    TempResTableCellKind = 17,
};

// One result of a rule: 1 maximum, 2 minimum, 3 average, 4 centre, 5 temperature difference.
struct ResultField
{
    int key = 0;
    // Taken from the picture (not only made by a list of shown results).
    bool filled = false;
    bool visible = false;
    // Degrees Celsius; a difference rule's value is in the display unit already.
    float value = 0.0f;
    // The value's comparison kind (4: no value).
    int comparison = 0;
};

// A rule or a temperature-difference rule with its results.
struct ResultEntry
{
    QString name;
    // The expression of a difference rule; empty for rules.
    QString description;
    int id = 0;
    int ruleType = 0;
    // A difference rule's kind (1 a temperature difference); 0 for rules.
    int kind = 0;
    // Whether a point rule or a difference rule is shown.
    bool visible = false;
    QMap<int, ResultField> fields;
};

using ResultEntries = QMap<uint, ResultEntry>;

class TempResTableItem : public TableUnitItem, public IObserver<TempDiffTableItem>
{
public:
    enum { Type = TempResTableItemTypeId };

    enum ResultKey : int { MaximumKey = 1, MinimumKey = 2, AverageKey = 3, CentreKey = 4, DifferenceKey = 5 };
    // Items of each list of shown results read from the clipboard; the rest are ignored.
    static constexpr int kMaxLinkItems = 256;

    // widthUnits wide, one empty row of two columns under the title.
    explicit TempResTableItem(int widthUnits);
    // Leaves the picture cell and the observed table.
    ~TempResTableItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // "pageObj is nullptr" and nothing written outside a line of a page.
    QDataStream& serialize(QDataStream& stream) override;
    // The property, the link, on the clipboard the shown results; then rebuilt and attached.
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    // Follows the unit: the difference rules of a cached picture anew, then the rows.
    void tempUnitChanged(int previous, int current) override;
    // The table's property, and on the clipboard (a package without file) "linkProperty".
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    // Links the cell and rebuilds both maps from it (the user's choices go).
    void setLinkedCell(RadiometricCellItem* cell) override;

    // ---- towards the linked picture cell ----
    void update(RadiometricCellItem* subject) override;
    void subjectDestroyed(RadiometricCellItem* subject) override;
    void subjectRemoved(RadiometricCellItem* subject) override;
    // ---- towards the observed temperature-difference table ----
    void update(TempDiffTableItem* subject) override;
    void subjectDestroyed(TempDiffTableItem* subject) override;
    void subjectRemoved(TempDiffTableItem* subject) override;

    // Panel, size limits and title.
    void initTable();
    // The rows from both maps.
    void refreshResults();
    // Both maps from the linked picture, then the rows.
    void rebuildFromPicture();
    // Observes the page's first temperature-difference table, and only that one.
    void attachTempDiffTable();
    void clearEntries();

    // "linkProperty": the picture key and the shown results.
    xmlNodePtr linkPropertyXml() const;
    // Applies a "linkProperty" child of the property element.
    void readLinkProperty(xmlNodePtr property);

    ResultEntries ruleEntries() const;
    ResultEntries differenceEntries() const;
    void setRuleEntries(const ResultEntries& entries);
    void setDifferenceEntries(const ResultEntries& entries);
    // The grid's and the table's text colour, then the rows.
    void setTextColor(const QColor& color);
    TempDiffTableItem* observedTable() const;
    QList<double> rangeCopy() const;
    QString pictureKey() const;

    static QString resultLabel(int key);

private:
    RadiometricCellItem* linkedPicture() const;
    void leaveObservedTable();
    // The colour of a difference by the levels of the range copy.
    QColor levelColor(float value) const;
    void writeRow(int row, const QString& label, const QString& value, const QColor& color);

    ResultEntries m_ruleEntries;
    ResultEntries m_differenceEntries;
    TempDiffTableItem* m_observedTable = nullptr;
    // A table that is being destroyed: its ranges are not taken any more.
    TempDiffTableItem* m_endingTable = nullptr;
    QList<double> m_rangeCopy;
    QString m_pictureKey;
};

} // namespace Tarvik
