#include "app/model/materialgroup.h"

#include "app/control/material/materialfiles.h"

#include <mutex>

void registerWorkInfoMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<CommonWorkInfo>("CommonWorkInfo");
        qRegisterMetaType<InspectorWorkInfo>("InspectorWorkInfo");
    });
}

PictureGroup::PictureGroup() : MaterialGroup({}, {}, 1)
{
    registerWorkInfoMetaTypes();
}

void PictureGroup::setGroupData(const QVariant& data)
{
    m_groupData = data;
    switch (m_workKind) {
    case PictureWork_Common:
        if (data.canConvert<CommonWorkInfo>())
            setName(data.value<CommonWorkInfo>().text);
        else if (data.type() == QVariant::String)
            setName(data.toString());
        break;
    case PictureWork_Inspector:
        if (data.canConvert<InspectorWorkInfo>())
            setName(data.value<InspectorWorkInfo>().measureNodeName);
        break;
    default:
        break;
    }
}

RVGroup::RVGroup() : MaterialGroup({}, {}, 2) {}

MaterialGroup* createMaterialGroupForFile(const std::string& path)
{
    switch (Tarvik::materialFileType(path)) {
    case Tarvik::FileCode_Standard:
    case Tarvik::FileCode_Offline:
    case Tarvik::FileCode_Plain:
        return new PictureGroup;
    case Tarvik::FileCode_Video:
        return new RVGroup;
    default:
        return nullptr;
    }
}
