#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every Ref to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};

// Something that Refs can point at. Nodes are Referable; so can be other objects.
class Referable {
public:
    Referable() = default;
    Referable(const Referable&) : Referable() {}
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable() {
        if (life_) life_->alive = false;
    }
    const std::shared_ptr<LifeToken>& life_token() const {
        if (!life_) life_ = std::make_shared<LifeToken>();
        return life_;
    }

private:
    mutable std::shared_ptr<LifeToken> life_;
};

// A weak reference that reads as empty once its object is freed, so that
// "does the target still exist" is one call: if (auto* p = ref.get()) ...
//
// T need not be Referable itself: a Ref may point at one of an object's
// interfaces that knows nothing of lifetimes, following the life of the
// object that implements it (`Ref(view, owner)`, or `ref_as<View>(object)`).
// So an interface never derives Referable, and a class that is a Node and
// implements interfaces holds one Referable only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { reset(object); }
    // `view` is a part of `owner` (one of its bases): it reads as null once `owner` dies.
    Ref(T* view, const Referable& owner) : ptr_(view), life_(view ? owner.life_token() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.raw()), life_(other.token()) {}

    void reset(T* object = nullptr) {
        ptr_ = object;
        if (object) life_ = static_cast<const Referable*>(object)->life_token();
        else life_.reset();
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }

    // The target as another type it also is, or null (an "offers this operation" check).
    template <class U>
    U* as() const { return dynamic_cast<U*>(get()); }

    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

// A Ref to `object` seen as its interface View, which need not be Referable.
template <class View, class Object>
Ref<View> ref_as(Object& object) {
    static_assert(std::is_base_of_v<Referable, Object>, "the object must be Referable");
    static_assert(std::is_base_of_v<View, Object>, "the view must be a base of the object");
    return Ref<View>(static_cast<View*>(&object), object);
}

} // namespace engine
