/*
 * Builds the surroundings a report editor test runs in and takes them down again. SetUp redirects
 * the public users folder to a fresh temporary directory first, so the redirect is in force while
 * the editor is built. The registry and the collection manager belong to the application object
 * and outlive a single test, while the editor belongs to the fixture through a raw pointer. The
 * page helpers build an entry, offer it to the editor's entry container and delete it themselves
 * when it is refused.
 */
#include "tests/support/report/reporteditorfixture.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/coverpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "core/paths/locationssetting.h"
#include "tests/app/ui/ExportReport/picturecell/picturecell_fixtures.h"
#include "tests/fixtures/posted_waits.h"

#include <QCoreApplication>
#include <QDir>

namespace ReportEditorTest {

using namespace Tarvik;

CollectionManager* ensureApplicationCollections()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // Found by type alone and among direct children only: a registry parented deeper in the object
    // tree does not count, and a new one is made.
    if (!app->findChild<MaterialTakedManager*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* registry = new MaterialTakedManager;
        registry->setParent(app);
    }
    // This lookup needs the object name as well as the type. A manager made below gets both the
    // name and the parent, so the next call finds it and does not run initTakedCollections again.
    auto* collections =
        app->findChild<CollectionManager*>(QStringLiteral("CollectionManager"), Qt::FindDirectChildrenOnly);
    if (!collections) {
        collections = new CollectionManager;
        collections->setObjectName(QStringLiteral("CollectionManager"));
        collections->setParent(app);
        collections->initTakedCollections();
    }
    return collections;
}

void ReportEditorFixture::SetUp()
{
    m_root = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_root->isValid());
    LocationsSetting::setPublicUsersDir(m_root->path());
    ASSERT_NE(ensureApplicationCollections(), nullptr);
    registerReportCells();
    rebuildEditor();
}

void ReportEditorFixture::TearDown()
{
    // The editor goes while the data root still exists, and what its destruction posted is drained
    // before the path is reset and the folder removed.
    delete m_editor;
    m_editor = nullptr;
    EXPECT_TRUE(PostedWaits::drainPosts());
    LocationsSetting::setPublicUsersDir(QString());
    m_root.reset();
}

void ReportEditorFixture::destroyEditor()
{
    delete m_editor;
    // With the pointer cleared, a second call or the later TearDown deletes null, which does
    // nothing.
    m_editor = nullptr;
}

void ReportEditorFixture::rebuildEditor()
{
    destroyEditor();
    m_editor = new ExportReportWidget;
    m_editor->init();
    m_editor->resize(1280, 800);
    m_editor->show();
}

TakedMaterial* ReportEditorFixture::picture(const std::string& path, bool radiometric)
{
    return PictureCellTest::newPicture(path, radiometric);
}

EntryItem* ReportEditorFixture::addContentPage(const QList<int>& cellKinds, bool makeCurrent)
{
    auto* page = new ContentPageItemObj;
    if (page->lineCount() == 0)
        page->appendLine();
    int index = 0;
    for (int kind : cellKinds) {
        ReportCellItem* cell = createFreeReportCell(kind);
        if (!cell)
            continue;
        // A refused cell still belongs to this function. It is dropped without failing the page,
        // so a page can end up with fewer cells than kinds.
        if (!page->lineAt(0)->insertCell(cell)) {
            delete cell;
            continue;
        }
        // The index counts radiometric cells only and restarts with each call: the first one on
        // any page gets "/pictures/editor-1.jpg".
        if (auto* radiometric = dynamic_cast<RadiometricCellItem*>(cell))
            radiometric->setTakedMaterial(picture("/pictures/editor-" + std::to_string(++index) + ".jpg"));
    }
    auto* entry = new ContentPageEntryItem(page);
    if (!m_editor->appendEntryItem(m_editor->entryContainer(), entry)) {
        delete entry;
        return nullptr;
    }
    if (makeCurrent)
        m_editor->setCurrentEntry(entry);
    return entry;
}

// A type other than cover, summary or appendix gives a content page without cells, which
// addContentPage appends and selects itself.
EntryItem* ReportEditorFixture::addPageOfKind(int entryType, bool makeCurrent)
{
    EntryItem* entry = nullptr;
    if (entryType == ExportReportWidget::CoverEntryType)
        entry = new CoverEntryItem(new CoverPageItemObj);
    else if (entryType == ExportReportWidget::SummaryEntryType)
        entry = new SummaryPageEntryItem;
    else if (entryType == ExportReportWidget::AppendixEntryType)
        entry = new AppendixPageEntryItem;
    else
        return addContentPage({}, makeCurrent);
    if (!m_editor->appendEntryItem(m_editor->entryContainer(), entry)) {
        delete entry;
        return nullptr;
    }
    if (makeCurrent)
        m_editor->setCurrentEntry(entry);
    return entry;
}

ContentPageItemObj* ReportEditorFixture::contentPageOf(EntryItem* entry) const
{
    return entry ? dynamic_cast<ContentPageItemObj*>(entry->contentItem()) : nullptr;
}

} // namespace ReportEditorTest
