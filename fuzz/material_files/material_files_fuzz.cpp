// A file from the input: its classification, its library record, the material the factory
// makes of it with a copy, and a colour-tag rewrite of a copy of the file.
#include "app/control/material/materialfiles.h"
#include "app/control/material/materialparsefactory.h"
#include "fuzz/fuzz_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

QTemporaryDir& folder()
{
    static int argc = 1;
    static char name[] = "fuzz_material_files";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir(fuzzfolder::folderTemplate(QStringLiteral("material_files")));
    return dir;
}

std::string writeFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    if (size)
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path.toStdString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const std::string path = writeFile(QStringLiteral("input.jpg"), data, size);
    if (path.empty())
        return 0;
    materialFileType(path);
    MaterialSql record;
    readMaterialFileInfo(record, path);
    MaterialParseFactory factory;
    std::unique_ptr<TakedMaterial> material(factory.createMaterial(path, {}));
    std::unique_ptr<TakedMaterial> copy(createMaterialCopy(material.get()));
    const std::string second = writeFile(QStringLiteral("copy.jpg"), data, size);
    if (!second.empty())
        modifyFileColorTag(second, "Green");
    return 0;
}
