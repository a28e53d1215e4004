/*
 * Shows a line edit with a drop button and, in a separate tool window, picture buttons laid out in
 * rows under group titles. Each button carries its data, group, full name and index as dynamic
 * properties, and the lookups scan the buttons for them. Adding or removing an entry ends in
 * layoutPanel, which places all buttons and numbers them anew, so an index is a position and not a
 * lasting identity. Hovering sends an entry's data without touching m_current, which is why
 * leaving the entry can restore the earlier choice.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/MaterialTakedAnalyze/widgets/DropDownPopup.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolButtonEx.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Tarvik {

namespace {
const int kColumns = 4;
const int kHorizontalSpacing = 0;
const int kVerticalSpacing = 0;
const QSize kIconSize(85, 58);
// Room for the picture and two lines of its name under it ("High temperature / highlight"
// whole: at 105 pixels a side the names of the highlight and focus modes were cut).
const QSize kButtonSize(140, 108);
const int kMargin = 16;
// Four entries a row between the margins.
const int kPanelWidth = 2 * kMargin + kColumns * kButtonSize.width() + 2;
const int kTitleHeight = 20;
const int kTitleStep = 24;
// Keys of the dynamic properties on an entry button. The index is rewritten by each layoutPanel,
// the others change only when the entry is set.
const char kDataProperty[] = "DATAINFO";
const char kLabelProperty[] = "LABEL";
const char kIndexProperty[] = "INDEX";
const char kTextProperty[] = "ENTRYTEXT";

// The name an entry was given (its button shows it broken onto two lines when long).
QString entryText(const QAbstractButton* entry)
{
    // Lookups by name must compare this text: the button's own text may hold a line break and
    // would not match the name given to addItem.
    const QVariant text = entry->property(kTextProperty);
    return text.isValid() ? text.toString() : entry->text();
}

// A name wider than its button, broken at the blank that makes the longer line shortest
// ("High temperature / highlight"); a name that fits or has no blank stays as it is.
QString wrappedEntryText(const QString& text, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    int best = -1;
    int bestWidth = 0;
    for (int at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        // Counting characters instead of pixels, "High temperature / highlight" gives longer lines
        // of 23, 16 and 18 for its three blanks, so it breaks after "temperature". On a tie the
        // earlier blank stays.
        const int width = std::max(metrics.horizontalAdvance(text.left(at)), metrics.horizontalAdvance(text.mid(at + 1)));
        if (best < 0 || width < bestWidth) {
            best = at;
            bestWidth = width;
        }
    }
    return best < 0 ? text : text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}
} // namespace

ComboBoxView::ComboBoxView(QWidget* parent) : QWidget(parent)
{
    // The pictures have to be registered before the icon paths below are used.
    ensureAnalysisWidgetResources();
    const DropDownFace face = buildDropDownFace(this, QStringLiteral("ComboBoxView_ToolButtonShow"));
    m_lineEdit = face.lineEdit;
    m_dropButton = face.button;

    // The popup belongs to the control's parent, which may destroy it before this control; m_popup
    // is a guarded pointer and turns null then.
    m_popup = new BrixControl::CScrollArea(parent);
    m_popup->setObjectName(QStringLiteral("ComboBoxView_ScrollArea"));
    // The panel is 2 * 16 + 4 * 140 + 2 = 594 wide, which makes the popup 609.
    m_popup->resize(kPanelWidth + 15, 408);
    m_popup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A popup window of the dark tool bar: the lists' colour and a thin border.
    m_popup->setStyleSheet(QStringLiteral("QScrollArea#ComboBoxView_ScrollArea { background: #282B30;"
                                          " border: 1px solid #3A3F48; }"
                                          "QWidget#ComboBoxView_Widget { background: #282B30; }"
                                          "QLabel { color: #AEB3BA; }"
                                          "QToolButton:checked { background: #3A3F48; border-radius: 3px; }"));
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("ComboBoxView_Widget"));
    m_panel->setFixedWidth(kPanelWidth);
    m_panel->setMinimumHeight(kMargin);
    m_popup->setWidget(m_panel);
    // The scroll area may stretch the panel but not shrink it below its minimum height, so the
    // height set in layoutPanel decides when the list scrolls.
    m_popup->setWidgetResizable(true);
    m_popup->hide();

    m_buttons = new QButtonGroup(this);
    // Checking one entry unchecks the previous one, so no other code has to do it.
    m_buttons->setExclusive(true);

    m_closedIcon.addFile(QStringLiteral(":/Editor/Button/Images/Button/select_nor.svg"), QSize(24, 24), QIcon::Normal);
    m_closedIcon.addFile(QStringLiteral(":/Editor/Button/Images/Button/select_dis.svg"), QSize(24, 24),
                         QIcon::Disabled);
    m_openIcon.addFile(QStringLiteral(":/Editor/Button/Images/Button/common_angle_up_sm.svg"), QSize(24, 24));
    m_dropDown = new DropDownPopup(this, m_lineEdit, m_dropButton, m_popup, true, this);
    m_dropDown->setIcons(m_closedIcon, m_openIcon);
    placeDropButton();

    connect(m_dropButton, &QToolButton::clicked, this, &ComboBoxView::onToolButtonClicked);
}

ComboBoxView::~ComboBoxView()
{
    // The popup is a window of its own: it goes with the control.
    delete m_dropDown;
    // Deleting does nothing when the parent has already destroyed the popup.
    delete m_popup.data();
}

QWidget* ComboBoxView::popup() const
{
    return m_popup;
}

QPixmap ComboBoxView::roundedPicture(const QPixmap& picture)
{
    if (picture.isNull())
        return picture;
    // The picture is stretched to the icon size without keeping its proportions: one of 170 x 58
    // is squeezed to half its width.
    const QPixmap scaled = picture.scaled(kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded(kIconSize);
    // A new pixmap has undefined content; without the fill the corners outside the clip would show
    // it.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kIconSize)), 4, 4);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, scaled);
    return rounded;
}

QList<ToolButtonEx*> ComboBoxView::entries() const
{
    QList<ToolButtonEx*> all;
    for (const auto& group : m_groups)
        all += group;
    return all;
}

QList<BrixControl::CLabel*> ComboBoxView::titles() const
{
    QList<BrixControl::CLabel*> all;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        all << it.key().title;
    return all;
}

// A name that already exists in the group gets the new picture and data in place and keeps its
// position, index and checked state. Otherwise the entry goes to the end of its group, and a new
// group goes after the existing ones. No signal is sent in either case, even when the entry
// becomes the current one.
void ComboBoxView::addItem(const QString& group, const QString& text, const QPixmap& picture, const QVariant& data)
{
    auto found = m_groups.end();
    // The map is ordered by creation and not by name, so the group has to be found by its title
    // text.
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it.key().title->text() == group) {
            found = it;
            break;
        }
    }
    ToolButtonEx* entry = nullptr;
    if (found != m_groups.end()) {
        for (ToolButtonEx* existing : found.value()) {
            if (entryText(existing) == text) {
                setEntry(existing, group, picture, data);
                return;
            }
        }
        entry = new ToolButtonEx(m_panel);
        found.value().append(entry);
    } else {
        auto* title = new BrixControl::CLabel(group, m_panel);
        entry = new ToolButtonEx(m_panel);
        // The serial settles equal ordinals: with groups 0, 1 and 2, removing the first leaves
        // two, so the next group also gets ordinal 2 and its higher serial puts it last.
        m_groups.insert(GroupKey{static_cast<qint32>(m_groups.size()), title, ++m_groupSerial}, {entry});
        title->show();
    }
    entry->setProperty(kTextProperty, text);
    entry->setIconSize(kIconSize);
    entry->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    entry->setText(wrappedEntryText(text, entry->fontMetrics(), kButtonSize.width() - 8));
    m_buttons->addButton(entry);
    entry->setCheckable(true);
    connect(entry, &QToolButton::clicked, this, [this, entry] { choose(entry); });
    connect(entry, &ToolButtonEx::signalHoverEnter, this, [this, entry] { preview(entry); });
    connect(entry, &ToolButtonEx::signalHoverLeave, this, [this] { revert(); });
    setEntry(entry, group, picture, data);
    entry->show();
    // This gives the new entry its index; until then findEntry and indexOfData have no valid
    // number for it.
    layoutPanel();
    // Also applies after the current entry was removed: the next entry added becomes the current
    // one.
    if (!m_current)
        makeCurrent(entry, entryText(entry), false);
}

// Used for new and for existing entries. It leaves the name alone and sends no signal, even if the
// entry is the current one.
void ComboBoxView::setEntry(ToolButtonEx* entry, const QString& group, const QPixmap& picture, const QVariant& data)
{
    entry->setIcon(QIcon(roundedPicture(picture)));
    entry->setProperty(kLabelProperty, QVariant(group));
    entry->setProperty(kDataProperty, data);
}

int ComboBoxView::itemCount() const
{
    int count = 0;
    for (const auto& group : m_groups)
        count += group.size();
    return count;
}

int ComboBoxView::indexOfData(const QVariant& value) const
{
    for (const ToolButtonEx* entry : entries()) {
        // When several entries hold equal data, the first in group and entry order wins.
        if (entry->property(kDataProperty) == value)
            return entry->property(kIndexProperty).toInt();
    }
    return -1;
}

ToolButtonEx* ComboBoxView::findEntry(int index) const
{
    for (ToolButtonEx* entry : entries()) {
        if (entry->property(kIndexProperty).toInt() == index)
            return entry;
    }
    return nullptr;
}

ToolButtonEx* ComboBoxView::findEntry(const QString& group, const QString& text) const
{
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        if (it.key().title->text() != group)
            continue;
        for (ToolButtonEx* entry : it.value()) {
            if (entryText(entry) == text)
                return entry;
        }
    }
    return nullptr;
}

// With no entry the selection is lifted and the text emptied, and no signal goes out even when
// notify is set. A lookup that finds nothing therefore deselects silently.
void ComboBoxView::makeCurrent(ToolButtonEx* entry, const QString& shownText, bool notify)
{
    if (!entry) {
        m_lineEdit->clear();
        if (m_current) {
            // An exclusive group keeps its checked button: lift it for the moment.
            m_buttons->setExclusive(false);
            m_current->setChecked(false);
            m_buttons->setExclusive(true);
        }
        m_current = nullptr;
        return;
    }
    m_current = entry;
    m_lineEdit->setText(shownText);
    // setChecked does not emit clicked, so choose is not run from here.
    entry->setChecked(true);
    if (notify)
        emit signalCurrentDataChanged(entry->property(kDataProperty));
}

// The argument is a position in the list, not an entry's data; a data value has to go through
// indexOfData first.
void ComboBoxView::setCurrentData(qint32 index)
{
    ToolButtonEx* entry = findEntry(index);
    makeCurrent(entry, entry ? entryText(entry) : QString(), true);
}

void ComboBoxView::setCurrentItem(const QString& group, const QString& text)
{
    makeCurrent(findEntry(group, text), text, true);
}

// During a hover preview this still gives the chosen entry's data, although the last signal
// carried the hovered one's.
QVariant ComboBoxView::currentData() const
{
    return m_current ? m_current->property(kDataProperty) : QVariant();
}

QString ComboBoxView::currentText() const
{
    return m_current ? entryText(m_current) : QString();
}

QString ComboBoxView::currentGroup() const
{
    return m_current ? m_current->property(kLabelProperty).toString() : QString();
}

QVariant ComboBoxView::itemData(int index) const
{
    const ToolButtonEx* entry = findEntry(index);
    return entry ? entry->property(kDataProperty) : QVariant();
}

QVariant ComboBoxView::itemData(const QString& group, const QString& text) const
{
    const ToolButtonEx* entry = findEntry(group, text);
    return entry ? entry->property(kDataProperty) : QVariant();
}

// Changes the stored value only: listeners are not told, even for the current entry. An unknown
// index is ignored.
void ComboBoxView::setItemData(int index, const QVariant& data)
{
    if (ToolButtonEx* entry = findEntry(index))
        entry->setProperty(kDataProperty, data);
}

void ComboBoxView::setItemData(const QString& group, const QString& text, const QVariant& data)
{
    if (ToolButtonEx* entry = findEntry(group, text))
        entry->setProperty(kDataProperty, data);
}

void ComboBoxView::removeEntry(ToolButtonEx* entry)
{
    if (!entry)
        return;
    // No other entry takes over and no signal is sent, so currentData is invalid until an entry is
    // set, chosen or added.
    if (entry == m_current) {
        m_current = nullptr;
        m_lineEdit->clear();
    }
    m_buttons->removeButton(entry);
    entry->hide();
    // Deletion waits for the event loop, because a listener may remove an entry while that entry's
    // own click signal is still being delivered.
    entry->deleteLater();
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it.value().removeOne(entry)) {
            if (it.value().isEmpty()) {
                // The key holds the only pointer to the title kept here, so the title is dealt
                // with before erase takes the key away.
                it.key().title->hide();
                it.key().title->deleteLater();
                m_groups.erase(it);
            }
            // erase has made the iterator invalid, so the loop must not go on after it.
            break;
        }
    }
    // Closes the gap and renumbers: after removing index 2, the former index 3 is found as 2.
    layoutPanel();
}

void ComboBoxView::removeItem(int index)
{
    removeEntry(findEntry(index));
}

void ComboBoxView::removeItem(const QString& group, const QString& text)
{
    removeEntry(findEntry(group, text));
}

void ComboBoxView::clear()
{
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        it.key().title->hide();
        it.key().title->deleteLater();
        for (ToolButtonEx* entry : it.value()) {
            m_buttons->removeButton(entry);
            entry->hide();
            entry->deleteLater();
        }
    }
    // The map goes last, since the loop above reaches titles and buttons through it.
    m_groups.clear();
    m_current = nullptr;
    layoutPanel();
}

void ComboBoxView::setButtonIcons(const QIcon& closed, const QIcon& open)
{
    m_closedIcon = closed;
    m_openIcon = open;
    m_dropDown->setIcons(closed, open);
    m_dropButton->setIcon(closed);
}

void ComboBoxView::layoutPanel()
{
    // A first group of five entries has its title at y 16 and its first row at y 40, with x at 16,
    // 156, 296 and 436. The fifth entry starts a second row at x 16, y 148, and the next title
    // follows at 148 + 108 + 16 = 272.
    int y = kMargin;
    int index = 0;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        it.key().title->setGeometry(kMargin, y, m_panel->width() - 18, kTitleHeight);
        y += kTitleStep;
        const QList<ToolButtonEx*>& group = it.value();
        int lastRowTop = y;
        for (int k = 0; k < group.size(); ++k) {
            const int x = kMargin + (k % kColumns) * (kButtonSize.width() + kHorizontalSpacing);
            lastRowTop = y + (k / kColumns) * (kButtonSize.height() + kVerticalSpacing);
            group[k]->setGeometry(QRect(QPoint(x, lastRowTop), kButtonSize));
            // The number runs on across groups: after a group of five the next group starts at 5.
            group[k]->setProperty(kIndexProperty, index++);
        }
        y = lastRowTop + kButtonSize.height() + kMargin;
    }
    m_panel->setMinimumHeight(y);
}

void ComboBoxView::placeDropButton()
{
    // In a line edit 200 wide the button covers x 170 up to 194, which leaves 6 pixels at the
    // right edge.
    m_dropButton->setGeometry(m_lineEdit->width() - 30, 4, 24, height() - 8);
}

void ComboBoxView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The line edit is sized first, because placeDropButton measures its width.
    m_lineEdit->setGeometry(0, 0, width(), height());
    placeDropButton();
}

void ComboBoxView::onToolButtonClicked()
{
    m_dropDown->toggle();
}

void ComboBoxView::choose(ToolButtonEx* entry)
{
    // Cleared before the popup is hidden: hiding can bring a leave event, and revert would then
    // send the old entry's data in the middle of the choice.
    m_hoverPreview = false;
    m_lineEdit->setText(entryText(entry));
    m_popup->hide();
    m_current = entry;
    entry->setChecked(true);
    // Sent even when the entry was already the current one. All state is set by now, so listeners
    // can read the new choice through currentData.
    emit signalCurrentDataChanged(entry->property(kDataProperty));
}

void ComboBoxView::preview(ToolButtonEx* entry)
{
    // Only an entry of the open list can be hovered: the window system may deliver the
    // pointer's entry after the list was closed by a choice, and previewing then would
    // replace the chosen entry with the one below the pointer.
    if (!m_popup || !m_popup->isVisible())
        return;
    // Marks that listeners hold data that was only previewed, which revert has to take back.
    m_hoverPreview = true;
    m_lineEdit->setText(entryText(entry));
    emit signalCurrentDataChanged(entry->property(kDataProperty));
}

void ComboBoxView::revert()
{
    // A leave without a running preview, such as one after a choice, must not send the data again.
    if (!m_hoverPreview)
        return;
    m_hoverPreview = false;
    if (m_current)
        m_lineEdit->setText(entryText(m_current));
    // Without a current entry the listeners receive an invalid value.
    emit signalCurrentDataChanged(currentData());
}

} // namespace Tarvik
