#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Label;
}

namespace Platform {

// The test store's confirm sheet: it slides up from the bottom over a dimmed game with the
// product, its price and Buy / Cancel. Its root stays active (the store's answers run on it as
// delayed calls); the sheet itself shows between Open and Close.
class TestStoreSheet : public Engine::Component {
public:
    // Over everything, the house ads too: a store's sheet is the device's own.
    static constexpr int SortingOrder = 3100;

    static TestStoreSheet& Create(std::function<void(bool buy)> answer);
    void Open(const std::string& title, const std::string& price);
    void Close();
    bool IsOpen() const;

private:
    void Build();

    std::function<void(bool)> _answer;
    Engine::Handle<Engine::GameObject> _screen;
    Engine::Handle<Engine::Label> _title;
    Engine::Handle<Engine::Label> _price;
};

}  // namespace Platform
