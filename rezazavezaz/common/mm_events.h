#pragma once
// The marker maker's analytics: every event is "RezazaVezaz" with one parameter set to true.
#include <string>

namespace pombo::mm_events {

inline constexpr const char* kEventName = "RezazaVezaz";

inline constexpr const char* kBoxFull = "REZAZAVEZAZ_PLUMONES_LLENOS";
inline constexpr const char* kMixAgain = "REZAZAVEZAZ_COMBINAR_DE_NUEVO";
inline constexpr const char* kMarkerStored = "REZAZAVEZAZ_TERMINO_EL_PLUMON";
inline constexpr const char* kMarkerErased = "REZAZAVEZAZ_BORRO_PLUMON";
inline constexpr const char* kSceneRestart = "REZAZAVEZAZ_REINICIO_DE_ESCENA";
inline constexpr const char* kShareButton = "REZAZAVEZAZ_BOTON_SHARE";

// Sends the event with `parameter` = true and flushes it at once.
void Send(const std::string& parameter);

}  // namespace pombo::mm_events
