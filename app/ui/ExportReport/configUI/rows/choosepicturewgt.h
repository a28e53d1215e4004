// The picture choosers of the configuration panels. ChoosePictureWgt is a small picture
// area: empty it shows an "Add" prompt and a press asks for a picture (a picture of the
// report in the report-picture dialog for source mode 0, a file otherwise); with a picture,
// hovering lays a cover with Delete and Modify over it. Chosen files are decoded only when
// they are regular files of at most 16384 x 16384 pixels, read at the area's size; anything
// else leaves the area empty. The chooser changes no cell: it reports through its signals.
// ChoosePictureWgtWithLabel gives it a caption and a fixed size; PictureTypeSelector chooses
// how a picture cell gets its picture. GUI thread only.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace BrixControl {
class CComboBox;
}

namespace Tarvik {

class Ui_ChoosePictureWgt;
class Ui_ChoosePictureWgtWithLabel;
class Ui_PictureCoverWgt;
class Ui_PictureTypeSelector;

class PictureCoverWgt : public QWidget
{
    Q_OBJECT
public:
    explicit PictureCoverWgt(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PictureCoverWgt() override;

signals:
    void signalDeleteBtnClicked();
    void signalModifyBtnClicked();

private:
    std::unique_ptr<Ui_PictureCoverWgt> ui;
};

class ChoosePictureWgt : public QWidget
{
    Q_OBJECT
public:
    // Shows the report-picture dialog for a collection, preselecting the path; gives the
    // chosen path, empty when cancelled. The report editor installs it; without one a
    // report picture cannot be chosen.
    using ReportPictureOpener = std::function<QString(QObject* collection, const QString& currentPath)>;
    static void setReportPictureOpener(ReportPictureOpener opener);

    explicit ChoosePictureWgt(QWidget* parent = nullptr);
    ~ChoosePictureWgt() override;

    // A null collection is ignored.
    void setCollection(QObject* collection);
    QObject* collection() const;
    // 0 a picture of the report, 1 a JPEG file, any other value a picture file.
    void setSourceMode(int mode);
    int sourceMode() const;
    void setPicturePath(const QString& path);
    QString picturePath() const;
    // A null pixmap brings the "Add" prompt back; no signal.
    void setPicture(const QPixmap& pixmap);
    // Shows the pixmap at the area's size with its ratio kept, centred; no signal.
    void showPicture(const QPixmap& pixmap);
    void loadPicture(const QString& path);
    void choosePicture(int mode);

    // Whether a picture is shown, and the cover over it.
    bool hasPicture() const;
    bool isCoverShown() const;
    QLabel* pictureLabel() const;
    PictureCoverWgt* coverWidget() const;

public slots:
    // A file dialog whatever the source mode.
    void onItemDoubleClicked();

signals:
    void signalPictureLoaded(const QString& path);
    void signalPictureLoaded(int id);
    void signalPictureDeleted();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showEmpty();
    void onDelete();

    QLabel* m_pictureLabel = nullptr;
    std::unique_ptr<Ui_ChoosePictureWgt> ui;
    PictureCoverWgt* m_coverWidget = nullptr;
    int m_sourceMode = 0;
    QPointer<QObject> m_collection;
    QString m_picturePath;
};

class ChoosePictureWgtWithLabel : public QWidget
{
    Q_OBJECT
public:
    explicit ChoosePictureWgtWithLabel(QWidget* parent = nullptr);
    ~ChoosePictureWgtWithLabel() override;

    void setCollection(QObject* collection);
    void setSourceMode(int mode);
    void setPicture(const QPixmap& pixmap);
    void setPicturePath(const QString& path);
    QString picturePath() const;
    ChoosePictureWgt* choosePictureWgt() const;

signals:
    void signalPictureLoaded(const QString& path);
    void signalPictureLoaded(int id);
    void signalPictureDeleted();
    void signalItemDoubleClicked();

private:
    std::unique_ptr<Ui_ChoosePictureWgtWithLabel> ui;
    QString m_picturePath;
};

// 0 automatic selection, 1 ordinary pictures, 2 visible-light alignment, 3 visible-light
// panorama (index = type).
class PictureTypeSelector : public QWidget
{
    Q_OBJECT
public:
    explicit PictureTypeSelector(QWidget* parent = nullptr);
    ~PictureTypeSelector() override;

    // Emits nothing.
    void setCurrentIndex(int index);
    QVariant currentData() const;
    BrixControl::CComboBox* comboBox() const;

signals:
    void signalCurIndexChanged(int t_index);

private:
    std::unique_ptr<Ui_PictureTypeSelector> ui;
};

} // namespace Tarvik
