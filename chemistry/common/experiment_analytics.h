#pragma once
// The experiments' analytics: a timer of scaled seconds since the scene loaded and the four moments
// the screen flow reports (the ending, a restart, back to chemistry, back to the app).
//
// How an experiment gets its own class (the name and the prefix are all it adds):
//
//   class Vol_Analytics : public ExperimentAnalytics<Vol_Analytics> {
//   public:
//       Vol_Analytics() : ExperimentAnalytics("VOL_") {}   // sends "VOL_FINALIZO", "VOL_RESTART", ...
//   };
//   ...
//   if (auto* a = Vol_Analytics::instance.get()) a->EndGame();
//
// `instance` is per class (Vol_Analytics::instance, Sli_Analytics::instance) and is set in Awake; a
// subclass that overrides Awake must call ExperimentAnalytics<Self>::Awake(). Every operation sends
// "VavurOdizezuro" with one float parameter, prefix + "FINALIZO" / "RESTART" / "RETURN_CHEMISTRY" /
// "RETURN_APPBASE", valued with `timer`, and flushes at once.
//
// A null prefix makes a silent analytics: the same operations, called at the same moments, sending
// nothing and not counting time. The lava lamp's is silent: its events were never given names, and
// inventing an "LL_" family would put parameters in the reports that nobody reads.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace pombo {

class ExperimentAnalyticsBase : public vexa::Component {
public:
    float timer = 0;  // scaled seconds since the scene loaded; never reset (a restart reloads the scene)

    void Update() override;

    void EndGame();
    void Restart();
    void QuitToChemistry();
    void ReturnBase();

    // "VOL_", "SLI_", or null for a silent experiment.
    const char* parameterPrefix() const { return prefix_; }
    bool sends() const { return prefix_ != nullptr; }

    static constexpr const char* kEnded = "FINALIZO";
    static constexpr const char* kRestarted = "RESTART";
    static constexpr const char* kQuitToChemistry = "RETURN_CHEMISTRY";
    static constexpr const char* kReturnedToApp = "RETURN_APPBASE";

protected:
    explicit ExperimentAnalyticsBase(const char* parameterPrefix) : prefix_(parameterPrefix) {}

private:
    void Send(const char* what) const;
    const char* prefix_;
};

template <class Self>
class ExperimentAnalytics : public ExperimentAnalyticsBase {
public:
    static inline vexa::Ref<Self> instance;

    void Awake() override { instance = vexa::Ref<Self>(static_cast<Self*>(this)); }

protected:
    using ExperimentAnalyticsBase::ExperimentAnalyticsBase;
};

}  // namespace pombo
