/*
 * Provides the commands that make a level file from a picture and draw a level as a picture.
 * Import checks its arguments, converts the PNG, settles the target file, checks the document as
 * the game would and writes it last, so a refusal before that leaves the disk as it was. Preview
 * takes a level from the shipped content or from a file of its own and renders it to a PNG.
 * Failures come back as results and become an exit code in the two command functions.
 */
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
#include "content_reading/content_reader.h"
#include "levels/colour_text.h"
#include "levels/level_content_loader.h"
#include "levels/level_file_reader.h"
#include "levels/level_importer.h"
#include "levels/level_playability.h"
#include "platform/content.h"
#include "platform/json.h"

namespace Pegloom::App {

namespace {

// Filled by the command line after the commands are registered. A maxColours of 0 means the option
// was not given, since its range starts at 1.
struct ImportArgs {
    std::string picture, name, collection, out;
    int stages = 1;
    int maxColours = 0;
    bool force = false;
};

// An empty size means that the renderer chooses the dimensions.
struct PreviewArgs {
    std::string level, out, size;
};

// "PinkBunny" -> "pink_bunny".
std::string SnakeName(const std::string& name) {
    // An underscore goes before each capital but the first character, so a run of capitals is
    // split up: "ABCat" becomes "a_b_cat". Digits pass through unchanged.
    std::string snake;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The character functions take an int that must fit an unsigned char; a negative char
        // would be undefined behaviour.
        const unsigned char ch = static_cast<unsigned char>(name[i]);
        if (std::isupper(ch) && i > 0) snake += '_';
        snake += static_cast<char>(std::tolower(ch));
    }
    return snake;
}

// Rounds to a fixed number of decimals, so 12.34 with 1 gives "12.3". Text beyond 31 characters
// would be cut off.
std::string Decimals(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Explains one merge by its cause: either the two colours were too close to tell apart, or the
// limit was exceeded and these were the nearest. maxColours appears in the second case only, so it
// must be the limit in force, not the 0 of an option left out.
std::string MergeText(const Levels::ColourMerge& merge, int maxColours) {
    const std::string distance = Decimals(merge.distance, 1);
    return "merged " + Levels::ColourText::Hex(merge.from) + " into " + Levels::ColourText::Hex(merge.into) +
           " (" + std::to_string(merge.pixels) + (merge.pixels == 1 ? " pixel): " : " pixels): ") +
           (merge.tooClose ? "too alike to tell apart on a phone, CIEDE2000 " + distance + " (at least " +
                                 Decimals(Levels::LevelPlayability::kMinColourDistance, 0) + " needed)"
                           : "more than " + std::to_string(maxColours) +
                                 " colours, and the nearest (CIEDE2000 " + distance + ")");
}

// The checks the game makes on the written document, as on any level file.
Status CheckDocument(const std::string& file, const std::string& text) {
    // The table holds just "classic", so the check works without a content folder.
    Levels::BeadsSettingsByName settings{
        {"classic", std::make_shared<Levels::Config::LevelBeadsSettings>("classic", 1.0f)}};
    std::vector<Levels::ContentFault> faults;
    auto level =
        Levels::ReadLevelFile(ContentReading::ContentDocument{file, Json::parse(text)}, settings, faults);
    // Playability needs a level that could be read. Both steps add to the same list, and the first
    // fault is the one reported.
    if (level) Levels::LevelPlayability::Check(*level, file, faults);
    if (faults.empty()) return {};
    return Failed("the level made fails its checks: " + faults.front().ToString());
}

// The name also makes the default file name, so separators, dots and spaces are refused. An empty
// name needs its own test because the loop would let it through.
Result<Common::CollectionType> CheckNameAndCollection(const ImportArgs& args) {
    if (args.name.empty()) return Failed("--name is empty");
    for (char ch : args.name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            return Failed("--name \"" + args.name +
                          "\" must be letters and digits, such as PinkBunny (the file is named after it)");
    auto collection = Common::ParseCollectionType(args.collection);
    if (!collection)
        return Failed("unknown collection \"" + args.collection +
                      "\" (Fridge, Mannequin, HookHolder, Display, AssemblyDesk, TeaTable or Room)");
    return *collection;
}

// The file to write: --out, else the level's own in the content folder. A name another level of the content
// folder has would stop the game from starting.
Result<std::string> TargetFile(const ImportArgs& args, const GameOptions& options) {
    // Looked up even when --out is given, because the test for a duplicate name needs it. A
    // missing content folder is an error only when the target path depends on it; with --out the
    // duplicate test is skipped instead.
    auto found = FindShippedContent(options.content);
    std::string out = args.out;
    if (out.empty()) {
        if (!found) return found.failure();
        out = (std::filesystem::path(*found) / Levels::LevelContentLoader::kLevelsFolder /
               (SnakeName(args.name) + ".json"))
                  .string();
    }
    // The error_code form reports trouble without throwing; a path that cannot be examined counts
    // as not existing.
    std::error_code ec;
    const bool exists = std::filesystem::exists(out, ec);
    // An existing target skips this test, as a level being replaced would otherwise collide with
    // its own name. If the shipped content does not load, the test is passed over and its faults
    // are dropped.
    if (found && !exists) {
        std::vector<Levels::ContentFault> faults;
        auto shipped = Levels::LevelContentLoader(ContentFolder(*found)).Load(faults);
        if (shipped && shipped->FindLevel(args.name))
            return Failed("a level named \"" + args.name + "\" is already in " + *found +
                          "; level names are unique");
    }
    if (exists && !args.force) return Failed(out + " exists; pass --force to replace it");
    return out;
}

// Merges come first, one line each, so the user sees which colours were lost before the result.
// The closing hint gives the bare file name, without its folder, as the entry for levels.json.
void PrintImport(const Levels::ImportedLevel& level, const std::string& out, int maxColours) {
    for (const Levels::ColourMerge& merge : level.merges) std::cout << MergeText(merge, maxColours) << '\n';
    const std::size_t stages = level.stages.size();
    std::cout << "wrote " << out << ": level \"" << level.name << "\", " << level.columns << "x" << level.rows
              << ", " << level.palette.size() << " colours in " << stages
              << (stages == 1 ? " stage" : " stages") << '\n';
    std::cout
        << "not listed in levels.json, so it is a bonus level (offer it through rewards.json); to play it "
           "in order, add \""
        << std::filesystem::path(out).filename().string() << "\" to levels.json\n";
}

// The cheap checks on the arguments run before the picture is loaded. The target is settled after
// the conversion, so a bad picture is reported ahead of an existing file.
int ImportLevel(const ImportArgs& args, const GameOptions& options) {
    auto collection = CheckNameAndCollection(args);
    if (!collection) return Fail("level import: " + collection.error());
    Bitmap picture;
    std::string error;
    if (!Bitmap::LoadPng(args.picture, picture, &error)) return Fail("level import: " + error);
    auto level =
        Levels::LevelImporter::Import(picture, {args.name, *collection, args.stages, args.maxColours});
    if (!level) return Fail("level import: " + args.picture + ": " + level.error());
    auto out = TargetFile(args, options);
    if (!out) return Fail("level import: " + out.error());

    const std::string text = level->DocumentText();
    // Must come before the stream is opened: opening truncates, so a document that fails its
    // checks would otherwise have wiped the level it was to replace.
    if (Status checked = CheckDocument(*out, text); !checked) return Fail("level import: " + checked.error());
    std::ofstream written(*out, std::ios::binary | std::ios::trunc);
    // The stream buffers its output, so a full disk may show only at the flush; without it the
    // command could report success for an incomplete file.
    if (!(written << text) || !written.flush()) return Fail("level import: cannot write " + *out);
    // Without --max-colours the limit depends on the number of stages, so that figure is passed on
    // for the merge messages instead of 0.
    PrintImport(*level, *out,
                args.maxColours > 0 ? args.maxColours : Levels::LevelImporter::MostColours(args.stages));
    return 0;
}

// A level file of its own (LEVEL ends in .json), read and checked as the game reads one, with the bead
// settings of the content folder.
Result<std::shared_ptr<const Levels::Config::LevelConfig>> ReadLevelAlone(
    const std::string& path, const Levels::LevelContent& content) {
    // The path is split so that the file's own folder serves as the content folder and the file
    // name as the document in it.
    const std::filesystem::path file(path);
    std::vector<Levels::ContentFault> faults;
    auto document = ContentReading::ReadDocument(ContentFolder(file.parent_path().string()),
                                                 file.filename().string(), faults);
    std::shared_ptr<Levels::Config::LevelConfig> level;
    if (document) level = Levels::ReadLevelFile(*document, content.BeadsSettings(), faults);
    // The first fault explains the failure; the plain message covers a reader that gave no reason.
    if (!level) return Failed(faults.empty() ? path + ": not a level" : faults.front().ToString());
    return std::shared_ptr<const Levels::Config::LevelConfig>(std::move(level));
}

int PreviewLevel(const PreviewArgs& args, const GameOptions& options) {
    // Both stay 0 without --size, and Render receives them as they are.
    int width = 0, height = 0;
    if (!args.size.empty() && !ParseSize(args.size, width, height))
        return Fail("level preview: --size must be WIDTHxHEIGHT, each 16 to 8192 pixels, such as 768x256");
    // Loaded even when LEVEL is a file, because the bead settings for reading that file come from
    // here.
    auto content = LoadShippedContent(options);
    if (!content) return Fail("level preview: " + content.error());
    // Owns a level read from its own file, so that the plain pointer below stays valid until the
    // end. A level found by name belongs to content instead, which lives as long.
    std::shared_ptr<const Levels::Config::LevelConfig> alone;
    const Levels::Config::LevelConfig* level = nullptr;
    // The comparison is exact: "bunny.json" is read as a file, while "bunny.JSON" is looked up as
    // a level name.
    if (std::filesystem::path(args.level).extension() == ".json") {
        auto read = ReadLevelAlone(args.level, content->content);
        if (!read) return Fail("level preview: " + read.error());
        alone = *read;
        level = alone.get();
    } else {
        level = FindLevelByName(content->content, args.level);
        if (!level) return Fail("level preview: no level \"" + args.level + "\" in " + content->folder);
    }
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

// The argument structs are shared with the actions, which run after this function has returned;
// locals would be gone by then. options is held by reference and must outlive the commands.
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
        .Option("LEVEL", preview->level, "The level's name, or a level file (FILE.json) of its own",
                OptionRules().Required())
        .Option("--out", preview->out, "The PNG to write", OptionRules().Required())
        .Option("--size", preview->size,
                "The picture's size in pixels, WIDTHxHEIGHT (default: 256 a picture)")
        .Runs([preview, &options] { return PreviewLevel(*preview, options); });
}

}  // namespace Pegloom::App
