// The command table against everything that lists the commands: the parser
// that reads their options, the usage text and --help, the README's synopses
// and the manual page.
#include "app/Cli.h"
#include "app/CliSupport.h"
#include "app/CommandTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace tess;
using namespace tess::cli;

namespace {

// Reads a file under the source tree named by the build macro TESS_SOURCE_DIR. A file that can't
// be opened gives an empty string and no error, which is why the callers assert that they got
// something before they compare.
std::string SourceFile(const std::string &path) {
    std::ifstream in(std::string(TESS_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A newline at the end of the text adds no empty last line. SourceFile reads in binary mode, so a
// carriage return before a newline would stay on its line.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The option names ("--zone") that text mentions.
std::set<std::string> OptionNames(const std::string &text) {
    // The first group wants the start of the text or a character that is neither a dash nor a
    // small letter before the dashes, so "[--zone Z]" gives "--zone" but "a--zone" gives nothing.
    // The name is the second group, without that leading character.
    static const std::regex option("(^|[^-a-z])(--[a-z][a-z-]*)");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

// The set drops repeated names, so its size falls below that of CommandOptions when an option is
// listed twice. The synopsis test relies on that.
std::set<std::string> TableOptionNames(const TCommand &command) {
    std::set<std::string> names;
    for (const TOption &option : CommandOptions(command))
        names.insert(std::string(option.name));
    return names;
}

// The commands that read options; --version and --help take none.
std::vector<const TCommand *> CommandsWithOptions() {
    std::vector<const TCommand *> commands;
    for (const TCommand *command : CommandLineCommands()) {
        if (!CommandOptions(*command).empty())
            commands.push_back(command);
    }
    return commands;
}

// What one run of the command line left behind: its return value (0 for help, 2 for the refused
// commands below) and the text written to each stream.
struct TRun {
    int status;
    std::string out, err;
};

TRun RunCli(const std::vector<std::string> &args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// Without a newline find gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string &text) {
    return text.substr(0, text.find('\n'));
}

// Roff source as the words it prints: escapes and font changes resolved,
// macro names and quotes dropped.
std::string RoffText(std::string line) {
    // A line that starts with a dot is a macro call: all up to its first space goes and its
    // arguments stay, so ".SH OPTIONS" becomes "OPTIONS". A macro without arguments, such as
    // ".TP", becomes empty.
    if (!line.empty() && line[0] == '.') {
        const std::size_t space = line.find(' ');
        line = space == std::string::npos ? std::string() : line.substr(space + 1);
    }
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            continue;
        // A backslash that ends the line has no character to escape and is copied as it stands.
        if (line[i] != '\\' || i + 1 >= line.size()) {
            text += line[i];
            continue;
        }
        // The index moves onto the escaped character here, and for a font change once more onto
        // the font's letter, so "\fB\-\-zone\fR" comes out as "--zone". This counts on font names
        // of one letter.
        const char c = line[++i];
        if (c == '-')
            text += '-';
        else if (c == '~' || c == ' ')
            text += ' ';
        else if (c == 'f')
            ++i; // the font's letter
        // \% and \& print nothing.
    }
    return text;
}

// The lines of the manual page's section name, up to the next section.
std::vector<std::string> ManualSection(const std::vector<std::string> &page, const std::string &name) {
    std::vector<std::string> section;
    bool inside = false;
    for (const std::string &line : page) {
        // Only .SH opens or closes a section, so .SS headings inside it are kept as lines. The .SH
        // line itself is never returned. The name is compared after RoffText, so quotes around a
        // title make no difference.
        if (line.rfind(".SH ", 0) == 0) {
            inside = RoffText(line) == name;
            continue;
        }
        if (inside)
            section.push_back(line);
    }
    return section;
}

} // namespace

TEST(CommandTable, EachSynopsisNamesExactlyTheOptionsOfItsCommand) {
    std::set<std::string> names;
    for (const TCommand *command : CommandLineCommands()) {
        // insert reports false for a name already seen, so two commands can't share a name.
        EXPECT_TRUE(names.insert(std::string(command->name)).second) << command->name;
        // Fatal, because the next line reads synopsis[0].
        ASSERT_FALSE(command->synopsis.empty()) << command->name;
        EXPECT_EQ(command->synopsis[0].substr(0, command->name.size()), command->name);
        std::string synopsis;
        // The newline keeps the lines apart: if one ended in a small letter and the next began
        // with "--", OptionNames would miss that option in the joined text.
        for (std::string_view line : command->synopsis)
            synopsis += std::string(line) + '\n';
        // The command's own name is cut off first. Otherwise a command such as --version would
        // count as an option of itself.
        std::set<std::string> named = OptionNames(synopsis.substr(command->name.size()));
        EXPECT_EQ(named, TableOptionNames(*command)) << synopsis;
        // An option listed twice would be read by whichever rule comes first.
        EXPECT_EQ(TableOptionNames(*command).size(), CommandOptions(*command).size()) << command->name;
        for (const TOption &option : CommandOptions(*command))
            EXPECT_FALSE(option.help.empty()) << command->name << " " << option.name;
    }
}

// Every option of the table is read by its command, with or without a value
// as the table says, and every other option of the command line is refused.
TEST(CommandTable, EachCommandReadsExactlyTheOptionsOfItsEntry) {
    // Besides the table's own options, each command is tried with a made-up one and with the two
    // that are commands themselves.
    std::set<std::string> everyOption = {"--bogus", "--help", "--version"};
    for (const TCommand *command : CommandLineCommands())
        for (const TOption &option : CommandOptions(*command))
            everyOption.insert(std::string(option.name));
    for (const TCommand *command : CommandsWithOptions()) {
        const std::string name(command->name);
        // The map points into the local vector options, which must stay alive and unchanged while
        // own is in use.
        std::map<std::string, const TOption *> own;
        const std::vector<TOption> options = CommandOptions(*command);
        for (const TOption &option : options)
            own[std::string(option.name)] = &option;
        for (const std::string &option : everyOption) {
            // Without its value, and without the files the command needs.
            const TRun run = RunCli({name, option});
            // All three outcomes return 2: an unknown option, an option without its value, and a
            // valid flag where only the files are missing. The status can't tell them apart, so
            // the message has to.
            EXPECT_EQ(run.status, 2) << name << " " << option;
            const std::string message = FirstLine(run.err);
            const auto entry = own.find(option);
            if (entry == own.end())
                EXPECT_EQ(message, "tessarovinda: unknown option \"" + option + "\" for " + name);
            else if (!entry->second->value.empty())
                EXPECT_EQ(message, "tessarovinda: " + option + " needs a value");
            else
                EXPECT_EQ(message.find(option), std::string::npos) << name << ": " << message;
        }
    }
}

TEST(CommandTable, HelpIsTheUsageWithEveryOptionAndItsHelp) {
    const TRun help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, HelpText());
    EXPECT_EQ(RunCli({"-h"}).out, HelpText());
    // Fatal, because the substr below throws if the help is shorter than the usage text.
    ASSERT_EQ(help.out.substr(0, UsageText().size()), UsageText());
    EXPECT_EQ(FirstLine(help.out), "Usage:");
    const std::string options = help.out.substr(UsageText().size());
    for (const TCommand *command : CommandLineCommands()) {
        EXPECT_NE(UsageText().find("\n  tessarovinda " + std::string(command->synopsis[0]) + "\n"),
                  std::string::npos)
            << command->name;
        for (const TOption &option : CommandOptions(*command)) {
            const std::string usage =
                std::string(option.name) + (option.value.empty() ? "" : " " + std::string(option.value));
            // The space after the usage stops a longer name from matching: "--sigma " isn't found
            // in "--sigma-angle ". The newline in the next check makes the help text run to the
            // end of its line.
            EXPECT_NE(options.find("    " + usage + " "), std::string::npos) << usage;
            EXPECT_NE(options.find(" " + std::string(option.help) + "\n"), std::string::npos) << usage;
        }
    }
    // Bad usage prints the message, then the usage text.
    const TRun bad = RunCli({"compute"});
    EXPECT_EQ(bad.err, "tessarovinda: compute needs one file\n\n" + UsageText());
}

// The README shows the synopsis of each command as the usage text does,
// indented as a code block.
TEST(CommandTable, TheReadmeShowsTheSynopsisOfEveryCommand) {
    const std::string readme = SourceFile("README.md");
    ASSERT_FALSE(readme.empty());
    for (const TCommand *command : CommandLineCommands()) {
        std::string block = "\n    tessarovinda " + std::string(command->synopsis[0]) + "\n";
        // Later lines are indented by 25 spaces whatever the command's name. That is 4 for the
        // code block, 13 for "tessarovinda " and 8 for a name as long as "compute " with its
        // space.
        for (std::size_t i = 1; i < command->synopsis.size(); ++i)
            block += std::string(25, ' ') + std::string(command->synopsis[i]) + "\n";
        EXPECT_NE(readme.find(block), std::string::npos) << "README lacks:" << block;
    }
}

// The manual page's synopsis names each command with exactly its options, and
// OPTIONS gives each a line of help: a command's own under its name, shared
// ones under their group with the commands that take them, as --help does.
TEST(CommandTable, TheManualPageListsEveryCommandAndOption) {
    const std::vector<std::string> page = Lines(SourceFile("resources/linux/tessarovinda.1.in"));
    ASSERT_FALSE(page.empty());

    std::map<std::string, std::set<std::string>> synopsis;
    std::string text;
    for (const std::string &line : ManualSection(page, "SYNOPSIS")) {
        // .YS ends one command's synopsis. Until then the lines pile up in text, joined by spaces,
        // so the options may be spread over several lines of the page.
        if (line == ".YS") {
            std::istringstream words(text);
            std::string program, name;
            words >> program >> name;
            EXPECT_EQ(program, "tessarovinda");
            if (name.rfind('[', 0) != 0) // the window's line: tessarovinda [FILE.trv]
                synopsis[name] = OptionNames(text.substr(text.find(name) + name.size()));
            // Without this the next synopsis would still begin with the words of this one, and its
            // name would be read wrongly.
            text.clear();
        } else {
            text += RoffText(line) + " ";
        }
    }
    std::map<std::string, std::set<std::string>> expected;
    for (const TCommand *command : CommandLineCommands())
        expected[std::string(command->name)] = TableOptionNames(*command);
    // Comparing whole maps catches a command missing on either side as well as a differing option.
    EXPECT_EQ(synopsis, expected);

    std::map<std::string, std::set<std::string>> sections;
    std::string section;
    const std::vector<std::string> options = ManualSection(page, "OPTIONS");
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i].rfind(".SS ", 0) == 0) {
            section = RoffText(options[i]);
            // Makes the entry even if no option follows, so a heading without options still shows
            // up in the comparison at the end.
            sections[section];
        } else if (options[i] == ".TP") {
            // An entry is three lines: .TP, the tag and the help. This guards the reads of the two
            // lines after .TP.
            ASSERT_LT(i + 2, options.size());
            const std::set<std::string> tag = OptionNames(RoffText(options[i + 1]));
            ASSERT_EQ(tag.size(), 1u) << options[i + 1];
            // Fails when an option appears twice under one heading. The same name under two
            // headings passes here and is left to the final comparison.
            EXPECT_TRUE(sections[section].insert(*tag.begin()).second) << section << " " << *tag.begin();
            EXPECT_NE(options[i + 2].rfind(".TP", 0), 0u) << *tag.begin() << " has no help";
            EXPECT_NE(options[i + 2].rfind(".S", 0), 0u) << *tag.begin() << " has no help";
        }
    }
    std::map<std::string, std::set<std::string>> wanted;
    std::vector<const TOptionGroup *> groups;
    for (const TCommand *command : CommandLineCommands()) {
        // The entry is made only when there is an option to insert, so a command with no options
        // of its own must have no heading in the page.
        for (const TOption &option : command->options)
            wanted[std::string(command->name)].insert(std::string(option.name));
        // Groups are told apart by address, so one shared by several commands is collected once,
        // in the order the commands first use it.
        for (const TOptionGroup *group : command->groups)
            if (std::find(groups.begin(), groups.end(), group) == groups.end())
                groups.push_back(group);
    }
    for (const TOptionGroup *group : groups) {
        std::string takers;
        for (const TCommand *command : CommandLineCommands())
            if (std::find(command->groups.begin(), command->groups.end(), group) != command->groups.end())
                takers += (takers.empty() ? "" : ", ") + std::string(command->name);
        // A group titled T that commands a and b take needs the heading "T (a, b)", with the
        // commands in the order of CommandLineCommands.
        std::set<std::string> &names = wanted[std::string(group->title) + " (" + takers + ")"];
        for (const TOption &option : group->options)
            names.insert(std::string(option.name));
    }
    EXPECT_EQ(sections, wanted);
}

// Every option's value is read without the spaces and tabs at its ends, the
// same for names, numbers, file names and texts.
TEST(OptionValues, SpacesAtTheEndsOfEveryValueAreDropped) {
    cli::TOptionRules rules;
    // Turns on every kind of option the cases use, so that one set of rules can parse them all.
    rules.outputs = rules.json = rules.utm = rules.projectTexts = rules.standard = rules.adjustment =
        rules.zone = rules.datumShift = true;
    rules.valueOptions = {"--pdf", "--format"};
    // Flattens the parsed options into one string, so a single comparison covers them and a
    // failure prints both sides. Unset values show as 0, -1 or "-". std::to_string writes floating
    // values with six decimals, so smaller differences don't show.
    auto describe = [](const cli::TComputeOptions &o) {
        std::string text =
            std::to_string(o.utmScale.value_or(0)) + "|" + std::to_string(o.datumIndex.value_or(-1)) + "|" +
            std::to_string(o.semiMajorAxis.value_or(0)) + "|" + std::to_string(o.invFlattening.value_or(0)) +
            "|" + (o.standard ? ClosureStandardSetting(*o.standard) : std::string("-")) + "|" +
            AdjustmentMethodName(o.adjustment.Method) + "|" + std::to_string(o.adjustment.SigmaAngleSec) +
            "|" + std::to_string(o.adjustment.SigmaDistanceMm) + "," +
            std::to_string(o.adjustment.SigmaDistancePpm) + "|" +
            (o.zone ? UtmZoneText(*o.zone) : std::string("-")) + "|" + DatumShiftText(o.datumShift);
        for (const auto &[option, value] : o.projectTexts)
            text += "|" + option + "=" + value;
        for (const auto &[option, value] : o.values)
            text += "|" + option + "=" + value;
        return text;
    };
    // Each case alternates names and values, starting with a name. The loop below depends on it,
    // since it pads only the odd positions.
    const std::vector<std::vector<std::string>> cases = {
        {"--utm-scale", "0.9996"},
        {"--datum", "2", "--a", "6378137", "--invf", "298.257"},
        {"--standard", "first"},
        {"--standard", "8,7500"},
        {"--method", "least-squares", "--sigma-angle", "2", "--sigma-distance", "1,1"},
        {"--zone", "47S"},
        {"--datum-shift", "EPSG:1304"},
        {"--project", "Klong Toei"},
        {"--pdf", "out.pdf"},
        {"--format", "csv"},
    };
    for (const std::vector<std::string> &options : cases) {
        std::vector<std::string> plain = {"compute", "a.txt"};
        std::vector<std::string> padded = plain;
        for (std::size_t k = 0; k < options.size(); ++k) {
            plain.push_back(options[k]);
            // Names stay as they are and values get a space and a tab before and two spaces after,
            // so "47S" is passed as " \t47S  ".
            padded.push_back(k % 2 == 0 ? options[k] : " \t" + options[k] + "  ");
        }
        SCOPED_TRACE(options[0]);
        cli::TComputeOptions read;
        // A padded value that is refused ends the test here, before the comparison could use a
        // default read.
        ASSERT_NO_THROW(read = cli::ParseOptions(padded, rules));
        EXPECT_EQ(describe(read), describe(cli::ParseOptions(plain, rules)));
    }
    // Only spaces is no value.
    EXPECT_THROW(cli::ParseOptions({"compute", "a.txt", "--pdf", "   "}, rules), cli::TUsageFailure);
}
