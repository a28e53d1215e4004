// The property selectors of the configuration panels: the kind of binding of a cell (none,
// document property, picture property), and a combo box whose popup shows a property tree
// one level per column, each as wide as the tree's longest name. A property is a leaf of the
// tree found by its identifier (role 356); a click on the box's field or its arrow opens the
// popup, and choosing one in the popup shows its text and reports it. The popup hangs 2 pixels below
// the box, its right edge at the box's right edge, kept on the screen. The selectors never
// change a tree. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QList>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QAbstractItemModel;
class QStandardItemModel;

namespace Tarvik {

class Ui_CascadeComboBox;
class Ui_RelevancyPropertyTypeSelector;

// The cascading box of the selector: it tells when its popup opened.
class CascadePropertyBox : public BrixControl::CCascComboBox
{
    Q_OBJECT
public:
    using BrixControl::CCascComboBox::CCascComboBox;
    // The narrowest the popup's columns are; they widen to the longest name of the tree.
    void setLeastItemWidth(int width);
    int neededItemWidth() const;
    void setModel(QAbstractItemModel* model);
    void showPopup() override;

signals:
    void popupShown();

private:
    int m_leastItemWidth = 160;
    QPointer<QAbstractItemModel> m_tree;
};

class CascadeComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit CascadeComboBox(QWidget* parent = nullptr);
    ~CascadeComboBox() override;

    // Takes the identifier of the model's first leaf (first row on every level) as the
    // default, then shows the model; null is ignored, an empty model keeps the default.
    void setPropertyModel(QStandardItemModel* model);
    // Shows the model without touching the default.
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    // Finds the leaf with the identifier and shows it (its text and its path). Null or -1
    // finds the default leaf and reports it as chosen. Nothing happens while no report editor
    // has registered its property model, or when no leaf has the identifier.
    virtual void selectProperty(const QVariant& value);
    void setText(const QString& text);
    QString text() const;
    // The selected path, root first.
    void setSelectedIndexes(const QList<QModelIndex>& path);
    void selectedIndexes(QList<QModelIndex>& path) const;
    void setItemWidth(int width);
    QVariant defaultValue() const;
    CascadePropertyBox* cascadeBox() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalPropertySelectFinshed(const QModelIndex& index, const QString& qstrText);

protected:
    // The walk down the first rows of a model: the identifier of the deepest item.
    void takeDefaultFrom(QAbstractItemModel* model);
    // The look-up in the model's rows: by items (a plain item model) or by indexes.
    void selectInModel(QAbstractItemModel* model, const QVariant& value, bool byItems);
    // Shows the leaf's text and selects the path to it.
    void showLeaf(const QModelIndex& leaf);

    QVariant m_defaultValue;

private slots:
    void onSelectFinshed(const QModelIndex& index, const QString& qstrText);
    void onColViewClicked(const QModelIndex& index);

private:
    void onPopupShown();
    void placeColumnView();

    std::unique_ptr<Ui_CascadeComboBox> ui;
    QPointer<QAbstractItemModel> m_model;
    // The selected path, kept while the popup is closed and given to it when it opens.
    QList<QPersistentModelIndex> m_path;
};

// The text unit's selector: any model (a filter over a tree) and the text of the chosen
// property.
class TextUnitCascadeComboBox : public CascadeComboBox
{
    Q_OBJECT
public:
    using CascadeComboBox::CascadeComboBox;

    using CascadeComboBox::setPropertyModel;
    void setPropertyModel(QAbstractItemModel* model);
    void selectProperty(const QVariant& value) override;
    // The text (role 357) of the deepest index of the selected path; empty without one.
    QString selectedPropertyText() const;
};

// The kind of binding: 0 none, 1 document property, 2 picture property (index = kind).
class RelevancyPropertyTypeSelector : public QWidget
{
    Q_OBJECT
public:
    explicit RelevancyPropertyTypeSelector(QWidget* parent = nullptr);
    ~RelevancyPropertyTypeSelector() override;

    // Append the three kinds, or the first two; neither clears the list.
    void initAllTypes();
    void initDocumentTypes();
    // Emits nothing.
    void setCurrentIndex(int index);
    int currentIndex() const;
    BrixControl::CComboBox* comboBox() const;

signals:
    void signalCurIndexChanged(int iIndex);

private:
    std::unique_ptr<Ui_RelevancyPropertyTypeSelector> ui;
};

} // namespace Tarvik
