/*
 * Runs the library window, which shows either the library's collections or a folder on disk in one
 * preview area, with one selection counter, action set and information panel for both.
 * m_nCurrentTab tells which side is in force, 0 for the library and 1 for the local files, and has
 * to change before the shared widgets are switched, because the slots test it. The caller runs
 * init once after construction; deferredInit follows in idle time with the first collection, the
 * menus and more connections. Selection changes end in updateActionsForSelection, which picks the
 * side's rule.
 */
#include "app/ui/materialsMgmt/materialsmgmt.h"
#include "app/ui/materialsMgmt/deferredfileiconprovider.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"

#include "app/control/library/collection/collection.h"
#include "app/control/library/collection/collectionmanager.h"
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialfileinfo.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/collectiondelegates.h"
#include "app/model/localfoldermodels.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/ui/mainframe/coverpage.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/emptymateriallibview.h"
#include "app/ui/materialsMgmt/filterstatewidget.h"
#include "app/ui/materialsMgmt/librarydialogs.h"
#include "app/ui/materialsMgmt/localfiletoolbar.h"
#include "app/ui/materialsMgmt/localfileview.h"
#include "app/ui/materialsMgmt/localtabpreview.h"
#include "app/ui/materialsMgmt/matemagthumbnailwidget.h"
#include "app/ui/materialsMgmt/materialinfowidget.h"
#include "app/ui/materialsMgmt/materialsmgmtimport.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "app/ui/materialsMgmt/mgmttabpreview.h"
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/settingmanager.h"
#include "core/app/programworkerpool.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/posting/taskprocessers.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"
#include "rvrecorder/include/RecordingRecovery.h"
#include "tasks/backgroundworkgroup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QMimeData>
#include <QSpacerItem>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <new>

namespace Tarvik {

namespace {

using mgmt::collectionManager;
using mgmt::materialManager;
using mgmt::pathSettingItem;
using mgmt::uiText;

const char* const kButtonImages = ":/Editor/Button/Images/Button/";

// Turns a bare icon name into its resource path: "add" gives
// ":/Editor/Button/Images/Button/add.svg".
QString buttonImage(const char* name)
{
    return QLatin1String(kButtonImages) + QLatin1String(name) + QStringLiteral(".svg");
}

// Changes the state only when it differs ("set" rules call setEnabled directly).
void setEnabledWhenDifferent(QAction* action, bool enabled)
{
    // A null action passes without effect, so callers can hand over action(id) directly even when
    // no action was made for that id.
    if (action && action->isEnabled() != enabled)
        action->setEnabled(enabled);
}

void setEnabledWhenDifferent(QWidget* widget, bool enabled)
{
    if (widget && widget->isEnabled() != enabled)
        widget->setEnabled(enabled);
}

QFrame* divider(QWidget* parent, const char* name)
{
    // The parent owns the frame; the caller still has to put it into a layout and give it a size.
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

bool isVideoPath(const QString& path)
{
    // Goes by the ending of the path alone; the file is not opened.
    return path.endsWith(QLatin1String(".rv")) || path.endsWith(QLatin1String(".hrv"));
}

using mgmt::kAllMaterialsType;
using mgmt::kCustomType;
using mgmt::kVideoKind;

} // namespace

const std::vector<int>& MaterialsMgmt::actionIds()
{
    // One action is made for each of these 24 ids. The numbering has gaps (2, 3 and 13, for
    // example), and action() gives null for a number that is not listed. The highest id, 31, is
    // also the bound that the triggered handler in createActions checks, so a higher id needs both
    // places changed.
    static const std::vector<int> ids {0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14,
                                       17, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31};
    return ids;
}

// Creates the material model and the life flag but no form: the widgets and the actions come with
// init, which has to run before any slot that uses them. The clipboard belongs to the application
// and is only borrowed.
MaterialsMgmt::MaterialsMgmt(QWidget* parent)
    : QWidget(parent)
    , m_pMaterialModel(new MaterialInfoListModel(this))
    , m_pClipboard(QGuiApplication::clipboard())
    , m_alive(std::make_shared<bool>(true))
{
}

// The flag goes down first, so that a deferredInit still waiting in the queue finds it false or
// gone and does nothing. Qt deletes the child widgets after this body, when the members of this
// class no longer exist; a signal from a child must therefore be cut off here.
MaterialsMgmt::~MaterialsMgmt()
{
    *m_alive = false;
    // Children report their own tear-down (a path box closing its list, say): nothing of
    // that reaches this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // The clipboard is not a child of the window, so the loop above does not reach it.
    if (m_pClipboard)
        m_pClipboard->disconnect(this);
    delete m_pProgressWidget.data();
    m_analyzedInfos.clear();
}

// The order is fixed. initUi creates the tab widgets and the actions that the later steps fill and
// use, initLocalSide puts in the local tool bar, and initToolBars puts the collection bar before
// it and then posts the deferred part of the set-up.
void MaterialsMgmt::init()
{
    initUi();
    initLocalSide();
    buildLocalMenus();
    initToolBars();
}

// Builds the bare form: the folder tree over the collection list on the left, in the middle the
// check row, the tool bars, the filter row and the preview beside the information panel, and the
// working-set strip on the right. Nothing is connected here, and the two tab widgets stay without
// pages until initUi, initLocalSide and initToolBars insert them.
void MaterialsMgmt::setupForm()
{
    setObjectName(QStringLiteral("MaterialsMgmt"));
    resize(885, 695);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setWindowTitle(uiText("MaterialsMgmt"));

    auto* grid6 = new QGridLayout(this);
    grid6->setObjectName(QStringLiteral("gridLayout_6"));
    grid6->setSpacing(0);
    grid6->setContentsMargins(0, 0, 0, 0);

    m_splitterEdit = new QSplitter(Qt::Horizontal, this);
    m_splitterEdit->setObjectName(QStringLiteral("splitterEdit"));
    m_splitterEdit->setHandleWidth(0);
    // Keeps either pane from being dragged down to nothing; with a handle of width 0 a collapsed
    // pane would be hard to find again.
    m_splitterEdit->setChildrenCollapsible(false);
    m_splitterEdit->setLineWidth(0);

    m_materialsWidget = new QWidget(m_splitterEdit);
    m_materialsWidget->setObjectName(QStringLiteral("materialsWidget"));
    m_materialsWidget->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // No least size of its own: the column is as narrow as the folder tree and the collection
    // list below it allow (a smaller one clipped their texts, the all-materials count first).
    m_materialsWidget->setMaximumSize(720, 16777215);
    m_materialsWidget->setAcceptDrops(false);
    auto* grid3 = new QGridLayout(m_materialsWidget);
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    grid3->setSpacing(0);
    grid3->setContentsMargins(0, 0, 0, 0);
    m_splitterEdit2 = new QSplitter(Qt::Vertical, m_materialsWidget);
    m_splitterEdit2->setObjectName(QStringLiteral("splitterEdit_2"));
    m_splitterEdit2->setHandleWidth(0);
    m_splitterEdit2->setChildrenCollapsible(false);
    m_splitterEdit2->setFrameShadow(QFrame::Plain);
    m_splitterEdit2->setLineWidth(0);
    m_localTree = new LocalTabPreview(m_splitterEdit2);
    m_localTree->setObjectName(QStringLiteral("localMaterialWidget"));
    m_localTree->setMinimumSize(234, 32);
    m_collectionsList = new MgmtTabPreview(m_splitterEdit2);
    m_collectionsList->setObjectName(QStringLiteral("mgmtMaterialWidget"));
    // At least as wide as the folder tree above it, wider when its entries need it.
    m_collectionsList->setMinimumHeight(32);
    grid3->addWidget(m_splitterEdit2, 0, 1);
    QFrame* frame3 = divider(m_materialsWidget, "frame_3");
    frame3->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    frame3->setMinimumSize(1, 0);
    frame3->setMaximumSize(1, 16777215);
    frame3->setLineWidth(0);
    grid3->addWidget(frame3, 0, 2);

    auto* operate = new QWidget(m_splitterEdit);
    operate->setObjectName(QStringLiteral("operateWidget"));
    operate->setMinimumSize(0, 0);
    auto* column = new QVBoxLayout(operate);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_checkAllWidget = new QWidget(operate);
    m_checkAllWidget->setObjectName(QStringLiteral("CheckAllWidget"));
    m_checkAllWidget->setFixedHeight(48);
    auto* grid5 = new QGridLayout(m_checkAllWidget);
    grid5->setObjectName(QStringLiteral("gridLayout_5"));
    grid5->setSpacing(0);
    grid5->setContentsMargins(16, 0, 16, 0);
    auto* grid4 = new QGridLayout;
    grid4->setObjectName(QStringLiteral("gridLayout_4"));
    grid4->setSpacing(6);
    auto* h3 = new QHBoxLayout;
    h3->setObjectName(QStringLiteral("horizontalLayout_3"));
    h3->setSpacing(8);
    auto* h1 = new QHBoxLayout;
    h1->setObjectName(QStringLiteral("horizontalLayout"));
    h1->setSpacing(4);
    h1->setContentsMargins(0, 0, 0, 0);
    m_selectAllBox = new BrixControl::CCheckBox(m_checkAllWidget);
    m_selectAllBox->setObjectName(QStringLiteral("SelectAllCheckBox"));
    m_selectAllBox->setFixedSize(24, 24);
    h1->addWidget(m_selectAllBox);
    m_selectAllLabel = new BrixControl::CLabel(m_checkAllWidget);
    m_selectAllLabel->setObjectName(QStringLiteral("SelectAllLabel"));
    m_selectAllLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_selectAllLabel->setFixedHeight(32);
    h1->addWidget(m_selectAllLabel);
    h3->addLayout(h1);
    m_checkDivider = divider(m_checkAllWidget, "frame");
    m_checkDivider->setFixedSize(1, 20);
    h3->addWidget(m_checkDivider);
    m_selectedLabel = new BrixControl::CLabel(m_checkAllWidget);
    m_selectedLabel->setObjectName(QStringLiteral("selectedLabel"));
    m_selectedLabel->setFixedHeight(32);
    h3->addWidget(m_selectedLabel);
    grid4->addLayout(h3, 0, 0);
    // The stretching spacer in the middle column holds the check box and the counter at the left
    // edge and the view buttons at the right one.
    grid4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    auto* h5 = new QHBoxLayout;
    h5->setObjectName(QStringLiteral("horizontalLayout_5"));
    h5->setSpacing(8);
    auto* h2 = new QHBoxLayout;
    h2->setObjectName(QStringLiteral("horizontalLayout_2"));
    h2->setSpacing(4);
    m_iconGroup = new BrixControl::CRadioIconGroup(m_checkAllWidget);
    m_iconGroup->setObjectName(QStringLiteral("IconGroup"));
    m_iconGroup->setFixedSize(64, 32);
    m_iconGroup->setStyleSheet(QString());
    h2->addWidget(m_iconGroup);
    m_infoBtn = new BrixControl::CIconPushButton(m_checkAllWidget);
    m_infoBtn->setObjectName(QStringLiteral("infoBtn"));
    m_infoBtn->setFixedSize(32, 32);
    h2->addWidget(m_infoBtn);
    h5->addLayout(h2);
    QFrame* frame2 = divider(m_checkAllWidget, "frame_2");
    frame2->setFixedSize(1, 20);
    h5->addWidget(frame2);
    m_addTaskListBtn = new BrixControl::CToolPushButton(m_checkAllWidget);
    m_addTaskListBtn->setObjectName(QStringLiteral("addTaskListBtn"));
    m_addTaskListBtn->setMinimumSize(112, 32);
    m_addTaskListBtn->setText(uiText("..."));
    h5->addWidget(m_addTaskListBtn);
    grid4->addLayout(h5, 0, 2);
    grid5->addLayout(grid4, 0, 0);
    column->addWidget(m_checkAllWidget);

    auto* v1 = new QVBoxLayout;
    v1->setObjectName(QStringLiteral("verticalLayout"));
    v1->setSpacing(0);
    v1->setContentsMargins(0, 0, 0, 0);
    m_toolBarDivider = divider(operate, "ToolBarDividerFrame");
    m_toolBarDivider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_toolBarDivider->setMinimumSize(0, 48);
    auto* grid = new QGridLayout(m_toolBarDivider);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(16, 0, 16, 0);
    m_toolBarTabs = new QTabWidget(m_toolBarDivider);
    m_toolBarTabs->setObjectName(QStringLiteral("toolBarTabWidget"));
    m_toolBarTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_toolBarTabs->setFixedHeight(48);
    grid->addWidget(m_toolBarTabs, 0, 0);
    v1->addWidget(m_toolBarDivider);
    m_filterWidget = new QWidget(operate);
    m_filterWidget->setObjectName(QStringLiteral("FilterWidget"));
    v1->addWidget(m_filterWidget);
    column->addLayout(v1);

    auto* h4 = new QHBoxLayout;
    h4->setObjectName(QStringLiteral("horizontalLayout_4"));
    h4->setSpacing(0);
    auto* preview = new QWidget(operate);
    preview->setObjectName(QStringLiteral("previewWidget"));
    preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    preview->setMinimumSize(0, 0);
    auto* grid2 = new QGridLayout(preview);
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setSpacing(0);
    grid2->setContentsMargins(0, 0, 0, 0);
    m_previewTabs = new QTabWidget(preview);
    m_previewTabs->setObjectName(QStringLiteral("previewTabWidget"));
    grid2->addWidget(m_previewTabs, 0, 0, 1, 2);
    h4->addWidget(preview);
    m_infoPanel = new MaterialInfoWidget(operate);
    m_infoPanel->setObjectName(QStringLiteral("materialInfoWidget"));
    m_infoPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_infoPanel->setMinimumSize(0, 0);
    h4->addWidget(m_infoPanel);
    column->addLayout(h4);

    grid6->addWidget(m_splitterEdit, 0, 0);
    // The strip is a child of the window and not of the splitter, so dragging the splitter does
    // not resize it directly; it takes 177 pixels at most.
    m_strip = new MateMagThumbnailWidget(this);
    m_strip->setObjectName(QStringLiteral("pMateMagThumbnailFrame"));
    m_strip->setMaximumWidth(177);
    grid6->addWidget(m_strip, 0, 1);
}

// Fills the form with its pages, icons and start values and connects the controls of the check
// row. Both sides of the window build on what is made here.
void MaterialsMgmt::initUi()
{
    // Comes before everything else because the icons below are loaded from ":/" resource paths.
    ensureMaterialsMgmtResources();
    setupForm();
    m_selectAllBox->setChecked(false);
    m_selectAllLabel->setText(uiText("SelectAll"));
    m_materialsWidget->setAcceptDrops(false);

    m_addTaskListBtn->setMinimumSize(112, 32);
    m_addTaskListBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_addTaskListBtn->setMouseTracking(true);
    // eventFilter switches the cursor when the mouse enters and leaves this button.
    m_addTaskListBtn->installEventFilter(this);
    QIcon add;
    add.addFile(buttonImage("add"), QSize(24, 24), QIcon::Normal, QIcon::Off);
    add.addFile(buttonImage("add_dis"), QSize(24, 24), QIcon::Disabled, QIcon::Off);
    m_addTaskListBtn->setIcon(add);
    m_addTaskListBtn->setIconSize(QSize(24, 24));
    m_addTaskListBtn->setText(uiText("add to the workpadButton"));
    m_addTaskListBtn->setEnabled(false);

    m_pViewWidget = new ViewWidget(this);
    m_pLocalFileView = new LocalFileView(this);
    m_pEmptyLibView = new EmptyMaterialLibView(this);
    m_pEmptyLibView->setAcceptDrops(true);
    // The page numbers are used all over the class: 0 the library's materials, 1 the local files,
    // 2 the empty library. onTabWidgetChanged chooses between 0 and 1,
    // onCurrentCollectionCountChanged between 0 and 2. The tab bar is hidden, so pages change by
    // code alone.
    m_previewTabs->insertTab(0, m_pViewWidget, QString());
    m_previewTabs->insertTab(1, m_pLocalFileView, QString());
    m_previewTabs->insertTab(2, m_pEmptyLibView, QString());
    m_previewTabs->setCurrentIndex(1);
    m_previewTabs->tabBar()->hide();

    m_iconGroup->addButton(buttonImage("picture_nor"), buttonImage("picture_nor"), buttonImage("picture_nor"),
                           buttonImage("picture_sel"), buttonImage("picture_nor"));
    m_iconGroup->addButton(buttonImage("list_nor"), buttonImage("list_nor"), buttonImage("list_nor"),
                           buttonImage("list_sel"), buttonImage("list_nor"));
    m_iconGroup->setButtonSize(QSize(32, 32));
    const QList<QAbstractButton*> buttons = m_iconGroup->getLocalButtonGroup()->buttons();
    const QStringList tips {uiText("Icon"), uiText("List")};
    // Ends at the shorter of the two lists, so a button without a tip is left as it is. The button
    // is fetched by its group id, and an id without a button is passed over.
    for (int i = 0; i < buttons.size() && i < tips.size(); ++i) {
        QAbstractButton* button = m_iconGroup->getLocalButtonGroup()->button(i);
        if (!button)
            continue;
        button->setToolTip(tips[i]);
        button->setIconSize(QSize(32, 32));
    }
    // Index 0 is the icon view and 1 the list view, the same numbers that onIconGroupBtnClicked
    // receives.
    m_iconGroup->setCheckedItem(UIRecord().selTabShowMode() ? 0 : 1);
    m_iconGroup->setVisible(true);

    m_infoBtn->setNormalIcon(buttonImage("information_sel"));
    m_infoBtn->setHoverIcon(buttonImage("information_sel"));
    m_infoBtn->setCheckedNormalIcon(buttonImage("information_sel"));
    m_infoBtn->setCheckedHoverIcon(buttonImage("information_sel"));
    m_infoBtn->setCheckable(true);
    m_infoBtn->setChecked(true);
    m_infoBtn->setToolTip(uiText("BrowsingMsg"));
    m_infoBtn->setIconSize(QSize(32, 32));

    // Needs the information panel and the file view, so it comes after both were created. The
    // panel then opens on its "choose a material" page.
    resetMaterialInfo();

    // With the 885 by 695 set in setupForm the sizes asked for are 221 and 663 across and 347 and
    // 347 down. The splitters treat them as proportions and still respect the least sizes of their
    // panes.
    const int w = width();
    const int h = height();
    m_splitterEdit->setSizes({int(0.25 * w), int(0.75 * w)});
    m_splitterEdit2->setSizes({h / 2, h / 2});

    createActions();
    connect(m_addTaskListBtn, &QPushButton::clicked, this, &MaterialsMgmt::onAddFileToCurWork);
    connect(m_iconGroup, &BrixControl::CRadioGroup::buttonClicked, this, &MaterialsMgmt::onIconGroupBtnClicked);
    connect(m_infoBtn, &QPushButton::clicked, this, &MaterialsMgmt::onInfoIconBtnClicked);
    // Connected to clicked and not to a state signal: setCheckState called by the code does not
    // emit clicked. The views can therefore set the box to match their selection without
    // onSelectAllStateChanged selecting or clearing everything in return.
    connect(m_selectAllBox, &QCheckBox::clicked, this, &MaterialsMgmt::onSelectAllStateChanged);
}

// Sets up the folder side: one file-system model shared by the folder tree and the file view, the
// path tool bar, and the connections that keep the three on the same folder. It ends by entering
// the start folder, so the connections and both views have to be ready before that.
void MaterialsMgmt::initLocalSide()
{
    m_pLocalFileToolBar = new LocalFileToolBar(this);
    // The tab widget is still empty, so the bar is appended at index 0 in spite of the 1. When
    // initToolBars inserts the collection bar at index 0, this bar moves to 1, the number
    // onTabWidgetChanged uses for the local side, and it stays the current page.
    m_toolBarTabs->insertTab(1, m_pLocalFileToolBar, QString());
    m_toolBarTabs->setCurrentIndex(1);
    m_toolBarTabs->tabBar()->hide();
    m_pLocalFileToolBar->initUi();

    m_pFileSystemModel = new QFileSystemModel(this);
    m_pFileSystemModel->setFilter(QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoSymLinks | QDir::AllDirs
                                  | QDir::NoDotAndDotDot);
    // The views cannot rename or delete files through the model; the window's actions do such work
    // outside it.
    m_pFileSystemModel->setReadOnly(true);
    m_pFileSystemModel->setResolveSymlinks(false);
    m_pFileSystemModel->setIconProvider(DeferredFileIconProvider::shared());
    for (const QFileInfo& drive : QDir::drives())
        m_pFileSystemModel->setRootPath(drive.filePath());
    // The calls in the loop make the model read the drives one after the other; the last root set
    // is the one in force, here the folder remembered from before.
    m_pFileSystemModel->setRootPath(UIRecord().localPreviewPath());

    m_pLocalFileView->initWithModel(m_pFileSystemModel);
    m_localTree->initWithModel(m_pFileSystemModel);
    // The tiles stand closer while the information panel takes its share of the width: 4 with the
    // panel, 16 without, as in onInfoIconBtnClicked.
    if (m_pLocalFileView->listView())
        m_pLocalFileView->listView()->setSpacing(m_bInfoVisible ? 4 : 16);

    connect(m_localTree, &LocalTabPreview::signalCurrentIndexClicked, this, &MaterialsMgmt::onLocalTabIndexChanged);
    connect(m_pFileSystemModel, &QFileSystemModel::directoryLoaded, this, &MaterialsMgmt::onDirLoadFinised);
    connect(m_pLocalFileToolBar, &LocalFileToolBar::signalEditingFinished, this, [this](const QString& path) {
        // The path box left with the folder the file view shows (its text unchanged): nothing
        // to enter again, and the files chosen there stay selected.
        const QModelIndex shown = m_pLocalFileView->shownFolder();
        // The cleaned form makes "C:/a/" and "C:/a" compare equal. The shown index belongs to the
        // view's list model, so it is mapped to the file-system model before filePath can read it.
        const QString folder = QDir::cleanPath(path);
        if (shown.isValid() && m_pFileSystemModel->rootPath() == folder
            && m_pFileSystemModel->filePath(m_pLocalFileView->listModel()->mapToSource(shown)) == folder)
            return;
        onLocalFilePreview(path);
    });
    connect(m_pLocalFileToolBar, &LocalFileToolBar::signalPreViewBigPic, m_pLocalFileView, &LocalFileView::onPreViewBigPic);
    connect(m_pLocalFileToolBar, &LocalFileToolBar::signalPreviewDetailPic, m_pLocalFileView,
            &LocalFileView::onPreviewDetailPic);
    connect(m_pLocalFileToolBar, &LocalFileToolBar::signalEditPathIsNotExsist, this, &MaterialsMgmt::onEmptyPathInput);
    connect(m_pLocalFileView, &LocalFileView::signalShowMaterialInfo, this, &MaterialsMgmt::onSingalLocalMaterialChecked);
    connect(m_pLocalFileView, &LocalFileView::signalItemPathChanged, this, &MaterialsMgmt::onLocalFilePreviewWithIndex);
    connect(m_pLocalFileView, &LocalFileView::signalItemAnalyseFile, this, &MaterialsMgmt::onLocalFileDbAnalyse);
    connect(m_pLocalFileView, &LocalFileView::signalHideCheckedAllBox, this, &MaterialsMgmt::onSetCheckAllWidgetHide);
    connect(m_pLocalFileView, &LocalFileView::signalHideSelectedAllBox, this, &MaterialsMgmt::onHideSelectedAllBox);
    // The second receiver of this signal. Slots run in the order they were connected, so the
    // folder is entered first and the path box follows it.
    connect(m_pLocalFileView, &LocalFileView::signalItemPathChanged, this,
            [this](QModelIndex index) { m_pLocalFileToolBar->goToIndexPath(index); });
    connect(m_pLocalFileView, &LocalFileView::signalSelNumModified, this, &MaterialsMgmt::onLocalViewSelNumModified);
    connect(m_pLocalFileView, &LocalFileView::signalUpdateSelectedCount, this, &MaterialsMgmt::onUpdateSelectedCount);
    // The view reports the state as a number with the values of Qt::CheckState.
    connect(m_pLocalFileView, &LocalFileView::signalSelectionChanged, this,
            [this](int state) { m_selectAllBox->setCheckState(Qt::CheckState(state)); });
    connect(m_pLocalFileView, &LocalFileView::signalSelFolderNumModified, this,
            [this](bool show) { setEnabledWhenDifferent(action(14), show); });
    connect(m_pLocalFileView, &LocalFileView::signalResetMaterialInfoWidget, this, &MaterialsMgmt::resetMaterialInfo);

    // The local side starts on the folder the path box remembers (the pictures folder at first),
    // or on the nearest folder above it that is on disk: the folder tree, the file view and the
    // path box show the same folder, not the view the top of the file system beside the box.
    QString start = QDir::cleanPath(m_pLocalFileToolBar->currentPathText());
    // Climbs one level per turn: with "/home/a/b" gone and "/home/a" there, the start is
    // "/home/a". At the top, path() gives the same text again; the empty string set then is not
    // absolute and ends the loop, and no folder is entered below.
    while (QDir::isAbsolutePath(start) && !QFileInfo(start).isDir()) {
        const QString up = QFileInfo(start).path();
        start = up == start ? QString() : up;
    }
    if (QDir::isAbsolutePath(start)) {
        onLocalFilePreview(start);
        m_pLocalFileToolBar->goToPath(start);
    }
}

void MaterialsMgmt::initToolBars()
{
    const QString managePath = LocationsSetting().managePath();
    // Without a library folder the tool bar area stays hidden until onCreateMaterialLibAccepted or
    // onMgmtPathChaged shows it.
    m_toolBarDivider->setVisible(!managePath.isEmpty());
    // Each tool bar goes to its final parent before it is filled: moving a built widget
    // styles all of it anew.
    m_pMgmtToolBar = new MgmtToolBar(this);
    m_toolBarTabs->insertTab(0, m_pMgmtToolBar, QString());
    m_pMgmtToolBar->initUi();
    m_pMgmtToolBar->setVisible(!managePath.isEmpty());
    m_toolBarTabs->tabBar()->hide();

    m_pFilterStateWidget = new FilterStateWidget(m_filterWidget);
    auto* filterGrid = new QGridLayout(m_filterWidget);
    filterGrid->setContentsMargins(0, 0, 0, 0);
    filterGrid->addWidget(m_pFilterStateWidget);
    m_pFilterStateWidget->initUi();
    m_filterWidget->hide();

    m_collectionsList->initPreview();

    // The filter's instrument list follows the model: a name comes or goes with the model's
    // signal, so nothing here has to search the materials for it.
    connect(m_pMaterialModel, &MaterialInfoListModel::signalInstrumentAdded, this,
            [this](std::string name) { m_pFilterStateWidget->addInstrumentModel({name}); });
    connect(m_pMaterialModel, &MaterialInfoListModel::signalInstrumentRemoved, this,
            [this](std::string name) { m_pFilterStateWidget->removeInstrumentModel({name}); });
    // deferredInit sets the first collection later, and this connection has to exist by then: the
    // slot is what puts a newly set collection into the view.
    connect(m_pMaterialModel, &MaterialInfoListModel::signalCurrentCollectionChanged, this,
            &MaterialsMgmt::onCurrentCollectionChanged);

    m_pViewWidget->initView();

    // The posted function may run after the window was closed. The flag is false as soon as the
    // destructor starts and the weak pointer finds nothing once the members are gone; both are
    // tested before the window is touched. The library path is copied as it is now, so the
    // deferred part judges the same folder as the lines above.
    std::weak_ptr<bool> alive = m_alive;
    QPointer<MaterialsMgmt> self(this);
    auto deferred = [alive, self, managePath] {
        const auto flag = alive.lock();
        if (flag && *flag && self)
            self->deferredInit(managePath);
    };
    // Without an idle processor (a window built outside the program) the next turn of the
    // event loop stands for the first free time.
    if (!IdleProcesser::postFreeTime(deferred))
        QTimer::singleShot(0, this, deferred);
}

// Second half of the set-up, run once the window could be painted. The collection comes first,
// because the submenus are filled from it; connectDeferred needs those submenus; the start rules
// come after the actions are placed. The dialogs are last, so the window behind them is complete.
void MaterialsMgmt::deferredInit(const QString& managePath)
{
    m_pMaterialModel->setCurrentCollection(m_collectionsList->currentCollection());
    buildCollectionSubmenus();
    buildCollectionMenus();
    connectDeferred();
    applyStartRules();
    if (managePath.isEmpty()) {
        showCreateMaterialLibDialog();
        return;
    }
    QString path = managePath;
    // Both kinds of separator become "/", so that the folder name can be cut off: "D:\lib\pics"
    // gives the path "D:/lib/pics" and the name "pics". Without a separator lastIndexOf gives -1
    // and the name is the whole text.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!QFileInfo(path).isDir())
        showMaterialLibMissingTip(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1), path);
}

// Makes the shared actions, one for each listed id, in a group whose single connection leads them
// all to dispatchAction. Outside the main frame, or without its "MATERIAL_MGMT" tab, none are
// made; action() then gives null and the rules pass over it.
void MaterialsMgmt::createActions()
{
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!frame || !frame->tabWindowByName(QStringLiteral("MATERIAL_MGMT")))
        return;
    // The keys are marked here for the translation tools and looked up when the actions are made.
    // Ids 0 and 1 have no entry and therefore get no text in this method.
    const std::map<int, const char*> keys {
        {4, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Import a collectorName")},
        {5, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Import a collectorName")},
        {6, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "AllMaterAddWorkpadName")},
        {7, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "add to the workpadButton")},
        {8, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Cut")},
        {9, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Copy")},
        {10, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CutAllFootageBRkRzyWjjN")},
        {11, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CopyAllMaterialsVBzIpSUaWT")},
        {12, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Paste")},
        {14, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "CopyPathfVZQSYINZW")},
        {17, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Close the folderMsg")},
        {20, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Refresh")},
        {21, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "DeleteButton")},
        {22, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "DeleteAllMaterialsGtZYHuvJdQ")},
        {24, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Delete the collectorName")},
        {25, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "ResetTag")},
        {26, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "Rename")},
        {27, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "BuildName")},
        {28, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "add it to the workinButton")},
        {29, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "AllMaterAddAnalyzedName")},
        {30, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "add to the sheet andButton")},
        {31, QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "AllMateAddReportName")},
    };
    m_actionGroup = new QActionGroup(this);
    m_actionGroup->setObjectName(QStringLiteral("libraryActions"));
    m_actionGroup->setExclusive(false);
    for (int id : actionIds()) {
        auto* act = new QAction(this);
        act->setData(id);
        act->setVisible(true);
        const auto key = keys.find(id);
        if (key != keys.end()) {
            const QString text = uiText(key->second);
            act->setText(text);
            // An action's text reads "&" as the mark of a shortcut letter, while a tool tip shows
            // it as written. The tips of 28, 29 and 30 therefore go through unescapeAmpersands
            // first.
            act->setToolTip(id >= 28 && id <= 30 ? unescapeAmpersands(text) : text);
        }
        // Paste starts disabled, every other action enabled; applyStartRules then narrows this for
        // the stored collection type.
        act->setEnabled(id != 12);
        m_actionGroup->addAction(act);
        m_actions[id] = act;
    }
    connect(m_actionGroup, &QActionGroup::triggered, this, [this](QAction* act) {
        const int id = act->data().toInt();
        // The cast turns a negative id into a very large number (-1 becomes 4294967295 with 32
        // bits), so one comparison rejects ids below 0 and above 31.
        if (unsigned(id) <= 31u)
            dispatchAction(id);
    });
}

// Gives null for an id that is not listed, and for every id when createActions made none; the
// setters above and below count on that.
QAction* MaterialsMgmt::action(int id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

// Creates the "move to" and "copy to" submenus, which connectDeferred connects and fillMoveToMenu
// and fillCopyToMenu fill again and again. They have to exist before either runs.
void MaterialsMgmt::buildCollectionSubmenus()
{
    m_moreMenu = new BrixControl::CMenu(this);
    m_pMoveToMenu = new BrixControl::CMenu(this);
    m_pMoveToMenu->setTitle(uiText("MoveToThekbjgJbPkrG"));
    m_pMoveToMenu->setAttribute(Qt::WA_Hover);
    m_pCopyToMenu = new BrixControl::CMenu(this);
    m_pCopyToMenu->setObjectName(QStringLiteral("AppendToMenu"));
    m_pCopyToMenu->setTitle(uiText("CopyTo"));
    m_pCopyToMenu->setAttribute(Qt::WA_Hover);
    m_moreMenu->addMenu(m_pMoveToMenu);
    m_moreMenu->addMenu(m_pCopyToMenu);
    // The rename entry is the shared action itself and not a copy, so the selection rules that
    // enable it also govern this menu.
    if (QAction* rename = action(26))
        m_moreMenu->addAction(rename);
    m_pMgmtToolBar->setMoreMenu(m_moreMenu);
    updateCollectionMenus();
}

// Connects what only matters once a collection is in place. It uses both submenus and so follows
// buildCollectionSubmenus. It must run once: a second run would double the connections, and a
// click would then move or import twice.
void MaterialsMgmt::connectDeferred()
{
    // A queued connection copies its arguments by their registered type; without this line a
    // signal carrying a MaterialInfo could not cross from a worker thread.
    qRegisterMetaType<MaterialInfo>("MaterialInfo");
    connect(this, &MaterialsMgmt::signalMaterialAnalyzeFinished, this, &MaterialsMgmt::onMaterialAnalyzeFinished);
    connect(this, &MaterialsMgmt::signalMaterialUpdated, this, &MaterialsMgmt::onReMoveOrignalPath);
    connect(this, &MaterialsMgmt::signalLeadMaterialProcess, this, &MaterialsMgmt::onMaterialLeadProcess);
    connect(m_collectionsList, &MgmtTabPreview::signalMoveToMenuRename, this,
            [this](QString name) { m_pMoveToMenu->setTitle(name); });
    connect(m_collectionsList, &MgmtTabPreview::signalPreviewCollection, this, &MaterialsMgmt::previewCurrentCollection);
    connect(m_collectionsList, &MgmtTabPreview::signalAddCollection, this, &MaterialsMgmt::onAddCollection);
    // Action 24 is governed by the collection list only while the library side is in force; a
    // change reported while local files are shown leaves it alone.
    connect(m_collectionsList, &MgmtTabPreview::signalCusCollectionEmpty, this, [this](bool empty) {
        if (m_nCurrentTab == 0)
            setEnabledWhenDifferent(action(24), !empty);
    });
    connect(m_collectionsList, &MgmtTabPreview::signalSystemButtonClicked, this, &MaterialsMgmt::onSystemBtnClicked);
    connect(m_collectionsList, &MgmtTabPreview::signalCustomBtnClicked, this, &MaterialsMgmt::onCustomBtnClicked);
    connect(m_pEmptyLibView, &EmptyMaterialLibView::signalLeadBtnClicked, this, &MaterialsMgmt::onLead);
    connect(m_pEmptyLibView, &EmptyMaterialLibView::signalDragMaterialsEnded, this, &MaterialsMgmt::onDragMaterials);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalMaterialsLeaded, this, &MaterialsMgmt::onLead);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalFilterStateChanged, this, &MaterialsMgmt::onChangeFilterWidgetShowState);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalColorTagGroupPreview, this, &MaterialsMgmt::onColorTagGroupPreview);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalTimeGroupPreview, this, &MaterialsMgmt::onTimeGroupPreview);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalSortPreview, this, &MaterialsMgmt::onSortPreview);
    connect(m_pMgmtToolBar, &MgmtToolBar::signalColorTagClicked, this, &MaterialsMgmt::onColorTagClicked);
    connect(m_pFilterStateWidget, &FilterStateWidget::signalFilterBtnClicked, this, &MaterialsMgmt::onFilterStatePreview);
    connect(m_pFilterStateWidget, &FilterStateWidget::signalResetBtnClicked, this, &MaterialsMgmt::onFilterStatePreview);
    connect(m_pFilterStateWidget, &FilterStateWidget::signalInvalidInstrument, this,
            [this] { showTipMessage(2, uiText("TheInstrumentNameDoeqgZplplS")); });
    connect(m_pViewWidget, &ViewWidget::signalDragMaterials, this, &MaterialsMgmt::onDragMaterials);
    connect(m_pViewWidget, &ViewWidget::signalSelctAllCheckBoxChanged, this, &MaterialsMgmt::onSetSelectAllCheckBoxState);
    connect(m_pViewWidget, &ViewWidget::signalCountUpdate, this, &MaterialsMgmt::onCurrentCollectionCountChanged);
    connect(m_pViewWidget, &ViewWidget::signalResetMaterialInfoWidget, this, &MaterialsMgmt::resetMaterialInfo);
    connect(m_pMoveToMenu, &QMenu::triggered, this, &MaterialsMgmt::onMovetoCollections);
    connect(m_pCopyToMenu, &QMenu::triggered, this, &MaterialsMgmt::onAppendtoCollections);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalDBClicked, this, &MaterialsMgmt::onDoubleClick);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalDeleteClicked, this, &MaterialsMgmt::onDeletematerial);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalChecked, this, &MaterialsMgmt::onMaterialsChecked);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalUnChecked, this, &MaterialsMgmt::applyUncheckedState);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalMaterialUnchecked, this, &MaterialsMgmt::onMaterialUnchecked);
    connect(m_pMaterialModel, &MaterialInfoListModel::signalSingalMaterialChecked, this,
            &MaterialsMgmt::onSingalMgmtMaterialChecked);
    // Without a path settings item these connections are left out and the window works on with the
    // folder it has. The last one is the way back: it carries the result of a folder move to the
    // settings.
    if (PathSettingItem* paths = pathSettingItem()) {
        connect(paths, &PathSettingItem::signalMagmtPathChange, this, &MaterialsMgmt::onMgmtPathChaged);
        connect(paths, &PathSettingItem::signalMagmtPathChanged, this, &MaterialsMgmt::onMagmtPathChanged);
        connect(this, &MaterialsMgmt::signalFavoritesPathChangedFinished, paths,
                &PathSettingItem::onFavoritesPathChangedFinished);
    }
    connect(m_strip, &MateMagThumbnailWidget::signalClearAll, this, [] {
        if (CollectionManager* collections = collectionManager())
            if (TakedCollection* work = collections->getWorkCollection())
                work->clearMaterials();
    });
    connectOperations();
}

// Sets the actions before anything was selected, from the collection type stored at the last use.
// It only switches off what does not fit, because createActions left nearly everything enabled.
// With no actions made there is nothing to do.
void MaterialsMgmt::applyStartRules()
{
    if (m_actions.empty())
        return;
    const int type = UIRecord().collectionType();
    auto set = [this](std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            if (QAction* act = action(id))
                act->setEnabled(enabled);
    };
    if (type != kAllMaterialsType && type != kCustomType)
        set({1, 26}, false);
    // These act on a collection of the user's own as a whole, or need checked materials, so a
    // built-in collection starts without them.
    if (type != kCustomType)
        set({24, 7, 6, 31, 17, 28, 29, 30}, false);
    Collection* current = m_collectionsList->currentCollection();
    // In an empty collection there is nothing to add, show or analyse either.
    if (type == kCustomType && current && current->isEmpty())
        set({7, 6, 31, 17, 29, 30}, false);
    set({25, 21}, false);
    m_pMgmtToolBar->setMoreEnabled(false);
    setActionsVisible({0, 1, 25, 24, 26}, true);
    // The window opens on the local side, so this call comes last and decides which actions can be
    // seen.
    showCollectionSide(false);
}

void MaterialsMgmt::setActionEnabled(int id, bool enabled)
{
    setEnabledWhenDifferent(action(id), enabled);
}

void MaterialsMgmt::setActionsEnabled(std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        setActionEnabled(id, enabled);
}

// Works on visibility alone: a hidden action keeps its enabled state and has it again when its
// side comes back.
void MaterialsMgmt::setActionsVisible(std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        if (QAction* act = action(id))
            act->setVisible(visible);
}

// Swaps the two sets of actions that belong to one side. The other ids, such as 7, 17 and 21,
// serve both sides; their visibility is not touched here, only their enabled state changes with
// the selection.
void MaterialsMgmt::showCollectionSide(bool library)
{
    setActionsVisible({0, 1, 24, 25, 26}, library);
    setActionsVisible({4, 5, 8, 9, 10, 11, 14, 22}, !library);
}

// Both sides report their selection here with the number of chosen items; 0 also means "judge the
// collection or the folder itself". The rule of the side that is not shown does not run, since the
// two set the same actions differently.
void MaterialsMgmt::updateActionsForSelection(int n)
{
    if (m_nCurrentTab == 0)
        applyLibrarySelectionRule(n);
    else if (m_nCurrentTab == 1)
        applyLocalSelectionRule(n);
}

void MaterialsMgmt::setSelectAllState(int state)
{
    if (m_selectAllBox->checkState() != state)
        m_selectAllBox->setCheckState(Qt::CheckState(state));
}

// Sets the tool bar, the check-all box and the actions for n checked materials. With none checked
// the actions are judged by the current collection, otherwise by the checked materials themselves.
void MaterialsMgmt::applyLibrarySelectionRule(int n)
{
    const bool any = n > 0;
    if (m_pMgmtToolBar) {
        m_pMgmtToolBar->setMoreEnabled(any);
        m_pMgmtToolBar->setColorTagEnabled(any);
        m_pMgmtToolBar->setDeleteEnabled(any);
    }
    setEnabledWhenDifferent(m_addTaskListBtn, any);
    // With 12 materials in the view, 0 checked clears the box, 5 give the partial mark and 12 the
    // full one.
    if (!any)
        setSelectAllState(Qt::Unchecked);
    else
        setSelectAllState(n == m_pViewWidget->totalCount() ? Qt::Checked : Qt::PartiallyChecked);
    setActionsEnabled({25, 21, 28}, any);
    if (QAction* build = action(27))
        build->setEnabled(false);
    // With materials checked exactly one can be renamed; with none checked the action stands for
    // the current collection and needs one to be there.
    if (QAction* rename = action(26))
        rename->setEnabled(any ? n == 1 : m_collectionsList->currentCollection() != nullptr);
    if (!any) {
        Collection* current = m_collectionsList->currentCollection();
        // With nothing checked these actions take the whole collection, which has to be the user's
        // own and hold something.
        const bool on = current && current->getType() == kCustomType && !current->isEmpty();
        setActionsEnabled({17, 7, 30}, on);
        return;
    }
    MaterialManager* manager = materialManager();
    if (!manager)
        return;
    std::vector<Material*> checked;
    for (int id : m_pMaterialModel->checkedMaterialIds()) {
        // One id without a material ends the rule early: 7, 17 and 30 then keep their former state
        // and are not judged by an incomplete list.
        Material* material = manager->getMaterial(id);
        if (!material)
            return;
        checked.push_back(material);
    }
    bool sameMode = true;
    bool noVideo = true;
    for (Material* material : checked) {
        // front() is read inside the loop, so there is at least one entry. The first material is
        // compared with itself and the others with it; one that differs makes sameMode false for
        // good.
        sameMode = sameMode && material->getIsReference() == checked.front()->getIsReference();
        noVideo = noVideo && material->getType() != kVideoKind;
    }
    setActionEnabled(7, true);
    // The checked materials have to be all references or all not; a mixed choice switches this
    // action off.
    setActionEnabled(17, sameMode);
    setActionEnabled(30, noVideo);
}

// Sets the actions for n chosen entries of the file view. With none chosen the folder current in
// the tree stands in; if there is no such folder, the actions stay as they were.
void MaterialsMgmt::applyLocalSelectionRule(int n)
{
    if (n == 0) {
        const QModelIndex folder = treeCurrentSourceIndex();
        if (folder.isValid())
            enableFolderActions({m_pFileSystemModel->filePath(folder)});
        return;
    }
    QItemSelectionModel* selection = m_pLocalFileView->selectionModel();
    if (!selection)
        return;
    QStringList paths;
    bool anyFile = false;
    bool noVideo = true;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        // The selection lists one index per cell, so a row of the detail view appears several
        // times; taking column 0 counts it once.
        if (index.column() != 0)
            continue;
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        paths << path;
        if (QFileInfo(path).isFile()) {
            anyFile = true;
            if (isVideoPath(path))
                noVideo = false;
        }
    }
    // A single file among the chosen entries is enough for the file rule. Two folders and "a.rv"
    // lead to enableFileActions(false), which leaves 30 off because of the video.
    if (anyFile)
        enableFileActions(noVideo);
    else
        enableFolderActions(paths);
}

// Sets the actions that work on whole folders. One folder with files is enough to enable them, so
// the search ends at the first; an empty list changes nothing.
void MaterialsMgmt::enableFolderActions(const QStringList& folderPaths)
{
    if (folderPaths.isEmpty())
        return;
    bool hasFiles = false;
    for (const QString& path : folderPaths)
        if (QFileInfo(path).isDir() && m_pLocalFileView->folderHasFiles(path)) {
            hasFiles = true;
            break;
        }
    setActionsEnabled({5, 10, 29, 11, 22, 6, 31, 7}, hasFiles);
    setActionsEnabled({14, 17}, true);
    // These need chosen files, which a choice of folders alone does not have.
    setActionsEnabled({8, 9, 28, 30, 21}, false);
}

// The counterpart of enableFolderActions: the actions for single files go on and those for a whole
// folder go off. Action 30 takes no videos, so one video in the choice disables it.
void MaterialsMgmt::enableFileActions(bool noVideo)
{
    setActionsEnabled({4, 8, 9, 7, 28, 17, 21}, true);
    setActionsEnabled({10, 11, 22, 14, 27}, false);
    setActionEnabled(30, noVideo);
}

// Brings both submenus in line with the current collection. It runs after each change of the
// collection or its count, since the entries are not updated in between. An empty collection has
// nothing to move or copy, so both are disabled and their old entries stay out of reach.
void MaterialsMgmt::updateCollectionMenus()
{
    Collection* current = m_collectionsList->currentCollection();
    if (!current || !m_pMoveToMenu || !m_pCopyToMenu)
        return;
    const int type = current->getType();
    if (current->isEmpty()) {
        m_pCopyToMenu->setEnabled(false);
        m_pMoveToMenu->setEnabled(false);
        if (type == kAllMaterialsType || type == kCustomType)
            m_pMoveToMenu->setTitle(uiText("MoveToThekbjgJbPkrG"));
        return;
    }
    QStandardItemModel* model = m_collectionsList->collectionModel();
    if (!model)
        return;
    // The rows are the user's own collections, the possible targets. From the all-materials
    // collection things can be copied but not moved, and one target is enough for that.
    const int m = model->rowCount();
    if (type == kAllMaterialsType) {
        m_pMoveToMenu->setTitle(uiText("MoveToThekbjgJbPkrG"));
        m_pMoveToMenu->setEnabled(false);
        m_pCopyToMenu->setEnabled(m != 0);
        if (m != 0)
            fillCopyToMenu();
    } else if (type == kCustomType) {
        m_pMoveToMenu->setTitle(uiText("MoveToThekbjgJbPkrG"));
        // The current collection is itself one of the rows and is left out of the menus, so there
        // has to be a second one: with a single row the submenu would open empty.
        m_pMoveToMenu->setEnabled(m >= 2);
        m_pCopyToMenu->setEnabled(m >= 2);
        if (m >= 2) {
            fillMoveToMenu();
            fillCopyToMenu();
        }
    }
}

namespace {

// Appends one entry per collection and leaves out the excluded one, compared by the name stored in
// the item and not by its shown text. It does not empty the menu, so the callers clear it first or
// the entries would double.
void fillCollectionMenu(QMenu* menu, QStandardItemModel* model, const QString& excluded)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem* item = model->item(row, 0);
        if (!item)
            break;
        const QString name = item->data(collectionNameRole()).toString();
        if (name == excluded)
            continue;
        // Owned by the submenu, so that the last entries go with it; the next rebuild deletes them.
        auto* act = new QAction(menu);
        QIcon icon;
        icon.addFile(buttonImage("favorites_nor"), QSize(24, 24), QIcon::Normal, QIcon::Off);
        icon.addFile(buttonImage("favorites_sel"), QSize(24, 24), QIcon::Selected, QIcon::Off);
        act->setIcon(icon);
        // The list shows the name with its count; the entry wants the name alone. "Trip (12)" is
        // cut at the bracket to "Trip " and trimmed to "Trip".
        const QString text = item->text().section(QLatin1Char('('), 0, 0).trimmed();
        act->setText(text);
        // The stored name travels with the entry, so that the handler of the click can find the
        // collection without reading the shown text.
        act->setData(name);
        act->setToolTip(text);
        menu->addAction(act);
    }
}

// The submenu's entries are its children: clearing deletes them.
void clearMenu(QMenu* menu)
{
    menu->clear();
}

} // namespace

void MaterialsMgmt::fillMoveToMenu()
{
    QStandardItemModel* model = m_collectionsList->collectionModel();
    if (!model || !m_pMoveToMenu)
        return;
    // Cleared before the next check, so without a current collection the submenu is left empty and
    // does not offer outdated targets.
    clearMenu(m_pMoveToMenu);
    Collection* current = m_collectionsList->currentCollection();
    if (!current || model->rowCount() == 0)
        return;
    fillCollectionMenu(m_pMoveToMenu, model, QString::fromStdString(current->getName()));
}

void MaterialsMgmt::fillCopyToMenu()
{
    QStandardItemModel* model = m_collectionsList->collectionModel();
    if (!model || !m_pCopyToMenu)
        return;
    clearMenu(m_pCopyToMenu);
    fillCollectionMenu(m_pCopyToMenu, model, QString::fromStdString(m_collectionsList->currentCollectionName()));
}

// Counter, check-all box and side switches.

int MaterialsMgmt::localRowCount() const
{
    // The total for the counter on the local side; 0 as long as the file view or its list model is
    // missing.
    return m_pLocalFileView && m_pLocalFileView->listModel() ? m_pLocalFileView->rootRowCount() : 0;
}

void MaterialsMgmt::updateSelectedCount(int nSelCount, int nAllCount)
{
    // The two numbers go into the text as one piece: 3 chosen of 12 gives "3/12" in place of %1.
    m_selectedLabel->setText(uiText("selected%1OneName").arg(QString::number(nSelCount) + QLatin1Char('/')
                                                         + QString::number(nAllCount)));
}

void MaterialsMgmt::onUpdateSelectedCount(int nSelCount)
{
    updateSelectedCount(nSelCount, localRowCount());
}

void MaterialsMgmt::updateLocalSelectedCount()
{
    int items = 0;
    int folders = 0;
    m_pLocalFileView->countSelection(items, folders);
    updateSelectedCount(items, localRowCount());
}

// Shows "nothing chosen" for the side in force: the counter goes to 0 of its total, and the
// actions follow the rule for 0. It does not clear a selection; the callers do that or report that
// it happened.
void MaterialsMgmt::applyUncheckedState()
{
    if (m_nCurrentTab == 1) {
        updateSelectedCount(0, localRowCount());
    } else {
        Collection* current = m_pMaterialModel->currentCollection();
        updateSelectedCount(0, current ? int(current->getMaterialCount()) : 0);
    }
    updateActionsForSelection(0);
}

// Takes over the state the library view reports. Full and empty also renew the counter and the
// actions; a partial state changes the box alone.
void MaterialsMgmt::onSetSelectAllCheckBoxState(int state)
{
    m_selectAllBox->setCheckState(Qt::CheckState(state));
    if (state == Qt::Checked) {
        const int n = int(m_pMaterialModel->checkedMaterialIds().size());
        Collection* current = m_pMaterialModel->currentCollection();
        updateSelectedCount(n, current ? int(current->getMaterialCount()) : 0);
        updateActionsForSelection(n);
    } else if (state == Qt::Unchecked) {
        applyUncheckedState();
    }
}

// Runs after a click, when the box has its new state. Setting the partial mark by code makes a
// check box tristate, so a click can land on the partial state as well; for that reason everything
// but "unchecked" selects all.
void MaterialsMgmt::onSelectAllStateChanged()
{
    const bool page0 = m_previewTabs->currentIndex() == 0;
    if (m_selectAllBox->checkState() == Qt::Unchecked) {
        if (page0)
            m_pViewWidget->uncheckAll();
        else
            m_pLocalFileView->deselectAllItems();
        // With nothing chosen any more, the panel must not go on showing the last item.
        resetMaterialInfo();
    } else if (page0) {
        m_pViewWidget->checkAll();
    } else {
        m_pLocalFileView->selectAllItems();
    }
}

void MaterialsMgmt::uncheckAllMaterials()
{
    m_pViewWidget->uncheckAll();
}

// Switches tool bar, page and actions to the other side and drops the selection of the side being
// left. It does not set m_nCurrentTab: the callers do so first, because previewCurrentCollection
// ends in a slot that returns unless the library side is in force.
void MaterialsMgmt::onTabWidgetChanged(int index)
{
    if (index == -1)
        return;
    m_toolBarTabs->setCurrentIndex(index);
    if (m_selectAllBox->checkState() != Qt::Unchecked)
        m_selectAllBox->setCheckState(Qt::Unchecked);
    if (index == 0) {
        QItemSelectionModel* selection = m_pLocalFileView->selectionModel();
        if (!selection)
            return;
        if (selection->hasSelection()) {
            selection->clearSelection();
            applyLocalSelectionRule(0);
        }
        m_previewTabs->setCurrentIndex(0);
        // The icon and list buttons change the local file view only; onIconGroupBtnClicked ignores
        // them on the library side.
        m_iconGroup->hide();
        previewCurrentCollection();
        showCollectionSide(true);
    } else if (index == 1) {
        // The checks are taken back while the material model is still on show, and the library
        // rule for 0 runs before the local actions appear.
        if (!m_pMaterialModel->checkedMaterialIds().empty()) {
            uncheckAllMaterials();
            applyLibrarySelectionRule(0);
        }
        m_previewTabs->setCurrentIndex(1);
        if (m_filterWidget->isVisible())
            m_filterWidget->hide();
        m_iconGroup->show();
        showCollectionSide(false);
    }
}

// Shows the collection chosen in the list. A different one is given to the model, whose change
// signal then fills the view through onCurrentCollectionChanged. For the same one no change is to
// be reported, so the view is filled here directly.
void MaterialsMgmt::previewCurrentCollection()
{
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    if (current != m_pMaterialModel->currentCollection()) {
        m_pMaterialModel->setCurrentCollection(current);
    } else {
        m_pViewWidget->setModel(m_pMaterialModel, 0);
        onCurrentCollectionCountChanged();
    }
}

// Common first step of a click on a collection. The side number is set before onTabWidgetChanged,
// which depends on it. It also runs when the library side is shown already, and then still clears
// the checks.
void MaterialsMgmt::leaveLocalSide()
{
    if (m_nCurrentTab != 0) {
        m_nCurrentTab = 0;
        onTabWidgetChanged(0);
    }
    m_localTree->setCurrentSourceIndex(QModelIndex());
    // An empty path ends the watch, so the removal of the folder shown before no longer concerns
    // the window.
    watchShownFolder(QString());
    uncheckAllMaterials();
    // The local list view may have hidden the check-all box; the library side shows it.
    onHideSelectedAllBox(true);
}

// Opens a built-in collection, which cannot be deleted, hence 24 off. leaveLocalSide has to come
// first: applyUncheckedState takes its total from the side in force.
void MaterialsMgmt::onSystemBtnClicked()
{
    leaveLocalSide();
    setActionEnabled(1, true);
    setActionEnabled(24, false);
    m_pFilterStateWidget->resetFilter();
    if (m_filterWidget->isVisible())
        m_filterWidget->hide();
    resetMaterialInfo();
    applyUncheckedState();
    previewCurrentCollection();
}

// Sets the actions that take a whole collection of the user's own. Action 31 also needs it to be
// without videos: pictures only enable it, one video among them disables it, and an empty
// collection disables it through "holds" although noVideo is still true. Ids without a material
// are passed over.
void MaterialsMgmt::applyCustomCollectionRule(Collection* collection)
{
    const std::vector<int>& ids = collection->getMaterialIds();
    const bool holds = !ids.empty();
    bool noVideo = true;
    if (MaterialManager* manager = materialManager())
        for (int id : ids)
            if (Material* material = manager->getMaterial(id))
                noVideo = noVideo && material->getType() != kVideoKind;
    setActionsEnabled({6, 29}, holds);
    setActionEnabled(31, holds && noVideo);
    setActionsEnabled({1, 24}, true);
}

// Opens one of the user's own collections. The steps follow onSystemBtnClicked, with the
// collection's own rule in place of the fixed one.
void MaterialsMgmt::onCustomBtnClicked()
{
    leaveLocalSide();
    Collection* current = m_collectionsList->currentCollection();
    if (!current)
        return;
    applyCustomCollectionRule(current);
    m_pFilterStateWidget->resetFilter();
    if (m_filterWidget->isVisible())
        m_filterWidget->hide();
    resetMaterialInfo();
    applyUncheckedState();
    // The submenus leave out the current collection, so they are filled anew when another one is
    // opened.
    updateCollectionMenus();
    previewCurrentCollection();
}

void MaterialsMgmt::onCurrentCollectionChanged(Collection* pNewCollection)
{
    if (!pNewCollection)
        return;
    m_pViewWidget->setModel(m_pMaterialModel, 0);
    onCurrentCollectionCountChanged();
}

// Runs when the collection or its size changes. It does nothing while local files are shown, since
// an import that ends then would otherwise pull the user to the library page.
void MaterialsMgmt::onCurrentCollectionCountChanged()
{
    if (m_nCurrentTab != 0)
        return;
    Collection* current = m_pMaterialModel->currentCollection();
    if (!current)
        return;
    const bool empty = current->isEmpty();
    // An empty collection shows the import page (2) and hides the check row, which would have
    // nothing to check; the first material brings both back.
    m_previewTabs->setCurrentIndex(empty ? 2 : 0);
    m_checkAllWidget->setVisible(!empty);
    m_pViewWidget->setModel(m_pMaterialModel, 0);
    const int n = int(m_pMaterialModel->checkedMaterialIds().size());
    updateSelectedCount(n, int(current->getMaterialCount()));
    applyLibrarySelectionRule(n);
    updateCollectionMenus();
}

// Information panel.

void MaterialsMgmt::resetMaterialInfo()
{
    if (m_pLocalFileView)
        m_pLocalFileView->setCurrentMaterialPath(std::string());
    // -1 and the empty file path stand for "nothing shown": onInfoIconBtnClicked and showEvent
    // then load nothing again.
    m_shownMaterialId = -1;
    m_infoFile.clear();
    m_infoPanel->clearMaterialInfo();
    m_infoPanel->showEmptyPage();
    m_infoPanel->setVisible(m_bInfoVisible);
}

void MaterialsMgmt::onInfoIconBtnClicked()
{
    m_bInfoVisible = m_infoBtn->isChecked();
    // While the panel is hidden a choice is only remembered, as the id or the path. Opening the
    // panel therefore loads the information now, from the store of the side in force.
    if (m_bInfoVisible) {
        if (m_nCurrentTab == 0 && m_shownMaterialId != -1)
            mgmtShowMaterialInfo(m_shownMaterialId);
        else if (m_nCurrentTab == 1 && !m_pLocalFileView->currentMaterialPath().empty())
            localShowMaterialInfo(m_pLocalFileView->currentMaterialPath());
    }
    m_infoPanel->setVisible(m_bInfoVisible);
    m_pViewWidget->setCompactSpacing(m_bInfoVisible);
    if (m_pLocalFileView->listView())
        m_pLocalFileView->listView()->setSpacing(m_bInfoVisible ? 4 : 16);
}

void MaterialsMgmt::onIconGroupBtnClicked(int index)
{
    // The library side has a single kind of view, so the click matters for local files only.
    if (m_nCurrentTab != 1)
        return;
    if (index == 0)
        m_pLocalFileView->onPreViewBigPic();
    else if (index == 1)
        m_pLocalFileView->onPreviewDetailPic();
}

void MaterialsMgmt::onSingalMgmtMaterialChecked(int id)
{
    m_shownMaterialId = id;
    if (m_bInfoVisible) {
        mgmtShowMaterialInfo(id);
    } else {
        m_infoPanel->clearMaterialInfo();
        m_infoPanel->showEmptyPage();
        m_infoPanel->hide();
    }
}

// Fills the panel for a library material by reading its file anew. An id without a material leaves
// the panel as it is.
void MaterialsMgmt::mgmtShowMaterialInfo(int id)
{
    MaterialManager* manager = materialManager();
    Material* material = manager ? manager->getMaterial(id) : nullptr;
    if (!material)
        return;
    m_infoPanel->setMaterialName(QString::fromStdString(material->getFileName()));
    // Cleared before the file is checked, so a missing or invalid file leaves nothing for
    // showEvent to compare. The path is stored again at the end, when the panel has been filled.
    m_infoFile.clear();
    const int exists = material->checkFileExists();
    // 0 is a missing file and 2 an invalid one; showInvalidMaterial has a text for both numbers.
    if (exists == 0 || exists == 2) {
        m_infoPanel->showInvalidMaterial(exists);
        return;
    }
    MaterialFileInfo info(material->getFilePath(), 0);
    info.loadFileInfo();
    // A save replaces the file by a new one, born at the save: the picture was created when
    // its library row was, or when its file was if that is earlier (a file the library
    // refers to where it is).
    int64_t rowCreated = kUnsetMaterialTime;
    FileMgmtDatabase* database = findFileMgmtDatabase();
    // The row's time counts only when the database is open, the query succeeds and a time was
    // really stored; otherwise the file's own time stays.
    if (database && database->isOpened() && database->getMaterialCreateTime(rowCreated, id)
        && rowCreated != kUnsetMaterialTime) {
        MaterialFileRecord record = info.record();
        const QDateTime row = QDateTime::fromSecsSinceEpoch(rowCreated);
        // The earlier time wins. For a row made on Monday and a file saved again on Friday, Monday
        // is shown; for a file born on Sunday and taken into the library on Monday, Sunday stays.
        if (record.created.isNull() || row < record.created)
            record.created = row;
        // The record was taken out as a copy, so the change has to be put back before the panel
        // reads it.
        info.setRecord(record);
    }
    m_infoPanel->showMaterialInfo(info);
    m_infoPanel->show();
    rememberInfoFile(QString::fromStdString(material->getFilePath()));
}

void MaterialsMgmt::rememberInfoFile(const QString& path)
{
    m_infoFile = path;
    // The time the file had when it was shown; showEvent compares it with the time on disk to see
    // whether the panel is out of date.
    m_infoModified = QFileInfo(path).lastModified();
}

void MaterialsMgmt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Nothing is on show, or the panel is closed and loads its content when it is opened.
    if (m_infoFile.isEmpty() || !m_bInfoVisible)
        return;
    const QFileInfo file(m_infoFile);
    // A file that has gone in the meantime counts as changed too, so the panel is filled again and
    // can show its warning page.
    if (file.exists() && file.lastModified() == m_infoModified)
        return;
    // Saved (or changed) while another module was shown: its new preview and times.
    if (m_nCurrentTab == 0 && m_shownMaterialId != -1)
        mgmtShowMaterialInfo(m_shownMaterialId);
    else if (m_nCurrentTab == 1 && m_pLocalFileView && !m_pLocalFileView->currentMaterialPath().empty())
        localShowMaterialInfo(m_pLocalFileView->currentMaterialPath());
}

void MaterialsMgmt::onSingalLocalMaterialChecked(std::string strMaterialDir)
{
    m_pLocalFileView->setCurrentMaterialPath(strMaterialDir);
    if (m_bInfoVisible) {
        localShowMaterialInfo(strMaterialDir);
    } else {
        m_infoPanel->clearMaterialInfo();
        m_infoPanel->showEmptyPage();
        m_infoPanel->hide();
    }
}

// Fills the panel for a file on disk, which has no library row and so keeps the file's own times.
// The name is set before the page, as showMaterialInfo expects.
void MaterialsMgmt::localShowMaterialInfo(std::string strMaterialDir)
{
    MaterialFileInfo info(strMaterialDir, 1);
    info.loadFileInfo();
    m_infoPanel->setMaterialName(QString::fromStdString(info.getFileName()));
    if (info.isValid())
        m_infoPanel->showMaterialInfo(info);
    else
        m_infoPanel->showInvalidMaterial(2);
    m_infoPanel->show();
    // Remembered for an invalid file as well: when it changes on disk, the next showEvent tries it
    // again.
    rememberInfoFile(QString::fromStdString(strMaterialDir));
}

void MaterialsMgmt::showTipMessage(int kind, const QString& text)
{
    // A main window that is closing (its children report while they are hidden) takes no
    // new bar: the bar would be a child of a window in tear-down.
    if (!pNomalMessage && !window()->isVisible()) {
        qDebug() << "Message dropped, the window is not shown:" << text;
        return;
    }
    // One message bar serves the whole window: a new text replaces the one on show and no second
    // bar is stacked. If it cannot be allocated, the message is logged and dropped.
    if (!pNomalMessage) {
        pNomalMessage = new (std::nothrow) BrixControl::CNomalMessage(this);
        if (pNomalMessage) {
            BrixControl::CNomalMessage* bar = pNomalMessage;
            connect(bar, &BrixControl::CNomalMessage::nomalMessageClose, this, [this, bar] {
                // The bar also carries delete-on-close: hide it from Qt's close path and let
                // the event loop destroy it once.
                bar->setAttribute(Qt::WA_DeleteOnClose, false);
                bar->deleteLater();
                // Another bar may have taken the member's place by the time this one reports its
                // close; only the member that still points to this bar is reset.
                if (pNomalMessage == bar)
                    pNomalMessage = nullptr;
            });
        }
    }
    if (!pNomalMessage) {
        qWarning() << "pNomalMessage is null.";
        return;
    }
    pNomalMessage->setCloseEable(true);
    pNomalMessage->setMsgText(text);
    pNomalMessage->setState(kind);
    pNomalMessage->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* top = window();
    if (top && top != pNomalMessage) {
        // With the window at left 100, top 50 and 1000 wide, a bar 400 wide goes to x = 100 +
        // (1000 - 400) / 2 = 400. The least y is 50 + 64 = 114; if the tool bar ends at 160, y
        // becomes 168.
        const QRect geometry = top->geometry();
        // Below the rows of the window's bars (the selection count, the path or the
        // collection's bar), which the message would cover.
        int y = geometry.top() + 64;
        for (QWidget* bar : {m_checkAllWidget, static_cast<QWidget*>(m_toolBarTabs)})
            if (bar && bar->isVisible())
                y = qMax(y, bar->mapToGlobal(QPoint(0, bar->height())).y() + 8);
        pNomalMessage->customMove(QPoint(geometry.left() + (geometry.width() - pNomalMessage->width()) / 2, y));
        pNomalMessage->show();
    }
}

void MaterialsMgmt::onBaseInfoCheck()
{
    MaterialLibInfoDlg dialog(this);
    UIRecord record;
    const QString created = record.materialLibCreateTime();
    const QString modified = record.materialLibModifyTime();
    QString count = m_collectionsList->allButton() ? m_collectionsList->allButton()->text() : QString();
    // The count is cut out of the button's text: from "All (12/500)" the part after the last
    // bracket is "12/500)", and the part before the slash is "12". Without a bracket lastIndexOf
    // gives -1 and the whole text is kept.
    count = count.mid(count.lastIndexOf(QLatin1Char('(')) + 1).section(QLatin1Char('/'), 0, 0);
    const QString unit = uiText("Zhang");
    dialog.setInfo(created, modified, QStringLiteral("%1").arg(MgmtTabPreview::kAllCapacity) + unit, count + unit);
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

// Local side.

QModelIndex MaterialsMgmt::treeCurrentSourceIndex() const
{
    // The tree may show a proxy over the file-system model. The index is mapped back here, because
    // filePath accepts indexes of its own model only, and the callers pass the result to it.
    if (!m_localTree->treeView())
        return QModelIndex();
    const QModelIndex current = m_localTree->treeView()->currentIndex();
    return m_localTree->treeModel() ? m_localTree->treeModel()->mapToSource(current) : current;
}

// Enters a folder by its path, whether typed, opened in the file view or taken at the start.
// Model, tree, view and watcher all move to the same folder. onLocalTabIndexChanged is the
// counterpart for a click in the tree.
void MaterialsMgmt::onLocalFilePreview(QString strNewPath)
{
    m_pFileSystemModel->setRootPath(strNewPath);
    const QModelIndex index = m_pFileSystemModel->index(strNewPath);
    m_localTree->setCurrentSourceIndex(index);
    m_pLocalFileView->enterFolder(index);
    updateLocalSelectedCount();
    m_pLocalFileView->deselectAllItems();
    watchShownFolder(strNewPath);
    recoverRecordingsIn(strNewPath);
}

// The file-system model watches only the folder it shows, and reports that folder's removal
// as the removal of its entries (of nothing, for an empty folder), which the folder tree does
// not see: the window watches the shown folder itself.
void MaterialsMgmt::watchShownFolder(const QString& path)
{
    // Made at the first use and then kept; it watches one folder at most.
    if (!m_shownFolderWatcher) {
        m_shownFolderWatcher = new QFileSystemWatcher(this);
        connect(m_shownFolderWatcher, &QFileSystemWatcher::directoryChanged, this,
                &MaterialsMgmt::showAncestorOfRemovedFolder);
    }
    // The former folder is dropped before the new one is added. The test for an empty list is
    // there because removePaths prints a warning when it is given none.
    const QStringList watched = m_shownFolderWatcher->directories();
    if (!watched.isEmpty())
        m_shownFolderWatcher->removePaths(watched);
    if (!path.isEmpty() && QFileInfo(path).isDir())
        m_shownFolderWatcher->addPath(path);
}

// The shown folder removed on disk: its nearest existing ancestor is shown, as a click on it
// in the folder tree would show it.
void MaterialsMgmt::showAncestorOfRemovedFolder(const QString& removed)
{
    // directoryChanged is also sent when something inside the folder changes. As long as the
    // folder itself exists there is nothing to do, and the library side does not show it at all.
    if (QFileInfo(removed).isDir() || m_nCurrentTab != 1)
        return;
    QString ancestor = removed;
    // With "/a/b/c" removed together with "/a/b", the loop passes "/a/b" and ends at "/a". At the
    // top the parent equals the path; with nothing left to show, the view stays as it is.
    while (!QFileInfo(ancestor).isDir()) {
        const QString parent = QFileInfo(ancestor).path();
        if (parent == ancestor)
            return;
        ancestor = parent;
    }
    // The call returns the index in the tree's own model, which is what a click would deliver; an
    // invalid one means the tree cannot show the folder.
    const QModelIndex tree = m_localTree->setCurrentSourceIndex(m_pFileSystemModel->index(ancestor));
    if (tree.isValid())
        onLocalTabIndexChanged(tree);
}

void MaterialsMgmt::onLocalFilePreviewWithIndex(QModelIndex index)
{
    // The index may come from any of the models over the file-system model.
    onLocalFilePreview(index.data(QFileSystemModel::FilePathRole).toString());
}

void MaterialsMgmt::onEmptyPathInput(QString strEmptyPath)
{
    showTipMessage(2, uiText("PathDoesNotExistukhSQzcfsa").arg(strEmptyPath));
}

void MaterialsMgmt::onLocalTabIndexChanged(QModelIndex selIndex)
{
    // The folder the local side shows already (the tree reports its current folder again
    // after folders elsewhere in it were removed): the selection and a typed path stay.
    const QString shown = m_pLocalFileView->shownFolder().data(QFileSystemModel::FilePathRole).toString();
    if (m_nCurrentTab == 1 && !shown.isEmpty() && shown == selIndex.data(QFileSystemModel::FilePathRole).toString())
        return;
    // The side number changes before the widgets do, as in leaveLocalSide.
    if (m_nCurrentTab != 1) {
        m_nCurrentTab = 1;
        onTabWidgetChanged(1);
    }
    // A collection must not look chosen while a folder is shown, so the button and the list's
    // selection are both taken back.
    if (m_collectionsList->allButton())
        m_collectionsList->allButton()->setChecked(false);
    if (m_collectionsList->listView() && m_collectionsList->listView()->selectionModel())
        m_collectionsList->listView()->selectionModel()->clearSelection();
    onHideSelectedAllBox(m_pLocalFileView->thumbnailMode());
    // An index of the tree's own model: its path through the file-path role.
    const QString path = selIndex.data(QFileSystemModel::FilePathRole).toString();
    // The tree is already on this folder, so unlike onLocalFilePreview nothing sets it again. The
    // panel is emptied and the folder's actions are set, as no file of the new folder is chosen
    // yet.
    m_pFileSystemModel->setRootPath(path);
    m_pLocalFileView->enterFolder(selIndex);
    m_pLocalFileToolBar->goToIndexPath(selIndex);
    updateLocalSelectedCount();
    resetMaterialInfo();
    enableFolderActions({path});
    watchShownFolder(path);
    recoverRecordingsIn(path);
}

// Looks through a folder for recordings that were not finished and has them repaired in the
// background. A folder whose search is still running is not started again, so two runs do not work
// on the same files; reportRecoveredRecordings lifts the mark.
void MaterialsMgmt::recoverRecordingsIn(const QString& folder)
{
    if (folder.isEmpty() || m_recoveringFolders.contains(folder))
        return;
    m_recoveringFolders.insert(folder);
    // The pointer is carried through the worker but tested only on the GUI thread, where the
    // window is also deleted; a test in the worker could be outdated a moment later.
    QPointer<MaterialsMgmt> self(this);
    auto task = [self, folder] {
        QStringList recovered;
        QStringList kept;
        // A repaired recording is reported with its final file, one that could not be repaired
        // with the partial file that is still there.
        for (const OndraRVR::RecoveredRecording& r : OndraRVR::recoverUnfinishedRecordings(folder.toStdString())) {
            if (r.recovered)
                recovered << QString::fromStdString(r.path);
            else
                kept << QString::fromStdString(r.partPath);
        }
        execOnMain([self, folder, recovered, kept] {
            if (self)
                self->reportRecoveredRecordings(folder, recovered, kept);
        });
    };
    // The folder is listed and a file cut and named off the GUI thread.
    if (Quillon::BackgroundWorkGroup* pool = programWorkerPool())
        pool->enqueue(nullptr, task);
    else
        task();
}

void MaterialsMgmt::reportRecoveredRecordings(const QString& folder, const QStringList& recovered,
                                              const QStringList& kept)
{
    // From here on the folder can be searched again at the next visit.
    m_recoveringFolders.remove(folder);
    QStringList names;
    for (const QString& path : recovered)
        names << QFileInfo(path).fileName();
    QStringList keptNames;
    for (const QString& path : kept) {
        // A recording that cannot be repaired turns up at every visit of its folder, so it is
        // named once in the life of this window and then kept quiet.
        if (!m_keptRecordingsTold.contains(path)) {
            m_keptRecordingsTold.insert(path);
            keptNames << QFileInfo(path).fileName();
        }
    }
    QStringList texts;
    if (!names.isEmpty())
        texts << mgmt::countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "RecordingsRecoveredMsg"), int(names.size()))
                     .arg(names.join(QStringLiteral(", ")));
    if (!keptNames.isEmpty())
        texts << mgmt::countedText(QT_TRANSLATE_N_NOOP("Tarvik::MaterialsMgmt", "RecordingsNotRecoveredMsg"),
                             int(keptNames.size()))
                     .arg(keptNames.join(QStringLiteral(", ")));
    // Two repaired files and one newly kept give both sentences in one message of kind 1; repaired
    // files alone give kind 0. When only known leftovers were found, there is no text and no
    // message.
    if (!texts.isEmpty())
        showTipMessage(keptNames.isEmpty() ? 0 : 1, texts.join(QLatin1Char(' ')));
}

void MaterialsMgmt::onDirLoadFinised(QString qstrPath)
{
    if (m_nCurrentTab != 1 || !m_pLocalFileView->selectionModel())
        return;
    // The model reads folders in the background, so whether a folder holds files may be known only
    // now, and the folder rule runs again. With files chosen their own rule is in force and must
    // not be overwritten.
    if (selectedLocalFilePaths().empty())
        enableFolderActions({qstrPath});
}

// Keeps counter, button and actions together for each change of the local selection; 0 takes the
// actions back to the folder's rule.
void MaterialsMgmt::onLocalViewSelNumModified(int iNum)
{
    updateSelectedCount(iNum, localRowCount());
    setEnabledWhenDifferent(m_addTaskListBtn, iNum != 0);
    updateActionsForSelection(iNum);
}

void MaterialsMgmt::onSetCheckAllWidgetHide(bool bShow)
{
    if (m_nCurrentTab != 1)
        return;
    onHideSelectedAllBox(m_pLocalFileView->thumbnailMode());
    // True hides the row here, while true shows the box in onHideSelectedAllBox.
    m_checkAllWidget->setVisible(!bShow);
}

void MaterialsMgmt::onHideSelectedAllBox(bool bShow)
{
    // True shows the box, its text and the divider. The local side passes thumbnailMode(), so the
    // detail list goes without them, and the counter beside them stays.
    m_selectAllBox->setVisible(bShow);
    m_selectAllLabel->setVisible(bShow);
    m_checkDivider->setVisible(bShow);
}

// The chosen files as UTF-8 paths. Folders are left out, so an empty result can also mean that
// only folders are chosen.
std::vector<std::string> MaterialsMgmt::selectedLocalFilePaths() const
{
    std::vector<std::string> paths;
    QItemSelectionModel* selection = m_pLocalFileView ? m_pLocalFileView->selectionModel() : nullptr;
    if (!selection)
        return paths;
    for (const QModelIndex& index : selection->selectedIndexes()) {
        if (index.column() != 0)
            continue;
        const QString path = index.data(QFileSystemModel::FilePathRole).toString();
        if (QFileInfo(path).isFile())
            paths.push_back(path.toUtf8().toStdString());
    }
    return paths;
}

void MaterialsMgmt::onLocalPathEdit(QAction* action)
{
    if (!action)
        return;
    CusEditComboBox* box = m_pLocalFileToolBar->pathComboBox();
    const int command = action->data().toInt();
    // The selection the path box saved, not the one it has now; -1 means there is none, and cut,
    // copy and delete then do nothing. The numbers below are those of the shared actions: 8 cut, 9
    // copy, 12 paste, 21 delete.
    const int start = box ? box->savedSelectionStart() : -1;
    const QString selected = box ? box->savedSelection() : QString();
    switch (command) {
    case 8:
        if (start >= 0) {
            m_pClipboard->setText(selected);
            m_pLocalFileToolBar->removePathText(start, selected.length());
        }
        break;
    case 9:
        if (start >= 0)
            copyTextToClipboard(selected);
        break;
    case 12:
        // Pasting replaces the whole path text, not just the saved selection.
        if (CPathLineEdit* edit = m_pLocalFileToolBar->pathLineEdit())
            edit->setText(m_pClipboard->text());
        break;
    case 21:
        if (start >= 0)
            m_pLocalFileToolBar->removePathText(start, selected.length());
        break;
    default:
        break;
    }
}

void MaterialsMgmt::onCopyLocalEditPath()
{
    m_pLocalFileToolBar->selectAllPathText();
    m_pClipboard->clear();
    m_pClipboard->setText(m_pLocalFileToolBar->currentPathText());
}

void MaterialsMgmt::onEditLocalPath()
{
    m_pLocalFileToolBar->focusPathEdit();
}

void MaterialsMgmt::copyTextToClipboard(const QString& text)
{
    m_pClipboard->clear();
    m_pClipboard->setText(text);
}

void MaterialsMgmt::copySelectedPath()
{
    QItemSelectionModel* selection = m_pLocalFileView->selectionModel();
    // With nothing chosen in the file view the path of the folder in the tree is copied.
    if (selection)
        copyLocalPath(!selection->hasSelection());
}

void MaterialsMgmt::copyLocalPath(bool useTreeFolder)
{
    QModelIndex index;
    if (useTreeFolder) {
        index = treeCurrentSourceIndex();
    } else if (QItemSelectionModel* selection = m_pLocalFileView->selectionModel()) {
        // Of several chosen entries the first one's path is copied; with none the index stays
        // invalid and the clipboard keeps its content.
        const QModelIndexList selected = selection->selectedIndexes();
        if (!selected.isEmpty())
            index = selected.first();
    }
    if (!index.isValid())
        return;
    copyTextToClipboard(index.data(QFileSystemModel::FilePathRole).toString());
}

void MaterialsMgmt::showSelectionInFolder()
{
    if (m_nCurrentTab == 0) {
        // With no material checked the library folder itself is opened.
        if (m_pMaterialModel->checkedMaterialIds().empty())
            showInExplorer(LocationsSetting().managePath());
        else
            showCheckedMaterialInExplorer();
    } else if (m_nCurrentTab == 1) {
        if (QItemSelectionModel* selection = m_pLocalFileView->selectionModel())
            showLocalInExplorer(!selection->hasSelection());
    }
}

void MaterialsMgmt::showLocalInExplorer(bool useTreeFolder)
{
    const QModelIndex current = treeCurrentSourceIndex();
    if (!current.isValid())
        return;
    if (useTreeFolder) {
        // An entry at the top of the tree has no parent and is not opened.
        if (!current.parent().isValid())
            return;
        showInExplorer(m_pFileSystemModel->filePath(current));
        return;
    }
    QItemSelectionModel* selection = m_pLocalFileView->selectionModel();
    if (!selection || selection->selectedIndexes().isEmpty())
        return;
    // Of several chosen entries the last in the list is shown. Its path is read through the role,
    // as the index belongs to the view's model and not to the file-system model.
    showInExplorer(selection->selectedIndexes().last().data(QFileSystemModel::FilePathRole).toString());
}

void MaterialsMgmt::showCheckedMaterialInExplorer()
{
    const std::vector<int> ids = m_pMaterialModel->checkedMaterialIds();
    if (ids.empty()) {
        showTipMessage(2, uiText("PleaseCheckTheMaterialFirst"));
        return;
    }
    MaterialManager* manager = materialManager();
    if (!manager)
        return;
    // One file can be shown at a time, so the last checked id is taken.
    Material* material = manager->getMaterial(ids.back());
    if (!material) {
        qCritical() << "[FAIL]" << "Null Pointer.";
        return;
    }
    const QString name = QString::fromStdString(material->getFileName());
    // The same numbers as in mgmtShowMaterialInfo: 2 for an invalid material, 0 for a missing
    // file. Both get a message, since there is no file worth showing; any other result opens the
    // folder.
    switch (material->checkFileExists()) {
    case 2:
        showTipMessage(1, uiText("IsInvalidMaterialKaODWzboYK").arg(name));
        break;
    case 0:
        showTipMessage(1, uiText("NlPQrJleNceWqEeFB").arg(name));
        break;
    default:
        // The path goes to the file manager as it is stored: no separator conversion here.
        showInExplorer(QString::fromStdString(material->getFilePath()));
        break;
    }
}

void MaterialsMgmt::onShowMaterialLibEmptyView(bool bTrue)
{
    // Returns when the page is already as asked for: the empty page wanted and shown, or not
    // wanted and not shown. The second case matters, because going on would pull a window on the
    // local page over to the library page.
    if (bTrue == (m_previewTabs->currentIndex() == 2))
        return;
    if (bTrue) {
        m_checkAllWidget->hide();
        m_previewTabs->setCurrentIndex(2);
        if (m_selectAllBox->checkState() != Qt::Unchecked)
            m_selectAllBox->setCheckState(Qt::Unchecked);
    } else {
        m_checkAllWidget->show();
        m_previewTabs->setCurrentIndex(0);
        previewCurrentCollection();
    }
}

// Offered while no library folder is set: window-modal, the call returns at once.
void MaterialsMgmt::showCreateMaterialLibDialog()
{
    auto* dialog = new CreateMaterialLibDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Delete-on-close leaves the deletion to the event loop, so the dialog still exists when
    // accepted is handled and its path can be read.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { onCreateMaterialLibAccepted(dialog->libraryPath()); });
    dialog->open();
}

void MaterialsMgmt::onCreateMaterialLibAccepted(const QString& libraryPath)
{
    // Saving the folder announces it (signalMagmtPathChange) when it changed.
    if (PathSettingItem* paths = pathSettingItem()) {
        // The path is set first and then saved; initToolBars had hidden the bars for want of a
        // folder, and they appear below.
        paths->setFavoritesPath(libraryPath);
        paths->save();
    }
    m_pMgmtToolBar->show();
    m_toolBarDivider->show();
    m_collectionsList->setAllCollectionTitle(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "AllfilesName")));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    UIRecord().setMaterialLibCreateTime(now);
    UIRecord().setMaterialLibModifyTime(now);
    // A failure is only logged: the new library is in force with or without the example pictures.
    if (!downloadExamplePic())
        qDebug() << "downloadExamplePic failed";
}

// The library folder was changed in the settings: the library's materials are copied there
// behind the cover page, and the result goes back to the settings item. The folder they are
// copied from is the one stored when the change is announced (the settings store the new
// one right after), not whatever the setting names when the copy starts.
void MaterialsMgmt::onMgmtPathChaged(QString qstrMagmtPath)
{
    const QString formerFolder = LocationsSetting().managePath();
    m_pMgmtToolBar->show();
    m_toolBarDivider->show();
    // A library made where there was none has nothing to move: no move runs (it would hold
    // back the import of the example pictures, and its late answer would overwrite the new
    // library's times), and the settings have their answer at once.
    if (formerFolder.isEmpty()) {
        emit signalFavoritesPathChangedFinished(true);
        return;
    }
    EditorMainFrame* frame = EditorMainFrame::instance();
    MaterialManager* materials = materialManager();
    // A move and an import never overlap: with an import running the move is refused.
    if (importRunning())
        showTipMessage(2, uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "ImportRunningMsg")));
    // A busy cover page would start the copy only later (or not at all): refused at once too.
    if (!frame || !materials || importRunning() || (frame->coverPage() && frame->coverPage()->isBusy())) {
        // The settings item is connected to this signal and takes it as the result of the change,
        // so a refusal answers it with false at once.
        emit signalFavoritesPathChangedFinished(false);
        return;
    }
    QPointer<MaterialsMgmt> self(this);
    // Set before the work is started, so that there is no gap in which an import could begin; it
    // is lifted with the result below or when the start fails.
    setLibraryFolderMoving(true);
    const QFuture<void> started = runFolderMoveOnCoverPage(*frame, [self, materials, qstrMagmtPath, formerFolder] {
        // Everything the copy needs is captured by value, apart from the material manager, which
        // is used through its pointer. The window itself is not touched here.
        const bool copied = materials->copyOrigMgmtMaterialsToNew(qstrMagmtPath, formerFolder);
        // The result is announced on the GUI thread, and only while the window exists.
        postToMainThread([self, copied] {
            if (!self)
                return;
            self->setLibraryFolderMoving(false);
            emit self->signalFavoritesPathChangedFinished(copied);
        });
    });
    // A cancelled run, or one that finished without having started, does not reach the code above,
    // so no result would be posted. The state is reset and the failure announced here in its
    // place.
    if (started.isCanceled() || (!started.isStarted() && started.isFinished())) {
        setLibraryFolderMoving(false);
        emit signalFavoritesPathChangedFinished(false);
    }
}

// The new library folder is in force: its times become the library's times.
void MaterialsMgmt::onMagmtPathChanged(QString qstrMagmtPath)
{
    const QFileInfo folder(qstrMagmtPath);
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Where the file system keeps no creation time, the last change stands for it.
    const QDateTime created = folder.birthTime().isValid() ? folder.birthTime() : folder.lastModified();
    UIRecord().setMaterialLibCreateTime(created.toString(format));
    UIRecord().setMaterialLibModifyTime(folder.lastModified().toString(format));
}

// The library folder is set but missing: a modal caution naming it.
void MaterialsMgmt::showMaterialLibMissingTip(const QString& first, const QString& second)
{
    BrixControl::CModalTipDialog dialog(this);
    dialog.setDialogModel(BrixControl::CModalTipDialog::ModelCaution);
    // "first" is the folder's name and "second" its path, as deferredInit passes them; the text
    // takes the path as %1 and the name as %2. exec then holds the caller until the dialog is
    // closed.
    dialog.setContentText(uiText(QT_TRANSLATE_NOOP("Tarvik::MaterialsMgmt", "TheFolderWhereTheMatIVkwicNA")).arg(second, first));
    dialog.exec();
}

bool MaterialsMgmt::eventFilter(QObject* watched, QEvent* event)
{
    // The cursor is set on the window and not on the button, which has it as well as long as it
    // sets none of its own. A disabled button shows the forbidden sign, and leaving it brings the
    // arrow back. The event is only looked at and goes on to the base class.
    if (watched == m_addTaskListBtn) {
        if (event->type() == QEvent::Enter)
            setCursor(m_addTaskListBtn->isEnabled() ? Qt::ArrowCursor : Qt::ForbiddenCursor);
        else if (event->type() == QEvent::Leave)
            setCursor(Qt::ArrowCursor);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
