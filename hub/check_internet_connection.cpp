/*
 * Polls the network over and over and opens a popup when nothing is reachable. Start runs Watch,
 * which makes its first check after half a second and repeats it every fifteen.
 */
#include "hub/check_internet_connection.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/device/device.h"

namespace pombo {

void CheckInternetConnection::Start() { StartSequence(Watch(), "Watch"); }

vexa::Sequence CheckInternetConnection::Watch() {
    co_await vexa::Wait(kFirstCheck);
    for (;;) {
        CheckNetwork();
        co_await vexa::Wait(kCheckInterval);
    }
}

void CheckInternetConnection::CheckNetwork() {
    if (vexa::Device::internetReachability() != vexa::NetworkReachability::NotReachable) {
        vexa::Log::Message("Conectado todo OK");
        return;
    }
    vexa::Log::Message("No conectado...mostrar Popup....");
    OnCheckPopUpInternet();
}

void CheckInternetConnection::OnCheckPopUpInternet() {
    // The flag is set on the first opening and nothing here clears it, so later failed checks only
    // log; ButtonAccept leaves by quitting.
    if (checkIfPopUpIsOpen) {
        vexa::Log::Message("ya esta abierto...no volver a abrir...");
        return;
    }
    vexa::Log::Message("abrir el popUp de que no hay conexion de red");
    if (popUpCheckInternetConnection) popUpCheckInternetConnection->SetActive(true);
    checkIfPopUpIsOpen = true;
}

void CheckInternetConnection::ButtonAccept() { vexa::Application::Quit(); }

}  // namespace pombo
