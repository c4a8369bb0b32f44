// A map that keeps at most a given number of entries and forgets the one used longest ago.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace velmora::typesetting {

template <class Key, class Value, class Hash = std::hash<Key>>
class BoundedCache {
public:
    explicit BoundedCache(std::size_t capacity) : _capacity(capacity) {}

    // The value under `key`, made by `make()` when there is none. The reference lasts until the next call.
    template <class Make>
    Value& Get(const Key& key, Make&& make) {
        if (const auto found = _index.find(key); found != _index.end()) {
            _entries.splice(_entries.begin(), _entries, found->second);
            return found->second->second;
        }
        // Made before anything is evicted, so that a value which fails to make leaves the cache as it was.
        Value value = std::forward<Make>(make)();
        if (_entries.size() >= _capacity) {
            _index.erase(_entries.back().first);
            _entries.pop_back();
        }
        _entries.emplace_front(key, std::move(value));
        _index.emplace(key, _entries.begin());
        return _entries.front().second;
    }

    std::size_t Size() const { return _entries.size(); }

private:
    using Entries = std::list<std::pair<Key, Value>>;

    std::size_t _capacity;
    Entries _entries;
    std::unordered_map<Key, typename Entries::iterator, Hash> _index;
};

// Folds the hash of one more field into a running hash.
template <class T>
void CombineHash(std::size_t& seed, const T& value) {
    seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace velmora::typesetting
