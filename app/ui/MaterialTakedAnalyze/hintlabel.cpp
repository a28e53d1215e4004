/*
 * Shows a small frameless window with two rows of caption and value above a label. The label
 * creates the window hidden and without a parent, hands the device texts on to it, shows it on a
 * tool-tip event or a press and hides it when the pointer leaves. The window's address is held in
 * a guarded pointer, so its uses cope with a window that is already gone.
 */
#include "app/ui/MaterialTakedAnalyze/hintlabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>

namespace Tarvik {

// The labels are Qt children of the tip and die with it; this struct only points at them, so
// deleting it frees no widget.
struct DeviceMoreInfoTip::Form
{
    QLabel* serialNoLabel = nullptr;
    QLabel* serialNoVarLabel = nullptr;
    QLabel* deviceTypeLabel = nullptr;
    QLabel* deviceTypeVarLabel = nullptr;
};

namespace {

QLabel* captionLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setMinimumSize(0, 16);
    label->setMaximumSize(200, 16);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Texts read from picture files: never rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setRow(QLabel* caption, QLabel* value, const QString& text)
{
    // An empty text hides the row but leaves the former text in the value label; it can't
    // reappear, because the row is shown again only together with a new text.
    caption->setVisible(!text.isEmpty());
    value->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        value->setText(text);
}

} // namespace

DeviceMoreInfoTip::DeviceMoreInfoTip() : QWidget(nullptr), m_form(new Form)
{
    setObjectName(QStringLiteral("DeviceMoreInfoTip"));
    resize(292, 70);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowTitle(QCoreApplication::translate("DeviceMoreInfoTip", "DeviceMoreInfoTip"));
    // A window of its own: it paints the dark ground of the program's panels itself.
    setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set above, so both must change together; it also keeps
    // the ground and border off the child labels.
    setStyleSheet(QStringLiteral("#DeviceMoreInfoTip{background-color:rgb(40,43,48);border:1px solid rgb(58,63,72);}"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_form->serialNoLabel = captionLabel(this, "serialNoLabel");
    m_form->serialNoLabel->setText(QCoreApplication::translate("DeviceMoreInfoTip", "TheSerialNumberuFqfkekG"));
    grid->addWidget(m_form->serialNoLabel, 0, 0);
    m_form->serialNoVarLabel = valueLabel(this, "serialNoVarLabel");
    grid->addWidget(m_form->serialNoVarLabel, 0, 1);
    m_form->deviceTypeLabel = captionLabel(this, "deviceTypeLabel");
    m_form->deviceTypeLabel->setText(QCoreApplication::translate("DeviceMoreInfoTip", "InstrumentModelgIjAkWrhgo"));
    grid->addWidget(m_form->deviceTypeLabel, 1, 0);
    m_form->deviceTypeVarLabel = valueLabel(this, "deviceTypeVarLabel");
    grid->addWidget(m_form->deviceTypeVarLabel, 1, 1);
    grid->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    QMetaObject::connectSlotsByName(this);
}

DeviceMoreInfoTip::~DeviceMoreInfoTip()
{
    delete m_form;
}

void DeviceMoreInfoTip::setDeviceInfo(const QPair<QString, QString>& info)
{
    setRow(m_form->serialNoLabel, m_form->serialNoVarLabel, info.first);
    setRow(m_form->deviceTypeLabel, m_form->deviceTypeVarLabel, info.second);
}

HintLabel::HintLabel(QWidget* parent) : QLabel(parent), m_tip(new DeviceMoreInfoTip)
{
    // Overrides the size given in the tip's constructor; showTip's offsets are matched to this
    // size.
    m_tip->setFixedSize(380, 60);
    m_tip->setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    m_tip->hide();
}

HintLabel::~HintLabel()
{
    // The tip has no parent to delete it. If it was destroyed earlier the pointer is null, and
    // deleting null does nothing.
    delete m_tip.data();
}

void HintLabel::setDeviceInfo(const QPair<QString, QString>& info)
{
    if (m_tip)
        m_tip->setDeviceInfo(info);
}

void HintLabel::showTip()
{
    if (!m_tip)
        return;
    // A label at (1000,800) puts the 380 x 60 tip at (644,736): it ends 4 pixels above the label
    // and reaches 24 pixels past its left edge.
    const QPoint g = mapToGlobal(QPoint(0, 0));
    m_tip->move(g.x() - 356, g.y() - 64);
    m_tip->show();
}

bool HintLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
        showTip();
    else if (event->type() == QEvent::Leave && m_tip)
        m_tip->hide();
    return QWidget::event(event);
}

void HintLabel::mousePressEvent(QMouseEvent* event)
{
    showTip();
    QLabel::mousePressEvent(event);
}

} // namespace Tarvik
