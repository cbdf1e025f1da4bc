#pragma once
// The include rules of src/, checked over file texts: engine/ includes only engine/, platform/
// only engine/ and itself, and only app/ includes platform/; the game's folders include down the
// order docs/game.md states, or up it where that page lists the include with its reason.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace layout {

// A file of src/ by its path below src/ ("play/Block.cpp") and its text.
using Sources = std::map<std::string, std::string>;

struct Rules {
    // The game's folders, bottom first.
    std::vector<std::string> order;
    // Upward includes allowed: (file, included header), both below src/.
    std::set<std::pair<std::string, std::string>> listed;
};

inline std::string TopFolder(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The order and the listed includes as docs/game.md writes them: the line that starts
// "Order (bottom to top):" names the folders in backticks; each row of the table under
// "### Upward includes" names a file and the headers it may include up the order.
inline Rules ReadRules(const std::string& guide, std::string& error) {
    Rules rules;
    const std::regex quoted("`([^`]+)`");
    std::istringstream lines(guide);
    std::string line;
    bool inTable = false;
    while (std::getline(lines, line)) {
        if (line.starts_with("Order (bottom to top):")) {
            for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
                rules.order.push_back((*it)[1]);
            continue;
        }
        if (line.starts_with("### Upward includes")) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.starts_with('#')) break;
        if (!line.starts_with("| `")) continue;
        // | `file` | `header` `header` | why |
        const size_t second = line.find('|', 1);
        const size_t third = line.find('|', second + 1);
        if (second == std::string::npos || third == std::string::npos) {
            error = "a row of the upward includes has no reason: " + line;
            return {};
        }
        const std::string file = line.substr(1, second - 1);
        const std::string headers = line.substr(second + 1, third - second - 1);
        std::smatch name;
        if (!std::regex_search(file, name, quoted)) continue;
        for (std::sregex_iterator it(headers.begin(), headers.end(), quoted), end; it != end;
             ++it) {
            rules.listed.insert({name[1], (*it)[1]});
        }
        if (line.substr(third + 1).find_first_not_of(" |") == std::string::npos) {
            error = "the upward include of " + std::string(name[1]) + " needs its reason";
            return {};
        }
    }
    if (rules.order.empty()) error = "no line \"Order (bottom to top):\" names the folders";
    return rules;
}

// Every broken rule, one line each; empty when the tree keeps them all.
inline std::vector<std::string> Check(const Sources& sources, const Rules& rules) {
    std::vector<std::string> problems;
    std::map<std::string, int> rank;
    for (size_t i = 0; i < rules.order.size(); ++i) rank[rules.order[i]] = static_cast<int>(i);
    std::set<std::string> folders;
    for (const auto& [path, text] : sources) {
        if (path.find('/') != std::string::npos) folders.insert(TopFolder(path));
    }
    for (const std::string& folder : folders) {
        if (folder != "engine" && folder != "platform" && !rank.contains(folder))
            problems.push_back("src/" + folder + "/ has no place in the order of docs/game.md");
    }

    std::set<std::pair<std::string, std::string>> used;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& [path, text] : sources) {
        const std::string from = TopFolder(path);
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = match[1];
            if (header.find('/') == std::string::npos) continue;  // a file of its own folder
            const std::string to = TopFolder(header);
            if (to != "engine" && to != "platform" && !rank.contains(to)) continue;  // a library's
            if (to == from) continue;
            const std::string edge = path + " includes " + header;
            if (from == "engine") {
                problems.push_back(edge + ": the engine includes only the engine");
            } else if (to == "platform" && from != "app") {
                problems.push_back(edge + ": only app/ includes platform/");
            } else if (from == "platform" && to != "engine") {
                problems.push_back(edge + ": the platform includes only the engine");
            } else if (to != "engine" && rank.contains(from) && rank[to] > rank[from]) {
                if (rules.listed.contains({path, header})) {
                    used.insert({path, header});
                } else {
                    problems.push_back(edge + ", up the order, and docs/game.md does not list it");
                }
            }
        }
    }
    for (const auto& entry : rules.listed) {
        if (!used.contains(entry))
            problems.push_back("docs/game.md lists " + entry.first + " including " + entry.second +
                               ", which no longer runs up the order: drop the row");
    }
    return problems;
}

}  // namespace layout
