/*
 * Turns pictures from bundles into sprites and keeps the recently used ones within a budget of
 * bytes. _order lists them from newest to oldest use, _byKey points into that list and _keptBytes
 * is the sum of its entries, so the three must change together. Prefetch hands decoding to a pool;
 * its finished pictures become sprites only when the next Prefetch or Load calls TakePrefetched,
 * on that caller's thread.
 */
#include "platform/ui/bundle_sprites.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "platform/system/log.h"

namespace velmora::ui {
namespace {

// Every opened bundle has a serial number of its own, so two bundles of one name and version are never confused.
std::string KeyOf(const media::Bundle& bundle, const media::Asset& asset) {
    // The separator keeps number and path apart: without it serial 1 with path "2a" and serial 12
    // with path "a" would share a key.
    return std::to_string(bundle.Serial()) + '\n' + asset.path;
}

std::size_t BytesOf(const Sprite& sprite) {
    return sprite.texture ? sprite.texture->Bytes() : 0;
}

std::shared_ptr<const Sprite> Upload(media::Result<media::Picture>& picture) {
    if (!picture) {
        log::Error("{}", picture.ErrorMessage());
        return nullptr;
    }
    return std::make_shared<const Sprite>(Sprite::FromPicture(*picture));
}

}  // namespace

BundleSprites& BundleSprites::Shared() {
    static BundleSprites shared(kSharedBudgetBytes);
    return shared;
}

BundleSprites::BundleSprites(std::size_t budgetBytes) : _budgetBytes(budgetBytes) {}

std::shared_ptr<const Sprite> BundleSprites::Find(const std::string& key) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return nullptr;
    // Moves the entry to the front as the latest used. Splicing keeps list iterators valid, so
    // _byKey needs no update.
    _order.splice(_order.begin(), _order, found->second);
    return found->second->sprite;
}

void BundleSprites::Keep(std::string key, const std::shared_ptr<const Sprite>& sprite) {
    // A failed picture is not kept, so the next Load tries it again.
    if (!sprite || _byKey.contains(key)) return;
    const std::size_t bytes = BytesOf(*sprite);
    // The key is copied here because the map takes the original on the next line.
    _order.push_front({key, sprite, bytes});
    _byKey.emplace(std::move(key), _order.begin());
    _keptBytes += bytes;
    // The newest picture stays even when it alone is over the budget: it is about to be drawn.
    while (_keptBytes > _budgetBytes && _order.size() > 1) {
        // The size and key are read from the last entry, so it is popped last. With a budget of
        // 100 and entries of 40, 30 and 50 from newest to oldest, dropping the 50 leaves 70 and
        // the loop ends.
        _keptBytes -= _order.back().bytes;
        _byKey.erase(_order.back().key);
        _order.pop_back();
    }
}

void BundleSprites::Prefetch(std::shared_ptr<const media::Bundle> bundle, const media::Asset& asset, int shrink) {
    // Done first, so that a picture that has just finished counts as kept and is not decoded
    // twice.
    TakePrefetched();
    // Has to be built before the bundle is moved into the pool.
    std::string key = KeyOf(*bundle, asset);
    if (_byKey.contains(key) || IsPrefetching(key)) return;
    if (!_decoders) _decoders = std::make_unique<media::DecodePool>(2);
    auto picture = _decoders->Decode(std::move(bundle), asset, shrink);
    _prefetched.push_back({std::move(key), asset.picture, std::move(picture)});
}

bool BundleSprites::IsPrefetching(const media::Bundle& bundle, const media::Asset& asset) const {
    return IsPrefetching(KeyOf(bundle, asset));
}

bool BundleSprites::IsPrefetching(const std::string& key) const {
    return std::ranges::any_of(_prefetched, [&key](const Prefetched& waiting) {
        // A finished picture that has not been taken yet no longer counts as being prefetched.
        return waiting.key == key && !waiting.picture.IsCompleted();
    });
}

void BundleSprites::TakePrefetched() {
    std::erase_if(_prefetched, [this](Prefetched& waiting) {
        if (!waiting.picture.IsCompleted()) return false;
        // Load does not wait for a prefetch under way, so the sprite may have been made meanwhile;
        // the kept one then stays and this picture is dropped.
        if (waiting.picture.Succeeded() && !_byKey.contains(waiting.key)) {
            Keep(waiting.key,
                 std::make_shared<const Sprite>(Sprite::FromShrunkPicture(waiting.picture.Result(), waiting.full)));
        }
        // A picture that failed is decoded again when it is asked for, which logs why.
        return true;
    });
}

std::shared_ptr<const Sprite> BundleSprites::Load(const media::Bundle& bundle, const media::Asset& asset) {
    TakePrefetched();
    std::string key = KeyOf(bundle, asset);
    if (auto kept = Find(key)) return kept;
    auto picture = bundle.DecodePicture(asset);
    auto sprite = Upload(picture);
    Keep(std::move(key), sprite);
    return sprite;
}

std::vector<std::shared_ptr<const Sprite>> BundleSprites::Load(const media::Bundle& bundle,
                                                               std::span<const media::Asset* const> assets) {
    TakePrefetched();
    std::vector<std::shared_ptr<const Sprite>> sprites(assets.size());
    std::vector<std::string> keys;
    // Sized in advance, so the slots never move while threads write to them; each thread has its
    // own slot and needs no lock.
    std::vector<std::optional<media::Result<media::Picture>>> pictures(assets.size());
    {
        // The threads join when this vector is destroyed at the closing brace, so every slot is
        // filled before the next loop reads it.
        std::vector<std::jthread> decoders;
        for (std::size_t i = 0; i < assets.size(); ++i) {
            // A null asset gets an empty key, which keeps the indices of keys and assets in step.
            keys.push_back(assets[i] ? KeyOf(bundle, *assets[i]) : std::string());
            if (!assets[i] || (sprites[i] = Find(keys[i]))) continue;
            decoders.emplace_back(
                [&bundle, asset = assets[i], &slot = pictures[i]] { slot.emplace(bundle.DecodePicture(*asset)); });
        }
    }
    // Textures are made on the thread that draws.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        // Empty for null assets and for sprites that were already kept. A picture that failed to
        // decode does have a slot: it is logged and its sprite is null.
        if (!pictures[i]) continue;
        sprites[i] = Upload(*pictures[i]);
        Keep(keys[i], sprites[i]);
    }
    return sprites;
}

// Sprites that callers still hold live on; only the cache lets go of them.
void BundleSprites::Clear() {
    _prefetched.clear();
    _order.clear();
    _byKey.clear();
    _keptBytes = 0;
}

}  // namespace velmora::ui
