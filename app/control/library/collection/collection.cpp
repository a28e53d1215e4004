#include "app/control/library/collection/collection.h"

#include <stdexcept>

int64_t ICollectionDelegate::getCreateTime() const
{
    return m_collection ? m_collection->getCreateTime() : 0;
}

int ICollectionDelegate::getType() const
{
    return m_collection ? m_collection->getType() : 0;
}

int ICollectionDelegate::getId() const
{
    return m_collection ? m_collection->getId() : 0;
}

std::string ICollectionDelegate::getName() const
{
    return m_collection ? m_collection->getName() : std::string();
}

Collection::Collection(int id, std::string name, int64_t createTime, int64_t modifyTime, int type)
    : QObject(nullptr), m_name(std::move(name)), m_createTime(createTime), m_modifyTime(modifyTime), m_type(type),
      m_id(id)
{
}

Collection::~Collection() = default;

bool Collection::rename(const std::string& name)
{
    if (name != m_name) {
        m_name = name;
        return true;
    }
    return m_type == 5;
}

void Collection::onRemanentInfoRefreshed()
{
    emit signalMaterialOrderChanged();
}

const std::vector<int>& PermanentDelegateBase::getMaterialIds() const
{
    throw std::logic_error(kNotImplementedText);
}

std::size_t PermanentDelegateBase::getMaterialCount() const
{
    throw std::logic_error(kNotImplementedText);
}

bool PermanentDelegateBase::isEmpty() const
{
    throw std::logic_error(kNotImplementedText);
}
