// The download of an episode's bundles, on the object "Resources" of the episode-loading scene. It probes the two
// mirrored content servers and takes the faster, reads which bundles the episode needs from the story's bundle list
// and their versions from the catalogue, and fetches them one after another through the bundle cache, each up to
// three times, switching servers after every failed attempt. The bar goes from 0 to 60; then the episode data loader
// (`LoadCharactersData(60)`), or for a story marked for restart `ResetGame`, takes over. Whatever leaves the download
// without its bundles opens the download-failure window.
//
// It is a keep-one object that stays across the load of the episode scene, idle after the hand-over, until the story
// is left; every visit to the loading scene makes a fresh one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace velmora::media {
class Bundle;
}
namespace velmora::ui {
class Image;
}

namespace velmora {

class LoadResources : public engine::Component {
public:
    using BundlePointer = std::shared_ptr<const media::Bundle>;

    // `blackScreen` covers the scene and fades out first; `testingMode` reads the content folder "Test", not "Work".
    LoadResources(engine::Object& windowConnectionError, ui::Image& blackScreen, bool testingMode);

    static inline LoadResources* Instance = nullptr;
    // The current episode's bundles in list order, the main bundle first, and by name. They outlive the component
    // and stay until the next download begins; nobody owns them beyond that.
    static inline std::vector<BundlePointer> BundleResources;
    static inline std::map<std::string, BundlePointer, std::less<>> BundleDict;

    engine::Routine StartLoading();
    engine::Routine SelectBestServer();
    // Calls back with the seconds of real time that `server` took to answer, or the largest float when it did not.
    engine::Routine CheckServer(std::string server, std::function<void(float)> callback);
    engine::Routine IPrepareDataToLoad();
    // Calls back with the catalogue's lines, or with nothing when it could not be loaded.
    engine::Routine LoadBundlesInfo(std::function<void(std::optional<std::vector<std::string>>)> callback);
    engine::Routine LoadBundle();

    // The address of a content file on the current server.
    std::string GetUrl(std::string_view fileName) const;
    // Logs why the episode cannot go on, and opens the failure window.
    void Fail(std::string_view reason);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    std::string_view ContentFolder() const;
    void SwitchServer();
    void ShowConnectionError();

    engine::Ref<engine::Object> _windowConnectionError;
    const std::string SERVER_NAME_RUS;
    const std::string SERVER_NAME_EU;
    engine::Ref<ui::Image> _blackScreen;
    bool _testingMode;

    std::string _seriesLoad;
    std::string _historyID;
    std::string _currentBundleName;
    int _season = 0;
    int _seria = 0;
    std::string _currentServer;
    std::string _backupServer;
};

}  // namespace velmora
