/*
 * Fetches bundles over HTTP with curl and keeps them on disk, in one folder for each name. Get
 * takes the name from the address and starts a worker thread, which opens the stored file of the
 * wanted version or downloads it when there is none. A download goes into a partial file that is
 * synced, checked and only then renamed into place, after which the folder's other files are
 * removed. The owner polls the request through atomics, and the outcome is written once and then
 * published by the done flag. An abort may publish its own outcome first, in which case the
 * worker's is ignored.
 */
#include "platform/services/bundle_cache.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/media/bundle.h"
#include "platform/services/network_thread.h"
#include "platform/services/transport_policy.h"
#include "platform/services/url_policy.h"
#include "platform/system/data_folders.h"
#include "platform/system/file_handles.h"
#include "platform/system/log.h"
#include "platform/system/main_thread.h"

namespace velmora::services {

namespace fs = std::filesystem;

namespace {

// The longest that a quiet transfer takes to notice that the network was switched off. An abort
// does not wait for it, since it wakes the poll.
constexpr int kIdlePollMilliseconds = 1000;
constexpr std::string_view kStoredExtension = ".bundle";
// Version 7 is stored as "7.bundle" and downloaded as "7.part." with a random ending, so a cut
// download is never taken for a stored bundle.
constexpr std::string_view kPartialMark = ".part.";

struct Outcome {
    HttpResult result = HttpResult::kInProgress;
    std::string error;
    long status = 0;
    std::uint64_t downloaded = 0;
    std::shared_ptr<const media::Bundle> bundle;
};

Outcome Failed(HttpResult result, std::string error, long status = 0, std::uint64_t downloaded = 0) {
    return {result, std::move(error), status, downloaded, nullptr};
}

// The name is a folder of the cache, so it must not lead anywhere else.
bool IsBundleName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char character) {
        // Where char is signed, bytes above 0x7f are negative and would pass for control
        // characters; the cast lets names with such bytes through.
        const auto code = static_cast<unsigned char>(character);
        return code < 0x20 || code == 0x7f || std::string_view("/\\?#%").find(character) != std::string_view::npos;
    });
}

std::string_view LastSegment(std::string_view url) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name. An
    // address that ends in a slash gives an empty name, which IsBundleName refuses.
    return url.substr(url.rfind('/') + 1);
}

fs::path StoredFile(const fs::path& folder, std::uint32_t version) {
    return folder / (std::to_string(version) + std::string(kStoredExtension));
}

struct FreeEasy {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct FreeMulti {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

}  // namespace

struct BundleRequest::State {
    // These four are set before the worker starts and only read afterwards, so they need no lock.
    fs::path folder;
    std::string name;
    std::string url;
    std::uint32_t version = 0;

    std::atomic<bool> done = false;
    std::atomic<bool> abortRequested = false;
    std::atomic<std::uint64_t> downloaded = 0;
    std::atomic<std::uint64_t> expected = 0;
    std::atomic<long> status = 0;
    // Written once, before `done` is set.
    Outcome outcome;

    std::mutex mutex;
    // The transfer's handle while it runs, so that an abort can wake it.
    CURLM* multi = nullptr;
    std::unique_ptr<main_thread::PendingWork> pending;

    void Finish(Outcome ended) {
        const std::lock_guard lock(mutex);
        // The first outcome stays, whether it comes from the worker or from Abort. The release
        // store pairs with the acquire load in IsDone, so whoever sees done set also sees the
        // complete outcome without taking the lock.
        if (done.load()) return;
        outcome = std::move(ended);
        done.store(true, std::memory_order_release);
    }
};

namespace {

using State = BundleRequest::State;

// What the transfer's callbacks share with the worker.
struct Sink {
    State& state;
    CURL* easy;
    // Borrowed from Download, which closes it.
    int descriptor;
    std::uint64_t written = 0;
    // Why the body was refused, when it was.
    std::string refusal;
};

// Returning anything but the full length makes curl end the transfer, and the refusal then tells
// the reason that curl cannot know.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t length = size * count;
    // Known from the first bytes on, so that a request aborted later still reports it.
    if (sink.written == 0) {
        long status = 0;
        curl_easy_getinfo(sink.easy, CURLINFO_RESPONSE_CODE, &status);
        sink.state.status.store(status);
    }
    // Counted on the bytes that really arrive, since a server may announce no size. The test comes
    // before the write, so the file does not grow past the limit.
    if (sink.written + length > kMaxBundleBytes) {
        sink.refusal = "the bundle is larger than " + std::to_string(kMaxBundleBytes >> 20) + " MiB";
        return 0;
    }
    // A write may take only part of the data. Of 16384 bytes it might take 10000, and the next
    // round writes the remaining 6384 from there on. A call interrupted by a signal is simply
    // repeated.
    for (std::size_t done = 0; done < length;) {
        const ssize_t written = ::write(sink.descriptor, data + done, length - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            sink.refusal = std::string("cannot write to the cache: ") + std::strerror(errno);
            return 0;
        }
        done += static_cast<std::size_t>(written);
    }
    sink.written += length;
    sink.state.downloaded.store(sink.written, std::memory_order_relaxed);
    return length;
}

int Progress(void* user, curl_off_t expected, curl_off_t, curl_off_t, curl_off_t) {
    auto& sink = *static_cast<Sink*>(user);
    // Curl passes 0 while it does not know the size. An announced size over the limit ends the
    // transfer before the whole body has been fetched.
    if (expected > 0) {
        if (static_cast<std::uint64_t>(expected) > kMaxBundleBytes) {
            sink.refusal = "the server announces " + std::to_string(expected) + " bytes, more than a bundle may have";
            return 1;
        }
        sink.state.expected.store(static_cast<std::uint64_t>(expected), std::memory_order_relaxed);
    }
    // A value other than 0 makes curl break off the transfer.
    return sink.state.abortRequested.load() ? 1 : 0;
}

void Configure(CURL* easy, State& state, Sink& sink, char* errorText) {
    curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    ApplyTransportPolicy(easy);
    // An error page is not written to the cache at all.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    // Curl keeps only the pointers to the sink and the error text, so both must outlast the
    // transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    // Progress is not called at all unless this option is set to 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

// Runs the transfer into `descriptor` until it ends, is aborted, or the network is switched off.
Outcome Transfer(State& state, int descriptor) {
    // Noted before the transfer starts, so that any later change ends the loop.
    const std::uint64_t generation = network_thread::Generation();
    const std::unique_ptr<CURLM, FreeMulti> multi(curl_multi_init());
    const std::unique_ptr<CURL, FreeEasy> easy(curl_easy_init());
    if (!multi || !easy) return Failed(HttpResult::kDataProcessingError, "cannot start the request");
    Sink sink{state, easy.get(), descriptor};
    char errorText[CURL_ERROR_SIZE] = {};
    Configure(easy.get(), state, sink, errorText);
    curl_multi_add_handle(multi.get(), easy.get());
    {
        const std::lock_guard lock(state.mutex);
        // From here on Abort can wake the poll. An abort that came earlier found no handle to
        // wake, but the loop tests the flag before it does anything else.
        state.multi = multi.get();
    }

    std::optional<CURLcode> code;
    while (!code) {
        if (state.abortRequested.load()) break;
        if (network_thread::Generation() != generation) break;
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg == CURLMSG_DONE) code = message->data.result;
        }
        // A wakeup sent between the tests above and this call is not lost, as curl then lets the
        // next poll return at once.
        if (!code) curl_multi_poll(multi.get(), nullptr, 0, kIdlePollMilliseconds, nullptr);
    }
    {
        const std::lock_guard lock(state.mutex);
        // Cleared under the mutex before the handle is destroyed, so Abort never wakes a handle
        // that is gone.
        state.multi = nullptr;
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    state.status.store(status);
    curl_multi_remove_handle(multi.get(), easy.get());

    // No code means that the loop was left early, by an abort or because the network went off.
    if (!code) {
        return Failed(HttpResult::kConnectionError, state.abortRequested.load() ? "aborted" : "the network is off",
                      status, sink.written);
    }
    if (*code == CURLE_OK) return {HttpResult::kSuccess, {}, status, sink.written, nullptr};
    if (*code == CURLE_HTTP_RETURNED_ERROR) {
        return Failed(HttpResult::kProtocolError, "HTTP status " + std::to_string(status), status, sink.written);
    }
    // Asked before curl's own text, which for a refused body would only say that writing failed or
    // that a callback aborted.
    if (!sink.refusal.empty()) return Failed(HttpResult::kDataProcessingError, sink.refusal, status, sink.written);
    std::string error = errorText[0] != 0 ? errorText : curl_easy_strerror(*code);
    return Failed(HttpResult::kConnectionError, std::move(error), status, sink.written);
}

// The bundle in `file`, or why it is not the bundle asked for.
media::Result<std::shared_ptr<const media::Bundle>> OpenChecked(const fs::path& file, const std::string& name) {
    auto bundle = media::Bundle::OpenFile(file);
    // The name inside the file must equal the last segment of the address; otherwise a wrong file
    // on the server would be stored under this name.
    if (bundle && (*bundle)->Name() != name) {
        return media::Error{file.string() + ": holds the bundle \"" + (*bundle)->Name() + "\", not \"" + name + "\""};
    }
    return bundle;
}

// Makes the rename durable; a folder that cannot be synced is not a reason to fail.
void SyncFolder(const fs::path& folder) {
    const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.Get() >= 0) ::fsync(descriptor.Get());
}

// Every other file of the name's folder: older versions, and what cut downloads left.
void RemoveOthers(const fs::path& folder, const fs::path& kept) {
    std::error_code error;
    // A folder that cannot be opened gives an empty range, so nothing is removed and nothing
    // fails.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path() != kept) fs::remove_all(entry.path(), error);
    }
}

Outcome Download(State& state) {
    // Tested before the disk is touched, so a refused address leaves no folder behind.
    if (const auto refusal = RefusalOf(state.url)) {
        log::Error("HTTP: {}", *refusal);
        return Failed(HttpResult::kConnectionError, *refusal);
    }
    if (!network_thread::IsEnabled()) return Failed(HttpResult::kConnectionError, "the network is off");

    std::error_code error;
    fs::create_directories(state.folder, error);
    // mkostemp replaces the six X in this string with the name it chose, so the path is known only
    // after the call. The partial file lies in the folder of the stored one, which lets a plain
    // rename move it there.
    std::string pattern =
        (state.folder / (std::to_string(state.version) + std::string(kPartialMark) + "XXXXXX")).string();
    FileDescriptor descriptor(::mkostemp(pattern.data(), O_CLOEXEC));
    if (descriptor.Get() < 0) {
        return Failed(HttpResult::kDataProcessingError,
                      "cannot write to the cache " + state.folder.string() + ": " + std::strerror(errno));
    }
    TemporaryFile temporary(pattern);

    Outcome outcome = Transfer(state, descriptor.Get());
    if (outcome.result != HttpResult::kSuccess) return outcome;
    // The request is over for its owner, who must find nothing stored by it.
    if (state.abortRequested.load()) return Failed(HttpResult::kConnectionError, "aborted");
    // The contents must reach the disk before the rename does, or a crash could leave the final
    // name on an incomplete file. Close is checked as well because a write error may show up only
    // there.
    if (::fsync(descriptor.Get()) != 0 || !descriptor.Close()) {
        return Failed(HttpResult::kDataProcessingError,
                      std::string("cannot write to the cache: ") + std::strerror(errno), outcome.status,
                      outcome.downloaded);
    }
    // Checked under its partial name, so that a damaged download cannot replace a stored bundle.
    auto bundle = OpenChecked(temporary.Path(), state.name);
    if (!bundle) {
        return Failed(HttpResult::kDataProcessingError, "not a bundle: " + bundle.ErrorMessage(), outcome.status,
                      outcome.downloaded);
    }
    const fs::path stored = StoredFile(state.folder, state.version);
    // The rename puts the new file in place in one step: another reader finds the old file, the
    // new one or none, but not half of one.
    if (::rename(temporary.Path().c_str(), stored.c_str()) != 0) {
        return Failed(HttpResult::kDataProcessingError, "cannot store " + stored.string() + ": " + std::strerror(errno),
                      outcome.status, outcome.downloaded);
    }
    // The file now goes by its stored name, so the guard has to let go of it.
    temporary.Keep();
    SyncFolder(state.folder);
    // Older versions go only once the new one is in place. If fetching version 8 fails, "7.bundle"
    // is still there.
    RemoveOthers(state.folder, stored);
    outcome.bundle = std::move(*bundle);
    return outcome;
}

Outcome Fetch(State& state) {
    const fs::path stored = StoredFile(state.folder, state.version);
    std::error_code error;
    if (!fs::exists(stored, error)) return Download(state);
    auto bundle = OpenChecked(stored, state.name);
    // A stored bundle is served without any request, hence status 0 and no downloaded bytes.
    if (bundle) return {HttpResult::kSuccess, {}, 0, 0, std::move(*bundle)};
    log::Error("Bundle cache: removed a damaged bundle: {}", bundle.ErrorMessage());
    // This request still fails. With the damaged file removed, the next one for the same version
    // downloads it again.
    fs::remove(stored, error);
    return Failed(HttpResult::kDataProcessingError, "damaged cached bundle: " + bundle.ErrorMessage());
}

void Run(const std::shared_ptr<State>& state) {
    Outcome outcome;
    // An exception that left the thread's function would end the whole process, so it becomes a
    // failed outcome instead.
    try {
        outcome = Fetch(*state);
    } catch (const std::exception& failure) {
        outcome = Failed(HttpResult::kDataProcessingError, failure.what());
    }
    state->Finish(std::move(outcome));
    // Released after Finish, so the request is already done when it stops counting as pending
    // work.
    state->pending.reset();
}

}  // namespace

BundleRequest::BundleRequest(std::shared_ptr<State> state, std::thread worker)
    : _state(std::move(state)), _worker(std::move(worker)) {}

BundleRequest::~BundleRequest() {
    // Aborting first wakes a waiting transfer, which keeps the join short. A worker that is done
    // may still be on its last lines and is joined all the same; a request with a refused name has
    // no thread.
    Abort();
    if (_worker.joinable()) _worker.join();
}

bool BundleRequest::IsDone() const {
    return _state->done.load(std::memory_order_acquire);
}

HttpResult BundleRequest::Result() const {
    // The outcome is read only after done is seen. Before that the worker may be writing it, which
    // is why the other getters fall back to atomics or to an empty value.
    return IsDone() ? _state->outcome.result : HttpResult::kInProgress;
}

const std::string& BundleRequest::Error() const {
    static const std::string kNone;
    return IsDone() ? _state->outcome.error : kNone;
}

long BundleRequest::ResponseCode() const {
    return IsDone() ? _state->outcome.status : _state->status.load();
}

std::uint64_t BundleRequest::DownloadedBytes() const {
    return IsDone() ? _state->outcome.downloaded : _state->downloaded.load(std::memory_order_relaxed);
}

float BundleRequest::DownloadProgress() const {
    const std::uint64_t expected = _state->expected.load(std::memory_order_relaxed);
    // Nothing is announced for a bundle from the cache, so its progress stays 0 even when it is
    // done. Otherwise 5 of 20 bytes give 0.25.
    if (expected == 0) return 0;
    return std::min(1.0f, static_cast<float>(DownloadedBytes()) / static_cast<float>(expected));
}

void BundleRequest::Abort() {
    if (IsDone()) return;
    // The flag is set before the wakeup, so the woken loop finds it. Finish takes the mutex itself
    // and so must run before the lock below. If the worker finishes in the meantime, its outcome
    // stands.
    _state->abortRequested.store(true);
    _state->Finish(Failed(HttpResult::kConnectionError, "aborted", _state->status.load(),
                          _state->downloaded.load(std::memory_order_relaxed)));
    const std::lock_guard lock(_state->mutex);
    if (_state->multi) curl_multi_wakeup(_state->multi);
}

std::shared_ptr<const media::Bundle> BundleRequest::Bundle() const {
    return IsDone() ? _state->outcome.bundle : nullptr;
}

BundleCache::BundleCache(fs::path folder) : _folder(std::move(folder)) {}

BundleCache& BundleCache::Default() {
    static BundleCache cache(data_folders::Cache() / "bundles");
    return cache;
}

std::unique_ptr<BundleRequest> BundleCache::Get(std::string url, std::uint32_t version) const {
    auto state = std::make_shared<State>();
    // Taken before the address is moved into the state, which leaves url without a dependable
    // value.
    state->name = std::string(LastSegment(url));
    state->url = std::move(url);
    state->version = version;
    if (!IsBundleName(state->name)) {
        // A refused name still gives a request, one that is already done and has no thread, so
        // callers handle it like any other failure.
        state->Finish(Failed(HttpResult::kDataProcessingError, "not the address of a bundle: " + state->url));
        return std::make_unique<BundleRequest>(std::move(state), std::thread());
    }
    state->folder = _folder / state->name;
    // Created before the thread starts, because the worker resets it at its end.
    state->pending = std::make_unique<main_thread::PendingWork>();
    // The network thread's start sets curl up for the whole process before a transfer of ours may need it.
    network_thread::IsEnabled();
    std::thread worker([state] { Run(state); });
    return std::make_unique<BundleRequest>(std::move(state), std::move(worker));
}

void BundleCache::ClearCachedVersions(std::string_view name) const {
    // Without this test an empty name would remove the whole cache and ".." the folder above it. A
    // valid name loses all its stored versions at once.
    if (!IsBundleName(name)) return;
    std::error_code error;
    fs::remove_all(_folder / name, error);
    if (error) log::Warning("Bundle cache: cannot remove {}: {}", (_folder / name).string(), error.message());
}

}  // namespace velmora::services
