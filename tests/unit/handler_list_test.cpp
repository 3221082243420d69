// Handlers that change the list while it is being called: an object freed by an earlier handler
// takes its handler away, and handlers added meanwhile wait for the next call.
#include <gtest/gtest.h>

#include <string>

#include "base/handler_list.h"

namespace {

TEST(HandlerListTest, AHandlerRemovedByAnEarlierOneIsNotCalled) {
  THandlerList handlers;
  std::string calls;
  int second = 0;
  handlers.Add([&] {
    calls += "1";
    handlers.Remove(second);
  });
  second = handlers.Add([&] { calls += "2"; });
  handlers.Add([&] { calls += "3"; });
  handlers.CallAll();
  EXPECT_EQ(calls, "13");
}

TEST(HandlerListTest, AHandlerAddedMeanwhileWaitsForTheNextCallAndOneRemovingItselfRunsOnce) {
  THandlerList handlers;
  std::string calls;
  int self = 0;
  self = handlers.Add([&] {
    calls += "s";
    handlers.Remove(self);
    handlers.Add([&] { calls += "n"; });
  });
  handlers.Add([&] { calls += "k"; });
  handlers.CallAll();
  EXPECT_EQ(calls, "sk");
  handlers.CallAll();
  EXPECT_EQ(calls, "skkn");
}

}  // namespace
