#pragma once
// The finished picture: the storage permission, and the full-screen capture saved or shared.
#include "engine/core/component.h"

namespace pombo::nails {

class ShareEmoji : public vexa::Component {
public:
    void RequestAccess();
    void OnTakePhoto();
    void OnShare();
};

}  // namespace pombo::nails
