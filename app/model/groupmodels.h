// The models of a material group as an analysis page sees it. The picture page takes its
// current-material model from a picture group model and keeps using that one object.
#pragma once

#include <QObject>

#include <memory>

class MaterialGroup;

namespace Tarvik {

class MainTakedMaterialModel;

class AbstractGroupModel : public QObject
{
    Q_OBJECT
public:
    explicit AbstractGroupModel(QObject* parent = nullptr) : QObject(parent) {}
    ~AbstractGroupModel() override = default;
};

class PictureGroupModel : public AbstractGroupModel
{
    Q_OBJECT
public:
    // A fresh material model without parent or material.
    PictureGroupModel();
    // Deletes the material model: whoever holds a pointer to it (the page's parameter model)
    // goes first.
    ~PictureGroupModel() override;

    MainTakedMaterialModel* getMainTakedMaterialModel() const { return m_pMainModel; }
    // The picture group shown now (not owned; null when none is set).
    MaterialGroup* currentGroup() const { return m_pCurrentGroup; }
    void setCurrentGroup(MaterialGroup* group) { m_pCurrentGroup = group; }

private:
    MainTakedMaterialModel* m_pMainModel = nullptr;
    MaterialGroup* m_pCurrentGroup = nullptr;
};

class RVGroupModel : public AbstractGroupModel
{
    Q_OBJECT
public:
    RVGroupModel() = default;
    ~RVGroupModel() override;

    // Takes the object (deleted with the model or by the next set).
    void setOwnedObject(QObject* object);
    QObject* ownedObject() const { return m_pOwned; }

private:
    QObject* m_pOwned = nullptr;
};

} // namespace Tarvik
