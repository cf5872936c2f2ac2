/*
 * Derives both what the parser accepts and what the help lists from the same table of commands.
 * CommandOptions joins a command's own options with those of its groups, and RulesOf turns that
 * list into the TOptionRules that ParseOptions obeys. SynopsisText and OptionsText walk a list of
 * commands and write the usage and the option help from their entries.
 */
#include "app/CommandTable.h"

#include <algorithm>

namespace tess::cli {

namespace {

// Where a synopsis continues: under the first option of "tessarovinda compute".
constexpr std::string_view kContinuation = "                       ";
// Where the help of an option begins.
constexpr std::size_t kHelpColumn = 25;

void AddOptionLine(const TOption &option, std::string &text) {
    std::string usage(option.name);
    if (!option.value.empty())
        usage += " " + std::string(option.value);
    // Pads to the help column, but by at least two spaces: a usage of 9 characters grows to 25,
    // while one of 24 grows to 26 and pushes its help one column to the right.
    usage.resize(std::max(usage.size() + 2, kHelpColumn), ' ');
    text += "    " + usage + std::string(option.help) + '\n';
}

} // namespace

std::vector<TOption> CommandOptions(const TCommand &command) {
    std::vector<TOption> options(command.options.begin(), command.options.end());
    for (const TOptionGroup *group : command.groups)
        options.insert(options.end(), group->options.begin(), group->options.end());
    return options;
}

TOptionRules RulesOf(const TCommand &command) {
    TOptionRules rules;
    rules.paths = command.files;
    // A single option of a group switches on the rule for the whole group; further ones set it
    // again without effect.
    for (const TOption &option : CommandOptions(command)) {
        switch (option.rule) {
        // An option with no value text is a flag; any other goes to the list whose options consume
        // the next argument.
        case TOptionRule::Own:
            (option.value.empty() ? rules.flagOptions : rules.valueOptions).emplace_back(option.name);
            break;
        case TOptionRule::Outputs:
            rules.outputs = true;
            break;
        case TOptionRule::Json:
            rules.json = true;
            break;
        case TOptionRule::Utm:
            rules.utm = true;
            break;
        case TOptionRule::ProjectTexts:
            rules.projectTexts = true;
            break;
        case TOptionRule::Standard:
            rules.standard = true;
            break;
        case TOptionRule::Adjustment:
            rules.adjustment = true;
            break;
        case TOptionRule::Zone:
            rules.zone = true;
            break;
        case TOptionRule::DatumShift:
            rules.datumShift = true;
            break;
        }
    }
    return rules;
}

std::string SynopsisText(std::span<const TCommand *const> commands) {
    std::string text = "Usage:\n";
    for (const TCommand *command : commands) {
        // Only the first line of a synopsis carries the program's name; the rest are indented to
        // line up below it.
        for (std::size_t i = 0; i < command->synopsis.size(); ++i)
            text += std::string(i == 0 ? "  tessarovinda " : kContinuation) +
                    std::string(command->synopsis[i]) + '\n';
    }
    return text;
}

std::string OptionsText(std::span<const TCommand *const> commands) {
    std::string text = "Options:\n";
    std::vector<const TOptionGroup *> groups;
    for (const TCommand *command : commands) {
        if (!command->options.empty()) {
            text += "  " + std::string(command->name) + '\n';
            for (const TOption &option : command->options)
                AddOptionLine(option, text);
        }
        for (const TOptionGroup *group : command->groups) {
            // Groups are told apart by address, so commands sharing one must point to the same
            // object for it to be printed once. The list keeps the order of first appearance.
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
        }
    }
    for (const TOptionGroup *group : groups) {
        // Names every command that takes the group, in the order of commands, for the brackets
        // after its title.
        std::string takers;
        for (const TCommand *command : commands) {
            if (std::find(command->groups.begin(), command->groups.end(), group) != command->groups.end())
                takers += (takers.empty() ? "" : ", ") + std::string(command->name);
        }
        text += "  " + std::string(group->title) + " (" + takers + ")\n";
        for (const TOption &option : group->options)
            AddOptionLine(option, text);
    }
    return text;
}

} // namespace tess::cli
