#include "app/ui/MaterialTakedAnalyze/widgets/SliderTipWidget.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>

#include <cmath>

namespace Tarvik {

SliderTipWidget::SliderTipWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SliderTipWidget"));
    setAttribute(Qt::WA_StyledBackground);
    resize(188, 35);
    setWindowTitle(QCoreApplication::translate("SliderTipWidget", "SliderTipWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    m_spinBox = new QDoubleSpinBox(this);
    m_spinBox->setObjectName(QStringLiteral("pSpinBox"));
    m_spinBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_spinBox->setWrapping(false);
    m_spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_spinBox->setKeyboardTracking(true);
    m_spinBox->setDecimals(1);
    m_spinBox->setRange(-10000, 10000);
    // A narrow box beside the colour bar: no room kept for step buttons it does not have, and
    // little padding, so that four digits and a decimal (Kelvin and Fahrenheit values) show.
    m_spinBox->setStyleSheet(QStringLiteral(
        "QDoubleSpinBox { padding: 0 2px; }"
        " QDoubleSpinBox::up-button, QDoubleSpinBox::down-button { width: 0; border: none; }"));
    layout->addWidget(m_spinBox);
    m_spinBox->installEventFilter(this);
}

void SliderTipWidget::setValue(double value)
{
    m_spinBox->setValue(value);
    m_before = m_spinBox->value();
}

double SliderTipWidget::value() const
{
    return m_spinBox->value();
}

bool SliderTipWidget::hasEditFocus() const
{
    return m_spinBox->hasFocus();
}

void SliderTipWidget::onSetEditFouse(bool bfos)
{
    if (bfos)
        m_spinBox->setFocus();
    else
        m_spinBox->clearFocus();
}

bool SliderTipWidget::changed() const
{
    return std::fabs(m_spinBox->value() - m_before) > 0.001;
}

bool SliderTipWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_spinBox) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_before = m_spinBox->value();
            break;
        case QEvent::FocusOut:
            if (changed())
                emit signalImportEnd(m_spinBox->value());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Leaving the box reports the value; the key reports it again (the owner
                // takes both as one change). Whether it changed is decided before leaving:
                // the owner's answer to the first report shows the value anew.
                const bool wasChanged = changed();
                const double value = m_spinBox->value();
                m_spinBox->clearFocus();
                if (wasChanged)
                    emit signalImportEnd(value);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
