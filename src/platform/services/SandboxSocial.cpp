/*
 * Keeps scores and achievement progress in SQLite and answers callers through the delivery queue.
 * A report is written at once and only its answer is delayed, so TopScores and Progress can see it
 * before the callback runs. Sign-in works the other way: the flag changes when the delayed answer
 * is delivered, so a report made straight after Authenticate is still refused on a first sign-in.
 */
#include "platform/services/SandboxSocial.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/Deliveries.h"

namespace sky {

// Owns the connection and closes it on destruction. Being defined here, it keeps SQLite out of the
// header.
struct SandboxSocial::Db {
  sqlite3* handle = nullptr;
  ~Db() {
    if (handle) sqlite3_close(handle);
  }
  bool Exec(const char* sql) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(handle, sql, nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) Log::Warn(std::string("social table: ") + (error ? error : "unknown error"));
    // Freeing null does nothing, so the successful case needs no branch.
    sqlite3_free(error);
    return ok;
  }
  // Runs one writing statement with its values bound by `bind`; false when it did not go in.
  bool Write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok) {
      bind(st);
      // A writing statement that returns no rows finishes with SQLITE_DONE in a single step; any
      // other code counts as not written.
      ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Also runs after a failed prepare, where the statement is null and finalizing it is harmless.
    sqlite3_finalize(st);
    return ok;
  }
};

SandboxSocial::SandboxSocial(const SandboxOptions& options, Deliveries& deliveries, const std::string& dataDir)
    : options_(options), deliveries_(deliveries), db_(std::make_unique<Db>()) {
  const std::string path = dataDir.empty() ? ":memory:" : (std::filesystem::path(dataDir) / "social.db").string();
  if (sqlite3_open(path.c_str(), &db_->handle) != SQLITE_OK) {
    Log::Warn("social table: cannot open " + path + ", kept in memory");
    // SQLite usually hands out a handle even when opening fails, and it must be closed before the
    // pointer is reused for the in-memory table.
    sqlite3_close(db_->handle);
    db_->handle = nullptr;
    sqlite3_open(":memory:", &db_->handle);
  }
  // Existing tables are left alone, so rows from earlier runs stay in the file.
  db_->Exec(
      "CREATE TABLE IF NOT EXISTS scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL);");
}

// Defaulted here because the unique_ptr can only delete Db where its definition is complete.
SandboxSocial::~SandboxSocial() = default;

void SandboxSocial::Authenticate(std::function<void(bool)> done) {
  deliveries_.After(kAnswerDelay, [this, done = std::move(done)] {
    authenticated_ = options_.signinSucceeds;
    if (done) done(authenticated_);
  });
}

void SandboxSocial::ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) {
  // When signed out, the && stops before Write, so nothing is stored and the answer is false. The
  // table has no unique key, so reporting the same score twice adds two rows.
  const bool ok = authenticated_ && db_->Write("INSERT INTO scores(leaderboard, score) VALUES(?, ?)", [&](sqlite3_stmt* st) {
    sqlite3_bind_text(st, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, score);
  });
  AnswerLater(ok, std::move(done));
}

void SandboxSocial::ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done) {
  // One row is kept per achievement: with 60 stored, a report of 40 leaves 60 and a report of 100
  // raises it to 100.
  const bool ok = authenticated_ && db_->Write(
                                        "INSERT INTO achievements(id, progress) VALUES(?, ?) "
                                        "ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress)",
                                        [&](sqlite3_stmt* st) {
                                          sqlite3_bind_text(st, 1, achievementId.c_str(), -1, SQLITE_TRANSIENT);
                                          sqlite3_bind_double(st, 2, progress);
                                        });
  AnswerLater(ok, std::move(done));
}

void SandboxSocial::AnswerLater(bool ok, std::function<void(bool)> done) {
  // The outcome is captured by value now, so a later sign-in does not change the answer to this
  // report.
  deliveries_.After(kAnswerDelay, [ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

void SandboxSocial::ShowLeaderboardUI() { leaderboardOpen_ = true; }

std::vector<std::int64_t> SandboxSocial::TopScores(int count) const {
  std::vector<std::int64_t> scores;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->handle, "SELECT score FROM scores ORDER BY score DESC LIMIT ?", -1, &st, nullptr) ==
      SQLITE_OK) {
    // SQLite reads a negative LIMIT as no limit, so a negative count returns all scores; 0 returns
    // none.
    sqlite3_bind_int(st, 1, count);
    while (sqlite3_step(st) == SQLITE_ROW) scores.push_back(sqlite3_column_int64(st, 0));
  }
  sqlite3_finalize(st);
  return scores;
}

void SandboxSocial::SeedScores(const std::vector<std::int64_t>& scores) {
  // Each score is its own insert, and one that fails is skipped without stopping the rest.
  for (std::int64_t score : scores)
    (void)db_->Write("INSERT INTO scores(leaderboard, score) VALUES('', ?)",
                     [&](sqlite3_stmt* st) { sqlite3_bind_int64(st, 1, score); });
}

double SandboxSocial::Progress(const std::string& achievementId) const {
  // Stays 0 when the id has no row or the query cannot be prepared.
  double progress = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->handle, "SELECT progress FROM achievements WHERE id = ?", -1, &st, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(st, 1, achievementId.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) progress = sqlite3_column_double(st, 0);
  }
  sqlite3_finalize(st);
  return progress;
}

}  // namespace sky
