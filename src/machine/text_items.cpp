// Placeholder until the item reader lands: every call is an illegal function call.
#include "machine/machine.h"

namespace vesk {
void Machine::opentext(const Bytes&, int) { raise_error(err::kIllegalFunctionCall); }
Bytes Machine::readstritem(int) { raise_error(err::kIllegalFunctionCall); }
int16_t Machine::readnumitem(int) { raise_error(err::kIllegalFunctionCall); }
int16_t Machine::textend(int) { raise_error(err::kIllegalFunctionCall); }
void Machine::closetext(int number) { files.close(number); }
void Machine::closealltext() { files.close_all(); }
double textvalue(const Bytes&) { raise_error(err::kIllegalFunctionCall); }
int16_t roundint(double) { raise_error(err::kIllegalFunctionCall); }
}  // namespace vesk
