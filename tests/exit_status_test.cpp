// The program's list of exit statuses, which --help prints, is the one its exits take their
// values from: each way of ending gives its named status, and every status in the list is the end
// of some way. It is listed in three places besides: the README's table, the manual page, and the
// page's words for each. Each must have every status, in the same order, and say what the
// program's list says of it.
#include "board/exit_status.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "board/rules.hpp"
#include "cpu/levels.hpp"
#include "example_game.hpp"
#include "process.hpp"

namespace {

bool listed(int status) {
    return std::any_of(std::begin(exit_statuses), std::end(exit_statuses),
                       [&](const ExitStatus& s) { return s.status == status; });
}

// Each way the program ends: from outside, the built program as a process, wherever a user can
// bring the end about; inside, in a child process, the faults that no input can bring about.
TEST(ExitStatus, EachWayOfEndingGivesItsNamedStatus) {
    struct Outside {
        const char* way;
        int status;
        std::function<ProcessResult()> run;
        std::string err;
    };
    const Outside outside[] = {
        {"a game played to its end", status_success, [] { return run_program("1\n1\n"); }, ""},
        {"a person quits", status_success, [] { return run_program(example_input); }, ""},
        {"--version", status_success, [] { return run_program_with_arguments({"--version"}); }, ""},
        {"the input ends at a person's turn", status_input_ended, [] { return run_program(""); },
         "input ended before the game did\n"},
        {"an output that takes no write", status_output_failed,
         [] { return run_program_with_unwritable_output("1\n1\n"); },
         "cannot write standard output\n"},
        {"an argument it does not take", status_usage,
         [] { return run_program_with_arguments({"-x"}); },
         "reversi: unknown argument '-x' (try reversi --help)\n"},
    };
    struct Inside {
        const char* way;
        int status;
        std::function<void()> fault;
        const char* says;
    };
    const Inside inside[] = {
        {"a colour that is none", status_internal_error, [] { revturn('x'); },
         "^error in revturn.arg isx.\n$"},
        {"a level that does not exist", status_level_error,
         [] {
             Board board;
             init_board(board);
             cpu(board, black, 4);
         },
         "^error in cpu.level4 isn't defined.\n$"},
    };
    std::vector<int> seen;
    for (const Outside& o : outside) {
        const ProcessResult r = o.run();
        EXPECT_EQ(r.status, o.status) << o.way;
        EXPECT_EQ(r.err, o.err) << o.way;
        EXPECT_TRUE(listed(o.status)) << o.way << ": " << o.status << " is not in the list";
        seen.push_back(o.status);
    }
    for (const Inside& i : inside) {
        EXPECT_EXIT(i.fault(), testing::ExitedWithCode(i.status), i.says) << i.way;
        EXPECT_TRUE(listed(i.status)) << i.way << ": " << i.status << " is not in the list";
        seen.push_back(i.status);
    }
    for (const ExitStatus& s : exit_statuses)
        EXPECT_NE(std::find(seen.begin(), seen.end(), s.status), seen.end())
            << "no way of ending gives " << s.status << " (" << s.meaning << ")";
}

std::string source_file(const std::string& path) {
    // A path rather than string sums: gcc 12 warns falsely (array-bounds) on the sum when the
    // checkout's path has some lengths, and warnings are errors here.
    std::ifstream file(std::filesystem::path(REVERSI_SOURCE_DIR) / path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Listed {
    int status;
    std::string says;
};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool is_number(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The lines from the one that is `heading` up to the next that begins with `next`.
std::vector<std::string> section(const std::string& text, const std::string& heading,
                                 const std::string& next) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : lines_of(text)) {
        if (in && line.rfind(next, 0) == 0) break;
        if (in) out.push_back(line);
        if (line == heading) in = true;
    }
    return out;
}

// The README's table: a row `| status | meaning |` for each, the code marks dropped.
std::vector<Listed> readme_table(const std::string& readme) {
    std::vector<Listed> out;
    for (const std::string& line : section(readme, "## Exit status", "## ")) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::size_t bar = line.find(" | ", 2);
        if (bar == std::string::npos || !is_number(line.substr(2, bar - 2))) continue;
        std::string says = line.substr(bar + 3, line.rfind(" |") - bar - 3);
        std::erase(says, '`');
        out.push_back({std::stoi(line.substr(2, bar - 2)), lower(says)});
    }
    return out;
}

// The manual page: a tagged paragraph for each, `.B status` and its text, with the words a
// request sets in bold and roman by turns joined as they print.
std::vector<Listed> manual_page_list(const std::string& manual) {
    std::vector<Listed> out;
    for (const std::string& line : section(manual, ".SH EXIT STATUS", ".SH ")) {
        if (line.rfind(".B ", 0) == 0 && is_number(line.substr(3))) {
            out.push_back({std::stoi(line.substr(3)), ""});
        } else if (!out.empty() && (line.empty() || line[0] != '.' || line.rfind(".BR ", 0) == 0)) {
            const bool joined = line.rfind(".BR ", 0) == 0;
            std::string words = joined ? line.substr(4) : line;
            if (joined) std::erase(words, ' ');
            std::string& says = out.back().says;
            if (!says.empty()) says.push_back(' ');
            says.append(lower(words));
        } else if (line == ".PP") {
            break;
        }
    }
    return out;
}

// The page's words: an entry `[status, words]` of its list of endings for each, as its formatter
// lays it out, on one line or with the status on a line of its own.
std::vector<Listed> page_list(const std::string& script) {
    std::vector<Listed> out;
    const std::size_t begin = script.find("const endings = [");
    if (begin == std::string::npos) return out;
    const std::string list = script.substr(begin, script.find("\n];", begin) - begin);
    const std::size_t first = list.find('[', list.find('[') + 1);
    for (std::size_t at = first; at != std::string::npos; at = list.find('[', at + 1)) {
        const std::size_t digits = list.find_first_not_of(" \n", at + 1);
        const std::size_t comma = list.find(',', digits);
        if (digits != std::string::npos && comma != std::string::npos &&
            is_number(list.substr(digits, comma - digits)))
            out.push_back({std::stoi(list.substr(digits, comma - digits)), ""});
    }
    return out;
}

void expect_the_programs_list(const std::vector<Listed>& list, const char* where, bool says) {
    ASSERT_EQ(list.size(), std::size(exit_statuses)) << where;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].status, exit_statuses[i].status) << where << ", row " << i;
        if (says) {
            EXPECT_NE(list[i].says.find(exit_statuses[i].meaning), std::string::npos)
                << where << " says of " << list[i].status << ": " << list[i].says;
        }
    }
}

TEST(ExitStatus, EveryListOfThemIsTheProgramsOwn) {
    expect_the_programs_list(readme_table(source_file("README.md")), "README", true);
    expect_the_programs_list(manual_page_list(source_file("doc/reversi.6.in")), "the manual page",
                             true);
    // The page says each in its own words; it must have words for each.
    expect_the_programs_list(page_list(source_file("web/endings.js")), "web/endings.js", false);
}

}  // namespace
