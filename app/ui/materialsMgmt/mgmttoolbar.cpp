/*
 * Builds the toolbar above the material view and keeps the user's grouping and sorting choices.
 * The constructor only loads the remembered choices from UIRecord; initUi creates the widgets and
 * menus and must run before the other calls that touch a button. Plain buttons pass their clicks
 * straight on as signals, while a menu choice goes through a handler that moves the marks, updates
 * the remembered state and then, or just before, announces the choice. The destructor writes the
 * choices back. One event filter sizes the buttons, places the menus and opens the tag popup.
 */
#include "app/ui/materialsMgmt/mgmttoolbar.h"

#include "app/ui/materialsMgmt/colortagoperate.h"
#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "core/settings/userrecord.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QActionGroup>
#include <QPushButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace Tarvik {

namespace {

// Resource paths are matched letter by letter, so the spellings here belong to the names and can
// only change together with the resources.
const char* const kImportIcon = ":/Editor/Button/Images/Button/common_import_details.svg";
const char* const kTagIcon = ":/Editor/Button/Images/Button/common_tag.svg";
const char* const kTagIconDisabled = ":/Editor/ToolBar/Images/ToolBar/icon_tag_dis.svg";
const char* const kMoreIcon = ":/Editor/Button/Images/Button/common_more_hori.svg";
const char* const kMoreIconDisabled = ":/Editor/Button/Images/Button/common_more_hori_dis.svg";
const char* const kDeleteIcon = ":/Editor/Button/Images/Button/common_delete.svg";
const char* const kDeleteIconDisabled = ":/Editor/Button/Images/Button/common_delete_dis.svg";
const char* const kGroupIcon = ":/Editor/Button/Images/Button/common_group.svg";
const char* const kSortIcon = ":/Editor/Button/Images/Button/common_sort.svg";
const char* const kFilterIcon = ":/Editor/Button/Images/Button/common_fliter.svg";
const char* const kFilterOnIcon = ":/Editor/Button/Images/Button/common_fliter_f.svg";
const char* const kRefreshIcon = ":/Editor/Button/Images/Button/common_reflash.svg";
const char* const kCheckMark = ":/Editor/Button/Images/Button/common_check.svg";
const char* const kDescendingMark = ":/Editor/Button/Images/Button/b.svg";
const char* const kAscendingMark = ":/Editor/Button/Images/Button/a.svg";

// The strings passed in are lookup keys, not finished text. Qt returns the key itself when no
// loaded translation has it, so a changed key shows up raw in the interface until the translations
// follow.
QString translated(const char* key)
{
    return QCoreApplication::translate("Tarvik::MgmtToolBar", key);
}

// The picture for normal use and, when given, the one shown while disabled.
void setButtonIcons(BrixControl::CIconPushButton* button, const char* normal, const char* disabled = nullptr)
{
    button->setNormalIcon(QLatin1String(normal));
    button->setHoverIcon(QLatin1String(normal));
    // Without a disabled picture the property is left as it was, so switching the normal picture
    // later, as the filter button does, does not clear one set earlier.
    if (disabled)
        button->setProperty("m_disabledIcon", QLatin1String(disabled));
}

// Uses Qt's numbering, where 1 is descending and 0 ascending. Any value other than 1 gets the
// ascending mark.
QIcon orderMark(int order)
{
    return QIcon(QLatin1String(order == 1 ? kDescendingMark : kAscendingMark));
}

// The width a text button needs for its whole text beside its icon under its style (the
// style sheet's padding and border) and, with a menu, the drop-down mark.
int wholeTextWidth(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The style's frame and padding, measured on a roomy button (a squeezed one has none left).
    const int roomy = 1000;
    option.rect.setWidth(roomy);
    // The frame is what the style takes off the 1000 pixels: if the contents come back 976 wide,
    // the frame is 24. With a 40 pixel text and a 16 pixel icon the result is 40 + 24 + 2 + 16 + 4
    // = 86, plus the menu mark if there is one.
    const int frame = roomy - button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    int needed = button->fontMetrics().horizontalAdvance(button->text()) + std::max(0, frame) + 2;
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (button->menu())
        needed += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    return needed;
}

} // namespace

// Reads the state only; no widget exists yet. The menus built in initUi take their first marks
// from these values, so they have to be loaded by then.
MgmtToolBar::MgmtToolBar(QWidget* parent) : QWidget(parent)
{
    UIRecord record;
    m_groupMode = record.groupMode();
    m_sortTime = record.sortTime();
    m_sortMode = record.sortMode();
    m_timeOrder = record.sortOrder(SortMode_Time);
    m_colorTagOrder = record.sortOrder(SortMode_ColorTag);
    m_nameOrder = record.sortOrder(SortMode_Name);
}

// Choices made during the session live in the members and are written here, not at each click. A
// sort mode that orderOf does not know has no direction, so it is not written at all.
MgmtToolBar::~MgmtToolBar()
{
    UIRecord record;
    record.setGroupMode(m_groupMode);
    record.setSortTime(m_sortTime);
    if (int* order = orderOf(m_sortMode))
        record.setSortMode(m_sortMode, *order);
}

// Gives -1 for an unknown mode. The casts let this const method share orderOf, which changes
// nothing itself but hands out a writable pointer.
int MgmtToolBar::sortOrder(int mode) const
{
    return const_cast<MgmtToolBar*>(this)->orderOf(mode) ? *const_cast<MgmtToolBar*>(this)->orderOf(mode) : -1;
}

// Each sort key has its own remembered direction. The pointer goes into this object, so
// onSortChosen can flip the value in place; callers must expect null for an unknown mode.
int* MgmtToolBar::orderOf(int mode)
{
    switch (mode) {
    case SortMode_Time:
        return &m_timeOrder;
    case SortMode_ColorTag:
        return &m_colorTagOrder;
    case SortMode_Name:
        return &m_nameOrder;
    default:
        return nullptr;
    }
}

// Creates the bare widgets and layouts; initUi gives them their texts, pictures and connections
// afterwards. Every widget gets an object name, by which a style sheet can address it.
void MgmtToolBar::buildForm()
{
    setObjectName(QStringLiteral("MgmtToolBar"));
    resize(854, 293);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setWindowTitle(QCoreApplication::translate("MgmtToolBar", "MgmtToolBar"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* buttonWidget = new QWidget(this);
    buttonWidget->setObjectName(QStringLiteral("buttonWidget_2"));
    buttonWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    buttonWidget->setMinimumSize(0, 36);
    // Least and greatest height are both 36, so the strip never grows with the window; the 32
    // pixel buttons leave 4 pixels of it free.
    buttonWidget->setMaximumSize(QWIDGETSIZE_MAX, 36);
    auto* row = new QHBoxLayout(buttonWidget);
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    left->setObjectName(QStringLiteral("horizontalLayout"));
    left->setSpacing(6);
    // Adds the button to the left row as it creates it, so the order of the calls below is the
    // order on screen. The text stays empty until initUi, and keepTextRoom ignores a button
    // without text.
    auto textButton = [&](const char* name) {
        auto* button = new BrixControl::CIconTextPushButton(buttonWidget);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setMinimumHeight(32);
        button->setMaximumHeight(32);
        button->setText(QString());
        left->addWidget(button);
        return button;
    };
    m_leadButton = textButton("LeadButton");
    m_colorTagBtn = textButton("ColorTagBtn");
    m_groupButton = textButton("GroupButton");
    m_groupButton->setFixedSize(32, 32);
    m_groupButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_moreButton = textButton("MoreButton");
    m_deleteButton = textButton("DeleteButton");
    // The stretch comes last in this row and first in the right one, so spare width collects in
    // the middle and the two groups stay at their ends.
    left->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addLayout(left);
    auto* right = new QHBoxLayout;
    right->setObjectName(QStringLiteral("horizontalLayout_2"));
    right->setSpacing(6);
    right->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto dropDown = [&](const char* name) {
        auto* button = new BrixControl::CDropDownPushButton(buttonWidget);
        button->setObjectName(QLatin1String(name));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setFixedHeight(32);
        right->addWidget(button);
        return button;
    };
    m_groupComboBtn = dropDown("GroupComboBtn");
    m_sortComboBtn = dropDown("SortComboBtn");
    auto iconButton = [&](const char* name) {
        auto* button = new BrixControl::CIconPushButton(buttonWidget);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(32, 32);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        right->addWidget(button);
        return button;
    };
    m_filterBtn = iconButton("FilterBtn");
    m_refreshButton = iconButton("RefreshButton");
    m_filterBtn->installEventFilter(this);
    m_refreshButton->installEventFilter(this);
    row->addLayout(right);
    grid->addWidget(buttonWidget, 0, 0);
}

// Call once, before the enabling, filter and menu setters, which use the buttons without a null
// check. The order inside matters too: the form first, then the popup and menus, and the
// connections last, because they need the action groups the menu builders create.
void MgmtToolBar::initUi()
{
    ensureMaterialsMgmtResources();
    buildForm();

    setButtonIcons(m_leadButton, kImportIcon);
    m_leadButton->setText(translated("Import"));
    m_leadButton->setToolTip(translated("TheImportMaterialAWcDQomDmM"));
    setButtonIcons(m_deleteButton, kDeleteIcon, kDeleteIconDisabled);
    m_deleteButton->setText(translated("Delete"));
    m_deleteButton->setToolTip(translated("DeleteTheMaterial"));
    m_deleteButton->setEnabled(false);
    setButtonIcons(m_moreButton, kMoreIcon, kMoreIconDisabled);
    m_moreButton->setText(translated("More"));
    m_moreButton->setToolTip(translated("More"));
    setButtonIcons(m_colorTagBtn, kTagIcon, kTagIconDisabled);
    m_colorTagBtn->setText(translated("Tag"));
    m_colorTagBtn->setToolTip(QString());
    // The filter opens the popup for this button and keeps room for its text. The three buttons
    // below are watched for their text room alone.
    m_colorTagBtn->installEventFilter(this);
    for (QPushButton* button : {static_cast<QPushButton*>(m_leadButton), static_cast<QPushButton*>(m_moreButton),
                                static_cast<QPushButton*>(m_deleteButton)})
        button->installEventFilter(this);
    m_colorTagBtn->setCheckable(true);
    // A hidden widget takes no room in its layout, so the fixed 32 pixel button leaves no gap;
    // grouping is chosen from the drop-down on the right.
    m_groupButton->hide();

    setButtonIcons(m_refreshButton, kRefreshIcon);
    m_refreshButton->setToolTip(translated("Refresh"));
    m_groupComboBtn->setIcon(QIcon(QLatin1String(kGroupIcon)));
    m_groupComboBtn->setToolTip(translated("Group"));
    m_sortComboBtn->setIcon(QIcon(QLatin1String(kSortIcon)));
    m_sortComboBtn->setToolTip(translated("Sorting"));
    setButtonIcons(m_filterBtn, kFilterIcon);
    m_filterBtn->setToolTip(translated("Filter"));

    // The popup is a child of the tag button and is destroyed with it. The Popup flag makes it a
    // window of its own, placed in screen coordinates, which Qt closes on a click outside it.
    m_colorTagOperate = new ColorTagOperate(m_colorTagBtn);
    m_colorTagOperate->setWindowFlags(Qt::Popup);
    m_colorTagOperate->hide();

    buildGroupMenu();
    buildSortMenu();
    m_deleteButton->setVisible(true);
    m_colorTagBtn->setVisible(true);
    m_leadButton->setVisible(true);

    // These connections are matched by their text at run time: a renamed signal still compiles,
    // and the button then does nothing. A change of a signal's signature has to be repeated here.
    connect(m_leadButton, SIGNAL(clicked()), this, SIGNAL(signalMaterialsLeaded()));
    connect(m_deleteButton, SIGNAL(clicked()), this, SIGNAL(signalMaterialsDeleted()));
    connect(m_filterBtn, SIGNAL(clicked()), this, SIGNAL(signalFilterStateChanged()));
    connect(m_refreshButton, SIGNAL(clicked()), this, SIGNAL(signalRefreshView()));
    connect(m_colorTagOperate, SIGNAL(signalColorTagClicked(const ColorTag)), this,
            SIGNAL(signalColorTagClicked(const ColorTag)));
    // The button's checked look stands for the open popup: the event filter checks it when showing
    // the popup, and this clears it however the popup came to be hidden.
    connect(
        m_colorTagOperate, &ColorTagOperate::signalColorOperateHide, this, [this] { m_colorTagBtn->setChecked(false); },
        Qt::DirectConnection);
    connect(m_timeGroup, &QActionGroup::triggered, this, &MgmtToolBar::onTimeGroupChosen, Qt::DirectConnection);
    connect(m_tagGroupAction, &QAction::triggered, this, &MgmtToolBar::onColorTagGroupChosen, Qt::DirectConnection);
    connect(m_sortGroup, &QActionGroup::triggered, this, &MgmtToolBar::onSortChosen, Qt::DirectConnection);
}

// Builds the time submenu and the tag entry, then restores the remembered grouping. It may emit a
// preview signal while doing so, so a receiver must be connected before initUi to hear the first
// one.
void MgmtToolBar::buildGroupMenu()
{
    m_groupMenu = new BrixControl::CMenu(m_groupComboBtn);
    m_groupMenu->setObjectName(QStringLiteral("GroupMenu"));
    m_timeMenu = new BrixControl::CMenu(translated("Time"), m_groupMenu);
    m_timeMenu->setObjectName(QStringLiteral("TimeMenu"));
    m_timeGroup = new QActionGroup(m_timeMenu);
    m_timeGroup->setExclusive(true);
    const std::pair<const char*, int> times[] = {
        {"Annually", DateFilter_Year}, {"Monthly", DateFilter_Month}, {"AccordingToTheDaysbQyWTvmhgD", DateFilter_Day}};
    for (const auto& entry : times) {
        auto* action = new QAction(translated(entry.first), m_timeMenu);
        action->setToolTip(translated(entry.first));
        // The action carries its DateFilter value, which timeAction and onTimeGroupChosen read
        // back; the label plays no part in finding an entry.
        action->setData(entry.second);
        action->setCheckable(true);
        action->setChecked(false);
        m_timeGroup->addAction(action);
        m_timeMenu->addAction(action);
    }
    m_groupMenu->addMenu(m_timeMenu);
    m_tagGroupAction = new QAction(translated("Tag"), m_groupMenu);
    m_tagGroupAction->setToolTip(translated("Tag"));
    m_tagGroupAction->setCheckable(true);
    m_tagGroupAction->setChecked(false);
    m_groupMenu->addAction(m_tagGroupAction);
    m_groupComboBtn->setMenu(m_groupMenu);
    m_groupMenu->installEventFilter(this);
    m_timeMenu->installEventFilter(this);

    // The remembered grouping, marked and announced.
    if (m_groupMode != 0) {
        // setChecked does not emit triggered, so the handlers do not run for the restored choice
        // and the signal has to be emitted here.
        m_tagGroupAction->setChecked(true);
        m_tagGroupAction->setIcon(QIcon(QLatin1String(kCheckMark)));
        emit signalColorTagGroupPreview();
    } else {
        m_timeMenu->setIcon(QIcon(QLatin1String(kCheckMark)));
        // A remembered period that matches none of the three entries leaves only the Time submenu
        // marked, and no grouping is announced.
        if (QAction* action = timeAction(m_sortTime)) {
            action->setChecked(true);
            action->setIcon(QIcon(QLatin1String(kCheckMark)));
            emit signalTimeGroupPreview(DateFilterFlag(m_sortTime));
        }
    }
}

void MgmtToolBar::buildSortMenu()
{
    m_sortMenu = new BrixControl::CMenu(m_sortComboBtn);
    m_sortMenu->setObjectName(QStringLiteral("SortMenu"));
    m_sortGroup = new QActionGroup(m_sortMenu);
    m_sortGroup->setExclusive(true);
    const std::pair<const char*, int> keys[] = {{"Time", SortMode_Time}, {"Tag", SortMode_ColorTag}, {"Name", SortMode_Name}};
    for (const auto& entry : keys) {
        auto* action = new QAction(translated(entry.first), m_sortMenu);
        action->setToolTip(translated(entry.first));
        // Unlike the time entries these are not checkable; the direction mark on the current key
        // is the only sign of the choice.
        action->setData(entry.second);
        m_sortGroup->addAction(action);
        m_sortMenu->addAction(action);
    }
    m_sortComboBtn->setMenu(m_sortMenu);
    m_sortMenu->installEventFilter(this);
    // sortAction returns an entry for known modes only, and orderOf has a direction for each of
    // those, so the pointer can be used without a test.
    if (QAction* action = sortAction(m_sortMode))
        action->setIcon(orderMark(*orderOf(m_sortMode)));
}

// Null when no entry carries the value, which can happen with a remembered period, so callers test
// the result.
QAction* MgmtToolBar::timeAction(int sortTime) const
{
    for (QAction* action : m_timeGroup->actions())
        if (action->data().toInt() == sortTime)
            return action;
    return nullptr;
}

QAction* MgmtToolBar::sortAction(int mode) const
{
    if (mode != SortMode_Time && mode != SortMode_ColorTag && mode != SortMode_Name)
        return nullptr;
    for (QAction* action : m_sortGroup->actions())
        if (action->data().toInt() == mode)
            return action;
    return nullptr;
}

// Runs for a click on a period. The signal goes out before the two members change, so a directly
// connected receiver gets the new period from the argument while the members still hold the
// previous grouping.
void MgmtToolBar::onTimeGroupChosen(QAction* action)
{
    const int chosen = action->data().toInt();
    // Only a repeat of the active grouping is ignored. While grouping by tag, choosing the same
    // period as before is a real change and goes on.
    if (m_groupMode == 0 && chosen == m_sortTime)
        return;
    // Clear first, then mark: when returning from tag grouping to the same period, the old entry
    // and the chosen one are the same action, and the reverse order would wipe its new mark.
    if (QAction* old = timeAction(m_sortTime)) {
        old->setChecked(false);
        old->setIcon(QIcon());
    }
    action->setChecked(true);
    m_timeMenu->setIcon(QIcon(QLatin1String(kCheckMark)));
    action->setIcon(QIcon(QLatin1String(kCheckMark)));
    m_tagGroupAction->setChecked(false);
    m_tagGroupAction->setIcon(QIcon());
    emit signalTimeGroupPreview(DateFilterFlag(chosen));
    m_groupMode = 0;
    m_sortTime = chosen;
}

// Qt toggles a checkable action before it emits triggered, so the entry's checked state has
// already changed on arrival and both paths below set it again.
void MgmtToolBar::onColorTagGroupChosen()
{
    if (m_groupMode == 1) {
        // A click on the checked entry unchecked it: the grouping stays as it is.
        m_tagGroupAction->setChecked(true);
        return;
    }
    m_tagGroupAction->setChecked(true);
    m_tagGroupAction->setIcon(QIcon(QLatin1String(kCheckMark)));
    m_timeMenu->setIcon(QIcon());
    // The marks go, but m_sortTime keeps its value, so the last period is still saved by the
    // destructor while grouping by tag.
    for (QAction* time : m_timeGroup->actions()) {
        time->setChecked(false);
        time->setIcon(QIcon());
    }
    emit signalColorTagGroupPreview();
    m_groupMode = 1;
}

// Every choice flips the direction of the chosen key, also when the key has just changed. With
// Time active and Name remembered as 0, choosing Name sorts by name with 1, descending; choosing
// it again gives 0, ascending.
void MgmtToolBar::onSortChosen(QAction* action)
{
    const int chosen = action->data().toInt();
    if (chosen != m_sortMode) {
        // Only a change of key has to clear the old mark; on a repeated choice the same action
        // simply gets the other arrow below.
        if (QAction* old = sortAction(m_sortMode))
            old->setIcon(QIcon());
        m_sortMode = chosen;
    }
    int* order = orderOf(m_sortMode);
    if (!order)
        return;
    *order = *order == 0 ? 1 : 0;
    action->setIcon(orderMark(*order));
    // The stored 0 and 1 equal Qt::AscendingOrder and Qt::DescendingOrder, so the cast needs no
    // mapping. Here the members are already up to date when the signal goes out.
    emit signalSortPreview(SortMode(m_sortMode), Qt::SortOrder(*order));
}

QPoint MgmtToolBar::globalOrigin() const
{
    return mapToGlobal(pos());
}

// The width adjustments come first and do not consume the event, so the widget still handles it.
// True is returned only where the toolbar takes over: opening the tag popup and placing the menus.
bool MgmtToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Once polished (shown) and whenever the style or the font changes, after the style
    // sheet has set its own minimum.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::StyleChange || type == QEvent::FontChange) &&
        (watched == m_leadButton || watched == m_colorTagBtn || watched == m_moreButton || watched == m_deleteButton))
        keepTextRoom(static_cast<QPushButton*>(watched));
    // The sheet takes the picture buttons' fixed width away (its least width for them is
    // their padding): in a narrow window the layout squeezed the filter and refresh buttons
    // to a few pixels. They keep their 32 pixels; the window's least width grows instead.
    if ((type == QEvent::Show || type == QEvent::StyleChange) && (watched == m_filterBtn || watched == m_refreshButton))
        static_cast<QWidget*>(watched)->setMinimumWidth(32);
    // A disabled tag button skips this block, so neither hovering nor pressing opens the popup.
    if (watched == m_colorTagBtn && m_colorTagBtn->isEnabled()) {
        const bool leftPress = event->type() == QEvent::MouseButtonPress &&
                               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        // Moving the pointer over the button is enough to open the popup. Swallowing the press
        // keeps the checkable button from toggling itself, which would work against the checked
        // state set here.
        if (event->type() == QEvent::HoverMove || leftPress) {
            m_colorTagBtn->setChecked(true);
            const QPoint g = globalOrigin();
            const QRect b = m_colorTagBtn->geometry();
            m_colorTagOperate->move(g.x() + b.left(), g.y() + b.bottom() + 11);
            m_colorTagOperate->show();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show) {
        if (watched == m_groupMenu || watched == m_sortMenu) {
            auto* menu = static_cast<QMenu*>(watched);
            const QRect r = (watched == m_groupMenu ? static_cast<QWidget*>(m_groupComboBtn) : m_sortComboBtn)->geometry();
            // Only x is replaced; y stays where the menu was put when it was opened. The menu's
            // width is known by the time it is shown, which is why this waits for the Show event.
            menu->move(globalOrigin().x() + r.right() - menu->width(), menu->y());
            return true;
        }
        if (watched == m_timeMenu) {
            // Opens the submenu to the left of its parent menu, tops level: with the group menu at
            // x 600 and a submenu 90 wide, it goes to x 510.
            m_timeMenu->move(m_groupMenu->x() - m_timeMenu->width(), m_groupMenu->y());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MgmtToolBar::setDeleteEnabled(bool enabled)
{
    if (m_deleteButton->isEnabled() != enabled)
        m_deleteButton->setEnabled(enabled);
}

void MgmtToolBar::setMoreEnabled(bool enabled)
{
    if (m_moreButton->isEnabled() != enabled)
        m_moreButton->setEnabled(enabled);
}

// Besides the look, this decides whether the event filter opens the tag popup.
void MgmtToolBar::setColorTagEnabled(bool enabled)
{
    if (m_colorTagBtn->isEnabled() != enabled)
        m_colorTagBtn->setEnabled(enabled);
}

void MgmtToolBar::setFilterFocus(bool focus)
{
    if (focus)
        m_filterBtn->setFocus();
    else
        m_filterBtn->clearFocus();
}

void MgmtToolBar::setMoreMenu(BrixControl::CMenu* menu)
{
    // A null menu is ignored and leaves the current one in place, so this call cannot remove a
    // menu.
    if (!menu)
        return;
    // The More button is an icon button; its menu is attached the way a CPushButton takes one.
    m_moreButton->setMenu(menu);
    // With the menu the style draws a drop-down mark and takes its room from the label: the
    // button keeps the mark's room besides its text's.
    keepTextRoom(m_moreButton);
}

// Runs from the event filter on showing and on style or font changes, and from setMoreMenu, since
// the needed width depends on text, font, style and menu. It sets a minimum only, so the layout
// may still make the button wider.
void MgmtToolBar::keepTextRoom(QPushButton* button)
{
    // The style sheet gives the buttons a small minimum width of its own: in a narrow window
    // the layout would squeeze "Import" down to "Imp…" and "Tag" to "T…". The window keeps
    // their texts whole instead (its minimum width grows).
    if (!button || button->text().isEmpty())
        return;
    // The style sheet's size hint leaves the drop-down mark out.
    int hint = button->sizeHint().width();
    if (button->menu()) {
        QStyleOptionButton option;
        option.initFrom(button);
        hint += button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    }
    // The style's hint and the measured width can differ, so the larger one wins: a hint of 80
    // against a measured 86 gives a minimum of 86.
    button->setMinimumWidth(std::max(hint, wholeTextWidth(button)));
}

// Changes the picture alone. A click on the button only emits its signal, so whoever applies the
// filter has to call this or its counterpart to keep the picture in step.
void MgmtToolBar::showFilterOn()
{
    setButtonIcons(m_filterBtn, kFilterOnIcon);
}

void MgmtToolBar::showFilterOff()
{
    setButtonIcons(m_filterBtn, kFilterIcon);
}

} // namespace Tarvik
