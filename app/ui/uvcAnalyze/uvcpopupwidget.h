// The small pop-up under the camera connect panel's device label: one row per detected
// camera (group label, display serial, a connected mark and a connect area), or a
// no-device page. A click in the connect area of a camera that is not logged in asks the
// panel to connect it; clicks within 300 ms of the list showing or of the previous connect
// click are ignored.
#pragma once

#include "app/ui/uvcAnalyze/uvcdeviceinfo.h"
#include "platform/brixcontrol/brixviews.h"

#include <QStyledItemDelegate>
#include <QWidget>

#include <functional>

class QGridLayout;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;

namespace BrixControl {
class CLabel;
class CPushButton;
} // namespace BrixControl

namespace Tarvik {

// Registers the live camera windows' pictures (once; any window of the folder calls it).
void ensureUvcAnalyzeResources();
// Makes a button at least as wide as its text and icon need (up to its maximum width).
void fitButtonToText(QPushButton* button, int floor);
// A grid layout on the widget with the object name, no spacing and no margins.
QGridLayout* bareGrid(QWidget* owner, const char* name);

// The row's widget (transparent for the mouse: clicks reach the list view).
class UvcListViewItem : public QWidget
{
    Q_OBJECT
public:
    explicit UvcListViewItem(QWidget* parent = nullptr);
    void setDeviceInfo(const UvcDeviceInfo& info);

    BrixControl::CPushButton* statusButton() const { return m_statusButton; }
    BrixControl::CPushButton* deviceButton() const { return m_deviceButton; }
    BrixControl::CLabel* connectLabel() const { return m_connectLabel; }
    BrixControl::CLabel* serialLabel() const { return m_serialLabel; }

private:
    BrixControl::CPushButton* m_statusButton = nullptr;
    BrixControl::CPushButton* m_deviceButton = nullptr;
    BrixControl::CLabel* m_connectLabel = nullptr;
    BrixControl::CLabel* m_serialLabel = nullptr;
};

class ItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

class ListView : public BrixControl::CListView
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // The clock of the 300 ms guard, in milliseconds (null: a monotonic clock).
    static void setClockForTests(std::function<qint64()> clock);

signals:
    void signalListViewConnect(QModelIndex index);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static qint64 now();
    qint64 m_started = 0;
};

class UvcPopUpWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRole = Qt::UserRole + 1;

    explicit UvcPopUpWidget(QWidget* parent = nullptr);

    void addDevice(const UvcDeviceInfo& info);
    void removeDevice(uint32_t deviceId);
    void updateDevice(const UvcDeviceInfo& info);

    QStandardItemModel* model() const { return m_model; }
    ListView* listView() const { return m_listView; }
    QStackedWidget* pages() const { return m_pages; }
    // The row's editor (tests and the gallery).
    UvcListViewItem* rowWidget(int row) const;

signals:
    void signalConnectDevice(uint32_t deviceId);

public slots:
    void onItemConnect(QModelIndex index);

private:
    void fit();

    QStackedWidget* m_pages = nullptr;
    ListView* m_listView = nullptr;
    QStandardItemModel* m_model = nullptr;
    ItemDelegate* m_delegate = nullptr;
};

} // namespace Tarvik
