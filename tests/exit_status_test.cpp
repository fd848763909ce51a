// The exit statuses are listed in four places besides the program's own list, which --help
// prints: the README's table, the manual page, and the page's words for each. Each must have
// every status, in the same order, and say what the program's list says of it.
#include "console/exit_status.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string source_file(const std::string& path) {
    std::ifstream file(std::string(REVERSI_SOURCE_DIR) + "/" + path);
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

// Every (status, text) of `text` that `row` finds, in order.
std::vector<Listed> listed(const std::string& text, const std::regex& row) {
    std::vector<Listed> out;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), row); m != std::sregex_iterator();
         ++m)
        out.push_back({std::stoi((*m)[1]), m->size() > 2 ? lower((*m)[2]) : ""});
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
    const std::string readme = source_file("README.md");
    const std::string table = readme.substr(readme.find("\n## Exit status\n"));
    std::string rows = table.substr(0, table.find("\n## ", 1));
    rows = std::regex_replace(rows, std::regex("`"), "");
    expect_the_programs_list(listed(rows, std::regex(R"(\n\| (\d+) \| ([^|\n]*) \|)")), "README",
                             true);

    // The manual page: a tagged paragraph for each, `.B status` and its text, with the roff
    // requests that set a word in bold or italic joined to the text.
    const std::string manual = source_file("doc/reversi.6.in");
    std::string section = manual.substr(manual.find("\n.SH EXIT STATUS\n"));
    section = section.substr(0, section.find("\n.SH ", 1));
    section = std::regex_replace(section, std::regex(R"(\n\.[BI]R? ([^\n ]*) ?([^\n]*))"), " $1$2");
    section = std::regex_replace(section, std::regex(R"(\n(?!\.))"), " ");
    expect_the_programs_list(listed(section, std::regex(R"(\.TP \.?B?\s*(\d+) ([^\n]*))")),
                             "the manual page", true);

    // The page says each in its own words; it must have words for each.
    expect_the_programs_list(listed(source_file("web/endings.js"), std::regex(R"(\n    \[(\d+), )")),
                             "web/endings.js", false);
}

}  // namespace
