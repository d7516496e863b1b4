/*
 * Turns the command line into one function call by way of CLI11. The CliCommand methods register
 * flags, options and subcommands on a CLI11 parser, each bound to a variable or a handler. Parsing
 * fills those variables, and a command's callback merely stores its function in the registry.
 * RunCommandLine calls that function after parsing has succeeded, or falls back to the monkey run
 * or the game.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/commands.h"

namespace Pegloom::App {

namespace {

CLI::Option* Apply(CLI::Option* option, const OptionRules& rules) {
    if (rules.required) option->required();
    // Reads the bound variable at this moment, so it must already hold its default when the option
    // is declared.
    if (rules.showDefault) option->capture_default_str();
    if (!rules.typeName.empty()) option->type_name(rules.typeName);
    if (!rules.group.empty()) option->group(rules.group);
    if (rules.range) option->check(CLI::Range(rules.range->first, rules.range->second));
    // CLI11 takes an empty string as a pass and other text as the error, the same convention as
    // CliCheck. The check is copied into the validator because `rules` is often a temporary.
    if (rules.check)
        option->check(CLI::Validator([check = rules.check](std::string& text) { return check(text); }, ""));
    return option;
}

CLI::Option* Grouped(CLI::Option* option, const std::string& group) {
    if (!group.empty()) option->group(group);
    return option;
}

}  // namespace

CliCommand& CliCommand::Flag(const std::string& name, bool& into, const std::string& help,
                             const std::string& group) {
    Grouped(_app.add_flag(name, into, help), group);
    return *this;
}

// CLI11 passes a count to the handler; it is dropped here, so onSet cannot tell how often the flag
// was given.
CliCommand& CliCommand::Flag(const std::string& name, std::function<void()> onSet, const std::string& help,
                             const std::string& group) {
    Grouped(_app.add_flag_function(
                name, [onSet = std::move(onSet)](std::int64_t) { onSet(); }, help),
            group);
    return *this;
}

template <class T>
CliCommand& CliCommand::Option(const std::string& name, T& into, const std::string& help,
                               const OptionRules& rules) {
    Apply(_app.add_option(name, into, help), rules);
    return *this;
}

// The template's body is visible in this source alone, so each type used elsewhere needs an
// instantiation here; a new T without one fails at link time.
template CliCommand& CliCommand::Option(const std::string&, std::string&, const std::string&,
                                        const OptionRules&);
template CliCommand& CliCommand::Option(const std::string&, int&, const std::string&, const OptionRules&);
template CliCommand& CliCommand::Option(const std::string&, float&, const std::string&, const OptionRules&);
template CliCommand& CliCommand::Option(const std::string&, double&, const std::string&, const OptionRules&);
template CliCommand& CliCommand::Option(const std::string&, unsigned long long&, const std::string&,
                                        const OptionRules&);
template CliCommand& CliCommand::Option(const std::string&, std::vector<std::string>&, const std::string&,
                                        const OptionRules&);

CliCommand& CliCommand::Option(const std::string& name, std::function<void(const std::string&)> onValue,
                               const std::string& help, const OptionRules& rules) {
    Apply(_app.add_option_function<std::string>(name, std::move(onValue), help), rules);
    return *this;
}

CliCommand& CliCommand::Sub(const std::string& name, const std::string& help) {
    CLI::App* sub = _app.add_subcommand(name, help);
    // Lets an option the subcommand does not know go up to its parent, so `--frames` may follow
    // the subcommand's name.
    sub->fallthrough();
    // The registry holds a deque because adding at its end leaves references to earlier commands
    // valid. Callers keep these references, and the callbacks in Runs capture `this`.
    return _registry.commands.emplace_back(*sub, _registry);
}

CliCommand& CliCommand::RequireSub() {
    _app.require_subcommand(1);
    return *this;
}

void CliCommand::Runs(std::function<int()> run) {
    _app.callback([this, run = std::move(run)] { _registry.chosen = run; });
}

// The parser and registry last only for this call, so a chosen command is dropped unrun. What
// `add` binds must live until parsing ends.
Result<void> ParseOptions(const std::vector<std::string>& args, const std::function<void(CliCommand&)>& add) {
    CLI::App app;
    CliRegistry registry;
    add(registry.commands.emplace_back(app, registry));
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return Failed(e.what());
    }
    return {};
}

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Pegloom: rebuild pixel pictures bead by bead."};
    app.set_version_flag("--version", "pegloom 0.1");
    CliRegistry registry;
    CliCommand& root = registry.commands.emplace_back(app, registry);
    // Commands get a reference to this object while it still holds defaults; parsing fills it in,
    // and it outlives the chosen function that reads it.
    GameOptions options;
    AddGameOptions(root, options);
    AddAdsOptions(root, options.ads);
    AddContentCommands(root, options);
    AddDemoCommands(root, options);
    AddLevelCommands(root, options);
    AddPlayStageCommand(root, options);
    AddPlayLevelCommand(root, options);
    AddProfileCommands(root, options);
    AddGalleryCommand(root, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions too; exit prints the fitting text
        // and returns 0 for them, nonzero for real errors.
        return app.exit(e);
    }
    // A chosen subcommand wins over a monkey count given on the same line, and the plain game runs
    // only when neither is there.
    if (registry.chosen) return registry.chosen();
    if (options.monkey > 0) return RunMonkey(options);
    return RunGame(options);
}

}  // namespace Pegloom::App
