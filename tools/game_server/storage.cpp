/*
 * Handles writes and reads of stored objects and writes of leaderboard records. Each handler first
 * resolves the caller from the session token, then validates fields and runs its SQL on the shared
 * connection, and returns the JSON answer. Writes look up the existing row before an upsert,
 * because version checks, creation times and score folding depend on it. Refusals leave by
 * exception, so a handler does no cleanup of its own.
 */
#include "platform/base/md5.h"
#include "server_impl.h"

// Storage objects and leaderboard records.
namespace pev::game_server {

// Objects are stored under the uid from the token, and a user_id in the body is not read. Items
// are handled in order, so a later item sees the rows written by earlier ones: a second item with
// the same key and version "*" is refused. One refused item undoes the whole request, including
// the items already written.
json GameServer::Impl::WriteObjects(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    const std::string& uid = caller.claims.uid;
    if (!body.contains("objects") || !body["objects"].is_array()) {
        Refuse(kInvalidArgument, "No objects were supplied.");
    }
    // The clock is read once, so every object in the request gets the same update time.
    const std::int64_t now = clock();
    json acks = json::array();
    for (const auto& o : body["objects"]) {
        if (!o.is_object()) Refuse(kInvalidArgument, "Invalid object.");
        const std::string collection = StringField(o, "collection");
        const std::string key = StringField(o, "key");
        if (collection.empty() || key.empty()) {
            Refuse(kInvalidArgument, "Invalid collection or key value supplied. They must be set.");
        }
        const std::string value = StringField(o, "value");
        if (!IsJsonObjectText(value)) Refuse(kInvalidArgument, "Value must be a JSON object.");
        // A permission that is not supplied becomes 1, which for reading means owner-only.
        const int read = IntField(o, "permission_read").value_or(1);
        const int write = IntField(o, "permission_write").value_or(1);
        if (read < 0 || read > 2) {
            Refuse(kInvalidArgument,
                   "Invalid read permission supplied. It must be either 0, 1 or 2.");
        }
        if (write < 0 || write > 1) {
            Refuse(kInvalidArgument,
                   "Invalid write permission supplied. It must be either 0 or 1.");
        }
        const std::string version = StringField(o, "version");
        auto stored = db->Prepare(
            "SELECT version, create_time FROM objects WHERE collection = ? AND key = ? AND "
            "user_id = ?");
        // The statement stays on its row after Step(), so the version and creation time can still
        // be read from it below. They may be read only when exists is true.
        const bool exists = stored.Bind(1, collection).Bind(2, key).Bind(3, uid).Step();
        // An empty version skips the check, "*" demands that no object exists yet, and anything
        // else must equal the stored version. With "abc" stored, "abc" passes while "*" and "xyz"
        // are refused; with nothing stored, "*" passes and "abc" is refused.
        if ((version == "*" && exists) ||
            (!version.empty() && version != "*" && (!exists || stored.Text(0) != version))) {
            Refuse(kInvalidArgument, "Storage write rejected - version check failed.");
        }
        const std::int64_t created = exists ? stored.Int(1) : now;
        // The version is a hash of the value text alone, so writing the same text again gives the
        // same version, even if the permissions changed.
        const std::string newVersion = md5::Hex(value);
        // The update list leaves out create_time, so an existing row keeps its first one, and the
        // ack reports that same time.
        db->Prepare(
              "INSERT INTO objects (collection, key, user_id, value, version, read, write, "
              "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
              "ON CONFLICT (collection, key, user_id) DO UPDATE SET value = excluded.value, "
              "version = excluded.version, read = excluded.read, write = excluded.write, "
              "update_time = excluded.update_time")
            .Bind(1, collection)
            .Bind(2, key)
            .Bind(3, uid)
            .Bind(4, value)
            .Bind(5, newVersion)
            .Bind(6, std::int64_t{read})
            .Bind(7, std::int64_t{write})
            .Bind(8, created)
            .Bind(9, now)
            .Run();
        acks.push_back({{"collection", collection},
                        {"key", key},
                        {"version", newVersion},
                        {"user_id", uid},
                        {"create_time", Rfc3339(created)},
                        {"update_time", Rfc3339(now)}});
    }
    return {{"acks", acks}};
}

// Objects that do not exist or may not be read are skipped without an error, so the answer can be
// shorter than the request and callers must match by collection, key and user_id, not by position.
// The owner gets their own objects whatever the read permission.
json GameServer::Impl::ReadObjects(const httplib::Request& req, const json& body) {
    const Caller caller = RequireSession(req);
    json objects = json::array();
    // Unlike WriteObjects, a missing list is answered with an empty result, not a refusal.
    if (!body.contains("object_ids") || !body["object_ids"].is_array()) {
        return {{"objects", objects}};
    }
    for (const auto& id : body["object_ids"]) {
        if (!id.is_object()) Refuse(kInvalidArgument, "Invalid object id.");
        std::string owner = StringField(id, "user_id");
        // An id without a user_id means the ownerless object, not the caller's own.
        if (owner.empty()) owner = kNilUserId;
        auto row = db->Prepare(
            "SELECT value, version, read, write, create_time, update_time FROM objects WHERE "
            "collection = ? AND key = ? AND user_id = ?");
        if (!row.Bind(1, StringField(id, "collection"))
                 .Bind(2, StringField(id, "key"))
                 .Bind(3, owner)
                 .Step()) {
            continue;
        }
        const std::int64_t read = row.Int(2);
        // Owner-only (1) and private (0) objects are left out for anyone else.
        if (owner != caller.claims.uid && read != 2) continue;
        objects.push_back({{"collection", StringField(id, "collection")},
                           {"key", StringField(id, "key")},
                           {"user_id", owner},
                           {"value", row.Text(0)},
                           {"version", row.Text(1)},
                           {"permission_read", read},
                           {"permission_write", row.Int(3)},
                           {"create_time", Rfc3339(row.Int(4))},
                           {"update_time", Rfc3339(row.Int(5))}});
    }
    return {{"objects", objects}};
}

namespace {

ScoreOperator OperatorField(const json& body) {
    if (!body.contains("operator") || body["operator"].is_null()) return ScoreOperator::NoOverride;
    const auto& v = body["operator"];
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        // The cast relies on ScoreOperator keeping the values 0 to 4.
        if (n >= 0 && n <= 4) return static_cast<ScoreOperator>(n);
    } else if (v.is_string()) {
        static const std::pair<const char*, ScoreOperator> names[] = {
            {"NO_OVERRIDE", ScoreOperator::NoOverride},
            {"BEST", ScoreOperator::Best},
            {"SET", ScoreOperator::Set},
            {"INCREMENT", ScoreOperator::Increment},
            {"DECREMENT", ScoreOperator::Decrement}};
        for (const auto& [name, op] : names) {
            if (v.get<std::string>() == name) return op;
        }
    }
    Refuse(kInvalidArgument, "Invalid operator.");
}

// Combines a stored number with a submitted one. With 10 stored and 4 submitted, Best gives 10,
// Increment 14, Decrement 6 and Set 4. Decrement stops at zero, so 3 less 5 gives 0.
std::int64_t Fold(ScoreOperator op, std::int64_t old, std::int64_t value) {
    switch (op) {
        case ScoreOperator::Best:
            return std::max(old, value);
        case ScoreOperator::Increment:
            return old + value;
        case ScoreOperator::Decrement:
            return std::max<std::int64_t>(old - value, 0);
        // NoOverride gets here only when the board itself is configured with it, and then acts
        // like Set.
        case ScoreOperator::Set:
        case ScoreOperator::NoOverride:
            break;
    }
    return value;
}

}  // namespace

// Keeps one record per board and owner, folding each submission into it. Score and subscore are
// folded separately, so they may come from different submissions: under Best, a stored 100 with
// subscore 5 and a new 90 with subscore 8 become 100 with subscore 8.
json GameServer::Impl::WriteRecord(const std::string& boardId, const httplib::Request& req,
                                   const json& body) {
    const Caller caller = RequireSession(req);
    const LeaderboardSettings* board = nullptr;
    // The loop does not stop at a match, so the last entry wins if an id is configured twice.
    for (const auto& b : settings.leaderboards) {
        if (b.id == boardId) board = &b;
    }
    if (board == nullptr) Refuse(kNotFound, "Leaderboard not found.");
    const std::int64_t score = Int64Field(body, "score");
    const std::int64_t subscore = Int64Field(body, "subscore");
    const std::string metadata = StringField(body, "metadata");
    if (!metadata.empty() && !IsJsonObjectText(metadata)) {
        Refuse(kInvalidArgument, "Metadata value must be JSON, if provided.");
    }
    ScoreOperator op = OperatorField(body);
    if (op == ScoreOperator::NoOverride) op = board->op;
    const std::string& uid = caller.claims.uid;
    const std::int64_t now = clock();
    auto stored = db->Prepare(
        "SELECT score, subscore, num_score, metadata, create_time FROM records WHERE "
        "leaderboard_id = ? AND owner_id = ?");
    const bool exists = stored.Bind(1, boardId).Bind(2, uid).Step();
    // A first submission is stored as it is, without folding: a Decrement of 5 with no record yet
    // stores 5, not 0.
    const std::int64_t newScore = exists ? Fold(op, stored.Int(0), score) : score;
    const std::int64_t newSubscore = exists ? Fold(op, stored.Int(1), subscore) : subscore;
    // Counts accepted submissions, including those that leave the score unchanged under Best.
    const std::int64_t numScore = exists ? stored.Int(2) + 1 : 1;
    // Empty metadata keeps what is stored, and a new record without any gets an empty object.
    const std::string newMetadata =
        !metadata.empty() ? metadata : (exists ? stored.Text(3) : std::string("{}"));
    const std::int64_t created = exists ? stored.Int(4) : now;
    db->Prepare(
          "INSERT INTO records (leaderboard_id, owner_id, score, subscore, num_score, metadata, "
          "create_time, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
          "ON CONFLICT (leaderboard_id, owner_id) DO UPDATE SET score = excluded.score, "
          "subscore = excluded.subscore, num_score = excluded.num_score, "
          "metadata = excluded.metadata, update_time = excluded.update_time")
        .Bind(1, boardId)
        .Bind(2, uid)
        .Bind(3, newScore)
        .Bind(4, newSubscore)
        .Bind(5, numScore)
        .Bind(6, newMetadata)
        .Bind(7, created)
        .Bind(8, now)
        .Run();
    // Scores go out as decimal strings, since JSON readers that use doubles lose precision above
    // 2^53; num_score stays a number. The username comes from the token's claims, not from the
    // database.
    return {{"leaderboard_id", boardId},
            {"owner_id", uid},
            {"username", caller.claims.usn},
            {"score", std::to_string(newScore)},
            {"subscore", std::to_string(newSubscore)},
            {"num_score", numScore},
            {"metadata", newMetadata},
            {"create_time", Rfc3339(created)},
            {"update_time", Rfc3339(now)}};
}

}  // namespace pev::game_server
