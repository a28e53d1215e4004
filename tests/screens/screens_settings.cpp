// The settings pages and the progress overlay, each in a settings store of its own inside
// the gallery's home folder.
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "app/ui/settings/agctemprangesettingitem.h"
#include "app/ui/settings/importsettingitem.h"
#include "app/ui/settings/importsettingwidget.h"
#include "app/ui/settings/languagesettingitem.h"
#include "app/ui/settings/pathsettingitem.h"
#include "app/ui/settings/pathsettingwidget.h"
#include "app/ui/settings/preferencesdialog.h"
#include "app/ui/settings/settingdialog.h"
#include "app/ui/settings/settingmanager.h"
#include "app/ui/settings/versionsettingitem.h"
#include "app/ui/mainframe/feedbackdialog.h"
#include "core/settings/basesetting.h"
#include "app/ui/settings/picsuperpositionsettingitem.h"
#include "app/ui/MaterialTakedAnalyze/picsuperpositionsettingdialog.h"
#include "core/settings/userrecord.h"
#include "platform/brandkit/brandkit.h"
#include "core/paths/locationssetting.h"
#include "app/ui/settings/measurementunitsettingitem.h"
#include "app/ui/settings/measurementunitsettingwidget.h"
#include "tests/screens/gallery.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

using namespace Tarvik;

namespace {

// Points the settings store into the gallery's home folder while the window is built (the
// items read the store at construction), emptied first.
class GallerySettings
{
public:
    // The steps depend on their order: the old places are noted, then both stores are redirected,
    // and last the store is emptied. Objects of this class must not be nested, because the inner
    // destructor would send the settings back to the default folder while the outer one still
    // counts on the gallery's.
    explicit GallerySettings(Screens::GalleryContext& context)
    {
        // QSettings has no call that reads back a path set with setPath, so the folder to return
        // to is worked out here from the standard location.
        m_defaultPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The user record too (it lives in the data folder).
        m_previousData = qgetenv("XDG_DATA_HOME");
        // homePath() is joined to the folder name without a separator, here and below, so it has
        // to end in a slash.
        qputenv("XDG_DATA_HOME", (context.homePath() + QStringLiteral("data")).toUtf8());
        // Both formats are redirected, so the store lands in the gallery's folder whichever of the
        // two is the default format. setPath has no effect on QSettings objects that exist
        // already, which is why the stores used here are created afterwards.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, context.homePath() + QStringLiteral("config"));
        // Must stay below the redirection: a default QSettings opened before it would be the
        // user's own store, and clear would empty that.
        QSettings().clear();
    }
    // Undoes the constructor. Whatever the factory stored is deleted first, while the paths still
    // lead into the gallery's folder, and only then are the old places put back.
    ~GallerySettings()
    {
        // Clearing after the loop below would empty the user's real settings instead of the
        // gallery's.
        QSettings().clear();
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_defaultPath);
        // The record's path depends on XDG_DATA_HOME, so the file is removed before the variable
        // is restored. If no record was written, remove just returns false.
        QFile::remove(BaseRecord::filePath());
        // A null array means the variable was not set at all, while an empty one means it was set
        // to nothing. Keeping the two apart puts the environment back exactly, as qputenv with a
        // null array would leave an empty variable behind.
        if (m_previousData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previousData);
    }

private:
    // The generic config folder, not whatever path was in force before the constructor ran.
    QString m_defaultPath;
    QByteArray m_previousData;
};

// A page as the settings dialog shows it: in the dialog's page area, with its item beside it
// (the item goes with the host; the page goes with the host as its child).
QWidget* host(ISettingItem* item)
{
    // The item's widget has to be an ISettingWidget, as the cast result is used without a test.
    // Callers write their settings before they create the item, and they call host while their
    // GallerySettings is alive, because loadValues runs in here.
    auto* page = qobject_cast<ISettingWidget*>(item->widget());
    page->resize(531, 470);
    // On the dark ground of the settings dialog behind the page.
    QWidget* frame = Screens::onGround(page);
    // Callers create their items with a null parent, so this is what gives the item an owner.
    // Without it the item would outlive the frame.
    item->setParent(frame);
    page->loadValues();
    return frame;
}

// The path page over the gallery's library folder.
QWidget* pathPage(Screens::GalleryContext& context, PathSettingItem** item)
{
    // Lives until pathPage returns, and the result of host is computed before that. Callers that
    // go on working with the frame or the item do so with the default store back in place.
    GallerySettings settings(context);
    // Stored before the item is created, because the items read the store at construction.
    LocationsSetting().setManagePath(context.homePath() + QStringLiteral("Material"));
    *item = new PathSettingItem(nullptr);
    return host(*item);
}

// The settings dialog over a setting manager of its own on the application object (it goes
// with the dialog), on the page with the index.
QWidget* settingDialog(Screens::GalleryContext& context, int page)
{
    // Covers the whole construction: manager, pages and the chosen button are all set up before
    // this object restores the default store at return.
    GallerySettings settings(context);
    LocationsSetting().setManagePath(context.homePath() + QStringLiteral("Material"));
    auto* dialog = new SettingDialog;
    // The manager hangs on the application object while the pages are built, and is initialised
    // before addAllPages. Leaving it there would let a dialog built later in the same run meet the
    // manager of this one.
    auto* manager = new SettingManager(QCoreApplication::instance());
    manager->init();
    dialog->addAllPages();
    dialog->refreshPages();
    // The page is picked by its button id, 0 for the paths screen and 3 for the units screen. An
    // id with no button gives null here, so a change in the ids has to be followed in the two
    // registrations below.
    dialog->pageButtons()->button(page)->setChecked(true);
    // Only this dialog's manager may answer; it is taken off the application object again.
    manager->setParent(nullptr);
    // With its parent gone the manager needs another owner. destroyed is emitted from the QObject
    // destructor, after the destructors of SettingDialog and QWidget have run, so the manager is
    // still there while the dialog tears itself down.
    QObject::connect(dialog, &QObject::destroyed, [manager] { delete manager; });
    return dialog;
}

// Runs during static initialisation and only hands over factories; no widget is created until a
// factory is called. Each factory that touches settings opens its own GallerySettings, so no
// screen inherits values stored by the one before it.
const bool settingsRegistered = [] {
    Screens::registerScreen(QStringLiteral("MeasurementUnitSettingWidget"), QStringLiteral("stored"), [](auto& context) {
        GallerySettings settings(context);
        // The return value is built before the local settings object is destroyed, so the item and
        // its page still see the gallery's store. The same holds for the other factories that
        // return a new object directly.
        return host(new MeasurementUnitSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("MeasurementUnitSettingWidget"), QStringLiteral("edited"), [](auto& context) {
        GallerySettings settings(context);
        auto* item = new MeasurementUnitSettingItem(nullptr);
        QWidget* frame = host(item);
        auto* box = frame->findChild<QComboBox*>(QStringLiteral("tempUnitComb"));
        // The entry is found by its data, not its position, so reordering the list does no harm.
        // If no entry carries 1, findData gives -1 and the box ends up with no selection.
        box->setCurrentIndex(box->findData(1));
        // activated is the signal for a choice by the user, and setCurrentIndex does not emit it.
        // Emitting it by hand runs the page's reaction to an edit.
        emit box->activated(box->currentIndex());
        return frame;
    });
    Screens::registerScreen(QStringLiteral("ImportSettingWidget"), QStringLiteral("copy"), [](auto& context) {
        GallerySettings settings(context);
        // Has to come before the item is created; set afterwards, the value could miss the item's
        // reading of the store.
        QSettings().setValue(QStringLiteral("locations/pictureLeadMode"), 1);
        return host(new ImportSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("AGCTempRangeSettingWidget"), QStringLiteral("target"), [](auto& context) {
        GallerySettings settings(context);
        return host(new AGCTempRangeSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("LanguageSettingWidget"), QStringLiteral("english"), [](auto& context) {
        GallerySettings settings(context);
        const QString folder = context.homePath() + QStringLiteral("translations");
        // Opening a file for writing does not create missing folders, so without this the five
        // files below would not come into being.
        QDir().mkpath(folder);
        for (const char* code : {"en", "fr", "gm", "ja", "zh"}) {
            QFile file(QStringLiteral("%1/Editor_%2.qm").arg(folder, QLatin1String(code)));
            // Opening creates an empty file and the destructor closes it, giving for example
            // Editor_en.qm. The files hold no translations; they are there by name for the item,
            // which is given this folder.
            file.open(QIODevice::WriteOnly);
        }
        QSettings().setValue(QStringLiteral("international/lang"), 31);
        QSettings().setValue(QStringLiteral("international/script"), 0);
        return host(new LanguageSettingItem(nullptr, folder));
    });
    Screens::registerScreen(QStringLiteral("PathSettingWidget"), QStringLiteral("stored"), [](auto& context) {
        // Not needed by this screen, but pathPage writes the new item through the pointer and so
        // must be given a place for it.
        PathSettingItem* item = nullptr;
        return pathPage(context, &item);
    });
    Screens::registerScreen(QStringLiteral("PathSettingWidget"), QStringLiteral("changed"), [](auto& context) {
        PathSettingItem* item = nullptr;
        QWidget* frame = pathPage(context, &item);
        // Looked up by object name, so the spelling here has to follow the widget's exactly. With
        // no match findChild returns null and the call below would crash.
        frame->findChild<QLineEdit*>(QStringLiteral("pFavoritesPathSelectEidt"))
            ->setText(context.homePath() + QStringLiteral("Library2024/"));
        return frame;
    });
    Screens::registerScreen(QStringLiteral("PathSettingWidget"), QStringLiteral("moving"), [](auto& context) {
        PathSettingItem* item = nullptr;
        QWidget* frame = pathPage(context, &item);
        // The start call comes before the progress call, and both carry the same 5. No files are
        // moved: the item's handlers are called directly to bring the page into this state.
        item->onPathSettingModifyStart(5);
        item->onPathSettingProgress(5, 2);
        return frame;
    });
    Screens::registerScreen(QStringLiteral("PicSuperpositionSettingWidget"), QStringLiteral("defaults"), [](auto& context) {
        GallerySettings settings(context);
        return host(new PicSuperpositionSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("PicSuperpositionSettingWidget"), QStringLiteral("all-on"), [](auto& context) {
        GallerySettings settings(context);
        SuperpositionSetting all;
        // Three flags are switched on and the rest of the setting keeps its defaults, enable among
        // them.
        all.emissivity = all.distance = all.envTemp = true;
        // Saved in the user record, not in QSettings. GallerySettings redirects the record's
        // folder too and removes the file afterwards, so these flags do not reach the next screen.
        UserDataRecord().setSuperpositionSetting(all);
        return host(new PicSuperpositionSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("PicSuperpositionSettingWidget"), QStringLiteral("switched-off"), [](auto& context) {
        GallerySettings settings(context);
        SuperpositionSetting off;
        // Only the main switch differs from a default setting, so this screen shows the effect of
        // enable alone.
        off.enable = false;
        UserDataRecord().setSuperpositionSetting(off);
        return host(new PicSuperpositionSettingItem(nullptr));
    });
    Screens::registerScreen(QStringLiteral("PicSuperpositionSettingDialog"), QStringLiteral("defaults"), [](auto& context) {
        GallerySettings settings(context);
        return new PicSuperpositionSettingDialog;
    });
    Screens::registerScreen(QStringLiteral("PicSuperpositionSettingDialog"), QStringLiteral("neutral"), [](auto& context) {
        GallerySettings settings(context);
        // The override is in force just while the dialog is constructed, so it shows in what the
        // constructor reads. Lifting it before returning keeps the neutral brand out of later
        // screens.
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(true);
        auto* dialog = new PicSuperpositionSettingDialog;
        BrandkitSpace::BrandkitTestControl::setNeutralOverride(std::nullopt);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("SettingDialog"), QStringLiteral("paths"),
                            [](auto& context) { return settingDialog(context, 0); });
    Screens::registerScreen(QStringLiteral("SettingDialog"), QStringLiteral("units"),
                            [](auto& context) { return settingDialog(context, 3); });
    Screens::registerScreen(QStringLiteral("VersionSettingWidget"), QStringLiteral("about"), [](auto& context) {
        GallerySettings settings(context);
        return host(new VersionSettingItem(nullptr));
    });
    // With the address of a brand that names one, and of one that names none.
    Screens::registerScreen(QStringLiteral("FeedbackDialog"), QStringLiteral("link"), [](auto& context) {
        GallerySettings settings(context);
        // Fixed per screen, so the feedback dialog is built for a known language whatever the
        // machine's locale is.
        InternationalSetting().setLanguage(QLocale::English, QLocale::AnyScript);
        BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::string("https://feedback.calidrex.test/"));
        auto* dialog = new FeedbackDialog;
        // Passing nullopt lifts the override. Left in place, the address would carry over into any
        // dialog built later in the same process.
        BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::nullopt);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("FeedbackDialog"), QStringLiteral("no-address"), [](auto& context) {
        GallerySettings settings(context);
        InternationalSetting().setLanguage(QLocale::English, QLocale::AnyScript);
        // A string is passed here and not nullopt, which would lift the override and bring back
        // the address of the brand in use.
        BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::string());
        auto* dialog = new FeedbackDialog;
        BrandkitSpace::BrandkitTestControl::setContactUrlOverride(std::nullopt);
        return dialog;
    });
    Screens::registerScreen(QStringLiteral("FeedbackDialog"), QStringLiteral("qr"), [](auto& context) {
        GallerySettings settings(context);
        InternationalSetting().setLanguage(QLocale::Chinese, QLocale::SimplifiedHanScript);
        return new FeedbackDialog;
    });
    // The preferences dialog with default templates (the change button shown) and with
    // templates chosen each time.
    for (const bool eachTime : {false, true}) {
        // Registers two screens from one factory body. eachTime is captured by value because the
        // factory is kept after the loop variable has gone.
        Screens::registerScreen(QStringLiteral("PreferencesDialog"),
                                eachTime ? QStringLiteral("each-time") : QStringLiteral("default-templates"),
                                [eachTime](auto& context) {
                                    GallerySettings settings(context);
                                    ReportTemplateInfo info;
                                    info.notRemembered = eachTime;
                                    AccessibilitySetting().setReportTemplate(info);
                                    const QString library = context.homePath() + QStringLiteral("Materials");
                                    // The library folder is really created, while the Captures
                                    // path below is stored without a folder being made for it.
                                    QDir().mkpath(library);
                                    LocationsSetting().setManagePath(library);
                                    UserDataRecord().setCapPicturePath(context.homePath() + QStringLiteral("Captures"));
                                    InternationalSetting().setTempUnit(InternationalSetting::Celsius);
                                    return new PreferencesDialog;
                                });
    }
    Screens::registerScreen(QStringLiteral("ProgressWidget"), QStringLiteral("quarter"), [](auto&) {
        auto* parent = new QWidget;
        parent->setObjectName(QStringLiteral("ProgressParent"));
        parent->resize(600, 400);
        auto* layout = new QVBoxLayout(parent);
        auto* behind = new QLabel(QCoreApplication::translate("Tarvik::ImportSettingWidget", "CopycopymodeButton"), parent);
        layout->addWidget(behind);
        auto* overlay = new ProgressWidget(parent);
        overlay->setInnerMaximumSize(QSize(357, 87));
        overlay->setTextPos(0);
        overlay->setMessageVisible(true);
        overlay->setMessageText(QCoreApplication::translate("Tarvik::ISettingWidget", "Set content update. Msg"));
        // One of four parts done gives the quarter in the screen's name. Total and done have to be
        // changed together to keep it.
        overlay->setTotal(4);
        overlay->showOverParent();
        overlay->setDone(1);
        // Called by hand after setDone so that the new count is applied before the window is
        // handed over. The overlay is a child of parent and goes with it.
        overlay->updateProgress();
        return parent;
    });
    return true;
}();

} // namespace
