#include "app/console_line.hpp"

namespace memscribe {

void write_console_line(std::ostream& console, std::string_view text) {
    console.write(text.data(), static_cast<std::streamsize>(text.size()));
    console.put('\n');
    console.flush();
}

}  // namespace memscribe
