/*
 * Keeps one exclusive, checkable button per module; a button's position in m_buttons is the index
 * used in calls and signals. A press on another button asks the page at the checked index for
 * leave before it switches. The group's toggles then reach onTabClicked, which sends them on as
 * signals. The same index goes to the frame's tabWindowAt, so buttons and tab windows must keep
 * one order.
 */
#include "app/ui/MaterialTakedAnalyze/moduletabbar.h"

#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/mainframe/tabwindow.h"

#include <algorithm>

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace Tarvik {

namespace {
const int kTabButtonWidth = 80;
const int kTextMargin = 12;
} // namespace

TabButton::TabButton(ModuleTabBar* owner) : BrixControl::CPushButton(owner), m_owner(owner) {}

TabButton::~TabButton() = default;

int TabButton::fittingWidth() const
{
    // 80 px, or what the text needs with the style's padding (and a margin on each side) when
    // it is longer ("Live camera" in a larger font): a module's name is never cut.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(this->text()), fontMetrics().height());
    const int styled = style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this).width();
    // A text 50 px wide gives 50 + 24 = 74, so 80 wins; at 60 px it is 84, unless the style asks
    // for more.
    return std::max({kTabButtonWidth, text.width() + 2 * kTextMargin, styled});
}

bool TabButton::event(QEvent* event)
{
    const bool result = BrixControl::CPushButton::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        setFixedWidth(fittingWidth());
    return result;
}

void TabButton::mousePressEvent(QMouseEvent* event)
{
    const int current = m_owner->currentIndex();
    const int own = m_owner->indexOf(this);
    if (current != -1 && current != own) {
        EditorMainFrame* frame = EditorMainFrame::instance();
        if (TabWindow* page = frame ? frame->tabWindowAt(current) : nullptr) {
            // A refused press never reaches the base class: the old button stays checked and no
            // signal goes out.
            if (!page->canLeave()) {
                event->ignore();
                return;
            }
            // Switches at the press; the click that follows cannot uncheck the button, since an
            // exclusive group keeps its checked one.
            setChecked(true);
        }
    }
    BrixControl::CPushButton::mousePressEvent(event);
}

ModuleTabBar::ModuleTabBar(QWidget* parent)
    : QFrame(parent), m_layout(new QHBoxLayout(this)), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("ModuleTabBar"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignLeft);
    connect(m_group, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            &ModuleTabBar::onTabClicked);
}

ModuleTabBar::~ModuleTabBar() = default;

int ModuleTabBar::addTab(const QString& text)
{
    return addTab(QIcon(), text);
}

int ModuleTabBar::addTab(const QIcon& icon, const QString& text)
{
    auto* button = new TabButton(this);
    button->setObjectName(QStringLiteral("TabButton%1").arg(m_buttons.size()));
    button->setCheckable(true);
    button->setText(text);
    button->setToolTip(text);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(button->fittingWidth());
    if (!icon.isNull())
        button->setIcon(icon);
    m_layout->addWidget(button);
    m_group->addButton(button, -1);
    m_buttons.append(button);
    return m_buttons.size() - 1;
}

void ModuleTabBar::removeTab(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // Later buttons move down by one index. Removing the checked one leaves none checked, so
    // currentIndex answers -1.
    QAbstractButton* button = m_buttons.takeAt(index);
    m_group->removeButton(button);
    m_layout->removeWidget(button);
    delete button;
}

int ModuleTabBar::currentIndex() const
{
    return m_buttons.indexOf(m_group->checkedButton());
}

int ModuleTabBar::indexOf(QAbstractButton* button) const
{
    return m_buttons.indexOf(button);
}

// Checks the button directly, without the canLeave question of a press; checking the current one
// again emits nothing.
void ModuleTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    m_buttons[index]->setChecked(true);
}

// Runs on toggles, so setCurrentIndex gets here too. The group unchecks the old button first:
// going from 0 to 2 emits signalTabLeaved(0), then signalCurrentTabChanged(2).
void ModuleTabBar::onTabClicked(QAbstractButton* tab, bool checked)
{
    if (!qobject_cast<QPushButton*>(tab))
        return;
    const int index = m_buttons.indexOf(tab);
    if (checked)
        emit signalCurrentTabChanged(index);
    else
        emit signalTabLeaved(index);
}

} // namespace Tarvik
