// A line edit that reports a mouse press, to open a check list from an editable face.
#pragma once

#include <QLineEdit>

namespace Tarvik {

class QLineEditForComboBox : public QLineEdit
{
    Q_OBJECT
public:
    QLineEditForComboBox() : QLineEdit(nullptr) {}

signals:
    void signalMoursePressed();

protected:
    // Emits the signal; the press does not reach the line edit (the cursor stays).
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace Tarvik
