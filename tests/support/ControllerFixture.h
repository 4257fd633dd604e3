#pragma once

#include "app/Controller.h"
#include "platform/SimulatedDesktop.h"
#include "program/Program.h"
#include "support/ScriptedPrompt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace veltrano::test {

// The controller as the app runs it, over a fresh data folder and an empty simulated desktop;
// questions are answered as the test scripts them. Nothing is started yet.
struct ControllerFixture : ::testing::Test {
    TempFolder folder;
    platform::SimulatedDesktop desktop;
    ScriptedPrompt prompt;
    app::Controller controller{folder.Path(), desktop, prompt};
    program::Program& program = controller.program();
};

} // namespace veltrano::test
