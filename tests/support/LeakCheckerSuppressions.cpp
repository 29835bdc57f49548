// The leak checker's suppressions for the test binary: SDL's X11 video driver opens a D-Bus
// connection that libdbus keeps for the process's life.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
