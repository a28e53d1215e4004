// The report editor's modes, fold-up bar, questions, clearing, notices, go-to-page and the
// document and header dialogs run from the editor, over the editor fixture; every modal
// window is answered through the widget library's test hook.
#include "app/control/library/collection/takedcollection.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/dialogs/choosepageindexdialog.h"
#include "app/ui/ExportReport/dialogs/documentpropertydialog.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/editor/exportreportwidget.h"
#include "app/ui/ExportReport/header/documentheaderdialog.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/header/headerconfigui.h"
#include "app/ui/ExportReport/header/packupnavigationwidget.h"
#include "app/ui/ExportReport/reportCell/reportcellfactory.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "core/app/tserver.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixtesting.h"
#include "tests/app/control/library/library_fixture.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/support/report/reporteditorfixture.h"

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsView>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Tarvik;
using PostedWaits::waitFor;
namespace Testing = BrixControl::Testing;

constexpr int kTextKind = 5;

class EditorModes : public ReportEditorTest::ReportEditorFixture
{
protected:
    QWidget* part(const char* name) const { return editor()->findChild<QWidget*>(QLatin1String(name)); }
    QWidget* pageList() const { return part("m_pPageThumbnailFrame"); }
    QWidget* packupFrame() const { return part("m_pPackupFrame"); }
    PackupNavigationWidget* strip() const { return editor()->findChild<PackupNavigationWidget*>(); }
    QStackedWidget* workArea() const { return editor()->findChild<QStackedWidget*>(QStringLiteral("stackedWidget")); }
    BrixControl::CLabel* countLabel() const
    {
        return editor()->findChild<BrixControl::CLabel*>(QStringLiteral("pPageTotalNumLabel"));
    }
    // The shown fold-up buttons from top to bottom, as kinds.
    std::vector<int> buttons() const
    {
        std::vector<int> kinds;
        for (int i = 0; i < strip()->layout()->count(); ++i)
            if (QWidget* widget = strip()->layout()->itemAt(i)->widget())
                kinds.push_back(widget == strip()->button(0) ? 0 : 1);
        return kinds;
    }
    void foldBoth()
    {
        editor()->onHidePageThumbnailNaviBar();
        // The basket hides itself before it signals.
        editor()->basketWidget()->hide();
        editor()->onHideReportMateBasketWidget();
    }
    int entryCount() const { return editor()->entryContainer()->entryCount(); }
};

TEST_F(EditorModes, ApplyModeShowsTheModesPanels)
{
    struct Case
    {
        int mode;
        bool pageList;
        bool barVisibleAfter; // with a visible bar before
        int workPage;
        bool countReset;
    };
    const Case cases[] = {
        {0, true, false, 0, true},
        {1, false, false, 1, false},
        {2, true, false, 0, true},
        {3, false, true, 0, false},
    };
    for (const Case& c : cases) {
        foldBoth();
        ASSERT_TRUE(packupFrame()->isVisible());
        countLabel()->setText(QStringLiteral("something else"));
        editor()->setMode(c.mode);
        editor()->applyMode();
        EXPECT_EQ(pageList()->isVisible(), c.pageList) << c.mode;
        EXPECT_TRUE(editor()->basketWidget()->isVisible()) << c.mode;
        EXPECT_TRUE(strip()->isEmpty()) << c.mode;
        EXPECT_EQ(packupFrame()->isVisible(), c.barVisibleAfter) << c.mode;
        EXPECT_EQ(workArea()->currentIndex(), c.workPage) << c.mode;
        EXPECT_EQ(countLabel()->text() == ExportReportWidget::editorText("PageCountName").arg(0), c.countReset) << c.mode;
        packupFrame()->hide();
    }
}

TEST_F(EditorModes, FoldingAndUnfolding)
{
    editor()->setMode(0);
    editor()->applyMode();
    ASSERT_TRUE(pageList()->isVisible());
    foldBoth();
    EXPECT_FALSE(pageList()->isVisible());
    EXPECT_TRUE(packupFrame()->isVisible());
    EXPECT_EQ(buttons(), (std::vector<int>{0, 1}));
    EXPECT_EQ(strip()->button(1)->text(), countLabel()->text());
    EXPECT_EQ(strip()->button(0)->text(), editor()->basketWidget()->titleText());

    QTest::mousePress(strip()->button(0), Qt::LeftButton);
    EXPECT_TRUE(editor()->basketWidget()->isVisible());
    EXPECT_TRUE(packupFrame()->isVisible());
    EXPECT_EQ(buttons(), (std::vector<int>{1}));
    QTest::mousePress(strip()->button(1), Qt::LeftButton);
    EXPECT_TRUE(pageList()->isVisible());
    EXPECT_FALSE(packupFrame()->isVisible());

    // The other order gives the same strip.
    editor()->basketWidget()->hide();
    editor()->onHideReportMateBasketWidget();
    editor()->onHidePageThumbnailNaviBar();
    EXPECT_EQ(buttons(), (std::vector<int>{0, 1}));
    // Mode 3 keeps the bar, without buttons.
    editor()->setMode(3);
    editor()->applyMode();
    EXPECT_TRUE(packupFrame()->isVisible());
    EXPECT_TRUE(strip()->isEmpty());
    // A kind the editor does not know shows nothing and keeps the bar.
    editor()->onShowNavigationBar(7);
    EXPECT_FALSE(pageList()->isVisible());
}

TEST_F(EditorModes, QuestionsBeforeDataIsLost)
{
    struct Case
    {
        const char* name;
        int pages;
        bool clear; // onClearReportExport; else confirmDiscardPages
        bool yes;
        int asked;
        int pagesAfter;
        bool answer; // of confirmDiscardPages
    };
    const Case cases[] = {
        {"clear empty list still asks", 0, true, true, 1, 0, false},
        {"clear answered no keeps every page", 3, true, false, 1, 3, false},
        {"clear answered yes", 3, true, true, 1, 0, false},
        {"discard empty list does not ask", 0, false, false, 0, 0, true},
        {"discard answered no", 2, false, false, 1, 2, false},
        {"discard answered yes", 2, false, true, 1, 2, true},
    };
    for (const Case& c : cases) {
        rebuildEditor();
        for (int i = 0; i < c.pages; ++i)
            ASSERT_NE(addContentPage({kTextKind}), nullptr) << c.name;
        Testing::clearModalCalls();
        Testing::ScopedModalAnswerer answer(c.yes ? Testing::accept() : Testing::reject());
        if (c.clear)
            editor()->onClearReportExport();
        else
            EXPECT_EQ(editor()->confirmDiscardPages(), c.answer) << c.name;
        const auto calls = Testing::modalCalls();
        ASSERT_EQ(int(calls.size()), c.asked) << c.name;
        if (c.asked == 1) {
            EXPECT_EQ(calls[0].size, 1) << c.name;
            EXPECT_EQ(calls[0].model, 2) << c.name;
            EXPECT_EQ(calls[0].text, c.clear ? ExportReportWidget::editorText("DeletedPageDataCannoTkfVBGlJ")
                                             : ExportReportWidget::editorText("UnsavedDataWillBeLosvfxLfsck"))
                << c.name;
        }
        EXPECT_EQ(entryCount(), c.pagesAfter) << c.name;
    }
}

TEST_F(EditorModes, ClearReportEmptiesEverything)
{
    addContentPage({kTextKind});
    EntryItem* entry = addContentPage({kTextKind, kTextKind});
    ASSERT_NE(entry, nullptr);
    ContentPageItemObj* page = contentPageOf(entry);
    ReportCellItem* cell = page->cellAt(0, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->configUI(), nullptr);
    cell->configUI()->page = page;
    editor()->configArea()->setConfigUI(cell->configUI());
    ASSERT_EQ(editor()->configArea()->configUI(), cell->configUI());
    QPointer<ConfigUI> panel(cell->configUI());
    TakedCollectionReport* collection = editor()->configArea()->reportCollection();
    editor()->setMode(0);

    editor()->clearReport();
    EXPECT_EQ(editor()->configArea()->configUI(), nullptr);
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(entryCount(), 0);
    EXPECT_EQ(editor()->currentEntry(), nullptr);
    EXPECT_EQ(editor()->currentPage(), nullptr);
    if (collection != nullptr) {
        EXPECT_TRUE(collection->getAllMaterialGroups().empty());
        EXPECT_EQ(collection->getMaterialCount(), 0u);
    }
    // The mode was applied.
    EXPECT_TRUE(pageList()->isVisible());
    EXPECT_EQ(countLabel()->text(), ExportReportWidget::editorText("PageCountName").arg(0));
    // Clearing an empty report again changes nothing and stays clean.
    editor()->clearReport();
    EXPECT_EQ(entryCount(), 0);
}

TEST_F(EditorModes, MessagesSitBelowTheWindowTop)
{
    editor()->move(30, 40);
    editor()->resize(1200, 700);
    ASSERT_TRUE(waitFor([&] { return editor()->isVisible(); }));
    editor()->showMessage(0, QStringLiteral("Template saved"));
    QList<BrixControl::CNomalMessage*> messages = editor()->findChildren<BrixControl::CNomalMessage*>();
    BrixControl::CNomalMessage* shown = nullptr;
    for (BrixControl::CNomalMessage* message : messages)
        if (message->isVisible())
            shown = message;
    ASSERT_NE(shown, nullptr);
    const QRect frame = editor()->window()->geometry();
    EXPECT_EQ(shown->mapToGlobal(QPoint(0, 0)),
              QPoint(frame.x() + (frame.width() - shown->width()) / 2, frame.y() + 64));
    EXPECT_EQ(shown->msgText(), QStringLiteral("Template saved"));
    EXPECT_EQ(shown->state(), 0);

    // Closed by the user: deleted once, made anew by the next call.
    QPointer<BrixControl::CNomalMessage> first(shown);
    QPushButton* close = nullptr;
    for (QPushButton* button : shown->findChildren<QPushButton*>())
        if (button->isVisible())
            close = button;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return first.isNull(); }));
    editor()->showMessage(2, QStringLiteral("Export failed"));
    BrixControl::CNomalMessage* again = nullptr;
    for (BrixControl::CNomalMessage* message : editor()->findChildren<BrixControl::CNomalMessage*>())
        if (message->isVisible())
            again = message;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->state(), 2);
    EXPECT_EQ(again->msgText(), QStringLiteral("Export failed"));
}

// Where the top of the entry at the index is in the page list's viewport.
int entryTopInView(QGraphicsView* list, EntryContainer* container, int index)
{
    EntryItem* entry = container->layoutEntryAt(index);
    return entry ? list->mapFromScene(container->mapToScene(entry->rectInParent().topLeft())).y() : -1;
}

bool entryTopShown(QGraphicsView* list, EntryContainer* container, int index)
{
    const int y = entryTopInView(list, container, index);
    return y >= 0 && y < list->viewport()->height();
}

// Answers the page chooser with the text; what it showed at start goes to shown.
Testing::ScopedModalAnswerer answerPageChooser(const QString& answer, QString* shown = nullptr)
{
    return Testing::ScopedModalAnswerer([answer, shown](QDialog* dialog, const Testing::ModalCall&) {
        auto* chooser = qobject_cast<ChoosePageIndexDialog*>(dialog);
        if (chooser == nullptr)
            return int(QDialog::Rejected);
        if (shown)
            *shown = chooser->pageIndexEdit()->text();
        chooser->pageIndexEdit()->setText(answer);
        return int(QDialog::Accepted);
    });
}

TEST_F(EditorModes, GoToPage)
{
    struct Case
    {
        const char* name;
        int pages;
        int selectedBefore; // -1 none
        QString shown;      // what the dialog shows at start
        QString answer;
        int selectedAfter;  // index, -1 none
    };
    const Case cases[] = {
        {"twelve pages", 12, 1, QStringLiteral("2"), QStringLiteral("5"), 4},
        {"the last of twelve", 12, 0, QStringLiteral("1"), QStringLiteral("12"), 11},
        {"single page", 1, -1, QString(), QStringLiteral("1"), 0},
        {"no such entry", 3, 0, QStringLiteral("1"), QStringLiteral("9"), 0},
        {"empty answer", 3, 2, QStringLiteral("3"), QString(), 2},
    };
    for (const Case& c : cases) {
        rebuildEditor();
        for (int i = 0; i < c.pages; ++i)
            ASSERT_NE(addContentPage({kTextKind}, false), nullptr);
        EntryContainer* container = editor()->entryContainer();
        if (c.selectedBefore >= 0)
            editor()->selectEntryAt(container, c.selectedBefore);
        QGraphicsView* list = editor()->entryView();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 3);
        const int scrollBefore = list->verticalScrollBar()->value();
        QString shown;
        {
            auto answer = answerPageChooser(c.answer, &shown);
            editor()->goToPage();
        }
        EXPECT_EQ(shown, c.shown) << c.name;
        const QList<EntryItem*> selected = container->selectedEntryItems();
        ASSERT_EQ(selected.size(), c.selectedAfter >= 0 ? 1 : 0) << c.name;
        if (c.selectedAfter >= 0)
            EXPECT_EQ(container->indexOfEntryItem(selected.first()), c.selectedAfter) << c.name;
        const int k = c.answer.toInt();
        const bool moved = k >= 1 && k <= c.pages;
        if (!moved)
            EXPECT_EQ(list->verticalScrollBar()->value(), scrollBefore) << c.name;
        else
            EXPECT_TRUE(entryTopShown(list, container, k - 1))
                << c.name << ": top at " << entryTopInView(list, container, k - 1) << " of "
                << list->viewport()->height();
    }
}

// Entries of different heights: the chosen entry's top is shown wherever it lies, for the
// first, a middle and the last entry, from either end of the list.
TEST_F(EditorModes, GoToPageShowsTheChosenEntryWhateverTheHeightsBefore)
{
    rebuildEditor();
    EntryContainer* container = editor()->entryContainer();
    // Short entries before a last one much taller than the list: an even share of the scroll
    // range per entry would scroll past the middle ones and the last one's top.
    const int heights[] = {60, 90, 60, 120, 60, 80, 60, 100, 60, 70, 60, 3000};
    constexpr int kEntries = int(sizeof(heights) / sizeof(heights[0]));
    for (int height : heights)
        ASSERT_TRUE(container->appendEntryItem(new EntryItem(QSizeF(150, height), nullptr)));
    QGraphicsView* list = editor()->entryView();
    // A list taller than the short entries and shorter than the tall ones.
    list->setFixedHeight(400);
    ASSERT_TRUE(waitFor([&] {
        return container->layoutEntryAt(kEntries - 1)->rectInParent().top() > 0
               && list->verticalScrollBar()->maximum() > 0 && list->viewport()->height() > 300;
    })) << list->viewport()->height();
    for (int target : {1, 5, 8, kEntries}) {
        for (bool fromBottom : {false, true}) {
            QScrollBar* bar = list->verticalScrollBar();
            bar->setValue(fromBottom ? bar->maximum() : 0);
            {
                auto answer = answerPageChooser(QString::number(target));
                editor()->goToPage();
            }
            ASSERT_EQ(container->selectedEntryItems().size(), 1);
            EXPECT_EQ(container->indexOfEntryItem(container->selectedEntryItems().first()), target - 1);
            EXPECT_TRUE(entryTopShown(list, container, target - 1))
                << "page " << target << (fromBottom ? " from the bottom" : " from the top") << ": top at "
                << entryTopInView(list, container, target - 1) << " of " << list->viewport()->height();
        }
    }
}

TEST_F(EditorModes, DocumentPropertiesConfirmedWithoutChangesEmitNothing)
{
    QSignalSpy updated(editor()->cellPropertyModel(), &CustomCellPropertyModel::signalUpdateDocumentProperty);
    int rows = -1;
    {
        Testing::ScopedModalAnswerer answer([&](QDialog* dialog, const Testing::ModalCall&) {
            auto* properties = qobject_cast<DocumentPropertyDialog*>(dialog);
            rows = properties ? properties->tableModel()->rowCount() : -2;
            return int(QDialog::Accepted);
        });
        editor()->onModifyDocumentProperty();
    }
    EXPECT_EQ(rows, editor()->cellPropertyModel()->documentProperties().size());
    EXPECT_EQ(updated.count(), 0);
    // Without a current page the refresh has nothing to do.
    editor()->onUpdateReportDocumentProperty();
}

TEST_F(EditorModes, HeaderDialogStoresOnlyWhenConfirmed)
{
    DocumentHeaderInfoMgr* store = editor()->headerInfoMgr();
    ASSERT_NE(store, nullptr);
    store->setDocumentHeaderInfo(ReportDocumentHeaderInfo());
    for (bool confirm : {false, true}) {
        Testing::ScopedModalAnswerer answer([&](QDialog* dialog, const Testing::ModalCall&) {
            auto* header = qobject_cast<DocumentHeaderDialog*>(dialog);
            if (header == nullptr)
                return int(QDialog::Rejected);
            HeaderConfigUI* centre = header->panel(1);
            centre->headerCheckBox()->setChecked(true);
            centre->textRadioBtn()->setChecked(true);
            centre->onHeaderCheckBoxClick();
            centre->textEdit()->setPlainText(QStringLiteral("Site A"));
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
        editor()->onSetDocumentHeaderInfo();
        const ReportDocumentHeaderInfo stored = store->documentHeaderInfo();
        EXPECT_EQ(stored.centre.enabled, confirm);
        EXPECT_EQ(stored.centre.text, confirm ? QStringLiteral("Site A") : QString());
    }
}

} // namespace

namespace {

// Over a library database from the built template: the eight system properties.
class EditorDocumentProperties : public EditorModes
{
protected:
    void SetUp() override
    {
        EditorModes::SetUp();
        ASSERT_TRUE(m_root.isValid());
        LibraryFixture::usePublicRoot(m_root.path());
        m_database = new FileMgmtDatabase(applicationPointer());
        m_database->setObjectName(QStringLiteral("FileMgmtDatabase"));
        ASSERT_TRUE(
            m_database->openDatabase(LibraryFixture::templateFolder().toStdString(), "CollectionDatabase.db"));
        // The editor's property model reads the properties when it is made.
        rebuildEditor();
        ASSERT_EQ(editor()->cellPropertyModel()->documentProperties().size(), 8);
    }
    void TearDown() override
    {
        destroyEditor();
        delete m_database;
        EditorModes::TearDown();
    }

    // A text unit of a new content page bound to the first system property's value.
    TextUnitItem* boundTextUnit(bool makeCurrent)
    {
        EntryItem* entry = addContentPage({TextUnitV2CellKind}, makeCurrent);
        if (entry == nullptr)
            return nullptr;
        auto* text = dynamic_cast<TextUnitItem*>(contentPageOf(entry)->cellAt(0, 0));
        if (text == nullptr)
            return nullptr;
        text->setRelevancyPropertyType(TextUnitDocumentProperty);
        text->setDocumentProperty(editor()->cellPropertyModel()->documentProperties().first().guid);
        text->refreshDocumentProperty();
        return text;
    }

    QTemporaryDir m_root;
    FileMgmtDatabase* m_database = nullptr;
};

TEST_F(EditorDocumentProperties, ChangedValueRefreshesTheCurrentPageOnly)
{
    TextUnitItem* other = boundTextUnit(false);
    TextUnitItem* current = boundTextUnit(true);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(current, nullptr);
    const QString before = other->text();
    ASSERT_FALSE(before.contains(QLatin1String("Northern Utilities")));
    QSignalSpy updated(editor()->cellPropertyModel(), &CustomCellPropertyModel::signalUpdateDocumentProperty);

    struct Case
    {
        const char* name;
        QString value; // typed into row 0 ("" leaves the dialog unchanged)
        int answer;
        int emitted;   // in total afterwards
    };
    const Case cases[] = {
        {"confirmed without change", QString(), QDialog::Accepted, 0},
        {"cancelled change", QStringLiteral("Cancelled Ltd"), QDialog::Rejected, 0},
        {"confirmed change", QStringLiteral("Northern Utilities"), QDialog::Accepted, 1},
    };
    for (const Case& c : cases) {
        Testing::ScopedModalAnswerer answer([&](QDialog* dialog, const Testing::ModalCall&) {
            auto* properties = qobject_cast<DocumentPropertyDialog*>(dialog);
            if (properties == nullptr)
                return int(QDialog::Rejected);
            if (!c.value.isEmpty())
                properties->tableModel()->setData(properties->tableModel()->index(0, 1), c.value);
            return c.answer;
        });
        editor()->onModifyDocumentProperty();
        EXPECT_EQ(updated.count(), c.emitted) << c.name;
    }
    EXPECT_TRUE(current->text().contains(QLatin1String("Northern Utilities"))) << current->text().toStdString();
    EXPECT_EQ(other->text(), before);
}

} // namespace
