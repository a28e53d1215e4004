// The analysis-control widgets of the tool bars: the show-mode selector closed and open on
// the blend row, the palette list open with two groups, the check list open and the frame
// with slider. A selector's popup is a window of its own; the open states draw it as a child
// of the host, below its control, as the user sees them together.
#include "app/ui/MaterialTakedAnalyze/dialogs/advancededitdialog.h"
#include "app/control/material/offlinepictakedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxView.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ComboBoxWithCheckBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/FrameWithSlider.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ReDiagnoseMismatchedWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ScaleComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeComboBox.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"
#include "app/ui/MaterialTakedAnalyze/zoomcontrolslider.h"
#include "tests/screens/gallery.h"

#include <QAbstractItemView>
#include <QLinearGradient>
#include <QPainter>

using namespace Tarvik;

namespace {

// A sample strip of a palette: a horizontal gradient through the given colours.
QPixmap paletteSample(const QList<QColor>& colours)
{
    QPixmap pixmap(85, 58);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 85, 0);
    // The stops are spread evenly from 0 to 1 over the gaps between the colours, so the list needs
    // two or more: five colours land at 0, 0.25, 0.5, 0.75 and 1.
    for (int i = 0; i < colours.size(); ++i)
        gradient.setColorAt(double(i) / (colours.size() - 1), colours[i]);
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// Puts a selector's popup inside the host, right-aligned below the control.
void embedPopup(QWidget* host, QWidget* control, QWidget* popup)
{
    // The popup becomes a child of the host, which then owns it. Changing the parent or the flags
    // hides a widget, so show() has to come last, and the move has to follow the new parent
    // because its position counts from there.
    popup->setParent(host);
    popup->setWindowFlags(Qt::Widget);
    // The control must be a direct child of the host for its geometry to fit, and the popup needs
    // its final width by now. QRect::right() is the last pixel inside, hence the + 1: a control at
    // 300, 12 of 160 x 32 ends at 460, and so does the popup. bottom() is 43 there, so the popup
    // starts at 49, five free pixels below the control.
    popup->move(control->geometry().right() + 1 - popup->width(), control->geometry().bottom() + 6);
    popup->show();
}

QWidget* showModeHost(bool open)
{
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("BrixGalleryHost"));
    auto* combo = new ShowModeComboBox(host);
    combo->setObjectName(QStringLiteral("ShowModeComboBox"));
    combo->setGeometry(300, 12, 160, 32);
    // Mode 4 is the blend row that the open state is meant to show. The mode and the blend value
    // are set before the popup is embedded, so it appears with them.
    combo->setShowMode(open ? 4 : 0);
    combo->setMixAlpha(60);
    host->resize(open ? 480 : 480, open ? 280 : 56);
    if (open)
        embedPopup(host, combo, combo->popup());
    return host;
}

// The zoom drop-down at 100 %, and open with its slider at 200 %.
QWidget* scaleHost(bool open)
{
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("BrixGalleryHost"));
    auto* combo = new ScaleComboBox(host);
    combo->setObjectName(QStringLiteral("ScaleComboBox"));
    combo->setGeometry(260, 12, 120, 32);
    // The closed height leaves the same 12 pixels below the control as above it: 12 + 32 + 12 =
    // 56.
    host->resize(400, open ? 110 : 56);
    if (open) {
        ZoomControlSlider* slider = combo->popup();
        // The slider gets its size before embedPopup(), which aligns it by its width. The control
        // ends at 380, so a slider 300 wide starts at 80; from 49 it reaches down to 89, inside
        // the host's 110.
        slider->resize(300, 40);
        slider->setScale(2.0);
        embedPopup(host, combo, slider);
    }
    return host;
}

const bool analysiscontrolRegistered = [] {
    Screens::registerScreen(QStringLiteral("ScaleComboBox"), QStringLiteral("closed"),
                            [](Screens::GalleryContext&) { return scaleHost(false); });
    Screens::registerScreen(QStringLiteral("ScaleComboBox"), QStringLiteral("open"),
                            [](Screens::GalleryContext&) { return scaleHost(true); });
    Screens::registerScreen(QStringLiteral("ShowModeComboBox"), QStringLiteral("closed"),
                            [](Screens::GalleryContext&) { return showModeHost(false); });
    Screens::registerScreen(QStringLiteral("ShowModeComboBox"), QStringLiteral("open-blending"),
                            [](Screens::GalleryContext&) { return showModeHost(true); });
    Screens::registerScreen(QStringLiteral("ComboBoxView"), QStringLiteral("open"), [](Screens::GalleryContext&) {
        auto* host = new QWidget;
        host->setObjectName(QStringLiteral("BrixGalleryHost"));
        auto* view = new ComboBoxView(host);
        view->setObjectName(QStringLiteral("ComboBoxView"));
        // At the right of a host as wide as the open list, which opens below it.
        const int width = view->popup()->width() + 30;
        // The control ends 10 pixels before the host's right edge. The popup is aligned to that
        // edge and is 30 narrower than the host, which leaves 20 pixels free at its left.
        view->setGeometry(width - 170, 12, 160, 32);
        // The colour lists stand in the order of the names below, and the two are matched by
        // index. A new palette needs an entry at the same place in both.
        const QList<QList<QColor>> common = {
            {Qt::black, QColor(120, 20, 140), QColor(230, 80, 20), QColor(255, 220, 80), Qt::white},
            {Qt::black, Qt::white},
            {Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::red},
            {QColor(20, 20, 90), QColor(200, 40, 40), QColor(255, 240, 200)},
            {Qt::white, Qt::black},
        };
        const QStringList names = {QStringLiteral("Iron"), QStringLiteral("White hot"), QStringLiteral("Rainbow"),
                                   QStringLiteral("Lava"), QStringLiteral("Black hot")};
        // The index also serves as the item's data, so the common palettes carry 0 to 4.
        for (int i = 0; i < names.size(); ++i)
            view->addItem(QStringLiteral("Common palettes"), names[i], paletteSample(common[i]), i);
        // The group is given as text with each item, so the text has to be the same for both alarm
        // palettes. Their data, 17 and 18, keep clear of the 0 to 4 used above.
        view->addItem(QStringLiteral("Alarm palettes"), QStringLiteral("High alarm"),
                      paletteSample({Qt::black, Qt::gray, Qt::red}), 17);
        view->addItem(QStringLiteral("Alarm palettes"), QStringLiteral("Low alarm"),
                      paletteSample({Qt::blue, Qt::gray, Qt::white}), 18);
        // The choice goes by the data and not by the row: 2 is the third name, Rainbow. The items
        // have to be added before.
        view->setCurrentData(2);
        host->resize(width, 470);
        embedPopup(host, view, view->popup());
        return host;
    });
    Screens::registerScreen(QStringLiteral("ComboBoxWithCheckBox"), QStringLiteral("open"),
                            [](Screens::GalleryContext&) {
                                auto* host = new QWidget;
                                host->setObjectName(QStringLiteral("BrixGalleryHost"));
                                auto* box = new ComboBoxWithCheckBox(host);
                                box->setObjectName(QStringLiteral("ComboBoxWithCheckBox"));
                                box->setGeometry(12, 12, 280, 32);
                                box->addItems({{QStringLiteral("Maximum"), 1, true},
                                               {QStringLiteral("Minimum"), 2, false},
                                               {QStringLiteral("Average"), 3, true},
                                               {QStringLiteral("Difference"), 4, false}});
                                // Qt keeps a combo box's list in a popup window of its own, which
                                // a picture of the host would not contain. Moving the view into
                                // the host makes it part of the picture, and show() is needed
                                // because the new parent hides it.
                                QAbstractItemView* view = box->view();
                                view->setParent(host);
                                // The list is as wide as the box and starts two pixels below it,
                                // which ends at 44. The height allows 28 pixels for each of the
                                // four items, so it ends at 158 of the host's 170; another item
                                // needs a larger factor and a higher host.
                                view->setGeometry(12, 46, 280, 4 * 28);
                                view->show();
                                host->resize(304, 170);
                                return host;
                            });
    Screens::registerScreen(QStringLiteral("FrameWithSlider"), QStringLiteral("shown"), [](Screens::GalleryContext&) {
        // The frame needs no host: it is returned as the window itself and keeps its own size.
        auto* frame = new FrameWithSlider;
        frame->setHelpTip(QStringLiteral("How much of the visible picture shows through"));
        frame->setSliderValue(60);
        return frame;
    });
    return true;
}();

} // namespace

// The palette bar in manual mode (both handles and tips; also in Kelvin), automatic mode, on a
// uniform scene (automatic, and manual over 10..60) and cleared, and the readout beside the
// strip.
#include "app/ui/MaterialTakedAnalyze/widgets/PseudoColorBarWidget.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ToolTipWidget.h"
#include "core/settings/basesetting.h"

#include <QHBoxLayout>

namespace {

QPixmap ironStrip()
{
    // A new pixmap has undefined contents, so the fill has to cover all of it. The gradient runs
    // down the full 256 rows, with the light end at the top and the dark end at the bottom.
    QPixmap pixmap(14, 256);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, 256);
    gradient.setColorAt(0.0, QColor(255, 250, 220));
    gradient.setColorAt(0.25, QColor(255, 200, 40));
    gradient.setColorAt(0.5, QColor(230, 70, 30));
    gradient.setColorAt(0.75, QColor(130, 20, 130));
    gradient.setColorAt(1.0, QColor(10, 5, 40));
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// Mode 0 cleared; 1 automatic, 2 manual; 11 automatic and 12 manual (10..60) on a uniform
// 22 degree scene; 22 manual in Kelvin (four-digit range boxes).
QWidget* paletteBar(int mode)
{
    // The unit is a program setting shared by all screens, so the current one is remembered before
    // Kelvin is set and is written back at the end.
    const InternationalSetting::TempUnitEnum unit = InternationalSetting().tempUnit();
    if (mode == 22)
        InternationalSetting().setTempUnit(InternationalSetting::Kelvin);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("BrixGalleryHost"));
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* bar = new PseudoColorBarWidget(host);
    // The fixed size and the margins of 8 on each side give the host's size: 103 + 16 = 119 and
    // 663 + 16 = 679.
    bar->setFixedSize(103, 663);
    layout->addWidget(bar);
    host->resize(119, 679);
    // Showing the host here runs its layout, so the bar has its final place and size before the
    // strip, the range and the mode are set.
    host->show();
    bar->setColorBarPixmap(ironStrip());
    if (mode == 11 || mode == 12) {
        // Each pair is given with the upper value first: the scene's range, then the range of the
        // bar. Mode 11 passes 22 four times, so both ranges have no width; mode 12 keeps the scene
        // at 22 and opens the bar to 60 and 10.
        bar->updateTempRange(22.0, 22.0, mode == 12 ? 60.0 : 22.0, mode == 12 ? 10.0 : 22.0);
        // Taking off 10 leaves the bar's own mode: 11 becomes 1, automatic, and 12 becomes 2,
        // manual.
        bar->setAgcMode(mode - 10);
    } else if (mode == 22) {
        // Read as Celsius, the upper values 1250 and 1200 are 1523.15 and 1473.15 in Kelvin, which
        // gives the range boxes their four digits.
        bar->updateTempRange(1250.0, -20.0, 1200.0, 60.0);
        bar->setAgcMode(2);
    } else if (mode > 0) {
        // The automatic and the manual state share these values, so their pictures differ only by
        // what the mode changes.
        bar->updateTempRange(45.0, 12.5, 38.2, 21.4);
        bar->setAgcMode(mode);
    } else {
        // The strip was set above in this case too, so the picture shows a bar that is cleared
        // after it had one.
        bar->clearRange();
    }
    // Each branch comes through here, so no later screen is drawn in Kelvin by accident. The bar
    // must have made its texts by now, as anything that reads the unit later gets the restored
    // one.
    InternationalSetting().setTempUnit(unit);
    return host;
}

const bool analysiscontrolBarRegistered = [] {
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("manual"),
                            [](Screens::GalleryContext&) { return paletteBar(2); });
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("auto"),
                            [](Screens::GalleryContext&) { return paletteBar(1); });
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("uniform-auto"),
                            [](Screens::GalleryContext&) { return paletteBar(11); });
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("uniform-manual"),
                            [](Screens::GalleryContext&) { return paletteBar(12); });
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("manual-kelvin"),
                            [](Screens::GalleryContext&) { return paletteBar(22); });
    Screens::registerScreen(QStringLiteral("PseudoColorBarWidget"), QStringLiteral("cleared"),
                            [](Screens::GalleryContext&) { return paletteBar(0); });
    Screens::registerScreen(QStringLiteral("ToolTipWidget"), QStringLiteral("readout"), [](Screens::GalleryContext&) {
        auto* readout = new ToolTipWidget;
        // The colour is the middle stop of the iron strip above, so the readout matches a colour
        // the palette bar really shows.
        readout->setColorAndText(QColor(230, 70, 30), QStringLiteral("31.6°C"));
        return readout;
    });
    return true;
}();

// The advanced edit dialog as it opens and after the user moved the values.
const bool registeredDialogs = [] {
    Screens::registerScreen(QStringLiteral("AdvancedEditDialog"), QStringLiteral("default"),
                            [](Screens::GalleryContext&) {
                                auto* dialog = new AdvancedEditDialog;
                                // The values are given by position, so their meaning hangs on the
                                // order of the fields in the parameter type.
                                dialog->setAdvancedEditParam({50, 50, 50, 0, 1, 50, 0});
                                return dialog;
                            });
    Screens::registerScreen(QStringLiteral("AdvancedEditDialog"), QStringLiteral("edited"),
                            [](Screens::GalleryContext&) {
                                auto* dialog = new AdvancedEditDialog;
                                // Compared with the default state, the first three values and the
                                // last one are changed; the fourth to sixth stay at 0, 1 and 50.
                                dialog->setAdvancedEditParam({72, 38, 100, 0, 1, 50, 15});
                                return dialog;
                            });
    return true;
}();

// The mismatch bar of an offline picture whose camera found a general defect while the
// program found it normal.
const bool registeredDiagnosis = [] {
    Screens::registerScreen(QStringLiteral("ReDiagnoseMismatchedWidget"), QStringLiteral("mismatch"),
                            [](Screens::GalleryContext&) {
                                auto* bar = new ReDiagnoseMismatchedWidget;
                                OfflinePicTakedMaterial picture(std::string(), 0);
                                // The data are read, changed and written back, so the remaining
                                // fields keep what the picture started with.
                                OfflineExtraData data = picture.getOfflineData();
                                // The two levels have to differ for a mismatch: 4 stands for the
                                // camera's general defect, 1 below for the program's normal
                                // result. Equal levels would not give the state this screen is
                                // named after.
                                data.storedDiagnosisLevel = 4;
                                data.diagnosisFormulaIndex = 1;
                                data.diagnosisLevel = 1;
                                // The levels are written into the picture before the bar is given
                                // it, so the bar finds the mismatch at once.
                                picture.setOfflineData(data);
                                bar->setTakedMaterial(&picture);
                                bar->resize(760, 66);
                                return bar;
                            });
    return true;
}();

} // namespace
