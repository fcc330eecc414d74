#pragma once

namespace QTools {

// The device's interface language, as the operating system or browser reports it.
enum class SystemLanguage {
    Unknown = 0,
    English,
    Russian,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    German,
    Portuguese,
    French,
    Spanish,
    Italian,
    Korean,
    Turkish,
    Polish,
    Ukrainian,
};

}  // namespace QTools
