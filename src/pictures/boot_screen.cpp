// Placeholder until the boot screen lands: the settings stay 0.
#include "pictures/boot_screen.h"

namespace vesk {
void bootscreen() {}
}
