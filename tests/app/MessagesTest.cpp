// Messages stay readable whatever the input named in them holds.

#include "base/Checks.h"
#include "base/Messages.h"
#include "support/TestWorkspace.h"

namespace tallowby::test {
namespace {

class MessagesTest : public WorkspaceTest {};

TEST_F(MessagesTest, RunsOfOver4000BytesAndLinesOfOver16384AreCut) {
    std::string names;  // a names list as the reference messages write it: whole names, 4003 bytes
    while (names.size() + 16 <= 4000) names += "\tscaffold_100000";
    names += "...";
    const std::string longRun(5000, 'x');
    // "é" is two bytes; the cut falls inside the 2000th of them, which is left out whole.
    std::string accented(1, 'a');
    for (int i = 0; i < 2500; ++i) accented += "\xC3\xA9";
    std::string manyWords;
    for (int i = 0; i < 4000; ++i) manyWords += "word ";
    struct Case {
        std::string text, readable;
    };
    for (const Case& c : {Case{"short\n\nlines", "short\n\nlines"},
                          Case{"chroms:" + names + "\nand" + names, "chroms:" + names + "\nand" + names},
                          Case{"id '" + longRun + "'.\ntail", "id '" + std::string(3999, 'x') + "...\ntail"},
                          Case{accented, accented.substr(0, 3999) + "..."},
                          Case{manyWords + "\nend", manyWords.substr(0, 16384) + "...\nend"}})
        EXPECT_EQ(ReadableMessage(c.text), c.readable) << c.text.substr(0, 40);
}

TEST_F(MessagesTest, AHugePathIsNamedByItsBeginning) {
    const std::string path = workspace + std::string(1 << 20, 'p');
    EXPECT_FALSE(CheckInput(path, "database file", InputKind::File));
    ASSERT_EQ(platform->messages.size(), 1u);
    EXPECT_EQ(platform->messages[0].text, "The input database file " + path.substr(0, 4000) + "... dosn't exists.");
}

}  // namespace
}  // namespace tallowby::test
