/*
 * Maps each template kind to a fixed lowercase word; the views point at string literals, so they
 * stay valid for the whole run.
 */
#include "game/Core/ConfigAssets/TemplateKind.h"

namespace VALMOR::Core::ConfigAssets {

std::string_view NameOf(TemplateKind kind) {
    switch (kind) {
        case TemplateKind::Project:
            return "project";
        case TemplateKind::Level:
            return "level";
        case TemplateKind::Column:
            return "column";
        case TemplateKind::Background:
            return "background";
        case TemplateKind::Stand:
            return "stand";
        case TemplateKind::Obstacle:
            return "obstacle";
        case TemplateKind::Player:
            return "player";
        case TemplateKind::Ball:
            return "ball";
        case TemplateKind::HeadWear:
            return "headwear";
        case TemplateKind::Piece:
            return "piece";
    }
    // Reached only by a value outside the enumerators, such as a cast number. The switch has no
    // default case, so a compiler can warn when a new kind lacks a word.
    return "unnamed";
}

}  // namespace VALMOR::Core::ConfigAssets
