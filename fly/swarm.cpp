/*
 * Walks the application's components by index, picks out the cockroach windows by type and name,
 * and frees or restacks them.
 */
#include "fly/swarm.h"

#include "platform/application.h"
#include "platform/form.h"

namespace fly {

bool IsFlyWindow(const TComponent* component) {
  // A null component fails the cast, so its name is never read.
  return dynamic_cast<const TForm*>(component) != nullptr && component->Name().starts_with(kFlyNamePrefix);
}

void PutFlyWindowOnTop(TForm& window, bool onTop) {
  window.MakeDesktopOwned();
  window.SetStaysOnTop(onTop);
}

void CloseAllFlies(TApplication& application) {
  // Downwards, so that freeing a window shifts only components already visited.
  for (int index = application.ComponentCount() - 1; index >= 0; --index) {
    TComponent* component = application.Components(index);
    // The form's OnDestroy makes its cockroach object go too, at once or when its last running
    // handler returns.
    if (IsFlyWindow(component)) delete component;
  }
}

void SetFliesOnTop(TApplication& application, bool onTop) {
  for (int index = application.ComponentCount() - 1; index >= 0; --index) {
    auto* form = dynamic_cast<TForm*>(application.Components(index));
    if (form != nullptr && IsFlyWindow(form)) PutFlyWindowOnTop(*form, onTop);
  }
}

}  // namespace fly
