/*
 * Lays radio buttons out in one row where the position doubles as the button id, and paints the
 * chosen one blue and the others dark. A user's click goes from the button group to onClickItem,
 * which recolours the row and emits buttonClicked; selectIndex joins the same path from code. The
 * setters look a button up by id and do nothing when there is none.
 */
#include "app/ui/publicWidget/customradiogroupwidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QRadioButton>

namespace Tarvik {

namespace {
const char* const kChosenSheet = "QRadioButton{background-color: #078df5;}";
const char* const kOtherSheet = "QRadioButton{background-color: #20252d;}";
} // namespace

CustomRadioGroupWidget::CustomRadioGroupWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomRadioGroupWidget"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    // The widget stays exactly as large as its buttons need, so resizing a button through a setter
    // also resizes the whole row.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &CustomRadioGroupWidget::onClickItem);
}

QRadioButton* CustomRadioGroupWidget::addButton(const QString& text)
{
    auto* radio = new QRadioButton(text, this);
    radio->setObjectName(QStringLiteral("radioButton_%1").arg(m_layout->count()));
    radio->setFixedSize(ButtonWidth, ButtonHeight);
    m_layout->addWidget(radio);
    // The layout already holds the new button here, so count() - 1 is its position: the first
    // button gets id 0, the third id 2.
    m_group->addButton(radio, m_layout->count() - 1);
    return radio;
}

int CustomRadioGroupWidget::buttonCount() const
{
    return m_group->buttons().size();
}

QRadioButton* CustomRadioGroupWidget::button(int id) const
{
    return qobject_cast<QRadioButton*>(m_group->button(id));
}

void CustomRadioGroupWidget::setButtonFixedSize(int id, const QSize& size)
{
    if (QRadioButton* radio = button(id))
        radio->setFixedSize(size);
}

void CustomRadioGroupWidget::setButtonFixedWidth(int id, int width)
{
    if (QRadioButton* radio = button(id))
        radio->setFixedWidth(width);
}

void CustomRadioGroupWidget::setButtonFixedHeight(int id, int height)
{
    if (QRadioButton* radio = button(id))
        radio->setFixedHeight(height);
}

void CustomRadioGroupWidget::setButtonText(int id, const QString& text)
{
    if (QRadioButton* radio = button(id))
        radio->setText(text);
}

void CustomRadioGroupWidget::setButtonsFixedSize(const QSize& size)
{
    for (QAbstractButton* radio : m_group->buttons())
        radio->setFixedSize(size);
}

void CustomRadioGroupWidget::selectIndex(int index)
{
    if (index < 0 || index >= buttonCount())
        return;
    if (QRadioButton* radio = button(index))
        radio->setChecked(true);
    // setChecked does not raise idClicked, so the slot is called by hand; buttonClicked is emitted
    // even when this index was already the chosen one.
    onClickItem(index);
}

void CustomRadioGroupWidget::centreTexts(const QString& family, int pointSize)
{
    for (QAbstractButton* radio : m_group->buttons())
        centreText(m_group->id(radio), family, pointSize);
}

void CustomRadioGroupWidget::centreText(int id, const QString& family, int pointSize)
{
    QRadioButton* radio = button(id);
    if (!radio)
        return;
    const QFontMetrics metrics(QFont(family, pointSize));
    // A button 93 wide with a text 41 wide gets (93 - 41) / 2 = 26 on the left.
    const int padding = (radio->width() - metrics.horizontalAdvance(radio->text())) / 2;
    radio->setStyleSheet(QStringLiteral("QRadioButton{padding-left: %1;}").arg(padding));
}

void CustomRadioGroupWidget::onClickItem(int index)
{
    // The whole row is painted again, so the previous choice loses its blue without having to be
    // remembered.
    for (QAbstractButton* radio : m_group->buttons())
        radio->setStyleSheet(QLatin1String(m_group->id(radio) == index ? kChosenSheet : kOtherSheet));
    emit buttonClicked(index);
}

} // namespace Tarvik
