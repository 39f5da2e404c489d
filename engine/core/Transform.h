#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the
// hierarchy. The children of an object are owned by it (see GameObject).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    // Local values, relative to the parent.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        if (Same(localPosition_, p)) return;
        localPosition_ = p;
        Touch();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        const Quat n = glm::normalize(q);
        if (Same(localRotation_, n)) return;
        localRotation_ = n;
        Touch();
    }
    // setLocalRotation(q) for a `held` that is what setLocalRotation(q) would hold
    // (glm::normalize(q)), without normalizing again.
    void setLocalRotationAsNormalized(const Quat& held) {
        if (Same(localRotation_, held)) return;
        localRotation_ = held;
        Touch();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        if (Same(localScale_, s)) return;
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees) {
        setLocalRotation(QuatFromEulerDegrees(degrees));
    }

    // World values. They are worked out walking up the parents and kept until this
    // transform or one above it changes (ChangeStamp), so asking again costs a stamp check.
    Vec3 position() const {
        if (parent_ == nullptr) return localPosition_;
        return World().position;
    }
    void setPosition(const Vec3& world);
    Quat rotation() const {
        if (parent_ == nullptr) return localRotation_;
        return World().rotation;
    }
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees) { setRotation(QuatFromEulerDegrees(degrees)); }
    Vec3 lossyScale() const {
        if (parent_ == nullptr) return localScale_;
        return World().scale;
    }
    // position(), rotation() and lossyScale() at once.
    void WorldPose(Vec3& position, Quat& rotation, Vec3& scale) const {
        if (parent_ == nullptr) {
            position = localPosition_;
            rotation = localRotation_;
            scale = localScale_;
            return;
        }
        const WorldCache& w = World();
        position = w.position;
        rotation = w.rotation;
        scale = w.scale;
    }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));
    void Translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

    // Hierarchy.
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* ancestor) const;

    // Moves this object under a new parent (nullptr: a root of the parent's scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    void Reset() {
        localPosition_ = Vec3(0);
        localRotation_ = QuatIdentity();
        localScale_ = Vec3(1);
        Touch();
    }

    // Grows whenever the local values or the parent of this transform or of any transform
    // above it change, so a copy of the world pose (the physics world's) can tell it is
    // still current. Stamps only ever grow; equal stamps mean nothing moved.
    std::uint64_t ChangeStamp() const {
        std::uint64_t latest = changed_;
        for (const Transform* p = parent_; p; p = p->parent_)
            latest = std::max(latest, p->changed_);
        return latest;
    }

    // ChangeStamp counting only this transform and those above it below `ancestor` (which
    // must be above it): what the pose of this one inside the ancestor's frame depends on.
    std::uint64_t ChangeStampBelow(const Transform& ancestor) const {
        std::uint64_t latest = 0;
        for (const Transform* t = this; t != nullptr && t != &ancestor; t = t->parent_)
            latest = std::max(latest, t->changed_);
        return latest;
    }
    // The pose of this transform in the frame of `ancestor` (an ancestor or this one), before
    // the ancestor's own scale: position, rotation and the scale of the transforms between.
    // False, with nothing written, when `ancestor` is not above this transform.
    bool PoseBelow(const Transform& ancestor, Vec3& position, Quat& rotation, Vec3& scale) const;

  private:
    friend class GameObject;
    void Touch() {
        changed_ = ++changeClock_;
        identity_ = localPosition_ == Vec3(0.0f) && localRotation_ == QuatIdentity() &&
                    localScale_ == Vec3(1.0f);
    }
    // True when every transform above this one holds no offset, turn or scale, so local
    // values are world values.
    bool ParentsAreIdentity() const {
        for (const Transform* p = parent_; p; p = p->parent_)
            if (!p->identity_) return false;
        return true;
    }
    // Setting a value it already holds, to the bit, is no change (and keeps what was
    // worked out from it).
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    struct WorldCache {
        Vec3 position{0.0f};
        Quat rotation = QuatIdentity();
        Vec3 scale{1.0f};
        std::uint64_t stamp = 0;  // ChangeStamp it was worked out at; 0: never
    };
    const WorldCache& World() const {
        const std::uint64_t stamp = ChangeStamp();
        if (world_.stamp != stamp) ComputeWorld(stamp);
        return world_;
    }
    void ComputeWorld(std::uint64_t stamp) const;

    static inline std::uint64_t changeClock_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = QuatIdentity();
    Vec3 localScale_{1.0f};
    std::uint64_t changed_ = ++changeClock_;
    bool identity_ = true;  // the local values are those of Reset
    mutable WorldCache world_;
};

}  // namespace engine
