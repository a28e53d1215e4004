// The font row of the configuration panels and its parts: a bold selector, a text size
// selector with four preview sizes and the text colour row. Setters show a value without
// emitting; each user choice emits once, and the font row passes every choice on as one
// signal with its kind. GUI thread only.
#pragma once

#include <QMetaType>
#include <QVariant>
#include <QWidget>

#include <memory>

class QStandardItemModel;

namespace BrixControl {
class CComboBox;
}

namespace Tarvik {

class ColorSelectionWidget;
class Ui_FontStyleWidget;

// What signalFontChanged reports, with the value it carries.
enum class FontChangeType : int {
    BoldChanged = 0,  // bool
    SizeChanged = 1,  // int pixel size
    ColorChanged = 2, // QColor
};

class FontBoldWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontBoldWidget(QWidget* parent = nullptr);

    void setBold(bool bold);
    // Hides (or shows again) the regular entry of the popup list.
    void setRegularHidden(bool hidden);
    BrixControl::CComboBox* comboBox() const;

signals:
    void signalFontBlodChanged(bool bold);

private slots:
    void onCurrentIndexChanged(int index);

private:
    BrixControl::CComboBox* m_comboBox = nullptr;
};

class FontSizeWidget : public QWidget
{
    Q_OBJECT
public:
    // The item data role of an entry's text size in report pixels.
    static constexpr int SizeRole = Qt::UserRole + 100;

    explicit FontSizeWidget(QWidget* parent = nullptr);
    ~FontSizeWidget() override;

    // The entry of that size becomes current; other sizes change nothing.
    void setFontSize(int size);
    BrixControl::CComboBox* comboBox() const;

signals:
    void signalFontSizeChanged(int size);

private slots:
    void onCurrentIndexChanged(int index);

private:
    BrixControl::CComboBox* m_comboBox = nullptr;
    QStandardItemModel* m_model = nullptr;
};

class FontStyleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontStyleWidget(QWidget* parent = nullptr);
    ~FontStyleWidget() override;

    void setFontBold(bool bold);
    void setFontSize(int size);
    void setFontColor(const QColor& color);
    void setRegularHidden(bool hidden);

    FontBoldWidget* boldWidget() const;
    FontSizeWidget* sizeWidget() const;
    ColorSelectionWidget* colorWidget() const;

signals:
    void signalFontChanged(Tarvik::FontChangeType type, const QVariant& value);

private slots:
    void onFontColorChanged(const QColor& color);
    void onFontSizeChanged(int size);
    void onFontBoldChanged(bool bold);

private:
    std::unique_ptr<Ui_FontStyleWidget> ui;
};

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::FontChangeType)
