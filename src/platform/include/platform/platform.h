// Everything the game uses of the machine. Only the backends under
// src/platform/sdl and src/platform/headless implement the backend parts.
#pragma once
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/bitmap.h"
#include "platform/dialogs.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "platform/time.h"
#include "platform/types.h"
