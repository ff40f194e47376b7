// Messages stay readable whatever the input named in them holds.

#include "base/Checks.h"
#include "base/Messages.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

class MessagesTest : public WorkspaceTest {};

TEST_F(MessagesTest, OnlyLinesOfOver4096BytesAreCut) {
    const std::string names = std::string(4003, 'n');  // a names list cut at 4000 with its "..."
    const std::string longLine = std::string(5000, 'x');
    // "é" is two bytes; the cut falls inside the 1000th of them, which is left out whole.
    const std::string accented = std::string(2001, 'a') + [] {
        std::string text;
        for (int i = 0; i < 2000; ++i) text += "\xC3\xA9";
        return text;
    }();
    struct Case {
        std::string text, readable;
    };
    for (const Case& c : {Case{"short\n\nlines", "short\n\nlines"}, Case{names + "\n" + names, names + "\n" + names},
                          Case{"head\n" + longLine + "\ntail", "head\n" + std::string(4000, 'x') + "...\ntail"},
                          Case{accented, accented.substr(0, 3999) + "..."}})
        EXPECT_EQ(ReadableMessage(c.text), c.readable);
}

TEST_F(MessagesTest, AHugePathIsNamedByItsBeginning) {
    const std::string path = workspace + std::string(1 << 20, 'p');
    EXPECT_FALSE(CheckInput(path, "database file", InputKind::File));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, ("The input database file " + path).substr(0, 4000) + "...");
}

}  // namespace
}  // namespace tallowby::test
