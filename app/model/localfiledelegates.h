// The delegates of the local-folder view: LocalDetailInfoDelegate draws the rows of the
// detail table (check box, picture, name, size, type, date), LocalFilesDelegate the
// thumbnail grid (BaseDelegate with a check box at the top right and full names). Both
// report clicks to ListDataFilterModel through setData with its private roles.
#pragma once

#include "app/model/materialdelegate.h"

namespace Tarvik {

class LocalDetailInfoDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LocalDetailInfoDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // "yyyy/M/d h:m" written as "yyyy/MM/dd hh:mm"; empty for any other layout.
    static QString dateText(const QString& text);
};

class LocalFilesDelegate : public BaseDelegate
{
    Q_OBJECT
public:
    explicit LocalFilesDelegate(QObject* parent = nullptr);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace Tarvik
