/*
 * Checks how components own, free and name one another. Small trees are built under an owner on
 * the stack, and a component that writes its name to a list on destruction shows what was freed
 * and in which order. The naming tests give two components under one owner, or under two, the same
 * or similar names and check which are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/exceptions.h"

namespace {

// A component that notes its name in a shared list when it is freed.
class NotingComponent : public TComponent {
 public:
  NotingComponent(TComponent* owner, const std::string& name, std::vector<std::string>& freed)
      : TComponent(owner), FFreed(freed) {
    SetName(name);
  }
  // This body runs before the base destructor, so the name can still be read.
  ~NotingComponent() override { FFreed.push_back(Name()); }

 private:
  // Only a reference: the list must outlive the component, which is why the tests declare it
  // before the owner.
  std::vector<std::string>& FFreed;
};

TEST(ComponentTest, OwnerListsItsComponentsInCreationOrderAndFreesThemNewestFirst) {
  std::vector<std::string> freed;
  {
    // The inner block ends the owner's life, and with it its components', before the list is
    // checked.
    TComponent owner(nullptr);
    new NotingComponent(&owner, "first", freed);
    new NotingComponent(&owner, "second", freed);
    new NotingComponent(&owner, "third", freed);
    ASSERT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(owner.Components(0)->Name(), "first");
    EXPECT_EQ(owner.Components(2)->Name(), "third");
    EXPECT_EQ(owner.Components(1)->Owner(), &owner);
  }
  EXPECT_EQ(freed, (std::vector<std::string>{"third", "second", "first"}));
}

TEST(ComponentTest, FreedComponentLeavesItsOwnerAndTakesItsOwnComponents) {
  std::vector<std::string> freed;
  TComponent owner(nullptr);
  auto* middle = new NotingComponent(&owner, "middle", freed);
  new NotingComponent(middle, "inner", freed);
  new NotingComponent(&owner, "last", freed);
  delete middle;
  // Sorted because only the set of freed components matters here, not whether the inner one goes
  // first.
  std::sort(freed.begin(), freed.end());
  EXPECT_EQ(freed, (std::vector<std::string>{"inner", "middle"}));
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0)->Name(), "last");
}

struct NameCase {
  const char* taken;
  const char* wanted;
  bool refused;
};

class ComponentNameTest : public testing::TestWithParam<NameCase> {};

// The first component takes a name and the second asks for one. A refusal must raise
// EComponentError with the name as it was asked for, and leave the second component with its empty
// name.
TEST_P(ComponentNameTest, NameIsUniqueAmongTheOwnersComponentsWhateverItsCase) {
  TComponent owner(nullptr);
  (new TComponent(&owner))->SetName(GetParam().taken);
  auto* second = new TComponent(&owner);
  if (!GetParam().refused) {
    second->SetName(GetParam().wanted);
    EXPECT_EQ(second->Name(), GetParam().wanted);
    return;
  }
  try {
    second->SetName(GetParam().wanted);
    FAIL() << "name accepted twice";
  } catch (const EComponentError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("A component named ") + GetParam().wanted + " already exists");
  }
  EXPECT_EQ(second->Name(), "");
}

// The pairs cover the same name, the same in another case, a longer name that merely starts alike,
// and an empty name, which reserves nothing.
INSTANTIATE_TEST_SUITE_P(Names, ComponentNameTest,
                         testing::Values(NameCase{"frmPngFly1", "frmPngFly1", true},
                                         NameCase{"frmPngFly1", "FRMPNGFLY1", true},
                                         NameCase{"frmPngFly1", "frmPngFly12", false},
                                         NameCase{"", "frmMain", false}));

TEST(ComponentTest, SameNameUnderDifferentOwnersAndRenamingToItsOwnNameAreAllowed) {
  TComponent first(nullptr);
  TComponent second(nullptr);
  auto* a = new TComponent(&first);
  auto* b = new TComponent(&second);
  a->SetName("frmMain");
  b->SetName("frmMain");
  // The search for a clash must skip the component itself, or changing only the case of its own
  // name would be refused.
  a->SetName("FRMMAIN");
  EXPECT_EQ(a->Name(), "FRMMAIN");
  EXPECT_EQ(first.FindComponent("frmmain"), a);
}

}  // namespace
