/*
 * Settles which findings of a line are kept, and adds those about a script as a whole and about
 * its image name. Plain lines are finished inline by end_line; the others come to
 * end_doubtful_line, which also carries a suppression comment over to the next line. end_script
 * uses what the lines have recorded, so it has to follow the last one. The remaining functions
 * work on names instead of bytes: what scripts_sharing_images finds for a script is the kind of
 * name add_image_name_findings takes as shared_with.
 */
#include "lint/script_checker.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "io/input_file.hpp"
#include "lint/message_text.hpp"
#include "memscribe/image/image_name.hpp"

namespace memscribe::lint {

void ScriptChecker::end_doubtful_line(std::vector<Finding>& findings) {
    const CodeSet own = line_.silenced();
    if (line_number_ == 1) {
        silenced_on_first_line_ = own;
    }
    CodeSet silenced = own;
    silenced.add(silenced_for_next_);
    // A suppression comment on a line of its own speaks for the next line too.
    silenced_for_next_ = line_.is_comment_only() ? own : CodeSet::none();

    // The caller's vector may already hold findings of earlier lines, so only those from this
    // index on are filtered.
    const std::size_t first = findings.size();
    line_.collect(line_number_, findings);
    if (findings.size() == first) {
        return;
    }
    findings.erase(std::remove_if(findings.begin() + static_cast<std::ptrdiff_t>(first), findings.end(),
                                  [&](const Finding& finding) {
                                      return !enabled_.contains(finding.code) ||
                                             silenced.contains(finding.code);
                                  }),
                   findings.end());
}

// A script without a single line leaves the first line's silenced codes empty, so it gets this
// finding whenever the code is enabled.
void ScriptChecker::end_script(std::vector<Finding>& findings) const {
    // Told on line 1, so silenced there.
    if (!any_command_ && enabled_.contains(Code::no_command) &&
        !silenced_on_first_line_.contains(Code::no_command)) {
        findings.push_back(Finding{
            Code::no_command, 1, 1, 1,
            lead_in(Code::no_command) + "the script has no command, so its image is the end word alone", "",
            true});
    }
}

// No line is seen here, so only `enabled` decides and suppression comments have no effect. The
// checks are independent, and one script can get several findings.
void add_image_name_findings(std::string_view script_name, bool image_is_script, std::string_view shared_with,
                             CodeSet enabled, std::vector<Finding>& findings) {
    const std::string image = derive_output_name(script_name);
    if (!shared_with.empty() && enabled.contains(Code::shared_image)) {
        findings.push_back(Finding{Code::shared_image, 1, 1, 1,
                                   lead_in(Code::shared_image) + "the image " + quoted(image) +
                                       " is also the image of " + quoted(shared_with) +
                                       ", named in the same run; the later conversion overwrites the "
                                       "earlier one's image",
                                   "", true});
    }
    if (image_is_script && enabled.contains(Code::image_is_script)) {
        findings.push_back(Finding{Code::image_is_script, 1, 1, 1,
                                   lead_in(Code::image_is_script) + "the image " + quoted(image) +
                                       " would be the script itself, which the converter refuses",
                                   "", true});
    }
    // In run.d/boot the last '.' belongs to the folder, so the cut leaves "run" and the image
    // lands beside the folder, not in it.
    if (cut_falls_in_folder(script_name) && enabled.contains(Code::image_elsewhere)) {
        findings.push_back(Finding{Code::image_elsewhere, 1, 1, 1,
                                   lead_in(Code::image_elsewhere) + "the image would be " + quoted(image) +
                                       ", as the name is cut at its last '.', which is in a folder name; "
                                       "give the script an extension",
                                   "", true});
    }
}

std::vector<std::string> scripts_sharing_images(
    const std::vector<std::string>& scripts,
    const std::function<std::optional<host::FileIdentity>(const std::string&)>& identity_of) {
    // Lies past every index, so it both marks a script without a partner and loses to any real
    // index in the comparison below.
    const std::size_t none = scripts.size();
    // Sized once and never grown, because the keys of by_name are views into these strings; each
    // name is set before it becomes a key.
    std::vector<std::string> images(scripts.size());
    // Scripts grouped by their image's name and by its file: only those in
    // one group can share it, so few pairs are looked at even for thousands.
    std::unordered_map<std::string_view, std::vector<std::size_t>> by_name;
    std::map<host::FileIdentity, std::vector<std::size_t>> by_file;
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        if (InputFile::names_standard_input(scripts[index])) {
            continue;
        }
        images[index] = derive_output_name(scripts[index]);
        by_name[images[index]].push_back(index);
        if (const std::optional<host::FileIdentity> image = identity_of(images[index])) {
            by_file[*image].push_back(index);
        }
    }
    const auto same_script = [&](std::size_t one, std::size_t other) {
        if (scripts[one] == scripts[other]) {
            return true;
        }
        // An unknown identity counts as a different script; comparing two empty results directly
        // would call them the same.
        const std::optional<host::FileIdentity> script = identity_of(scripts[one]);
        return script && script == identity_of(scripts[other]);
    };
    std::vector<std::size_t> first_other(scripts.size(), none);
    const auto pair_within = [&](const std::vector<std::size_t>& members) {
        for (const std::size_t one : members) {
            for (const std::size_t other : members) {
                // Keeps the lowest index, so neither the order of the groups nor a pair met in
                // both maps changes the result. If scripts 0, 2 and 3 give one image, 0 gets 2,
                // while 2 and 3 get 0. The identity lookup comes last, so it is made only for a
                // candidate that would improve the result.
                if (other != one && other < first_other[one] && !same_script(one, other)) {
                    first_other[one] = other;
                }
            }
        }
    };
    for (const auto& group : by_name) {
        pair_within(group.second);
    }
    for (const auto& group : by_file) {
        pair_within(group.second);
    }
    std::vector<std::string> sharing(scripts.size());
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        if (first_other[index] != none) {
            sharing[index] = scripts[first_other[index]];
        }
    }
    return sharing;
}

}  // namespace memscribe::lint
