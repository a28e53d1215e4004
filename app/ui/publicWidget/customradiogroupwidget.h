// A row of radio buttons that behaves as one choice; callers add the buttons.
#pragma once

#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QRadioButton;

namespace Tarvik {

class CustomRadioGroupWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ButtonWidth = 93;
    static constexpr int ButtonHeight = 29;

    explicit CustomRadioGroupWidget(QWidget* parent = nullptr);

    // A new button at the end of the row, with the id of its position.
    QRadioButton* addButton(const QString& text);
    int buttonCount() const;
    // Null for an unknown id.
    QRadioButton* button(int id) const;
    // Unknown ids are ignored.
    void setButtonFixedSize(int id, const QSize& size);
    void setButtonFixedWidth(int id, int width);
    void setButtonFixedHeight(int id, int height);
    void setButtonText(int id, const QString& text);
    void setButtonsFixedSize(const QSize& size);
    // Checks the button of the index and colours the row (an index past the end: nothing).
    void selectIndex(int index);
    // Centres each text in its button by a left padding measured in the font.
    void centreTexts(const QString& family, int pointSize);
    void centreText(int id, const QString& family, int pointSize);

signals:
    void buttonClicked(int index);

public slots:
    // Colours the chosen button and emits buttonClicked.
    void onClickItem(int index);

private:
    QHBoxLayout* m_layout = nullptr;
    QButtonGroup* m_group = nullptr;
};

} // namespace Tarvik
