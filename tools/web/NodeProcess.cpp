// Linked into the web build's programs that run under node (the runner, the tests): emscripten's getpid is a
// constant, so two such programs at once would pick the same scratch names; node's own process id is unique.
#include <emscripten.h>
#include <sys/types.h>

EM_JS(int, zbNodeProcessId, (), { return process.pid; });

extern "C" pid_t getpid(void) {
    return static_cast<pid_t>(zbNodeProcessId());
}
