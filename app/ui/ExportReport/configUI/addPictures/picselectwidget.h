// Building blocks for adding pictures to a report: the "Add" button that chooses files or
// checked pictures of the opened materials, the dialog of thumbnails with check boxes and a
// select-all box, and one thumbnail with its check box. No window shows them yet.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace BrixControl {
class CCheckBox;
class CLabel;
class CPushButton;
}

namespace Tarvik {

// One 60 x 60 thumbnail with a check box at its top left.
class PicSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PicSelectWidget(QWidget* parent = nullptr);

    // The picture file (read once, bounded, scaled to the widget) with its material identifier;
    // the decoded picture is what the area shows.
    void setPicture(const QString& path, int id);
    void setPixmap(const QPixmap& pixmap, int id);
    QString picturePath() const { return m_path; }
    int pictureId() const { return m_id; }
    bool isChecked() const;
    void setChecked(bool checked);
    // 2 checks, 0 unchecks, the partial state is ignored.
    void setCheckState(int state);
    QCheckBox* checkBox() const { return m_checkBox; }
    QLabel* pictureArea() const { return m_pictureArea; }

signals:
    void selectOnePic(int state);

public slots:
    void onSelectAll(int state);
    void onSelectPic(int state);

private:
    void showBrush(const QPixmap& pixmap);

    QPixmap m_pixmap;
    QString m_path;
    int m_id = -1;
    QGridLayout* m_gridLayout = nullptr;
    QLabel* m_pictureArea = nullptr;
    QGridLayout* m_areaLayout = nullptr;
    QCheckBox* m_checkBox = nullptr;
};

// The dialog of the opened materials' thumbnails, five a row.
class ClientAddWidget : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    explicit ClientAddWidget(QWidget* parent = nullptr);

    void setPictures(const QList<int>& ids);
    void setCheckedPictures(const QList<int>& ids);
    QList<int> checkedPictures() const;
    int pictureCount() const { return m_pictureCount; }
    QTableWidget* table() const { return m_table; }
    BrixControl::CCheckBox* selectAllBox() const { return m_selectAll; }
    QList<PicSelectWidget*> thumbnails() const;

public slots:
    void onOnePicSelected(int state);
    void onSelectAllStateChanged(int state);

private:
    int m_pictureCount = 0;
    QGridLayout* m_gridLayout = nullptr;
    QGridLayout* m_gridLayout2 = nullptr;
    QTableWidget* m_table = nullptr;
    BrixControl::CLabel* m_label = nullptr;
    QWidget* m_bar = nullptr;
    BrixControl::CCheckBox* m_selectAll = nullptr;
};

// The "Add" button: source mode 1 (at first) offers the opened materials in a
// ClientAddWidget, source mode 0 the file dialog.
class AddPicturesWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddPicturesWidget(QWidget* parent = nullptr);

    void setCandidateIds(const QList<int>& ids) { m_candidateIds = ids; }
    QList<int> candidateIds() const { return m_candidateIds; }
    QList<int> checkedIds() const { return m_checkedIds; }
    void setSourceMode(int mode) { m_sourceMode = mode; }
    int sourceMode() const { return m_sourceMode; }
    BrixControl::CPushButton* addButton() const { return m_addButton; }

signals:
    void hasCheckedPictures(QStringList paths);
    void hasCheckedPictures(QList<int> ids);

public slots:
    void onAddPicture();
    void onSelectPicSource();

private:
    QVBoxLayout* m_layout = nullptr;
    BrixControl::CPushButton* m_addButton = nullptr;
    QList<int> m_candidateIds;
    QList<int> m_checkedIds;
    int m_sourceMode = 1;
};

} // namespace Tarvik
