/*
 * Sets up form tests: the Qt application, then the base workspace, then a full workspace start,
 * then cleared platform records.
 */
#include "support/FormWorkspace.h"

#include "base/Workspace.h"
#include "support/QtApp.h"

namespace tallowby::test {

void FormWorkspaceTest::SetUp() {
    EnsureQtApplication();
    WorkspaceTest::SetUp();
    StartOptions options;
    options.workspace = workspace;
    ASSERT_TRUE(StartWorkspace(options));
    platform->Clear();
}

}  // namespace tallowby::test
