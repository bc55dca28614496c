// What the colour dialog component keeps from a run: all of a confirmed one, nothing of a
// cancelled one.
#include "Semantics.h"

#include "vcl/ColorDialog.h"

#include <doctest/doctest.h>

#include <optional>

using namespace vcl;

namespace {

// The user's answer to each run: a colour and a custom slot to confirm, or nothing to cancel.
struct Script {
    TColorDialog dialog{nullptr};
    std::optional<std::uint32_t> answer;
    std::vector<ColorChoice> opened;

    Script() {
        dialog.setName("CD1");
        dialog.setRunner([this](ColorChoice& working) {
            opened.push_back(working);
            // Whatever the user changed is in the working copy, confirmed or not.
            working.customColors[opened.size() % 16] = 0x00112233;
            if (!answer) {
                working.color = 0x123456;
                return false;
            }
            working.color = *answer;
            return true;
        });
    }
};

} // namespace

TEST_CASE_FIXTURE(Script, "a first run opens on black with every custom slot empty") {
    answer = std::nullopt;
    CHECK_FALSE(dialog.Execute());
    REQUIRE(opened.size() == 1);
    CHECK(opened[0].color == 0u);
    for (vcl::Rgb slot : opened[0].customColors)
        CHECK(slot == ColorChoice::kEmptySlot);
}

TEST_CASE_FIXTURE(Script, "a confirmed run is kept whole, a cancelled one is forgotten whole") {
    answer = 0x0080FF;
    CHECK(dialog.Execute());
    CHECK(dialog.color() == 0x0080FFu);
    CHECK(dialog.customColors()[1] == 0x00112233u);
    const auto kept = dialog.customColors();

    answer = std::nullopt;
    CHECK_FALSE(dialog.Execute());
    CHECK(dialog.color() == 0x0080FFu);
    CHECK(dialog.customColors() == kept);

    // The next run opens on what was confirmed, not on what was cancelled.
    CHECK_FALSE(dialog.Execute());
    CHECK(opened.back().color == 0x0080FFu);
    CHECK(opened.back().customColors == kept);
}

TEST_CASE_FIXTURE(Script, "a colour from the dialog loses its top byte") {
    answer = 0x7F0080FF;
    CHECK(dialog.Execute());
    CHECK(dialog.color() == 0x0080FFu);
}

TEST_CASE_FIXTURE(Script, "the observer hears of a new colour once, with the custom colours in") {
    std::vector<std::string> seen;
    TComponent::setChangeObserver([&](const TComponent& who, std::string_view property) {
        seen.push_back(who.name() + "." + std::string(property));
        CHECK(dialog.customColors()[1] == 0x00112233u);
    });
    answer = 0x0080FF;
    dialog.Execute();
    CHECK(seen == std::vector<std::string>{"CD1.Color"});
    // Confirming the same colour again changes no colour.
    seen.clear();
    dialog.Execute();
    CHECK(seen.empty());
    TComponent::setChangeObserver({});
}
