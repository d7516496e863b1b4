#include "levels/level_content_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace Pegloom::Levels {

namespace {

std::string InLevelsFolder(const std::string& name) {
    return std::string(LevelContentLoader::kLevelsFolder) + "/" + name;
}

}  // namespace

LevelContentLoader::LevelContentLoader(ContentFolder folder) : _folder(std::move(folder)) {}

bool LevelContentLoader::ReadDocument(const std::string& file, Json& out,
                                      std::vector<ContentFault>& faults) const {
    std::string error;
    if (_folder.ReadJson(file, out, error)) return true;
    faults.push_back({file, {}, -1, -1, -1, _folder.Exists(file) ? error : "is missing"});
    return false;
}

BeadsSettingsByName LevelContentLoader::ReadBeadsSettings(std::vector<ContentFault>& faults) const {
    BeadsSettingsByName settings;
    Json document;
    if (!ReadDocument(kBeadSettingsFile, document, faults)) return settings;
    auto fault = [&](std::string message) {
        faults.push_back({kBeadSettingsFile, {}, -1, -1, -1, std::move(message)});
    };
    if (!document.is_object() || document.empty()) {
        fault("must be an object of named settings, such as {\"classic\": {\"beadSize\": 0.1}}");
        return settings;
    }
    for (const auto& [name, entry] : document.items()) {
        std::string where = "settings \"" + name + "\"";
        if (!entry.is_object() || !entry.contains("beadSize") || !entry["beadSize"].is_number() ||
            !(entry["beadSize"].get<double>() > 0) || !std::isfinite(entry["beadSize"].get<float>())) {
            fault(where + " must be {\"beadSize\": a positive number}");
            continue;
        }
        for (const auto& [key, value] : entry.items())
            if (key != "beadSize") fault("unknown key \"" + key + "\" in " + where);
        settings.emplace(name,
                         std::make_shared<Config::LevelBeadsSettings>(name, entry["beadSize"].get<float>()));
    }
    return settings;
}

std::vector<std::string> LevelContentLoader::ReadPlayOrder(const std::vector<std::string>& levelFiles,
                                                           std::vector<ContentFault>& faults) const {
    std::vector<std::string> order;
    Json document;
    if (!ReadDocument(kPlayOrderFile, document, faults)) return order;
    auto fault = [&](std::string message) {
        faults.push_back({kPlayOrderFile, {}, -1, -1, -1, std::move(message)});
    };
    if (!document.is_object() || !document.contains("levels") || !document["levels"].is_array()) {
        fault("must be {\"levels\": [level file names in play order]}");
        return order;
    }
    for (const auto& [key, value] : document.items())
        if (key != "levels") fault("unknown key \"" + key + "\"");
    for (const Json& entry : document["levels"]) {
        if (!entry.is_string()) {
            fault("entry " + entry.dump() + " must be the file name of a level in " + kLevelsFolder + "/");
            continue;
        }
        const std::string& name = entry.get_ref<const std::string&>();
        if (std::find(levelFiles.begin(), levelFiles.end(), name) == levelFiles.end())
            fault("lists \"" + name + "\", which is not a level file in " + kLevelsFolder + "/");
        else if (std::find(order.begin(), order.end(), name) != order.end())
            fault("lists \"" + name + "\" twice");
        else
            order.push_back(name);
    }
    if (document["levels"].empty()) fault("lists no level; the game needs at least one to offer");
    return order;
}

std::optional<LevelContent> LevelContentLoader::Load(std::vector<ContentFault>& faults) const {
    std::size_t faultsBefore = faults.size();
    if (!_folder.IsFolder()) {
        faults.push_back({"", {}, -1, -1, -1, "content folder \"" + _folder.Root() + "\" does not exist"});
        return std::nullopt;
    }
    BeadsSettingsByName settings = ReadBeadsSettings(faults);
    std::vector<std::string> files = _folder.ListFiles(kLevelsFolder, ".json");
    std::vector<std::string> order = ReadPlayOrder(files, faults);

    std::map<std::string, std::shared_ptr<Config::LevelConfig>> levelsByFile;
    std::map<std::string, std::string, std::less<>> fileByLevelName;
    for (const std::string& name : files) {
        std::string file = InLevelsFolder(name);
        Json document;
        if (!ReadDocument(file, document, faults)) continue;
        auto level = LevelFileReader(file, settings, faults).Read(document);
        if (!level) continue;
        auto [known, added] = fileByLevelName.emplace(level->LevelName(), file);
        if (!added) {
            faults.push_back({file, level->LevelName(), -1, -1, -1,
                              "the same level name is already used by " + known->second});
            continue;
        }
        levelsByFile.emplace(name, std::move(level));
    }
    if (faults.size() != faultsBefore) return std::nullopt;

    std::vector<std::shared_ptr<Config::LevelConfig>> regular, bonus;
    for (const std::string& name : order) regular.push_back(levelsByFile.at(name));
    for (const std::string& name : files)
        if (std::find(order.begin(), order.end(), name) == order.end())
            bonus.push_back(levelsByFile.at(name));
    return LevelContent(std::move(regular), std::move(bonus), std::move(settings));
}

}  // namespace Pegloom::Levels
