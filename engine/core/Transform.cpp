/*
 * Works out world poses from local values, converts world values back to local ones, and edits the
 * hierarchy. World queries fold each parent's values over the local ones with IntoParent and keep
 * the result under a change stamp, so an edit of local values or of the parent has to call Touch.
 * The world setters go through the parent's inverse and end in the local setters. SetParent moves
 * the raw child link and the owning pointer together, since an object is owned by its parent or by
 * its scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Reads the angles of a rotation applied about Z, then X, then Y, in degrees.
Vec3 EulerDegreesOf(const Quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the element just past 1, where asin would give NaN.
    const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    const float y = std::atan2(m[2][0], m[2][2]);
    const float z = std::atan2(m[0][1], m[1][1]);
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // fmod keeps the sign, so -90 is still negative here and becomes 270.
        if (deg[i] < 0) deg[i] += 360.0f;
    }
    return deg;
}

// Takes a point, rotation and scale from a frame into its parent's, given the frame's own
// local values. Most levels of a rig only move or only turn, or neither (an attach point);
// the parts that are the identity are skipped, which gives the same numbers as the whole
// formula (up to the sign of a zero).
void IntoParent(const Vec3& position, const Quat& rotation, const Vec3& scale, Vec3& p, Quat& q,
                Vec3& sc) {
    // The order is scale, rotation, offset. With scale 2 and position (5,0,0), the point (1,0,0)
    // becomes (2,0,0) and then (7,0,0).
    if (scale != Vec3(1.0f)) {
        p = scale * p;
        sc *= scale;
    }
    if (rotation != QuatIdentity()) {
        p = rotation * p;
        q = rotation * q;
    }
    if (position != Vec3(0.0f)) p = position + p;
}

}  // namespace

Vec3 Transform::localEulerAngles() const {
    return EulerDegreesOf(localRotation_);
}
Vec3 Transform::eulerAngles() const {
    return EulerDegreesOf(rotation());
}

// World values walk up the parents once, instead of nesting the parents' own world
// queries (which costs a walk per level). A parent at rest (no offset, turn or scale, like
// the containers frogs and food live in) changes nothing and is passed over whole.
void Transform::ComputeWorld(std::uint64_t stamp) const {
    Vec3 position = localPosition_;
    Quat rotation = localRotation_;
    Vec3 scale = localScale_;
    for (const Transform* a = parent_; a; a = a->parent_)
        if (!a->identity_)
            IntoParent(a->localPosition_, a->localRotation_, a->localScale_, position, rotation,
                       scale);
    world_.position = position;
    world_.rotation = rotation;
    world_.scale = scale;
    // World() compares this with a fresh ChangeStamp, so the values are reused until something in
    // the chain changes.
    world_.stamp = stamp;
}

bool Transform::PoseBelow(const Transform& ancestor, Vec3& position, Quat& rotation,
                          Vec3& scale) const {
    // The walk below starts at the parent and would not meet this transform, so its pose in its
    // own frame is given here.
    if (this == &ancestor) {
        position = Vec3(0.0f);
        rotation = QuatIdentity();
        scale = Vec3(1.0f);
        return true;
    }
    // This transform's own values start the walk: they need no rotating.
    Vec3 p = localPosition_;
    Vec3 sc = localScale_;
    Quat q = localRotation_;
    const Transform* t = parent_;
    for (; t != nullptr && t != &ancestor; t = t->parent_)
        if (!t->identity_)
            IntoParent(t->localPosition_, t->localRotation_, t->localScale_, p, q, sc);
    if (t == nullptr) return false;
    position = p;
    rotation = q;
    scale = sc;
    return true;
}

void Transform::setPosition(const Vec3& world) {
    // Under identity parents the world value is stored as given, without the rounding of an
    // inverse, so setting the same position again still counts as no change.
    if (parent_ == nullptr || ParentsAreIdentity()) {
        setLocalPosition(world);
        return;
    }
    setLocalPosition(parent_->InverseTransformPoint(world));
}

void Transform::setRotation(const Quat& world) {
    if (parent_ == nullptr || ParentsAreIdentity()) {
        setLocalRotation(world);
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    setLocalRotation(glm::inverse(parent_->rotation()) * world);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // This is a squared length: a target closer than 1e-6 gives no usable direction, and the
    // rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// Multiplies whole matrices, so it keeps the shear that an unevenly scaled parent gives a turned
// child, which the separate position, rotation and scale cannot hold.
Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 position, s;
    Quat rotation;
    WorldPose(position, rotation, s);
    // An axis scaled to zero would divide by zero below. The smallest magnitude used is 1e-12.
    for (int i = 0; i < 3; ++i)
        if (std::abs(s[i]) < 1e-12f) s[i] = 1e-12f;
    return (glm::inverse(rotation) * (world - position)) / s;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

// Goes down one name per level and takes the first match in sibling order. For "Body/Eye" it
// searches only the first Body; a second one is not tried if Eye is missing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (next == nullptr) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path finds nothing, while a trailing slash, as in "Body/", still gives Body.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* scene = owner_->scene();
    return scene ? scene->RootIndex(owner_) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    GameObject::BumpHierarchyVersion();  // lookups in children follow sibling order
    auto& list = parent_->children_;
    // Removed before the index is clamped, so the index counts the list without this transform:
    // moving A to 1 in A, B, C gives B, A, C.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself, which SetParent relies on to refuse making an object
// its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    GameObject::BumpHierarchyVersion();
    // Read before the links change, as these queries follow parent_.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    // Take ownership away from the old holder.
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& owned = parent_->owner_->ownedChildren_;
        auto it = std::find_if(owned.begin(), owned.end(),
                               [this](const auto& p) { return p.get() == owner_; });
        // From here self alone owns the object. It has to be moved out before the erase, which
        // would otherwise destroy the object along with this transform.
        self = std::move(*it);
        owned.erase(it);
        std::erase(parent_->children_, this);
    } else if (owner_->scene_) {
        self = owner_->scene_->ReleaseRoot(owner_);
    }
    parent_ = newParent;
    // Without a new stamp, a world pose cached under the old parent could pass as current.
    Touch();
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->owner_->ownedChildren_.push_back(std::move(self));
        owner_->SetSceneRecursive(newParent->owner_->scene_);
    } else {
        Scene* scene = owner_->scene_ ? owner_->scene_ : &SceneManager::ActiveScene();
        // A scene that is not live takes no root here, except the template scene; the active scene
        // gets it instead.
        if (!scene->live() && scene != &SceneManager::TemplateScene())
            scene = &SceneManager::ActiveScene();
        owner_->SetSceneRecursive(scene);
        scene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides by the size of the parent scale and puts its sign back: world 6 under parent -2
        // gives -3. A zero parent axis gives 0. The field is written directly, hence the Touch.
        localScale_ =
            worldScale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale);
        Touch();
    }
    // The new parent may differ in active state from the old one; a root counts as having an
    // active parent.
    owner_->RefreshActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

}  // namespace engine
