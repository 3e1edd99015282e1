// Saved values of every type: the bytes describe rows of the prefs table as any program could
// have left them (an INTEGER of any size, a REAL, NaN included, a TEXT of any bytes, a BLOB,
// a NULL), written straight into settings.db. The store opened on it must answer every typed
// read as it promises, and what the game then writes must read back, also after a reopen.
#include <sqlite3.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/storage/SettingsStore.h"

namespace {

struct Row {
  int type = SQLITE_NULL;
  std::string key;
  std::int64_t number = 0;
  double real = 0;
  std::string bytes;  // TEXT or BLOB
};

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Bytes(std::size_t n) {
    n = std::min(n, size_ - at_);
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  template <typename T>
  T Raw() {
    T value{};
    const std::string b = Bytes(sizeof(T));
    std::memcpy(&value, b.data(), b.size());
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_, at_ = 0;
};

std::vector<Row> ReadRows(Reader& in) {
  static constexpr int kTypes[] = {SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL};
  std::vector<Row> rows;
  while (!in.done() && rows.size() < 16) {
    Row r;
    r.type = kTypes[in.Byte() % 5];
    r.key = in.Bytes(in.Byte() % 24);
    if (r.type == SQLITE_INTEGER) r.number = in.Raw<std::int64_t>();
    if (r.type == SQLITE_FLOAT) r.real = in.Raw<double>();
    if (r.type == SQLITE_TEXT || r.type == SQLITE_BLOB) r.bytes = in.Bytes(in.Byte());
    bool taken = false;  // the key is the table's primary key: the last row of a key stays
    for (Row& earlier : rows) taken = taken || (earlier.key == r.key && (earlier = r, true));
    if (!taken) rows.push_back(std::move(r));
  }
  return rows;
}

void WriteRaw(const std::string& file, const std::vector<Row>& rows) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, &insert, nullptr);
  for (const Row& r : rows) {
    sqlite3_bind_text64(insert, 1, r.key.data(), r.key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    switch (r.type) {
      case SQLITE_INTEGER: sqlite3_bind_int64(insert, 2, r.number); break;
      case SQLITE_FLOAT: sqlite3_bind_double(insert, 2, r.real); break;
      case SQLITE_TEXT: sqlite3_bind_text64(insert, 2, r.bytes.data(), r.bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
      case SQLITE_BLOB: sqlite3_bind_blob64(insert, 2, r.bytes.data(), r.bytes.size(), SQLITE_TRANSIENT); break;
      default: sqlite3_bind_null(insert, 2); break;
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// What SQLite kept of a row: a REAL NaN is stored as NULL.
int StoredType(const Row& r) { return r.type == SQLITE_FLOAT && r.real != r.real ? SQLITE_NULL : r.type; }

void CheckReads(const sky::SettingsStore& store, const std::vector<Row>& rows) {
  for (const Row& r : rows) {
    fuzz::Check(store.HasKey(r.key), "a stored key of any type is there");
    const int type = StoredType(r);
    const bool fitsInt = type == SQLITE_INTEGER && r.number >= INT_MIN && r.number <= INT_MAX;
    fuzz::Check(store.GetInt(r.key, -7) == (fitsInt ? int(r.number) : -7), "GetInt: the INTEGER, else the default");
    fuzz::Check(store.GetString(r.key, "dflt") == (type == SQLITE_TEXT ? r.bytes : std::string("dflt")),
                "GetString: the TEXT, byte for byte, else the default");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  const std::string& folder = fuzz::ScratchDir();
  fuzz::EmptyFolder(folder);
  Reader in(data, size);
  std::vector<Row> rows = ReadRows(in);
  WriteRaw(folder + "/settings.db", rows);
  {
    auto store = sky::SettingsStore::Open(folder);
    fuzz::Check(store->persistent(), "a healthy file is used, whatever its values");
    CheckReads(*store, rows);
    // The game writes over every other key with the other type, so each type is read back too.
    for (std::size_t i = 0; i < rows.size(); i += 2) {
      Row& r = rows[i];
      if (StoredType(r) == SQLITE_TEXT) {
        r.type = SQLITE_INTEGER;
        r.number = int(r.bytes.size()) - 3;
        store->SetInt(r.key, int(r.number));
      } else {
        r.type = SQLITE_TEXT;
        r.bytes = r.key + std::string(1, '\0') + r.key;
        store->SetString(r.key, r.bytes);
      }
    }
    CheckReads(*store, rows);
    fuzz::Check(store->waitingChanges() == 0, "a free file takes every write");
  }
  auto reopened = sky::SettingsStore::Open(folder);
  CheckReads(*reopened, rows);
  return 0;
}
