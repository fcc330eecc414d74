#pragma once
#include <string>

namespace GameServices {

// An achievement as the games service knows it: its identifiers in the two stores.
class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual const std::string& GooglePlayServiceId() const = 0;
    virtual const std::string& GameCenterId() const = 0;
};

}  // namespace GameServices
