#pragma once
// One animator's parameter values for its controller's parameters. Setting or reading a name the
// controller does not have, or with the wrong type, does nothing and warns once per name.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animator_controller.h"

namespace vexa {

class AnimatorParameterValues {
public:
    // Every value back to the controller's defaults; triggers unset. The controller must outlive this.
    void Reset(const AnimatorController* controller);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // All of the transition's conditions hold (an unknown parameter fails its condition).
    bool Allows(const AnimatorTransition& transition) const;
    // Unsets the triggers the transition's conditions use: a trigger is spent by the transition it fires.
    void ConsumeTriggers(const AnimatorTransition& transition);

    // {name: value} in the controller's order; triggers as booleans.
    void Dump(nlohmann::json& out) const;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // The parameter's slot when it exists with that type; warns (once per name) otherwise.
    Value* Slot(std::string_view name, AnimatorParameterType type, const char* use);
    const Value* Slot(std::string_view name, AnimatorParameterType type, const char* use) const;
    int IndexOf(std::string_view name) const;
    Value DefaultOf(const AnimatorParameter& p) const;
    void SyncWithController() const;  // parameters added to the controller after Reset
    bool Holds(const AnimatorCondition& condition) const;

    const AnimatorController* controller_ = nullptr;
    mutable std::vector<Value> values_;  // parallel to controller_->parameters()
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace vexa
