#pragma once
// Watches the network: without any reachability it shows a popup whose button quits the app.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pombo {

class CheckInternetConnection : public vexa::Component {
public:
    vexa::Ref<vexa::GameObject> popUpCheckInternetConnection;
    bool checkIfPopUpIsOpen = false;

    static constexpr float kFirstCheck = 0.5f;
    static constexpr float kCheckInterval = 15.f;

    void Start() override;
    void CheckNetwork();
    void OnCheckPopUpInternet();
    void ButtonAccept();

private:
    vexa::Sequence Watch();
};

}  // namespace pombo
