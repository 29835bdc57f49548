/*
 * Loads a content pack from a folder or a file reader and turns a failed load into an exception.
 * Both loading constructors fill library_ while initialising pack_, which relies on library_ being
 * declared first and so already constructed.
 */
#include "harness/GameContent.h"

#include <stdexcept>
#include <utility>

#include "content/ContentDirectory.h"
#include "content/Templates.h"

namespace harness {

namespace {
// The templates are registered before the pack is loaded against them.
const GameContent::ContentLibrary& Registered(GameContent::ContentLibrary& library) {
    content::RegisterTemplates(library);
    return library;
}
}  // namespace

GameContent::GameContent() : GameContent(content::ContentDirectory::SourceTree()) {}

GameContent::GameContent(const std::filesystem::path& folder)
    : pack_(Take(VALMOR::Core::ConfigAssets::ContentLoader::Load(folder, Registered(library_)))) {}

GameContent::GameContent(const VALMOR::Core::ConfigAssets::ContentLoader::FileReader& reader)
    : pack_(Take(VALMOR::Core::ConfigAssets::ContentLoader::Load(reader, Registered(library_)))) {}

GameContent::ContentPack GameContent::Take(VALMOR::Core::ConfigAssets::ContentLoader::Result result) {
    // A good report without a pack is refused too, so the dereference below has a value to move
    // out.
    if (!result.report.ok() || !result.pack) {
        throw std::runtime_error("the content is invalid:\n" + result.report.Text());
    }
    return std::move(*result.pack);
}

}  // namespace harness
