// A process of its own for the settings tests: what a settings file holds after a process
// ended is read by a new process, the way the program meets it at its next start.
//   settings_child ORGANISATION APPLICATION write   writes the sample records
//   settings_child ORGANISATION APPLICATION read    a plain QSettings reads the store first
//                                                   (as any code of the program may), then
//                                                   the records are printed and another key
//                                                   is written, which rewrites the whole file
// The store lies under XDG_CONFIG_HOME of the environment.
#include "core/settings/basesetting.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>

#include <cstdio>

namespace {

void printRecords(QTextStream& out)
{
    AccessibilitySetting settings;
    const ReportTemplateInfo info = settings.reportTemplate();
    out << "cover=" << info.coverName << "\n";
    for (auto it = info.contentTemplates.constBegin(); it != info.contentTemplates.constEnd(); ++it)
        out << "content" << it.key() << "=" << it.value() << "\n";
    out << "flags=" << info.withSummary << info.withAppendix << info.notRemembered << info.reserved << "\n";
    const ReportDocumentHeaderInfo header = settings.reportDocumentHeader();
    for (int k = 0; k < 3; ++k) {
        const ReportDocumentHeaderPart& part = header.part(k);
        out << "header" << k << "=" << part.enabled << part.usePicture << "|" << part.pictureName << "|" << part.text << "\n";
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QCoreApplication::setOrganizationName(QString::fromLocal8Bit(argv[1]));
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[2]));
    const QByteArray mode = argv[3];
    if (mode == "write") {
        AccessibilitySetting settings;
        ReportTemplateInfo info;
        info.coverName = QStringLiteral("ACME cover");
        info.contentTemplates.insert(2, QStringLiteral("SinglePicture"));
        info.withSummary = false;
        info.withAppendix = true;
        info.notRemembered = false;
        info.reserved = true;
        settings.setReportTemplate(info);
        ReportDocumentHeaderInfo header;
        header.left = {true, false, QString(), QStringLiteral("ACME Inspections")};
        header.right = {true, true, QStringLiteral("logo.png"), QString()};
        settings.setReportDocumentHeader(header);
        return 0;
    }
    if (mode == "read") {
        {
            QSettings plain;
            plain.value(QStringLiteral("appearance/skin"));
        }
        QTextStream out(stdout);
        printRecords(out);
        out.flush();
        QSettings plain;
        plain.setValue(QStringLiteral("appearance/appOpened"), true);
        plain.sync();
        return plain.status() == QSettings::NoError ? 0 : 3;
    }
    return 2;
}
