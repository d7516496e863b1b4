#pragma once
// The command line as the commands see it. CLI11 stays behind this, in command_line.cpp alone: it is a
// large header library, and compiling it once keeps a clean build short.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace CLI {
class App;
}

namespace Pegloom::App {

// Checks a value as typed: empty when it is fine, else what was expected.
using CliCheck = std::function<std::string(const std::string& text)>;

// How an option is checked and shown: OptionRules().Required(), OptionRules().ShowDefault().Range(2, 10).
struct OptionRules {
    bool required = false;
    bool showDefault = false;
    std::string typeName;  // shown in --help instead of the C++ type
    std::string group;     // a heading in --help
    CliCheck check;
    std::optional<std::pair<double, double>> range;  // numbers only, both ends included

    OptionRules& Required() { return required = true, *this; }
    OptionRules& ShowDefault() { return showDefault = true, *this; }
    OptionRules& Type(std::string name) { return typeName = std::move(name), *this; }
    OptionRules& Group(std::string name) { return group = std::move(name), *this; }
    OptionRules& Check(CliCheck c) { return check = std::move(c), *this; }
    OptionRules& Range(double min, double max) { return range = std::pair{min, max}, *this; }
};

class CliRegistry;

// The root command or one of its subcommands. Names with dashes are options ("--frames"), names without
// are positional ("LEVEL"). Options of the root may also follow a subcommand.
class CliCommand {
public:
    CliCommand(CLI::App& app, CliRegistry& registry) : _app(app), _registry(registry) {}

    CliCommand& Flag(const std::string& name, bool& into, const std::string& help,
                     const std::string& group = {});
    CliCommand& Flag(const std::string& name, std::function<void()> onSet, const std::string& help,
                     const std::string& group = {});
    // T is std::string, int, float, double, unsigned long long or std::vector<std::string>.
    template <class T>
    CliCommand& Option(const std::string& name, T& into, const std::string& help,
                       const OptionRules& rules = {});
    CliCommand& Option(const std::string& name, std::function<void(const std::string&)> onValue,
                       const std::string& help, const OptionRules& rules = {});

    CliCommand& Sub(const std::string& name, const std::string& help);
    // A command with subcommands needs one of them.
    CliCommand& RequireSub();
    // What the command does when it is the one chosen: its exit status. It runs after the whole line is
    // parsed, so every option of the line is set by then.
    void Runs(std::function<int()> run);

private:
    CLI::App& _app;
    CliRegistry& _registry;
};

// Owns the commands' parsers and remembers which command was chosen.
class CliRegistry {
public:
    std::deque<CliCommand> commands;
    std::function<int()> chosen;
};

// Parses `args` (without the program name) against the options `add` declares on a root command, without
// running anything: how option parsing is tested. Fails with the parser's message.
Result<void> ParseOptions(const std::vector<std::string>& args, const std::function<void(CliCommand&)>& add);

}  // namespace Pegloom::App
