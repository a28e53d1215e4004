// The values a report cell can show besides its own text: the report's document properties
// (kept in the library database) and the properties of one picture, each as a tree of
// property rows with a name item and a value item, and a filter over each tree that lists
// only the rows with children. Cells and panels find an item by its identifier (role 356);
// a property row also carries "name : value" (role 357). GUI thread only.
#pragma once

#include "app/control/library/records/libraryrecords.h"
#include "app/model/reportModel/picturepropertyfacts.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariant>

class QStandardItem;
class QStandardItemModel;

namespace Tarvik {

class RadiometricCellItem;

enum CellPropertyRoles {
    PropertyDataRole = Qt::UserRole + 100, // 356: the item's identifier
    PropertyLabelRole = Qt::UserRole + 101 // 357: "name : value" of a property row
};

// Accepts a source row only when its item in column 0 has children.
class textCellSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit textCellSortFilterProxyModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

// The first leaf at or below the item (depth first, column 0) whose identifier equals the
// data; null when none. A property row and its value item share their identifier: the value
// item is found.
QStandardItem* findStandardItemByData(QStandardItem* item, const QVariant& data);
// The same over model indexes; over a filter the hidden leaves are absent, so a property
// row counts as a leaf there. An invalid index when none.
QModelIndex findIndexByData(const QModelIndex& index, const QVariant& data);

class CustomCellPropertyModel : public QObject
{
    Q_OBJECT
public:
    // Reads the document properties of the application's library database (seeding the
    // eight system rows into an empty table) and builds both trees. Without the database
    // object the document tree is empty; the picture tree is always built.
    explicit CustomCellPropertyModel(QObject* parent = nullptr);
    ~CustomCellPropertyModel() override;

    QList<DocumentProperty> documentProperties() const { return m_documentProperties; }

    QStandardItemModel* pictureModel() const { return m_pictureModel; }
    QStandardItemModel* documentModel() const { return m_documentModel; }
    textCellSortFilterProxyModel* pictureFilterModel() const { return m_pictureFilter; }
    textCellSortFilterProxyModel* documentFilterModel() const { return m_documentFilter; }

    // Stores the values that differ from the model's, position by position; a changed name
    // alone is neither shown nor stored. Emits signalUpdateDocumentProperty once when a
    // value was taken.
    void modifyDocumentProperty(const QList<DocumentProperty>& edited);
    // The identifier of child childRow (0 name, 1 value) of document property row; invalid
    // when there is none.
    QVariant getPropertyData(int row, int childRow) const;
    // The name (the text also holds "key") or the value of the first document property
    // whose guid occurs in the text; empty when none does.
    QString getDocumentPropertyText(const QString& text) const;
    // "name : value" of that property; empty when none.
    QString getDocumentPropertyLine(const QString& text) const;

    // Fills the picture tree from the picture the cell shows; a null cell changes nothing, a
    // cell without material clears the values.
    void setMaterialProperties(RadiometricCellItem* cell);
    // Fills the picture tree from gathered facts (facts without material clear it).
    void setPictureFacts(const PicturePropertyFacts& facts);
    // Removes the rule and difference rows and blanks every value.
    void clearPropertyValues();
    // The text of the picture tree's leaf with that identifier; empty when none.
    QString getPropertyName(int id) const;
    // "name : value" of the picture property row with that value identifier; empty when none.
    QString getFilteredPropertyName(int id) const;

    // The display name of a system property key ("System-Property1".."8"); empty otherwise.
    QString systemPropertyName(const QString& systemKey) const { return m_systemNames.value(systemKey); }

signals:
    void signalUpdateDocumentProperty();

private:
    void loadDocumentProperties();
    void buildDocumentModel();
    void buildPictureModel();
    const DocumentProperty* findDocumentProperty(const QString& text) const;
    // Sets the value item's text and its property row's label ("name item : value").
    void setPictureValue(int group, int valueId, const QString& value);
    void addRuleRows(const PictureRuleFact& rule, int& counter);
    void addDifferenceRow(const PictureDifferenceFact& difference, const RuleInfos& rules, int& counter);
    void removeAddedPictureRows();

    QList<DocumentProperty> m_documentProperties;
    QStandardItemModel* m_pictureModel = nullptr;
    QStandardItemModel* m_documentModel = nullptr;
    textCellSortFilterProxyModel* m_pictureFilter = nullptr;
    textCellSortFilterProxyModel* m_documentFilter = nullptr;
    QMap<QString, QString> m_systemNames;
};

} // namespace Tarvik
