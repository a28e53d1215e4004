// A small square tile for a report's logo. Without a logo it shows an upload button; with one
// it shows the picture scaled into the tile, and while the mouse is over it a translucent
// shade with a delete and a re-upload button covers it. The tile reads no files of its own
// accord: it asks its host through signalUpload and the host hands the picture back with
// setLogoPath or setLogoPixmap. GUI thread only.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace Tarvik {

class LogoShadeFrame : public QWidget
{
    Q_OBJECT
public:
    explicit LogoShadeFrame(QWidget* parent = nullptr);

    QPushButton* deleteButton() const { return m_pDeleteBtn; }
    QPushButton* uploadButton() const { return m_pUploadBtn; }

signals:
    void signalDelete();
    void signalUpload();

private:
    QGridLayout* m_gridLayout = nullptr;
    QGridLayout* m_gridLayout_2 = nullptr;
    QPushButton* m_pDeleteBtn = nullptr;
    QPushButton* m_pUploadBtn = nullptr;
};

class LogoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LogoWidget(QWidget* parent = nullptr);

    // Keeps the path and shows the picture read from it. A file beyond the header logos'
    // bounds (more than 32 MiB, more than 16384 pixels a side, or a picture whose size cannot
    // be read) is not decoded; like a path without a picture it leaves the tile empty, with
    // its upload button.
    void setLogoPath(const QString& path);
    QString logoPath() const { return m_logoFile; }
    // A null pixmap changes nothing else; any other is scaled into the tile, ratio kept.
    void setLogoPixmap(const QPixmap& pixmap);
    QPixmap logoPixmap() const { return m_logo; }
    // Where paintEvent draws the logo.
    QPoint logoPosition() const;

    LogoShadeFrame* shadeFrame() const { return m_shadeFrame; }
    QPushButton* uploadButton() const { return m_pUploadBtn; }
    QLabel* logoLabel() const { return m_pLogoLabel; }
    QLabel* textLabel() const { return m_label; }

signals:
    void signalUpload();
    void signalDelete();

public slots:
    void onMouseEnter();
    void onMouseLeave();
    void onDelete();
    void onUpload();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUi();
    // No logo: the upload button and the captions are shown, no signal.
    void showEmpty();

    QGridLayout* m_gridLayout_3 = nullptr;
    QGridLayout* m_gridLayout_2 = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_pLogoLabel = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_pUploadBtn = nullptr;
    QPixmap m_logo;
    QString m_logoFile;
    LogoShadeFrame* m_shadeFrame = nullptr;
};

} // namespace Tarvik
