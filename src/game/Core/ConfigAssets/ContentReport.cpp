/*
 * Keeps problems and warnings in two separate lists, in the order they are reported, and turns
 * each list into text with one line per entry.
 */
#include "game/Core/ConfigAssets/ContentReport.h"

#include <utility>

namespace VALMOR::Core::ConfigAssets {

std::string ContentReport::Problem::Text() const {
    // For file "a.json" and pointer "/steps/0" this gives "a.json: /steps/0: what"; the
    // parentheses keep the choice from taking in the rest of the sum.
    return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + what;
}

void ContentReport::Add(std::string file, std::string pointer, std::string what) {
    problems_.push_back({std::move(file), std::move(pointer), std::move(what)});
}

void ContentReport::AddWarning(std::string file, std::string pointer, std::string what) {
    warnings_.push_back({std::move(file), std::move(pointer), std::move(what)});
}

std::string ContentReport::WarningsText() const {
    std::string text;
    for (const Problem& p : warnings_) text += "warning: " + p.Text() + '\n';
    return text;
}

std::string ContentReport::Text() const {
    std::string text;
    for (const Problem& p : problems_) text += p.Text() + '\n';
    return text;
}

}  // namespace VALMOR::Core::ConfigAssets
