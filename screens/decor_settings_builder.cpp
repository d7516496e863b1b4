/*
 * Joins the content's decor entries to the scene's templates by model name. The loop goes on after
 * a bad entry, so one run reports them all, yet a single fault withholds the whole catalogue.
 */
#include "screens/decor_settings_builder.h"

#include <utility>

#include "content_reading/content_reader.h"
#include "levels/level_content_loader.h"

namespace Pegloom::Screens {

namespace {

// Names come in map order with a comma between them: "a" and "b" give "a, b".
std::string ModelNames(const DecorModels& models) {
    std::string names;
    for (const auto& [name, model] : models) names += (names.empty() ? "" : ", ") + name;
    return names;
}

}  // namespace

std::optional<DecorSettings> BuildDecorSettings(const Levels::LevelContent& content,
                                                const DecorModels& models,
                                                std::vector<Levels::ContentFault>& faults) {
    ContentReading::ContentReader reader(Levels::LevelContentLoader::kDecorFile, faults);
    // The list may already hold faults from earlier reading; only those added here decide the
    // result.
    std::size_t faultsBefore = reader.FaultCount();
    std::vector<DecorItemConfig> items;
    for (const Levels::LevelContent::DecorEntry& entry : content.Decor()) {
        auto model = models.find(entry.model);
        // A model listed with an empty reference counts as missing too.
        if (model == models.end() || !model->second) {
            reader.InEntry(entry.name);
            reader.Fault("no decor model \"" + entry.model + "\"; the models are " + ModelNames(models));
            continue;
        }
        items.emplace_back(entry.name, model->second, entry.price, entry.collection);
    }
    if (reader.FaultCount() != faultsBefore) return std::nullopt;
    return DecorSettings(std::move(items));
}

}  // namespace Pegloom::Screens
