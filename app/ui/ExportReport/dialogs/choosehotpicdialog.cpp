#include "app/ui/ExportReport/dialogs/choosehotpicdialog.h"

#include "app/model/materialdelegate.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegExp>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

ChooseHotPicDialog::ChooseHotPicDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    setupUi();
    initUi();
    initConnections();
}

ChooseHotPicDialog::~ChooseHotPicDialog()
{
    // The list goes before the proxy it shows, and stops being watched first.
    QListView* list = m_listView;
    m_listView = nullptr;
    list->viewport()->removeEventFilter(this);
    delete list;
}

void ChooseHotPicDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChooseHotPicDialog"));
    QWidget* form = GetSetUpUiWidget();
    form->resize(704, 459);
    m_verticalLayout = new QVBoxLayout(form);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(6);
    m_verticalLayout->setContentsMargins(0, m_verticalLayout->contentsMargins().top(), 0,
                                         m_verticalLayout->contentsMargins().bottom());
    m_horizontalLayout = new QHBoxLayout;
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(6);
    const QMargins margins = m_horizontalLayout->contentsMargins();
    m_horizontalLayout->setContentsMargins(margins.left(), margins.top(), 16, margins.bottom());
    m_horizontalLayout->addItem(new QSpacerItem(337, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_searchLine = new BrixControl::CSearchLine(form);
    m_searchLine->setObjectName(QStringLiteral("searchLine"));
    m_horizontalLayout->addWidget(m_searchLine);
    m_verticalLayout->addLayout(m_horizontalLayout);
    m_listView = new QListView(form);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_verticalLayout->addWidget(m_listView);
    setWindowTitle(QStringLiteral("ChooseHotPicDialog"));
}

void ChooseHotPicDialog::initUi()
{
    setFixedSize(609, 518);
    SetYesAndNoText(tr("Confirm"), tr("UndoMerge"));
    SetCloseBtnVisible(true);
    GetConfirmBtn()->setEnabled(false);
    SetTitle(tr("PleaseSelectAHeatMapCkUZhqEZ"));
    auto* bars = new BrixControl::CScrollBarDelegate(m_listView);
    bars->hideScrollBar(Qt::Horizontal);
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setSpacing(16);
    m_delegate = new BaseDelegate(this);
    m_delegate->showColorTag = true;
    m_delegate->showFullName = true;
    m_listView->setItemDelegate(m_delegate);
    m_listView->viewport()->installEventFilter(this);
    m_searchLine->setPlaceholderText(tr("PleaseEnterTheNameForSearch"));
    m_searchLine->setDropMode(0);
}

void ChooseHotPicDialog::initConnections()
{
    connect(GetConfirmBtn(), &QPushButton::clicked, this, &ChooseHotPicDialog::onConfirmBtnClicked);
    connect(m_searchLine, &BrixControl::CSearchLine::SignalFilterChanged, this, &ChooseHotPicDialog::onSearchBtnClicked);
    connect(m_listView, &QListView::pressed, this, [this](const QModelIndex&) {
        GetConfirmBtn()->setEnabled(true);
        update();
    });
}

void ChooseHotPicDialog::setCollection(QObject* collection)
{
    auto* model = new ReportCollectionModel(this);
    model->setCollection(collection);
    m_filterModel.setSourceModel(model);
    m_listView->setModel(&m_filterModel);
}

void ChooseHotPicDialog::setCurrentPicture(const QString& path)
{
    auto* proxy = qobject_cast<HotpicSelectFilterProxyModel*>(m_listView->model());
    QItemSelectionModel* selection = m_listView->selectionModel();
    if (!proxy || !selection)
        return;
    QModelIndex taken;
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (index.data(ReportCollectionModel::PathRole).toString() == path) {
            taken = index;
            break;
        }
    }
    if (taken.isValid()) {
        m_selectedPicturePath = path;
    } else {
        taken = proxy->index(0, 0);
        m_selectedPicturePath = taken.data(ReportCollectionModel::PathRole).toString();
    }
    if (taken.isValid())
        selection->select(taken, QItemSelectionModel::Select);
    if (!GetConfirmBtn()->isEnabled() && !m_selectedPicturePath.isEmpty())
        GetConfirmBtn()->setEnabled(true);
}

void ChooseHotPicDialog::setCurrentId(int id)
{
    auto* proxy = qobject_cast<HotpicSelectFilterProxyModel*>(m_listView->model());
    QItemSelectionModel* selection = m_listView->selectionModel();
    if (!proxy || !selection)
        return;
    QModelIndex taken = proxy->index(0, 0);
    for (int row = 0; row < proxy->rowCount(); ++row) {
        const QModelIndex index = proxy->index(row, 0);
        if (index.data(ReportCollectionModel::IdRole).toInt() == id) {
            taken = index;
            break;
        }
    }
    if (taken.isValid())
        selection->select(taken, QItemSelectionModel::Select);
    m_selectedId = id;
}

void ChooseHotPicDialog::onConfirmBtnClicked()
{
    const QModelIndexList selected =
        m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty() || !m_listView->model())
        return;
    m_selectedId = selected.first().data(ReportCollectionModel::IdRole).toInt();
    m_selectedPicturePath = selected.first().data(ReportCollectionModel::PathRole).toString();
}

void ChooseHotPicDialog::onSearchBtnClicked(const QString& t_str)
{
    m_filterModel.setFilterRegExp(QRegExp(t_str, Qt::CaseSensitive, QRegExp::FixedString));
}

void ChooseHotPicDialog::unchoose()
{
    GetConfirmBtn()->setEnabled(false);
    if (m_listView->selectionModel())
        m_listView->selectionModel()->clearSelection();
    update();
}

void ChooseHotPicDialog::mousePressEvent(QMouseEvent* event)
{
    unchoose();
    BrixControl::CBaseDialogWithBottom::mousePressEvent(event);
}

bool ChooseHotPicDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_listView && watched == m_listView->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (!m_listView->indexAt(press->pos()).isValid())
            unchoose();
    }
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

QString ChooseHotPicDialog::chooseReportPicture(QObject* collection, const QString& currentPath)
{
    ChooseHotPicDialog dialog;
    if (collection)
        dialog.setCollection(collection);
    dialog.setCurrentPicture(currentPath);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedPicturePath();
}

void ChooseHotPicDialog::installAsReportPictureOpener()
{
    ChoosePictureWgt::setReportPictureOpener(&ChooseHotPicDialog::chooseReportPicture);
}

} // namespace Tarvik
