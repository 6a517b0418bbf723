#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pev::game_server {

// A failed SQLite call; the request that met it is rolled back and answered 500.
class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Statement;

// One SQLite connection. Not thread-safe: the server serialises requests on it.
class Database {
  public:
    // ":memory:" or a file path; throws DatabaseError when it cannot be opened.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const std::string& sql);
    Statement Prepare(const std::string& sql);
    std::int64_t Changes() const;

  private:
    friend class Statement;
    sqlite3* db_ = nullptr;
};

// A prepared statement; bind by 1-based index, Step() until false.
class Statement {
  public:
    Statement(Statement&& other) noexcept;
    ~Statement();

    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, std::int64_t value);
    Statement& BindNull(int index);

    // True while a row is available.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    std::string Text(int column) const;
    std::optional<std::string> OptionalText(int column) const;
    std::int64_t Int(int column) const;

  private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

}  // namespace pev::game_server
