/*
 * Checks the per-device settings object: its defaults, the fallback and clamping in its frame
 * setters, and the multi-touch switch it shares with the input state. The first three tests work
 * on a local DeviceInfo, while the last two go through DeviceInfo::Current(), which a DeviceScope
 * points at a local instance until the scope ends.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(DeviceInfoTest, StartsWithPlatformDefaults) {
  DeviceInfo device;
  EXPECT_FALSE(device.deviceModel().empty());
  EXPECT_EQ(device.targetFrameRate(), DeviceInfo::kDefaultFrameRate);
  EXPECT_EQ(device.vSyncCount(), 1);
}

TEST(DeviceInfoTest, FrameSettingsAsTheGameSetsThem) {
  DeviceInfo device("iPad4,1");
  EXPECT_EQ(device.deviceModel(), "iPad4,1");
  device.SetTargetFrameRate(30);
  device.SetVSyncCount(0);
  EXPECT_EQ(device.targetFrameRate(), 30);
  EXPECT_EQ(device.vSyncCount(), 0);
  // Zero is not kept as a rate: it brings back the default, so the 30 set before does not linger.
  device.SetTargetFrameRate(0);
  EXPECT_EQ(device.targetFrameRate(), DeviceInfo::kDefaultFrameRate);
}

TEST(DeviceInfoTest, VSyncOutOfRangeIsClampedAndLogged) {
  LogCapture log;
  DeviceInfo device("test");
  device.SetVSyncCount(7);
  EXPECT_EQ(device.vSyncCount(), 4);
  device.SetVSyncCount(-1);
  EXPECT_EQ(device.vSyncCount(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "vSyncCount 7 is out of range 0..4; using 4"));
  // One warning for the 7 and one for the -1.
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 2);
}

TEST(DeviceInfoTest, MultiTouchSwitchIsTheInputs) {
  InputState input;
  // The device passes the switch on to the current InputState, so the local one has to be
  // installed before the device is used.
  InputScope inputScope(input);
  DeviceInfo device("test");
  DeviceScope deviceScope(device);
  DeviceInfo::Current().SetMultiTouchEnabled(false);
  EXPECT_FALSE(input.multiTouchEnabled());
  EXPECT_FALSE(Input::multiTouchEnabled());
  input.SetMultiTouchEnabled(true);
  EXPECT_TRUE(device.multiTouchEnabled());
}

TEST(DeviceInfoTest, ScopeInstallsAndRestores) {
  DeviceInfo& process = DeviceInfo::Current();
  {
    DeviceInfo mine("mine");
    DeviceScope scope(mine);
    EXPECT_EQ(&DeviceInfo::Current(), &mine);
    EXPECT_EQ(DeviceInfo::Current().deviceModel(), "mine");
  }
  // Compared by address, so an equal copy would not pass.
  EXPECT_EQ(&DeviceInfo::Current(), &process);
}

}  // namespace
}  // namespace eng
