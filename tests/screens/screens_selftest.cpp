// Windows that prove the gallery's checks (drawn only with --selftest).
#include "tests/screens/gallery.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const bool registered = [] {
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
    Screens::registerSelfTestScreen(QStringLiteral("SelfTest"), QStringLiteral("clipped"), [](auto&) {
        auto* window = new QWidget;
        window->setObjectName(QStringLiteral("SelfTestWindow"));
        window->resize(120, 40);
        auto* label = new QLabel(QStringLiteral("Thirty characters of label txt"), window);
        label->setObjectName(QStringLiteral("NarrowLabel"));
        label->setGeometry(10, 10, 40, 20);
        return window;
    });
    return true;
}();

} // namespace
