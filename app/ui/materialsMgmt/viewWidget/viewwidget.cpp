/*
 * Shows a collection as a column of foldable thumbnail lists, where list i is bound to proxy i of
 * the ProxyModelManager. Data runs from the source model through the manager's proxies into the
 * sections: setModel wires the source and picks the grouping, and refreshSections pairs proxies
 * with section widgets that are reused and not destroyed. Regrouping and filtering first clear the
 * checks, then change the manager, then refresh. Changes in the models come back as coalesced
 * posts on the main thread, so a burst of signals costs one update. initView has to run first,
 * because without the section container refreshSections does nothing.
 */
#include "app/ui/materialsMgmt/viewWidget/viewwidget.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/model/materialInfoListModel/materialinfolistmodel.h"
#include "app/model/materialInfoListModel/materialroles.h"
#include "app/model/materialdelegate.h"
#include "app/model/materialsortfilterproxymodel.h"
#include "app/model/proxymodelmanager.h"
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/voiceremark.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/materialsMgmt/materialsmgmtlookups.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "app/ui/materialsMgmt/viewWidget/materiallistview.h"
#include "app/ui/materialsMgmt/viewWidget/scrollareaitemwgt.h"
#include "core/app/tserver.h"
#include "core/posting/posting.h"
#include "core/settings/userrecord.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace Tarvik {

namespace {

constexpr int kFileStateRole = FileStateRole;        // 276
constexpr int kSectionEstimate = 200;                // pixels counted per section still to build
// Upper bound on the sections added between two adjustments of the scroll bar's range.
constexpr int kSectionsPerRound = 10;
// Pixels. The character that reaches this width stays on its line, so a wrapped line can be wider
// than this by part of one character.
constexpr int kAnnotationWrapWidth = 142;
// Keys of the coalesced posts (one per call site).
const char* const kCountPostKey = "viewwidget.cpp:onSourceModelCountChanged";
const char* const kRefreshPostKey = "viewwidget.cpp:onProxyModelMgrChanged";

// Null for an unbound section: qobject_cast passes a null model through, so callers test only the
// result.
MaterialSortFilterProxyModel* proxyOf(const ScrollAreaItemWgt* section)
{
    return qobject_cast<MaterialSortFilterProxyModel*>(section->listView()->model());
}

// Breaks the text into lines: at every line feed and after the first character that makes a
// line reach the width.
QString wrapAnnotation(const QString& text, const QFontMetrics& metrics)
{
    // Example with characters 10 pixels wide: the 15th brings the line to 150, which is at least
    // 142, so the break comes after 15 characters. A text of exactly 15 characters therefore ends
    // with a line feed and an empty rest.
    QString result;
    QString line;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            result += line + QLatin1Char('\n');
            line.clear();
            continue;
        }
        line += c;
        // The whole line is measured again after each character instead of adding up single
        // widths, because kerning and shaping make the two differ.
        if (metrics.horizontalAdvance(line) >= kAnnotationWrapWidth) {
            result += line + QLatin1Char('\n');
            line.clear();
        }
    }
    return result + line;
}

// Cuts blanks from both ends only and keeps those inside. For "\r\n a b \t" first stops at 3 and
// last at 6, which leaves "a b".
QString trimAnnotation(const QString& text)
{
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
    };
    int first = 0;
    int last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    // The test against first matters for a text of blanks only: first has already reached the end,
    // so this loop does not run and the result is empty.
    while (last > first && isBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

bool isJpegName(const QString& fileName)
{
    // The part after the last dot decides, whatever its case: "site.01.JPG" passes, "site.jpg.tmp"
    // does not. split returns at least one element even for an empty name, so last() has something
    // to return.
    const QString suffix = fileName.split(QLatin1Char('.')).last().toLower();
    return suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg");
}

} // namespace

ViewWidget::ViewWidget(QWidget* parent) : QWidget(parent)
{
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
}

ViewWidget::~ViewWidget() = default;

// Lays out one column: the scroll area in row 0, the loading row in row 1 and the limit row in row
// 2. The two lower rows get their contents in initView.
void ViewWidget::buildForm()
{
    setObjectName(QStringLiteral("ViewWidget"));
    resize(1013, 684);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    m_scrollArea = new BrixControl::CScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFrameShadow(QFrame::Plain);
    m_scrollArea->setLineWidth(0);
    // Lets the contents follow the viewport's width, which the wrapping of the thumbnails depends
    // on.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A placeholder that stays only if initView returns early; otherwise the section container
    // takes its place.
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 1011, 658);
    m_scrollArea->setWidget(contents);
    grid->addWidget(m_scrollArea, 0, 0);
    m_loadWidget = new QWidget(this);
    m_loadWidget->setObjectName(QStringLiteral("LoadWidget"));
    m_loadWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_loadWidget->setMinimumSize(0, 24);
    m_loadWidget->setMaximumSize(16777215, 24);
    grid->addWidget(m_loadWidget, 1, 0);
    m_limitWidget = new QWidget(this);
    m_limitWidget->setObjectName(QStringLiteral("LimitWidget"));
    grid->addWidget(m_limitWidget, 2, 0);
    // In the scroll area's cell, over it; clicks, menus and drops go to the view beneath.
    m_emptyHint = new BrixControl::CLabel(QCoreApplication::translate("Tarvik::ViewWidget", "NoPicturesInViewHint"), this);
    m_emptyHint->setObjectName(QStringLiteral("emptyViewHint"));
    m_emptyHint->setAlignment(Qt::AlignCenter);
    m_emptyHint->setWordWrap(true);
    m_emptyHint->setForegroundRole(QPalette::PlaceholderText);
    m_emptyHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyHint->hide();
    grid->addWidget(m_emptyHint, 0, 0);
    outer->addLayout(grid, 0, 0);
}

// The group settings are read before the early return, so they are set even when the container is
// not built. In that case pSectionContainer stays null, and appendSection and refreshSections test
// for it.
void ViewWidget::initView()
{
    buildForm();
    UIRecord record;
    // These two values choose the grouping of the first manager; afterwards rebuildProxyManager
    // takes them over from the manager in use.
    nGroupMode = record.groupMode();
    nSortTime = record.sortTime();
    EditorMainFrame* frame = EditorMainFrame::instance();
    if (!frame || !frame->tabWindowByName(QStringLiteral("MATERIAL_MGMT")))
        return;
    ensureMaterialsMgmtResources();

    pSectionContainer = new QWidget(this);
    pSectionContainer->setObjectName(QStringLiteral("sectionContainer"));
    auto* column = new QVBoxLayout(pSectionContainer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The stretch at the end holds the sections at the top when they do not fill the viewport.
    // appendSection relies on finding it and moves it behind the new section.
    column->addStretch();
    m_scrollArea->setWidget(pSectionContainer);
    // The sections lie on the window's dark ground: a plain widget would show the light
    // default behind the white date titles. The rule between title and fold button is a
    // muted line on it.
    setStyleSheet(QStringLiteral("QWidget#sectionContainer, QWidget#ScrollAreaItemWgt { background-color: #20252D; }"
                                 " QLabel#dateLabel { color: #F2F4F7; }"
                                 " QFrame#frame { background-color: #3A4250; border: none; }"));
    m_scrollArea->setScrollBarAlwaysShow(true);
    m_scrollArea->setVerMarginRigth(0);
    // The sections take the viewport's width and wrap their thumbnails: no horizontal bar.
    m_scrollArea->scrollBarDelegate()->hideScrollBar(Qt::Horizontal);

    pLoadingMovie = new QMovie(QStringLiteral(":/Editor/Images/loading.gif"), QByteArray(), this);
    auto* loadRow = new QHBoxLayout(m_loadWidget);
    loadRow->setSpacing(7);
    loadRow->setContentsMargins(0, 0, 0, 0);
    loadRow->addStretch();
    auto* movieLabel = new BrixControl::CLabel(m_loadWidget);
    movieLabel->setObjectName(QStringLiteral("loadingMovieLabel"));
    movieLabel->setMovie(pLoadingMovie);
    loadRow->addWidget(movieLabel);
    auto* loadText = new BrixControl::CLabel(QCoreApplication::translate("Tarvik::ViewWidget", "InTheLoad"), m_loadWidget);
    loadText->setObjectName(QStringLiteral("loadingLabel"));
    loadRow->addWidget(loadText);
    loadRow->addStretch();
    // Hidden except while onScrollBarValueChanged builds missing sections.
    m_loadWidget->hide();

    auto* limitRow = new QHBoxLayout(m_limitWidget);
    limitRow->setContentsMargins(0, 0, 0, 0);
    limitRow->addStretch();
    auto* limitText = new BrixControl::CLabel(QCoreApplication::translate("Tarvik::ViewWidget", "OnlyPreviewsAreSuppoASOaVpBI").replace(QLatin1String("%1"), QLatin1String("0")), m_limitWidget);
    limitText->setObjectName(QStringLiteral("limitLabel"));
    limitRow->addWidget(limitText);
    limitRow->addStretch();
    m_limitWidget->hide();

    // Makes Qt emit customContextMenuRequested instead of handling the request itself. The section
    // lists use the same policy and the same slot, which tells them apart by the sender.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(verticalBar(), &QAbstractSlider::valueChanged, this, &ViewWidget::onScrollBarValueChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &ViewWidget::onShowMenu);
    pVoiceRemark = new VoiceRemark(1, this);
    // As a popup it is a window of its own although it has a parent, so move() takes screen
    // coordinates and a click outside closes it.
    pVoiceRemark->setWindowFlags(Qt::Popup);
    pVoiceRemark->hide();
    setAcceptDrops(true);
}

QScrollBar* ViewWidget::verticalBar() const
{
    if (!m_scrollArea)
        return nullptr;
    // The delegate's bar has priority over the scroll area's own. The slot connection and the
    // reads and writes of the value go through this method, so they concern the same bar.
    BrixControl::CScrollBarDelegate* delegate = m_scrollArea->scrollBarDelegate();
    return delegate ? delegate->verScrollBar() : m_scrollArea->verticalScrollBar();
}

int ViewWidget::viewKind() const
{
    // Without a manager the kind is 0, which does not refuse drops.
    return pProxyManager ? pProxyManager->stateCondition() : 0;
}

void ViewWidget::connectSourceModel(MaterialInfoListModel* model)
{
    // The slot takes its strings by reference, so it has to run directly within the emit, which
    // the default connection does when both objects live in one thread.
    connect(model, &MaterialInfoListModel::signalRenameFailed, this, &ViewWidget::onRenameFailed);
    connect(model, &MaterialInfoListModel::signalShowTextAnnotation, this, &ViewWidget::onShowTextAnnotation);
    connect(model, &MaterialInfoListModel::signalShowAudioAnnotation, this, &ViewWidget::onShowAudioAnnotation);
    connect(model, &MaterialInfoListModel::signalShowMaterialType, this, &ViewWidget::onShowMaterialType);
    connect(model, &MaterialInfoListModel::signalShowLeadMode, this, &ViewWidget::onShowLeadMode);
    connect(model, &MaterialInfoListModel::signalIconRectMod, this, &ViewWidget::onIconRectMod);
    connect(model, &MaterialInfoListModel::signalHideToolTip, this, [] { BrixControl::CToolTip::hideTipImmediately(); },
            Qt::DirectConnection);
    // Insertions, moves and removals share a slot that only posts, so a long series of single row
    // changes does not recount the view each time.
    connect(model, &QAbstractItemModel::rowsInserted, this, &ViewWidget::onSourceModelCountChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &ViewWidget::onSourceModelCountChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ViewWidget::onSourceModelCountChanged);
}

// May be called with the current model to change only the view kind; the signal connections are
// then left alone.
void ViewWidget::setModel(MaterialInfoListModel* model, int viewKind)
{
    if (model != pSourceModel) {
        // Without this the former model would go on triggering count updates and pop-ups here.
        if (pSourceModel)
            disconnect(pSourceModel, nullptr, this, nullptr);
        pSourceModel = model;
        if (model)
            connectSourceModel(model);
    }
    QScrollBar* bar = verticalBar();
    // Regrouping hides the sections, which can shrink the range and pull the value down, so the
    // position is kept and set again once the sections are bound.
    const int value = bar ? bar->value() : 0;
    rebuildProxyManager(model, viewKind);
    refreshSections();
    if (bar)
        bar->setValue(value);
    // Comes last because checkedIds and allIds walk the proxies, which belong to the new grouping
    // only now.
    uncheckAll();
}

// Reuses the manager while the source stays the same and replaces it otherwise. A null model
// leaves the view with no manager and with unbound sections.
void ViewWidget::rebuildProxyManager(MaterialInfoListModel* model, int viewKind)
{
    if (pProxyManager) {
        // Read before the manager may be dropped, so the grouping the user sees carries over to
        // the next model.
        nGroupMode = pProxyManager->groupMode();
        nSortTime = pProxyManager->timeUnit();
        if (pProxyManager->sourceModel() != model) {
            // Deletion waits for the event loop, so the old manager still exists while
            // resetSections unbinds the lists further down.
            pProxyManager->deleteLater();
            pProxyManager = nullptr;
        }
    }
    if (!pProxyManager) {
        if (!model) {
            resetSections();
            return;
        }
        pProxyManager = new ProxyModelManager(model, this);
        connect(pProxyManager, &ProxyModelManager::signalMaterialChanged, this, &ViewWidget::onProxyModelMgrChanged);
    }
    // Unbinding first keeps the lists from following the row changes of the regrouping.
    resetSections();
    if (nGroupMode == 1)
        pProxyManager->groupByColorTag(viewKind);
    else
        pProxyManager->groupByTime(nSortTime, viewKind);
}

// Leaves every section hidden, unbound and unfolded but keeps the widgets, so refreshSections can
// bind them to other groups.
void ViewWidget::resetSections()
{
    for (ScrollAreaItemWgt* section : vecSections) {
        section->hide();
        if (MaterialSortFilterProxyModel* proxy = proxyOf(section))
            disconnect(proxy, nullptr, section, nullptr);
        // A list without a model stays as it is (unbinding it again would make it a new
        // selection model and a reset for nothing).
        if (section->listView()->model())
            section->listView()->setModel(nullptr);
        // A checked fold button means unfolded. The list is shown inside its hidden section, so it
        // appears as soon as the section does.
        section->foldBtn()->setChecked(true);
        section->listView()->show();
    }
}

void ViewWidget::refreshSections()
{
    if (!pProxyManager || !pSectionContainer)
        return;
    const std::vector<MaterialSortFilterProxyModel*>& proxies = pProxyManager->sectionProxies();
    // The vector grows but does not shrink. With five sections and three proxies, the second of
    // which has no source, sections 0 and 2 are bound while 1, 3 and 4 get a null model.
    while (size_t(vecSections.size()) < proxies.size())
        appendSection();
    // The manager keeps the proxies of groups that went away without a source: their sections
    // are unbound like those beyond the end of the list.
    for (int i = 0; i < vecSections.size(); ++i) {
        MaterialSortFilterProxyModel* proxy = size_t(i) < proxies.size() ? proxies[size_t(i)] : nullptr;
        vecSections[i]->setModel(proxy && proxy->sourceModel() ? proxy : nullptr);
    }
    updateEmptyHint();
}

void ViewWidget::updateEmptyHint()
{
    if (!m_emptyHint)
        return;
    // Without a manager there is no collection to call empty, so the hint stays hidden.
    const bool empty = pProxyManager && totalCount() == 0;
    m_emptyHint->setVisible(empty);
    // The hint shares its grid cell with the scroll area and has to lie above it to be seen.
    if (empty)
        m_emptyHint->raise();
}

// Adds an unbound section at the end. Its index in vecSections is also its place in the column and
// the index of the proxy it will show.
void ViewWidget::appendSection()
{
    if (!pSectionContainer)
        return;
    QLayout* column = pSectionContainer->layout();
    for (int i = 0; i < column->count(); ++i) {
        if (QSpacerItem* spacer = column->itemAt(i)->spacerItem()) {
            // removeItem hands the spacer back to the caller, hence the delete. The loop must stop
            // here, since the indexes have shifted.
            column->removeItem(spacer);
            delete spacer;
            break;
        }
    }
    auto* section = new ScrollAreaItemWgt(pSectionContainer);
    MaterialListView* list = section->listView();
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSpacing(bCompactSpacing ? 4 : 16);
    list->setLayoutMode(QListView::Batched);
    list->setItemDelegate(new MaterialDelegate(list));
    // Needed for mouse moves to arrive while no button is pressed.
    list->setMouseTracking(true);
    // The list asks for the size of its contents and shows no vertical bar, which leaves scrolling
    // to the outer area.
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, &ViewWidget::onShowMenu);
    connect(list, &MaterialListView::signalNoItemSelected, this, &ViewWidget::onClearAllSelection);
    section->hide();
    static_cast<QVBoxLayout*>(column)->addWidget(section);
    vecSections.append(section);
    // Puts back a stretch behind the new section, for the next call to find.
    static_cast<QVBoxLayout*>(column)->addStretch();
}

// Acts only when the bar reaches its end while the manager has more proxies than there are
// sections, as after new groups and before the posted refreshSections.
void ViewWidget::onScrollBarValueChanged(int value)
{
    QScrollBar* bar = verticalBar();
    if (!bar || value < 0 || value != bar->maximum() || !pProxyManager)
        return;
    const std::vector<MaterialSortFilterProxyModel*>& proxies = pProxyManager->sectionProxies();
    if (proxies.size() <= size_t(vecSections.size()))
        return;
    m_loadWidget->show();
    if (pLoadingMovie)
        pLoadingMovie->start();
    // Every round of ten sections at once: the scroll bar's own signals stay quiet while the
    // intermediate values are set, so the slot is not re-entered once per round.
    int estimate = bar->maximum();
    {
        const QSignalBlocker quiet(bar);
        while (proxies.size() > size_t(vecSections.size())) {
            const int maximum = bar->maximum();
            // The last round takes what is left: 25 missing sections give rounds of 10, 10 and 5.
            const int count = int(std::min<size_t>(kSectionsPerRound, proxies.size() - size_t(vecSections.size())));
            // With a maximum of 1000 and those 25 sections the estimate goes 3000, 5000, 6000.
            estimate = maximum + kSectionEstimate * count;
            // Puts the thumb where the old end will lie in the longer range: 1000 * 1000 / 3000 =
            // 333, a third of the way. The product is formed in 64 bits because the square of a
            // maximum above 46340 does not fit an int. The divisor is positive, as count is at
            // least 1.
            bar->setValue(int(qint64(maximum) * maximum / estimate));
            // Read before the loop, because appendSection enlarges the vector.
            const int first = vecSections.size();
            for (int i = 0; i < count; ++i) {
                appendSection();
                MaterialSortFilterProxyModel* proxy = proxies[size_t(first + i)];
                vecSections[first + i]->setModel(proxy->sourceModel() ? proxy : nullptr);
            }
            bar->setMaximum(estimate);
        }
    }
    m_loadWidget->hide();
    if (pLoadingMovie)
        pLoadingMovie->stop();
    bar->setMaximum(estimate);
    // The bar signals again here, so the slot is entered once more; no section is missing by then
    // and it returns at the size check.
    bar->setValue(estimate);
}

void ViewWidget::onSourceModelCountChanged()
{
    // The post may run after the view is gone, so the lambda holds a guarded pointer. totalCount
    // reads the proxies, and running later gives them time to take in the change of the source.
    QPointer<ViewWidget> self(this);
    execOnMainLatest(std::string(kCountPostKey), [self] {
        if (!self)
            return;
        self->updateEmptyHint();
        emit self->signalCountUpdate();
    });
}

void ViewWidget::onProxyModelMgrChanged()
{
    // Has its own key, so a pending refresh and a pending count update do not replace each other.
    QPointer<ViewWidget> self(this);
    execOnMainLatest(std::string(kRefreshPostKey), [self] {
        if (self)
            self->refreshSections();
    });
}

std::vector<int> ViewWidget::allIds() const
{
    // Ids come in display order, section by section. Rows a filter hides are absent, and a proxy
    // without a source contributes none.
    std::vector<int> ids;
    if (!pProxyManager)
        return ids;
    for (MaterialSortFilterProxyModel* proxy : pProxyManager->sectionProxies())
        for (int row = 0; row < proxy->rowCount(); ++row)
            ids.push_back(proxy->index(row, 0).data(MaterialIdRole).toInt());
    return ids;
}

std::vector<int> ViewWidget::checkedIds() const
{
    std::vector<int> ids;
    if (!pProxyManager)
        return ids;
    for (MaterialSortFilterProxyModel* proxy : pProxyManager->sectionProxies())
        for (int row = 0; row < proxy->rowCount(); ++row) {
            const QModelIndex index = proxy->index(row, 0);
            // A partially checked state does not count here.
            if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
                ids.push_back(index.data(MaterialIdRole).toInt());
        }
    return ids;
}

// Checks what the proxies show, so materials hidden by the filter keep their state. The signal
// goes out even if everything was checked before.
void ViewWidget::checkAll()
{
    const std::vector<int> ids = allIds();
    if (ids.empty() || !pSourceModel)
        return;
    pSourceModel->setCheckState(Qt::Checked, ids);
    emit signalSelctAllCheckBoxChanged(Qt::Checked);
}

void ViewWidget::uncheckAll()
{
    // Nothing checked in the list model: no section has a checked row either, and the walk
    // through every row of every section is saved (a regrouping starts here).
    if (!pSourceModel || pSourceModel->checkedMaterialIds().empty() || checkedIds().empty())
        return;
    const std::vector<int> ids = allIds();
    if (ids.empty())
        return;
    pSourceModel->setCheckState(Qt::Unchecked, ids);
    emit signalSelctAllCheckBoxChanged(Qt::Unchecked);
}

void ViewWidget::setSortMode(int sortKey, int sortOrder)
{
    if (!pProxyManager)
        return;
    pProxyManager->setSortMode(sortKey, sortOrder);
    // If the sort key matches the grouping (key 0 with time, key 1 with colour tags), the order is
    // also passed to setSortOrder. Key 1 while grouped by time only reaches setSortMode.
    if ((sortKey == 0 && nGroupMode == 0) || (sortKey == 1 && nGroupMode == 1))
        pProxyManager->setSortOrder(sortOrder);
    refreshSections();
}

void ViewWidget::groupByTime(int timeUnit)
{
    // Has to precede the regrouping, while the proxies still list the checked rows.
    uncheckAll();
    nGroupMode = 0;
    // Stored before the manager is tested, so a choice made without a model applies once setModel
    // creates a manager.
    nSortTime = timeUnit;
    resetSections();
    if (!pProxyManager || !pProxyManager->groupByTime(timeUnit, pProxyManager->stateCondition()))
        return;
    refreshSections();
    onUnfoldAll();
}

void ViewWidget::groupByColorTag()
{
    // Colour grouping has no unit to change, so a repeated call has nothing to do; groupByTime has
    // no such shortcut.
    if (nGroupMode == 1)
        return;
    uncheckAll();
    nGroupMode = 1;
    resetSections();
    if (!pProxyManager)
        return;
    pProxyManager->groupByColorTag(pProxyManager->stateCondition());
    refreshSections();
    onUnfoldAll();
}

void ViewWidget::setFilterCondition(const FilterStateData& filter)
{
    // Must come before the filter: a checked row that the filter then hides would be out of
    // uncheckAll's reach and stay checked unseen.
    uncheckAll();
    if (!pProxyManager)
        return;
    pProxyManager->setFilterCondition(filter);
    refreshSections();
    onUnfoldAll();
}

bool ViewWidget::isEmpty() const
{
    return !pProxyManager || pProxyManager->isEmpty();
}

int ViewWidget::totalCount() const
{
    return pProxyManager ? pProxyManager->totalRowCount() : 0;
}

void ViewWidget::editCheckedMaterials()
{
    for (ScrollAreaItemWgt* section : vecSections) {
        MaterialListView* list = section->listView();
        QAbstractItemModel* model = list->model();
        if (!model)
            break;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // toBool is true for any state but Qt::Unchecked, which is 0.
            if (index.data(Qt::CheckStateRole).toBool())
                list->edit(index);
        }
    }
}

void ViewWidget::setCompactSpacing(bool compact)
{
    // Remembered for the sections appendSection creates later; the loop handles the existing ones.
    bCompactSpacing = compact;
    for (ScrollAreaItemWgt* section : vecSections)
        section->listView()->setSpacing(compact ? 4 : 16);
}

void ViewWidget::onFoldAll()
{
    for (ScrollAreaItemWgt* section : vecSections) {
        if (!section->listView()->model())
            break;
        // Button and list are set together so that they agree. Only the list is hidden, and the
        // section's title stays.
        section->foldBtn()->setChecked(false);
        section->listView()->hide();
    }
}

void ViewWidget::onUnfoldAll()
{
    for (ScrollAreaItemWgt* section : vecSections) {
        if (!section->listView()->model())
            break;
        section->foldBtn()->setChecked(true);
        section->listView()->show();
    }
}

// Runs on a click beside the thumbnails and when a list reports that no item is selected. The
// signal goes out even if nothing was checked, so the panel is reset in either case.
void ViewWidget::onClearAllSelection()
{
    uncheckAll();
    emit signalResetMaterialInfoWidget();
}

// The base class is not called, so the event stays accepted and does not travel on to the parent
// widget.
void ViewWidget::mousePressEvent(QMouseEvent*)
{
    onClearAllSelection();
}

// The empty override keeps mouse moves from reaching the parent, which the base class would let
// through.
void ViewWidget::mouseMoveEvent(QMouseEvent*) {}

void ViewWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void ViewWidget::openMenu(QMenu* menu)
{
    // exec blocks until the menu closes. The cursor position is used because the slot's point is
    // in the sender's coordinates.
    if (menu)
        menu->exec(QCursor::pos());
}

void ViewWidget::onShowMenu(QPoint pos)
{
    // sender() is set only during a signal. For the view's own request, or a plain call, the cast
    // gives null and the blank menu opens.
    auto* list = qobject_cast<QListView*>(sender());
    if (!list) {
        openMenu(pBlankMenu);
        return;
    }
    const QModelIndex index = list->indexAt(pos);
    if (!index.isValid()) {
        // A request between thumbnails drops the selection of this list, so no item looks like the
        // menu's target.
        if (list->selectionModel())
            list->selectionModel()->clearSelection();
        openMenu(pBlankMenu);
        return;
    }
    // On a thumbnail a menu appears only if its list has a selection.
    if (!list->selectionModel() || list->selectionModel()->selectedIndexes().isEmpty())
        return;
    const int state = index.data(kFileStateRole).toInt();
    openMenu(state == 0 || state == 2 ? pReducedMenu : pMaterialMenu);
}

void ViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    const int kind = viewKind();
    if (kind == 1 || kind == 2 || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    // One unsuitable name refuses the whole drag: two JPEG files and a PNG are not accepted.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!isJpegName(url.fileName())) {
            event->ignore();
            return;
        }
    }
    event->acceptProposedAction();
}

// Qt delivers a drop only after an accepted enter, so kind and names are not tested again. The
// import is left to the receiver of the signal.
void ViewWidget::dropEvent(QDropEvent* event)
{
    // Only files of this machine can be imported; other URLs would become empty paths.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    emit signalDragMaterials(paths);
}

void ViewWidget::showMessage(const QString& text)
{
    // Modal: the call returns when the user has closed the dialog.
    BrixControl::CModalTipDialog dialog(this);
    dialog.setDialogModel(BrixControl::CModalTipDialog::ModelError);
    dialog.setContentText(text);
    dialog.SetConfirmBtnVisible(true);
    dialog.SetCancelBtnVisible(false);
    dialog.SetConfirmBtnText(QCoreApplication::translate("Tarvik::ViewWidget", "Confirm"));
    dialog.exec();
}

BrixControl::CModalTipDialog* ViewWidget::createRenameDialog(const std::string& proposedName)
{
    auto* dialog = new BrixControl::CModalTipDialog(this);
    dialog->setDialogModel(BrixControl::CModalTipDialog::ModelWarning);
    dialog->setContentText(QCoreApplication::translate("Tarvik::ViewWidget", "DZJTRPgNuGhmHIFNvw") + QString::fromStdString(proposedName) + QLatin1Char('?'));
    dialog->setFixedSize(400, 184);
    dialog->SetConfirmBtnVisible(true);
    dialog->SetCancelBtnVisible(true);
    dialog->SetYesAndNoText(QCoreApplication::translate("Tarvik::ViewWidget", "Confirm"), QCoreApplication::translate("Tarvik::ViewWidget", "UndoMerge"));
    return dialog;
}

// Ends in one of three ways: a message for an invalid name, a message for a free name that was not
// stored, or the offer of a unique name.
void ViewWidget::onRenameFailed(std::string& oldName, std::string& newName)
{
    // A name that would leave the library folder (or name no file) is not offered at all.
    if (!MaterialManager::isValidMaterialName(newName)) {
        showMessage(QCoreApplication::translate("Tarvik::ViewWidget", "MaterialNameInvalidMsg"));
        return;
    }
    MaterialManager* manager = mgmt::programMaterialManager();
    if (!manager)
        return;
    // A free name the library did not store: the old name stays, and the user hears why.
    if (!manager->containsName(newName) && manager->containsName(oldName)) {
        FileMgmtDatabase* database = findFileMgmtDatabase();
        const QString why = database ? database->lastWriteError() : QString();
        showMessage(QCoreApplication::translate("Tarvik::ViewWidget", "MaterialNameNotSaved%1Why%2Msg")
                        .arg(QString::fromStdString(newName),
                             why.isEmpty() ? QCoreApplication::translate("Tarvik::ViewWidget", "TheLibraryRefusedTheChangeMsg")
                                           : why));
        return;
    }
    const std::string proposed = manager->makeUniqueName(newName);
    std::unique_ptr<BrixControl::CModalTipDialog> dialog(createRenameDialog(proposed));
    // Copied because the reference belongs to the emitter of the signal, and other code can run
    // while the dialog's event loop is active.
    const std::string previous = oldName;
    bool confirmed = false;
    bool renamed = false;
    // The captures by reference hold because exec blocks in this function, and the connection ends
    // with the dialog.
    connect(dialog->GetConfirmBtn(), &QPushButton::clicked, dialog.get(), [&] {
        confirmed = true;
        renamed = manager->renameMaterial(previous, proposed);
    });
    dialog->exec();
    // The question is gone before a failure message can open.
    dialog.reset();
    // Cancelling leaves confirmed false and ends quietly; only a confirmed rename that failed is
    // reported.
    if (confirmed && !renamed) {
        FileMgmtDatabase* database = findFileMgmtDatabase();
        const QString why = database ? database->lastWriteError() : QString();
        showMessage(why.isEmpty() ? QCoreApplication::translate("Tarvik::ViewWidget", "MaterialRenameFailedMsg")
                                  : QCoreApplication::translate("Tarvik::ViewWidget", "MaterialNameNotSaved%1Why%2Msg")
                                        .arg(QString::fromStdString(proposed), why));
    }
}

void ViewWidget::onShowTextAnnotation(int id)
{
    MaterialManager* manager = mgmt::programMaterialManager();
    Material* material = manager ? manager->getMaterial(id) : nullptr;
    if (!material)
        return;
    // Trimmed before wrapping, so blank lines at the ends do not enlarge the tooltip.
    const QString text = trimAnnotation(QString::fromStdString(material->getTextRemark().strText));
    const QString wrapped = wrapAnnotation(text, QFontMetrics(font()));
    // The rectangle comes from an earlier signal, since this one carries only the id. For an icon
    // at (100, 50) of 16 by 16, bottomLeft is (100, 65), as QRect counts the last pixel row, and
    // the tip goes to (96, 53).
    BrixControl::CToolTip::showText(iconRect.bottomLeft() + QPoint(-4, -12), wrapped);
}

void ViewWidget::onShowAudioAnnotation(int id)
{
    if (!pVoiceRemark)
        return;
    // The id is set before the pop-up is shown, so it does not appear with the previous material.
    pVoiceRemark->setMaterialId(id);
    pVoiceRemark->move(iconRect.bottomLeft() + QPoint(4, 8));
    pVoiceRemark->show();
}

void ViewWidget::onShowMaterialType(int id, QRect rect)
{
    MaterialManager* manager = mgmt::programMaterialManager();
    Material* material = manager ? manager->getMaterial(id) : nullptr;
    if (!material)
        return;
    // Kept for later pop-ups too, but left unchanged when the material is not found.
    iconRect = rect;
    // Types 3 and 7 have a second wording for the neutral brand; the others read the same in both.
    const bool neutral = BrandkitSpace::Brandkit::isNeutral();
    QString text;
    switch (material->getType()) {
    case 0:
        text = QCoreApplication::translate("Tarvik::ViewWidget", "Ineffective materialName");
        break;
    case 2:
        text = QCoreApplication::translate("Tarvik::ViewWidget", "ElectricHeatMapMWjFjLDOX");
        break;
    case 3:
        text = neutral ? QCoreApplication::translate("Tarvik::ViewWidget", "officeImageName") : QCoreApplication::translate("Tarvik::ViewWidget", "Misswave MapsName");
        break;
    case 4:
        text = QCoreApplication::translate("Tarvik::ViewWidget", "OrdinaryImagesrXaHHLRFiM");
        break;
    case 7:
        text = neutral ? QCoreApplication::translate("Tarvik::ViewWidget", "LeaveVideoName") : QCoreApplication::translate("Tarvik::ViewWidget", "Technology videosName");
        break;
    // Types without a case, such as 1, 5 and 6, leave the text empty.
    default:
        break;
    }
    BrixControl::CToolTip::showText(iconRect.bottomLeft() + QPoint(-6, -16), text);
}

// Modes other than 1, 2 and 3 leave the text empty, while the rectangle is stored in any case.
void ViewWidget::onShowLeadMode(int leadMode, QRect rect)
{
    iconRect = rect;
    QString text;
    if (leadMode == 1)
        text = QCoreApplication::translate("Tarvik::ViewWidget", "Thewaytocopy");
    else if (leadMode == 2)
        text = QCoreApplication::translate("Tarvik::ViewWidget", "The way to cutName");
    else if (leadMode == 3)
        text = QCoreApplication::translate("Tarvik::ViewWidget", "The way of indexingName");
    BrixControl::CToolTip::showText(iconRect.bottomLeft() + QPoint(-6, -12), text);
}

void ViewWidget::onIconRectMod(QRect rect)
{
    // The annotation slots place their pop-ups by this value, so the signal has to arrive before
    // theirs.
    iconRect = rect;
}

} // namespace Tarvik
