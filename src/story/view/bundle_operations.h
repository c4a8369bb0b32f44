// The play scene's answer to the two asset queries of the bus: an episode-relative name such as "/Music/7.ogg" is
// looked up in the episode's downloaded bundles, and a parameterised picture name is first matched against the
// pictures that the episode's own bundle holds. It is the only subscriber of both queries.
//
// The order: the episode's own (last) bundle under the episode that opened the scene, then every episode bundle
// under the episode of its name. The main bundle is searched only when it is the only one. A miss is null and
// silent, since callers probe (a ".png" before a ".jpg") and decide themselves what a gap means.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace velmora::media {
struct BundleFile;
}
namespace velmora::ui {
struct Sprite;
}

namespace velmora {

class BundleOperations : public engine::Component {
public:
    std::shared_ptr<const ui::Sprite> SearchSpriteInBundle(std::string_view fileName);
    media::BundleFile SearchFileInBundle(std::string_view fileName);

protected:
    void OnCreate() override;

private:
    media::BundleFile Search(std::string_view relativeName) const;

    // The story record as it stood when the scene opened; a later advance does not move the first search step.
    std::string _historyName;
    int _currentSeason = 0;
    int _currentSeria = 0;
};

}  // namespace velmora
