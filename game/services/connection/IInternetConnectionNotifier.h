#pragma once

namespace InternetConnectionMonitoring {

class IInternetConnectionObserver;

class IInternetConnectionNotifier {
public:
    virtual ~IInternetConnectionNotifier() = default;
    // A second subscription of one observer is ignored. An observer unsubscribes before it goes.
    virtual void Subscribe(IInternetConnectionObserver* observer) = 0;
    virtual void Unsubscribe(IInternetConnectionObserver* observer) = 0;
};

}  // namespace InternetConnectionMonitoring
