#pragma once

#include <string>

namespace eng {

// What the game knows and sets about the device: its model string, the frame
// rate it asks for, vertical sync and whether more than one touch is reported.
// The engine owns one and reads the frame settings every frame; tests install
// their own with a DeviceScope.
class DeviceInfo {
 public:
  static constexpr int kDefaultFrameRate = -1;  // the platform's own pace
  static constexpr int kMaxVSyncCount = 4;

  // The model comes from the system ("Linux x86_64" on a desktop).
  DeviceInfo();
  explicit DeviceInfo(std::string model);
  DeviceInfo(const DeviceInfo&) = delete;
  DeviceInfo& operator=(const DeviceInfo&) = delete;
  ~DeviceInfo();

  // The innermost DeviceScope's, or a process-wide one.
  static DeviceInfo& Current();

  const std::string& deviceModel() const { return model_; }
  void SetDeviceModel(std::string model) { model_ = std::move(model); }

  // Frames a second the loop aims for; 0 or less means the platform's default.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps);

  // 0: no vertical sync; n: one frame every n display refreshes (up to 4; more
  // is logged and clamped).
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);

  // The input's switch (InputState::Current()), kept in one place.
  bool multiTouchEnabled() const;
  void SetMultiTouchEnabled(bool enabled);

  // The system's name for this machine.
  static std::string DetectModel();

 private:
  std::string model_;
  int targetFrameRate_ = kDefaultFrameRate;
  int vSyncCount_ = 1;

  friend class DeviceScope;
};

class DeviceScope {
 public:
  explicit DeviceScope(DeviceInfo& device);
  ~DeviceScope();
  DeviceScope(const DeviceScope&) = delete;
  DeviceScope& operator=(const DeviceScope&) = delete;

 private:
  DeviceInfo* previous_;
};

}  // namespace eng
