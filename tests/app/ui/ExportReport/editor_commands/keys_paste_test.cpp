// The report editor's keys, pastes of payloads from outside and the single-page commands over
// the editor fixture: each key acts only with exactly its modifiers and only while its action
// is enabled (its button visible); a clipboard payload that is too large or declares a
// document type changes nothing on the page; summary, appendix and template pages go where
// they belong, once each. Questions and dialogs are answered through the widget library's
// test hook.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDataStream>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace Tarvik;
using ReportEditorTest::ReportEditorFixture;

namespace keyspastetest {

namespace Testing = BrixControl::Testing;

// The cells of the page that are neither the prompt nor a line break.
QList<ReportCellItem*> placedCells(ReportPageItemObj* page)
{
    QList<ReportCellItem*> cells;
    for (ReportCellItem* cell : page ? page->cellsOfType(-1) : QList<ReportCellItem*>()) {
        if (cell->cellKind() != PromptCellKind && cell->cellKind() != LineBreakCellKind)
            cells.append(cell);
    }
    return cells;
}

// The program's clipboard payload of an XML text (a data-stream string).
QByteArray payloadOf(const QString& xml)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << xml;
    return payload;
}

void putOnClipboard(const QByteArray& payload)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kReportCellMimeType), payload);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

// The XML text with more put right after its declaration.
QString withAfterDeclaration(const QString& xml, const QString& more)
{
    const int end = xml.indexOf(QLatin1String("?>"));
    return end < 0 ? more + xml : xml.left(end + 2) + more + xml.mid(end + 2);
}

} // namespace keyspastetest

using namespace keyspastetest;

class ReportEditorKeysAndPastes : public ReportEditorFixture
{
protected:
    ReportPageItemObj* page() const { return editor()->currentPage(); }
    QAction* pageAction(const char* key) const
    {
        auto* menu = editor()->findChild<QMenu*>(QStringLiteral("pNewPageMenu"));
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->text() == ExportReportWidget::editorText(key))
                return action;
        }
        return nullptr;
    }
    QAction* toolAction(const char* key) const
    {
        for (QAction* action : editor()->findChildren<QAction*>()) {
            if (action->text() == ExportReportWidget::editorText(key))
                return action;
        }
        return nullptr;
    }
    QAbstractButton* changeTemplateButton() const
    {
        return editor()->findChild<QAbstractButton*>(QStringLiteral("pChangeTemplateBtn"));
    }
    // Waits until the template manager holds the content template of kind 1 of the current
    // choice (the templates load in the background).
    ReportTemplate* contentTemplate() const
    {
        ReportTemplateMgr* manager = editor()->templateMgr();
        ReportTemplate* found = nullptr;
        EXPECT_TRUE(PostedWaits::waitFor([&] {
            found = manager ? manager->findTemplate(editor()->currentTemplateInfo().contentTemplates.value(1), 1) : nullptr;
            return found != nullptr;
        }));
        return found;
    }
    QString cellsXml() const { return QString::fromUtf8(clipboardCellsXml(placedCells(page()))); }
};

TEST_F(ReportEditorKeysAndPastes, KeysActOnlyWithExactlyTheirModifiersWhileTheirCommandIsOffered)
{
    addContentPage({5});
    ASSERT_NE(contentTemplate(), nullptr);
    // The button sits in the page list's bar, shown with the bar.
    auto* bar = editor()->findChild<QFrame*>(QStringLiteral("m_pPageThumbnailFrame"));
    ASSERT_NE(bar, nullptr);
    bar->show();

    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Key
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Offers the command or takes it away; null: always offered.
        std::function<void(bool)> offer;
    };
    const std::vector<Key> keys = {
        {"Ctrl+Alt+C", Qt::Key_C, ctrlAlt, [this](bool on) { pageAction("ContentPageCCPCRbKUtr")->setEnabled(on); }},
        {"Ctrl+Alt+B", Qt::Key_B, ctrlAlt, [this](bool on) { pageAction("BlankPagesIqgddfjjxK")->setEnabled(on); }},
        {"Alt+T", Qt::Key_T, Qt::AltModifier, [this](bool on) { changeTemplateButton()->setVisible(on); }},
        {"Alt+P", Qt::Key_P, Qt::AltModifier, [this](bool on) { toolAction("Probably attributeName")->setEnabled(on); }},
        {"Alt+H", Qt::Key_H, Qt::AltModifier, [this](bool on) { toolAction("Figuring the frownsName")->setEnabled(on); }},
        {"Alt+G", Qt::Key_G, Qt::AltModifier, nullptr},
    };
    ASSERT_NE(pageAction("ContentPageCCPCRbKUtr"), nullptr);
    ASSERT_NE(pageAction("BlankPagesIqgddfjjxK"), nullptr);
    ASSERT_NE(changeTemplateButton(), nullptr);
    ASSERT_NE(toolAction("Probably attributeName"), nullptr);
    ASSERT_NE(toolAction("Figuring the frownsName"), nullptr);

    struct Press
    {
        const char* name;
        bool offered;
        Qt::KeyboardModifiers extra; // added to the key's modifiers
        bool swapAltForCtrlAlt;      // Ctrl+Alt for an Alt key, Alt alone for a Ctrl+Alt key
        bool none;                   // no modifier at all
        bool acts;
    };
    const Press presses[] = {
        {"exact", true, Qt::NoModifier, false, false, true},
        {"not offered", false, Qt::NoModifier, false, false, false},
        {"with Shift", true, Qt::ShiftModifier, false, false, false},
        {"other modifiers", true, Qt::NoModifier, true, false, false},
        {"no modifier", true, Qt::NoModifier, false, true, false},
    };
    EntryContainer* container = editor()->entryContainer();
    for (const Key& key : keys) {
        for (const Press& press : presses) {
            if (!key.offer && !press.offered)
                continue;
            SCOPED_TRACE(std::string(key.name) + ", " + press.name);
            if (key.offer)
                key.offer(press.offered);
            Qt::KeyboardModifiers modifiers = key.modifiers | press.extra;
            if (press.swapAltForCtrlAlt)
                modifiers = key.modifiers == ctrlAlt ? Qt::KeyboardModifiers(Qt::AltModifier) : ctrlAlt;
            if (press.none)
                modifiers = Qt::NoModifier;
            const int entries = container->entryCount();
            Testing::clearModalCalls();
            {
                Testing::ScopedModalAnswerer answer(Testing::reject());
                QKeyEvent event(QEvent::KeyPress, key.key, modifiers);
                QCoreApplication::sendEvent(editor(), &event);
            }
            // Each command either asks through a dialog or adds a page.
            const bool acted = !Testing::modalCalls().empty() || container->entryCount() != entries;
            EXPECT_EQ(acted, press.acts);
        }
    }
}

TEST_F(ReportEditorKeysAndPastes, PayloadsTooLargeOrDeclaringADocumentTypeChangeNothing)
{
    // A page with a text and a note; the source of a payload that would paste.
    addContentPage({5, 26});
    ASSERT_NE(page(), nullptr);
    const QString cells = QString::fromUtf8(clipboardCellsXml(placedCells(page())));
    ASSERT_FALSE(cells.isEmpty());
    // 50 million characters: a data-stream payload of 100 MB.
    const QString padding = QStringLiteral("<!--") + QString(50 * 1000 * 1000, QLatin1Char('x')) + QStringLiteral("-->");
    const QString doctype = QStringLiteral("<!DOCTYPE Page [<!ENTITY word \"text\">]>");

    struct Case
    {
        const char* name;
        QString xml;
        bool pastes;
    };
    const Case cases[] = {
        {"the plain payload", cells, true},
        {"100 MB", withAfterDeclaration(cells, padding), false},
        {"a document type", withAfterDeclaration(cells, doctype), false},
    };
    using Paste = void (ExportReportWidget::*)();
    const Paste pastes[] = {&ExportReportWidget::onPasteItem, &ExportReportWidget::onPasteItemOnlyContent};
    for (const Case& c : cases) {
        putOnClipboard(payloadOf(c.xml));
        for (Paste paste : pastes) {
            SCOPED_TRACE(std::string(c.name) + (paste == pastes[0] ? ", paste" : ", paste content"));
            const QString before = cellsXml();
            const int count = placedCells(page()).size();
            (editor()->*paste)();
            if (c.pastes) {
                EXPECT_GT(placedCells(page()).size(), count);
            } else {
                EXPECT_EQ(placedCells(page()).size(), count);
                EXPECT_EQ(cellsXml(), before);
            }
        }
    }
    QGuiApplication::clipboard()->clear();
}

TEST_F(ReportEditorKeysAndPastes, SummaryAppendixAndTemplatePagesGoWhereTheyBelongOnce)
{
    EntryContainer* container = editor()->entryContainer();
    QAction* summaryAction = pageAction("SummaryPageYqpmBgbduR");
    QAction* appendixAction = pageAction("TheAppendixOnPageClDleEvaGt");
    ASSERT_NE(summaryAction, nullptr);
    ASSERT_NE(appendixAction, nullptr);
    ReportTemplate* pageTemplate = contentTemplate();
    ASSERT_NE(pageTemplate, nullptr);

    QList<EntryItem*> pages;
    for (int i = 0; i < 3; ++i)
        pages.append(addContentPage({5}, false));
    editor()->setCurrentEntry(pages.at(0));
    summaryAction->setEnabled(true);
    appendixAction->setEnabled(true);

    // A summary goes after the current entry, once.
    EntryItem* summary = editor()->addSummaryPage();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(container->indexOfEntryItem(summary), 1);
    EXPECT_FALSE(summaryAction->isEnabled());
    EXPECT_EQ(editor()->addSummaryPage(), nullptr);
    EXPECT_EQ(container->entryItemsOfType(ExportReportWidget::SummaryEntryType).size(), 1);

    // An appendix goes last whatever is current, once.
    EntryItem* appendix = editor()->addAppendixPage();
    ASSERT_NE(appendix, nullptr);
    EXPECT_EQ(container->indexOfEntryItem(appendix), container->entryCount() - 1);
    EXPECT_FALSE(appendixAction->isEnabled());
    EXPECT_EQ(editor()->addAppendixPage(), nullptr);
    EXPECT_EQ(container->entryItemsOfType(ExportReportWidget::AppendixEntryType).size(), 1);

    // A template page follows the current entry and is made from the template.
    editor()->setCurrentEntry(pages.at(1));
    const int currentIndex = container->indexOfEntryItem(pages.at(1));
    EntryItem* made = editor()->addContentPageFromTemplate(pageTemplate);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(container->indexOfEntryItem(made), currentIndex + 1);
    ContentPageItemObj* madePage = contentPageOf(made);
    ASSERT_NE(madePage, nullptr);
    EXPECT_EQ(madePage->property("templateName").toString(), QString::fromStdString(pageTemplate->name()));
    ContentPageItemObj fromTemplate;
    pageTemplate->beginRead();
    pageTemplate->readContentPage(&fromTemplate);
    pageTemplate->endRead();
    EXPECT_EQ(clipboardCellsXml(placedCells(madePage)), clipboardCellsXml(placedCells(&fromTemplate)));
    EXPECT_FALSE(placedCells(madePage).isEmpty());

    // Without a current entry a summary is appended and the action stays as it is.
    editor()->entryContainer()->removeEntryItem(summary);
    editor()->setCurrentEntry(nullptr);
    summaryAction->setEnabled(true);
    EntryItem* appended = editor()->addSummaryPage();
    ASSERT_NE(appended, nullptr);
    EXPECT_EQ(container->indexOfEntryItem(appended), container->entryCount() - 1);
    EXPECT_TRUE(summaryAction->isEnabled());
}
