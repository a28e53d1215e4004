#include "app/ui/materialsMgmt/localtabpreview.h"

#include "app/model/localfoldermodels.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

namespace Tarvik {

LocalTabPreview::LocalTabPreview(QWidget* parent) : QWidget(parent)
{
    ensureMaterialsMgmtResources();
    m_treeModel = new TreeDataFilterModel(this);
}

QString LocalTabPreview::toolTipText(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

void LocalTabPreview::initWithModel(QFileSystemModel* model)
{
    if (m_treeView || !model)
        return;
    m_fileSystemModel = model;
    m_treeModel->setSourceModel(model);

    setObjectName(QStringLiteral("LocalTabPreview"));
    setWindowTitle(QCoreApplication::translate("Tarvik::LocalTabPreview", "LocalTabPreview"));
    resize(532, 534);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(12, 0, 12, 0);
    auto* titleRow = new QHBoxLayout();
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setSpacing(0);
    auto* iconRow = new QHBoxLayout();
    iconRow->setObjectName(QStringLiteral("horizontalLayout"));
    iconRow->setSpacing(2);
    m_localIcon = new BrixControl::CLabel(this);
    m_localIcon->setObjectName(QStringLiteral("localIcon"));
    m_localIcon->setFixedSize(32, 32);
    m_localName = new BrixControl::CLabel(this);
    m_localName->setObjectName(QStringLiteral("localName"));
    m_localName->setFixedHeight(32);
    // The title reads as clearly as the folder names below it on the dark ground.
    m_localName->setStyleSheet(QStringLiteral("color: #F2F4F7; font-weight: 600;"));
    iconRow->addWidget(m_localIcon);
    iconRow->addWidget(m_localName);
    titleRow->addLayout(iconRow);
    titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(titleRow, 0, 0);
    m_treeView = new BrixControl::CTreeView(this);
    m_treeView->setObjectName(QStringLiteral("treeView"));
    grid->addWidget(m_treeView, 1, 0);

    m_localName->setText(QCoreApplication::translate("Tarvik::LocalTabPreview", "LocalFile"));
    m_localName->setToolTip(QString());
    m_localIcon->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/local_files.svg")).pixmap(32, 32));

    // Before the tree hears of a change (it forgets its laid-out rows when rows go): the row
    // to keep in place and where it is drawn.
    connect(m_treeModel, &QAbstractItemModel::rowsAboutToBeInserted, this, &LocalTabPreview::keepAnchor);
    connect(m_treeModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &LocalTabPreview::keepAnchor);
    connect(m_treeModel, &QAbstractItemModel::layoutAboutToBeChanged, this, &LocalTabPreview::keepAnchor);
    m_treeView->setModel(m_treeModel);
    m_treeView->setHeaderHidden(true);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_treeView->setMouseTracking(true);
    const QModelIndex root = m_treeModel->mapFromSource(model->index(model->rootPath()));
    m_treeView->setCurrentIndex(root);
    if (QItemSelectionModel* selection = m_treeView->selectionModel())
        selection->select(root, QItemSelectionModel::ClearAndSelect);
    m_currentPath = model->rootPath();
    if (BrixControl::CScrollBarDelegate* bars = m_treeView->scrollBarDelegate())
        bars->setScrollBarAlwaysShow(true);
    m_treeView->setTextElideMode(Qt::ElideMiddle);
    // Scrolled by pixels, so that a row kept in place stays exactly where it was drawn.
    m_treeView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Folders listed later (the ancestors of the current one, their siblings before it) push
    // the current folder down: it is brought into view again as each of them loads.
    connect(model, &QFileSystemModel::directoryLoaded, this, &LocalTabPreview::onDirectoryLoaded);
    connect(m_treeView->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_revealPending = false; });
    // Folders listed while the user looks at the tree (a parent's listing arriving, folders
    // made on the disk, a new sort) keep the row the user aims at in its place (where it is
    // drawn is taken before the changes, above, and put right after them).
    connect(m_treeView, &QAbstractItemView::clicked, this, &LocalTabPreview::onIndexClicked);
    connect(m_treeView, &QAbstractItemView::entered, this, &LocalTabPreview::showToolTip);
    connect(m_treeView, &QWidget::customContextMenuRequested, this, &LocalTabPreview::onContextMenu);
    // Handled once the models have finished the removal: acting inside the signal would
    // enter the folder in the file view while the file view's own proxy is still between
    // the source's begin and end of the same removal, which leaves it with stale indexes.
    const auto queueRowsRemoved = [this] {
        if (m_rowsRemovedPending)
            return;
        m_rowsRemovedPending = true;
        QMetaObject::invokeMethod(this, &LocalTabPreview::onRowsRemoved, Qt::QueuedConnection);
    };
    connect(m_treeModel, &QAbstractItemModel::rowsRemoved, this, queueRowsRemoved);
    // Folders gone are heard from the file-system model as well: the tree's proxy passes a
    // removal on only below a folder it has mapped, and it can drop every mapping (when the
    // file-system model sorts anew a folder the proxy does not show), after which a folder
    // removed beside the current one went unreported.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, model](const QModelIndex& parent, int first, int last) {
                for (int row = first; row <= last && !m_folderRemoved; ++row)
                    m_folderRemoved = model->isDir(model->index(row, 0, parent));
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this, queueRowsRemoved] {
        if (!m_folderRemoved)
            return;
        m_folderRemoved = false;
        queueRowsRemoved();
    });
}

QModelIndex LocalTabPreview::setCurrentSourceIndex(const QModelIndex& sourceIndex)
{
    QItemSelectionModel* selection = m_treeView ? m_treeView->selectionModel() : nullptr;
    if (!selection)
        return {};
    const QModelIndex index = m_treeModel->mapFromSource(sourceIndex);
    // No folder current (the library side is shown): nothing is remembered either, so a
    // folder removed on disk reports nothing until a folder is made current again.
    if (m_fileSystemModel && sourceIndex.isValid())
        m_currentPath = m_fileSystemModel->filePath(sourceIndex);
    else if (!sourceIndex.isValid())
        m_currentPath.clear();
    m_revealPending = index.isValid();
    if (index != m_treeView->currentIndex()) {
        selection->select(m_treeView->currentIndex(), QItemSelectionModel::Deselect);
        m_treeView->setCurrentIndex(index);
        selection->select(index, QItemSelectionModel::Select);
    }
    revealCurrent();
    return index;
}

bool LocalTabPreview::pointerOverTree() const
{
    if (!m_treeView || !m_treeView->isVisible())
        return false;
    const QWidget* rows = m_treeView->viewport();
    return rows->rect().contains(rows->mapFromGlobal(QCursor::pos()));
}

void LocalTabPreview::keepAnchor()
{
    // Taken before the first change of a round of events and put right once after its last:
    // the pointer cannot move within the round, and asking where a row is drawn lays out every
    // row of the tree, so doing it at every change made the listing of a folder of many
    // entries (a parent's listing comes in as many small insertions) quadratic. A later round
    // takes it anew: the pointer may have come onto the tree since.
    if (m_anchorPending || !m_treeView || !m_treeView->isVisible())
        return;
    const QWidget* rows = m_treeView->viewport();
    QModelIndex anchor;
    if (pointerOverTree())
        anchor = m_treeView->indexAt(rows->mapFromGlobal(QCursor::pos()));
    const QModelIndex current = m_treeView->currentIndex();
    if (!anchor.isValid() && current.isValid() && rows->rect().intersects(m_treeView->visualRect(current)))
        anchor = current;
    if (!anchor.isValid())
        anchor = m_treeView->indexAt(QPoint(1, 1));
    if (!anchor.isValid())
        return;
    m_anchor = anchor;
    m_anchorTop = m_treeView->visualRect(anchor).top();
    m_anchorScroll = m_treeView->verticalScrollBar()->value();
    // After the round's changes, the rows' pending layout and sort (a new listing is sorted
    // after a zero-time timer), then forgotten.
    m_anchorPending = true;
    QTimer::singleShot(0, this, [this] {
        m_anchorPending = false;
        restoreAnchor();
    });
}

void LocalTabPreview::restoreAnchor()
{
    if (!m_anchor.isValid() || !m_treeView) {
        m_anchor = QPersistentModelIndex();
        return;
    }
    // The view lays out its rows before it answers where one is drawn.
    const QRect drawn = m_treeView->visualRect(m_anchor);
    QScrollBar* bar = m_treeView->verticalScrollBar();
    if (bar->value() != m_anchorScroll) {
        // Scrolled meanwhile (by the user, or to bring a row into view): that place stays.
        m_anchor = QPersistentModelIndex();
        return;
    }
    if (drawn.isValid()) {
        const int moved = drawn.top() - m_anchorTop;
        if (moved != 0)
            bar->setValue(bar->value() + moved);
    }
    m_anchor = QPersistentModelIndex();
}

void LocalTabPreview::revealCurrent()
{
    // A hidden tree is not laid out for nothing (at start the folder is made current before
    // the window is up): its show event brings the folder into view. Nor is the tree scrolled
    // under a user who aims at a row.
    if (!m_revealPending || !m_treeView || !m_treeView->isVisible() || pointerOverTree())
        return;
    const auto scroll = [this] {
        const QModelIndex current = m_treeView->currentIndex();
        if (m_revealPending && current.isValid())
            m_treeView->scrollTo(current);
    };
    scroll();
    // Rows just inserted are placed by the tree's delayed layout and a new listing is sorted
    // after a zero-time timer: scroll once more after both.
    QTimer::singleShot(0, this, scroll);
}

void LocalTabPreview::onDirectoryLoaded(const QString& path)
{
    if (m_currentPath.isEmpty() || path.isEmpty())
        return;
    const QString parent = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    if (m_currentPath == path || m_currentPath.startsWith(parent))
        revealCurrent();
}

void LocalTabPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    revealCurrent();
}

void LocalTabPreview::onIndexClicked(QModelIndex index)
{
    m_revealPending = false;
    if (m_fileSystemModel && index.isValid())
        m_currentPath = m_fileSystemModel->filePath(m_treeModel->mapToSource(index));
    emit signalCurrentIndexClicked(index);
}

void LocalTabPreview::onContextMenu(QPoint pos)
{
    const QModelIndex index = m_treeView->indexAt(pos);
    if (!index.isValid())
        return;
    onIndexClicked(index);
    if (m_treeMenu && m_treeView->selectionModel() && m_treeView->selectionModel()->hasSelection())
        m_treeMenu->exec(QCursor::pos());
}

void LocalTabPreview::showToolTip(QModelIndex index)
{
    if (!index.isValid() || !m_fileSystemModel)
        return;
    const QRect rect = m_treeView->visualRect(index);
    const QPoint inPanel = m_treeView->viewport()->mapTo(this, rect.topLeft() + QPoint(60, 0));
    const QString path = m_fileSystemModel->filePath(m_treeModel->mapToSource(index));
    BrixControl::CToolTip::showText(mapToGlobal(inPanel), toolTipText(path), this);
}

void LocalTabPreview::onRowsRemoved()
{
    // A folder that disappeared from under the tree: the nearest existing ancestor of the
    // folder last made current becomes current; an invalid index is never reported.
    m_rowsRemovedPending = false;
    if (!m_fileSystemModel || !m_treeView)
        return;
    QModelIndex current = m_treeView->currentIndex();
    const QString shown = current.isValid() ? m_fileSystemModel->filePath(m_treeModel->mapToSource(current)) : QString();
    if (!current.isValid() || (!m_currentPath.isEmpty() && shown != m_currentPath)) {
        QString path = m_currentPath;
        while (!path.isEmpty() && !QFileInfo(path).isDir()) {
            const QString parent = QFileInfo(path).path();
            if (parent == path)
                break;
            path = parent;
        }
        const QModelIndex source = m_fileSystemModel->index(path);
        if (source.isValid()) {
            current = setCurrentSourceIndex(source);
            // The item view may have moved its current item to that folder already, without
            // selecting it.
            if (QItemSelectionModel* selection = m_treeView->selectionModel(); current.isValid() && selection)
                selection->select(current, QItemSelectionModel::ClearAndSelect);
        }
    }
    if (current.isValid())
        emit signalCurrentIndexClicked(current);
}

} // namespace Tarvik
