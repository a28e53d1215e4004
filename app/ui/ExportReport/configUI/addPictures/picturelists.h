// Building blocks for listing a report's pictures: pictures with a check box, number and file
// name; checkable text rows under a select-all header; the chosen pictures reordered by
// dragging one onto another; a list that previews the picture under the mouse after a pause;
// that preview; and a label that reports clicks. No window shows them yet.
#pragma once

#include "platform/brixcontrol/brixviews.h"

#include <QLabel>
#include <QMap>
#include <QModelIndex>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

constexpr int kPicturePathRole = Qt::UserRole + 1500;     // 1756
constexpr int kSelectedPicPathRole = Qt::UserRole + 1001; // 1257
constexpr int kWorkingSetIndexRole = Qt::UserRole + 1002; // 1258
constexpr int kSelectAllHeaderRole = Qt::UserRole + 130;  // 386

class PictureInfosModel : public QStandardItemModel
{
    Q_OBJECT
public:
    explicit PictureInfosModel(QObject* parent = nullptr);
    // Fills an existing row: check box with the path, number (row + 1), file name.
    void addPicture(const QString& path, int row);
    // The cell's decoration becomes the picture (read bounded) at 60 x 60.
    void setThumbnail(const QString& path, int row, int column);
    QStringList checkedPaths() const;
};

class SDataCheckBoxModel : public BrixControl::CStandardItemModel
{
    Q_OBJECT
public:
    explicit SDataCheckBoxModel(QObject* parent = nullptr);
    void addRow(const QString& text, int row);
    QMap<QString, bool> checkStates() const;
};

class SelectedPicModel : public BrixControl::CStandardItemModel
{
    Q_OBJECT
public:
    explicit SelectedPicModel(QObject* parent = nullptr);
    QList<int> indexesInWorkingSet() const;
    QStringList mimeTypes() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Moves the dragged row onto the target row; refuses drops outside column 0 and data whose
    // row or index is no number or names no row.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
};

class ShowThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    ShowThumbnailWidget();
    void setPicture(const QString& path);
    BrixControl::CLabel* nameLabel() const { return m_name; }
    BrixControl::CLabel* pictureLabel() const { return m_picture; }

protected:
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* m_gridLayout = nullptr;
    QWidget* m_widget = nullptr;
    QVBoxLayout* m_verticalLayout = nullptr;
    BrixControl::CLabel* m_name = nullptr;
    BrixControl::CLabel* m_picture = nullptr;
};

class SelectPicView : public BrixControl::CTableView
{
    Q_OBJECT
public:
    explicit SelectPicView(QWidget* parent = nullptr);
    ~SelectPicView() override;

    // The pause before the preview shows (1500 ms; tests shorten it).
    void setHoverPause(int milliseconds) { m_pause = milliseconds; }
    int hoverPause() const { return m_pause; }
    ShowThumbnailWidget* thumbnailPopup() const { return m_popup; }
    QPoint popupPos() const { return m_popupPos; }
    QModelIndex hoverIndex() const { return m_hoverIndex; }
    bool isPausing() const { return m_timer->isActive(); }

public slots:
    void onShowThumbnail();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPersistentModelIndex m_hoverIndex;
    QTimer* m_timer = nullptr;
    ShowThumbnailWidget* m_popup = nullptr;
    QPoint m_popupPos;
    int m_pause = 1500;
};

class TemplateLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TemplateLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace Tarvik
