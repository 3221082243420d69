/*
 * Keeps the ownership tree: a component joins its owner's list when constructed, and its
 * destructor frees what it owns before leaving that list. Owner pointer and list entry change
 * together, in InsertComponent and RemoveComponent.
 */
#include "platform/component.h"

#include <algorithm>
#include <cctype>

#include "platform/exceptions.h"

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for negative values, which a plain char above
           // 127 may be.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
  if (name == FName) return;
  // An empty name skips the check, so one owner can hold many unnamed components.
  if (FOwner != nullptr && !name.empty()) {
    const TComponent* other = FOwner->FindComponent(name);
    // Finding itself is allowed, so a component can change just the case of its name, "Timer1" to
    // "TIMER1".
    if (other != nullptr && other != this) throw EComponentError("A component named " + name + " already exists");
  }
  FName = name;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw EComponentError("Component index " + std::to_string(index) + " out of bounds (" +
                          std::to_string(ComponentCount()) + " components)");
  return FComponents[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : FComponents)
    if (SameText(component->FName, name)) return component;
  return nullptr;
}

// Rereading the list's end each round keeps the loop valid when a destructor frees a sibling too.
void TComponent::DestroyComponents() {
  // Each component removes itself from the list as it is freed.
  while (!FComponents.empty()) delete FComponents.back();
}

void TComponent::InsertComponent(TComponent* component) {
  FComponents.push_back(component);
  component->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* component) {
  const auto found = std::find(FComponents.begin(), FComponents.end(), component);
  if (found != FComponents.end()) FComponents.erase(found);
  component->FOwner = nullptr;
}
