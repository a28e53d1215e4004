/*
 * Places a unit label over the right end of a line edit by giving the edit a layout of its own and
 * reserving text margins.
 */
#include "app/ui/publicWidget/ruleSetting/lineeditwithtext.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Tarvik {

LineEditWithText::LineEditWithText(QWidget* parent)
    : CLineEdit(parent)
{
    m_unitLabel = new QLabel;
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));
    m_unitLabel->setFixedWidth(fontMetrics().horizontalAdvance(m_unitLabel->text()) + 10);
    m_unitLabel->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->addStretch();
    // The label was created without a parent; adding it to this layout makes the edit its parent
    // and owner.
    layout->addWidget(m_unitLabel, 0, Qt::AlignRight);
    layout->setContentsMargins(0, 0, 0, 0);
    setTextMargins(4, 0, m_unitLabel->width(), 0);
}

void LineEditWithText::setUnitText(const QString& text)
{
    m_unitLabel->setText(text);
    m_unitLabel->setFixedWidth(fontMetrics().horizontalAdvance(text) + 10);
}

QLabel* LineEditWithText::unitLabel() const
{
    return m_unitLabel;
}

} // namespace Tarvik
