/*
 * Creates and deletes the objects the group models own.
 */
#include "app/model/groupmodels.h"

#include "app/model/material/maintakedmaterialmodel.h"

namespace Tarvik {

PictureGroupModel::PictureGroupModel() : m_pMainModel(new MainTakedMaterialModel(nullptr)) {}

PictureGroupModel::~PictureGroupModel()
{
    delete m_pMainModel;
}

RVGroupModel::~RVGroupModel()
{
    delete m_pOwned;
}

void RVGroupModel::setOwnedObject(QObject* object)
{
    // Without this return, setting the same object again would delete it and keep the pointer.
    if (object == m_pOwned)
        return;
    delete m_pOwned;
    m_pOwned = object;
}

} // namespace Tarvik
