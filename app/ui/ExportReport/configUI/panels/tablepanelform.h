// The parts the table panels' forms are made of: the container's vertical layout, the title
// row, the shared rows under their object names and the separator line.
#pragma once

#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {
namespace TablePanelForm {

// Names and sizes the container and sets its vertical layout (spacing 8, margins left, top 20,
// right, bottom from the style) and the window title.
inline QVBoxLayout* start(QWidget* container, const char* className, const QSize& size, const QString& title,
                          int sideMargin = 8)
{
    FormParts::startForm(container, className, size);
    container->setWindowTitle(title);
    auto* layout = new QVBoxLayout(container);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(8);
    layout->setContentsMargins(sideMargin, 20, sideMargin, -1);
    return layout;
}

// The title row "widget": a horizontal box (spacing 0, bottom margin as given) holding the
// title label "pTitleLabel".
inline BrixControl::CLabel* addTitle(QWidget* container, QBoxLayout* layout, const QString& text, int bottomMargin,
                                     const char* rowName = "widget")
{
    auto* row = FormParts::child<QWidget>(container, rowName);
    auto* rowLayout = FormParts::layout<QHBoxLayout>(row, "horizontalLayout", 0);
    rowLayout->setContentsMargins(0, 0, 0, bottomMargin);
    auto* label = FormParts::child<BrixControl::CLabel>(row, "pTitleLabel");
    label->setText(text);
    rowLayout->addWidget(label);
    layout->addWidget(row);
    return label;
}

template <class Row>
Row* addRow(QWidget* container, QBoxLayout* layout, const char* name)
{
    auto* row = FormParts::child<Row>(container, name);
    layout->addWidget(row);
    return row;
}

// The thin separator line.
inline QFrame* addLine(QWidget* container, QBoxLayout* layout)
{
    auto* line = FormParts::child<QFrame>(container, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.2);"));
    layout->addWidget(line);
    return line;
}

inline void addBottomSpacer(QBoxLayout* layout, int height = 40)
{
    layout->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// The connect-by-object-name pass over the finished form.
inline void finish(QWidget* container)
{
    QMetaObject::connectSlotsByName(container);
}

} // namespace TablePanelForm
} // namespace Tarvik
