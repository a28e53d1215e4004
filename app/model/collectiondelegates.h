// The delegates of the custom-collection lists: in-place renaming with the collection-name
// rule, a unique name among the custom collections (asked for before use), the rename in the
// collection manager and the rewritten cells; the library list shows the name in the room of
// its row with its (count/limit) tail whole. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

#include <string>

class QLineEdit;
class QPushButton;

namespace Tarvik {

// The shared roles of the collection model (asked for by name).
int collectionNameRole();
int collectionCountRole();

// The collection-name rule: 1 to 64 characters of letters, digits, the ideographs
// U+4E00..U+9FA5 and . ( ) space ~ ^ ! % { } # @ $ - _.
QString collectionNamePattern();
bool isValidCollectionName(const QString& name);

// Puts the clear button (24 x 24, tool tip "Clear") at the right end of the edit, keeps text
// clear of it, and returns it (the caller connects it).
QPushButton* addClearButton(QLineEdit* edit, const QString& toolTip);
// Installs the collection-name validator on the edit.
void installCollectionNameValidator(QLineEdit* edit);

// name itself when no custom collection has it, else name_2, name_3, ... (byte-wise).
std::string makeUniqueCollectionName(const std::string& name);
// A modal question (1 confirmed, 0 not).
int execModalTip(QWidget* parent, int kind, const QString& text);

class CollectionNameDelegateBase : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CollectionNameDelegateBase(int nameColumn, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    int nameColumn() const { return m_nameColumn; }
    // The index that carries the display text and the two roles.
    virtual QModelIndex dataIndex(const QModelIndex& index) const = 0;
    static QString nameBeforeParenthesis(const QString& text);

private:
    void commit(QLineEdit* editor, QAbstractItemModel* model, const QModelIndex& index) const;

    int m_nameColumn;
};

// The library window's list of custom collections (column 0).
class CollectionDelegate : public CollectionNameDelegateBase
{
    Q_OBJECT
public:
    explicit CollectionDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    // The text a row shows in the room its view gives it: the whole "name (count/limit)"
    // when it fits, else the name cut at its end before the whole tail; a null string when
    // the room is not known (no view) or the text has no tail.
    static QString fittedText(const QString& text, const QStyleOptionViewItem& option);

protected:
    QModelIndex dataIndex(const QModelIndex& index) const override { return index; }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The collection picker's table (column 1 is edited, column 0 carries the data).
class CustomDlgCollectionDelegate : public CollectionNameDelegateBase
{
    Q_OBJECT
public:
    explicit CustomDlgCollectionDelegate(QObject* parent = nullptr);

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    QModelIndex dataIndex(const QModelIndex& index) const override { return index.sibling(index.row(), 0); }
};

} // namespace Tarvik
