// Program entry of CalidrexAnalyzer.
#include <QApplication>
#include <QMainWindow>
#include <QStyle>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("CalidrexAnalyzer"));
    if (QStyle* style = QStyleFactory::create(QStringLiteral("CQestaStyle")))
        QApplication::setStyle(style);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("CalidrexAnalyzer"));
    window.resize(1280, 768);
    window.show();
    return app.exec();
}
