// Pictures listed by file path and drawn as small tiles with their file names.
#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QStyledItemDelegate>

namespace Tarvik {

class ExamplePicInfoListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ExamplePicInfoListModel(QObject* parent = nullptr);

    // Row i takes paths[i]; rows beyond the list keep their paths. Announces nothing: the model
    // is filled before a view is attached.
    void setPicturePaths(const QStringList& paths);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Role 0: the file name (after the last slash, backslashes read as slashes); role 1: the
    // picture as a QImage (null when it cannot be read).
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QMap<int, QString> m_paths;
};

class ExamplePicInfoDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ExamplePicInfoDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace Tarvik
