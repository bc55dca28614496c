/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed, whichever side starts the deletion. Property changes are reported through one
 * process-wide observer, which may be empty.
 */
#include "vcl/Component.h"

#include <algorithm>

namespace vcl {
namespace {
TComponent::ChangeObserver& observer() {
    static TComponent::ChangeObserver instance;
    return instance;
}
} // namespace

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    destroyComponents();
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void TComponent::destroyComponents() {
    // Newest first, so that nothing outlives what it was created after.
    while (!components_.empty()) {
        // Unlinked from both sides before the delete, so the destructor finds no owner and does
        // not search this list again. Rereading the list each round lets a destructor remove
        // siblings too.
        TComponent* last = components_.back();
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}

TComponent* TComponent::findComponent(std::string_view name) const {
    for (TComponent* c : components_)
        if (c->name() == name)
            return c;
    return nullptr;
}

void TComponent::setChangeObserver(ChangeObserver o) {
    observer() = std::move(o);
}

void TComponent::changed(std::string_view property) const {
    if (const auto& o = observer())
        o(*this, property);
}

} // namespace vcl
