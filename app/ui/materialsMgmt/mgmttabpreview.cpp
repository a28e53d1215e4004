/*
 * Builds the column of collections, with a button for all materials, a button to add a collection
 * and a list of the custom ones, and keeps it in step with the library. initPreview() has to run
 * before the choosing and editing methods, since it creates the widgets and the model they use. A
 * row leads back to its collection through the bare name stored under collectionNameRole(), while
 * its visible text also carries the count. The checked state of the all-materials button decides
 * whether it or the current row is the chosen collection. Insert and remove signals of the
 * collections refresh the counts, including a per-material count of memberships kept as a property
 * on the material. Choices and failed writes go out as signals.
 */
#include "app/ui/materialsMgmt/mgmttabpreview.h"

#include "app/control/library/DateTimeText.h"
#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/collectiondelegates.h"
#include "app/ui/materialsMgmt/customiconengine.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>

#include <algorithm>

namespace Tarvik {

namespace {

// The context under which the texts are looked up. It has to match the translation files, or the
// bare keys would be shown.
const char kPreviewContext[] = "Tarvik::MgmtTabPreview";
// The dynamic property that holds the membership count. Reader and writer share this name, so
// changing it in one place alone would split them.
const char kCollectionCountProperty[] = "customCollectionCount";

QString previewText(const char* key)
{
    return QCoreApplication::translate(kPreviewContext, key);
}

// The star of a collection entry: plain, and filled while the entry is selected.
QIcon collectionIcon()
{
    // The QIcon made below takes over the engine, so it is not deleted here.
    auto* engine = new CustomIconEngine;
    engine->addFile(QStringLiteral(":/Editor/Button/Images/Button/favorites_nor.svg"), QSize(24, 24), QIcon::Normal,
                    QIcon::Off);
    engine->addFile(QStringLiteral(":/Editor/Button/Images/Button/favorites_sel.svg"), QSize(24, 24), QIcon::Selected,
                    QIcon::Off);
    return QIcon(engine);
}

// The widget library's button shows the icon of its state: the same one in every state.
void setAllStateIcons(BrixControl::CIconPushButton* button, const QString& path)
{
    button->setNormalIcon(path);
    button->setHoverIcon(path);
    button->setCheckedNormalIcon(path);
    button->setCheckedHoverIcon(path);
}

// The text up to the last "(" (all of it without one), trimmed.
QString beforeLastParenthesis(const QString& value)
{
    // The last parenthesis is taken because a name may hold one itself: "All (old) (12/500)" gives
    // "All (old)". Trimming removes the blank before the count.
    const int open = value.lastIndexOf(QLatin1Char('('));
    return (open < 0 ? value : value.left(open)).trimmed();
}

} // namespace

MgmtTabPreview::MgmtTabPreview(QWidget* parent) : QWidget(parent) {}

MgmtTabPreview::~MgmtTabPreview()
{
    // The model is created without a parent, and a view does not take over the model it shows, so
    // it is deleted here.
    delete pCollectionModel;
}

int MgmtTabPreview::materialCollectionCount(const QObject* material)
{
    // A material that was never counted has no such property. Its invalid value converts to 0, so
    // nothing has to be set up beforehand.
    return material ? material->property(kCollectionCountProperty).toInt() : 0;
}

void MgmtTabPreview::changeMaterialCollectionCount(QObject* material, int delta)
{
    // The count stops at 0: taking one from 0 leaves 0 and not -1. A null material is ignored.
    if (material)
        material->setProperty(kCollectionCountProperty, std::max(0, materialCollectionCount(material) + delta));
}

QString MgmtTabPreview::countText(std::size_t count, int capacity)
{
    // Gives texts such as "6/350". The cast picks an overload of arg() that takes the full size on
    // every platform.
    return QStringLiteral("%1/%2").arg(qulonglong(count)).arg(capacity);
}

void MgmtTabPreview::buildForm()
{
    // Creates the widgets and their layout: a thin line, the title row, the all-materials button
    // and the list, from top to bottom. Called once by initPreview(), which then adds the icons,
    // the model and the connections and replaces some of the texts set here.
    setObjectName(QStringLiteral("MgmtTabPreview"));
    resize(289, 697);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setWindowTitle(previewText("MgmtTabPreview"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setSpacing(0);
    grid->setContentsMargins(12, 0, 12, 0);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    // One pixel high, so the frame serves as a dividing line above the title.
    m_frame->setFixedHeight(1);
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    grid->addWidget(m_frame, 0, 0);

    m_collectWidget = new QWidget(this);
    m_collectWidget->setObjectName(QStringLiteral("collectwidget"));
    m_collectWidget->setFixedHeight(32);
    m_collectWidget->setStyleSheet(QString());
    auto* titleGrid = new QGridLayout(m_collectWidget);
    titleGrid->setObjectName(QStringLiteral("gridLayout"));
    titleGrid->setSpacing(0);
    titleGrid->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setSpacing(2);
    m_iconLabel = new QLabel(m_collectWidget);
    m_iconLabel->setObjectName(QStringLiteral("Iconlabel"));
    m_iconLabel->setFixedSize(32, 32);
    m_iconLabel->setText(QString());
    m_iconLabel->setStyleSheet(QStringLiteral("border: none;"));
    m_collectionsLabel = new BrixControl::CLabel(m_collectWidget);
    m_collectionsLabel->setObjectName(QStringLiteral("collectionsLabel"));
    // The title takes the spare width, which keeps the add button at the right edge.
    m_collectionsLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_collectionsLabel->setMinimumSize(68, 24);
    // The title reads as clearly as the entries below it on the dark ground.
    m_collectionsLabel->setStyleSheet(QStringLiteral("border: none; color: #F2F4F7; font-weight: 600;"));
    m_collectionsLabel->setText(previewText("collectionsLabel"));
    titleRow->addWidget(m_iconLabel);
    titleRow->addWidget(m_collectionsLabel);
    titleGrid->addLayout(titleRow, 0, 0);
    auto* addRow = new QHBoxLayout;
    addRow->setObjectName(QStringLiteral("horizontalLayout"));
    addRow->setSpacing(2);
    m_addButton = new BrixControl::CIconTextPushButton(m_collectWidget);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_addButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_addButton->setFixedSize(24, 24);
    m_addButton->setStyleSheet(QStringLiteral("border: none;"));
    addRow->addWidget(m_addButton);
    titleGrid->addLayout(addRow, 0, 1);
    grid->addWidget(m_collectWidget, 1, 0);

    m_allButton = new BrixControl::CIconTextPushButton(this);
    m_allButton->setObjectName(QStringLiteral("AllButton"));
    m_allButton->setFixedHeight(24);
    // Never narrower than its name and count: the column makes room for it.
    m_allButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_allButton->setEnabled(true);
    m_allButton->setToolTip(QString());
    m_allButton->setText(previewText("AllButton"));
    grid->addWidget(m_allButton, 2, 0);

    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    // The list is the widget that expands downwards, so it takes the height left over by the rows
    // above it.
    m_listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // No least size yet: keepEntriesRoom() sets the width once there is a model to measure.
    m_listView->setMinimumSize(0, 0);
    grid->addWidget(m_listView, 3, 0);
}

void MgmtTabPreview::initPreview()
{
    // The list view marks the column as built. A second call must stop here, as it would lay the
    // form out twice, connect the slots again and count the memberships of the materials double.
    if (m_listView)
        return;
    // Has to come first, because the icons set below are loaded from these resources.
    ensureMaterialsMgmtResources();
    buildForm();

    // 1. The all-materials button.
    m_allButton->setCheckable(true);
    m_allButton->setChecked(false);
    // Without this policy customContextMenuRequested is not emitted, and the menu connected below
    // would not open.
    m_allButton->setContextMenuPolicy(Qt::CustomContextMenu);
    // 2. The add button.
    // A 24 x 24 button holds its icon only: "New" names it for assistive tools.
    m_addButton->setAccessibleName(previewText("New"));
    setAllStateIcons(m_addButton, QStringLiteral(":/Editor/Button/Images/Button/common_add.svg"));
    m_addButton->setIconSize(QSize(24, 24));
    m_addButton->setToolTip(previewText("New collectorfoldButton"));
    m_addButton->setSizePolicy(QSizePolicy::Expanding, m_addButton->sizePolicy().verticalPolicy());
    // 3. The title.
    m_iconLabel->setPixmap(QIcon(QStringLiteral(":/Editor/Button/Images/Button/favorites.svg")).pixmap(32, 32));
    m_collectionsLabel->setText(previewText("College of CollectorName2"));
    m_collectionsLabel->setToolTip(QString());
    // 4. The list and its model.
    if (!pCollectionModel)
        pCollectionModel = new QStandardItemModel;
    // The columns hold the visible entry, the name, the count and the creation time.
    // addCollectionRow() builds its rows in this order, and the list shows the first column only.
    pCollectionModel->setColumnCount(4);
    pCollectionModel->setHeaderData(1, Qt::Horizontal, previewText("Name"), Qt::EditRole);
    pCollectionModel->setHeaderData(2, Qt::Horizontal, previewText("NumberOfAddedavailabvetKunjy"), Qt::EditRole);
    pCollectionModel->setHeaderData(3, Qt::Horizontal, previewText("CreationDateRFBhqPFGmI"), Qt::EditRole);
    m_listView->setModel(pCollectionModel);
    m_listView->setModelColumn(0);
    pCollectionModel->setSortRole(collectionNameRole());
    // A view does not own its delegate, so this column is made the parent and deletes it.
    m_listView->setItemDelegate(new CollectionDelegate(this));
    // A double click opens the editor for the name. newCollection() and renameCurrentCollection()
    // open it directly and do not depend on this setting.
    m_listView->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->setIconSize(QSize(24, 24));
    // The view reports the entry under the pointer without a pressed button only while tracking is
    // on; showToolTip() depends on it.
    m_listView->setMouseTracking(true);
    m_listView->setWindowTitle(QStringLiteral("QStringListModel"));
    m_listView->show();
    // Lets eventFilter() see the Return key before the list does.
    m_listView->installEventFilter(this);
    m_scrollBars = new BrixControl::CScrollBarDelegate(m_listView);
    m_scrollBars->hideScrollBar(Qt::Horizontal);
    m_scrollBars->setScrollBarAlwaysShow(true);
    // 5. The entries, the list as wide as the longest needs (up to a limit; a longer name is
    // shortened in the middle of its name and shown whole as a tool tip).
    for (auto changed : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(pCollectionModel, changed, this, &MgmtTabPreview::keepEntriesRoom);
    // The text of an entry also changes in place, when it is renamed or its count grows, so
    // inserted and removed rows alone would not keep the width right.
    connect(pCollectionModel, &QAbstractItemModel::dataChanged, this, &MgmtTabPreview::keepEntriesRoom);
    connect(pCollectionModel, &QAbstractItemModel::modelReset, this, &MgmtTabPreview::keepEntriesRoom);
    fillCollections();
    // The rows added above have each set the width through the signals. A library without
    // collections adds none, and the list still needs its least width.
    keepEntriesRoom();
    // 6. Connections.
    connect(m_allButton, &QAbstractButton::clicked, this, &MgmtTabPreview::onSystemButtonClicked);
    connect(m_addButton, &QAbstractButton::clicked, this, &MgmtTabPreview::newCollection, Qt::DirectConnection);
    connect(m_allButton, &QWidget::customContextMenuRequested, this, &MgmtTabPreview::onAllCollectionContextMenu);
    connect(m_listView, &QAbstractItemView::clicked, this, &MgmtTabPreview::onCustomButtonClicked);
    connect(m_listView, &QWidget::customContextMenuRequested, this, &MgmtTabPreview::onCustomCollectionContextMenu);
    connect(m_listView, &QAbstractItemView::entered, this, &MgmtTabPreview::showToolTip);
    // Only the collection of all materials is connected here; the custom ones are connected row by
    // row in connectCollection().
    if (CollectionManager* collections = findCollectionManager()) {
        if (Collection* all = collections->getAllCollection()) {
            connect(all, &Collection::signalEndMaterialInserted, this, &MgmtTabPreview::onUpdateMaterialNumOfAll);
            connect(all, &Collection::signalEndMaterialRemoved, this, &MgmtTabPreview::onUpdateMaterialNumOfAll);
        }
    }
}

void MgmtTabPreview::fillCollections()
{
    CollectionManager* collections = findCollectionManager();
    MaterialManager* materials = mgmt::programMaterialManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    // Without the library the button keeps the text from buildForm() and the list stays empty.
    if (!collections || !materials || !all)
        return;
    setAllStateIcons(m_allButton, QStringLiteral(":/Editor/Button/Images/Button/favorites_nor.svg"));
    // With no library folder set there is nothing to count, so the button shows its name alone and
    // no collections are listed.
    if (LocationsSetting().managePath().isEmpty()) {
        m_allButton->setText(previewText("AllingredientsName"));
        m_allButton->setToolTip(QString());
        return;
    }
    m_allButton->setText(previewText("AllingredientsName") + QStringLiteral(" (") +
                         countText(all->getMaterialCount(), kAllCapacity) + QLatin1Char(')'));
    m_allButton->setToolTip(QString());
    for (const std::string& name : collections->getCustomCollectionNames()) {
        Collection* collection = collections->getCollection(5, name);
        if (!collection)
            continue;
        // A membership of a material the library no longer knows is left out; the collection
        // and the ones after it are still listed.
        for (int id : collection->getMaterialIds()) {
            Material* material = materials->getMaterial(id);
            if (!material) {
                qWarning().noquote() << "[FAIL]" << "unknown material id in collection" << id
                                     << QString::fromStdString(name);
                continue;
            }
            // One is added per membership, so a material in three collections ends at 3. The count
            // builds on what is there already, which is why the filling may run only once.
            changeMaterialCollectionCount(material, +1);
        }
        const QString shown = QString::fromStdString(name);
        // The number shown is that of all stored ids, including those whose material is unknown.
        addCollectionRow(shown, countText(collection->getMaterialIds().size(), kCustomCapacity),
                         QString::fromStdString(timeToDateTimeString(collection->getCreateTime())), true);
        // The row was appended, so it is the last one.
        QStandardItem* item = pCollectionModel->item(pCollectionModel->rowCount() - 1, 0);
        // The bare name goes in under its own role, because the visible text ends in the count and
        // could not be used to look the collection up.
        item->setData(shown, collectionNameRole());
        item->setData(int(collection->getMaterialIds().size()), collectionCountRole());
        item->setToolTip(shown);
        connectCollection(collection);
    }
}

void MgmtTabPreview::addCollectionRow(const QString& name, const QString& count, const QString& createTime, bool append)
{
    // Makes a whole row, with an entry such as "Roof (6/350)" in front. Filling the list appends
    // and so keeps the manager's order, while a new collection goes to row 0. The model owns the
    // items afterwards. The roles and the tool tip are left to the caller.
    auto* entry = new QStandardItem(collectionIcon(), name + QStringLiteral(" (%1)").arg(count));
    const QList<QStandardItem*> row{entry, new QStandardItem(name), new QStandardItem(count),
                                    new QStandardItem(createTime)};
    if (append)
        pCollectionModel->appendRow(row);
    else
        pCollectionModel->insertRow(0, row);
}

void MgmtTabPreview::connectCollection(Collection* collection)
{
    // Unique, because a collection connected twice would run the slots twice and change the
    // membership counts of its materials by two.
    connect(collection, &Collection::signalEndMaterialInserted, this, &MgmtTabPreview::onCustomCollectionNumAdded,
            Qt::UniqueConnection);
    connect(collection, &Collection::signalEndMaterialRemoved, this, &MgmtTabPreview::onCustomCollectionNumDeleted,
            Qt::UniqueConnection);
}

QString MgmtTabPreview::uniqueCollectionName(const QString& baseName) const
{
    CollectionManager* collections = findCollectionManager();
    if (!collections)
        return QString();
    const std::vector<std::string> names = collections->getCustomCollectionNames();
    // Compares the full name exactly, so names that differ only in case count as different.
    auto taken = [&](const QString& candidate) {
        return std::find(names.begin(), names.end(), candidate.toStdString()) != names.end();
    };
    QString candidate = baseName;
    // Counts up from 2 until a name is free, with a leading zero up to 9. If "Roof" and "Roof_02"
    // are taken the result is "Roof_03", and after "Roof_09" comes "Roof_10". A base name that is
    // free is used unchanged.
    for (int i = 2; taken(candidate); ++i)
        candidate = baseName + (i <= 9 ? QStringLiteral("_0%1") : QStringLiteral("_%1")).arg(i);
    return candidate;
}

bool MgmtTabPreview::addCollection(const QString& baseName)
{
    if (!pCollectionModel)
        return false;
    if (pCollectionModel->rowCount() == 0)
        emit signalCusCollectionEmpty(false);
    CollectionManager* collections = findCollectionManager();
    if (!collections)
        return false;
    // Tested before a row is made, so at the limit the list stays as it is and the user gets the
    // dialog.
    if (int(collections->getCustomCollectionNames().size()) >= kMaxCustomCollections) {
        BrixControl::CModalTipDialog dialog(this);
        dialog.setDialogModel(1);
        dialog.setContentText(previewText("TheMaterialSetHasReaxGkXzePV").arg(kMaxCustomCollections));
        dialog.exec();
        return false;
    }
    // Has to be off before currentCollection() is asked below, which would otherwise return the
    // collection of all materials and not the new one.
    m_allButton->setChecked(false);
    const QString name = uniqueCollectionName(baseName).trimmed();
    // The row comes before the collection itself and is taken out again if the library refuses. It
    // goes on top, so row 0 is the new entry in the lines that follow.
    addCollectionRow(name, countText(0, kCustomCapacity),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), false);
    QStandardItem* item = pCollectionModel->item(0, 0);
    item->setData(name, collectionNameRole());
    item->setData(0, collectionCountRole());
    item->setToolTip(name);
    // Makes the new row the current one. The lookup at the end and the editor opened by
    // newCollection() both work on the current row.
    m_listView->setCurrentIndex(item->index());
    int id = 0;
    if (!collections->createCustomCollection(id, name.toStdString())) {
        // No entry stays for a collection that does not exist, and the user hears why.
        pCollectionModel->removeRow(0);
        // With no row left to choose, the choice falls back to all materials.
        if (pCollectionModel->rowCount() == 0)
            m_allButton->setChecked(true);
        FileMgmtDatabase* database = findFileMgmtDatabase();
        const QString why = database ? database->lastWriteError() : QString();
        // Both values go into one arg() call, so a "%2" inside a collection name is not taken for
        // the place of the reason. A general text stands in when the database gives no reason.
        emit signalWriteFailed(previewText("CollectionNotCreated%1Why%2Msg")
                                   .arg(name, why.isEmpty() ? previewText("TheLibraryRefusedTheChangeMsg") : why));
        return false;
    }
    // The current row carries the new name, so this finds the collection just created. Without the
    // connection its count would stay at 0 when materials are added.
    if (Collection* created = currentCollection())
        connectCollection(created);
    return true;
}

void MgmtTabPreview::newCollection()
{
    if (!addCollection(previewText("FoundersName")))
        return;
    // Opens the name for editing at once, on the row that addCollection() made current. If it
    // failed, the method has already returned, and the refusal was told there.
    m_listView->edit(m_listView->currentIndex());
    m_listView->setCurrentIndex(pCollectionModel->index(0, 0));
    emit signalAddCollection();
    emit signalPreviewCollection();
}

void MgmtTabPreview::deleteCollection(Collection* collection)
{
    if (!collection || !pCollectionModel || !findCollectionManager())
        return;
    // The collection passed in decides the wording of the question, but what gets deleted is the
    // collection named by the current row. Callers must therefore pass the one that
    // currentCollection() gives.
    CheckBoxDialogWithButton dialog;
    dialog.setIconType(4);
    dialog.setCheckBoxText(false, QString());
    dialog.clearCheckBox();
    dialog.setTipText(collection->getMaterialIds().empty() ? previewText("Could you delete theMsg")
                                                           : previewText("Does the collectorMsg"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QModelIndex current = m_listView->currentIndex();
    // The name is copied before the removal, so the failure message does not depend on the
    // collection or its row.
    const QString name = current.sibling(current.row(), 0).data(collectionNameRole()).toString();
    CollectionManager* collections = findCollectionManager();
    // The library goes first and the row follows only on success, so the list does not lose a
    // collection that still exists. If the removal fails and the library no longer finds the name,
    // the row stays and no failure is told.
    if (collections && collections->removeCustomCollection(name.toStdString())) {
        if (!pCollectionModel->removeRow(current.row()))
            qDebug() << "removeRow" << current.row() << "failed.";
        if (pCollectionModel->rowCount() == 0) {
            m_allButton->setChecked(true);
            // Tells listeners that the last custom collection is gone, after the choice has moved
            // to all materials.
            emit signalCusCollectionEmpty(true);
        }
    } else if (collections && collections->getCollection(5, name.toStdString())) {
        // The library kept it: the entry stays, and the user hears why.
        FileMgmtDatabase* database = findFileMgmtDatabase();
        const QString why = database ? database->lastWriteError() : QString();
        emit signalWriteFailed(previewText("CollectionNotDeleted%1Why%2Msg")
                                   .arg(name, why.isEmpty() ? previewText("TheLibraryRefusedTheChangeMsg") : why));
    }
    // Sent after a refusal too; only cancelling the question or a failed check at the start leaves
    // it out.
    emit signalPreviewCollection();
}

Collection* MgmtTabPreview::currentCollection() const
{
    CollectionManager* collections = findCollectionManager();
    if (!collections || !pCollectionModel)
        return nullptr;
    // The button is asked first, because clearing the selection of a list leaves its current index
    // in place. Going by the index alone would return the row chosen before.
    if (m_allButton && m_allButton->isChecked())
        return collections->getAllCollection();
    const QModelIndex current = m_listView ? m_listView->currentIndex() : QModelIndex();
    if (!current.isValid())
        return nullptr;
    // The first column holds the stored name, so the index is moved there whichever column is
    // current. The name is then looked up in the library, and the result is null if it is not
    // known there.
    const QString name = current.sibling(current.row(), 0).data(collectionNameRole()).toString();
    return collections->getCollection(5, name.toStdString());
}

std::string MgmtTabPreview::currentCollectionName() const
{
    Collection* collection = currentCollection();
    if (!collection)
        return std::string();
    // The title of the button is the only place where this column keeps the name for all
    // materials, so the count is cut off it. A custom collection is asked for its name directly.
    // With nothing chosen the result is empty.
    if (m_allButton->isChecked())
        return beforeLastParenthesis(m_allButton->text()).toStdString();
    return collection->getName();
}

void MgmtTabPreview::setAllCollectionTitle(const QString& name)
{
    CollectionManager* collections = findCollectionManager();
    Collection* all = collections ? collections->getAllCollection() : nullptr;
    if (!all || !m_allButton)
        return;
    // Sets the name and a fresh count together. Later count changes keep this name, because
    // onUpdateMaterialNumOfAll() replaces only the part in the last parentheses.
    m_allButton->setText(name + QStringLiteral(" (") + countText(all->getMaterialCount(), kAllCapacity) +
                         QLatin1Char(')'));
    m_allButton->setToolTip(name);
}

void MgmtTabPreview::renameCurrentCollection(Collection* collection)
{
    if (!collection || !m_listView)
        return;
    const QModelIndex current = m_listView->currentIndex();
    if (!current.isValid())
        return;
    // Brings the stored count up to date before the editor opens. The collection passed in
    // supplies this number alone; the entry being renamed is the current row.
    pCollectionModel->setData(current.sibling(current.row(), 0), int(collection->getMaterialIds().size()),
                              collectionCountRole());
    // Only opens the editor. The new name is dealt with when the editing is finished, not in this
    // method.
    m_listView->edit(current);
}

// ---- choosing ----

void MgmtTabPreview::onSystemButtonClicked()
{
    // A checkable button has already changed its state when clicked() arrives, so finding it off
    // means that it was on before the click.
    if (!m_allButton->isChecked()) {
        // A click on the chosen button keeps it chosen.
        m_allButton->setChecked(true);
        return;
    }
    emit signalSystemButtonClicked();
    // Takes away the highlight only. The list still has a current index, which does not count
    // while the button is checked.
    m_listView->clearSelection();
}

void MgmtTabPreview::onCustomButtonClicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Switched off before the signal goes out, so a listener that asks for the current collection
    // gets this row's one.
    m_allButton->setChecked(false);
    m_listView->setCurrentIndex(index);
    emit signalCustomBtnClicked();
}

void MgmtTabPreview::keepEntriesRoom()
{
    // An entry reads "name (count/limit)" beside its star; at the least window size the list
    // cut "Example pictures (6/350)" to "Example pictures (6/35…".
    if (!m_listView || !pCollectionModel)
        return;
    const QFontMetrics metrics = m_listView->fontMetrics();
    int widest = 0;
    for (int row = 0; row < pCollectionModel->rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(pCollectionModel->index(row, 0).data().toString().trimmed()));
    // With a star of 24 and a frame of 1 the extra room is 24 + 24 + 2 + 12 = 62 pixels. An entry
    // 150 wide then gives 212, and from 298 on the limit of 360 holds.
    const int chrome = m_listView->iconSize().width() + 24 /* margins around the star and the text */ +
                       2 * m_listView->frameWidth() + 12 /* the scroll bar beside the rows */;
    const int room = std::min(widest + chrome, 360);
    // Set only when it differs, since this runs for each change in the model and a new least width
    // makes the layout work again.
    if (m_listView->minimumWidth() != room)
        m_listView->setMinimumWidth(room);
}

bool MgmtTabPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Return opens the chosen collection, and true keeps the key from the list, which would
    // otherwise act on it too. The Enter key of the number pad is a different key in Qt and passes
    // through.
    if (watched == m_listView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        emit signalPreviewCollection();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MgmtTabPreview::onAllCollectionContextMenu(QPoint)
{
    // Checking the button from code does not emit clicked(), so the choice is announced by hand
    // before the menu opens. The menu then acts on all materials.
    m_allButton->setChecked(true);
    emit signalSystemButtonClicked();
    m_listView->clearSelection();
    if (pAllMenu)
        pAllMenu->exec(QCursor::pos());
}

void MgmtTabPreview::onCustomCollectionContextMenu(QPoint pos)
{
    // A right click first chooses the entry under it, so the menu acts on that one and not on an
    // earlier choice. On the empty ground below the entries the index is invalid and no menu
    // opens.
    const QModelIndex index = m_listView->indexAt(pos);
    if (index.isValid())
        onCustomButtonClicked(index);
    if (pCustomMenu && index.isValid() && m_listView->selectionModel() &&
        m_listView->selectionModel()->hasSelection())
        pCustomMenu->exec(QCursor::pos());
}

// ---- counts ----

void MgmtTabPreview::onUpdateMaterialNumOfAll()
{
    // The collection is the sender of the signal. In a direct call there is no sender, and nothing
    // is changed.
    auto* all = qobject_cast<Collection*>(sender());
    if (!all || !m_allButton)
        return;
    // Only the count is replaced: "All (12/500)" becomes "All (13/500)", and a name given by
    // setAllCollectionTitle() is kept.
    m_allButton->setText(beforeLastParenthesis(m_allButton->text()) + QStringLiteral(" (") +
                         countText(all->getMaterialCount(), kAllCapacity) + QLatin1Char(')'));
}

void MgmtTabPreview::onCustomCollectionNumAdded(int startPos, int lastPos)
{
    MaterialManager* materials = mgmt::programMaterialManager();
    auto* collection = qobject_cast<Collection*>(sender());
    if (!materials || !findCollectionManager() || !collection)
        return;
    const std::vector<int>& ids = collection->getMaterialIds();
    // Both ends belong to the range, which is clipped to the list. Positions 4 to 6 in a list of 6
    // ids count the materials at 4 and 5, and a negative start begins at 0.
    for (int position = std::max(0, startPos); position <= lastPos && position < int(ids.size()); ++position) {
        Material* material = materials->getMaterial(ids[std::size_t(position)]);
        if (!material) {
            // An id without a material counts for nobody; the row is still brought up to date.
            qWarning().noquote() << "[FAIL]" << "unknown material id in collection" << ids[std::size_t(position)]
                                 << QString::fromStdString(collection->getName());
            continue;
        }
        changeMaterialCollectionCount(material, +1);
    }
    // Once after the loop, as the row takes its number from the whole collection and not from the
    // steps.
    updateCollectionCount(collection);
}

void MgmtTabPreview::onCustomCollectionNumDeleted(int id)
{
    MaterialManager* materials = mgmt::programMaterialManager();
    Material* material = materials ? materials->getMaterial(id) : nullptr;
    auto* collection = qobject_cast<Collection*>(sender());
    if (!material)
        return;
    // Undoes the one that was added for this membership, so the material keeps the count of the
    // collections it is still in.
    changeMaterialCollectionCount(material, -1);
    if (collection)
        updateCollectionCount(collection);
}

void MgmtTabPreview::updateCollectionCount(Collection* collection)
{
    if (!collection || !pCollectionModel)
        return;
    // Read from the collection itself and not counted up or down, so a missed signal is made good
    // by the next one.
    const std::size_t count = collection->getMaterialIds().size();
    const QString counted = countText(count, kCustomCapacity);
    const QString name = QString::fromStdString(collection->getName());
    for (int row = 0; row < pCollectionModel->rowCount(); ++row) {
        QStandardItem* item = pCollectionModel->item(row, 0);
        // The row is found by the stored name and not by position, because new collections are put
        // in at the top and move the others down.
        if (!item || item->data(collectionNameRole()).toString() != name)
            continue;
        const QString shown = item->text();
        const int open = shown.indexOf(QLatin1Char('('));
        item->setText((open < 0 ? shown : shown.left(open)).trimmed() + QStringLiteral(" (") + counted +
                      QLatin1Char(')'));
        // The number is kept in three places: the entry's text, this role and the count column.
        // They are changed together so that they agree.
        item->setData(int(count), collectionCountRole());
        if (QStandardItem* countItem = pCollectionModel->item(row, 2))
            countItem->setText(counted);
    }
}

void MgmtTabPreview::showToolTip(QModelIndex index)
{
    if (!index.isValid())
        return;
    // Two steps lead to the screen: from the list to this column, then from the column to global
    // coordinates. The 60 pixels move the tip to the right, past the star and the start of the
    // name.
    const QPoint inPanel = m_listView->mapTo(this, m_listView->visualRect(index).topLeft() + QPoint(60, 0));
    // The stored name is shown, without the count, so it is complete even where the row is
    // shortened.
    BrixControl::CToolTip::showText(mapToGlobal(inPanel), index.data(collectionNameRole()).toString().trimmed());
}

} // namespace Tarvik
