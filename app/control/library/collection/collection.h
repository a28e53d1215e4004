// The collections the library shows: a named, typed list of material ids with change
// signals that list models follow. Library collections keep their ids through two storage
// delegates implementing the same interface: the power-loss delegate (memory) and the
// permanent delegate (the library database). A change goes to memory first and reaches the
// database only when memory accepted it.
//
// Types and ids: 1 all materials ("AllCollection", -2), 5 custom collection (its row id),
// 6 working set ("WorkCollection" -6, "ReportCollection" -7, "BasicReportCollection" -8).
// GUI thread only.
#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Collection;
class ICollectionDelegate;
class MaterialGroup;

class ICollection
{
public:
    virtual ~ICollection() = default;
    virtual const std::vector<int>& getMaterialIds() const = 0;
    virtual std::size_t getMaterialCount() const = 0;
    virtual int64_t getCreateTime() const = 0;
    virtual bool isEmpty() const = 0;
    virtual bool isFull() const = 0;
    virtual bool addMaterialFiles(const std::vector<std::string>& paths) = 0;
    virtual bool addMaterials(const std::vector<int>& ids) = 0;
    virtual bool removeMaterials(const std::vector<int>& ids) = 0;
    virtual bool clearMaterials() = 0;
    virtual bool rename(const std::string& name) = 0;
    virtual int getType() const = 0;
    virtual int getId() const = 0;
    virtual void sort() {}
    virtual std::string getName() const = 0;
    virtual std::weak_ptr<ICollectionDelegate> getPowerLossDelegate() { return {}; }
    virtual std::weak_ptr<ICollectionDelegate> getPermanentDelegate() { return {}; }
};

// A storage delegate: answers the collection's identity by asking the collection.
class ICollectionDelegate : public ICollection
{
public:
    explicit ICollectionDelegate(Collection* collection) : m_collection(collection) {}
    Collection* collection() const { return m_collection; }

    int64_t getCreateTime() const override;
    int getType() const override;
    int getId() const override;
    std::string getName() const override;

protected:
    Collection* m_collection = nullptr;
};

// The text every permanent delegate throws for the list queries it cannot answer.
constexpr const char* kNotImplementedText = "The method or operation is not implemented.";

// A permanent (database) delegate: no list to show, so the list queries throw.
class PermanentDelegateBase : public ICollectionDelegate
{
public:
    using ICollectionDelegate::ICollectionDelegate;
    const std::vector<int>& getMaterialIds() const override;
    std::size_t getMaterialCount() const override;
    bool isEmpty() const override;
    bool isFull() const override { return false; }
    bool addMaterialFiles(const std::vector<std::string>&) override { return false; }
};

class Collection : public QObject, public ICollection
{
    Q_OBJECT
public:
    Collection(int id, std::string name, int64_t createTime, int64_t modifyTime, int type);
    ~Collection() override;

    std::size_t getMaterialCount() const override { return 0; }
    int64_t getCreateTime() const override { return m_createTime; }
    bool isEmpty() const override { return true; }
    bool isFull() const override { return false; }
    bool addMaterialFiles(const std::vector<std::string>&) override { return false; }
    bool addMaterials(const std::vector<int>&) override { return false; }
    bool removeMaterials(const std::vector<int>&) override { return true; }
    bool clearMaterials() override { return true; }
    // A different name is taken (true); the same name is true only for a custom collection.
    bool rename(const std::string& name) override;
    int getType() const override { return m_type; }
    int getId() const override { return m_id; }
    std::string getName() const override { return m_name; }
    int64_t getModifyTime() const { return m_modifyTime; }

    virtual std::vector<int> reservedIdList() const { return {}; }
    virtual bool hasModifiedMaterial() const { return false; }
    virtual bool addMaterialGroupsByIds(const std::vector<MaterialGroup*>&, const std::vector<std::vector<int>>&)
    {
        return false;
    }
    virtual bool addMaterialGroupsByPaths(const std::vector<MaterialGroup*>&,
                                          const std::vector<std::vector<std::string>>&)
    {
        return false;
    }
    virtual bool reservedFlag() const { return false; }

    // The delegates change the name through this (the rename rule is the collection's).
    void setName(const std::string& name) { m_name = name; }

signals:
    void signalMaterialOrderChanged();
    void signalMaterialAboutToBeInserted(int startPos, int lastPos);
    void signalEndMaterialInserted(int startPos, int lastPos);
    void signalMaterialAboutToBeRemoved(int ID);
    void signalEndMaterialRemoved(int ID);

public slots:
    virtual void onRemanentInfoRefreshed();

private:
    std::string m_name;
    int64_t m_createTime = 0;
    int64_t m_modifyTime = 0;
    int m_type = 0;
    int m_id = 0;
};

// The power-loss then permanent rule: the permanent delegate runs only when memory accepted,
// and its answer is the result.
template <class Op>
bool composeDelegates(ICollectionDelegate& powerLoss, ICollectionDelegate& permanent, Op op)
{
    return op(powerLoss) && op(permanent);
}
