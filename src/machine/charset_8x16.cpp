// Placeholder: blank glyphs until the character set is generated.
#include "machine/charset.h"

namespace vesk {
const uint8_t kCharset8x16[256 * 16] = {};
}
