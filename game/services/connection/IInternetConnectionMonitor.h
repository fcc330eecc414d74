#pragma once
#include <functional>

#include "game/services/connection/ConnectionState.h"

namespace InternetConnectionMonitoring {

class IInternetConnectionMonitor {
public:
    virtual ~IInternetConnectionMonitor() = default;
    virtual ConnectionState GetConnectionState() const = 0;
    // `result` is told the state reached after each failed try and once at the end.
    virtual void ForceConnectionCheck(std::function<void(ConnectionState)> result) = 0;
};

}  // namespace InternetConnectionMonitoring
