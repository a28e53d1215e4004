// The widget library's dialogs, notices, calendars and controls.
#include "platform/brixcontrol/brixcontrol.h"
#include "tests/screens/gallery.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace BrixControl;

namespace {

// A plain window in the library's look that hosts controls or notices.
QWidget* host(const QSize& size)
{
    // The window has no parent, so whoever receives the pointer owns it. The helpers make their
    // controls and notices children of this window, and Qt deletes them together with it.
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("BrixGalleryHost"));
    // Asks Qt to paint the background that a style sheet gives this widget; a rule can pick it out
    // by the object name set above.
    window->setAttribute(Qt::WA_StyledBackground, true);
    // An empty brace as the argument makes a QSize of -1 by -1, which is not valid, so the window
    // keeps no size of its own and its layout decides. controls() relies on this; the notice and
    // range hosts pass real sizes.
    if (size.isValid())
        window->resize(size);
    return window;
}

// Puts one notice on a bare host. No layout manages the notice, so the 520 by 130 pixels must
// leave it enough room. The state is one of the CNomalMessage constants, passed on as a plain int.
QWidget* message(int state, const QString& text)
{
    QWidget* window = host({520, 130});
    auto* notice = new CNomalMessage(window);
    notice->setState(state);
    notice->setMsgText(text);
    notice->setCloseEable(true);
    notice->setTimeOut(0);
    notice->setShadowIsShow(true);
    // The host itself is still hidden here, so the notice only appears once the host is shown.
    notice->show();
    return window;
}

// Builds a message dialog without a parent and returns it without running it, so the gallery can
// show it and no modal loop blocks. The size number is handed through unchanged: the three
// one-line messages pass 0, the longer error text passes 1.
CModalTipDialog* tip(Testing::ModalKind kind, const QString& text, int size)
{
    return CModalTipDialog::createMessageDialog(kind, text, size, nullptr);
}

// Builds one page holding a sample of the library's controls, a form on the left and a column on
// the right. The enabled and disabled screens share this builder, so a control added here turns up
// in both.
QWidget* controls(bool enabled)
{
    QWidget* window = host({});
    auto* grid = new QGridLayout(window);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);

    auto* left = new QFormLayout;
    left->setVerticalSpacing(10);
    left->setHorizontalSpacing(12);
    // The row layout is made without a parent because addRow() below puts it into the form, which
    // then owns it. The buttons are given the window as parent straight away.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(new CPrimaryButton(QStringLiteral("Analyse"), window));
    buttons->addWidget(new CPushButton(QStringLiteral("Export"), window));
    auto* drop = new CDropDownPushButton(QStringLiteral("Palette"), window);
    buttons->addWidget(drop);
    auto* link = new CLinkButton(QStringLiteral("Details"), window);
    link->setMode(1);
    buttons->addWidget(link);
    left->addRow(new CLabel(QStringLiteral("Buttons"), window), buttons);

    auto* checks = new QHBoxLayout;
    checks->setSpacing(12);
    // The check boxes and the switches come in pairs, one on and one off, so that both states can
    // be compared on the same page.
    auto* check = new CCheckBox(QStringLiteral("Show rules"), window);
    check->setChecked(true);
    checks->addWidget(check);
    checks->addWidget(new CCheckBox(QStringLiteral("Show grid"), window));
    auto* on = new CSwitchControl(window);
    on->setToggle(true);
    checks->addWidget(on);
    checks->addWidget(new CSwitchControl(window));
    left->addRow(new CLabel(QStringLiteral("Options"), window), checks);

    auto* group = new CRadioGroup(window);
    group->addItem(QStringLiteral("Celsius"));
    group->addItem(QStringLiteral("Fahrenheit"));
    group->addItem(QStringLiteral("Kelvin"));
    group->setCheckedItem(0);
    left->addRow(new CLabel(QStringLiteral("Unit"), window), group);

    auto* combo = new CComboBox(window);
    combo->AddItem(QStringLiteral("Iron"), QStringLiteral("Iron palette"), 0);
    combo->AddItem(QStringLiteral("Rainbow"), QString(), 1);
    left->addRow(new CLabel(QStringLiteral("Palette"), window), combo);
    auto* base = new CBaseComboBox(window);
    base->addItems({QStringLiteral("Point"), QStringLiteral("Line"), QStringLiteral("Rectangle")});
    // Switches off a single entry while the box itself stays usable, so even the enabled page has
    // an entry that cannot be chosen.
    base->setItemEnable(1, false);
    left->addRow(new CLabel(QStringLiteral("Rule"), window), base);

    auto* name = new CLineEdit(window);
    name->setPlaceholder(QStringLiteral("Picture name"));
    left->addRow(new CLabel(QStringLiteral("Name"), window), name);
    auto* distance = new CFixedContentLineEdit(window);
    distance->setText(QStringLiteral("2.5"));
    distance->SetLabelText(1, QStringLiteral("m"));
    left->addRow(new CLabel(QStringLiteral("Distance"), window), distance);
    auto* emissivity = new CDoubleSpinBox(window);
    // The range is set before the value, so the value is judged against the final limits. 0.95
    // lies between 0.01 and 1.0 and is 94 steps of 0.01 above the lower end.
    emissivity->setRange(0.01, 1.0);
    emissivity->setSingleStep(0.01);
    emissivity->setValue(0.95);
    left->addRow(new CLabel(QStringLiteral("Emissivity"), window), emissivity);
    auto* search = new CSearchLine(window);
    search->setPlaceholder(QStringLiteral("Search materials"));
    left->addRow(new CLabel(QStringLiteral("Search"), window), search);
    auto* path = new CPathFrame(window);
    path->SetDirectory(QStringLiteral("/home/user/Pictures"));
    left->addRow(new CLabel(QStringLiteral("Folder"), window), path);
    auto* slider = new CSlider(window);
    // With a range of 0 to 100, the value 40 puts the handle two fifths of the way along, clear of
    // both ends.
    slider->setRange(0, 100);
    slider->setValue(40);
    left->addRow(new CLabel(QStringLiteral("Opacity"), window), slider);

    auto* right = new QVBoxLayout;
    auto* remark = new CFieldTextEdit(window);
    remark->setTextEditType(1);
    // The limit is in place before the text arrives. The sentence has 44 characters, so it stays
    // well below 200 and is not an example of text that is too long.
    remark->setMaxNum(200);
    remark->setPlainText(QStringLiteral("Hot spot on the left hinge of the kiln door."));
    remark->setFixedHeight(70);
    right->addWidget(remark);
    auto* progress = new QHBoxLayout;
    auto* round = new CRoundProgressBar(window);
    round->setPercentage(64);
    round->setFixedSize(64, 64);
    progress->addWidget(round);
    auto* bar = new CIconTextProgressBar(window);
    bar->setRadius(2);
    bar->setPercentage(42.0f);
    bar->setTextPos(1);
    // The stretch of 1 gives the bar all the width left over in the row, while the ring beside it
    // is fixed at 64 by 64 pixels.
    progress->addWidget(bar, 1);
    right->addLayout(progress);
    auto* table = new CTableView(window);
    // A Qt view does not take ownership of its model, so the model is made a child of the table
    // and is deleted with it. The same is done for the empty table below.
    auto* model = new CStandardItemModel(0, 3, table);
    model->setHorizontalHeaderLabels({QStringLiteral("Rule"), QStringLiteral("Max"), QStringLiteral("Min")});
    // Each row lists three items to match the three columns declared above. The model takes
    // ownership of the items, so nothing here has to delete them.
    model->appendRow({new QStandardItem(QStringLiteral("P1")), new QStandardItem(QStringLiteral("78.4 \u00B0C")),
                      new QStandardItem(QStringLiteral("78.4 \u00B0C"))});
    model->appendRow({new QStandardItem(QStringLiteral("R1")), new QStandardItem(QStringLiteral("92.1 \u00B0C")),
                      new QStandardItem(QStringLiteral("31.7 \u00B0C"))});
    table->setModel(model);
    table->verticalHeader()->hide();
    // Stretching makes the columns share the table's width evenly, so the headings need no
    // horizontal scrolling.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setFixedHeight(110);
    right->addWidget(table);
    auto* empty = new CTableView(window);
    // Two columns and no rows: the headings are there but no data is, which is the state the empty
    // picture set below is meant for.
    auto* emptyModel = new CStandardItemModel(0, 2, empty);
    emptyModel->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Time")});
    empty->setModel(emptyModel);
    empty->setEmptyPixmap(QPixmap(QStringLiteral(":/brixcontrol/icons/empty.svg")));
    empty->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    empty->setFixedHeight(90);
    right->addWidget(empty);
    // Takes up the spare height under the last table, so the right column stays at the top when
    // the form on the left is taller.
    right->addStretch(1);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnMinimumWidth(1, 280);
    // Qt passes a parent's disabled state on to its children, so one call at the end covers every
    // control built above. With true it changes nothing, as widgets start enabled, and the list
    // entry switched off earlier stays off.
    window->setEnabled(enabled);
    return window;
}

// The constant exists so that its initialiser runs during static initialisation and registers the
// screens. No QApplication need exist at that moment, and widgets cannot be created without one,
// so only factories are handed over here; the widgets must be built inside them.
const bool brixcontrolRegistered = [] {
    using Kind = Testing::ModalKind;
    // Factories that need nothing from the gallery take the context as an unnamed auto reference;
    // those that show dates name its type and use its clock.
    Screens::registerScreen(QStringLiteral("CModalTipDialog"), QStringLiteral("information"), [](auto&) {
        return tip(Kind::Information, QStringLiteral("The picture was exported to the report folder."), 0);
    });
    Screens::registerScreen(QStringLiteral("CModalTipDialog"), QStringLiteral("warning"), [](auto&) {
        return tip(Kind::Warning, QStringLiteral("The selected pictures have different measurement parameters."), 0);
    });
    Screens::registerScreen(QStringLiteral("CModalTipDialog"), QStringLiteral("success"), [](auto&) {
        return tip(Kind::Success, QStringLiteral("12 pictures were saved."), 0);
    });
    Screens::registerScreen(QStringLiteral("CModalTipDialog"), QStringLiteral("error"), [](auto&) {
        return tip(Kind::Error,
                   QStringLiteral("The file could not be opened: it is not a radiometric picture or it is damaged."),
                   1);
    });
    // Put together by hand instead of through tip(), because it needs a content title apart from
    // the body text and its own wording on the two answer buttons.
    Screens::registerScreen(QStringLiteral("CModalTipDialog"), QStringLiteral("question"), [](auto&) {
        auto* dialog = new CModalTipDialog;
        dialog->SetTitle(CModalTipDialog::constString(CModalTipDialog::Information));
        dialog->setDialogModel(CModalTipDialog::ModelQuestion);
        dialog->setContentTitle(QStringLiteral("Save the changes?"));
        dialog->setContentText(QStringLiteral("Three pictures were edited since they were last saved."));
        dialog->SetYesAndNoText(QStringLiteral("Save"), QStringLiteral("Discard"));
        dialog->setDialogSize(CModalTipDialog::Standard);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("CWarningDlg"), QStringLiteral("default"), [](auto&) {
        auto* dialog = new CWarningDlg(nullptr, 0);
        dialog->SetTitle(CModalTipDialog::constString(CModalTipDialog::Caution));
        // The text carries markup, a bold folder name and a line break, so the screen also shows
        // how the dialog lays out rich text.
        dialog->SetText(QStringLiteral("The folder <b>Material</b> holds 214 pictures.<br>Remove them from the "
                                       "library? The files stay on the disk."));
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("CBaseDialogWithBottom"), QStringLiteral("customButtons"), [](auto&) {
        auto* dialog = new CBaseDialogWithBottom(nullptr);
        dialog->SetTitle(QStringLiteral("Same file name"));
        // The layout goes on the widget the dialog offers for content, not on the dialog, whose
        // own layout holds the frame and the buttons. The label and the check box get the same
        // widget as parent.
        auto* layout = new QVBoxLayout(dialog->GetSetUpUiWidget());
        layout->setContentsMargins(24, 20, 24, 8);
        auto* text = new QLabel(QStringLiteral("IR_20260102_030405.jpg already exists in the chosen folder."),
                                dialog->GetSetUpUiWidget());
        text->setObjectName(QStringLiteral("SameNameText"));
        text->setWordWrap(true);
        layout->addWidget(text);
        layout->addWidget(new CCheckBox(QStringLiteral("Do the same for the other files"), dialog->GetSetUpUiWidget()));
        // Two further answers are asked for one at a time and labelled at once, while Replace only
        // renames the dialog's confirm button. That makes three choices beside whatever else the
        // dialog shows.
        dialog->NewCustomBtn()->setText(QStringLiteral("Keep both"));
        dialog->NewCustomBtn()->setText(QStringLiteral("Skip"));
        dialog->SetConfirmBtnText(QStringLiteral("Replace"));
        dialog->setMinimumWidth(460);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("CPopoverDialog"), QStringLiteral("below"), [](auto&) {
        auto* popover = new CPopoverDialog(nullptr, CPopoverDialog::Below);
        auto* layout = new QVBoxLayout(popover->GetSetUpUiWidget());
        layout->setContentsMargins(12, 10, 12, 10);
        auto* text = new QLabel(QStringLiteral("Drag a rule onto the picture to measure there."),
                                popover->GetSetUpUiWidget());
        text->setObjectName(QStringLiteral("PopoverText"));
        layout->addWidget(text);
        // There is no real control to point at, so the popover gets a fixed rectangle of 40 by 24
        // pixels, covering x 200 to 239 and y 100 to 123.
        popover->setTargetRect(QRect(200, 100, 40, 24));
        return popover;
    });
    Screens::registerScreen(QStringLiteral("CNomalMessage"), QStringLiteral("success"), [](auto&) {
        return message(CNomalMessage::Success, QStringLiteral("The report was exported."));
    });
    Screens::registerScreen(QStringLiteral("CNomalMessage"), QStringLiteral("warning"), [](auto&) {
        return message(CNomalMessage::Warning, QStringLiteral("Two pictures have no temperature data."));
    });
    Screens::registerScreen(QStringLiteral("CNomalMessage"), QStringLiteral("failure"), [](auto&) {
        return message(CNomalMessage::Failure, QStringLiteral("The disk is full; nothing was saved."));
    });
    Screens::registerScreen(QStringLiteral("CNotificationDlg"), QStringLiteral("twoNotes"), [](auto&) {
        QWidget* window = host({460, 150});
        auto* panel = new CNotificationDlg(window);
        for (const char* text : {"Importing 24 pictures from the camera.", "3 videos wait for conversion."}) {
            auto* note = new QLabel(QLatin1String(text));
            note->setObjectName(QStringLiteral("Note"));
            panel->addNoteWidget(note);
        }
        // The host has no layout, so the panel has to be placed by hand, 20 pixels in from the
        // left and from the top.
        panel->move(20, 20);
        panel->show();
        return window;
    });
    Screens::registerScreen(QStringLiteral("CBeginEndCalendarWidget"), QStringLiteral("default"),
                            [](Screens::GalleryContext& context) {
                                auto* calendar = new CBeginEndCalendarWidget;
                                // Both ends come from the gallery's clock and not from the system
                                // time. Six days back to now covers seven calendar days when both
                                // ends are counted.
                                calendar->setRange(context.now().addDays(-6), context.now());
                                return calendar;
                            });
    Screens::registerScreen(QStringLiteral("CBeginEndCalendarWidget"), QStringLiteral("endBeforeStart"),
                            [](Screens::GalleryContext& context) {
                                auto* calendar = new CBeginEndCalendarWidget;
                                // The end lies three days before the start on purpose. The check
                                // is then called directly, since no user input happens here that
                                // could set it off.
                                calendar->setRange(context.now(), context.now().addDays(-3));
                                calendar->checkRange();
                                return calendar;
                            });
    Screens::registerScreen(QStringLiteral("CCalendarTimeWidget"), QStringLiteral("default"),
                            [](Screens::GalleryContext& context) {
                                auto* calendar = new CCalendarTimeWidget;
                                calendar->setDateTime(context.now());
                                return calendar;
                            });
    Screens::registerScreen(QStringLiteral("CRangeDateTimeEdit"), QStringLiteral("empty"), [](auto&) {
        QWidget* window = host({420, 56});
        auto* layout = new QVBoxLayout(window);
        // The edit is left as constructed, with no range given; the next screen uses the same host
        // size with a seven-day range, so the two can be compared.
        layout->addWidget(new CRangeDateTimeEdit(window));
        return window;
    });
    Screens::registerScreen(QStringLiteral("CRangeDateTimeEdit"), QStringLiteral("range"),
                            [](Screens::GalleryContext& context) {
                                QWidget* window = host({420, 56});
                                auto* layout = new QVBoxLayout(window);
                                auto* range = new CRangeDateTimeEdit(window);
                                range->setDateTimeRange(context.now().addDays(-7), context.now());
                                layout->addWidget(range);
                                return window;
                            });
    Screens::registerScreen(QStringLiteral("Controls"), QStringLiteral("enabled"), [](auto&) { return controls(true); });
    Screens::registerScreen(QStringLiteral("Controls"), QStringLiteral("disabled"), [](auto&) { return controls(false); });
    return true;
}();

} // namespace
