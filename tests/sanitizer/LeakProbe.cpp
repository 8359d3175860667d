// Loses memory on purpose while a GL context is open and the graphics driver is loaded, then exits
// normally. In a checked build, leak checking with the project's suppressions must report exactly
// this leak (the LeakCheckReportsOurLeaks test reads the report); the driver's own leaks are not
// reported.

#include "../support/GlTestContext.h"

#include <cstdio>

namespace {

// Out of line so that the report names it and the allocation cannot be folded away.
[[gnu::noinline]] int* leakOnPurpose() {
    return new int[1000];
}

} // namespace

int main() {
    GlTestContext context;
    if (!context.isReady()) {
        std::puts("no OpenGL context");
        return 2;
    }
    int* volatile lost = leakOnPurpose();
    lost[0] = 1;
    lost = nullptr;
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    return 0;
}
