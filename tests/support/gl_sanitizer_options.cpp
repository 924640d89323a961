// Drawing tests run Mesa's software driver, whose allocations the leak checker reports through
// frames it cannot unwind (the driver has no frame pointers), so no suppression can name them.
// Leak checking stays on for every other test.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
