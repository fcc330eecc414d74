/*
 * Prefixes the running application's version with a marker when it is a development build.
 */
#include "game/util/ApplicationExt.h"

#include "engine/core/Runtime.h"

std::string ApplicationExt::version() {
    const Engine::Application& app = Engine::Runtime::Current().App();
    return app.IsDevelopmentBuild ? "test_" + app.Version : app.Version;
}
