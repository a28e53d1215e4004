// The text colour row of the font row: a label and a combo box whose popup shows a header
// and ten colour swatches as icons. The setter shows a colour without emitting; choosing a
// swatch emits its colour once; choosing the header emits nothing and shows the colour chosen
// before again (the row shown before the header when no colour was chosen yet). GUI thread
// only.
#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QWidget>

#include <memory>

class QListView;
class QStandardItemModel;

namespace Tarvik {

class Ui_ColorSelectionWidget;

// Paints the header row as white text and a swatch row as a square of its colour, framed in
// blue while hovered or selected.
class ColorSelectionDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ColorSelectionDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ColorSelectionWidget : public QWidget
{
    Q_OBJECT
public:
    // The item data role of a swatch's colour (an unsigned ARGB value).
    static constexpr int ColorRole = Qt::UserRole + 100;

    explicit ColorSelectionWidget(QWidget* parent = nullptr);
    ~ColorSelectionWidget() override;

    // The swatch of the colour's RGB (alpha not compared) becomes current; other colours
    // change nothing.
    void setCurrentColor(const QColor& color);
    void setTitle(const QString& title);
    int currentRow() const;
    QListView* listView() const;

signals:
    void signalsCurrentColorChanged(const QColor& color);

protected:
    // The popup's height is made that of its two rows (the heading and the swatches) when it opens.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onCurrentIndexChanged(int index);

private:
    std::unique_ptr<Ui_ColorSelectionWidget> ui;
    QStandardItemModel* m_model = nullptr;
    QListView* m_listView = nullptr;
    // The row of the colour chosen last; -1 until the user chose one.
    int lastColorRow = -1;
    // The row current before the user's choice (shown again when the header is chosen).
    int m_shownRow = 0;
};

} // namespace Tarvik
