#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/device_setup.h"
#include "app/level_preview.h"
#include "app/screenshots.h"
#include "content_reading/content_document.h"
#include "levels/level_content_loader.h"
#include "levels/level_file_reader.h"
#include "levels/level_importer.h"
#include "levels/level_playability.h"
#include "platform/content.h"
#include "platform/json.h"

namespace Pegloom::App {

namespace {

struct ImportArgs {
    std::string picture, name, collection, out;
    int stages = 1;
    int maxColours = 0;
    bool force = false;
};

struct PreviewArgs {
    std::string level, out, size;
};

// "PinkBunny" -> "pink_bunny".
std::string SnakeName(const std::string& name) {
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        if (std::isupper(ch) && i > 0) snake += '_';
        snake += static_cast<char>(std::tolower(ch));
    }
    return snake;
}

std::string HexText(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb);
    return text;
}

std::string Decimals(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string MergeText(const Levels::ColourMerge& merge, int maxColours) {
    const std::string distance = Decimals(merge.distance, 1);
    return "merged " + HexText(merge.from) + " into " + HexText(merge.into) + " (" +
           std::to_string(merge.pixels) + (merge.pixels == 1 ? " pixel): " : " pixels): ") +
           (merge.tooClose ? "too alike to tell apart on a phone, CIEDE2000 " + distance + " (at least " +
                                 Decimals(Levels::LevelPlayability::kMinColourDistance, 0) + " needed)"
                           : "more than " + std::to_string(maxColours) +
                                 " colours, and the nearest (CIEDE2000 " + distance + ")");
}

// The checks the game makes on the written document, as on any level file.
Status CheckDocument(const std::string& file, const std::string& text) {
    Levels::BeadsSettingsByName settings{
        {"classic", std::make_shared<Levels::Config::LevelBeadsSettings>("classic", 1.0f)}};
    std::vector<Levels::ContentFault> faults;
    auto level =
        Levels::ReadLevelFile(ContentReading::ContentDocument{file, Json::parse(text)}, settings, faults);
    if (level) Levels::LevelPlayability::Check(*level, file, faults);
    if (faults.empty()) return {};
    return Failed("the level made fails its checks: " + faults.front().ToString());
}

int ImportLevel(const ImportArgs& args, const GameOptions& options) {
    if (args.name.empty()) return Fail("level import: --name is empty");
    for (char ch : args.name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            return Fail("level import: --name \"" + args.name +
                        "\" must be letters and digits, such as PinkBunny (the file is named after it)");
    auto collection = Common::ParseCollectionType(args.collection);
    if (!collection)
        return Fail("level import: unknown collection \"" + args.collection +
                    "\" (Fridge, Mannequin, HookHolder, Display, AssemblyDesk, TeaTable or Room)");
    Bitmap picture;
    std::string error;
    if (!Bitmap::LoadPng(args.picture, picture, &error)) return Fail("level import: " + error);

    Levels::LevelImporter::Options import{args.name, *collection, args.stages, args.maxColours};
    auto level = Levels::LevelImporter::Import(picture, import);
    if (!level) return Fail("level import: " + args.picture + ": " + level.error());

    std::string out = args.out;
    std::string contentFolder;
    if (out.empty()) {
        auto found = FindShippedContent(options.content);
        if (!found) return Fail("level import: " + found.error());
        contentFolder = *found;
        out = (std::filesystem::path(contentFolder) / Levels::LevelContentLoader::kLevelsFolder /
               (SnakeName(args.name) + ".json"))
                  .string();
    }
    const std::string text = level->DocumentText();
    if (Status checked = CheckDocument(out, text); !checked) return Fail("level import: " + checked.error());
    std::error_code ec;
    if (std::filesystem::exists(out, ec) && !args.force)
        return Fail("level import: " + out + " exists; pass --force to replace it");
    std::ofstream written(out, std::ios::binary | std::ios::trunc);
    if (!(written << text) || !written.flush()) return Fail("level import: cannot write " + out);

    const int maxColours =
        args.maxColours > 0 ? args.maxColours : Levels::LevelImporter::MostColours(args.stages);
    for (const Levels::ColourMerge& merge : level->merges) std::cout << MergeText(merge, maxColours) << '\n';
    const std::size_t stages = level->stages.size();
    std::cout << "wrote " << out << ": level \"" << level->name << "\", " << level->columns << "x"
              << level->rows << ", " << level->palette.size() << " colours in " << stages
              << (stages == 1 ? " stage" : " stages") << '\n';
    const std::string file = std::filesystem::path(out).filename().string();
    std::cout
        << "not listed in levels.json, so it is a bonus level (offer it through rewards.json); to play it "
           "in order, add \""
        << file << "\" to levels.json\n";
    return 0;
}

int PreviewLevel(const PreviewArgs& args, const GameOptions& options) {
    int width = 0, height = 0;
    if (!args.size.empty()) {
        char x = 0;
        if (std::sscanf(args.size.c_str(), "%d%c%d", &width, &x, &height) != 3 || x != 'x' || width <= 0 ||
            height <= 0 || width > 8192 || height > 8192)
            return Fail("level preview: --size must be WIDTHxHEIGHT in pixels, such as 768x256");
    }
    auto content = LoadShippedContent(options);
    if (!content) return Fail("level preview: " + content.error());
    const Levels::Config::LevelConfig* level = FindLevelByName(content->content, args.level);
    if (!level) return Fail("level preview: no level \"" + args.level + "\" in " + content->folder);
    auto picture = LevelPreview::Render(*level, width, height);
    if (!picture) return Fail("level preview: " + picture.error());
    std::string error;
    if (!picture->SavePng(args.out, &error)) return Fail("level preview: " + error);
    std::cout << "wrote " << args.out << ": " << level->LevelName() << ", " << picture->Width() << "x"
              << picture->Height() << ", the finished piece and " << level->LevelStages().size()
              << (level->LevelStages().size() == 1 ? " stage" : " stages") << '\n';
    return 0;
}

}  // namespace

void AddLevelCommands(CliCommand& root, const GameOptions& options) {
    CliCommand& level = root.Sub("level", "Make and look at levels");
    level.RequireSub();
    auto import = std::make_shared<ImportArgs>();
    level.Sub("import", "Make a level file from pixel art (PNG; transparent pixels are empty cells)")
        .Option("PICTURE", import->picture, "The PNG picture, at most 128x128 pixels",
                OptionRules().Required())
        .Option("--name", import->name, "The level's name, such as PinkBunny", OptionRules().Required())
        .Option("--collection", import->collection,
                "Fridge, Mannequin, HookHolder, Display, AssemblyDesk, TeaTable or Room",
                OptionRules().Required())
        .Option("--stages", import->stages, "Stages to share the colours out over, darkest first",
                OptionRules().ShowDefault().Range(1, Levels::LevelImporter::kMaxStages))
        .Option(
            "--max-colours", import->maxColours,
            "Colours to keep, merging the nearest beyond (default: 7 a stage, as many as the boxes allow)",
            OptionRules().Range(1, Levels::LevelImporter::MostColours(Levels::LevelImporter::kMaxStages)))
        .Option("--out", import->out,
                "The level file (default: levels/NAME_IN_SNAKE_CASE.json in the content)")
        .Flag("--force", import->force, "Replace the file if it exists")
        .Runs([import, &options] { return ImportLevel(*import, options); });
    auto preview = std::make_shared<PreviewArgs>();
    level.Sub("preview", "Draw a level's finished piece and each stage's picture on one PNG")
        .Option("LEVEL", preview->level, "The level's name", OptionRules().Required())
        .Option("--out", preview->out, "The PNG to write", OptionRules().Required())
        .Option("--size", preview->size,
                "The picture's size in pixels, WIDTHxHEIGHT (default: 256 a picture)")
        .Runs([preview, &options] { return PreviewLevel(*preview, options); });
}

}  // namespace Pegloom::App
