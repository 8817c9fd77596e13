#pragma once
// Whether a screen element takes a finger before the world does.
namespace vexa {

// True when the event system has the finger over an element of a screen canvas (those are always
// on top of the world). False without an event system.
bool IsFingerOverScreenElement(int fingerId);

}  // namespace vexa
