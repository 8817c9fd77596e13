/*
 * Keeps live values in a list parallel to the controller's parameters, so one index found by name
 * serves both. Typed getters and setters go through Slot, and transition conditions through Holds;
 * both rely on IndexOf, which first tops the list up with parameters the controller has gained.
 * Until Reset supplies a controller every name counts as unknown. Allows only tests a transition,
 * and ConsumeTriggers is the separate step that spends its triggers.
 */
#include "engine/anim/animator_parameters.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace vexa {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "integer";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

// The values are dropped and rebuilt from the defaults, but warned_ is left alone, so a name
// already reported stays quiet after a reset.
void AnimatorParameterValues::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    SyncWithController();
}

AnimatorParameterValues::Value AnimatorParameterValues::DefaultOf(const AnimatorParameter& p) const {
    return Value{p.defaultFloat, p.defaultInt, p.defaultBool};
}

// Starts at the first parameter without a value, so values already set are kept: with 3 values and
// 5 parameters, only indexes 3 and 4 are filled. It can run from const readers because values_ is
// mutable.
void AnimatorParameterValues::SyncWithController() const {
    if (!controller_) return;
    const auto& params = controller_->parameters();
    for (size_t i = values_.size(); i < params.size(); ++i) values_.push_back(DefaultOf(params[i]));
}

int AnimatorParameterValues::IndexOf(std::string_view name) const {
    if (!controller_) return -1;
    // Must come before an index is handed out, since callers use it on values_ as well as on the
    // controller's list.
    SyncWithController();
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer points into values_, so use it at once: a later sync may append and move the
// storage.
const AnimatorParameterValues::Value* AnimatorParameterValues::Slot(std::string_view name, AnimatorParameterType type,
                                                                    const char* use) const {
    const int index = IndexOf(name);
    std::string problem;
    if (index < 0) problem = "does not exist";
    else if (controller_->parameters()[index].type != type)
        problem = std::string("is a ") + TypeName(controller_->parameters()[index].type) + ", not a " + TypeName(type);
    if (problem.empty()) return &values_[index];
    // insert reports true only for a name not yet in the set, which gives one warning per name.
    // Holds shares this set, so a name reported there is not reported again here.
    if (warned_.insert(std::string(name)).second)
        Log::Warning(std::string("animator: ") + use + ": parameter '" + std::string(name) + "' " + problem);
    return nullptr;
}

AnimatorParameterValues::Value* AnimatorParameterValues::Slot(std::string_view name, AnimatorParameterType type,
                                                              const char* use) {
    // Reuses the const lookup; casting const away is allowed because this overload runs only on a
    // non-const object.
    return const_cast<Value*>(static_cast<const AnimatorParameterValues*>(this)->Slot(name, type, use));
}

void AnimatorParameterValues::SetFloat(std::string_view name, float value) {
    if (Value* v = Slot(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float AnimatorParameterValues::GetFloat(std::string_view name) const {
    const Value* v = Slot(name, AnimatorParameterType::Float, "GetFloat");
    // A missing or wrongly typed parameter reads as 0, the same as a real value of 0; only the log
    // tells them apart.
    return v ? v->f : 0.f;
}
void AnimatorParameterValues::SetInteger(std::string_view name, int value) {
    if (Value* v = Slot(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int AnimatorParameterValues::GetInteger(std::string_view name) const {
    const Value* v = Slot(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void AnimatorParameterValues::SetBool(std::string_view name, bool value) {
    if (Value* v = Slot(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool AnimatorParameterValues::GetBool(std::string_view name) const {
    const Value* v = Slot(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void AnimatorParameterValues::SetTrigger(std::string_view name) {
    // Triggers share the bool field with Bool parameters; the type check in Slot keeps the two
    // from being used for each other.
    if (Value* v = Slot(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void AnimatorParameterValues::ResetTrigger(std::string_view name) {
    if (Value* v = Slot(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool AnimatorParameterValues::IsTriggerSet(std::string_view name) const {
    const Value* v = Slot(name, AnimatorParameterType::Trigger, "trigger");
    return v && v->b;
}

bool AnimatorParameterValues::Holds(const AnimatorCondition& c) const {
    const int index = IndexOf(c.parameter);
    if (index < 0) {
        // The type passed does not matter here, because a missing name is reported before types
        // are compared.
        Slot(c.parameter, AnimatorParameterType::Trigger, "transition condition");  // warns once
        return false;
    }
    const AnimatorParameterType type = controller_->parameters()[index].type;
    const Value& v = values_[index];
    const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    // A mode that suits the parameter's type returns from its case; one that does not breaks out
    // to the warning below and counts as not met.
    switch (c.mode) {
        case ConditionMode::If: if (isFlag) return v.b; break;
        case ConditionMode::IfNot: if (isFlag) return !v.b; break;
        // Integers are compared as floats, so a fractional threshold works: 5 is greater than 4.5.
        case ConditionMode::Greater: if (!isFlag) return number > c.threshold; break;
        case ConditionMode::Less: if (!isFlag) return number < c.threshold; break;
        case ConditionMode::Equals:
            // The threshold is stored as a float and cut back to an integer: WhenEquals with 3
            // stores 3.0 and compares with 3, while a hand-built 2.7 would compare with 2.
            if (type == AnimatorParameterType::Int) return v.i == static_cast<int>(c.threshold);
            break;
        case ConditionMode::NotEqual:
            if (type == AnimatorParameterType::Int) return v.i != static_cast<int>(c.threshold);
            break;
    }
    if (warned_.insert(c.parameter).second)
        Log::Warning("animator: a condition on " + std::string(TypeName(type)) + " parameter '" + c.parameter +
                     "' that such a parameter cannot have");
    return false;
}

// A transition without conditions is allowed. The first failing condition ends the check, and
// triggers stay set, so asking has no effect on later answers.
bool AnimatorParameterValues::Allows(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions())
        if (!Holds(c)) return false;
    return true;
}

void AnimatorParameterValues::ConsumeTriggers(const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions()) {
        const int index = IndexOf(c.parameter);
        // Clears the trigger whatever the condition's mode; unknown names and other types are
        // passed over without a warning.
        if (index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger) values_[index].b = false;
    }
}

void AnimatorParameterValues::Dump(nlohmann::json& out) const {
    // Replaces whatever the caller had in out, so without a controller the result is an empty
    // object.
    out = nlohmann::json::object();
    if (!controller_) return;
    // The loop indexes values_ directly rather than through IndexOf, so the list has to be brought
    // up to length first.
    SyncWithController();
    const auto& params = controller_->parameters();
    for (size_t i = 0; i < params.size(); ++i) {
        const Value& v = values_[i];
        switch (params[i].type) {
            case AnimatorParameterType::Float: out[params[i].name] = v.f; break;
            case AnimatorParameterType::Int: out[params[i].name] = v.i; break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger: out[params[i].name] = v.b; break;
        }
    }
}

}  // namespace vexa
