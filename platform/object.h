#pragma once
// The root of our class library and the event types its components raise.

#include <cstdint>
#include <functional>

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Mouse buttons and modifier keys held during a mouse event, as the MK_ flags of the message.
using TShiftState = uint32_t;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
