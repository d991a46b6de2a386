// What a window or a rules object is handed, as the application hands it: the one
// settings record, the run's working values and the context that points at both. The
// hooks stay empty; a test sets those it watches. A fixture takes it as a base, so its
// tests name `settings`, `run` and `context` directly.
#pragma once

#include "core/app_context.h"
#include "core/state.h"

namespace zarv {

struct TestContext {
    TestContext() {
        context.settings = &settings;
        context.run = &run;
    }
    // The context points into this object.
    TestContext(const TestContext&) = delete;
    TestContext& operator=(const TestContext&) = delete;

    AppSettings settings;
    RunState run;
    AppContext context;
};

}  // namespace zarv
