#pragma once
#include <stdexcept>
#include <string>

namespace App {

// A command that cannot be carried out as asked (bad arguments, missing object, ...). The
// console answers it with "ok": false and the message as "error"; it never ends the session.
class ConsoleError : public std::runtime_error {
public:
    explicit ConsoleError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace App
