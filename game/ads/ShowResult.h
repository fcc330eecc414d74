/*
 * Gives a rewarded video request its three possible outcomes and a printable name for each,
 * "Unknown" for other values.
 */
#pragma once

namespace Ads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

inline const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    return "Unknown";
}

}  // namespace Ads
