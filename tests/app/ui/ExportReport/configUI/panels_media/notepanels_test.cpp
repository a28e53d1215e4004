// The note panels over note cells on the harness page: the settings and text modes of the note
// panel with its 1000-character editor, the title, alignment and colour written through, and
// the electric note panel's related pictures handed to its note as the user changes the rows.
#include "tests/app/ui/ExportReport/configUI/panels_media/media_fixtures.h"

#include "app/ui/ExportReport/configUI/panels/noteconfigui.h"
#include "app/ui/ExportReport/configUI/rows/alignsettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/colorselectionwidget.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/reportCell/noteitem.h"
#include "app/ui/ExportReport/reportCell/tablecellgrid.h"
#include "app/ui/ExportReport/reportCell/tabletextcellitem.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QLayout>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

namespace {

using namespace Tarvik;
using MediaPanelTest::shown;
using PanelTest::PanelHarness;

// The form's last spacer (the one under the rows).
QSpacerItem* bottomSpacer(const PanelHarness& harness)
{
    // The items are walked from the back. spacerItem() gives null for widgets and nested layouts,
    // so these are skipped and the first hit is the last spacer. The tests use the result without
    // a null check, so the form must hold at least one spacer.
    QLayout* layout = harness.area()->layout();
    for (int i = layout->count() - 1; i >= 0; --i) {
        if (QSpacerItem* spacer = layout->itemAt(i)->spacerItem())
            return spacer;
    }
    return nullptr;
}

// sendEvent delivers at once, so whatever the editor's owner writes on losing focus can be read on
// the next line. No real window focus is needed.
void loseFocus(QWidget* widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &out);
}

TEST(NotePanel, APressShowsTheTextWhichIsWrittenOnFocusOutAndSelectingAgainBringsTheSettingsBack)
{
    // The harness starts with no picture cells, since a note panel needs none.
    PanelHarness harness(0);
    auto* note = new NoteItemV2(30);
    harness.place(note, 1);
    // Text and title are set before the panel is shown, so the checks on the rows test filling
    // from the note and not a later update.
    note->setContentText(QStringLiteral("first remark"));
    note->setTitleText(QStringLiteral("Remarks"));
    harness.area()->setConfigUI(note->configUI());
    auto* panel = dynamic_cast<NoteItemConfigUI*>(note->configUI());
    ASSERT_TRUE(panel);
    auto* editorRow = shown<QWidget>(harness, "pTextEditWidget");
    auto* editor = shown<BrixControl::CFieldTextEdit>(harness, "pTextEdit");
    ASSERT_TRUE(editorRow && editor);
    EXPECT_TRUE(editorRow->isHidden());
    EXPECT_FALSE(shown<QWidget>(harness, "pTitleEditWidget")->isHidden());
    EXPECT_EQ(shown<TitleEditWidget>(harness, "pTitleEditWidget")->lineEdit()->text(), QStringLiteral("Remarks"));
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);

    // The press on the note's text cell reaches the panel through the table.
    note->selectCell(note->grid()->cellAt(0, 0));
    // The two modes exclude each other: the text mode shows the editor row and hides the four
    // settings rows. A row added to the panel has to be assigned to one of the modes, or it stays
    // visible in both.
    EXPECT_FALSE(editorRow->isHidden());
    for (const char* name : {"pWidthHeightSettingWidget", "pAlignSettingWidget", "pTitleEditWidget", "pFontStyleWidget"})
        EXPECT_TRUE(shown<QWidget>(harness, name)->isHidden()) << name;
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("first remark"));
    // The spacer belongs to the mode as well: 20 x 20 beside the text editor, 20 x 157 and
    // vertically expanding under the settings rows. Both sizes are checked because the switch has
    // to work in each direction.
    EXPECT_EQ(bottomSpacer(harness)->sizeHint(), QSize(20, 20));

    // The note is read only after the focus out, which is the event that carries the edited text
    // from the editor to the note.
    editor->setPlainText(QStringLiteral("second remark"));
    loseFocus(editor);
    EXPECT_EQ(note->contentText(), QStringLiteral("second remark"));

    // The same panel is handed over again without clearing the area first. This alone must leave
    // the text mode, otherwise a note selected a second time would still show the editor.
    harness.area()->setConfigUI(panel);
    EXPECT_TRUE(editorRow->isHidden());
    EXPECT_FALSE(shown<QWidget>(harness, "pTitleEditWidget")->isHidden());
    EXPECT_EQ(bottomSpacer(harness)->sizeHint(), QSize(20, 157));
    EXPECT_EQ(bottomSpacer(harness)->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

TEST(NotePanel, TheEditorTakesAtMostOneThousandCharacters)
{
    PanelHarness harness(0);
    auto* note = new NoteItemV2(30);
    harness.place(note, 1);
    harness.area()->setConfigUI(note->configUI());
    note->selectCell(note->grid()->cellAt(0, 0));
    auto* editor = shown<BrixControl::CFieldTextEdit>(harness, "pTextEdit");
    ASSERT_TRUE(editor);
    // 999 characters leave room for exactly one more: the typed b becomes number 1000 and stays,
    // the c would be number 1001 and is refused.
    editor->setPlainText(QString(999, QLatin1Char('a')));
    // setPlainText leaves the cursor at the start, so without this move the typed letters would
    // land in front and the check on the last character would fail.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor->viewport(), QStringLiteral("bc"));
    EXPECT_EQ(editor->toPlainText().size(), 1000);
    EXPECT_TRUE(editor->toPlainText().endsWith(QLatin1Char('b')));
}

TEST(NotePanel, AnEmptyTitleIsAppliedAndAColourChangeIsStoredAndDrawn)
{
    PanelHarness harness(0);
    auto* note = new NoteItemV2(30);
    harness.place(note, 1);
    note->setTitleText(QStringLiteral("Remarks"));
    harness.area()->setConfigUI(note->configUI());
    auto* panel = dynamic_cast<NoteItemConfigUI*>(note->configUI());
    // The slot is called directly with an empty title. The note already has a title, so the check
    // passes only if an empty text overwrites the old one instead of being skipped as no input.
    panel->onTitleEditFinished(QString());
    EXPECT_EQ(note->titleText(), QString());

    const QColor teal(0, 128, 128);
    // Emitting the row's own signal stands for a colour choice and avoids operating the colour
    // list. The colour must arrive twice: as the note's table colour and as the text colour role
    // of its cell.
    emit shown<FontStyleWidget>(harness, "pFontStyleWidget")->signalFontChanged(FontChangeType::ColorChanged, teal);
    EXPECT_EQ(note->tableTextColor(), teal);
    EXPECT_EQ(note->cellData(0, 0, TableCellGrid::TextColorRole).value<QColor>(), teal);
    // button(2) looks the button up by its id in the group, not by its place in the row, so the
    // ids must keep their meaning when buttons are moved. Id 2 is right alignment.
    shown<AlignSettingWidget>(harness, "pAlignSettingWidget")->buttonGroup()->button(2)->click();
    EXPECT_EQ(note->hAlignment(), int(Qt::AlignRight));
}

TEST(ElectricNotePanel, WithoutPictureCellsTheFontIsStillShown)
{
    PanelHarness harness(0);
    auto* note = new NoteElectricItem;
    harness.place(note, 1);
    // The three font values are set before the panel is shown, so they can reach the rows only
    // through filling, which must not depend on the page having pictures.
    note->setTableTextSize(85);
    note->setTableTextBold(true);
    note->setTableTextColor(QColor(0xFF00B3F6));
    harness.area()->setConfigUI(note->configUI());
    auto* font = shown<FontStyleWidget>(harness, "pFontStyleWidget");
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->isHidden());
    // The size is compared through the entry's data role, so the wording of the visible label does
    // not matter.
    EXPECT_EQ(font->sizeWidget()->comboBox()->currentData(FontSizeWidget::SizeRole).toInt(), 85);
    EXPECT_EQ(font->boldWidget()->comboBox()->currentIndex(), 1);
    EXPECT_EQ(font->colorWidget()->currentRow(), 8);
}

TEST(ElectricNotePanel, TheNoteObservesExactlyThePicturesOfTheRows)
{
    PanelHarness harness(3);
    const QList<RadiometricCellItem*> pictures = harness.pictures();
    auto* note = new NoteElectricItem;
    harness.place(note, 1);
    // Pictures 0 and 2 are related and picture 1 is left out, so a selector that simply listed the
    // page's first pictures would fail.
    note->setRelatedPictures({pictures[0], pictures[2]});
    harness.area()->setConfigUI(note->configUI());
    auto* selector = shown<ElectricRelatedPicsSelectWidget>(harness, "relatedSelector");
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->rows().size(), 2);
    EXPECT_EQ(selector->selectedPictures(), (QList<RadiometricCellItem*>{pictures[0], pictures[2]}));

    // The second row is changed to the second picture.
    BrixControl::CComboBox* second = selector->rows()[1]->comboBox;
    // The entry is found by the cell pointer it carries, which keeps the test independent of the
    // order in the box. The new picture takes the place of the old one: {0, 2} becomes {0, 1}.
    second->setCurrentIndex(second->findData(QVariant::fromValue(pictures[1])));
    EXPECT_EQ(note->relatedPictures(), (QList<RadiometricCellItem*>{pictures[0], pictures[1]}));
    // Occurrences are counted rather than searched for, so a note registered twice with one
    // picture shows up as 2.
    const auto observers = [](RadiometricCellItem* picture, NoteElectricItem* observer) {
        const auto& list = picture->ISubject<RadiometricCellItem>::observers();
        return int(std::count(list.begin(), list.end(), observer));
    };
    EXPECT_EQ(observers(pictures[0], note), 1);
    EXPECT_EQ(observers(pictures[1], note), 1);
    // The replaced picture must let go of the note, otherwise the note would still be told of
    // changes in a picture it no longer relates to.
    EXPECT_EQ(observers(pictures[2], note), 0);

    // Removing both rows: the note relates to no picture.
    selector->rows()[1]->deleteButton->click();
    // The rows are deleted from the back, so index 0 still names the remaining row after the first
    // click.
    selector->rows()[0]->deleteButton->click();
    EXPECT_TRUE(note->relatedPictures().isEmpty());
    for (RadiometricCellItem* picture : pictures)
        EXPECT_EQ(observers(picture, note), 0);
}

} // namespace
