// Linked into the test programs that open SDL windows, GL contexts or the
// audio device. They run with no display and no sound card: SDL draws through
// Mesa's software driver offscreen and plays into the dummy audio driver,
// unless the caller's environment says otherwise.
#include <cstdlib>

// Mesa's driver unloading looks like leaks to LeakSanitizer; only sanitizer
// builds read this.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
const bool kOffscreen = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();
}  // namespace
