// The row above the local file view of the library window: Back, Advance, the path field with
// its breadcrumb and Refresh. Without focus the breadcrumb shows the current folder; with focus
// the folder is editable text; the drop list offers the three most recent folders. The tool
// bar checks typed paths, keeps back and forward lists and reports every folder change.
//
// Paths are absolute "/"-separated Linux paths; a backslash is an ordinary file-name
// character. A typed path is well formed when it is absolute and has no empty component apart
// from one final "/" ("/a/b/" goes to "/a/b", "/" is the root).
#pragma once

#include <QStringList>
#include <QWidget>

class QFrame;
class QModelIndex;

namespace BrixControl {
class CIconPushButton;
class CMenu;
} // namespace BrixControl

namespace Tarvik {

class CPathLineEdit;
class CusEditComboBox;
class CustomCrumb;
class RecordPathModel;

class LocalFileToolBar : public QWidget
{
    Q_OBJECT
public:
    // Longest path text the edit takes, in UTF-8 bytes.
    static constexpr int MaxPathBytes = 4096;

    explicit LocalFileToolBar(QWidget* parent = nullptr);
    // Writes the recent folders (oldest first, those holding "," left out) and the current
    // folder to the user record.
    ~LocalFileToolBar() override;

    // Builds the form, restores the remembered folders and connects; called once.
    void initUi();

    QString currentPathText() const;
    // Checks a typed path and goes there; false when it is empty, missing or malformed.
    bool commitEditPath(const QString& path);
    // Shows a folder in the breadcrumb and records it; false for an empty path.
    bool goToPath(const QString& path);
    // Goes to the index's file path (role Qt::UserRole + 1) without reporting it.
    void goToIndexPath(const QModelIndex& index);
    void removePathText(int start, int length);
    void selectAllPathText();
    void focusPathEdit();
    void setPlainMenu(BrixControl::CMenu* menu);
    void setSelectionMenu(BrixControl::CMenu* menu);
    void setEmptyMenu(BrixControl::CMenu* menu);

    // Whether a typed path has the accepted form (see the header comment).
    static bool isWellFormedPath(const QString& path);

    // State for the window and the tests.
    QStringList backPaths() const { return m_backPaths; }
    QStringList advancePaths() const { return m_advancePaths; }
    CustomCrumb* crumb() const { return m_crumb; }
    CusEditComboBox* pathComboBox() const { return m_pathCombo; }
    CPathLineEdit* pathLineEdit() const;
    RecordPathModel* recordPathModel() const { return m_recordPathModel; }
    bool crumbUnderline() const { return m_crumbUnderline; }

signals:
    void signalUpdatePathModel(QString strPath);
    void signalPreViewBigPic();
    void signalPreviewDetailPic();
    void signalEditPathIsNotExsist(QString strPath);
    void signalEditingFinished(QString strOutputPath);
    void signalLocalFileRefresh(QString qstrPath);

public slots:
    void onShowDropView();

private slots:
    void onRefreshBtnClicked();
    void onAdvanceBtnClicked();
    void onBackBtnClicked();
    void onFocusIn();
    void onFocusOut(const QString& strShowText);
    void onEnterBtnClicked();
    void onCustomCrumbDataModified(const QString& strNewText);
    void onNodeSelected(int selndex);
    void onSelItemChanged(const QString& strSelPath);

private:
    void buildForm();
    void restoreRememberedFolders();
    void connectFocusOut();
    void disconnectFocusOut();
    // Whether the edit's last focus loss went to a popup (a menu or a drop list, also one
    // whose activation arrives after it closed) or to the box itself: the focus comes back,
    // the editing goes on.
    bool focusStaysWithBox() const;
    // Refuses a typed path: reported, kept in the edit and selected for correction.
    void refusePath(const QString& path);
    // Shows a folder reached by Back or Advance.
    void showHistoryPath(const QString& path);
    void setBackActive(bool active, bool withStyle);
    void setAdvanceActive(bool active);
    QString crumbPath() const;

    BrixControl::CIconPushButton* m_backBtn = nullptr;
    BrixControl::CIconPushButton* m_advanceBtn = nullptr;
    QFrame* m_pathFrame = nullptr;
    CusEditComboBox* m_pathCombo = nullptr;
    QFrame* m_divider = nullptr;
    BrixControl::CIconPushButton* m_refreshBtn = nullptr;
    RecordPathModel* m_recordPathModel = nullptr;
    CustomCrumb* m_crumb = nullptr;
    QStringList m_backPaths;
    QStringList m_advancePaths;
    bool m_crumbUnderline = false;
    bool m_contextMenuShown = false;
    // The edit lost the focus without ending the editing: the next focus-in keeps its text.
    bool m_editSuspended = false;
};

} // namespace Tarvik
