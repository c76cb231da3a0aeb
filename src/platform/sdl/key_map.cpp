// SDL scancodes to Windows virtual-key codes. Scancodes name the physical
// key, so letters and digits keep their codes under any keyboard layout.
#include "platform/sdl_backend.h"
#include "sdl_internal.h"

namespace plat::sdl {

// Turns a physical key and the NumLock state into one key code, trying three stages in order: the
// keypad's cursor meanings, then runs of consecutive scancodes mapped by arithmetic, then a table
// of single keys. The first match returns, and a key that matches nothing gives 0. VirtualKeyOf
// feeds it from an SDL key event; no state is kept between calls.
int VirtualKeyFromScancode(int scancode, bool num_lock) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  // Has to come before the keypad range below, which ignores NumLock: keypad 7 gives 36 (Home)
  // here, but 97 + 6 = 103 there.
  if (!num_lock) {
    // Without NumLock the keypad is a second set of cursor keys.
    switch (sc) {
      case SDL_SCANCODE_KP_0: return 45;
      case SDL_SCANCODE_KP_1: return 35;
      case SDL_SCANCODE_KP_2: return 40;
      case SDL_SCANCODE_KP_3: return 34;
      case SDL_SCANCODE_KP_4: return 37;
      case SDL_SCANCODE_KP_5: return 12;
      case SDL_SCANCODE_KP_6: return 39;
      case SDL_SCANCODE_KP_7: return 36;
      case SDL_SCANCODE_KP_8: return 38;
      case SDL_SCANCODE_KP_9: return 33;
      case SDL_SCANCODE_KP_PERIOD: return 46;
      // Keypad Enter and the operators go on to the table, so NumLock does not change their codes.
      default: break;
    }
  }
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  // SDL places 0 after 9, so the range above cannot cover it: '1' + 9 would be ':'.
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  // SDL's F13 does not follow F12 directly, though the results do: F12 gives 112 + 11 = 123, F13
  // gives 124.
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_PRINTSCREEN: return 44;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_LANG1: return 21;  // Hangul / English
    case SDL_SCANCODE_LANG2: return 25;  // Hanja
    case SDL_SCANCODE_LGUI: return 91;
    case SDL_SCANCODE_RGUI: return 92;
    case SDL_SCANCODE_APPLICATION: return 93;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    // Left and right modifiers share one code, so the result cannot tell the sides apart.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;
    default: return 0;
  }
}

int VirtualKeyOf(const SDL_Keysym& key) {
  // The modifiers come from the event itself, so a key handled late still uses the NumLock state
  // recorded with it.
  return VirtualKeyFromScancode(key.scancode, (key.mod & KMOD_NUM) != 0);
}

}  // namespace plat::sdl
