/*
 * Lays a line edit of its own over a combo box, with an arrow and a clear button sharing one place
 * at the right edge. The edit's text and the box's current item are separate, so resizeEvent
 * copies the item into a read-only edit and hidePopup compares the two when the list closes. The
 * box filters the events of the edit, the list and the list's viewport. While the list is open,
 * mouse events over the edit and key presses are copied to the edit, so it stays usable.
 */
#include "app/ui/materialsMgmt/cuseditcombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Tarvik {

namespace {

constexpr int kArrowWidth = 24;

// Rows of the drop list at a fixed height.
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the width the style asks for and replaces only the height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CusEditComboBox::ItemHeight};
    }
};

} // namespace

// ---- CPathLineEdit ----

CPathLineEdit::CPathLineEdit(QWidget* parent) : BrixControl::CLineEdit(parent) {}

// The frame colour has no palette role here, so it is only stored and the palette stays as it is.
// An unknown mode changes nothing, and modelColor answers it with an invalid colour.
void CPathLineEdit::setModelColor(int mode, const QColor& color)
{
    QPalette colours = palette();
    switch (mode) {
    case FrameColor:
        m_frameColor = color;
        return;
    case SelectionColor:
        colours.setColor(QPalette::Highlight, color);
        break;
    case BackgroundColor:
        colours.setColor(QPalette::Base, color);
        break;
    default:
        return;
    }
    setPalette(colours);
}

QColor CPathLineEdit::modelColor(int mode) const
{
    switch (mode) {
    case FrameColor:
        return m_frameColor;
    case SelectionColor:
        return palette().color(QPalette::Highlight);
    case BackgroundColor:
        return palette().color(QPalette::Base);
    default:
        return {};
    }
}

void CPathLineEdit::focusInEvent(QFocusEvent* event)
{
    BrixControl::CLineEdit::focusInEvent(event);
    emit SignalFocusIn();
}

void CPathLineEdit::focusOutEvent(QFocusEvent* event)
{
    // Stored before the signal goes out, so the reason is already current when receivers run.
    m_focusOutReason = event->reason();
    BrixControl::CLineEdit::focusOutEvent(event);
    emit SignalFousOut(text());
}

void CPathLineEdit::keyPressEvent(QKeyEvent* event)
{
    // The edit handles the key first, so receivers of SignalEnterClicked find that work done.
    BrixControl::CLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit SignalEnterClicked();
}

// ---- CusEditComboBox ----

CusEditComboBox::CusEditComboBox(QWidget* parent) : BrixControl::CBaseComboBox(parent)
{
    // Makes Qt deliver the hover events from which event() switches between arrow and clear
    // button.
    setAttribute(Qt::WA_Hover);
    // A path box keeps its width whatever the length of the recent folders.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    m_lineEdit = new CPathLineEdit(this);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setReadOnly(true);
    m_lineEdit->installEventFilter(this);
    m_lineEdit->setStyleSheet(QStringLiteral(" "));

    m_arrowBtn = new BrixControl::CIconPushButton(this);
    m_arrowBtn->setObjectName(QStringLiteral("ArrowBtn"));
    m_arrowBtn->setNormalIcon(QStringLiteral("arrow_down"));
    m_arrowBtn->setHoverIcon(QStringLiteral("arrow_down"));
    m_arrowBtn->setFlat(true);
    // Neither button takes the focus, so a click on one leaves it in the edit.
    m_arrowBtn->setFocusPolicy(Qt::NoFocus);
    m_clearBtn = new BrixControl::CIconPushButton(this);
    m_clearBtn->setObjectName(QStringLiteral("ClearBtn"));
    m_clearBtn->setNormalIcon(QStringLiteral("close"));
    m_clearBtn->setHoverIcon(QStringLiteral("close_hover"));
    m_clearBtn->setFlat(true);
    m_clearBtn->setFocusPolicy(Qt::NoFocus);
    m_clearBtn->hide();
    // The edit covers the whole box, so both buttons must lie above it to be seen and clicked.
    m_arrowBtn->raise();
    m_clearBtn->raise();
    // Key presses arrive at the view but mouse events at its viewport, so both are filtered.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);

    setClickComboBoxHide(false);
    // textEdited reports only the user's typing, so the text resizeEvent sets is not announced as
    // an edit. For the same reason the clear button below has to emit editTextChanged itself.
    connect(m_lineEdit, &QLineEdit::textEdited, this, &QComboBox::editTextChanged);
    // A view does not own its delegate; the parent makes sure it is deleted with the view.
    view()->setItemDelegate(new FixedHeightDelegate(view()));
    connect(m_arrowBtn, &QPushButton::pressed, this, &CusEditComboBox::signalDropViewClicked);
    connect(m_arrowBtn, &QPushButton::clicked, this, &CusEditComboBox::showPopup);
    connect(m_clearBtn, &QPushButton::clicked, this, [this] {
        if (m_lineEdit) {
            m_lineEdit->clear();
            emit editTextChanged(QString());
        }
    });
}

void CusEditComboBox::setPlaceholder(const QString& text)
{
    if (m_lineEdit)
        m_lineEdit->setPlaceholder(text);
}

QString CusEditComboBox::placeholder() const
{
    return m_lineEdit ? m_lineEdit->placeholderText() : QString();
}

// Also stops resizeEvent from replacing the edit's text with the current item.
void CusEditComboBox::setLineEditWritable()
{
    if (m_lineEdit)
        m_lineEdit->setReadOnly(false);
}

// In a box 200 wide this is x from 176 to 199. The buttons, the hover test and isOverEdit share
// it, so they agree on where the edit ends.
QRect CusEditComboBox::arrowRect() const
{
    return {width() - kArrowWidth, 0, kArrowWidth, height()};
}

void CusEditComboBox::placeButtons()
{
    m_arrowBtn->setGeometry(arrowRect());
    m_clearBtn->setGeometry(arrowRect());
}

void CusEditComboBox::showArrow(bool arrow)
{
    m_arrowBtn->setVisible(arrow);
    m_clearBtn->setVisible(!arrow);
}

void CusEditComboBox::resizeEvent(QResizeEvent* event)
{
    BrixControl::CBaseComboBox::resizeEvent(event);
    placeButtons();
    if (!m_lineEdit)
        return;
    m_lineEdit->setGeometry(rect());
    // A writable edit holds what the user typed, which a resize must not overwrite.
    if (!m_lineEdit->isReadOnly())
        return;
    // Starts from the item's full text, not the shortened one in the edit, so widening the box
    // brings the whole text back.
    const QString full = currentText();
    // A box 300 wide with a 24-pixel arrow leaves 268 pixels for the text.
    const int available = width() - 8 - (m_arrowBtn ? m_arrowBtn->width() : 0);
    const QFontMetrics metrics(m_lineEdit->font());
    if (metrics.horizontalAdvance(full) > available) {
        m_lineEdit->setToolTip(full);
        m_lineEdit->setText(metrics.elidedText(full, Qt::ElideRight, available));
    } else {
        m_lineEdit->setText(full);
    }
}

// The base is not called, so the usual combo frame and arrow are not drawn. The ground takes the
// edit's base colour, so the two match.
void CusEditComboBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_lineEdit ? m_lineEdit->palette().color(QPalette::Base) : palette().color(QPalette::Base));
}

void CusEditComboBox::focusInEvent(QFocusEvent* event)
{
    BrixControl::CBaseComboBox::focusInEvent(event);
    if (m_lineEdit)
        m_lineEdit->setFocus();
}

bool CusEditComboBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        // The clear button appears only over its own place and only when there is text to clear.
        if (isEnabled() && m_lineEdit && !m_lineEdit->text().isEmpty()) {
            const QPoint at = event->type() == QEvent::HoverMove ? static_cast<QHoverEvent*>(event)->pos()
                                                                 : static_cast<QMouseEvent*>(event)->pos();
            showArrow(!arrowRect().contains(at));
        }
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        showArrow(true);
        break;
    case QEvent::LayoutDirectionChange:
        if (m_lineEdit)
            m_lineEdit->setAlignment(layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        break;
    default:
        break;
    }
    // The switch above only watches; each event still reaches the base class.
    return BrixControl::CBaseComboBox::event(event);
}

bool CusEditComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_lineEdit && watched == m_lineEdit) {
        if (filterLineEdit(event))
            return true;
    } else if (watched == view() || watched == view()->viewport()) {
        if (filterDropList(watched, event))
            return true;
    }
    return BrixControl::CBaseComboBox::eventFilter(watched, event);
}

bool CusEditComboBox::filterLineEdit(QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // A one-time pass: this press goes to the edit's normal handling, and the next one is filtered
    // again.
    if (m_ignoreNextPress) {
        m_ignoreNextPress = false;
        return false;
    }
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() == Qt::LeftButton) {
        m_lineEdit->setFocus();
        // A left press switches between everything selected and nothing selected. It is consumed,
        // so it does not place the cursor.
        if (m_lineEdit->hasSelectedText())
            m_lineEdit->deselect();
        else
            m_lineEdit->selectAll();
        return true;
    }
    if (press->button() != Qt::RightButton)
        return false;
    // Empty text, a selection and plain text each have their own menu; where that menu is null,
    // the press goes on to the edit.
    QMenu* menu = m_lineEdit->text().isEmpty() ? m_emptyMenu
                  : m_lineEdit->hasSelectedText() ? m_selectionMenu
                                                  : m_plainMenu;
    if (!menu)
        return false;
    emit signalShowContextMenu(true);
    if (menu == m_emptyMenu) {
        m_lineEdit->setFocus();
    } else if (menu == m_selectionMenu) {
        // Moving the focus to the box and back can disturb the selection, so it is saved and
        // rebuilt: for "cd" in "abcdef" the cursor goes to 2 and then marks 2 characters forward.
        m_savedSelectionStart = m_lineEdit->selectionStart();
        m_savedSelection = m_lineEdit->selectedText();
        setFocus();
        m_lineEdit->setCursorPosition(m_savedSelectionStart);
        m_lineEdit->cursorForward(true, m_savedSelection.size());
    }
    // exec runs its own event loop, in which the box may be deleted, so it is touched afterwards
    // only if it still exists.
    QPointer<CusEditComboBox> alive(this);
    menu->exec(QCursor::pos());
    if (alive)
        emit signalShowContextMenu(false);
    return true;
}

// Compares in screen coordinates, because the list is a window of its own and its local positions
// mean nothing to the box.
bool CusEditComboBox::isOverEdit(const QPoint& global) const
{
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QRect arrow(mapToGlobal(arrowRect().topLeft()), arrowRect().size());
    return box.contains(global) && !arrow.contains(global);
}

bool CusEditComboBox::filterDropList(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        if (!list->isVisible() || !m_lineEdit)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (isOverEdit(mouse->globalPos())) {
            // The copy passes through filterLineEdit like a direct press, so the edit reacts the
            // same with the list open. Returning true keeps the original from the list.
            QMouseEvent copy(mouse->type(), m_lineEdit->mapFromGlobal(mouse->globalPos()), mouse->globalPos(),
                             mouse->button(), mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(m_lineEdit, &copy);
            return true;
        }
        // A release on a row chooses it before the list closes, so that closing reports it.
        if (event->type() == QEvent::MouseButtonRelease && watched == list->viewport()) {
            const QModelIndex row = list->indexAt(mouse->pos());
            if (row.isValid())
                setCurrentIndex(row.row());
        }
        return false;
    }
    case QEvent::HoverMove: {
        if (!list->isVisible() || !m_lineEdit)
            return false;
        auto* hover = static_cast<QHoverEvent*>(event);
        auto* target = static_cast<QWidget*>(watched);
        // The position is relative to whichever of the view and the viewport got the event, so
        // that widget has to do the mapping.
        const QPoint global = target->mapToGlobal(hover->pos());
        if (isOverEdit(global)) {
            QHoverEvent copy(QEvent::HoverMove, m_lineEdit->mapFromGlobal(global), m_lineEdit->mapFromGlobal(global));
            QCoreApplication::sendEvent(m_lineEdit, &copy);
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter makes the marked row current before the list handles the key, so hidePopup then
        // sees the new item.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && list->currentIndex().isValid())
            setCurrentIndex(list->currentIndex().row());
        if (m_lineEdit) {
            // The list receives the keys while it is open; the copy lets typing go on in the edit,
            // and false lets the list handle the key too.
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(m_lineEdit, &copy);
        }
        return false;
    }
    default:
        return false;
    }
}

void CusEditComboBox::showPopup()
{
    BrixControl::CBaseComboBox::showPopup();
    // The base may have opened no list, and then the selection and the current item stay as they
    // are.
    if (!view()->isVisible() || !m_lineEdit)
        return;
    if (!m_lineEdit->text().isEmpty())
        m_lineEdit->selectAll();
    else
        setCurrentIndex(-1);
}

void CusEditComboBox::hidePopup()
{
    // The box hides its list also when it is hidden itself (a window closing or switched
    // away): without a shown list nothing was picked, whatever the edit holds.
    const bool listShown = view() && view()->isVisible();
    BrixControl::CBaseComboBox::hidePopup();
    if (!listShown || !m_lineEdit)
        return;
    const QString typed = m_lineEdit->text();
    if (typed == currentText())
        return;
    // With items a and b and b current, an edit holding "a" reports b, while "c" matches no item
    // and is reported itself. An empty edit also reports the current item, and equal texts have
    // already returned without a signal.
    const int found = findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0 && !typed.isEmpty())
        emit signalDropSelItemChanged(typed);
    else
        emit signalDropSelItemChanged(currentText());
}

} // namespace Tarvik
