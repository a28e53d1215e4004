// The report-picture chooser: a modal dialog that lists the radiometric pictures of the
// report's material collection as thumbnails with their file names, narrows them by a
// case-sensitive search text and hands back the chosen picture's file path. A picture
// panel's picture row opens it for a report picture.
#pragma once

#include "app/model/reportModel/reportcollectionmodel.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QString>

class QHBoxLayout;
class QListView;
class QVBoxLayout;

namespace BrixControl {
class CSearchLine;
}

namespace Tarvik {

class BaseDelegate;

class ChooseHotPicDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    ChooseHotPicDialog();
    ~ChooseHotPicDialog() override;

    // Shows the pictures of the collection (a report collection; anything else lists none).
    void setCollection(QObject* collection);
    // Selects the picture of that path, or the first one when none has it.
    void setCurrentPicture(const QString& path);
    void setCurrentId(int id);
    int selectedId() const { return m_selectedId; }
    QString selectedPicturePath() const { return m_selectedPicturePath; }

    HotpicSelectFilterProxyModel* filterModel() { return &m_filterModel; }
    QListView* listView() const { return m_listView; }
    BrixControl::CSearchLine* searchLine() const { return m_searchLine; }

    // The chooser as a picture row runs it: preselects the current path and gives the
    // chosen path, empty when cancelled.
    static QString chooseReportPicture(QObject* collection, const QString& currentPath);
    // Makes the chooser the dialog the picture rows open for a report picture (the report
    // editor calls it when it is built).
    static void installAsReportPictureOpener();

signals:
    void signalsSelectedItem(int id);

public slots:
    void onConfirmBtnClicked();
    void onSearchBtnClicked(const QString& t_str);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    void initUi();
    void initConnections();
    // Disables confirm and clears the choice (a press outside the entries).
    void unchoose();

    HotpicSelectFilterProxyModel m_filterModel;
    int m_selectedId = -1;
    QString m_selectedPicturePath;
    QVBoxLayout* m_verticalLayout = nullptr;
    QHBoxLayout* m_horizontalLayout = nullptr;
    BrixControl::CSearchLine* m_searchLine = nullptr;
    QListView* m_listView = nullptr;
    BaseDelegate* m_delegate = nullptr;
};

} // namespace Tarvik
