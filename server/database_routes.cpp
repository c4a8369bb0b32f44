// The routes under /db: reads, writes, removals, batches and waits for a change.

#include <nlohmann/json.hpp>

#include "platform/text/numbers.h"
#include "server/access_rules.h"
#include "server/api_error.h"
#include "server/change_wait.h"
#include "server/json_text.h"
#include "server/routes.h"
#include "server/server_clock.h"
#include "server/tree_answer.h"
#include "server/tree_store.h"

namespace velmora::server {
namespace {

// {"writes": [{"path": P, "value": V}, …]} wraps each value in three levels.
constexpr std::size_t kBatchEnvelopeDepth = 3;

// The refusal is an exception, so a caller that gets past this call may go on to the node.
void CheckAccess(const std::string& uid, const TreePath& path, Access access) {
    if (!MayTouch(uid, path, access)) throw ApiError::Forbidden("this node is not yours");
}

}  // namespace

Answer Routes::Database(const Request& request, std::string_view path) {
    // Stays outside the try: the change number added below belongs to a user, and there is none
    // until this call has returned.
    const auto uid = SignedInUid(request);
    try {
        return DatabaseNode(request, uid, path);
    } catch (const ApiError& error) {
        auto response = ErrorAnswer(error);
        // A refusal tells the user's change number as well. This covers what is thrown while the
        // answer is made; a deferred answer finishes later, outside this try.
        response.headers.emplace_back(kChangeHeader, std::to_string(_tree.ChangeNumber(uid)));
        return response;
    }
}

Answer Routes::DatabaseNode(const Request& request, const std::string& uid, std::string_view path) {
    if (path.empty()) {
        if (request.method == "POST") return Batch(request, uid);
        throw ApiError::Forbidden("the root is nobody's");
    }
    // The path is not empty here, so dropping its first character stays in range.
    const auto keys = PathFromUrl(path.substr(1));
    if (!keys) throw ApiError::BadRequest("the path holds an illegal key or is too long");

    if (request.method == "GET") {
        CheckAccess(uid, *keys, Access::kRead);
        // With "after" the answer is deferred instead of read now. Access was checked just above,
        // before the wait is created.
        if (const auto* after = request.Query("after")) {
            const auto number = text::ToInt64(*after);
            if (!number) throw ApiError::BadRequest("\"after\" is not a change number");
            return std::make_unique<ChangeWait>(_tree, _waiters, *keys, *number, _settings.waitTimeout);
        }
        const auto value = _tree.Read(*keys);
        return TreeAnswer(value.json, value.change);
    }
    if (request.method != "PUT" && request.method != "DELETE") RefuseMethod(request);
    CheckAccess(uid, *keys, Access::kWrite);
    // The leaves stay empty for a DELETE, so a removal goes to the store as a write of the path
    // with nothing to put there.
    TreeWrite write{*keys, {}};
    if (request.method == "PUT") write.leaves = LeavesOf(*keys, ParseJson(request.body, kMaxTreeDepth), _clock.NowMs());
    return TreeAnswer("{}", _tree.Apply({write}).at(uid));
}

Response Routes::Batch(const Request& request, const std::string& uid) {
    // The envelope's depth is added to the limit, so that a value as deep as a PUT may carry is
    // not refused for coming in a batch.
    const auto body = ParseJson(request.body, kMaxTreeDepth + kBatchEnvelopeDepth);
    // A body that is no object gets the same end() as one without "writes", so the next test
    // refuses both.
    const auto writes = body.is_object() ? body.find("writes") : body.end();
    if (writes == body.end() || !writes->is_array()) throw ApiError::BadRequest("\"writes\" is needed as a list");

    // Every write is checked before any is applied, and they are applied in one transaction.
    const auto now = _clock.NowMs();
    // The clock was read once for the whole batch, so the leaves of all its writes are made with
    // the same time.
    std::vector<TreeWrite> checked;
    for (const auto& write : *writes) {
        const auto path = write.is_object() ? write.find("path") : write.end();
        if (path == write.end() || !path->is_string() || !write.contains("value")) {
            throw ApiError::BadRequest("each write needs a \"path\" and a \"value\"");
        }
        const auto keys = PathFromText(path->get<std::string>());
        if (!keys) throw ApiError::BadRequest("a path holds an illegal key or is too long");
        CheckAccess(uid, *keys, Access::kWrite);
        checked.push_back({*keys, LeavesOf(*keys, write.at("value"), now)});
    }
    // An empty list is no error: it answers with the user's present number and leaves Apply
    // uncalled.
    if (checked.empty()) return TreeAnswer("{}", _tree.ChangeNumber(uid));
    return TreeAnswer("{}", _tree.Apply(checked).at(uid));
}

}  // namespace velmora::server
