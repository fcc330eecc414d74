#pragma once

namespace InternetConnectionMonitoring {

class IInternetConnectionObserver {
public:
    virtual ~IInternetConnectionObserver() = default;
    // The connection has become available.
    virtual void OnInternetConnected() = 0;
};

}  // namespace InternetConnectionMonitoring
