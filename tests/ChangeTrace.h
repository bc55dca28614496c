#pragma once

// What the layer reported changing, for tests on either back end.

#include "vcl/Component.h"

#include <string>
#include <string_view>
#include <vector>

/// What the layer reported changing, as "Component.Property", sizes left out.
class ChangeTrace {
public:
    ChangeTrace() {
        vcl::TComponent::setChangeObserver(
            [this](const vcl::TComponent& who, std::string_view property) {
                if (property != "Bounds")
                    entries.push_back(who.name() + "." + std::string(property));
            });
    }
    ~ChangeTrace() { vcl::TComponent::setChangeObserver({}); }
    ChangeTrace(const ChangeTrace&) = delete;
    ChangeTrace& operator=(const ChangeTrace&) = delete;

    std::vector<std::string> entries;
};
