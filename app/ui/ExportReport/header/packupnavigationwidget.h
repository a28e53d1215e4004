// The slim strip that stands in for the report editor's folded side panels: one button per
// folded panel (the material basket always on top, the page list below it), each showing
// the panel's title written vertically above an "unfold" icon. Pressing a button takes it
// out of the strip and asks the editor to show that panel again. GUI thread only.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace Tarvik {

// One button of the strip: the title drawn from bottom to top, the icon below it, a
// separator on the last row and a rounded background while the mouse is over it.
class PackupBtn : public QWidget
{
    Q_OBJECT
public:
    PackupBtn(const QString& text, const QPixmap& icon, QWidget* parent = nullptr);

    // Stores the title and makes the button tall enough for it (title width at pixel size
    // 12, the icon and 10 pixels); the title is also the tool tip.
    void setText(const QString& text);
    QString text() const { return m_text; }
    bool isHovered() const { return m_hovered; }

signals:
    void signalPackBtnClick();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QPixmap m_icon;
    bool m_hovered = false;
};

class PackupNavigationWidget : public QWidget
{
    Q_OBJECT
public:
    // The kind of folded panel.
    enum Packuptype : int {
        Packup_MateBasket = 0,
        Packup_PageThumbnail = 1,
    };
    Q_ENUM(Packuptype)

    explicit PackupNavigationWidget(QWidget* parent = nullptr);

    // Shows the button of the kind with the title: the basket's at the top, the page list's
    // just before the closing stretch. Other kinds change nothing.
    void addPackupBtn(Packuptype type, const QString& title);
    // No button shown.
    bool isEmpty() const;
    // Takes both buttons out of the strip and hides them.
    void clearButtons();

    // The button of a kind (0 or 1), or null.
    PackupBtn* button(int type) const;

signals:
    void signalShow(Tarvik::PackupNavigationWidget::Packuptype enumItemType);

public slots:
    void onPackBtnClick();

private:
    void takeOut(PackupBtn* button);

    QVBoxLayout* m_layout = nullptr;
    PackupBtn* m_basketBtn = nullptr;
    PackupBtn* m_pageListBtn = nullptr;
};

} // namespace Tarvik
