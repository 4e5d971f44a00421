/*
 * Opens a named file, locked or not, or stands in for standard input without opening anything, and
 * records the system's reason if opening failed.
 */
#include "io/input_file.hpp"

namespace memscribe {

InputFile::InputFile(const std::string& name) : InputFile(name, nullptr) {}

InputFile::InputFile(const std::string& name, const std::function<void()>& before_waiting)
    : standard_input_(names_standard_input(name)),
      display_name_(display_name_of(name)),
      file_(standard_input_  ? host::Descriptor()
            : before_waiting ? host::open_for_reading_locked(name, before_waiting)
                             : host::open_for_reading(name)) {
    // Never true for standard input, which always counts as open.
    if (!is_open()) {
        failure_reason_ = host::last_failure_reason();
    }
}

}  // namespace memscribe
