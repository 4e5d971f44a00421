#include "lint/script_checker.hpp"

#include <algorithm>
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
    if (cut_falls_in_folder(script_name) && enabled.contains(Code::image_elsewhere)) {
        findings.push_back(Finding{Code::image_elsewhere, 1, 1, 1,
                                   lead_in(Code::image_elsewhere) + "the image would be " + quoted(image) +
                                       ", as the name is cut at its last '.', which is in a folder name; "
                                       "give the script an extension",
                                   "", true});
    }
}

namespace {

// The last part of a name, after its last folder, which one file has however
// the folders before it are spelled.
std::string_view last_part(std::string_view name) {
    const std::size_t folder = folder_end(name);
    return folder == std::string_view::npos ? name : name.substr(folder + 1);
}

}  // namespace

std::vector<std::string> scripts_sharing_images(
    const std::vector<std::string>& scripts,
    const std::function<bool(const std::string&, const std::string&)>& same_file) {
    std::vector<std::string> images;
    images.reserve(scripts.size());
    // Scripts grouped by their image's last part: only those can share it,
    // so the host is asked about few pairs even for thousands of scripts.
    std::unordered_map<std::string_view, std::vector<std::size_t>> by_last_part;
    for (const std::string& script : scripts) {
        images.push_back(InputFile::names_standard_input(script) ? std::string()
                                                                 : derive_output_name(script));
    }
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        if (!images[index].empty()) {
            by_last_part[last_part(images[index])].push_back(index);
        }
    }
    std::vector<std::string> sharing(scripts.size());
    for (const auto& group : by_last_part) {
        const std::vector<std::size_t>& members = group.second;
        for (const std::size_t one : members) {
            for (const std::size_t other : members) {
                if (other == one || !sharing[one].empty()) {
                    continue;
                }
                const bool same_script =
                    scripts[one] == scripts[other] || same_file(scripts[one], scripts[other]);
                if (!same_script && (images[one] == images[other] || same_file(images[one], images[other]))) {
                    sharing[one] = scripts[other];
                }
            }
        }
    }
    return sharing;
}

}  // namespace memscribe::lint
