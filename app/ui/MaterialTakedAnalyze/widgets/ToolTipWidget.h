// The readout of the palette bar: a frameless stay-on-top window with the temperature
// under the cursor and a swatch of its colour.
#pragma once

#include <QWidget>

class QLabel;

namespace Tarvik {

class ToolTipWidget : public QWidget
{
    Q_OBJECT
public:
    ToolTipWidget();

    void setColorAndText(const QColor& colour, const QString& text);
    QLabel* tempLabel() const { return m_tempLabel; }
    QLabel* colorLabel() const { return m_colorLabel; }

private:
    QLabel* m_tempLabel = nullptr;
    QLabel* m_colorLabel = nullptr;
};

} // namespace Tarvik
