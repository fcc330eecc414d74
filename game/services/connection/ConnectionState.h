/*
 * Defines the two connection states and their log names; anything but Connected reads as
 * "Disconnected".
 */
#pragma once

namespace InternetConnectionMonitoring {

enum class ConnectionState { Disconnected = 0, Connected = 1 };

inline const char* ConnectionStateName(ConnectionState state) { return state == ConnectionState::Connected ? "Connected" : "Disconnected"; }

}  // namespace InternetConnectionMonitoring
