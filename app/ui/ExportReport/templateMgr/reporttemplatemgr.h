// The report editor's templates: one folder of template files per template kind (1, 2, 3:
// pages with one, two, three heat maps), the shipped defaults installed into them at every
// start, every template file loaded in the background, the templates shown as one item model
// per kind, a fixed model of cover choices and a menu with one submenu per kind, and the
// editor's current template choice (read from the settings at start, written back when the
// manager goes).
//
// Loading runs on the delayed-task thread only what the template classes allow there (the
// file, its manifest and its thumbnail bytes, decoded into a QImage); the item, its icon and
// the translated name are made on the GUI thread, which alone touches the models and the
// templates hash.
#pragma once

#include "core/settings/reporttemplateinfo.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QAction;
class QActionGroup;
class QGraphicsWidget;
class QMenu;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;

namespace BrixControl {
class CCheckMenu;
}

namespace Tarvik {

class ReportTemplate;

class ReportTemplateMgr : public QObject
{
    Q_OBJECT
public:
    explicit ReportTemplateMgr(QObject* parent = nullptr);
    ~ReportTemplateMgr() override;

    // The model of a kind (1, 2, 3), or null; never creates one.
    QStandardItemModel* templateModel(int nPicNumType) const;
    // "Default" and "None".
    QStandardItemModel* coverModel() const { return m_coverModel; }
    BrixControl::CCheckMenu* templateMenu() const { return m_templateMenu; }
    // The submenu of a kind, or null.
    QMenu* templateSubMenu(int nPicNumType) const;

    // Null for an empty name or a name the kind does not hold.
    ReportTemplate* findTemplate(const QString& name, int nPicNumType) const;
    // The shipped template a kind's pages fall back on ("DoubleRadioAndCommon",
    // "DoubleRadiometric", "Electricity"); empty for another kind.
    static QString defaultTemplateName(int nPicNumType);
    // Those templates by kind, as far as the manager holds them.
    QMap<int, ReportTemplate*> defaultTemplates() const;
    ReportTemplate* currentSingleTemplate() const;
    ReportTemplateInfo currentTemplateInfo() const { return m_current; }
    // Replaces the whole choice; the settings are written when the manager goes.
    void setCurrentTemplateInfo(const ReportTemplateInfo& info);

    // The translated shown name of a built-in template name; any other name unchanged.
    static QString templateTypeNames(const QString& name);
    // What a user may name a template: 1 to 64 ASCII letters, digits, CJK ideographs
    // (U+4E00..U+9FA5) or . ( ) ! % { } # @ $ - _ ^ ~ and the space.
    static bool isValidTemplateName(const QString& name);
    // A row of the kind carries the name, or "<name>.art" or "<name>.dat" lies in the kind's
    // folder (a shipped default whose row shows its translated name included).
    bool isNameTaken(const QString& name, int nPicNumType) const;

    // Writes the page as "<folder of the kind>/<name>.art" and adds its row and action. False,
    // with nothing changed, for a name that is invalid or taken, or a failed write.
    bool saveAsTemplate(const QString& name, QGraphicsWidget* page, int nPicNumType);
    // Writes a content page to the path (".art"); an existing file is replaced only by a
    // complete write.
    static bool exportTemplate(const QString& path, QGraphicsWidget* page);
    // Copies a template file (".art", or ".dat" with its ".png") into the kind's folder and
    // loads it; the row arrives from the event loop. A copy that does not open as a template
    // is removed again.
    // The page is read whole first; `unreadable` tells a refused page from a failed copy.
    bool importTemplate(const QString& path, int nPicNumType, bool* unreadable = nullptr);
    // Reads the named template's page aside (GUI thread); a page that cannot be read marks
    // the template's tile.
    bool readsPage(const QString& name, int nPicNumType);
    // The tile of a template that cannot be read: its own sheet and tool tip (never a blank).
    static void markUnreadable(QStandardItem* item);
    // Deletes the template's files, its row and its action. Built-in templates stay.
    bool removeTemplate(const QModelIndex& index, int nPicNumType);
    // Renames the files first; the templates hash and the menu follow only when that worked.
    // The caller changes the row after a true result. Built-in templates keep their names.
    bool renameTemplate(const QString& oldName, const QString& newName, int nPicNumType);

    // Template folder of a kind; the defaults' source of a kind.
    static QString templateFolder(int nPicNumType);
    static QString defaultTemplateFolder(int nPicNumType);

    // Test control: the template files read by loads and imports so far, in the process.
    struct Testing
    {
        static int reads();
    };

signals:
    void signalReportTemplateSelected(QStandardItem* pTemplateItem, int nPicNumType);

public slots:
    void onContentModelItemChanged(const QModelIndex& parent, int first, int last);
    void onTemplateItemInserted(const QModelIndex& parent, int first, int last);
    void onTemplateActionOneTriggered(QAction* pAction);
    void onTemplateActionTwoTriggered(QAction* pAction);
    void onTemplateActionThreeTriggered(QAction* pAction);

private:
    // What a load hands from the delayed-task thread to the GUI thread.
    struct Loaded;

    void migrateOldTemplateFolders();
    void installDefaultTemplates();
    void buildCoverModel();
    void postLoads();
    void initConnections();
    void initMenus();
    void saveTemplateSelection();

    // Thread-safe part of loading: the template and its decoded thumbnail, or null.
    static std::shared_ptr<Loaded> readTemplate(const QString& path, int nPicNumType);
    // Hands a read template to the GUI thread, which adds its row unless the manager went.
    static void postLoaded(QPointer<ReportTemplateMgr> self, std::shared_ptr<Loaded> loaded);
    void addLoaded(Loaded& loaded);

    int kindOfModel(const QObject* model) const;
    QAction* makeAction(int nPicNumType, QStandardItem* item);
    void selectTemplateByText(const QString& text, int nPicNumType);
    void emitTemplateSelected(QStandardItem* item, int nPicNumType);
    bool copyTemplateIntoFolder(const QString& path, int nPicNumType, QStringList& copied) const;

    QMap<int, QStandardItemModel*> m_templateModels;
    QStandardItemModel* m_coverModel = nullptr;
    ReportTemplateInfo m_current;
    QMap<int, QHash<QString, ReportTemplate*>> m_templates;
    QMap<int, QMenu*> m_subMenus;
    QMap<int, QActionGroup*> m_actionGroups;
    BrixControl::CCheckMenu* m_templateMenu = nullptr;
    // True while the manager lives; its queued loads check it before they read.
    std::shared_ptr<std::atomic<bool>> m_alive;
};

} // namespace Tarvik
