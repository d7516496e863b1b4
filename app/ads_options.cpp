/*
 * Turns advert settings from the command line and a JSON file into an AdsConfig and starts the
 * advert session with it. One table, Options, names and parses the settings both sources share;
 * remote variables are handled beside it. AddAdsOptions must run before parsing and only stores
 * checked text. ResolveAdsConfig later applies the file and then the command line on top, stopping
 * at the first error, and StartAds builds the session only if that worked.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ads_session.h"
#include "app/commands.h"
#include "platform/json.h"

namespace Pegloom::App {

namespace {

using Loom::AdFill;
using Loom::ConsentAnswer;
using Loom::ConsentStatus;
using Loom::HeadlessViewer;

constexpr const char* kConfigFile = "ads.json";
constexpr const char* kGroup =
    "Adverts (also read from ads.json in the data folder: the same names without dashes)";

// One advert setting, read the same way from the command line and from the config file.
struct AdOption {
    const char* name;
    const char* help;
    const char* type;  // shown in --help; "" for a flag
    // False means the text was not accepted. It also runs on a scratch config during checking, so
    // it must change nothing but the config passed in.
    std::function<bool(const std::string&, AdsConfig&)> apply;
};

template <class T>
std::function<bool(const std::string&, AdsConfig&)> Choice(std::vector<std::pair<const char*, T>> choices,
                                                           std::function<void(T, AdsConfig&)> set) {
    return [choices, set](const std::string& text, AdsConfig& c) {
        // The match is exact, case included. set returns nothing, so the comma supplies the true.
        for (const auto& [name, value] : choices)
            if (text == name) return set(value, c), true;
        return false;
    };
}

bool ReadSeconds(const std::string& text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "2.5" gives 2.5 and "2.5s" is refused. Writing !(v >= 0)
    // also refuses NaN, which v < 0 would let through; out keeps its value on failure.
    if (text.empty() || end != text.c_str() + text.size() || !(v >= 0) || v > 3600) return false;
    out = v;
    return true;
}

std::function<bool(const std::string&, AdsConfig&)> Seconds(std::function<float&(AdsConfig&)> field) {
    // field returns a reference into the config at hand, so one parser serves both the scratch and
    // the real one.
    return [field](const std::string& text, AdsConfig& c) { return ReadSeconds(text, field(c)); };
}

bool ReadFlag(const std::string& text, bool& out) {
    if (text == "true" || text == "1" || text == "yes") return out = true, true;
    if (text == "false" || text == "0" || text == "no") return out = false, true;
    return false;
}

const std::vector<std::pair<const char*, AdFill>> kFills = {
    {"fill", AdFill::Fill}, {"nofill", AdFill::NoFill}, {"mixed", AdFill::Mixed}};

void SetAllFills(AdFill fill, AdsConfig& c) {
    c.network.interstitial.fill = c.network.rewarded.fill = c.network.banner.fill = fill;
}

const std::vector<AdOption>& Options() {
    // Built on the first call and kept to the end of the run, as the checks made in AddAdsOptions
    // hold references to its elements.
    static const std::vector<AdOption> options = {
        {"ads",
         "Emulated adverts: every kind fills, none fills, each load, show and viewing goes either way at "
         "random from --seed, or no ad SDK at all",
         "fill|nofill|mixed|off",
         [](const std::string& text, AdsConfig& c) {
             if (text == "off") return c.network.enabled = false, true;
             // Turned back on here so that --ads fill can undo an "off" from the file.
             c.network.enabled = true;
             c.randomOutcomes = text == "mixed";
             // SetAllFills overwrites all three kinds, so a setting for one kind holds only if it
             // is applied after this one.
             return Choice<AdFill>(kFills, SetAllFills)(text, c);
         }},
        {"ads-interstitial", "Fill of interstitials alone", "fill|nofill|mixed",
         Choice<AdFill>(kFills, [](AdFill f, AdsConfig& c) { c.network.interstitial.fill = f; })},
        {"ads-rewarded", "Fill of rewarded videos alone", "fill|nofill|mixed",
         Choice<AdFill>(kFills, [](AdFill f, AdsConfig& c) { c.network.rewarded.fill = f; })},
        {"ads-banner", "Fill of the banner alone", "fill|nofill|mixed",
         Choice<AdFill>(kFills, [](AdFill f, AdsConfig& c) { c.network.banner.fill = f; })},
        {"ads-init-delay", "Seconds until the ad SDK reports itself initialised", "SECONDS",
         Seconds([](AdsConfig& c) -> float& { return c.network.initSeconds; })},
        {"ads-load-delay", "Seconds each advert load takes", "SECONDS",
         [](const std::string& text, AdsConfig& c) {
             // Parsed aside first, so a bad text leaves all three delays as they were.
             float s = 0;
             if (!ReadSeconds(text, s)) return false;
             c.network.interstitial.loadSeconds = c.network.rewarded.loadSeconds =
                 c.network.banner.loadSeconds = s;
             return true;
         }},
        {"ads-duration", "Countdown of a full-screen test advert, in seconds", "SECONDS",
         Seconds([](AdsConfig& c) -> float& { return c.network.advertSeconds; })},
        {"ads-display", "Full-screen adverts display, or fail to display", "show|fail",
         Choice<bool>({{"show", false}, {"fail", true}},
                      [](bool fail, AdsConfig& c) { c.network.failToDisplay = fail; })},
        {"ads-watch", "Headless viewer: watch adverts to the end, or close them early", "end|close",
         Choice<HeadlessViewer::Watch>(
             {{"end", HeadlessViewer::Watch::ToTheEnd}, {"close", HeadlessViewer::Watch::CloseEarly}},
             [](HeadlessViewer::Watch w, AdsConfig& c) { c.viewer.watch = w; })},
        {"ads-close-after", "Headless viewer: seconds watched before closing early", "SECONDS",
         Seconds([](AdsConfig& c) -> float& { return c.viewer.closeAfterSeconds; })},
        {"ads-click", "Headless viewer: click every advert once", "",
         [](const std::string& text, AdsConfig& c) { return ReadFlag(text, c.viewer.click); }},
        {"interstitial-start-level", "Lowest level number that gets interstitials", "N",
         [](const std::string& text, AdsConfig& c) {
             char* end = nullptr;
             long v = std::strtol(text.c_str(), &end, 10);
             // The bounds fit 32 bits and also catch overflow, where strtol returns the largest or
             // smallest long.
             if (text.empty() || end != text.c_str() + text.size() || v < -1000000 || v > 1000000)
                 return false;
             c.network.interstitialStartLevel = static_cast<std::int32_t>(v);
             return true;
         }},
        {"consent", "Whether consent rules apply to the player", "applies|not-applies|unknown|not-set",
         Choice<ConsentStatus>({{"applies", ConsentStatus::Applies},
                                {"not-applies", ConsentStatus::DoesNotApply},
                                {"unknown", ConsentStatus::NotYetKnown},
                                {"not-set", ConsentStatus::NotSet}},
                               [](ConsentStatus s, AdsConfig& c) { c.network.consentStatus = s; })},
        {"consent-given", "Consent flow already completed with these grants", "all|ads|analytics|none",
         Choice<int>({{"all", 3}, {"ads", 1}, {"analytics", 2}, {"none", 0}},
                     [](int grants, AdsConfig& c) {
                         // grants is a pair of bits, 1 for ads and 2 for analytics: "analytics"
                         // gives 2, so ads are refused and analytics granted. Even "none" counts
                         // as a completed flow.
                         c.network.consentFlowCompleted = true;
                         c.network.adConsentGranted = (grants & 1) != 0;
                         c.network.analyticsConsentGranted = (grants & 2) != 0;
                     })},
        {"consent-answer", "Headless viewer: how it answers the consent dialog (wait leaves it open)",
         "accept|reject|ads|analytics|dismiss|wait",
         Choice<ConsentAnswer>({{"accept", ConsentAnswer::AcceptAll},
                                {"reject", ConsentAnswer::RejectAll},
                                {"ads", ConsentAnswer::AdsOnly},
                                {"analytics", ConsentAnswer::AnalyticsOnly},
                                {"dismiss", ConsentAnswer::Dismiss},
                                {"wait", ConsentAnswer::None}},
                               [](ConsentAnswer a, AdsConfig& c) { c.viewer.consentAnswer = a; })},
    };
    return options;
}

bool ApplyRemoteVariable(const std::string& pair, AdsConfig& c) {
    auto eq = pair.find('=');
    // Split at the first '=': "a=b=c" sets a to "b=c", "a=" sets an empty value, and "=b" is
    // refused for want of a name.
    if (eq == std::string::npos || eq == 0) return false;
    c.network.remoteVariables[pair.substr(0, eq)] = pair.substr(eq + 1);
    return true;
}

bool Apply(const std::string& name, const std::string& value, AdsConfig& c, std::string& error,
           const std::string& where) {
    for (const AdOption& o : Options()) {
        if (name != o.name) continue;
        if (o.apply(value, c)) return true;
        // where is the file's path or the flag, so the message tells which source to correct. A
        // flag has no type text and shows true|false instead.
        error = where + ": \"" + value + "\" is not a valid " + name + " (" +
                (*o.type ? o.type : "true|false") + ")";
        return false;
    }
    error = where + ": unknown setting \"" + name + "\"";
    return false;
}

std::string ConfigText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : BriefText(value);
}

bool ApplyConfigFile(const std::filesystem::path& path, AdsConfig& c, std::string& error) {
    std::error_code ec;
    // Only a clear answer that the file is absent ends here; if the look-up itself fails, the read
    // below decides.
    if (!std::filesystem::exists(path, ec) && !ec) return true;  // no file, nothing to change
    std::string where = path.string();
    Json root;
    std::string why;
    if (!ContentFolder::ReadJsonFile(where, root, why)) {
        error = where + (why.find("parse error") == 0 ? ": not a JSON object (" + why + ")" : ": " + why);
        return false;
    }
    if (!root.is_object()) {
        error = where + ": not a JSON object";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        // Taken out before the table, which has no such entry and would report an unknown setting.
        // Here the names come as JSON keys, so they are not split at '='.
        if (key == "remote-var") {
            if (!value.is_object()) {
                error = where + ": remote-var must be an object of names and values";
                return false;
            }
            for (const auto& [name, v] : value.items()) c.network.remoteVariables[name] = ConfigText(v);
            continue;
        }
        if (!Apply(key, ConfigText(value), c, error, where)) return false;
    }
    return true;
}

}  // namespace

// The callbacks keep a reference to options, which must therefore outlive the parsing; each
// callback has its own copy of the name.
void AddAdsOptions(CliCommand& root, AdsOptions& options) {
    for (const AdOption& o : Options()) {
        std::string flag = std::string("--") + o.name;
        std::string name = o.name;
        if (!*o.type) {
            root.Flag(
                flag, [&options, name] { options.values[name] = "true"; }, o.help, kGroup);
            continue;
        }
        auto check = [&o](const std::string& text) {
            // Tries the text on a throwaway config, so a bad value is refused while parsing and
            // the real config stays untouched. An empty answer means accepted.
            AdsConfig scratch;
            return o.apply(text, scratch) ? std::string() : std::string("expected ") + o.type;
        };
        root.Option(
            flag, [&options, name](const std::string& v) { options.values[name] = v; }, o.help,
            OptionRules().Type(o.type).Group(kGroup).Check(check));
    }
    root.Option("--remote-var", options.remoteVariables, "A remote variable of the publisher kit",
                OptionRules().Type("KEY=VALUE").Group(kGroup).Check([](const std::string& text) {
                    AdsConfig scratch;
                    return ApplyRemoteVariable(text, scratch) ? std::string()
                                                              : std::string("expected KEY=VALUE");
                }));
}

bool ResolveAdsConfig(const AdsOptions& options, const std::string& dataFolder, AdsConfig& config,
                      std::string& error) {
    // The seed comes from the options alone; a "seed" key in the file is an unknown setting.
    config.seed = options.seed;
    // The file goes first so that the command line wins: 30 for ads-duration in the file and
    // --ads-duration 5 end as 5. Without a data folder there is no file to read.
    if (!dataFolder.empty() &&
        !ApplyConfigFile(std::filesystem::path(dataFolder) / kConfigFile, config, error))
        return false;
    for (const auto& [name, value] : options.values)
        if (!Apply(name, value, config, error, "--" + name)) return false;
    for (const std::string& pair : options.remoteVariables)
        if (!ApplyRemoteVariable(pair, config)) return error = "--remote-var: expected KEY=VALUE", false;
    return true;
}

Result<AdsSession*> StartAds(Loom::World& world, const AdsOptions& options, bool inWindow) {
    AdsConfig config;
    std::string error;
    if (!ResolveAdsConfig(options, world.screen().DataFolder(), config, error)) return Failed(error);
    // The world takes ownership through the unique_ptr, so the returned pointer must not be
    // deleted. On an error above no session is made.
    return &world.Adopt(std::make_unique<AdsSession>(world, config, inWindow));
}

}  // namespace Pegloom::App
