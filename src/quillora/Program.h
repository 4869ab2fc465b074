#pragma once

#include <string>
#include <vector>

namespace Quillora {

// The program's entry: hands the process to the platform. The process entry
// point registers the platform's markup types and makes a host current
// first; Main then starts the application, which makes App on the
// user-interface thread, and returns when the application ends (headless:
// at once, with App current, for the caller to activate and pump).
class Program {
public:
    Program() = delete;

    // The command-line arguments are not used: activations carry the files.
    static void Main(std::vector<std::string> args);
};

} // namespace Quillora
