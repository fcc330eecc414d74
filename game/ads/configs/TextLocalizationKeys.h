/*
 * Groups the four text keys of a popup, empty until set.
 */
#pragma once
#include <string>

namespace Ads {

struct TextLocalizationKeys {
    std::string titleKey;
    std::string contentKey;
    std::string cancelKey;
    std::string counterKey;
};

}  // namespace Ads
