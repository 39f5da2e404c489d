#pragma once
// Every interactive UI element, for code that uses several of them.
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
