// The logo cell of a report. Every logo cell shows one shared logo picture, loaded from the
// current logo file: the logo the user chose (kept as "Logo/Logo.png" in the program's public
// data folder, so that the next start uses it again) or the brand's default logo. The cell
// keeps the logo's aspect ratio. GUI thread only (the shared state included).
#pragma once

#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/graphicsItem/outputpixmap.h"

#include <QPixmap>
#include <QString>

namespace Tarvik {

enum : int {
    LogoItemTypeId = 65801,
};

class LogoItem : public ReportCellItem, public OutputPixmap
{
public:
    enum { Type = LogoItemTypeId };

    // Largest logo file the user may choose.
    static constexpr qint64 kMaxLogoFileBytes = 32 * 1024 * 1024;

    // A cell of width x height units, fitted to the logo.
    LogoItem(int widthUnits, int heightUnits);
    ~LogoItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    bool writeXml(xmlNodePtr parent, ReportTemplatePackage* package) override;
    // The unit block; the logo picture is not in the binary form.
    QDataStream& serialize(QDataStream& stream) override;
    bool readXml(xmlNodePtr cell, ReportTemplatePackage* package) override;
    QDataStream& deserialize(QDataStream& stream) override;
    int cellKind() const override;
    // Width / height of the shared logo; 0 without one.
    double aspectRatio() const override;
    // The base's children and the logo as "img" (stored in a package with a file).
    xmlNodePtr propertyXml(ReportTemplatePackage* package) override;
    std::string typeName() const override;
    // A template's logo, unless the user chose one in this run.
    bool readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package) override;

    // The shared logo (loaded again when it is null).
    QPixmap pixmap() override;
    QPixmap exportPixmap() override;
    QPixmap currentLogo();

    // Replaces the logo by a picture file: a regular file of at most kMaxLogoFileBytes that
    // decodes as a picture becomes the stored logo; anything else changes nothing.
    void loadLogo(const QString& path);
    // Removes the stored logo; once the report editor has refreshed the logo cells they show
    // no logo.
    void deleteLogo();
    // Removes the stored logo and shows the default logo again.
    void restoreDefaultLogo();
    // Fits the rectangle to the logo; false when there is nothing to fit to.
    bool refit();

    // The shared state: forgotten when the report editor changes template.
    static void clearSharedLogo();
    static bool isCustomLogo();
    static bool logoFileExists();
    static QString currentLogoPath();
    // The user loaded, deleted or restored the logo since the shared logo was last cleared.
    static bool logoReplaced();
    // Sets or clears that mark (the editor keeps a template it applies from replacing the
    // logo, and puts the mark back afterwards).
    static void setLogoReplaced(bool replaced);
    static bool hasSharedLogo();
    // The stored logo: <public data folder>/Logo/Logo.png.
    static QString storedLogoPath();
    static QString defaultLogoPath();

private:
    void prepareSharedState();
    void dropCachedPicture();
    void removeStoredLogo();
};

} // namespace Tarvik
