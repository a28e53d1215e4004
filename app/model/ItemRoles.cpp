/*
 * Keeps names and their role numbers in one table, built on first use and guarded by its mutex.
 */
#include "app/model/ItemRoles.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tarvik {

namespace {

constexpr int kFirstPrivateRole = 1024;

struct RoleTable
{
    std::mutex mutex;
    std::unordered_map<std::string, int> roles;
    std::atomic<int> counter{0};
};

RoleTable& roleTable()
{
    static RoleTable table;
    return table;
}

} // namespace

int customItemRole(const char* name)
{
    RoleTable& table = roleTable();
    const std::string key = name ? name : "";
    // Held across lookup and insert, so two threads asking for the same new name get one number.
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.roles.find(key);
    if (found != table.roles.end())
        return found->second;
    // fetch_add returns the old value: 1024 + 0 + 1 = 1025, then 1026.
    const int role = kFirstPrivateRole + table.counter.fetch_add(1) + 1;
    table.roles.emplace(key, role);
    return role;
}

} // namespace Tarvik
