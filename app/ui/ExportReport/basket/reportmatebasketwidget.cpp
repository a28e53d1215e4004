/*
 * Mirrors the groups of the working set as rows of an item model. A row carries its group's key as
 * display text, and that text is how later signals from the set find the row again. Requests to
 * remove travel the other way, from the delegate and the clear button through this widget's own
 * signals to the set. The count behind the title is kept by hand beside the model: adding a row
 * raises it, the model's rowsRemoved lowers it, and clearing sets it to zero, so a new way of
 * changing rows must keep the two in step.
 */
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/basket/reportmateitem.h"
#include "app/ui/ExportReport/basket/reportmateitemdelegate.h"
#include "app/ui/ExportReport/basket/reportmatelistview.h"
#include "core/tags/colortags.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <mutex>

// The static library's resource object would be dropped by the linker otherwise;
// Q_INIT_RESOURCE must be used outside any namespace.
static void initBasketResourceFile()
{
    Q_INIT_RESOURCE(basket);
}

namespace Tarvik {

// What a tile shows of one group. Links and paths get one entry each per open material, so the
// same index in both means the same picture. When hasGroupName is false, the name was taken from
// the first file.
struct ReportMateBasketWidget::GroupContent
{
    QVector<ReportMaterialUrl> urls;
    QStringList paths;
    QString tagIconPath;
    QString name;
    bool hasGroupName = false;
};

// The order of the three set-up calls is fixed: setupUi makes the widgets, initUi adds the model
// and the delegate to them, and initConnections uses both. Groups already in the set are listed
// last, because adding a row needs the model, the title and the clear button.
ReportMateBasketWidget::ReportMateBasketWidget(QWidget* parent) : QWidget(parent)
{
    static std::once_flag once;
    std::call_once(once, initBasketResourceFile);
    qRegisterMetaType<QVector<ReportMaterialUrl>>("QVector<ReportMaterialUrl>");
    setupUi();
    initUi();
    initConnections();
    // The report editor is built when it is first needed, often after the working set has
    // taken its pictures: the groups parsed before then are listed as their signals would
    // have listed them (in key order, which is the order they were registered in).
    if (TakedCollection* set = workCollection())
        for (const auto& entry : set->materialGroups())
            onMaterialGroupBeAdded(entry.first);
}

ReportMateBasketWidget::~ReportMateBasketWidget()
{
    // The list goes first: it refers to the model and the delegate, which have no parent.
    disconnect(m_model, nullptr, this, nullptr);
    // Deleting a child takes it off its parent's list, so the base class does not delete the list
    // view a second time. The model was disconnected before, so nothing it sends while going away
    // reaches onUpdateQuantity.
    delete m_listView;
    delete m_model;
    delete m_delegate;
}

void ReportMateBasketWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ReportMateBasketWidget"));
    resize(176, 753);
    setMaximumSize(224, 16777215);
    setStyleSheet(QString());
    setWindowTitle(QCoreApplication::translate("ReportMateBasketWidget", "ReportMateBasketWidget"));

    m_outerLayout = new QHBoxLayout(this);
    m_outerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_outerLayout->setSpacing(6);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_mainWidget = new QWidget(this);
    m_mainWidget->setObjectName(QStringLiteral("mainWidget"));
    m_mainWidget->setMaximumWidth(176);
    m_mainWidget->setStyleSheet(QString());
    m_outerLayout->addWidget(m_mainWidget);

    m_mainLayout = new QVBoxLayout(m_mainWidget);
    m_mainLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_mainLayout->setSpacing(6);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QWidget(m_mainWidget);
    m_toolBar->setObjectName(QStringLiteral("toolBarWidget"));
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_toolBar->setMinimumHeight(32);
    m_mainLayout->addWidget(m_toolBar);

    m_toolBarLayout = new QHBoxLayout(m_toolBar);
    m_toolBarLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_toolBarLayout->setSpacing(0);
    m_toolBarLayout->setContentsMargins(8, 8, 8, 8);
    m_title = new BrixControl::CLabel(m_toolBar);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_title->setAlignment(Qt::AlignJustify | Qt::AlignVCenter);
    m_title->setWordWrap(true);
    m_title->setText(QCoreApplication::translate("ReportMateBasketWidget", "PatientsName"));
    m_toolBarLayout->addWidget(m_title);
    m_toolBarLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Each call appends its button to the tool bar's layout, so the order of the calls is the
    // order on screen: clear, then pick-up, both after the stretching spacer.
    auto makeButton = [this](const char* name) {
        auto* button = new BrixControl::CIconPushButton(m_toolBar);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setMinimumSize(24, 24);
        button->setMaximumSize(24, 24);
        m_toolBarLayout->addWidget(button);
        return button;
    };
    m_clearButton = makeButton("clearButton");
    m_pickupButton = makeButton("pickupButton");

    m_listView = new ReportMateListView(m_mainWidget);
    m_listView->setObjectName(QStringLiteral("pReportMateListView"));
    m_listView->setMaximumWidth(176);
    m_listView->setStyleSheet(QString());
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setDragDropMode(QAbstractItemView::DragDrop);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setIconSize(QSize(200, 200));
    m_listView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_listView->setMovement(QListView::Free);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setProperty("isWrapping", true);
    m_listView->setResizeMode(QListView::Fixed);
    m_listView->setLayoutMode(QListView::SinglePass);
    m_listView->setSpacing(0);
    // Switching the view mode makes Qt reset the layout properties that were not set explicitly;
    // movement, flow, wrapping, resize mode and spacing were set above and therefore keep their
    // values.
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setModelColumn(0);
    m_listView->setSelectionRectVisible(false);
    m_mainLayout->addWidget(m_listView);
}

void ReportMateBasketWidget::initUi()
{
    setMaximumWidth(176);
    // The widget library's dark panel behind the title (the editor's sheet may override it).
    QPalette dark = palette();
    dark.setColor(QPalette::Window, BrixControl::Look::list);
    dark.setColor(QPalette::WindowText, BrixControl::Look::text);
    setPalette(dark);
    // A child widget does not paint its own window colour by default, so without this the palette
    // would have no visible effect behind the title.
    setAutoFillBackground(true);
    updateTitle();
    m_clearButton->setEnabled(false);
    m_model = new QStandardItemModel;
    m_listView->setModel(m_model);
    m_listView->setDragDropMode(QAbstractItemView::DragDrop);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (BrixControl::CScrollBarDelegate* bars = m_listView->scrollBarDelegate()) {
        bars->hideScrollBar(Qt::Horizontal);
        bars->setScrollBarAlwaysShow(true);
    }
    m_delegate = new ReportMateItemDelegate;
    m_listView->setItemDelegate(m_delegate);
    // The request is only passed on: initConnections ties this widget's signal to the set, and
    // onRemoveMaterialGroup takes the row out when the set reports the removal.
    connect(m_delegate, &ReportMateItemDelegate::signalRemoveMaterialGroupToCollection, this,
            &ReportMateBasketWidget::signalRemoveMaterialGroupToCollection);

    // The icon buttons draw their pictures from the paths (the disabled one as a property).
    const QString fold = QStringLiteral(":/Editor/Button/Images/Button/fold.svg");
    m_pickupButton->setIconSize(QSize(16, 16));
    m_pickupButton->setNormalIcon(fold);
    m_pickupButton->setHoverIcon(fold);
    m_pickupButton->setToolTip(tr("PackUpH3S1B9OO"));
    const QString clear = QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/icon_delete.svg");
    m_clearButton->setIconSize(QSize(16, 16));
    m_clearButton->setProperty("m_disabledIcon",
                               QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/icon_delete_dis.svg"));
    m_clearButton->setNormalIcon(clear);
    m_clearButton->setHoverIcon(clear);
    m_clearButton->setToolTip(tr("Clear"));
}

// The set is looked up once here. Without a working set at construction only the connections
// inside the widget are made, so the basket has to be built after the set exists in order to
// follow it.
void ReportMateBasketWidget::initConnections()
{
    if (TakedCollection* set = workCollection()) {
        connect(set, &TakedCollection::signalMaterialGroupParseFinish, this,
                &ReportMateBasketWidget::onMaterialGroupBeAdded);
        connect(set, &TakedCollection::signalRemoveMaterialGroup, this, &ReportMateBasketWidget::onRemoveMaterialGroup);
        connect(set, &TakedCollection::signalRemoveAllMaterialGroup, this,
                &ReportMateBasketWidget::onRemoveAllMaterialGroup);
        connect(set, &TakedCollection::signalMaterialGroupchanged, this,
                &ReportMateBasketWidget::onMaterialGroupchanged);
        connect(this, &ReportMateBasketWidget::signalRemoveMaterialGroupToCollection, set,
                &TakedCollection::onRemoveMaterialGroupToCollection);
        connect(this, &ReportMateBasketWidget::signalRemoveAllMaterialGroupToCollection, set,
                &TakedCollection::onRemoveAllMaterialGroupToCollection);
    }
    connect(m_model, &QStandardItemModel::rowsRemoved, this, &ReportMateBasketWidget::onUpdateQuantity);
    connect(m_pickupButton, &QPushButton::clicked, this, &ReportMateBasketWidget::onPickUpBtnClicked);
    connect(m_clearButton, &QPushButton::clicked, this, &ReportMateBasketWidget::onClearBtnClicked);
    connect(m_listView, &ReportMateListView::signalDropAddMaterial, this, &ReportMateBasketWidget::onDropAddMaterial);
}

TakedCollection* ReportMateBasketWidget::workCollection() const
{
    CollectionManager* manager = findCollectionManager();
    return manager ? qobject_cast<TakedCollection*>(manager->getWorkCollection()) : nullptr;
}

// Rows that are not a ReportMateItem are skipped, so a position in the list equals the row number
// only as long as the model holds nothing else.
QVariantList ReportMateBasketWidget::materialList() const
{
    QVariantList list;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (auto* item = dynamic_cast<ReportMateItem*>(m_model->item(row, 0)))
            list.append(QVariant::fromValue(item->materialUrls()));
    return list;
}

QString ReportMateBasketWidget::titleText() const
{
    return m_title->text();
}

bool ReportMateBasketWidget::isEmpty() const
{
    return m_model->rowCount() == 0;
}

// The count goes where the translated text has its place marker. The field width is 0, so the
// blank given as fill never appears: 7 is shown as "7".
void ReportMateBasketWidget::updateTitle()
{
    m_title->SetText(tr("PatientsName").arg(m_count, 0, 10, QLatin1Char(' ')));
}

ReportMateBasketWidget::GroupContent ReportMateBasketWidget::contentOf(const MaterialGroup& group)
{
    GroupContent content;
    MaterialTakedManager* registry = findTakedManager();
    const std::vector<unsigned> ids = group.getTakedIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        TakedMaterial* material = registry ? registry->getTakedMaterial(ids[i]) : nullptr;
        if (!material)
            continue;
        // The icon belongs to the first id alone. With ids 5 and 8 of which only 8 is open, 8
        // supplies a path and a link but the icon path stays empty.
        if (i == 0)
            content.tagIconPath = colorTagIconPath(colorTagFromName(material->getColorTagName()));
        const TakedMaterialFileInfo info = material->getFileInfo();
        const QString path = QString::fromStdString(info.strFilePath);
        content.paths << path;
        ReportMaterialUrl url(info.iLibraryId, path, 1);
        url.updateMaterialType();
        content.urls.append(url);
    }
    content.name = group.getName();
    content.hasGroupName = true;
    // A group without a name of its own takes that of its first open file, so "hall.jpg" gives
    // "hall". The cleared flag also tells the tile to derive the name again whenever it is asked
    // for. With no open material the name stays empty.
    if (content.name.isEmpty() && !content.urls.isEmpty()) {
        content.name = ReportMateItem::nameFromUrl(content.urls.first());
        content.hasGroupName = false;
    }
    return content;
}

ReportMateItem* ReportMateBasketWidget::createMateItem(int soleKey)
{
    TakedCollection* set = workCollection();
    MaterialGroup* group = set ? set->getMaterialGroup(soleKey) : nullptr;
    if (!group || group->getKind() != 1)
        return nullptr;
    const GroupContent content = contentOf(*group);
    if (content.paths.isEmpty())
        return nullptr;
    auto* item = new ReportMateItem;
    item->setMaterialUrls(content.urls);
    // Builds the thumbnail keys anew and so replaces those setMaterialUrls has just made; the keys
    // that count are the ones from the paths.
    item->setFilePaths(content.paths);
    item->setName(content.name, content.hasGroupName);
    item->setTagIconPath(content.tagIconPath);
    item->setSoleKey(soleKey);
    // This text is the row's identity: rowOfKey searches for the same decimal form, so changing
    // one means changing the other.
    item->setData(QString::number(soleKey), Qt::DisplayRole);
    return item;
}

// Compares the whole text, so key 12 does not find the row of 112. Gives -1 for a key without a
// row, and the first row if several match.
int ReportMateBasketWidget::rowOfKey(int soleKey) const
{
    const QList<QStandardItem*> found = m_model->findItems(QString::number(soleKey), Qt::MatchExactly, 0);
    return found.isEmpty() ? -1 : found.first()->row();
}

void ReportMateBasketWidget::onMaterialGroupBeAdded(int iSoleKey)
{
    ReportMateItem* item = createMateItem(iSoleKey);
    if (!item)
        return;
    // The model owns the item from here on. The count is raised by hand, since only removals are
    // connected to a slot.
    m_model->appendRow(item);
    ++m_count;
    updateTitle();
    if (!m_clearButton->isEnabled())
        m_clearButton->setEnabled(true);
    emit signalUpdateReportDocumentState();
}

// Every path gets a list of its own, but only files that made a group add to the groups: two paths
// of which one fails give two lists and one group. No row is added here; it appears through
// onMaterialGroupBeAdded once the set reports the group as parsed. After a refusal the set must
// not keep the pointers, because they are deleted.
void ReportMateBasketWidget::onDropAddMaterial(std::vector<std::string> filePathVec)
{
    TakedCollection* set = workCollection();
    if (!set)
        return;
    std::vector<MaterialGroup*> groups;
    std::vector<std::vector<std::string>> lists;
    for (const std::string& path : filePathVec) {
        lists.push_back({path});
        if (MaterialGroup* group = createMaterialGroupForFile(path))
            groups.push_back(group);
    }
    // The working set takes the groups over only when it accepts them: a refused drop
    // (a file that made no group, a busy or full set) frees them here.
    if (!set->addMaterialGroupsByPaths(groups, lists))
        for (MaterialGroup* group : groups)
            delete group;
}

// A key without a row, such as that of a group never listed, is ignored. The count is not touched
// here: removeRow makes the model send rowsRemoved, which runs onUpdateQuantity.
void ReportMateBasketWidget::onRemoveMaterialGroup(int iSoleKey)
{
    const int row = rowOfKey(iSoleKey);
    if (row >= 0)
        m_model->removeRow(row);
}

void ReportMateBasketWidget::clearRows()
{
    // Clearing sends no removal notification: the count is set here.
    m_model->clear();
    m_count = 0;
    updateTitle();
    m_clearButton->setEnabled(false);
    emit signalUpdateReportDocumentState();
}

void ReportMateBasketWidget::onRemoveAllMaterialGroup()
{
    clearRows();
}

// Updates the items in place, so rows, their order and the count stay as they are. Keys without a
// row are passed over; a group that has gone or is of another kind leaves its tile unchanged.
void ReportMateBasketWidget::onMaterialGroupchanged(QVector<int> soleKeyVect)
{
    TakedCollection* set = workCollection();
    for (int key : soleKeyVect) {
        const int row = rowOfKey(key);
        auto* item = row >= 0 ? dynamic_cast<ReportMateItem*>(m_model->item(row, 0)) : nullptr;
        if (!item || !set)
            continue;
        MaterialGroup* group = set->getMaterialGroup(key);
        if (!group || group->getKind() != 1)
            continue;
        const GroupContent content = contentOf(*group);
        item->setMaterialUrls(content.urls);
        item->setFilePaths(content.paths);
        item->setName(content.name, content.hasGroupName);
        item->setTagIconPath(content.tagIconPath);
        // Follows all the setters, so the tile is refreshed with links, paths, name and icon that
        // belong together.
        item->refresh();
    }
}

// Toggles rather than hides: the slot is public, and a call while the basket is hidden shows it
// again. The signal is sent in both cases, so a receiver has to check the visibility itself.
void ReportMateBasketWidget::onPickUpBtnClicked()
{
    setVisible(!isVisible());
    emit signalHideMateBasketWidget();
}

void ReportMateBasketWidget::onClearBtnClicked()
{
    BrixControl::CModalTipDialog question(this);
    question.setObjectName(QStringLiteral("ClearBasketQuestion"));
    question.SetCloseBtnVisible(true);
    question.setDialogSize(1);
    question.setDialogModel(3);
    question.SetCancelBtnText(tr("UndoMerge"));
    question.SetConfirmBtnVisible(true);
    question.SetConfirmBtnText(tr("Clear"));
    question.setContentText(tr("emptyAllMaterialInTheSheet"));
    if (question.exec() != 1)
        return;
    // The rows go first and the set is told afterwards. When it answers with its own remove-all
    // signal, clearRows runs again on an empty model and merely repeats the title, the disabled
    // button and the state signal.
    clearRows();
    emit signalRemoveAllMaterialGroupToCollection();
}

// Runs once per rowsRemoved signal and subtracts one, whatever the size of the removed range. Rows
// therefore have to be removed one at a time: taking out three with one call would lower the count
// by one only.
void ReportMateBasketWidget::onUpdateQuantity()
{
    --m_count;
    updateTitle();
    m_clearButton->setEnabled(true);
    if (m_count == 0)
        m_clearButton->setEnabled(false);
    emit signalUpdateReportDocumentState();
}

} // namespace Tarvik
