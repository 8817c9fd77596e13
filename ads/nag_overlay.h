#pragma once
// The nag overlay a scene carries: a dimmed full-screen layer with the image nag and the video nag,
// each tapped to open its link, their countdown texts and round close buttons, wired to a nag
// component placed on the object "AdsManager". Hidden until a nag is shown.
#include "ads/ads_manager.h"
#include "ads/tl_ads_manager.h"

namespace pombo {

AdsManager& BuildNagOverlay(bool mostrarAlInicio, bool mostrarCadaXtiempo = false, float tiempoParaMostrar = 90.f);
TL_AdsManager& BuildLandscapeNagOverlay();

}  // namespace pombo
