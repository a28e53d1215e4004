// Windows that prove the gallery's checks (drawn only with --selftest).
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Registers four small windows during static initialisation; the lambda's result only gives the
// constant something to be initialised with. Three of them each carry one planted defect: a key
// without a translation, a key replaced before the factory returns, and a label narrower than its
// text in one language. They share the object name SelfTestWindow and leave the context unused.
// The fourth turns the check on the context itself, building its label only when the four fixture
// files are there.
const bool selftestRegistered = [] {
    Screens::registerSelfTestScreen(QStringLiteral("SelfTest"), QStringLiteral("untranslated"), [](auto&) {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("SelfTestWindow"));
        window->resize(240, 60);
        auto* layout = new QVBoxLayout(window);
        auto* label = new QLabel(QCoreApplication::translate("SelfTest", "NotTranslated_x7Q2"), window);
        label->setObjectName(QStringLiteral("KeyLabel"));
        layout->addWidget(label);
        return window;
    });
    // A key whose text is shown only for a moment, gone before the window is looked at.
    Screens::registerSelfTestScreen(QStringLiteral("SelfTest"), QStringLiteral("transient"), [](auto&) {
        auto* window = new QLabel;
        window->setObjectName(QStringLiteral("SelfTestWindow"));
        window->resize(240, 60);
        // Both setText calls run in one factory call with no event loop between them, so the key
        // is not painted. What remains of it is the translate call, since the finished label holds
        // just the second text.
        window->setText(QCoreApplication::translate("SelfTest", "TransientTip_k3Y9"));
        window->setText(QStringLiteral("The tip is gone"));
        return window;
    });
    Screens::registerSelfTestScreen(QStringLiteral("SelfTest"), QStringLiteral("clipped"), [](auto&) {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("SelfTestWindow"));
        window->resize(120, 40);
        // Too long for its place in one language, short enough in the other.
        auto* label = new QLabel(QCoreApplication::translate("SelfTest", "NarrowText_c5T8"), window);
        label->setObjectName(QStringLiteral("NarrowLabel"));
        // The label has no layout, so it keeps these 40 by 20 pixels whatever its text needs.
        // Under a layout it would be sized from its text and the clipping could disappear.
        label->setGeometry(10, 10, 40, 20);
        return window;
    });
    // The context's fixture files exist (a factory that answers null fails the gallery).
    Screens::registerSelfTestScreen(QStringLiteral("SelfTest"), QStringLiteral("fixtures"),
                                    [](Screens::GalleryContext& context) -> QWidget* {
                                        QStringList lines;
                                        for (const QString& path :
                                             {context.radiometricV1Picture(), context.standardPicture(),
                                              context.plainJpeg(), context.video()}) {
                                            const QFileInfo file(path);
                                            // A missing path or a folder fails isFile, an empty
                                            // file fails the size test. The label is created after
                                            // the loop, so this early return leaves no widget
                                            // behind.
                                            if (!file.isFile() || file.size() == 0)
                                                return nullptr;
                                            lines << QStringLiteral("%1: %2 bytes").arg(file.fileName()).arg(file.size());
                                        }
                                        lines << context.now().toString(Qt::ISODate);
                                        auto* label = new QLabel(lines.join(QLatin1Char('\n')));
                                        label->setObjectName(QStringLiteral("BrixGalleryHost"));
                                        label->setAttribute(Qt::WA_StyledBackground, true);
                                        label->setMargin(8);
                                        return label;
                                    });
    return true;
}();

} // namespace
