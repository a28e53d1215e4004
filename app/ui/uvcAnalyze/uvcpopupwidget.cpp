/*
 * Lists cameras in a pop-up and reports the id of the one whose connect area is clicked. A camera
 * is one model row with its UvcDeviceInfo under kRole, and the delegate shows that record in a
 * UvcListViewItem kept open as a persistent editor. ListView finds the clicked row and area from
 * coordinates and emits signalListViewConnect, which UvcPopUpWidget turns into
 * signalConnectDevice. Adding or removing a row ends in fit, which chooses the page and the window
 * size.
 */
#include "app/ui/uvcAnalyze/uvcpopupwidget.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <memory>
#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initUvcAnalyzeResources()
{
    Q_INIT_RESOURCE(uvcanalyze);
}

namespace Tarvik {

void ensureUvcAnalyzeResources()
{
    static std::once_flag once;
    std::call_once(once, initUvcAnalyzeResources);
}

void fitButtonToText(QPushButton* button, int floor)
{
    // The size hint counts the style's padding and the icon once the button is polished.
    button->ensurePolished();
    // With a floor of 100 and a maximum of 180, a hint of 150 gives 154, a hint of 60 gives 100
    // and a hint of 220 stops at 180. The minimum is set afresh on each call, so a shorter text
    // lets it shrink again.
    const int need = button->sizeHint().width() + 4;
    button->setMinimumWidth(qMin(qMax(floor, need), button->maximumWidth()));
}

namespace {

constexpr int kRowWidth = 320;
constexpr int kRowHeight = 65;
constexpr int kMaxListHeight = 225;
constexpr qint64 kClickGuardMs = 300;
// The connect label's area inside a row.
const QRect kConnectArea(QPoint(230, 5), QPoint(299, 36));

// Guards g_clock. now() calls the test clock while holding this lock, so that clock must not call
// setClockForTests.
std::mutex g_clockMutex;
std::function<qint64()> g_clock;

} // namespace

QGridLayout* bareGrid(QWidget* owner, const char* name)
{
    auto* grid = new QGridLayout(owner);
    grid->setObjectName(QLatin1String(name));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

// ---- UvcListViewItem ----

UvcListViewItem::UvcListViewItem(QWidget* parent) : QWidget(parent)
{
    ensureUvcAnalyzeResources();
    setObjectName(QStringLiteral("UvcListViewItem"));
    setFixedSize(kRowWidth, kRowHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QGridLayout* outer = bareGrid(this, "gridLayout_2");
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("widget"));
    inner->setMaximumSize(350, kRowHeight);
    outer->addWidget(inner, 0, 0);
    QGridLayout* grid = bareGrid(inner, "gridLayout");

    m_statusButton = new BrixControl::CPushButton(inner);
    m_statusButton->setObjectName(QStringLiteral("statusButton"));
    m_statusButton->setFixedSize(32, 32);
    m_statusButton->setFlat(true);
    grid->addWidget(m_statusButton, 0, 1);

    m_deviceButton = new BrixControl::CPushButton(inner);
    m_deviceButton->setObjectName(QStringLiteral("deviceButton"));
    m_deviceButton->setMinimumWidth(100);
    m_deviceButton->setMaximumSize(180, 32);
    m_deviceButton->setFlat(true);
    grid->addWidget(m_deviceButton, 0, 2);
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);

    m_connectLabel = new BrixControl::CLabel(inner);
    m_connectLabel->setObjectName(QStringLiteral("connectLabel"));
    m_connectLabel->setFixedSize(70, 32);
    m_connectLabel->setAlignment(Qt::AlignCenter);
    m_connectLabel->setText(tr("Connect"));
    grid->addWidget(m_connectLabel, 0, 4);
    grid->addItem(new QSpacerItem(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 5);

    m_serialLabel = new BrixControl::CLabel(inner);
    m_serialLabel->setObjectName(QStringLiteral("serialNoLabel"));
    m_serialLabel->setMaximumSize(250, 32);
    m_serialLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_serialLabel, 1, 2, 1, 4);
}

void UvcListViewItem::setDeviceInfo(const UvcDeviceInfo& info)
{
    m_deviceButton->setText(info.deviceName);
    fitButtonToText(m_deviceButton, 100);
    // Disabling the label only changes its look, since the row takes no mouse input;
    // mouseReleaseEvent does the real check of loggedIn.
    m_connectLabel->setEnabled(!info.loggedIn);
    m_statusButton->setIcon(info.loggedIn ? QIcon(QStringLiteral(":/Editor/Button/Images/Button/connected.svg")) : QIcon());
    m_serialLabel->SetText(info.serialText);
}

// ---- ItemDelegate ----

QWidget* ItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new UvcListViewItem(parent);
}

// The view calls this when the editor opens and again when its index reports changed data, which
// is how updateDevice refreshes a row without rebuilding it.
void ItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* item = qobject_cast<UvcListViewItem*>(editor))
        item->setDeviceInfo(UvcDeviceInfo::fromVariant(index.data(UvcPopUpWidget::kRole)));
}

// Empty because rows only display: data flows from the model to the editor, not back.
void ItemDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void ItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

// ---- ListView ----

ListView::ListView(QWidget* parent) : BrixControl::CListView(parent)
{
    m_started = now();
}

void ListView::setClockForTests(std::function<qint64()> clock)
{
    std::lock_guard<std::mutex> lock(g_clockMutex);
    g_clock = std::move(clock);
}

qint64 ListView::now()
{
    {
        std::lock_guard<std::mutex> lock(g_clockMutex);
        if (g_clock)
            return g_clock();
    }
    // Starts at the first call that finds no test clock; only differences between two readings are
    // used, so the starting point does not matter.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void ListView::showEvent(QShowEvent* event)
{
    // Restarts the guard at each showing, so a click that follows the opening too quickly does not
    // connect a camera.
    m_started = now();
    BrixControl::CListView::showEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        // visualRect includes scrolling, so the position is relative to the row. With the list
        // unscrolled, y = 75 falls in the second row, whose top is 65, and becomes 10, inside the
        // area's 5 to 36.
        const QPoint inRow = event->pos() - visualRect(index).topLeft();
        if (kConnectArea.contains(inRow) && event->button() == Qt::LeftButton) {
            const qint64 t = now();
            // The guard restarts even when a click is refused. Shown at 0, clicks at 200 and 450
            // are both ignored, the second being only 250 ms after the first; one at 751 passes. A
            // gap of exactly 300 is still too short.
            if (t - m_started > kClickGuardMs && !UvcDeviceInfo::fromVariant(index.data(UvcPopUpWidget::kRole)).loggedIn)
                emit signalListViewConnect(index);
            m_started = t;
        }
    }
    BrixControl::CListView::mouseReleaseEvent(event);
}

// ---- UvcPopUpWidget ----

UvcPopUpWidget::UvcPopUpWidget(QWidget* parent) : QWidget(parent)
{
    ensureUvcAnalyzeResources();
    registerUvcDeviceInfoType();
    setObjectName(QStringLiteral("UvcPopUpWidget"));
    // A popup is a window of its own even with a parent, and Qt closes it on a click outside.
    setWindowFlags(windowFlags() | Qt::Popup);
    setWindowTitle(QStringLiteral("UvcPopUpWidget"));
    resize(208, 182);
    setMaximumSize(16777215, 545464);
    setStyleSheet(QStringLiteral("background-color: #191C1F;\nborder: 1px solid #979797;\nborder-radius: 2px;"));
    QGridLayout* grid = bareGrid(this, "gridLayout");
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(m_pages, 0, 0);

    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("page"));
    empty->setMaximumSize(20000, 32236);
    // The pop-up's style sheet has no selector, so its border would also be drawn around child
    // widgets; both pages cancel it for their contents.
    empty->setStyleSheet(QStringLiteral("border:none;"));
    QGridLayout* emptyGrid = bareGrid(empty, "gridLayout_3");
    auto* iconArea = new QWidget(empty);
    iconArea->setObjectName(QStringLiteral("widget"));
    QGridLayout* iconGrid = bareGrid(iconArea, "gridLayout_4");
    auto* icon = new BrixControl::CLabel(iconArea);
    icon->setObjectName(QStringLiteral("IconLabel"));
    icon->setPixmap(QIcon(QStringLiteral(":/Editor/Default/Images/Default/default_update_black.svg")).pixmap(48, 48));
    iconGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    iconGrid->addWidget(icon, 0, 1, Qt::AlignBottom);
    iconGrid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    emptyGrid->addWidget(iconArea, 0, 0);
    auto* textArea = new QWidget(empty);
    textArea->setObjectName(QStringLiteral("widget_2"));
    textArea->setMinimumHeight(62);
    QGridLayout* textGrid = bareGrid(textArea, "gridLayout_5");
    auto* info = new BrixControl::CLabel(textArea);
    info->setObjectName(QStringLiteral("InfoLabel"));
    info->setText(tr("No device is detecteName"));
    textGrid->addWidget(info, 0, 0, Qt::AlignCenter);
    emptyGrid->addWidget(textArea, 1, 0);
    // fit relies on the order of insertion: index 0 is this page, index 1 the list.
    m_pages->addWidget(empty);

    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("page_2"));
    listPage->setMaximumSize(20000, 21234);
    listPage->setStyleSheet(QStringLiteral("border:none;"));
    QGridLayout* listGrid = bareGrid(listPage, "gridLayout_2");
    m_listView = new ListView(listPage);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->scrollBarDelegate()->setScrollBarAlwaysShow(true);
    m_listView->scrollBarDelegate()->hideScrollBar(Qt::Horizontal);
    listGrid->addWidget(m_listView, 0, 0);
    m_pages->addWidget(listPage);
    m_pages->setCurrentIndex(0);

    // The view owns neither its model nor its delegate, so both get the pop-up as parent.
    m_model = new QStandardItemModel(0, 1, this);
    m_delegate = new ItemDelegate(this);
    m_listView->setModel(m_model);
    m_listView->setItemDelegate(m_delegate);
    connect(m_listView, &ListView::signalListViewConnect, this, &UvcPopUpWidget::onItemConnect);
    fit();
}

UvcListViewItem* UvcPopUpWidget::rowWidget(int row) const
{
    // indexWidget also returns persistent editors. A row out of range gives an invalid index and
    // therefore null.
    return qobject_cast<UvcListViewItem*>(m_listView->indexWidget(m_model->index(row, 0)));
}

void UvcPopUpWidget::addDevice(const UvcDeviceInfo& info)
{
    // A known id leaves the existing row as it is; changed details have to go through
    // updateDevice.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (UvcDeviceInfo::fromVariant(m_model->index(row, 0).data(kRole)).deviceId == info.deviceId)
            return;
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(info), kRole);
    item->setSizeHint(QSize(kRowWidth, kRowHeight));
    // Blocks editing started by the user; openPersistentEditor does not depend on this flag. It
    // needs the item's index, which is valid only after appendRow.
    item->setEditable(false);
    m_model->appendRow(item);
    m_listView->openPersistentEditor(item->index());
    fit();
}

void UvcPopUpWidget::removeDevice(uint32_t deviceId)
{
    // Runs backwards because removing a row shifts the ones after it.
    for (int row = m_model->rowCount() - 1; row >= 0; --row)
        if (UvcDeviceInfo::fromVariant(m_model->index(row, 0).data(kRole)).deviceId == deviceId)
            m_model->removeRow(row);
    fit();
}

void UvcPopUpWidget::updateDevice(const UvcDeviceInfo& info)
{
    // An unknown id changes nothing. The row count stays the same, so fit is not needed.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (UvcDeviceInfo::fromVariant(index.data(kRole)).deviceId == info.deviceId)
            m_model->setData(index, QVariant::fromValue(info), kRole);
    }
}

void UvcPopUpWidget::onItemConnect(QModelIndex index)
{
    emit signalConnectDevice(UvcDeviceInfo::fromVariant(index.data(kRole)).deviceId);
}

void UvcPopUpWidget::fit()
{
    const int rows = m_model->rowCount();
    m_pages->setCurrentIndex(rows > 0 ? 1 : 0);
    // Two rows give 130 and a window 134 high. Four rows would need 260 but are capped at 225,
    // which leaves part of the fourth row in sight and the rest to scrolling.
    const int listHeight = qMin(rows * kRowHeight, kMaxListHeight);
    if (rows > 0)
        setFixedSize(kRowWidth, listHeight + 4);
    else
        setFixedSize(250, 129);
}

} // namespace Tarvik
