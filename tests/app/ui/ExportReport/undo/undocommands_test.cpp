// The undo commands of the report editor: every command through redo, undo and redo again, with
// the page's serialised form (links included), its chief cell and current linked picture, and
// the page list (entry order and page identity) compared each time, the selection per case; inert commands;
// and an undo stack whose commands hold entries and units freeing each of them once.
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/pageentryitems.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/document/reporttemplatepackage.h"
#include "app/ui/ExportReport/reportCell/deviceinfoitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/undo/pageundocommands.h"
#include "app/ui/ExportReport/undo/undostack.h"
#include "app/ui/ExportReport/undo/unitundocommands.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "tests/app/ui/ExportReport/page/page_fixtures.h"

#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Tarvik;
using PageTest::PageKinds;

// A device table that counts the notices of a removed picture and its own end.
class CountingTable : public DeviceInfoItem
{
public:
    // The counter is optional: the tables built in the case list pass none, while the last test
    // passes one shared by several units. A counter that is passed must outlive the table, since
    // the destructor writes to it.
    explicit CountingTable(int* destroyed = nullptr) : DeviceInfoItem(20), m_destroyed(destroyed) {}
    ~CountingTable() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void subjectRemoved(RadiometricCellItem* subject) override
    {
        ++removals;
        // Passing the notice on keeps the table's own reaction to a removed picture in play, so
        // the linkedCell() checks after a deletion look at real table behaviour and not at the
        // counter alone.
        DeviceInfoItem::subjectRemoved(subject);
    }
    int removals = 0;

private:
    int* m_destroyed;
};

// A picture cell that counts its end.
class CountingPicture : public RadiometricCellItem
{
public:
    explicit CountingPicture(int* destroyed) : RadiometricCellItem(20, 15), m_destroyed(destroyed) {}
    // No null check here, unlike the table: a valid counter has to be given, and it has to live
    // longer than the picture.
    ~CountingPicture() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Counts the end of the page it watches.
class PageEndCounter : public IObserver<ContentPageItemObj>
{
public:
    void update(ContentPageItemObj*) override {}
    // The page is already on its way out at this point, so the pointer is left untouched and the
    // call merely counted.
    void subjectDestroyed(ContentPageItemObj*) override { ++ends; }
    int ends = 0;
};

// The page list of five content entries in a scene (the first page of 16 lines, the others
// blank pages of one), and a report scene showing the page under test (the first one).
struct Stage
{
    // The member initialisers have run by now, so list exists before it is handed to the scene.
    // The scene owns the list from addItem() on, which is why nothing here deletes it.
    Stage()
    {
        scene.addItem(list);
        for (int i = 0; i < 5; ++i) {
            // Index 0 passes false and gives the page of 16 lines; indices 1 to 4 pass true and
            // give the blank one-line pages.
            entries << new ContentPageEntryItem(new ContentPageItemObj(i > 0));
            list->appendEntryItem(entries.last());
        }
        reportScene.setCurrentPage(page());
    }
    // The page leaves the report scene while both are still alive. Members are destroyed in
    // reverse order, so reportScene would otherwise go with a page set that belongs to an entry of
    // the other scene.
    ~Stage() { reportScene.setCurrentPage(nullptr); }

    // Goes through the original first entry, not the first entry of the list, so it still names
    // the page under test after a command has put another entry at index 0. The cast holds because
    // the constructor gives each entry a ContentPageItemObj.
    ContentPageItemObj* page() const { return static_cast<ContentPageItemObj*>(entries.first()->contentItem()); }

    // Declared first, so it is set up before the constructor creates any page and is destroyed
    // after the scene that owns the list.
    PageKinds kinds;
    QGraphicsScene scene;
    EntryContainer* list = new EntryContainer;
    ReportScene reportScene;
    // The original order, left alone when commands change the list, so an index means the same
    // entry throughout a test. It doesn't own the entries: a pointer in it may outlive its entry
    // once a command has freed that entry.
    QList<EntryItem*> entries;
};

QByteArray serialised(ContentPageItemObj* page)
{
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(xmlNewDoc(BAD_CAST "1.0"));
    // A new package for each call, so nothing gathered while writing one snapshot can carry over
    // into the next.
    ReportTemplatePackage package;
    if (!page->toXml(doc.get(), &package))
        return QByteArray("toXml failed");
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(doc.get(), &bytes, &size);
    // The bytes are copied with their explicit size before the buffer goes. The buffer was
    // allocated by libxml2 and has to be released with xmlFree(), not delete.
    const QByteArray out(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return out;
}

// Cells, entries and pages are compared by address: an undo that built an equal copy in place of
// the original object would fail. The XML covers the page under test only. The selection is left
// out on purpose of the comparison, since undo may select another entry than the one selected
// before the command; the cases check it themselves.
struct Snapshot
{
    QByteArray xml;
    const void* chief = nullptr;
    const void* currentLinked = nullptr;
    QList<EntryItem*> entries;
    // Kept beside the entries because the same entry could come back holding a different page,
    // which the entry pointers alone would not show.
    QList<QGraphicsItem*> pages;

    bool operator==(const Snapshot& other) const
    {
        return xml == other.xml && chief == other.chief && currentLinked == other.currentLinked &&
               entries == other.entries && pages == other.pages;
    }
};

// Lets a failed EXPECT_EQ print both states readably. The page pointers take part in the
// comparison but are not printed, so two outputs that look alike can still differ in them.
std::ostream& operator<<(std::ostream& out, const Snapshot& s)
{
    out << "chief " << s.chief << " linked " << s.currentLinked << " entries";
    for (EntryItem* entry : s.entries)
        out << ' ' << entry;
    return out << "\n" << s.xml.toStdString();
}

Snapshot snapshot(const Stage& stage)
{
    Snapshot s;
    s.xml = serialised(stage.page());
    s.chief = stage.page()->chiefCell();
    s.currentLinked = stage.page()->mainPictureCell();
    s.entries = stage.list->entryItems();
    for (EntryItem* entry : s.entries)
        s.pages << entry->contentItem();
    return s;
}

// The page's line takes the new cell; the returned pointer is for the caller to refer to it, not
// to delete it.
RadiometricCellItem* addPicture(ContentPageItemObj* page, int line)
{
    auto* picture = new RadiometricCellItem(20, 15);
    page->lineAt(line)->insertCell(picture);
    return picture;
}

// What a case builds on the stage: the command, and the checks after the first redo, the
// undo and the second redo (step 1, 2, 3).
struct Built
{
    // Owns the command, and through it whatever entry or unit the command holds when it is
    // destroyed.
    std::unique_ptr<QUndoCommand> command;
    std::function<void(int step)> check = [](int) {};
};

struct UndoCase
{
    const char* name;
    // Called inside the test with a fresh stage, so no items are created while the table of cases
    // is initialised and no case sees the leftovers of another.
    std::function<Built(Stage&)> build;
};

// Deleting a block of entries: the entries given (by index), the entry selected after redo
// and after undo (by index in the original list).
Built deleteEntries(Stage& stage, const QList<int>& indices, int selectedAfterRedo, int selectedAfterUndo)
{
    // Keeps the order of the indices as given: {2, 1} reaches the command reversed, and the
    // expected result is the same as for {1, 2}.
    QList<EntryItem*> doomed;
    for (int index : indices)
        doomed << stage.entries.at(index);
    Built built;
    built.command = std::make_unique<DeletePageCommand>(stage.list, doomed);
    const QList<EntryItem*> entries = stage.entries;
    // The stage is captured by reference, which holds because the test declares it before the
    // Built that owns this check. The lists are copied, as the locals end with this function.
    built.check = [&stage, doomed, entries, selectedAfterRedo, selectedAfterUndo](int step) {
        const QList<EntryItem*> selected = stage.list->selectedEntryItems();
        // Must stop here on failure, since first() on an empty list is not allowed. The assertion
        // leaves just this lambda, so the test goes on to its next step.
        ASSERT_EQ(selected.size(), 1);
        if (step == 2) {
            // Deleting indices 1 and 2 expects entry 2 here, and deleting 3 and 4 expects entry 4:
            // the last of the block in list order. That the entries are back in their places is
            // covered by the snapshot.
            EXPECT_EQ(selected.first(), entries.at(selectedAfterUndo));
            return;
        }
        EXPECT_EQ(selected.first(), entries.at(selectedAfterRedo));
        // For {1, 2} this is 5 - 2 = 3 entries left, the original 0, 3 and 4, with entry 3
        // selected.
        EXPECT_EQ(stage.list->entryCount(), 5 - doomed.size());
        for (EntryItem* entry : doomed) {
            EXPECT_EQ(stage.list->indexOfEntryItem(entry), -1);
            // Outside the scene the entry is no longer the scene's to delete; the command holds it
            // until an undo puts it back.
            EXPECT_EQ(entry->scene(), nullptr);
        }
    };
    return built;
}

const UndoCase kCases[] = {
    {"an entry added after one outside the list goes first",
     [](Stage& stage) {
         auto* outside = new ContentPageEntryItem(new ContentPageItemObj(true));
         auto* added = new ContentPageEntryItem(new ContentPageItemObj(true));
         Built built;
         built.command = std::make_unique<AddPageCommand>(stage.list, outside, added);
         built.check = [&stage, added, outside](int step) {
             if (step == 2) {
                 EXPECT_EQ(added->scene(), nullptr);
                 return;
             }
             EXPECT_EQ(stage.list->indexOfEntryItem(added), 0);
             EXPECT_EQ(stage.list->selectedEntryItems(), QList<EntryItem*>() << added);
             // The outside entry is in no list or scene, so the case frees it itself. It has to
             // wait for step 3, because the command refers to it and the second redo still runs
             // after step 2.
             if (step == 3)
                 delete outside;
         };
         return built;
     }},
    {"an entry added after the third goes fourth",
     [](Stage& stage) {
         auto* added = new ContentPageEntryItem(new ContentPageItemObj(true));
         Built built;
         built.command = std::make_unique<AddPageCommand>(stage.list, stage.entries.at(2), added);
         built.check = [&stage, added](int step) {
             if (step == 2) {
                 // The test selects entry 4 before the first redo, so this shows that undo selects
                 // the entry the new one was added after, and doesn't bring back the earlier
                 // selection.
                 EXPECT_EQ(stage.list->selectedEntryItems(), QList<EntryItem*>() << stage.entries.at(2));
                 return;
             }
             EXPECT_EQ(stage.list->indexOfEntryItem(added), 3);
         };
         return built;
     }},
    {"deleting entries 2 and 3 of 5 selects the one that followed; undo puts them back at 2 and 3",
     [](Stage& stage) { return deleteEntries(stage, {1, 2}, 3, 2); }},
    {"the same entries given in reverse order",
     [](Stage& stage) { return deleteEntries(stage, {2, 1}, 3, 2); }},
    {"deleting the last two of 5 selects the one before them",
     [](Stage& stage) { return deleteEntries(stage, {3, 4}, 2, 4); }},
    {"deleting a picture cell tells its two linked tables and links them again on undo",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         // Occupies cell 0 of the line, which puts the picture at cell 1. The undo check can then
         // tell a picture put back in its own place from one put at the front.
         page->lineAt(0)->insertCell(new TextUnitItem(10, 3, 1));
         RadiometricCellItem* picture = addPicture(page, 0);
         page->setChiefCell(picture);
         auto* first = new CountingTable;
         auto* second = new CountingTable;
         page->lineAt(1)->insertCell(first);
         page->lineAt(1)->insertCell(second);
         first->setLinkedCell(picture);
         second->setLinkedCell(picture);
         // A later picture is the current linked one: undo must not leave the deleted one there.
         RadiometricCellItem* later = addPicture(page, 2);
         page->setMainPictureCell(later);
         Built built;
         built.command = std::make_unique<DeleteUnitCommand>(page, 0, 0, picture);
         built.check = [page, picture, first, second, later](int step) {
             // The count is 1 after the first redo, still 1 after undo, as linking again is no
             // removal, and 2 after the second redo.
             const int removals = step == 3 ? 2 : 1;
             EXPECT_EQ(first->removals, removals);
             EXPECT_EQ(second->removals, removals);
             const auto& observers = picture->ISubject<RadiometricCellItem>::observers();
             if (step == 2) {
                 EXPECT_EQ(first->linkedCell(), picture);
                 EXPECT_EQ(second->linkedCell(), picture);
                 // Exactly one registration: 0 would mean the table misses the next removal, and 2
                 // that it gets the notice twice and breaks the count of 2 at step 3.
                 EXPECT_EQ(std::count(observers.begin(), observers.end(), first), 1);
                 EXPECT_EQ(std::count(observers.begin(), observers.end(), second), 1);
                 EXPECT_EQ(page->cellAt(0, 1), picture);
                 return;
             }
             // The picture can still be read here because the command keeps it alive while it is
             // off the page.
             EXPECT_EQ(picture->lineItem(), nullptr);
             EXPECT_EQ(first->linkedCell(), nullptr);
             EXPECT_EQ(second->linkedCell(), nullptr);
             EXPECT_EQ(std::count(observers.begin(), observers.end(), first), 0);
             // The chief passed to the picture left.
             EXPECT_EQ(page->chiefCell(), later);
         };
         return built;
     }},
    {"deleting the chief and current linked picture; undo makes it both again",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         RadiometricCellItem* chief = addPicture(page, 0);
         RadiometricCellItem* other = addPicture(page, 1);
         page->setChiefCell(chief);
         page->setMainPictureCell(chief);
         auto* entry = static_cast<ContentPageEntryItem*>(stage.entries.first());
         Built built;
         built.command = std::make_unique<DeleteUnitCommand>(page, 0, 0, chief);
         built.check = [page, chief, other, entry](int step) {
             // With the chief gone the other picture is the only one left on the page, so both
             // roles pass to it; undo has to take both back.
             RadiometricCellItem* expected = step == 2 ? chief : other;
             EXPECT_EQ(page->chiefCell(), expected);
             EXPECT_EQ(page->mainPictureCell(), expected);
             // The page's entry follows the chief cell.
             EXPECT_EQ(entry->watchedCell(), expected);
         };
         return built;
     }},
    {"a linked table added to the first line is linked to the current picture and selected",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         RadiometricCellItem* picture = addPicture(page, 2);
         page->setMainPictureCell(picture);
         // Not linked by the case: the link checked below has to come from the command.
         auto* table = new CountingTable;
         Built built;
         built.command = std::make_unique<AddUnitCommand>(page, table);
         built.check = [page, picture, table](int step) {
             if (step == 2) {
                 EXPECT_EQ(table->lineItem(), nullptr);
                 return;
             }
             EXPECT_EQ(page->cellAt(0, 0), table);
             EXPECT_EQ(table->linkedCell(), picture);
             EXPECT_TRUE(table->isSelected());
         };
         return built;
     }},
    {"a unit added to a full line leaves the command inert",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         // A text of 60 leaves no room for the table of 20 on the first line, so the add can't
         // place it.
         page->lineAt(0)->insertCell(new TextUnitItem(60, 3, 1));
         auto* table = new CountingTable;
         Built built;
         auto command = std::make_unique<AddUnitCommand>(page, table);
         // isInert() is not reachable through the QUndoCommand pointer in Built, so a typed
         // pointer is kept. It stays valid because the check runs while Built still owns the
         // command.
         AddUnitCommand* add = command.get();
         built.command = std::move(command);
         // The same at each step: neither the undo nor the second redo may place the table or wake
         // the command.
         built.check = [add, table](int) {
             EXPECT_TRUE(add->isInert());
             EXPECT_EQ(table->lineItem(), nullptr);
         };
         return built;
     }},
    {"a chief set on a page without one: undo leaves none",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         RadiometricCellItem* picture = addPicture(page, 0);
         Built built;
         built.command = std::make_unique<ChiefUnitCommand>(page, picture);
         built.check = [page, picture](int step) {
             EXPECT_EQ(page->chiefCell(), step == 2 ? nullptr : picture);
             EXPECT_EQ(picture->isChief(), step != 2);
         };
         return built;
     }},
    {"a chief set on a page with one: undo gives the old one back",
     [](Stage& stage) {
         ContentPageItemObj* page = stage.page();
         RadiometricCellItem* old = addPicture(page, 0);
         RadiometricCellItem* picture = addPicture(page, 1);
         page->setChiefCell(old);
         Built built;
         built.command = std::make_unique<ChiefUnitCommand>(page, picture);
         built.check = [page, picture, old](int step) { EXPECT_EQ(page->chiefCell(), step == 2 ? old : picture); };
         return built;
     }},
};

TEST(ReportUndoCommands, UndoRestoresTheDocumentAndRedoRepeatsItself)
{
    for (const UndoCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        // Declared after the stage and so destroyed before it: the command goes while the page and
        // list it refers to still exist.
        Built built = c.build(stage);
        // A known starting selection for each case. It differs from the selection most cases
        // expect, so a command that leaves the selection alone is noticed there.
        stage.list->selectEntryItem(stage.entries.at(4));
        // Taken after the build, so cells and links the case set up count as part of the state
        // undo must return to.
        const Snapshot before = snapshot(stage);

        built.command->redo();
        const Snapshot done = snapshot(stage);
        built.check(1);
        built.command->undo();
        EXPECT_EQ(snapshot(stage), before);
        built.check(2);
        built.command->redo();
        EXPECT_EQ(snapshot(stage), done);
        // Comes last, after the snapshot, because a case may free its own objects at step 3.
        built.check(3);
    }
}

TEST(ReportUndoCommands, AnAddWhoseUnitLeftItsLineBecomesInert)
{
    Stage stage;
    ContentPageItemObj* page = stage.page();
    auto* text = new TextUnitItem(10, 3, 1);
    AddUnitCommand add(page, text);
    add.redo();
    ASSERT_EQ(page->cellAt(0, 0), text);
    // Takes the cell off the page behind the command's back and makes the test its owner. It is
    // declared after add, so the cell is deleted before the command, which must by then have let
    // go of it.
    std::unique_ptr<ReportCellItem> moved(page->takeCell(text));
    const Snapshot before = snapshot(stage);

    add.undo();
    EXPECT_TRUE(add.isInert());
    // With the pointer dropped, the command can't delete a unit that now has another owner.
    EXPECT_EQ(add.unit(), nullptr);
    // An inert command must do nothing either way: the page stays as it was and the text cell
    // stays off it.
    add.redo();
    add.undo();
    EXPECT_EQ(snapshot(stage), before);
    EXPECT_EQ(text->lineItem(), nullptr);
}

TEST(ReportUndoCommands, AStackOfCommandsHoldingEntriesAndUnitsFreesEachOnce)
{
    // Before the stage: the cells and pages left to it end after the counters otherwise.
    int unitsGone = 0;
    PageEndCounter addedPage, deletedPages[2];
    Stage stage;
    ContentPageItemObj* page = stage.page();
    auto* picture = new CountingPicture(&unitsGone);
    page->lineAt(0)->insertCell(picture);
    page->setChiefCell(picture);
    auto* linked = new CountingTable(&unitsGone);
    page->lineAt(1)->insertCell(linked);
    linked->setLinkedCell(picture);
    auto* full = static_cast<ContentPageItemObj*>(stage.entries.at(1)->contentItem());
    // Fills the single line of this blank page, so the add pushed for it below finds no room.
    full->lineAt(0)->insertCell(new TextUnitItem(64, 3, 1));
    auto* inertUnit = new CountingTable(&unitsGone);
    auto* undoneUnit = new CountingTable(&unitsGone);
    auto* keptUnit = new CountingTable(&unitsGone);
    auto* keptPage = static_cast<ContentPageItemObj*>(stage.entries.at(2)->contentItem());
    auto* addedEntry = new ContentPageEntryItem(new ContentPageItemObj(true));
    auto* keptEntry = new ContentPageEntryItem(new ContentPageItemObj(true));
    static_cast<ContentPageItemObj*>(addedEntry->contentItem())->attach(&addedPage);
    for (int i = 0; i < 2; ++i)
        static_cast<ContentPageItemObj*>(stage.entries.at(3 + i)->contentItem())->attach(&deletedPages[i]);
    // A deleted page still shown by the report scene leaves it before it goes.
    auto* shownDeleted = static_cast<ReportPageItemObj*>(stage.entries.at(3)->contentItem());
    stage.reportScene.setCurrentPage(shownDeleted);

    {
        UndoStack stack(nullptr);
        // Done and holding: two entries with their pages, the picture cell, an unplaced unit.
        stack.push(new DeletePageCommand(stage.list, {stage.entries.at(3), stage.entries.at(4)}));
        stack.push(new DeleteUnitCommand(page, 0, 0, picture));
        auto* inert = new AddUnitCommand(full, inertUnit);
        stack.push(inert);
        EXPECT_TRUE(inert->isInert());
        // Done, their unit and entry are the document's: not the commands' to delete.
        stack.push(new AddUnitCommand(keptPage, keptUnit));
        stack.push(new AddPageCommand(stage.list, stage.entries.at(0), keptEntry));
        // Undone and holding: an added entry and an added unit.
        stack.push(new AddPageCommand(stage.list, stage.entries.at(0), addedEntry));
        stack.push(new AddUnitCommand(page, undoneUnit));
        EXPECT_EQ(page->cellAt(0, 0), undoneUnit);
        stack.undo();
        stack.undo();
        // Seven pushes less two undos: the inert add still counts as a command on the stack.
        ASSERT_EQ(stack.index(), 5);
        EXPECT_EQ(addedEntry->scene(), nullptr);
        EXPECT_EQ(undoneUnit->lineItem(), nullptr);
        EXPECT_EQ(picture->lineItem(), nullptr);
        // 5 entries, less the 2 deleted, plus keptEntry; addedEntry came in and went out again
        // with its undo.
        EXPECT_EQ(stage.list->entryCount(), 4);
        EXPECT_EQ(unitsGone, 0);
    }
    // The deleted picture, the inert unit and the undone unit went with the stack. linked and
    // keptUnit share the counter but still sit on their pages, so a count of 4 or 5 would mean a
    // command freed a unit of the document.
    EXPECT_EQ(unitsGone, 3);
    EXPECT_EQ(keptPage->cellAt(0, 0), keptUnit);
    // keptEntry was added after entry 0 and so stands second; entries 3 and 4 went with the
    // command that deleted them.
    EXPECT_EQ(stage.list->entryItems(), QList<EntryItem*>() << stage.entries.at(0) << keptEntry << stage.entries.at(1)
                                                            << stage.entries.at(2));
    EXPECT_EQ(deletedPages[0].ends, 1);
    EXPECT_EQ(deletedPages[1].ends, 1);
    EXPECT_EQ(addedPage.ends, 1);
    EXPECT_EQ(stage.reportScene.currentPage(), nullptr);
    // The table that showed the deleted picture points at nothing that went.
    EXPECT_EQ(linked->linkedCell(), nullptr);
    EXPECT_FALSE(serialised(page).isEmpty());
    // The deleted picture was the page's only one, so no other could take over as chief.
    EXPECT_EQ(page->chiefCell(), nullptr);
}

} // namespace
