#pragma once

namespace App {

class AutomationConsole;
class GameServices;

// The console's view of advertising, purchases, the review prompt and the network, and the
// commands that play them as a player (or the network, the store, the device) would:
//   ads fill FORMAT on|off        loads of that format fill, or answer "No fill"
//   ads banner on|off             shows or hides the banner (its zone stays reserved)
//   ads finish | skip | close | fail    end the ad on screen: watched to the end, skipped, with its
//                                 close button (refused before it shows), broken off by the network
//   adstest OPERATION             the developer test panel of the ad formats
//   store answer buy|cancel|fail  answers the test store's sheet; store buy | store restore
//   review rate N | review dismiss    answers the review card
//   net on|off                    the simulated network
// State fields: "ads", "store", "network", "review".
void RegisterAdsConsoleCommands(AutomationConsole& console, GameServices& services);

}  // namespace App
