#pragma once

#include "engine/storage/SaveFileOps.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace eng {

// A key/value save file with an in-memory copy. Open reads the file once;
// getters and setters only touch memory; Save writes the whole copy out.
//
// A save never leaves a torn file: the text goes to a temporary file beside
// the real one, is synced, and is renamed over it; the file it replaces is
// kept as "<path>.bak". A file that does not parse is moved aside as
// "<path>.corrupt-<n>" and the backup is tried before starting empty, so a
// damaged save costs at most the last write and never a crash. A main file
// that is gone is replaced by its backup the same way, and a store that
// started empty never turns a backup it could not read into a copy of itself.
//
// Values are JSON: integers, floats, bools, strings, and nested maps and
// arrays through Get/Set. A value of the wrong type reads as the caller's
// default, with one warning per key. Main thread only.
class KeyedStore {
 public:
  // Where the current contents came from at Open.
  enum class Source { Empty, File, Backup };

  KeyedStore();
  explicit KeyedStore(SaveFileOps ops);

  // Binds the store to `path` and loads it. A missing file with no backup is
  // an empty store and not an error. Always leaves a usable store.
  void Open(const std::string& path);

  // Empties the store and removes its file and the backup, so the next start
  // is a first start (the developer's "delete the save").
  void DeleteFiles();

  // How a save holds. A durable save is on the disk when Save returns, so
  // even a power cut keeps it. A deferred save is in the file when Save
  // returns (a crash of the game keeps it) but the system writes it out in
  // its own time, and it leaves the backup alone, so the backup stays the
  // last durable copy: for saves made on a clock during play, where a sync
  // each second would cost more than the seconds it guards.
  enum class Sync { Durable, Deferred };

  // Writes the whole in-memory copy to the file. Returns false, with the
  // error logged, when anything fails; the file on disk is then unchanged
  // and the in-memory copy is kept for the next try.
  bool Save(Sync sync = Sync::Durable);

  const std::string& Path() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }
  Source LoadedFrom() const { return source_; }

  bool Has(const std::string& key) const;
  void Remove(const std::string& key);
  std::vector<std::string> Keys() const;
  void Clear();

  int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const;
  double GetFloat(const std::string& key, double defaultValue = 0.0) const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Any JSON value: nested maps, arrays, records.
  nlohmann::json Get(const std::string& key, const nlohmann::json& defaultValue = nullptr) const;

  void SetInt(const std::string& key, int64_t value);
  void SetFloat(const std::string& key, double value);
  void SetBool(const std::string& key, bool value);
  void SetString(const std::string& key, const std::string& value);
  void Set(const std::string& key, nlohmann::json value);

  // The whole in-memory copy, a JSON object.
  const nlohmann::json& Data() const { return data_; }

  void SetFileOps(SaveFileOps ops) { ops_ = std::move(ops); }

 private:
  enum class LoadResult { Loaded, Missing, Bad };
  LoadResult TryLoad(const std::string& file);
  void MoveAside(const std::string& file, const std::string& reason);
  bool WriteFile(const std::string& file, const std::string& text, Sync sync);
  bool SyncFile(const std::string& file);
  // Syncs (when asked) and closes fd, reporting the first failure.
  bool CloseFile(int fd, const std::string& file, Sync sync);
  bool KeepBackup();
  bool CopyFile(const std::string& from, const std::string& to);
  bool SyncFolder();
  void Fail(const std::string& what, const std::string& file, int error);
  void WarnWrongType(const std::string& key, const char* expected) const;

  SaveFileOps ops_;
  std::string path_;
  nlohmann::json data_ = nlohmann::json::object();
  Source source_ = Source::Empty;
  // The file at path_ is one this store loaded or wrote, so it may become the
  // backup. A file that failed to load must never replace a good backup.
  bool mainIsGood_ = false;
  // A backup file is there that Open could not read; saves leave it alone.
  bool backupIsGuarded_ = false;
  // What the last successful save wrote to path_ and what that save moved
  // into the backup; empty where not known.
  std::string written_;
  std::string backedUp_;
  // The file at path_ came from a deferred save and may not be on the disk.
  bool mainDeferred_ = false;
  mutable std::set<std::string> warnedKeys_;
};

}  // namespace eng
