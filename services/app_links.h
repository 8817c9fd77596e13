#pragma once
// The links that are build settings: the asset base URL and the store, brand and privacy pages.
// Defaults point at the bundled content and the brand's pages; the command line overrides them.
#include <string>

namespace pombo {

struct AppLinks {
    std::string assetBaseUrl;    // scheme and host (and path) the catalogue paths are appended to
    std::string storeMarketUrl;  // the app's page in the store, through the store's own link
    std::string storeWebUrl;     // the app's page in the store, as a web page
    std::string whereToBuyUrl;   // the brand's where-to-buy page
    std::string productsUrl;     // the brand's products page
    std::string privacyUrl;      // the privacy-policy page

    static AppLinks Defaults();
    // The links of the running app (set at boot).
    static const AppLinks& current();
    static void SetCurrent(AppLinks links);
};

// "file://" URL of the content bundled with the app.
std::string BundledContentUrl();

}  // namespace pombo
