#pragma once
// A form test's start: the Qt application, a fresh workspace started as the program starts it
// (scripts, settings, blast_bin), and the platform's records emptied of what start-up said.

#include "support/TestWorkspace.h"

namespace tallowby::test {

class FormWorkspaceTest : public WorkspaceTest {
protected:
    void SetUp() override;
};

}  // namespace tallowby::test
