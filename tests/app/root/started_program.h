#pragma once

#include "app/root/pallimora_app.h"
#include "runtime/container/app_container.h"
#include "support/ui_test_support.h"

#include <gtest/gtest.h>
#include <memory>

namespace korvi::app::test {

// The program started on the home folder the test set up, as the window does: the
// container, then the root view over it at 1280×720, once its boot steps are done.
// Stopping lets the root view go first, then the container, which closes the shop.
class StartedProgram : public ::testing::Test
{
protected:
    void SetUp() override { ui::test::ensureTheme(); }
    void TearDown() override { stop(); }

    void start(AppContainerOptions options = {})
    {
        stop();
        container = std::make_unique<AppContainer>(std::move(options));
        root = std::make_unique<PallimoraApp>(*container);
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(korvi::test::waitUntil([this] { return root->phase() == PallimoraApp::Phase::Running; }));
    }

    void stop()
    {
        root.reset();
        container.reset();
    }

    std::unique_ptr<AppContainer> container;
    std::unique_ptr<PallimoraApp> root;
};

} // namespace korvi::app::test
