// The keyed save store opening a file someone else wrote: every getter over
// every key, then a save and a second open of what was saved.
#include "FuzzSupport.h"

#include "engine/storage/KeyedStore.h"

#include <filesystem>
#include <string>

namespace {

// Saving syncs to disk; the fuzzer does not need that, only the bytes.
eng::SaveFileOps NoSync() {
  eng::SaveFileOps ops = eng::SaveFileOps::Posix();
  ops.fsync = [](int) { return 0; };
  return ops;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qb::fuzz::QuietOnce();
  const std::filesystem::path folder = qb::fuzz::ScratchFolder() / "store";
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = folder / "GameData.dat";
  qb::fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

  eng::KeyedStore store(NoSync());
  store.Open(file.string());
  for (const std::string& key : store.Keys()) {
    (void)store.GetInt(key);
    (void)store.GetFloat(key);
    (void)store.GetBool(key);
    (void)store.GetString(key);
    (void)store.Get(key);
  }
  store.SetInt("fuzz", static_cast<int64_t>(size));
  if (!store.Save()) return 0;
  eng::KeyedStore again(NoSync());
  again.Open(file.string());
  // What was saved must open as saved.
  if (again.LoadedFrom() != eng::KeyedStore::Source::File || again.GetInt("fuzz", -1) != static_cast<int64_t>(size))
    __builtin_trap();
  return 0;
}
