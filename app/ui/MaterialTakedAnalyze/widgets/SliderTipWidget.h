// The editable value box beside a handle of the palette bar. Leaving a changed value, or
// confirming it with Enter, reports it.
#pragma once

#include <QWidget>

class QDoubleSpinBox;

namespace Tarvik {

class SliderTipWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SliderTipWidget(QWidget* parent = nullptr);

    // Shows the value and remembers it as the value before editing.
    void setValue(double value);
    double value() const;
    bool hasEditFocus() const;
    QDoubleSpinBox* spinBox() const { return m_spinBox; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalImportEnd(double dbValue);

public slots:
    void onSetEditFouse(bool bfos);

private:
    bool changed() const;

    QDoubleSpinBox* m_spinBox = nullptr;
    double m_before = 0;
};

} // namespace Tarvik
