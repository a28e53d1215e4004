// A line edit that shows a fixed unit text ("m", "%", a temperature symbol) at its right end
// inside the field. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

class QLabel;

namespace Tarvik {

class LineEditWithText : public BrixControl::CLineEdit
{
    Q_OBJECT
public:
    explicit LineEditWithText(QWidget* parent = nullptr);

    // The label shows the text at the text's width + 10; the text margins stay as set once.
    void setUnitText(const QString& text);
    QLabel* unitLabel() const;

private:
    QLabel* m_unitLabel = nullptr;
};

} // namespace Tarvik
