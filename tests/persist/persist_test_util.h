/*
 * Gives the persistence tests a way to capture log output, a second SQLite connection, and
 * whole-file reading and writing. The log capture swaps the process-wide default logger and
 * restores the old one when destroyed, so nested captures must end in reverse order. SQL errors
 * are reported as test failures at the point of the call, not returned to the caller.
 */
#pragma once

#include <sqlite3.h>
#include <stdlib.h>
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace brasslyn::persist_test {

using TempDir = brasslyn::testing::TempDir;

// Routes the default spdlog logger into a string for the lifetime of this object.
class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
        // Gives lines such as "[error] message"; tests search for that level tag.
        sink->set_pattern("[%l] %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("persist-test", sink));
    }
    // The sink refers to stream_, so the default logger is put back here, before the members are
    // destroyed.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string Text() const { return stream_.str(); }

  private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

// A second, plain connection to the database file, for planting and checking rows behind the store.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    // A copy would close the same handle twice.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    ~RawDb() { sqlite3_close_v2(db_); }

    // Runs one statement with text parameters (nullopt binds NULL); returns the rows as text.
    std::vector<std::vector<std::string>> Query(const std::string& sql,
                                                const std::vector<std::optional<std::string>>& params = {}) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1.
            int index = static_cast<int>(i) + 1;
            if (params[i]) {
                // The explicit length keeps embedded NUL bytes, and SQLITE_TRANSIENT makes SQLite
                // take its own copy.
                sqlite3_bind_text(stmt, index, params[i]->data(), static_cast<int>(params[i]->size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(stmt, index);
            }
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The text is fetched before its byte count, since the conversion to text can
                // change that count.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.emplace_back(
                    text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, c))
                         : "<NULL>");
            }
        }
        // The loop also ends on an error, so the last code is checked; rows read before it are
        // still returned.
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return rows;
    }

    sqlite3* handle() { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace brasslyn::persist_test
