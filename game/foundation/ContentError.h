#pragma once
// A programming error found by the content registry: a wrong template name, a wrong
// reference or a wrong type. Nothing has been created when it is raised.
#include <stdexcept>
#include <string>

namespace game {

class ContentError : public std::logic_error {
  public:
    explicit ContentError(const std::string& message) : std::logic_error(message) {}

    static constexpr const char* kWrongReference =
        "This is a wrong reference. Use only original references from Content manager or "
        "instances which was created by original reference.";
    static constexpr const char* kWrongName =
        "This is a wrong name. Content manager dosn't contain anything like this.";
    static constexpr const char* kWrongRefType =
        "The ref type must be assignable from ILiveContent";
};

}  // namespace game
