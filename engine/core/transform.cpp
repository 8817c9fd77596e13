/*
 * Places objects in a tree where each node stores position, rotation and scale relative to its
 * parent. World values are computed on every call by climbing the parent links, with nothing
 * cached, and the world setters convert back through the parent into the local fields. SetParent
 * keeps the parent link in step with the list that holds the node: the parent's children_, or the
 * scene's roots_ when it has no parent.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace vexa {

// Scale applies first, then rotation, then translation; the parent's matrix goes on the left, so a
// point climbs from local to world.
Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

// Composes rotations only, ignoring scale; normalizing keeps rounding drift from building up
// across levels.
Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(Quat q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    Mat4 m = localToWorldMatrix();
    // A zero scale has no inverse; keep the point finite.
    if (glm::determinant(m) == 0.f) return p - position();
    return Vec3(glm::inverse(m) * Vec4(p, 1.f));
}

// Local mode turns the delta but doesn't scale it: under a scale of 2, a delta of 1 still moves 1
// world unit.
void Transform::Translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = QuatFromEuler(eulerDeg);
    if (worldSpace) SetRotation(r * rotation());
    else localRotation_ = glm::normalize(localRotation_ * r);
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->IsChildOf(this))) return;  // no cycles
    // Read before the links change, because these getters climb through parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    GameObject& go = gameObject();
    Scene* oldScene = go.scene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (oldScene) {
        auto& roots = oldScene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
    }
    parent_ = newParent;
    Scene* newScene = newParent ? newParent->gameObject().scene() : oldScene;
    if (newParent) newParent->children_.push_back(this);
    else if (newScene) newScene->roots_.push_back(&go);
    if (newScene && newScene != oldScene) Engine::current().MoveToScene(go, *newScene);
    if (worldPositionStays) {
        // Both setters convert through parent_, so they must follow the relinking.
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.f);
        // World scale 6 under a parent scale of 2 gives local 3; where the parent's axis is 0, the
        // world scale is kept to avoid dividing by zero.
        localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    go.RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Consumes one path segment per pass: "a/b" matches child "a", then looks for "b" below it. The
// first sibling with a matching name wins, with no return to a later namesake, and a missing
// segment gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this transform, which gives null too.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>();
    if (!parent_) {
        Scene* s = gameObject().scene();
        if (!s) return 0;
        auto it = std::find(s->roots_.begin(), s->roots_.end(), &gameObject());
        return static_cast<int>(it - s->roots_.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

namespace {
template <class T>
void MoveInList(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so index is the final position: moving A to 1 in [A, B, C] gives
    // [B, A, C].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) MoveInList(parent_->children_, this, index);
    else if (Scene* s = gameObject().scene()) MoveInList(s->roots_, &gameObject(), index);
}

// Relies on the clamp in MoveInList to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace vexa
