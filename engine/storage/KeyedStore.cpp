#include "engine/storage/KeyedStore.h"

#include "engine/core/HeapCount.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace eng {
namespace {

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWholeFile(const std::string& file, std::string& text, int& error) {
  text.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return error == ENOENT ? ReadResult::Missing : ReadResult::Failed;
  }
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool Exists(const std::string& file) {
  struct stat st;
  return ::lstat(file.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& file) {
  std::string folder = std::filesystem::path(file).parent_path().string();
  return folder.empty() ? "." : folder;
}

}  // namespace

KeyedStore::KeyedStore() : ops_(SaveFileOps::Posix()) {}

KeyedStore::KeyedStore(SaveFileOps ops) : ops_(std::move(ops)) {}

void KeyedStore::Open(const std::string& path) {
  path_ = path;
  data_ = nlohmann::json::object();
  source_ = Source::Empty;
  mainIsGood_ = false;
  written_.clear();
  backedUp_.clear();
  mainDeferred_ = false;
  warnedKeys_.clear();

  backupIsGuarded_ = false;

  LoadResult main = TryLoad(path_);
  if (main == LoadResult::Loaded) {
    source_ = Source::File;
    mainIsGood_ = true;
    return;
  }
  // A main file that is damaged, unreadable or gone (deleted by hand, lost
  // in a crash between two renames) all leave the backup as the best copy.
  LoadResult backup = TryLoad(BackupPath());
  if (backup == LoadResult::Loaded) {
    source_ = Source::Backup;
    Log::Warning(main == LoadResult::Missing
                     ? "Save file " + path_ + " is missing; loaded the backup save file " + BackupPath()
                     : "Loaded the backup save file " + BackupPath());
    return;
  }
  // No file at all is a first start.
  if (main == LoadResult::Missing && backup == LoadResult::Missing) return;
  // A backup that is there but could not be read may still be good: this
  // run's saves must not replace it with a store that came from nothing.
  backupIsGuarded_ = Exists(BackupPath());
  Log::Warning("No readable save file at " + path_ + "; starting with an empty store");
}

void KeyedStore::DeleteFiles() {
  written_.clear();
  backedUp_.clear();
  mainDeferred_ = false;
  data_ = nlohmann::json::object();
  source_ = Source::Empty;
  mainIsGood_ = false;
  backupIsGuarded_ = false;
  if (path_.empty()) return;
  for (const std::string& file : {path_, BackupPath()})
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
      Log::Error("Cannot delete save file " + file + ": " + std::strerror(errno));
}

// Loads `file` into data_. A file that does not parse is moved aside.
KeyedStore::LoadResult KeyedStore::TryLoad(const std::string& file) {
  std::string text;
  int error = 0;
  ReadResult read = ReadWholeFile(file, text, error);
  if (read == ReadResult::Missing) return LoadResult::Missing;
  if (read == ReadResult::Failed) {
    Log::Error("Cannot read save file " + file + ": " + std::strerror(error));
    return LoadResult::Bad;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    MoveAside(file, "it does not parse");
    return LoadResult::Bad;
  }
  if (!parsed.is_object()) {
    MoveAside(file, "it is not a map of keys");
    return LoadResult::Bad;
  }
  data_ = std::move(parsed);
  return LoadResult::Loaded;
}

void KeyedStore::MoveAside(const std::string& file, const std::string& reason) {
  std::string aside;
  for (int n = 1; n <= 1000; ++n) {
    aside = file + ".corrupt-" + std::to_string(n);
    if (!Exists(aside)) break;
  }
  if (ops_.rename(file.c_str(), aside.c_str()) != 0) {
    int error = errno;
    Log::Error("Save file " + file + " is damaged (" + reason + ") and could not be moved aside: " +
               std::strerror(error));
    return;
  }
  Log::Error("Save file " + file + " is damaged (" + reason + "); kept it as " + aside);
}

bool KeyedStore::Save(Sync sync) {
  HeapCount::WorkScope work;
  if (path_.empty()) {
    Log::Error("KeyedStore::Save called before Open");
    return false;
  }
  // Invalid UTF-8 in a string would make dump throw; replacing it keeps the
  // rest of the save.
  std::string text = data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The file (and for a durable save, its backup and the disk) holds exactly
  // this already: writing again would only wear the disk (the game saves on
  // a clock whether or not anything changed).
  if (mainIsGood_ && !written_.empty() && text == written_) {
    if (sync == Sync::Deferred) return true;
    if (!mainDeferred_ && text == backedUp_) return true;
  }
  // Until this save is through, what the files hold is not known.
  std::string before = std::move(written_);
  written_.clear();
  const bool keepsBackup = sync == Sync::Durable && mainIsGood_ && !backupIsGuarded_;
  if (keepsBackup) backedUp_.clear();

  std::error_code folderError;
  std::filesystem::create_directories(FolderOf(path_), folderError);
  if (folderError) {
    Log::Error("Save of " + path_ + " failed: cannot create folder " + FolderOf(path_) + ": " +
               folderError.message());
    return false;
  }

  const std::string temp = path_ + ".tmp";
  if (!WriteFile(temp, text, sync)) {
    ::unlink(temp.c_str());
    return false;
  }
  // A deferred file about to become the backup goes to the disk first: the
  // backup is always a durable copy.
  if (keepsBackup && mainDeferred_ && !SyncFile(path_)) {
    ::unlink(temp.c_str());
    return false;
  }
  if (keepsBackup && !KeepBackup()) {
    ::unlink(temp.c_str());
    return false;
  }
  if (ops_.rename(temp.c_str(), path_.c_str()) != 0) {
    Fail("rename over", path_, errno);
    ::unlink(temp.c_str());
    return false;
  }
  mainIsGood_ = true;
  mainDeferred_ = sync == Sync::Deferred;
  // The new file is in place; without the folder sync a power cut could
  // still bring back the old one.
  if (sync == Sync::Durable && !SyncFolder()) return false;
  written_ = std::move(text);
  if (keepsBackup) backedUp_ = std::move(before);
  return true;
}

bool KeyedStore::WriteFile(const std::string& file, const std::string& text, Sync sync) {
  int fd = ops_.open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fail("open", file, errno);
    return false;
  }
  size_t written = 0;
  while (written < text.size()) {
    ssize_t n = ops_.write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A zero-byte write makes no progress; report it as a full disk.
      Fail("write", file, n == 0 ? ENOSPC : errno);
      ops_.close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return CloseFile(fd, file, sync);
}

bool KeyedStore::CloseFile(int fd, const std::string& file, Sync sync) {
  if (sync == Sync::Durable && ops_.fsync(fd) != 0) {
    Fail("sync", file, errno);
    ops_.close(fd);
    return false;
  }
  if (ops_.close(fd) != 0) {
    Fail("close", file, errno);
    return false;
  }
  return true;
}

bool KeyedStore::SyncFile(const std::string& file) {
  int fd = ops_.open(file.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    // Gone (deleted by hand): nothing of it to keep.
    if (errno == ENOENT) return true;
    Fail("open", file, errno);
    return false;
  }
  return CloseFile(fd, file, Sync::Durable);
}

// Makes the current good file the backup. A second name for the same file
// costs no space and no data write, so a nearly full disk can still save;
// where the file system has no hard links the bytes are copied instead.
bool KeyedStore::KeepBackup() {
  const std::string backup = BackupPath();
  const std::string temp = backup + ".tmp";
  ::unlink(temp.c_str());
  if (ops_.link(path_.c_str(), temp.c_str()) != 0) {
    const int error = errno;
    if (error == ENOENT) return true;
    if (!CopyFile(path_, temp)) {
      ::unlink(temp.c_str());
      return false;
    }
  }
  if (ops_.rename(temp.c_str(), backup.c_str()) != 0) {
    Fail("rename over", backup, errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool KeyedStore::CopyFile(const std::string& from, const std::string& to) {
  std::string text;
  int error = 0;
  if (ReadWholeFile(from, text, error) != ReadResult::Ok) {
    Fail("read", from, error);
    return false;
  }
  return WriteFile(to, text, Sync::Durable);
}

bool KeyedStore::SyncFolder() {
  const std::string folder = FolderOf(path_);
  int fd = ops_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    Fail("open folder", folder, errno);
    return false;
  }
  if (ops_.fsync(fd) != 0) {
    Fail("sync folder", folder, errno);
    ops_.close(fd);
    return false;
  }
  if (ops_.close(fd) != 0) {
    Fail("close folder", folder, errno);
    return false;
  }
  return true;
}

void KeyedStore::Fail(const std::string& what, const std::string& file, int error) {
  Log::Error("Save of " + path_ + " failed: " + what + " " + file + ": " + std::strerror(error));
}

void KeyedStore::WarnWrongType(const std::string& key, const char* expected) const {
  if (!warnedKeys_.insert(key).second) return;
  Log::Warning("Save file " + path_ + ": key \"" + key + "\" is not " + expected +
               "; using the default");
}

bool KeyedStore::Has(const std::string& key) const { return data_.contains(key); }

void KeyedStore::Remove(const std::string& key) { data_.erase(key); }

std::vector<std::string> KeyedStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(data_.size());
  for (auto it = data_.begin(); it != data_.end(); ++it) keys.push_back(it.key());
  return keys;
}

void KeyedStore::Clear() { data_ = nlohmann::json::object(); }

int64_t KeyedStore::GetInt(const std::string& key, int64_t defaultValue) const {
  auto it = data_.find(key);
  if (it == data_.end()) return defaultValue;
  if (it->is_number_unsigned() &&
      it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return static_cast<int64_t>(it->get<uint64_t>());
  }
  if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<int64_t>();
  WarnWrongType(key, "an integer");
  return defaultValue;
}

double KeyedStore::GetFloat(const std::string& key, double defaultValue) const {
  auto it = data_.find(key);
  if (it == data_.end()) return defaultValue;
  if (it->is_number()) return it->get<double>();
  WarnWrongType(key, "a number");
  return defaultValue;
}

bool KeyedStore::GetBool(const std::string& key, bool defaultValue) const {
  auto it = data_.find(key);
  if (it == data_.end()) return defaultValue;
  if (it->is_boolean()) return it->get<bool>();
  WarnWrongType(key, "a bool");
  return defaultValue;
}

std::string KeyedStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = data_.find(key);
  if (it == data_.end()) return defaultValue;
  if (it->is_string()) return it->get<std::string>();
  WarnWrongType(key, "a string");
  return defaultValue;
}

nlohmann::json KeyedStore::Get(const std::string& key, const nlohmann::json& defaultValue) const {
  auto it = data_.find(key);
  return it == data_.end() ? defaultValue : *it;
}

void KeyedStore::SetInt(const std::string& key, int64_t value) { data_[key] = value; }

void KeyedStore::SetFloat(const std::string& key, double value) {
  // JSON has no NaN or infinity; written out they would come back as null.
  if (!std::isfinite(value)) {
    Log::Warning("Save file " + path_ + ": key \"" + key + "\" set to a non-finite number; kept " +
                 (Has(key) ? "the old value" : "it unset"));
    return;
  }
  data_[key] = value;
}

void KeyedStore::SetBool(const std::string& key, bool value) { data_[key] = value; }

void KeyedStore::SetString(const std::string& key, const std::string& value) {
  // A string rewritten every few seconds (the time of the last note) keeps
  // its storage.
  if (auto it = data_.find(key); it != data_.end() && it->is_string()) {
    it->get_ref<std::string&>() = value;
    return;
  }
  data_[key] = value;
}

void KeyedStore::Set(const std::string& key, nlohmann::json value) { data_[key] = std::move(value); }

}  // namespace eng
