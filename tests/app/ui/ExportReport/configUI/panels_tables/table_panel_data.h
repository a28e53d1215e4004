// Data the table panels are shown over, in the tests and the screen gallery: a measuring
// rule's result entry as the temperature result table keeps it, and a document property as
// the report's property tree holds it.
#pragma once

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/reportCell/tempresulttableitem.h"

#include <QList>
#include <QMap>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QString>

namespace TablePanelTest {

// The results the table keeps for the rule's type: maximum, minimum, average (centre for the
// whole picture) and the temperature difference, each shown unless listed as hidden; the
// values differ per rule and result.
inline Tarvik::ResultEntry ruleEntry(int id, const QString& name, int ruleType, const QMap<int, bool>& hidden = {})
{
    Tarvik::ResultEntry entry;
    entry.name = name;
    entry.id = id;
    entry.ruleType = ruleType;
    entry.visible = true;
    QList<int> keys{1, 2, 3, 5};
    if (ruleType == 1)
        keys = {1, 2, 3, 4, 5};
    for (int key : keys) {
        Tarvik::ResultField field;
        field.key = key;
        field.filled = true;
        field.visible = !hidden.value(key, false);
        field.value = float(20 + id * 3 + key);
        entry.fields.insert(key, field);
    }
    return entry;
}

// The top row with the property's name, a leaf for the name and one for the value (whose
// identifier is the key).
inline void addDocumentProperty(QStandardItemModel* model, const QString& key, const QString& name,
                                const QString& value)
{
    auto* top = new QStandardItem(name);
    top->setData(key + QStringLiteral("key"), Tarvik::PropertyDataRole);
    auto* nameLeaf = new QStandardItem(name);
    nameLeaf->setData(key + QStringLiteral("key"), Tarvik::PropertyDataRole);
    auto* valueLeaf = new QStandardItem(value);
    valueLeaf->setData(key, Tarvik::PropertyDataRole);
    top->appendRow(nameLeaf);
    top->appendRow(valueLeaf);
    model->appendRow(top);
}

} // namespace TablePanelTest
