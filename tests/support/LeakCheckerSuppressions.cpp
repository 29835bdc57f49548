// The leak checker's suppressions for the test binary: SDL's X11 video driver opens a D-Bus
// connection that libdbus keeps for the process's life.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOOPS_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(HOOPS_ADDRESS_SANITIZER)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
