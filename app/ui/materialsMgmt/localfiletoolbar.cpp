/*
 * The bar shows the current folder as a breadcrumb laid over a path edit, and moves to folders
 * that are typed, picked from the recent list, clicked in the breadcrumb or reached with the back
 * and advance buttons. Typed and picked paths pass through commitEditPath, which checks them on
 * disk and hands them to goToPath for the breadcrumb and the history; signalEditingFinished then
 * announces the folder. Back and advance move entries between two lists and use showHistoryPath
 * instead. Much of the rest decides whether the edit losing focus means the path should be
 * committed. The constructor makes just the recent-path model, so initUi must run before the bar
 * is used.
 */
#include "app/ui/materialsMgmt/localfiletoolbar.h"

#include "app/model/recententrymodels.h"
#include "app/ui/materialsMgmt/customcrumb.h"
#include "app/ui/materialsMgmt/cuseditcombobox.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "core/posting/posting.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QValidator>

namespace Tarvik {

namespace {

const char* const kBackIcon = ":/Editor/Arrow/Images/Arrow/common_angle_left_sm.svg";
const char* const kBackIconInactive = ":/Editor/Arrow/Images/Arrow/common_angle_left_sm_dis.svg";
const char* const kAdvanceIcon = ":/Editor/Arrow/Images/Arrow/common_angle_right_sm.svg";
const char* const kAdvanceIconInactive = ":/Editor/Arrow/Images/Arrow/common_angle_right_sm_dis.svg";
const char* const kRefreshIcon = ":/Editor/Button/Images/Button/common_reflash.svg";
// The two borders differ in alpha alone: 51 of 255 is 20 % white for an inactive button, 102 of
// 255 is 40 % for an active one.
const char* const kInactiveSheet = "border:1px solid rgba(255, 255, 255, 51); border-radius: 2px;";
const char* const kActiveSheet = "border:1px solid rgba(255,255,255,102); border-radius: 2px; ";

// Looks the key up in the namespaced context, so translations must be filed under exactly that
// name. The window title in buildForm uses the bare class name instead.
QString translated(const char* key)
{
    return QCoreApplication::translate("Tarvik::LocalFileToolBar", key);
}

// Normal and hover get the same picture, so hovering neither changes the icon nor brings back one
// from the previous state.
void setButtonIcon(BrixControl::CIconPushButton* button, const char* path)
{
    button->setNormalIcon(QLatin1String(path));
    button->setHoverIcon(QLatin1String(path));
}

// Any text a file system path may hold: no NUL, at most the longest path in bytes.
class PathTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Never answers Intermediate: a half-typed path is accepted here, and its form and existence
    // are checked later in commitEditPath.
    State validate(QString& input, int&) const override
    {
        // The limit counts UTF-8 bytes, not characters: a Chinese character of the basic plane
        // takes three of them.
        if (input.contains(QChar(0)) || input.toUtf8().size() > LocalFileToolBar::MaxPathBytes)
            return Invalid;
        return Acceptable;
    }
};

} // namespace

LocalFileToolBar::LocalFileToolBar(QWidget* parent) : QWidget(parent)
{
    // Made here rather than in initUi because the destructor reads it even when the form was never
    // built.
    m_recordPathModel = new RecordPathModel(this);
    // Folder names may hold backslashes: the recent list keeps them.
    m_recordPathModel->setConvertsBackslashes(false);
}

// Saves the recent list for the next start. Rows are written from last to first and
// restoreRememberedFolders reopens the last part, so row 0 is the folder that comes back. Rows /a,
// /b, /c are stored as "/c,/b,/a", and /a is reopened.
LocalFileToolBar::~LocalFileToolBar()
{
    QStringList rows;
    for (int row = m_recordPathModel->rowCount() - 1; row >= 0; --row) {
        const QString path = m_recordPathModel->index(row, 0).data().toString();
        // The stored list is split at ",": a folder holding one would come back broken.
        if (!path.contains(QLatin1Char(',')))
            rows << path;
    }
    UIRecord record;
    record.setLocalSearchPath(rows.join(QLatin1Char(',')));
    record.setLocalPreviewPath(m_pathCombo ? currentPathText() : QString());
}

// Null until buildForm has made the box; commitEditPath and removePathText test for that, most
// other callers rely on initUi having run.
CPathLineEdit* LocalFileToolBar::pathLineEdit() const
{
    return m_pathCombo ? m_pathCombo->lineEdit() : nullptr;
}

// Creates and lays out the widgets without icons, signals or contents; initUi adds those. It may
// run only once per bar, since it installs the bar's layout and sets the member pointers.
void LocalFileToolBar::buildForm()
{
    setObjectName(QStringLiteral("LocalFileToolBar"));
    resize(825, 72);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(QCoreApplication::translate("LocalFileToolBar", "LocalFileToolBar"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(8);
    auto* history = new QHBoxLayout;
    history->setObjectName(QStringLiteral("horizontalLayout_2"));
    history->setSpacing(6);
    m_backBtn = new BrixControl::CIconPushButton(this);
    m_backBtn->setObjectName(QStringLiteral("BackBtn"));
    m_advanceBtn = new BrixControl::CIconPushButton(this);
    m_advanceBtn->setObjectName(QStringLiteral("AdvanceBtn"));
    for (BrixControl::CIconPushButton* button : {m_backBtn, m_advanceBtn}) {
        button->setFixedSize(24, 32);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        history->addWidget(button);
    }
    row->addLayout(history);

    m_pathFrame = new QFrame(this);
    m_pathFrame->setObjectName(QStringLiteral("frame_2"));
    m_pathFrame->setMinimumSize(0, 35);
    m_pathFrame->setMaximumSize(QWIDGETSIZE_MAX, 35);
    m_pathFrame->setFrameShape(QFrame::StyledPanel);
    m_pathFrame->setFrameShadow(QFrame::Raised);
    m_pathFrame->setLineWidth(0);
    auto* frameGrid = new QGridLayout(m_pathFrame);
    frameGrid->setObjectName(QStringLiteral("gridLayout"));
    // Without spacing, the path box, the one-pixel divider and the refresh button join into a
    // single visual field.
    frameGrid->setSpacing(0);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    m_pathCombo = new CusEditComboBox(m_pathFrame);
    m_pathCombo->setObjectName(QStringLiteral("PathEditComboBox"));
    m_pathCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pathCombo->setFixedHeight(32);
    frameGrid->addWidget(m_pathCombo, 0, 0);
    m_divider = new QFrame(m_pathFrame);
    m_divider->setObjectName(QStringLiteral("frame"));
    m_divider->setFixedSize(1, 32);
    m_divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_divider->setFrameShape(QFrame::StyledPanel);
    m_divider->setFrameShadow(QFrame::Raised);
    frameGrid->addWidget(m_divider, 0, 1);
    m_refreshBtn = new BrixControl::CIconPushButton(m_pathFrame);
    m_refreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    m_refreshBtn->setFixedSize(32, 32);
    m_refreshBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    frameGrid->addWidget(m_refreshBtn, 0, 2);
    row->addWidget(m_pathFrame);
    grid->addLayout(row, 0, 0);
}

// Call once, before any other use of the bar. The order of steps matters: resources before icons,
// widgets before connections, and the recent-path connection before the remembered folders are
// restored.
void LocalFileToolBar::initUi()
{
    ensureMaterialsMgmtResources();
    buildForm();

    setButtonIcon(m_backBtn, kBackIconInactive);
    m_backBtn->setToolTip(translated("BackvqqOlSZWptXIlHMR"));
    setButtonIcon(m_advanceBtn, kAdvanceIconInactive);
    m_advanceBtn->setToolTip(translated("XQjrdQgAwnKPRTKUnL"));
    setButtonIcon(m_refreshBtn, kRefreshIcon);
    m_refreshBtn->setToolTip(translated("Refresh"));

    CPathLineEdit* edit = m_pathCombo->lineEdit();
    m_pathCombo->setLineEditWritable();

    // The breadcrumb is a child laid out inside the edit and covers its text. onFocusIn hides it
    // for typing; goToPath and showHistoryPath show it again.
    m_crumb = new CustomCrumb(edit);
    m_crumb->enablePopover();
    m_crumb->setCursor(Qt::ArrowCursor);
    auto* crumbRow = new QHBoxLayout(edit);
    crumbRow->setContentsMargins(8, 0, 8, 0);
    crumbRow->addWidget(m_crumb);
    edit->setContextMenuPolicy(Qt::CustomContextMenu);

    // Has to precede restoreRememberedFolders, which fills the model by emitting this very signal;
    // connected later, the restored folders would be lost.
    connect(this, &LocalFileToolBar::signalUpdatePathModel, m_recordPathModel, &RecordPathModel::onUpdateRecordPath);
    m_pathCombo->setModel(m_recordPathModel);

    restoreRememberedFolders();

    edit->setClickSelectionText(false);
    QMargins margins = edit->textMargins();
    margins.setRight(24);
    edit->setTextMargins(margins);
    edit->setValidator(new PathTextValidator(edit));
    edit->setModelColor(CPathLineEdit::BackgroundColor, QColor(32, 37, 45));
    edit->setModelColor(CPathLineEdit::SelectionColor, QColor(45, 122, 255));
    edit->setModelColor(CPathLineEdit::FrameColor, QColor(45, 122, 255));
    edit->setStyleSheet(QStringLiteral("selection-background-color: #2D7AFF"));

    connect(m_crumb, &CustomCrumb::signalDataModified, this, &LocalFileToolBar::onCustomCrumbDataModified);
    connect(m_refreshBtn, &QPushButton::clicked, this, &LocalFileToolBar::onRefreshBtnClicked);
    connect(m_advanceBtn, &QPushButton::clicked, this, &LocalFileToolBar::onAdvanceBtnClicked);
    connect(m_backBtn, &QPushButton::clicked, this, &LocalFileToolBar::onBackBtnClicked);
    connect(edit, &CPathLineEdit::SignalFocusIn, this, &LocalFileToolBar::onFocusIn);
    connectFocusOut();
    connect(edit, &CPathLineEdit::SignalEnterClicked, this, &LocalFileToolBar::onEnterBtnClicked);
    disconnect(edit, &BrixControl::CLineEdit::SignalEditingFinished, this, nullptr);
    connect(m_pathCombo, &CusEditComboBox::signalDropSelItemChanged, this, &LocalFileToolBar::onSelItemChanged);
    connect(m_pathCombo, &CusEditComboBox::signalDropViewClicked, this, &LocalFileToolBar::onShowDropView);
    // onFocusOut reads this flag, so it is set synchronously, while the box is still emitting, and
    // not through the event queue.
    connect(
        m_pathCombo, &CusEditComboBox::signalShowContextMenu, this, [this](bool shown) { m_contextMenuShown = shown; },
        Qt::DirectConnection);
    connect(m_crumb, &CustomCrumb::sig_nodeSelected, this, &LocalFileToolBar::onNodeSelected);
    connect(
        m_crumb, &CustomCrumb::sig_drawUnderline, this, [this](bool draw, int, bool) { m_crumbUnderline = draw; },
        Qt::DirectConnection);
    // Connected after the restore, so row changes the model reports while it is being filled there
    // do not move the box's current row.
    connect(
        m_recordPathModel, &RecordPathModel::signalCurIndexChanged, m_pathCombo,
        [this](int row) { m_pathCombo->setCurrentIndex(row); }, Qt::DirectConnection);
}

// Feeds the stored folders to the model in stored order, then shows the last one. That folder also
// becomes the first history entry, so the first move to another folder already has something to go
// back to.
void LocalFileToolBar::restoreRememberedFolders()
{
    UIRecord record;
    QStringList folders = record.localSearchPaths();
    // An empty stored list reads as one empty part: nothing to restore.
    folders.removeAll(QString());
    if (folders.isEmpty())
        return;
    record.localPreviewPath();
    for (const QString& folder : folders)
        emit signalUpdatePathModel(folder);
    const QString last = folders.last();
    m_backPaths.append(last);

    // The bar or its breadcrumb may be destroyed before the deferred call runs; the guarded
    // pointers turn null then and the call does nothing.
    QPointer<LocalFileToolBar> toolBar(this);
    QPointer<CustomCrumb> crumb(m_crumb);
    execOnIdle([toolBar, crumb, last] {
        // A folder reached meanwhile stays: the remembered one only fills an empty breadcrumb.
        if (!toolBar || !crumb || crumb->nodeCount() > 0)
            return;
        crumb->appendNodes(CustomCrumb::splitPath(last));
        crumb->show();
    });
    m_pathCombo->setCurrentText(last);
    m_pathCombo->lineEdit()->setToolTip(currentPathText());
}

QString LocalFileToolBar::currentPathText() const
{
    return m_pathCombo ? m_pathCombo->currentText().trimmed() : QString();
}

QString LocalFileToolBar::crumbPath() const
{
    return m_crumb ? CustomCrumb::joinPath(m_crumb->nodeTexts()) : QString();
}

// Checks the form only, not the disk: absolute, with no empty part, though one trailing slash is
// allowed. "/", "/a/b" and "/a/b/" pass; "", "a/b", "/a//b" and "//" fail.
bool LocalFileToolBar::isWellFormedPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    if (path == QLatin1String("/"))
        return true;
    QString body = path.mid(1);
    if (body.endsWith(QLatin1Char('/')))
        body.chop(1);
    // Empty parts must be kept, as they are what reveals a doubled slash: "a//b" splits into "a",
    // "" and "b".
    const QStringList parts = body.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
    }
    return true;
}

// Announces the rejected path, then puts it back in the edit fully selected, so it can be
// corrected or typed over at once.
void LocalFileToolBar::refusePath(const QString& path)
{
    emit signalEditPathIsNotExsist(path);
    CPathLineEdit* edit = pathLineEdit();
    edit->setText(path);
    edit->selectAll();
}

// The common check for typed, picked and clicked paths. Returns true when the folder was taken. A
// refused path leaves the history and the breadcrumb untouched. On success the focus-out watch is
// off, so a caller that wants it back before the next focus-in must call connectFocusOut.
bool LocalFileToolBar::commitEditPath(const QString& path)
{
    CPathLineEdit* edit = pathLineEdit();
    if (!edit)
        return false;
    // With the breadcrumb underline flag set, an empty edit is expected and passes without a
    // message or a move.
    if (path.isEmpty()) {
        if (m_crumbUnderline)
            return true;
        edit->setFocus();
        BrixControl::CToolTip::showText(edit->mapToGlobal(QPoint(0, 0)), translated("ThePathCannotBeEmpty"));
        return false;
    }
    if (!isWellFormedPath(path) || !QDir(path).exists()) {
        refusePath(path);
        return false;
    }
    // One trailing slash is dropped so that "/a/b/" and "/a/b" name the same folder; the size test
    // keeps the root "/" whole.
    QString target = path;
    if (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    if (!goToPath(target))
        return false;
    // The edit gives up the folder's text and its focus: leaving it now is no typed path to
    // check (it would report an empty path); the next focus-in watches the focus again.
    disconnectFocusOut();
    // Left true, this would make the next onFocusIn keep the emptied edit instead of loading the
    // current path.
    m_editSuspended = false;
    edit->clear();
    edit->clearFocus();
    emit signalEditingFinished(target);
    return true;
}

// Shows the folder and records it in the history, without checking the disk or emitting
// signalEditingFinished. Returns false only for an empty path or before the breadcrumb exists; the
// folder already shown counts as success.
bool LocalFileToolBar::goToPath(const QString& path)
{
    if (path.isEmpty() || !m_crumb)
        return false;
    const QStringList parts = CustomCrumb::splitPath(path);
    // Going to the folder already shown adds no history entry, so a refresh does not lengthen the
    // way back.
    if (m_crumb->nodeTexts() != parts) {
        m_crumb->clearNodes();
        m_crumb->appendNodes(parts);
        m_backPaths.append(path);
        // The last entry of m_backPaths is the current folder, so going back needs two. From [/a],
        // a move to /b gives [/a, /b] and the button lights up; at three or more it is already
        // lit.
        if (m_backPaths.size() == 2)
            setBackActive(true, false);
    }
    m_crumb->show();
    pathLineEdit()->setToolTip(currentPathText());
    return true;
}

// The folder is read from the role after Qt::UserRole, not from the display text. An index without
// a model is ignored. The edit is emptied even when goToPath refuses an empty path.
void LocalFileToolBar::goToIndexPath(const QModelIndex& index)
{
    if (!index.model())
        return;
    goToPath(index.data(Qt::UserRole + 1).toString());
    m_editSuspended = false;
    pathLineEdit()->clear();
    pathLineEdit()->clearFocus();
}

// A start of -1 means there is nothing to remove. A length reaching past the end just cuts the
// text at start.
void LocalFileToolBar::removePathText(int start, int length)
{
    if (start == -1 || !pathLineEdit())
        return;
    QString text = pathLineEdit()->text();
    text.remove(start, length);
    pathLineEdit()->setText(text);
}

void LocalFileToolBar::selectAllPathText()
{
    m_pathCombo->setFocus(Qt::ActiveWindowFocusReason);
    pathLineEdit()->selectAll();
}

void LocalFileToolBar::focusPathEdit()
{
    m_pathCombo->setFocus(Qt::ActiveWindowFocusReason);
    pathLineEdit()->setFocus();
}

void LocalFileToolBar::setPlainMenu(BrixControl::CMenu* menu)
{
    m_pathCombo->setPlainMenu(menu);
}

void LocalFileToolBar::setSelectionMenu(BrixControl::CMenu* menu)
{
    m_pathCombo->setSelectionMenu(menu);
}

void LocalFileToolBar::setEmptyMenu(BrixControl::CMenu* menu)
{
    m_pathCombo->setEmptyMenu(menu);
}

// Changes the look only: the button stays enabled, and onBackBtnClicked itself ignores a click
// with nothing to go back to. With withStyle false the border stays as it was.
void LocalFileToolBar::setBackActive(bool active, bool withStyle)
{
    setButtonIcon(m_backBtn, active ? kBackIcon : kBackIconInactive);
    if (withStyle)
        m_backBtn->setStyleSheet(QLatin1String(active ? kActiveSheet : kInactiveSheet));
}

void LocalFileToolBar::setAdvanceActive(bool active)
{
    setButtonIcon(m_advanceBtn, active ? kAdvanceIcon : kAdvanceIconInactive);
    m_advanceBtn->setStyleSheet(QLatin1String(active ? kActiveSheet : kInactiveSheet));
}

// Called from several places, often while already connected; the unique connection keeps one focus
// loss from being handled twice.
void LocalFileToolBar::connectFocusOut()
{
    connect(pathLineEdit(), &CPathLineEdit::SignalFousOut, this, &LocalFileToolBar::onFocusOut, Qt::UniqueConnection);
}

// The null receiver drops every listener of this signal on the edit, not only this bar;
// connectFocusOut brings back just the bar's own.
void LocalFileToolBar::disconnectFocusOut()
{
    disconnect(pathLineEdit(), &CPathLineEdit::SignalFousOut, nullptr, nullptr);
}

// Opening the list takes the focus from the edit, which must not commit half-typed text. The next
// onFocusIn starts the watch again.
void LocalFileToolBar::onShowDropView()
{
    disconnectFocusOut();
}

// Shows a folder that back or advance has already moved between the lists. It bypasses goToPath,
// which would record the step as a new visit, and does not check that the folder still exists.
void LocalFileToolBar::showHistoryPath(const QString& path)
{
    m_crumb->clearNodes();
    m_crumb->appendNodes(CustomCrumb::splitPath(path));
    m_crumb->show();
    pathLineEdit()->setToolTip(currentPathText());
    m_editSuspended = false;
    pathLineEdit()->clear();
    pathLineEdit()->clearFocus();
    emit signalEditingFinished(path);
}

void LocalFileToolBar::onBackBtnClicked()
{
    if (!m_crumb || m_backPaths.size() < 2)
        return;
    // The last entry is the current folder and the target is the one before it. With back [/a, /b,
    // /c], a click shows /b, leaves [/a, /b] and puts /c on the advance list; a second click shows
    // /a and turns the back button inactive.
    const QString target = m_backPaths.at(m_backPaths.size() - 2);
    const QString current = m_backPaths.takeLast();
    if (m_backPaths.size() == 1)
        setBackActive(false, true);
    m_advancePaths.append(current);
    if (m_advancePaths.size() == 1)
        setAdvanceActive(true);
    showHistoryPath(target);
}

void LocalFileToolBar::onAdvanceBtnClicked()
{
    if (!m_crumb || m_advancePaths.isEmpty())
        return;
    // The advance list is a stack: after going back from /c to /b to /a it holds [/c, /b], so /b
    // comes first. The target moves onto the back list, whose last entry is thus again the folder
    // shown.
    const QString target = m_advancePaths.takeLast();
    if (m_advancePaths.isEmpty())
        setAdvanceActive(false);
    m_backPaths.append(target);
    if (m_backPaths.size() == 2)
        setBackActive(true, true);
    showHistoryPath(target);
}

// Typed text takes precedence; with an empty edit the folder in the breadcrumb is reloaded.
// signalLocalFileRefresh follows signalEditingFinished and is sent only when the path was
// accepted.
void LocalFileToolBar::onRefreshBtnClicked()
{
    disconnectFocusOut();
    QString path = pathLineEdit()->text().trimmed();
    if (path.isEmpty())
        path = crumbPath();
    if (commitEditPath(path))
        emit signalLocalFileRefresh(path);
    connectFocusOut();
}

void LocalFileToolBar::onEnterBtnClicked()
{
    // The watch is off while the path is committed, so a focus change on the way cannot commit the
    // text a second time. It is restored at the end, accepted or not.
    disconnectFocusOut();
    const QString text = pathLineEdit()->text();
    if (commitEditPath(text) && !text.isEmpty())
        pathLineEdit()->clearFocus();
    connectFocusOut();
}

void LocalFileToolBar::onFocusIn()
{
    // One focus-in is swallowed while the breadcrumb is underlined: the breadcrumb stays visible,
    // the edit is not filled, and the flag is used up.
    if (m_crumbUnderline) {
        m_crumbUnderline = false;
        return;
    }
    m_crumb->hide();
    connectFocusOut();
    // Back from a menu, a drop list or the box: the text being edited stays (the menu's Cut,
    // Copy and Delete act on it).
    if (m_editSuspended) {
        m_editSuspended = false;
        return;
    }
    pathLineEdit()->setText(currentPathText());
}

// Tells whether the focus left for something belonging to the editing, such as a popup or the box
// itself, rather than for another widget. onFocusOut then suspends the edit instead of committing
// it.
bool LocalFileToolBar::focusStaysWithBox() const
{
    const CPathLineEdit* edit = pathLineEdit();
    if ((edit && edit->lastFocusOutReason() == Qt::PopupFocusReason) || QApplication::activePopupWidget())
        return true;
    // The box itself (it hands the focus straight back to its edit).
    const QWidget* next = QApplication::focusWidget();
    if (next && m_pathCombo && (next == m_pathCombo || m_pathCombo->isAncestorOf(next)))
        return true;
    // A popup made the active window after it closed already (the window system reports its
    // activation late): the editing was not left for anything the user chose.
    const QWidget* active = QApplication::activeWindow();
    return active && active->windowType() == Qt::Popup;
}

// Leaving the edit for good acts like Enter, so a bad path is refused here too. Otherwise
// m_editSuspended tells the next onFocusIn to keep the text.
void LocalFileToolBar::onFocusOut(const QString& strShowText)
{
    if (m_contextMenuShown || focusStaysWithBox()) {
        m_editSuspended = true;
        return;
    }
    commitEditPath(strShowText);
}

// Passes the breadcrumb's new path on to the recent list through the signal connected in initUi.
void LocalFileToolBar::onCustomCrumbDataModified(const QString& strNewText)
{
    emit signalUpdatePathModel(strNewText);
}

// The node's index is not used: the path is joined from the nodes the breadcrumb holds at this
// moment.
void LocalFileToolBar::onNodeSelected(int)
{
    m_pathCombo->setIgnoreNextPress(true);
    // The edit may hold the focus from the press on the node: leaving it here is no typed
    // path to check.
    disconnectFocusOut();
    commitEditPath(crumbPath());
    pathLineEdit()->clearFocus();
}

// A picked folder is checked like a typed one, so one deleted since it was recorded ends in
// refusePath.
void LocalFileToolBar::onSelItemChanged(const QString& strSelPath)
{
    pathLineEdit()->clear();
    commitEditPath(strSelPath);
}

} // namespace Tarvik
