// The side panel of the analysis pages around the thumbnail strip: title, clear and fold
// buttons, the strip view, batch save, batch save as and report buttons, and the narrow
// folded form with the vertical title.
#pragma once

#include <QImage>
#include <QLabel>
#include <QList>
#include <QUrl>
#include <QWidget>

class QFrame;

namespace BrixControl {
class CIconPushButton;
class CLabel;
class CMenu;
class CPrimaryButton;
} // namespace BrixControl

namespace Tarvik {

class FileListScene;
class FileListView;

// A label that shows its text vertically, reading upwards, with a small picture below it.
class VLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VLabel(QWidget* parent = nullptr);

    void setLabelText(const QString& text);
    QString labelText() const { return m_text; }
    void setImage(const QImage& image);
    bool isHovered() const { return m_hovered; }

signals:
    void signalClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_hovered = false;
    QString m_text;
    QImage m_image;
};

class ThumbnailWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ThumbnailWidget(QWidget* parent = nullptr);

    void setFileListScene(FileListScene* scene);
    FileListScene* fileListScene() const { return m_scene; }
    void setScrollSynchronized();
    FileListView* view() const { return m_view; }
    BrixControl::CMenu* saveAsMenu() const { return m_saveAsMenu; }

signals:
    void signalFilesBeDragedIn(QList<QUrl>& lstFiles);
    void signalBatchSaveBtnClicked();
    void signalBatchSaveAsBtnClicked();
    void signalClearAll();

public slots:
    void onUpdateToolBar(int nNum);
    void onPickUpBtnClicked();
    void onClearBtnClicked();
    void onReportBtnClicked();
    void onBatchProcessFinish();
    void onUpdateBatchSaveBtn(bool bEnabled);
    void onUpdateBatchSaveAsBtn(bool bEnabled);

private:
    void setupUi();
    void initButtons();
    void showCount(int count);

    FileListScene* m_scene = nullptr;
    QWidget* m_mainWidget = nullptr;
    QWidget* m_pickupWidget = nullptr;
    BrixControl::CLabel* m_title = nullptr;
    BrixControl::CIconPushButton* m_clearButton = nullptr;
    BrixControl::CIconPushButton* m_pickupButton = nullptr;
    FileListView* m_view = nullptr;
    BrixControl::CPrimaryButton* m_saveButton = nullptr;
    BrixControl::CPrimaryButton* m_saveAsButton = nullptr;
    BrixControl::CPrimaryButton* m_reportButton = nullptr;
    BrixControl::CMenu* m_saveAsMenu = nullptr;
    VLabel* m_labelNum = nullptr;
};

} // namespace Tarvik
