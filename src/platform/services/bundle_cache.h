// Bundles fetched from the content servers and kept on disk, one version per bundle name, so that a bundle whose
// version has not changed is opened from disk instead of fetched again.
//
// A bundle is stored only once it has arrived whole and opened as a bundle: it is written to a temporary file as it
// arrives and takes its final name after the check, so a download cut short, even by a killed app, never passes for
// a stored bundle. A damaged or hostile bundle, from the network or from the disk, is a failed request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/services/http.h"

namespace velmora::media {
class Bundle;
}

namespace velmora::services {

// No larger bundle is taken, so that a lying server can fill neither the memory nor the disk.
inline constexpr std::uint64_t kMaxBundleBytes = std::uint64_t{512} << 20;

// A bundle on its way, from the disk or the network, polled once a frame as an HttpCall is. It belongs to the main
// thread; dropping it aborts it.
class BundleRequest {
public:
    struct State;
    BundleRequest(std::shared_ptr<State> state, std::thread worker);
    ~BundleRequest();
    BundleRequest(const BundleRequest&) = delete;
    BundleRequest& operator=(const BundleRequest&) = delete;

    bool IsDone() const;
    // Once done. An aborted request is a connection error, and a body that is not a bundle a data-processing error.
    HttpResult Result() const;
    const std::string& Error() const;
    long ResponseCode() const;
    // Bytes of the body received so far, and their share of the announced length (0 when unknown).
    std::uint64_t DownloadedBytes() const;
    float DownloadProgress() const;
    // Done at once, as a connection error; the transfer ends in the background and leaves nothing on disk.
    void Abort();
    // The opened bundle, once done with success.
    std::shared_ptr<const media::Bundle> Bundle() const;

private:
    std::shared_ptr<State> _state;
    std::thread _worker;
};

class BundleCache {
public:
    // The bundles are kept below `folder`, which is made when first needed.
    explicit BundleCache(std::filesystem::path folder);
    // The cache in the user's cache folder.
    static BundleCache& Default();

    // The bundle at `url`, named by the address's last segment, in `version`: opened from disk when that version is
    // stored, otherwise fetched with a plain GET, checked, and stored in place of every other version of the name.
    std::unique_ptr<BundleRequest> Get(std::string url, std::uint32_t version) const;
    // Removes every stored version of the bundle `name`, and whatever a cut download of it left.
    void ClearCachedVersions(std::string_view name) const;

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace velmora::services
