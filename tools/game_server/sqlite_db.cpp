/*
 * Wraps the SQLite C calls so that failures surface as DatabaseError and handles are released by
 * destructors. Database owns the connection; Prepare hands out a Statement that owns its compiled
 * SQL but merely borrows the connection. A Statement must therefore be destroyed before its
 * Database, since sqlite3_close refuses to close a connection with unfinalized statements.
 */
#include "sqlite_db.h"

#include <utility>

namespace pev::game_server {

namespace {

// sqlite3_errmsg describes the latest call on the connection, so this must run before any other
// SQLite call.
[[noreturn]] void ThrowDatabaseError(sqlite3* db, const std::string& what) {
    throw DatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message is copied before the close, and
        // the close happens here because the destructor does not run when a constructor throws.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open database '" + path + "': " + message);
    }
    // A commit is on disk before the answer leaves; foreign keys are not used.
    Exec("PRAGMA synchronous = FULL");
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        // SQLite allocated this text, so it is copied first and then released with SQLite's own
        // function.
        sqlite3_free(error);
        throw DatabaseError("SQL failed: " + message);
    }
}

Statement Database::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ThrowDatabaseError(db_, "cannot prepare statement");
    }
    return Statement(db_, stmt);
}

std::int64_t Database::Changes() const {
    return sqlite3_changes64(db_);
}

// The source is left with a null statement, which sqlite3_finalize ignores, so the SQL is
// finalized once.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so callers may pass
    // temporaries, as ReadObjects does with StringField results.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK) {
        ThrowDatabaseError(db_, "cannot bind text");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        ThrowDatabaseError(db_, "cannot bind integer");
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) ThrowDatabaseError(db_, "cannot bind null");
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    ThrowDatabaseError(db_, "statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

// NULL reads as an empty string; OptionalText tells the two apart. The byte count is asked for
// after the text, so it fits the UTF-8 form and keeps embedded zero bytes.
std::string Statement::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

std::optional<std::string> Statement::OptionalText(int column) const {
    // The type is checked before the text is read, because a conversion by the read can make the
    // reported type undefined.
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

}  // namespace pev::game_server
