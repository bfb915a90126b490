/*
 * Holds the device settings and one file-level pointer to the instance in force. A DeviceScope
 * swaps that pointer and puts the earlier one back when it ends, so nested scopes must end in
 * reverse order. Multi-touch has no copy here: both accessors go to the current InputState.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"

#include <sys/utsname.h>

#include <algorithm>

namespace eng {
namespace {

DeviceInfo* g_current = nullptr;

}  // namespace

DeviceInfo::DeviceInfo() : model_(DetectModel()) {}

DeviceInfo::DeviceInfo(std::string model) : model_(std::move(model)) {}

DeviceInfo::~DeviceInfo() {
  // Otherwise Current() would return a destroyed object; with null it falls back to the static
  // one.
  if (g_current == this) g_current = nullptr;
}

DeviceInfo& DeviceInfo::Current() {
  if (g_current) return *g_current;
  static DeviceInfo process;
  return process;
}

DeviceScope::DeviceScope(DeviceInfo& device) : previous_(g_current) { g_current = &device; }

DeviceScope::~DeviceScope() { g_current = previous_; }

// Zero and every negative rate are stored as -1.
void DeviceInfo::SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : kDefaultFrameRate; }

void DeviceInfo::SetVSyncCount(int count) {
  const int clamped = std::clamp(count, 0, kMaxVSyncCount);
  if (clamped != count) {
    Log::Warning("vSyncCount " + std::to_string(count) + " is out of range 0.." + std::to_string(kMaxVSyncCount) +
                 "; using " + std::to_string(clamped));
  }
  vSyncCount_ = clamped;
}

bool DeviceInfo::multiTouchEnabled() const { return InputState::Current().multiTouchEnabled(); }

void DeviceInfo::SetMultiTouchEnabled(bool enabled) { InputState::Current().SetMultiTouchEnabled(enabled); }

std::string DeviceInfo::DetectModel() {
  utsname name{};
  if (uname(&name) != 0) return "Desktop";
  return std::string(name.sysname) + " " + name.machine;
}

}  // namespace eng
