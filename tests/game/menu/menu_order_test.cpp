/*
 * Runs arrangeMenuOrder over a table of cases and compares the order it returns with the expected
 * ids, or checks that a refused case gives an error and an empty order. The result holds positions
 * in the icon list, not names, so idsInOrder turns them back into ids before the comparison. A
 * separate test fixes how the splitter treats empty pieces.
 */
#include "game/menu/menu_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct OrderCase {
  const char* name;
  std::vector<std::string> icons;  // object names in scene order
  const char* menuOrder;
  std::vector<std::string> expected;  // ids in the new order; empty: refused
};

// Needs an order whose positions all name icons with an id, since the result of iconIdOf is
// dereferenced unchecked. For icons I-MgA-, I-MgC-, I-MgB- the order 2, 0, 1 gives MgB, MgA, MgC.
std::vector<std::string> idsInOrder(const std::vector<std::string>& icons,
                                    const MenuOrderResult& r) {
  std::vector<std::string> ids;
  for (std::size_t i : r.order) ids.push_back(*iconIdOf(icons[i]));
  return ids;
}

class MenuOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(MenuOrder, PutsTheListedIconsFirstThenTheRestInSceneOrder) {
  const OrderCase& c = GetParam();
  const MenuOrderResult r = arrangeMenuOrder(c.icons, c.menuOrder);
  // An empty expected list is the mark of a refusal, so a case cannot ask for an accepted order
  // with no icons.
  if (c.expected.empty()) {
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.order.empty());
  } else {
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(idsInOrder(c.icons, r), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuOrder,
    testing::Values(
        OrderCase{"ListedFirstInListOrder",
                  {"I-MgA-", "I-MgC-", "I-MgB-"},
                  "MgB,MgA",
                  {"MgB", "MgA", "MgC"}},
        OrderCase{"AnIdListedTwiceTakesItsLastPlace",
                  {"I-MgA-", "I-MgB-"},
                  "MgA,MgB,MgA",
                  {"MgB", "MgA"}},
        OrderCase{"AnAtSignKeepsTheSceneOrder", {"I-MgA-", "I-MgB-"}, "MgB,@,MgA", {"MgA", "MgB"}},
        OrderCase{"NamesNoIconKeepsTheOrder", {"I-MgA-", "I-MgB-"}, "MgX,,MgY", {"MgA", "MgB"}},
        OrderCase{
            "PiecesAreNotTrimmedNorFoldedInCase", {"I-MgA-", "I-MgB-"}, " MgB,mga", {"MgA", "MgB"}},
        OrderCase{"TwoPartNamesHaveIds", {"I-MgA", "I-MgB-2"}, "MgB", {"MgB", "MgA"}},
        OrderCase{"ANameWithoutADashIsRefused", {"I-MgA-", "Plain"}, "MgA", {}},
        OrderCase{"TwoIconsWithOneIdAreRefused", {"I-MgA-", "J-MgA-2"}, "MgA", {}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(MenuOrder, SplittingKeepsEmptyPieces) {
  EXPECT_EQ(splitKeepingEmpty("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  EXPECT_EQ(splitKeepingEmpty("", ','), std::vector<std::string>{""});
}

}  // namespace
}  // namespace game
