#pragma once
#include "engine/core/Component.h"

// Marks an on-screen control's object for the scenes that look for it; it has no behaviour.
class CommonOnScreenControl : public Engine::Component {};
