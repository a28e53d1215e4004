// Item views and scrolling of the widget library.
#pragma once

#include <QHeaderView>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>

class QScrollBar;

namespace BrixControl {

// The library's scroll bars on a scroll area: thin bars in the library's look (style sheet),
// shown when needed or always.
class CScrollBarDelegate : public QObject
{
    Q_OBJECT
public:
    explicit CScrollBarDelegate(QAbstractScrollArea* area);

    void setScrollBarAlwaysShow(bool always);
    bool scrollBarAlwaysShow() const { return m_alwaysShow; }
    // Never shows the bar of that orientation.
    void hideScrollBar(Qt::Orientation orientation);
    QScrollBar* verScrollBar() const;

private:
    void applyPolicies();

    QPointer<QAbstractScrollArea> m_area;
    bool m_alwaysShow = false;
    bool m_hidden[2] = {false, false};
};

// What the library's item views share.
class CAbstractItemView
{
public:
    explicit CAbstractItemView(QAbstractItemView* view);
    virtual ~CAbstractItemView() = default;

    // The column takes the width of its contents (tree and table views).
    void setColumnResizeToContents(int column);
    CScrollBarDelegate* scrollBarDelegate() const { return m_delegate; }
    CScrollBarDelegate* scrollBarDeleate() const { return m_delegate; }

private:
    QAbstractItemView* m_view;
    CScrollBarDelegate* m_delegate;
};

class CListView : public QListView, public CAbstractItemView
{
    Q_OBJECT
public:
    explicit CListView(QWidget* parent = nullptr);
};

class CTreeView : public QTreeView, public CAbstractItemView
{
    Q_OBJECT
public:
    explicit CTreeView(QWidget* parent = nullptr);
};

class CTableView : public QTableView, public CAbstractItemView
{
    Q_OBJECT
public:
    explicit CTableView(QWidget* parent = nullptr);
    // Drawn centred while the view has no rows.
    void setEmptyPixmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_empty;
};

class CHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    CHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);
};

class CStandardItemModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit CStandardItemModel(QObject* parent = nullptr) : QStandardItemModel(parent) {}
    CStandardItemModel(int rows, int columns, QObject* parent = nullptr) : QStandardItemModel(rows, columns, parent) {}
};

class CScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit CScrollArea(QWidget* parent = nullptr);
    void setScrollBarAlwaysShow(bool always);
    // Room kept right of the contents for the vertical bar.
    void setVerMarginRigth(int margin);
    CScrollBarDelegate* scrollBarDelegate() const { return m_delegate; }

private:
    CScrollBarDelegate* m_delegate;
};

} // namespace BrixControl
