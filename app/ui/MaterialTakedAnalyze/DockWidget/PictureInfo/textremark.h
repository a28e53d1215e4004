// A read-only panel showing a picture's text remark; an empty remark hides the text.
#pragma once

#include <QWidget>

class QTextEdit;
class QToolButton;

namespace Tarvik {

class TextRemark : public QWidget
{
    Q_OBJECT
public:
    explicit TextRemark(QWidget* parent = nullptr);
    void setRemarkText(const QString& text);

private:
    QToolButton* m_button = nullptr;
    QTextEdit* m_edit = nullptr;
};

} // namespace Tarvik
