/*
 * Supplies a fixed list of device identifiers for ad testing.
 */
#include "game/ads/TestDevices.h"

namespace Ads {

// Each call returns a fresh vector, so a caller may change its copy freely; the entries mix upper
// and lower case and are passed on as written.
std::vector<std::string> TestDevices::GetTestDevices() {
    return {
        "6B5B66E071D3E4E1B9D990D3FF65E31B",
        "ad23e6353459341a324eb4ca138488b5",
        "7e67312ff6e4553c6503e8aedff4122a",
        "658763C024ACBB3B81ECD220D21C88A8",
        "e1cb9af60a3949ad97717b8842d9e3f5",
        "26ecee3c94cb5148dff6fe4dcbd0fb9d",
        "68439827FED544DEB08366F3788EDC5A",
        "3d086030d8fd49cd74bc0d8669cc6439",
        "aded0071f205fceee164f4af2b69e5d2",
        "1FE54FC238F762C841F71931B9EE9460",
        "f77185e5180ce2d3219f2cba51dc39ad",
        "7c258783c78a5effeed24579a8d6cfe6",
        "7F46CDF8039D9EE9BD50CD949A0DA447",
    };
}

}  // namespace Ads
