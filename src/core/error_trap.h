#pragma once
// The error trap: the message for an error number from ini\errors.ini, a key, and the way
// back to the restart point. An error inside the trap is not caught again.
namespace vesk {
void error_trap(int number);
}
