#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
class Runtime;
}  // namespace Engine

namespace App {

// The page state's "battle" (WebPageState): null outside the battle scene, else
//   {"tickets", "result" ("", "won", "lost", "forfeited"), "racing",
//    "targets": [{"x", "y"}]}    the raised targets a finger can press now, as canvas points
class WebBattleState {
public:
    static nlohmann::json Write(Engine::Runtime& runtime);
};

}  // namespace App
