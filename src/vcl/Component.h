#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// The root of everything that can be the sender of an event.
class TObject {
public:
    virtual ~TObject() = default;
};

/// A named component. Its owner keeps it, in creation order, and releases it with itself.
class TComponent : public TObject {
public:
    /// Called after every property change that actually happened, with the property's name.
    using ChangeObserver = std::function<void(const TComponent& who, std::string_view property)>;

    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    TComponent* owner() const { return owner_; }
    /// The owned components, in the order they were created.
    const std::vector<TComponent*>& components() const { return components_; }
    TComponent* findComponent(std::string_view name) const;

    /// One observer for the whole process, for tests that trace what a routine changed.
    static void setChangeObserver(ChangeObserver observer);

protected:
    void changed(std::string_view property) const;
    /// Releases the owned components now, newest first; a destructor that must outlive them calls
    /// it.
    void destroyComponents();

private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;
};

} // namespace vcl
