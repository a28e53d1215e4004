/*
 * Implements the library's small controls: labels, buttons, switches, combo boxes, menus, line and
 * text edits, progress bars and a path field, plus the file and folder choosers. Most setters
 * clamp their argument, store it and ask for a repaint or a new layout, and the paint and size
 * methods work from the stored state alone. The line edits build on each other: layoutButtons
 * places the side buttons and passes the room they take to applyTextMargins, which the labelled
 * edit extends. The choosers ask the test hook first and open a platform dialog when it does not
 * answer.
 */
#include "platform/brixcontrol/brixcontrols.h"

#include "platform/brixcontrol/brixdialogs.h"
#include "platform/brixcontrol/brixinternal.h"
#include "platform/brixcontrol/brixtesting.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QDynamicPropertyChangeEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <functional>

namespace BrixControl {

// ---------------------------------------------------------------------------------------
// CLabel

CLabel::CLabel(QWidget* parent) : QLabel(parent) {}

CLabel::CLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Does not set the text directly: storing the property raises a DynamicPropertyChange event, which
// reaches applyProperties by way of event(). Setting "strText" from outside therefore has the same
// effect as calling this.
void CLabel::SetText(const QString& text)
{
    setProperty("strText", text);
}

void CLabel::setShowTooltip(bool show)
{
    m_showTooltip = show;
    update();
}

// Shortening suits only a single line of plain text. Wrapped, multi-line and rich text and
// pictures are left to QLabel, because cutting them by the width of one line would break them.
bool CLabel::elides() const
{
    return !wordWrap() && pixmap(Qt::ReturnByValue).isNull() && !text().contains(QLatin1Char('\n')) &&
           textFormat() != Qt::RichText && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
}

bool CLabel::isElided() const
{
    if (!elides())
        return false;
    // The same rectangle as in paintEvent; if the two differed, a text could be reported as
    // fitting and still be drawn cut.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    return fontMetrics().horizontalAdvance(text()) > area.width();
}

void CLabel::applyProperties()
{
    // Without "strText" the label's text stays as it is, so a punctuation mark set first waits for
    // its text. With "Name" and ":" the label shows "Name:", whichever of the two arrives last.
    const QVariant text = property("strText");
    if (text.isValid())
        setText(text.toString() + property("strPunctuation").toString());
}

bool CLabel::event(QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        if (name == "strText" || name == "strPunctuation")
            applyProperties();
    }
    return QLabel::event(event);
}

void CLabel::paintEvent(QPaintEvent* event)
{
    const bool cut = isElided();
    // Worked out while painting, since a change of text, font or width leads to a repaint anyway.
    // A text that fits clears the tooltip; with the option off, a tooltip set by the program is
    // left alone.
    if (m_showTooltip)
        setToolTip(cut ? text() : QString());
    if (!cut) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Only the drawn copy is shortened; text() keeps the full string for callers and for the
    // tooltip.
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
}

// ---------------------------------------------------------------------------------------
// Buttons

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}

CPushButton::CPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

void CPushButton::setMenu(CMenu* menu)
{
    QPushButton::setMenu(menu);
}

void CPushButton::setLayoutExpand(bool expand)
{
    setSizePolicy(expand ? QSizePolicy::Expanding : QSizePolicy::Minimum, sizePolicy().verticalPolicy());
}

void CPushButton::setTextPadding(int padding)
{
    m_textPadding = qMax(0, padding);
    updateGeometry();
}

QSize CPushButton::sizeHint() const
{
    // The padding counts on both sides: a padding of 8 makes the hint 16 pixels wider.
    return QPushButton::sizeHint() + QSize(2 * m_textPadding, 0);
}

// Picks one of four icon paths by state: slot 0 is normal, 1 hovered, 2 checked, 3 checked and
// hovered. State changes arrive through the signals connected here, the enter and leave events and
// event(), and each of them ends in updateIcon.
CIconPushButton::CIconPushButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, &CIconPushButton::updateIcon);
    connect(this, &QAbstractButton::pressed, this, &CIconPushButton::updateIcon);
    connect(this, &QAbstractButton::released, this, &CIconPushButton::updateIcon);
}

CIconPushButton::CIconPushButton(const QString& text, QWidget* parent) : CIconPushButton(parent)
{
    setText(text);
}

void CIconPushButton::setNormalIcon(const QString& path)
{
    m_icons[0] = path;
    updateIcon();
}

void CIconPushButton::setHoverIcon(const QString& path)
{
    m_icons[1] = path;
    updateIcon();
}

void CIconPushButton::setCheckedNormalIcon(const QString& path)
{
    m_icons[2] = path;
    updateIcon();
}

void CIconPushButton::setCheckedHoverIcon(const QString& path)
{
    m_icons[3] = path;
    updateIcon();
}

QString CIconPushButton::currentIconPath() const
{
    // The pressed and disabled pictures of an icon group's buttons, when they have them.
    const QString disabled = property("m_disabledIcon").toString();
    if (!isEnabled() && !disabled.isEmpty())
        return disabled;
    const QString pressed = property("m_pressedIcon").toString();
    if (isDown() && !pressed.isEmpty())
        return pressed;
    // Checked and hovered means slot 3. If that is empty the choice falls to slot 2, and if that
    // is empty too, to slot 0, so a button given only a normal icon shows it in every state.
    const int base = isChecked() ? 2 : 0;
    const QString& chosen = m_icons[base + (m_hovered ? 1 : 0)];
    return chosen.isEmpty() ? m_icons[base].isEmpty() ? m_icons[0] : m_icons[base] : chosen;
}

void CIconPushButton::updateIcon()
{
    const QString path = currentIconPath();
    const QSize size = iconSize().isValid() ? iconSize() : QSize(16, 16);
    setIcon(path.isEmpty() ? QIcon() : QIcon(Internal::pixmap(path, size)));
}

void CIconPushButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    updateIcon();
    QPushButton::enterEvent(event);
}

void CIconPushButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    updateIcon();
    QPushButton::leaveEvent(event);
}

bool CIconPushButton::event(QEvent* event)
{
    // The base class handles the event first, so the icon is chosen from the state after the
    // change. Dynamic properties matter here because "m_pressedIcon" and "m_disabledIcon" can be
    // set after the button was built.
    const bool result = QPushButton::event(event);
    if (event->type() == QEvent::DynamicPropertyChange || event->type() == QEvent::EnabledChange)
        updateIcon();
    return result;
}

void CDropDownPushButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // The button with its menu, but without the style's menu indicator: the arrow drawn below
    // is the only one.
    {
        // The inner block ends this painter before the next one starts; Qt does not allow two
        // active painters on one widget.
        QStylePainter button(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.features &= ~QStyleOptionButton::HasMenu;
        button.drawControl(QStyle::CE_PushButton, option);
    }
    QPainter painter(this);
    const QPixmap arrow = Internal::pixmap(QStringLiteral("arrow_down"), {12, 12});
    // The arrow is 12 pixels wide, so starting 20 from the right edge leaves 8 free. In a button
    // 30 high it sits at (30 - 12) / 2 = 9 from the top.
    painter.drawPixmap(width() - 20, (height() - 12) / 2, arrow);
}

CToolButton::CToolButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
}

CToolPushButton::CToolPushButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
}

CToolPushButton::CToolPushButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setFlat(true);
}

CLinkButton::CLinkButton(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

CLinkButton::CLinkButton(const QString& text, QWidget* parent) : CLinkButton(parent)
{
    setText(text);
}

void CLinkButton::setMode(int mode)
{
    // Mode 1 underlines the text; any other value counts as 0 and removes the underline.
    m_mode = mode == 1 ? 1 : 0;
    QFont f = font();
    f.setUnderline(m_mode == 1);
    setFont(f);
}

// ---------------------------------------------------------------------------------------
// CSwitchControl

CSwitchControl::CSwitchControl(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CSwitchControl::setToggle(bool on)
{
    // Setting the switch from code stays silent: toggled is not emitted, so a handler that writes
    // the setting back is not called. A click by the user still emits it.
    const QSignalBlocker blocker(this);
    setChecked(on);
    update();
}

void CSwitchControl::setSizetype(int type)
{
    m_sizeType = type == 1 ? 1 : 0;
    updateGeometry();
    update();
}

QSize CSwitchControl::sizeHint() const
{
    return m_sizeType == 1 ? QSize(28, 16) : QSize(36, 20);
}

void CSwitchControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize hint = sizeHint();
    // Centred in the widget, so a layout that gives it more room does not stretch the switch.
    const QRectF track(QPointF((width() - hint.width()) / 2.0, (height() - hint.height()) / 2.0), hint);
    QColor trackColour = isChecked() ? Look::accent : QColor(0x4A, 0x50, 0x5A);
    if (!isEnabled())
        trackColour.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColour);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The knob keeps 2 pixels of track around it. In the 36 by 20 track it is 16 across, and its
    // left edge moves from 2 when off to 36 - 2 - 16 = 18 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(isEnabled() ? Qt::white : QColor(0xB0, 0xB4, 0xBA));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// ---------------------------------------------------------------------------------------
// CRadioGroup

CRadioGroup::CRadioGroup(QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // idClicked follows clicks, not changes of state, so setCheckedItem does not lead to
    // buttonClicked.
    connect(m_group, &QButtonGroup::idClicked, this, &CRadioGroup::buttonClicked);
}

int CRadioGroup::addToGroup(QAbstractButton* button)
{
    // The id is the number of buttons already in the group, so ids run 0, 1, 2 in order of adding,
    // and the object names follow them. This counts on no button being taken out through
    // getLocalButtonGroup, since a later id could then repeat.
    const int id = m_group->buttons().size();
    button->setObjectName(QStringLiteral("GroupButton%1").arg(id));
    button->setCheckable(true);
    // A size given before any button exists is kept and applied here; setButtonSize itself reaches
    // only the buttons already added.
    if (m_buttonSize.isValid())
        button->setFixedSize(m_buttonSize);
    m_group->addButton(button, id);
    m_layout->addWidget(button);
    return id;
}

int CRadioGroup::addItem(const QString& text)
{
    return addToGroup(new CRadioButton(text, this));
}

int CRadioGroup::addButton(const QString& normal, const QString& hover, const QString& pressed,
                           const QString& checked, const QString& disabled)
{
    auto* button = new CIconPushButton(this);
    button->setNormalIcon(normal);
    button->setHoverIcon(hover);
    button->setCheckedNormalIcon(checked);
    // The checked picture fills both checked slots, so hovering over the chosen button does not
    // change it.
    button->setCheckedHoverIcon(checked);
    button->setProperty("m_pressedIcon", pressed);
    button->setProperty("m_disabledIcon", disabled);
    return addToGroup(button);
}

QButtonGroup* CRadioGroup::getLocalButtonGroup() const
{
    return m_group;
}

void CRadioGroup::setButtonSize(const QSize& size)
{
    m_buttonSize = size;
    for (QAbstractButton* button : m_group->buttons())
        button->setFixedSize(size);
}

void CRadioGroup::setCheckedItem(int id)
{
    // An id that is not in the group is ignored and the present choice stays.
    if (QAbstractButton* button = m_group->button(id))
        button->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// Combo boxes

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {}

void CComboBox::AddItem(const QString& text, const QString& toolTip, const QVariant& data)
{
    addItem(text, data);
    // addItem has just appended the entry, so it is the last one, at count() - 1.
    if (!toolTip.isEmpty())
        setItemData(count() - 1, toolTip, Qt::ToolTipRole);
}

CBaseComboBox::CBaseComboBox(QWidget* parent) : QComboBox(parent) {}

void CBaseComboBox::setItemEnable(int index, bool enable)
{
    // Works with the standard item model a combo box starts with. With another kind of model, or
    // an index out of range, the call does nothing.
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items || index < 0 || index >= items->rowCount())
        return;
    if (QStandardItem* item = items->item(index, modelColumn()))
        item->setFlags(enable ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
}

void CBaseComboBox::setListViewExpand(bool expand, int width)
{
    m_expand = expand;
    m_expandWidth = qMax(0, width);
}

void CBaseComboBox::setClickComboBoxHide(bool hide)
{
    m_clickHide = hide;
}

void CBaseComboBox::showPopup()
{
    if (m_expand) {
        // A width of 0 means measure: the longest entry plus 40 pixels. In a combo 120 wide whose
        // longest entry takes 150, the list gets 190; it is never made narrower than the combo
        // itself.
        int wanted = m_expandWidth;
        if (wanted == 0) {
            for (int i = 0; i < count(); ++i)
                wanted = qMax(wanted, fontMetrics().horizontalAdvance(itemText(i)) + 40);
        }
        view()->setMinimumWidth(qMax(width(), wanted));
    } else {
        // Takes back the minimum left by an earlier opening, so switching the expansion off has an
        // effect.
        view()->setMinimumWidth(0);
    }
    QComboBox::showPopup();
}

void CBaseComboBox::mousePressEvent(QMouseEvent* event)
{
    // With click hiding off, a press on the box while its list is open is swallowed and leaves the
    // list open.
    if (!m_clickHide && view()->isVisible())
        return;
    QComboBox::mousePressEvent(event);
}

CEditComboBox::CEditComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    lineEdit()->setObjectName(QStringLiteral("ComboLineEdit"));
}

// ---------------------------------------------------------------------------------------
// CColumnView and CCascComboBox

CColumnView::CColumnView(QWidget* parent) : QColumnView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setResizeGripsVisible(false);
    // The column the view adds beside a current entry without children (its preview) would
    // stand there blank and push the columns a user needs out of the popup: it gets no width.
    auto* preview = new QWidget;
    setPreviewWidget(preview);
    // Climbs from the preview widget to the column that holds it. The stop at this is needed
    // because the view is an item view as well and would otherwise be a candidate for the zero
    // width.
    for (QWidget* column = preview->parentWidget(); column && column != this; column = column->parentWidget()) {
        if (qobject_cast<QAbstractItemView*>(column)) {
            column->setFixedWidth(0);
            break;
        }
    }
}

// Walks from the current entry up to its top-level ancestor and prepends each step, so the path
// comes out root first. Without a current entry the list is empty.
QList<QModelIndex> CColumnView::getIndexList() const
{
    QList<QModelIndex> path;
    for (QModelIndex index = currentIndex(); index.isValid(); index = index.parent())
        path.prepend(index);
    return path;
}

void CColumnView::setIndexListSelected(const QList<QModelIndex>& indexes)
{
    // Only the last index counts, since its ancestors follow from it. An index of another model is
    // refused because it means nothing to this view's selection model.
    if (indexes.isEmpty() || !indexes.last().isValid() || indexes.last().model() != model())
        return;
    setCurrentIndex(indexes.last());
    selectionModel()->select(indexes.last(), QItemSelectionModel::ClearAndSelect);
}

CCascComboBox::CCascComboBox(QWidget* parent) : CEditComboBox(parent) {}

CCascComboBox::~CCascComboBox()
{
    // The popup is created without a parent, so nothing else deletes it. The view is its child and
    // goes with it.
    delete m_popup;
}

void CCascComboBox::setItemCount(int count)
{
    m_itemCount = qMax(1, count);
}

void CCascComboBox::setItemWidth(int width)
{
    m_itemWidth = qMax(40, width);
}

void CCascComboBox::setClickSelect(bool click)
{
    m_clickSelect = click;
}

void CCascComboBox::setShowChildItem(bool show)
{
    m_showChild = show;
}

void CCascComboBox::setModel(QAbstractItemModel* model)
{
    // The tree is kept apart from the combo box's own model, which stays as it is. Before the
    // first opening there is no view yet, and showPopup hands over the model then.
    m_treeModel = model;
    if (m_view)
        m_view->setModel(model);
}

CColumnView* CCascComboBox::getCurColumnViewPort() const
{
    return m_popup && m_popup->isVisible() ? m_view : nullptr;
}

int CCascComboBox::modelDepth() const
{
    // Levels below the root; small trees only (property lists), walked in full.
    std::function<int(const QModelIndex&, int)> depthBelow = [&](const QModelIndex& parent, int level) {
        int deepest = level;
        if (level >= 16)
            return deepest;
        for (int row = 0; row < m_treeModel->rowCount(parent); ++row)
            deepest = qMax(deepest, depthBelow(m_treeModel->index(row, 0, parent), level + 1));
        return deepest;
    };
    // A tree of groups with entries below them gives 2. An empty or missing model gives 1, so the
    // popup has at least one column.
    return m_treeModel ? qMax(1, depthBelow(QModelIndex(), 0)) : 1;
}

void CCascComboBox::showPopup()
{
    if (!m_treeModel)
        return;
    // Built at the first opening and reused afterwards, so the connections below are made once.
    if (!m_popup) {
        m_popup = new QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint);
        m_popup->setObjectName(QStringLiteral("CascPopup"));
        Internal::applyLook(m_popup);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new CColumnView(m_popup);
        m_view->setObjectName(QStringLiteral("CascColumnView"));
        m_view->setModel(m_treeModel);
        layout->addWidget(m_view);
        // An entry with children opens its column; one without finishes the choice, by a
        // click, a double click or Return (a click on an entry with children finishes it too
        // with click select).
        // (A style that activates on a single click reports a click twice: once is taken.)
        connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (m_popup->isVisible() && (!m_treeModel->hasChildren(index) || m_clickSelect))
                choose(index);
        });
        connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
            if (m_popup->isVisible() && !m_treeModel->hasChildren(index))
                choose(index);
        });
    }
    // One column per level of the tree, each as wide as asked, so that every column of a
    // path is in sight at once (within the screen's width).
    const int levels = m_showChild ? qMax(2, modelDepth()) : modelDepth();
    QList<int> widths;
    for (int i = 0; i < levels; ++i)
        widths.append(m_itemWidth);
    m_view->setColumnWidths(widths);
    // The height is reckoned from the combo's font: with a font height of 16 a row counts 26
    // pixels, and eight rows give 208 plus the frame.
    const int rowHeight = fontMetrics().height() + 10;
    const int frame = 2 * m_view->frameWidth();
    const QRect area = Internal::availableArea(this, mapToGlobal(QPoint(0, 0)));
    QSize size(levels * m_itemWidth + frame, m_itemCount * rowHeight + frame);
    // Narrows the popup to the screen but keeps room for one full column. Three levels of 150 ask
    // for 450 plus the frame; the view scrolls when it gets less.
    if (area.isValid())
        size.setWidth(qMin(size.width(), qMax(m_itemWidth + frame, area.width())));
    m_popup->resize(size);
    // The popup starts at the combo's lower left corner, and GetAvailableGeometry has the last
    // word on its place. The size has to be set first, as it is part of that rectangle.
    m_popup->move(GetAvailableGeometry(QRect(mapToGlobal(QPoint(0, height())), m_popup->size()), this).topLeft());
    m_popup->show();
    // Moves the keyboard to the columns, so arrow keys and Return work straight after opening.
    m_view->setFocus();
}

void CCascComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    CEditComboBox::hidePopup();
}

void CCascComboBox::choose(const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    lineEdit()->setText(text);
    // Closes the popup before the signal, so a slot finds it gone and may open a window of its
    // own. The hidden popup also makes the lambdas in showPopup drop a second report of the same
    // click.
    hidePopup();
    emit selectFinshed(index, text);
}

// ---------------------------------------------------------------------------------------
// Menus

CMenu::CMenu(QWidget* parent) : QMenu(parent) {}

CMenu::CMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {}

// Adjacent literals that join into one sheet. The indicator gets its room whether or not an entry
// is checked, so the texts stay aligned.
static const char kCheckMenuSheet[] =
    "QMenu::indicator { width: 14px; height: 14px; left: 6px; }"
    "QMenu::indicator:checked { image: url(:/brixcontrol/icons/check.svg); }";

CCheckMenu::CCheckMenu(QWidget* parent) : CMenu(parent)
{
    setStyleSheet(QLatin1String(kCheckMenuSheet));
}

CCheckMenu::CCheckMenu(const QString& title, QWidget* parent) : CMenu(title, parent)
{
    setStyleSheet(QLatin1String(kCheckMenuSheet));
}

// ---------------------------------------------------------------------------------------
// Line edits

CLineEdit::CLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // Passes the text along with the signal, so a receiver need not keep a pointer to the edit.
    connect(this, &QLineEdit::editingFinished, this, [this] { emit SignalEditingFinished(text()); });
}

CLineEdit::CLineEdit(const QString& text, QWidget* parent) : CLineEdit(parent)
{
    setText(text);
}

void CLineEdit::setPlaceholder(const QString& text)
{
    setPlaceholderText(text);
}

CFixedContentLineEdit::CFixedContentLineEdit(QWidget* parent) : CFancyLineEdit(parent) {}

QLabel* CFixedContentLineEdit::label(int side) const
{
    // Side 1 is the right one and any other value the left one. The result is null until
    // SetLabelText has been called for that side.
    return m_labels[side == 1 ? 1 : 0];
}

void CFixedContentLineEdit::SetLabelText(int side, const QString& text)
{
    const int slot = side == 1 ? 1 : 0;
    if (!m_labels[slot]) {
        m_labels[slot] = new QLabel(this);
        m_labels[slot]->setObjectName(slot == 1 ? QStringLiteral("RightLabel") : QStringLiteral("LeftLabel"));
        // Lets clicks on the label fall through to the edit, which then takes the focus as usual.
        m_labels[slot]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_labels[slot]->setText(text);
    m_labels[slot]->setVisible(!text.isEmpty());
    // Comes last because the margins depend on the label's text and on whether it is hidden.
    layoutButtons();
}

// Starts from the room the buttons take and adds the labels inside it. With 22 pixels of button on
// the left and a label text 30 wide, the label is 34 wide, starts at 28, and the text margin
// becomes 22 + 34 + 6 = 62.
void CFixedContentLineEdit::applyTextMargins(int left, int right)
{
    int margins[2] = {left, right};
    for (int slot = 0; slot < 2; ++slot) {
        QLabel* label = m_labels[slot];
        // isHidden tells of an explicit hide, unlike isVisible, which is false while the window
        // has not been shown. The margins therefore come out right before the first show.
        if (!label || label->isHidden())
            continue;
        const int width = label->fontMetrics().horizontalAdvance(label->text()) + 4;
        const int room = margins[slot];
        label->setGeometry(slot == 1 ? this->width() - room - width - 6 : room + 6, 0, width, height());
        margins[slot] = room + width + 6;
    }
    CFancyLineEdit::applyTextMargins(margins[0], margins[1]);
}

CFancyLineEdit::CFancyLineEdit(QWidget* parent) : CLineEdit(parent)
{
    // Both buttons exist from the start, hidden, so button() never returns null and the layout
    // code needs no null checks.
    for (int slot = 0; slot < 2; ++slot) {
        m_buttons[slot] = new QToolButton(this);
        m_buttons[slot]->setObjectName(slot == 1 ? QStringLiteral("RightButton") : QStringLiteral("LeftButton"));
        m_buttons[slot]->setCursor(Qt::ArrowCursor);
        m_buttons[slot]->setAutoRaise(true);
        m_buttons[slot]->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_buttons[slot]->hide();
    }
    // Only the right button has a signal of the edit; for the left one, connect to button(0)
    // directly.
    connect(m_buttons[1], &QToolButton::clicked, this, &CFancyLineEdit::SignalRightButtonClicked);
}

QToolButton* CFancyLineEdit::button(int side) const
{
    return m_buttons[side == 1 ? 1 : 0];
}

void CFancyLineEdit::SetButtonPixmap(int side, const QPixmap& pixmap)
{
    QToolButton* b = button(side);
    b->setIcon(QIcon(pixmap));
    // Larger pictures are scaled down to 16 by 16, and smaller ones keep their size.
    b->setIconSize(pixmap.size().boundedTo(QSize(16, 16)));
    b->show();
    layoutButtons();
}

void CFancyLineEdit::SetButtonVisible(int side, bool visible)
{
    button(side)->setVisible(visible);
    layoutButtons();
}

void CFancyLineEdit::resizeEvent(QResizeEvent* event)
{
    // The buttons are placed from the new width and height, so they have to be laid out again
    // after each resize.
    CLineEdit::resizeEvent(event);
    layoutButtons();
}

int CFancyLineEdit::buttonRoom(int side) const
{
    return m_buttons[side == 1 ? 1 : 0]->isHidden() ? 0 : qMax(16, height() - 6) + 2;
}

void CFancyLineEdit::layoutButtons()
{
    // The buttons are squares that follow the edit's height but do not go below 16. In an edit 28
    // high they measure 22, sit 3 from the top, and the right one starts at width - 25.
    const int side = qMax(16, height() - 6);
    for (int slot = 0; slot < 2; ++slot) {
        if (!m_buttons[slot]->isHidden())
            m_buttons[slot]->setGeometry(slot == 1 ? width() - side - 3 : 3, (height() - side) / 2, side, side);
    }
    // Runs even when both buttons are hidden; the rooms are then 0 and margins left from earlier
    // are withdrawn.
    applyTextMargins(buttonRoom(0), buttonRoom(1));
}

void CFancyLineEdit::applyTextMargins(int left, int right)
{
    setTextMargins(left, 0, right, 0);
}

CSearchLine::CSearchLine(QWidget* parent) : CFancyLineEdit(parent)
{
    SetButtonPixmap(0, Internal::pixmap(QStringLiteral("search"), {16, 16}));
    setClearButtonEnabled(true);
    // Mode 0 filters while typing, and the clear button counts as a change of text. In mode 1
    // nothing is reported until Return, not even after clearing. The mode is read at the time of
    // the signal, so it can be switched at any moment.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_dropMode == 0)
            emit SignalFilterChanged(text);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (m_dropMode == 1)
            emit SignalFilterChanged(text());
    });
}

void CSearchLine::setDropMode(int mode)
{
    m_dropMode = mode == 1 ? 1 : 0;
}

CRegExpValidator::CRegExpValidator(int maxLength, const QString& forbiddenCharacters, QObject* parent)
    : QValidator(parent), m_maxLength(maxLength), m_forbidden(forbiddenCharacters)
{
}

// Answers Invalid or Acceptable, never Intermediate, so a line edit refuses the offending key or
// paste outright. A negative maximum length means no limit; a maximum of 3 accepts "abc" and
// refuses "abcd".
QValidator::State CRegExpValidator::validate(QString& input, int&) const
{
    if (m_maxLength >= 0 && input.size() > m_maxLength)
        return Invalid;
    for (const QChar c : input) {
        if (m_forbidden.contains(c))
            return Invalid;
    }
    return Acceptable;
}

// ---------------------------------------------------------------------------------------
// Text edits

CTextEdit::CTextEdit(QWidget* parent) : QTextEdit(parent)
{
    // Pasted or dropped text loses its formatting, which fits the plain text handed out on focus
    // loss.
    setAcceptRichText(false);
}

void CTextEdit::focusOutEvent(QFocusEvent* event)
{
    // The base class goes first, so receivers see the edit after it has dealt with losing the
    // focus. The signal comes on each loss, whether or not the text changed.
    QTextEdit::focusOutEvent(event);
    emit SignalFousOut(toPlainText());
}

CFieldTextEdit::CFieldTextEdit(QWidget* parent) : CTextEdit(parent)
{
    installEventFilter(this);
    // Trims before reporting, so receivers read a text within the limit. While enforceLimit is
    // cutting, its own removal comes back through here, and m_limiting keeps that nested call
    // silent.
    connect(this, &QTextEdit::textChanged, this, [this] {
        enforceLimit();
        if (!m_limiting)
            emit SignalTextChanged();
    });
    setTextEditType(0);
}

void CFieldTextEdit::setTextEditType(int type)
{
    m_type = type == 1 ? 1 : 0;
    setFrameShape(m_type == 1 ? QFrame::StyledPanel : QFrame::NoFrame);
    setProperty("fieldType", m_type);
    // A style sheet does not look at a changed property by itself. Polishing again, after the
    // property is set, makes rules that depend on "fieldType" take effect.
    style()->unpolish(this);
    style()->polish(this);
}

void CFieldTextEdit::setMaxNum(int count)
{
    // Zero or less means no limit. A limit below the present length cuts the text at once rather
    // than at the next key.
    m_maxNum = qMax(0, count);
    enforceLimit();
}

void CFieldTextEdit::enforceLimit()
{
    if (m_limiting || m_maxNum <= 0)
        return;
    const QString text = toPlainText();
    if (text.size() <= m_maxNum)
        return;
    m_limiting = true;
    QTextCursor cursor = textCursor();
    // The cursor is kept where it was if that place survives. With a limit of 10 and a text of 12,
    // a cursor at 12 moves to 10 and one at 4 stays at 4.
    const int position = qMin(cursor.position(), m_maxNum);
    // Anchors at the limit and stretches the selection to the end, so just the surplus goes.
    // Replacing the whole text instead would clear the undo history.
    cursor.setPosition(m_maxNum);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(position);
    setTextCursor(cursor);
    // Lowered before the signal, so a slot that changes the text again is held to the limit too.
    m_limiting = false;
    emit SignalTextChanged();
}

bool CFieldTextEdit::eventFilter(QObject* watched, QEvent* event)
{
    return CTextEdit::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Numbers and progress

CDoubleSpinBox::CDoubleSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {}

CSpinBox::CSpinBox(QWidget* parent) : QSpinBox(parent) {}

CSlider::CSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

CSlider::CSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

CRoundProgressBar::CRoundProgressBar(QWidget* parent) : QWidget(parent) {}

void CRoundProgressBar::setPercentage(int percentage)
{
    m_percentage = qBound(0, percentage, 100);
    update();
}

QSize CRoundProgressBar::sizeHint() const
{
    return {64, 64};
}

void CRoundProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Sized by the shorter edge, with 4 pixels left on each side so that the 5 pixel pen, half of
    // which falls outside the ring, is not clipped.
    const int side = qMin(width(), height()) - 8;
    const QRectF ring((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(QColor(0x3A, 0x3F, 0x48), 5));
    painter.drawEllipse(ring);
    painter.setPen(QPen(Look::accent, 5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: 90 * 16 is twelve o'clock and the minus sign makes the
    // arc run clockwise. For 25 percent the span is -25 * 360 * 16 / 100 = -1440, a quarter turn.
    // Multiplying before dividing keeps the precision of the integers.
    painter.drawArc(ring, 90 * 16, -m_percentage * 360 * 16 / 100);
    painter.setPen(Look::text);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(m_percentage));
}

CIconTextProgressBar::CIconTextProgressBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // At a step of 3 out of 100 every 40 milliseconds, the busy block crosses the bar in about 1.3
    // seconds.
    m_busyTimer.setInterval(40);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] {
        m_busyPhase = (m_busyPhase + 3) % 100;
        update();
    });
}

void CIconTextProgressBar::setRadius(int radius)
{
    // 0 gives square corners, 1 a radius of 2 pixels and 2 fully round ends; other values count as
    // 0.
    m_radius = radius >= 0 && radius <= 2 ? radius : 0;
    update();
}

void CIconTextProgressBar::setPercentage(float percentage)
{
    m_percentage = qBound(0.0f, percentage, 100.0f);
    update();
}

void CIconTextProgressBar::setTextPos(int position)
{
    // 0 puts the text inside the bar, 1 to its right, and 2 shows none. The size hint depends on
    // it, 18 high with the text inside and 10 otherwise, hence updateGeometry.
    m_textPos = position >= 0 && position <= 2 ? position : 0;
    updateGeometry();
    update();
}

void CIconTextProgressBar::setProgressBarBusyState(bool busy)
{
    m_busy = busy;
    // A timer already running is left alone, since start() would begin its interval anew and
    // repeated calls could hold the animation still. The phase is kept on stopping, so the block
    // resumes where it was.
    if (busy && !m_busyTimer.isActive())
        m_busyTimer.start();
    else if (!busy)
        m_busyTimer.stop();
    update();
}

void CIconTextProgressBar::setCustomText(const QString& text)
{
    m_customText = text;
    update();
}

QString CIconTextProgressBar::shownText() const
{
    // A custom text wins in both states. Without one, a busy bar shows no number, as the
    // percentage says nothing then.
    if (!m_customText.isEmpty())
        return m_customText;
    return m_busy ? QString() : QStringLiteral("%1%").arg(qRound(m_percentage));
}

QSize CIconTextProgressBar::sizeHint() const
{
    return {200, m_textPos == 0 ? 18 : 10};
}

void CIconTextProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    const QString text = m_textPos == 2 ? QString() : shownText();
    // A text on the right takes its room from the bar: its width plus a gap of 8. A text inside
    // the bar takes none.
    const int textWidth = m_textPos == 1 && !text.isEmpty() ? fontMetrics().horizontalAdvance(text) + 8 : 0;
    const QRectF bar(0, 0, width() - textWidth, height());
    const qreal radius = m_radius == 2 ? bar.height() / 2 : m_radius == 1 ? 2 : 0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3A, 0x3F, 0x48));
    painter.drawRoundedRect(bar, radius, radius);
    painter.setBrush(Look::accent);
    if (m_busy) {
        const qreal span = bar.width() / 4;
        // The block is a quarter of the bar and travels from just outside the left edge to just
        // outside the right. For a bar of 200 the span is 50, so phase 0 gives x = -50 and phase
        // 50 gives 250 * 50 / 100 - 50 = 75.
        const qreal x = (bar.width() + span) * m_busyPhase / 100.0 - span;
        // Cuts off the parts of the block that stick out at either end, which would otherwise run
        // under a text on the right.
        painter.setClipRect(bar);
        painter.drawRoundedRect(QRectF(x, 0, span, bar.height()), radius, radius);
        painter.setClipping(false);
    } else {
        painter.drawRoundedRect(QRectF(0, 0, bar.width() * m_percentage / 100.0, bar.height()), radius, radius);
    }
    if (text.isEmpty())
        return;
    painter.setPen(Look::text);
    if (m_textPos == 1)
        painter.drawText(QRectF(bar.right() + 8, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    else
        painter.drawText(bar, Qt::AlignCenter, text);
}

// ---------------------------------------------------------------------------------------
// CPathFrame

CPathFrame::CPathFrame(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_edit = new CLineEdit(this);
    m_edit->setObjectName(QStringLiteral("PathSelEdit"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("PathSelBtn"));
    m_button->setIcon(QIcon(Internal::pixmap(QStringLiteral("folder"), {16, 16})));
    m_button->setStyleSheet(QStringLiteral("min-width: 28px; padding: 0;"));
    // The stretch of 1 gives extra width to the edit, while the button keeps its own size.
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &CPathFrame::browse);
}

void CPathFrame::SetDirectory(const QString& path)
{
    m_edit->setText(path);
}

QString CPathFrame::GetDirectory() const
{
    return m_edit->text();
}

void CPathFrame::SetFileMode(int mode)
{
    m_fileMode = mode == 1 ? 1 : 0;
}

CLineEdit* CPathFrame::GetPathSelEdit() const
{
    return m_edit;
}

QPushButton* CPathFrame::GetPathSelBtn() const
{
    return m_button;
}

QString chooseExistingFolder(QWidget* parent, const QString& caption, const QString& startFolder)
{
    Testing::ModalCall call;
    call.kind = Testing::ModalKind::FolderChooser;
    call.className = QStringLiteral("QFileDialog");
    call.title = caption;
    call.text = startFolder;
    int answer = 0;
    // Asks the test hook before any dialog exists, which is why the first argument is null. Answer
    // 1 means a choice was made; anything else is treated like a cancelled dialog.
    if (Testing::Internal::answer(nullptr, call, &answer)) {
        if (answer != 1)
            return QString();
        // The chosen path is read from the latest recorded call, so no other modal call may come
        // between the answer and this line.
        const auto calls = Testing::modalCalls();
        return calls.empty() ? QString() : calls.back().answer;
    }
    return QFileDialog::getExistingDirectory(parent, caption, startFolder,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

namespace {

// A file chooser answered by the test hook's answerer while one is set (the start path as
// text, the filter as the only button text); else the platform's.
QString answeredFileChooser(Testing::ModalKind kind, const QString& caption, const QString& start,
                            const QString& filter, const std::function<QString()>& platform)
{
    Testing::ModalCall call;
    call.kind = kind;
    call.className = QStringLiteral("QFileDialog");
    call.title = caption;
    call.text = start;
    call.buttons = QStringList{filter};
    int answer = 0;
    if (Testing::Internal::answer(nullptr, call, &answer)) {
        if (answer != 1)
            return QString();
        const auto calls = Testing::modalCalls();
        return calls.empty() ? QString() : calls.back().answer;
    }
    // The platform dialog comes in as a function, so it is not opened at all when the hook has
    // answered.
    return platform();
}

} // namespace

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath, const QString& filter)
{
    return answeredFileChooser(Testing::ModalKind::SaveFileChooser, caption, startPath, filter, [&] {
        return QFileDialog::getSaveFileName(parent, caption, startPath, filter);
    });
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& startFolder, const QString& filter)
{
    return answeredFileChooser(Testing::ModalKind::OpenFileChooser, caption, startFolder, filter, [&] {
        return QFileDialog::getOpenFileName(parent, caption, startFolder, filter);
    });
}

QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& startFolder,
                            const QString& filter)
{
    QStringList chosen;
    // The helper returns one string, so the lambda also leaves the real list in chosen. Names
    // picked in the platform dialog are returned from there without being joined and split again.
    const QString answered = answeredFileChooser(Testing::ModalKind::OpenFileChooser, caption, startFolder, filter, [&] {
        chosen = QFileDialog::getOpenFileNames(parent, caption, startFolder, filter);
        return chosen.join(QLatin1Char('\n'));
    });
    if (!chosen.isEmpty())
        return chosen;
    // Reached with the hook's answer, one path per line, so two lines give two files. A cancelled
    // dialog arrives here as an empty string and gives an empty list.
    return answered.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CPathFrame::browse()
{
    // A file chooser in file mode; the test hook answers both modes like the folder chooser.
    const QString chosen = m_fileMode == 1 && !Testing::hasModalAnswerer()
                               ? QFileDialog::getOpenFileName(this, QString(), GetDirectory())
                               : chooseExistingFolder(this, QString(), GetDirectory());
    // An empty result means the chooser was cancelled, and the path already in the edit stays.
    if (!chosen.isEmpty())
        SetDirectory(chosen);
}

} // namespace BrixControl
