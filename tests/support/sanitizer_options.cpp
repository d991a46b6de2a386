// Sanitizer settings for every test binary (used only when built with sanitizers).
extern "C" {

const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Allocations that system libraries keep for the life of the process.
const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libxcb\n"
           "leak:libX11\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libpulse\n"
           "leak:libasound\n"
           "leak:libEGL\n"
           "leak:libGLX\n"
           "leak:libgio\n";
}
}
