/*
 * Exercises a JSON key-value store against real files in a temporary folder: round trips,
 * defaults, backups, damage and failed saves. A store is opened on a path, changed in memory and
 * saved; another store opened on the same path then shows what reached the disk. Faults are
 * injected by replacing single calls in SaveFileOps, which starts out with the POSIX ones. Beside
 * the main file the tests look for .bak, the earlier save, for .tmp files, which a finished save
 * must not leave, and for .corrupt-N, where damaged files are kept.
 */
#include "engine/storage/KeyedStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, so a match with non-empty text
// also proves that the file is there.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes in place, with no temporary file or backup, which is how the tests plant torn or damaged
// contents behind the store's back.
void WriteText(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// Looks for a fragment at exactly the given level, for messages whose remaining text a test does
// not want to pin down.
bool AnyLineContains(const LogCapture& log, LogLevel level, const std::string& part) {
  for (const LogLine& line : log.Lines()) {
    if (line.level == level && line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

class KeyedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qb-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/GameData.dat";
  }
  void TearDown() override {
    // A test may have left the folder read-only, and its entries cannot be removed until the owner
    // may write to it again.
    chmod(dir_.c_str(), 0755);
    fs::remove_all(dir_);
  }

  // A store saved once with gold = 100, the state every fault test starts from.
  void SaveGold(int64_t gold) {
    // A new store each time, so a later call finds the file of the one before and backs it up:
    // SaveGold(100) then SaveGold(200) leaves 200 in the main file and 100 in the backup.
    KeyedStore store;
    store.Open(path_);
    store.SetInt("gold", gold);
    ASSERT_TRUE(store.Save());
  }

  // Reads through a separate store, so the answer comes from the files and not from the memory of
  // the store under test. It gives -1 when the key is missing. Opening has the usual effects: it
  // can fall back to the backup, and it moves a damaged main file aside.
  int64_t GoldOnDisk() {
    KeyedStore store;
    store.Open(path_);
    return store.GetInt("gold", -1);
  }

  std::string dir_;
  std::string path_;
};

TEST_F(KeyedStoreTest, EveryTypeRoundTripsThroughTheFile) {
  const nlohmann::json tasks = {
      {"KillEnemy", {{"1", {{"id", 3}, {"now_count", 12}, {"finish_count", 50}}}}},
      {"HeadShot", nlohmann::json::object()}};
  {
    // Scoped so that only the file is left of this store when the second one reads.
    KeyedStore store;
    store.Open(path_);
    EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Empty);
    // The largest int64_t has no exact double, so it comes back unchanged only if integers are
    // kept as integers all the way.
    store.SetInt("max", std::numeric_limits<int64_t>::max());
    store.SetInt("min", std::numeric_limits<int64_t>::min());
    store.SetFloat("volume", 0.125);
    store.SetFloat("tiny", 1e-300);
    store.SetBool("isFirstPlay", true);
    store.SetString("install_time", "2024-03-01 08:15:00");
    // Non-ASCII characters, quotes, a newline and a backslash in one value, so that both encoding
    // and escaping have to survive the trip.
    store.SetString("name", "玩家 \"one\"\n\\");
    store.SetString("empty", "");
    store.Set("task_data", tasks);
    store.Set("signdate_data", {1, 1, 0, 0, 0, 0, 0});
    ASSERT_TRUE(store.Save());
  }
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::File);
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(store.GetFloat("volume"), 0.125);
  EXPECT_EQ(store.GetFloat("tiny"), 1e-300);
  EXPECT_TRUE(store.GetBool("isFirstPlay"));
  EXPECT_EQ(store.GetString("install_time"), "2024-03-01 08:15:00");
  EXPECT_EQ(store.GetString("name"), "玩家 \"one\"\n\\");
  // The default differs from the stored value, which tells a saved empty string from a missing
  // key.
  EXPECT_EQ(store.GetString("empty", "x"), "");
  EXPECT_EQ(store.Get("task_data"), tasks);
  EXPECT_EQ(store.Get("signdate_data"), nlohmann::json({1, 1, 0, 0, 0, 0, 0}));
  // Keys come back sorted, not in the order in which they were set.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"empty", "install_time", "isFirstPlay", "max",
                                                    "min", "name", "signdate_data", "task_data",
                                                    "tiny", "volume"}));
}

TEST_F(KeyedStoreTest, MissingFileIsAnEmptyStoreAndMissingKeysReadAsDefaults) {
  // Captures from before Open, because neither a missing file nor a missing key may log anything:
  // a first run looks just like this.
  LogCapture log;
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Empty);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_FALSE(store.Has("gold"));
  EXPECT_EQ(store.GetInt("gold", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5), 0.5);
  EXPECT_TRUE(store.GetBool("sound", true));
  EXPECT_EQ(store.GetString("secEarning", "0"), "0");
  EXPECT_EQ(store.Get("task_data", nlohmann::json::object()), nlohmann::json::object());
  EXPECT_TRUE(store.Get("task_data").is_null());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeyedStoreTest, HasRemoveAndClearChangeOnlyMemoryUntilSave) {
  SaveGold(100);
  KeyedStore store;
  store.Open(path_);
  store.SetString("offline_time", "1700000000");
  EXPECT_TRUE(store.Has("offline_time"));
  store.Remove("gold");
  // Removing a key that was never set does nothing.
  store.Remove("never-there");
  EXPECT_FALSE(store.Has("gold"));
  EXPECT_EQ(GoldOnDisk(), 100);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(GoldOnDisk(), -1);
  store.Clear();
  EXPECT_TRUE(store.Keys().empty());
}

TEST_F(KeyedStoreTest, WrongTypeReadsAsDefaultWithOneWarningNamingFileAndKey) {
  WriteText(path_, R"({"text": "abc", "float": 2.5, "int": 3, "flag": true, "list": [1],
                      "huge": 18446744073709551615, "none": null})");
  KeyedStore store;
  store.Open(path_);
  struct Case {
    std::string key;
    std::function<bool(const KeyedStore&)> readsDefault;
    std::string expected;
  };
  // The value of "huge" is 2^64 - 1, an integer too large for int64_t. It must count as the wrong
  // type and read as 9, not wrap round to -1.
  const std::vector<Case> cases = {
      {"text", [](const KeyedStore& s) { return s.GetInt("text", 9) == 9; }, "an integer"},
      {"float", [](const KeyedStore& s) { return s.GetInt("float", 9) == 9; }, "an integer"},
      {"huge", [](const KeyedStore& s) { return s.GetInt("huge", 9) == 9; }, "an integer"},
      {"flag", [](const KeyedStore& s) { return s.GetFloat("flag", 9.0) == 9.0; }, "a number"},
      {"int", [](const KeyedStore& s) { return s.GetBool("int", true); }, "a bool"},
      {"list", [](const KeyedStore& s) { return s.GetString("list", "d") == "d"; }, "a string"},
      {"none", [](const KeyedStore& s) { return s.GetString("none", "d") == "d"; }, "a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A capture per case, so the count covers one key: it is read twice but warned about once.
    LogCapture log;
    EXPECT_TRUE(c.readsDefault(store));
    EXPECT_TRUE(c.readsDefault(store));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Save file " + path_ + ": key \"" + c.key +
                                                    "\" is not " + c.expected + "; using the default"));
  }
  // Numbers widen where nothing is lost.
  EXPECT_EQ(store.GetFloat("int"), 3.0);
  EXPECT_EQ(store.GetInt("int"), 3);
}

TEST_F(KeyedStoreTest, NonFiniteFloatIsRefusedRatherThanSavedAsNull) {
  KeyedStore store;
  store.Open(path_);
  // The value set first shows that a refused write leaves the key as it was instead of removing
  // it.
  store.SetFloat("volume", 0.75);
  LogCapture log;
  // JSON has no form for NaN or infinity, so both are turned away when set, with one warning each,
  // and not left to surface at the next save.
  store.SetFloat("volume", std::numeric_limits<double>::quiet_NaN());
  store.SetFloat("speed", std::numeric_limits<double>::infinity());
  EXPECT_EQ(store.GetFloat("volume"), 0.75);
  EXPECT_FALSE(store.Has("speed"));
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST_F(KeyedStoreTest, SaveKeepsThePreviousFileAsBackup) {
  SaveGold(100);
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
  SaveGold(200);
  SaveGold(300);
  // One generation is kept: after saves of 100, 200 and 300 the backup holds 200, and 100 is gone.
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 200);
  EXPECT_EQ(GoldOnDisk(), 300);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
  EXPECT_FALSE(fs::exists(path_ + ".bak.tmp"));
}

// Limits the bytes every write through `ops` may put on disk, in total.
void LimitDiskSpace(SaveFileOps& ops, std::shared_ptr<size_t> budget) {
  // The budget is held by shared pointer, so it runs down across files and across copies of the
  // ops, and the caller can read what is left afterwards.
  ops.write = [budget](int fd, const void* data, size_t size) -> ssize_t {
    if (*budget == 0) {
      errno = ENOSPC;
      return -1;
    }
    // A write that fits only in part is cut short, as on a disk that fills up. With 10 bytes left
    // and 30 to write, 10 go out and the next call fails with ENOSPC, so the store's write loop
    // has to cope with both.
    size_t n = std::min(size, *budget);
    *budget -= n;
    return ::write(fd, data, n);
  };
}

TEST_F(KeyedStoreTest, KeepingTheBackupNeedsNoRoomBeyondTheNewFile) {
  SaveGold(100);
  // Measure what the new file alone takes, in a folder with nothing to back up.
  const auto unlimited = std::make_shared<size_t>(1 << 20);
  {
    SaveFileOps ops = SaveFileOps::Posix();
    LimitDiskSpace(ops, unlimited);
    KeyedStore scratch(ops);
    scratch.Open(dir_ + "/scratch/GameData.dat");
    scratch.SetInt("gold", 200);
    ASSERT_TRUE(scratch.Save());
  }
  SaveFileOps ops = SaveFileOps::Posix();
  // The starting 1 MiB less what the scratch save left over is what that save used. This store
  // writes the same data, so it gets just enough for the new file; a backup made by copying bytes
  // would run out of room.
  LimitDiskSpace(ops, std::make_shared<size_t>((1 << 20) - *unlimited));
  KeyedStore store(ops);
  store.Open(path_);
  store.SetInt("gold", 200);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(GoldOnDisk(), 200);
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 100);
}

TEST_F(KeyedStoreTest, BackupIsCopiedWhereTheFileSystemHasNoHardLinks) {
  SaveGold(100);
  SaveFileOps ops = SaveFileOps::Posix();
  // EPERM is how link reports a file system without hard links. The store must take it as a reason
  // to copy, not as a failed save.
  ops.link = [](const char*, const char*) {
    errno = EPERM;
    return -1;
  };
  KeyedStore store(ops);
  store.Open(path_);
  store.SetInt("gold", 200);
  ASSERT_TRUE(store.Save());
  // The second save makes the copy replace a backup that already exists: it holds 100 after the
  // first save and 200 after this one.
  store.SetInt("gold", 300);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(GoldOnDisk(), 300);
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 200);
  EXPECT_FALSE(fs::exists(path_ + ".bak.tmp"));
}

// The game saves on a clock; once the file and its backup both hold the
// data, saving it again writes nothing, a change writes again, and a save
// that failed part way is written again in full next time.
TEST_F(KeyedStoreTest, SavingUnchangedDataWritesNothingButAFailedSaveIsRedone) {
  int renames = 0;
  bool failRename = false;
  SaveFileOps ops = SaveFileOps::Posix();
  // Counts only renames onto the main file; those onto other names pass uncounted. Captures are by
  // reference, so the test can switch failRename while the store already holds its copy of the
  // ops. Both variables must therefore outlive the store.
  ops.rename = [&](const char* from, const char* to) {
    if (to == path_) ++renames;
    if (failRename) {
      errno = EIO;
      return -1;
    }
    return ::rename(from, to);
  };
  LogCapture log;
  KeyedStore store(ops);
  store.Open(path_);
  store.SetInt("gold", 100);
  // The first save writes the file, the second writes it again so that the backup comes to hold
  // 100 too, and the other two find nothing left to do: two renames.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(store.Save());
  EXPECT_EQ(renames, 2) << "written until the backup holds it too, then no more";
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 100);
  store.SetInt("gold", 200);
  // The new value takes two writes by the same rule, which brings the count from 2 to 4.
  ASSERT_TRUE(store.Save());
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(renames, 4);
  EXPECT_EQ(GoldOnDisk(), 200);

  failRename = true;
  store.SetInt("gold", 300);
  EXPECT_FALSE(store.Save());
  failRename = false;
  // 200 is what the last good save wrote, so a store that still relied on that save would skip
  // this one.
  store.SetInt("gold", 200);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(renames, 5) << "after a failed save nothing on disk is taken for granted";
  EXPECT_EQ(GoldOnDisk(), 200);

  // A store opened afresh writes its first save whatever the file holds.
  WriteText(path_, "{\"gold\": 200}\n");
  KeyedStore again(ops);
  again.Open(path_);
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(renames, 6);
}

// The clock's saves during play skip the syncs and leave the backup as the
// last durable copy; the next durable save, even of the same data, puts
// the deferred file on the disk before it becomes the backup.
TEST_F(KeyedStoreTest, DeferredSavesSkipTheSyncsUntilTheNextDurableSave) {
  int syncs = 0;
  int renames = 0;
  SaveFileOps ops = SaveFileOps::Posix();
  // Counts each sync and still performs it. Files and folders both come through here.
  ops.fsync = [&](int fd) {
    ++syncs;
    return ::fsync(fd);
  };
  ops.rename = [&](const char* from, const char* to) {
    if (to == path_) ++renames;
    return ::rename(from, to);
  };
  KeyedStore store(ops);
  store.Open(path_);
  store.SetInt("gold", 100);
  ASSERT_TRUE(store.Save());
  store.SetInt("gold", 150);
  ASSERT_TRUE(store.Save());
  // Here the file holds 150 and the backup 100. How many syncs a durable save takes is not fixed
  // by the test, so later checks compare against this count.
  const int durableSyncs = syncs;
  EXPECT_GT(durableSyncs, 0);

  store.SetInt("gold", 200);
  ASSERT_TRUE(store.Save(KeyedStore::Sync::Deferred));
  // The first deferred save raises the renames from 2 to 3; this one has the same data and adds
  // none.
  ASSERT_TRUE(store.Save(KeyedStore::Sync::Deferred));
  EXPECT_EQ(syncs, durableSyncs) << "a deferred save syncs nothing";
  EXPECT_EQ(renames, 3) << "and an unchanged one writes nothing";
  EXPECT_EQ(GoldOnDisk(), 200) << "the file holds it at once";
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  // The deferred save replaced the 150 in the main file without moving it into the backup, which
  // therefore stays at 100.
  EXPECT_EQ(backup.GetInt("gold"), 100) << "the backup is still the last durable save";

  ASSERT_TRUE(store.Save());
  EXPECT_GE(syncs, durableSyncs + 3) << "the deferred file, the new file and the folder";
  EXPECT_EQ(renames, 4) << "unchanged data is written again once it was only deferred";
  // Opening the same object again reads the file afresh and replaces the 100 it loaded before.
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 200);
  const int afterDurable = syncs;
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(syncs, afterDurable) << "now on the disk twice over: nothing to do";
  EXPECT_EQ(GoldOnDisk(), 200);
}

TEST_F(KeyedStoreTest, SaveCreatesAMissingFolder) {
  KeyedStore store;
  // Neither "deep" nor "er" exists, so more than one level of folder has to be made.
  store.Open(dir_ + "/deep/er/GameData.dat");
  store.SetBool("isFirstPlay", true);
  ASSERT_TRUE(store.Save());
  KeyedStore again;
  again.Open(dir_ + "/deep/er/GameData.dat");
  EXPECT_TRUE(again.GetBool("isFirstPlay"));
}

TEST_F(KeyedStoreTest, SaveBeforeOpenFailsLoudly) {
  LogCapture log;
  KeyedStore store;
  // Setting a value needs no path; only Save does, and it must report failure instead of dropping
  // the data silently.
  store.SetInt("gold", 1);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "KeyedStore::Save called before Open"));
}

// Each fault strikes a save of gold 200 over a file holding gold 100.
struct Fault {
  std::string name;
  // Receives ops already filled with the POSIX calls and replaces only those the fault concerns.
  std::function<void(SaveFileOps&)> inject;
  // The step that the store's error line must name right after "failed: ".
  std::string failedStep;
};

std::vector<Fault> Faults() {
  std::vector<Fault> faults;
  // The disk fills after 10 bytes of the new file.
  faults.push_back({"disk fills half-way",
                    [](SaveFileOps& ops) { LimitDiskSpace(ops, std::make_shared<size_t>(10)); },
                    "write"});
  faults.push_back({"write makes no progress", [](SaveFileOps& ops) {
                      // A write that returns 0 is not an error in itself, so a loop that merely
                      // retried would never end. The store must give up and report it.
                      ops.write = [](int, const void*, size_t) -> ssize_t { return 0; };
                    },
                    "write"});
  faults.push_back({"temporary file cannot be created", [](SaveFileOps& ops) {
                      // The earlier function is copied out first, so the replacement can pass
                      // other opens on to it; going through ops.open would call the replacement
                      // again.
                      auto posix = ops.open;
                      ops.open = [posix](const char* path, int flags, mode_t mode) {
                        // Only opens for writing are refused, so the store can still read the
                        // existing file when it is opened.
                        if (flags & O_WRONLY) {
                          errno = EACCES;
                          return -1;
                        }
                        return posix(path, flags, mode);
                      };
                    },
                    "open"});
  // Without hard links the backup is a copy, and the copy is what fails.
  faults.push_back({"backup copy cannot be created", [](SaveFileOps& ops) {
                      ops.link = [](const char*, const char*) {
                        errno = EPERM;
                        return -1;
                      };
                      auto posix = ops.open;
                      // std::function copies its target along with the captures, so the count is
                      // shared to make all copies of the ops advance the same one.
                      auto opens = std::make_shared<int>(0);
                      ops.open = [posix, opens](const char* path, int flags, mode_t mode) {
                        // The first open for writing is the new file and the second is the backup
                        // copy. Opens for reading do not advance the count, because the && stops
                        // before the increment.
                        if ((flags & O_WRONLY) && ++*opens == 2) {
                          errno = ENOSPC;
                          return -1;
                        }
                        return posix(path, flags, mode);
                      };
                    },
                    "open"});
  faults.push_back({"sync fails", [](SaveFileOps& ops) {
                      ops.fsync = [](int) {
                        errno = EIO;
                        return -1;
                      };
                    },
                    "sync"});
  faults.push_back({"close fails", [](SaveFileOps& ops) {
                      ops.close = [](int fd) {
                        ::close(fd);
                        // Set after the real close, which could overwrite errno. The descriptor is
                        // truly released, so the fault does not leak it.
                        errno = EIO;
                        return -1;
                      };
                    },
                    "close"});
  faults.push_back({"rename fails", [](SaveFileOps& ops) {
                      ops.rename = [](const char*, const char*) {
                        errno = EXDEV;
                        return -1;
                      };
                    },
                    "rename over"});
  return faults;
}

TEST_F(KeyedStoreTest, FailedSaveLeavesTheOldFileAndKeepsTheNewValuesInMemory) {
  for (const Fault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    // The end of the loop removes the main file and its backup, so each fault starts from a lone
    // file holding 100. A file or backup left over from the previous round would change which
    // steps the save goes through.
    SaveGold(100);
    const std::string before = ReadText(path_);

    SaveFileOps ops = SaveFileOps::Posix();
    fault.inject(ops);
    KeyedStore store(ops);
    store.Open(path_);
    store.SetInt("gold", 200);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(AnyLineContains(log, LogLevel::Error,
                                "Save of " + path_ + " failed: " + fault.failedStep + " "));
    // Compares the whole text, so a rewrite that kept gold at 100 but changed anything else would
    // show up.
    EXPECT_EQ(ReadText(path_), before);
    EXPECT_EQ(GoldOnDisk(), 100);
    EXPECT_EQ(store.GetInt("gold"), 200);

    // Once the disk is well again the same store saves what it held.
    store.SetFileOps(SaveFileOps::Posix());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(GoldOnDisk(), 200);
    fs::remove(path_);
    fs::remove(path_ + ".bak");
  }
}

TEST_F(KeyedStoreTest, TornTemporaryFileFromACrashIsIgnoredAndReplaced) {
  SaveGold(100);
  // What a crash in the middle of writing leaves behind.
  WriteText(path_ + ".tmp", "{\"gold\": 2");
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::File);
  EXPECT_EQ(store.GetInt("gold"), 100);
  store.SetInt("gold", 300);
  // The save uses the same .tmp name, so it has to overwrite the torn file and then rename it
  // away.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(GoldOnDisk(), 300);
  EXPECT_FALSE(fs::exists(path_ + ".tmp"));
}

TEST_F(KeyedStoreTest, DamagedFileIsKeptAsideAndTheBackupLoaded) {
  // Four ways to be unreadable: JSON cut off part way, no bytes at all, valid JSON whose top level
  // is not an object, and bytes that are not JSON.
  const std::vector<std::pair<std::string, std::string>> damage = {
      {"torn", "{\"gold\": 3"}, {"empty", ""}, {"not a map", "[1, 2]"}, {"binary", "\x01\xff{"}};
  for (const auto& [name, text] : damage) {
    SCOPED_TRACE(name);
    SaveGold(100);
    // The second save is what creates the backup, holding 100, that the store falls back to below.
    SaveGold(200);
    WriteText(path_, text);

    LogCapture log;
    KeyedStore store;
    store.Open(path_);
    EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Backup);
    EXPECT_EQ(store.GetInt("gold"), 100);
    // The damaged file is moved and not copied, so nothing stays under the main name for the next
    // save to turn into a backup.
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(ReadText(path_ + ".corrupt-1"), text);
    EXPECT_TRUE(AnyLineContains(log, LogLevel::Error,
                                "Save file " + path_ + " is damaged (") &&
                AnyLineContains(log, LogLevel::Error, "; kept it as " + path_ + ".corrupt-1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded the backup save file " + path_ + ".bak"));

    // The next save writes a fresh main file and leaves the good backup alone.
    store.SetInt("gold", 150);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(GoldOnDisk(), 150);
    KeyedStore backup;
    backup.Open(path_ + ".bak");
    EXPECT_EQ(backup.GetInt("gold"), 100);
    // With all three gone, the next kind of damage starts without a backup and is numbered 1
    // again.
    fs::remove(path_);
    fs::remove(path_ + ".bak");
    fs::remove(path_ + ".corrupt-1");
  }
}

TEST_F(KeyedStoreTest, RepeatedDamageNeverOverwritesEarlierEvidence) {
  for (int n = 1; n <= 3; ++n) {
    // The round before moved its file aside, so the path is free again. Each Open takes the next
    // unused number, giving .corrupt-1 to .corrupt-3.
    WriteText(path_, "broken " + std::to_string(n));
    KeyedStore store;
    store.Open(path_);
  }
  EXPECT_EQ(ReadText(path_ + ".corrupt-1"), "broken 1");
  EXPECT_EQ(ReadText(path_ + ".corrupt-3"), "broken 3");
}

TEST_F(KeyedStoreTest, BothFilesDamagedStartsEmpty) {
  WriteText(path_, "{{{");
  // A bare string is valid JSON but not an object, so the backup is rejected for its type while
  // the main file fails to parse.
  WriteText(path_ + ".bak", "\"just a string\"");
  LogCapture log;
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Empty);
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(ReadText(path_ + ".corrupt-1"), "{{{");
  EXPECT_EQ(ReadText(path_ + ".bak.corrupt-1"), "\"just a string\"");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "No readable save file at " + path_ + "; starting with an empty store"));
  // Starting empty does not block later saves: the store can write a new main file at the same
  // path.
  store.SetInt("gold", 5);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(GoldOnDisk(), 5);
}

TEST_F(KeyedStoreTest, DamagedFileWithNoBackupStartsEmpty) {
  WriteText(path_, "nonsense");
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Empty);
  EXPECT_TRUE(fs::exists(path_ + ".corrupt-1"));
}

TEST_F(KeyedStoreTest, ADeletedMainFileIsReplacedByItsBackupWhichLaterSavesKeep) {
  SaveGold(100);
  SaveGold(200);
  // Leaves only the backup, which holds 100.
  fs::remove(path_);
  LogCapture log;
  KeyedStore store;
  store.Open(path_);
  EXPECT_EQ(store.LoadedFrom(), KeyedStore::Source::Backup);
  EXPECT_EQ(store.GetInt("gold"), 100);
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1);
  EXPECT_TRUE(AnyLineContains(log, LogLevel::Warning, path_ + " is missing; loaded the backup"));
  // The game saves every few seconds; the backup must survive the second
  // save, which is the first one that moves a main file into its place.
  for (int64_t gold : {110, 120, 130}) {
    // Saving 110 finds no main file to move, so the backup stays at 100. Saving 120 moves 110 into
    // it, and saving 130 moves 120, which is the value expected below.
    store.SetInt("gold", gold);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(GoldOnDisk(), 130);
  KeyedStore backup;
  backup.Open(path_ + ".bak");
  EXPECT_EQ(backup.GetInt("gold"), 120);
}

TEST_F(KeyedStoreTest, DeleteFilesRemovesTheSaveAndItsBackup) {
  SaveGold(100);
  SaveGold(200);
  KeyedStore store;
  store.Open(path_);
  store.DeleteFiles();
  // The values in memory go as well as the files, so this store no longer offers the deleted gold.
  EXPECT_FALSE(store.Has("gold"));
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_FALSE(fs::exists(path_ + ".bak"));
  KeyedStore again;
  again.Open(path_);
  EXPECT_EQ(again.LoadedFrom(), KeyedStore::Source::Empty);
}

// Runs `check` as a user the folder's permissions apply to; root ignores them.
bool RunUnprivileged(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  // Giving up root cannot be undone in this process, so the check runs in a child and the parent
  // keeps the rights it needs for cleaning up.
  pid_t child = fork();
  if (child == 0) {
    // The group goes first, because once the user id is given up the process may no longer change
    // its group.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    // _exit skips the exit handlers and buffered output inherited from the test program. Only the
    // exit status reaches the parent: an EXPECT failing inside the child would be lost, as would
    // changes to captured variables, which is why checks return a bool.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(KeyedStoreTest, ABackupThatCannotBeReadIsNeverReplacedByAnEmptyStore) {
  SaveGold(100);
  SaveGold(200);
  fs::remove(path_);
  const std::string backupText = ReadText(path_ + ".bak");
  // Mode 0 makes the backup present but unreadable, which the store must not confuse with a
  // missing or damaged one.
  ASSERT_EQ(chmod((path_ + ".bak").c_str(), 0), 0);
  // mkdtemp creates the folder for its owner alone, and the unprivileged user has to be able to
  // create files in it.
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
  const std::string path = path_;
  bool kept = RunUnprivileged([path] {
    KeyedStore store;
    store.Open(path);
    if (store.LoadedFrom() != KeyedStore::Source::Empty) return false;
    // One save would prove little: the backup is at risk from the second on, when there is a main
    // file to move into its place.
    for (int64_t gold : {1, 2, 3}) {
      store.SetInt("gold", gold);
      if (!store.Save()) return false;
    }
    return true;
  });
  EXPECT_TRUE(kept);
  // ReadText gives an empty string for a file it cannot open, so the mode is restored before
  // comparing.
  chmod((path_ + ".bak").c_str(), 0644);
  EXPECT_EQ(ReadText(path_ + ".bak"), backupText);
}

TEST_F(KeyedStoreTest, ReadOnlyFolderFailsTheSaveAndNamesTheFile) {
  SaveGold(100);
  // Lets the unprivileged user read the save, so that only the folder's mode stands in the way.
  ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
  // Reading and searching are allowed but not writing, so the existing save still opens while its
  // .tmp file cannot be created.
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  const std::string path = path_;
  EXPECT_TRUE(RunUnprivileged([path] {
    KeyedStore store;
    store.Open(path);
    if (store.GetInt("gold") != 100) return false;
    store.SetInt("gold", 200);
    LogCapture log;
    if (store.Save()) return false;
    if (!AnyLineContains(log, LogLevel::Error, "Save of " + path + " failed: open " + path + ".tmp"))
      return false;
    KeyedStore again;
    again.Open(path);
    // The old value must stay on disk and the new one in memory, so that a later save still has it
    // to write.
    return again.GetInt("gold") == 100 && store.GetInt("gold") == 200;
  }));
}

}  // namespace
}  // namespace eng
