/*
 * Lays six square colour buttons in a row and turns a click on one into a signal carrying its tag.
 * The constructor needs buildForm to run first, since it then reorders and connects the buttons
 * made there. Closing is decided from mouse positions in screen coordinates, so the strip has to
 * be a window of its own for the tests to hold.
 */
#include "app/ui/materialsMgmt/colortagoperate.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace Tarvik {

ColorTagOperate::ColorTagOperate(QWidget* parent) : QFrame(parent, Qt::WindowFlags())
{
    buildForm();
    // The application's sheet draws the strip's ground (a popup window is otherwise filled
    // with the light window colour).
    setAttribute(Qt::WA_StyledBackground);
    // Without tracking, moves arrive only while a button is held, and the strip would not notice
    // the pointer leaving.
    setMouseTracking(true);
    // Narrows the height range of 40 to 58 set in buildForm to exactly 40.
    setFixedHeight(40);
    // The form's order has green before blue; the strip shows red, yellow, blue, green, grey,
    // none.
    for (BrixControl::CIconPushButton* button : {m_red, m_yellow, m_blue, m_green, m_grey, m_none}) {
        // removeWidget takes the button out of the layout but not from its parent; appending each
        // in turn leaves the row in the order of this list.
        m_buttonRow->removeWidget(button);
        m_buttonRow->addWidget(button);
    }
    connect(m_red, &QPushButton::clicked, this, &ColorTagOperate::onRedColorClicked);
    connect(m_yellow, &QPushButton::clicked, this, &ColorTagOperate::onYellowColorClicked);
    connect(m_green, &QPushButton::clicked, this, &ColorTagOperate::onGreenColorClicked);
    connect(m_blue, &QPushButton::clicked, this, &ColorTagOperate::onBlueColorClicked);
    connect(m_grey, &QPushButton::clicked, this, &ColorTagOperate::onGreyColorClicked);
    connect(m_none, &QPushButton::clicked, this, &ColorTagOperate::onNoColorColorClicked);
}

ColorTagOperate::~ColorTagOperate() = default;

void ColorTagOperate::buildForm()
{
    setObjectName(QStringLiteral("ColorTagOperate"));
    resize(165, 54);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setMinimumSize(156, 40);
    setMaximumSize(QWIDGETSIZE_MAX, 58);
    setWindowTitle(QStringLiteral("ColorTagOperate"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* outer = new QHBoxLayout;
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(4);
    outer->setContentsMargins(4, 4, 4, 4);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_buttonRow->setSpacing(8);
    const QMargins margins = m_buttonRow->contentsMargins();
    // The heights add up to the strip's: 20 for a button, 6 above and below, and 4 above and below
    // from the outer layout make 40.
    m_buttonRow->setContentsMargins(margins.left(), 6, margins.right(), 6);
    auto make = [this](const char* name) {
        auto* button = new BrixControl::CIconPushButton(this);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_buttonRow->addWidget(button);
        return button;
    };
    m_red = make("R_Button");
    m_yellow = make("Y_Button");
    m_green = make("G_Button");
    m_blue = make("B_Button");
    m_grey = make("Grey_Button");
    m_none = make("N_Button");
    outer->addLayout(m_buttonRow);
    grid->addLayout(outer, 0, 0);
}

void ColorTagOperate::mouseMoveEvent(QMouseEvent* event)
{
    const QRect g = geometry();
    // The band above the strip, 73 x 42 pixels ending on its top row: where the opening
    // button lies.
    const QRect band(QPoint(g.left(), g.top() - 41), QPoint(g.left() + 72, g.top()));
    if (band.contains(event->globalPos()) || g.contains(event->globalPos())) {
        show();
        return;
    }
    hide();
    emit signalColorOperateHide();
}

void ColorTagOperate::mousePressEvent(QMouseEvent* event)
{
    const QWidget* opener = parentWidget();
    // QWidget's own press handler is what closes a popup, so returning before it keeps the strip
    // open. The press position is relative to the strip, hence the separate mapping into the
    // opener.
    if (isWindow() && opener && !rect().contains(event->pos()) &&
        opener->rect().contains(opener->mapFromGlobal(event->globalPos()))) {
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

// This slot and its five siblings only report the tag; none hides the strip, so it stays until the
// receiver closes it or the mouse moves away.
void ColorTagOperate::onRedColorClicked()
{
    emit signalColorTagClicked(ColorTag_Red);
}

void ColorTagOperate::onYellowColorClicked()
{
    emit signalColorTagClicked(ColorTag_Yellow);
}

void ColorTagOperate::onGreenColorClicked()
{
    emit signalColorTagClicked(ColorTag_Green);
}

void ColorTagOperate::onBlueColorClicked()
{
    emit signalColorTagClicked(ColorTag_Blue);
}

void ColorTagOperate::onGreyColorClicked()
{
    emit signalColorTagClicked(ColorTag_Grey);
}

void ColorTagOperate::onNoColorColorClicked()
{
    emit signalColorTagClicked(ColorTag_None);
}

} // namespace Tarvik
