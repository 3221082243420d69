#pragma once
// A component: an object with an owner and a name. The owner keeps its components in the order
// they were created, frees them when it is freed, and allows each name only once, whatever its
// case. A component that is freed leaves its owner's list.

#include <string>
#include <vector>

#include "platform/object.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }

  const std::string& Name() const { return FName; }
  // Raises EComponentError "A component named <name> already exists" when another component of
  // the same owner bears the name, compared without regard to case.
  void SetName(const std::string& name);

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const;
  // The owned component called `name` (case ignored), or null.
  TComponent* FindComponent(const std::string& name) const;

 protected:
  // Frees the owned components, the newest first.
  void DestroyComponents();

 private:
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<TComponent*> FComponents;
};
