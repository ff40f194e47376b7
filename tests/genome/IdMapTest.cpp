// The id map behind a gene model's transcripts and pieces reads as the tree it replaced: entries
// made and only those, in id order, found or not, and copies of their own.

#include "genome/IdMap.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallowby::test {
namespace {

// The entries as a std::map, walked through the map's own iteration.
template <typename Map>
std::map<int, std::string> Entries(Map& map) {
    std::map<int, std::string> entries;
    for (auto& [id, value] : map) entries[id] = value;
    return entries;
}

TEST(IdMap, ReadsAsTheTreeItReplaces) {
    IdMap<std::string> map;
    std::map<int, std::string> tree;
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    for (int id : {7, 2, 9, 2, 0}) {
        map[id] += "x" + std::to_string(id);
        tree[id] += "x" + std::to_string(id);
    }
    EXPECT_EQ(Entries(map), tree);
    EXPECT_EQ(map.size(), tree.size());
    // Ids between the entries have slots but no entries.
    for (int id : {-1, 1, 3, 8, 10, 1000}) {
        EXPECT_EQ(map.find(id), map.end()) << id;
        EXPECT_EQ(map.count(id), 0u) << id;
    }
    ASSERT_NE(map.find(9), map.end());
    EXPECT_EQ(map.find(9)->first, 9);
    EXPECT_EQ(map.find(2)->second, "x2x2");
    std::vector<int> order;
    const IdMap<std::string>& constant = map;
    for (const auto& entry : constant) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 7, 9}));
    EXPECT_THROW(map[-3], std::out_of_range);
}

TEST(IdMap, CopiesAndMovesHoldTheirOwnEntries) {
    IdMap<std::vector<int>> map;
    map[3].push_back(30);
    map[1].push_back(10);
    IdMap<std::vector<int>> copied(map), assigned;
    assigned = map;
    map[3].push_back(31);
    map[5];
    EXPECT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied.find(3)->second, std::vector<int>{30});
    EXPECT_EQ(assigned.find(5), assigned.end());
    IdMap<std::vector<int>> moved(std::move(map));
    EXPECT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved.find(3)->second, (std::vector<int>{30, 31}));
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.find(1), moved.end());
}

}  // namespace
}  // namespace tallowby::test
