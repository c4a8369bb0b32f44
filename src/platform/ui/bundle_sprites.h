// Sprites of bundle pictures, decoded once and kept as textures within a memory budget, so that a picture asked for
// again costs only its drawing. The views stay simple and ask every time; this is where asking again becomes cheap.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/bundle.h"
#include "platform/media/decode_pool.h"
#include "platform/system/task.h"
#include "platform/ui/sprite.h"

namespace velmora::ui {

class BundleSprites {
public:
    // The game's own shelf, with room for several portraits' layers.
    static BundleSprites& Shared();
    static constexpr std::size_t kSharedBudgetBytes = std::size_t{64} << 20;

    explicit BundleSprites(std::size_t budgetBytes);
    BundleSprites(const BundleSprites&) = delete;
    BundleSprites& operator=(const BundleSprites&) = delete;

    // Null, with the reason logged, for a picture that cannot be read.
    std::shared_ptr<const Sprite> Load(const media::Bundle& bundle, const media::Asset& asset);
    // The sprites of several pictures of one bundle, in order. Those not kept are decoded side by side, each on a
    // thread of its own, and uploaded here.
    std::vector<std::shared_ptr<const Sprite>> Load(const media::Bundle& bundle,
                                                    std::span<const media::Asset* const> assets);

    // Starts decoding a picture that is about to be asked for, on a worker, shrunk by `shrink` (see media::Shrink),
    // so that asking for it costs no decoding; it is uploaded and kept on the first call here once it is decoded.
    // Asked for before then, it is decoded as if there were none.
    void Prefetch(std::shared_ptr<const media::Bundle> bundle, const media::Asset& asset, int shrink);
    // Whether a prefetch of the picture is still decoding.
    bool IsPrefetching(const media::Bundle& bundle, const media::Asset& asset) const;

    // The texture bytes kept; at most the budget, unless one picture alone is larger.
    std::size_t KeptBytes() const { return _keptBytes; }
    std::size_t KeptCount() const { return _byKey.size(); }
    void Clear();

private:
    struct Kept {
        std::string key;
        std::shared_ptr<const Sprite> sprite;
        std::size_t bytes = 0;
    };

    struct Prefetched {
        std::string key;
        media::PictureInfo full;
        Task<media::Picture> picture;
    };

    std::shared_ptr<const Sprite> Find(const std::string& key);
    bool IsPrefetching(const std::string& key) const;
    void Keep(std::string key, const std::shared_ptr<const Sprite>& sprite);
    // Uploads and keeps the prefetched pictures that are decoded.
    void TakePrefetched();

    std::size_t _budgetBytes;
    std::size_t _keptBytes = 0;
    // Most recently used first.
    std::list<Kept> _order;
    std::unordered_map<std::string, std::list<Kept>::iterator> _byKey;
    std::vector<Prefetched> _prefetched;
    // Made at the first prefetch; two workers, since a prefetch is never more than a picture or two ahead.
    std::unique_ptr<media::DecodePool> _decoders;
};

}  // namespace velmora::ui
