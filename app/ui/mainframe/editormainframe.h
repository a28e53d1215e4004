// The program's one top-level window: a frameless window whose own title bar carries the
// module buttons, the tool-mode window number, the user-manual and settings buttons and the
// window buttons, over a tab widget (its own bar hidden) with one module tab window per module.
// It is also the program's service for finding modules, running long tasks behind the cover
// page, quitting and keeping the window geometry.
#pragma once

#include <QFuture>
#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class FramelessHelper;
class QTabWidget;

namespace BrixControl {
class CIconPushButton;
class CLabel;
} // namespace BrixControl

namespace Tarvik {

class CoverPage;
struct WorkFileProblem;
class ExportReportTabWindow;
class ExportReportWidget;
class FileListScene;
class ModuleTabBar;
class SettingDialog;
class TabWindow;
class Ui_EditorMainFrameClass;
struct EditorMainFramePrivate;

class EditorMainFrame : public QWidget
{
    Q_OBJECT
public:
    // Frameless and without parent; creates the (hidden) cover page and registers the frame.
    EditorMainFrame();
    // Removes this process's clipboard folder of the material library.
    ~EditorMainFrame() override;

    // The main frame; null before it is made and after it is gone.
    static EditorMainFrame* instance();

    // Builds the window and the module tabs; once, after the application object and the
    // managers are ready.
    void init();

    // The window gets the key as object name, a page of the module tabs and a button of the
    // module bar (keys without a button text get none).
    bool addModuleTab(QWidget* window, const QString& key, const QIcon& icon);
    // Builds a deferred module's window: makes it, hands it to place (which puts it into the
    // module's tab) and then builds its content.
    using DeferredBuild = std::function<void(const std::function<void(TabWindow*)>& place)>;
    // A module deferred at start is built here, when first asked for.
    TabWindow* tabWindowByName(const QString& key) const;
    TabWindow* tabWindowAt(int index) const;
    // The module's tab holds a placeholder until its window is first asked for.
    bool isDeferredTab(const QString& key) const;
    void switchToTab(const QString& key);
    // The current module's key; empty without modules.
    QString currentTabName() const;
    // The report editor of the report tab; null without it.
    ExportReportWidget* findExportReportWidget() const;
    // The report editor's window, built first if it was deferred.
    ExportReportTabWindow* exportReportTabWindow() const;
    // Lets the analysis work area announce its current item again (analysis module only).
    void refreshFileAnalysisItem();

    // Runs the task on the worker group behind the cover page; tasks arriving meanwhile wait.
    QFuture<void> runOnCoverPage(std::function<void()> task);
    // The same with a Cancel button under the ring while the task runs: a click runs onCancel
    // once on the GUI thread (it has to make the task end).
    QFuture<void> runOnCoverPage(std::function<void()> task, std::function<void()> onCancel);
    // From the task's thread too: up to 100 the progress, above it the cover goes early.
    void setCoverPageProgress(quint64 progress);
    void addCoverPageProgress(int delta);

    // Parts of the window (tests and other windows).
    QTabWidget* tabs() const;
    ModuleTabBar* moduleTabBar() const;
    CoverPage* coverPage() const;
    FileListScene* fileListScene() const { return m_fileListScene; }
    ::FramelessHelper* framelessHelper() const;
    SettingDialog* settingDialog() const;
    BrixControl::CLabel* showLabel() const;
    BrixControl::CIconPushButton* maximizeButton() const;

    // The address of the user manual (the build's option; empty when none).
    static QString userManualUrl();

public slots:
    void onWillQuitClient();
    void onLanguageActionTriggered();
    void onOpenUserManual();
    void onOpenSettingDialog();
    void onCurrentTabChanged(int index);
    void onTabLeaved(int index);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A failure note over the window for each file of the command line that is not on disk.
    void reportMissingStartFiles(const QStringList& missing);
    // The window's notice of the command line's files that start-up does not open.
    void showUnusedStartFilesNotice();
    // One failure note over the window, and a line on stderr, for each file of the command
    // line that is not on disk and for each other reason the start opens less than it was
    // given (a work file that gives nothing, a folder without pictures).
    void reportStartProblems(const QStringList& missing, const QStringList& problems);
    static QString workFileProblemText(const QString& path, const WorkFileProblem& problem);
    static QString emptyFolderText(const QString& folder);

private:
    void setupForm();
    void initModuleTabs();
    // The remembered geometry (its normal geometry made to fit the screen's work area), or,
    // without one, the first size: large where the screen allows, inside its work area.
    void placeWindow(const QByteArray& saved);
    void addStartMaterials();
    void initUvcAnalyzTab();
    // A module tab whose window is built the first time it is shown or asked for.
    void addDeferredModuleTab(const QString& key, DeferredBuild build);
    // The window at the index, built first when its module was deferred.
    TabWindow* buildDeferredTab(int index);
    // Every module agrees to quit, or the user accepts losing unsaved data.
    bool confirmQuit();
    void closeApproved();
    void copyManualAddress(const QString& address);

    ExportReportTabWindow* m_reportTab = nullptr;
    FileListScene* m_fileListScene = nullptr;
    std::unique_ptr<Ui_EditorMainFrameClass> ui;
    std::unique_ptr<EditorMainFramePrivate> d;
    bool m_quitApproved = false;
    // The geometry the window had before it was maximised (or the remembered one, fitted to
    // the screen): what restoring it gives back.
    QRect m_normalGeometry;
};

// A notice over the main frame, centred horizontally 64 pixels below its top; nothing
// without a frame.
void showFrameNotice(const QString& text, int state, bool closable, int timeoutMs);
// A tip dialog on the main frame; its result.
int execFrameTip(const QString& title, const QString& text, int model, int size);
// A tip dialog with "Yes" and "No" on the parent; its result.
int execYesNoTip(int model, const QString& text, const QString& title, QWidget* parent);

} // namespace Tarvik
