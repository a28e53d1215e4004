// The rows the forms of the picture, chart, note and text panels share: the title row, the
// separator line and the unbounded font row, each added to the form's main layout.
#pragma once

#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Tarvik {
namespace MediaPanelForm {

// "widget" holding "horizontalLayout" (spacing 0, 8 pixels below) with the title label.
inline void addTitleRow(QWidget* form, QVBoxLayout* main, QWidget*& widget, QHBoxLayout*& horizontalLayout,
                        BrixControl::CLabel*& pTitleLabel)
{
    widget = FormParts::child<QWidget>(form, "widget");
    horizontalLayout = FormParts::layout<QHBoxLayout>(widget, "horizontalLayout", 0);
    horizontalLayout->setContentsMargins(0, 0, 0, 8);
    pTitleLabel = FormParts::child<BrixControl::CLabel>(widget, "pTitleLabel");
    horizontalLayout->addWidget(pTitleLabel);
    main->addWidget(widget);
}

// "line": a sunken horizontal line at most 1 pixel high.
inline QFrame* addLine(QWidget* form, QVBoxLayout* main)
{
    auto* line = FormParts::child<QFrame>(form, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.2);"));
    main->addWidget(line);
    return line;
}

// "pFontStyleWidget" without size limits.
inline FontStyleWidget* addFontRow(QWidget* form, QVBoxLayout* main)
{
    auto* row = FormParts::child<FontStyleWidget>(form, "pFontStyleWidget");
    row->setMinimumSize(0, 0);
    row->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    main->addWidget(row);
    return row;
}

} // namespace MediaPanelForm
} // namespace Tarvik
