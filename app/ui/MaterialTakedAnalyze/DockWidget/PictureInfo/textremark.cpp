/*
 * Builds a small fixed-size panel, an icon button beside a read-only text box, with its whole
 * widget tree made in the constructor. setRemarkText then fills the text box or hides it, while
 * the button stays in place either way.
 */
#include "app/ui/MaterialTakedAnalyze/DockWidget/PictureInfo/textremark.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Tarvik {

TextRemark::TextRemark(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TextRemark"));
    resize(150, 91);
    setMaximumSize(150, 91);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    panel->setMaximumSize(150, 91);
    auto* grid = new QGridLayout(panel);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    // The row and the column start without a parent; addLayout hands each to the layout around it,
    // which then owns it, while the widgets belong to the panel.
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(8, 3, 8, 5);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    m_button = new QToolButton(panel);
    m_button->setObjectName(QStringLiteral("TextRemarkToolButton"));
    m_button->setFixedSize(24, 24);
    m_button->setIcon(QIcon(QStringLiteral(":/Editor/Button/Images/Button/common_comment.svg")));
    m_button->setIconSize(QSize(24, 24));
    column->addWidget(m_button);
    // The expanding spacer takes the spare height below the button, so the button stays at the top
    // beside the taller text box.
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(column);
    m_edit = new QTextEdit(panel);
    m_edit->setObjectName(QStringLiteral("TextRemarkEdit"));
    m_edit->setReadOnly(true);
    m_edit->setStyleSheet(QString());
    row->addWidget(m_edit);
    grid->addLayout(row, 0, 0);
    outer->addWidget(panel);
    setWindowTitle(QCoreApplication::translate("Tarvik::TextRemark", "TextRemark"));
}

void TextRemark::setRemarkText(const QString& text)
{
    // The old text stays in the hidden box, which is shown again only after new text has replaced
    // it.
    if (text.isEmpty()) {
        m_edit->hide();
        return;
    }
    // Plain text keeps markup literal: "<b>" appears as typed.
    m_edit->setPlainText(text);
    m_edit->show();
}

} // namespace Tarvik
