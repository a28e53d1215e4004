/*
 * Makes the window and its two labels once, then refreshes both together through setColorAndText,
 * which takes a colour and a finished text and converts no temperature itself. The labels are
 * children of the window and are deleted with it.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ToolTipWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace Tarvik {

ToolTipWidget::ToolTipWidget() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ToolTipWidget"));
    resize(94, 22);
    setMaximumHeight(22);
    setWindowTitle(QCoreApplication::translate("ToolTipWidget", "ToolTipWidget"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tempLabel = new QLabel(this);
    m_tempLabel->setObjectName(QStringLiteral("tempLabel"));
    m_tempLabel->setFixedHeight(22);
    m_tempLabel->setAlignment(Qt::AlignCenter);
    m_tempLabel->setAutoFillBackground(true);
    QPalette palette = m_tempLabel->palette();
    palette.setColor(QPalette::Window, QColor(40, 45, 54));
    m_tempLabel->setPalette(palette);
    // The rule matches by the object name set above, so the label's name and this selector must
    // stay equal for the padding to apply.
    m_tempLabel->setStyleSheet(QStringLiteral("QLabel#tempLabel { background: rgb(40, 45, 54); padding: 0 4px; }"));
    layout->addWidget(m_tempLabel);
    m_colorLabel = new QLabel(this);
    m_colorLabel->setObjectName(QStringLiteral("colorLabel"));
    m_colorLabel->setFixedSize(40, 3);
    layout->addWidget(m_colorLabel);
}

void ToolTipWidget::setColorAndText(const QColor& colour, const QString& text)
{
    // The new sheet replaces the previous one, so nothing piles up between calls. Alpha is not
    // carried over.
    m_colorLabel->setStyleSheet(
        QStringLiteral("background-color: rgb(%1, %2, %3);").arg(colour.red()).arg(colour.green()).arg(colour.blue()));
    m_tempLabel->setText(text);
}

} // namespace Tarvik
