#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Ads::Configs {

// The ad unit ids of one platform; an empty id switches its format off.
struct AdmobIdsProperty {
    std::string BannerId;
    std::string InterId;
    std::string StartId;
    std::string RewardId;
    std::string RewardInterId;
    std::string OpenId;

    static AdmobIdsProperty FromJson(const nlohmann::json& json, const std::string& asset);
};

}  // namespace Ads::Configs
